/*
 * Builds the whole stamped line in memory first, with the time from reloj::ahora, then sends it in
 * one call to standard error or to a file opened and closed for that entry.
 */
#include <platform/base/registro.h>

#include <platform/base/reloj.h>

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>

namespace {

void anadeEnUnaLinea(std::string& linea, std::string_view texto)
{
    for (char c : texto)
        linea += c == '\n' || c == '\r' ? ' ' : c;
}

}  // namespace

bool CRegistro::Anota(std::string_view origen, std::string_view texto) const
{
    const FechaHora t = reloj::ahora();
    char sello[32];
    std::snprintf(sello, sizeof sello, "%04d-%02d-%02d %02d:%02d:%02d ", t.anio, t.mes, t.dia, t.hora, t.minuto,
                  t.segundo);
    std::string linea = sello;
    anadeEnUnaLinea(linea, origen);
    linea += ": ";
    anadeEnUnaLinea(linea, texto);
    linea += '\n';
    if (m_ruta.empty())
        return std::fwrite(linea.data(), 1, linea.size(), stderr) == linea.size();
    // One write of the whole line in append mode keeps entries of two copies of the program apart.
    const int fd = ::open(m_ruta.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    // A short write counts as a failure. The close stands first in the return so that the
    // descriptor is released even then.
    const bool escrito = ::write(fd, linea.data(), linea.size()) == static_cast<ssize_t>(linea.size());
    return ::close(fd) == 0 && escrito;
}
