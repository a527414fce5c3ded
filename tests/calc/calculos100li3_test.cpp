/*
 * Checks liquidation steps 2 to 6 from inputs stored by hand, so a step can be tested without
 * those before it. Step 2 gives the territorial deductions, 3 the net quota, 4 the credits, rent,
 * housing and foreign tax, 5 the differential quota, and 6 the total of quota deductions that step
 * 3 takes off. Steps work on the declaration's own records unless a call passes scratch ones, and
 * then the declaration must stay unchanged. Slot 0 is joint, 1 the declarant and 2 the spouse.
 */
#include "declaracionprueba.h"

#include <gtest/gtest.h>

#include <vector>

// Liquidation: territorial deductions, net quota, credits, foreign tax, differential quota.

using prueba::Declaracion;

namespace {

namespace DL = DatosLiquidacion;
namespace M = DatosApartadoM;

double dl(Declaracion& d, std::size_t off, int slot) { return d.slot(DatosLiquidacion::Posicion, off, slot); }
/// Group g of the housing sheet and of the foreign-tax groups.
std::size_t hoja(int g) { return elemento(DL::HojaVivienda, g, DL::TamanoGrupoVivienda); }
// Groups are numbered like the slots, so group 1 belongs to the declarant.
std::size_t grupoExtranjero(int g) { return elemento(DL::GruposExtranjero, g, DL::TamanoGrupoExtranjero); }

TEST(Calculos100LI3, NetQuotaSplitsTheDeductionsAndNeverGoesNegative)
{
    struct Caso {
        double estatal;
        double autonomica;
        double deducciones;
        double netaEstatal;
        double netaAutonomica;
    };
    // Deductions go 85 % to the state and 15 % to the region: 100,000 takes off 85,000 and 15,000.
    // In the second case 170,000 and 30,000 exceed quotas of 50,000 and 10,000, so both parts stop
    // at 0.
    for (const Caso& c : {Caso{1000000, 200000, 100000, 915000, 185000}, Caso{50000, 10000, 200000, 0, 0}}) {
        Declaracion d;
        d.ponMiembro(DatosApartadoL::Posicion, DatosApartadoL::CuotaIntegraEstatal, 2, c.estatal);
        d.ponMiembro(DatosApartadoL::Posicion, DatosApartadoL::CuotaIntegraAutonomica, 2, c.autonomica);
        d.ponMiembro(DatosApartadoM::Posicion, DatosApartadoM::TotalDeduccionesCuota, 2, c.deducciones);

        d.calculaLI3(3);

        EXPECT_EQ(dl(d, DL::CuotaLiquidaEstatal, 1), c.netaEstatal);
        EXPECT_EQ(dl(d, DL::CuotaLiquidaAutonomica, 1), c.netaAutonomica);
        // The total adds the parts after they were stopped at 0, so the second case gives 0 and
        // not 60,000 - 200,000 = -140,000.
        EXPECT_EQ(dl(d, DL::CuotaLiquida, 1), c.netaEstatal + c.netaAutonomica);
    }
}

TEST(Calculos100LI3, CreditsAreAppliedUpToTheQuota)
{
    Declaracion d;
    d.ponMiembro(DatosLiquidacion::Posicion, DL::CuotaLiquidaEstatal, 2, 300000);
    // These credits go before the dividend one: 500,000 uses up the quota of 300,000 and leaves
    // 200,000 over, so the 40,000 from section B finds nothing to reduce.
    d.ponFila(DatosLiquidacion::Posicion, DatosLiquidacion::FilasDeducciones, 2, FilaMiembro::Importe, 500000);
    d.ponFila(DatosApartadoB::Posicion, DatosApartadoB::Grupo2, 2, DatosApartadoB::Deduccion2, 40000);

    d.calculaLI3(4);

    EXPECT_EQ(dl(d, DL::CuotaIncrementada, 1), 300000);
    EXPECT_EQ(dl(d, DL::DeduccionesAplicadas, 1), 300000);
    EXPECT_EQ(dl(d, DL::DeduccionesNoAplicadas, 1), 200000);
    EXPECT_EQ(dl(d, DL::DeduccionesDividendosAplicadas, 1), 0);
    EXPECT_EQ(dl(d, DL::DeduccionesDividendosNoAplicadas, 1), 40000);
    EXPECT_EQ(dl(d, DL::CuotaResultante, 1), 0);
}

TEST(Calculos100LI3, IncreasesSplitEightyFivePercentToTheState)
{
    Declaracion d;
    d.ponFila(DatosLiquidacion::Posicion, DatosLiquidacion::FilasIncrementoCompartido1, 2, DL::ImporteFilaIncremento,
              100000);
    // This kind of increase goes to the region whole, on top of its 15 % of the shared one: 15,000
    // + 10,000 = 25,000.
    d.ponFila(DatosLiquidacion::Posicion, DatosLiquidacion::FilasIncrementoAutonomico2, 2, DL::ImporteFilaIncremento,
              10000);

    d.calculaLI3(4);

    EXPECT_EQ(dl(d, DL::CuotaEstatalIncrementada, 1), 85000);
    EXPECT_EQ(dl(d, DL::CuotaAutonomicaIncrementada, 1), 25000);
    // No net quota and no credits are set, so the result is the increases alone: 85,000 + 25,000.
    EXPECT_EQ(dl(d, DL::CuotaResultante, 1), 110000);
}

struct CasoAlquiler {
    double base;
    double alquiler;
    double deduccion;
};

class Calculos100LI3Alquiler : public testing::TestWithParam<CasoAlquiler> {};

// The deduction is 10 % of the rent, at most 100,000: 600,000 gives 60,000 and 1,500,000 gives the
// cap. A rent of 200,000, equal to 10 % of the net income of 2,000,000, gives nothing. The base
// limit of 3,500,000 is inclusive, and one unit more loses the whole deduction.
TEST_P(Calculos100LI3Alquiler, RentDeduction)
{
    const CasoAlquiler& c = GetParam();
    Declaracion d;
    // Base and net income are written to slot 1 alone; the joint slot keeps its starting value.
    d.ponDouble(DatosApartadoI::Posicion, slotVector(DatosApartadoI::BaseAntesMinimo, 1), c.base);
    d.ponDouble(DatosApartadoA::Posicion, slotVector(DatosApartadoA::RendimientoNeto, 1),
                2000000);  // net income of the declarant
    d.ponFila(DatosLiquidacion::Posicion, DatosLiquidacion::FilasAlquiler, 2, FilaMiembro::Importe, c.alquiler);

    d.calculaLI3(4);

    EXPECT_EQ(dl(d, DL::DeduccionAlquiler, 1), c.deduccion);
}

INSTANTIATE_TEST_SUITE_P(Casos, Calculos100LI3Alquiler,
                         testing::Values(CasoAlquiler{3500000, 600000, 60000}, CasoAlquiler{3500000, 200000, 0},
                                         CasoAlquiler{3500000, 1500000, 100000}, CasoAlquiler{3500001, 600000, 0}));

TEST(Calculos100LI3, HousingCompensationCapsTheInterest)
{
    Declaracion d;
    // Code 1 makes the row joint, so each spouse counts half of it, 600,000, while the joint slot
    // counts the whole and is cut from 1,200,000 to 1,000,000.
    d.ponFila(DatosLiquidacion::Posicion, DatosLiquidacion::FilasVivienda, 1, DL::ViviendaIntereses, 1200000);
    // Just the state rate is set, so 20 % is the full rate that the interest is multiplied by.
    d.ponVector(DatosApartadoL::Posicion, DatosApartadoL::TipoMedioEstatal, {20, 20, 20, 0, 0});
    d.ponVector(DatosApartadoM::Posicion, DatosApartadoM::DeduccionPaso3, {10000, 10000, 10000, 0, 0});

    d.calculaLI3(4);

    // Interest counted 1,000,000 for the joint declaration and 600,000 for each spouse, at 20 %.
    EXPECT_EQ(d.leeDouble(DatosLiquidacion::Posicion, hoja(0) + DL::HojaIncentivoIntereses), 200000);
    EXPECT_EQ(d.leeDouble(DatosLiquidacion::Posicion, hoja(1) + DL::HojaIncentivoIntereses), 120000);
    EXPECT_EQ(d.leeDouble(DatosLiquidacion::Posicion, hoja(2) + DL::HojaIncentivoIntereses), 120000);
    EXPECT_EQ(d.leeDouble(DatosLiquidacion::Posicion, hoja(0) + DL::HojaDeduccionAplicada), 10000);
    // The deduction already applied comes off the incentive: 200,000 - 10,000 jointly and 120,000
    // - 10,000 for the declarant.
    EXPECT_EQ(dl(d, DL::CompensacionVivienda, 0), 190000);
    EXPECT_EQ(dl(d, DL::CompensacionVivienda, 1), 110000);
}

TEST(Calculos100LI3, HousingCompensationWithoutRows)
{
    Declaracion d;
    // A deduction without housing rows still reaches the sheet as 5,000 applied, but with no
    // incentive to set it against the compensation stays at 0 instead of going to -5,000.
    d.ponVector(DatosApartadoM::Posicion, DatosApartadoM::Deduccion3c, {5000, 5000, 0, 0, 0});

    d.calculaLI3(4);

    for (std::size_t g : {hoja(0), hoja(1), hoja(2)}) {
        EXPECT_EQ(d.leeDouble(DatosLiquidacion::Posicion, g + DL::HojaIncentivoIntereses), 0);
        EXPECT_EQ(d.leeDouble(DatosLiquidacion::Posicion, g + DL::HojaIncentivoCapital), 0);
        EXPECT_EQ(d.leeDouble(DatosLiquidacion::Posicion, g + DL::HojaCompensacion), 0);
    }
    EXPECT_EQ(d.leeDouble(DatosLiquidacion::Posicion, hoja(0) + DL::HojaDeduccionAplicada), 5000);
}

TEST(Calculos100LI3, DifferentialQuotaIsARefundWhenNegative)
{
    Declaracion d;
    d.ponMiembro(DatosLiquidacion::Posicion, DatosLiquidacion::CuotaResultante, 2, 100000);
    d.ponMiembro(DatosLiquidacion::Posicion, DatosLiquidacion::RetencionesTrabajo, 2, 150000);
    d.ponFila(DatosLiquidacion::Posicion, DatosLiquidacion::FilasRetencionesInmobiliario, 2, DL::RetencionInmobiliario2,
              1000);  // replaces the value written by section D
    // This preset must not survive the step: the rows give 1,000 and the total is 150,000 + 1,000
    // = 151,000, where keeping the preset would give 249,999.
    d.ponMiembro(DatosLiquidacion::Posicion, DatosLiquidacion::RetencionesCapitalInmobiliario, 2, 99999);
    d.ponDouble(DatosLiquidacion::Posicion, slotVector(DL::ImportePagina1, 2), 20000);  // spouse slot only

    d.calculaLI3(5);

    EXPECT_EQ(dl(d, DL::RetencionesCapitalInmobiliario, 1), 1000);
    EXPECT_EQ(dl(d, DL::TotalRetencionesPagos, 1), 151000);
    // 100,000 - 151,000 is kept as it is; unlike the net quota, this one is not stopped at 0.
    EXPECT_EQ(dl(d, DL::CuotaDiferencial, 1), -51000);
    EXPECT_EQ(dl(d, DL::ResultadoFinal, 1), 0);
    // ResultadoFinal does not repeat the differential quota: slot 1 stays at 0 beside -51,000, and
    // the spouse's slot is 0 less the 20,000 stored in ImportePagina1.
    EXPECT_EQ(dl(d, DL::ResultadoFinal, 2), -20000);
}

TEST(Calculos100LI3, Step6TotalsTheQuotaDeductions)
{
    Declaracion d;
    double valor = 1;
    // Powers of two make the sum show which deduction is missing or counted twice. All of them
    // give 1 + 2 + ... + 2,048 = 4,095; without Deduccion3c, which holds 8, it would be 4,087.
    for (std::size_t off : {M::Deduccion15, M::DeduccionVarios, M::DeduccionPaso3, M::Deduccion3c, M::Deduccion3d,
                            M::Deduccion3e, M::DeduccionPaso4, M::Deduccion4c, M::TotalAplicadoM4, M::DeduccionCanarias,
                            M::DeduccionReserva, M::DeduccionCeutaMelilla}) {
        d.ponDouble(DatosApartadoM::Posicion, slotVector(off, 1), valor);
        valor *= 2;
    }

    d.calculaLI3(6);

    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, DatosApartadoM::TotalDeduccionesCuota, 1), 4095);
}

