/*
 * Exercises the dialog where an activity is chosen from two parallel lists, codes and
 * descriptions, with a third list of epigraphs. A test sets the mode, the language tables and the
 * initial activity or key before Create, then moves through the lists and checks that both stay on
 * the same row. The chosen activity's data is loaded on OK, so its pointers are null before that
 * and after Cancel. Consulting loads it only for as long as the module dialog runs.
 */
#include "catalogoprueba.h"

#include <dialogs/actividades/cdlgdatosactividad.h>
#include <dialogs/actividades/cdlgselactividad.h>
#include <dialogs/actividades/clistamodulos.h>

#include <platform/ui/constantes.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// `palabra` carries the mode in its second byte, so 0x0301 is mode 3. The initial activity can be
// given by id or by key; the tests pass 0 or an empty string for the one they do not use.
std::unique_ptr<CDlgSelActividad> abre(CatalogoPrueba& f, std::int32_t palabra, std::int32_t id,
                                       const std::string& clave)
{
    auto d = std::make_unique<CDlgSelActividad>(f.contexto);
    d->PonModo(palabra);
    d->PonTablas(TablasActividades::DeIdioma('e'));
    d->PonInicial(id, clave);
    d->Create();
    // Lets queued events run, so the lists are settled before a test looks at them.
    QApplication::processEvents();
    return d;
}

// A dash stands for no current row, which makes a comparison fail with readable text instead of
// dereferencing null.
std::string actual(QListWidget* l) { return l->currentItem() ? l->currentItem()->text().toStdString() : "-"; }

TEST(CDlgSelActividad, KeyPreselectsTheActivityAndTheEpigraphDifferingOnlyInItsSeparator)
{
    CatalogoPrueba f;
    // "647.3" finds "647 3" and "648-3" finds "648.3", since only the separator differs. "647.9"
    // has no epigraph of its own, so 647.1 is highlighted, the activity still being found.
    const struct {
        const char* clave;
        const char* epigrafe;
    } casos[] = {{"647.3", "647 3"}, {"648-3", "648.3"}, {"647.9", "647.1"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clave);
        auto d = abre(f, 0x0301, 0, c.clave);

        EXPECT_EQ(actual(d->listaCodigos()), "647.1");
        // Row n of both lists is the same activity; the rest of the dialog depends on this
        // pairing.
        EXPECT_EQ(d->listaActividades()->currentRow(), d->listaCodigos()->currentRow());
        EXPECT_EQ(actual(d->listaEpigrafes()), c.epigrafe);
        EXPECT_EQ(d->GetDlgItemText(494), "Venta de alimentos y bebidas con vendedor.");

        d->OnOK();

        EXPECT_EQ(d->codigoFin(), IDOK);
        ASSERT_NE(d->datos().DameIdIae(), nullptr);
        EXPECT_EQ(*d->datos().DameIdIae(), 7);
        EXPECT_STREQ(d->datos().DameEpigrafe(), c.epigrafe);
    }
}

