#include <platform/base/colocafichero.h>

#include <platform/base/carpetas.h>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

bool OperacionesFichero::sincroniza(const std::string& ruta, bool carpeta)
{
    const int fd = ::open(ruta.c_str(), (carpeta ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool bien = ::fsync(fd) == 0;
    ::close(fd);
    return bien;
}

bool OperacionesFichero::sincronizaSistema(const std::string& ruta)
{
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool bien = ::syncfs(fd) == 0;
    ::close(fd);
    return bien;
}

bool OperacionesFichero::renombra(const std::string& desde, const std::string& hasta)
{
    return std::rename(desde.c_str(), hasta.c_str()) == 0;
}

void OperacionesFichero::borra(const std::string& ruta) { std::remove(ruta.c_str()); }

OperacionesFichero& OperacionesFichero::sistema()
{
    static OperacionesFichero operaciones;  // no state of its own
    return operaciones;
}

Resultado<void> colocaFichero(const std::string& temporal, const std::string& destino,
                              const std::function<void()>& antesDeRenombrar, OperacionesFichero& operaciones)
{
    // The failure's key names the system error ("errno:13"), for a message in the user's language.
    auto falla = [&](const std::string& texto) {
        const std::string clave = errno != 0 ? ClaveErrno(errno) : std::string();
        operaciones.borra(temporal);
        return Resultado<void>(Fallo{clave, texto});
    };
    // The content and the temporary name reach the disk before the rename can. Each step starts
    // with no error, so that a step failing without one is keyed with none left by an earlier call.
    errno = 0;
    if (!operaciones.sincroniza(temporal, false) || !operaciones.sincroniza(carpetas::deFichero(temporal), true))
        return falla("no se puede asegurar en el disco el contenido de " + destino);
    if (antesDeRenombrar)
        antesDeRenombrar();
    errno = 0;
    if (!operaciones.renombra(temporal, destino))
        return falla("no se puede dar al fichero el nombre " + destino + ": " + std::strerror(errno));
    if (!operaciones.sincroniza(carpetas::deFichero(destino), true))
        return Fallo{{}, destino + " está completo en su sitio, pero el disco no ha confirmado que se conserve"};
    return {};
}
