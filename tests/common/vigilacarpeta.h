#pragma once

#include <sys/inotify.h>
#include <unistd.h>
#include <set>
#include <string>

/// The names of the files of a folder that anyone opened, created, wrote or truncated while the
/// object watched (inotify): a file opened and closed again, or made and removed, leaves no other
/// trace.
class VigilaCarpeta {
public:
    explicit VigilaCarpeta(const std::string& carpeta) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            ::inotify_add_watch(m_fd, carpeta.c_str(), IN_OPEN | IN_CREATE | IN_MODIFY | IN_MOVED_TO);
    }
    ~VigilaCarpeta()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    VigilaCarpeta(const VigilaCarpeta&) = delete;
    VigilaCarpeta& operator=(const VigilaCarpeta&) = delete;

    bool activa() const { return m_fd >= 0; }

    /// The names touched since the last call (the folder itself, opened to be listed, aside).
    std::set<std::string> tocados()
    {
        std::set<std::string> r;
        alignas(inotify_event) char trozo[8192];
        for (ssize_t n; (n = ::read(m_fd, trozo, sizeof trozo)) > 0;)
            for (char* p = trozo; p < trozo + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->len > 0 && e->name[0] != '\0')
                    r.insert(e->name);
                p += sizeof(inotify_event) + e->len;
            }
        return r;
    }

private:
    int m_fd;
};
