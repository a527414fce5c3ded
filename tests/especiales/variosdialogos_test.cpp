/*
 * Drives a set of small special dialogs, most of them built from a definition function and a few
 * from a class of their own. A test usually prepares a household, loads a row of bytes at fixed
 * offsets, shows the dialog, types or clicks, and then reads the message keys, the state of the
 * controls and the data. Two copies of the data matter: visible() is what is being edited, datos()
 * what OK has stored. Answers to questions are queued before the OK that asks them, and Variante
 * is set before the dialog is shown.
 */
#include "dialogosespeciales_test.h"

#include <dialogs/especiales/actividadesespeciales.h>
#include <dialogs/especiales/amortizacionesagrarias.h>
#include <dialogs/especiales/cdlgfamilianumerosa.h>
#include <dialogs/especiales/cdlglimitecuotaintegra.h>
#include <dialogs/especiales/conteospersonas.h>
#include <dialogs/especiales/fallecimiento.h>
#include <dialogs/especiales/inversioncolectiva.h>
#include <dialogs/especiales/rentasliquidacion.h>
#include <dialogs/especiales/reservacanarias.h>

#include <platform/ui/constantes.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

TEST(NacimientoHijos, ChecksOfTheBirthCounts)
{
    struct Caso {
        const char* nombre;
        bool conyuge;
        std::vector<std::pair<int, double>> valores;  // offset, count
        std::vector<int> respuestas;
        std::vector<std::string> claves;
        bool acepta;
    };
    // The common counts run from 0 to 32 and the declarant's from 40 to 72, eight bytes each. A
    // first child in both groups (0 and 40) is refused outright, while fifth and later children
    // (32 and 72) may be in both and raise just the question about the spouse.
    const Caso casos[] = {
        {"primero com\xC3\xBAn y del declarante", true, {{0, 1}, {40, 1}}, {}, {"100R150"}, false},
        {"quinto y sucesivos", true, {{32, 3}, {72, 2}}, {BOTON_ACEPTAR}, {"100V131"}, true},
        {"declarante con c\xC3\xB3nyuge: corregir", true, {{40, 1}}, {BOTON_CORREGIR}, {"100V131"}, false},
        {"declarante con c\xC3\xB3nyuge: sigue", true, {{40, 1}}, {BOTON_ACEPTAR}, {"100V131"}, true},
        {"comunes sin c\xC3\xB3nyuge", false, {{0, 1}}, {BOTON_ACEPTAR}, {"100V132"}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EntornoDialogos e;
        e.Hogar(c.conyuge, true, 1);
        CDialogoDeclarado d(DefinicionNacimientoHijosPlus(0));
        std::vector<unsigned char> datos(120, 0);
        for (const auto& [desp, v] : c.valores)
            PonDoble(datos, static_cast<std::size_t>(desp), v);
        d.PonDatos(datos.data(), datos.size());
        // The checks on the spouse need the household, which is in the declaration's block and not
        // in the row.
        d.BloqueDeclaracion = e.documento.Bloque();
        for (int r : c.respuestas)
            e.mensajes.responde(r);
        Muestra(e, d);
        d.OnOK();
        EXPECT_EQ(e.mensajes.claves(), c.claves);
        // A refusal leaves the dialog open, so its result is not 1.
        EXPECT_EQ(d.result() == 1, c.acepta);
    }
}

TEST(MinusvalidosAutonomica, TheJointIsDerivedAndChildCountsAreZeroOrOne)
{
    EntornoDialogos e;
    e.Hogar(true, true, 1);
    CDialogoDeclarado d(DefinicionMinusvalidosAutonomica(0));
    Muestra(e, d);
    Teclea(d, 1936, "2", 1938);
    Teclea(d, 1938, "1", 1936);
    // The joint count was never typed: it is the sum of the two counts entered, 2 + 1.
    EXPECT_EQ(d.Doble(40), 3) << "common + declarant + spouse";
    Teclea(d, 1947, "5", 1936);
    EXPECT_EQ(d.Doble(40), 5) << "typed by hand it stays";
    // Two is more than a child count admits. It is typed without complaint here and refused on OK,
    // which names the field.
    Teclea(d, 1942, "2", 1936);
    d.OnOK();
    EXPECT_EQ(Ultima(e), "WIN085");
    EXPECT_EQ(d.campoRefusado(), 1942);
}

TEST(InversionColectiva, TheImputationHasAFloorOf15PerCent)
{
    EntornoDialogos e;
    CDialogoDeclarado d(DefinicionInversionColectiva(0));
    Muestra(e, d);
    Teclea(d, 1556, "1000000", 1568);
    Teclea(d, 1568, "950000", 1556);
    // 15 per cent of 950000 is 142500, more than the 50000 that separates the two amounts, so the
    // floor is what appears.
    EXPECT_EQ(d.Doble(16), 142500);
    d.OnOK();
    EXPECT_TRUE(e.mensajes.claves().empty());
    EXPECT_EQ(d.result(), 1);

    EntornoDialogos e2;
    CDialogoDeclarado d2(DefinicionInversionColectiva(0));
    std::vector<unsigned char> datos(24, 0);
    PonDoble(datos, 0, 1000000);
    PonDoble(datos, 8, 500000);
    // Loaded and not typed, so OK meets an imputation that the dialog did not compute. 400000 is
    // above 15 per cent of 500000, yet below the 500000 between the two amounts, and is refused.
    PonDoble(datos, 16, 400000);
    d2.PonDatos(datos.data(), datos.size());
    Muestra(e2, d2);
    d2.OnOK();
    EXPECT_EQ(e2.mensajes.claves(), std::vector<std::string>{"WIN083"});
}

// Each income row is taxed in the general or in the special part of the base, never in both.
TEST(RentasExtranjero, TypingInOnePartOfARowClosesItsOtherPartUntilItIsLeftEmpty)
{
    constexpr int kGeneral1 = 1301, kEspecial1 = 1172, kImpuesto1 = 1175, kGeneral2 = 1302, kEspecial2 = 1184;
    EntornoDialogos e;
    CDialogoDeclarado d(DefinicionRentasExtranjero(0));
    std::vector<unsigned char> datos(288, 0);
    // Rows take 32 bytes: holder at 0, general part at 8, special part at 16. The second row
    // starts with a special amount, the first with neither, so both of the first row's cells are
    // open.
    datos[0] = 2;
    datos[32] = 2;
    PonDoble(datos, 32 + 16, 500);
    d.PonDatos(datos.data(), datos.size());
    Muestra(e, d);
    EXPECT_TRUE(d.GetDlgItem(kGeneral1)->isEnabled());
    EXPECT_TRUE(d.GetDlgItem(kEspecial1)->isEnabled());
    EXPECT_FALSE(d.GetDlgItem(kGeneral2)->isEnabled()) << "a row kept with its special part";
    EXPECT_TRUE(d.GetDlgItem(kEspecial2)->isEnabled()) << "the kept part can be corrected";

    QWidget* general = d.GetDlgItem(kGeneral1);
    general->setFocus();
    // One key by itself, with the focus still in the cell, shows that the lock follows the text
    // and does not wait for the cell to be left. The three zeros after it complete 1000.
    QTest::keyClick(general, Qt::Key_1);
    EXPECT_FALSE(d.GetDlgItem(kEspecial1)->isEnabled()) << "closed at the first key";
    QTest::keyClicks(general, QStringLiteral("000"));
    d.GetDlgItem(kImpuesto1)->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(d.GetDlgItem(kEspecial1)->isEnabled());
    EXPECT_EQ(d.Doble(8), 1000);

    Teclea(d, kGeneral1, "", kImpuesto1);
    EXPECT_TRUE(d.GetDlgItem(kEspecial1)->isEnabled()) << "left empty, the other part opens";
    Teclea(d, kEspecial1, "300", kImpuesto1);
    EXPECT_FALSE(d.GetDlgItem(kGeneral1)->isEnabled());

    d.OnOK();
    EXPECT_EQ(d.result(), 1);
    // The general part emptied by hand is stored as 0, and the second row, never touched, keeps
    // its 500.
    EXPECT_EQ(Doble(d.datos(), 8), 0);
    EXPECT_EQ(Doble(d.datos(), 16), 300);
    EXPECT_EQ(Doble(d.datos(), 32 + 16), 500);
}

// A declaration without spouse or children has no joint return: the joint results of the foreign
// income (1793) and the joint quota parts of Ceuta and Melilla (1790) show 0 from the opening on,
// whatever the declaration's calculation left in the block; with a spouse they show.
TEST(RentasLiquidacion, TheJointResultsOfADeclarationWithoutAJointReturnAreZeroFromTheStart)
{
    struct Caso {
        const char* nombre;
        // A pointer to the definition function, so that both dialogs go through the same steps.
        DefinicionDialogo (*definicion)(int);
        std::size_t tamano;
        std::size_t renta;                                   ///< the general-part amount of the declarant's row
        std::vector<std::pair<int, std::size_t>> conjuntos;  ///< joint result: id, offset
        std::pair<int, std::size_t> declarante;              ///< a result of the declarant
    };
    const Caso casos[] = {
        {"1793", DefinicionRentasExtranjero, 288, 8, {{1326, 96}, {2145, 96 + 16}}, {1327, 160}},
        {"1790", DefinicionCeutaMelilla, 240, 8, {{1234, 160}, {1239, 168}}, {1235, 176}},
    };
    for (const Caso& c : casos) {
        // The same stored amounts are opened with and without a spouse, so the household alone
        // explains the difference in the joint results.
        for (const bool conyuge : {false, true}) {
            SCOPED_TRACE(std::string(c.nombre) + (conyuge ? " with a spouse" : " alone"));
            EntornoDialogos e;
            e.Hogar(conyuge, false, 1);
            CDialogoDeclarado d(c.definicion(0));
            std::vector<unsigned char> datos(c.tamano, 0);
            datos[0] = 2;
            PonDoble(datos, c.renta, 1000000);
            // Leftovers of an earlier calculation, put there so that a zero afterwards proves they
            // were cleared and not merely absent.
            for (const auto& [id, desplazamiento] : c.conjuntos)
                PonDoble(datos, desplazamiento, 21.6);
            PonDoble(datos, c.declarante.second, 22.05);
            d.PonDatos(datos.data(), datos.size());
            Muestra(e, d);
            // A cell of spaces counts as blank: a zero result is drawn with no digits.
            const auto vacio = [&d](int id) {
                return d.GetDlgItemText(id).find_first_not_of(' ') == std::string::npos;
            };
            for (const auto& [id, desplazamiento] : c.conjuntos) {
                // Exact equality is meant: with a spouse the stored 21.6 must come through without
                // being computed again or rounded.
                EXPECT_EQ(d.Doble(desplazamiento), conyuge ? 21.6 : 0) << id;
                EXPECT_EQ(vacio(id), !conyuge) << id;
            }
            EXPECT_EQ(d.Doble(c.declarante.second), 22.05) << "the declarant's result stays";
            EXPECT_FALSE(vacio(c.declarante.first));
        }
    }
}

TEST(InnovacionTecnologica, TheVariantSetsTheRates)
{
    // Row and typed amounts are the same in both rounds; the deduction goes from 350000 to 950000
    // through Variante alone.
    for (const auto& [variante, deduccion] : {std::pair{1, 350000.0}, std::pair{2, 950000.0}}) {
        EntornoDialogos e;
        CDialogoDeclarado d(DefinicionInnovacionTecnologica(0));
        d.Variante = variante;
        std::vector<unsigned char> datos(64, 0);
        datos[0] = 2;
        d.PonDatos(datos.data(), datos.size());
        Muestra(e, d);
        Teclea(d, 1544, "1000000", 1546);
        Teclea(d, 1546, "2000000", 1544);
        EXPECT_EQ(d.Doble(24), deduccion) << variante;
    }
}

TEST(CDlgLimiteCuotaIntegra, IndividualByDefaultAndTheChecksOfOk)
{
    EntornoDialogos e;
    CDlgLimiteCuotaIntegra d(0);
    std::vector<unsigned char> datos(64, 0);
    // One unit above the net wealth at 56, the smallest excess that OK has to refuse. Lowered to
    // 1000 further down, the two are equal and OK passes.
    PonDoble(datos, 24, 1001);  // unproductive assets
    PonDoble(datos, 56, 1000);  // net wealth, read only
    d.PonDatos(datos.data(), datos.size());
    Muestra(e, d);
    // The row has no kind of return in its first byte, and such a row opens as individual, with
    // 1794 closed.
    EXPECT_FALSE(d.Conjunta());
    EXPECT_FALSE(d.GetDlgItem(1794)->isEnabled());
    // Choosing joint opens 1794 and is what ends up stored as 'C' in the first byte.
    d.EligeTributacion(1861);
    EXPECT_TRUE(d.GetDlgItem(1794)->isEnabled());
    d.OnOK();
    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"100P103"});
    d.PonDoble(24, 1000);
    d.ActualizaDatosHijos(0);
    d.OnOK();
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(d.datos()[0], 'C');
}