// ---- Canary Islands, Ceuta and Melilla

TEST(Calculos100LI3, CanaryTangibleGoods)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoI::Posicion, DatosApartadoI::SaldoRendimientos, 2, 4000000);
    d.ponMiembro(DatosApartadoL::Posicion, DatosApartadoL::CuotaEstatalGeneral, 2, 800000);
    // The quota is shared out by income: 1,000,000 of 4,000,000 is a quarter, so 200,000 of the
    // 800,000 belongs to these goods, and half of that is deducted.
    d.ponFila(DatosApartadoM::Posicion, DatosApartadoM::FilasCanarias, 2, FilaMiembro::Importe, 1000000);

    d.calculaLI3(2);

    EXPECT_EQ(d.leeDouble(DatosApartadoM::Posicion, slotVector(M::PartesCanarias, 1)), 200000);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, M::DeduccionCanarias, 1), 100000);

    d.ponFila(DatosApartadoM::Posicion, DatosApartadoM::FilasCanarias, 2, FilaMiembro::Importe,
              5000000);  // above the income: the whole quota
    // The share of the income stops at 1: 5,000,000 against 4,000,000 counts as the full quota of
    // 800,000, not 1,000,000, and half of it is 400,000.
    d.calculaLI3(2);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, M::DeduccionCanarias, 1), 400000);
}

