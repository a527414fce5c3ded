#pragma once

#include "entornopaginas.h"
#include "entornopatrimonio.h"

#include <pages/clasespagina.h>
#include <pages/serviciospagina.h>
#include <views/ckodalview.h>

#include <memory>

class CContexto;

/// A page's view open on a declaration of its form, as the program opens it: an income-tax page on a
/// new declaration or, with `demostracion`, on the demonstration's data.
struct PaginaAbierta {
    explicit PaginaAbierta(const ClasePagina& clase, bool demostracion = false)
        : vista(CreaVistaPagina(clase.nombre, {}))
    {
        if (clase.pagina < 300) {
            renta = std::make_unique<EntornoPaginas>();
            if (demostracion)
                renta->CargaDeclaracion();
            renta->abre(*vista);
            contexto = &renta->contexto;
        } else {
            patrimonio = std::make_unique<EntornoPatrimonio>();
            patrimonio->abre(*vista);
            contexto = &patrimonio->contexto;
        }
    }
    std::unique_ptr<EntornoPaginas> renta;
    std::unique_ptr<EntornoPatrimonio> patrimonio;
    std::unique_ptr<CKodalView> vista;
    CContexto* contexto = nullptr;
};
