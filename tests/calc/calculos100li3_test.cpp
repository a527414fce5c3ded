#include "declaracionprueba.h"

#include <gtest/gtest.h>

#include <vector>

// Liquidation: territorial deductions, net quota, credits, foreign tax, differential quota.

using prueba::Declaracion;

namespace {

double dl(Declaracion& d, std::size_t off, int slot) { return d.slot(DatosLiquidacion::Posicion, off, slot); }

TEST(Calculos100LI3, NetQuotaSplitsTheDeductionsAndNeverGoesNegative)
{
    struct Caso {
        double estatal;
        double autonomica;
        double deducciones;
        double netaEstatal;
        double netaAutonomica;
    };
    for (const Caso& c : {Caso{1000000, 200000, 100000, 915000, 185000}, Caso{50000, 10000, 200000, 0, 0}}) {
        Declaracion d;
        d.ponMiembro(DatosApartadoL::Posicion, 440, 2, c.estatal);
        d.ponMiembro(DatosApartadoL::Posicion, 480, 2, c.autonomica);
        d.ponMiembro(DatosApartadoM::Posicion, 2464, 2, c.deducciones);

        d.calculaLI3(3);

        EXPECT_EQ(dl(d, 0, 1), c.netaEstatal);
        EXPECT_EQ(dl(d, 40, 1), c.netaAutonomica);
        EXPECT_EQ(dl(d, 80, 1), c.netaEstatal + c.netaAutonomica);
    }
}

TEST(Calculos100LI3, CreditsAreAppliedUpToTheQuota)
{
    Declaracion d;
    d.ponMiembro(DatosLiquidacion::Posicion, 0, 2, 300000);
    d.ponFila(DatosLiquidacion::Posicion, 4408, 2, 8, 500000);
    d.ponFila(DatosApartadoB::Posicion, 320, 2, 40, 40000);

    d.calculaLI3(4);

    EXPECT_EQ(dl(d, 4328, 1), 300000);
    EXPECT_EQ(dl(d, 4504, 1), 300000);
    EXPECT_EQ(dl(d, 4544, 1), 200000);
    EXPECT_EQ(dl(d, 4624, 1), 0);
    EXPECT_EQ(dl(d, 4664, 1), 40000);
    EXPECT_EQ(dl(d, 5568, 1), 0);
}

TEST(Calculos100LI3, IncreasesSplitEightyFivePercentToTheState)
{
    Declaracion d;
    d.ponFila(DatosLiquidacion::Posicion, 1536, 2, 8, 100000);
    d.ponFila(DatosLiquidacion::Posicion, 3000, 2, 8, 10000);

    d.calculaLI3(4);

    EXPECT_EQ(dl(d, 4248, 1), 85000);
    EXPECT_EQ(dl(d, 4288, 1), 25000);
    EXPECT_EQ(dl(d, 5568, 1), 110000);
}

struct CasoAlquiler {
    double base;
    double alquiler;
    double deduccion;
};

class Calculos100LI3Alquiler : public testing::TestWithParam<CasoAlquiler> {};

TEST_P(Calculos100LI3Alquiler, RentDeduction)
{
    const CasoAlquiler& c = GetParam();
    Declaracion d;
    d.ponDouble(DatosApartadoI::Posicion, 304 + 8, c.base);
    d.ponDouble(DatosApartadoA::Posicion, 1144 + 8, 2000000); // net income of the declarant
    d.ponFila(DatosLiquidacion::Posicion, 5248, 2, 8, c.alquiler);

    d.calculaLI3(4);

    EXPECT_EQ(dl(d, 5208, 1), c.deduccion);
}

INSTANTIATE_TEST_SUITE_P(Casos, Calculos100LI3Alquiler,
                         testing::Values(CasoAlquiler{3500000, 600000, 60000}, CasoAlquiler{3500000, 200000, 0},
                                         CasoAlquiler{3500000, 1500000, 100000},
                                         CasoAlquiler{3500001, 600000, 0}));

TEST(Calculos100LI3, HousingCompensationCapsTheInterest)
{
    Declaracion d;
    d.ponFila(DatosLiquidacion::Posicion, 5336, 1, 8, 1200000);
    d.ponVector(DatosApartadoL::Posicion, 280, {20, 20, 20, 0, 0});
    d.ponVector(DatosApartadoM::Posicion, 584, {10000, 10000, 10000, 0, 0});

    d.calculaLI3(4);

    // Interest counted 1,000,000 for the joint declaration and 600,000 for each spouse, at 20 %.
    EXPECT_EQ(d.leeDouble(DatosLiquidacion::Posicion, 5448), 200000);
    EXPECT_EQ(d.leeDouble(DatosLiquidacion::Posicion, 5488), 120000);
    EXPECT_EQ(d.leeDouble(DatosLiquidacion::Posicion, 5528), 120000);
    EXPECT_EQ(d.leeDouble(DatosLiquidacion::Posicion, 5448 + 24), 10000);
    EXPECT_EQ(dl(d, 5296, 0), 190000);
    EXPECT_EQ(dl(d, 5296, 1), 110000);
}

TEST(Calculos100LI3, HousingCompensationWithoutRows)
{
    Declaracion d;
    d.ponVector(DatosApartadoM::Posicion, 864, {5000, 5000, 0, 0, 0});

    d.calculaLI3(4);

    for (std::size_t g : {5448u, 5488u, 5528u}) {
        EXPECT_EQ(d.leeDouble(DatosLiquidacion::Posicion, g), 0);
        EXPECT_EQ(d.leeDouble(DatosLiquidacion::Posicion, g + 8), 0);
        EXPECT_EQ(d.leeDouble(DatosLiquidacion::Posicion, g + 32), 0);
    }
    EXPECT_EQ(d.leeDouble(DatosLiquidacion::Posicion, 5448 + 24), 5000);
}

TEST(Calculos100LI3, DifferentialQuotaIsARefundWhenNegative)
{
    Declaracion d;
    d.ponMiembro(DatosLiquidacion::Posicion, 5568, 2, 100000);
    d.ponMiembro(DatosLiquidacion::Posicion, 5608, 2, 150000);
    d.ponFila(DatosLiquidacion::Posicion, 5728, 2, 16, 1000); // replaces the value written by section D
    d.ponMiembro(DatosLiquidacion::Posicion, 5688, 2, 99999);
    d.ponDouble(DatosLiquidacion::Posicion, 6384 + 16, 20000); // spouse slot only

    d.calculaLI3(5);

    EXPECT_EQ(dl(d, 5688, 1), 1000);
    EXPECT_EQ(dl(d, 6304, 1), 151000);
    EXPECT_EQ(dl(d, 6344, 1), -51000);
    EXPECT_EQ(dl(d, 6608, 1), 0);
    EXPECT_EQ(dl(d, 6608, 2), -20000);
}

TEST(Calculos100LI3, Step6TotalsTheQuotaDeductions)
{
    Declaracion d;
    double valor = 1;
    for (std::size_t off : {128u, 344u, 584u, 864u, 904u, 944u, 1600u, 1832u, 1872u, 1912u, 2008u, 2184u}) {
        d.ponDouble(DatosApartadoM::Posicion, off + 8, valor);
        valor *= 2;
    }

    d.calculaLI3(6);

    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, 2464, 1), 4095);
}

