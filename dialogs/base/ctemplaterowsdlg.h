#pragma once

#include <dialogs/base/ctemplatedlg.h>

#include <vector>

/// Base of the dialogs that sum a small table of rows, each belonging to one household member:
/// column 0 holds the holder cell (0 none, 1 common, 2 declarant, 3 spouse, 4 child 1, 5 child 2).
/// Rows without a holder stay empty and disabled, filled rows move to the top, and a one-person
/// view (under the editable rule) shows only that person's rows, the common ones halved.
class CTemplateRowsDlg : public CTemplateDlg {
public:
    CTemplateRowsDlg(PlantillaDialogo plantilla, QWidget* padre = nullptr);

    virtual int DameIdControl(int columna, int fila) const;
    virtual void BorraValoresFila(int) {}
    virtual void CompactaFilas();
    virtual void HabilitaFilas();
    virtual void CopiaFila(int, int) {}
    virtual void BorraTitularFila(int) {}
    /// Filters the rows by the person view: 1 when nothing was filtered, else 0.
    virtual int AplicaFiltroTitular();
    virtual int DameTitularFila(int) const { return 0; }
    virtual void ReparteFilaComun(int) {}
    virtual void AsignaDeclaranteFila(int) {}
    virtual int DameColumnaFoco(int) const { return 1; }

    int DameFilaControl(int id) const;
    QWidget* ControlFila(int id) const { return GetDlgItem(id); }
    int DameColumnaControl(int id) const;
    /// Clears the holder of every row whose value cells all show nothing (a "0" is a value).
    void LimpiaTitularesSinDatos();

    int OnSalidaCampo(int id) override;
    int OnEntradaCampo(int id) override;
    /// A holder chosen in a row's cell: the row's values go with a cleared holder, the rows are
    /// compacted and enabled, and the focus goes to the focus cell of the chosen holder's row.
    int OnSeleccionCampo(int id) override;
    int OnValorCambiado(int) override { return 1; }
    /// Tab fills the table row by row.
    RegistrosTabla RegistrosTabulacion() const override;

    int FilasDialogo = 0;
    int ColumnasDialogo = 0;
    /// Control ids, column-major: column c, row r at c * FilasDialogo + r.
    std::vector<int> TablaIdsControles;
    int FilasEditables = 1;

    /// The row the holder chosen last lies in after the compaction, -1 when it was cleared.
    int FilaElegida() const { return m_filaElegida; }

protected:
    /// Leaving a box runs its exit rule wherever the focus goes, Cancel or out of the program (a
    /// dialog whose own rule makes no exception).
    bool m_salidaHaciaCancelar = false;

private:
    int m_filaElegida = -1;
};