TEST(Calculos100LI3, CanaryInvestmentReserve)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoI::Posicion, DatosApartadoI::SaldoRendimientos, 2, 4000000);
    d.ponMiembro(DatosApartadoL::Posicion, DatosApartadoL::CuotaEstatalGeneral, 2, 800000);
    d.ponMiembro(DatosApartadoL::Posicion, DatosApartadoL::TipoMedioEstatal, 2, 20);
    // Before any limit the allocation counts at the average rate: 1,000,000 x 20 % = 200,000.
    d.ponFila(DatosApartadoM::Posicion, DatosApartadoM::FilasReserva, 2, M::ReservaDotacion, 1000000);
    // This income sets the limit: 2,000,000 of 4,000,000 carries 400,000 of the quota, and 80 % of
    // that is 320,000. The 200,000 is below it and passes whole.
    d.ponDouble(DatosApartadoM::Posicion, M::FilasReserva + M::ReservaRenta, 2000000);

    d.calculaLI3(2);

    EXPECT_EQ(d.leeDouble(DatosApartadoM::Posicion, DatosApartadoM::ReservaAntesMiembros), 200000);
    EXPECT_EQ(d.leeDouble(DatosApartadoM::Posicion, DatosApartadoM::LimiteReservaMiembros), 320000);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, DatosApartadoM::DeduccionReserva, 1), 200000);
    // Joint declaration with the declarant's allocation only.
    EXPECT_EQ(d.leeDouble(DatosApartadoM::Posicion, M::ReservaAntesConjunta[1]), 0);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, DatosApartadoM::DeduccionReserva, 0), 200000);

    // A negative income balance cannot be used to share out the quota, so the deduction drops to
    // 0, and the 200,000 of the first run has to be replaced.
    d.ponMiembro(DatosApartadoI::Posicion, DatosApartadoI::SaldoRendimientos, 2, -1);
    d.calculaLI3(2);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, DatosApartadoM::DeduccionReserva, 1), 0);
}

