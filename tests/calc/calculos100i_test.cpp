#include "declaracionprueba.h"

#include <gtest/gtest.h>

// Base reductions and the general and special taxable bases.

using prueba::Declaracion;

namespace {

namespace I = DatosApartadoI;
// These are offsets of whole vectors inside section I; a slot number is still needed to reach an
// amount.
constexpr std::size_t kGanancias = I::SaldoGananciasGeneral, kPerdidas = I::PerdidasCompensadas,
                      kSaldo = I::SaldoRendimientos, kNegativos = I::NegativosCompensados,
                      kSobrantes = I::PerdidasSobreRendimientos, kSaldoNegativo = I::SaldoNegativoCompensado,
                      kBaseAntesMinimo = I::BaseAntesMinimo, kMinimo = I::MinimoAplicado,
                      kBaseMenosMinimo = I::BaseMenosMinimo, kReduccion = I::ReduccionAportaciones,
                      kNoReducido = I::NoReducido, kReduccion640 = I::ReduccionFila640,
                      kLimitadas = I::AportacionesLimitadas, kBaseTrasReducciones = I::BaseTrasReducciones,
                      kPrimera = I::PrimeraReduccion, kSegunda = I::SegundaReduccion,
                      kLiquidable = I::BaseLiquidableGeneral;

TEST(Calculos100I, OffsetsTenPercentOfTheNegativeGainsBalance)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoA::Posicion, DatosApartadoA::RendimientoNetoReducido, 2, 3000000);
    // The limit comes from the income, not from this balance: 10 % of 3,000,000 is 300,000, while
    // 10 % of 1,000,000 would be 100,000.
    d.ponMiembro(DatosApartadoG3::Posicion, DatosApartadoG3::SaldoNegativoGeneral, 2, 1000000);

    d.calculaI(1);

    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kSaldo, 1), 3000000);
    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kSaldoNegativo, 1), 300000);
    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kBaseAntesMinimo, 1), 2700000);
}

TEST(Calculos100I, PendingLossesAboveTheGainsGoToIncomeWithinTenPercent)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoI::Posicion, kGanancias, 2, 100000);
    // The two rows add up to 450,000: 100,000 of it uses up the gains and 350,000 is left to set
    // against the income.
    d.ponFila(I::Posicion, I::FilasPerdidas[0], 2, FilaMiembro::Importe, 250000);
    d.ponFila(I::Posicion, I::FilasPerdidas[1], 2, FilaMiembro::Importe, 200000);
    d.ponMiembro(DatosApartadoA::Posicion, DatosApartadoA::RendimientoNetoReducido, 2, 1000000);

    d.calculaI(1);

    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kPerdidas, 1), 100000);
    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kSobrantes, 1), 100000);  // 350,000 left, 10 % of 1,000,000
    // The gains are used up, so the base is the income less its 10 %: 1,000,000 - 100,000.
    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kBaseAntesMinimo, 1), 900000);
}

TEST(Calculos100I, NoIncomeBalanceOffsetsNothing)
{
    Declaracion d;
    // A percentage of a negative balance would be negative too, and such an offset would raise the
    // base, so the three offsets must be exactly 0.
    d.ponMiembro(DatosApartadoA::Posicion, DatosApartadoA::RendimientoNetoReducido, 2, -5000);
    d.ponFila(I::Posicion, I::FilasNegativos[0], 2, FilaMiembro::Importe, 70000);
    d.ponFila(I::Posicion, I::FilasPerdidas[0], 2, FilaMiembro::Importe, 70000);
    d.ponMiembro(DatosApartadoG3::Posicion, DatosApartadoG3::SaldoNegativoGeneral, 2, 1000000);

    d.calculaI(1);

    for (std::size_t off : {kNegativos, kSobrantes, kSaldoNegativo})
        EXPECT_EQ(d.slot(DatosApartadoI::Posicion, off, 1), 0) << off;
}