TEST(DotacionReserva97, AnAmountInvestedBeyondItsAllowanceEmptiesBothRows)
{
    // The two sides of the limit: 1000 invested against an allowance of 1000 is accepted, 1001 is
    // not.
    const double materializados[] = {1000, 1001};
    for (const double materializado : materializados) {
        SCOPED_TRACE(materializado);
        EntornoDialogos e;
        CDialogoDeclarado d(DefinicionDotacionReserva97(0));
        std::vector<unsigned char> datos(64, 0);
        datos[0] = 2;
        PonDoble(datos, 8, 1000);
        PonDoble(datos, 16, materializado);
        // The key and the second row are filled as well, so that the refusal can be seen to empty
        // the whole dialog and not just the row at fault.
        datos[24] = 'A';
        datos[32] = 3;
        PonDoble(datos, 32 + 8, 500);
        d.PonDatos(datos.data(), datos.size());
        Muestra(e, d);
        d.OnOK();
        if (materializado == 1000) {
            EXPECT_TRUE(e.mensajes.claves().empty()) << "equal amounts pass";
            EXPECT_EQ(d.result(), 1);
            continue;
        }
        EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"100R194"});
        // -1 says the dialog has not ended: it stays open with its cells emptied.
        EXPECT_EQ(d.codigoFin(), -1);
        EXPECT_EQ(d.visible(), std::vector<unsigned char>(64, 0)) << "holders, amounts and keys";
        EXPECT_EQ(d.GetDlgItemText(1370), "");
        EXPECT_FALSE(d.GetDlgItem(1370)->isEnabled());
        // The emptying reached the copy being edited but not the stored one, which is what a later
        // Cancel relies on.
        EXPECT_EQ(d.datos(), datos) << "Cancel still leaves the cell as it was";
    }
}

