#include "declaracionprueba.h"

#include <gtest/gtest.h>

// Deductions with per-member limits.

using prueba::Declaracion;

namespace {

constexpr std::size_t aplicado(int linea) { return 4032 + 40 * static_cast<std::size_t>(linea - 1); }

class Calculos100M4Test : public testing::Test {
protected:
    // Bq = Av = `cuota` in slots 0 and 1.
    void cuota(double v) { d.ponMiembro(DatosApartadoL::Posicion, 520, 2, v); }
    int calcula(int paso = 1) { return d.calculaM4(paso, resultado); }

    Declaracion d;
    double resultado[5] = {7, 7, 7, 7, 7};
};

TEST_F(Calculos100M4Test, LineOneCapsItsColumnsAndTheirSum)
{
    cuota(1000000);
    d.ponFila(DatosApartadoM4::Posicion, 40, 2, 8, 300000);
    d.ponDouble(DatosApartadoM4::Posicion, 40 + 16, 200000);
    d.ponDouble(DatosApartadoM4::Posicion, 40 + 24, 100000);
    d.ponFila(DatosApartadoM4::Posicion, 1584, 2, 24, 1000000); // line 18, third column

    EXPECT_EQ(calcula(), -1);

    EXPECT_EQ(d.slot(DatosApartadoM4::Posicion, 0, 1), 600000);
    EXPECT_EQ(d.slot(DatosApartadoM4::Posicion, aplicado(1), 1), 350000);
    // Line 18 gets what is left of the quota: 650,000 (under its 70 %).
    EXPECT_EQ(d.slot(DatosApartadoM4::Posicion, aplicado(18), 1), 650000);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, 1872, 1), 1000000);
    for (double s : resultado)
        EXPECT_EQ(s, 0);
}

TEST_F(Calculos100M4Test, OtherStepsOnlyClearTheResult)
{
    cuota(1000000);
    d.ponFila(DatosApartadoM4::Posicion, 144, 2, 8, 100000);
    const auto antes = d.bytes();

    EXPECT_EQ(calcula(3), 2);

    EXPECT_EQ(d.bytes(), antes);
    for (double s : resultado)
        EXPECT_EQ(s, 0);
}

TEST_F(Calculos100M4Test, NoQuotaLeavesLimitedLinesPendingAndUnlimitedLinesWhole)
{
    d.ponFila(DatosApartadoM4::Posicion, 144, 2, 8, 100000);  // line 2
    d.ponFila(DatosApartadoM4::Posicion, 3568, 2, 8, 50000);  // line 38
    d.ponFila(DatosApartadoM4::Posicion, 3640, 2, 8, 70000);  // line 39

    calcula();

    EXPECT_EQ(d.slot(DatosApartadoM4::Posicion, aplicado(2), 1), 0);
    EXPECT_EQ(d.slot(DatosApartadoM4::Posicion, 5656, 1), 100000);
    EXPECT_EQ(d.slot(DatosApartadoM4::Posicion, 3528, 1), 0);
    EXPECT_EQ(d.slot(DatosApartadoM4::Posicion, 3600, 1), 70000);
}

TEST_F(Calculos100M4Test, LineThirtyEightIsCutToTheAvailableQuota)
{
    cuota(1000000);
    d.ponMiembro(DatosApartadoM::Posicion, 344, 2, 400000); // Av = 600,000
    d.ponFila(DatosApartadoM4::Posicion, 3568, 2, 8, 800000);
    d.ponFila(DatosApartadoM4::Posicion, 216, 2, 8, 100000); // line 3 after it gets nothing

    calcula();

    EXPECT_EQ(d.slot(DatosApartadoM4::Posicion, 3528, 1), 600000);
    EXPECT_EQ(d.slot(DatosApartadoM4::Posicion, aplicado(3), 1), 0);
    EXPECT_EQ(d.slot(DatosApartadoM4::Posicion, 5696, 1), 100000);
}

TEST_F(Calculos100M4Test, ChainRateRisesWhenLinesSevenAndEightExceedTenPercent)
{
    struct Caso {
        double linea7;
        double aplicada7;
        double aplicada16;
    };
    // 45 % above 10 % of Bq; line 16 keeps the 35 % whatever the chain's rate.
    for (const Caso& c : {Caso{50000, 50000, 100000}, Caso{400000, 400000, 0}, Caso{500000, 450000, 0}}) {
        d = Declaracion();
        cuota(1000000);
        d.ponFila(DatosApartadoM4::Posicion, 536, 2, 32, c.linea7);
        d.ponFila(DatosApartadoM4::Posicion, 1408, 2, 16, 100000);

        calcula();

        EXPECT_EQ(d.slot(DatosApartadoM4::Posicion, aplicado(7), 1), c.aplicada7) << c.linea7;
        EXPECT_EQ(d.slot(DatosApartadoM4::Posicion, aplicado(16), 1), c.aplicada16) << c.linea7;
    }
}

TEST_F(Calculos100M4Test, NegativeAmountsDoNotEnlargeTheRoomOfLaterLines)
{
    cuota(1000000);
    d.ponFila(DatosApartadoM4::Posicion, 2816, 2, 8, -200000); // line 30
    d.ponFila(DatosApartadoM4::Posicion, 3008, 2, 24, 400000); // line 32 shares 25 % with line 30

    calcula();

    EXPECT_EQ(d.slot(DatosApartadoM4::Posicion, 2776, 1), 0);
    EXPECT_EQ(d.slot(DatosApartadoM4::Posicion, aplicado(30), 1), 0);
    EXPECT_EQ(d.slot(DatosApartadoM4::Posicion, aplicado(32), 1), 250000);
    EXPECT_EQ(d.slot(DatosApartadoM4::Posicion, 6776, 1), 150000);
}

TEST_F(Calculos100M4Test, KeyCharactersOfTheReserveLines)
{
    struct Caso {
        char k1;
        char k2;
        char conjunta;
    };
    for (const Caso& c : {Caso{'A', 'B', '5'}, Caso{'A', 'A', 'A'}, Caso{' ', 'B', 'B'}, Caso{'A', '\0', 'A'}}) {
        d = Declaracion();
        d.ponFila(DatosApartadoM4::Posicion, 3640, 2, 8, 1000);
        d.ponByte(DatosApartadoM4::Posicion, 3640 + 24, static_cast<unsigned char>(c.k1));
        d.ponFila(DatosApartadoM4::Posicion, 3672, 3, 8, 2000);
        d.ponByte(DatosApartadoM4::Posicion, 3672 + 24, static_cast<unsigned char>(c.k2));

        calcula();

        EXPECT_EQ(d.reg(DatosApartadoM4::Posicion)[5552], static_cast<unsigned char>(c.conjunta)) << c.k1 << c.k2;
        EXPECT_EQ(d.reg(DatosApartadoM4::Posicion)[5553], static_cast<unsigned char>(c.k1));
        EXPECT_EQ(d.reg(DatosApartadoM4::Posicion)[5554], static_cast<unsigned char>(c.k2));
    }
}

}  // namespace
