/*
 * Checks the steps of calculaM that turn amounts entered in rows into limited bases and then into
 * deductions. Each test writes rows for the declarant into a fresh declaration, runs one step and
 * compares result slots 1 (declarant) and, in some cases, 0 (joint). The recurring rule is that
 * bases are served in order and share one limit, so an earlier base can leave nothing for the
 * later ones.
 */
#include "declaracionprueba.h"

#include <gtest/gtest.h>

// Quota deductions with base limits.

using prueba::Declaracion;

namespace {

// One run of step 3 or 4: x and y are the first two amounts of the row, deduccion the deduction
// expected from both together.
struct CasoEscalonado {
    int paso;
    double x;
    double y;
    double deduccion;
};

class Calculos100MEscalonado : public testing::TestWithParam<CasoEscalonado> {};

TEST_P(Calculos100MEscalonado, DeductionOfTheFirstTwoBases)
{
    const CasoEscalonado& c = GetParam();
    Declaracion d;
    namespace M = DatosApartadoM;
    const std::size_t fila = c.paso == 3 ? M::vivienda(0) : M::FilasPaso4;
    const std::size_t importe = c.paso == 3 ? M::ImportePaso3 : M::ImportePaso4;
    // The row offset plus slotVector(importe, i) reaches amount i of the same row, so x and y
    // belong to one declarant's row.
    d.ponFila(M::Posicion, fila, 2, slotVector(importe, 0), c.x);
    d.ponDouble(M::Posicion, fila + slotVector(importe, 1), c.y);

    d.calculaM(c.paso);

    const std::size_t deduccion = c.paso == 3 ? M::DeduccionPaso3 : M::DeduccionPaso4;
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, deduccion, 1), c.deduccion);
    // Only the declarant has amounts, so the joint deduction equals his.
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, deduccion, 0), c.deduccion);
}

// The figures for step 3 turn at 750,000. First case: 750,000 at 25 % is 187,500, and the other
// 50,000 plus y at 15 % add 22,500, giving 210,000. Second: 500,000 at 25 %, 250,000 of y at 20 %
// and 150,000 at 15 % give 197,500. Step 4 fits a turn at 1,000,000: 250,000 plus 300,000 at 15 %
// is 295,000.
INSTANTIATE_TEST_SUITE_P(Casos, Calculos100MEscalonado,
                         testing::Values(CasoEscalonado{3, 800000, 100000, 210000},
                                         CasoEscalonado{3, 500000, 400000, 197500},
                                         CasoEscalonado{3, 750000, 0, 187500},  // the threshold is strict
                                         CasoEscalonado{4, 600000, 300000, 210000},
                                         CasoEscalonado{4, 1200000, 100000, 295000}));

TEST(Calculos100M, Step3CapsTheFirstBaseAndLeavesNoRoomForTheOthers)
{
    Declaracion d;
    namespace M = DatosApartadoM;
    d.ponFila(M::Posicion, M::vivienda(0), 2, M::importePaso3(0), 2000000);
    d.ponDouble(M::Posicion, M::vivienda(0) + M::importePaso3(1), 100000);
    d.ponDouble(M::Posicion, M::vivienda(0) + M::importePaso3(2), 100000);
    d.ponDouble(M::Posicion, M::vivienda(0) + M::importePaso3(4), 100000);

    d.calculaM(3);

    // The 2,000,000 is cut to 1,500,000, which fills the total by itself; 750,000 at 25 % plus
    // 750,000 at 15 % make the 300,000 checked below.
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, DatosApartadoM::BasesPaso3, 1), 1500000);
    for (std::size_t off : {M::basePaso3(1), M::basePaso3(2), M::basePaso3(3), M::basePaso3(4), M::Deduccion3c,
                            M::Deduccion3d, M::Deduccion3e})
        EXPECT_EQ(d.slot(DatosApartadoM::Posicion, off, 1), 0) << off;
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, DatosApartadoM::DeduccionPaso3, 1), 300000);
}

TEST(Calculos100M, Step1WithoutAmountsHasNoLimit)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoI::Posicion, DatosApartadoI::BaseTrasReducciones, 2, 3000000);

    d.calculaM(1);

    // 10 % of the base would be 300,000, but with no amounts entered the limit stays at 0.
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, DatosApartadoM::LimiteComun, 1), 0);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, DatosApartadoM::DeduccionVarios, 1), 0);
}

TEST(Calculos100M, Step1CutsBasesInRateOrderAtTenPercentOfTheBases)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoI::Posicion, DatosApartadoI::BaseTrasReducciones, 2, 2000000);
    d.ponMiembro(DatosApartadoJ::Posicion, DatosApartadoJ::BaseLiquidableEspecial, 2, 1000000);  // limit 300,000
    namespace M = DatosApartadoM;
    // The amounts add up to 470,000 against a limit of 300,000. The 25 % base takes 250,000, the
    // 20 % base the last 50,000, and the 15 % and 10 % bases get nothing.
    d.ponFila(M::Posicion, M::FilasVarios[0], 2, M::Importe25, 250000);
    d.ponDouble(M::Posicion, M::FilasVarios[0] + M::Importe20, 100000);
    d.ponDouble(M::Posicion, M::FilasVarios[0] + M::Importe10, 80000);
    d.ponFila(DatosApartadoM::Posicion, DatosApartadoM::Filas15[0], 2, FilaMiembro::Importe, 40000);

    d.calculaM(1);

    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, DatosApartadoM::LimiteComun, 1), 300000);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, DatosApartadoM::Base20, 1), 50000);  // 20 % base cut to the room left
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, DatosApartadoM::Base15, 1), 0);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, DatosApartadoM::Base10, 1), 0);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, DatosApartadoM::BasesVarios, 1), 300000);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, DatosApartadoM::DeduccionVarios, 1), 72500);  // 62,500 + 10,000
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, DatosApartadoM::LimiteRestante, 1), 0);
}

TEST(Calculos100M, Step1SameAsStep2AndOtherStepsDoNothing)
{
    Declaracion a, b;
    for (Declaracion* d : {&a, &b}) {
        d->ponMiembro(DatosApartadoI::Posicion, DatosApartadoI::BaseTrasReducciones, 2, 2000000);
        d->ponFila(DatosApartadoM::Posicion, DatosApartadoM::FilasVarios[0], 2, DatosApartadoM::Importe25, 250000);
    }
    a.calculaM(1);
    b.calculaM(2);
    EXPECT_EQ(a.bytes(), b.bytes());

    // Taken after step 1 so that the results are already in place: step 5 must neither clear nor
    // recompute them.
    const auto antes = a.bytes();
    a.calculaM(5);
    EXPECT_EQ(a.bytes(), antes);
}

}  // namespace