TEST(CDlgFamiliaNumerosa, CategoriesExcludeEachOtherAndTheHouseholdIsNeverTouched)
{
    EntornoDialogos e;
    e.Hogar(false, false, 1);
    // A copy of the five entries, since the pointer leads to the document's live data and would
    // compare equal to itself.
    const std::vector<std::int32_t> antes(e.documento.sujetosDeclaracion(), e.documento.sujetosDeclaracion() + 5);
    {
        CDlgFamiliaNumerosa d(true, 0);
        Muestra(e, d);
        EXPECT_EQ(d.Byte(3), 2) << "without spouse the holder defaults to the declarant";
        const auto marca = [&](int id) { QTest::mouseClick(d.GetDlgItem(id), Qt::LeftButton); };
        marca(1561);
        // The second click lands in another category, and the mark moves from byte 1 to byte 0.
        marca(1540);
        EXPECT_EQ(d.Byte(0), 1);
        EXPECT_EQ(d.Byte(1), 0);
        EXPECT_EQ(d.Byte(2), 0);
        // 0 is no holder and 1 a common one. The first is refused because a category is marked,
        // the second because this household has no spouse.
        d.PonByte(3, 0);
        d.ActualizaDatosHijos(0);
        d.OnOK();
        d.PonByte(3, 1);
        d.ActualizaDatosHijos(0);
        d.OnOK();
        EXPECT_EQ(e.mensajes.claves(), (std::vector<std::string>{"100R219", "WINR011"}))
            << "no holder with a category; a common holder without spouse";
        // Cancelled and destroyed at the end of the block, before the household is compared, so
        // that anything done on closing is covered too.
        d.OnCancel();
    }
    const std::vector<std::int32_t> despues(e.documento.sujetosDeclaracion(), e.documento.sujetosDeclaracion() + 5);
    EXPECT_EQ(despues, antes);
}

