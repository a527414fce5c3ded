#pragma once

#include <wormclean/wormsignatures.h>

#include <filesystem>
#include <string>
#include <string_view>

// A temporary Wine prefix, removed with its owner.
class TestPrefix {
public:
    TestPrefix();
    ~TestPrefix();
    TestPrefix(const TestPrefix&) = delete;
    TestPrefix& operator=(const TestPrefix&) = delete;

    const std::filesystem::path& base() const { return m_base; }  // holds the prefix and more
    const std::filesystem::path& prefix() const { return m_prefix; }
    std::filesystem::path driveC() const { return m_prefix / "drive_c"; }

    // Writes a file below the prefix (folders made as needed).
    void write(const std::filesystem::path& relative, std::string_view content) const;
    std::string read(const std::filesystem::path& relative) const;
    bool exists(const std::filesystem::path& relative) const;

    // A registry hive of Wine's format holding the given sections.
    static std::string hive(std::string_view sections);

    enum class Program { Infected, Clean, BadRelocation, NoEntryPoint };
    // An MZ/PE program image of the given size with the signature windows filled or not.
    static std::string program(size_t size, Program kind, const WormSignatures& signatures);
    static WormSignatures syntheticSignatures();

private:
    std::filesystem::path m_base;
    std::filesystem::path m_prefix;
};
