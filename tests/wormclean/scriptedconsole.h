#pragma once

#include <wormclean/console.h>

#include <string>

// A console with typed keys given in advance; it records the output and the input calls
// ("W" wait for a key, "A" wait for a key left unread, "R" read a key).
class ScriptedConsole : public Console {
public:
    explicit ScriptedConsole(std::string keys = {}) : m_keys(std::move(keys)) {}

    void write(std::string_view text) override { m_output += text; }
    void waitKey() override;
    void awaitKey() override { m_calls += 'A'; }
    char readKey() override;

    const std::string& output() const { return m_output; }
    const std::string& calls() const { return m_calls; }

private:
    std::string m_keys;
    std::string m_output;
    std::string m_calls;
};
