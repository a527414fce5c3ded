#pragma once

#include <platform/winenv/uniquefd.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class WinPathStatus {
    Found,     // the entry exists; info holds its own attributes (links are not followed)
    Missing,   // its folder exists, the entry does not
    NoFolder,  // a folder on the way does not exist or is not a folder
    Outside    // not on drive C:, climbs above it, or crosses a symbolic link
};

struct WinLocation {
    WinPathStatus status = WinPathStatus::NoFolder;
    UniqueFd folder;             // the entry's folder, for the *at calls (Found and Missing)
    std::string name;            // name on disk (Found) or as asked (Missing); empty for the root
    std::filesystem::path host;  // host path of the entry (Found and Missing)
    struct stat info {};         // Found only

    bool isFile() const { return status == WinPathStatus::Found && S_ISREG(info.st_mode); }
    bool isFolder() const { return status == WinPathStatus::Found && S_ISDIR(info.st_mode); }
    bool isLink() const { return status == WinPathStatus::Found && S_ISLNK(info.st_mode); }
};

enum class WinFileResult { Done, Missing, Failed, Refused };

// Equal texts, ASCII letters compared case-insensitively (Windows names and registry keys).
bool sameText(std::string_view a, std::string_view b);

// Drive C: of the machine: a host folder in which Windows paths resolve case-insensitively.
// Nothing is ever resolved through a symbolic link, and no path leaves the folder.
class WinFileSystem {
public:
    explicit WinFileSystem(const std::filesystem::path& driveC);

    // False also when the root is a symbolic link, which is never followed.
    bool valid() const { return m_rootFd.valid(); }
    bool rootIsLink() const { return m_rootIsLink; }
    const std::filesystem::path& root() const { return m_root; }

    // Components of a drive C: path with "." and ".." worked out; nullopt for another drive,
    // a share, a relative path, or one that climbs above the root. "\x" means "C:\x".
    static std::optional<std::vector<std::string>> components(std::string_view winPath);

    WinLocation locate(std::string_view winPath) const;

    UniqueFd openFile(std::string_view winPath) const;  // regular files only, read only
    UniqueFd openFolder(std::string_view winPath) const;
    std::optional<std::string> readFile(std::string_view winPath) const;
    WinFileResult removeFile(std::string_view winPath) const;
    // Writes content to a temporary file beside the target and renames it over the target,
    // keeping the target's permissions.
    WinFileResult replaceFile(std::string_view winPath, std::string_view content) const;
    // Renames a file; fails when the target exists.
    WinFileResult moveFile(std::string_view from, std::string_view to) const;

    // Case-insensitive lookup of a name in an open folder; the exact spelling wins.
    static std::optional<std::string> findEntry(int folderFd, std::string_view name);
    // Everything left to read from an open file; nullopt on a read error.
    static std::optional<std::string> readAll(int fd);
    // Writes content to a new temporary file in the folder and renames it to name.
    static bool writeAtomically(int folderFd, const std::string& name, std::string_view content, mode_t mode);
    // Gives a regular file of an open folder the normal attributes, as Wine keeps them: a file no one
    // may write (read-only) becomes readable and writable by its owner, and the hidden, system and
    // archive marks (the extended attribute user.DOSATTRIB) go. Never follows a link. False when
    // an attribute could not be read or changed.
    static bool setNormalAttributes(int folderFd, const std::string& name);

private:
    std::filesystem::path m_root;
    UniqueFd m_rootFd;
    bool m_rootIsLink = false;
};
