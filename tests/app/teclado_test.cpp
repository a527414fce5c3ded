// What a user at the keyboard meets in the running program.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <tests/common/ventanaactiva.h>

#include <controls/choverbutton.h>
#include <controls/clistaedit.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <pages/paginarenta.h>
#include <platform/ui/cmdichildwnd.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cdlgmensaje.h>
#include <shell/crentaapp.h>
#include <views/caccesotab.h>
#include <views/cbarraapartados.h>
#include <views/ckodalview.h>
#include <views/cmainframe.h>
#include <views/comandos.h>
#include <views/controldescriptor.h>
#include <wizards/cdatosfam.h>
#include <wizards/cdatosfam1.h>
#include <wizards/cdatosfamhijos.h>
#include <QAbstractButton>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// A new wealth-tax declaration named `nombre` with the editor on cell `indice` of its first page and
// the focus in it; null when the program did not get there.
CEditEx* editaPatrimonio(ProgramaPrueba& programa, const QString& nombre, int indice)
{
    // The handler that altaEnIndice returns answers the index of declarations; 772 makes it the
    // wealth-tax kind, where the income-tax tests pass 767.
    if (!programa.Arranca(altaEnIndice(nombre, 772)))
        return nullptr;
    // Arranca can succeed with no declaration open, as it does when the wizard is cancelled, so
    // the document is checked before its view is asked for.
    CKodalDoc* doc = programa.app().DameDocumento();
    auto* vista = doc ? dynamic_cast<CKodalView*>(doc->vistaActual()) : nullptr;
    if (!vista)
        return nullptr;
    // QApplication::focusWidget() is null while no window of the program is active. The tests send
    // their keys through it, so the main window is made active before the cell is.
    QApplication::setActiveWindow(programa.marco());
    vista->ActivaCampo(indice);
    QApplication::processEvents();
    // Asked for only after ActivaCampo and the pending events. It may still be null, which the
    // callers check before they type.
    CEditEx* editor = vista->editor();
    if (editor)
        editor->setFocus();
    return editor;
}

}  // namespace

// Two openings in one run of the program: the first is cancelled in the wizard and leaves no
// document, the second goes through. The tabs are then looked at in the bar the first one left
// behind.
TEST(SeccionesTrasAlta, TheSectionsBarShowsItsTabsRightAfterAltaEvenWhenItWasKeptHidden)
{
    ProgramaPrueba programa;
    // A first new declaration given up in the wizard keeps the bar hidden at the next opening.
    programa.CuandoModal<CDatosFam>([](CDatosFam& hoja) {
        // The zero timer puts the click off until this handler has returned and the event loop
        // runs again.
        QTimer::singleShot(0, &hoja, [&hoja] { hoja.BotonPropio(ID_ASISTENTE_CANCELAR)->click(); });
    });
    ASSERT_TRUE(programa.Arranca(altaEnIndice(QStringLiteral("Renta nueva"), 767)));
    ASSERT_EQ(programa.app().DameDocumento(), nullptr);
    // Both handlers have to be in place before the command below: the index and then the wizard
    // come up inside Ejecuta, which returns when they are done.
    programa.CuandoModal<CDlgIndiceDeclaraciones>(altaEnIndice(QStringLiteral("Renta nueva"), 767));
    programa.CuandoModal<CDatosFam>([](CDatosFam& hoja) {
        // The fields of this buffer have a fixed width: two characters for the community and four
        // for the year are copied without the closing null, so the bytes of the next field stay as
        // they were.
        std::memcpy(hoja.personales() + DatosPersonales::comunidad(1), "01", 2);
        std::memcpy(hoja.personales() + DatosPersonales::AnioNacimientoDeclarante, "1960", 4);
        QTimer::singleShot(0, &hoja, [&hoja] {
            hoja.BotonPropio(ID_ASISTENTE_ACEPTAR)->click();
            // A codigoFin of -1 means the wizard is still open after Aceptar. Cancelar then ends
            // it, so that the test fails with a message instead of waiting for ever in the modal
            // loop.
            if (hoja.codigoFin() == -1) {
                ADD_FAILURE() << "the check refused";
                hoja.BotonPropio(ID_ASISTENTE_CANCELAR)->click();
            }
        });
    });
    programa.Ejecuta(ID_FILE_OPEN);
    ASSERT_NE(programa.app().DameDocumento(), nullptr);
    auto* solapas = programa.marco()->barraApartados()->findChild<CAccesoTab*>();
    ASSERT_NE(solapas, nullptr);
    // Counted before the bar is brought on screen: the tabs have to be there even while it is
    // hidden.
    EXPECT_GT(solapas->count(), 0);
    if (!programa.marco()->BarraApartadosVisible())
        programa.Ejecuta(ID_APARTADOS);
    QApplication::processEvents();
    EXPECT_TRUE(solapas->isVisible());
    // A strip squeezed to no height still counts as visible for Qt, so its height is checked too.
    EXPECT_GT(solapas->height(), 5);
    // The last statement of the test: after it only the destruction of the program is left, and
    // IDNO is the answer to a box asked then.
    programa.servicios.respuestasCaja = {IDNO};
}

