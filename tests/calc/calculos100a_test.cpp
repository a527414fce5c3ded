/*
 * Tests the work-income step alone: a case patches a zeroed block, Calculos100A runs once and
 * result vectors are compared slot by slot. Payer rows carry a member code, 1 for common, 2 for
 * the declarant and 3 for the spouse, while results use slot 0 for the family unit, 1 for the
 * declarant and 2 for the spouse. The reduction also depends on disability degrees and on other
 * income, so cases write to the personal data and to other sections before the run.
 */
#include "bloque100.h"

#include <functional>
#include <utility>
#include <vector>

using namespace prueba100;

namespace {

namespace A = DatosApartadoA;

// Passes the same records and the same -1 as `ejecutaSecciones` but runs no other step, so figures
// patched into D, E or G3 reach the calculation as written.
void ejecutaA(Bloque100& b)
{
    Calculos100A(b.a(), b.d(), b.b(), b.e1(), b.e2(), b.e4(), b.e5(), b.g3(), b.liq(), b.personales(), b.e3(), b.c(),
                 b.f1(), b.f2(), b.f3(), b.f4(), -1);
}

std::size_t fila(int r) { return A::pagador(r); }

// Payer row r: member code, disabled-worker key and (column, amount) pairs.
void pagador(Bloque100& b, int r, unsigned char codigo, char clave,
             std::initializer_list<std::pair<int, double>> columnas)
{
    ponByte(b.a(), fila(r) + A::PagadorCodigo, codigo);
    // The key is stored as a character, '1' to '3' in these tests; 0 or a blank means no key.
    ponByte(b.a(), fila(r) + A::PagadorClaveMinusvalia, static_cast<unsigned char>(clave));
    for (const auto& [k, importe] : columnas)
        pon(b.a(), fila(r) + A::columnaPagador(k), importe);
}

// Slot 1 is the declarant and 2 the spouse. A key in a member's payer row survives the step only
// if that member has a degree here.
void grado(Bloque100& b, int slot, double porcentaje)
{
    pon(b.personales(), DatosPersonales::minusvalia(slot), porcentaje);
}

struct Esperado {
    std::size_t off;
    std::array<double, 5> v;
};

struct CasoA {
    const char* nombre;
    std::function<void(Bloque100&)> prepara;
    // Names just the vectors the case is about; the others are not checked.
    std::vector<Esperado> esperados;
};

TEST(Calculos100A, WorkIncomeAndReduction)
{
    // The cases pin this rule for the reduction: 500,000 for low nets, then 0.1923 less per unit
    // above 1,350,001, and a flat 375,000 above 2,000,000 or when other income exceeds 1,000,000.
    // Disability keys raise it, and it never exceeds a positive net.
    const CasoA casos[] = {
        {"pay 1,000,000 for the declarant",
         [](Bloque100& b) {
             pagador(b, 0, 2, 0, {{A::ColumnaDineraria, 1000000}});
         },
         {{A::RetribucionDineraria, {1000000, 1000000, 0, 0, 0}},
          {A::RendimientoNeto, {1000000, 1000000, 0, 0, 0}},
          {A::Reduccion, {500000, 500000, 0, 0, 0}},
          {A::RendimientoNetoReducido, {500000, 500000, 0, 0, 0}}}},
        {"net 1,600,000 on the slope: 500,000 - 249,999 x 0.1923",
         [](Bloque100& b) {
             // 1,600,000 - 1,350,001 = 249,999; times 0.1923 that is 48,074.81, which leaves
             // 451,925.19, rounded to 451,925.
             pagador(b, 0, 2, 0, {{A::ColumnaDineraria, 1600000}});
         },
         {{A::Reduccion, {451925, 451925, 0, 0, 0}}}},
        {"net exactly 2,000,000",
         [](Bloque100& b) {
             // The last net on the slope: 649,999 x 0.1923 = 124,994.81 leaves 375,005.19. One
             // unit more, in the next case, gives the flat amount.
             pagador(b, 0, 2, 0, {{A::ColumnaDineraria, 2000000}});
         },
         {{A::Reduccion, {375005, 375005, 0, 0, 0}}}},
        {"net 2,000,001",
         [](Bloque100& b) {
             pagador(b, 0, 2, 0, {{A::ColumnaDineraria, 2000001}});
         },
         {{A::Reduccion, {375000, 375000, 0, 0, 0}}}},
        {"net 300,000: the reduction is capped at the net",
         [](Bloque100& b) {
             pagador(b, 0, 2, 0, {{A::ColumnaDineraria, 300000}});
         },
         {{A::Reduccion, {300000, 300000, 0, 0, 0}}, {A::RendimientoNetoReducido, {0, 0, 0, 0, 0}}}},
        {"negative net: no reduction",
         [](Bloque100& b) {
             pagador(b, 0, 2, 0, {{A::ColumnaDineraria, 100000}, {A::ColumnaSeguridadSocial, 150000}});
         },
         {{A::RendimientoNeto, {-50000, -50000, 0, 0, 0}}, {A::Reduccion, {0, 0, 0, 0, 0}}}},
        {"professional dues 80,000 + 30,000 capped at 50,000 in every slot",
         [](Bloque100& b) {
             // The dues of both rows add up to 110,000 before the cut to 50,000. Legal defence has
             // its own limit of 50,000, so the deductible total is 100,000.
             pagador(b, 0, 2, 0, {{A::ColumnaColegios, 80000}, {A::ColumnaDefensa, 70000}});
             pagador(b, 1, 2, 0, {{A::ColumnaColegios, 30000}});
         },
         {{A::CuotasColegios, {50000, 50000, 0, 0, 0}},
          {A::DefensaJuridica, {50000, 50000, 0, 0, 0}},
          {A::GastosDeducibles, {100000, 100000, 0, 0, 0}}}},
        {"pay in kind and pension contributions enter the net",
         // money 1,000,000; in kind 200,000 + 30,000 - 10,000; pension plans 40,000 + 5,000;
         // net = 1,000,000 + 220,000 + 45,000 - 15,000 (irregular) - 60,000 (social security)
         [](Bloque100& b) {
             pagador(b, 0, 3, 0,
                     {{A::ColumnaDineraria, 1000000},
                      {A::ColumnaEspecie, 200000},
                      {A::ColumnaIngresoCuenta, 30000},
                      {A::ColumnaIngresoRepercutido, 10000},
                      {A::ColumnaPlanes, 40000},
                      {A::ColumnaPlanesMinusvalidos, 5000},
                      {A::ColumnaIrregular, 15000},
                      {A::ColumnaSeguridadSocial, 60000}});
         },
         {{A::RetribucionEspecie, {220000, 0, 220000, 0, 0}},
          {A::ContribucionesPlanes, {45000, 0, 45000, 0, 0}},
          {A::RendimientoNeto, {1190000, 0, 1190000, 0, 0}},
          {A::Reduccion, {500000, 0, 500000, 0, 0}}}},
        {"common code 1,000,001: 500,001 to each spouse, reductions per slot",
         [](Bloque100& b) {
             // Half of 1,000,001 is 500,000.5 and rounds up for both spouses, so their slots add
             // up to 1,000,002 while slot 0 keeps the exact sum.
             pagador(b, 0, 1, 0, {{A::ColumnaDineraria, 1000001}});
         },
         {{A::RetribucionDineraria, {1000001, 500001, 500001, 0, 0}},
          {A::Reduccion, {500000, 500000, 500000, 0, 0}},
          {A::RendimientoNetoReducido, {500001, 1, 1, 0, 0}}}},
        {"slot 0 on its own net: two nets of 1,600,000 make 3,200,000",
         [](Bloque100& b) {
             // Slot 0 is not the sum of the two reductions, 903,850: its net of 3,200,000 is above
             // 2,000,000 and gets the flat 375,000.
             pagador(b, 0, 2, 0, {{A::ColumnaDineraria, 1600000}});
             pagador(b, 1, 3, 0, {{A::ColumnaDineraria, 1600000}});
         },
         {{A::Reduccion, {375000, 451925, 451925, 0, 0}}}},
        {"key 1 at net 2,500,000: 375,000 + 281,250",
         [](Bloque100& b) {
             // The degree has to be set or the key would be erased. Key 1 adds 75 %: 375,000 x
             // 0.75 = 281,250.
             grado(b, 1, 40);
             pagador(b, 0, 2, '1', {{A::ColumnaDineraria, 2500000}});
         },
         {{A::Reduccion, {656250, 656250, 0, 0, 0}}}},
        {"key 3 without disability degree is erased",
         [](Bloque100& b) {
             pagador(b, 0, 3, '3', {{A::ColumnaDineraria, 2500000}});
         },
         {{A::Reduccion, {375000, 0, 375000, 0, 0}}}},
        {"key on a common row only: no increase anywhere",
         [](Bloque100& b) {
             // Each spouse gets half, 1,250,000, which is still below the slope and so earns the
             // full 500,000.
             pagador(b, 0, 1, '2', {{A::ColumnaDineraria, 2500000}});
         },
         {{A::Reduccion, {375000, 500000, 500000, 0, 0}}}},
        {"slot 0 takes the largest key's increase",
         // slot 0: N = 2,000,000, R0 = 375,005.1923 x (1 + 1.25) = 843,761.68 -> 843,762;
         // declarant 500,000 x 2.25 capped at 1,000,000; spouse 500,000 x 1.75
         [](Bloque100& b) {
             grado(b, 1, 40);
             grado(b, 2, 50);
             pagador(b, 0, 2, '2', {{A::ColumnaDineraria, 1000000}});
             pagador(b, 1, 3, '1', {{A::ColumnaDineraria, 1000000}});
         },
         {{A::Reduccion, {843762, 1000000, 875000, 0, 0}}}},
        {"the last row of a member decides its key",
         [](Bloque100& b) {
             // The second row brings no pay, yet its blank key replaces the '3' of the first,
             // leaving the plain 500,000.
             grado(b, 1, 40);
             pagador(b, 0, 2, '3', {{A::ColumnaDineraria, 1000000}});
             pagador(b, 1, 2, ' ', {{A::ColumnaDineraria, 0}});
         },
         {{A::Reduccion, {500000, 500000, 0, 0, 0}}}},
        {"other income above 1,000,000 in DatosPersonales",
         [](Bloque100& b) {
             pagador(b, 0, 2, 0, {{A::ColumnaDineraria, 1000000}});
             // One unit over the limit is enough to bring the reduction from 500,000 down to
             // 375,000.
             pon(b.personales(), DatosPersonales::OtrasRentas, 1000001);
         },
         {{A::Reduccion, {375000, 375000, 0, 0, 0}}}},
        {"other income from the real-estate section and the gains",
         // spouse: 700,000 (net of D) + 400,000 (gains) - 50,000 (losses) = 1,050,000 > 1,000,000
         [](Bloque100& b) {
             pagador(b, 0, 3, 0, {{A::ColumnaDineraria, 1000000}});
             ponVector(b.d(), DatosApartadoD::RendimientoNeto, {700000, 0, 700000, 0, 0});
             ponVector(b.g3(), DatosApartadoG3::GananciasGenerales, {400000, 0, 400000, 0, 0});
             ponVector(b.g3(), DatosApartadoG3::PerdidasGenerales, {50000, 0, 50000, 0, 0});
         },
         {{A::Reduccion, {375000, 0, 375000, 0, 0}}}},
        {"activity results of E1 and E5 rows count as other income",
         // declarant: E1 row net 600,000 + E5 shared part 500,000 (code of the shared part)
         [](Bloque100& b) {
             // Neither 600,000 nor 500,000 passes the limit alone; their sum of 1,100,000 does.
             pagador(b, 0, 2, 0, {{A::ColumnaDineraria, 1000000}});
             ponByte(b.e1(), DatosApartadoE12::Codigo, 2);
             pon(b.e1(), DatosApartadoE12::RendimientoNeto, 600000);
             ponByte(b.e5(), DatosApartadoE5::EntidadCodigo, 2);
             pon(b.e5(), DatosApartadoE5::EntidadRendimiento, 500000);
         },
         {{A::Reduccion, {375000, 375000, 0, 0, 0}}}},
    };
    for (const auto& caso : casos) {
        // A new block for each case, because the step writes its results, and erases keys, in the
        // block it is given.
        Bloque100 b;
        caso.prepara(b);

        ejecutaA(b);

        for (const auto& e : caso.esperados)
            EXPECT_TRUE(vectorIgual(b.a(), e.off, e.v)) << caso.nombre;
    }
}

// The declarant has a degree of 45 and keeps '1', the spouse has none and loses '2', and the
// common row keeps '3' although no degree is set for slot 0.
TEST(Calculos100A, ErasesKeysOnlyOfMembersWithoutDegree)
{
    Bloque100 b;
    grado(b, 1, 45);
    pagador(b, 0, 2, '1', {{A::ColumnaDineraria, 100}});
    pagador(b, 1, 3, '2', {{A::ColumnaDineraria, 100}});
    pagador(b, 2, 1, '3', {{A::ColumnaDineraria, 100}});

    ejecutaA(b);

    EXPECT_EQ(leeByte(b.a(), fila(0) + A::PagadorClaveMinusvalia), '1');
    EXPECT_EQ(leeByte(b.a(), fila(1) + A::PagadorClaveMinusvalia), 0);
    EXPECT_EQ(leeByte(b.a(), fila(2) + A::PagadorClaveMinusvalia), '3');
}

// The result goes to the liquidation record, not to section A. The common 1,001 gives each spouse
// 500.5, rounded to 501, so the declarant has 150,000 + 20,000 + 501 = 170,501, while slot 0 adds
// the whole 1,001 and has 171,001.
TEST(Calculos100A, WithholdingsAreColumnsOneAndThree)
{
    Bloque100 b;
    pagador(b, 0, 2, 0, {{A::ColumnaRetencion, 150000}, {A::ColumnaIngresoCuenta, 20000}});
    pagador(b, 1, 1, 0, {{A::ColumnaRetencion, 1001}});

    ejecutaA(b);

    EXPECT_TRUE(vectorIgual(b.liq(), DatosLiquidacion::RetencionesTrabajo, {171001, 170501, 501, 0, 0}));
}

}  // namespace
