#pragma once

#include <portfolio/ui/cvsgridview.h>

#include <string>
#include <vector>

namespace pradel {

struct CBusquedaOperacion;

// The right pane of the main frame: the current holder's operations (record kind 2), sorted by
// security, date, code and locator, with a blank last row for a new one. The number-of-shares
// and amount columns follow the operation code, a "DA" dated before 1992 is refused, and every
// stored change runs the gains computation and redraws all rows: operations it finds
// inconsistent show in red.
class CCarteraVw : public CVSGridView {
public:
    // Columns the view relies on.
    enum {
        DESCRIPCION = 0,
        OPERACION = 1,
        FECHA = 2,
        TITULOS = 3,
        IMPORTE = 4,
        SITUACION_TITULOS = 5,
        SITUACION_VALOR = 6
    };
    // Text colours (Windows colour values).
    static constexpr int COLOR_ACTUAL = 0xFF0000;
    static constexpr int COLOR_INCORRECTA = 0xFF;

    explicit CCarteraVw(QWidget* padre = nullptr);

    void OnUpdate(CView* emisor, long hint, void* datos) override;

    // Command 57603 and its enable state.
    void OnDeleteOperation();
    bool CanDeleteOperation() const;

    // The data row of the grid's current cell (from 0), -1 when there is none.
    int FilaActual() const;
    // Column titles as shown (UTF-8).
    std::vector<std::string> titulos() const;

protected:
    void OnRowEntered(int fila) override;
    void OnCellChanged(int fila, int columna) override;
    bool IsRowComplete(int fila) override;
    void AfterRowSaved(int fila = -1) override;
    std::string GetTabFolder() const override;
    void PaintRowChange(int anterior, int nueva) override;
    void WriteRow(int fila = -1) override;
    void SetUpGrid() override;
    void ValidateEdit(int fila, int columna, bool& cancelar) override;

private:
    void ShowHolderOperations();
    void HideGrid();
    void RefreshAllRows();
    void GoToOperation(const CBusquedaOperacion& busqueda);
    void RebuildColumns();
    void SetHeaderTexts();
    void ApplyOperationRules(int fila, bool vaciar);
    std::string TituloTitular() const;
    void PintaFila(int fila, int color);
};

}  // namespace pradel
