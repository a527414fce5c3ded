#include <core/esquemadatred.h>

#include <platform/base/colocafichero.h>
#include <platform/db/basedatos.h>
#include <platform/db/bloqueofila.h>

#include <sys/stat.h>
#include <cstdio>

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

}  // namespace

Resultado<void> CreaBaseDatosRed(const std::string& ruta)
{
    struct stat st {};
    if (::stat(ruta.c_str(), &st) == 0) {
        if (S_ISREG(st.st_mode))
            return {};
        return Fallo{{}, ruta + ": no es un fichero"};
    }
    const std::string temporal = ruta + ".nuevo";
    std::remove(temporal.c_str());
    // The new file's side file for locks: nobody else ever knew the temporary name.
    struct QuitaBloqueos {
        std::string ruta;
        ~QuitaBloqueos() { std::remove(ruta.c_str()); }
    } quitaBloqueos{db::BloqueoFila::rutaBloqueos(temporal)};
    try {
        {
            auto c = db::Conexion::crea(temporal);
            c->creaTabla(datosDec());
            c->creaTabla(corregix());
            c->creaTabla(contadores());
        }
        if (const Resultado<void> colocada = colocaFichero(temporal, ruta); !colocada)
            return colocada;
    } catch (const db::Error& e) {
        std::remove(temporal.c_str());
        return Fallo{{}, ruta + ": " + e.what()};
    }
    return {};
}