namespace {

// The wizard of a new income-tax declaration, shown and active, for `accion`; then Cancelar.
void EnAsistente(const std::function<void(CDatosFam&)>& accion)
{
    // The whole run happens inside Arranca: the wizard opens, the handler calls the action, and
    // Arranca returns once the wizard has ended. That is why the locals can be captured by
    // reference.
    ProgramaPrueba programa;
    bool visto = false;
    programa.CuandoModal<CDatosFam>([&](CDatosFam& hoja) {
        visto = true;
        ASSERT_TRUE(ActivaVentana(hoja));
        accion(hoja);
        // A failed ASSERT in the action returns from the action alone, so control still gets here
        // and the wizard is closed. An action that has already ended the wizard is left alone.
        if (hoja.codigoFin() == -1)
            QTimer::singleShot(0, &hoja, [&hoja] { hoja.BotonPropio(ID_ASISTENTE_CANCELAR)->click(); });
    });
    ASSERT_TRUE(programa.Arranca(altaEnIndice(QStringLiteral("Renta teclado"), 767)));
    // Without this check a wizard that never opened would pass, since the action and its
    // expectations would not have run at all.
    EXPECT_TRUE(visto);
}

// Null when control 1305 is missing or is not a drop-down list, so callers assert the result
// before using it.
CListaEdit* listaComunidadDeclarante(CDatosFam& hoja)
{
    return dynamic_cast<CListaEdit*>(hoja.paginaPersonales()->Control(1305));
}

}  // namespace

// Datos familiares ends from the keyboard: Enter on the tab strip leaves it open (only Aceptar ends
// it), Tab from the page's cells reaches Aceptar, and Enter on it checks and accepts.
TEST(AsistenteTeclado, TheFamilyDataWizardEndsWithTabToAceptarAndEnter)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Renta teclado");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta teclado")));
    // Neither -1 (still open) nor IDOK, so a handler that never ran cannot be taken for either.
    int fin = -2;
    bool abiertaTrasEnter = false;
    programa.CuandoModal<CDatosFam>([&](CDatosFam& hoja) {
        ASSERT_TRUE(ActivaVentana(hoja));
        auto* pestanas = hoja.findChild<QTabBar*>();
        ASSERT_NE(pestanas, nullptr);
        pestanas->setFocus();
        QTest::keyClick(pestanas, Qt::Key_Return);
        abiertaTrasEnter = hoja.codigoFin() == -1 && hoja.isVisible();

        QAbstractButton* aceptar = hoja.BotonPropio(ID_ASISTENTE_ACEPTAR);
        ASSERT_NE(aceptar, nullptr);
        // Tab starts from this cell. The loop below gives up after 100 presses or when the wizard
        // ends, so a chain that never reaches Aceptar shows as a failure in the assertion after
        // it, not as an endless loop.
        hoja.paginaPersonales()->Control(1305)->setFocus();
        // The keys go to the wizard's own focus.
        for (int i = 0; i < 100 && hoja.focusWidget() != aceptar && hoja.codigoFin() == -1; ++i)
            QTest::keyClick(hoja.focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(hoja.focusWidget(), aceptar) << "Tab reaches Aceptar";
        // keyClick delivers the key before it returns, so the end code can be read on the next
        // line.
        QTest::keyClick(aceptar, Qt::Key_Return);
        fin = hoja.codigoFin();
        if (fin == -1)
            hoja.BotonPropio(ID_ASISTENTE_CANCELAR)->click();
    });
    // Returns only after the wizard has closed; the two results filled in by the handler are final
    // from here on.
    ASSERT_TRUE(programa.Ejecuta(ID_DATOS_FAMILIARES));
    EXPECT_TRUE(abiertaTrasEnter) << "Enter on the tabs does not end the wizard";
    EXPECT_EQ(fin, IDOK) << "Enter on Aceptar ends it";
    programa.servicios.respuestasCaja = {IDNO};
}

