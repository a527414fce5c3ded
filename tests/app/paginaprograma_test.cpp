// A form page of an open declaration, edited in the running program with the keyboard alone; the
// find dialog and the index's row box with the program's edits.
// The fixture pages are opened in a child frame of the declaration's own template, over the
// declaration's own block.
#include "programaprueba.h"

#include <tests/common/ventanaactiva.h>

#include <views/c714vista.h>
#include <views/cdlgcalculadora.h>
#include <views/cmainframe.h>
#include <views/comandos.h>
#include <views/pagecontrollist.h>

#include <calc/bloquedatos714.h>
#include <controls/cdetalleedit.h>
#include <controls/cdoubleedit.h>
#include <controls/ceditex.h>
#include <controls/clistaedit.h>
#include <controls/controldescriptor.h>
#include <core/ckodaldoc.h>
#include <platform/base/perfil.h>
#include <platform/ui/cdoctemplate.h>
#include <platform/ui/cmdichildwnd.h>
#include <platform/ui/ctoolbar.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cdocumentodeclaracion.h>
#include <shell/cgestordeclaraciones.h>
#include <shell/crentaapp.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

namespace P1 = DatosPaginaUnoPatrimonio;
namespace RI = ResultadoIngresoPatrimonio;

// Page 903's cells bound to the wealth-tax block.
class Lista903 : public PageControlList {
public:
    // Points each cell's value straight into the document's block, so what the edits store lands
    // in the declaration itself. The addresses hold only as long as that block stays where it is.
    // A name the page does not have is skipped.
    void BindControls(int) override
    {
        unsigned char* b = m_pDocumento->Bloque();
        const struct {
            const char* nombre;
            std::size_t desplazamiento;
        } tabla[] = {
            {"NIF", P1::Posicion.en(P1::Nif)},
            {"APELLIDOS", P1::Posicion.en(P1::Apellidos)},
            {"MARCA", P1::Posicion.en(P1::PrimeraMarca)},
            {"ANTERIOR", RI::Posicion.en(RI::ImporteAnterior)},
            {"CUOTA", RI::Posicion.en(RI::Cuota)},
        };
        for (const auto& e : tabla)
            if (ControlDescriptor* d = Busca(e.nombre))
                d->valor = b + e.desplazamiento;
    }
};

class Vista903 : public C714Vista {
public:
    // The list is set in the constructor, before Create() is called on the view. Ownership passes
    // to the view with the unique_ptr.
    Vista903() { PonListaControles(std::make_unique<Lista903>()); }
    int DameNumeroPagina() override { return 903; }
};

// Page 904's detail cells, linked to a block of the declaration.
class Lista904 : public PageControlList {
public:
    void BindControls(int) override
    {
        unsigned char* b = m_pDocumento->Bloque();
        // Both cells share one amount. Their link data is the start of the section that holds it,
        // while the value is the amount's own place within that section.
        for (const char* nombre : {"MALNOMBRE", "MESES"})
            if (ControlDescriptor* d = Busca(nombre)) {
                d->valor = b + RI::Posicion.en(RI::ImporteAnterior);
                d->DatosEnlace = b + RI::Posicion.offset;
            }
    }
};

class Vista904 : public C714Vista {
public:
    Vista904() { PonListaControles(std::make_unique<Lista904>()); }
    int DameNumeroPagina() override { return 904; }
};

// Page 905: a field of the communities' code table over the surnames of the block.
class Lista905 : public PageControlList {
public:
    void BindControls(int) override
    {
        unsigned char* b = m_pDocumento->Bloque();
        // The surnames serve only as text space for the chosen entry, so picking a community
        // overwrites them in the block.
        if (ControlDescriptor* d = Busca("COMUNIDAD"))
            d->valor = b + P1::Posicion.en(P1::Apellidos);
        if (ControlDescriptor* d = Busca("NIF"))
            d->valor = b + P1::Posicion.en(P1::Nif);
    }
};

class Vista905 : public C714Vista {
public:
    Vista905() { PonListaControles(std::make_unique<Lista905>()); }
    int DameNumeroPagina() override { return 905; }
};

