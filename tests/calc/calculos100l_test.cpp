/*
 * Checks the gross quota from the taxable bases to the totals, running the steps of calculaL in
 * rising order on one declaration. Steps 1 and 2 are enough for the general quota and its average
 * rates; the total and the quota of the special base are read after step 3. The scale functions
 * are also called directly, to test the joins between brackets and to build an expected value.
 * Slot 1 is the declarant and slot 0 the joint declaration.
 */
#include "declaracionprueba.h"

#include <calc/escalas100.h>

#include <gtest/gtest.h>

#include <cmath>

// Gross quota by the scales.

using prueba::Declaracion;

namespace {

constexpr std::size_t kBaseGeneral = DatosApartadoI::BaseLiquidableGeneral;
constexpr std::size_t kBaseEspecial = DatosApartadoJ::BaseLiquidableEspecial;

struct CasoEscala {
    double base;
    double estatal;
    double autonomica;
    double tipoEstatal;
    double tipoAutonomico;
};

class Calculos100LEscala : public testing::TestWithParam<CasoEscala> {};

// A base of 612,000 pays 15 % and 3 %: 91,800 and 18,360. For 2,000,000 the state rate is 371,760
// / 2,000,000 = 18.588 %, cut to 18.58 and not rounded to 18.59. Bases of 0 and below give quotas
// and rates of 0, so the rate must not be worked out by dividing by such a base.
TEST_P(Calculos100LEscala, QuotaAndAverageRatesOfTheGeneralBase)
{
    const CasoEscala& c = GetParam();
    Declaracion d;
    d.ponMiembro(DatosApartadoI::Posicion, kBaseGeneral, 2, c.base);

    for (int paso : {1, 2, 3})
        d.calculaL(paso);

    EXPECT_EQ(d.slot(DatosApartadoL::Posicion, DatosApartadoL::CuotaEstatalGeneral, 1), c.estatal);
    EXPECT_EQ(d.slot(DatosApartadoL::Posicion, DatosApartadoL::CuotaAutonomicaGeneral, 1), c.autonomica);
    EXPECT_DOUBLE_EQ(d.slot(DatosApartadoL::Posicion, DatosApartadoL::TipoMedioEstatal, 1), c.tipoEstatal);
    EXPECT_DOUBLE_EQ(d.slot(DatosApartadoL::Posicion, DatosApartadoL::TipoMedioAutonomico, 1), c.tipoAutonomico);
    EXPECT_EQ(d.slot(DatosApartadoL::Posicion, DatosApartadoL::CuotaIntegra, 1), c.estatal + c.autonomica);
    EXPECT_EQ(d.slot(DatosApartadoL::Posicion, DatosApartadoL::CuotaIntegra, 0), c.estatal + c.autonomica);
}

INSTANTIATE_TEST_SUITE_P(Bases, Calculos100LEscala,
                         testing::Values(CasoEscala{612000, 91800, 18360, 15.00, 3.00},
                                         CasoEscala{2000000, 371760, 71520, 18.58, 3.57}, CasoEscala{0, 0, 0, 0, 0},
                                         CasoEscala{-100000, 0, 0, 0, 0}));

TEST(Calculos100L, ScaleRowsChainOnTheirBrackets)
{
    // Each bracket's quota is the one below plus its width at its rate.
    const double desde[] = {0, 612000, 2142000, 4182000, 6732000, 11220000};
    // Starts at 1 because the first bracket has none below it. One more unit of base may not move
    // the quota by more than 1, so a row whose starting quota does not match the bracket below
    // makes a jump and fails.
    for (int i = 1; i < 6; ++i) {
        EXPECT_NEAR(CuotaEscalaEstatal(desde[i]), CuotaEscalaEstatal(desde[i] - 1), 1.0) << desde[i];
        EXPECT_NEAR(CuotaEscalaAutonomica(desde[i]), CuotaEscalaAutonomica(desde[i] - 1), 1.0) << desde[i];
    }
    EXPECT_EQ(CuotaEscalaEstatal(-1), 0);
}

TEST(Calculos100L, RateRaisingAmountTaxesTheBaseAtTheHigherAverageRate)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoI::Posicion, kBaseGeneral, 2, 612000);
    // The amount raises the rate but is not taxed itself: 612,000 + 1,388,000 goes through the
    // scale and the resulting 18.58 % is applied to the 612,000 alone.
    d.ponFila(DatosApartadoL::Posicion, DatosApartadoL::FilasImporteTipo[0], 2, FilaMiembro::Importe,
              1388000);  // M: the base is rated as 2,000,000

    for (int paso : {1, 2})
        d.calculaL(paso);

    EXPECT_EQ(d.slot(DatosApartadoL::Posicion, DatosApartadoL::ImporteTipo, 1), 1388000);
    EXPECT_DOUBLE_EQ(d.slot(DatosApartadoL::Posicion, DatosApartadoL::TipoMedioEstatal, 1), 18.58);
    EXPECT_EQ(d.slot(DatosApartadoL::Posicion, DatosApartadoL::CuotaEstatalGeneral, 1),
              113710);  // 612,000 x 18.58 %: 113,709.6
    EXPECT_GT(d.slot(DatosApartadoL::Posicion, DatosApartadoL::CuotaEstatalGeneral, 1), 91800);
}

