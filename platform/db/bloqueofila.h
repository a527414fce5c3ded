#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace db {

/// A lock on one row of a table, held across processes (and computers sharing the folder): an
/// open-file-description lock on one byte of the database's side file, "<database>.lck". It ends
/// when it is destroyed, and with its holder however the holder ends.
///
/// The side file also coordinates whole connections: every open connection holds its connection
/// byte shared, and compaction takes the whole side file exclusively, so it cannot replace a file
/// that another connection or row lock is using.
class BloqueoFila {
public:
    ~BloqueoFila();
    BloqueoFila(const BloqueoFila&) = delete;
    BloqueoFila& operator=(const BloqueoFila&) = delete;

    /// Takes the lock of row `clave` of `tabla` (any case) of the database at `rutaBase`; null when
    /// another holder has it (another process, or another lock object of this one). Throws db::Error
    /// when the side file cannot be opened (db::ErrorEscritura when it or its folder may not be written).
    static std::unique_ptr<BloqueoFila> toma(const std::string& rutaBase, const std::string& tabla, std::int64_t clave);
    /// True when some holder, this process's own lock objects included, has the row. Without a
    /// side file nobody has it.
    static bool ocupada(const std::string& rutaBase, const std::string& tabla, std::int64_t clave);

    /// The byte of the side file that the lock holds.
    off_t posicion() const { return m_posicion; }

    static std::string rutaBloqueos(const std::string& rutaBase) { return rutaBase + ".lck"; }
    /// Row bytes lie below 2^54: 14 bits of the table name's hash, then 40 bits of the key.
    static off_t posicionDe(const std::string& tabla, std::int64_t clave);

private:
    BloqueoFila(int fd, off_t posicion) : m_fd(fd), m_posicion(posicion) {}

    int m_fd;
    off_t m_posicion;
};

/// The connection byte, far above every row byte.
constexpr off_t kPosicionConexion = off_t(1) << 62;

/// The creation byte, next to the connection byte: held by whoever creates the database while it
/// is not there, so that copies started together create it once.
constexpr off_t kPosicionCreacion = kPosicionConexion + 1;

/// Takes the connection byte shared for a connection to `rutaBase`, waiting up to `esperaMs` while
/// a compaction holds the side file. Returns the descriptor that holds it, or -1 for a read-only
/// connection (`escritura` false) when there is no side file to open. Throws db::ErrorOcupada when
/// the wait runs out, db::Error when a writer cannot open the side file.
int tomaBloqueoConexion(const std::string& rutaBase, bool escritura, int esperaMs);

/// Takes the creation byte of `rutaBase` exclusively, waiting up to `esperaMs` while another
/// creator holds it. Returns the descriptor that holds it. Throws db::ErrorOcupada when the wait
/// runs out, db::Error (db::ErrorEscritura for want of permission) when the side file cannot be
/// opened.
int tomaBloqueoCreacion(const std::string& rutaBase, int esperaMs);

/// What holds `rutaBase`'s side file against a new connection, as a look that takes nothing:
/// a compaction (the connection byte held exclusively) or a creation (the creation byte held).
enum class Ocupacion { Libre, Reorganizacion, Creacion };
Ocupacion ocupacion(const std::string& rutaBase);

/// Gives `fd`, a file this process has just made beside the database `rutaBase`, the database's
/// permission bits (those in `mascara`) and group, so that the users who share the database share
/// it too, and, made by the superuser, its owner; where the system refuses the group, the file keeps
/// its own (false). Nothing changes while the database is not there.
bool igualaPermisos(int fd, const std::string& rutaBase, mode_t mascara);

/// Takes the whole side file of `rutaBase` exclusively but for the bytes in `excepto` (row locks
/// the caller itself holds). Returns the descriptor that holds it, or -1 when any other
/// connection or row lock is held. Throws db::Error when the side file cannot be opened.
int tomaBloqueoExclusivo(const std::string& rutaBase, std::vector<off_t> excepto);

}  // namespace db
