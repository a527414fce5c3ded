#pragma once

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string_view>

class Console;

// The log "purgovex.LOG": every report goes to the console and, while the log is open,
// to the log as well.
class PurgovexLog {
public:
    static constexpr int kCannotCreate = 2457;

    PurgovexLog(Console& console, std::function<std::time_t()> clock);
    ~PurgovexLog();
    PurgovexLog(const PurgovexLog&) = delete;
    PurgovexLog& operator=(const PurgovexLog&) = delete;

    int LogPrint(std::string_view text);
    // Opens the log for appending, shows the short banner and logs the date and time.
    int OpenLog(const std::filesystem::path& file);
    // Logs the date, time and End line and closes the log.
    int CloseLog();
    // Closes the log without its End line.
    void abandon();
    bool isOpen() const { return m_file != nullptr; }

private:
    void writeDateAndTime();

    Console& m_console;
    std::function<std::time_t()> m_clock;
    std::FILE* m_file = nullptr;
};
