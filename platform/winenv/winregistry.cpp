/*
 * Looks up and edits keys and string values in a Wine prefix's registry. Each operation turns the
 * root into a file with hiveFile and the key into a path inside it with hiveKey, then works on a
 * hive object of its own. Nothing but the prefix outlives a call, so consecutive edits see each
 * other only through the file.
 */
#include "winregistry.h"

#include <platform/winenv/winehive.h>

#include <ctime>

WinRegistry::WinRegistry(std::filesystem::path prefix) : m_prefix(std::move(prefix)) {}

std::filesystem::path WinRegistry::hiveFile(RegRoot root) const
{
    // ClassesRoot shares system.reg with LocalMachine; hiveKey supplies the subtree that sets them
    // apart.
    return m_prefix / (root == RegRoot::CurrentUser ? "user.reg" : "system.reg");
}

std::string WinRegistry::hiveKey(RegRoot root, std::string_view key)
{
    // ClassesRoot with ".txt\" gives "Software\Classes\.txt". An empty key gives
    // "Software\Classes", because the loop also strips the backslash of the prefix.
    std::string result = root == RegRoot::ClassesRoot ? "Software\\Classes\\" : "";
    result += key;
    while (!result.empty() && result.back() == '\\')
        result.pop_back();
    return result;
}

bool WinRegistry::keyExists(RegRoot root, std::string_view key) const
{
    WineHive hive;
    return hive.read(hiveFile(root)) && hive.keyExists(hiveKey(root, key));
}

std::optional<std::string> WinRegistry::queryString(RegRoot root, std::string_view key, std::string_view name) const
{
    WineHive hive;
    if (!hive.read(hiveFile(root)))
        return std::nullopt;
    return hive.stringValue(hiveKey(root, key), name);
}

RegResult WinRegistry::deleteKey(RegRoot root, std::string_view key) const
{
    WineHive hive;
    // The short circuit means write() runs only after something was deleted, so a miss leaves the
    // file untouched.
    if (!hive.read(hiveFile(root)) || !hive.deleteKey(hiveKey(root, key)))
        return RegResult::NotFound;
    return hive.write() ? RegResult::Ok : RegResult::Failed;
}

RegResult WinRegistry::deleteValue(RegRoot root, std::string_view key, std::string_view name) const
{
    WineHive hive;
    if (!hive.read(hiveFile(root)) || !hive.deleteValue(hiveKey(root, key), name))
        return RegResult::NotFound;
    return hive.write() ? RegResult::Ok : RegResult::Failed;
}

RegResult WinRegistry::setString(RegRoot root, std::string_view key, std::string_view name,
                                 std::string_view value) const
{
    WineHive hive;
    if (!hive.read(hiveFile(root))) {
        // no hive at all holds nothing to reset; one that is there and unreadable is a failure
        std::error_code error;
        // symlink_status does not follow links, so a dangling link counts as present and gives
        // Failed.
        return std::filesystem::symlink_status(hiveFile(root), error).type() == std::filesystem::file_type::not_found
                   ? RegResult::NotFound
                   : RegResult::Failed;
    }
    hive.setStringValue(hiveKey(root, key), name, value, std::time(nullptr));
    return hive.write() ? RegResult::Ok : RegResult::Failed;
}
