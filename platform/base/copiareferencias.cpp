/*
 * Refreshes out-of-date copies in three passes, so that many files cost few disk flushes. The
 * first pass writes each stale copy to a temporary that stays open in `escritas`, the second
 * flushes the file systems holding them, and the third renames them and flushes the folders
 * touched. The order matters: a rename ahead of the flush could leave a name on content that had
 * not reached the disk. A failure in the first or third pass is noted and the rest go on; a failed
 * flush ends the work before any rename.
 */
#include <platform/base/copiareferencias.h>

#include <platform/base/carpetas.h>
#include <platform/base/temporaljunto.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <memory>
#include <set>

namespace {

// Whether the copy at `destino` is missing or older than `origen`; false when there is no origen.
bool hayQueCopiar(const std::string& origen, const std::string& destino)
{
    struct stat o {
    }, d{};
    if (::stat(origen.c_str(), &o) != 0)
        return false;
    if (::stat(destino.c_str(), &d) != 0)
        return true;
    // Seconds decide and nanoseconds only break a tie: 100 s 5 ns is older than 100 s 9 ns. Equal
    // times count as up to date.
    return d.st_mtim.tv_sec < o.st_mtim.tv_sec ||
           (d.st_mtim.tv_sec == o.st_mtim.tv_sec && d.st_mtim.tv_nsec < o.st_mtim.tv_nsec);
}

bool copiaContenido(const std::string& origen, int salida)
{
    const int entrada = ::open(origen.c_str(), O_RDONLY | O_CLOEXEC);
    if (entrada < 0)
        return false;
    char buffer[1 << 16];
    bool bien = true;
    for (;;) {
        const ssize_t leidos = ::read(entrada, buffer, sizeof buffer);
        if (leidos < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file and the only good way out; a negative count is a read error
        // other than an interruption.
        if (leidos <= 0) {
            bien = leidos == 0;
            break;
        }
        // A write may take less than it was given: of 65536 bytes read, if 40000 go out, the next
        // turn offers the remaining 25536.
        for (ssize_t hecho = 0; hecho < leidos;) {
            const ssize_t escritos = ::write(salida, buffer + hecho, static_cast<std::size_t>(leidos - hecho));
            if (escritos < 0 && errno == EINTR)
                continue;
            if (escritos <= 0) {
                bien = false;
                break;
            }
            hecho += escritos;
        }
        if (!bien)
            break;
    }
    ::close(entrada);
    return bien;
}

}  // namespace

std::vector<std::string> copiaReferencias(const std::vector<CopiaReferencia>& copias, unsigned modo,
                                          OperacionesFichero& operaciones)
{
    std::vector<std::string> fallos;
    std::vector<std::unique_ptr<TemporalJunto>> escritas;
    for (const CopiaReferencia& c : copias) {
        if (!hayQueCopiar(c.origen, c.destino))
            continue;
        if (!carpetas::crea(carpetas::deFichero(c.destino), operaciones)) {
            fallos.push_back("no se puede crear la carpeta de " + c.destino);
            continue;
        }
        auto temporal = std::make_unique<TemporalJunto>(c.destino, false);
        if (!temporal->valido() || !copiaContenido(c.origen, temporal->descriptor())) {
            fallos.push_back("no se puede copiar " + c.origen + " en " + c.destino + ": " + std::strerror(errno));
            continue;
        }
        // The mode goes to the disk with the content; in a folder set up for a group, the group's too.
        carpetas::ponModoNuevo(temporal->descriptor(), carpetas::deFichero(c.destino), modo);
        escritas.push_back(std::move(temporal));
    }
    // The one durable step: every copy's content and temporary name, once per file system.
    std::set<dev_t> sincronizados;
    for (const auto& t : escritas) {
        struct stat st {};
        // Two copies on one device need one flush: the second finds its `st_dev` already in the
        // set.
        if (::fstat(t->descriptor(), &st) != 0 || sincronizados.count(st.st_dev))
            continue;
        if (!operaciones.sincronizaSistema(t->ruta())) {
            fallos.push_back("no se puede asegurar en el disco la copia de " + t->destino());
            return fallos;  // the temporaries go with their objects
        }
        sincronizados.insert(st.st_dev);
    }
    std::set<std::string> carpetas;
    for (const auto& t : escritas) {
        if (!operaciones.renombra(t->ruta(), t->destino())) {
            fallos.push_back("no se puede dar al fichero el nombre " + t->destino() + ": " + std::strerror(errno));
            continue;
        }
        // Released only once the rename has succeeded; after a failed one the object still owns
        // its temporary.
        t->suelta();
        carpetas.insert(carpetas::deFichero(t->destino()));
    }
    for (const std::string& carpeta : carpetas)
        if (!operaciones.sincroniza(carpeta, true))
            fallos.push_back(carpeta + ": el disco no ha confirmado que se conserven las copias");
    return fallos;
}
