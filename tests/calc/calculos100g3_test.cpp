/*
 * Runs the gains and losses section once over a hand-filled block and checks both sides and their
 * positive and negative balances. In the vectors slot 0 is the joint declaration, 1 the declarant,
 * 2 the spouse and 3 the first child. Inputs are spread over several records of one Bloque100;
 * ejecutaG3 hands those records to Calculos100G3 and the results are read from the same block, so
 * the inputs must be set before the call.
 */
#include "bloque100.h"

#include <functional>
#include <vector>

using namespace prueba100;

namespace {

namespace G3 = DatosApartadoG3;

void ejecutaG3(Bloque100& b) { Calculos100G3(b.g3(), b.g1(), b.g2(), b.l(), b.k(), b.b(), b.j(), b.i(), -1); }

TEST(Calculos100G3, IntegrationAndOffsetting)
{
    Bloque100 b;
    // General part: gains 300,000 + 50,000 + 10,000 + 5,000 + 7,000 + 1,000 + 2,000 for the declarant;
    // losses 100,000 + 200,000 + 75,000 for the spouse; child 1 gains equal losses.
    ponVector(b.g1(), DatosApartadoG1::GananciasGenerales, {300000, 300000, 0, 0, 0});
    ponVector(b.g1(), DatosApartadoG1::SumaPrimeras, {50000, 50000, 0, 0, 0});
    ponVector(b.g1(), DatosApartadoG1::Combinado, {10000, 10000, 0, 0, 0});
    ponVector(b.g2(), DatosApartadoG2::Resultados1Clase0, {5000, 5000, 0, 0, 0});
    ponVector(b.g2(), DatosApartadoG2::Resultados1Clase1, {7000, 7000, 0, 0, 0});
    ponVector(b.g2(), DatosApartadoG2::Resultados2, {1000, 1000, 0, 0, 0});
    // Slot 0 is filled by hand as the sum of the members: 2,000 of the declarant plus 40,000 of
    // child 1.
    ponVector(b.g2(), DatosApartadoG2::Resultados4, {2000 + 40000, 2000, 0, 40000, 0});
    ponVector(b.g1(), DatosApartadoG1::PerdidasGenerales, {100000, 0, 100000, 0, 0});
    ponVector(b.g2(), DatosApartadoG2::Perdidas1, {200000, 0, 200000, 0, 0});
    ponVector(b.g2(), DatosApartadoG2::Resultados3, {75000 + 40000, 0, 75000, 40000, 0});
    // Special part: group 7 of section B enters both sides.
    ponVector(b.g1(), DatosApartadoG1::GananciasEspeciales, {1000, 1000, 0, 0, 0});
    ponVector(b.g2(), DatosApartadoG2::Resultados5Clase0, {2000, 2000, 0, 0, 0});
    ponVector(b.g2(), DatosApartadoG2::Resultados5Clase1, {3000, 3000, 0, 0, 0});
    ponVector(b.g2(), DatosApartadoG2::Resultados6, {4000, 4000, 0, 0, 0});
    ponVector(b.b(), DatosApartadoB::PositivosGrupo7, {100000, 100000, 0, 0, 0});
    ponVector(b.g1(), DatosApartadoG1::PerdidasEspeciales, {500, 0, 500, 0, 0});
    ponVector(b.g2(), DatosApartadoG2::Perdidas5, {600, 0, 600, 0, 0});
    // A positive amount here still counts as a loss: it is the 700 in the declarant's slot of
    // PerdidasEspeciales.
    ponVector(b.g2(), DatosApartadoG2::Resultados7, {700, 700, 0, 0, 0});
    ponVector(b.b(), DatosApartadoB::NegativosGrupo7, {30000, 0, 30000, 0, 0});
    // The 9s play the part of old results; the zeros expected below show that both vectors are
    // overwritten in full.
    ponVector(b.i(), DatosApartadoI::SaldoGananciasGeneral, {9, 9, 9, 9, 9});
    ponVector(b.g3(), G3::SaldoNegativoGeneral, {9, 9, 9, 9, 9});

    ejecutaG3(b);

    EXPECT_TRUE(vectorIgual(b.g3(), G3::GananciasGenerales, {415000, 375000, 0, 40000, 0}));
    EXPECT_TRUE(vectorIgual(b.g3(), G3::PerdidasGenerales, {415000, 0, 375000, 40000, 0}));
    // Joint gains and losses of 415,000 cancel out while the declarant keeps 375,000: slot 0 is
    // netted by itself, not summed from the members' balances.
    EXPECT_TRUE(vectorIgual(b.i(), DatosApartadoI::SaldoGananciasGeneral, {0, 375000, 0, 0, 0}));
    EXPECT_TRUE(vectorIgual(b.g3(), G3::SaldoNegativoGeneral, {0, 0, 375000, 0, 0}));
    EXPECT_TRUE(vectorIgual(b.g3(), G3::GananciasEspeciales, {110000, 110000, 0, 0, 0}));
    EXPECT_TRUE(vectorIgual(b.g3(), G3::PerdidasEspeciales, {31800, 700, 31100, 0, 0}));
    // Jointly 110,000 - 31,800 = 78,200. The spouse's loss of 31,100 has no gains to meet, so it
    // gives 0 here and goes to SaldoNegativoEspecial.
    EXPECT_TRUE(vectorIgual(b.j(), DatosApartadoJ::SaldoEspecial, {78200, 109300, 0, 0, 0}));
    EXPECT_TRUE(vectorIgual(b.g3(), G3::SaldoNegativoEspecial, {0, 0, 31100, 0, 0}));
}

}  // namespace
