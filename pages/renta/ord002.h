#pragma once

#include <pages/paginarenta.h>

/// Page 202: work, capital and property income. Almost every cell is a result whose detail is
/// entered in the dialog that the cell opens; when a dialog stored its rows the page runs that
/// section's calculation step before the full calculation.
class ORD002 : public CPaginaRenta {
public:
    ORD002();

    void ActualizaDatos() override;
    int OnDetalleCambiado(int campo) override;
    int OnCellChanged(int campo) override;
};

/// Page 202's table: every cell bound by it; no row lists, no print marks.
extern const DefinicionPaginaRenta kPagina202;
