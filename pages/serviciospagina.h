#pragma once

#include <dialogs/base/aperturadetalle.h>

#include <cstdint>
#include <functional>
#include <memory>

class CContexto;
class CDlgInfoActividad221;
class CKodalDoc;
class QWidget;

/// What the element-type choice of a transfer row exchanges: the type (a row of the element
/// list counted from 1, 0 none) and the value that goes with it.
struct EleccionElemento {
    int tipo = 0;
    double valor = 0;
};

/// What the pages ask of the program, handed to a page when it is created: the tables of dialogs
/// that a page opens by number (not from a cell), the activity information dialogs of page 205
/// and the element-type choice of page 209. A page given none opens nothing; a test gives its own.
struct ServiciosPagina {
    AperturaDetalle dialogos;
    /// Runs the element-type choice over `eleccion`: true on OK, with the choice in it.
    std::function<bool(CKodalDoc& documento, QWidget* padre, EleccionElemento& eleccion)> eligeElemento;
    /// The information dialog of activity `idActividad`.
    std::function<std::unique_ptr<CDlgInfoActividad221>(std::int32_t idActividad, CContexto& contexto, QWidget* padre)>
        infoActividad;
};
