/*
 * Walks a folder tree, tests each regular file against the worm's patterns, and deletes or keeps
 * the matches. The walk goes from folder descriptor to folder descriptor, and full paths serve for
 * messages and the length limit. Each opened file passes through checkOpenFile, which
 * CheckTrojanFile also uses for a single path without touching the counters. The counters add up
 * over all ScanFolder calls until PrintStatistics reports them. The signatures must be loaded
 * before a scan, or no file can count as infected.
 */
#include "trojanscan.h"

#include <platform/winenv/uniquefd.h>
#include <platform/winenv/winfilesystem.h>
#include <wormclean/console.h>
#include <wormclean/purgovexlog.h>
#include <wormclean/purgovexsettings.h>
#include <wormclean/purgovextexts.h>
#include <wormclean/wormsignatures.h>

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Little-endian, whatever the host: the bytes 4D 5A give 0x5A4D. The caller must ensure that the
// offset lies inside the data.
uint32_t read16(const uint8_t* bytes, size_t offset)
{
    return static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8;
}

uint32_t read32(const uint8_t* bytes, size_t offset) { return read16(bytes, offset) | read16(bytes, offset + 2) << 16; }

// Names of a folder's entries in the order NTFS lists them (case-insensitive).
std::vector<std::string> folderEntries(int folderFd)
{
    std::vector<std::string> names;
    // Opening "." gives a separate descriptor for closedir to close, so folderFd stays open for
    // the caller. The names are all collected before the caller deletes anything, so deletions
    // cannot disturb the listing.
    const int fd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return names;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int order = ::strcasecmp(a.c_str(), b.c_str());
        // Names that differ only in case are separate files here; the byte comparison gives them a
        // fixed order, "A.TXT" before "a.txt".
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

}  // namespace

TrojanScan::TrojanScan(const WinFileSystem& files, const WormSignatures& signatures, PurgovexLog& log, Console& console,
                       const PurgovexSettings& settings)
    : m_files(files), m_signatures(signatures), m_log(log), m_console(console), m_settings(settings)
{}

int TrojanScan::CheckTrojanFile(std::string_view winPath)
{
    const WinLocation location = m_files.locate(winPath);
    // Attributes are reset before the file is opened, so they change even if the open then fails.
    if (location.isFile())
        WinFileSystem::setNormalAttributes(location.folder.get(), location.name);
    const UniqueFd fd = m_files.openFile(winPath);
    if (!fd.valid())
        return kCannotOpen;
    return checkOpenFile(fd.get());
}

int TrojanScan::checkOpenFile(int fd)
{
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return kCannotOpen;
    if (info.st_size == 0)
        return kEmpty;
    // The minimum size also protects the reads below: the last pattern ends at 74016 + 48 = 74064,
    // well inside 132976 bytes.
    if (info.st_size < kMinimumSize || !m_signatures.loaded())
        return kNotInfected;

    const size_t size = static_cast<size_t>(info.st_size);
    void* view = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (view == MAP_FAILED) {
        m_log.LogPrint("\nFile mapping error.");
        return kNotInfected;
    }
    const auto* bytes = static_cast<const uint8_t*>(view);

    int result = kInfected;
    const uint32_t peOffset = read32(bytes, 60);
    // The order of these tests matters. peOffset comes from the file, so it is bounded before
    // anything is read through it; for 132976 bytes it must be below 132728. The check of size
    // against 248 keeps that unsigned subtraction from wrapping.
    if (read16(bytes, 0) != 0x5A4D || read16(bytes, 24) < 64 || size <= 248 || peOffset >= size - 248 ||
        read32(bytes, peOffset) != 0x4550 || read32(bytes, peOffset + 40) == 0) {
        result = kNotProgram;
    } else {
        // All three patterns must match at their fixed offsets; the first difference settles the
        // result as not infected.
        for (size_t i = 0; i < WormSignatures::kCount; ++i) {
            if (std::memcmp(bytes + WormSignatures::kOffsets[i], m_signatures.pattern(i).data(),
                            WormSignatures::kLength) != 0) {
                result = kNotInfected;
                break;
            }
        }
    }
    ::munmap(view, size);
    return result;
}

