/*
 * Resolves Windows paths on drive C: against a host folder and reads, replaces, moves or deletes
 * files there. The constructor opens the root folder once; locate() splits a path with
 * components(), walks down from that descriptor one folder at a time with findEntry(), and returns
 * an open descriptor of the entry's folder with the name on disk. The file operations act on that
 * pair through the *at calls, not on a full host path, so a parent folder swapped for a link after
 * the walk does not redirect them. If the root could not be opened, lookups end as Outside.
 */
#include "winfilesystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <strings.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// write() may take only part of the data, so the view is shortened by what was accepted and the
// rest is offered again. Empty content succeeds without a call.
bool writeAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        content.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string temporaryName(const std::string& name)
{
    static std::mt19937_64 generator{std::random_device{}()};
    char suffix[24];
    // A dot, 16 hex digits, a tilde and the final NUL take 19 of the 24 bytes.
    std::snprintf(suffix, sizeof suffix, ".%016llx~", static_cast<unsigned long long>(generator()));
    return "." + name + suffix;
}

}  // namespace

bool sameText(std::string_view a, std::string_view b)
{
    // The sizes are compared first because the views need not end in a NUL: the shared size then
    // bounds the read of both.
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

WinFileSystem::WinFileSystem(const std::filesystem::path& driveC) : m_root(driveC)
{
    // the folders above the root may be links; the root itself is opened from its parent
    // without following a link in its own name
    std::filesystem::path root = driveC.lexically_normal();
    // A path written with a trailing slash, such as "p/drive_c/", has an empty last component; its
    // parent_path() is "p/drive_c", which yields the name needed below.
    if (!root.has_filename())
        root = root.parent_path();
    const std::filesystem::path parent = root.has_parent_path() ? root.parent_path() : ".";
    const std::string name = root.filename().string();
    const UniqueFd parentFd(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parentFd.valid() || name.empty())
        return;
    struct stat info;
    if (::fstatat(parentFd.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)) {
        m_rootIsLink = true;
        return;
    }
    // O_NOFOLLOW repeats the link test at the moment of opening, in case the entry was replaced
    // after fstatat(). A failure leaves the descriptor invalid, which valid() reports.
    m_rootFd.reset(::openat(parentFd.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

std::optional<std::vector<std::string>> WinFileSystem::components(std::string_view winPath)
{
    std::string_view rest = winPath;
    if (rest.size() >= 2 && rest[1] == ':') {
        if (rest[0] != 'c' && rest[0] != 'C')
            return std::nullopt;
        rest.remove_prefix(2);
    } else if (rest.empty() || !isSeparator(rest[0]) || (rest.size() > 1 && isSeparator(rest[1]))) {
        // Without a drive letter exactly one leading separator is accepted: "\x" passes, while "x"
        // and "\\server\share" end here.
        return std::nullopt;
    }
    // The names are later passed on as C strings, where an embedded NUL would cut them short and
    // select a different entry.
    if (rest.find('\0') != std::string_view::npos)
        return std::nullopt;

    std::vector<std::string> parts;
    size_t start = 0;
    // The bound is inclusive so that an empty rest, as in "C:", still makes one pass; it adds no
    // part, and an empty list stands for the root.
    while (start <= rest.size()) {
        size_t end = start;
        while (end < rest.size() && !isSeparator(rest[end]))
            ++end;
        const std::string_view part = rest.substr(start, end - start);
        // Worked out on the text alone, without looking at the disk: "C:\a\..\b" gives just "b"
        // even if "a" does not exist, and "C:\.." has nothing left to drop and is refused.
        if (part == "..") {
            if (parts.empty())
                return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        start = end + 1;
    }
    return parts;
}

std::optional<std::string> WinFileSystem::findEntry(int folderFd, std::string_view name)
{
    const std::string wanted(name);
    struct stat info;
    if (::fstatat(folderFd, wanted.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
        return wanted;

    // Opening "." again gives the listing its own read position and a descriptor that closedir()
    // may close, leaving the caller's folderFd untouched.
    const int fd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return std::nullopt;
    }
    std::optional<std::string> best;
    while (const dirent* entry = ::readdir(dir)) {
        // Several names on disk may differ only in case. The smallest in byte order wins, so the
        // answer does not depend on the order in which readdir() lists them.
        if (::strcasecmp(entry->d_name, wanted.c_str()) == 0 && (!best || std::string_view(entry->d_name) < *best))
            best = entry->d_name;
    }
    ::closedir(dir);
    return best;
}

// Early returns inside the walk keep the initial status NoFolder; only a link on the way changes
// it to Outside. The last component is not opened, just examined, so a link there comes back as
// Found and callers must test isLink().
WinLocation WinFileSystem::locate(std::string_view winPath) const
{
    WinLocation location;
    const auto parts = components(winPath);
    if (!parts || !valid()) {
        location.status = WinPathStatus::Outside;
        return location;
    }

    // A duplicate, because the walk replaces and closes its folder descriptor at each step and the
    // root's own must stay open.
    UniqueFd folder(::fcntl(m_rootFd.get(), F_DUPFD_CLOEXEC, 0));
    std::filesystem::path host = m_root;
    if (parts->empty()) {
        location.status = WinPathStatus::Found;
        location.host = host;
        ::fstat(folder.get(), &location.info);
        location.folder = std::move(folder);
        return location;
    }

    for (size_t i = 0; i + 1 < parts->size(); ++i) {
        const auto name = findEntry(folder.get(), (*parts)[i]);
        if (!name)
            return location;
        struct stat info;
        if (::fstatat(folder.get(), name->c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return location;
        if (S_ISLNK(info.st_mode)) {
            location.status = WinPathStatus::Outside;
            return location;
        }
        if (!S_ISDIR(info.st_mode))
            return location;
        UniqueFd next(::openat(folder.get(), name->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid())
            return location;
        folder = std::move(next);
        host /= *name;
    }

    const std::string& last = parts->back();
    const auto name = findEntry(folder.get(), last);
    if (name && ::fstatat(folder.get(), name->c_str(), &location.info, AT_SYMLINK_NOFOLLOW) == 0) {
        location.status = WinPathStatus::Found;
        location.name = *name;
    } else {
        location.status = WinPathStatus::Missing;
        // The spelling asked for is kept, so a file created from this location gets that name.
        location.name = last;
    }
    location.host = host / location.name;
    location.folder = std::move(folder);
    return location;
}

UniqueFd WinFileSystem::openFile(std::string_view winPath) const
{
    const WinLocation location = locate(winPath);
    if (!location.isFile())
        return UniqueFd();
    // O_NONBLOCK keeps the open from hanging if a FIFO has taken the file's place since locate();
    // the fstat() below then rejects whatever is not a regular file.
    UniqueFd fd(::openat(location.folder.get(), location.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info;
    if (fd.valid() && (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)))
        fd.reset();
    return fd;
}

UniqueFd WinFileSystem::openFolder(std::string_view winPath) const
{
    const WinLocation location = locate(winPath);
    if (!location.isFolder())
        return UniqueFd();
    // The root has no name within a parent folder here, so its descriptor is duplicated and the
    // caller owns the copy.
    if (location.name.empty())
        return UniqueFd(::fcntl(location.folder.get(), F_DUPFD_CLOEXEC, 0));
    return UniqueFd(
        ::openat(location.folder.get(), location.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

std::optional<std::string> WinFileSystem::readAll(int fd)
{
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (n == 0)
            break;
        content.append(buffer, static_cast<size_t>(n));
    }
    return content;
}

std::optional<std::string> WinFileSystem::readFile(std::string_view winPath) const
{
    const UniqueFd fd = openFile(winPath);
    if (!fd.valid())
        return std::nullopt;
    return readAll(fd.get());
}

WinFileResult WinFileSystem::removeFile(std::string_view winPath) const
{
    const WinLocation location = locate(winPath);
    switch (location.status) {
        case WinPathStatus::Outside:
            return WinFileResult::Refused;
        case WinPathStatus::Missing:
        case WinPathStatus::NoFolder:
            return WinFileResult::Missing;
        case WinPathStatus::Found:
            break;
    }
    if (location.isLink())
        return WinFileResult::Refused;
    if (location.name.empty() || S_ISDIR(location.info.st_mode))
        return WinFileResult::Failed;
    if (::unlinkat(location.folder.get(), location.name.c_str(), 0) != 0)
        return WinFileResult::Failed;
    return WinFileResult::Done;
}

bool WinFileSystem::writeAtomically(int folderFd, const std::string& name, std::string_view content, mode_t mode)
{
    std::string temporary;
    UniqueFd fd;
    // O_EXCL guarantees a file that did not exist before. Only a name collision is worth another
    // random name; other errors end the attempt at once.
    for (int attempt = 0; attempt < 8 && !fd.valid(); ++attempt) {
        temporary = temporaryName(name);
        fd.reset(::openat(folderFd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!fd.valid() && errno != EEXIST)
            return false;
    }
    if (!fd.valid())
        return false;
    // The file starts as 0600 and gets its final mode after the content is complete; fchmod() is
    // not subject to the umask. fsync() comes before the rename so that the name does not come to
    // refer to data that was not yet flushed.
    const bool written = writeAll(fd.get(), content) && ::fchmod(fd.get(), mode) == 0 && ::fsync(fd.get()) == 0;
    fd.reset();
    if (!written || ::renameat(folderFd, temporary.c_str(), folderFd, name.c_str()) != 0) {
        ::unlinkat(folderFd, temporary.c_str(), 0);
        return false;
    }
    return true;
}

WinFileResult WinFileSystem::replaceFile(std::string_view winPath, std::string_view content) const
{
    const WinLocation location = locate(winPath);
    if (location.status == WinPathStatus::Outside || location.isLink())
        return WinFileResult::Refused;
    if (location.status == WinPathStatus::NoFolder)
        return WinFileResult::Missing;
    mode_t mode = 0644;
    if (location.status == WinPathStatus::Found) {
        if (!S_ISREG(location.info.st_mode))
            return WinFileResult::Failed;
        // The rename puts a new file in place of the old one, so the permission bits must be
        // carried over by hand. location.name has the spelling on disk: replacing "README.TXT"
        // overwrites an existing "Readme.txt" instead of adding a second file.
        mode = location.info.st_mode & 07777;
    }
    return writeAtomically(location.folder.get(), location.name, content, mode) ? WinFileResult::Done
                                                                                : WinFileResult::Failed;
}

WinFileResult WinFileSystem::moveFile(std::string_view from, std::string_view to) const
{
    const WinLocation source = locate(from);
    const WinLocation target = locate(to);
    if (source.status == WinPathStatus::Outside || target.status == WinPathStatus::Outside || source.isLink())
        return WinFileResult::Refused;
    if (!source.isFile())
        return WinFileResult::Missing;
    // The lookup ignores case, so a target present under another spelling also counts as existing.
    // A missing target folder ends here too.
    if (target.status != WinPathStatus::Missing)
        return WinFileResult::Failed;
    // RENAME_NOREPLACE lets the kernel refuse a target created after locate() looked, which a
    // plain rename would overwrite.
    if (::renameat2(source.folder.get(), source.name.c_str(), target.folder.get(), target.name.c_str(),
                    RENAME_NOREPLACE) != 0)
        return WinFileResult::Failed;
    return WinFileResult::Done;
}

bool WinFileSystem::setNormalAttributes(int folderFd, const std::string& name)
{
    // The file itself, never a link in its place; changed through its descriptor's /proc name.
    const UniqueFd file(::openat(folderFd, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat info;
    if (!file.valid() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // An O_PATH descriptor cannot be used with fchmod() or the f*xattr calls; the /proc name leads
    // to the same open file even if its folder entry changes.
    const std::string self = "/proc/self/fd/" + std::to_string(file.get());
    bool done = true;
    // Mode 0444 becomes 0644, while a file with any write bit set keeps its mode.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        done = ::chmod(self.c_str(), (info.st_mode & 07777) | S_IRUSR | S_IWUSR) == 0;
    constexpr const char* kDosAttributes = "user.DOSATTRIB";
    // The size query only tests whether the attribute exists. ENODATA (not set) and ENOTSUP (no
    // such attributes on this file system) mean there is nothing to remove and count as success.
    if (::getxattr(self.c_str(), kDosAttributes, nullptr, 0) >= 0)
        done = ::removexattr(self.c_str(), kDosAttributes) == 0 && done;
    else if (errno != ENODATA && errno != ENOTSUP)
        done = false;
    return done;
}