// Without an activity or a key, the first row is highlighted and OK chooses it; a key that finds no
// activity highlights nothing, and OK then chooses nothing. Down or Up in a list with no row
// highlighted highlights its first row in both lists. The dialog opens with the codes' list, its
// first tab stop, taking the keys.
TEST(CDlgSelActividad, WithoutAKeyTheFirstRowIsHighlightedAndAKeyThatFindsNothingHighlightsNothing)
{
    CatalogoPrueba f;
    const struct {
        const char* clave;
        bool primera;
    } casos[] = {{"", true}, {" ", false}, {"Z", false}};
    for (const auto& c : casos) {
        for (const int tecla : {0, int(Qt::Key_Down), int(Qt::Key_Up)}) {
            // The arrows matter only when no row is highlighted, so the case that starts on the
            // first row is run without them.
            if (c.primera && tecla)
                continue;
            SCOPED_TRACE(std::string("key \"") + c.clave + "\", arrow " + std::to_string(tecla));
            auto d = abre(f, 0x0301, 0, c.clave);
            d->show();
            QApplication::processEvents();
            ASSERT_EQ(d->focusWidget(), d->listaCodigos());
            // Each row carries its activity id as user data. It is read before OK to compare with
            // what gets loaded.
            const std::int32_t primera = d->listaCodigos()->item(0)->data(Qt::UserRole).toInt();
            const bool resaltada = c.primera || tecla != 0;
            if (tecla) {
                QTest::keyClick(d->listaCodigos(), Qt::Key(tecla));
                QApplication::processEvents();
            }

            // The selection is counted, not just the current row, because a Qt list can have a
            // current row that is not highlighted.
            EXPECT_EQ(d->listaCodigos()->selectedItems().size(), resaltada ? 1 : 0);
            EXPECT_EQ(d->listaActividades()->selectedItems().size(), resaltada ? 1 : 0);
            if (resaltada) {
                EXPECT_EQ(d->listaCodigos()->currentRow(), 0);
                EXPECT_EQ(d->listaActividades()->currentRow(), 0);
            }

            d->OnOK();

            // OK closes with IDOK even when nothing was chosen, so a caller has to test the
            // activity id for null.
            EXPECT_EQ(d->codigoFin(), IDOK);
            if (resaltada) {
                ASSERT_NE(d->datos().DameIdIae(), nullptr);
                EXPECT_EQ(*d->datos().DameIdIae(), primera);
            } else {
                EXPECT_EQ(d->datos().DameIdIae(), nullptr) << "nothing chosen";
            }
        }
    }
}

// Mode 5 works with keys alone: the epigraph list is hidden, the heading changes and the epigraph
// loaded is an empty string.
TEST(CDlgSelActividad, KeyModeHidesTheEpigraphs)
{
    CatalogoPrueba f;
    auto d = abre(f, 0x0501, 0, "1");

    EXPECT_TRUE(d->listaEpigrafes()->isHidden());
    EXPECT_EQ(d->GetDlgItemText(349), "Clave:");
    EXPECT_EQ(d->GetDlgItemText(506), "");
    EXPECT_EQ(d->listaCodigos()->count(), 1);
    d->OnOK();
    ASSERT_NE(d->datos().DameIdIae(), nullptr);
    EXPECT_EQ(*d->datos().DameIdIae(), 10);
    EXPECT_STREQ(d->datos().DameEpigrafe(), "");
}

TEST(CDlgSelActividad, ConsultOnlyInTheModesWithAModuleDialog)
{
    CatalogoPrueba f;
    for (int modo = 0; modo <= 7; ++modo) {
        // Builds the mode word: the mode goes in the second byte and 1 in the low one. Only modes
        // 1 to 3 enable the consult button, and those are the modes the consult test below opens.
        auto d = abre(f, (modo << 8) | 1, 0, "");
        EXPECT_EQ(d->GetDlgItem(357)->isEnabled(), modo >= 1 && modo <= 3) << modo;
    }
}

TEST(CDlgSelActividad, InitialActivityNotOfferedLeavesNoRowUnlessADescriptionBeginsLikeIt)
{
    CatalogoPrueba f;
    auto d = abre(f, 0x0301, 8, "");
    EXPECT_TRUE(d->listaCodigos()->selectedItems().empty());
    EXPECT_TRUE(d->listaActividades()->selectedItems().empty());
    d->OnOK();
    EXPECT_EQ(d->datos().DameIdIae(), nullptr);

    // Adds an activity with another id whose description matches the beginning of the one looked
    // for. The same initial id 8 now lands on this row.
    f.Ejecuta("INSERT INTO IAEMOD_E VALUES(11, '999.9', 'NUECES, VENTA AL POR MAYOR', 0, 0, 1, 0, 0, 0, 0);");
    // A new dialog is needed for its lists to be filled with the added row.
    d = abre(f, 0x0301, 8, "");
    EXPECT_EQ(actual(d->listaActividades()), "NUECES, VENTA AL POR MAYOR");
    EXPECT_EQ(actual(d->listaCodigos()), "999.9");
}