// Fails only when the starting folder cannot be opened; a subfolder that cannot be opened is
// passed over and the result is still 0.
int TrojanScan::ScanFolder(std::string_view winPath)
{
    const UniqueFd folder = m_files.openFolder(winPath);
    if (!folder.valid())
        return kWalkFailed;
    return scanOpenFolder(folder.get(), std::string(winPath));
}

int TrojanScan::scanOpenFolder(int folderFd, const std::string& path)
{
    // c:\ joins as c:\name, c:\data\ as c:\data\name
    std::string base = path;
    if (!base.empty() && base.back() == '\\')
        base.pop_back();

    for (const std::string& name : folderEntries(folderFd)) {
        struct stat info;
        // Symbolic links are neither followed nor counted, so the walk cannot loop or leave the
        // tree through them.
        if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(info.st_mode))
            continue;
        const std::string full = base + "\\" + name;
        if (S_ISDIR(info.st_mode)) {
            if (!m_settings.recurse)
                continue;
            // A path of 259 characters is still scanned, one of 260 is not.
            if (full.size() > kMaxPath) {
                m_log.LogPrint("\n   Skipped folder [" + full + "]: the path is longer than 259 characters.");
                continue;
            }
            const UniqueFd sub(::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (sub.valid())
                scanOpenFolder(sub.get(), full);
            continue;
        }

        // Counted before the length and size checks, so files with too long a path and empty files
        // are in the total.
        ++m_total;
        // Not among the skipped files, which are the infected ones the user chose to keep; the
        // folder's other files are still scanned.
        if (full.size() > kMaxPath) {
            m_log.LogPrint("\n   Skipped [" + full + "]: the path is longer than 259 characters.");
            continue;
        }
        m_log.LogPrint("\n   Scanning " + full + " ->");
        if (info.st_size == 0)
            continue;
        WinFileSystem::setNormalAttributes(folderFd, name);
        // O_NOFOLLOW covers an entry replaced by a link since fstatat, and O_NONBLOCK keeps the
        // open from hanging on a pipe without a writer.
        const UniqueFd file(::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        const int result = file.valid() ? checkOpenFile(file.get()) : kCannotOpen;
        if (result == kCannotOpen)
            m_log.LogPrint("  [Not examined]");
        else if (result != kInfected)
            m_log.LogPrint("  [Not a trojan]");
        else
            handleInfected(folderFd, name, info.st_nlink);
    }
    return 0;
}

void TrojanScan::handleInfected(int folderFd, const std::string& name, nlink_t links)
{
    ++m_detected;
    // With autodelete set, the question is never asked.
    if (!m_settings.autodelete && !m_console.askYesNo("\n      Delete File (Y/N)?")) {
        m_log.LogPrint(" [Skipped]");
        ++m_skipped;
        return;
    }
    // Removes this one name; links was read before the removal and so still counts it.
    if (::unlinkat(folderFd, name.c_str(), 0) == 0) {
        m_log.LogPrint(" [Deleted]");
        m_log.LogPrint(PurgovexTexts::otherLinks(links));
        ++m_deleted;
    } else {
        m_log.LogPrint(" Cannot delete file.\n");
        // A failed deletion has no counter: with 5 detected, 2 skipped and 2 deleted, the
        // remaining 1 failed. The flag is never cleared.
        m_deleteFailed = true;
    }
}

int TrojanScan::PrintStatistics()
{
    m_log.LogPrint("\n\nStatistics:");
    m_log.LogPrint("\n   Skipped files:       " + std::to_string(m_skipped));
    m_log.LogPrint("\n   # of Dropped Files:  " + std::to_string(m_detected));
    m_log.LogPrint("\n   Deleted files:       " + std::to_string(m_deleted));
    m_log.LogPrint("\n   Total files processed:    " + std::to_string(m_total));
    return 0;
}