// ---- Canary Islands, Ceuta and Melilla

TEST(Calculos100LI3, CanaryTangibleGoods)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoI::Posicion, 80, 2, 4000000);
    d.ponMiembro(DatosApartadoL::Posicion, 200, 2, 800000);
    d.ponFila(DatosApartadoM::Posicion, 1952, 2, 8, 1000000);

    d.calculaLI3(2);

    EXPECT_EQ(d.leeDouble(DatosApartadoM::Posicion, 1984 + 8), 200000);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, 1912, 1), 100000);

    d.ponFila(DatosApartadoM::Posicion, 1952, 2, 8, 5000000); // above the income: the whole quota
    d.calculaLI3(2);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, 1912, 1), 400000);
}

TEST(Calculos100LI3, CanaryInvestmentReserve)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoI::Posicion, 80, 2, 4000000);
    d.ponMiembro(DatosApartadoL::Posicion, 200, 2, 800000);
    d.ponMiembro(DatosApartadoL::Posicion, 280, 2, 20);
    d.ponFila(DatosApartadoM::Posicion, 2048, 2, 8, 1000000);
    d.ponDouble(DatosApartadoM::Posicion, 2048 + 16, 2000000);

    d.calculaLI3(2);

    EXPECT_EQ(d.leeDouble(DatosApartadoM::Posicion, 2136), 200000);
    EXPECT_EQ(d.leeDouble(DatosApartadoM::Posicion, 2168), 320000);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, 2008, 1), 200000);
    // Joint declaration with the declarant's allocation only.
    EXPECT_EQ(d.leeDouble(DatosApartadoM::Posicion, 2128), 0);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, 2008, 0), 200000);

    d.ponMiembro(DatosApartadoI::Posicion, 80, 2, -1);
    d.calculaLI3(2);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, 2008, 1), 0);
}

TEST(Calculos100LI3, CeutaAndMelilla)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoI::Posicion, 304, 2, 2000000);
    d.ponMiembro(DatosApartadoL::Posicion, 200, 2, 400000);
    d.ponFila(DatosApartadoM::Posicion, 2224, 2, 8, 500000);

    d.calculaLI3(2);

    EXPECT_EQ(d.leeDouble(DatosApartadoM::Posicion, 2384 + 16), 100000);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, 2184, 1), 50000);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, 2184, 0), 0); // no joint amounts entered
}

// ---- Taxes paid abroad

