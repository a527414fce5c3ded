// The farm product yield dialogs: net yields rounded to whole units, the totals, the notes, and
// the indices that OK clears.
#include <tests/common/ventanaactiva.h>
#include <tests/controls/entornoedits.h>

#include <dialogs/modulos/aperturamodulos.h>
#include <dialogs/modulos/cdlgproducto.h>

#include <calc/bloquedatos100.h>
#include <controls/cdoubleedit.h>
#include <controls/cmodulosedit.h>
#include <platform/ui/constantes.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

namespace E5 = DatosApartadoE5;
namespace BP = DatosApartadoE5::BloqueProductos;

// Opens a product dialog with its fixed indices already in place, as the edit that normally calls
// it would hand them over. The constructor does everything, Create included, so what a test sets
// afterwards reaches a dialog that is already open. `entorno` comes first so that it outlives the
// dialog.
struct DialogoDeProducto {
    EntornoEdits entorno;
    std::unique_ptr<CDlgProducto> d;

    DialogoDeProducto(DialogoProducto tipo, int clase, std::int32_t actividad, double fijo)
        : d(CreaDialogoProducto(tipo))
    {
        d->Clase = clase;
        d->TipoActividad = actividad;
        // The class of the edit knows which cells hold the fixed index for this kind of dialog, so
        // the tests need no offsets of their own. They are written before Create, which then opens
        // with them.
        for (std::size_t o : CModulosEdit::CeldasIndiceFijo(tipo))
            d->PonDato(o, fijo);
        d->Create();
    }
    void Pon(int id, const std::string& texto)
    {
        // The exit handler is called by hand, since setting the text moves no focus and the yields
        // are worked out on leaving a box.
        CDoubleEdit* e = d->Edicion(id);
        ASSERT_NE(e, nullptr) << id;
        e->PonTexto(texto);
        e->SetModify(1);
        e->GuardaDato();
        d->OnSalidaCampo(id);
    }
    std::string Texto(int id) const { return d->Edicion(id) ? d->Edicion(id)->Texto() : "?"; }
};

}  // namespace

TEST(DialogosProducto, TheNetYieldIsIncomeByIndexRoundedToWholeUnits)
{
    DialogoDeProducto resto(DialogoProducto::RestoProductos, 4, 0, 0.26);
    resto.Pon(1809, "1001");
    EXPECT_EQ(resto.Texto(877), "260") << "260.26";
    resto.Pon(1811, "100");
    // The second row has no fixed index, so its index is typed, with a decimal comma: 100 x 0.5 =
    // 50, and the total is 260 + 50 = 310.
    resto.Pon(701, "0,5");
    EXPECT_EQ(resto.Texto(933), "50");
    EXPECT_EQ(resto.Texto(1018), "310");
    EXPECT_FALSE(resto.d->Edicion(655)->isEnabled()) << "the fixed index";
    EXPECT_TRUE(resto.d->Edicion(701)->isEnabled());

    DialogoDeProducto porcino(DialogoProducto::PorcinoAvicultura, 1, 0, 0.13);
    porcino.Pon(800, "50");
    // 50 x 0.13 = 6.5. Rounding to even would give 6, so this case tells the two rules apart.
    EXPECT_EQ(porcino.Texto(566), "7") << "6.5 rounds away from zero";

    DialogoDeProducto tierras(DialogoProducto::RestoProductosTierras, 3, 0, 0.26);
    tierras.Pon(1413, "1000");
    tierras.Pon(1815, "2000");
    EXPECT_EQ(tierras.Texto(1422), "260");
    EXPECT_EQ(tierras.Texto(1022), "520");
    // The total joins both groups of land: 1000 x 0.26 + 2000 x 0.26 = 260 + 520.
    EXPECT_EQ(tierras.Texto(1018), "780");
}

