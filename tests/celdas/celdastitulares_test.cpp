// Work income, pension plans, computed deductions, the joint amount, refunds and housing accounts.
#include "pruebaceldas.h"

#include <dialogs/base/aperturadetalle.h>
#include <dialogs/celdas/dialogosceldas.h>

#include <calc/bloquedatos100.h>
#include <controls/ceditex.h>
#include <core/cmensajedlg.h>
#include <platform/ui/constantes.h>
#include <platform/ui/teclado.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// ---- Work-income payers: the key against the disability degree, one key per person, rates.

struct CasoClave {
    // Becomes part of the test's name, so it has to be unique in its list and made of letters,
    // digits and underscores only.
    const char* nombre;
    double grado;
    char clave;
    // The messages expected, in the order they come out; empty when there is no complaint.
    std::vector<std::string> claves;
};

class ClaveMinusvalia : public ::testing::TestWithParam<CasoClave> {};

TEST_P(ClaveMinusvalia, MustMatchTheDegreeClass)
{
    const CasoClave& c = GetParam();
    PruebaCeldas p;
    // The degree has to be there before the dialog opens, because opening already acts on it: a
    // degree below 33 clears the key.
    p.PonGrado(2, c.grado);
    // The 624 bytes are six rows of 104: holder at 0, key at 1, pay at 8, withholding at 16. A
    // withholding of 150,000 on 1,000,000 is 15 %, low enough to bring no message of its own.
    p.Abre(1748, Datos(624).byte(0, 2).byte(1, c.clave).doble(8, 1000000).doble(16, 150000));

    // OK goes through even in the cases that expect 100V136, so that message warns without keeping
    // the dialog open.
    EXPECT_TRUE(p.Acepta());

    EXPECT_EQ(p.e.mensajes.claves(), c.claves);
}

