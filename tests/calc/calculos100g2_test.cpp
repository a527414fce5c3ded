/*
 * Checks the date and coefficient helpers for capital gains, then the section G2 calculation. A
 * transfer case fills row 0 of its group, runs one step, step 1 for group 1 or step 4 for group 5,
 * and reads the results back from that row. The amounts run from the gain through its reduction
 * and exempt part to the part that counts. The last tests cover the five-slot totals of groups 2
 * to 7 and step 4 on a record that holds a single row.
 */
#include "bloque100.h"

#include <calc/comun100.h>

#include <functional>
#include <string>
#include <vector>

using namespace prueba100;

namespace {

namespace G2 = DatosApartadoG2;
namespace F1 = DatosApartadoG2::Fila1;
namespace F5 = DatosApartadoG2::Fila5;

// Dates are day, month and year without separators. `noExacto` is 1 when days are left over after
// the last full year: 15-03-1990 to 16-03-1995 is 5 years and a day, so 5 and 1.
struct CasoAnios {
    const char* desde;
    const char* hasta;
    int anios;
    int noExacto;
};

TEST(AniosEntreFechas, HoldingPeriods)
{
    // An acquisition on 29 February completes its year on 28 February where the year has no 29th,
    // so 1996 to 1999 gives exactly 3.
    const CasoAnios casos[] = {
        {"15031990", "14031995", 4, 1}, {"15031990", "15031995", 5, 0}, {"15031990", "16031995", 5, 1},
        {"29021996", "28021999", 3, 0}, {"28021997", "28021999", 2, 1},
    };
    for (const auto& c : casos) {
        // Starting at -1, which no case expects, shows up an output left unwritten.
        int anios = -1;
        int noExacto = -1;
        EXPECT_EQ(AniosEntreFechas(c.desde, c.hasta, &anios, &noExacto), 1) << c.desde << " " << c.hasta;
        EXPECT_EQ(anios, c.anios) << c.desde << " " << c.hasta;
        EXPECT_EQ(noExacto, c.noExacto) << c.desde << " " << c.hasta;
    }
}

TEST(AniosIniciados, StartedYears)
{
    // Only the dates of CasoAnios are read here; the expected count is the pair's second value. A
    // year begun counts whole: 16-06-1995 to 15-06-2000 is 4 full years and a rest, so 5, the same
    // as the exact 5 years from 15-06-1995. An acquisition after the end date gives 0.
    const std::pair<CasoAnios, int> casos[] = {
        {{"15062000", "15062000", 0, 0}, 0}, {{"01011990", "31121996", 0, 0}, 7}, {{"16061995", "15062000", 0, 0}, 5},
        {{"15061995", "15062000", 0, 0}, 5}, {{"15031999", "14032000", 0, 0}, 1}, {{"01011997", "31121996", 0, 0}, 0},
        {{"01031996", "02031996", 0, 0}, 1},
    };
    for (const auto& [c, esperado] : casos)
        EXPECT_EQ(aniosIniciados(c.desde, c.hasta), esperado) << c.desde << " " << c.hasta;
}

struct CasoCoeficiente {
    const char* desde;
    const char* hasta;
    double esperado;
};

TEST(CoeficientePermanencia, TableByStartedYears)
{
    // An exact anniversary stays in the lower step: up to 15-03-1995 there are 5 started years at
    // 0.26, and a day later 6 at 0.33. Acquiring and transferring on one day gives 0.04 although
    // no year has started, while a blank or later acquisition date gives 0. The 12 years and a day
    // from 01-01-1988 already reach the ceiling of 1.
    const CasoCoeficiente casos[] = {
        {"15031990", "14031995", 0.26}, {"15031990", "15031995", 0.26}, {"15031990", "16031995", 0.33},
        {"01012000", "01012000", 0.04}, {"01061999", "01032000", 0.04}, {"01011998", "01012000", 0.08},
        {"29021996", "28021999", 0.12}, {"01011990", "02012000", 0.74}, {"01011988", "02012000", 1.0},
        {"01011970", "02012000", 1.0},  {"01012001", "01012000", 0.0},  {"        ", "01012000", 0.0},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(coeficientePermanencia(c.desde, c.hasta), c.esperado) << c.desde << " " << c.hasta;
}

TEST(CoeficientesActualizacion, ByDateAndByYear)
{
    // The table changes with the calendar year: 31-12-1983 gives 1.898 and the next day 1.724.
    const std::pair<const char*, double> porFecha[] = {
        {"31121983", 1.898}, {"01011984", 1.724}, {"15061990", 1.253}, {"15061999", 1.005}, {"15062000", 1.0}};
    for (const auto& [fecha, esperado] : porFecha)
        EXPECT_DOUBLE_EQ(CoeficienteFechaAdquisicion(fecha), esperado) << fecha;
    // A separate table, not a variant of the one above: for 15-06-1999 it gives 1.020 against
    // 1.005. The dates in 1980 and 1994 share 1.059, and 31-12-1994 is no exception here, though
    // it is one for the group 5 transfers.
    const std::pair<const char*, double> porAnio[] = {
        {"15061980", 1.059}, {"31121994", 1.059}, {"15061995", 1.119}, {"15061999", 1.020}, {"15062000", 1.0}};
    for (const auto& [fecha, esperado] : porAnio)
        EXPECT_DOUBLE_EQ(CoeficienteAnio(fecha), esperado) << fecha;
}

// Returns a pointer into the block itself, so writes through it are input to the next call, and it
// must not outlive `b`.
unsigned char* fila1(Bloque100& b, int r)
{
    return static_cast<unsigned char*>(b.g2()) + G2::Grupo1 + static_cast<std::size_t>(r) * G2::TamanoFila1;
}

// Group-1 transfer: 3,000,000 received for what cost `adquisicion`.
unsigned char* transmision1(Bloque100& b, int r, unsigned char clase, const char* desde, const char* hasta,
                            double adquisicion)
{
    unsigned char* f = fila1(b, r);
    f[F1::Codigo] = 2;
    // A plain 0 or 1, not a character. Reduced, exempt and resulting amounts have separate fields
    // for each kind, so a case reads those of the kind it set.
    f[F1::Clase] = clase;
    ponTexto(f, F1::FechaAdquisicion, desde);
    ponTexto(f, F1::FechaTransmision, hasta);
    pon(f, F1::ValorTransmision, 3000000);
    // The gain is 3,000,000 less this value: 2,000,000 gives 1,000,000, 3,000,000 gives 0, and
    // 4,000,000 gives a loss of 1,000,000, stored as a positive amount.
    pon(f, F1::Adquisicion2, adquisicion);
    return f;
}

struct CasoG2 {
    const char* nombre;
    std::function<void(Bloque100&)> prepara;
    std::vector<std::pair<std::size_t, double>> esperados;  // row 0
};

TEST(Calculos100G2, TransfersOfGroupOne)
{
    // Each amount works on what the one before left, rounded to whole units: for kind 0 the exempt
    // third of 1,000,000 is 333,333, and the 666,667 left feeds the prorating. A loss skips the
    // gain fields and has a total and a prorated part of its own.
    const CasoG2 casos[] = {
        {"4 years not exact: 26 % of the gain",
         [](Bloque100& b) {
             // The helper does not write the reduction byte, so the 1 set before it is kept.
             fila1(b, 0)[F1::ReduccionPermanencia] = 1, transmision1(b, 0, 1, "15031990", "14031995", 2000000);
         },
         {{F1::Ganancia, 1000000},
          {F1::ReduccionClase1, 260000},
          {F1::ReducidaClase1, 740000},
          {F1::ParteClase1, 740000}}},
        {"5 years exact: 26 %",
         [](Bloque100& b) {
             fila1(b, 0)[F1::ReduccionPermanencia] = 1, transmision1(b, 0, 1, "15031990", "15031995", 2000000);
         },
         {{F1::ReduccionClase1, 260000}}},
        {"a day more: 33 %",
         [](Bloque100& b) {
             fila1(b, 0)[F1::ReduccionPermanencia] = 1, transmision1(b, 0, 1, "15031990", "16031995", 2000000);
         },
         {{F1::ReduccionClase1, 330000}}},
        {"kind 1 without the reduction byte",
         [](Bloque100& b) { transmision1(b, 0, 1, "15031990", "16031995", 2000000); },
         {{F1::ReduccionClase1, 0}, {F1::ParteClase1, 1000000}}},
        {"acquired after the transfer: coefficient 0",
         [](Bloque100& b) {
             fila1(b, 0)[F1::ReduccionPermanencia] = 1, transmision1(b, 0, 1, "15031999", "16031995", 2000000);
         },
         {{F1::ReduccionClase1, 0}}},
        {"kind 1 exempt part: (1,000,000 - 260,000 - 40,000) x 1,500,000 / 3,000,000",
         [](Bloque100& b) {
             unsigned char* f = transmision1(b, 0, 1, "15031990", "15031995", 2000000);
             f[F1::ReduccionPermanencia] = 1;
             pon(f, F1::Exencion, 1500000);
             // This amount lowers the base of the exempt part but not the gain: 700,000 x 0.5 =
             // 350,000 is exempt, and 740,000 - 350,000 = 390,000 counts.
             pon(f, F1::DeduccionAntesExencion, 40000);
         },
         {{F1::ExentaClase1, 350000}, {F1::ParteClase1, 390000}}},
        {"kind 0 exempt part: 1,000,000 x 1,000,000 / 3,000,000",
         [](Bloque100& b) { pon(transmision1(b, 0, 0, "15031990", "15031995", 2000000), F1::Exencion, 1000000); },
         {{F1::ExentaClase0, 333333}, {F1::RestoClase0, 666667}, {F1::ParteClase0, 666667}, {F1::ReduccionClase1, 0}}},
        {"kind 0 prorated: 666,667 x 1,500,000 / 3,000,000",
         [](Bloque100& b) {
             unsigned char* f = transmision1(b, 0, 0, "15031990", "15031995", 2000000);
             pon(f, F1::Exencion, 1000000);
             // 666,667 x 0.5 = 333,333.5, and the half rounds up.
             pon(f, F1::Prorrata, 1500000);
         },
         {{F1::ParteClase0, 333334}}},
        {"a gain of 0 is not a loss",
         [](Bloque100& b) { transmision1(b, 0, 0, "15031990", "15031995", 3000000); },
         {{F1::PerdidaTotal, 0}, {F1::Ganancia, 0}, {F1::ParteClase0, 0}}},
        {"a loss, prorated",
         [](Bloque100& b) { pon(transmision1(b, 0, 0, "15031990", "15031995", 4000000), F1::Prorrata, 1500000); },
         {{F1::PerdidaTotal, 1000000}, {F1::Perdida, 500000}, {F1::Ganancia, 0}}},
        {"a loss whose part is 0",
         [](Bloque100& b) { transmision1(b, 0, 0, "15031990", "15031995", 4000000)[F1::SinPerdida] = 1; },
         {{F1::PerdidaTotal, 1000000}, {F1::Perdida, 0}}},
    };
    for (const auto& caso : casos) {
        Bloque100 b;
        caso.prepara(b);

        Calculos100G2(b.g2(), 1);

        for (const auto& [off, esperado] : caso.esperados)
            EXPECT_DOUBLE_EQ(lee(fila1(b, 0), off), esperado) << caso.nombre << " at " << off;
    }
}

// Takes the raw record instead of the block, so that a scratch buffer can be addressed in the same
// way.
unsigned char* fila5(void* g2, int r)
{
    return static_cast<unsigned char*>(g2) + G2::Grupo5 + static_cast<std::size_t>(r) * G2::TamanoFila5;
}

// Group-5 transfer of the declarant: 3,000,000 received, acquisition value 1,000,000 (F5::Adquisicion).
unsigned char* transmision5(Bloque100& b, unsigned char clase, int tipoBien, const char* desde, const char* hasta)
{
    unsigned char* f = fila5(b.g2(), 0);
    f[F5::Codigo] = 2;
    f[F5::Clase] = clase;
    // The type decides whether the acquisition value is updated. In these cases type 1 has it
    // multiplied by a coefficient, while types 2, 3 and 4 keep the value as entered.
    escribeInt(f, F5::TipoBien, tipoBien);
    ponTexto(f, F5::FechaAdquisicion, desde);
    ponTexto(f, F5::FechaTransmision, hasta);
    pon(f, F5::ValorTransmision, 3000000);
    pon(f, F5::Adquisicion, 1000000);
    return f;
}

// The 7.14 % reduction of kind 1 stays between 0 and the gain: one started year would give -1 x
// 0.0714 and counts as 0, and a long holding takes off 2,000,000 at most. An acquisition dated
// after the transfer updates to 0, which makes the whole 3,000,000 a gain.
TEST(Calculos100G2, TransfersOfGroupFive)
{
    // For kind 0 the started years stop at 31-12-1996, not at the transfer in 2000, and the first
    // two bring no reduction: 7 years from 01-01-1990 leave 5, so 2,000,000 x (1 - 5 x 0.1111) =
    // 889,000. Above the limit of the asset type the reduced gain is 0; with two years or fewer it
    // stays whole, as the cases with 0, 1 and 2 years show.
    const CasoG2 casos[] = {
        {"kind 0, asset type 3 acquired 01-01-1990: 7 started years, above the limit 5",
         [](Bloque100& b) { pon(transmision5(b, 0, 3, "01011990", "15062000"), F5::TasaReduccion, 0.1111); },
         {{F5::AdquisicionActualizada, 1000000},
          {F5::Ganancia, 2000000},
          {F5::AniosIniciados, 7},
          {F5::ReducidaClase0, 0},
          {F5::ParteClase0, 0}}},
        {"kind 0, asset type 2: reduced by 5 x 11.11 %",
         [](Bloque100& b) { pon(transmision5(b, 0, 2, "01011990", "15062000"), F5::TasaReduccion, 0.1111); },
         {{F5::AniosIniciados, 7}, {F5::ReducidaClase0, 889000}, {F5::RestoClase0, 889000}, {F5::ParteClase0, 889000}}},
        {"kind 0, an asset type outside 1 to 4 with 2 started years keeps the whole gain",
         [](Bloque100& b) { pon(transmision5(b, 0, 5, "15061995", "15062000"), F5::TasaReduccion, 0.1111); },
         {{F5::AniosIniciados, 2}, {F5::ReducidaClase0, 2000000}, {F5::ParteClase0, 2000000}}},
        {"kind 0, asset type 0 with 1 started year keeps the whole gain",
         [](Bloque100& b) { pon(transmision5(b, 0, 0, "15061996", "15062000"), F5::TasaReduccion, 0.1111); },
         {{F5::AniosIniciados, 1}, {F5::ReducidaClase0, 2000000}}},
        {"kind 0, an asset type outside 1 to 4 with 3 started years: above its limit 0",
         [](Bloque100& b) { pon(transmision5(b, 0, 5, "15061994", "15062000"), F5::TasaReduccion, 0.1111); },
         {{F5::AniosIniciados, 3}, {F5::ReducidaClase0, 0}}},
        {"kind 0 acquired after 31-12-1996: no started years",
         [](Bloque100& b) { pon(transmision5(b, 0, 2, "01011997", "15062000"), F5::TasaReduccion, 0.1111); },
         {{F5::AniosIniciados, 0}, {F5::ReducidaClase0, 2000000}}},
        {"kind 0, \"31121994\" updates by 1.119",
         [](Bloque100& b) { transmision5(b, 0, 1, "31121994", "15062000"); },
         {{F5::AdquisicionActualizada, 1119000}, {F5::AdquisicionNeta, 1119000}, {F5::Ganancia, 1881000}}},
        {"kind 0, 1994 updates by 1.059",
         [](Bloque100& b) { transmision5(b, 0, 1, "30121994", "15062000"); },
         {{F5::AdquisicionActualizada, 1059000}}},
        {"kind 1, 1990 updates by 1.253",
         [](Bloque100& b) { transmision5(b, 1, 1, "15061990", "15062000"); },
         {{F5::AdquisicionActualizada, 1253000}, {F5::CopiaFechaAdquisicion, 0}}},
        {"acquired after the transfer: updated value 0",
         [](Bloque100& b) { transmision5(b, 1, 1, "15062001", "15062000"); },
         {{F5::AdquisicionActualizada, 0}, {F5::Ganancia, 3000000}}},
        {"kind 1, 7.14 % per started year beyond two: 5 years",
         // 16-06-1995 to 15-06-2000: 4 years not exact -> 5 started; 3 x 2,000,000 x 0.0714
         [](Bloque100& b) { transmision5(b, 1, 2, "16061995", "15062000")[F5::ReduccionAnual] = 1; },
         {{F5::ReduccionClase1, 428400}, {F5::ReducidaClase1, 1571600}, {F5::ParteClase1, 1571600}}},
        {"kind 1, 7.14 % with 16 started years: the whole gain",
         [](Bloque100& b) { transmision5(b, 1, 2, "15061984", "16062000")[F5::ReduccionAnual] = 1; },
         {{F5::ReduccionClase1, 2000000}, {F5::ReducidaClase1, 0}}},
        {"kind 1, 7.14 % with one started year: no reduction, not an increase",
         [](Bloque100& b) { transmision5(b, 1, 2, "16061999", "15062000")[F5::ReduccionAnual] = 1; },
         {{F5::ReduccionClase1, 0}, {F5::ReducidaClase1, 2000000}}},
        {"kind 1 by the holding coefficient: 5 years exact, 26 %",
         [](Bloque100& b) { transmision5(b, 1, 2, "15061995", "15062000")[F5::ReduccionCoeficiente] = 1; },
         {{F5::ReduccionClase1, 520000}}},
        {"kind 1 exempt part without upper cap",
         // (2,000,000 - 100,000) x 1,500,000 / 3,000,000
         [](Bloque100& b) {
             unsigned char* f = transmision5(b, 1, 2, "15061995", "15062000");
             pon(f, F5::Exencion, 1500000);
             // The exempt part is figured on 1,900,000 but taken off the whole gain: 2,000,000 -
             // 950,000 = 1,050,000.
             pon(f, F5::DeduccionAntesExencion, 100000);
         },
         {{F5::ExentaClase1, 950000}, {F5::ParteClase1, 1050000}}},
        {"kind 1 amortizations updated by the acquisition-date rows",
         // 1,000 x 1.898 + 1,000 x 1.168 = 3,066; 1,000 x 1.147 + 1,000 x 1.101 = 2,248
         [](Bloque100& b) {
             // The purchase is updated at 1.253 and the updated amortizations are then taken off
             // it: 1,253,000 - 3,066 - 2,248 = 1,247,686. Amortizations thus lower the net
             // acquisition value and raise the gain.
             unsigned char* f = transmision5(b, 1, 1, "15061990", "15062000");
             pon(f, F5::amortizacionAnual(0), 1000);
             // The position of a yearly amount selects its coefficient: index 0 gives 1,898 and
             // index 10 gives 1,168. Each result is stored at the `Actualizada` offset from its
             // amount, and the plain and updated sums are kept apart.
             pon(f, F5::amortizacionAnual(10), 1000);
             // The 1994 and 1995 amounts go into the second pair of sums, 2,000 plain and 2,248
             // updated, and not into the yearly one.
             pon(f, F5::Amortizacion1994, 1000);
             pon(f, F5::Amortizacion1995, 1000);
         },
         {{F5::Amortizacion, 2000},
          {F5::amortizacionAnual(0) + F5::Actualizada, 1898},
          {F5::amortizacionAnual(10) + F5::Actualizada, 1168},
          {F5::AmortizacionActualizada, 3066},
          {F5::Amortizacion2, 2000},
          {F5::Amortizacion1994Actualizada, 1147},
          {F5::Amortizacion1995Actualizada, 1101},
          {F5::Amortizacion2Actualizada, 2248},
          {F5::AdquisicionNeta, 1253000 - 3066 - 2248}}},
        {"dated amortizations: 1995 gives 0, 1997 gives 1.025 for kind 1",
         [](Bloque100& b) {
             unsigned char* f = transmision5(b, 1, 1, "15061990", "15062000");
             // The year is stored as text and selects the coefficient: 1995 gives 0, so that
             // amount drops out, while 1,000 for 1997 becomes 1,025.
             ponTexto(f, F5::amortizacionPorAnio(0) + F5::AnioAmortizacion, "1995");
             pon(f, F5::amortizacionPorAnio(0) + F5::ImporteAmortizacion, 1000);
             ponTexto(f, F5::amortizacionPorAnio(1) + F5::AnioAmortizacion, "1997");
             pon(f, F5::amortizacionPorAnio(1) + F5::ImporteAmortizacion, 1000);
         },
         {{F5::amortizacionPorAnio(0) + F5::ImporteAmortizacionActualizado, 0},
          {F5::amortizacionPorAnio(1) + F5::ImporteAmortizacionActualizado, 1025}}},
        {"kind 0 amortizations by 1.059 and 1.119",
         [](Bloque100& b) {
             // For kind 0 the two sums are themselves the input, and each is updated as a whole
             // with its own coefficient.
             unsigned char* f = transmision5(b, 0, 1, "15061990", "15062000");
             pon(f, F5::Amortizacion, 1000);
             pon(f, F5::Amortizacion2, 1000);
         },
         {{F5::AmortizacionActualizada, 1059}, {F5::Amortizacion2Actualizada, 1119}}},
        {"a loss",
         [](Bloque100& b) { pon(transmision5(b, 0, 4, "15061990", "15062000"), F5::Adquisicion, 3500000); },
         {{F5::PerdidaTotal, 500000}, {F5::Perdida, 500000}, {F5::Ganancia, 0}}},
    };
    for (const auto& caso : casos) {
        Bloque100 b;
        caso.prepara(b);

        Calculos100G2(b.g2(), 4);

        for (const auto& [off, esperado] : caso.esperados) {
            // The copied date is text, so it is compared as characters and not read as a number;
            // the 0 listed with this offset is not used.
            if (off == F5::CopiaFechaAdquisicion)
                EXPECT_EQ(std::string(reinterpret_cast<const char*>(fila5(b.g2(), 0)) + F5::CopiaFechaAdquisicion,
                                      AnchoFecha),
                          "15061990");
            else
                EXPECT_DOUBLE_EQ(lee(fila5(b.g2(), 0), off), esperado) << caso.nombre << " at " << off;
        }
    }
}

TEST(Calculos100G2, GroupVectorsByStep)
{
    Bloque100 b;
    unsigned char* f = transmision5(b, 0, 4, "15061990", "15062000");
    // Replaces the helper's code 2: code 1 halves 2,000,001 to 1,000,000.5, rounded up to
    // 1,000,001 in slots 1 and 2, with the whole kept in slot 0.
    f[F5::Codigo] = 1;
    pon(f, F5::ValorTransmision, 3000001);
    struct Fila {
        std::size_t grupo;
        std::size_t tamano;
        unsigned char codigo;
        double importe;
    };
    // The second row of each group.
    for (const Fila& f : {Fila{G2::Grupo2, G2::TamanoFila2, 3, 3600}, Fila{G2::Grupo3, G2::TamanoFila3, 3, 4000},
                          Fila{G2::Grupo6, G2::TamanoFila6, 3, 15120}, Fila{G2::Grupo7, G2::TamanoFila7, 3, 15520},
                          Fila{G2::Grupo4, G2::TamanoFila4, 5, 44}}) {
        // Code 3 books to slot 2 and code 5 to slot 4, each also to slot 0. The amounts differ by
        // group, so a total filled from the wrong group would not match.
        ponByte(b.g2(), elemento(f.grupo, 1, f.tamano) + G2::Codigo, f.codigo);
        pon(b.g2(), elemento(f.grupo, 1, f.tamano) + G2::Importe, f.importe);
    }

    // The steps run in turn on one block, so a total must also survive the steps that follow it.
    for (int paso = 1; paso <= 5; ++paso)
        Calculos100G2(b.g2(), paso);

    EXPECT_TRUE(vectorIgual(b.g2(), G2::Resultados5Clase0, {2000001, 1000001, 1000001, 0, 0}));
    EXPECT_TRUE(vectorIgual(b.g2(), G2::Resultados2, {3600, 0, 3600, 0, 0}));
    EXPECT_TRUE(vectorIgual(b.g2(), G2::Resultados3, {4000, 0, 4000, 0, 0}));
    EXPECT_TRUE(vectorIgual(b.g2(), G2::Resultados4, {44, 0, 0, 0, 44}));
    EXPECT_TRUE(vectorIgual(b.g2(), G2::Resultados6, {15120, 0, 15120, 0, 0}));
    EXPECT_TRUE(vectorIgual(b.g2(), G2::Resultados7, {15520, 0, 15520, 0, 0}));
}

TEST(Calculos100G2, StepFourOnAScratchRecordUsesTheRowAlone)
{
    Bloque100 b;
    transmision5(b, 1, 2, "15061995", "15062000")[F5::ReduccionCoeficiente] = 1;
    Calculos100G2(b.g2(), 4);
    // Sized for the whole record and not for one row, because the step finds rows and totals by
    // their offsets in the full layout.
    std::vector<unsigned char> borrador(DatosApartadoG2::Posicion.tamano, 0);
    // The copy carries inputs and finished results together into row 9 of an otherwise zeroed
    // record. Running the step again must then give the same figures, whatever the row's position
    // and whatever results it already holds.
    std::memcpy(fila5(borrador.data(), 9), fila5(b.g2(), 0), G2::TamanoFila5);

    Calculos100G2(borrador.data(), 4);

    // The comparison covers the row's full width, so a changed input or a 26 % reduction applied
    // twice would show.
    EXPECT_EQ(std::memcmp(fila5(borrador.data(), 9), fila5(b.g2(), 0), G2::TamanoFila5), 0);
}

}  // namespace