// Both dialogs take typing in the family-unit view and wherever the household has no family unit
// (no spouse and no first child); in a one-person view of a family unit they say "WINR007" and their
// edits are read-only. The hint under the holder cell names the holders of a joint household with
// spouse, those the cell takes, whatever the return's own household.
TEST(CDlgFamiliaNumerosa, TypingIsOpenInTheUnitViewOrWithoutAFamilyUnit)
{
    const std::string sinHijos = "C(o)m\xC3\xBAn (D)eclarante (C)\xC3\xB3nyuge";
    const std::string conHijos = sinHijos + " Hijo(1) Hijo(2)";
    const struct {
        bool conyuge, hijos;
        int vista;
        bool editable;
        const std::string& pista;
    } casos[] = {
        {true, false, 1, true, sinHijos},  {true, false, 2, false, sinHijos}, {false, true, 4, false, conHijos},
        {false, false, 2, true, sinHijos}, {false, true, 1, true, conHijos},
    };
    // Both forms of the dialog, 277 and 297, must behave alike, so each case runs twice.
    for (bool categorias : {false, true})
        for (const auto& c : casos) {
            EntornoDialogos e;
            e.Hogar(c.conyuge, c.hijos, c.vista);
            CDlgFamiliaNumerosa d(categorias, 0);
            Muestra(e, d);
            const int titular = 1951;
            const std::string caso = std::string(categorias ? "297" : "277") + " spouse " + std::to_string(c.conyuge) +
                                     " children " + std::to_string(c.hijos) + " view " + std::to_string(c.vista);
            EXPECT_EQ(e.mensajes.claves(),
                      c.editable ? std::vector<std::string>{} : std::vector<std::string>{"WINR007"})
                << caso;
            auto* edit = qobject_cast<QLineEdit*>(d.GetDlgItem(titular));
            // Stops here if the cell is not a line edit, as the next lines dereference it.
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->isEnabled(), c.editable) << caso;
            EXPECT_EQ(edit->isReadOnly(), !c.editable) << caso;
            EXPECT_EQ(d.GetDlgItemText(1296), c.pista) << caso;
            d.OnCancel();
        }
}

