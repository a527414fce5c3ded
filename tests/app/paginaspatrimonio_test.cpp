// The wealth-tax pages in the running program: a new declaration opens on page 301, is typed with
// the keyboard on pages 301 and 304, saved, closed and, after a restart, opens with the same quota.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <calc/bloquedatos714.h>
#include <controls/ceditex.h>
#include <core/c714doc.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <dialogs/base/cdlgnombreapellidos.h>
#include <pages/patrimonio/paginapatrimonio.h>
#include <platform/base/campos.h>
#include <platform/ui/cgridctrl.h>
#include <shell/cdlgavisoserrores.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/crentaapp.h>
#include <views/cmainframe.h>
#include <views/comandos.h>
#include <views/controldescriptor.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

namespace P1 = DatosPaginaUnoPatrimonio;
namespace RP = ResultadosPatrimonio;

// Gives null both when no document is open and when the current view is of another type, so
// callers assert the result before using it. They ask again after moving to another page or
// restarting and don't hold on to an earlier pointer.
CPaginaPatrimonio* pagina(ProgramaPrueba& programa)
{
    CKodalDoc* doc = programa.app().DameDocumento();
    return doc ? dynamic_cast<CPaginaPatrimonio*>(doc->vistaActual()) : nullptr;
}

// Goes to page `n` (1-12) with the editor on field `campo` and types `texto`, then Tab.
void escribe(ProgramaPrueba& programa, int n, int campo, const char* texto)
{
    // The page number goes through as it is, but the field drops by one, because `campo` counts
    // from 1 while the frame and the view count from 0. With n = 4 and campo = 6 the call receives
    // 4 and 5, and the checks below expect page 304 and current field 5.
    programa.marco()->OnIrAPaginaCampo(uintptr_t(n), campo - 1);
    QApplication::processEvents();
    CPaginaPatrimonio* v = pagina(programa);
    // A failed ASSERT leaves only this helper, not the test that called it. That is why each call
    // is wrapped in ASSERT_NO_FATAL_FAILURE.
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->DameNumeroPagina(), 300 + n);
    // Qt gives keyboard focus to widgets of the active window, so the frame is made active before
    // the field is opened.
    QApplication::setActiveWindow(programa.marco());
    v->ActivaCampo(campo - 1);
    QApplication::processEvents();
    ASSERT_NE(v->editor(), nullptr);
    ASSERT_EQ(v->campoActual(), campo - 1);
    QTest::keyClicks(v->editor(), QString::fromLatin1(texto));
    // Leaving the field with Tab is part of the helper's contract: the tests read the data block
    // straight after it returns and expect the typed value there.
    QTest::keyClick(v->editor(), Qt::Key_Tab);
    QApplication::processEvents();
}

// Copying the bytes lets the value sit at any offset, since a cast pointer would need the
// alignment of a double. There is no bounds check: the block must hold sizeof(double) bytes from
// `offset`.
double doble(const unsigned char* b, std::size_t offset)
{
    double v;
    std::memcpy(&v, b + offset, sizeof v);
    return v;
}

// Takes exactly `n` bytes and doesn't stop at a terminator or at padding, so a test compares just
// the prefix it asks for: 6 bytes of "GARCIA LOPEZ" give "GARCIA".
std::string texto(const unsigned char* b, std::size_t offset, std::size_t n)
{
    return std::string(reinterpret_cast<const char*>(b) + offset, n);
}

}  // namespace

