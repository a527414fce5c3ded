#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

enum class RegRoot { LocalMachine, CurrentUser, ClassesRoot };

enum class RegResult {
    Ok,
    NotFound,  // the key or value does not exist (or the hive is missing)
    Failed     // the hive could not be rewritten
};

// The registry of a Wine prefix: HKLM is "system.reg", HKCU "user.reg", and HKCR is
// HKLM\Software\Classes. Every change reads the hive afresh and rewrites it at once.
class WinRegistry {
public:
    explicit WinRegistry(std::filesystem::path prefix);

    bool keyExists(RegRoot root, std::string_view key) const;
    std::optional<std::string> queryString(RegRoot root, std::string_view key, std::string_view name) const;
    RegResult deleteKey(RegRoot root, std::string_view key) const;
    RegResult deleteValue(RegRoot root, std::string_view key, std::string_view name) const;
    RegResult setString(RegRoot root, std::string_view key, std::string_view name, std::string_view value) const;

    std::filesystem::path hiveFile(RegRoot root) const;

private:
    static std::string hiveKey(RegRoot root, std::string_view key);

    std::filesystem::path m_prefix;
};