// Dialog 277: any answer but "NO" opens the count when the answer is left, a blank one too; a cell
// cleared withdraws the condition, in 297 a cleared category withdraws the one marked.
TEST(CDlgFamiliaNumerosa, ABlankAnswerOpensTheCountAndACellClearedWithdrawsTheCondition)
{
    constexpr int kSiNo = 1952, kHijos = 1950, kTitular = 1951;
    EntornoDialogos e;
    e.Hogar(false, false, 1);
    std::vector<unsigned char> datos(24, 0);
    // 255 is neither the 0 of NO nor an answer of SI: it stands for a blank one. The holder is at
    // 16 and the count at 8.
    datos[0] = 255;
    datos[16] = 2;
    CDlgFamiliaNumerosa d(false, 0);
    d.PonDatos(datos.data(), datos.size());
    Muestra(e, d);
    EXPECT_FALSE(d.GetDlgItem(kHijos)->isEnabled()) << "at the opening only for SI";

    // Nothing is typed: the focus enters the answer and goes to the holder. Leaving is enough to
    // open the count, and the focus is then sent there and not to the holder.
    d.GetDlgItem(kSiNo)->setFocus();
    d.GetDlgItem(kTitular)->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(d.GetDlgItem(kHijos)->isEnabled()) << "a blank answer left";
    EXPECT_EQ(QApplication::focusWidget(), d.GetDlgItem(kHijos));
    QTest::keyClicks(d.GetDlgItem(kHijos), QStringLiteral("2"));
    d.GetDlgItem(kTitular)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(d.Doble(8), 2);

    // NO closes the count and also clears it, so the 2 typed before cannot be stored behind a
    // closed cell.
    Teclea(d, kSiNo, "n", kTitular);
    EXPECT_FALSE(d.GetDlgItem(kHijos)->isEnabled());
    EXPECT_EQ(d.Doble(8), 0);
    Teclea(d, kSiNo, "s", kTitular);
    EXPECT_EQ(QApplication::focusWidget(), d.GetDlgItem(kHijos));
    Teclea(d, kHijos, "3", kTitular);
    // The count of 3 is there to be lost: the notice that the holder cell changed turns the answer
    // to NO and the count to 0.
    d.notify(kTitular, EN_VALORCAMBIADO);
    EXPECT_EQ(d.Byte(0), 0) << "NO";
    EXPECT_EQ(d.Doble(8), 0);
    d.OnCancel();

    CDlgFamiliaNumerosa c(true, 0);
    Muestra(e, c);
    QWidget* segunda = c.GetDlgItem(1561);
    segunda->setFocus();
    QTest::keyClick(segunda, 'x');
    EXPECT_EQ(c.Byte(1), 1);
    QWidget* primera = c.GetDlgItem(1540);
    primera->setFocus();
    // The first category was not marked; deleting in it still removes the mark of the second,
    // because the three cells act as a single choice.
    QTest::keyClick(primera, Qt::Key_Delete);
    EXPECT_EQ(c.Byte(1), 0) << "clearing another category";
    c.OnCancel();
}