std::string fixturas()
{
    // The environment variable, when set, wins over the folder fixed at compile time under the
    // same name, so a moved build can still find its fixtures.
    const char* b = std::getenv("NV_BINARY_DIR");
    return std::string(b ? b : NV_BINARY_DIR) + "/tests/app/fixturas/";
}

// The reference database with the fixture page, and its images, in the program's data folder.
void ponFixturas(const std::string& carpetaDatos)
{
    // QFile::copy neither creates folders nor overwrites files: the folder is made first, and a
    // file already there under the same name fails the assertion below.
    QDir().mkpath(QString::fromStdString(carpetaDatos));
    const QDir origen(QString::fromStdString(fixturas()));
    // The file name is appended to the folder without a separator, so carpetaDatos has to end in
    // one.
    for (const QString& f : origen.entryList({QStringLiteral("*.mdb"), QStringLiteral("*.wmf")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(origen.filePath(f), QString::fromStdString(carpetaDatos) + f)) << f.toStdString();
}

// A key as the keyboard sends it: to whatever has the focus.
void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    QTest::keyClick(foco, k, m);
}

// The focus is looked up again for every character, because a key may move it or open something
// that takes it. Characters go one byte at a time, so the text should be plain ASCII.
void teclea(const char* texto)
{
    for (const char* c = texto; *c; ++c) {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClick(foco, *c);
    }
}

// Starts the program with the fixture pages, creates the wealth-tax declaration `nombre` from the
// index and opens `vista` over it in a child frame of the declaration's own template.
void abreConPagina(ProgramaPrueba& programa, const char* nombre, CKodalView* vista, CDocumentoDeclaracion*& documento)
{
    // The fixtures go in before the program starts, so that its data folder already holds the
    // pages when it runs.
    ponFixturas(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca([nombre](CDlgIndiceDeclaraciones& indice) {
        QTest::keyClicks(indice.cajaNombre(), QString::fromUtf8(nombre));
        pulsa(indice, 772);  // Patrimonio
        pulsa(indice, 355);  // Alta
    }));
    // ASSERT macros need a function that returns void, so the document comes out through the
    // reference parameter. Callers wrap the call in ASSERT_NO_FATAL_FAILURE, since a failure here
    // returns only from this function.
    documento = programa.gestor().documentoAbierto();
    ASSERT_NE(documento, nullptr);
    CMDIChildWnd* marco = documento->GetDocTemplate()->CreaMarco(documento, programa.marco(), vista);
    ASSERT_NE(marco, nullptr);
    ASSERT_EQ(vista->Create(), 1);
    marco->showMaximized();
    // Qt reports a focus widget only while one of its windows is active. Without this tecla and
    // teclea could find a null focus.
    QApplication::setActiveWindow(programa.marco());
    vista->setFocus();
    QApplication::processEvents();
}

}  // namespace

