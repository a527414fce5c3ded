/*
 * Builds a throwaway Wine prefix in a fresh temporary folder and the artificial hives and programs
 * that tests put in it. The constructor makes the base folder, then the prefix and its drive_c
 * inside it; the destructor removes the whole base. The static makers only return text, bytes or
 * patterns, which a test hands to write() or to the code under test.
 */
#include "testprefix.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

TestPrefix::TestPrefix()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "wormclean-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        std::abort();
    m_base = pattern;
    m_prefix = m_base / "wine";
    std::filesystem::create_directories(driveC());
}

TestPrefix::~TestPrefix()
{
    // The error code keeps a failed cleanup from throwing out of the destructor.
    std::error_code error;
    std::filesystem::permissions(m_base, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(m_base, error);
}

void TestPrefix::write(const std::filesystem::path& relative, std::string_view content) const
{
    const std::filesystem::path file = m_prefix / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::string TestPrefix::read(const std::filesystem::path& relative) const
{
    // A file that cannot be opened reads as an empty string, so exists() is needed to tell a
    // missing file from an empty one.
    std::ifstream in(m_prefix / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TestPrefix::exists(const std::filesystem::path& relative) const
{
    std::error_code error;
    // The link itself is examined, so a dangling symbolic link counts as existing.
    return std::filesystem::exists(std::filesystem::symlink_status(m_prefix / relative, error));
}

std::string TestPrefix::hive(std::string_view sections)
{
    return "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n" + std::string(sections);
}

std::string TestPrefix::program(size_t size, Program kind, const WormSignatures& signatures)
{
    std::string image(size, '\0');
    if (size < 256)
        return image;
    // Neighbouring filler bytes differ by 7 (modulo 256) and neighbouring synthetic pattern bytes
    // by 1, so filler cannot pass for a pattern.
    for (size_t i = 0; i < size; ++i)
        image[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    auto put16 = [&image](size_t at, unsigned value) {
        image[at] = static_cast<char>(value & 0xFF);
        image[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    };
    auto put32 = [&put16](size_t at, unsigned value) {
        put16(at, value & 0xFFFF);
        put16(at + 2, value >> 16);
    };
    put16(0, 0x5A4D);
    put16(24, kind == Program::BadRelocation ? 63 : 64);
    put32(60, 128);
    put32(128, 0x4550);
    put32(128 + 40, kind == Program::NoEntryPoint ? 0 : 0x1000);
    // An image too short for the last window gets no patterns, even when Infected is asked for.
    if (kind != Program::Clean && size >= 74016 + WormSignatures::kLength) {
        for (size_t i = 0; i < WormSignatures::kCount; ++i)
            image.replace(WormSignatures::kOffsets[i], WormSignatures::kLength,
                          reinterpret_cast<const char*>(signatures.pattern(i).data()), WormSignatures::kLength);
    }
    return image;
}

WormSignatures TestPrefix::syntheticSignatures()
{
    WormSignatures signatures;
    for (size_t i = 0; i < WormSignatures::kCount; ++i) {
        WormSignatures::Pattern pattern;
        for (size_t j = 0; j < pattern.size(); ++j)
            pattern[j] = static_cast<uint8_t>(0xA0 + i * 16 + j);
        signatures.setPattern(i, pattern);
    }
    return signatures;
}