TEST(AmortizacionesAgrarias, OnlyBoundKindsThatFitTheActivityOpenAndAmortisationWithoutIncomeWarns)
{
    // Class and code are characters, kept at bytes 1848 and 1 of the row; the flags follow the
    // order of the ids in the loop below.
    struct Caso {
        unsigned char clase, codigo;
        std::vector<bool> abiertos;  // 1993, 1985, 1987, 1989, 1996
    };
    // Compare the last two: with class '5' the code decides on 1996, open for '1' and closed for
    // '7'. 1987 and 1989 are open in all five cases.
    const Caso casos[] = {
        {'1', '3', {false, false, true, true, false}}, {'1', '1', {false, false, true, true, false}},
        {'2', '1', {true, true, true, true, false}},   {'5', '7', {true, true, true, true, false}},
        {'5', '1', {true, true, true, true, true}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.clase << c.codigo);
        EntornoDialogos e;
        CDialogoDeclarado d(DefinicionAmortizacionesAgrarias(0));
        std::vector<unsigned char> fila(2072, 0);
        fila[1] = c.codigo;
        fila[1848] = c.clase;
        d.PonDatos(fila.data(), fila.size());
        Muestra(e, d);
        std::vector<bool> abiertos;
        for (int id : {1993, 1985, 1987, 1989, 1996})
            abiertos.push_back(d.GetDlgItem(id)->isEnabled());
        EXPECT_EQ(abiertos, c.abiertos);
    }

    EntornoDialogos e;
    CDialogoDeclarado d(DefinicionAmortizacionesAgrarias(0));
    std::vector<unsigned char> fila(2072, 0);
    fila[1] = '1';
    fila[1848] = '5';
    // An amortisation of 5000 in a row with no income. OK asks about it, and the answer to correct
    // keeps the dialog from ending with 1.
    PonDoble(fila, 1856, 5000);
    d.PonDatos(fila.data(), fila.size());
    Muestra(e, d);
    e.mensajes.responde(BOTON_CORREGIR);
    d.OnOK();
    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"100V197"});
    EXPECT_NE(d.result(), 1);
}

TEST(ActividadAgraria, TheKindClosesItsAnswersAndAShareNeedsTheEntitysNumber)
{
    EntornoDialogos e;
    CDialogoDeclarado d(DefinicionActividadAgraria(0));
    std::vector<unsigned char> datos(DatosActividadAgraria::Tamano, 0);
    // Kind '4' closes the first four answers but leaves 1852 open, so the closing depends on the
    // kind and is not general.
    datos[DatosActividadAgraria::ClaseActividad] = '4';
    d.PonDatos(datos.data(), datos.size());
    Muestra(e, d);
    for (int id : {1843, 1850, 1861, 1600})
        EXPECT_FALSE(d.GetDlgItem(id)->isEnabled()) << id;
    EXPECT_TRUE(d.GetDlgItem(1852)->isEnabled());
    EXPECT_FALSE(d.GetDlgItem(1848)->isEnabled()) << "no share, no entity";
    // A share of 50 opens the entity's number. It is then still empty, and OK refuses the dialog
    // at that very field.
    Teclea(d, 1845, "50", 1064);
    EXPECT_TRUE(d.GetDlgItem(1848)->isEnabled());
    d.OnOK();
    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"100M009"});
    EXPECT_EQ(d.campoRefusado(), 1848);
}