TEST(ListaEnAsistente, EscapeInAnOpenListClosesTheListAndNotTheWizard)
{
    EnAsistente([](CDatosFam& hoja) {
        CListaEdit* lista = listaComunidadDeclarante(hoja);
        ASSERT_NE(lista, nullptr);
        ASSERT_NE(lista->boton(), nullptr);
        QTest::mouseClick(lista->boton(), Qt::LeftButton);
        ASSERT_TRUE(lista->ListaAbierta());
        EXPECT_EQ(QApplication::activePopupWidget(), lista->emergente()) << "the open list takes the keys";

        // Both keys are sent to the list itself. Escape comes after a move in it, so the list is
        // closed with its highlight already changed.
        QTest::keyClick(lista->lista(), Qt::Key_Down);
        QTest::keyClick(lista->lista(), Qt::Key_Escape);

        EXPECT_FALSE(lista->ListaAbierta());
        EXPECT_EQ(hoja.codigoFin(), -1) << "the wizard is still running";
        EXPECT_TRUE(hoja.isVisible());
    });
}

TEST(ListaEnAsistente, AClickElsewhereClosesTheListAndReachesWhatWasClicked)
{
    // Covers two clicks made with the list open: one on another field, which must close the list
    // and also reach the field, and one on the list's own button, which must do no more than close
    // it.
    EnAsistente([](CDatosFam& hoja) {
        CListaEdit* lista = listaComunidadDeclarante(hoja);
        ASSERT_NE(lista, nullptr);
        QWidget* anio = hoja.paginaPersonales()->Control(1077);
        QTest::mouseClick(lista->boton(), Qt::LeftButton);
        ASSERT_TRUE(lista->ListaAbierta());

        // As the window system gives it: to the window under the pointer, while the list is open.
        QTest::mouseClick(hoja.windowHandle(), Qt::LeftButton, {}, anio->mapTo(&hoja, anio->rect().center()));
        QApplication::processEvents();

        EXPECT_FALSE(lista->ListaAbierta());
        // Asks the sheet for its focus widget rather than the application, so the answer does not
        // depend on the sheet being the active window.
        EXPECT_EQ(hoja.focusWidget(), anio) << "the click goes on to the field it was aimed at";

        // The drop button toggles: a click on it while the list is open only closes it.
        QTest::mouseClick(lista->boton(), Qt::LeftButton);
        ASSERT_TRUE(lista->ListaAbierta());
        // Given to the window and not to the button: a click sent straight to the widget would
        // bypass Qt's handling of the open popup. The centre of the button is therefore mapped to
        // the sheet's coordinates.
        QTest::mouseClick(hoja.windowHandle(), Qt::LeftButton, {},
                          lista->boton()->mapTo(&hoja, lista->boton()->rect().center()));
        QApplication::processEvents();
        // If the press that closes the list also went on to the button as a new click, the list
        // would open again and this would fail.
        EXPECT_FALSE(lista->ListaAbierta());
    });
}