TEST(Calculos100LI3, CeutaAndMelilla)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoI::Posicion, DatosApartadoI::BaseAntesMinimo, 2, 2000000);
    d.ponMiembro(DatosApartadoL::Posicion, DatosApartadoL::CuotaEstatalGeneral, 2, 400000);
    // 500,000 of a base of 2,000,000 is a quarter, which carries 100,000 of the quota of 400,000,
    // and half of that is deducted. The proportion is taken here from BaseAntesMinimo, where the
    // Canary tests use SaldoRendimientos.
    d.ponFila(DatosApartadoM::Posicion, DatosApartadoM::FilasCeutaMelilla, 2, M::CeutaMelillaGeneral, 500000);

    d.calculaLI3(2);

    EXPECT_EQ(d.leeDouble(DatosApartadoM::Posicion, M::parteCeutaMelilla(1)), 100000);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, M::DeduccionCeutaMelilla, 1), 50000);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, M::DeduccionCeutaMelilla, 0), 0);  // no joint amounts entered
}

// ---- Taxes paid abroad

class Calculos100LI3Extranjero : public testing::Test {
protected:
    // Declarant with an income total of 4,000,000, a general base of 3,000,000 and a net quota
    // of 600,000, all of it from the general base: an average rate of 20.00.
    void SetUp() override
    {
        d.ponMiembro(DatosApartadoA::Posicion, DatosApartadoA::RendimientoNetoReducido, 2, 4000000);
        d.ponMiembro(DatosApartadoI::Posicion, DatosApartadoI::BaseLiquidableGeneral, 2, 3000000);
        d.ponMiembro(DatosApartadoL::Posicion, DatosApartadoL::CuotaEstatalGeneral, 2, 600000);
        d.ponMiembro(DatosApartadoL::Posicion, DatosApartadoL::CuotaIntegra, 2, 600000);
        d.ponMiembro(DatosLiquidacion::Posicion, DatosLiquidacion::CuotaLiquida, 2, 600000);
    }
    // Fills row j with income from abroad and the tax paid on it. Code 0 leaves the row empty, and
    // an empty row ends the walk over the rows, so rows must be filled from 0 without gaps.
    void fila(int j, int codigo, double general, double impuesto)
    {
        const std::size_t f = elemento(DL::FilasExtranjero, j, DL::TamanoFilaExtranjero);
        d.ponFila(DatosLiquidacion::Posicion, f, codigo, DL::ExtranjeroRentaGeneral, general);
        d.ponDouble(DatosLiquidacion::Posicion, f + DL::ExtranjeroImpuesto, impuesto);
    }

