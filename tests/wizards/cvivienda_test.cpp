// The housing sheet: the days of ownership against the row's maximum, the checks of page 1795
// against page 1789 at Aceptar (also when page 1795 was never shown), the financing rule and the
// holder filter of page 1789, the computed table, and what Aceptar and Cancelar hand back.
#include "entornoasistente.h"

#include <calc/bloquedatos100.h>
#include <controls/ceditex.h>
#include <core/cmensajedlg.h>
#include <platform/ui/constantes.h>
#include <wizards/cvivienda.h>
#include <wizards/cvivienda1.h>
#include <wizards/cvivienda2.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace DP = DatosPersonales;
namespace L = DatosLiquidacion;

namespace {

using Parte1 = std::array<unsigned char, kTamanoInversionVivienda>;
using Parte2 = std::array<unsigned char, kTamanoCompensacionVivienda>;

// The bytes are copied instead of casting the pointer, because a field inside a byte array need
// not be aligned for a double.
void ponDobleVivienda(unsigned char* p, double v) { std::memcpy(p, &v, sizeof v); }

double dobleVivienda(const unsigned char* p)
{
    // Reads through memcpy for the same alignment reason as ponDobleVivienda.
    double v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

/// Page 1789 row `r`: holder and the amount at `campo`.
void fila1(Parte1& p, int r, int titular, std::size_t campo = 0, double importe = 0)
{
    // A row of page 1789 takes 80 bytes and its first byte is the holder code. That is why a
    // `campo` of 0 can mean "no amount": offset 0 can never be an amount field.
    p[static_cast<std::size_t>(r) * 80] = static_cast<unsigned char>(titular);
    if (campo)
        ponDobleVivienda(p.data() + r * 80 + campo, importe);
}

/// Page 1795 row `r`: holder, interest, cadastral value and days.
void fila2(Parte2& p, int r, int titular, double intereses = 0, double catastral = 0, double dias = 0)
{
    // Rows of page 1795 have their own size, so the 80 bytes of the other page must not be used
    // here.
    unsigned char* f = p.data() + r * L::TamanoFilaVivienda;
    f[L::ViviendaCodigo] = static_cast<unsigned char>(titular);
    ponDobleVivienda(f + L::ViviendaIntereses, intereses);
    ponDobleVivienda(f + L::ViviendaValorCatastral, catastral);
    ponDobleVivienda(f + L::ViviendaDias, dias);
}

/// Types `texto` over what `campo` shows and leaves it for `siguiente`.
void Reescribe(QWidget* campo, const std::string& texto, QWidget* siguiente)
{
    campo->setFocus();
    QApplication::processEvents();
    // The old text is selected and erased first, since Teclea only sends keys and does not empty
    // the cell. With an empty `texto` the cell is left blank, which is how the tests clear a
    // value.
    qobject_cast<QLineEdit*>(campo)->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    Teclea(campo, texto, siguiente);
}

/// The family-unit view of a household whose holder cells take the declarant.
SituacionDialogo Declarante()
{
    SituacionDialogo s;
    s.declarante = true;
    return s;
}

// Holds a started, visible sheet over two parts. `primera` is the page it opens on: 0 for page
// 1789, 1 for page 1795. The sheet is given the address of the environment's document, so the
// EntornoAsistente must be declared first and outlive this object.
struct HojaVivienda {
    HojaVivienda(EntornoAsistente& e, int primera, const Parte1& p1, const Parte2& p2,
                 SituacionDialogo s = Declarante())
        : hoja("Vivienda habitual", nullptr, primera, nullptr, &e.documento, s, 0)
    {
        // The parts go in before Arranca and the window is activated last, because the cell checks
        // depend on real focus changes.
        hoja.PonPartes(p1.data(), p2.data());
        hoja.Arranca();
        Activa(&hoja);
    }
    QWidget* celda2(int id) { return hoja.pagina2()->Celda(id); }
    QWidget* celda1(int id) { return hoja.pagina1()->Celda(id); }
    double dias(int r)
    {
        // Reads the page's working data, which already holds an edit before Aceptar, and not
        // m_parte2, which the sheet hands back at the end.
        return dobleVivienda(hoja.pagina2()->trabajo() + r * L::TamanoFilaVivienda + L::ViviendaDias);
    }
    CVivienda hoja;
};

}  // namespace

TEST(CVivienda2, DaysAreCappedByTheRowsMaximumWhateverTheyHeldWhenThePageOpened)
{
    struct Caso {
        const char* nombre;
        int titular;
        const char* muerteDeclarante;
        double diasAntes;
        const char* tecleado;
        double diasDespues;
        const char* extra;  ///< extra text of "WIN077", null when none shows
    };
    // The year 2000 is a leap year, so a full row allows 366 days. A death on 30 June leaves
    // 31+29+31+30+31+30 = 182, so 200 typed days become 182 for holder 2, while holder 3 keeps
    // 366. The extra text carries the limit after a leading space.
    const Caso casos[] = {
        {"400 days in a new row", 2, "", 0, "400", 366, " 366"},
        {"200 days in a new row", 2, "", 0, "200", 200, nullptr},
        {"200 days in a row that had 150", 2, "", 150, "200", 200, nullptr},
        {"the declarant died on 30-06-2000", 2, "30062000", 0, "200", 182, " 182"},
        {"the declarant's death does not limit the spouse", 3, "30062000", 0, "366", 366, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EntornoAsistente e;
        // Copies the digits without the terminating null, so the bytes after the date stay as they
        // were; the empty string copies nothing.
        std::memcpy(e.documento.Bloque() + DP::FechaFallecimientoDeclarante, c.muerteDeclarante,
                    std::strlen(c.muerteDeclarante));
        Parte1 p1{};
        Parte2 p2{};
        fila2(p2, 0, c.titular, 0, 1000000, c.diasAntes);
        HojaVivienda h(e, 1, p1, p2);
        // The limit is applied when the focus leaves the days cell, so the text needs another cell
        // to go to.
        Reescribe(h.celda2(1338), c.tecleado, h.celda2(1333));
        EXPECT_EQ(h.dias(0), c.diasDespues);
        if (c.extra) {
            // ASSERT stops the test here if the list is not exactly one message, because the next
            // line reads element 0.
            ASSERT_EQ(e.mensajes.claves(), std::vector<std::string>{"WIN077"});
            EXPECT_EQ(e.mensajes.mostrados()[0].extra, c.extra);
        } else {
            EXPECT_TRUE(e.mensajes.claves().empty());
        }
    }
}

// The days and the cadastral value depend on each other. Typing 2500000 into a row without days
// fills in the row's maximum, 366 or 182 after the death on 30 June, and emptying the days sets
// the value back to 0.
TEST(CVivienda2, ACadastralValueFillsTheDaysAndNoDaysClearIt)
{
    for (const char* muerte : {"", "30062000"}) {
        SCOPED_TRACE(muerte);
        EntornoAsistente e;
        std::memcpy(e.documento.Bloque() + DP::FechaFallecimientoDeclarante, muerte, std::strlen(muerte));
        Parte1 p1{};
        Parte2 p2{};
        fila2(p2, 0, 2);
        HojaVivienda h(e, 1, p1, p2);
        Teclea(h.celda2(1318), "2500000", h.celda2(1338));
        // The first character is the terminating null for the empty date, so this picks 366
        // without a death and 182 with one.
        EXPECT_EQ(h.dias(0), *muerte ? 182 : 366);
        Reescribe(h.celda2(1338), "", h.celda2(1333));
        EXPECT_EQ(dobleVivienda(h.hoja.pagina2()->trabajo() + L::ViviendaValorCatastral), 0);
    }
}

TEST(CVivienda, AceptarChecksPage1795AgainstPage1789EvenUnvisited)
{
    struct Caso {
        const char* nombre;
        Parte1 p1;
        Parte2 p2;
        const char* clave;  ///< "" when the sheet closes
    };
    // Builds one case from short lists: each row of `filas1` is holder and amount at offset 24,
    // each row of `filas2` is holder, interest and cadastral value. The days are fixed at 366 so
    // that they never cause a message of their own.
    const auto caso = [](const char* nombre, std::vector<std::array<double, 2>> filas1,
                         std::vector<std::array<double, 3>> filas2, const char* clave) {
        Caso c{nombre, {}, {}, clave};
        for (std::size_t r = 0; r < filas1.size(); ++r)
            fila1(c.p1, static_cast<int>(r), static_cast<int>(filas1[r][0]), 24, filas1[r][1]);
        for (std::size_t r = 0; r < filas2.size(); ++r)
            fila2(c.p2, static_cast<int>(r), static_cast<int>(filas2[r][0]), filas2[r][1], filas2[r][2], 366);
        return c;
    };
    // Amounts are compared per person, and a common row (holder 1) gives each half. 2000000 in
    // common on page 1789 allows 1000000, and an equal interest passes. 2200000 in common on page
    // 1795 counts 1100000 against 1000000 and fails. The spouse's 200 is held against the spouse's
    // 100, whatever the declarant has left. Interest of 1000 fits the amount but still needs a
    // cadastral value.
    const Caso casos[] = {
        caso("declarant within page 1789's amount", {{2, 1000000}}, {{2, 900000, 5000000}}, ""),
        caso("declarant above page 1789's amount", {{2, 1000000}}, {{2, 1200000, 5000000}}, "100V146"),
        caso("a common row on page 1789 counts half", {{1, 2000000}}, {{2, 1000000, 5000000}}, ""),
        caso("a common row on page 1795 counts half", {{2, 1000000}}, {{1, 2200000, 5000000}}, "100V146"),
        caso("the spouse above", {{2, 1000000}, {3, 100}}, {{3, 200, 5000000}}, "100V146"),
        caso("a child's row counts for nobody", {}, {{4, 5000000, 5000000}}, ""),
        caso("interest without cadastral value", {{2, 1000000}}, {{2, 1000, 0}}, "WIN081"),
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EntornoAsistente e;
        // Opens on page 1789 and never switches, so the checks at Aceptar have to work from data
        // of a page that was not shown.
        HojaVivienda h(e, 0, c.p1, c.p2);
        h.hoja.OnBoton(ID_ASISTENTE_ACEPTAR);
        if (*c.clave) {
            // Comparing the whole list also proves that a single message is shown for the failing
            // sheet.
            EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{c.clave});
            EXPECT_EQ(h.hoja.codigoFin(), -1) << "the sheet stays open";
        } else {
            EXPECT_TRUE(e.mensajes.claves().empty());
            EXPECT_EQ(h.hoja.codigoFin(), IDOK);
        }
    }
}

TEST(CVivienda, AceptarHandsBackTheEditsAndCancelarLeavesThePartsAsTheyCame)
{
    for (const bool acepta : {true, false}) {
        SCOPED_TRACE(acepta ? "Aceptar" : "Cancelar");
        EntornoAsistente e;
        Parte1 p1{};
        Parte2 p2{};
        fila1(p1, 0, 2, 24, 1000000);
        fila2(p2, 0, 2, 0, 3000000, 366);
        HojaVivienda h(e, 0, p1, p2);
        // Replaces the 1000000 stored at offset 24 of the first row; cell 1291 edits that field.
        Reescribe(h.celda1(1291), "1500000", h.celda1(1295));
        // Page 1795 must be the active one before its cells can take the focus and the keys.
        h.hoja.SetActivePage(1);
        Teclea(h.celda2(1311), "400000", h.celda2(1317));
        if (acepta) {
            // The edits pass the checks: interest of 400000 is below the 1500000 just typed, and
            // the cadastral value of 3000000 is present.
            h.hoja.OnBoton(ID_ASISTENTE_ACEPTAR);
            EXPECT_EQ(h.hoja.codigoFin(), IDOK);
            EXPECT_EQ(dobleVivienda(h.hoja.m_parte1.data() + 24), 1500000);
            EXPECT_EQ(dobleVivienda(h.hoja.m_parte2.data() + L::ViviendaIntereses), 400000);
        } else {
            h.hoja.BotonEstandar(IDCANCEL)->click();
            EXPECT_EQ(h.hoja.codigoFin(), IDCANCEL);
            // Both parts are compared whole, so an edit that leaked into any row would show up,
            // not just one in the cells typed here.
            EXPECT_EQ(std::memcmp(h.hoja.m_parte1.data(), p1.data(), p1.size()), 0);
            EXPECT_EQ(std::memcmp(h.hoja.m_parte2.data(), p2.data(), p2.size()), 0);
        }
    }
}

TEST(CVivienda2, TheTableIsComputedFromPage1789sEditsWithoutTouchingTheDeclaration)
{
    EntornoAsistente e;
    // A copy of the whole declaration block, taken before the sheet exists, to prove at the end
    // that computing the table wrote nothing into it.
    const std::vector<unsigned char> antes(e.documento.Bloque(), e.documento.Bloque() + e.documento.TamanioBloque());
    Parte1 p1{};
    Parte2 p2{};
    fila2(p2, 0, 2, 0, 1000000, 366);
    HojaVivienda h(e, 0, p1, p2);
    h.hoja.pagina1()->Celda(1303)->setFocus();
    // Page 1789 starts empty, so the key "d" enters the holder first; the amount cells of a row
    // without a holder code are disabled.
    QTest::keyClicks(h.hoja.pagina1()->Celda(1303), QStringLiteral("d"));
    Teclea(h.celda1(1291), "1000000", h.celda1(1295));
    h.hoja.SetActivePage(1);
    QApplication::processEvents();
    h.hoja.pagina2()->CalculaCompensacion();
    // trabajo() starts at the housing rows, while the table's constant counts from the same base
    // as FilasVivienda, so the difference gives the table's place inside the working data.
    const unsigned char* tabla = h.hoja.pagina2()->trabajo() + (L::HojaVivienda - L::FilasVivienda);
    // The table is laid out in groups, the joint column first; skipping one group reaches the
    // declarant's, where 15 % of 1000000 gives 150000.
    EXPECT_EQ(dobleVivienda(tabla + L::TamanoGrupoVivienda + L::HojaDeduccionAplicada), 150000)
        << "15 % of the own-funds investment typed on page 1789";
    for (int l = 0; l < 5; ++l)
        EXPECT_EQ(dobleVivienda(tabla + 8 * l), 0) << "no joint column without spouse or children";
    EXPECT_EQ(std::memcmp(antes.data(), e.documento.Bloque(), antes.size()), 0);
}

TEST(CVivienda1, OutsideFinancingAndOwnFundsExcludeEachOther)
{
    EntornoAsistente e;
    Parte1 p1{};
    Parte2 p2{};
    fila1(p1, 0, 2);
    HojaVivienda h(e, 0, p1, p2);
    QWidget* ajena = h.celda1(1280);
    QWidget* propia = h.celda1(1291);
    EXPECT_TRUE(ajena->isEnabled());
    EXPECT_TRUE(propia->isEnabled());
    ajena->setFocus();
    // The keys are sent without leaving the cell, so the other cell has to react to the text
    // change and not to the loss of focus. Erasing the text must enable it again in the same way.
    QTest::keyClicks(ajena, QStringLiteral("5000"));
    EXPECT_FALSE(propia->isEnabled()) << "at once, on the text change";
    qobject_cast<QLineEdit*>(ajena)->selectAll();
    QTest::keyClick(ajena, Qt::Key_Backspace);
    EXPECT_TRUE(propia->isEnabled());
    for (int id : {1282, 1287, 1293})
        EXPECT_FALSE(h.celda1(id)->isEnabled()) << "a holder without code: " << id;
}

TEST(CVivienda1, ClearingAHolderClearsItsAccountsAndAOnePersonViewHalvesTheCommonRow)
{
    EntornoAsistente e;
    Parte1 p1{};
    Parte2 p2{};
    // Row 0 is common with 1000 and 600, row 1 is the declarant's with 300, row 2 the spouse's
    // with 500. Byte 48 is account data, given different values so that a row that moved or was
    // cleared can be told apart.
    fila1(p1, 0, 1, 8, 1000);
    ponDobleVivienda(p1.data() + 40, 600);
    p1[48] = 7;
    fila1(p1, 1, 2, 8, 300);
    p1[80 + 48] = 9;
    fila1(p1, 2, 3, 8, 500);
    {
        HojaVivienda h(e, 0, p1, p2);
        h.celda1(1322)->setFocus();
        // Deleting the holder of the second row empties that row and closes the gap, so the
        // spouse's row takes its place and the third becomes free.
        QTest::keyClick(h.celda1(1322), Qt::Key_Delete);
        const unsigned char* t = h.hoja.pagina1()->trabajo();
        EXPECT_EQ(t[80], 3) << "the spouse's row moved up";
        EXPECT_EQ(dobleVivienda(t + 80 + 8), 500);
        EXPECT_EQ(t[80 + 48], 0) << "the cleared row's account data went";
        EXPECT_EQ(t[160], 0);
    }
    // The spouse's own view keeps the rows that concern the spouse and shows them under holder 2.
    // The common 1000 and 600 become 500 and 300, the spouse's 500 stays whole, and the
    // declarant's row drops out, leaving two rows.
    SituacionDialogo conyuge;
    conyuge.vistaPersona = 3;
    conyuge.otrosTitulares = 1;
    conyuge.conyuge = true;
    HojaVivienda h(e, 0, p1, p2, conyuge);
    const unsigned char* t = h.hoja.pagina1()->trabajo();
    EXPECT_EQ(t[0], 2);
    EXPECT_EQ(dobleVivienda(t + 8), 500);
    EXPECT_EQ(dobleVivienda(t + 40), 300);
    EXPECT_EQ(t[48], 7) << "the account data are not halved";
    EXPECT_EQ(t[80], 2) << "the spouse's own row, shown as declarant";
    EXPECT_EQ(dobleVivienda(t + 80 + 8), 500);
    EXPECT_EQ(t[160], 0) << "the declarant's row is not shown";
    EXPECT_FALSE(h.celda1(1280)->isEnabled());
    h.hoja.OnBoton(ID_ASISTENTE_ACEPTAR);
    // The parts must keep the full amounts: writing this view back would lose the declarant's row
    // and half of the common one.
    EXPECT_EQ(std::memcmp(h.hoja.m_parte1.data(), p1.data(), p1.size()), 0) << "nothing can be stored";
}

// Offscreen images of both pages for review (build/imagenes/asistentes/vivienda-N.png); no text cut.
TEST(CVivienda, BothPagesShowWholeInCastellano)
{
    EntornoAsistente e;
    Parte1 p1{};
    Parte2 p2{};
    fila1(p1, 0, 2, 24, 1000000);
    fila2(p2, 0, 2, 300000, 2000000, 366);
    HojaVivienda h(e, 0, p1, p2);
    const QString carpeta = QStringLiteral(NV_BINARY_DIR "/imagenes/asistentes");
    // QPixmap::save does not create folders, so the path is made first.
    QDir().mkpath(carpeta);
    for (int pagina : {0, 1}) {
        h.hoja.SetActivePage(pagina);
        QApplication::processEvents();
        EXPECT_TRUE(h.hoja.grab().save(carpeta + QStringLiteral("/vivienda-%1.png").arg(pagina + 1)));
        for (const QLabel* l : h.hoja.GetPage(pagina)->findChildren<QLabel*>()) {
            if (l->text().isEmpty())
                continue;
            // The text is wrapped at the label's own width, so only the height can reveal a cut;
            // one pixel of difference is tolerated.
            const QSize necesita =
                l->fontMetrics().boundingRect(l->rect(), l->alignment() | Qt::TextWordWrap, l->text()).size();
            EXPECT_LE(necesita.height(), l->height() + 1) << l->text().toStdString();
        }
    }
}
