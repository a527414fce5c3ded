/*
 * Runs a wizard page whose rows open one at a time from the top. Whether a row is in use is read
 * from the text of its line edits, not from the page's data. When the focus leaves a cell, a
 * filled last open row opens the next one, while an empty row triggers compaction, a refresh of
 * the controls and a new enabling pass. FilaActual carries the last open row between these steps,
 * and Ocupado is raised while rows are being moved or enabled.
 */
#include <dialogs/base/ctemplaterowsproppg.h>

#include <dialogs/base/ctemplatedlg.h>
#include <dialogs/base/reglasfilastitular.h>

#include <platform/ui/constantes.h>

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>

CTemplateRowsPropPg::CTemplateRowsPropPg(int idPlantilla, QWidget* padre) : CTemplatePropPg(idPlantilla, padre) {}

QWidget* CTemplateRowsPropPg::Control(int id) const
{
    // A widget without the idControl property converts to 0, so looking up id 0 would return some
    // unrelated child.
    if (id <= 0)
        return nullptr;
    for (QWidget* w : findChildren<QWidget*>())
        if (w->property("idControl").toInt() == id)
            return w;
    return nullptr;
}

int CTemplateRowsPropPg::DameIdControl(int columna, int fila) const
{
    if (columna < 0 || columna >= ColumnasDialogo || fila < 0 || fila >= FilasDialogo)
        return 0;
    const std::size_t i = static_cast<std::size_t>(columna * FilasDialogo + fila);
    return i < TablaIdsControles.size() ? TablaIdsControles[i] : 0;
}

RegistrosTabla CTemplateRowsPropPg::RegistrosTabulacion() const
{
    return reglasfilas::Registros(*this, [this](int id) { return Control(id); });
}

int CTemplateRowsPropPg::DameFilaControl(int id) const
{
    // The smaller bound keeps the index inside a short list. Position modulo row count gives the
    // row: with 3 rows, position 7 is row 1 of column 2. With no rows the loop does not run, so
    // there is no division by zero.
    const int n = std::min<int>(FilasDialogo * ColumnasDialogo, static_cast<int>(TablaIdsControles.size()));
    for (int p = 0; p < n; ++p)
        if (TablaIdsControles[static_cast<std::size_t>(p)] == id)
            return p % FilasDialogo;
    return -1;
}

bool CTemplateRowsPropPg::OnInitDialog()
{
    const bool r = CTemplatePropPg::OnInitDialog();
    // The family unit, or the declarant's view of a return with neither spouse nor children.
    FilasEditables = reglasfilas::FilasEditables(m_vistaPersona, m_hogar.conyuge, m_hogar.hijo1, m_hogar.hijo2) ? 1 : 0;
    // The close event goes to the top-level window, not to this page, so the page has to watch
    // that window to learn of it.
    if (QWidget* w = window(); w && w != this)
        w->installEventFilter(this);
    Ocupado = 0;
    return r;
}

bool CTemplateRowsPropPg::eventFilter(QObject* objeto, QEvent* evento)
{
    // The flag makes OnSalidaCampo skip its row handling while the window goes away; the event
    // itself still goes on to the base.
    if (evento->type() == QEvent::Close)
        Cerrando = 1;
    return CTemplatePropPg::eventFilter(objeto, evento);
}

void CTemplateRowsPropPg::HabilitaFila(int fila, bool habilitar)
{
    for (int c = 0; c < ColumnasDialogo; ++c)
        if (QWidget* w = Control(DameIdControl(c, fila)))
            w->setEnabled(habilitar);
}

bool CTemplateRowsPropPg::FilaConDatos(int fila) const
{
    for (int c = 0; c < ColumnasDialogo; ++c) {
        const auto* e = qobject_cast<const QLineEdit*>(Control(DameIdControl(c, fila)));
        if (!e)
            continue;
        // Blanks alone (a cleared fixed-width field shows them) hold no data.
        const QString t = e->text();
        if (!t.trimmed().isEmpty() && t != QStringLiteral("  /  /    "))
            return true;
    }
    return false;
}

void CTemplateRowsPropPg::HabilitaFilas()
{
    if (!FilasEditables)
        return;
    Ocupado = 1;
    // FilaActual first counts the filled rows, which is also the index of the first free row as
    // long as the data has no gaps. With 4 rows and data in rows 0 and 1 it becomes 2, so rows 0
    // to 2 end up enabled; with all 4 filled it is brought back to 3.
    FilaActual = 0;
    for (int r = 0; r < FilasDialogo; ++r) {
        const bool datos = FilaConDatos(r);
        if (datos)
            ++FilaActual;
        HabilitaFila(r, datos);
    }
    if (FilaActual >= FilasDialogo)
        FilaActual = FilasDialogo - 1;
    if (FilaActual >= 0)
        HabilitaFila(FilaActual, true);
    Ocupado = 0;
}

void CTemplateRowsPropPg::CompactaFilas()
{
    Ocupado = 1;
    // The filled rows are listed before anything moves. Since k never exceeds lista[k], copying
    // upwards in order cannot overwrite a row still to be copied: data in rows 0, 2 and 3 goes to
    // 0, 1 and 2, and row 3 is cleared.
    std::vector<int> lista;
    for (int r = 0; r < FilasDialogo; ++r)
        if (FilaConDatos(r))
            lista.push_back(r);
    for (std::size_t k = 0; k < lista.size(); ++k)
        CopiaFila(static_cast<int>(k), lista[k]);
    for (int r = static_cast<int>(lista.size()); r < FilasDialogo; ++r)
        BorraFila(r);
    Ocupado = 0;
}

int CTemplateRowsPropPg::OnSalidaCampo(int id)
{
    QWidget* foco = QApplication::focusWidget();
    if (!foco)
        return 0;
    if (foco->property("idControl").toInt() == IDCANCEL || Cerrando)
        return 0;
    const int fila = DameFilaControl(id);
    if (fila == -1)
        return 1;
    if (FilaConDatos(fila)) {
        // Refilling a row higher up opens nothing, and the last row has no successor.
        if (fila == FilaActual && fila < FilasDialogo - 1) {
            ++FilaActual;
            HabilitaFila(FilaActual, true);
        }
    } else {
        // Disabling rows can take the focus away from the widget that just got it, so it is given
        // back at the end. QPointer turns null if the widget is destroyed meanwhile.
        QPointer<QWidget> volver = foco;
        CompactaFilas();
        ActualizaDatosHijos(this, 0);
        HabilitaFilas();
        if (volver)
            volver->setFocus();
    }
    return 1;
}
