/*
 * Exercises Calculos100E5 on rows of products, extra amounts and options written straight into the
 * block. The table cases run step 5 and compare single row fields as well as the volume and result
 * vectors by member. Two further tests cover the index text stored for each group and what step 4
 * does to a block that already holds figures. The row helpers return pointers into the block, so
 * they are valid only while that block lives.
 */
#include "bloque100.h"

#include <functional>
#include <vector>

using namespace prueba100;

namespace {

namespace E5 = DatosApartadoE5;

unsigned char* filaE5(Bloque100& b, int r) { return static_cast<unsigned char*>(b.e5()) + E5::fila(r); }

// The member code is stored as a number but the kind as a character, so callers pass '4' and not
// 4. Nothing else in the row is touched.
unsigned char* fila(Bloque100& b, int r, unsigned char codigo, char tipo)
{
    unsigned char* f = filaE5(b, r);
    f[E5::Codigo] = codigo;
    f[E5::Tipo] = static_cast<unsigned char>(tipo);
    return f;
}

// Product i of group g (both counted from 1, as the form numbers them).
void producto(unsigned char* f, int g, int i, double volumen, double indice, double rendimiento)
{
    // E5::producto takes the group from 1 but the product from 0, hence the - 1 on i alone. The
    // Grupos table counts from 0, so group 13 is Grupos[12] in the expectations.
    const std::size_t off = E5::producto(g, i - 1);
    pon(f, off + E5::ProductoVolumen, volumen);
    pon(f, off + E5::ProductoIndice, indice);
    pon(f, off + E5::ProductoRendimiento, rendimiento);
}

/// The first extra amount of group g.
std::size_t extra(int g) { return E5::extra(g, 0); }

void ejecuta(Bloque100& b, int paso) { Calculos100E5(b.e1(), b.e2(), b.e3(), b.e4(), b.e5(), paso); }

struct EsperadoE5 {
    int fila;
    std::size_t off;
    double valor;
};

struct CasoE5 {
    const char* nombre;
    std::function<void(Bloque100&)> prepara;
    std::vector<EsperadoE5> esperados;
    std::array<double, 5> volumen;
    // Five zeros mean that the vector is not compared, so a case cannot use this field to require
    // an all-zero result.
    std::array<double, 5> resultados;
};

TEST(Calculos100E5, AgriculturalModules)
{
    const CasoE5 casos[] = {
        {"kind 4: only category d (extras of groups 13 and 12 less the depreciation), 25 % reduction",
         // d = 100,000 + 50,000 - 30,000 = 120,000; 8 % 9,600; 7 % of 110,400 = 7,728; 25 % 27,600
         [](Bloque100& b) {
             unsigned char* f = fila(b, 0, 2, '4');
             f[E5::OpcionD] = 1;
             // The product yield feeds only the previous net, 260,000 - 30,000 = 230,000, and
             // stays out of the 120,000. The 25 % is taken on the same 110,400 as the 7 %, so the
             // result is 120,000 - 9,600 - 7,728 - 27,600 = 75,072.
             producto(f, 13, 1, 1000000, 0.26, 260000);
             pon(f, extra(13), 100000);
             pon(f, extra(12), 50000);
             pon(f, E5::Amortizacion, 30000);
         },
         {{0, E5::Grupos[12].volumen, 1000000},
          {0, E5::Grupos[12].rendimiento, 260000},
          {0, E5::RendimientoNetoPrevio, 230000},
          {0, E5::RendimientoIndices, 120000},
          {0, E5::Reduccion8, 9600},
          {0, E5::ReduccionGeneral, 7728},
          {0, E5::Reduccion25, 27600},
          {0, E5::ResultadoPropio, 75072}},
         {1000000, 1000000, 0, 0, 0},
         {75072, 75072, 0, 0, 0}},
        {
            "staff cost 25 % of the volume: index 0.85",
            [](Bloque100& b) {
                unsigned char* f = fila(b, 0, 2, '4');
                f[E5::OpcionD] = 1;
                producto(f, 13, 1, 1000000, 0.26, 260000);
                pon(f, extra(13), 120000);
                // 250,000 over a volume of 1,000,000 is 25 %, and 120,000 x 0.85 = 102,000.
                pon(f, E5::CostePersonal, 250000);
            },
            {{0, E5::IndicePersonal, 0.85}, {0, E5::RendimientoIndices, 102000}},
            {1000000, 1000000, 0, 0, 0},
            {},  // not checked
        },
        {"staff cost exactly 10 %: no index",
         [](Bloque100& b) {
             unsigned char* f = fila(b, 0, 2, '4');
             f[E5::OpcionD] = 1;
             producto(f, 13, 1, 1000000, 0.26, 260000);
             pon(f, extra(13), 120000);
             // 100,000 over 1,000,000 sits right on the limit, which does not yet earn an index.
             // The stored 0 means that no index was applied, not a factor: the 120,000 stays
             // whole.
             pon(f, E5::CostePersonal, 100000);
         },
         {{0, E5::IndicePersonal, 0}, {0, E5::RendimientoIndices, 120000}},
         {1000000, 1000000, 0, 0, 0},
         {}},
        {"kind 2 with option E: 0.8 x (extras of groups 5 and 2) + extra of group 13",
         [](Bloque100& b) {
             unsigned char* f = fila(b, 0, 3, '2');
             f[E5::OpcionE] = 1;
             // 0.8 x (60,000 + 40,000) + 10,000 = 90,000. The product yield of 300,000 does not
             // enter this figure; the product only supplies the volume.
             producto(f, 2, 1, 500000, 0.2, 300000);
             pon(f, extra(2), 40000);
             pon(f, extra(5), 60000);
             pon(f, extra(13), 10000);
         },
         {{0, E5::IndiceOpcionE, 0.8}, {0, E5::RendimientoIndices, 90000}, {0, E5::IndiceSegundaPasada, 0}},
         {500000, 0, 500000, 0, 0},
         {}},
        {"member total 1,200,000, option D blank: both rows x 0.9",
         [](Bloque100& b) {
             // Both rows belong to code 3, so their yields of 600,000 add up to 1,200,000. Each
             // row then gets its own 0.9, giving 540,000, and the two results of 462,024 add up to
             // 924,048 in slots 0 and 2.
             for (int r : {0, 1}) {
                 unsigned char* f = fila(b, r, 3, '1');
                 f[E5::OpcionD] = 255;
                 producto(f, 1, 1, 2000000, 0.3, 600000);
             }
         },
         {{0, E5::IndiceSegundaPasada, 0.9},
          {0, E5::RendimientoIndices, 540000},
          {1, E5::IndiceSegundaPasada, 0.9},
          {1, E5::RendimientoIndices, 540000},
          // 8 % 43,200; 7 % of 496,800 = 34,776
          {1, E5::ResultadoPropio, 462024}},
         {4000000, 0, 4000000, 0, 0},
         {924048, 0, 924048, 0, 0}},
        {"member total 1,600,000: no row is reduced",
         [](Bloque100& b) {
             for (int r : {0, 1}) {
                 unsigned char* f = fila(b, r, 3, '1');
                 producto(f, 1, 1, 2000000, 0.3, 800000);
             }
         },
         {{0, E5::IndiceSegundaPasada, 0}, {0, E5::RendimientoIndices, 800000}},
         {4000000, 0, 4000000, 0, 0},
         {}},
        {"shared at 50 %: own results 0, shares of half, volume left out",
         // 540,000 - 43,200 - 34,776 = 462,024; half 231,012
         [](Bloque100& b) {
             unsigned char* f = fila(b, 0, 2, '1');
             // The 540,000 already includes the 0.9 index on 600,000. Only the share goes to the
             // entity fields, yet the result vector still counts it for the member.
             pon(f, E5::Porcentaje, 50);
             std::memcpy(f + E5::EntidadNif, "E11111111", AnchoNif);
             producto(f, 1, 1, 2000000, 0.3, 600000);
         },
         {{0, E5::RendimientoPropio, 0},
          {0, E5::ResultadoPropio, 0},
          {0, E5::EntidadPorcentaje, 50},
          {0, E5::EntidadRendimiento, 231012},
          {0, E5::EntidadResultado, 231012}},
         {0, 0, 0, 0, 0},
         {231012, 231012, 0, 0, 0}},
    };
    for (const auto& caso : casos) {
        Bloque100 b;
        caso.prepara(b);

        ejecuta(b, 5);

        // EXPECT_DOUBLE_EQ allows a few units in the last place, which products with factors such
        // as 0.85 may need.
        for (const auto& e : caso.esperados)
            EXPECT_DOUBLE_EQ(lee(filaE5(b, e.fila), e.off), e.valor)
                << caso.nombre << " row " << e.fila << " at " << e.off;
        EXPECT_TRUE(vectorIgual(b.e5(), E5::VolumenNoCompartido, caso.volumen)) << caso.nombre;
        if (caso.resultados != std::array<double, 5>{}) {
            EXPECT_TRUE(vectorIgual(b.e5(), E5::Resultados, caso.resultados)) << caso.nombre;
        }
    }
}

TEST(Calculos100E5, GroupIndexTextsInTheirListingOrder)
{
    Bloque100 b;
    unsigned char* f = fila(b, 0, 2, '1');
    // Equal indices within a group give that index as text, different ones give VARIOS, and a
    // group without products gives only zero bytes. The filled products need not be adjacent:
    // group 1 uses 1 and 5, group 3 only 4.
    producto(f, 1, 1, 100, 0.26, 1);
    producto(f, 1, 5, 100, 0.26, 1);
    producto(f, 2, 1, 100, 0.26, 1);
    producto(f, 2, 2, 100, 0.31, 1);
    producto(f, 3, 4, 100, 0.4, 1);
    // 0.57 is not its own truncation to two decimals: one common index all the same.
    producto(f, 5, 1, 100, 0.57, 1);
    producto(f, 5, 2, 100, 0.57, 1);

    ejecuta(b, 5);

    auto texto = [f](int g) {
        // The length is given explicitly because the field is padded with zero bytes, at which a
        // plain C-string constructor would stop. The expected strings carry the same padding.
        return std::string(reinterpret_cast<const char*>(f) + E5::Grupos[g - 1].texto, E5::AnchoTextoIndice);
    };
    EXPECT_EQ(texto(1), std::string("0,26\0\0", 6));
    EXPECT_EQ(texto(2), "VARIOS");
    EXPECT_EQ(texto(3), std::string("0,4\0\0\0", 6));
    EXPECT_EQ(texto(4), std::string(6, '\0'));
    // In doubles 0.57 x 100 comes out just below 57, so cutting it off would give 0,56.
    EXPECT_EQ(texto(5), std::string("0,57\0\0", 6));
    EXPECT_EQ(lee(f, E5::Grupos[0].volumen), 200);
    EXPECT_EQ(lee(f, E5::VolumenIngresos), 700);
}

TEST(Calculos100E5, OtherStepOnlyClearsAndRecomputesTheResults)
{
    Bloque100 b;
    unsigned char* f = fila(b, 0, 2, '1');
    producto(f, 1, 1, 2000000, 0.3, 600000);
    // The 500,000 differs from what the product would give, so the check shows that step 4 starts
    // from the stored yield. The indices and the volumes are seeded with non-zero values to make
    // their clearing visible.
    pon(f, E5::RendimientoIndices, 500000);
    pon(f, E5::IndiceSegundaPasada, 0.9);
    pon(f, E5::IndiceOpcionA, 0.75);
    ponVector(b.e5(), E5::VolumenNoCompartido, {1, 1, 1, 1, 1});

    ejecuta(b, 4);

    EXPECT_EQ(lee(f, E5::IndiceSegundaPasada), 0);
    EXPECT_EQ(lee(f, E5::IndiceOpcionA), 0);
    EXPECT_EQ(lee(f, E5::RendimientoIndices), 500000);
    // 8 % 40,000; 7 % of 460,000 = 32,200
    EXPECT_EQ(lee(f, E5::ResultadoPropio), 427800);
    EXPECT_EQ(lee(f, E5::VolumenIngresos), 0);
    EXPECT_TRUE(vectorIgual(b.e5(), E5::VolumenNoCompartido, {0, 0, 0, 0, 0}));
    EXPECT_TRUE(vectorIgual(b.e5(), E5::Resultados, {427800, 427800, 0, 0, 0}));
}

}  // namespace
