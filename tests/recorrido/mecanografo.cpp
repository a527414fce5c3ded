/*
 * Drives the program as a user would, with synthetic mouse clicks and key presses sent to whatever
 * widget holds the focus, and reads back what the pages, dialogs, messages, PDF output and check
 * results then show. A form cell is filled by stepping to its page, clicking the cell, typing,
 * pressing Tab and checking that no message came up. Modal dialogs run their own event loop inside
 * the click or command that opens them, so whatever answers them, a timer or a handler left with
 * the test program, must be in place beforehand. The count of messages already seen is shared by
 * the steps, so each message is reported once. A fatal assertion leaves just the helper it is in,
 * which is why calls between helpers are wrapped in ASSERT_NO_FATAL_FAILURE.
 */
#include "mecanografo.h"

#include <tests/app/programaprueba.h>
#include <tests/common/ventanaactiva.h>
#include <tests/declaraciones/impresodeclaracion.h>

#include <controls/ceditex.h>
#include <controls/choverbutton.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/cdlgavisoimpresion.h>
#include <dialogs/base/cdlgimprimiendo.h>
#include <dialogs/base/cdlgimprimir.h>
#include <dialogs/base/cdlginternet.h>
#include <dialogs/base/cdlgprogresointernet.h>
#include <platform/base/campos.h>
#include <platform/base/cp1252.h>
#include <platform/db/basedatos.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/cmdichildwnd.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgavisoserrores.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cdlgmensaje.h>
#include <shell/crentaapp.h>
#include <views/ckodalview.h>
#include <views/cmainframe.h>
#include <views/comandos.h>
#include <views/controldescriptor.h>
#include <views/pagecontrollist.h>
#include <wizards/casistente.h>
#include <wizards/cdatosfam.h>
#include <wizards/cdatosfam1.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <tests/common/citashell.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

QString aQString(const std::string& utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

// Joins the keys with single spaces for a failure text: {"A", "B"} gives "A B", and an empty list
// gives an empty string.
std::string lista(const std::vector<std::string>& claves)
{
    std::string r;
    for (const auto& c : claves)
        r += (r.empty() ? "" : " ") + c;
    return r;
}

// While it lives, a dialog that comes up and that no action of the test waits for fails the step
// and is closed, instead of waiting for an answer nobody gives.
class Vigia {
public:
    // Keeps a reference to the program, which must outlive this object. The timer is declared
    // after the step's text and so is destroyed first; no tick can read a text already gone.
    Vigia(const ProgramaPrueba& programa, std::string paso) : m_paso(std::move(paso))
    {
        m_reloj.setInterval(50);
        QObject::connect(&m_reloj, &QTimer::timeout, [&programa, this] {
            // Ticks arrive even while a dialog blocks the test, because the dialog's own event
            // loop delivers them. Message dialogs and those with a handler waiting are left to
            // whoever answers them.
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || dynamic_cast<CDlgMensaje*>(modal) || programa.EsperaModal(modal))
                return;
            ADD_FAILURE() << m_paso << ": a dialog nobody expected: " << modal->windowTitle().toStdString();
            // Closing the dialog ends its loop, so the key press that opened it returns and the
            // test goes on to its next check.
            modal->close();
        });
        m_reloj.start();
    }

private:
    std::string m_paso;
    QTimer m_reloj;
};

}  // namespace

// Builds the handler that fills in the index dialog; nothing is clicked until that dialog comes
// up. The name is captured as a bare pointer, so its characters must still exist then, as a string
// literal's do. `tipo` is the id of the control to click for the kind of declaration.
std::function<void(CDlgIndiceDeclaraciones&)> Mecanografo::alta(const char* nombre, int tipo)
{
    return [nombre, tipo](CDlgIndiceDeclaraciones& indice) {
        clic(indice.cajaNombre());
        teclea(nombre);
        clic(indice.GetDlgItem(tipo));
        clic(indice.GetDlgItem(355));  // Alta
    };
}

// Only leaves a handler for the family data assistant, so it must be called before the action that
// opens it. The cast to a reference throws if some other assistant comes up.
void Mecanografo::declaranteSoltero(ProgramaPrueba& programa)
{
    programa.CuandoModal<CAsistente>([&programa](CAsistente& sheet) {
        auto& hoja = dynamic_cast<CDatosFam&>(sheet);
        ASSERT_TRUE(ActivaVentana(hoja));
        CDatosFam1* p = hoja.paginaPersonales();
        clic(p->Control(1383));  // Soltero/a
        escribeEn(p->Control(1077), "1960");
        escribeEn(p->Control(1305), "m");  // the declarant's community: MADRID
        aceptaAsistente(hoja, programa);
    });
}

