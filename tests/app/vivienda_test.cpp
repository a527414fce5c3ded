// The housing cells of pages 211 and 212 open the housing sheet through the program: Aceptar stores
// both blocks, Cancelar leaves them byte for byte. The family-data sheet of the program refuses data
// that break a rule of its whole-data check.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <calc/bloquedatos100.h>
#include <controls/cdetalleedit.h>
#include <controls/choverbutton.h>
#include <core/ckodaldoc.h>
#include <core/esquemadatred.h>
#include <pages/paginarenta.h>
#include <platform/base/campos.h>
#include <platform/db/basedatos.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/crentaapp.h>
#include <tools/liquida/descripcionbloque.h>
#include <views/cmainframe.h>
#include <views/comandos.h>
#include <views/controldescriptor.h>
#include <wizards/cdatosfam.h>
#include <wizards/cvivienda.h>
#include <wizards/cvivienda1.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

namespace M = DatosApartadoM;
namespace L = DatosLiquidacion;

// The demonstration is saved under this name and its row in the index is found by it, so both uses
// must agree.
constexpr const char* kClave = "Renta vivienda";

bool abreDemostracion(ProgramaPrueba& programa)
{
    // Saved before Arranca, so that the index handed to the callback can already list it.
    GuardaDemostracion(programa.carpetaDatos(), kClave);
    return programa.Arranca([](CDlgIndiceDeclaraciones& indice) {
        // The search starts at row 1 and trims the text of column 1 before comparing, so padding
        // in the cell does not hide the match. The double click on that row opens the declaration.
        for (int r = 1; r < indice.grid()->GetRowCount(); ++r)
            if (campos::recorta(indice.grid()->GetItemText(r, 1)) == kClave)
                indice.OnDobleClic(r);
    });
}

/// The detail edit of field `campo` of page `pagina` (ordinal) named `nombre`, the page shown.
CDetalleEdit* celda(ProgramaPrueba& programa, int pagina, int campo, const char* nombre)
{
    CKodalDoc* doc = programa.app().DameDocumento();
    programa.marco()->OnIrAPaginaCampo(pagina, campo);
    QApplication::processEvents();
    auto* vista = dynamic_cast<CPaginaRenta*>(doc->vistaActual());
    if (!vista)
        return nullptr;
    // The caller counts fields from 1 and the view counts them from 0: field 30 is activated as
    // 29.
    vista->ActivaCampo(campo - 1);
    QApplication::processEvents();
    auto* c = dynamic_cast<CDetalleEdit*>(vista->editor());
    // A mismatch gives nullptr, be it another kind of editor, a missing descriptor or a different
    // window name, so the caller's assertion stops the test before a wrong cell is used.
    return c && c->descriptor() && std::string(c->descriptor()->NombreVent) == nombre ? c : nullptr;
}

// Copies the 240 bytes of housing rows of section M and, behind them, the 232 of the liquidation,
// so that one comparison of 472 bytes covers both blocks.
std::vector<unsigned char> bloques(const CKodalDoc* doc)
{
    const unsigned char* b = doc->Bloque();
    std::vector<unsigned char> r(240 + 232);
    std::memcpy(r.data(), b + M::Posicion.en(M::Viviendas), 240);
    std::memcpy(r.data() + 240, b + L::Posicion.en(L::FilasVivienda), 232);
    return r;
}

double doble(const unsigned char* p)
{
    // Copied bytewise, because an address inside the block need not be aligned for a double.
    double v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

}  // namespace

