/*
 * Keeps a typed page number in m_numeroPagina and turns three buttons into commands passed to
 * m_destino. Typing updates the number through OnCambioTexto; going to the page sends the command
 * and then empties the box for the next number. The command carries no page number, so a receiver
 * has to read it from the field while the command runs.
 */
#include <dialogs/base/cirapaginadlg.h>

#include <controls/choverbutton.h>
#include <controls/cintedit.h>
#include <platform/ui/constantes.h>
#include <views/comandos.h>

#include <QKeyEvent>

PlantillaDialogo CIrAPaginaDlg::Plantilla()
{
    PlantillaDialogo p{194, "Ir a p\xC3\xA1gina", 186, 82, "MS Sans Serif", 8, {}};
    p.controles = {
        {TipoControl::Estatico, -1, "N\xC3\xBAmero de la p\xC3\xA1gina", 8, 10, 90, 10},
        {TipoControl::Edicion, 1706, "", 100, 8, 24, 13},
        {TipoControl::Boton, 1701, "&Siguiente", 8, 30, 54, 22},
        {TipoControl::Boton, 1703, "&Anterior", 66, 30, 54, 22},
        {TipoControl::BotonDefecto, 1702, "&Ir a", 124, 30, 54, 22},
        {TipoControl::Boton, 2, "&Cerrar", 124, 56, 54, 22},
    };
    return p;
}

CIrAPaginaDlg::CIrAPaginaDlg(QWidget* padre) : CTemplateDlg(Plantilla(), padre) {}

CIntEdit* CIrAPaginaDlg::edicion() const { return item<CIntEdit>(1706); }

bool CIrAPaginaDlg::OnInitDialog()
{
    const int botones[][2] = {{1701, 151}, {1703, 157}, {1702, 159}};
    for (auto [id, icono] : botones) {
        auto* b = Subclasifica<CHoverButton>(id);
        b->PonIconos(icono, 0, 32, 32);
    }
    m_numeroPagina = 0;
    // A whole-number edit of two digits: a stored 0 shows empty, so the first digit typed starts
    // the number.
    auto* e = new CIntEdit(2, this);
    // The edit must be in place before the base's OnInitDialog, which gives font and colours to
    // the edits it finds at that moment.
    ReemplazaControl(1706, e);
    e->PermiteEnVistaPersona(1);
    e->AsignaDato(&m_numeroPagina);
    CTemplateDlg::OnInitDialog();
    muestraValores();
    return true;
}

void CIrAPaginaDlg::muestraValores() { ActualizaDatosHijos(0); }

bool CIrAPaginaDlg::OnCommand(int id)
{
    switch (id) {
        case 1701:
            OnSiguiente();
            return true;
        case 1703:
            OnAnterior();
            return true;
        case 1702:
            OnIrA();
            return true;
        default:
            return CTemplateDlg::OnCommand(id);
    }
}

void CIrAPaginaDlg::OnSiguiente()
{
    if (m_destino)
        m_destino(ID_PAGINA_SIGUIENTE);
}

void CIrAPaginaDlg::OnAnterior()
{
    if (m_destino)
        m_destino(ID_PAGINA_ANTERIOR);
}

void CIrAPaginaDlg::OnIrA()
{
    if (m_destino)
        m_destino(ID_PAGINA_ELEGIDA);
    // Cleared only after the command: with 12 typed, the field still holds 12 while m_destino
    // runs, then goes back to 0 and the box shows empty.
    m_numeroPagina = 0;
    muestraValores();
    // The page shown may have taken the keyboard: the next number is typed here.
    activateWindow();
    if (CIntEdit* e = edicion())
        e->setFocus();
}

int CIrAPaginaDlg::OnCambioTexto(int id)
{
    if (id != 1706)
        return 0;
    bool ok = false;
    const CIntEdit* e = edicion();
    const int n = e ? e->text().toInt(&ok) : 0;
    // "12" gives 12; an empty box fails to convert and gives 0.
    m_numeroPagina = ok ? n : 0;
    for (int b : {1703, 1701, 1702})
        if (QWidget* w = GetDlgItem(b))
            w->setEnabled(true);
    return 1;
}

void CIrAPaginaDlg::keyPressEvent(QKeyEvent* e)
{
    // The null test matters: with no focus and no edit, both sides would be null and compare
    // equal. Enter on another control goes to the base.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() && focusWidget() == edicion()) {
        OnIrA();
        return;
    }
    CTemplateDlg::keyPressEvent(e);
}
