/*
 * Gives a wizard page the same holder rows as the dialogs, through the same reglasfilas functions
 * called with the page. The household flags come from m_hogar, set through PonHogar, while the
 * person view is the page's own; the two are joined each time a filter, a holder cell or the hint
 * needs them. Choosing a holder applies the change between two data exchanges, then enables the
 * rows and places the focus.
 */
#include <dialogs/base/ctemplatetitularrowsproppg.h>

#include <dialogs/base/reglasfilastitular.h>

#include <platform/ui/constantes.h>
#include <platform/ui/texto.h>

#include <QApplication>
#include <QLabel>

CTemplateTitularRowsPropPg::CTemplateTitularRowsPropPg(int idPlantilla, QWidget* padre)
    : CTemplatePropPg(idPlantilla, padre)
{}

QWidget* CTemplateTitularRowsPropPg::ControlFila(int id) const
{
    // DameIdControl answers 0 for a missing cell, and widgets without an idControl property also
    // read as 0, so the search must not start with it.
    if (id <= 0)
        return nullptr;
    for (QWidget* w : findChildren<QWidget*>())
        if (w->property("idControl").toInt() == id)
            return w;
    return nullptr;
}

int CTemplateTitularRowsPropPg::DameIdControl(int columna, int fila) const
{
    if (columna < 0 || columna >= ColumnasDialogo || fila < 0 || fila >= FilasDialogo)
        return 0;
    const std::size_t i = static_cast<std::size_t>(columna * FilasDialogo + fila);
    return i < TablaIdsControles.size() ? TablaIdsControles[i] : 0;
}

RegistrosTabla CTemplateTitularRowsPropPg::RegistrosTabulacion() const
{
    return reglasfilas::Registros(*this, [this](int id) { return ControlFila(id); });
}

int CTemplateTitularRowsPropPg::DameFilaControl(int id) const { return reglasfilas::FilaControl(*this, id); }
int CTemplateTitularRowsPropPg::DameColumnaControl(int id) const { return reglasfilas::ColumnaControl(*this, id); }

HogarTitular CTemplateTitularRowsPropPg::HogarTitulares() const
{
    // Working on a copy leaves the stored household as PonHogar set it; the page's person view
    // replaces whatever the copy held.
    SituacionDialogo s = m_hogar;
    s.vistaPersona = m_vistaPersona;
    return s.Hogar();
}

int CTemplateTitularRowsPropPg::AplicaFiltroTitular()
{
    const SituacionDialogo& s = m_hogar;
    return reglasfilas::AplicaFiltroTitular(
        *this, reglasfilas::FilasEditables(m_vistaPersona, s.conyuge, s.hijo1, s.hijo2), m_vistaPersona);
}

void CTemplateTitularRowsPropPg::HabilitaFilas() { reglasfilas::HabilitaFilas(*this); }
void CTemplateTitularRowsPropPg::CompactaFilas() { reglasfilas::CompactaFilas(*this); }

std::string CTemplateTitularRowsPropPg::DameTextoTitulares() const
{
    SituacionDialogo s = m_hogar;
    s.vistaPersona = m_vistaPersona;
    s.otrosTitulares = m_hayMiembros;
    return CTemplateDlg::TextoTitulares(m_conjuntoTitulares, s);
}

int CTemplateTitularRowsPropPg::OnSalidaCampo(int)
{
    QWidget* foco = QApplication::focusWidget();
    if (!foco || foco->property("idControl").toInt() == IDCANCEL)
        return 0;
    return 1;
}

int CTemplateTitularRowsPropPg::OnEntradaCampo(int id)
{
    // A page without the hint label just skips the text; the answer is 1 either way.
    if (DameColumnaControl(id) == 0)
        if (auto* pista = qobject_cast<QLabel*>(ControlFila(1294)))
            pista->setText(aQt(DameTextoTitulares()));
    return 1;
}

int CTemplateTitularRowsPropPg::OnSeleccionCampo(int id)
{
    const int fila = DameFilaControl(id);
    if (fila == -1)
        return 0;
    ActualizaDatosHijos(this, 1);
    const int elegida = reglasfilas::EligeTitular(*this, fila);
    ActualizaDatosHijos(this, 0);
    // Rows are enabled before the focus moves because Qt does not give keyboard focus to a
    // disabled widget.
    HabilitaFilas();
    reglasfilas::EnfocaFila(*this, elegida);
    return 1;
}
