#pragma once

#include "entornopaginas.h"

#include <core/c714doc.h>

/// A wealth-tax declaration in pesetas on the program's DatLocal.mdb, with scripted messages and
/// recorded windows, whose pages the tests open one at a time.
struct EntornoPatrimonio {
    EntornoPatrimonio();
    ~EntornoPatrimonio();

    template <class Pagina, class... Argumentos>
    std::unique_ptr<Pagina> Abre(Argumentos&&... argumentos)
    {
        auto v = std::make_unique<Pagina>(std::forward<Argumentos>(argumentos)...);
        abre(*v);
        return v;
    }
    void abre(CKodalView& vista);

    unsigned char* bloque() { return documento.Bloque(); }

    // Qt's application object before the windows context, which lives in it.
    struct Aplicacion {
        Aplicacion() { AseguraAplicacionPaginas(); }
    } aplicacion;
    CContextoVentanas ventanas;
    CContexto contexto;
    MensajesGuion mensajes{contexto.mensajes()};
    ServiciosGuion servicios{ventanas};
    EntornoRegistro entorno;
    C714Doc documento{contexto, &entorno};
};