TEST(ListaEnAsistente, ACodeChosenInAListOfTheDescendantsIsKeptAcrossATabSwitch)
{
    EnAsistente([](CDatosFam& hoja) {
        CDatosFam1* personales = hoja.paginaPersonales();
        QTest::mouseClick(personales->Control(1647), Qt::LeftButton);  // children: Si
        hoja.SetActivePage(PAGINA_DESCENDIENTES);
        QApplication::processEvents();
        CDatosFamHijos* hijos = hoja.paginaDescendientes();
        auto* vinculo = dynamic_cast<CListaEdit*>(hijos->Celda(4, 0));
        ASSERT_NE(vinculo, nullptr);
        ASSERT_NE(vinculo->boton(), nullptr);
        QTest::mouseClick(vinculo->boton(), Qt::LeftButton);
        ASSERT_TRUE(vinculo->ListaAbierta());
        // Finds the row by the start of its text, so the test does not depend on the order of the
        // list. With no such row it gives -1, which the assertion below stops before it is used.
        const int fila = [&] {
            for (int i = 0; i < vinculo->lista()->count(); ++i)
                if (vinculo->lista()->item(i)->text().startsWith(QStringLiteral("D - ")))  // the declarant's
                    return i;
            return -1;
        }();
        ASSERT_GE(fila, 0);
        // This only moves the highlight; it is the Return key below that takes the row and closes
        // the list.
        vinculo->lista()->setCurrentRow(fila);
        QTest::keyClick(vinculo->lista(), Qt::Key_Return);
        ASSERT_FALSE(vinculo->ListaAbierta());
        // Kept as a copy to compare with after the switch. It must not be empty, or two empty
        // cells would count as a choice that was kept.
        const std::string elegido = vinculo->Texto();
        EXPECT_FALSE(elegido.empty());

        // Another tab and back, with no field ever left: without a window manager the sheet need
        // not be the active window, and the cell then never loses the focus.
        QApplication::setActiveWindow(nullptr);
        for (int pagina : {int(PAGINA_RENTAS_EXENTAS), int(PAGINA_DESCENDIENTES)}) {
            hoja.SetActivePage(pagina);
            QApplication::processEvents();
        }

        // The cell is asked for again through the sheet instead of using the earlier pointer, so
        // the check holds even if the page made its cells anew.
        EXPECT_EQ(hoja.paginaDescendientes()->Celda(4, 0)->Texto(), elegido);
        // The sheet's data holds the code as a single byte: for the row that starts with "D - " it
        // is the letter D, the first character of the cell's text.
        EXPECT_EQ(hoja.m_descendientes[DatosFamiliares::Vinculacion], static_cast<unsigned char>(elegido[0]));
    });
}

namespace {

// Where the editor's side button stands against the editor: just right of it, as high as it.
void botonJuntoAlEditor(CEditEx* editor, const char* cuando)
{
    // A failed ASSERT leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_NE(editor, nullptr) << cuando;
    QWidget* boton = editor->botonLateral();
    ASSERT_NE(boton, nullptr) << cuando;
    // QRect::right() is left + width - 1. An editor at 100 with a width of 50 has its right at
    // 149, so the button belongs at 150, with no gap and no overlap.
    EXPECT_EQ(boton->geometry().left(), editor->geometry().right() + 1) << cuando;
    EXPECT_EQ(boton->geometry().top(), editor->geometry().top()) << cuando;
    EXPECT_EQ(boton->height(), editor->height()) << cuando;
}

}  // namespace

// On two pages, the button's place is checked four times: on opening the cell, after Page Down,
// after zooming in and after zooming out.
TEST(BotonesDelEditor, TheSideButtonFollowsTheEditorWhenThePageScrollsAndZooms)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Renta botones");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta botones")));
    struct Caso {
        int pagina, campo;
        const char* que;
    };
    for (const Caso& c : {Caso{12, 3, "212: detail cell"}, Caso{2, 3, "202: detail cell"}}) {
        programa.marco()->OnIrAPaginaCampo(c.pagina, c.campo);
        QApplication::processEvents();
        CPaginaRenta* vista = programa.paginaRenta();
        ASSERT_NE(vista, nullptr) << c.que;
        // OnIrAPaginaCampo counts fields from 1 and ActivaCampo from 0: field 3 above is index 2
        // here.
        vista->ActivaCampo(c.campo - 1);
        QApplication::processEvents();
        ASSERT_NO_FATAL_FAILURE(botonJuntoAlEditor(vista->editor(), c.que));
        // Kept to prove that the page did scroll; if the editor had not moved, the check of the
        // button after Page Down would prove nothing.
        const QPoint antes = vista->editor()->pos();

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QApplication::processEvents();
        EXPECT_NE(vista->editor()->pos(), antes) << c.que << ": the page scrolled";
        ASSERT_NO_FATAL_FAILURE(botonJuntoAlEditor(vista->editor(), c.que));

        EXPECT_TRUE(programa.Ejecuta(ID_ZOOM_ACERCAR));
        QApplication::processEvents();
        ASSERT_NO_FATAL_FAILURE(botonJuntoAlEditor(vista->editor(), c.que));
        EXPECT_TRUE(programa.Ejecuta(ID_ZOOM_ALEJAR));
        QApplication::processEvents();
        ASSERT_NO_FATAL_FAILURE(botonJuntoAlEditor(vista->editor(), c.que));
    }
    programa.servicios.respuestasCaja = {IDNO};
}