TEST(Calculos100I, AllowanceIsBoundedByTheBase)
{
    Declaracion d;
    d.ponVector(DatosApartadoA::Posicion, DatosApartadoA::RendimientoNetoReducido, {500000, 500000, 0, 0, 0});
    // Slot 0 asks for 900,000 and slot 1 for 550,000, but both have 500,000 of base and stop
    // there. The spouse has 650,000 of allowance and no base, which gives 0.
    d.ponVector(DatosApartadoH::Posicion, DatosApartadoH::MinimoTotal, {900000, 550000, 650000, 550000, 550000});

    d.calculaI(1);

    const auto minimo = d.vector(DatosApartadoI::Posicion, kMinimo);
    EXPECT_EQ(minimo[0], 500000);
    EXPECT_EQ(minimo[1], 500000);
    EXPECT_EQ(minimo[2], 0);
    // The allowance used equals the base, so this is 0 rather than 500,000 - 900,000 = -400,000.
    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kBaseMenosMinimo, 0), 0);
}

struct CasoEdad {
    const char* anio;
    double reduccion;
};

class Calculos100IEdad : public testing::TestWithParam<CasoEdad> {};

// Net work income of 4,000,000 and contributions far above any limit: the limit is 40 % or 25 %
// of the income by birth year, capped by the largest contribution of that year.
TEST_P(Calculos100IEdad, LimitsContributionsByIncomeAndAge)
{
    Declaracion d;
    d.ponTexto(DatosPersonales::Posicion, DatosPersonales::AnioNacimientoDeclarante, GetParam().anio);
    d.ponMiembro(DatosApartadoA::Posicion, DatosApartadoA::RendimientoNeto, 2, 4000000);
    // Step 2 starts from this stored base; step 1, which would otherwise fill it, is not run here.
    d.ponMiembro(DatosApartadoI::Posicion, kBaseMenosMinimo, 2, 4000000);
    d.ponFila(I::Posicion, I::FilasAportaciones[0], 2, I::AportacionImporte1, 3000000);

    d.calculaI(2);

    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kReduccion, 1), GetParam().reduccion);
    // The joint slot gets the same figure, as the declarant is the sole contributor.
    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kReduccion, 0), GetParam().reduccion);
    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kBaseTrasReducciones, 1), 4000000 - GetParam().reduccion);
    // The row keeps the whole 3,000,000 entered: the limit acts on the total reduction, not on
    // this copy.
    EXPECT_EQ(d.leeDouble(I::Posicion, I::FilasAportaciones[0] + I::AportacionCopia), 3000000);
}

INSTANTIATE_TEST_SUITE_P(Anios, Calculos100IEdad,
                         testing::Values(CasoEdad{"1940", 1600000},    // 40 %, under the cap of 2,000,000
                                         CasoEdad{"1948", 1200000},    // 1,600,000 capped at 1,200,000
                                         CasoEdad{"1949", 1000000}));  // 25 %

