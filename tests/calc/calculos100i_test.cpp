#include "declaracionprueba.h"

#include <gtest/gtest.h>

// Base reductions and the general and special taxable bases.

using prueba::Declaracion;

namespace {

// DatosApartadoI
constexpr std::size_t kGanancias = 0, kPerdidas = 40, kSaldo = 80, kNegativos = 152, kSobrantes = 224,
                      kSaldoNegativo = 264, kBaseAntesMinimo = 304, kMinimo = 344, kBase384 = 384,
                      kReduccion = 520, kNoReducido = 560, kReduccion640 = 600, kLimitadas = 800,
                      kBase1000 = 1000, kPrimera = 1040, kSegunda = 1112, kLiquidable = 1184;

TEST(Calculos100I, OffsetsTenPercentOfTheNegativeGainsBalance)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoA::Posicion, 1224, 2, 3000000);
    d.ponMiembro(DatosApartadoG3::Posicion, 80, 2, 1000000);

    d.calculaI(1);

    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kSaldo, 1), 3000000);
    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kSaldoNegativo, 1), 300000);
    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kBaseAntesMinimo, 1), 2700000);
}

TEST(Calculos100I, PendingLossesAboveTheGainsGoToIncomeWithinTenPercent)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoI::Posicion, kGanancias, 2, 100000);
    d.ponFila(DatosApartadoI::Posicion, 120, 2, 8, 250000);
    d.ponFila(DatosApartadoI::Posicion, 136, 2, 8, 200000);
    d.ponMiembro(DatosApartadoA::Posicion, 1224, 2, 1000000);

    d.calculaI(1);

    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kPerdidas, 1), 100000);
    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kSobrantes, 1), 100000); // 350,000 left, 10 % of 1,000,000
    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kBaseAntesMinimo, 1), 900000);
}

TEST(Calculos100I, NoIncomeBalanceOffsetsNothing)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoA::Posicion, 1224, 2, -5000);
    d.ponFila(DatosApartadoI::Posicion, 192, 2, 8, 70000);
    d.ponFila(DatosApartadoI::Posicion, 120, 2, 8, 70000);
    d.ponMiembro(DatosApartadoG3::Posicion, 80, 2, 1000000);

    d.calculaI(1);

    for (std::size_t off : {kNegativos, kSobrantes, kSaldoNegativo})
        EXPECT_EQ(d.slot(DatosApartadoI::Posicion, off, 1), 0) << off;
}

TEST(Calculos100I, AllowanceIsBoundedByTheBase)
{
    Declaracion d;
    d.ponVector(DatosApartadoA::Posicion, 1224, {500000, 500000, 0, 0, 0});
    d.ponVector(DatosApartadoH::Posicion, 120, {900000, 550000, 650000, 550000, 550000});

    d.calculaI(1);

    const auto minimo = d.vector(DatosApartadoI::Posicion, kMinimo);
    EXPECT_EQ(minimo[0], 500000);
    EXPECT_EQ(minimo[1], 500000);
    EXPECT_EQ(minimo[2], 0);
    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kBase384, 0), 0);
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
    d.ponTexto(DatosPersonales::Posicion, 41, GetParam().anio);
    d.ponMiembro(DatosApartadoA::Posicion, 1144, 2, 4000000);
    d.ponMiembro(DatosApartadoI::Posicion, kBase384, 2, 4000000);
    d.ponFila(DatosApartadoI::Posicion, 424, 2, 16, 3000000);

    d.calculaI(2);

    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kReduccion, 1), GetParam().reduccion);
    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kReduccion, 0), GetParam().reduccion);
    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kBase1000, 1), 4000000 - GetParam().reduccion);
    EXPECT_EQ(d.leeDouble(DatosApartadoI::Posicion, 424 + 8), 3000000); // the row's copy
}

INSTANTIATE_TEST_SUITE_P(Anios, Calculos100IEdad,
                         testing::Values(CasoEdad{"1940", 1600000}, // 40 %, under the cap of 2,000,000
                                         CasoEdad{"1948", 1200000}, // 1,600,000 capped at 1,200,000
                                         CasoEdad{"1949", 1000000})); // 25 %