TEST(MenuEdicion, TheEditCommandsFollowTheSelectionOfTheCellBeingTyped)
{
    ProgramaPrueba programa;
    CEditEx* editor = editaPatrimonio(programa, QStringLiteral("Patrimonio edicion"), 6);  // the NIF
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("12345678Z"));
    // The typed text leaves the cursor at its end with no selection, so there is something to undo
    // but nothing to copy.
    EXPECT_FALSE(programa.Habilitado(ID_EDIT_COPY)) << "nothing selected";
    EXPECT_TRUE(programa.Habilitado(ID_EDIT_UNDO));

    // From the end of the text back to its start, so all nine characters are selected.
    QTest::keyClick(editor, Qt::Key_Home, Qt::ShiftModifier);
    ASSERT_TRUE(editor->hasSelectedText());

    // The Edición menu, opened: the cell keeps its selection and the commands are there for it.
    QMenu* edicion = nullptr;
    // The text searched for stops before the accented letter, so the match does not hang on how
    // that letter is encoded.
    for (QAction* a : programa.marco()->menuBar()->actions())
        if (a->menu() && a->text().contains(QStringLiteral("Edici")))
            edicion = a->menu();
    ASSERT_NE(edicion, nullptr);
    // popup() returns at once, where exec() would wait for the menu to close, so the state can be
    // checked while the menu is open.
    edicion->popup(programa.marco()->mapToGlobal(QPoint(10, 10)));
    QApplication::processEvents();
    EXPECT_TRUE(editor->hasSelectedText());
    for (int id : {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_UNDO})
        EXPECT_TRUE(programa.marco()->accion(id)->isEnabled()) << id;
    edicion->close();
    QApplication::processEvents();
    // Cut and then paste make a round trip: the cell goes empty and gets the same nine characters
    // back, which shows that the menu did not shrink the selection.
    EXPECT_TRUE(programa.Ejecuta(ID_EDIT_CUT));
    EXPECT_EQ(editor->Texto(), "");
    EXPECT_TRUE(programa.Ejecuta(ID_EDIT_PASTE));
    EXPECT_EQ(editor->Texto(), "12345678Z");
    programa.servicios.respuestasCaja = {IDNO};
}

