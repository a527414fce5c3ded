/*
 * Finds the processes that run a given program file of the prefix and ends them on request. A
 * Windows path is turned into a device and inode pair, the process list is read from /proc, and
 * runs() tests each process against that pair. endRunning() passes the matches to end(), which
 * tests again before signalling, because process ids can be reused. Information that cannot be
 * read counts as no match, so a doubtful process is left alone.
 */
#include "winprocesses.h"

#include <platform/winenv/uniquefd.h>
#include <platform/winenv/winmachine.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>

namespace {

// Inode numbers are unique only within one device, so both must agree.
bool sameInode(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Reads a file of /proc; a process that ends meanwhile fails the read (ESRCH): what was read is kept.
std::string readSmallFile(const std::filesystem::path& file)
{
    std::string text;
    const UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid())
        return text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

// Each entry of cmdline and environ ends in a NUL, so the final one adds no empty part, while an
// empty entry in the middle is kept: "a\0\0b\0" gives "a", "" and "b".
std::vector<std::string> splitNul(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\0', start);
        if (end == std::string::npos)
            end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// A leading "/" is left out on purpose: locate() takes it as a separator too and would look up a
// host path such as "/usr/bin/x" on drive C:.
bool isWindowsPath(const std::string& text)
{
    return (text.size() >= 2 && text[1] == ':') || (!text.empty() && text[0] == '\\');
}

// Waits until the process behind the descriptor has ended (it may still await its parent).
bool waitEnded(int pidfd, std::chrono::milliseconds timeout)
{
    // A process descriptor becomes readable when its process ends; a timeout makes poll() return 0
    // and the answer false.
    pollfd entry{pidfd, POLLIN, 0};
    for (;;) {
        const int n = ::poll(&entry, 1, static_cast<int>(timeout.count()));
        if (n < 0 && errno == EINTR)
            continue;
        return n > 0;
    }
}

}  // namespace

// Keeps a reference to the machine, which must outlive this object. The root is resolved through
// its links because /proc shows resolved paths, and insideRoot() compares by text.
WinProcesses::WinProcesses(const WinMachine& machine, std::chrono::milliseconds grace, std::filesystem::path proc)
    : m_machine(machine), m_grace(grace), m_proc(std::move(proc))
{
    std::error_code error;
    m_root = std::filesystem::weakly_canonical(machine.files().root(), error);
    if (error)
        m_root = machine.files().root();
}

bool WinProcesses::targetIdentity(std::string_view winPath, struct stat& target) const
{
    const WinLocation location = m_machine.files().locate(winPath);
    if (!location.isFile())
        return false;
    target = location.info;
    return true;
}

// Only entries that are a number throughout are processes. The calling process is left out, so
// endRunning() cannot signal itself. The flag tells an unreadable /proc from an empty list.
std::vector<pid_t> WinProcesses::allProcesses(bool& listed) const
{
    std::vector<pid_t> pids;
    DIR* dir = ::opendir(m_proc.c_str());
    listed = dir != nullptr;
    if (!dir)
        return pids;
    while (const dirent* entry = ::readdir(dir)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (end && *end == '\0' && pid > 0 && pid != ::getpid())
            pids.push_back(static_cast<pid_t>(pid));
    }
    ::closedir(dir);
    return pids;
}

bool WinProcesses::sameMachine(pid_t pid) const
{
    std::filesystem::path prefix;
    std::filesystem::path home;
    for (const auto& entry : splitNul(readSmallFile(m_proc / std::to_string(pid) / "environ"))) {
        if (entry.rfind("WINEPREFIX=", 0) == 0)
            prefix = entry.substr(11);
        else if (entry.rfind("HOME=", 0) == 0)
            home = entry.substr(5);
    }
    // Without WINEPREFIX the default below that process's own HOME applies. The folders are then
    // compared by inode, so a different spelling or a link to the same prefix still matches.
    if (prefix.empty() && !home.empty())
        prefix = home / ".wine";
    struct stat theirs;
    struct stat ours;
    return !prefix.empty() && ::stat(prefix.c_str(), &theirs) == 0 && ::stat(m_machine.prefix().c_str(), &ours) == 0 &&
           sameInode(theirs, ours);
}

bool WinProcesses::insideRoot(const std::filesystem::path& hostPath) const
{
    // With root "/p/drive_c", "/p/drive_c/a.exe" gives "a.exe" and passes; "/p/drive_c2/a.exe"
    // gives "../drive_c2/a.exe" and fails, where a plain prefix test would accept it. The root
    // itself gives "." and fails.
    const auto relative = hostPath.lexically_relative(m_root);
    return !relative.empty() && *relative.begin() != ".." && *relative.begin() != ".";
}

bool WinProcesses::maps(pid_t pid, const struct stat& target) const
{
    // "start-end perms offset major:minor inode path", numbers of the device in hexadecimal
    std::istringstream lines(readSmallFile(m_proc / std::to_string(pid) / "maps"));
    for (std::string line; std::getline(lines, line);) {
        unsigned major = 0;
        unsigned minor = 0;
        unsigned long long inode = 0;
        int pathStart = 0;
        // %n is not counted in the result, so 3 means major, minor and inode were read. It stores
        // where the path begins, and the rest of the line is taken whole because a path may
        // contain spaces.
        if (std::sscanf(line.c_str(), "%*s %*s %*s %x:%x %llu %n", &major, &minor, &inode, &pathStart) < 3 ||
            pathStart <= 0 || inode != target.st_ino)
            continue;
        const std::filesystem::path path = line.substr(static_cast<size_t>(pathStart));
        if (makedev(major, minor) == target.st_dev && insideRoot(path))
            return true;
    }
    return false;
}

bool WinProcesses::runs(pid_t pid, const struct stat& target) const
{
    const std::filesystem::path base = m_proc / std::to_string(pid);
    std::error_code error;
    // The link's text serves the path and name tests, while stat() through the link identifies the
    // file really being executed.
    const std::filesystem::path exePath = std::filesystem::read_symlink(base / "exe", error);
    struct stat exe;
    if (error || ::stat((base / "exe").c_str(), &exe) != 0)
        return false;
    // a program run directly: its executable is the file itself, as opened below the root
    // (not a hard link elsewhere to the same file)
    if (sameInode(exe, target))
        return insideRoot(exePath);

    // a program run by Wine: the executable is Wine's loader, which maps the program file and
    // shows its Windows path as the first argument; argv and the environment alone prove nothing
    if (exePath.filename().string().rfind("wine", 0) != 0)
        return false;
    const auto arguments = splitNul(readSmallFile(base / "cmdline"));
    // The Windows path is the first argument, or the second when the first still names the loader,
    // as in "wine C:\a\b.exe".
    std::vector<std::string> programs;
    if (!arguments.empty()) {
        programs.push_back(arguments[0]);
        const std::string name = std::filesystem::path(arguments[0]).filename().string();
        if (name.rfind("wine", 0) == 0 && arguments.size() > 1)
            programs.push_back(arguments[1]);
    }
    bool named = false;
    for (const auto& program : programs) {
        if (!isWindowsPath(program))
            continue;
        const WinLocation location = m_machine.files().locate(program);
        if (location.isFile() && sameInode(location.info, target))
            named = true;
    }
    // All three must hold. The name test goes first, which spares reading environ and maps for
    // processes that do not match.
    return named && sameMachine(pid) && maps(pid, target);
}

std::vector<pid_t> WinProcesses::running(std::string_view winPath) const
{
    std::vector<pid_t> result;
    struct stat target;
    bool listed = false;
    if (!targetIdentity(winPath, target))
        return result;
    for (const pid_t pid : allProcesses(listed))
        if (runs(pid, target))
            result.push_back(pid);
    return result;
}

// True only when the process was seen to end. A process already gone before a signal could be sent
// gives false, so it counts as matched but not as ended.
bool WinProcesses::end(pid_t pid, const struct stat& target) const
{
    // The descriptor is opened before runs() is asked again. It stays bound to this one process,
    // so if the id is reused after that test, the signal fails instead of reaching the newcomer.
    const UniqueFd pidfd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
    if (pidfd.valid()) {
        // the id may have been reused since the list was read
        if (!runs(pid, target))
            return false;
        if (::syscall(SYS_pidfd_send_signal, pidfd.get(), SIGTERM, nullptr, 0) != 0)
            return false;
        if (waitEnded(pidfd.get(), m_grace))
            return true;
        if (::syscall(SYS_pidfd_send_signal, pidfd.get(), SIGKILL, nullptr, 0) != 0)
            return false;
        return waitEnded(pidfd.get(), std::chrono::seconds(2));
    }
    // Only a kernel without the call goes on to signalling by id; other errors, such as a process
    // that has already ended, stop here.
    if (errno != ENOSYS)
        return false;

    // kernels without process descriptors: signal by id and watch /proc
    const std::filesystem::path stat = m_proc / std::to_string(pid) / "stat";
    // The state letter stands two places after the last ")", searched from the end because the
    // program name may contain one: "12 (a) b) Z 1" gives Z. A zombie counts as gone, as do an
    // entry that has vanished and state X.
    auto gone = [&stat] {
        const std::string text = readSmallFile(stat);
        const size_t close = text.rfind(')');
        return text.empty() || (close != std::string::npos && close + 2 < text.size() &&
                                (text[close + 2] == 'Z' || text[close + 2] == 'X'));
    };
    // Looks at least once, then every 10 ms; the steady clock keeps the deadline unaffected by
    // changes to the system time.
    auto waitGone = [&gone](std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!gone()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    };
    if (::kill(pid, SIGTERM) != 0)
        return false;
    if (waitGone(m_grace))
        return true;
    return ::kill(pid, SIGKILL) == 0 && waitGone(std::chrono::seconds(2));
}

WinEndResult WinProcesses::endRunning(std::string_view winPath) const
{
    WinEndResult result;
    struct stat target;
    // The list is read before the target is resolved, so result.listed is right even when the path
    // names no file. The identity is then fixed for the whole loop, even if the file is replaced
    // meanwhile.
    const std::vector<pid_t> pids = allProcesses(result.listed);
    if (!result.listed || !targetIdentity(winPath, target))
        return result;
    for (const pid_t pid : pids) {
        if (!runs(pid, target))
            continue;
        ++result.matched;
        if (end(pid, target))
            ++result.ended;
    }
    return result;
}
