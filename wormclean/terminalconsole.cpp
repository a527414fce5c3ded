/*
 * Writes text at once and takes single keys from a terminal, or bytes from redirected input. Each
 * wait for a key flushes the output, then puts the terminal in raw mode for the life of one
 * RawMode object. The saved terminal settings are global because the signal handler needs them
 * too, so one RawMode may exist at a time.
 */
#include "terminalconsole.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace {

// -1 means that no terminal is in raw mode and g_saved must not be applied.
int g_rawFd = -1;
termios g_saved{};

// Ctrl-C while a key is awaited: give the terminal back, then end as the signal would.
void restoreAndRaise(int signal)
{
    if (g_rawFd >= 0)
        ::tcsetattr(g_rawFd, TCSANOW, &g_saved);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Raw key input for as long as it lives; Ctrl-C still interrupts.
class RawMode {
public:
    explicit RawMode(int fd)
    {
        if (::tcgetattr(fd, &g_saved) != 0)
            return;
        // Set after g_saved is filled and before the handlers are installed, so a signal cannot
        // restore settings that were never read.
        g_rawFd = fd;
        struct sigaction action {};
        action.sa_handler = restoreAndRaise;
        for (size_t i = 0; i < m_signals.size(); ++i)
            ::sigaction(m_signals[i], &action, &m_previous[i]);
        termios raw = g_saved;
        // Without ICANON a key arrives before Enter is pressed. ISIG is left alone, which keeps
        // Ctrl-C a signal.
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        ::tcsetattr(fd, TCSANOW, &raw);
    }
    ~RawMode()
    {
        if (g_rawFd < 0)
            return;
        ::tcsetattr(g_rawFd, TCSANOW, &g_saved);
        g_rawFd = -1;
        for (size_t i = 0; i < m_signals.size(); ++i)
            ::sigaction(m_signals[i], &m_previous[i], nullptr);
    }
    RawMode(const RawMode&) = delete;
    RawMode& operator=(const RawMode&) = delete;

private:
    static constexpr std::array<int, 4> m_signals{SIGINT, SIGQUIT, SIGTERM, SIGHUP};
    std::array<struct sigaction, 4> m_previous{};
};

int readByte(int fd)
{
    // Unsigned, so byte 0xFF returns 255 and stays distinct from the -1 for end of input or an
    // error.
    unsigned char byte = 0;
    for (;;) {
        const ssize_t n = ::read(fd, &byte, 1);
        if (n == 1)
            return byte;
        if (n < 0 && errno == EINTR)
            continue;
        return -1;
    }
}

}  // namespace

TerminalConsole::TerminalConsole(std::FILE* out, int in) : m_out(out), m_in(in), m_terminal(::isatty(in) == 1) {}

void TerminalConsole::write(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), m_out);
    std::fflush(m_out);
}

int TerminalConsole::readTerminalKey()
{
    std::fflush(m_out);
    RawMode raw(m_in);
    return readByte(m_in);
}

void TerminalConsole::waitKey()
{
    if (m_terminal)
        readTerminalKey();
}

void TerminalConsole::awaitKey()
{
    if (!m_terminal)
        return;
    std::fflush(m_out);
    RawMode raw(m_in);
    // Polling leaves the key unread. Raw mode is needed here as well, since a line-buffered
    // terminal would report input only after Enter.
    pollfd waiting{m_in, POLLIN, 0};
    while (::poll(&waiting, 1, -1) < 0 && errno == EINTR) {}
}

char TerminalConsole::readKey()
{
    if (m_terminal) {
        const int key = readTerminalKey();
        return key < 0 ? '\0' : static_cast<char>(key);
    }
    std::fflush(m_out);
    for (;;) {
        // For input "y\n" the first call returns 'y' and the next one skips the line end. End of
        // input, an error and a zero byte all give '\0'.
        const int key = readByte(m_in);
        if (key < 0 || key == 0)
            return '\0';
        if (key != '\n' && key != '\r')
            return static_cast<char>(key);
    }
}
