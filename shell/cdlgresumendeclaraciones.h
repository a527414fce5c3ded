#pragma once

#include <core/resumendeclaraciones.h>
#include <dialogs/base/ctemplatedlg.h>

class CRentaDoc;

/// Dialog 191, "RESUMEN DE DECLARACIONES": the main results of the open income-tax declaration
/// for the joint declaration and the four individual ones, read only, and the favourable form.
/// Changes nothing in the document. A form-cell dialog: OK is the base's icon button and the amounts
/// show in the base's closed-box colours.
class CDlgResumenDeclaraciones : public CTemplateDlg {
public:
    /// `documento` null: the open declaration.
    explicit CDlgResumenDeclaraciones(CRentaDoc* documento = nullptr, QWidget* padre = nullptr);

    bool OnInitDialog() override;
    static PlantillaDialogo Plantilla();

    /// Computes the regional-deduction sums, the favourable form and the difference.
    void CalculaTotales(const CRentaDoc& documento);
    const ResumenDeclaraciones& resumen() const { return m_resumen; }

private:
    CRentaDoc* m_renta;
    ResumenDeclaraciones m_resumen;
};