TEST(DialogosProducto, OkClearsTheIndexOfEveryRowWithoutYield)
{
    DialogoDeProducto t(DialogoProducto::PorcinoAvicultura, 1, 0, 0.13);
    // Row 1 gets an index and no income, row 2 an income of 100, and row 0 nothing but its fixed
    // index. After OK the index survives in row 2 alone, the one with a yield.
    t.Pon(779, "0,05");
    t.Pon(1869, "100");
    t.d->OnOK();
    EXPECT_EQ(t.d->codigoFin(), 1);
    EXPECT_EQ(t.d->Dato(BP::fila(0, 1) + E5::ProductoIndice), 0) << "an index without income";
    EXPECT_EQ(t.d->Dato(BP::fila(0, 0) + E5::ProductoIndice), 0) << "the fixed index of a row without income";
    EXPECT_DOUBLE_EQ(t.d->Dato(BP::fila(0, 2) + E5::ProductoIndice), 0.13);
}

// OK by its mnemonic while the caret is still in the income just typed takes the focus first, so the
// income's box works out its row: the net yield and the total stored match the income.
TEST(DialogosProducto, OkWithTheFocusStillInATypedIncomeStoresItsYield)
{
    DialogoDeProducto t(DialogoProducto::RestoProductos, 4, 0, 0.26);
    t.d->show();
    ASSERT_TRUE(ActivaVentana(*t.d));
    CDoubleEdit* ingreso = t.d->Edicion(1809);
    ingreso->setFocus();
    // Only keys are sent, so the yield checked below exists only if OK makes the income box lose
    // the focus before the dialog closes.
    QTest::keyClicks(ingreso, QStringLiteral("1001"));
    ASSERT_EQ(QApplication::focusWidget(), ingreso);
    QTest::keyClick(ingreso, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(t.d->codigoFin(), IDOK);
    EXPECT_DOUBLE_EQ(t.d->Dato(BP::fila(0, 0) + E5::ProductoRendimiento), 260) << "1001 x 0.26, rounded";
    EXPECT_DOUBLE_EQ(t.d->Dato(BP::fila(0, 0) + E5::ProductoIndice), 0.26);
    EXPECT_DOUBLE_EQ(t.d->Dato(BP::TotalResto), 260);
}

TEST(DialogosProducto, TheSecondFormOfTheLandDialogWorksOnTheLeasedRowsOnly)
{
    DialogoDeProducto t(DialogoProducto::RestoProductos2, 8, 0, 0.37);
    // An index planted in an own-land row that this form does not work on. It stays without yield,
    // so OK must clear it, while 1000 x 0.37 = 370 goes to the leased row and the land total.
    t.d->PonDato(BP::fila(0, 1) + E5::ProductoIndice, 0.3);
    t.Pon(1809, "1000");
    EXPECT_DOUBLE_EQ(t.d->Dato(BP::fila(BP::Arrendadas, 0) + E5::ProductoRendimiento), 370);
    EXPECT_DOUBLE_EQ(t.d->Dato(BP::TotalTierras), 370);
    EXPECT_EQ(t.d->Dato(BP::TotalPropias), 0);
    t.d->OnOK();
    EXPECT_EQ(t.d->Dato(BP::fila(0, 1) + E5::ProductoIndice), 0) << "own-land rows are cleared too";
    EXPECT_DOUBLE_EQ(t.d->Dato(BP::fila(BP::Arrendadas, 0) + E5::ProductoIndice), 0.37);
}

TEST(DialogosProducto, TheLandDialogMarksTheReducedIndexOfClass8)
{
    struct Caso {
        std::int32_t tipo;
        bool reducido;
        bool nota;
    };
    // Type 0 has the reduced index and the note, type 6 the index without the note, and type 7
    // neither.
    for (const Caso c : {Caso{0, true, true}, Caso{6, true, false}, Caso{7, false, false}}) {
        SCOPED_TRACE(c.tipo);
        DialogoDeProducto t(DialogoProducto::RestoProductosTierras, 8, c.tipo, 0.37);
        // isHidden tells whether the control itself was hidden; isVisible would also depend on the
        // dialog being on screen. Controls 1530 and 1528 swap places, so exactly one of them is
        // expected.
        EXPECT_EQ(t.d->GetDlgItem(1530)->isHidden(), !c.reducido);
        EXPECT_EQ(t.d->GetDlgItem(1528)->isHidden(), c.reducido);
        EXPECT_EQ(t.d->GetDlgItemText(1296).empty(), !c.nota);
    }
}