TEST(PaginasPatrimonio, ANewDeclarationOpensOnPage301IsFilledAndReopensWithTheSameQuota)
{
    ProgramaPrueba programa;
    ASSERT_TRUE(programa.Arranca(altaEnIndice(QStringLiteral("Patrimonio Ana"), 772)));
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(pagina(programa), nullptr);
    EXPECT_EQ(pagina(programa)->DameNumeroPagina(), 301);

    ASSERT_NO_FATAL_FAILURE(escribe(programa, 1, 7, "12345678z"));
    // Typing in the name cell opens the name dialog.
    programa.CuandoModal<CDlgNombreApellidos>([](CDlgNombreApellidos& d) {
        // Surnames and given name are entered apart; after the restart the test expects them
        // joined as "GARCIA LOPEZ, ANA".
        d.Edicion(996)->PonTexto("GARCIA LOPEZ");
        d.Edicion(987)->PonTexto("ANA");
        d.OnOK();
    });
    // The dialog handler has to be registered before this key, because the modal dialog opens
    // while the key is being handled. The "g" only triggers it; the surname checked below comes
    // from the dialog.
    ASSERT_NO_FATAL_FAILURE(escribe(programa, 1, 8, "g"));
    ASSERT_NO_FATAL_FAILURE(escribe(programa, 4, 6, "300000000"));  // a deposit
    const unsigned char* b = doc->Bloque();
    // The NIF was typed with a small z and is expected in capitals.
    EXPECT_EQ(texto(b, P1::Posicion.en(P1::Nif), 9), "12345678Z");
    EXPECT_EQ(texto(b, P1::Posicion.en(P1::Apellidos), 6), "GARCIA");
    EXPECT_EQ(doble(b, RP::Posicion.en(RP::TotalE)), 300000000);
    // Copied out of the block as a plain double, so it outlives the closing of the document and
    // can be compared after the restart.
    const double cuota = doble(b, RP::Posicion.en(RP::CuotaFinal));
    EXPECT_GT(cuota, 0) << "the quota is computed";

    programa.marco()->OnIrAPaginaCampo(10, 0);
    QApplication::processEvents();
    ASSERT_NE(pagina(programa), nullptr);
    // `Campo` counts from 1, unlike `ActivaCampo` and `campoActual`, which count from 0.
    ControlDescriptor* celda = pagina(programa)->Campo(25);
    ASSERT_NE(celda, nullptr);
    celda->ReadValue();
    EXPECT_FALSE(celda->texto.empty()) << "page 310 shows the quota";

    EXPECT_TRUE(programa.Ejecuta(ID_FILE_SAVE));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(programa.Ejecuta(ID_FILE_CLOSE));
    EXPECT_EQ(programa.app().DameDocumento(), nullptr);

    programa.Reinicia();
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Patrimonio Ana")));
    // The earlier pointer belonged to the document that was closed, so it is fetched again.
    doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(pagina(programa), nullptr);
    EXPECT_EQ(pagina(programa)->DameNumeroPagina(), 301);
    EXPECT_EQ(doble(doc->Bloque(), RP::Posicion.en(RP::CuotaFinal)), cuota);
    EXPECT_STREQ(dynamic_cast<C714Doc*>(doc)->m_nombreDeclarante, "GARCIA LOPEZ, ANA");
    // Nothing else in the test follows, so this answer can only serve a question asked while
    // `programa` is being destroyed.
    programa.servicios.respuestasCaja = {IDNO};
}

TEST(PaginasPatrimonio, TheQuotaLimitCellsOfPage310OpenTheirDialogsFromTheirButton)
{
    ProgramaPrueba programa;
    ASSERT_TRUE(programa.Arranca(altaEnIndice(QStringLiteral("Patrimonio limite"), 772)));
    // Nine steps forward from page 301 lead to page 310.
    for (int k = 0; k < 9; ++k)
        ASSERT_TRUE(programa.Ejecuta(ID_PAGINA_SIGUIENTE));
    QApplication::processEvents();
    CPaginaPatrimonio* v = pagina(programa);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->DameNumeroPagina(), 310);

    for (int campo : {11, 19}) {
        SCOPED_TRACE(campo);
        // A click on the cell puts its editor there, with the "..." button at its right end.
        const Rectangulo r = v->Campo(campo)->rect;
        // The cell's rectangle is in page coordinates; subtracting the scroll position turns its
        // centre into a point of the view, which is what the mouse calls take.
        const QPoint centro = QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2) - v->posicionScroll();
        QTest::mouseMove(v, centro);
        QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, centro);
        QApplication::processEvents();
        ASSERT_EQ(v->campoActual(), campo - 1);
        // The page may have scrolled to show the whole cell.
        const QRect celda = QRect(r.left, r.top, r.right - r.left, r.bottom - r.top).translated(-v->posicionScroll());
        QAbstractButton* puntos = nullptr;
        // Other cells may have a "..." button too, so a match must also be visible and overlap
        // this cell.
        for (QAbstractButton* b : v->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text() == QStringLiteral("...") && b->geometry().intersects(celda))
                puntos = b;
        ASSERT_NE(puntos, nullptr) << "the cell has its button";
        int abiertos = 0;
        // Cancelling inside the handler ends the modal dialog, which lets the click below return.
        // The counter starts at 0 for each cell, so the check demands exactly one dialog per
        // click.
        programa.CuandoModal<CDialogoDeclarado>([&abiertos](CDialogoDeclarado& d) {
            ++abiertos;
            d.OnCancel();
        });
        puntos->click();
        QApplication::processEvents();
        EXPECT_EQ(abiertos, 1) << "the button opens the cell's dialog";
    }
}

