#pragma once

#include <dialogs/base/ctemplatedlg.h>

#include <views/ctemplateproppg.h>

#include <string>
#include <vector>

class QWidget;

/// Wizard page whose rows belong to household members exactly as in CTemplateRowsDlg: holder
/// column, filter by person view (under the dialogs' one editable rule), compaction and the
/// holder hint in static control 1294.
class CTemplateTitularRowsPropPg : public CTemplatePropPg {
public:
    explicit CTemplateTitularRowsPropPg(int idPlantilla, QWidget* padre = nullptr);

    virtual int DameIdControl(int columna, int fila) const;
    virtual void BorraValoresFila(int) {}
    virtual void CompactaFilas();
    virtual void HabilitaFilas();
    virtual void CopiaFila(int, int) {}
    virtual void BorraTitularFila(int) {}
    virtual int AplicaFiltroTitular();
    virtual int DameTitularFila(int) const { return 0; }
    virtual void ReparteFilaComun(int) {}
    virtual void AsignaDeclaranteFila(int) {}
    virtual int DameColumnaFoco(int) const { return 1; }

    int DameFilaControl(int id) const;
    int DameColumnaControl(int id) const;
    QWidget* ControlFila(int id) const;

    int OnSalidaCampo(int id) override;
    int OnEntradaCampo(int id) override;
    int OnSeleccionCampo(int id) override;
    /// Tab fills the table row by row.
    RegistrosTabla RegistrosTabulacion() const override;

    /// The holder hint for the page's holder-set selector and household (spouse, child 1, child 2).
    std::string DameTextoTitulares() const;
    /// The household of the return the sheet was opened over (its participation flags).
    void PonHogar(const SituacionDialogo& hogar) { m_hogar = hogar; }
    /// What the page's holder cells read: the page's person view and the household's flags.
    HogarTitular HogarTitulares() const;

    int FilasDialogo = 0;
    int ColumnasDialogo = 0;
    std::vector<int> TablaIdsControles;
    int FilasEditables = 1;

private:
    SituacionDialogo m_hogar;
};