    // GoogleTest builds a new fixture for each test, so a test may change these amounts without
    // affecting the next one.
    Declaracion d;
};

// Income abroad counts in the proportion of the general base to the total income: 1,000,000 x
// 3,000,000 / 4,000,000 = 750,000, and 20 % of that is 150,000. The deduction is the lower of this
// and the tax paid, so 300,000 gives 150,000 and 100,000 gives 100,000.
TEST_F(Calculos100LI3Extranjero, DeclarantRowIsCappedByTheTaxPaid)
{
    struct Caso {
        double impuesto;
        double deduccion;
    };
    for (const Caso& c : {Caso{300000, 150000}, Caso{100000, 100000}, Caso{0, 0}}) {
        // Row 0 is overwritten on the same declaration, so each run must replace the deduction of
        // the one before.
        fila(0, 2, 1000000, c.impuesto);

        d.calculaLI3(4);

        EXPECT_DOUBLE_EQ(d.leeDouble(DatosLiquidacion::Posicion, grupoExtranjero(1) + DL::GrupoTipoMedioGeneral),
                         20.00);
        EXPECT_EQ(d.leeDouble(DatosLiquidacion::Posicion, grupoExtranjero(1) + DL::GrupoPartesGenerales), 750000);
        EXPECT_EQ(dl(d, DL::DeduccionExtranjero, 1), c.deduccion) << c.impuesto;
    }
}

TEST_F(Calculos100LI3Extranjero, NoRowsGiveNoDeduction)
{
    fila(0, 0, 1000000, 300000);
    fila(1, 2, 1000000, 300000);  // after an empty row: not walked

    d.calculaLI3(4);

    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(dl(d, DL::DeduccionExtranjero, s), 0);
    // Adding TamanoImporte moves on to the part of the second row, which must stay at 0 although
    // that row has a code and amounts.
    EXPECT_EQ(d.leeDouble(DatosLiquidacion::Posicion, grupoExtranjero(1) + DL::GrupoPartesGenerales + TamanoImporte),
              0);
}

TEST_F(Calculos100LI3Extranjero, NegativeIncomeAbroadCancelsTheRate)
{
    // A loss abroad counts as no income: the part, the rate and the deduction are all 0, so the
    // 300,000 of tax paid earns nothing and no negative deduction arises.
    fila(0, 2, -1000000, 300000);

    d.calculaLI3(4);

    EXPECT_EQ(d.leeDouble(DatosLiquidacion::Posicion, grupoExtranjero(1) + DL::GrupoPartesGenerales), 0);
    EXPECT_EQ(d.leeDouble(DatosLiquidacion::Posicion, grupoExtranjero(1) + DL::GrupoTipoMedioGeneral), 0);
    EXPECT_EQ(dl(d, DL::DeduccionExtranjero, 1), 0);
}