// The border between the classes is 65: key 3 is accepted at 65 and questioned at 64, and key 1 is
// questioned at 65. The 64.9 shows that the degree is not rounded up.
INSTANTIATE_TEST_SUITE_P(RendimientosTrabajo, ClaveMinusvalia,
                         ::testing::Values(CasoClave{"uno33", 33, '1', {}}, CasoClave{"dos64", 64.9, '2', {}},
                                           CasoClave{"tres64", 64, '3', {"100V136"}}, CasoClave{"tres65", 65, '3', {}},
                                           CasoClave{"uno65", 65, '1', {"100V136"}}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST(RendimientosTrabajo, ADegreeBelow33DisablesAndClearsTheKey)
{
    PruebaCeldas p;
    // Just under the lowest degree that admits a key, with a key '1' already stored. It must be
    // gone from the visible data on opening, before anything is typed.
    p.PonGrado(2, 32.9);
    CDialogoDeclarado& d = p.Abre(1748, Datos(624).byte(0, 2).byte(1, '1').doble(8, 1000));

    EXPECT_FALSE(d.GetDlgItem(1048)->isEnabled());
    EXPECT_EQ(d.visible()[1], 0);
    EXPECT_EQ(d.DameColumnaFoco(0), 2);
}

TEST(RendimientosTrabajo, TwoKeysOfOnePersonAreRefused)
{
    PruebaCeldas p;
    p.PonGrado(2, 40);
    // Both rows, at 0 and 104, name holder 2; the key is set on the first. Unlike 100V136, the
    // message here stops the OK.
    p.Abre(1748, Datos(624).byte(0, 2).byte(1, '1').doble(8, 1000).byte(104, 2).doble(104 + 8, 1000));

    EXPECT_FALSE(p.Acepta());

    EXPECT_EQ(p.e.mensajes.claves(), std::vector<std::string>{"100R163"});
}

TEST(RendimientosTrabajo, WithholdingUpTo48PercentPlusTen)
{
    // The limit is 48 % of the pay plus a margin of 10: 480,000 + 10 = 480,010. That amount passes
    // in silence and one more gives a single message, though OK is accepted in both cases.
    for (const double retencion : {480010.0, 480011.0}) {
        PruebaCeldas p;
        p.Abre(1748, Datos(624).byte(0, 2).doble(8, 1000000).doble(16, retencion));
        EXPECT_TRUE(p.Acepta());
        EXPECT_EQ(p.e.mensajes.claves().size(), retencion > 480010 ? 1u : 0u) << retencion;
    }
}

TEST(RendimientosTrabajo, AChildRowLosesItsPlanContributionsAndAKeyWithoutPayIsNotStored)
{
    PruebaCeldas p;
    // No spouse, but children, so that holder 4 of the second row is somebody in the household.
    p.e.Hogar(false, true, 1);
    p.PonGrado(2, 40);
    // The first row has a key and no pay; the second, a child's, has pay of 5,000 and plan
    // contributions of 700 at 104 + 48 = 152.
    CDialogoDeclarado& d =
        p.Abre(1748, Datos(624).byte(0, 2).byte(1, '1').byte(104, 4).doble(104 + 8, 5000).doble(104 + 48, 700));
    EXPECT_FALSE(d.GetDlgItem(1927)->isEnabled()) << "the plans of a child row";

    // The contributions are checked after a character has gone through a cell, not straight after
    // opening.
    d.Edicion(1138)->FiltraCaracter('2', 1, 0, 1);
    EXPECT_EQ(LeeDoble(d.visible(), 104 + 48), 0);

    EXPECT_TRUE(p.Acepta());
    // Looks at the stored data, not the visible data: the key is dropped on the way out, when OK
    // stores the rows.
    EXPECT_EQ(d.datos()[1], 0) << "a key without pay";
}

TEST(RendimientosTrabajo, APerceptorClearedMovesTheNextPayerUpWithItsOwnKey)
{
    PruebaCeldas p;
    p.e.Hogar(true, false, 1);
    // Both holders need a degree of 33 or more. Otherwise the key of the spouse's row would be
    // cleared on opening and there would be nothing to move up.
    p.PonGrado(2, 40);
    p.PonGrado(3, 40);
    CDialogoDeclarado& d =
        p.Abre(1748, Datos(624).byte(0, 2).byte(1, '1').doble(8, 1000).byte(104, 3).byte(105, '1').doble(112, 2000));

    // Delete in the holder cell of the first row empties that row, and the row below takes its
    // place. The pay of 2,000 tells the moved row from the old one, which had 1,000; the keys are
    // equal.
    d.Edicion(1135)->FiltraTecla(VK_DELETE, 1, 0);

    EXPECT_EQ(d.DameTitularFila(0), 3);
    EXPECT_EQ(d.visible()[1], '1') << "the spouse's key moved up with the payer";
    EXPECT_EQ(LeeDoble(d.visible(), 8), 2000);
    EXPECT_EQ(d.DameTitularFila(1), 0);
}

// The bytes of a row that no column shows (padding, or what the opener keeps there).
std::vector<bool> SinColumna(const FilasDeclaradas& f)
{
    // Starts with every byte free and strikes out those a column covers, stopping at the end of
    // the row. With a one-byte column at 0 and an eight-byte one at 8, the bytes 1 to 7 of a
    // 16-byte row remain.
    std::vector<bool> libre(static_cast<std::size_t>(f.tamanoFila), true);
    for (const ColumnaFilas& c : f.columnas) {
        const int n = BytesCampo(c.tipo, c.ancho);
        for (int k = c.desplazamiento; k < c.desplazamiento + n && k < f.tamanoFila; ++k)
            libre[static_cast<std::size_t>(k)] = false;
    }
    return libre;
}

// Every dialog of holder rows: the second row, moved up when the first row's holder is cleared,
// takes every byte of its own along (those no column shows too) and leaves its place empty.
TEST(FilasTitular, ARowMovedUpTakesAllItsBytesAndLeavesItsPlaceEmpty)
{
    // The first definition is asked for before any PruebaCeldas exists, so the application is
    // ensured here.
    AseguraAplicacion();
    for (const CreadorDialogo& creador : DialogosCeldas()) {
        const DefinicionDialogo def = creador.definicion(0);
        const FilasDeclaradas& f = def.filas;
        // With a single row there is nothing below to move up.
        if (f.filas < 2)
            continue;
        const std::string caso = "dialog " + std::to_string(creador.numero);
        const std::vector<bool> libre = SinColumna(f);
        PruebaCeldas p;
        p.e.Hogar(true, true, 1);
        Datos datos(def.tamano);
        // The first column is taken as the holder's in every dialog of the table.
        const int titular = f.columnas[0].desplazamiento;
        for (int r = 0; r < 2; ++r) {
            const int inicio = f.desplazamiento + r * f.tamanoFila;
            for (int k = 0; k < f.tamanoFila; ++k)
                if (libre[static_cast<std::size_t>(k)])
                    datos.byte(inicio + k, 'A' + r);
            // Holders 2 and 3, so the holder found in the first row afterwards tells which row is
            // there.
            datos.byte(inicio + titular, 2 + r);
        }
        CDialogoDeclarado& d = p.Abre(creador.numero, datos);

        d.Edicion(f.columnas[0].ids[0])->FiltraTecla(VK_DELETE, 1, 0);

        EXPECT_EQ(d.DameTitularFila(0), 3) << caso;
        EXPECT_EQ(d.DameTitularFila(1), 0) << caso;
        for (int k = 0; k < f.tamanoFila; ++k) {
            const unsigned char arriba = d.visible()[static_cast<std::size_t>(f.desplazamiento + k)];
            const unsigned char abajo = d.visible()[static_cast<std::size_t>(f.desplazamiento + f.tamanoFila + k)];
            if (libre[static_cast<std::size_t>(k)]) {
                // The 'B' shows that the row moved as a whole. Copying column by column would
                // leave the 'A' of the old row in these bytes.
                EXPECT_EQ(arriba, 'B') << caso << ": byte " << k << " of the row moved up";
            }
            // Either of the two counts as empty, because a blank text field holds spaces instead
            // of zeros.
            EXPECT_TRUE(abajo == 0 || abajo == ' ') << caso << ": byte " << k << " of the place it left";
        }
    }
}

// ---- Pension plans: caps by birth year, the disabled's limits, the other spouse's plans.

struct CasoPlan {
    const char* nombre;
    int dialogo;
    const char* anio;
    // Pairs of an offset in the dialog's data and the amount stored there.
    std::vector<std::pair<int, double>> importes;
    std::vector<std::string> claves;
};

class LimitePlanes : public ::testing::TestWithParam<CasoPlan> {};

TEST_P(LimitePlanes, RefusesAboveTheLimit)
{
    const CasoPlan& c = GetParam();
    PruebaCeldas p;
    namespace DP = DatosPersonales;
    // Four characters without a terminator, written to the document before the dialog opens, since
    // the limit depends on the birth year.
    p.e.documento.EscribeBloque(DP::Posicion.en(DP::AnioNacimientoDeclarante), c.anio, 4);
    p.PonGrado(2, 70);
    // Each dialog has its own layout: 181 uses 28 bytes with the holder at 24, 1780 uses 44 with
    // it at 40, and 237 uses 16 with it at 0.
    Datos d(c.dialogo == 181 ? 28 : c.dialogo == 1780 ? 44 : 16);
    d.byte(c.dialogo == 181 ? 24 : c.dialogo == 1780 ? 40 : 0, 2);
    for (const auto& [desplazamiento, importe] : c.importes)
        d.doble(desplazamiento, importe);
    p.Abre(c.dialogo, d);

    // Pressing OK is what brings out the messages, so it comes before they are read.
    const bool acepta = p.Acepta();

    EXPECT_EQ(p.e.mensajes.claves(), c.claves);
    // Here any message means a refusal, unlike the warnings of the work-income rows.
    EXPECT_EQ(acepta, c.claves.empty());
}

// Each limit is tried at the exact amount and one above. In 181 it is 1,200,000 for somebody born
// in 1950 and applies to each amount separately; born in 1930, both may reach 2,500,000. In 1780
// the two amounts count together: 1,000,000 + 1,500,000 = 2,500,000 passes and one more is
// refused. In 237 the limit is 300,000.
INSTANTIATE_TEST_SUITE_P(
    Planes, LimitePlanes,
    ::testing::Values(CasoPlan{"nacido1950tope", 181, "1950", {{8, 1200000}}, {}},
                      CasoPlan{"nacido1950sobre", 181, "1950", {{8, 1200001}}, {"100R209"}},
                      CasoPlan{"mutualidadSobre", 181, "1950", {{16, 1200001}}, {"100R210"}},
                      CasoPlan{"nacido1930tope", 181, "1930", {{8, 2500000}, {16, 2500000}}, {}},
                      CasoPlan{"minusvalido2500000", 1780, "1950", {{16, 1000000}, {24, 1500000}}, {}},
                      CasoPlan{"minusvalido2500001", 1780, "1950", {{16, 1000000}, {24, 1500001}}, {"100R211"}},
                      CasoPlan{"parientesSinNif", 1780, "1950", {{24, 1}, {32, 1}}, {"100R199", "WIN089"}},
                      CasoPlan{"conyuge300000", 237, "1950", {{8, 300000}}, {}},
                      CasoPlan{"conyuge300001", 237, "1950", {{8, 300001}}, {"WIN086"}}),
    [](const auto& i) { return std::string(i.param.nombre); });

// ---- Computed deductions by variant, worked out when the focus leaves a cell.

struct CasoDeduccion {
    const char* nombre;
    int dialogo;
    // The variant selects the calculation; -1 stands for none chosen.
    int variante;
    std::vector<std::pair<int, double>> importes;  ///< offsets in the first row
    int deduccion;                                 ///< offset of the deduction in the row
    // A value of 123, the same as the one stored beforehand, means that the dialog must leave the
    // deduction alone.
    double esperada;
};

// The first row's holder cell and first amount cell of each dialog.
std::pair<int, int> celdasPrimeraFila(int dialogo)
{
    // The dialogs 1842 and 89 share one pair of controls, the others tested here share another.
    return dialogo == 1842 || dialogo == 89 ? std::pair{1303, 1204} : std::pair{1909, 1911};
}

class Deduccion : public ::testing::TestWithParam<CasoDeduccion> {};

TEST_P(Deduccion, IsWorkedOutFromTheRowWhenACellIsLeft)
{
    const CasoDeduccion& c = GetParam();
    PruebaCeldas p;
    Datos d(80);
    // A recognizable deduction is stored first, so that the test can tell a value worked out from
    // one left untouched.
    d.byte(0, 2).doble(c.deduccion, 123);
    for (const auto& [desplazamiento, importe] : c.importes)
        d.doble(desplazamiento, importe);
    CDialogoDeclarado& dlg = p.Abre(c.dialogo, d, c.variante);
    // A control takes the keyboard focus only when its window is shown, and the calculation hangs
    // on a change of focus.
    p.Muestra();
    EXPECT_EQ(LeeDoble(dlg.visible(), c.deduccion), 123) << "opened as stored";

    const auto [titular, importe] = celdasPrimeraFila(c.dialogo);
    // Enters the amount cell and goes back to the holder without typing: leaving the cell is
    // enough. The events are processed after each move so that the dialog learns of it before the
    // check.
    dlg.GetDlgItem(importe)->setFocus();
    QApplication::processEvents();
    dlg.GetDlgItem(titular)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(LeeDoble(dlg.visible(), c.deduccion), c.esperada);
    ASSERT_TRUE(p.Acepta());

    // After OK the stored data must agree with what was seen on screen.
    EXPECT_EQ(LeeDoble(p.dlg->datos(), c.deduccion), c.esperada);
}

// The expected values can be followed by hand: 70,000 is 5 % of the 600,000 average plus 10 % of
// the 400,000 above it, and 500,000, under the average, gives 5 %, 25,000. For variant 2 the rates
// that fit are 25 and 30 %: 150,000 + 120,000 = 270,000. In 89, 1,000 gives 75 with variant 11 and
// 250 with variant 0. A missing or unknown variant, such as 14, keeps the 123.
INSTANTIATE_TEST_SUITE_P(
    Deducciones, Deduccion,
    ::testing::Values(CasoDeduccion{"formacion1sobreMedia", 316, 1, {{8, 1000000}, {16, 600000}}, 24, 70000},
                      CasoDeduccion{"formacion1bajoMedia", 316, 1, {{8, 500000}, {16, 600000}}, 24, 25000},
                      CasoDeduccion{"formacion2sobreMedia", 316, 2, {{8, 1000000}, {16, 600000}}, 24, 270000},
                      CasoDeduccion{"formacion2bajoMedia", 316, 2, {{8, 500000}, {16, 600000}}, 24, 125000},
                      CasoDeduccion{"formacionSinVariante", 316, -1, {{8, 500000}}, 24, 123},
                      CasoDeduccion{"idPlus1", 302, 1, {{8, 1000}, {16, 600}, {24, 200}}, 32, 400},
                      CasoDeduccion{"idPlus1bajoMedia", 302, 1, {{8, 500}, {16, 600}, {24, 200}}, 32, 170},
                      CasoDeduccion{"cine2", 1842, 2, {{8, 1000}, {16, 100}, {24, 300}}, 32, 415},
                      CasoDeduccion{"protMed11", 89, 11, {{8, 1000}}, 16, 75},
                      CasoDeduccion{"protMed0", 89, 0, {{8, 1000}}, 16, 250},
                      CasoDeduccion{"protMedSinTipo", 89, 14, {{8, 1000}}, 16, 123},
                      CasoDeduccion{"protMedSinVariante", 89, -1, {{8, 1000}}, 16, 123},
                      CasoDeduccion{"id1", 1810, 1, {{8, 1000}, {16, 1000}}, 24, 750},
                      CasoDeduccion{"modalidad2guarda", 1744, 2, {{8, 1000}}, 24, 123}),
    [](const auto& i) { return std::string(i.param.nombre); });

// OK stores the deduction last worked out: a stored deduction that no cell left has recomputed goes
// back as it came.
TEST(DeduccionAlSalir, OkWithoutACellLeftKeepsTheStoredDeduction)
{
    PruebaCeldas p;
    // Worked out, these amounts would give 70,000, as in the first case above; the 999 shows that
    // OK alone does not recompute.
    p.Abre(316, Datos(64).byte(0, 2).doble(8, 1000000).doble(16, 600000).doble(24, 999), 1);

    ASSERT_TRUE(p.Acepta());

    EXPECT_EQ(LeeDoble(p.dlg->datos(), 24), 999);
}

// ---- The joint amount of the international fiscal transparency deduction.

TEST(DeduccionTransparencia, TheJointAmountFollowsTheIndividualOnesUntilTyped)
{
    PruebaCeldas p;
    p.e.Hogar(true, false, 1);
    // Two rows of 16 bytes, the declarant's at 0 and the spouse's at 16, followed by the joint
    // amount at 32.
    CDialogoDeclarado& d = p.Abre(1833, Datos(40).byte(0, 2).byte(16, 3));
    p.Muestra();

    // 300 + 200 = 500 must appear in the joint amount although nobody has typed there.
    p.Escribe(1318, "300", 1336);
    p.Escribe(1336, "200", 1378);
    EXPECT_EQ(LeeDoble(d.visible(), 32), 500);

    p.Escribe(1378, "450", 1318);
    EXPECT_EQ(LeeDoble(d.visible(), 32), 450) << "typed over the sum";
    // The sum takes over again, 100 + 200 = 300, so a typed joint amount lasts only until an
    // individual one changes.
    p.Escribe(1318, "100", 1336);
    EXPECT_EQ(LeeDoble(d.visible(), 32), 300) << "an individual amount changed again";
}

TEST(DeduccionTransparencia, OutsideTheFamilyUnitViewTheJointAmountIsZeroAndShut)
{
    PruebaCeldas p;
    p.e.Hogar(false, false, 2);
    // A joint amount of 700 is stored, and opening the dialog in this view must already turn it
    // into 0.
    CDialogoDeclarado& d = p.Abre(1833, Datos(40).byte(0, 2).doble(8, 10).doble(32, 700));

    EXPECT_EQ(LeeDoble(d.visible(), 32), 0);
    EXPECT_FALSE(d.GetDlgItem(1378)->isEnabled());
}

// ---- Refunds: one holder once; per person or joint, never both.

TEST(DevolucionesAcordadas, AHolderTwiceIsTakenBackAndTheJointAmountShutsTheHolders)
{
    PruebaCeldas p;
    p.e.Hogar(true, false, 1);
    // The spouse, 3, is in the first row with 100 and the declarant, 2, in the second with 200.
    // Control 1215 is the joint amount, stored at 64.
    CDialogoDeclarado& d = p.Abre(1834, Datos(72).byte(0, 3).doble(8, 100).byte(16, 2).doble(24, 200));
    EXPECT_FALSE(d.GetDlgItem(1215)->isEnabled()) << "a row has a holder";

    // The letter c stands for the spouse, who already has the first row. Only the holder of the
    // second row is emptied; its amount and the whole first row stay.
    d.Edicion(1328)->FiltraCaracter('c', 1, 0, 1);
    EXPECT_EQ(d.visible()[16], 0) << "the spouse twice: taken back";
    EXPECT_EQ(LeeDoble(d.visible(), 24), 200) << "the row keeps its amount";
    EXPECT_EQ(d.visible()[0], 3);
    EXPECT_EQ(LeeDoble(d.visible(), 8), 100);

    PruebaCeldas q;
    // The opposite start: a joint amount of 500 and no holder, so now the joint cell is open and
    // the holder cell is shut.
    CDialogoDeclarado& c = q.Abre(1834, Datos(72).doble(64, 500));
    EXPECT_TRUE(c.GetDlgItem(1215)->isEnabled());
    EXPECT_FALSE(c.GetDlgItem(1394)->isEnabled());
}

// ---- Housing accounts: the account of a row with holder and amount, the opening dates.

struct CasoCuenta {
    const char* nombre;
    int titular;
    double importe;
    const char* codigo;  ///< 20 characters
    std::vector<std::string> claves;
    // Given apart from the messages, so each case states both what is said and whether OK goes
    // through.
    bool acepta;
};

class CuentaVivienda : public ::testing::TestWithParam<CasoCuenta> {};

TEST_P(CuentaVivienda, IsCheckedWhenTheRowHasAHolderAndAnAmount)
{
    const CasoCuenta& c = GetParam();
    PruebaCeldas p;
    // The row has its holder at 0, the amount at 40, the opening date at 48 and the account at 56.
    // The date is inside the permitted period, so any message comes from the account.
    p.Abre(231, Datos(240).byte(0, c.titular).doble(40, c.importe).texto(48, "15031998").texto(56, c.codigo));

    EXPECT_EQ(p.Acepta(), c.acepta);

    EXPECT_EQ(p.e.mensajes.claves(), c.claves);
}

// The good account has the control digits 45, which the standard sums modulo 11 confirm: 95 leaves
// 7 and 11 - 7 = 4; 105 leaves 6 and 11 - 6 = 5. The bad one carries 00, but its second sum, 280,
// leaves 5 and asks for a 6. A blank account is accepted when the row has no amount.
INSTANTIATE_TEST_SUITE_P(
    Cuentas, CuentaVivienda,
    ::testing::Values(CasoCuenta{"sinCuenta", 2, 500000, "                    ", {"CUEN007"}, false},
                      CasoCuenta{"sinImporte", 3, 0, "                    ", {}, true},
                      CasoCuenta{"cuentaMala", 2, 500000, "12345678001234567890", {"CUEN007"}, false},
                      CasoCuenta{"cuentaBuena", 2, 500000, "21000418450200051332", {}, true}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST(CuentaVivienda, OpeningDatesFrom02011995To31122000)
{
    // Both ends of the period are valid, and the day before and the day after are not. Each date
    // gets its own dialog, so the messages of one do not count for the next.
    for (const auto& [fecha, vale] : {std::pair{"01011995", false}, std::pair{"02011995", true},
                                      std::pair{"31122000", true}, std::pair{"01012001", false}}) {
        PruebaCeldas p;
        CDialogoDeclarado& d = p.Abre(231, Datos(240).byte(0, 2).doble(40, 1000));
        p.Muestra();

        p.Escribe(1792, fecha, 1556);

        // The field is eight characters with no terminator, so the length has to be given.
        const std::string guardada(reinterpret_cast<const char*>(d.visible().data()) + 48, 8);
        // A refused date is wiped to eight spaces, not left for the user to correct.
        EXPECT_EQ(guardada, vale ? std::string(fecha) : std::string(8, ' ')) << fecha;
        EXPECT_EQ(p.e.mensajes.claves().empty(), vale) << fecha;
    }
}

}  // namespace

// ---- Study expenses: without a spouse the dialog runs as the household's, with a spouse, and the
// page recalculates whatever its end; with a spouse the declarant's view is read-only. Only an OK
// of an editable dialog stores.

TEST(GastosEstudios, WithoutSpouseItOpensAsTheFamilyUnitAndThePageRecalculatesAfterCancelToo)
{
    // The result is 1 when the page has to recalculate, and guardado is the amount found in the
    // page's data once the dialog has closed.
    struct Caso {
        bool conyuge;
        int fin;
        bool editable;
        int conjunto;
        std::vector<std::string> claves;
        int resultado;
        double guardado;
    };
    // The first two cases differ only in how the dialog ends: both return 1, but only the OK
    // stores the 1,000. In the third the spouse makes the dialog read-only, so OK stores nothing
    // and 0 comes back.
    const Caso casos[] = {
        {false, IDCANCEL, true, 7, {}, 1, 0},
        {false, IDOK, true, 7, {}, 1, 1000},
        {true, IDOK, false, 4, {"WINR007"}, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.conyuge) + " " + std::to_string(c.fin));
        EntornoDialogos e;
        e.Hogar(c.conyuge, true, 2);  // the declarant's view of a return with children
        const std::int32_t* sujetos = e.documento.sujetosDeclaracion();
        // A copy of the five members, because the pointer leads to the document's own data and
        // would show any change on both sides of the later comparison.
        const std::vector<std::int32_t> hogar(sujetos, sujetos + 5);
        std::vector<unsigned char> bloque(80, 0);
        CeldaDetalle celda;
        celda.nombre = "IDD_GESTUDUNIV";
        celda.enlace = bloque.data();
        celda.documento = &e.documento;
        // The set the cell asks for. Without a spouse the dialog must get 7 in its place; with one
        // it keeps the 4.
        celda.conjuntoTitulares = 4;
        AperturaDetalle a;
        a.fabrica = [](const EntradaRegistro& r, QWidget* padre, int conjunto) {
            return CreaDialogoDeTabla(DialogosCeldas(), r, padre, conjunto);
        };
        // Filled in while the dialog runs, since the family-unit view is lent to it for that time
        // only.
        SituacionDialogo visto;
        bool editable = false;
        int conjunto = -1;
        // Takes the place of the user: creates the dialog, notes its state, fills a row, ends it
        // with OK or Cancel and returns the end code.
        a.ejecuta = [&](CDialogoDeclarado& d) {
            d.Create();
            visto = d.situacion();
            editable = d.Editable();
            conjunto = d.ConjuntoTitulares;
            std::vector<unsigned char> fila(16, 0);
            // Holder 4, a child, with 1,000 at offset 8, the same offset at which the stored
            // amount is read at the end.
            fila[0] = 4;
            const double importe = 1000;
            std::memcpy(fila.data() + 8, &importe, sizeof importe);
            std::memcpy(d.Visible(0), fila.data(), fila.size());
            // The row was written behind the controls' back, so they are refreshed before the
            // dialog ends.
            d.MuestraValores();
            if (c.fin == IDOK)
                d.OnOK();
            else
                d.OnCancel();
            return d.codigoFin();
        };

        const int resultado = AbreDialogoDetalle(celda, a);

        EXPECT_EQ(editable, c.editable);
        EXPECT_EQ(conjunto, c.conjunto);
        if (!c.conyuge) {
            // The household was set up with view 2, yet the dialog must see view 1 while it runs.
            EXPECT_EQ(visto.vistaPersona, 1);
            EXPECT_TRUE(visto.unidad && visto.conyuge) << "the family unit and the spouse while it runs";
        }
        // The change of view must stay inside the dialog, or the rest of the declaration would go
        // on as a family unit.
        EXPECT_EQ(std::vector<std::int32_t>(sujetos, sujetos + 5), hogar) << "the declaration's household untouched";
        EXPECT_EQ(e.mensajes.claves(), c.claves);
        EXPECT_EQ(resultado, c.resultado);
        EXPECT_EQ(LeeDoble(bloque, 8), c.guardado);
    }
}
