#pragma once

#include <dialogs/base/cdialogodeclarado.h>

#include <functional>

/// Late-payment interest of up to three holders: each row keeps the record of its calculator, which
/// the row's "Prop." button opens; accepting the calculator puts its total in the row.
class CDlgInteresesDemora : public CDialogoDeclarado {
public:
    explicit CDlgInteresesDemora(int conjuntoTitulares, QWidget* padre = nullptr);

    static DefinicionDialogo Definicion(int conjuntoTitulares);

    /// Runs the calculator of a row (empty: modally).
    std::function<int(CDialogoDeclarado&)> EjecutaCalculadora;

    /// The "Prop." button of row `fila` (0-2): nothing for a row without holder.
    void AbreDesglose(int fila);

    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    int OnEntradaCampo(int id) override;
    void BorraValoresFila(int fila) override;
};
