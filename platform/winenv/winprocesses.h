#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string_view>
#include <vector>

class WinMachine;

struct WinEndResult {
    bool listed = false;  // the process list could be read
    int matched = 0;
    int ended = 0;
};

// The processes of the machine, read from /proc. A process runs a program file of the
// machine when its executable is that file below the root, or when its executable is Wine's
// loader, it belongs to the same prefix, its Windows program path resolves to that file and it
// has that file below the root mapped. Only such processes are ever ended.
class WinProcesses {
public:
    explicit WinProcesses(const WinMachine& machine, std::chrono::milliseconds grace = std::chrono::seconds(4),
                          std::filesystem::path proc = "/proc");

    // Processes running the program file (a Windows path on drive C:).
    std::vector<pid_t> running(std::string_view winPath) const;
    // Ends every process running the program file: SIGTERM, then SIGKILL when it has not
    // gone after the grace period. One process that cannot be ended does not stop the others.
    WinEndResult endRunning(std::string_view winPath) const;

private:
    bool targetIdentity(std::string_view winPath, struct stat& target) const;
    bool runs(pid_t pid, const struct stat& target) const;
    bool maps(pid_t pid, const struct stat& target) const;
    bool insideRoot(const std::filesystem::path& hostPath) const;
    bool sameMachine(pid_t pid) const;
    bool end(pid_t pid, const struct stat& target) const;
    std::vector<pid_t> allProcesses(bool& listed) const;

    const WinMachine& m_machine;
    std::chrono::milliseconds m_grace;
    std::filesystem::path m_proc;
    std::filesystem::path m_root;  // drive C: with every link resolved
};
