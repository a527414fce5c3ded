#pragma once

#include <wormclean/console.h>

#include <cstdio>

// Standard output and standard input. From a terminal, keys are read one by one without
// echo; otherwise prompts read bytes (line ends skipped) and "press any key" does not wait.
class TerminalConsole : public Console {
public:
    explicit TerminalConsole(std::FILE* out = stdout, int in = 0);

    void write(std::string_view text) override;
    void waitKey() override;
    void awaitKey() override;
    char readKey() override;

private:
    int readTerminalKey();

    std::FILE* m_out;
    int m_in;
    bool m_terminal;
};
