#pragma once

#include <pages/patrimonio/paginapatrimonio.h>

/// Page 310: the liquidation. The dialogs of fields 11 and 19 feed the liquidation step; the amount
/// of field 22 may not exceed the net wealth.
class PAT010 : public CPaginaPatrimonio {
public:
    PAT010();

    int OnCellChanged(int campo) override;
    int OnDetalleCambiado(int campo) override;
    /// Fields 11 and 19 are open only while the first flag of page 301 is clear; when the flag
    /// closes them, the editor moves on to the next open field.
    void RepintaValores() override;

private:
    void liquida(int modo);
};

/// Page 310's table and binding: the liquidation results; fields 11 and 19 open their dialogs.
extern const DefinicionPaginaPatrimonio kPagina310;