// The handler is registered before Arranca because the index and the assistant come up, and must
// be answered, while Arranca is still running.
void Mecanografo::altaSoltero(ProgramaPrueba& programa, const char* nombre)
{
    declaranteSoltero(programa);
    ASSERT_TRUE(programa.Arranca(alta(nombre, 767)));
    ASSERT_NE(programa.app().DameDocumento(), nullptr) << "Alta opens the new declaration";
}

// `ademas` is copied into the handler and runs after the couple's basic data is typed but before
// the sheet is accepted, so it can add to that data or change it. An empty function is skipped.
void Mecanografo::casados(ProgramaPrueba& programa, std::function<void(CDatosFam&)> ademas)
{
    programa.CuandoModal<CAsistente>([&programa, ademas](CAsistente& sheet) {
        auto& hoja = dynamic_cast<CDatosFam&>(sheet);
        ASSERT_TRUE(ActivaVentana(hoja));
        CDatosFam1* p = hoja.paginaPersonales();
        clic(p->Control(413));  // Casado/a
        escribeEn(p->Control(1077), "1962");
        escribeEn(p->Control(1082), "1964");
        escribeEn(p->Control(716), "m");  // joint community: MADRID
        if (ademas)
            ademas(hoja);
        aceptaAsistente(hoja, programa);
    });
}

void Mecanografo::altaCasados(ProgramaPrueba& programa, const char* nombre)
{
    casados(programa);
    ASSERT_TRUE(programa.Arranca(alta(nombre, 767)));
    ASSERT_NE(programa.app().DameDocumento(), nullptr) << "Alta opens the new declaration";
}

// Finds the button by position. For a cell 20 pixels high whose right() is 200, the button's
// centre must lie within 12 pixels of the cell's centre vertically, and its left edge between 180
// and 204. Both geometries are relative to their parents, so cell and button must share one.
// Returns null if no visible button fits.
QAbstractButton* Mecanografo::botonPuntos(QWidget& pagina, QWidget* celda)
{
    const QRect e = celda->geometry();
    for (auto* b : pagina.findChildren<QAbstractButton*>())
        if (b->isVisible() && std::abs(b->geometry().center().y() - e.center().y()) <= e.height() / 2 + 2 &&
            b->geometry().left() >= e.right() - e.height() && b->geometry().left() <= e.right() + 4)
            return b;
    return nullptr;
}

// The click is queued so that it runs after the handler calling this has returned. With the sheet
// as the timer's context, the click is dropped if the sheet is destroyed first.
void Mecanografo::aceptaAsistente(CAsistente& hoja, const ProgramaPrueba& programa)
{
    QTimer::singleShot(0, &hoja, [&hoja, &programa] {
        clic(hoja.BotonPropio(ID_ASISTENTE_ACEPTAR));
        // An end code still at -1 after the click means the sheet did not close. It is then
        // cancelled, so that the test fails with the last message instead of waiting on the open
        // sheet.
        if (hoja.codigoFin() == -1) {
            ADD_FAILURE() << "the whole-data check refused the data: "
                          << (programa.mensajes().empty() ? "" : programa.mensajes().back());
            hoja.BotonPropio(ID_ASISTENTE_CANCELAR)->click();
        }
    });
}

// Picks the widget a key would reach: with a popup open, the application's focus widget; else the
// modal dialog's; else the main window's. The popup is looked at first because a list can be open
// on top of a modal dialog.
QWidget* Mecanografo::foco()
{
    if (QApplication::activePopupWidget())
        return QApplication::focusWidget();
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
        // Without a window manager, the window system may leave no window active after a dialog
        // closed: the main window, whose control keeps its focus, is made active again.
        if (!QApplication::focusWidget())
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<QMainWindow*>(w) && w->isVisible() && w->focusWidget()) {
                    ActivaVentana(*w);
                    break;
                }
        return QApplication::focusWidget();
    }
    // A dialog just shown may not be the active window yet: the keys would reach the window behind.
    ActivaVentana(*modal);
    // A dialog in which no control has the focus takes the keys itself, so Escape, for instance,
    // still reaches it.
    return modal->focusWidget() ? modal->focusWidget() : modal;
}

