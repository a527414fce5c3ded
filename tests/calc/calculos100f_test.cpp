/*
 * Checks the section F calculation: a row's deductible amount is capped at the average rate times
 * its share of the base, and row amounts are added into five-slot vectors. Slot 0 holds the
 * declaration, and the row's code picks the others: 2 goes to slot 1, 3 to slot 2, 4 to slot 3,
 * and 1 is split between slots 1 and 2. Inputs go into a fresh block by field offset, the
 * calculation works in place on it, and results are read back from the rows, the section totals
 * and the settlement record.
 */
#include "bloque100.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace prueba100;

namespace {

namespace F1 = DatosApartadoF1;
namespace L = DatosLiquidacion;
namespace F2 = DatosApartadoF2;
namespace F3 = DatosApartadoF3;
namespace F4 = DatosApartadoF4;

// Hands over the block's sections in the order of the calculation's parameters. `paso` picks what
// is worked out, so the inputs that step reads must be in the block before the call.
void ejecutaF(Bloque100& b, int paso)
{
    Calculos100F(b.c(), b.f1(), b.f2(), b.f3(), b.f4(), b.a(), b.b(), b.d(), b.e1(), b.e2(), b.e3(), b.e4(), b.e5(),
                 b.i(), b.g3(), b.liq(), b.l(), b.j(), paso);
}

// Declarant with a general base of 1,000,000 (also the declaration's), a net quota of 123,456
// and work income of 900,000; row 0 imputes 100,000 with 30,000 + 20,000 deductible.
void base(Bloque100& b)
{
    // With slots 0 and 1 alike, member and declaration figures come out equal; a case that needs
    // them apart overwrites a vector after calling this function.
    ponVector(b.i(), DatosApartadoI::BaseLiquidableGeneral, {1000000, 1000000, 0, 0, 0});
    ponVector(b.i(), DatosApartadoI::SaldoRendimientos, {1000000, 1000000, 0, 0, 0});
    ponVector(b.l(), DatosApartadoL::CuotaIntegra, {200000, 200000, 0, 0, 0});
    // The rate rests on this quota: 123,456 / 1,000,000 = 0.123456, cut and not rounded to four
    // decimals, so 0.1234 and not 0.1235.
    ponVector(b.liq(), L::CuotaLiquida, {123456, 123456, 0, 0, 0});
    // Together with the 100,000 of row 0 this makes the income divisor 1,000,000, equal to the
    // base, so the share is the imputed income itself until a case lowers the divisor.
    ponVector(b.a(), DatosApartadoA::RendimientoNetoReducido, {900000, 900000, 0, 0, 0});
    unsigned char* f = static_cast<unsigned char*>(b.f1());
    f[F1::Codigo] = 2;
    // The kind is a character, while the code just above is a plain number; a numeric 1 here would
    // be a different byte.
    f[F1::Clase] = '1';
    pon(f, F1::Renta, 100000);
    pon(f, F1::Importe, 4321);
    pon(f, F1::Deducible1, 30000);
    pon(f, F1::Deducible2, 20000);
    pon(f, F1::Umbral, 1000000);
    // Expected in the outputs where the limit cuts the 50,000; in the cases where the whole 50,000
    // stays deductible, the carried amount is 0.
    pon(f, F1::ImporteTrasladable, 7000);
    for (std::size_t off : {F1::TipoMiembro, F1::BaseDeclaracion, F1::TrasladoMiembro})
        pon(f, off, 55);  // stale outputs of an earlier call
}

struct CasoF {
    const char* nombre;
    std::function<void(Bloque100&)> prepara;
    // Offsets count from the start of section F1, so a slot of its totals vector can be listed
    // beside the fields of row 0.
    std::vector<std::pair<std::size_t, double>> fila0;
    std::array<double, 5> trasladado;  // L::ImputacionF2b
    std::array<double, 5> deducible;   // L::ImputacionF2a
};

TEST(Calculos100F, StepTwoCapsDeductionsByTheAverageRate)
{
    // A skipped row is not the same as a limit of 0. When skipped, the full 50,000 stays
    // deductible and the stale 55s are cleared; a limit of 0 leaves nothing deductible and lets
    // the 7,000 go on.
    const CasoF casos[] = {
        {"q = 123,456 on a base of 1,000,000: 0.1234 and 12.34",
         // share 100,000 x 1,000,000 / 1,000,000; limit 100,000 x 0.1234 = 12,340 caps 50,000
         [](Bloque100& b) { base(b); },
         {{F1::TipoMiembro, 12.34},
          {F1::TipoDeclaracion, 12.34},
          {F1::BaseMiembro, 100000},
          {F1::LimiteMiembro, 12340},
          {F1::LimiteDeclaracion, 12340},
          {F1::DeducibleMiembro, 12340},
          {F1::DeducibleDeclaracion, 12340},
          {F1::TrasladoMiembro, 7000},
          {F1::TrasladoDeclaracion, 7000},
          {F1::CopiaImporte, 4321},
          {F1::CopiaDeducible1, 30000},
          {F1::CopiaDeducible2, 20000},
          {F1::Rentas, 100000},
          {slotVector(F1::Rentas, 1), 100000}},
         {7000, 7000, 0, 0, 0},
         {12340, 12340, 0, 0, 0}},
        {"kind 2 with a letter at +15 is skipped",
         [](Bloque100& b) {
             base(b);
             ponByte(b.f1(), F1::Clase, '2');
             ponByte(b.f1(), F1::Marca, 'X');
         },
         {{F1::TipoMiembro, 0},
          {F1::BaseDeclaracion, 0},
          {F1::TrasladoMiembro, 0},
          {F1::DeducibleMiembro, 50000},
          {F1::DeducibleDeclaracion, 50000}},
         {0, 0, 0, 0, 0},
         {50000, 50000, 0, 0, 0}},
        {"imputed income 0 is skipped",
         [](Bloque100& b) {
             base(b);
             pon(b.f1(), F1::Renta, 0);
         },
         {{F1::LimiteMiembro, 0}, {F1::DeducibleMiembro, 50000}},
         {0, 0, 0, 0, 0},
         {50000, 50000, 0, 0, 0}},
        {"member base 0: member limit 0, deductible 0, the carried amount goes on",
         [](Bloque100& b) {
             base(b);
             // Slot 0 keeps its 1,000,000, so the declaration is still limited to 12,340 while the
             // member's deduction falls to 0: each side is worked out from its own slot.
             ponVector(b.i(), DatosApartadoI::BaseLiquidableGeneral, {1000000, 0, 0, 0, 0});
         },
         {{F1::TipoMiembro, 0},
          {F1::BaseMiembro, 0},
          {F1::LimiteMiembro, 0},
          {F1::DeducibleMiembro, 0},
          {F1::TrasladoMiembro, 7000},
          {F1::DeducibleDeclaracion, 12340}},
         {7000, 7000, 0, 0, 0},
         {12340, 0, 0, 0, 0}},
        {"special base: the general share of the quota, 150,000 / 200,000",
         // 0.75 x 0.123456 = 0.092592 -> 0.0925; limit 100,000 x 0.0925 = 9,250
         [](Bloque100& b) {
             base(b);
             // One unit of special base is enough to switch the rate to the general part of the
             // quota: (60,000 + 90,000) / 200,000 = 0.75.
             ponVector(b.j(), DatosApartadoJ::BaseLiquidableEspecial, {1, 1, 0, 0, 0});
             ponVector(b.l(), DatosApartadoL::CuotaAutonomicaGeneral, {60000, 60000, 0, 0, 0});
             ponVector(b.l(), DatosApartadoL::CuotaEstatalGeneral, {90000, 90000, 0, 0, 0});
         },
         {{F1::TipoMiembro, 9.25}, {F1::LimiteMiembro, 9250}},
         {7000, 7000, 0, 0, 0},
         {9250, 9250, 0, 0, 0}},
        {"a share above the base is cut to the base",
         // income sum 1,000,000 - E3 950,000 = 50,000: 100,000 x 1,000,000 / 50,000 -> 1,000,000
         [](Bloque100& b) {
             base(b);
             ponVector(b.e3(), DatosApartadoE3::Total, {950000, 950000, 0, 0, 0});
         },
         {{F1::BaseMiembro, 1000000}, {F1::LimiteMiembro, 123400}, {F1::DeducibleMiembro, 50000}},
         {0, 0, 0, 0, 0},
         {50000, 50000, 0, 0, 0}},
        {"negative E5 results leave no positive divisor: the share is the base, never negative",
         [](Bloque100& b) {
             base(b);
             ponVector(b.e5(), DatosApartadoE5::Resultados, {-1500000, -1500000, 0, 0, 0});
         },
         {{F1::BaseMiembro, 1000000}, {F1::BaseDeclaracion, 1000000}},
         {0, 0, 0, 0, 0},
         {50000, 50000, 0, 0, 0}},
        {"negative net quota: rate 0 and no share",
         [](Bloque100& b) {
             base(b);
             // These deductions come off the quota before the rate is taken: 123,456 - 200,000 =
             // -76,544, which counts as a rate of 0.
             ponVector(b.liq(), L::TotalDeduccionesAplicadas, {200000, 200000, 0, 0, 0});
         },
         {{F1::TipoMiembro, 0}, {F1::BaseMiembro, 0}, {F1::DeducibleMiembro, 0}},
         {7000, 7000, 0, 0, 0},
         {0, 0, 0, 0, 0}},
    };
    for (const auto& caso : casos) {
        // A new block per case keeps the results of one from standing in for those of the next.
        Bloque100 b;
        caso.prepara(b);

        ejecutaF(b, 2);

        for (const auto& [off, esperado] : caso.fila0)
            EXPECT_DOUBLE_EQ(lee(b.f1(), off), esperado) << caso.nombre << " at " << off;
        EXPECT_TRUE(vectorIgual(b.liq(), L::ImputacionF2b, caso.trasladado)) << caso.nombre;
        EXPECT_TRUE(vectorIgual(b.liq(), L::ImputacionF2a, caso.deducible)) << caso.nombre;
    }
}

TEST(Calculos100F, AFarmersLossRaisesTheShareUpToTheWholeBaseAndNeverBelowZero)
{
    // The declarant's 100,000 imputed beside 900,000 of work income; a loss of the farming
    // modules (E5) or of section F2 nets into the divisor only.
    struct Caso {
        double perdidaE5;
        double perdidaF2;
        double parte;  // member and declaration share
    } casos[] = {
        {0, 0, 100000},                // 100,000 x 1,000,000 / 1,000,000
        {-500000, 0, 200000},          // divisor 500,000
        {0, -500000, 200000},          // the same loss in section F2
        {-950000, 0, 1000000},         // 2,000,000 cut to the base
        {-1000000, 0, 1000000},        // divisor 0
        {-1500000, 0, 1000000},        // divisor -500,000: -200,000 by the formula
        {-1200000, -300000, 1000000},  // both losses
    };
    for (const Caso& c : casos) {
        Bloque100 b;
        base(b);
        ponVector(b.e5(), DatosApartadoE5::Resultados, {c.perdidaE5, c.perdidaE5, 0, 0, 0});
        // Both losses are negative amounts added into the divisor: 1,000,000 - 1,200,000 - 300,000
        // = -500,000 in the last case. The F2 total is written directly, as no row of that section
        // is filled here.
        ponVector(b.f2(), DatosApartadoF2::Rentas, {c.perdidaF2, c.perdidaF2, 0, 0, 0});

        ejecutaF(b, 2);

        const std::string caso = std::to_string(c.perdidaE5) + " " + std::to_string(c.perdidaF2);
        EXPECT_DOUBLE_EQ(lee(b.f1(), F1::BaseMiembro), c.parte) << caso;
        EXPECT_DOUBLE_EQ(lee(b.f1(), F1::BaseDeclaracion), c.parte) << caso;
        // The limit is the share at 12.34 %: never negative, so the deduction is at most cut to it.
        EXPECT_DOUBLE_EQ(lee(b.f1(), F1::LimiteMiembro), c.parte * 0.1234) << caso;
        // With a share of 200,000 the limit is 24,680 and cuts the 50,000; with 1,000,000 it is
        // 123,400 and the 50,000 stays whole.
        EXPECT_DOUBLE_EQ(lee(b.f1(), F1::DeducibleMiembro), std::min(50000.0, c.parte * 0.1234)) << caso;
    }
}

TEST(Calculos100F, StepsThreeAndFive)
{
    Bloque100 b;
    unsigned char* f2 = static_cast<unsigned char*>(b.f2());
    f2[F2::Codigo] = 2;
    pon(f2, F2::Importe1, 50000);
    pon(f2, F2::Importe2, 20000);
    f2[F2::fila(1) + F2::Codigo] = 1;
    // 1,001 under code 1 halves to 500.5, rounded up to 501 in slots 1 and 2, while slot 0 takes
    // the unsplit 1,001. The member slots can therefore add up to more than the declaration.
    pon(f2, F2::fila(1) + F2::Importe1, 1001);
    unsigned char* f3 = static_cast<unsigned char*>(b.f3());
    f3[F3::Codigo] = 3;
    pon(f3, F3::Importe1, 100);
    pon(f3, F3::Importe2, 200);
    pon(f3, F3::Importe3, 300);
    unsigned char* f4 = static_cast<unsigned char*>(b.f4());
    // Rows 0 and 1 stay unfilled, so the scan has to go past empty rows to reach this one.
    f4[F4::fila(2) + F4::Codigo] = 4;
    pon(f4, F4::fila(2) + F4::Importe1, 1);
    pon(f4, F4::fila(2) + F4::Importe2, 2);
    pon(f4, F4::fila(2) + F4::Importe3, 3);

    ejecutaF(b, 3);
    ejecutaF(b, 5);
    // The checks come after all three steps, so a step that cleared what another had written would
    // show up.
    ejecutaF(b, 4);

    EXPECT_EQ(lee(f2, F2::Diferencia), 30000);
    EXPECT_TRUE(vectorIgual(f2, F2::Rentas, {31001, 30501, 501, 0, 0}));
    // The three amounts of the F3 row go to three places: 100 to the section's own total, 200 and
    // 300 to two vectors of the settlement.
    EXPECT_TRUE(vectorIgual(f3, F3::Rentas, {100, 0, 100, 0, 0}));
    EXPECT_TRUE(vectorIgual(b.liq(), L::ImputacionF5, {200, 0, 200, 0, 0}));
    EXPECT_TRUE(vectorIgual(b.liq(), L::ImputacionF5b, {300, 0, 300, 0, 0}));
    EXPECT_EQ(lee(f4, F4::fila(2) + F4::Copia1), 1);
    EXPECT_EQ(lee(f4, F4::fila(2) + F4::Copia2), 2);
    EXPECT_EQ(lee(f4, F4::fila(2) + F4::Copia3), 3);
    EXPECT_TRUE(vectorIgual(f4, F4::Rentas, {3, 0, 0, 3, 0}));
}

}  // namespace
