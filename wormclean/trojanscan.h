#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

class Console;
class PurgovexLog;
class WinFileSystem;
class WormSignatures;
struct PurgovexSettings;

// The infected-file test, the folder walk with its prompts and deletions, and its counters.
class TrojanScan {
public:
    static constexpr int kInfected = 144;
    static constexpr int kNotInfected = 146;
    static constexpr int kNotProgram = 7;
    static constexpr int kCannotOpen = 8;
    static constexpr int kEmpty = 9;
    static constexpr int kWalkFailed = 2457;
    static constexpr int64_t kMinimumSize = 132976;
    static constexpr size_t kMaxPath = 259;  // characters, terminator not counted

    TrojanScan(const WinFileSystem& files, const WormSignatures& signatures, PurgovexLog& log, Console& console,
               const PurgovexSettings& settings);

    // Gives the file normal attributes first (a read-only or hidden file is plain afterwards).
    int CheckTrojanFile(std::string_view winPath);
    // The test on a file opened by the caller (read only; the file is never changed).
    int checkOpenFile(int fd);
    int ScanFolder(std::string_view winPath);
    int PrintStatistics();

    int32_t skipped() const { return m_skipped; }
    int32_t detected() const { return m_detected; }
    int32_t deleted() const { return m_deleted; }
    int32_t total() const { return m_total; }
    // An infected file could not be deleted.
    bool deleteFailed() const { return m_deleteFailed; }

private:
    int scanOpenFolder(int folderFd, const std::string& path);
    void handleInfected(int folderFd, const std::string& name, nlink_t links);

    const WinFileSystem& m_files;
    const WormSignatures& m_signatures;
    PurgovexLog& m_log;
    Console& m_console;
    const PurgovexSettings& m_settings;
    int32_t m_skipped = 0;
    int32_t m_detected = 0;
    int32_t m_deleted = 0;
    int32_t m_total = 0;
    bool m_deleteFailed = false;
};