// Draws the focused button twice, with the focus and without it, and compares the pictures: one
// differing pixel is enough to count as drawn. Gives false when the focus is not on a visible,
// enabled button. The focus is put back before returning, so the keys that follow go to the same
// button.
bool Mecanografo::focoVisto()
{
    QWidget* f = foco();
    auto* boton = qobject_cast<QAbstractButton*>(f);
    if (!boton || boton->isWindow() || !boton->isVisible() || !boton->isEnabled())
        return false;
    const QImage con = boton->grab().toImage();
    boton->clearFocus();
    QApplication::processEvents();
    const QImage sin = boton->grab().toImage();
    boton->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    return con != sin;
}

// Home and then Shift+End select the line in the focused box, so the next text typed replaces it.
// The focus must already be in the box.
void Mecanografo::seleccionaTexto()
{
    tecla(Qt::Key_Home);
    tecla(Qt::Key_End, Qt::ShiftModifier);
}

// 0 stands both for no focus and for a focused widget without an `idControl` property.
int Mecanografo::idFoco()
{
    QWidget* w = foco();
    return w ? w->property("idControl").toInt() : 0;
}

// Messages shown before this object exists count as seen and are never reported by it.
Mecanografo::Mecanografo(ProgramaPrueba& programa) : m_programa(programa), m_vistos(programa.mensajes().size()) {}

// A point with a negative x stands for the centre of the widget. A click that opens a modal dialog
// returns only once that dialog has closed.
void Mecanografo::clic(QWidget* w, QPoint punto)
{
    ASSERT_NE(w, nullptr);
    if (QWidget* ventana = w->window(); ventana && !ventana->isActiveWindow())
        QApplication::setActiveWindow(ventana);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, punto.x() < 0 ? w->rect().center() : punto);
    QApplication::processEvents();
}

void Mecanografo::teclea(const std::string& texto)
{
    for (const QChar c : aQString(texto)) {
        // The focus is looked up again for each character, since the one before may have moved it
        // or opened an editor.
        QWidget* destino = foco();
        ASSERT_NE(destino, nullptr) << "no widget has the focus for '" << QString(c).toStdString() << "'";
        // Characters are sent as Latin-1 bytes: "ñ" (U+00F1) goes through, while "€" (U+20AC) has
        // no such byte and fails here.
        ASSERT_TRUE(c.unicode() < 256) << "not a key of the keyboard: " << QString(c).toStdString();
        QTest::keyClick(destino, c.toLatin1());
    }
    QApplication::processEvents();
}

void Mecanografo::tecla(int tecla, int modificadores)
{
    QWidget* destino = foco();
    ASSERT_NE(destino, nullptr) << "no widget has the focus for key " << tecla;
    QTest::keyClick(destino, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
    QApplication::processEvents();
}

// In a list the letters pick an entry; in a box they are typed and Tab leaves it, which lets the
// control take the value. Nothing here selects the text already in the box; escribeSobre does
// that. A null control fails inside clic.
void Mecanografo::escribeEn(QWidget* control, const std::string& texto)
{
    if (auto* lista = dynamic_cast<QComboBox*>(control)) {
        // A click opens the list; the letters pick an entry and Enter takes it.
        ASSERT_NO_FATAL_FAILURE(clic(lista));
        // Were the list closed, the letters and the Enter would go to the dialog instead, and
        // Enter could press its default button.
        ASSERT_TRUE(lista->view()->isVisible()) << "the list did not open";
        ASSERT_NO_FATAL_FAILURE(teclea(texto));
        ASSERT_NO_FATAL_FAILURE(tecla(Qt::Key_Return));
        ASSERT_FALSE(lista->view()->isVisible()) << "the list did not close";
        return;
    }
    ASSERT_NO_FATAL_FAILURE(clic(control));
    ASSERT_NO_FATAL_FAILURE(teclea(texto));
    ASSERT_NO_FATAL_FAILURE(tecla(Qt::Key_Tab));
}

void Mecanografo::preparaCaja(QWidget* caja)
{
    ASSERT_NO_FATAL_FAILURE(clic(caja));
    seleccionaTexto();
}

// Replaces the control's text and leaves the focus in it, without Tab or Enter, so the caller
// decides how to go on.
void Mecanografo::escribeSobre(CDialog& d, int id, const std::string& texto)
{
    QWidget* control = d.GetDlgItem(id);
    ASSERT_NE(control, nullptr) << "control " << id;
    ASSERT_NO_FATAL_FAILURE(clic(control));
    seleccionaTexto();
    ASSERT_NO_FATAL_FAILURE(teclea(texto));
}

void Mecanografo::escribeYSigue(CDialog& d, int id, const std::string& texto)
{
    ASSERT_NO_FATAL_FAILURE(escribeSobre(d, id, texto));
    tecla(Qt::Key_Return);
}

// Fills the controls in the order given, then clicks Aceptar. The order matters where one entry
// enables the next control: a control still disabled when its turn comes fails the step. After
// such a failure Aceptar is not clicked and the dialog stays open for the caller to close.
void Mecanografo::rellenaDialogo(QWidget& ventana, const std::vector<std::pair<int, std::string>>& celdas)
{
    auto& d = dynamic_cast<CDialog&>(ventana);
    for (const auto& [id, texto] : celdas) {
        SCOPED_TRACE(testing::Message() << "control " << id << " <- " << texto);
        QWidget* control = d.GetDlgItem(id);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isEnabled()) << "control " << id << " is disabled";
        ASSERT_NO_FATAL_FAILURE(escribeEn(control, texto));
    }
    clic(d.GetDlgItem(IDOK));
}

