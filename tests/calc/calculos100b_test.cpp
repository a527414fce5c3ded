/*
 * Runs Calculos100B on hand-filled blocks and compares the five-slot vectors it stores there. Each
 * case fills rows through filaGrupo, passes its selectors in order to one block, and then checks
 * the vectors. Slot 0 holds the overall figure; member codes 2, 3 and 5 count in slots 1, 2 and 4,
 * and code 1 is split between slots 1 and 2. Results stay in the block between calls, so the
 * totals draw on what earlier selectors left.
 */
#include "bloque100.h"

#include <functional>
#include <vector>

using namespace prueba100;

namespace {

namespace B = DatosApartadoB;

// Row r of a group: member code and amounts at the given row offsets.
void filaGrupo(Bloque100& b, std::size_t grupo, std::size_t tamano, int r, unsigned char codigo,
               std::initializer_list<std::pair<std::size_t, double>> importes)
{
    // Rows count from 0, and r must not be negative, because the cast to std::size_t would wrap it
    // to a huge offset.
    const std::size_t f = grupo + static_cast<std::size_t>(r) * tamano;
    ponByte(b.b(), f, codigo);
    for (const auto& [off, v] : importes)
        pon(b.b(), f + off, v);
}

struct EsperadoB {
    std::size_t off;
    std::array<double, 5> v;
};

struct CasoB {
    const char* nombre;
    std::function<void(Bloque100&)> prepara;
    std::vector<int> pasos;
    std::vector<EsperadoB> esperados;
};

TEST(Calculos100B, GroupsAndTotals)
{
    const CasoB casos[] = {
        {"group 7: +100,000 declarant, -30,000 spouse",
         [](Bloque100& b) {
             // Slot 0 nets the rows before its sign is looked at: 100,000 - 30,000 = 70,000 goes
             // to the positive side. Slot 2 is negative by itself and is stored as 30,000, without
             // the sign.
             filaGrupo(b, B::Grupo7, B::TamanoFila7, 0, 2, {{B::Importe, 100000}});
             filaGrupo(b, B::Grupo7, B::TamanoFila7, 1, 3, {{B::Importe, -30000}});
         },
         {6},
         {{B::PositivosGrupo7, {70000, 100000, 0, 0, 0}}, {B::NegativosGrupo7, {0, 0, 30000, 0, 0}}}},
        {"common dividend of 10,001 to include",
         [](Bloque100& b) {
             // Income comes from the 10,001 to include, not from the 12,000. Half is 5,000.5 and
             // rounds up in both slots, so slots 1 and 2 add up to 10,002 while slot 0 keeps
             // 10,001.
             filaGrupo(b, B::Grupo2, B::TamanoFila2, 0, 1,
                       {{B::Integro2, 12000}, {B::AIntegrar2, 10001}, {B::Retencion2, 1800}});
         },
         {1},
         {{B::IngresosGrupo2, {10001, 5001, 5001, 0, 0}}, {B::RendimientoNeto, {10001, 5001, 5001, 0, 0}}}},
        {"full run: income, expenses, reductions and the reduced net",
         // gross 100,000 + 50,000 + 40,000 + 30,000 + 20,000 + 5,000 = 245,000;
         // expenses 2,000 (g2) + 3,000 (g4) + 1,000 (g1) + 4,000 (g6) = 10,000;
         // reductions 6,000 (g1) + 7,000 (g4) + 8,000 (g5 first) + 9,000 (g6); second 500
         [](Bloque100& b) {
             // The 6,000 of GastosGrupos241 leaves out the 4,000 of group 6, which only joins in
             // the 10,000 deductible. The net is 245,000 - 10,000 = 235,000, and less 30,000 and
             // 500 it gives 204,500.
             filaGrupo(b, B::Grupo1, B::TamanoFila1, 0, 2,
                       {{B::Ingresos, 50000}, {B::Gastos, 1000}, {B::Reduccion, 6000}});
             filaGrupo(b, B::Grupo2, B::TamanoFila2, 0, 2, {{B::AIntegrar2, 100000}, {B::Gastos2, 2000}});
             filaGrupo(b, B::Grupo3, B::TamanoFila3, 0, 2, {{B::Importe, 5000}});
             filaGrupo(b, B::Grupo4, B::TamanoFila4, 0, 2,
                       {{B::Ingresos, 40000}, {B::Gastos, 3000}, {B::Reduccion, 7000}});
             filaGrupo(b, B::Grupo5, B::TamanoFila5, 0, 2,
                       {{B::Ingresos, 30000}, {B::PrimeraReduccion, 8000}, {B::SegundaReduccion, 500}});
             filaGrupo(b, B::Grupo6, B::TamanoFila6, 0, 2,
                       {{B::Ingresos, 20000}, {B::Gastos, 4000}, {B::Reduccion, 9000}});
         },
         {1, 2, 3, 4, 5, 7, 6},
         {{B::RendimientoIntegro, {245000, 245000, 0, 0, 0}},
          {B::GastosGrupos241, {6000, 6000, 0, 0, 0}},
          {B::GastosDeducibles, {10000, 10000, 0, 0, 0}},
          {B::RendimientoNeto, {235000, 235000, 0, 0, 0}},
          {B::Reducciones, {30000, 30000, 0, 0, 0}},
          {B::SegundasReducciones, {500, 500, 0, 0, 0}},
          {B::RendimientoNetoReducido, {204500, 204500, 0, 0, 0}}}},
        {"selector -1 leaves group 1 income stale, only totals are rebuilt",
         [](Bloque100& b) {
             // The seeded 7s disagree with the 50,000 in the row, so the result tells whether
             // group 1 was summed again or its stored vector was reused.
             ponVector(b.b(), B::IngresosGrupo1, {7, 7, 0, 0, 0});
             filaGrupo(b, B::Grupo1, B::TamanoFila1, 0, 2, {{B::Ingresos, 50000}});
         },
         {-1},
         {{B::IngresosGrupo1, {7, 7, 0, 0, 0}}, {B::RendimientoIntegro, {7, 7, 0, 0, 0}}}},
        {"selector 2 rebuilds group 1",
         [](Bloque100& b) {
             ponVector(b.b(), B::IngresosGrupo1, {7, 7, 0, 0, 0});
             filaGrupo(b, B::Grupo1, B::TamanoFila1, 0, 2, {{B::Ingresos, 50000}});
         },
         {2},
         {{B::IngresosGrupo1, {50000, 50000, 0, 0, 0}}, {B::RendimientoIntegro, {50000, 50000, 0, 0, 0}}}},
        {"group 7 slot summing to 0 gives 0 on both sides",
         [](Bloque100& b) {
             filaGrupo(b, B::Grupo7, B::TamanoFila7, 0, 4, {{B::Importe, 1000}});
             filaGrupo(b, B::Grupo7, B::TamanoFila7, 1, 4, {{B::Importe, -1000}});
         },
         {6},
         {{B::PositivosGrupo7, {0, 0, 0, 0, 0}}, {B::NegativosGrupo7, {0, 0, 0, 0, 0}}}},
    };
    for (const auto& caso : casos) {
        Bloque100 b;
        caso.prepara(b);

        for (int paso : caso.pasos)
            Calculos100B(b.b(), b.liq(), paso);

        for (const auto& e : caso.esperados)
            EXPECT_TRUE(vectorIgual(b.b(), e.off, e.v)) << caso.nombre;
    }
}

TEST(Calculos100B, WithholdingsOfEveryGroupOnEveryCall)
{
    Bloque100 b;
    // Code 1 in group 6 splits 11 into 5.5 and 5.5, each rounded to 6. Slot 1 is then 1,000 + 30 +
    // 6 = 1,036 and slot 2 is 200 + 6 = 206.
    filaGrupo(b, B::Grupo2, B::TamanoFila2, 0, 2, {{B::Retencion2, 1000}});
    filaGrupo(b, B::Grupo1, B::TamanoFila1, 0, 3, {{B::Retencion, 200}});
    filaGrupo(b, B::Grupo4, B::TamanoFila4, 0, 2, {{B::Retencion, 30}});
    filaGrupo(b, B::Grupo5, B::TamanoFila5, 0, 5, {{B::Retencion, 4}});
    filaGrupo(b, B::Grupo6, B::TamanoFila6, 0, 1, {{B::Retencion, 11}});

    Calculos100B(b.b(), b.liq(), -1);

    EXPECT_TRUE(vectorIgual(b.liq(), DatosLiquidacion::RetencionesCapitalMobiliario, {1245, 1036, 206, 0, 4}));
}

}  // namespace