TEST(ProgramaPagina, APageIsFilledWithTheKeyboardAlone)
{
    ProgramaPrueba programa;
    auto* vista = new Vista903;
    CDocumentoDeclaracion* documento = nullptr;
    ASSERT_NO_FATAL_FAILURE(abreConPagina(programa, "Patrimonio con pagina", vista, documento));
    CKodalDoc* declaracion = documento->declaracion();

    ASSERT_EQ(vista->campoActual(), 0) << "the page's first field gets the editor";
    ASSERT_EQ(QApplication::focusWidget(), vista->editor());
    // The letter is typed in lower case and expected in upper case in the block, as are the
    // surnames below.
    teclea("12345678z");
    tecla(Qt::Key_Tab);
    teclea("garcia lopez");
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Space);  // the mark
    tecla(Qt::Key_Down);
    teclea("1234567,891");
    // The fields are, by index, 0 NIF, 1 surnames, 2 mark, 3 amount and 4 cuota. Tab from 3 passes
    // over 4 and wraps round to 0.
    tecla(Qt::Key_Tab);  // over the read-only cuota, back to the first field
    QApplication::processEvents();

    const unsigned char* b = declaracion->Bloque();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b) + P1::Posicion.en(P1::Nif), 9), "12345678Z");
    // Text fields have a fixed width and are read by length, not up to a terminator: the 12
    // characters of the name are followed by 18 blanks to fill 30.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b) + P1::Posicion.en(P1::Apellidos), 30),
              "GARCIA LOPEZ                  ");
    EXPECT_EQ(b[P1::Posicion.en(P1::PrimeraMarca)], 1);
    double anterior;
    std::memcpy(&anterior, b + RI::Posicion.en(RI::ImporteAnterior), sizeof anterior);
    // The amount keeps two decimals, so the third one typed, the final 1 of 1234567,891, is not
    // stored.
    EXPECT_DOUBLE_EQ(anterior, 1234567.89);
    EXPECT_TRUE(declaracion->IsModified());
    EXPECT_EQ(vista->campoActual(), 0);
    EXPECT_EQ(QApplication::focusWidget(), vista->editor());

    // Shift+Tab goes back to the last editable field, which shows its value for editing.
    tecla(Qt::Key_Tab, Qt::ShiftModifier);
    // Going back from field 0 wraps to the end and passes over the read-only cuota at 4, which
    // leaves the editor on 3.
    EXPECT_EQ(vista->campoActual(), 3);
    EXPECT_EQ(vista->editor()->Texto(), "1234567,89");
    programa.servicios.respuestasCaja = {IDNO};  // no save when the program closes
}

TEST(ProgramaPagina, TheFindDialogAndTheRowBoxAreEditsOfTheFamily)
{
    ProgramaPrueba programa;
    // The flags start as false, so a step that is not reached inside the nested dialogs shows up
    // as a failed expectation after the program has started.
    bool filaNumerica = false, cajaDeLaFamilia = false, buscado = false, cerrado = false;
    std::string resultado;

    ASSERT_TRUE(programa.Arranca([&](CDlgIndiceDeclaraciones& indice) {
        filaNumerica = dynamic_cast<CDoubleEdit*>(indice.GetDlgItem(410)) != nullptr;
        // The search dialog is modal and holds up the button press below, so its steps are queued
        // first and run once it is on screen.
        QTimer::singleShot(0, [&] {
            auto* buscar = dynamic_cast<CDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(buscar, nullptr);
            auto* caja = dynamic_cast<CEditEx*>(buscar->GetDlgItem(1028));
            cajaDeLaFamilia = caja != nullptr;
            ASSERT_TRUE(caja);
            ASSERT_TRUE(ActivaVentana(*buscar));
            caja->setFocus();
            QTest::keyClicks(caja, QStringLiteral("Pat"));
            QTest::keyClick(caja, Qt::Key_Return);
            // Item 4 being disabled after Enter is the sign taken here that the search ran; the
            // result text is then read before Escape closes the dialog.
            buscado = !buscar->GetDlgItem(4)->isEnabled();
            resultado = buscar->GetDlgItemText(1296);
            QTest::keyClick(caja, Qt::Key_Escape);
            cerrado = !buscar->isVisible();
            // If Escape did not close the dialog it is ended by hand, so that the test reports the
            // failure instead of waiting in the modal loop.
            if (!cerrado)
                buscar->EndDialog(2);
        });
        pulsa(indice, 6);  // Buscar...
    }));

    EXPECT_TRUE(filaNumerica);
    EXPECT_TRUE(cajaDeLaFamilia);
    EXPECT_TRUE(buscado) << "Enter in the name box ran the search";
    // The two escaped bytes are the UTF-8 form of the accented o. The escape ends there because
    // the n that follows is not a hexadecimal digit.
    EXPECT_EQ(resultado, "Declaraci\xC3\xB3n no encontrada");
    EXPECT_TRUE(cerrado) << "Escape closes the dialog";
}

