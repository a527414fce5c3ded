/*
 * Checks calculaN, which works out the regional deductions of each member from the community code
 * in that member's slot, and the clearing routines it relies on being right. Slot 0 is the joint
 * declaration, 1 the declarant and 2 the spouse. A test writes codes, birth years, income and
 * amounts into their registers before the call, since the result depends on all of them, and then
 * reads the community's result vectors. The recurring rules are income thresholds that include
 * their limit, proration by the day of death, and zeroed blocks for communities a slot does not
 * use.
 */
#include "declaracionprueba.h"

#include <calc/deduccionesautonomicas.h>

#include <gtest/gtest.h>

// Regional deductions.

using prueba::Declaracion;
namespace N = DatosApartadoN;

namespace {

// The helpers write only the inputs that choose a rule (community, birth years, income); the
// amounts themselves are written by each test.
class Calculos100NTest : public testing::Test {
protected:
    void comunidad(int slot, const char* codigo)
    {
        d.ponTexto(DatosPersonales::Posicion, DatosPersonales::comunidad(slot), codigo);
    }
    // Gives all five slots the same code, so that the joint slot is calculated under the same
    // community as the members.
    void comunidades(const char* codigo)
    {
        for (int s = 0; s < 5; ++s)
            comunidad(s, codigo);
    }
    // Years are four characters of text; the tests pass four blanks where there is no spouse.
    void nacimientos(const char* declarante, const char* conyuge)
    {
        d.ponTexto(DatosPersonales::Posicion, DatosPersonales::AnioNacimientoDeclarante, declarante);
        d.ponTexto(DatosPersonales::Posicion, DatosPersonales::AnioNacimientoConyuge, conyuge);
    }
    void umbral(int slot, double t)
    {
        d.ponDouble(DatosApartadoI::Posicion, slotVector(DatosApartadoI::BaseAntesMinimo, slot), t);
    }
    double celda(std::size_t off, int slot) { return d.slot(DatosApartadoN::Posicion, off, slot); }

