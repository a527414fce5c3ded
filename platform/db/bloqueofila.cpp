#include <platform/db/bloqueofila.h>

#include <platform/db/basedatos.h>

#include <platform/base/carpetas.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace db {
namespace {

struct flock rango(short tipo, off_t inicio, off_t largo)
{
    struct flock fl {};
    fl.l_type = tipo;
    fl.l_whence = SEEK_SET;
    fl.l_start = inicio;
    fl.l_len = largo;
    return fl;
}

// The lock file, just made as `fd`: every copy that opens the database takes its locks there. It
// gets the mode and group of a new database in its folder (0600, or 0660 and the folder's group in
// a folder set up for a group), widened to whoever the database's own bits admit, so that it never
// refuses a write the database allows, also once a read-only database is made writable again; made
// by the superuser, it is the database owner's, as the engine makes its journal.
void modoDeBloqueos(int fd, const std::string& rutaBase)
{
    const std::string carpeta = carpetas::deFichero(rutaBase);
    carpetas::ponModoNuevo(fd, carpeta, 0600);
    struct stat base {
    }, propio{};
    if (::stat(rutaBase.c_str(), &base) != 0 || !S_ISREG(base.st_mode) || ::fstat(fd, &propio) != 0)
        return;
    const mode_t modo = (propio.st_mode & 0777) | (base.st_mode & 0666);
    if (modo != (propio.st_mode & 0777))
        ::fchmod(fd, modo);
    // The folder's group where it is set up for one, else the database's where the user may give it.
    const gid_t grupo = carpetas::deGrupo(carpeta) ? propio.st_gid : base.st_gid;
    const uid_t duenio = ::geteuid() == 0 ? base.st_uid : static_cast<uid_t>(-1);
    if (duenio != static_cast<uid_t>(-1) || grupo != propio.st_gid) {
        [[maybe_unused]] const int cambiado = ::fchown(fd, duenio, grupo);
    }
}

int abreLado(const std::string& rutaBase, int flags)
{
    const std::string ruta = BloqueoFila::rutaBloqueos(rutaBase);
    int fd = ::open(ruta.c_str(), (flags & ~O_CREAT) | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == ENOENT && (flags & O_CREAT)) {
        fd = ::open(ruta.c_str(), flags | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0)
            modoDeBloqueos(fd, rutaBase);
        else if (errno == EEXIST)
            fd = ::open(ruta.c_str(), (flags & ~O_CREAT) | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0 && (flags & O_CREAT)) {
        const std::string texto = "No se puede abrir el fichero de bloqueos " + ruta + ": " + std::strerror(errno);
        // A file or folder that may not be written is not another user's lock.
        if (errno == EACCES || errno == EROFS || errno == EPERM)
            throw ErrorEscritura(texto, rutaBase);
        throw Error(texto, rutaBase);
    }
    return fd;
}

// Takes byte `posicion` as `tipo`, trying again every 20 ms for up to `esperaMs`. False when the
// wait runs out; throws db::Error for any other failure.
bool tomaByte(int fd, short tipo, off_t posicion, int esperaMs, const std::string& rutaBase)
{
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(esperaMs);
    for (;;) {
        struct flock fl = rango(tipo, posicion, 1);
        if (::fcntl(fd, F_OFD_SETLK, &fl) == 0)
            return true;
        const int error = errno;
        if (error != EAGAIN && error != EACCES)
            throw Error("No se puede bloquear " + BloqueoFila::rutaBloqueos(rutaBase) + ": " + std::strerror(error));
        if (std::chrono::steady_clock::now() >= limite)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace

BloqueoFila::~BloqueoFila() { ::close(m_fd); }

off_t BloqueoFila::posicionDe(const std::string& tabla, std::int64_t clave)
{
    std::uint32_t h = 2166136261u;
    for (char c : tabla) {
        h ^= static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        h *= 16777619u;
    }
    return static_cast<off_t>((static_cast<std::uint64_t>(h & 0x3FFF) << 40) |
                              (static_cast<std::uint64_t>(clave) & ((1ull << 40) - 1)));
}

std::unique_ptr<BloqueoFila> BloqueoFila::toma(const std::string& rutaBase, const std::string& tabla,
                                               std::int64_t clave)
{
    // One open file description per lock, so that letting one go leaves the others.
    const int fd = abreLado(rutaBase, O_RDWR | O_CREAT);
    const off_t posicion = posicionDe(tabla, clave);
    struct flock fl = rango(F_WRLCK, posicion, 1);
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<BloqueoFila>(new BloqueoFila(fd, posicion));
}

bool BloqueoFila::ocupada(const std::string& rutaBase, const std::string& tabla, std::int64_t clave)
{
    const int fd = abreLado(rutaBase, O_RDONLY);
    if (fd < 0)
        return false;
    struct flock fl = rango(F_WRLCK, posicionDe(tabla, clave), 1);
    const bool ocupada = ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
    ::close(fd);
    return ocupada;
}

namespace {

// Takes the byte at `posicion` of the lock file open as `fd`, or closes `fd` and throws: busy when
// another program holds it (`accion`, what that program is doing to the database).
int tomaOCierra(int fd, short tipo, off_t posicion, int esperaMs, const std::string& rutaBase, const char* accion)
{
    bool tomado = false;
    try {
        tomado = tomaByte(fd, tipo, posicion, esperaMs, rutaBase);
    } catch (const Error&) {
        ::close(fd);
        throw;
    }
    if (!tomado) {
        ::close(fd);
        throw ErrorOcupada("La base de datos " + rutaBase + " se est\xC3\xA1 " + accion +
                           " desde otro programa; int\xC3\xA9ntelo de nuevo en unos momentos.");
    }
    return fd;
}

}  // namespace

int tomaBloqueoConexion(const std::string& rutaBase, bool escritura, int esperaMs)
{
    const int fd = abreLado(rutaBase, escritura ? O_RDWR | O_CREAT : O_RDONLY);
    if (fd < 0)
        return -1;
    return tomaOCierra(fd, F_RDLCK, kPosicionConexion, esperaMs, rutaBase, "reorganizando");
}

int tomaBloqueoCreacion(const std::string& rutaBase, int esperaMs)
{
    return tomaOCierra(abreLado(rutaBase, O_RDWR | O_CREAT), F_WRLCK, kPosicionCreacion, esperaMs, rutaBase, "creando");
}

int tomaBloqueoExclusivo(const std::string& rutaBase, std::vector<off_t> excepto)
{
    const int fd = abreLado(rutaBase, O_RDWR | O_CREAT);
    std::sort(excepto.begin(), excepto.end());
    excepto.erase(std::unique(excepto.begin(), excepto.end()), excepto.end());
    off_t inicio = 0;
    bool tomado = true;
    for (off_t hueco : excepto) {
        if (hueco > inicio) {
            struct flock fl = rango(F_WRLCK, inicio, hueco - inicio);
            tomado = tomado && ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
        }
        inicio = hueco + 1;
    }
    // Length 0: up to the end of every possible offset.
    struct flock resto = rango(F_WRLCK, inicio, 0);
    tomado = tomado && ::fcntl(fd, F_OFD_SETLK, &resto) == 0;
    if (!tomado) {
        ::close(fd);
        return -1;
    }
    return fd;
}

Ocupacion ocupacion(const std::string& rutaBase)
{
    const int fd = abreLado(rutaBase, O_RDONLY);
    if (fd < 0)
        return Ocupacion::Libre;
    // A shared lock of the connection byte is refused only by a compaction's exclusive one.
    struct flock conexion = rango(F_RDLCK, kPosicionConexion, 1);
    struct flock creacion = rango(F_WRLCK, kPosicionCreacion, 1);
    Ocupacion r = Ocupacion::Libre;
    if (::fcntl(fd, F_OFD_GETLK, &conexion) == 0 && conexion.l_type != F_UNLCK)
        r = Ocupacion::Reorganizacion;
    else if (::fcntl(fd, F_OFD_GETLK, &creacion) == 0 && creacion.l_type != F_UNLCK)
        r = Ocupacion::Creacion;
    ::close(fd);
    return r;
}

bool igualaPermisos(int fd, const std::string& rutaBase, mode_t mascara)
{
    struct stat base {
    }, propio{};
    if (::stat(rutaBase.c_str(), &base) != 0 || !S_ISREG(base.st_mode) || ::fstat(fd, &propio) != 0)
        return false;
    // The mode asked at creation loses what the user's umask takes away.
    const mode_t modo = (base.st_mode & mascara) | (propio.st_mode & 0777 & ~mascara);
    if ((propio.st_mode & 0777) != modo)
        ::fchmod(fd, modo);
    // Made by the superuser, the file is the database owner's, who could not use it otherwise.
    if (::geteuid() == 0 && propio.st_uid != base.st_uid) {
        [[maybe_unused]] const int cambiado = ::fchown(fd, base.st_uid, static_cast<gid_t>(-1));
    }
    // Allowed for a group the user belongs to; otherwise the file keeps the user's.
    return propio.st_gid == base.st_gid || ::fchown(fd, static_cast<uid_t>(-1), base.st_gid) == 0;
}

}  // namespace db
