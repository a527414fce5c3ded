#pragma once

#include <core/resumendeclaraciones.h>

#include <platform/ui/cdialog.h>

class CRentaDoc;

/// Dialog 191, "RESUMEN DE DECLARACIONES": the main results of the open income-tax declaration
/// for the joint declaration and the four individual ones, read only, and the favourable form.
/// Changes nothing in the document.
class CDlgResumenDeclaraciones : public CDialog {
public:
    /// `documento` null: the open declaration.
    explicit CDlgResumenDeclaraciones(CRentaDoc* documento = nullptr, QWidget* padre = nullptr);

    bool OnInitDialog() override;
    int TemaAyuda() const override;
    static PlantillaDialogo Plantilla();

    /// Computes the regional-deduction sums, the favourable form and the difference.
    void CalculaTotales(const CRentaDoc& documento);
    const ResumenDeclaraciones& resumen() const { return m_resumen; }

private:
    CRentaDoc* m_documento;
    ResumenDeclaraciones m_resumen;
};