TEST(PaginasPatrimonio, ClosingTheQuotaLimitCellsOfPage310MovesTheEditorOnFromAnyField)
{
    ProgramaPrueba programa;
    ASSERT_TRUE(programa.Arranca(altaEnIndice(QStringLiteral("Patrimonio cierre"), 772)));
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr);
    unsigned char* b = doc->Bloque();
    ASSERT_NO_FATAL_FAILURE(escribe(programa, 4, 6, "300000000"));  // a deposit: a net wealth

    // The Ceuta and Melilla share typed on page 310 and not yet stored when the first flag of
    // page 301 closes the joint-limit cells: the editor, alone on its field, stores it.
    programa.marco()->OnIrAPaginaCampo(10, 21);
    QApplication::processEvents();
    CPaginaPatrimonio* v = pagina(programa);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->DameNumeroPagina(), 310);
    QApplication::setActiveWindow(programa.marco());
    v->ActivaCampo(21);
    QApplication::processEvents();
    ASSERT_NE(v->editor(), nullptr);
    // The cells must start open, otherwise finding them read-only later would prove nothing.
    ASSERT_FALSE(v->Campo(11)->SoloLectur);
    // Typed without the Tab that `escribe` sends, so the amount stays in the editor; the next
    // check confirms that the block still holds 0.
    QTest::keyClicks(v->editor(), QStringLiteral("1000000"));
    ASSERT_EQ(doble(b, RP::Posicion.en(RP::PatrimonioBonificable)), 0);

    // Writing the flag straight into the block avoids a visit to page 301, which would take the
    // editor off page 310 before the cells close.
    b[P1::Posicion.en(P1::PrimeraMarca)] = 1;
    doc->entorno().ActualizaVistas(HINT_VALORES);
    QApplication::processEvents();
    EXPECT_TRUE(v->Campo(11)->SoloLectur && v->Campo(19)->SoloLectur);
    EXPECT_EQ(doble(b, RP::Posicion.en(RP::PatrimonioBonificable)), 1000000) << "the typed amount is stored";
    EXPECT_GT(doble(b, RP::Posicion.en(RP::Bonificacion)), 0) << "and calculated";
    ASSERT_NE(v->editor(), nullptr);
    // Index 21 is the field the amount was typed in, so the editor has stayed where it was.
    EXPECT_EQ(v->campoActual(), 21) << "no other field is open";
    programa.servicios.respuestasCaja = {IDNO};
}

TEST(PaginasPatrimonio, TheTaxOfficesAndTheMonthOfPage301AreChosenFromTheirListsAndTheCheckFindsThem)
{
    ProgramaPrueba programa;
    ASSERT_TRUE(programa.Arranca(altaEnIndice(QStringLiteral("Patrimonio oficinas"), 772)));
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr);
    const unsigned char* b = doc->Bloque();
    // Typed codes bring their names: the delegation's, then an administration under it.
    ASSERT_NO_FATAL_FAILURE(escribe(programa, 1, 3, "28"));
    // The administration's code is looked up under the delegation, so 28 has to be in place before
    // 601.
    ASSERT_NO_FATAL_FAILURE(escribe(programa, 1, 4, "601"));
    EXPECT_EQ(texto(b, P1::Posicion.en(P1::Delegacion), 6), "MADRID");
    EXPECT_EQ(texto(b, P1::Posicion.en(P1::Administracion), 13), "MADRID-CENTRO");
    EXPECT_TRUE(std::find(programa.mensajes().begin(), programa.mensajes().end(), "100R128") ==
                programa.mensajes().end());

    // The first letter of the delegation, of the administration under it, and of the month.
    ASSERT_NO_FATAL_FAILURE(escribe(programa, 1, 1, "v"));
    ASSERT_NO_FATAL_FAILURE(escribe(programa, 1, 2, "g"));
    // Both JUNIO and JULIO begin with this letter; the earlier month is the one expected.
    ASSERT_NO_FATAL_FAILURE(escribe(programa, 1, 38, "j"));
    // Choosing by name must also replace the codes typed before: 28 becomes 46 and 601 becomes
    // 603.
    EXPECT_EQ(texto(b, P1::Posicion.en(P1::CodigoDelegacion), 2), "46");
    EXPECT_EQ(texto(b, P1::Posicion.en(P1::Delegacion), 8), "VALENCIA");
    EXPECT_EQ(texto(b, P1::Posicion.en(P1::CodigoAdministracion), 3), "603");
    EXPECT_EQ(texto(b, P1::Posicion.en(P1::Administracion), 6), "GANDIA");
    EXPECT_EQ(texto(b, P1::Posicion.en(P1::MesFirma), 6), "JUNIO ");

    std::vector<std::string> hallazgos;
    programa.CuandoModal<CDlgAvisosErrores>([&hallazgos](CDlgAvisosErrores& avisos) {
        CGridCtrl* rejilla = avisos.rejilla();
        // Row 0 is left out and column 0 supplies the key of each finding. Without a grid the loop
        // doesn't run, and the emptiness check below fails.
        for (int r = 1; rejilla && r < rejilla->GetRowCount(); ++r)
            hallazgos.push_back(rejilla->GetItemText(r, 0));
        avisos.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(programa.Ejecuta(ID_ESTADO_DECLARACION));
    // This also gives the next check its weight, since an empty list would lack WIN001 and WIN002
    // whatever the offices were.
    EXPECT_FALSE(hallazgos.empty()) << "a declaration with no NIF has findings";
    for (const char* clave : {"WIN001", "WIN002"})
        EXPECT_TRUE(std::find(hallazgos.begin(), hallazgos.end(), clave) == hallazgos.end()) << clave;
    programa.servicios.respuestasCaja = {IDNO};
}
