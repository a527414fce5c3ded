/*
 * Covers the EscalaCreciente scale and the steps of Calculos100E on the activity blocks. The
 * module cases start from filaBasica, change a few fields, run step 4 and compare fields of row 0.
 * Later tests check the totals by member, run steps 1 to 3 in sequence on one block, and confirm
 * that steps 0 and 5 leave all its data as it was. The staff cases build on the scale, since their
 * reduction is a scale value times the yield per unit.
 */
#include "bloque100.h"

#include <calc/comun100.h>

#include <functional>
#include <vector>

using namespace prueba100;

namespace {

namespace E4 = DatosApartadoE4;
namespace E12 = DatosApartadoE12;
namespace E3 = DatosApartadoE3;

TEST(EscalaCreciente, PiecewiseLinearScale)
{
    // The rate per unit rises by stretches: 0.10 up to 1, 0.15 up to 3, 0.20 up to 5, 0.25 up to 8
    // and 0.30 from there to 10. For 4 that is 0.1 + 2 x 0.15 + 1 x 0.20 = 0.6. The tolerance is
    // there because these decimals have no exact binary form.
    const std::pair<double, double> casos[] = {
        {1, 0.1}, {3, 0.4}, {5, 0.8}, {8, 1.55}, {10, 2.15}, {0.5, 0.05}, {2, 0.25}, {4, 0.6}, {0, 0},
    };
    for (const auto& [x, esperado] : casos)
        EXPECT_NEAR(EscalaCreciente(x), esperado, 1e-12) << x;
}

unsigned char* filaE4(Bloque100& b, int r)
{
    return static_cast<unsigned char*>(b.e4()) + static_cast<std::size_t>(r) * E4::TamanoFila;
}

// Modules count from 0, and the offset is relative to the row, so it must be added to a pointer
// from filaE4.
std::size_t modulo(int m) { return E4::Modulos + static_cast<std::size_t>(m) * E4::TamanoModulo; }

// A module of entered quantity and yield per unit.
void moduloFijo(unsigned char* f, int m, unsigned char tipo, double cantidad, double porUnidad)
{
    f[modulo(m) + E4::ModuloTipo] = tipo;
    pon(f, modulo(m) + E4::ModuloCantidad, cantidad);
    pon(f, modulo(m) + E4::ModuloRendimientoUnidad, porUnidad);
}

// Row of the declarant, activity code 500, no excess threshold reached, one module of
// 1,000,001 in the second entry (the staff module left empty).
unsigned char* filaBasica(Bloque100& b)
{
    unsigned char* f = filaE4(b, 0);
    f[E4::Codigo] = 2;
    escribeInt(f, E4::Epigrafe, 500);
    // A threshold far above the yield keeps the excess index out of cases that are not about it.
    // Cases set their own fields after this call, because it would overwrite them.
    pon(f, E4::UmbralExceso, 99999999);
    moduloFijo(f, 1, 5, 1.0, 1000001);
    return f;
}

struct CasoE4 {
    const char* nombre;
    std::function<void(Bloque100&)> prepara;
    std::vector<std::pair<std::size_t, double>> esperados;  // row 0 offsets
};

TEST(Calculos100E, ModuleActivitiesStepFour)
{
    const CasoE4 casos[] = {
        {"staff of 3,600 hours, no annual hours: 2.00",
         [](Bloque100& b) {
             // With the annual hours left at 0 the divisor is 1,800: 3,600 / 1,800 = 2.00.
             unsigned char* f = filaBasica(b);
             f[modulo(0)] = 1;
             pon(f, modulo(0) + E4::ModuloHoras1, 3600);
         },
         {{modulo(0) + E4::ModuloCantidad, 2.0}}},
        {"staff of 3,600 hours over 1,750 annual hours: 2.05",
         [](Bloque100& b) {
             // 3,600 / 1,750 is 2.0571..., which is cut to two decimals; rounding would give 2.06.
             unsigned char* f = filaBasica(b);
             f[modulo(0)] = 16;
             pon(f, modulo(0) + E4::ModuloHoras1, 3600);
             pon(f, modulo(0) + E4::ModuloHorasAnuales, 1750);
         },
         {{modulo(0) + E4::ModuloCantidad, 2.05}}},
        {"under-19 hours count at 60 %: (1,800 + 0.6 x 1,500) / 1,800 = 1.5",
         [](Bloque100& b) {
             unsigned char* f = filaBasica(b);
             f[modulo(0)] = 15;
             pon(f, modulo(0) + E4::ModuloHoras1, 1800);
             pon(f, modulo(0) + E4::ModuloHoras2, 1500);
         },
         {{modulo(0) + E4::ModuloCantidad, 1.5}}},
        {"non-salaried: holder 2,000 h counts 1,800, others at half: 1.50",
         [](Bloque100& b) {
             // In this module the annual-hours field holds hours of work and not a divisor: (1,800
             // + (900 + 900) / 2) / 1,800 = 1.5. The limit of 1,800 applies only inside the
             // calculation, so the stored 2,000 must come back unchanged.
             unsigned char* f = filaBasica(b);
             pon(f, E4::NoAsalariados96, 1);
             f[modulo(2)] = 2;
             pon(f, modulo(2) + E4::ModuloHoras1, 2000);
             pon(f, modulo(2) + E4::ModuloHoras2, 900);
             pon(f, modulo(2) + E4::ModuloHorasAnuales, 900);
         },
         {{modulo(2) + E4::ModuloCantidad, 1.5}, {modulo(2) + E4::ModuloHoras1, 2000}}},
        {"non-salaried with more than one person: (1,800 + 900 + 900) / 1,800 = 2.00",
         [](Bloque100& b) {
             unsigned char* f = filaBasica(b);
             // The count of 2 lifts the halving of the other hours, while the holder is still
             // limited to 1,800.
             pon(f, E4::NoAsalariados96, 2);
             f[modulo(2)] = 2;
             pon(f, modulo(2) + E4::ModuloHoras1, 2000);
             pon(f, modulo(2) + E4::ModuloHoras2, 900);
             pon(f, modulo(2) + E4::ModuloHorasAnuales, 900);
         },
         {{modulo(2) + E4::ModuloCantidad, 2.0}}},
        {"staff 3.00 against 1.00 the year before: k = 0.1 + 0.4 x 2 = 0.9",
         [](Bloque100& b) {
             // 5,400 and 1,800 hours make 3.00 and 1.00 units. The increase of 2 counts at 0.4
             // each and the remaining unit goes through the scale, which gives 0.1 for 1. The 0.9
             // is then applied to the 1,000,000 per unit, not to the module result of 3,000,000.
             unsigned char* f = filaBasica(b);
             f[E4::ComparaPersonal] = 1;
             f[modulo(0)] = 1;
             pon(f, modulo(0) + E4::ModuloHoras1, 5400);
             pon(f, modulo(0) + E4::ModuloHoras1Anterior, 1800);
             pon(f, modulo(0) + E4::ModuloRendimientoUnidad, 1000000);
         },
         {{E4::ReduccionEmpleo, 900000}, {modulo(0) + E4::ModuloResultado, 3000000}}},
        {"staff 3.00 without comparison: k = 0.4",
         [](Bloque100& b) {
             unsigned char* f = filaBasica(b);
             f[modulo(0)] = 1;
             // Without the comparison flag all 3.00 units go through the scale, which gives 0.4
             // for 3.
             pon(f, modulo(0) + E4::ModuloHoras1, 5400);
             pon(f, modulo(0) + E4::ModuloRendimientoUnidad, 1000000);
         },
         {{E4::ReduccionEmpleo, 400000}}},
        {"codes 119-122, two staff modules of 2.00: k = 0.6 shared 2/4 and 2/4",
         // 0.6 x 2 / 4 x 100,000 + 0.6 x 2 / 4 x 200,000 = 30,000 + 60,000
         [](Bloque100& b) {
             unsigned char* f = filaBasica(b);
             escribeInt(f, E4::Epigrafe, 120);
             // Module 1 becomes a staff module below, so the fixed 1,000,001 is set up again in
             // module 2. The two staff modules total 4.00 units, for which the scale gives 0.6.
             moduloFijo(f, 2, 5, 1.0, 1000001);
             f[modulo(0)] = 1;
             pon(f, modulo(0) + E4::ModuloHoras1, 3600);
             pon(f, modulo(0) + E4::ModuloRendimientoUnidad, 100000);
             f[modulo(1)] = 15;
             pon(f, modulo(1) + E4::ModuloHoras1, 3600);
             pon(f, modulo(1) + E4::ModuloRendimientoUnidad, 200000);
         },
         {{E4::ReduccionEmpleo, 90000}}},
        {"negative before the indices: no index, no rounding, no general reduction",
         [](Bloque100& b) {
             unsigned char* f = filaBasica(b);
             // 1,000,001 - 2,000,000.5 = -999,999.5. The half shows that nothing was rounded, and
             // the 90 days, which would otherwise bring an index of 1.35, leave the season index
             // at 0.
             pon(f, E4::SegundaReduccion, 2000000.5);
             pon(f, E4::Dias, 90);
         },
         {{E4::RendimientoIndices, -999999.5},
          {E4::IndiceTemporada, 0},
          {E4::ReduccionGeneral, 0},
          {E4::RendimientoPropio, -999999.5}}},
        {"90 days: x 1.35 and rounded, general reduction 7 %",
         // 1,000,001 x 1.35 = 1,350,001.35 -> 1,350,001; 7 % = 94,500.07 -> 94,500
         [](Bloque100& b) { pon(filaBasica(b), E4::Dias, 90); },
         {{E4::IndiceTemporada, 1.35},
          {E4::RendimientoIndices, 1350001},
          {E4::ReduccionGeneral, 94500},
          {E4::RendimientoPropio, 1255501}}},
        {"begun in 2000 with 0 days: x 0.8 rounded; 12 % chosen",
         // 800,000.8 -> 800,001; 12 % = 96,000.12 -> 96,000
         [](Bloque100& b) {
             unsigned char* f = filaBasica(b);
             // The chosen 12 % takes the place of the 7 % general reduction and is not added to
             // it.
             pon(f, E4::AnioInicio, 2000);
             f[E4::Reduccion12] = 1;
         },
         {{E4::IndiceInicio, 0.8}, {E4::RendimientoIndices, 800001}, {E4::ReduccionGeneral, 96000}}},
        {"excess above the threshold counts 1.3 times",
         [](Bloque100& b) { pon(filaBasica(b), E4::UmbralExceso, 500001); },
         {{E4::IndiceExceso, 1.3}, {E4::RendimientoIndices, 1150001}}},
        {"special index of code 143, class 2",
         // 1,000,001 x 0.95 = 950,000.95, left unrounded with 0 days
         [](Bloque100& b) {
             unsigned char* f = filaBasica(b);
             escribeInt(f, E4::Epigrafe, 143);
             pon(f, E4::Clase, 2);
         },
         {{E4::IndiceEspecial, 0.95}, {E4::RendimientoIndices, 1000001 * 0.95}}},
        {"small-business index without salaried hours, class 1",
         [](Bloque100& b) {
             unsigned char* f = filaBasica(b);
             f[E4::PuedePequena] = 1;
             pon(f, E4::Clase, 1);
             // A threshold of 0 does not turn the whole yield into excess here, as the excess
             // index stays at 0. The 700,000.7 also stays unrounded.
             pon(f, E4::UmbralExceso, 0);
         },
         {{E4::IndicePequena, 0.7}, {E4::IndiceExceso, 0}, {E4::RendimientoIndices, 1000001 * 0.7}}},
        {"shared at 50 %: own results 0, the share rounded",
         // (1,000,001 - 70,000) x 0.5 = 465,000.5 -> 465,001
         [](Bloque100& b) {
             unsigned char* f = filaBasica(b);
             // The 7 % reduction of 70,000.07 is rounded to 70,000 before the percentage is
             // applied, and the share is rounded again afterwards.
             pon(f, E4::Porcentaje, 50);
             std::memcpy(f + E4::NifEntidad, "E12345678", 9);
         },
         {{E4::RendimientoPropio, 0},
          {E4::ResultadoPropio, 0},
          {E4::EntidadPorcentaje, 50},
          {E4::EntidadRendimiento, 465001},
          {E4::EntidadResultado, 465001}}},
    };
    for (const auto& caso : casos) {
        Bloque100 b;
        caso.prepara(b);

        Calculos100E(b.e1(), b.e2(), b.e3(), b.e4(), b.e5(), 4);

        // The offsets are relative to row 0, the only row these cases fill.
        for (const auto& [off, esperado] : caso.esperados)
            EXPECT_DOUBLE_EQ(lee(filaE4(b, 0), off), esperado) << caso.nombre << " at " << off;
    }
}

TEST(Calculos100E, ModuleResultsByMemberAndSharedIdentification)
{
    Bloque100 b;
    unsigned char* f = filaBasica(b);
    // The percentage together with the identification makes row 0 a shared activity. Its member
    // code, tax number and activity id must then be copied to the entity fields, next to the
    // amounts.
    pon(f, E4::Porcentaje, 50);
    std::memcpy(f + E4::NifEntidad, "E12345678", 9);
    std::memcpy(f + E4::IdActividad, "A0001", 5);
    unsigned char* comun = filaE4(b, 1);
    comun[E4::Codigo] = 1;
    pon(comun, E4::UmbralExceso, 99999999);
    // Slot 0 adds the shared 465,001 to the 93,000 of the common row, 558,001 in all. Unlike the
    // amounts under code 1 in the capital income tests, this one is not split between the spouses.
    moduloFijo(comun, 1, 5, 1.0, 100000);

    Calculos100E(b.e1(), b.e2(), b.e3(), b.e4(), b.e5(), 4);

    EXPECT_EQ(f[E4::EntidadCodigo], 2);
    EXPECT_EQ(std::memcmp(f + E4::EntidadNif, "E12345678", 9), 0);
    EXPECT_EQ(std::memcmp(f + E4::EntidadActividad, "A0001", 5), 0);
    // common row: 100,000 - 7,000 = 93,000, only in slot 0
    EXPECT_TRUE(vectorIgual(b.e4(), E4::Resultados, {465001 + 93000, 465001, 0, 0, 0}));
}

TEST(Calculos100E, ActivitiesStepsOneToThree)
{
    Bloque100 b;
    unsigned char* e1 = static_cast<unsigned char*>(b.e1());
    e1[E12::Codigo] = 2;
    pon(e1, E12::Ingreso1, 500000);
    pon(e1, E12::Ingreso2, 300000);
    pon(e1, E12::Ingreso3, 200000);
    pon(e1, E12::PrimerGasto, 100000);
    pon(e1, E12::UltimoGastoE1, 50000);
    pon(e1, E12::Minoracion, 10000);
    // The short row has its own member code and only income less expenses: 70,000 - 20,000 =
    // 50,000 for slot 2. With the 840,000 of the declarant, slot 0 reaches 890,000.
    e1[E12::FilasCortas] = 3;
    pon(e1, E12::FilasCortas + E12::CortaIngresos, 70000);
    pon(e1, E12::FilasCortas + E12::CortaGastos, 20000);
    unsigned char* e2 = static_cast<unsigned char*>(b.e2());
    e2[E12::Codigo] = 2;
    pon(e2, E12::Ingreso1, 100000);
    // The expenses exceed the income of 100,000, so the allowance must be 0 and not 5 % of a
    // negative net.
    pon(e2, E12::UltimoGastoE2, 150000);
    e2[E12::actividad(1) + E12::Codigo] = 3;
    // The net before the allowance is 1,000,010 - 10 = 1,000,000, and less the 50,000 allowance it
    // gives 950,000. Slot 0 nets both members: -50,000 + 950,000 = 900,000.
    pon(e2, E12::actividad(1) + E12::Ingreso1, 1000010);
    pon(e2, E12::actividad(1) + E12::PrimerGasto, 10);
    unsigned char* e3 = static_cast<unsigned char*>(b.e3());
    pon(e3, E3::grupo(0) + E3::ImporteDeclarante, 1000);
    pon(e3, E3::grupo(0) + E3::ImporteConyuge, 2000);
    pon(e3, E3::grupo(1) + E3::ImporteDeclarante, 10);
    pon(e3, slotVector(E3::grupo(0), 3), 77);  // slot 3 of the first group is kept

    for (int paso : {1, 2, 3})
        Calculos100E(b.e1(), b.e2(), b.e3(), b.e4(), b.e5(), paso);

    EXPECT_EQ(lee(e1, E12::IngresosIntegros), 1000000);
    EXPECT_EQ(lee(e1, E12::TotalGastosE1), 150000);
    EXPECT_EQ(lee(e1, E12::Resultado), 840000);
    EXPECT_TRUE(vectorIgual(e1, E12::Resultados, {890000, 840000, 50000, 0, 0}));
    // E2 row 0: net before the allowance -50,000, allowance 0
    EXPECT_EQ(lee(e2, E12::ProvisionE2), 0);
    EXPECT_EQ(lee(e2, E12::Resultado), -50000);
    // E2 row 1: 1,000,000 x 5 % = 50,000
    EXPECT_EQ(lee(e2, E12::actividad(1) + E12::ProvisionE2), 50000);
    EXPECT_TRUE(vectorIgual(e2, E12::Resultados, {900000, -50000, 950000, 0, 0}));
    EXPECT_TRUE(vectorIgual(e3, E3::grupo(0), {3000, 1000, 2000, 77, 0}));
    // The kept 77 is carried into slot 3 of the total but not into slot 0, which is only 1,010 +
    // 2,000 = 3,010.
    EXPECT_TRUE(vectorIgual(e3, E3::Total, {3010, 1010, 2000, 77, 0}));
}

TEST(Calculos100E, OtherStepsChangeNothing)
{
    Bloque100 b;
    filaBasica(b);
    pon(b.e1(), E12::Ingreso1, 1000);
    // The snapshot is taken after the block is filled, and the row and the income give a
    // calculation something to change if either step ran one.
    const auto antes = b.datos();

    Calculos100E(b.e1(), b.e2(), b.e3(), b.e4(), b.e5(), 5);
    Calculos100E(b.e1(), b.e2(), b.e3(), b.e4(), b.e5(), 0);

    EXPECT_EQ(b.datos(), antes);
}

}  // namespace