TEST(CDlgSelActividad, EnteringAListSortsBothByItsColumnKeepingTheActivity)
{
    CatalogoPrueba f;
    auto d = abre(f, 0x0301, 9, "");
    ASSERT_EQ(actual(d->listaCodigos()), "659.4");
    EXPECT_EQ(d->listaResaltada(), 337);

    d->OnSetFocusActividad();
    // Picking the row also reorders both lists by description: the activity in row 1 moves to row
    // 0 and its code moves with it.
    d->listaActividades()->setCurrentRow(1);  // "Comercio de alimentación" in code order

    EXPECT_EQ(d->listaResaltada(), 341);
    EXPECT_EQ(d->listaActividades()->item(0)->text().toStdString(), "Comercio de alimentación");
    EXPECT_EQ(d->listaActividades()->item(1)->text().toStdString(), "Ñame, cultivo");
    EXPECT_EQ(actual(d->listaActividades()), "Comercio de alimentación");
    EXPECT_EQ(actual(d->listaCodigos()), "647.1");
    // The heading of the list in use is black and the other one grey.
    EXPECT_EQ(d->item<QLabel>(352)->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(d->item<QLabel>(349)->palette().color(QPalette::WindowText), QColor(126, 126, 126));
}

TEST(CDlgSelActividad, TheActivityPickedStaysPickedWhenAnotherSharesItsDescription)
{
    CatalogoPrueba f;
    // Two activities now share one description, so finding the row again by its text after sorting
    // would be ambiguous.
    f.Ejecuta("INSERT INTO IAEMOD_E VALUES(12, '650.1', 'Comercio de alimentación', 0, 0, 1, 0, 0, 0, 0);");
    auto d = abre(f, 0x0301, 9, "");
    int fila = -1;
    // The row is looked up by code, because its position depends on what else the catalogue holds.
    for (int r = 0; r < d->listaCodigos()->count(); ++r)
        if (d->listaCodigos()->item(r)->text() == QStringLiteral("650.1"))
            fila = r;
    ASSERT_GE(fila, 0);

    d->OnSetFocusActividad();
    d->listaActividades()->setCurrentRow(fila);  // the second "Comercio de alimentación", in code order

    EXPECT_EQ(actual(d->listaActividades()), "Comercio de alimentación");
    EXPECT_EQ(actual(d->listaCodigos()), "650.1") << "not the first activity with that description";
}

// More rows than an 8-bit position can reach: both lists still move together to the last ones.
TEST(CDlgSelActividad, BarsMoveBothListsOverAnyNumberOfRows)
{
    CatalogoPrueba f;
    std::string sql;
    for (int i = 0; i < 400; ++i)
        sql += "INSERT INTO IAEMOD_E VALUES(" + std::to_string(1000 + i) + ", '" + std::to_string(100000 + i) +
               "', 'Actividad " + std::to_string(1000 + i) + "', 0, 0, 1, 0, 0, 0, 0);";
    f.Ejecuta(sql);
    auto d = abre(f, 0x0301, 0, "");
    const int rango = d->rangoDesplazamiento();
    // Guards the test's purpose: with a range of 255 or less, a position cut to eight bits would
    // go unnoticed.
    ASSERT_GT(rango, 255);
    // Returns the common top position, after checking that both lists agree on it.
    auto arriba = [&] {
        EXPECT_EQ(d->listaCodigos()->verticalScrollBar()->value(), d->listaActividades()->verticalScrollBar()->value());
        return d->listaCodigos()->verticalScrollBar()->value();
    };

    d->OnVScroll(SB_BOTTOM, 0);
    EXPECT_EQ(arriba(), rango);
    // Already at the end, so one more line has to stay there.
    d->OnVScroll(SB_LINEDOWN, 0);
    EXPECT_EQ(arriba(), rango);
    d->OnVScroll(SB_PAGEUP, 0);
    // A page is a fifth of the range, in integer division.
    EXPECT_EQ(arriba(), rango - rango / 5);
    d->OnVScroll(SB_THUMBTRACK, 300);
    EXPECT_EQ(arriba(), 300);
    // Dragging moves the lists as it goes, so the final position message is ignored: they stay at
    // 300 and do not jump to 5.
    d->OnVScroll(SB_THUMBPOSITION, 5);
    EXPECT_EQ(arriba(), 300);
    d->OnVScroll(SB_TOP, 0);
    d->OnVScroll(SB_LINEUP, 0);
    EXPECT_EQ(arriba(), 0);
    d->listaActividades()->verticalScrollBar()->setValue(42);  // the wheel over one list
    EXPECT_EQ(arriba(), 42);
    auto* barra = qobject_cast<QScrollBar*>(d->GetDlgItem(664));
    ASSERT_NE(barra, nullptr);
    // Working a scroll bar control directly moves the lists by the same fifth, and the other bar
    // follows.
    barra->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(arriba(), 42 + rango / 5);
    EXPECT_EQ(qobject_cast<QScrollBar*>(d->GetDlgItem(648))->value(), 42 + rango / 5);
}

/// Records the module dialog that "Consultar" runs instead of showing it.
class SeleccionConsulta : public CDlgSelActividad {
public:
    using CDlgSelActividad::CDlgSelActividad;
    // Creates the dialog instead of running it modally, notes what it shows and ends it with IDOK.
    // Create has to come first, since the rows and texts are read from its controls. A count of -1
    // means the dialog lacks that list, as opposed to having an empty one.
    void EjecutaDatosActividad(CDialog& dialogo) override
    {
        dialogo.Create();
        auto& d = dynamic_cast<CDlgDatosActividad&>(dialogo);
        ejecutado = dialogo.plantilla().id;
        filasIrpf = d.listaIrpf() ? d.listaIrpf()->count() : -1;
        filasIva = d.listaIva() ? d.listaIva()->count() : -1;
        epigrafe = dialogo.GetDlgItemText(datosactividad::EDIT_EPIGRAFE);
        dialogo.EndDialog(IDOK);
    }
    int ejecutado = 0;
    int filasIrpf = 0;
    int filasIva = 0;
    std::string epigrafe;
};

TEST(CDlgSelActividad, ConsultShowsTheModuleDialogOfTheModeAndForgetsTheLoad)
{
    CatalogoPrueba f;
    // Mode 3 opens dialog 67 with IRPF modules only, mode 1 opens 69 with IVA only, and mode 2
    // opens 1742 with both.
    const struct {
        std::int32_t palabra;
        int dialogo, filasIrpf, filasIva;
    } casos[] = {{0x0301, 67, 3, -1}, {0x0101, 69, -1, 2}, {0x0201, 1742, 3, 2}};
    for (const auto& c : casos) {
        SeleccionConsulta d(f.contexto);
        d.PonModo(c.palabra);
        d.PonTablas(TablasActividades::DeIdioma('e'));
        d.PonInicial(7, "647.1");
        d.Create();

        d.OnCommand(357);

        EXPECT_EQ(d.ejecutado, c.dialogo);
        EXPECT_EQ(d.filasIrpf, c.filasIrpf);
        EXPECT_EQ(d.filasIva, c.filasIva);
        EXPECT_EQ(d.epigrafe, "647.1");
        // The epigraph shown proves the activity was loaded for the consultation; afterwards the
        // id and the modules are gone again.
        EXPECT_EQ(d.datos().DameIdIae(), nullptr);
        EXPECT_EQ(d.datos().DameModulo(MODULOS_IRPF, 0), nullptr);
        EXPECT_EQ(d.codigoFin(), -1);  // the selection stays open
    }
}

TEST(CDlgSelActividad, CancelLoadsNothing)
{
    CatalogoPrueba f;
    // Activity 7 is given from the start, yet after Cancel nothing of it has been loaded.
    auto d = abre(f, 0x0201, 7, "");
    d->OnCancel();
    EXPECT_EQ(d->codigoFin(), IDCANCEL);
    EXPECT_EQ(d->datos().DameIdIae(), nullptr);
}

}  // namespace