// Asked for anew on each call, since moving to another page can change the current view. Null
// without a document or when its current view is of another class.
CKodalView* Mecanografo::vista() const
{
    CKodalDoc* doc = m_programa.app().DameDocumento();
    return doc ? dynamic_cast<CKodalView*>(doc->vistaActual()) : nullptr;
}

int Mecanografo::pagina() const
{
    CKodalView* v = vista();
    return v ? v->DameNumeroPagina() : 0;
}

// Moves one page at a time with the menu commands, so from 201 to 214 takes 13 of them, and fails
// on any step that is greyed or leaves the page as it was. The limit of 30 steps ends the loop if
// the target is never met.
void Mecanografo::vaAPagina(int numero)
{
    for (int pasos = 0; pagina() != numero && pasos < 30; ++pasos) {
        const int antes = pagina();
        ASSERT_NE(antes, 0) << "no page shown on the way to page " << numero;
        ASSERT_TRUE(m_programa.Ejecuta(antes < numero ? ID_PAGINA_SIGUIENTE : ID_PAGINA_ANTERIOR))
            << "the page command from page " << antes << " towards " << numero << " is greyed";
        QApplication::processEvents();
        ASSERT_NE(pagina(), antes) << "the page command did not leave page " << antes;
        sinMensajes("page " + std::to_string(antes) + " left");
    }
    ASSERT_EQ(pagina(), numero);
    CMDIChildWnd* frente = m_programa.marco()->MDIGetActive();
    ASSERT_TRUE(frente && frente->GetActiveView() == vista()) << "page " << numero << " is not in front";
    // A view can be current and in front and still have no room for its cells; clicks on them
    // would then miss.
    ASSERT_GE(vista()->height(), 100) << "page " << numero << " opened collapsed";
}

ControlDescriptor* Mecanografo::celda(const char* campo) const
{
    CKodalView* v = vista();
    return v && v->ListaControles() ? v->ListaControles()->Busca(campo) : nullptr;
}

// Matches by address, not by name: the list's lookup and DameControl hand out the same
// descriptors. Gives -1 when there is no view or no such cell.
int Mecanografo::indiceCelda(const char* campo) const
{
    CKodalView* v = vista();
    const ControlDescriptor* d = celda(campo);
    for (int i = 0; v && d && i < v->DameNumControles(); ++i)
        if (v->DameControl(i) == d)
            return i;
    return -1;
}