TEST(ProgramaPagina, DetailCellsOpenThroughTheDialogRegistry)
{
    ProgramaPrueba programa;
    auto* vista = new Vista904;
    CDocumentoDeclaracion* documento = nullptr;
    ASSERT_NO_FATAL_FAILURE(abreConPagina(programa, "Patrimonio con detalle", vista, documento));

    auto* detalle = dynamic_cast<CDetalleEdit*>(vista->editor());
    ASSERT_NE(detalle, nullptr);
    EXPECT_NE(detalle->ladoDialogo(), nullptr) << "the program gives the detail cells their dialog side";
    const std::string antes = detalle->Texto();
    teclea("5");
    EXPECT_EQ(detalle->Texto(), antes) << "a typed character opens the dialog and never enters the text";
    // Counts the refusals among the messages so far. The list keeps growing during the test, so
    // the second cell is judged by the count staying at 1 and not by an empty list.
    const auto refusados = [&programa] {
        const auto& m = programa.mensajes();
        return std::count(m.begin(), m.end(), std::string("WIN034"));
    };
    EXPECT_EQ(refusados(), 1);
    // The main window is made active again before the second cell is tried, so that the focus set
    // on its editor takes effect and teclea finds it.
    QApplication::setActiveWindow(programa.marco());
    vista->ActivaCampo(1);
    ASSERT_NE(dynamic_cast<CDetalleEdit*>(vista->editor()), nullptr);
    vista->editor()->setFocus();
    teclea("5");
    QApplication::processEvents();

    EXPECT_EQ(refusados(), 1) << "a registered name without dialog does nothing";
    EXPECT_FALSE(documento->declaracion()->IsModified());
    programa.servicios.respuestasCaja = {IDNO};
}

TEST(ProgramaPagina, TheCalculatorPutsItsResultIntoTheFieldBeingEdited)
{
    ProgramaPrueba programa;
    auto* vista = new Vista903;
    CDocumentoDeclaracion* documento = nullptr;
    ASSERT_NO_FATAL_FAILURE(abreConPagina(programa, "Patrimonio con calculadora", vista, documento));
    CKodalDoc* declaracion = documento->declaracion();
    vista->ActivaCampo(3);  // the amount
    ASSERT_EQ(QApplication::focusWidget(), vista->editor());

    // Types `teclas` into the calculator that comes up and copies its result.
    bool copiable = false;
    // This only arms the timer, so it has to be called just before the action that opens the
    // calculator. The pointer to the keys is captured by value because the timer fires after this
    // call has returned; the string literals passed in outlive it.
    auto calcula = [&](const char* teclas) {
        QTimer::singleShot(0, [&copiable, teclas] {
            auto* d = dynamic_cast<CDlgCalculadora*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            copiable = d->GetDlgItem(1)->isEnabled();
            QTest::keyClicks(d, QString::fromLatin1(teclas));
            pulsa(*d, 1);  // &Copiar resultado
        });
    };
    // Reads the amount from the block each time, which shows that the result was stored in the
    // declaration and not just displayed in the editor.
    auto anterior = [&] {
        double v;
        std::memcpy(&v, declaracion->Bloque() + RI::Posicion.en(RI::ImporteAnterior), sizeof v);
        return v;
    };

    calcula("7+5=");
    // The calculator is opened in three ways, by key, menu action and tool bar button, with a
    // different result each time: 12, 125 and 81. Each must replace the amount before it, so a
    // route that did nothing would leave the old figure.
    tecla(Qt::Key_F5);
    EXPECT_TRUE(copiable) << "an amount field may take the result";
    EXPECT_DOUBLE_EQ(anterior(), 12);
    EXPECT_EQ(vista->editor()->Texto(), "12");

    calcula("1000/8=");
    programa.marco()->accion(ID_CALCULADORA)->trigger();  // Herramientas, Calculadora
    EXPECT_DOUBLE_EQ(anterior(), 125);

    CToolBar* barra = programa.marco()->barraHerramientas();
    ASSERT_NE(barra, nullptr);
    auto* boton = dynamic_cast<QToolButton*>(barra->widgetForAction(programa.marco()->accion(ID_CALCULADORA)));
    ASSERT_NE(boton, nullptr) << "the calculator is on the tool bar";
    calcula("9*9=");
    boton->click();
    EXPECT_DOUBLE_EQ(anterior(), 81);
    programa.servicios.respuestasCaja = {IDNO};
}

