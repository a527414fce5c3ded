#pragma once

#include <dialogs/base/aperturadetalle.h>
#include <dialogs/base/cdialogodeclarado.h>

#include <array>

class CDetalleEdit;

/// Acquisition value of a long capital-gains row of an affected asset: the amortisation totals
/// open the yearly detail (up to 1993, 1994 and 1995) on an exchange copy of the row, and the
/// row is recomputed when a detail is accepted.
class CDlgValorAdquisicionAfectos2 : public CDialogoDeclarado {
public:
    explicit CDlgValorAdquisicionAfectos2(int conjuntoTitulares, QWidget* padre = nullptr);

    static DefinicionDialogo Definicion(int conjuntoTitulares);

    /// How the yearly detail dialogs are built and run (empty fabrica: this library's).
    AperturaDetalle AperturaAnidada;

    bool OnInitDialog() override;
    int OnDetalleCambiado(int id) override;

    CDetalleEdit* detalle(int id) const;

private:
    void llenaIntercambio();

    std::array<unsigned char, 672> m_intercambio{};
    EnlaceFilaSeccion m_enlace;
};
