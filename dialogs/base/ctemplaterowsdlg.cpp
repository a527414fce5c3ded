/*
 * Gives a dialog its table of rows owned by household members. Cell ids come from one column-major
 * list, and the work of filtering, enabling, compacting and choosing holders is handed to the
 * reglasfilas functions, which receive the dialog itself. Choosing a holder is the longest path:
 * it finds the row, applies the choice between two data exchanges, enables the rows and then moves
 * the focus.
 */
#include <dialogs/base/ctemplaterowsdlg.h>

#include <dialogs/base/reglasfilastitular.h>

#include <platform/ui/constantes.h>
#include <platform/ui/texto.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kPista = 1294;

}  // namespace

CTemplateRowsDlg::CTemplateRowsDlg(PlantillaDialogo plantilla, QWidget* padre)
    : CTemplateDlg(std::move(plantilla), padre)
{}

int CTemplateRowsDlg::DameIdControl(int columna, int fila) const
{
    if (columna < 0 || columna >= ColumnasDialogo || fila < 0 || fila >= FilasDialogo)
        return 0;
    // With 4 rows, column 2 of row 1 is at 2 * 4 + 1 = 9. A list shorter than the table gives id 0
    // for the cells it lacks.
    const std::size_t i = static_cast<std::size_t>(columna * FilasDialogo + fila);
    return i < TablaIdsControles.size() ? TablaIdsControles[i] : 0;
}

RegistrosTabla CTemplateRowsDlg::RegistrosTabulacion() const
{
    return reglasfilas::Registros(*this, [this](int id) { return GetDlgItem(id); });
}

int CTemplateRowsDlg::DameFilaControl(int id) const { return reglasfilas::FilaControl(*this, id); }
int CTemplateRowsDlg::DameColumnaControl(int id) const { return reglasfilas::ColumnaControl(*this, id); }

int CTemplateRowsDlg::AplicaFiltroTitular()
{
    const SituacionDialogo& s = m_situacion;
    return reglasfilas::AplicaFiltroTitular(
        *this, reglasfilas::FilasEditables(s.vistaPersona, s.conyuge, s.hijo1, s.hijo2), s.vistaPersona);
}

void CTemplateRowsDlg::HabilitaFilas() { reglasfilas::HabilitaFilas(*this); }
void CTemplateRowsDlg::CompactaFilas() { reglasfilas::CompactaFilas(*this); }

void CTemplateRowsDlg::LimpiaTitularesSinDatos()
{
    for (int r = 0; r < FilasDialogo; ++r) {
        if (DameTitularFila(r) == 0)
            continue;
        // Column 0 is left out of the scan because it is the holder itself; the first cell showing
        // text ends it.
        bool vacia = true;
        for (int c = 1; c < ColumnasDialogo && vacia; ++c) {
            const std::string t = GetDlgItemText(DameIdControl(c, r));
            vacia = t.empty() || t == " ";
        }
        if (vacia)
            BorraTitularFila(r);
    }
}

int CTemplateRowsDlg::OnSalidaCampo(int)
{
    // A dialog whose own exit rule makes no exception runs it wherever the focus went: to Cancelar,
    // or out of the program.
    if (m_salidaHaciaCancelar)
        return 1;
    QWidget* foco = QApplication::focusWidget();
    // No focus widget means that no window of this application has the keyboard.
    return !foco || foco == GetDlgItem(IDCANCEL) ? 0 : 1;
}

int CTemplateRowsDlg::OnEntradaCampo(int id)
{
    if (DameColumnaControl(id) == 0)
        SetDlgItemText(kPista, DameTextoTitulares());
    return 1;
}

int CTemplateRowsDlg::OnSeleccionCampo(int id)
{
    const int fila = DameFilaControl(id);
    // An id outside the table leaves data and focus untouched.
    if (fila == -1)
        return 0;
    ActualizaDatosHijos(1);
    m_filaElegida = reglasfilas::EligeTitular(*this, fila);
    ActualizaDatosHijos(0);
    HabilitaFilas();
    reglasfilas::EnfocaFila(*this, m_filaElegida);
    return 1;
}
