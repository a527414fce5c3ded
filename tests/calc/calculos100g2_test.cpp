#include "bloque100.h"

#include <calc/comun100.h>

#include <functional>
#include <string>
#include <vector>

using namespace prueba100;

namespace {

namespace G2 = DatosApartadoG2;

struct CasoAnios {
    const char* desde;
    const char* hasta;
    int anios;
    int noExacto;
};

TEST(AniosEntreFechas, HoldingPeriods)
{
    const CasoAnios casos[] = {
        {"15031990", "14031995", 4, 1},
        {"15031990", "15031995", 5, 0},
        {"15031990", "16031995", 5, 1},
        {"29021996", "28021999", 3, 0},
        {"28021997", "28021999", 2, 1},
    };
    for (const auto& c : casos) {
        int anios = -1;
        int noExacto = -1;
        EXPECT_EQ(AniosEntreFechas(c.desde, c.hasta, &anios, &noExacto), 1) << c.desde << " " << c.hasta;
        EXPECT_EQ(anios, c.anios) << c.desde << " " << c.hasta;
        EXPECT_EQ(noExacto, c.noExacto) << c.desde << " " << c.hasta;
    }
}

TEST(AniosIniciados, StartedYears)
{
    const std::pair<CasoAnios, int> casos[] = {
        {{"15062000", "15062000", 0, 0}, 0}, {{"01011990", "31121996", 0, 0}, 7},
        {{"16061995", "15062000", 0, 0}, 5}, {{"15061995", "15062000", 0, 0}, 5},
        {{"15031999", "14032000", 0, 0}, 1}, {{"01011997", "31121996", 0, 0}, 0},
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
    const std::pair<const char*, double> porFecha[] = {
        {"31121983", 1.898}, {"01011984", 1.724}, {"15061990", 1.253}, {"15061999", 1.005}, {"15062000", 1.0}};
    for (const auto& [fecha, esperado] : porFecha)
        EXPECT_DOUBLE_EQ(CoeficienteFechaAdquisicion(fecha), esperado) << fecha;
    const std::pair<const char*, double> porAnio[] = {
        {"15061980", 1.059}, {"31121994", 1.059}, {"15061995", 1.119}, {"15061999", 1.020}, {"15062000", 1.0}};
    for (const auto& [fecha, esperado] : porAnio)
        EXPECT_DOUBLE_EQ(CoeficienteAnio(fecha), esperado) << fecha;
}

unsigned char* fila1(Bloque100& b, int r)
{
    return static_cast<unsigned char*>(b.g2()) + G2::Grupo1 + static_cast<std::size_t>(r) * G2::TamanoFila1;
}

// Group-1 transfer: 3,000,000 received for what cost `adquisicion`.
unsigned char* transmision1(Bloque100& b, int r, unsigned char clase, const char* desde, const char* hasta,
                            double adquisicion)
{
    unsigned char* f = fila1(b, r);
    f[0] = 2;
    f[21] = clase;
    ponTexto(f, 22, desde);
    ponTexto(f, 30, hasta);
    pon(f, 64, 3000000);
    pon(f, 128, adquisicion);
    return f;
}

struct CasoG2 {
    const char* nombre;
    std::function<void(Bloque100&)> prepara;
    std::vector<std::pair<std::size_t, double>> esperados;  // row 0
};

TEST(Calculos100G2, TransfersOfGroupOne)
{
    const CasoG2 casos[] = {
        {"4 years not exact: 26 % of the gain",
         [](Bloque100& b) { fila1(b, 0)[48] = 1, transmision1(b, 0, 1, "15031990", "14031995", 2000000); },
         {{168, 1000000}, {200, 260000}, {208, 740000}, {224, 740000}}},
        {"5 years exact: 26 %",
         [](Bloque100& b) { fila1(b, 0)[48] = 1, transmision1(b, 0, 1, "15031990", "15031995", 2000000); },
         {{200, 260000}}},
        {"a day more: 33 %",
         [](Bloque100& b) { fila1(b, 0)[48] = 1, transmision1(b, 0, 1, "15031990", "16031995", 2000000); },
         {{200, 330000}}},
        {"kind 1 without the reduction byte",
         [](Bloque100& b) { transmision1(b, 0, 1, "15031990", "16031995", 2000000); },
         {{200, 0}, {224, 1000000}}},
        {"acquired after the transfer: coefficient 0",
         [](Bloque100& b) { fila1(b, 0)[48] = 1, transmision1(b, 0, 1, "15031999", "16031995", 2000000); },
         {{200, 0}}},
        {"kind 1 exempt part: (1,000,000 - 260,000 - 40,000) x 1,500,000 / 3,000,000",
         [](Bloque100& b) {
             unsigned char* f = transmision1(b, 0, 1, "15031990", "15031995", 2000000);
             f[48] = 1;
             pon(f, 88, 1500000);
             pon(f, 144, 40000);
         },
         {{216, 350000}, {224, 390000}}},
        {"kind 0 exempt part: 1,000,000 x 1,000,000 / 3,000,000",
         [](Bloque100& b) { pon(transmision1(b, 0, 0, "15031990", "15031995", 2000000), 88, 1000000); },
         {{176, 333333}, {184, 666667}, {192, 666667}, {200, 0}}},
        {"kind 0 prorated: 666,667 x 1,500,000 / 3,000,000",
         [](Bloque100& b) {
             unsigned char* f = transmision1(b, 0, 0, "15031990", "15031995", 2000000);
             pon(f, 88, 1000000);
             pon(f, 80, 1500000);
         },
         {{192, 333334}}},
        {"a gain of 0 is not a loss",
         [](Bloque100& b) { transmision1(b, 0, 0, "15031990", "15031995", 3000000); },
         {{152, 0}, {168, 0}, {192, 0}}},
        {"a loss, prorated",
         [](Bloque100& b) { pon(transmision1(b, 0, 0, "15031990", "15031995", 4000000), 80, 1500000); },
         {{152, 1000000}, {160, 500000}, {168, 0}}},
        {"a loss whose part is 0",
         [](Bloque100& b) { transmision1(b, 0, 0, "15031990", "15031995", 4000000)[104] = 1; },
         {{152, 1000000}, {160, 0}}},
    };
    for (const auto& caso : casos) {
        Bloque100 b;
        caso.prepara(b);

        Calculos100G2(b.g2(), 1);

        for (const auto& [off, esperado] : caso.esperados)
            EXPECT_DOUBLE_EQ(lee(fila1(b, 0), off), esperado) << caso.nombre << " at " << off;
    }
}

unsigned char* fila5(void* g2, int r)
{
    return static_cast<unsigned char*>(g2) + G2::Grupo5 + static_cast<std::size_t>(r) * G2::TamanoFila5;
}

// Group-5 transfer of the declarant: 3,000,000 received, acquisition value 1,000,000 (+144).
unsigned char* transmision5(Bloque100& b, unsigned char clase, int tipoBien, const char* desde, const char* hasta)
{
    unsigned char* f = fila5(b.g2(), 0);
    f[0] = 2;
    f[21] = clase;
    escribeInt(f, 24, tipoBien);
    ponTexto(f, 40, desde);
    ponTexto(f, 48, hasta);
    pon(f, 80, 3000000);
    pon(f, 144, 1000000);
    return f;
}

TEST(Calculos100G2, TransfersOfGroupFive)
{
    const CasoG2 casos[] = {
        {"kind 0, asset type 3 acquired 01-01-1990: 7 started years, above the limit 5",
         [](Bloque100& b) { pon(transmision5(b, 0, 3, "01011990", "15062000"), 32, 0.1111); },
         {{152, 1000000}, {592, 2000000}, {600, 7}, {608, 0}, {632, 0}}},
        {"kind 0, asset type 2: reduced by 5 x 11.11 %",
         [](Bloque100& b) { pon(transmision5(b, 0, 2, "01011990", "15062000"), 32, 0.1111); },
         {{600, 7}, {608, 889000}, {624, 889000}, {632, 889000}}},
        {"kind 0 acquired after 31-12-1996: no started years",
         [](Bloque100& b) { pon(transmision5(b, 0, 2, "01011997", "15062000"), 32, 0.1111); },
         {{600, 0}, {608, 2000000}}},
        {"kind 0, \"31121994\" updates by 1.119",
         [](Bloque100& b) { transmision5(b, 0, 1, "31121994", "15062000"); },
         {{152, 1119000}, {128, 1119000}, {592, 1881000}}},
        {"kind 0, 1994 updates by 1.059",
         [](Bloque100& b) { transmision5(b, 0, 1, "30121994", "15062000"); },
         {{152, 1059000}}},
        {"kind 1, 1990 updates by 1.253",
         [](Bloque100& b) { transmision5(b, 1, 1, "15061990", "15062000"); },
         {{152, 1253000}, {136, 0}}},
        {"acquired after the transfer: updated value 0",
         [](Bloque100& b) { transmision5(b, 1, 1, "15062001", "15062000"); },
         {{152, 0}, {592, 3000000}}},
        {"kind 1, 7.14 % per started year beyond two: 5 years",
         // 16-06-1995 to 15-06-2000: 4 years not exact -> 5 started; 3 x 2,000,000 x 0.0714
         [](Bloque100& b) { transmision5(b, 1, 2, "16061995", "15062000")[65] = 1; },
         {{640, 428400}, {648, 1571600}, {664, 1571600}}},
        {"kind 1, 7.14 % with 16 started years: the whole gain",
         [](Bloque100& b) { transmision5(b, 1, 2, "15061984", "16062000")[65] = 1; },
         {{640, 2000000}, {648, 0}}},
        {"kind 1, 7.14 % with one started year: no reduction, not an increase",
         [](Bloque100& b) { transmision5(b, 1, 2, "16061999", "15062000")[65] = 1; },
         {{640, 0}, {648, 2000000}}},
        {"kind 1 by the holding coefficient: 5 years exact, 26 %",
         [](Bloque100& b) { transmision5(b, 1, 2, "15061995", "15062000")[64] = 1; },
         {{640, 520000}}},
        {"kind 1 exempt part without upper cap",
         // (2,000,000 - 100,000) x 1,500,000 / 3,000,000
         [](Bloque100& b) {
             unsigned char* f = transmision5(b, 1, 2, "15061995", "15062000");
             pon(f, 104, 1500000);
             pon(f, 568, 100000);
         },
         {{656, 950000}, {664, 1050000}}},
        {"kind 1 amortizations updated by the acquisition-date rows",
         // 1,000 x 1.898 + 1,000 x 1.168 = 3,066; 1,000 x 1.147 + 1,000 x 1.101 = 2,248
         [](Bloque100& b) {
             unsigned char* f = transmision5(b, 1, 1, "15061990", "15062000");
             pon(f, 224, 1000);
             pon(f, 224 + 160, 1000);
             pon(f, 416, 1000);
             pon(f, 432, 1000);
         },
         {{208, 2000}, {232, 1898}, {232 + 160, 1168}, {216, 3066}, {400, 2000}, {424, 1147},
          {440, 1101}, {408, 2248}, {128, 1253000 - 3066 - 2248}}},
        {"dated amortizations: 1995 gives 0, 1997 gives 1.025 for kind 1",
         [](Bloque100& b) {
             unsigned char* f = transmision5(b, 1, 1, "15061990", "15062000");
             ponTexto(f, 448, "1995");
             pon(f, 456, 1000);
             ponTexto(f, 472, "1997");
             pon(f, 480, 1000);
         },
         {{464, 0}, {488, 1025}}},
        {"kind 0 amortizations by 1.059 and 1.119",
         [](Bloque100& b) {
             unsigned char* f = transmision5(b, 0, 1, "15061990", "15062000");
             pon(f, 208, 1000);
             pon(f, 400, 1000);
         },
         {{216, 1059}, {408, 1119}}},
        {"a loss",
         [](Bloque100& b) { pon(transmision5(b, 0, 4, "15061990", "15062000"), 144, 3500000); },
         {{576, 500000}, {584, 500000}, {592, 0}}},
    };
    for (const auto& caso : casos) {
        Bloque100 b;
        caso.prepara(b);

        Calculos100G2(b.g2(), 4);

        for (const auto& [off, esperado] : caso.esperados) {
            if (off == 136)
                EXPECT_EQ(std::string(reinterpret_cast<const char*>(fila5(b.g2(), 0)) + 136, 8), "15061990");
            else
                EXPECT_DOUBLE_EQ(lee(fila5(b.g2(), 0), off), esperado) << caso.nombre << " at " << off;
        }
    }
}

TEST(Calculos100G2, GroupVectorsByStep)
{
    Bloque100 b;
    unsigned char* f = transmision5(b, 0, 4, "15061990", "15062000");
    f[0] = 1;
    pon(f, 80, 3000001);
    for (std::size_t grupo : {G2::Grupo2, G2::Grupo3, G2::Grupo6, G2::Grupo7}) {
        ponByte(b.g2(), grupo + 24, 3);
        pon(b.g2(), grupo + 24 + 16, static_cast<double>(grupo));
    }
    ponByte(b.g2(), G2::Grupo4 + 32, 5);
    pon(b.g2(), G2::Grupo4 + 32 + 16, 44);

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
    transmision5(b, 1, 2, "15061995", "15062000")[64] = 1;
    Calculos100G2(b.g2(), 4);
    std::vector<unsigned char> borrador(DatosApartadoG2::Posicion.tamano, 0);
    std::memcpy(fila5(borrador.data(), 9), fila5(b.g2(), 0), G2::TamanoFila5);

    Calculos100G2(borrador.data(), 4);

    EXPECT_EQ(std::memcmp(fila5(borrador.data(), 9), fila5(b.g2(), 0), G2::TamanoFila5), 0);
}

}  // namespace
