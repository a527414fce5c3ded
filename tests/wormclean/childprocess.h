#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// A child process running a program for a test; killed and reaped at the end if still there.
class ChildProcess {
public:
    // argv0 empty: the program path; environment empty: inherited.
    explicit ChildProcess(const std::filesystem::path& program, const std::string& argv0 = {},
                          const std::vector<std::string>& environment = {}, bool ignoreTerminate = false);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }
    bool running();
    // Waits for the end; the signal that ended it, or 0.
    int waitSignal();

    // Waits until the process has the file mapped; false after a few seconds without.
    bool waitMapped(const std::filesystem::path& file) const;

    // A copy of a small harmless program at the given place.
    static void copyProgram(const std::filesystem::path& target);
    // The tests' stand-in for Wine's loader (see fakewine.cpp), built beside the tests.
    static std::filesystem::path wineLoader();

private:
    pid_t m_pid = -1;
    bool m_reaped = false;
    int m_status = 0;
};