namespace {

// Each character of `texto` as a key the window system delivers when it comes, while the program
// may still be busy with the ones before: to the window in front, a message box while one is on
// screen, else to the widget with the focus.
void tecleaSeguido(const QString& texto)
{
    // Counts the keys still queued; the wait at the end of the function watches it fall to zero.
    int pendientes = int(texto.size());
    for (const QChar c : texto)
        QMetaObject::invokeMethod(
            qApp,
            [c, &pendientes] {
                // Counted first, so a key that finds no destination, or one that opens a message
                // box and does not return for a while, is not waited for.
                --pendientes;
                // The destination is looked up when the key arrives and not when it is queued. A
                // box that opened in the middle of the burst would therefore swallow the rest of
                // the keys, which is what the tests need to notice.
                QWidget* modal = QApplication::activeModalWidget();
                QWidget* destino =
                    modal ? (modal->focusWidget() ? modal->focusWidget() : modal) : QApplication::focusWidget();
                if (!destino)
                    return;
                // Blanks and capital letters get their real key code, for instance 'C' is Key_A +
                // 2, which is Key_C. Any other character goes as Key_unknown and is carried by the
                // event's text alone.
                const int tecla = c == QLatin1Char(' ') ? int(Qt::Key_Space)
                                  : c >= QLatin1Char('A') && c <= QLatin1Char('Z')
                                      ? int(Qt::Key_A) + (c.unicode() - 'A')
                                      : int(Qt::Key_unknown);
                QKeyEvent pulsa(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
                QKeyEvent suelta(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
                QApplication::sendEvent(destino, &pulsa);
                QApplication::sendEvent(destino, &suelta);
            },
            Qt::QueuedConnection);
    EXPECT_TRUE(QTest::qWaitFor([&pendientes] { return pendientes == 0; }, 5000)) << "keys left undelivered";
}

}  // namespace

// A character the declaration cannot store, typed in a burst of keys: it is refused with a beep, the
// keys after it reach the cell (a blank does not answer a message), and the message naming the
// characters, each by itself and its code inside the message's one pair of brackets, comes once: when the typing pauses, or as soon as the cell
// is left.
TEST(CaracteresSinCp1252, TheKeysTypedAfterACharacterTheCellCannotStoreReachTheCell)
{
    struct Caso {
        const char* tecleado;
        bool saleEnseguida;  // Tab right after the keys
        const char* texto;
        const char* nombrados;
    };
    // The second case has a blank after the refused character, which would press the button of a
    // message already on screen. In the third the first refused letter comes twice but is named
    // once, and the names follow the order of first appearance.
    const Caso casos[] = {
        {"AB\u0141CD", false, "ABCD", "(\u0141 U+0141)"},
        {"AB\u0141 CD", false, "AB CD", "(\u0141 U+0141)"},
        {"A\u0141B\u03A9C\u0141", false, "ABC", "(\u0141 U+0141, \u03A9 U+03A9)"},
        {"MAYOR\u0141", true, "MAYOR", "(\u0141 U+0141)"},
    };
    ProgramaPrueba programa;
    CEditEx* editor = editaPatrimonio(programa, QStringLiteral("Patrimonio letras"), 9);  // the street's name
    ASSERT_NE(editor, nullptr);
    CKodalView* vista = dynamic_cast<CKodalView*>(programa.app().DameDocumento()->vistaActual());
    // The descriptor stands for the cell itself. It serves to check that each round edits the same
    // cell, and to read the stored value once the editor has moved on.
    ControlDescriptor* calle = editor->descriptor();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        vista->ActivaCampo(9);
        QApplication::processEvents();
        // Each round ends by leaving the cell with Tab, so the editor is asked for again instead
        // of trusting the pointer of the round before.
        editor = vista->editor();
        ASSERT_EQ(editor->descriptor(), calle);
        editor->setFocus();
        // Empties the cell of what the previous case stored, so that the text compared below comes
        // from this burst alone.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        std::vector<std::string> avisos;
        // Set again in each round because the list of messages is local to the round and the
        // handler refers to it.
        programa.CuandoModal<CDlgMensaje>([&avisos](CDlgMensaje& m) {
            avisos.push_back(m.mensaje().clave + " " + m.mensaje().texto);
            m.EndDialog(1);
        });
        // The beeps add up over all the cases, so each one compares with the count at its own
        // start.
        const std::size_t pitidos = programa.servicios.pitidos.size();

        tecleaSeguido(QString::fromUtf8(c.tecleado));
        if (c.saleEnseguida)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // With no Tab the message waits for a pause in the typing, so the test runs the event loop
        // until it comes, for at most five seconds.
        EXPECT_TRUE(QTest::qWaitFor([&avisos] { return !avisos.empty(); }, 5000)) << "no message came";
        if (!c.saleEnseguida) {
            EXPECT_EQ(vista->editor()->Texto(), c.texto);
            QTest::keyClick(vista->editor(), Qt::Key_Tab);
        }

        // Read after the cell has been left in every case, so this checks what the declaration
        // stored and not just what the editor showed.
        calle->ReadValue();
        EXPECT_EQ(calle->texto, c.texto);
        // Fatal, because the lines below read the first message.
        ASSERT_EQ(avisos.size(), 1u) << "one message for the burst";
        EXPECT_NE(avisos[0].find("WIN091"), std::string::npos) << avisos[0];
        EXPECT_NE(avisos[0].find(c.nombrados), std::string::npos) << avisos[0];
        EXPECT_EQ(avisos[0].find("))"), std::string::npos) << "one bracket around the names: " << avisos[0];
        EXPECT_GT(programa.servicios.pitidos.size(), pitidos) << "the refused character beeps";
    }
    programa.servicios.respuestasCaja = {IDNO};
}

// Unlike typing, where only the odd character is dropped, a paste goes in whole or not at all: the
// cell must not end up as "MAYORPLAZA ODZ".
TEST(CaracteresSinCp1252, APasteWithACharacterTheCellCannotStoreIsRefusedWhole)
{
    ProgramaPrueba programa;
    CEditEx* editor = editaPatrimonio(programa, QStringLiteral("Patrimonio letras"), 9);  // the street's name
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("MAYOR"));
    std::vector<std::string> avisos;
    programa.CuandoModal<CDlgMensaje>([&avisos](CDlgMensaje& m) {
        avisos.push_back(m.mensaje().clave + " " + m.mensaje().texto);
        m.EndDialog(1);
    });
    QApplication::clipboard()->setText(QStringLiteral("PLAZA \u0141ODZ"));

    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);

    EXPECT_EQ(editor->Texto(), "MAYOR") << "nothing of the pasted text, and what was typed stays";
    // No wait here, unlike in the burst: the message has to come up and be answered while the
    // paste key is being handled.
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_NE(avisos[0].find("WIN091"), std::string::npos);
    EXPECT_NE(avisos[0].find("(\u0141 U+0141)"), std::string::npos) << avisos[0];
    EXPECT_EQ(avisos[0].find("))"), std::string::npos) << "one bracket around the names: " << avisos[0];
    programa.servicios.respuestasCaja = {IDNO};
}

