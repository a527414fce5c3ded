#include <core/esquemadatred.h>

#include <platform/base/colocafichero.h>
#include <platform/db/basedatos.h>
#include <platform/db/bloqueofila.h>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

db::DefTabla datosDec()
{
    using db::Tipo;
    return {"DatosDec",
            {{"clave", Tipo::Texto, 50},
             {"tipodec", Tipo::Entero, 2},
             {"idioma", Tipo::Texto, 1},
             {"moneda", Tipo::Texto, 1},
             {"liqui311", Tipo::Largo, 4},
             {"datos", Tipo::BinarioLargo, 0}},
            {{"CLAVE", {"clave"}, true}}};
}

db::DefTabla corregix()
{
    using db::Tipo;
    return {"Corregix",
            {{"clave", Tipo::Texto, 50},
             {"coderror", Tipo::Texto, 7},
             {"tipdecla", Tipo::Entero, 2},
             {"vista", Tipo::Entero, 2},
             {"severidad", Tipo::Entero, 2},
             {"numcontr", Tipo::Entero, 2},
             {"sujetodecl", Tipo::Entero, 2}},
            {{"CLAVE", {"clave", "coderror"}, true}}};
}

db::DefTabla contadores()
{
    using db::Tipo;
    return {"contadores", {{"clave", Tipo::Texto, 50}, {"impresos", Tipo::Largo, 4}}, {{"CLAVE", {"clave"}, true}}};
}

// The new file under its temporary name, with the engine's side files and the side file of locks
// that opening it made.
std::vector<std::string> restosCreacion(const std::string& ruta)
{
    const std::string temporal = ruta + ".nuevo";
    return {temporal, temporal + "-journal", temporal + "-wal", temporal + "-shm",
            db::BloqueoFila::rutaBloqueos(temporal)};
}

void quitaRestos(const std::vector<std::string>& restos)
{
    for (const std::string& resto : restos)
        std::remove(resto.c_str());
}

}  // namespace

Resultado<void> CreaBaseDatosRed(const std::string& ruta, int esperaMs)
{
    struct stat st {};
    if (::stat(ruta.c_str(), &st) == 0) {
        if (S_ISREG(st.st_mode))
            return {};
        return Fallo{{}, ruta + ": no es un fichero"};
    }
    // One copy creates; the others wait here until it is done, then find the file.
    int fd = -1;
    try {
        fd = db::tomaBloqueoCreacion(ruta, esperaMs);
    } catch (const db::Error& e) {
        return Fallo{{}, ruta + ": " + e.what()};
    }
    struct Creacion {
        int fd;
        ~Creacion() { ::close(fd); }
    } creacion{fd};
    if (::stat(ruta.c_str(), &st) == 0)
        return S_ISREG(st.st_mode) ? Resultado<void>() : Fallo{{}, ruta + ": no es un fichero"};
    // Nobody else makes the temporary file while this copy holds the creation: what is there now a
    // killed creation left.
    const std::vector<std::string> restos = restosCreacion(ruta);
    quitaRestos(restos);
    try {
        {
            auto c = db::Conexion::crea(restos.front());
            c->creaTabla(datosDec());
            c->creaTabla(corregix());
            c->creaTabla(contadores());
        }
        const Resultado<void> colocada = colocaFichero(restos.front(), ruta);
        quitaRestos(restos);
        return colocada;
    } catch (const db::Error& e) {
        quitaRestos(restos);
        return Fallo{{}, ruta + ": " + e.what()};
    }
}

bool BorraCreacionAbandonada(const std::string& ruta)
{
    const std::vector<std::string> restos = restosCreacion(ruta);
    if (std::none_of(restos.begin(), restos.end(), [](const std::string& r) { return ::access(r.c_str(), F_OK) == 0; }))
        return false;
    // Never while a creation runs: the creator holds the creation byte until it has cleared them.
    int fd = -1;
    try {
        fd = db::tomaBloqueoCreacion(ruta, 0);
    } catch (const db::Error&) {
        return false;
    }
    quitaRestos(restos);
    ::close(fd);
    return std::none_of(restos.begin(), restos.end(),
                        [](const std::string& r) { return ::access(r.c_str(), F_OK) == 0; });
}