TEST(Calculos100L, SeparatelyTaxedAmountSplitsTheBaseInTwoPieces)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoI::Posicion, kBaseGeneral, 2, 2000000);
    // Both pieces start at the lowest bracket, so together they pay less than 2,000,000 taxed at
    // once.
    d.ponFila(DatosApartadoL::Posicion, DatosApartadoL::FilasImporteSeparado[0], 2, FilaMiembro::Importe, 1388000);

    for (int paso : {1, 2})
        d.calculaL(paso);

    // Pieces of 1,388,000 and 612,000, each through the scale from 0.
    const double estatal = std::round(CuotaEscalaEstatal(1388000)) + 91800;
    EXPECT_EQ(d.slot(DatosApartadoL::Posicion, DatosApartadoL::RestoBase, 1), 612000);
    EXPECT_EQ(d.slot(DatosApartadoL::Posicion, DatosApartadoL::CuotaEstatalGeneral, 1), estatal);
    // The average rate is taken over the whole base of 2,000,000, not over one of the pieces.
    EXPECT_DOUBLE_EQ(d.slot(DatosApartadoL::Posicion, DatosApartadoL::TipoMedioEstatal, 1),
                     Trunc(estatal / 2000000 * 100, 2));

    // The whole base in one piece when the amount reaches it.
    d.ponFila(DatosApartadoL::Posicion, DatosApartadoL::FilasImporteSeparado[0], 2, FilaMiembro::Importe, 2500000);
    // Step 2 picks up the changed row without another run of step 1. The amount is above the base,
    // so nothing is left for a second piece and the quota is that of the undivided 2,000,000.
    d.calculaL(2);
    EXPECT_EQ(d.slot(DatosApartadoL::Posicion, DatosApartadoL::RestoBase, 1), 0);
    EXPECT_EQ(d.slot(DatosApartadoL::Posicion, DatosApartadoL::CuotaEstatalGeneral, 1), 371760);
}

TEST(Calculos100L, SpecialBaseSplitsByRegionCode)
{
    struct Caso {
        const char* codigo;
        double estatal;
        double autonomica;
    };
    // The special base pays 18 % in total. Code 20 gives all 180,000 to the state; the other two
    // codes, the blank one included, split it 85 to 15: 153,000 and 27,000.
    for (const Caso& c : {Caso{"20", 180000, 0}, Caso{"09", 153000, 27000}, Caso{"  ", 153000, 27000}}) {
        Declaracion d;
        d.ponTexto(DatosPersonales::Posicion, DatosPersonales::comunidad(1), c.codigo);
        d.ponMiembro(DatosApartadoJ::Posicion, kBaseEspecial, 2, 1000000);

        for (int paso : {1, 2, 3})
            d.calculaL(paso);

        EXPECT_EQ(d.slot(DatosApartadoL::Posicion, DatosApartadoL::CuotaEstatalEspecial, 1), c.estatal) << c.codigo;
        EXPECT_EQ(d.slot(DatosApartadoL::Posicion, DatosApartadoL::CuotaAutonomicaEspecial, 1), c.autonomica)
            << c.codigo;
        // Slot 0 follows its own (blank) code.
        EXPECT_EQ(d.slot(DatosApartadoL::Posicion, DatosApartadoL::CuotaEstatalEspecial, 0), 153000);
    }
}

}  // namespace
