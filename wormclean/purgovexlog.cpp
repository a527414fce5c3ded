/*
 * Sends each report to the console and, while m_file is set, to the log file too. OpenLog sets
 * m_file; abandon() clears it and is shared by CloseLog, reopening and the destructor.
 */
#include "purgovexlog.h"

#include <wormclean/console.h>
#include <wormclean/purgovextexts.h>

#include <fcntl.h>
#include <unistd.h>

PurgovexLog::PurgovexLog(Console& console, std::function<std::time_t()> clock)
    : m_console(console), m_clock(std::move(clock))
{}

PurgovexLog::~PurgovexLog() { abandon(); }

int PurgovexLog::LogPrint(std::string_view text)
{
    m_console.write(text);
    if (m_file)
        std::fwrite(text.data(), 1, text.size(), m_file);
    return 0;
}

int PurgovexLog::OpenLog(const std::filesystem::path& file)
{
    abandon();
    // O_NOFOLLOW makes the open fail if the log name is a symbolic link, and O_APPEND keeps
    // earlier logs.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return kCannotCreate;
    m_file = ::fdopen(fd, "a");
    // No stream owns the descriptor in this case, so it has to be closed here.
    if (!m_file) {
        ::close(fd);
        return kCannotCreate;
    }
    m_console.write(PurgovexTexts::shortBanner());
    writeDateAndTime();
    return 0;
}

int PurgovexLog::CloseLog()
{
    if (!m_file)
        return 0;
    writeDateAndTime();
    std::fputs("\n=============================== End ==================================\n\n\n", m_file);
    abandon();
    m_console.write("\n\nA log of the tools actions are stored in purgovex.LOG.");
    return 0;
}

void PurgovexLog::abandon()
{
    if (m_file)
        std::fclose(m_file);
    // Resetting the pointer lets abandon() run again without a second fclose.
    m_file = nullptr;
}

// Needs an open log: m_file is used unchecked.
void PurgovexLog::writeDateAndTime()
{
    const std::time_t now = m_clock();
    std::tm local{};
    ::localtime_r(&now, &local);
    char date[16];
    char time[16];
    std::strftime(date, sizeof date, "%m/%d/%y", &local);
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    std::fprintf(m_file, "\n\nSystem date:\t%s\t\tSystem time:\t%s", date, time);
}