// The entity's number takes its digits: a right one stays as typed, a wrong one is refused and
// emptied in the cell and in the data.
TEST(ActividadAgraria, TheEntitysNumberIsTypedWithItsDigitsAndEmptiedWhenWrong)
{
    struct Caso {
        const char* tecleado;
        std::vector<std::string> claves;
        const char* queda;  ///< in the data
        const char* celda;
    };
    // The last digit of E28000008 is its control: the odd places of 2800000 give 2 * 2 = 4, the
    // even ones 8, in all 12, and 8 are missing to reach 20. A refused number leaves nine spaces
    // in the data, the full width of the field, and an empty cell.
    const Caso casos[] = {
        {"E28000008", {}, "E28000008", "E28000008"},
        {"12345678A", {"CIF001"}, "         ", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        EntornoDialogos e;
        CDialogoDeclarado d(DefinicionActividadAgraria(0));
        std::vector<unsigned char> datos(DatosActividadAgraria::Tamano, 0);
        datos[DatosActividadAgraria::ClaseActividad] = '1';
        // The share has to be loaded first, as the number's cell is closed without one.
        PonDoble(datos, DatosActividadAgraria::Participacion, 50);
        d.PonDatos(datos.data(), datos.size());
        Muestra(e, d);
        Teclea(d, 1848, c.tecleado, 1064);
        EXPECT_EQ(e.mensajes.claves(), c.claves);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.visible().data()) + DatosActividadAgraria::Nif, 9),
                  c.queda);
        EXPECT_EQ(d.GetDlgItemText(1848), c.celda);
    }
}

// The box's rule runs however the box is left, also when another program's window takes the focus:
// a wrong entity's number typed and left that way is refused and emptied all the same.
TEST(ActividadAgraria, TheEntitysNumberIsCheckedWhenTheFocusGoesToAnotherProgram)
{
    EntornoDialogos e;
    CDialogoDeclarado d(DefinicionActividadAgraria(0));
    std::vector<unsigned char> datos(DatosActividadAgraria::Tamano, 0);
    datos[DatosActividadAgraria::ClaseActividad] = '1';
    PonDoble(datos, DatosActividadAgraria::Participacion, 50);
    d.PonDatos(datos.data(), datos.size());
    Muestra(e, d);
    QWidget* nif = d.GetDlgItem(1848);
    nif->setFocus();
    QTest::keyClicks(nif, QStringLiteral("12345678A"));
    // No active window means no focus widget, which is how the loss of focus to another program
    // looks from inside. The assertion after it makes sure this happened, since otherwise the cell
    // would not have been left at all.
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::focusWidget(), nullptr) << "the program kept the focus";
    QApplication::processEvents();
    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"CIF001"});
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.visible().data()) + DatosActividadAgraria::Nif, 9),
              "         ");
}

// Feed bought from others in a kind that has none: "C&orregir" keeps the dialog open with the focus
// on the entity's number, as every refusal of OK.
TEST(ActividadAgraria, ARefusedFeedAnswerFocusesTheEntitysNumber)
{
    EntornoDialogos e;
    CDialogoDeclarado d(DefinicionActividadAgraria(0));
    std::vector<unsigned char> datos(DatosActividadAgraria::Tamano, 0);
    datos[DatosActividadAgraria::ClaseActividad] = '1';
    PonDoble(datos, DatosActividadAgraria::Participacion, 50);
    std::memcpy(datos.data() + DatosActividadAgraria::Nif, "E28000000", 9);
    datos[DatosActividadAgraria::Piensos] = 1;
    d.PonDatos(datos.data(), datos.size());
    Muestra(e, d);
    // The focus starts in another cell, so finding it on the number afterwards can only come from
    // the refusal.
    d.GetDlgItem(1064)->setFocus();
    // One answer is queued and the first OK uses it up; the second OK no longer gets the answer to
    // correct, and accepts.
    e.mensajes.responde(BOTON_CORREGIR);
    d.OnOK();
    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"100I004"});
    EXPECT_EQ(d.codigoFin(), -1);
    EXPECT_EQ(QApplication::focusWidget(), d.GetDlgItem(1848));
    d.OnOK();
    EXPECT_EQ(d.result(), 1) << "any other answer accepts";
}