// With no declaration open the calculator's "Copiar resultado" is there and only closes it: nothing
// is copied anywhere, and the memory stays in the settings.
TEST(ProgramaPagina, WithoutAFieldTheCalculatorsCopyOnlyClosesIt)
{
    ProgramaPrueba programa;
    ASSERT_TRUE(programa.Arranca());
    ASSERT_EQ(programa.app().DameDocumento(), nullptr);
    bool abierta = false, copiable = false;
    int fin = 0;
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<CDlgCalculadora*>(QApplication::activeModalWidget());
        abierta = d != nullptr;
        ASSERT_TRUE(d);
        // Puts 42 on the display and adds it to the memory. The settings are expected to hold it
        // afterwards with a decimal comma and six decimals.
        for (const char* t : {"4", "2", "M+"})
            d->Pulsa(t);
        copiable = d->GetDlgItem(1)->isEnabled();
        static_cast<QAbstractButton*>(d->GetDlgItem(1))->click();
        // The end code is read while the dialog's event loop is still unwinding, before the
        // trigger below returns. It equals the id of the copy button, 1.
        fin = d->codigoFin();
    });
    programa.marco()->accion(ID_CALCULADORA)->trigger();
    EXPECT_TRUE(abierta);
    EXPECT_TRUE(copiable);
    EXPECT_EQ(fin, 1);
    EXPECT_EQ(programa.app().DameDocumento(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(GetProfileString(ARCHIVO_PERFIL, "CALCULADORA", "Memoria", ""), "42,000000");
}

// The calculator stands at half the main window's size less half its own, counted from the screen's
// corner, wherever the window is; Escape in its display is ignored, Salir closes it.
TEST(ProgramaPagina, TheCalculatorStandsByTheMainWindowsSizeAndIgnoresEscape)
{
    ProgramaPrueba programa;
    ASSERT_TRUE(programa.Arranca());
    CMainFrame* marco = programa.marco();
    marco->showNormal();
    // The corner is placed well away from the screen's so that a position counted from the window
    // would differ. With a calculator of 300 by 200 the expected point is 350 - 150 = 200 and 250
    // - 100 = 150, with no trace of 600 and 300.
    marco->setGeometry(600, 300, 700, 500);
    QApplication::processEvents();
    QPoint donde, esperado;
    bool abiertaTrasEscape = false;
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<CDlgCalculadora*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        donde = d->pos();
        esperado = QPoint(marco->width() / 2 - d->width() / 2, marco->height() / 2 - d->height() / 2);
        QTest::keyClick(d->GetDlgItem(333), Qt::Key_Escape);
        abiertaTrasEscape = d->isVisible();
        static_cast<QAbstractButton*>(d->GetDlgItem(2))->click();  // &Salir
    });
    marco->accion(ID_CALCULADORA)->trigger();
    EXPECT_EQ(donde, esperado);
    EXPECT_TRUE(abiertaTrasEscape) << "Escape in the display";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(ProgramaPagina, ACodeListFieldTakesTheEntryItsFirstLetterFinds)
{
    ProgramaPrueba programa;
    auto* vista = new Vista905;
    CDocumentoDeclaracion* documento = nullptr;
    ASSERT_NO_FATAL_FAILURE(abreConPagina(programa, "Patrimonio con lista", vista, documento));
    auto* lista = dynamic_cast<CListaEdit*>(vista->editor());
    ASSERT_NE(lista, nullptr) << "a code-list cell gets the list edit";
    EXPECT_NE(lista->boton(), nullptr);
    // The letters are not entered as text: the field ends up showing a whole entry of the table.
    teclea("cc");
    EXPECT_EQ(lista->Texto(), "CANTABRIA");
    const char* b = reinterpret_cast<const char*>(documento->declaracion()->Bloque());
    // The cell is bound to the surnames, so the entry's text is found there. Ten characters are
    // compared: the nine letters and the first blank after them, which shows that no longer text
    // is left behind.
    EXPECT_EQ(std::string(b + P1::Posicion.en(P1::Apellidos), 10), "CANTABRIA ");
    programa.servicios.respuestasCaja = {IDNO};
}
