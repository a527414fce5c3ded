/*
 * Checks the personal, descendant and ascendant allowances through a table of cases, each with its
 * own setup, the offset of the vector to read and its five expected slots. The helpers write birth
 * years, disability degrees and keys straight into the personal and family records. Each case gets
 * a fresh Bloque100 and runs steps 1 and 2 before its vector is compared. A second test runs step
 * 3, which adds up the parts already stored.
 */
#include "bloque100.h"

#include <functional>
#include <vector>

using namespace prueba100;

namespace {

namespace P = DatosPersonales;
namespace F = DatosFamiliares;
namespace H = DatosApartadoH;

// With a degree, the birth year no longer matters in these cases: a declarant born in 1930 goes
// from 650,000 to 850,000 at degree 40, the same 850,000 that a spouse born in 1962 gets at degree
// 50.
void declarante(Bloque100& b, const char* anio, double grado)
{
    ponTexto(b.personales(), P::AnioNacimientoDeclarante, anio);
    pon(b.personales(), P::minusvalia(1), grado);
}

unsigned char* descendiente(Bloque100& b, int d, const char* anio, char claveDeclarante, double grado = 0,
                            const char* diaMes = "0101")
{
    // The field offsets below count from the start of this row, not from the start of the family
    // record.
    unsigned char* f = static_cast<unsigned char*>(b.familiares()) + F::descendiente(d);
    ponTexto(f, F::Anio, anio);
    ponTexto(f, F::DiaMes, diaMes);
    pon(f, F::Minusvalia, grado);
    // Key 1 gives the declarant the full amount. The joint slot of an unmarried declarant takes
    // half, unless ClaveUnidad is also 1: then 225,000 + 600,000 = 825,000 stands in both.
    f[F::ClaveDeclarante] = static_cast<unsigned char>(claveDeclarante);
    f[F::ClaveConyuge] = '2';  // not the spouse's unless a case says so
    f[F::Relacion] = '1';
    return f;
}

unsigned char* ascendiente(Bloque100& b, int a, const char* anio, char claveDeclarante, double personas,
                           double grado = 0)
{
    unsigned char* f = static_cast<unsigned char*>(b.familiares()) + F::ascendiente(a);
    ponTexto(f, F::Anio, anio);
    ponTexto(f, F::DiaMes, "0101");
    pon(f, F::Minusvalia, grado);
    f[F::ClaveDeclarante] = static_cast<unsigned char>(claveDeclarante);
    // The amount is divided by this number: 100,000 for an ascendant born in 1930, shared by two,
    // gives 50,000.
    pon(f, F::Convivientes, personas);
    return f;
}

// One vector is compared per case, so a wrong value in another vector goes unnoticed by that case.
struct CasoH {
    const char* nombre;
    std::function<void(Bloque100&)> prepara;
    std::size_t off;
    std::array<double, 5> esperado;
};

TEST(Calculos100H, PersonalAndFamilyAllowance)
{
    const CasoH casos[] = {
        {"declarant born 1930, single",
         [](Bloque100& b) { declarante(b, "1930", 0); },
         H::MinimoPersonal,
         {1000000, 650000, 650000, 550000, 550000}},
        {"declarant with degree 40",
         [](Bloque100& b) { declarante(b, "1930", 40); },
         H::MinimoPersonal,
         {1200000, 850000, 650000, 550000, 550000}},
        {"declarant with degree 70",
         [](Bloque100& b) { declarante(b, "1960", 70); },
         H::MinimoPersonal,
         {1500000, 1150000, 650000, 550000, 550000}},
        {"single born 1960",
         [](Bloque100& b) { declarante(b, "1960", 0); },
         H::MinimoPersonal,
         {900000, 550000, 650000, 550000, 550000}},
        {"married: the unit adds both",
         [](Bloque100& b) {
             declarante(b, "1960", 0);
             // Code 1 marks a couple: the joint slot is 550,000 + 850,000 = 1,400,000, without the
             // extra 350,000 that a single declarant gets (900,000 against 550,000 in the case
             // above).
             ponByte(b.personales(), P::CodigoUnidadFamiliar, 1);
             ponTexto(b.personales(), P::AnioNacimientoConyuge, "1962");
             pon(b.personales(), P::minusvalia(2), 50);
             // Degrees 65 and 33 fall on either side of the limit of 64: 550,000 + 600,000 for the
             // first child, 550,000 + 300,000 for the second.
             pon(b.personales(), P::minusvalia(3), 65);
             pon(b.personales(), P::minusvalia(4), 33);
         },
         H::MinimoPersonal,
         {1400000, 550000, 850000, 1150000, 850000}},
        {"single with a descendant of relation 3: only the declarant's amount",
         [](Bloque100& b) {
             declarante(b, "1960", 0);
             // Relation 3 takes the extra 350,000 away from the joint slot, which leaves 550,000.
             descendiente(b, 0, "1990", '1')[F::Relacion] = '3';
         },
         H::MinimoPersonal,
         {550000, 550000, 650000, 550000, 550000}},
        {"descendants 1990, 1995 and 1999 for the declarant",
         // declarant 225,000 + 225,000 + 350,000; unit at half: 112,500 + 112,500 + 175,000
         [](Bloque100& b) {
             descendiente(b, 0, "1999", '1');
             descendiente(b, 1, "1990", '1');
             descendiente(b, 2, "1995", '1');
         },
         H::MinimoDescendientes,
         {400000, 800000, 0, 0, 0}},
        {"descendants of a married couple: full for the unit, half for each spouse",
         [](Bloque100& b) {
             ponByte(b.personales(), P::CodigoUnidadFamiliar, 1);
             // Blank and null keys are read alike. The two amounts are 225,000 + 250,000 =
             // 475,000, and each spouse gets 237,500.
             descendiente(b, 0, "1990", ' ')[F::ClaveConyuge] = ' ';
             descendiente(b, 1, "1999", '\0')[F::ClaveConyuge] = '\0';
         },
         H::MinimoDescendientes,
         {475000, 237500, 237500, 0, 0}},
        {"born 1970 without disability: not counted",
         [](Bloque100& b) { descendiente(b, 0, "1970", '1'); },
         H::MinimoDescendientes,
         {0, 0, 0, 0, 0}},
        {"born 1970 with 40 %: 200,000 band and 300,000 of disability",
         [](Bloque100& b) { descendiente(b, 0, "1970", '1', 40); },
         H::MinimoDescendientes,
         {250000, 500000, 0, 0, 0}},
        {"disability above 64 for the declarant and the unit",
         [](Bloque100& b) { descendiente(b, 0, "1990", '1', 70)[F::ClaveUnidad] = '1'; },
         H::MinimoDescendientes,
         {825000, 825000, 0, 0, 0}},
        {"the third counts as third only after two counted",
         // 1988 is left out for the declarant by key 2: 1990 and 1992 are first and second
         [](Bloque100& b) {
             // The joint slot still counts all three: half of 225,000 + 225,000 + 325,000.
             descendiente(b, 0, "1988", '2');
             descendiente(b, 1, "1990", '1');
             descendiente(b, 2, "1992", '1');
         },
         H::MinimoDescendientes,
         {112500 + 112500 + 162500, 450000, 0, 0, 0}},
        {"a key of no known meaning gives nothing of its own",
         [](Bloque100& b) {
             descendiente(b, 0, "1990", '1');
             // Key 7 earns the declarant nothing but still takes the second place, so the child of
             // 1995 is paid as a third one: 225,000 + 325,000.
             descendiente(b, 1, "1992", '7');
             descendiente(b, 2, "1995", '1');
         },
         H::MinimoDescendientes,
         {112500 + 112500 + 162500, 225000 + 325000, 0, 0, 0}},
        {"declarant died on 30 June: a child born 31-12-1984 counts as 1985",
         [](Bloque100& b) {
             ponTexto(b.personales(), P::FechaFallecimientoDeclarante, "30062000");
             // The shift to 1985 holds for the declarant's slot alone: 225,000 there, against half
             // of the 200,000 band in the joint slot.
             descendiente(b, 0, "1984", '1', 0, "3112");
         },
         H::MinimoDescendientes,
         {100000, 225000, 0, 0, 0}},
        {"ascendant born 1930 shared by two",
         [](Bloque100& b) { ascendiente(b, 0, "1930", '1', 2); },
         H::MinimoAscendientes,
         {50000, 50000, 0, 0, 0}},
        {"ascendant with 50 % not counted for the declarant",
         // unit: 100,000 + 300,000; declarant's key is blank
         [](Bloque100& b) { ascendiente(b, 0, "1940", ' ', 1, 50); },
         H::MinimoAscendientes,
         {400000, 0, 0, 0, 0}},
        {"ascendant above 64 % for the declarant",
         [](Bloque100& b) { ascendiente(b, 0, "1940", '1', 1, 70); },
         H::MinimoAscendientes,
         {700000, 700000, 0, 0, 0}},
    };
    for (const auto& caso : casos) {
        Bloque100 b;
        caso.prepara(b);

        // Both steps work on the same record and the vector is read after the second, so neither
        // may disturb what the other wrote.
        Calculos100H(b.h(), b.personales(), b.familiares(), 1);
        Calculos100H(b.h(), b.personales(), b.familiares(), 2);

        EXPECT_TRUE(vectorIgual(b.h(), caso.off, caso.esperado)) << caso.nombre;
    }
}

TEST(Calculos100H, OtherStepsOnlyRecomputeTheTotal)
{
    Bloque100 b;
    declarante(b, "1930", 0);
    // Parts in different decimal places make each total show what went into it: 1 + 10 + 100 =
    // 111.
    ponVector(b.h(), H::MinimoPersonal, {1, 2, 3, 4, 5});
    ponVector(b.h(), H::MinimoDescendientes, {10, 20, 30, 40, 50});
    ponVector(b.h(), H::MinimoAscendientes, {100, 200, 300, 400, 500});

    Calculos100H(b.h(), b.personales(), b.familiares(), 3);

    // A fresh computation would put 650,000 in slot 1 for a declarant born in 1930.
    EXPECT_TRUE(vectorIgual(b.h(), H::MinimoPersonal, {1, 2, 3, 4, 5}));
    EXPECT_TRUE(vectorIgual(b.h(), H::MinimoTotal, {111, 222, 333, 444, 555}));
}

}  // namespace
