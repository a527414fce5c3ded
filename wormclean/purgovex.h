#pragma once

#include <wormclean/purgovexlog.h>
#include <wormclean/purgovexsettings.h>
#include <wormclean/trojanscan.h>

#include <platform/winenv/winprocesses.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Console;
class WinMachine;
class WormSignatures;

// The worm cleanup tool: command line, repair steps, scan and log.
class Purgovex {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitDeclined = 1;    // the user answered N to "Continue (Y/N)?"
    static constexpr int kExitUsage = 2;       // bad command line, or nothing to work on
    static constexpr int kExitIncomplete = 3;  // a repair could not be completed

    static constexpr int kKilled = 0;
    static constexpr int kNoProcessList = 33;
    static constexpr int kNotKilled = 36;

    struct Options {
        std::filesystem::path logFile = "purgovex.LOG";
        std::chrono::milliseconds grace = std::chrono::seconds(4);
        std::function<std::time_t()> clock = [] { return std::time(nullptr); };
    };

    Purgovex(const WinMachine& machine, const WormSignatures& signatures, Console& console, Options options);
    Purgovex(const WinMachine& machine, const WormSignatures& signatures, Console& console);

    // Runs the tool on the arguments that follow the program name; returns the exit code.
    int run(const std::vector<std::string>& arguments);

    void ShowBanner();
    void ShowUsage();
    int KillProcessByPath(std::string_view path);

    const PurgovexSettings& settings() const { return m_settings; }
    const TrojanScan& scan() const { return m_scan; }

private:
    void askToContinue();
    void repairAutoexec();
    void endRunningCopies();
    void restoreRundll32();
    void deleteOtherDroppedFiles();
    void fixRegistry();
    void scanSystem();
    void reportRefused(std::string_view path);

    const WinMachine& m_machine;
    const WormSignatures& m_signatures;
    Console& m_console;
    Options m_options;
    PurgovexSettings m_settings;
    PurgovexLog m_log;
    TrojanScan m_scan;
    WinProcesses m_processes;
    bool m_incomplete = false;
    bool m_declined = false;
};
