#include <platform/base/ficherosretenidos.h>

#include <platform/base/carpetas.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

namespace retenidos {
namespace {

struct Retenida {
    std::string ruta;
    dev_t dispositivo;
    ino_t nodo;
};

struct Registro {
    std::mutex mutex;
    std::vector<Retenida> bases;

    static Registro& proceso()
    {
        static Registro registro;
        return registro;
    }
};

std::string nombreDe(const std::string& ruta) { return ruta.substr(ruta.rfind('/') + 1); }

bool mismo(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The name a chain of symbolic links at `ruta` ends in, whether a file is there or not.
std::string finDeEnlaces(std::string ruta)
{
    for (int salto = 0; salto < 40; ++salto) {
        struct stat st {};
        char destino[4096];
        if (::lstat(ruta.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            break;
        const ssize_t largo = ::readlink(ruta.c_str(), destino, sizeof destino - 1);
        if (largo <= 0)
            break;
        const std::string enlace(destino, static_cast<std::size_t>(largo));
        ruta = enlace[0] == '/' ? enlace : carpetas::deFichero(ruta) + "/" + enlace;
    }
    return ruta;
}

// Whether the name `ruta` (folder and name) is the database `base` or one of its side files.
bool nombreDeBase(const std::string& ruta, const std::string& base)
{
    const std::string nombre = nombreDe(ruta);
    if (nombre.empty())
        return false;
    bool lado = nombre == nombreDe(base);
    for (const char* l : kLados)
        lado = lado || nombre == nombreDe(base) + l;
    struct stat suya {
    }, carpeta{};
    return lado && ::stat(carpetas::deFichero(ruta).c_str(), &carpeta) == 0 &&
           ::stat(carpetas::deFichero(base).c_str(), &suya) == 0 && mismo(suya, carpeta);
}

// The held database that the file `objetivo` (null when there is none at the path) or the name
// `ruta` reaches, or the name its links end in. The side files are looked at now: they come and go
// while the database is open.
std::string buscaRetenida(const struct stat* objetivo, const std::string& ruta)
{
    const std::string destino = finDeEnlaces(ruta);
    Registro& registro = Registro::proceso();
    std::lock_guard<std::mutex> guarda(registro.mutex);
    for (const Retenida& base : registro.bases) {
        if (objetivo && objetivo->st_dev == base.dispositivo && objetivo->st_ino == base.nodo)
            return base.ruta;
        auto es = [&](const std::string& fichero) {
            struct stat st {};
            return objetivo && ::stat(fichero.c_str(), &st) == 0 && mismo(st, *objetivo);
        };
        if (es(base.ruta))
            return base.ruta;
        for (const char* lado : kLados)
            if (es(base.ruta + lado))
                return base.ruta;
        if (nombreDeBase(ruta, base.ruta) || (destino != ruta && nombreDeBase(destino, base.ruta)))
            return base.ruta;
    }
    return {};
}

}  // namespace

bool EsLado(const std::string& nombre)
{
    return std::any_of(std::begin(kLados), std::end(kLados), [&](const char* fin) {
        const std::size_t n = std::char_traits<char>::length(fin);
        return nombre.size() > n && nombre.compare(nombre.size() - n, n, fin) == 0;
    });
}

void Retiene(const std::string& ruta, dev_t dispositivo, ino_t nodo)
{
    Registro& registro = Registro::proceso();
    std::lock_guard<std::mutex> guarda(registro.mutex);
    registro.bases.push_back({ruta, dispositivo, nodo});
}

void Suelta(dev_t dispositivo, ino_t nodo)
{
    Registro& registro = Registro::proceso();
    std::lock_guard<std::mutex> guarda(registro.mutex);
    const auto it = std::find_if(registro.bases.begin(), registro.bases.end(),
                                 [&](const Retenida& r) { return r.dispositivo == dispositivo && r.nodo == nodo; });
    if (it != registro.bases.end())
        registro.bases.erase(it);
}

Consulta::Consulta() { Registro::proceso().mutex.lock(); }

Consulta::~Consulta() { Registro::proceso().mutex.unlock(); }

bool Consulta::retenido(dev_t dispositivo, ino_t nodo) const
{
    const auto& bases = Registro::proceso().bases;
    return std::any_of(bases.begin(), bases.end(),
                       [&](const Retenida& r) { return r.dispositivo == dispositivo && r.nodo == nodo; });
}

std::string BaseRetenida(const std::string& ruta)
{
    struct stat st {};
    return buscaRetenida(::stat(ruta.c_str(), &st) == 0 ? &st : nullptr, ruta);
}

FicheroUsuario FicheroUsuario::Abre(const std::string& ruta, bool escritura)
{
    FicheroUsuario r;
    const int modo = (escritura ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // A file that appears or is swapped while it is looked at is looked at again.
    for (int intento = 0; intento < 4; ++intento) {
        // A path descriptor reaches the file without opening it: closing it drops no lock.
        const int camino = ::open(ruta.c_str(), O_PATH | O_CLOEXEC);
        if (camino < 0) {
            r.m_error = errno;
            if (r.m_base = buscaRetenida(nullptr, ruta); !r.m_base.empty()) {
                r.m_estado = Estado::Retenido;
                return r;
            }
            if (r.m_error != ENOENT || !escritura)
                return r;
            const int nuevo = ::open(ruta.c_str(), modo | O_CREAT | O_EXCL, 0666);
            if (nuevo >= 0) {
                ::fcntl(nuevo, F_SETFL, ::fcntl(nuevo, F_GETFL) & ~O_NONBLOCK);
                r.m_descriptor = nuevo;
                r.m_estado = Estado::Abierto;
                r.m_error = 0;
                return r;
            }
            r.m_error = errno;
            if (errno == EEXIST)
                continue;
            return r;
        }
        struct stat visto {};
        if (::fstat(camino, &visto) != 0) {
            r.m_error = errno;
            ::close(camino);
            return r;
        }
        if (r.m_base = buscaRetenida(&visto, ruta); !r.m_base.empty()) {
            ::close(camino);
            r.m_estado = Estado::Retenido;
            return r;
        }
        if (!S_ISREG(visto.st_mode)) {
            ::close(camino);
            r.m_estado = Estado::NoEsFichero;
            return r;
        }
        // Opened through the path descriptor, the file is the one checked.
        int fd = ::open(("/proc/self/fd/" + std::to_string(camino)).c_str(), modo);
        if (fd < 0 && errno == ENOENT)
            fd = ::open(ruta.c_str(), modo);  // no /proc: by name, then compared below
        r.m_error = fd < 0 ? errno : 0;
        ::close(camino);
        if (fd < 0)
            return r;
        struct stat abierto {};
        if (::fstat(fd, &abierto) != 0 || !mismo(abierto, visto) || !S_ISREG(abierto.st_mode)) {
            // Swapped in between. A held file swapped in is never closed here: that would drop the
            // engine's locks on it.
            if (!buscaRetenida(&abierto, ruta).empty()) {
                r.m_error = EBUSY;
                return r;
            }
            ::close(fd);
            continue;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        r.m_descriptor = fd;
        r.m_estado = Estado::Abierto;
        return r;
    }
    r.m_error = EAGAIN;
    return r;
}

FicheroUsuario::FicheroUsuario(FicheroUsuario&& otro) noexcept
    : m_estado(otro.m_estado),
      m_descriptor(std::exchange(otro.m_descriptor, -1)),
      m_base(std::move(otro.m_base)),
      m_error(otro.m_error)
{}

FicheroUsuario& FicheroUsuario::operator=(FicheroUsuario&& otro) noexcept
{
    if (this != &otro) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_estado = otro.m_estado;
        m_descriptor = std::exchange(otro.m_descriptor, -1);
        m_base = std::move(otro.m_base);
        m_error = otro.m_error;
    }
    return *this;
}

FicheroUsuario::~FicheroUsuario()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

int FicheroUsuario::suelta() { return std::exchange(m_descriptor, -1); }

}  // namespace retenidos
