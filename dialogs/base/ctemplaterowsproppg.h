#pragma once

#include <dialogs/base/ctemplatedlg.h>

#include <views/ctemplateproppg.h>

#include <vector>

/// Wizard page whose rows are filled one after the other: a row opens only when the row above
/// holds data, and emptying a row closes the gap.
class CTemplateRowsPropPg : public CTemplatePropPg {
public:
    explicit CTemplateRowsPropPg(int idPlantilla, QWidget* padre = nullptr);

    virtual int DameIdControl(int columna, int fila) const;
    virtual void BorraFila(int) {}
    virtual void CompactaFilas();
    virtual void HabilitaFilas();
    virtual void CopiaFila(int, int) {}
    /// Whether row `fila` holds data in the page's data (not its controls); 0 in the base.
    virtual int FilaConValores(int) const { return 0; }

    bool OnInitDialog() override;
    int OnSalidaCampo(int id) override;
    /// Tab fills the table row by row.
    RegistrosTabla RegistrosTabulacion() const override;

    /// Enables or disables every control of the row, column 0 included.
    void HabilitaFila(int fila, bool habilitar);
    /// Whether any control of the row shows a text other than blanks or the empty date.
    bool FilaConDatos(int fila) const;
    int DameFilaControl(int id) const;
    /// The child control with id `id`, or null.
    QWidget* Control(int id) const;
    /// The household of the return the page was opened over (its participation flags): with the
    /// person view it decides whether the rows stay editable.
    void PonHogar(const SituacionDialogo& hogar) { m_hogar = hogar; }

    int FilasDialogo = 0;
    int ColumnasDialogo = 0;
    int FilaActual = 0;
    std::vector<int> TablaIdsControles;
    int FilasEditables = 1;
    int Ocupado = 1;
    int Cerrando = 0;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    SituacionDialogo m_hogar;
};