// Net work income and base of 10,000,000, born in 1960: the limit by income and age is 1,200,000.
// Capped contributions of the holder's own (P, at most 2,500,000) and of others (Q, at most
// 1,200,000) leave 2,500,000 - (P + Q) of room for the contribution rows; room below 0 gives a
// negative reduction, so the two reductions together never take more than 2,500,000 off the base.
TEST(Calculos100I, CappedContributionsAndTheContributionRowsShareTheCeiling)
{
    // propias1 + propias2 is P before its cap and ajenas is Q. sinReducir goes into the second
    // amount of the contribution row, and the last four fields are the expected results.
    struct Caso {
        const char* que;
        double propias1, propias2, ajenas, aportaciones, sinReducir;
        double limitadas, reduccion, noReducido, base;
    };
    // In the fourth case P is 1,500,000 and Q is 0, so the room of 1,000,000 is lower than both
    // the 2,000,000 contributed and the limit by age. In the last case Q leaves 1,300,000 of room,
    // so the limit of 1,200,000 decides and 10,000,000 - 1,200,000 - 1,200,000 = 7,600,000
    // remains.
    const Caso casos[] = {
        {"own 2,500,000 and 1,200,000 from others", 2000000, 500000, 1200000, 0, 0, 3700000, -1200000, 0, 7500000},
        {"the same with rows to reduce", 2000000, 500000, 1200000, 0, 500000, 3700000, -1200000, 0, 7500000},
        {"own 3,000,000 capped, 200,000 from others", 1500000, 1500000, 200000, 1000000, 0, 2700000, -200000, 0,
         7500000},
        {"room left below the limit by age", 1500000, 0, 0, 2000000, 0, 1500000, 1000000, 0, 7500000},
        {"only others': no ceiling shared", 0, 0, 1200000, 2000000, 0, 1200000, 1200000, 0, 7600000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Declaracion d;
        d.ponTexto(DatosPersonales::Posicion, DatosPersonales::AnioNacimientoDeclarante, "1960");
        d.ponMiembro(DatosApartadoA::Posicion, DatosApartadoA::RendimientoNeto, 2, 10000000);
        d.ponMiembro(DatosApartadoI::Posicion, kBaseMenosMinimo, 2, 10000000);
        const std::size_t limitada = I::FilasLimitadas[0];
        d.ponFila(I::Posicion, limitada, 2, I::LimitadaImporte1, c.propias1);
        // ponFila stores the member code together with one amount; the other amounts of the same
        // row are written by their offset.
        d.ponDouble(I::Posicion, limitada + I::LimitadaImporte2, c.propias2);
        d.ponDouble(I::Posicion, limitada + I::LimitadaEmpresa, c.ajenas);
        d.ponFila(I::Posicion, I::FilasAportaciones[0], 2, I::AportacionImporte1, c.aportaciones);
        d.ponDouble(I::Posicion, I::FilasAportaciones[0] + I::AportacionImporte2, c.sinReducir);

        d.calculaI(2);

        // The sum in the row is not capped: 1,500,000 + 1,500,000 stays 3,000,000 here, while
        // kLimitadas counts 2,500,000 of it.
        EXPECT_EQ(d.leeDouble(I::Posicion, limitada + I::LimitadaSuma), c.propias1 + c.propias2);
        for (int slot : {0, 1}) {
            EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kLimitadas, slot), c.limitadas) << slot;
            EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kReduccion, slot), c.reduccion) << slot;
            EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kNoReducido, slot), c.noReducido) << slot;
            // Worked for the first case: P + Q is 3,700,000, the room is -1,200,000, and
            // 10,000,000 - 3,700,000 + 1,200,000 gives 7,500,000.
            EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kBaseTrasReducciones, slot), c.base) << slot;
        }
    }
}

TEST(Calculos100I, RowOf640GoesOnlyWhileTheSpouseEarnsLittle)
{
    struct Caso {
        double rentaDeclarante;
        double rentaConyuge;
        double esperada;
    };
    // The limit on the spouse's income is strict: 1,199,999 keeps the 100,000 and 1,200,000 loses
    // it. A declarant without income gets nothing, even though the spouse earns just 100,000.
    for (const Caso& c : {Caso{1000000, 1199999, 100000}, Caso{1000000, 1200000, 0}, Caso{0, 100000, 0}}) {
        Declaracion d;
        d.ponVector(DatosApartadoA::Posicion, DatosApartadoA::RendimientoNeto,
                    {c.rentaDeclarante + c.rentaConyuge, c.rentaDeclarante, c.rentaConyuge, 0, 0});
        d.ponFila(I::Posicion, I::Fila640, 2, FilaMiembro::Importe, 100000);

        d.calculaI(2);

        EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kReduccion640, 1), c.esperada) << c.rentaConyuge;
        EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kReduccion640, 0), c.esperada);
    }
}

