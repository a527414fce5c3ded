/*
 * Runs a program as a child of the test and keeps track of how it ends. The constructor forks,
 * executes and then polls /proc for the new image, so that callers can look for the process right
 * away. running() and waitSignal() both collect the exit status into m_status and note that in
 * m_reaped, which the destructor reads before it kills.
 */
#include "childprocess.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::string& argv0,
                           const std::vector<std::string>& environmentEntries, bool ignoreTerminate)
{
    // "30" is the number of seconds to sleep, both for the copied sleep and for the tests' loader,
    // so a forgotten child ends by itself.
    std::vector<std::string> arguments{argv0.empty() ? program.string() : argv0, "30"};
    m_pid = ::fork();
    if (m_pid == 0) {
        if (ignoreTerminate)
            ::signal(SIGTERM, SIG_IGN);
        std::vector<char*> argv;
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment = environmentEntries;
        std::vector<char*> envp;
        for (auto& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        // Either call returns only on failure; _exit then skips the exit handlers copied from the
        // parent.
        if (environmentEntries.empty())
            ::execv(program.c_str(), argv.data());
        else
            ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    // wait until the program runs, so that /proc shows it
    struct stat wanted;
    ::stat(program.c_str(), &wanted);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    const std::string exe = "/proc/" + std::to_string(m_pid) + "/exe";
    while (std::chrono::steady_clock::now() < deadline) {
        struct stat info;
        // Between fork and exec the link still names the test binary, hence the comparison by
        // inode and device.
        if (::stat(exe.c_str(), &info) == 0 && info.st_ino == wanted.st_ino && info.st_dev == wanted.st_dev)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

ChildProcess::~ChildProcess()
{
    // A reaped pid may already belong to another process and must not be signalled.
    if (m_pid > 0 && !m_reaped) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, &m_status, 0);
    }
}

bool ChildProcess::running()
{
    if (m_reaped)
        return false;
    // WNOHANG yields 0 while the child lives, and its pid when the ended child is collected.
    const pid_t result = ::waitpid(m_pid, &m_status, WNOHANG);
    if (result == m_pid)
        m_reaped = true;
    return result == 0;
}

int ChildProcess::waitSignal()
{
    if (!m_reaped && ::waitpid(m_pid, &m_status, 0) == m_pid)
        m_reaped = true;
    return WIFSIGNALED(m_status) ? WTERMSIG(m_status) : 0;
}

void ChildProcess::copyProgram(const std::filesystem::path& target)
{
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file("/usr/bin/sleep", target, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(target, std::filesystem::perms::owner_all);
}

bool ChildProcess::waitMapped(const std::filesystem::path& file) const
{
    struct stat wanted;
    if (::stat(file.c_str(), &wanted) != 0)
        return false;
    // The spaces make the number match as a whole field: 42 is not found in 1421.
    const std::string inode = " " + std::to_string(wanted.st_ino) + " ";
    const std::string maps = "/proc/" + std::to_string(m_pid) + "/maps";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(maps);
        for (std::string line; std::getline(in, line);)
            if (line.find(inode) != std::string::npos)
                return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

std::filesystem::path ChildProcess::wineLoader()
{
    const char* dir = std::getenv("NV_BINARY_DIR");
    return std::filesystem::path(dir ? dir : NV_FALLBACK_BINARY_DIR) / "tests" / "wine" / "wine-preloader";
}