TEST_F(Calculos100LI3Extranjero, SlotWithoutGrossQuotaHasNoRate)
{
    d.ponDouble(DatosLiquidacion::Posicion, grupoExtranjero(1) + DL::GrupoTipoMedioGeneral,
                33.0);  // a rate left by an earlier run
    // The gross quota is needed to find how much of the net quota comes from the general base.
    // With 0 there is nothing to divide by, and the rate must be written as 0: if the step just
    // passed over the slot, the old 33.0 would stay and could give a deduction.
    d.ponMiembro(DatosApartadoL::Posicion, DatosApartadoL::CuotaIntegra, 2, 0);
    fila(0, 2, 1000000, 300000);

    d.calculaLI3(4);

    EXPECT_EQ(d.leeDouble(DatosLiquidacion::Posicion, grupoExtranjero(1) + DL::GrupoTipoMedioGeneral), 0);
    EXPECT_EQ(dl(d, DL::DeduccionExtranjero, 1), 0);
}

// ---- Scratch runs

TEST(Calculos100LI3, ScratchRunsWriteOnlyTheScratchRecords)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoL::Posicion, DatosApartadoL::CuotaIntegraEstatal, 2, 1000000);
    d.ponMiembro(DatosApartadoL::Posicion, DatosApartadoL::CuotaEstatalGeneral, 2, 800000);
    d.ponMiembro(DatosApartadoI::Posicion, DatosApartadoI::SaldoRendimientos, 2, 4000000);
    d.ponMiembro(DatosLiquidacion::Posicion, DatosLiquidacion::CuotaLiquida, 2, 600000);
    d.ponFila(DatosLiquidacion::Posicion, DatosLiquidacion::FilasAlquiler, 2, FilaMiembro::Importe, 500000);
    d.ponFila(DatosLiquidacion::Posicion, DatosLiquidacion::FilasVivienda, 2, DL::ViviendaIntereses, 300000);
    // Taken after the setup and before the first run, so a difference later can come just from the
    // runs.
    const auto documento = d.bytes();

    // The scratch liquidation has the size of the full record, but just its first TamanoCalculo
    // bytes come from the declaration; what follows stays 0.
    std::vector<unsigned char> liquidacion(DatosLiquidacion::Posicion.tamano, 0);
    std::memcpy(liquidacion.data(), d.reg(DatosLiquidacion::Posicion), DL::TamanoCalculo);
    std::vector<unsigned char> apartadoM(d.reg(DatosApartadoM::Posicion),
                                         d.reg(DatosApartadoM::Posicion) + DatosApartadoM::Posicion.tamano);
    // The row goes straight into the copy: ponFila would write it into the declaration, which
    // would then differ from the bytes saved above.
    apartadoM[M::FilasCanarias + FilaMiembro::Codigo] = 2;
    const double renta = 1000000;
    // An amount at this offset of a byte buffer need not be aligned for a double, so it is copied
    // by memcpy and not through a cast pointer.
    std::memcpy(apartadoM.data() + M::FilasCanarias + FilaMiembro::Importe, &renta, sizeof renta);

    // Step 2 gets no scratch liquidation, just a scratch section M, and must still leave the
    // declaration alone. Step 4 then runs on both copies, with the deductions that step 2 left in
    // section M.
    d.calculaLI3(2, nullptr, apartadoM.data());
    d.calculaLI3(4, liquidacion.data(), apartadoM.data());

    EXPECT_EQ(d.bytes(), documento);
    double compensacion;
    std::memcpy(&compensacion, liquidacion.data() + hoja(1) + DL::HojaCompensacion, sizeof compensacion);
    // Just the sign is checked here; the amounts of the housing sheet are covered by the tests
    // above.
    EXPECT_GE(compensacion, 0);
    double canarias;
    std::memcpy(&canarias, apartadoM.data() + slotVector(M::DeduccionCanarias, 1), sizeof canarias);
    // A quarter of 800,000, halved: the income and the quota were read from the declaration and
    // the row from the copy, so a scratch run mixes both sources.
    EXPECT_EQ(canarias, 100000);
}

TEST(Calculos100LI3, OtherStepsDoNothing)
{
    Declaracion d;
    d.ponMiembro(DatosApartadoL::Posicion, DatosApartadoL::CuotaIntegraEstatal, 2, 1000000);
    const auto antes = d.bytes();

    // The steps run from 2 to 6, so 1 and 7 are the nearest values outside, and 0 and -1 must be
    // ignored as well.
    for (int paso : {0, 1, 7, -1})
        d.calculaLI3(paso);

    EXPECT_EQ(d.bytes(), antes);
}

}  // namespace
