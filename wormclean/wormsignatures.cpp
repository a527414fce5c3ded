/*
 * Reads the patterns that the scan compares with file contents. load hands the whole file to
 * parse, which accepts it only if exactly three valid lines are found. Until then loaded() stays
 * false, and that flag tells users of the class whether the patterns count.
 */
#include "wormsignatures.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

bool WormSignatures::load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return m_loaded = false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parse(text);
}

bool WormSignatures::parse(std::string_view text)
{
    // Cleared first because a failure midway may leave m_patterns partly overwritten.
    m_loaded = false;
    size_t count = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack a line end.
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;

        std::string digits;
        for (const char c : line)
            if (c != ' ' && c != '\t' && c != '\r')
                digits += c;
        if (digits.empty() || digits[0] == '#')
            continue;
        // Rejects a fourth pattern before it could be written past the array, and any line without
        // exactly 96 digits.
        if (count == kCount || digits.size() != 2 * kLength)
            return false;
        for (size_t i = 0; i < kLength; ++i) {
            const int high = hexValue(digits[2 * i]);
            const int low = hexValue(digits[2 * i + 1]);
            if (high < 0 || low < 0)
                return false;
            // The digits "a7" give 10 * 16 + 7 = 167.
            m_patterns[count][i] = static_cast<uint8_t>(high * 16 + low);
        }
        ++count;
    }
    m_loaded = count == kCount;
    return m_loaded;
}

void WormSignatures::setPattern(size_t index, const Pattern& pattern)
{
    // The index must be below kCount. One call marks the set as loaded; the other patterns keep
    // their previous bytes.
    m_patterns[index] = pattern;
    m_loaded = true;
}

std::filesystem::path WormSignatures::installedFile(const std::filesystem::path& programFolder)
{
    const std::filesystem::path beside = programFolder / "purgovex.sig";
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing. The fallback
    // path is returned unchecked, and load returns false if it cannot be opened.
    if (std::filesystem::exists(beside, error))
        return beside;
    return programFolder / ".." / "share" / "purgovex" / "purgovex.sig";
}
