#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

// The three 48-byte patterns of the worm's program body, read from the signature file:
// three lines of 96 hexadecimal digits (blanks allowed), lines starting with '#' ignored.
class WormSignatures {
public:
    static constexpr size_t kCount = 3;
    static constexpr size_t kLength = 48;
    static constexpr std::array<uint32_t, kCount> kOffsets{68660, 70216, 74016};
    using Pattern = std::array<uint8_t, kLength>;

    bool load(const std::filesystem::path& file);
    bool parse(std::string_view text);
    bool loaded() const { return m_loaded; }

    const Pattern& pattern(size_t index) const { return m_patterns[index]; }
    void setPattern(size_t index, const Pattern& pattern);

    // The file beside the program, or in ../share/purgovex from its folder.
    static std::filesystem::path installedFile(const std::filesystem::path& programFolder);

private:
    std::array<Pattern, kCount> m_patterns{};
    bool m_loaded = false;
};