TEST(Calculos100I, CappedContributionsAndTheirRoomInTheLimit)
{
    Declaracion d;
    d.ponTexto(DatosPersonales::Posicion, 41, "1960");
    d.ponMiembro(DatosApartadoA::Posicion, 1144, 2, 10000000);
    d.ponMiembro(DatosApartadoI::Posicion, kBase384, 2, 10000000);
    d.ponFila(DatosApartadoI::Posicion, 656, 2, 32, 1500000);
    d.ponDouble(DatosApartadoI::Posicion, 656 + 40, 1500000);
    d.ponDouble(DatosApartadoI::Posicion, 656 + 48, 200000);
    d.ponFila(DatosApartadoI::Posicion, 424, 2, 16, 1000000);

    d.calculaI(2);

    // P = 3,000,000 capped at 2,500,000, Q = 200,000.
    EXPECT_EQ(d.leeDouble(DatosApartadoI::Posicion, 656 + 56), 3000000);
    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kLimitadas, 1), 2700000);
    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kLimitadas, 0), 2700000);
    // The room left, 2,500,000 - 2,700,000, is below 0: nothing more is reduced, and the
    // reduction never turns into an increase of the base.
    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kReduccion, 1), 0);
    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kBase1000, 1), 10000000 - 2700000);
}

TEST(Calculos100I, RowOf640GoesOnlyWhileTheSpouseEarnsLittle)
{
    struct Caso {
        double rentaDeclarante;
        double rentaConyuge;
        double esperada;
    };
    for (const Caso& c : {Caso{1000000, 1199999, 100000}, Caso{1000000, 1200000, 0}, Caso{0, 100000, 0}}) {
        Declaracion d;
        d.ponVector(DatosApartadoA::Posicion, 1144, {c.rentaDeclarante + c.rentaConyuge, c.rentaDeclarante,
                                              c.rentaConyuge, 0, 0});
        d.ponFila(DatosApartadoI::Posicion, 640, 2, 8, 100000);

        d.calculaI(2);

        EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kReduccion640, 1), c.esperada) << c.rentaConyuge;
        EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kReduccion640, 0), c.esperada);
    }
}

TEST(Calculos100I, FurtherReductionsNeverMakeThePositiveBaseNegative)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoI::Posicion, kBase384, 2, 300000);
    d.ponFila(DatosApartadoI::Posicion, 1080, 2, 8, 500000);
    d.ponFila(DatosApartadoI::Posicion, 1152, 2, 8, 100000);

    d.calculaI(2);

    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kPrimera, 1), 300000);
    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kSegunda, 1), 0);
    EXPECT_EQ(d.slot(DatosApartadoI::Posicion, kLiquidable, 1), 0);
}

TEST(Calculos100I, OtherStepsDoNothing)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoA::Posicion, 1224, 2, 3000000);
    const auto antes = d.bytes();

    d.calculaI(3);

    EXPECT_EQ(d.bytes(), antes);
}

TEST(Calculos100J, SpecialBaseTakesTheAllowanceLeftOver)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoJ::Posicion, 0, 2, 1000000);
    d.ponFila(DatosApartadoJ::Posicion, 80, 2, 8, 1200000);
    d.ponMiembro(DatosApartadoH::Posicion, 120, 2, 550000);
    d.ponMiembro(DatosApartadoI::Posicion, kMinimo, 2, 400000);

    d.calculaJ();

    EXPECT_EQ(d.slot(DatosApartadoJ::Posicion, 40, 1), 1000000); // capped at the balance
    EXPECT_EQ(d.slot(DatosApartadoJ::Posicion, 184, 1), 0);
    EXPECT_EQ(d.slot(DatosApartadoJ::Posicion, 224, 1), 0);
    EXPECT_EQ(d.slot(DatosApartadoJ::Posicion, 264, 1), 0);
}

TEST(Calculos100J, AllowanceTakenByTheGeneralBaseLeavesNothing)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoJ::Posicion, 0, 2, 800000);
    d.ponMiembro(DatosApartadoH::Posicion, 120, 2, 550000);
    d.ponMiembro(DatosApartadoI::Posicion, kMinimo, 2, 550000);

    d.calculaJ();

    EXPECT_EQ(d.slot(DatosApartadoJ::Posicion, 224, 1), 0);
    EXPECT_EQ(d.slot(DatosApartadoJ::Posicion, 264, 1), 800000);

    d.ponMiembro(DatosApartadoI::Posicion, kMinimo, 2, 300000);
    d.calculaJ();
    EXPECT_EQ(d.slot(DatosApartadoJ::Posicion, 224, 1), 250000);
    EXPECT_EQ(d.slot(DatosApartadoJ::Posicion, 264, 1), 550000);
}

}  // namespace