// Scrolls the cell into sight, clicks its centre and checks that the editor opened there with the
// focus, since whatever is typed next goes to the focus.
void Mecanografo::pulsaCelda(const char* campo)
{
    CKodalView* v = vista();
    ASSERT_NE(v, nullptr);
    ControlDescriptor* d = celda(campo);
    ASSERT_NE(d, nullptr) << "page " << pagina() << " has no cell " << campo;
    const int indice = indiceCelda(campo);
    // The page scrolls as the scroll bars would move it, so the cell is in sight.
    const QPoint centro((d->rect.left + d->rect.right) / 2, (d->rect.top + d->rect.bottom) / 2);
    QPoint scroll = v->posicionScroll();
    // The 30 pixels leave room for the scroll bars. With 600 visible pixels, the scroll at 0 and a
    // cell centred at 900, 900 is beyond 590, so the page scrolls to 600 and the click lands at
    // 300.
    const QSize visible = v->size() - QSize(30, 30);
    if (centro.y() < scroll.y() + 10 || centro.y() > scroll.y() + visible.height() - 10)
        scroll.setY(std::max(0, centro.y() - visible.height() / 2));
    if (centro.x() < scroll.x() + 10 || centro.x() > scroll.x() + visible.width() - 10)
        scroll.setX(std::max(0, centro.x() - visible.width() / 2));
    v->PonPosicionScroll(scroll);
    QApplication::processEvents();
    // The scroll position is read back rather than assumed, because the view may have limited the
    // one asked for.
    const QPoint punto = centro - v->posicionScroll();
    ASSERT_EQ(v->CampoEn(punto), indice) << "the click at the centre of " << campo << " on page " << pagina()
                                         << " does not land on it";
    // Only the view itself or its open editor may lie under the point; another child there would
    // take the click in place of the cell.
    QWidget* debajo = v->childAt(punto);
    if (debajo && debajo != v && !(v->editor() && (debajo == v->editor() || v->editor()->isAncestorOf(debajo))))
        FAIL() << "cell " << campo << " of page " << pagina() << " is covered by a "
               << debajo->metaObject()->className();
    QWidget* destino = debajo ? debajo : v;
    ASSERT_NO_FATAL_FAILURE(clic(destino, destino == v ? punto : destino->mapFrom(v, punto)));
    ASSERT_EQ(v->campoActual(), indice) << "the editor is not on " << campo << " of page " << pagina();
    ASSERT_NE(v->editor(), nullptr);
    ASSERT_EQ(QApplication::focusWidget(), v->editor()) << campo;
}

void Mecanografo::escribe(int numero, const char* campo, const std::string& texto)
{
    ASSERT_NO_FATAL_FAILURE(vaAPagina(numero));
    ASSERT_NO_FATAL_FAILURE(pulsaCelda(campo));
    const std::string paso = "page " + std::to_string(numero) + ", " + campo + " <- \"" + texto + "\"";
    // Watches just the typing and the Tab, when the program may react to the value with a dialog.
    Vigia vigia(m_programa, paso);
    ASSERT_NO_FATAL_FAILURE(teclea(texto));
    ASSERT_NO_FATAL_FAILURE(tecla(Qt::Key_Tab));
    sinMensajes(paso);
}

// Types into the cell where the editor already is, without clicking, which proves that the Tab
// before it led there. To start on a cell, use escribe.
void Mecanografo::sigue(const char* campo, const std::string& texto)
{
    CKodalView* v = vista();
    ASSERT_NE(v, nullptr);
    QApplication::processEvents();
    ControlDescriptor* d = celda(campo);
    ASSERT_NE(d, nullptr) << "page " << pagina() << " has no cell " << campo;
    ASSERT_TRUE(v->campoActual() >= 0 && v->DameControl(v->campoActual()) == d)
        << "the editor is not on " << campo << " of page " << pagina();
    const std::string paso = "page " + std::to_string(pagina()) + ", " + campo + " <- \"" + texto + "\"";
    Vigia vigia(m_programa, paso);
    ASSERT_NO_FATAL_FAILURE(teclea(texto));
    ASSERT_NO_FATAL_FAILURE(tecla(Qt::Key_Tab));
    sinMensajes(paso);
}

void Mecanografo::rellena(int numero, const std::vector<Celda>& celdas)
{
    for (const Celda& c : celdas) {
        SCOPED_TRACE(testing::Message() << "page " << numero << ", " << c.campo);
        ASSERT_NO_FATAL_FAILURE(escribe(numero, c.campo, c.texto));
    }
}

