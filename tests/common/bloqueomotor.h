#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

/// The database engine's locks as another process sees them: for every database this process has
/// open, whether it holds the engine's shared lock on it (the lock of a read in progress, which
/// keeps every other program's write waiting), and which of them the file's header keeps in
/// write-ahead mode.
struct BloqueosMotor {
    std::vector<std::string> conBloqueo;
    std::vector<std::string> sinBloqueo;
    std::vector<std::string> enWal;

    /// Looks from a child process (`fcntl` F_GETLK): the files this process has open are read
    /// there, never here, where closing them would drop the locks being looked for.
    static BloqueosMotor DelProceso()
    {
        // The open files, by name: the engine's side files and this layer's lock files aside.
        std::vector<std::string> rutas;
        for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code error;
            const std::string destino = std::filesystem::read_symlink(e.path(), error).string();
            struct stat st {};
            if (error || destino.empty() || destino[0] != '/' || ::stat(destino.c_str(), &st) != 0 ||
                !S_ISREG(st.st_mode))
                continue;
            bool lado = false;
            for (const char* fin : {"-wal", "-shm", "-journal", ".lck"})
                lado = lado || (destino.size() > std::strlen(fin) &&
                                destino.compare(destino.size() - std::strlen(fin), std::strlen(fin), fin) == 0);
            bool vista = false;
            for (const std::string& r : rutas)
                vista = vista || r == destino;
            if (!lado && !vista)
                rutas.push_back(destino);
        }
        BloqueosMotor r;
        int tubo[2];
        if (::pipe(tubo) != 0)
            return r;
        const pid_t padre = ::getpid();
        const pid_t hijo = ::fork();
        if (hijo == 0) {
            // Only system calls here: the parent may have had other threads.
            ::close(tubo[0]);
            for (const std::string& ruta : rutas) {
                // 0 not a database; 1 locked by the parent, 2 not locked, plus 4 in write-ahead mode
                char veredicto = 0;
                const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
                unsigned char cabecera[100] = {};
                if (fd >= 0 && ::read(fd, cabecera, sizeof cabecera) == sizeof cabecera &&
                    std::memcmp(cabecera, "SQLite format 3", 16) == 0) {
                    // The engine's lock bytes: from the 1 GiB mark the pending and reserved bytes,
                    // then the 510 bytes of the shared range.
                    struct flock fl {};
                    fl.l_type = F_WRLCK;
                    fl.l_whence = SEEK_SET;
                    fl.l_start = 0x40000000;
                    fl.l_len = 512;
                    const bool tiene = ::fcntl(fd, F_GETLK, &fl) == 0 && fl.l_type != F_UNLCK && fl.l_pid == padre;
                    veredicto = static_cast<char>((tiene ? 1 : 2) | (cabecera[18] == 2 || cabecera[19] == 2 ? 4 : 0));
                }
                if (fd >= 0)
                    ::close(fd);
                if (::write(tubo[1], &veredicto, 1) != 1)
                    ::_exit(1);
            }
            ::_exit(0);
        }
        ::close(tubo[1]);
        for (const std::string& ruta : rutas) {
            char veredicto = 0;
            if (hijo < 0 || ::read(tubo[0], &veredicto, 1) != 1)
                break;
            if (veredicto & 1)
                r.conBloqueo.push_back(ruta);
            else if (veredicto & 2)
                r.sinBloqueo.push_back(ruta);
            if (veredicto & 4)
                r.enWal.push_back(ruta);
        }
        ::close(tubo[0]);
        if (hijo > 0)
            ::waitpid(hijo, nullptr, 0);
        return r;
    }

    /// Whether `ruta` is among the databases found locked.
    bool bloquea(const std::string& ruta) const { return esta(conBloqueo, ruta); }
    /// Whether `ruta` is among the databases found open and not locked.
    bool abiertaSinBloqueo(const std::string& ruta) const { return esta(sinBloqueo, ruta); }

    static bool esta(const std::vector<std::string>& lista, const std::string& ruta)
    {
        for (const std::string& r : lista)
            if (std::filesystem::weakly_canonical(r) == std::filesystem::weakly_canonical(ruta))
                return true;
        return false;
    }
};
