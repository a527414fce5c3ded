#pragma once

#include <sys/types.h>

#include <string>

/// The database files that connections of this process hold, and the one check that a path from
/// the user passes before anything opens it.
///
/// The engine's locks on a database, held while it reads or writes it, are POSIX locks: they belong
/// to the process, and closing any other descriptor of the same file anywhere in the process drops
/// them all; another copy of the program could then write into the file this one is reading or
/// writing. So a path that comes from the user (a file to import, export, print to or submit) is
/// compared, by device and node and by folder and name, with every file a connection holds: the
/// database, its "-journal" (and the "-wal" and "-shm" of a file left in write-ahead mode) whenever
/// they appear, and its ".lck", and refused when it reaches one.
namespace retenidos {

/// The endings of a database's side files: the engine's log, shared memory and journal, and the
/// lock file.
inline constexpr const char* kLados[] = {"-wal", "-shm", "-journal", ".lck"};
/// Whether the file name `nombre` ends as a database's side file does.
bool EsLado(const std::string& nombre);

/// A connection holds the database `ruta`, whose file is (`dispositivo`, `nodo`), and its side files.
void Retiene(const std::string& ruta, dev_t dispositivo, ino_t nodo);
/// The connection that held (`dispositivo`, `nodo`) let it go.
void Suelta(dev_t dispositivo, ino_t nodo);

/// While it lives, no connection takes or lets go of a file. Whoever opens a database file outside
/// the engine (and closes it again) holds one, and opens only a file it is told is not held.
class Consulta {
public:
    Consulta();
    ~Consulta();
    Consulta(const Consulta&) = delete;
    Consulta& operator=(const Consulta&) = delete;

    /// Whether a connection holds the database file (`dispositivo`, `nodo`).
    bool retenido(dev_t dispositivo, ino_t nodo) const;
};

/// The check: the database (as its connection named it) whose file or side file `ruta` reaches,
/// whether that file exists yet or not; empty when it reaches none. Opens nothing.
std::string BaseRetenida(const std::string& ruta);

/// A path from the user, opened after the check and never blocking: only a regular file is opened
/// (a pipe, a device or a folder is refused at once), and the descriptor kept is the file that was
/// checked. Closed with the object.
class FicheroUsuario {
public:
    enum class Estado {
        Abierto,
        Retenido,     ///< the path reaches a file a connection holds (base() names the database)
        NoEsFichero,  ///< a pipe, a device, a folder...
        NoSeAbre,     ///< missing (for reading) or not allowed; error() says why
    };

    /// Opens `ruta` for reading, or for writing (`escritura`: read and write, created with mode
    /// 0666 less the umask when missing, never truncated here).
    static FicheroUsuario Abre(const std::string& ruta, bool escritura);

    FicheroUsuario(FicheroUsuario&& otro) noexcept;
    FicheroUsuario& operator=(FicheroUsuario&& otro) noexcept;
    FicheroUsuario(const FicheroUsuario&) = delete;
    FicheroUsuario& operator=(const FicheroUsuario&) = delete;
    ~FicheroUsuario();

    Estado estado() const { return m_estado; }
    bool abierto() const { return m_estado == Estado::Abierto; }
    int descriptor() const { return m_descriptor; }
    /// Hands the descriptor over (to a stream that closes it).
    int suelta();
    const std::string& base() const { return m_base; }
    int error() const { return m_error; }

private:
    FicheroUsuario() = default;

    Estado m_estado = Estado::NoSeAbre;
    int m_descriptor = -1;
    std::string m_base;
    int m_error = 0;
};

}  // namespace retenidos