// Fills the four plain cells of the row first and then enters the amount, which is typed in the
// dialog of the value cell and not in the cell itself.
void Mecanografo::transmision(int numero, const FilaTransmision& celdas, const char* fechaAdquisicion)
{
    ASSERT_NO_FATAL_FAILURE(rellena(numero, {{celdas.titular, "d"},
                                             {celdas.descripcion, "ACCIONES TELEFONICA"},
                                             {celdas.adquisicion, fechaAdquisicion},
                                             {celdas.transmision, "20092000"}}));
    ASSERT_NO_FATAL_FAILURE(abreDialogo(numero, celdas.valor, [](QWidget& ventana) {
        auto& d = dynamic_cast<CDialog&>(ventana);
        escribeEn(d.GetDlgItem(1117), "1850000");
        clic(d.GetDlgItem(IDOK));
    }));
}

// `enDialogo` must close the dialog itself; one left open is a failure and is closed here. The
// click on the button does not return while the dialog is up, so a timer started beforehand finds
// the dialog and runs the action.
void Mecanografo::abreDialogo(int numero, const char* campo, const std::function<void(QWidget&)>& enDialogo)
{
    ASSERT_NO_FATAL_FAILURE(vaAPagina(numero));
    ASSERT_NO_FATAL_FAILURE(pulsaCelda(campo));
    CKodalView* v = vista();
    QWidget* editor = v->editor();
    // The "..." button stands at the right end of the editor.
    QAbstractButton* boton = botonPuntos(*v, editor);
    ASSERT_NE(boton, nullptr) << "cell " << campo << " of page " << numero << " has no \"...\" button";
    bool visto = false;
    QTimer espera;
    int vueltas = 0;
    QObject::connect(&espera, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == v->window()) {
            // 500 rounds of 10 ms give the dialog about five seconds to appear.
            if (++vueltas > 500)
                espera.stop();
            return;
        }
        // Stopped before the action, so that a tick during it cannot run it again on the same
        // dialog or on one it opens.
        espera.stop();
        visto = true;
        QApplication::setActiveWindow(modal);
        QApplication::processEvents();
        enDialogo(*modal);
        if (modal->isVisible()) {
            ADD_FAILURE() << "the dialog of " << campo << " is still open";
            modal->close();
        }
    });
    espera.start(10);
    clic(boton);
    espera.stop();
    ASSERT_TRUE(visto) << "no dialog came up from " << campo << " of page " << numero;
    sinMensajes("page " + std::to_string(numero) + ", dialog of " + campo);
}

// Refreshes the cell's text from its value before reading it, and converts it to UTF-8. A missing
// cell gives a text that says so, which then shows up in the caller's comparison.
std::string Mecanografo::valor(const char* campo) const
{
    ControlDescriptor* d = celda(campo);
    if (!d)
        return "<no cell " + std::string(campo) + ">";
    d->ReadValue();
    return cp1252::aUtf8(d->texto);
}

// Runs a command while answering the dialogs it brings up. Progress dialogs are left to finish
// alone, the check's findings are passed over with button 332, and any other goes to `dialogo`; if
// that returns false, the dialog is closed and the step fails.
void Mecanografo::ejecutaConAvisos(int orden, const std::function<bool(QWidget&)>& dialogo)
{
    Atiende atiende([&](QWidget& w) {
        if (dynamic_cast<CDlgProgresoInternet*>(&w) || dynamic_cast<CDlgImprimiendo*>(&w))
            return true;
        if (auto* e = dynamic_cast<CDlgAvisosErrores*>(&w)) {
            // An error greys the button: the step fails instead of waiting on the dialog.
            if (!e->GetDlgItem(332)->isEnabled()) {
                std::string claves;
                // Row 0 is skipped here as the heading; the keys of the findings are in the first
                // column.
                for (int f = 1; f < e->rejilla()->GetRowCount(); ++f)
                    claves += " " + e->rejilla()->GetItemText(f, 0);
                ADD_FAILURE() << "the check found errors:" << claves;
                e->EndDialog(IDCANCEL);
                return true;
            }
            clic(e->GetDlgItem(332));
            return true;
        }
        return dialogo(w);
    });
    EXPECT_TRUE(m_programa.Ejecuta(orden));
    QApplication::processEvents();
}

// Returns how many times the submission dialog came up, so the caller can check that it was once.
// `otro` gets the other dialogs and may be empty, in which case they fail the step.
int Mecanografo::presenta(const std::string& envio, const std::function<bool(QWidget&)>& otro)
{
    int veces = 0;
    ejecutaConAvisos(ID_PRESENTACION_TELEMATICA, [&](QWidget& w) {
        auto* d = dynamic_cast<CDlgInternet*>(&w);
        if (!d)
            return otro && otro(w);
        ++veces;
        clic(d->GetDlgItem(CDlgInternet::kNombre));
        seleccionaTexto();
        teclea(envio);
        clic(d->GetDlgItem(IDOK));
        return true;
    });
    sinMensajes("the submission file");
    return veces;
}