TEST(IconoVentanas, TheDeclarationWindowAndTheMainWindowShowTheProgramsIcon)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Renta icono");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta icono")));
    // The icons are compared as images because QImage compares pixels, while QIcon and QPixmap
    // have no such comparison.
    const QImage propio = Recursos().Icono(118).pixmap(32, 32).toImage();
    // Two null images are equal, so without this a missing resource would let the comparisons
    // below pass.
    ASSERT_FALSE(propio.isNull());
    EXPECT_EQ(programa.marco()->windowIcon().pixmap(32, 32).toImage(), propio);
    // With no child window the loop below would check nothing and pass.
    ASSERT_FALSE(programa.marco()->hijos().empty());
    for (CMDIChildWnd* hijo : programa.marco()->hijos())
        EXPECT_EQ(hijo->windowIcon().pixmap(32, 32).toImage(), propio) << "not the toolkit's logo";
    EXPECT_EQ(QApplication::windowIcon().pixmap(32, 32).toImage(), propio) << "dialogs and sheets too";
    programa.servicios.respuestasCaja = {IDNO};
}
TEST(FilasConDialogo, ThePensionPlanRowShowsWhatItsDialogStored)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Renta planes");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta planes")));
    programa.marco()->OnIrAPaginaCampo(10, 28);
    QApplication::processEvents();
    CPaginaRenta* vista = programa.paginaRenta();
    ASSERT_NE(vista, nullptr);
    QApplication::setActiveWindow(programa.marco());
    // Index 27 is the field 28 of the call above, which counts from 1.
    vista->ActivaCampo(27);  // the holder of the first row
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    // Has to hold before the digit is typed: the next key goes to whichever cell has the focus,
    // and this is the cell that answers it with a dialog.
    ASSERT_EQ(vista->campoActual(), 28);
    bool dialogo = false;
    programa.CuandoModal<CDialogoDeclarado>([&dialogo](CDialogoDeclarado& d) {
        dialogo = true;
        auto* planes = dynamic_cast<QLineEdit*>(d.GetDlgItem(1566));
        ASSERT_NE(planes, nullptr);
        planes->setFocus();
        QTest::keyClicks(planes, QStringLiteral("100000"));
        // Item 1 is IDOK, the dialog's accept button; clicking it closes the dialog and lets the
        // key press below return.
        dynamic_cast<QAbstractButton*>(d.GetDlgItem(1))->click();
    });

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);  // a typed character opens the dialog
    QApplication::processEvents();

    // Tells a dialog that never opened from one that opened but whose amount did not reach the
    // row.
    EXPECT_TRUE(dialogo);
    ControlDescriptor* total = vista->Campo(30);
    ASSERT_NE(total, nullptr);
    // Brings the stored value into the descriptor's text. The 100000 typed in the dialog reads
    // "100.000" there, with the point that parts the thousands.
    total->ReadValue();
    EXPECT_EQ(total->texto, "100.000") << "the row's total, as the calculation derived it";
    programa.servicios.respuestasCaja = {IDNO};
}
