#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

/// The POSIX locks this process holds, as a child process reads them from /proc/<pid>/fdinfo:
/// nothing here opens a file the process has open (closing it would drop the locks looked for).
struct CerrojosProceso {
    struct Cerrojo {
        std::string ruta;
        std::string tipo;  ///< READ or WRITE
        long long inicio = 0;
        long long fin = -1;  ///< -1: to the end of the file
        bool operator==(const Cerrojo&) const = default;
    };
    std::vector<Cerrojo> cerrojos;

    static CerrojosProceso Leidos()
    {
        CerrojosProceso r;
        int tubo[2];
        if (::pipe(tubo) != 0)
            return r;
        const pid_t padre = ::getpid();
        const pid_t hijo = ::fork();
        if (hijo == 0) {
            // Only system calls and fixed buffers here: the parent may have had other threads.
            ::close(tubo[0]);
            char camino[64], destino[4096], info[8192];
            auto numero = [](char* p, long n) {
                char cifras[24];
                int k = 0;
                do
                    cifras[k++] = static_cast<char>('0' + n % 10);
                while ((n /= 10) > 0);
                while (k > 0)
                    *p++ = cifras[--k];
                return p;
            };
            auto ruta = [&](const char* cola, long fd) {
                char* p = camino;
                for (const char* s = "/proc/"; *s;)
                    *p++ = *s++;
                p = numero(p, padre);
                for (const char* s = cola; *s;)
                    *p++ = *s++;
                p = numero(p, fd);
                *p = 0;
            };
            for (long fd = 0; fd < 4096; ++fd) {
                ruta("/fd/", fd);
                const ssize_t largo = ::readlink(camino, destino, sizeof destino - 1);
                if (largo <= 0 || destino[0] != '/')
                    continue;
                ruta("/fdinfo/", fd);
                const int f = ::open(camino, O_RDONLY | O_CLOEXEC);
                if (f < 0)
                    continue;
                const ssize_t leidos = ::read(f, info, sizeof info - 1);
                ::close(f);
                const char separador[2] = {'\n', '\0'};
                if (leidos < 0 || ::write(tubo[1], destino, static_cast<size_t>(largo)) != largo ||
                    ::write(tubo[1], separador, 1) != 1 ||
                    ::write(tubo[1], info, static_cast<size_t>(leidos)) != leidos ||
                    ::write(tubo[1], separador + 1, 1) != 1)
                    ::_exit(1);
            }
            ::_exit(0);
        }
        ::close(tubo[1]);
        std::string todo;
        char trozo[4096];
        for (ssize_t n; hijo > 0 && (n = ::read(tubo[0], trozo, sizeof trozo)) > 0;)
            todo.append(trozo, static_cast<std::size_t>(n));
        ::close(tubo[0]);
        if (hijo > 0)
            ::waitpid(hijo, nullptr, 0);
        // One record per descriptor: its file, then its fdinfo with a line per lock on that file
        // that this process owns ("lock:\t1: POSIX  ADVISORY  READ 123 fe:00:456 128 128").
        std::size_t desde = 0;
        for (std::size_t fin; (fin = todo.find('\0', desde)) != std::string::npos; desde = fin + 1) {
            std::istringstream registro(todo.substr(desde, fin - desde));
            std::string fichero, linea;
            std::getline(registro, fichero);
            while (std::getline(registro, linea)) {
                if (linea.rfind("lock:", 0) != 0 || linea.find("->") != std::string::npos)
                    continue;
                std::istringstream campos(linea.substr(5));
                std::string id, clase, aviso, tipo, pid, nodo, inicio, final;
                campos >> id >> clase >> aviso >> tipo >> pid >> nodo >> inicio >> final;
                if (clase != "POSIX")
                    continue;
                Cerrojo c{fichero, tipo, std::stoll(inicio), final == "EOF" ? -1 : std::stoll(final)};
                bool visto = false;
                for (const Cerrojo& otro : r.cerrojos)
                    visto = visto || otro == c;
                if (!visto)
                    r.cerrojos.push_back(c);
            }
        }
        return r;
    }

    bool tiene(const std::string& ruta, const char* tipo, long long inicio, long long fin) const
    {
        const std::string buscada = std::filesystem::weakly_canonical(ruta).string();
        for (const Cerrojo& c : cerrojos)
            if (c.ruta == buscada && c.tipo == tipo && c.inicio == inicio && c.fin == fin)
                return true;
        return false;
    }

    /// The engine's shared lock on the database file `base`: the range two above the 1 GiB mark,
    /// which a read transaction holds whatever the journal's mode.
    bool lee(const std::string& base) const { return tiene(base, "READ", 0x40000002, 0x40000002 + 509); }

    /// The engine's locks on the write-ahead-logged database `base` that a reading connection keeps:
    /// the shared range of the file (the journal is in use) and the shared memory's dead-man byte
    /// (its content is live).
    bool motorRetiene(const std::string& base) const
    {
        return tiene(base, "READ", 0x40000002, 0x40000002 + 509) && tiene(base + "-shm", "READ", 128, 128);
    }

    std::string lista() const
    {
        std::string r;
        for (const Cerrojo& c : cerrojos)
            r += c.ruta + " " + c.tipo + " " + std::to_string(c.inicio) + "-" + std::to_string(c.fin) + "\n";
        return r;
    }
};