TEST(ViviendaPrograma, TheHousingCellsOpenTheSheetAceptarStoresCancelarLeavesBothBlocks)
{
    // `primera` is the zero-based page the sheet must show on opening; `acepta` picks the button
    // that closes it.
    struct Caso {
        int pagina, campo;
        const char* nombre;
        int primera;
        bool acepta;
    };
    for (const Caso& c : {Caso{11, 30, "IDD_INVERVIVI", 0, true}, Caso{11, 30, "IDD_INVERVIVI", 0, false},
                          Caso{12, 30, "IDD_COMPADQ", 1, true}}) {
        SCOPED_TRACE(std::string(c.nombre) + (c.acepta ? " Aceptar" : " Cancelar"));
        ProgramaPrueba programa;
        ASSERT_TRUE(abreDemostracion(programa));
        CKodalDoc* doc = programa.app().DameDocumento();
        ASSERT_NE(doc, nullptr);
        // Known housing data: none.
        doc->RellenaBloque(M::Posicion.en(M::Viviendas), 0, 240);
        doc->RellenaBloque(L::Posicion.en(L::FilasVivienda), 0, 232);
        CDetalleEdit* edicion = celda(programa, c.pagina, c.campo, c.nombre);
        ASSERT_NE(edicion, nullptr) << "the housing cell is a detail cell";
        // Taken after the zeroing and with the cell already active, so that a later difference
        // comes from the sheet.
        const std::vector<unsigned char> antes = bloques(doc);
        const std::vector<unsigned char> todo(doc->Bloque(), doc->Bloque() + doc->TamanioBloque());
        // Kept rather than assumed false, as the steps above may already have marked the document.
        const bool modificado = doc->IsModified();

        bool abierta = false;
        // Queued before AbreDetalle, because that call stays in the sheet's modal loop until the
        // sheet closes. The timer fires inside that loop and plays the user.
        QTimer::singleShot(0, [&] {
            auto* hoja = dynamic_cast<CVivienda*>(QApplication::activeModalWidget());
            if (!hoja)
                return;
            abierta = true;
            // Read before SetActivePage moves the sheet: the IDD_COMPADQ case must open on page 1.
            EXPECT_EQ(hoja->GetActiveIndex(), c.primera);
            EXPECT_EQ(hoja->windowTitle(), QStringLiteral("Vivienda habitual"));
            hoja->SetActivePage(0);
            // Qt gives keyboard focus to widgets of the active window, so the sheet is activated
            // before the setFocus calls.
            QApplication::setActiveWindow(hoja);
            QApplication::processEvents();
            CVivienda1* p = hoja->pagina1();
            p->Celda(1303)->setFocus();
            QTest::keyClicks(p->Celda(1303), QStringLiteral("d"));
            p->Celda(1291)->setFocus();
            QTest::keyClicks(p->Celda(1291), QStringLiteral("1000000"));
            // Takes the focus away from 1291, so an edit that hands over its value on losing focus
            // has done so before the click.
            p->Celda(1295)->setFocus();
            QApplication::processEvents();
            if (c.acepta)
                hoja->BotonEstandar(IDOK)->click();
            else
                hoja->BotonEstandar(IDCANCEL)->click();
        });
        edicion->AbreDetalle();
        QApplication::processEvents();
        ASSERT_TRUE(abierta) << "the cell opens the housing sheet";
        const unsigned char* b = doc->Bloque();
        if (c.acepta) {
            // The typed "d" must arrive as code 2 in the first byte of the rows, and the 1000000
            // as a double 24 bytes further on.
            EXPECT_EQ(b[M::Posicion.en(M::Viviendas)], 2);
            EXPECT_EQ(doble(b + M::Posicion.en(M::Viviendas + 24)), 1000000);
            EXPECT_TRUE(doc->IsModified());
        } else {
            EXPECT_EQ(bloques(doc), antes);
            EXPECT_TRUE(std::equal(todo.begin(), todo.end(), b)) << "nothing else either";
            EXPECT_EQ(doc->IsModified(), modificado);
        }
        // Set last, when just the destruction of `programa` remains, so that a question asked
        // while closing is answered No.
        programa.servicios.respuestasCaja = {IDNO};
    }
}

TEST(ViviendaPrograma, TheFamilyDataSheetRefusesDataThatBreakARule)
{
    ProgramaPrueba programa;
    ASSERT_TRUE(abreDemostracion(programa));
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr);
    bool visto = false;
    // Registered before Ejecuta, since the sheet opens and closes within that call.
    programa.CuandoModal<CDatosFam>([&visto](CDatosFam& hoja) {
        // The sheet's buttons are pressed from its own loop, where the program answers its messages.
        QTimer::singleShot(0, &hoja, [&visto, &hoja] {
            visto = true;
            // Clears the four bytes of the declarant's birth year in the sheet's own data, which
            // is what breaks the rule.
            std::memset(hoja.personales() + DatosPersonales::AnioNacimientoDeclarante, 0, 4);
            // Starts from another page, so that ending on PAGINA_PERSONALES proves the refusal
            // changed it.
            hoja.SetActivePage(PAGINA_ASCENDIENTES);
            hoja.BotonPropio(ID_ASISTENTE_ACEPTAR)->click();
            EXPECT_EQ(hoja.codigoFin(), -1) << "the sheet stays open";
            EXPECT_EQ(hoja.GetActiveIndex(), PAGINA_PERSONALES) << "on the page of the rule";
            // The refused sheet is still open; cancelling it lets Ejecuta return.
            hoja.BotonPropio(ID_ASISTENTE_CANCELAR)->click();
        });
    });
    EXPECT_TRUE(programa.Ejecuta(ID_DATOS_FAMILIARES));
    EXPECT_TRUE(visto);
    EXPECT_NE(std::find(programa.mensajes().begin(), programa.mensajes().end(), "100R140"), programa.mensajes().end());
    programa.servicios.respuestasCaja = {IDNO};
}
