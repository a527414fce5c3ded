/*
 * Answers where a Wine prefix keeps its Windows folders and expands %NAME% references as that
 * machine would. The folder methods read the registry and fall back to fixed defaults, except the
 * startup folder, which may be empty. expand() and variable() call each other, because a
 * variable's value may itself contain references; a depth counter passed between them ends
 * circular definitions.
 */
#include "winmachine.h"

#include <pwd.h>
#include <strings.h>
#include <unistd.h>

#include <cstdlib>

namespace {

const char kCurrentVersion[] = "Software\\Microsoft\\Windows NT\\CurrentVersion";
const char kUserEnvironment[] = "Environment";
const char kSystemEnvironment[] = "System\\CurrentControlSet\\Control\\Session Manager\\Environment";
const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

std::string currentUserName()
{
    if (const char* user = std::getenv("USER"); user && *user)
        return user;
    if (const passwd* entry = ::getpwuid(::getuid()))
        return entry->pw_name;
    return "user";
}

std::string withoutTrailingSeparator(std::string path)
{
    // Stops at three characters so that a bare root "C:\" keeps its backslash; "C:\windows\"
    // becomes "C:\windows".
    while (path.size() > 3 && path.back() == '\\')
        path.pop_back();
    return path;
}

}  // namespace

// m_files and m_registry are built from the member m_prefix, since the parameter has been moved
// from by then. This relies on m_prefix being declared before them.
WinMachine::WinMachine(std::filesystem::path prefix, std::string userName)
    : m_prefix(std::move(prefix)),
      m_userName(userName.empty() ? currentUserName() : std::move(userName)),
      m_files(m_prefix / "drive_c"),
      m_registry(m_prefix)
{}

std::filesystem::path WinMachine::defaultPrefix()
{
    // A variable that is set but empty counts as unset, here and for HOME below.
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix)
        return prefix;
    const char* home = std::getenv("HOME");
    if ((!home || !*home)) {
        if (const passwd* entry = ::getpwuid(::getuid()))
            home = entry->pw_dir;
    }
    return std::filesystem::path(home ? home : ".") / ".wine";
}

std::string WinMachine::windowsDirectory() const
{
    const auto root = m_registry.queryString(RegRoot::LocalMachine, kCurrentVersion, "SystemRoot");
    // A value that still holds a reference is dropped for the default, not expanded: variable()
    // answers %SystemRoot% by calling this method.
    if (root && !root->empty() && root->find('%') == std::string::npos)
        return withoutTrailingSeparator(*root);
    return "C:\\windows";
}

std::string WinMachine::systemDirectory() const { return windowsDirectory() + "\\system32"; }

std::string WinMachine::tempPath() const
{
    std::string path;
    // The first non-empty value wins, in the order user TMP, system TMP, user TEMP, system TEMP.
    for (const char* name : {"TMP", "TEMP"}) {
        for (const auto& [root, key] : {std::pair{RegRoot::CurrentUser, kUserEnvironment},
                                        std::pair{RegRoot::LocalMachine, kSystemEnvironment}}) {
            if (path.empty())
                path = expand(m_registry.queryString(root, key, name).value_or(std::string()));
        }
    }
    if (path.empty())
        path = variable("USERPROFILE", 0);
    // back() needs a non-empty string; the USERPROFILE fallback guarantees one, as it begins with
    // a fixed text.
    if (path.back() != '\\')
        path += '\\';
    return path;
}

std::string WinMachine::startupFolder() const
{
    return m_registry.queryString(RegRoot::CurrentUser, kShellFolders, "Startup").value_or(std::string());
}

std::string WinMachine::expand(std::string_view text) const { return expand(text, 0); }

std::string WinMachine::expand(std::string_view text, int depth) const
{
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t open = text.find('%', pos);
        const size_t close = open == std::string_view::npos ? open : text.find('%', open + 1);
        if (close == std::string_view::npos) {
            out += text.substr(pos);
            break;
        }
        out += text.substr(pos, open - pos);
        const std::string_view name = text.substr(open + 1, close - open - 1);
        // From depth 4 on nothing is looked up, so a variable A defined as "%A%" ends as the
        // literal "%A%" instead of recursing forever.
        const std::string value = depth < 4 ? variable(name, depth + 1) : std::string();
        if (name.empty() || value.empty())
            out += text.substr(open, close - open + 1);
        else
            out += value;
        pos = close + 1;
    }
    return out;
}

std::string WinMachine::variable(std::string_view name, int depth) const
{
    // The built-in names are tested before the registry, so an Environment value of the same name
    // cannot override them.
    if (sameText(name, "SystemRoot") || sameText(name, "windir"))
        return windowsDirectory();
    if (sameText(name, "SystemDrive"))
        return "C:";
    if (sameText(name, "USERPROFILE"))
        return "C:\\users\\" + m_userName;
    for (const auto& [root, key] :
         {std::pair{RegRoot::CurrentUser, kUserEnvironment}, std::pair{RegRoot::LocalMachine, kSystemEnvironment}}) {
        // The first key that has the value decides, even if it is empty; expand() then leaves the
        // reference as written.
        if (const auto value = m_registry.queryString(root, key, name))
            return expand(*value, depth);
    }
    return std::string();
}
