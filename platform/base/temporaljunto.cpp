#include <platform/base/temporaljunto.h>

#include <platform/base/carpetas.h>
#include <platform/base/ficherosretenidos.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

constexpr char kMarca[] = ".~nv";
constexpr std::size_t kMarcaTamano = sizeof kMarca - 1;
constexpr std::size_t kAzar = 6;  // mkstemp's six characters

bool esAlfanumerico(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

unsigned ModoFicheroUsuario()
{
    // Read where the system shows it: setting the umask to learn it would race other threads.
    std::ifstream estado("/proc/self/status");
    for (std::string linea; std::getline(estado, linea);)
        if (linea.rfind("Umask:", 0) == 0)
            return 0666u & ~static_cast<unsigned>(std::strtoul(linea.c_str() + 6, nullptr, 8));
    const mode_t mascara = ::umask(022);
    ::umask(mascara);
    return 0666u & ~static_cast<unsigned>(mascara);
}

bool EsNombreTemporalJunto(const std::string& nombre, const std::string& destino)
{
    const std::size_t cola = kMarcaTamano + kAzar;
    if (nombre.size() < 2 + cola || nombre[0] != '.')
        return false;
    const std::size_t marca = nombre.size() - cola;
    if (nombre.compare(marca, kMarcaTamano, kMarca) != 0)
        return false;
    for (std::size_t i = marca + kMarcaTamano; i < nombre.size(); ++i)
        if (!esAlfanumerico(nombre[i]))
            return false;
    return destino.empty() || (marca - 1 == destino.size() && nombre.compare(1, destino.size(), destino) == 0);
}

int BorraTemporalesAbandonados(const std::string& carpeta, const std::string& destino)
{
    const int dir = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return 0;
    std::vector<std::string> candidatos;
    if (DIR* lista = ::fdopendir(::dup(dir))) {
        while (const dirent* e = ::readdir(lista))
            if (EsNombreTemporalJunto(e->d_name, destino))
                candidatos.emplace_back(e->d_name);
        ::closedir(lista);
    }
    int borrados = 0;
    for (const std::string& nombre : candidatos) {
        const int fd = ::openat(dir, nombre.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat abierto {
        }, ahora{};
        // A writer holds its lock from the start to the end: a lock that can be taken is nobody's.
        if (::fstat(fd, &abierto) == 0 && S_ISREG(abierto.st_mode) && abierto.st_uid == ::getuid() &&
            abierto.st_nlink == 1 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dir, nombre.c_str(), &ahora, AT_SYMLINK_NOFOLLOW) == 0 && ahora.st_dev == abierto.st_dev &&
            ahora.st_ino == abierto.st_ino && ::unlinkat(dir, nombre.c_str(), 0) == 0)
            ++borrados;
        ::close(fd);
    }
    ::close(dir);
    return borrados;
}

TemporalJunto::TemporalJunto(const std::string& destino, bool borraAbandonados) : m_destino(destino)
{
    const std::string carpeta = carpetas::deFichero(destino);
    const std::string nombre = destino.substr(destino.rfind('/') + 1);
    if (nombre.empty()) {
        errno = EISDIR;
        return;
    }
    if (m_retenida = retenidos::BaseRetenida(destino); !m_retenida.empty()) {
        errno = EBUSY;
        return;
    }
    if (borraAbandonados)
        BorraTemporalesAbandonados(carpeta, nombre);
    const std::string plantilla = (carpeta == "/" ? "/" : carpeta + "/") + "." + nombre + kMarca + "XXXXXX";
    // A cleanup elsewhere may take the new name between its creation and its lock: then a new one.
    for (int intento = 0; intento < 8; ++intento) {
        std::vector<char> buffer(plantilla.begin(), plantilla.end());
        buffer.push_back('\0');
        const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);  // mode 0600
        if (fd < 0)
            return;
        struct stat abierto {
        }, ahora{};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &abierto) == 0 && ::lstat(buffer.data(), &ahora) == 0 &&
            ahora.st_dev == abierto.st_dev && ahora.st_ino == abierto.st_ino) {
            m_ruta = buffer.data();
            m_descriptor = fd;
            return;
        }
        ::close(fd);
    }
}

TemporalJunto::~TemporalJunto() { descarta(); }

void TemporalJunto::descarta()
{
    if (m_descriptor < 0)
        return;
    // Unlinked while still locked: no cleanup can take the name in between.
    ::unlink(m_ruta.c_str());
    ::close(m_descriptor);
    m_descriptor = -1;
}

void TemporalJunto::suelta()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

Resultado<void> TemporalJunto::coloca(unsigned modo, const std::function<void()>& antesDeRenombrar,
                                      OperacionesFichero& operaciones)
{
    if (m_descriptor < 0)
        return Fallo{{}, "no se ha podido escribir " + m_destino};
    if (const std::string base = retenidos::BaseRetenida(m_destino); !base.empty()) {
        descarta();
        return Fallo{{}, m_destino + " es un fichero de la base de datos " + base + ", que el programa tiene abierta"};
    }
    // Complete, it may take its mode: whatever name it has after a kill, it has that mode. A file
    // system without modes refuses and is left as it is.
    ::fchmod(m_descriptor, static_cast<mode_t>(modo));
    Resultado<void> colocado = colocaFichero(m_ruta, m_destino, antesDeRenombrar, operaciones);
    suelta();
    return colocado;
}