// Prints to a PDF file and returns its text. The folder is created first, and the print dialog
// must come up exactly once.
std::string Mecanografo::imprime(const std::string& pdf, const std::function<bool(QWidget&)>& otro)
{
    namespace fs = std::filesystem;
    EXPECT_TRUE(QDir().mkpath(QString::fromStdString(fs::path(pdf).parent_path().string())));
    int veces = 0;
    ejecutaConAvisos(ID_FILE_PRINT, [&](QWidget& w) {
        if (auto* d = dynamic_cast<CDlgImprimir*>(&w)) {
            ++veces;
            escribeEn(d->GetDlgItem(CDlgImprimir::kImpresora), "f");  // Fichero PDF
            clic(d->GetDlgItem(CDlgImprimir::kFichero));
            tecla(Qt::Key_A, Qt::ControlModifier);
            teclea(pdf);
            clic(d->GetDlgItem(IDOK));
            return true;
        }
        if (auto* a = dynamic_cast<CDlgAvisoImpresion*>(&w)) {
            clic(a->GetDlgItem(IDOK));
            return true;
        }
        return otro && otro(w);
    });
    sinMensajes("printing");
    EXPECT_EQ(veces, 1) << "dialog 1538";
    EXPECT_TRUE(fs::exists(pdf)) << m_programa.registro();
    std::string texto;
    // Needs pdftotext on the path; if it cannot run, the text comes back empty and the caller's
    // searches find nothing.
    if (FILE* p = ::popen(("pdftotext -layout " + citaShell(pdf) + " -").c_str(), "r")) {
        char b[4096];
        for (std::size_t n; (n = std::fread(b, 1, sizeof b, p)) > 0;)
            texto.append(b, n);
        ::pclose(p);
    }
    return texto;
}

// Checks that each value is printed as one whole word whose centre falls in its field's box,
// widened by 2 at the sides and 4 above and below.
void Mecanografo::impresoEnSusCajas(const std::string& pdf, int pagina,
                                    const std::vector<std::pair<const char*, std::string>>& campos)
{
    const std::string datlocal = std::string(NV_BINARY_DIR) + "/data/DatLocal.mdb";
    const auto palabras = impreso::Palabras(pdf);
    const auto enSuCaja = [&](int hoja, const char* campo, const std::string& texto) {
        const QRectF caja =
            impreso::EnHoja(impreso::RectanguloCampo(datlocal, pagina, campo), impreso::AltoPagina(pagina))
                .adjusted(-2, -4, 2, 4);
        return std::any_of(palabras.begin(), palabras.end(), [&](const impreso::Palabra& p) {
            return p.hoja == hoja && p.texto == texto && caja.contains(p.caja.center());
        });
    };
    // The sheet where most of them print in place: the page's own.
    int hoja = -1, mejor = -1;
    // With three fields, a sheet matching one of them loses to a later sheet matching all three;
    // on a tie the earlier sheet stays. Since `mejor` starts at -1, the first sheet is taken even
    // with no match, and the checks below then name the fields that failed. The last word's sheet
    // is taken as the last one.
    for (int h = 0; !palabras.empty() && h <= palabras.back().hoja; ++h) {
        const auto n =
            std::count_if(campos.begin(), campos.end(), [&](const auto& c) { return enSuCaja(h, c.first, c.second); });
        if (n > mejor) {
            mejor = int(n);
            hoja = h;
        }
    }
    ASSERT_GE(hoja, 0) << "nothing printed in " << pdf;
    for (const auto& [campo, texto] : campos)
        EXPECT_TRUE(enSuCaja(hoja, campo, texto))
            << campo << " of page " << pagina << " does not print " << texto << " in its box";
}

// With 5 messages and 3 seen, returns the last two and marks 5 as seen, so a second call returns
// none. The min keeps the start within the list if it has become shorter than the count.
std::vector<std::string> Mecanografo::mensajesNuevos()
{
    const auto& m = m_programa.mensajes();
    std::vector<std::string> r(m.begin() + long(std::min(m_vistos, m.size())), m.end());
    m_vistos = m.size();
    return r;
}