class Calculos100LI3Extranjero : public testing::Test {
protected:
    // Declarant with an income total of 4,000,000, a general base of 3,000,000 and a net quota
    // of 600,000, all of it from the general base: an average rate of 20.00.
    void SetUp() override
    {
        d.ponMiembro(DatosApartadoA::Posicion, 1224, 2, 4000000);
        d.ponMiembro(DatosApartadoI::Posicion, 1184, 2, 3000000);
        d.ponMiembro(DatosApartadoL::Posicion, 200, 2, 600000);
        d.ponMiembro(DatosApartadoL::Posicion, 520, 2, 600000);
        d.ponMiembro(DatosLiquidacion::Posicion, 80, 2, 600000);
    }
    void fila(int j, int codigo, double general, double impuesto)
    {
        const std::size_t f = 4784 + 32 * static_cast<std::size_t>(j);
        d.ponFila(DatosLiquidacion::Posicion, f, codigo, 8, general);
        d.ponDouble(DatosLiquidacion::Posicion, f + 24, impuesto);
    }

    Declaracion d;
};

TEST_F(Calculos100LI3Extranjero, DeclarantRowIsCappedByTheTaxPaid)
{
    struct Caso {
        double impuesto;
        double deduccion;
    };
    for (const Caso& c : {Caso{300000, 150000}, Caso{100000, 100000}, Caso{0, 0}}) {
        fila(0, 2, 1000000, c.impuesto);

        d.calculaLI3(4);

        EXPECT_DOUBLE_EQ(d.leeDouble(DatosLiquidacion::Posicion, 4944), 20.00);
        EXPECT_EQ(d.leeDouble(DatosLiquidacion::Posicion, 4944 + 16), 750000);
        EXPECT_EQ(dl(d, 4744, 1), c.deduccion) << c.impuesto;
    }
}

TEST_F(Calculos100LI3Extranjero, NoRowsGiveNoDeduction)
{
    fila(0, 0, 1000000, 300000);
    fila(1, 2, 1000000, 300000); // after an empty row: not walked

    d.calculaLI3(4);

    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(dl(d, 4744, s), 0);
    EXPECT_EQ(d.leeDouble(DatosLiquidacion::Posicion, 4944 + 24), 0);
}

TEST_F(Calculos100LI3Extranjero, NegativeIncomeAbroadCancelsTheRate)
{
    fila(0, 2, -1000000, 300000);

    d.calculaLI3(4);

    EXPECT_EQ(d.leeDouble(DatosLiquidacion::Posicion, 4944 + 16), 0);
    EXPECT_EQ(d.leeDouble(DatosLiquidacion::Posicion, 4944), 0);
    EXPECT_EQ(dl(d, 4744, 1), 0);
}

TEST_F(Calculos100LI3Extranjero, SlotWithoutGrossQuotaHasNoRate)
{
    d.ponDouble(DatosLiquidacion::Posicion, 4944, 33.0); // a rate left by an earlier run
    d.ponMiembro(DatosApartadoL::Posicion, 520, 2, 0);
    fila(0, 2, 1000000, 300000);

    d.calculaLI3(4);

    EXPECT_EQ(d.leeDouble(DatosLiquidacion::Posicion, 4944), 0);
    EXPECT_EQ(dl(d, 4744, 1), 0);
}

// ---- Scratch runs

TEST(Calculos100LI3, ScratchRunsWriteOnlyTheScratchRecords)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoL::Posicion, 440, 2, 1000000);
    d.ponMiembro(DatosApartadoL::Posicion, 200, 2, 800000);
    d.ponMiembro(DatosApartadoI::Posicion, 80, 2, 4000000);
    d.ponMiembro(DatosLiquidacion::Posicion, 80, 2, 600000);
    d.ponFila(DatosLiquidacion::Posicion, 5248, 2, 8, 500000);
    d.ponFila(DatosLiquidacion::Posicion, 5336, 2, 8, 300000);
    const auto documento = d.bytes();

    std::vector<unsigned char> liquidacion(DatosLiquidacion::Posicion.tamano, 0);
    std::memcpy(liquidacion.data(), d.reg(DatosLiquidacion::Posicion), 6648);
    std::vector<unsigned char> apartadoM(d.reg(DatosApartadoM::Posicion), d.reg(DatosApartadoM::Posicion) + DatosApartadoM::Posicion.tamano);
    apartadoM[1952] = 2;
    const double renta = 1000000;
    std::memcpy(apartadoM.data() + 1952 + 8, &renta, sizeof renta);

    d.calculaLI3(2, nullptr, apartadoM.data());
    d.calculaLI3(4, liquidacion.data(), apartadoM.data());

    EXPECT_EQ(d.bytes(), documento);
    double compensacion;
    std::memcpy(&compensacion, liquidacion.data() + 5448 + 40 + 32, sizeof compensacion);
    EXPECT_GE(compensacion, 0);
    double canarias;
    std::memcpy(&canarias, apartadoM.data() + 1912 + 8, sizeof canarias);
    EXPECT_EQ(canarias, 100000);
}

TEST(Calculos100LI3, OtherStepsDoNothing)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoL::Posicion, 440, 2, 1000000);
    const auto antes = d.bytes();

    for (int paso : {0, 1, 7, -1})
        d.calculaLI3(paso);

    EXPECT_EQ(d.bytes(), antes);
}

}  // namespace