TEST(Calculos100I, FurtherReductionsNeverMakeThePositiveBaseNegative)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoI::Posicion, kBaseMenosMinimo, 2, 300000);
    // Of these 500,000 the base has room for 300,000. The second reduction then finds nothing left
    // and its 100,000 is dropped whole. The order shows in the results: with the second one first
    // they would be 200,000 and 100,000.
    d.ponFila(I::Posicion, I::FilasPrimera[0], 2, FilaMiembro::Importe, 500000);
    d.ponFila(I::Posicion, I::FilasSegunda[0], 2, FilaMiembro::Importe, 100000);

    d.calculaI(2);

    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kPrimera, 1), 300000);
    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kSegunda, 1), 0);
    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kLiquidable, 1), 0);
}

TEST(Calculos100I, OtherStepsDoNothing)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoA::Posicion, DatosApartadoA::RendimientoNetoReducido, 2, 3000000);
    // The whole declaration is compared, so a write into some other section would show too.
    const auto antes = d.bytes();

    d.calculaI(3);

    EXPECT_EQ(d.bytes(), antes);
}

TEST(Calculos100J, SpecialBaseTakesTheAllowanceLeftOver)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoJ::Posicion, DatosApartadoJ::SaldoEspecial, 2, 1000000);
    d.ponFila(DatosApartadoJ::Posicion, DatosApartadoJ::FilasPrimera[0], 2, FilaMiembro::Importe, 1200000);
    d.ponMiembro(DatosApartadoH::Posicion, DatosApartadoH::MinimoTotal, 2, 550000);
    // This leaves 150,000 of the allowance unused, but the first reduction has already emptied the
    // special base. MinimoSobrante is therefore 0: it holds what this base takes, not what is left
    // over.
    d.ponMiembro(DatosApartadoI::Posicion, kMinimo, 2, 400000);

    d.calculaJ();

    EXPECT_EQ(d.slot(DatosApartadoJ::Posicion, DatosApartadoJ::PrimeraReduccion, 1), 1000000);  // capped at the balance
    EXPECT_EQ(d.slot(DatosApartadoJ::Posicion, DatosApartadoJ::BaseAntesMinimo, 1), 0);
    EXPECT_EQ(d.slot(DatosApartadoJ::Posicion, DatosApartadoJ::MinimoSobrante, 1), 0);
    EXPECT_EQ(d.slot(DatosApartadoJ::Posicion, DatosApartadoJ::BaseLiquidableEspecial, 1), 0);
}

TEST(Calculos100J, AllowanceTakenByTheGeneralBaseLeavesNothing)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoJ::Posicion, DatosApartadoJ::SaldoEspecial, 2, 800000);
    d.ponMiembro(DatosApartadoH::Posicion, DatosApartadoH::MinimoTotal, 2, 550000);
    d.ponMiembro(DatosApartadoI::Posicion, kMinimo, 2, 550000);

    d.calculaJ();

    EXPECT_EQ(d.slot(DatosApartadoJ::Posicion, DatosApartadoJ::MinimoSobrante, 1), 0);
    EXPECT_EQ(d.slot(DatosApartadoJ::Posicion, DatosApartadoJ::BaseLiquidableEspecial, 1), 800000);

    // Second run on the same declaration: 550,000 - 300,000 = 250,000 is now free, and 800,000 -
    // 250,000 = 550,000 remains. SaldoEspecial must come through the first run unchanged for this
    // to hold.
    d.ponMiembro(DatosApartadoI::Posicion, kMinimo, 2, 300000);
    d.calculaJ();
    EXPECT_EQ(d.slot(DatosApartadoJ::Posicion, DatosApartadoJ::MinimoSobrante, 1), 250000);
    EXPECT_EQ(d.slot(DatosApartadoJ::Posicion, DatosApartadoJ::BaseLiquidableEspecial, 1), 550000);
}

}  // namespace
