/*
 * Runs one step of the section G1 calculation at a time on the same set of rows and compares a
 * single five-slot total, in G1 itself or in the settlement record. Signed amounts are parted into
 * gains and losses, the latter stored as positive figures, and the row code picks the slots that
 * receive them.
 */
#include "bloque100.h"

using namespace prueba100;

namespace {

namespace G1 = DatosApartadoG1;

void filaG1(Bloque100& b, int r, unsigned char codigo, double general, double especial, double liquidacion)
{
    const std::size_t f = G1::fila(r);
    ponByte(b.g1(), f + G1::Codigo, codigo);
    pon(b.g1(), f + G1::General, general);
    pon(b.g1(), f + G1::Especial, especial);
    pon(b.g1(), f + G1::Liquidacion, liquidacion);
}

struct CasoG1 {
    int paso;
    std::size_t off;
    // Tells which record `off` belongs to; the offset means nothing in the other one.
    bool enLiquidacion;
    std::array<double, 5> esperado;
};

TEST(Calculos100G1, GainsLossesAndCarriedAmounts)
{
    const CasoG1 casos[] = {
        {1, G1::GananciasGenerales, false, {100001, 50001, 50001, 0, 0}},
        {1, G1::PerdidasGenerales, false, {30000, 0, 30000, 0, 0}},
        {1, G1::GananciasEspeciales, false, {5000, 0, 0, 5000, 0}},
        {1, G1::PerdidasEspeciales, false, {7000, 7000, 0, 0, 0}},
        {2, G1::SumaPrimeras, false, {300, 100, 200, 0, 0}},
        {2, G1::SumaSegundas1, false, {1000, 1000, 0, 0, 0}},
        {2, G1::Combinado, false, {1000 + 20 - 3, 1000 + 20 - 3, 0, 0, 0}},
        // 16 rows' +32 (11 + 22), then 928/960 +16 (20), 840/864 +16 (1,000 + 2,000)
        {3, DatosLiquidacion::RetencionesGanancias, true, {3053, 1031, 2022, 0, 0}},
        {4, G1::GananciasGenerales, false, {0, 0, 0, 0, 0}},
    };
    for (const auto& caso : casos) {
        Bloque100 b;
        // Code 1 halves 100,001 to 50,000.5, rounded up to 50,001 in slots 1 and 2, while slot 0
        // keeps the whole.
        filaG1(b, 0, 1, 100001, 0, 0);
        filaG1(b, 1, 3, -30000, 0, 22);
        filaG1(b, 7, 4, 0, 5000, 0);
        filaG1(b, 15, 2, 0, -7000, 11);
        const auto [p1, p2] = G1::FilasPrimeras;
        ponByte(b.g1(), p1, 2);
        pon(b.g1(), p1 + G1::PrimeraImporte, 100);
        pon(b.g1(), p1 + G1::PrimeraLiquidacion, 1000);
        ponByte(b.g1(), p2, 3);
        pon(b.g1(), p2 + G1::PrimeraImporte, 200);
        pon(b.g1(), p2 + G1::PrimeraLiquidacion, 2000);
        const std::size_t s1 = G1::FilasSegundas[0];
        ponByte(b.g1(), s1, 2);
        pon(b.g1(), s1 + G1::SegundaImporte1, 1000);
        // Counts in two places: step 2 adds it to 1,000 and takes off 3 for 1,017, and step 3 sums
        // it into the withholdings.
        pon(b.g1(), s1 + G1::SegundaImporte2, 20);
        pon(b.g1(), s1 + G1::SegundaImporte3, 3);

        Calculos100G1(b.g1(), b.liq(), caso.paso);

        EXPECT_TRUE(vectorIgual(caso.enLiquidacion ? b.liq() : b.g1(), caso.off, caso.esperado)) << caso.paso;
    }
}

}  // namespace