    Declaracion d;
};

TEST_F(Calculos100NTest, Community4AgeOfBothSpousesInTheJointDeclaration)
{
    comunidades("04");
    nacimientos("1935", "1935");
    d.ponByte(DatosPersonales::Posicion, DatosPersonales::CodigoUnidadFamiliar, 1);
    // The threshold includes its limit: 2,000,000 still gives 4,000 for each spouse, 8,000 in all,
    // and 2,000,001 gives nothing.
    umbral(0, 2000000);

    d.calculaN();

    EXPECT_EQ(celda(N::C4Mayores, 0), 8000);
    EXPECT_EQ(celda(N::TotalA, 0), 8000);

    // The same declaration is calculated again, so the 8,000 from the first run has to be
    // overwritten with 0.
    umbral(0, 2000001);
    d.calculaN();
    EXPECT_EQ(celda(N::C4Mayores, 0), 0);
}

TEST_F(Calculos100NTest, Community4ProratesTheYearOfADeceasedDeclarant)
{
    struct Caso {
        const char* fecha;
        double t;
        double esperado;
    };
    // 30 June is day 182 of the 366 in 2000. The threshold becomes 1,500,000 x 182 / 366 =
    // 745,901.64, and 745,902 passes while 745,903 does not, as with a limit rounded to whole
    // units. The amount is prorated in the same way, to about 1,989.07. Eight blanks mean no death
    // and give the full 4,000.
    const Caso casos[] = {
        {"30062000", 745902, 182 * 0.00273224043715847 * 4000},
        {"30062000", 745903, 0},
        {"        ", 1500000, 4000},
        // A date after the year counts the year's 366 days, never more.
        {"15062001", 1500000, 4000},
        {"15062001", 1500001, 0},
        // A death before the year, or a date that is no date, counts -1 days: the prorated
        // threshold is negative, and so would be the amount, which never goes below 0.
        {"15061999", 0, 0},
        {"31139999", 0, 0},
        {"31139999", -5000, 0},
    };
    for (const Caso& c : casos) {
        d = Declaracion();
        comunidad(1, "04");
        nacimientos("1930", "    ");
        d.ponTexto(DatosPersonales::Posicion, DatosPersonales::FechaFallecimientoDeclarante, c.fecha);
        d.ponDouble(DatosApartadoN::Posicion, DatosApartadoN::C4MinusvalidosDeclarante, 1);  // one disabled declarant
        umbral(1, c.t);

        d.calculaN();

        // The prorated amount is a product of inexact factors, so it is compared with a tolerance
        // of a few units in the last place.
        EXPECT_DOUBLE_EQ(celda(N::C4Mayores, 1), c.esperado) << c.fecha;
        EXPECT_GE(celda(N::C4Minusvalidos, 1), 0) << c.fecha;
    }
    // Ties the expression used as expected value above to a readable figure.
    EXPECT_NEAR(182 * 0.00273224043715847 * 4000, 1989.07, 0.005);
}

TEST_F(Calculos100NTest, ADateOfDeathThatIsNoDayOfTheYearCountsMinusOneDay)
{
    // A declarant born in 1970 with 100,000 of young holders' amounts in communities 4 and 17
    // and 100,000 for the 15 % of community 4; T[1] is the income sum of the thresholds.
    struct Caso {
        const char* fecha;
        double t;
        double jovenes4;    // 3 %, threshold prorated by the days
        double importes15;  // 15 %, limit prorated by the days
        double jovenes17;   // 3 %, income test prorated by the days
    };
    // 68.30601092896175 is 25,000 / 366, the limit for one day. On 30 June 182 days allow
    // 12,431.69, less than the 15,000 that 15 % of 100,000 gives; without a death the limit is
    // 25,000 and the 15,000 fits. The 3 % deductions are not cut by the days: their threshold
    // either holds, giving 3,000, or fails, giving 0.
    const Caso casos[] = {
        {"        ", 0, 3000, 15000, 3000},
        {"30062000", 0, 3000, 182 * 68.30601092896175, 3000},
        // 31 December 1999 is 0 days: a threshold of 0 still holds an income sum of 0.
        {"31121999", 0, 3000, 0, 3000},
        // A date that is no date, or before the year, is -1 days: no threshold holds for 0.
        {"31022000", 0, 0, 0, 0},
        {"15061999", 0, 0, 0, 0},
        // With losses below the negative threshold it holds; the limit of -68.31 gives 0.
        {"15061999", -10000, 3000, 0, 3000},
    };
    for (const Caso& c : casos) {
        // The rows of both communities are filled in either run, so the code in slot 1 alone
        // decides which deduction is read.
        for (const char* codigo : {"04", "17"}) {
            d = Declaracion();
            comunidad(1, codigo);
            nacimientos("1970", "    ");
            d.ponTexto(DatosPersonales::Posicion, DatosPersonales::FechaFallecimientoDeclarante, c.fecha);
            d.ponFila(DatosApartadoN::Posicion, N::C4FilasJovenes, 2, FilaMiembro::Importe, 100000);
            d.ponFila(DatosApartadoN::Posicion, N::C17FilasJovenes, 2, FilaMiembro::Importe, 100000);
            d.ponDouble(DatosApartadoN::Posicion, N::C4TernaImportes15 + N::TernaDeclarante, 100000);
            umbral(1, c.t);

            d.calculaN();

            // The second character is enough to tell "04" from "17".
            if (codigo[1] == '4') {
                EXPECT_DOUBLE_EQ(celda(N::C4Jovenes, 1), c.jovenes4) << c.fecha << " " << c.t;
                EXPECT_DOUBLE_EQ(celda(N::C4Importes15, 1), c.importes15) << c.fecha << " " << c.t;
            } else {
                EXPECT_DOUBLE_EQ(celda(N::C17Jovenes, 1), c.jovenes17) << c.fecha << " " << c.t;
            }
        }
    }
}

TEST_F(Calculos100NTest, Community9HalvesTheChildAmountForDeathsUntil29May)
{
    struct Caso {
        const char* fecha;
        double esperado;
    };
    // The day itself is included: a death on 29 May halves the 25,000 to 12,500, while one on 30
    // May, or none, leaves it whole.
    for (const Caso& c : {Caso{"29052000", 12500}, Caso{"30052000", 25000}, Caso{"        ", 25000}}) {
        d = Declaracion();
        comunidad(1, "09");
        d.ponTexto(DatosPersonales::Posicion, DatosPersonales::FechaFallecimientoDeclarante, c.fecha);
        // The child goes in the declarant's column of the triple, so slot 1 gets the amount
        // undivided.
        d.ponDouble(DatosApartadoN::Posicion, N::C9TernaHijos + N::TernaDeclarante, 1);

        d.calculaN();

        EXPECT_EQ(celda(N::C9Nacimientos, 1), c.esperado) << c.fecha;
    }
}

TEST_F(Calculos100NTest, Community9ChildSlotKeepsItsValue)
{
    comunidad(3, "09");
    // Slot 3 also has community 9, yet its result is neither calculated nor cleared; the 777
    // written beforehand shows that.
    d.ponDouble(DatosApartadoN::Posicion, slotVector(N::C9Nacimientos, 3), 777);

    d.calculaN();

    EXPECT_EQ(celda(N::C9Nacimientos, 3), 777);
}

TEST_F(Calculos100NTest, Community11MultipleBirth)
{
    comunidades("11");
    d.ponDouble(DatosApartadoN::Posicion, DatosApartadoN::C11HijosPorOrden, 1);  // first child, common column
    d.ponByte(DatosApartadoN::Posicion, DatosApartadoN::C11PartoMultiple, 1);

    d.calculaN();

    // A child in the common column is split between the spouses: 15,000 each and 30,000 in the
    // joint declaration.
    EXPECT_EQ(celda(N::C11Nacimientos, 0), 30000);
    EXPECT_EQ(celda(N::C11Nacimientos, 1), 15000);
    EXPECT_EQ(celda(N::C11Nacimientos, 2), 15000);
}

TEST_F(Calculos100NTest, Community8LargeFamilyOfBothSpouses)
{
    // The flag changes only the joint figure. With 0 it is the sum of both spouses, 2 x 32,500 =
    // 65,000; with 1 it stays at 32,500, so it cannot be derived from slots 1 and 2 alone.
    for (unsigned char sinFallecido : {0, 1}) {
        d = Declaracion();
        comunidades("08");
        d.ponByte(DatosPersonales::Posicion, DatosPersonales::SinFallecido, sinFallecido);
        d.ponByte(DatosApartadoN::Posicion, DatosApartadoN::C8MarcaFamiliaNumerosa, 1);
        d.ponDouble(DatosApartadoN::Posicion, DatosApartadoN::C8HijosExceso, 2);
        d.ponByte(DatosApartadoN::Posicion, DatosApartadoN::C8Titular, 1);

        d.calculaN();

        EXPECT_EQ(celda(N::C8FamiliaNumerosa, 1), 32500);
        EXPECT_EQ(celda(N::C8FamiliaNumerosa, 2), 32500);
        EXPECT_EQ(celda(N::C8FamiliaNumerosa, 0), sinFallecido ? 32500 : 65000);
    }
}

TEST_F(Calculos100NTest, Community13LimitOfTheTenPercentByAge)
{
    struct Caso {
        const char* anio;
        double limite;
    };
    // 10 % of 600,000 is 60,000, above either limit, so the result shows the limit itself: 46,000
    // for a birth in 1971 and 41,000 for one in 1970.
    for (const Caso& c : {Caso{"1971", 46000}, Caso{"1970", 41000}}) {
        d = Declaracion();
        comunidad(1, "13");
        nacimientos(c.anio, "    ");
        d.ponFila(DatosApartadoN::Posicion, DatosApartadoN::C13Filas10, 2, FilaMiembro::Importe, 600000);

        d.calculaN();

        EXPECT_EQ(celda(N::C13Deduccion10, 1), c.limite) << c.anio;
        EXPECT_EQ(celda(N::C13Total1, 1), c.limite);
    }
}

TEST_F(Calculos100NTest, CommunitiesNoSlotUsesAreCleared)
{
    // No slot has community 4, 11 or 17, so whatever is written in their blocks below, inputs as
    // well as results, must be zeroed.
    comunidades("01");
    d.ponDouble(DatosApartadoN::Posicion, DatosApartadoN::C4MinusvalidosComun, 3);  // block of community 4
    d.ponDouble(DatosApartadoN::Posicion, DatosApartadoN::TotalA, 9);               // a grand total
    d.ponByte(DatosApartadoN::Posicion, DatosApartadoN::C11PartoMultiple, 1);  // multiple-birth byte keeps its value
    d.ponFila(DatosApartadoN::Posicion, DatosApartadoN::C17Filas5Base, 2, FilaMiembro::Importe, 5);

    d.calculaN();

    // Goes through the whole register byte by byte, so a leftover in an unexpected place is caught
    // too; ASSERT stops at the first one instead of reporting thousands.
    for (std::size_t off = 0; off < DatosApartadoN::Posicion.tamano; ++off) {
        if (off == N::C11PartoMultiple)
            continue;
        ASSERT_EQ(d.reg(DatosApartadoN::Posicion)[off], 0) << off;
    }
    EXPECT_EQ(d.reg(DatosApartadoN::Posicion)[N::C11PartoMultiple], 1);
}

TEST_F(Calculos100NTest, SlotsOfOtherCommunitiesAreClearedInEachCommunity)
{
    comunidad(1, "04");
    comunidad(2, "09");
    // Both were born in 1930 and both have a child entered, so each member would have an amount in
    // either community; only the one matching the member's own code may remain.
    nacimientos("1930", "1930");
    d.ponDouble(DatosApartadoN::Posicion, N::C9TernaHijos + N::TernaConyuge, 1);  // a child of the spouse
    d.ponDouble(DatosApartadoN::Posicion, N::C9TernaHijos + N::TernaDeclarante, 1);

    d.calculaN();

    EXPECT_EQ(celda(N::C4Mayores, 1), 4000);
    EXPECT_EQ(celda(N::C4Mayores, 2), 0);
    EXPECT_EQ(celda(N::C9Nacimientos, 2), 25000);
    EXPECT_EQ(celda(N::C9Nacimientos, 1), 0);
    // Each total therefore holds a single deduction: 4,000 for the declarant, 25,000 for the
    // spouse.
    EXPECT_EQ(celda(N::TotalA, 1), 4000);
    EXPECT_EQ(celda(N::TotalA, 2), 25000);
}

TEST_F(Calculos100NTest, Community17JointFivePercentIsTheSumOfTheSpouses)
{
    comunidades("17");
    // The bases make the two methods differ. Calculated on joint figures, 500,000 capped at 20 %
    // of 2,000,000 would give 400,000 at 5 %, or 20,000; the sum of the spouses is 7,500 + 10,000
    // = 17,500.
    d.ponVector(DatosApartadoI::Posicion, DatosApartadoI::BaseTrasReducciones, {2000000, 1000000, 1000000, 0, 0});
    d.ponFila(DatosApartadoN::Posicion, DatosApartadoN::C17Filas5Base, 1, FilaMiembro::Importe,
              500000);  // common row: 250,000 each
    // The second row belongs to the spouse (3) and the third to the declarant (2): 250,000 +
    // 100,000 = 350,000 and 250,000 - 100,000 = 150,000.
    d.ponFila(DatosApartadoN::Posicion, elemento(N::C17Filas5Base, 1, FilaMiembro::Tamano), 3, FilaMiembro::Importe,
              100000);
    d.ponFila(DatosApartadoN::Posicion, elemento(N::C17Filas5Base, 2, FilaMiembro::Tamano), 2, FilaMiembro::Importe,
              -100000);

    d.calculaN();

    EXPECT_EQ(celda(N::C17Deduccion5Base, 1), 7500);   // 150,000 at 5 %
    EXPECT_EQ(celda(N::C17Deduccion5Base, 2), 10000);  // 350,000 capped at 20 % of 1,000,000
    EXPECT_EQ(celda(N::C17Deduccion5Base, 0), celda(N::C17Deduccion5Base, 1) + celda(N::C17Deduccion5Base, 2));
}

TEST_F(Calculos100NTest, Community17FixedAmountOnlyWithoutTheThreePercent)
{
    struct Caso {
        double importeJoven;
        double fijo;
    };
    for (const Caso& c : {Caso{0, 15000}, Caso{100000, 0}}) {
        d = Declaracion();
        comunidad(1, "17");
        nacimientos("1970", "    ");
        d.ponFila(DatosApartadoN::Posicion, DatosApartadoN::C17FilasJovenes, 2, FilaMiembro::Importe, c.importeJoven);
        // The mark is set in both cases, so it is the amount that decides: 100,000 gives 3,000 at
        // 3 % and cancels the fixed 15,000.
        d.ponByte(DatosApartadoN::Posicion, DatosApartadoN::C17MarcaSinJovenesDeclarante, 1);

        d.calculaN();

        EXPECT_EQ(celda(N::C17Jovenes, 1), c.importeJoven * 0.03);
        EXPECT_EQ(celda(N::C17SinJovenes, 1), c.fijo);
    }
}

TEST_F(Calculos100NTest, Community17FamilyDeductionNeedsASingleEarner)
{
    struct Caso {
        double pagaConyuge;
        double conjunta;
        double declarante;
        double conyuge;
    };
    // When the spouse has no pay, the 20,000 goes to the spouse's slot and the joint one, not to
    // the earner's. With 500,000 of pay there are two earners and all three slots are 0.
    for (const Caso& c : {Caso{0, 20000, 0, 20000}, Caso{500000, 0, 0, 0}}) {
        d = Declaracion();
        comunidades("17");
        d.ponByte(DatosPersonales::Posicion, DatosPersonales::CodigoUnidadFamiliar, 1);
        nacimientos("1960", "1962");
        for (int h = 0; h < 2; ++h)
            d.ponTexto(DatosFamiliares::Posicion, DatosFamiliares::descendiente(h) + DatosFamiliares::Anio,
                       h == 0 ? "1990" : "1970");  // the second does not count
        d.ponTexto(DatosFamiliares::Posicion, DatosFamiliares::descendiente(2) + DatosFamiliares::Anio, "1995");
        // Slot 0 holds the sum of both members' pay, so the joint figure stays consistent with
        // slots 1 and 2 in either case.
        d.ponVector(DatosApartadoA::Posicion, DatosApartadoA::RetribucionDineraria,
                    {1000000 + c.pagaConyuge, 1000000, c.pagaConyuge, 0, 0});

        d.calculaN();

        EXPECT_EQ(celda(N::C17Familia, 0), c.conjunta) << c.pagaConyuge;
        EXPECT_EQ(celda(N::C17Familia, 1), c.declarante) << c.pagaConyuge;
        EXPECT_EQ(celda(N::C17Familia, 2), c.conyuge) << c.pagaConyuge;
    }
}

TEST(DeduccionesAutonomicas, ClearingRoutines)
{
    // Code 4 stands in slots 0, 1 and 4, hence the count of 3; a code that no slot has counts 0.
    const int codigos[5] = {4, 4, 9, 0, 4};
    EXPECT_EQ(CuentaMiembrosConCodigo(codigos, 4), 3);
    EXPECT_EQ(CuentaMiembrosConCodigo(codigos, 17), 0);

    unsigned char n[DatosApartadoN::Posicion.tamano];
    // Filled with a non-zero byte so that bytes cleared and bytes left alone can be told apart.
    std::memset(n, 0xAB, sizeof n);
    LimpiaDeduccionesComunidad(n, 11);
    // Community 11 is cleared in two stretches, with the multiple-birth byte kept between them.
    // The checks look at the bytes on each side of the edges, so a range one byte too long or too
    // short fails.
    EXPECT_EQ(n[N::C11Nacimientos], 0);
    EXPECT_EQ(n[N::C11PartoMultiple - 1], 0);
    EXPECT_EQ(n[N::C11PartoMultiple], 0xAB);
    EXPECT_EQ(n[N::C11FamiliaNumerosa - 1], 0xAB);
    EXPECT_EQ(n[N::C11FamiliaNumerosa], 0);
    EXPECT_EQ(n[N::C11Titular + 1], 0xAB);
    EXPECT_EQ(n[N::C11Nacimientos - 1], 0xAB);

    std::memset(n, 0xAB, sizeof n);
    // Clears the result of one member only: the amount in slot 2 becomes 0, while slot 1 and the
    // number of children entered stay as they were.
    LimpiaMiembroComunidad(n, 9, 2);
    for (std::size_t i = 0; i < TamanoImporte; ++i)
        EXPECT_EQ(n[slotVector(N::C9Nacimientos, 2) + i], 0);
    EXPECT_EQ(n[slotVector(N::C9Nacimientos, 1)], 0xAB);
    EXPECT_EQ(n[N::C9TernaHijos], 0xAB);
}

}  // namespace