// Uses up the new messages as it checks them, so a failure is blamed on the step that caused it
// and not repeated by later ones.
void Mecanografo::sinMensajes(const std::string& donde)
{
    const std::vector<std::string> nuevos = mensajesNuevos();
    EXPECT_TRUE(nuevos.empty()) << donde << ": messages " << lista(nuevos);
}

// Runs the check and joins two sources: the wording from the last column of the errors dialog, and
// the page, field, severity and person from the Corregix table, read after the command has ended.
std::vector<Mecanografo::Hallazgo> Mecanografo::revisa()
{
    std::vector<std::string> textos;
    bool visto = false;
    m_programa.CuandoModal<CDlgAvisosErrores>([&](CDlgAvisosErrores& d) {
        visto = true;
        for (int f = 1; f < d.rejilla()->GetRowCount(); ++f)
            textos.push_back(d.rejilla()->GetItemText(f, d.rejilla()->GetColumnCount() - 1));
        d.EndDialog(2);
    });
    EXPECT_TRUE(m_programa.Ejecuta(ID_ESTADO_DECLARACION));
    QApplication::processEvents();
    EXPECT_TRUE(visto) << "the errors dialog did not come up";
    sinMensajes("the check");

    std::vector<Hallazgo> r;
    CKodalDoc* doc = m_programa.app().DameDocumento();
    auto red = db::Conexion::abre(m_programa.carpetaDatos() + "DatRed.mdb", false);
    db::Sentencia s(*red,
                    "SELECT coderror, vista, numcontr, severidad, sujetodecl FROM Corregix WHERE clave = ? "
                    "ORDER BY rowid");
    // The document's key is taken as exactly 50 bytes, whatever they hold, and adjusted to that
    // same width for the comparison.
    s.liga(1, campos::ajusta(doc ? std::string(doc->clave(), 50) : std::string(), 50));
    while (s.paso())
        r.push_back(
            {campos::recorta(s.texto(0)), {}, int(s.entero(1)), int(s.entero(2)), int(s.entero(3)), int(s.entero(4))});
    // Texts and records are paired by position, which relies on the grid listing the findings in
    // rowid order. Records beyond the last text keep an empty one.
    for (std::size_t i = 0; i < r.size() && i < textos.size(); ++i)
        r[i].texto = textos[i];
    return r;
}

std::string Mecanografo::describe(const std::vector<Hallazgo>& hallazgos)
{
    std::string r;
    for (const auto& h : hallazgos)
        r += "  " + h.clave + " page " + std::to_string(h.pagina) + " field " + std::to_string(h.campo) +
             (h.severidad ? " error" : " warning") + " person " + std::to_string(h.persona) + "\n";
    return r;
}

// Looks for a modal dialog every 10 ms and offers it to the action, which returns false for one it
// does not know. Must be created before the step that opens the dialog, and live until that step
// ends.
Mecanografo::Atiende::Atiende(std::function<bool(QWidget&)> accion) : m_accion(std::move(accion)), m_reloj(new QTimer)
{
    m_reloj->setInterval(10);
    QObject::connect(m_reloj, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        // The keyed messages are the program's own to answer (ProgramaPrueba).
        if (!modal || m_atendidos.contains(modal) || dynamic_cast<CDlgMensaje*>(modal))
            return;
        // Marked before the answer is queued, because the timer goes on ticking during the answer
        // and would otherwise queue it again.
        m_atendidos.insert(modal);
        // The answer runs outside this timer, which goes on watching the dialogs it opens.
        QPointer<QWidget> ventana(modal);
        QTimer::singleShot(0, m_reloj, [this, ventana] {
            // The dialog may have been destroyed between the tick and this call; the QPointer is
            // then null.
            if (!ventana)
                return;
            QApplication::setActiveWindow(ventana);
            if (!m_accion(*ventana)) {
                ADD_FAILURE() << "a dialog nobody expected: " << ventana->windowTitle().toStdString();
                ventana->close();
            }
            // A dialog still open after its action is offered again at a later tick, so an action
            // that just returns true, as for the progress dialogs, is called repeatedly.
            m_atendidos.remove(ventana.data());
        });
    });
    m_reloj->start();
}

// The timer is also the context of the queued answers, so deleting it cancels those not yet
// started, which would use this object.
Mecanografo::Atiende::~Atiende() { delete m_reloj; }
