#pragma once

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <functional>

/// Runs `toma` in a child process. When it answers true the child keeps what it took until it is
/// told to finish (then runs `suelta`) or is killed. The parent waits until the child holds it.
class ProcesoQueRetiene {
public:
    explicit ProcesoQueRetiene(const std::function<bool()>& toma, const std::function<void()>& suelta = {})
    {
        int listo[2], orden[2];
        if (::pipe(listo) != 0)
            return;
        if (::pipe(orden) != 0) {
            ::close(listo[0]);
            ::close(listo[1]);
            return;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(listo[0]);
            ::close(orden[1]);
            const char r = toma() ? 1 : 0;
            ssize_t n = ::write(listo[1], &r, 1);
            char c;
            n = ::read(orden[0], &c, 1);
            (void)n;
            if (suelta)
                suelta();
            ::_exit(0);
        }
        ::close(listo[1]);
        ::close(orden[0]);
        char r = 0;
        const bool ok = pid > 0 && ::read(listo[0], &r, 1) == 1 && r == 1;
        ::close(listo[0]);
        if (!ok) {
            if (pid > 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
            ::close(orden[1]);
            return;
        }
        m_pid = pid;
        m_ordenes = orden[1];
    }

    ~ProcesoQueRetiene() { termina(); }
    ProcesoQueRetiene(const ProcesoQueRetiene&) = delete;
    ProcesoQueRetiene& operator=(const ProcesoQueRetiene&) = delete;

    /// True while the child holds what it took.
    bool activo() const { return m_pid > 0; }

    /// Tells the child to let go and waits for it.
    void termina()
    {
        if (m_pid <= 0)
            return;
        const char fin = 0;
        ssize_t n = ::write(m_ordenes, &fin, 1);
        (void)n;
        espera();
    }

    /// Ends the child with SIGKILL, as a crash would.
    void mata()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        espera();
    }

private:
    void espera()
    {
        ::waitpid(m_pid, nullptr, 0);
        ::close(m_ordenes);
        m_pid = -1;
        m_ordenes = -1;
    }

    pid_t m_pid = -1;
    int m_ordenes = -1;
};
