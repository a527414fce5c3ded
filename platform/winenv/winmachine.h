#pragma once

#include <platform/winenv/winfilesystem.h>
#include <platform/winenv/winregistry.h>

#include <filesystem>
#include <string>
#include <string_view>

// A Windows machine as a Wine prefix holds it: "drive_c" is drive C:, "system.reg" and
// "user.reg" its registry. The folders are given as the Windows calls give them.
class WinMachine {
public:
    // userName names the profile folder C:\users\<name>; empty means the current user.
    explicit WinMachine(std::filesystem::path prefix, std::string userName = {});

    // WINEPREFIX, else ~/.wine.
    static std::filesystem::path defaultPrefix();

    bool valid() const { return m_files.valid(); }
    const std::filesystem::path& prefix() const { return m_prefix; }
    const WinFileSystem& files() const { return m_files; }
    const WinRegistry& registry() const { return m_registry; }

    std::string windowsDirectory() const;  // no trailing backslash
    std::string systemDirectory() const;   // no trailing backslash
    std::string tempPath() const;          // ends with a backslash
    std::string startupFolder() const;     // empty when the registry does not name it

    // Replaces %NAME% by the machine's environment value; unknown names stay as they are.
    std::string expand(std::string_view text) const;

private:
    std::string expand(std::string_view text, int depth) const;
    std::string variable(std::string_view name, int depth) const;

    std::filesystem::path m_prefix;
    std::string m_userName;
    WinFileSystem m_files;
    WinRegistry m_registry;
};