TEST(NacimientoHijos, TheThirdChildDialogOfVariant8TakesWholeCountsAndOnlyTheSpouseCheck)
{
    EntornoDialogos e;
    e.Hogar(false, false, 1);
    CDialogoDeclarado d(DefinicionNacimientoHijos(0));
    d.Variante = 8;
    std::vector<unsigned char> datos(24, 0);
    // A count of 1 at both 0 and 8. The dialog with five counts refuses a first child entered as
    // common and as the declarant's; this one raises just the question about the missing spouse.
    PonDoble(datos, 0, 1);
    PonDoble(datos, 8, 1);
    d.PonDatos(datos.data(), datos.size());
    d.BloqueDeclaracion = e.documento.Bloque();
    Muestra(e, d);
    EXPECT_EQ(d.GetDlgItemText(1954), "1");
    d.OnOK();
    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"100V132"});
}

// The counts of dialog 282 take no decimals in variants 3 and 8, two in any other: what is typed is
// what is stored.
TEST(NacimientoHijos, TheThirdChildCountsTakeDecimalsByVariant)
{
    struct Caso {
        int variante;
        const char* tecleado;
        const char* visto;
        double guardado;
    };
    // Variants 8 and 3 take a single digit: of 15 the 1 remains, and of 2,5 the 2. Variant 9 keeps
    // the decimal comma, and 1.5 is stored.
    const Caso casos[] = {
        {8, "15", "1", 1},
        {3, "2,5", "2", 2},
        {9, "1,5", "1,5", 1.5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.variante);
        EntornoDialogos e;
        e.Hogar(true, true, 1);
        CDialogoDeclarado d(DefinicionNacimientoHijos(0));
        d.Variante = c.variante;
        d.BloqueDeclaracion = e.documento.Bloque();
        Muestra(e, d);

        Teclea(d, 1954, c.tecleado, 1957);

        EXPECT_EQ(d.GetDlgItemText(1954), c.visto);
        EXPECT_EQ(d.Doble(8), c.guardado);
    }
}

// Dialog 87 keeps nothing: a holder can be chosen in either row and stays there, the balances stay
// shut, and the hint line shows the holders while a holder cell has the focus.
TEST(SaldosPendientes94, OnlyTheHoldersCanBeChosenAndTheirCellsShowTheHint)
{
    EntornoDialogos e;
    e.Hogar(true, false, 1);
    CDialogoDeclarado d(DefinicionSaldosPendientes94(0));
    Muestra(e, d);
    QWidget* titular = d.GetDlgItem(1303);
    titular->setFocus();
    QApplication::processEvents();
    // Checked first, because two empty texts would also pass the comparison that follows.
    EXPECT_FALSE(d.DameTextoTitulares().empty());
    EXPECT_EQ(d.GetDlgItemText(1296), d.DameTextoTitulares());

    // One letter chooses the holder: D the declarant here, C the spouse in the second row.
    QTest::keyClick(titular, Qt::Key_D);
    QApplication::processEvents();

    QWidget* segundo = d.GetDlgItem(1322);
    segundo->setFocus();
    QTest::keyClick(segundo, Qt::Key_C);
    QApplication::processEvents();

    EXPECT_EQ(d.GetDlgItemText(1303), "DECLARANTE");
    EXPECT_EQ(d.GetDlgItemText(1322), "C\xC3\x93NYUGE") << "each holder stays where it was chosen";
    // Choosing a holder in both rows must open none of these cells.
    for (int id : {1169, 1192, 1215, 1250, 1290, 1367, 1182, 1207, 1224, 1266, 1315, 1229})
        EXPECT_FALSE(d.GetDlgItem(id)->isEnabled()) << id;
}
