#include "declaracionprueba.h"

#include <gtest/gtest.h>

// Quota deductions with base limits.

using prueba::Declaracion;

namespace {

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
    const std::size_t fila = c.paso == 3 ? 624 : 1640;
    d.ponFila(DatosApartadoM::Posicion, fila, 2, 8, c.x);
    d.ponDouble(DatosApartadoM::Posicion, fila + 16, c.y);

    d.calculaM(c.paso);

    const std::size_t deduccion = c.paso == 3 ? 584 : 1600;
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, deduccion, 1), c.deduccion);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, deduccion, 0), c.deduccion);
}

INSTANTIATE_TEST_SUITE_P(Casos, Calculos100MEscalonado,
                         testing::Values(CasoEscalonado{3, 800000, 100000, 210000},
                                         CasoEscalonado{3, 500000, 400000, 197500},
                                         CasoEscalonado{3, 750000, 0, 187500}, // the threshold is strict
                                         CasoEscalonado{4, 600000, 300000, 210000},
                                         CasoEscalonado{4, 1200000, 100000, 295000}));

TEST(Calculos100M, Step3CapsTheFirstBaseAndLeavesNoRoomForTheOthers)
{
    Declaracion d;
    d.ponFila(DatosApartadoM::Posicion, 624, 2, 8, 2000000);
    d.ponDouble(DatosApartadoM::Posicion, 624 + 16, 100000);
    d.ponDouble(DatosApartadoM::Posicion, 624 + 24, 100000);
    d.ponDouble(DatosApartadoM::Posicion, 624 + 40, 100000);

    d.calculaM(3);

    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, 984, 1), 1500000);
    for (std::size_t off : {1024u, 1064u, 1104u, 1144u, 864u, 904u, 944u})
        EXPECT_EQ(d.slot(DatosApartadoM::Posicion, off, 1), 0) << off;
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, 584, 1), 300000);
}

TEST(Calculos100M, Step1WithoutAmountsHasNoLimit)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoI::Posicion, 1000, 2, 3000000);

    d.calculaM(1);

    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, 424, 1), 0);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, 344, 1), 0);
}

TEST(Calculos100M, Step1CutsBasesInRateOrderAtTenPercentOfTheBases)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoI::Posicion, 1000, 2, 2000000);
    d.ponMiembro(DatosApartadoJ::Posicion, 264, 2, 1000000); // limit 300,000
    d.ponFila(DatosApartadoM::Posicion, 208, 2, 16, 250000); // 25 %
    d.ponDouble(DatosApartadoM::Posicion, 208 + 8, 100000);  // 20 %
    d.ponDouble(DatosApartadoM::Posicion, 208 + 24, 80000);  // 10 %
    d.ponFila(DatosApartadoM::Posicion, 40, 2, 8, 40000);    // 15 %

    d.calculaM(1);

    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, 424, 1), 300000);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, 504, 1), 50000); // 20 % base cut to the room left
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, 88, 1), 0);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, 544, 1), 0);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, 304, 1), 300000);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, 344, 1), 72500); // 62,500 + 10,000
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, 464, 1), 0);
}

TEST(Calculos100M, Step1SameAsStep2AndOtherStepsDoNothing)
{
    Declaracion a, b;
    for (Declaracion* d : {&a, &b}) {
        d->ponMiembro(DatosApartadoI::Posicion, 1000, 2, 2000000);
        d->ponFila(DatosApartadoM::Posicion, 208, 2, 16, 250000);
    }
    a.calculaM(1);
    b.calculaM(2);
    EXPECT_EQ(a.bytes(), b.bytes());

    const auto antes = a.bytes();
    a.calculaM(5);
    EXPECT_EQ(a.bytes(), antes);
}

}  // namespace
