// The draft's continuation sheets from the data block, and the page each draft page shows.
#include <output/cprevista.h>

#include <calc/bloquedatos100.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

namespace {

namespace E12 = DatosApartadoE12;
namespace E1 = DatosApartadoE1;
namespace E4 = DatosApartadoE4;
namespace E5 = DatosApartadoE5;
namespace G1 = DatosApartadoG1;
namespace G2 = DatosApartadoG2;

using Bloque = BloqueDatos100;

// Marks a row as used by writing its owner code at the row's offset within the record.
void dueno(Bloque& b, const Registro& r, std::size_t fila, unsigned char codigo) { b.datos[r.en(fila)] = codigo; }

// Row r of a record of module rows: owner, count and amount where the page reads them.
void filaModulos(Bloque& b, const Registro& r, std::size_t fila, std::size_t cuenta, std::size_t importe,
                 unsigned char codigo, std::int32_t n, double cantidad)
{
    b.datos[r.en(fila)] = codigo;
    // The block is addressed by byte offset, where an int or a double may not be aligned, so the
    // values are copied in rather than assigned through a cast pointer.
    std::memcpy(&b.datos[r.en(fila + cuenta)], &n, sizeof n);
    std::memcpy(&b.datos[r.en(fila + importe)], &cantidad, sizeof cantidad);
}

void filasG2(Bloque& b, int n, unsigned char codigo)
{
    // Rows of the first group lie one after another, TamanoFila1 apart, so row r starts at Grupo1
    // + r * TamanoFila1.
    for (int r = 0; r < n; ++r)
        dueno(b, G2::Posicion, G2::Grupo1 + G2::TamanoFila1 * std::size_t(r), codigo);
}

// One case: the rows to write, the view to count them for and the sheets expected. Views are 1 for
// the family unit, 2 for the declarant and 3 for the spouse; owner codes are 1 for in common, 2
// for the declarant and 3 for the spouse. `hojas` counts only the sheets beyond the page itself: 7
// rows at three a sheet need three sheets, so 2.
struct CasoHoja {
    const char* que;
    std::function<void(Bloque&)> llena;
    int vista;
    int pagina;  ///< page of form 100 (1-15) whose sheets are checked
    int hojas;
};

TEST(HojasBorrador, ContinuationSheetsFollowTheRowsOfThePersonView)
{
    const CasoHoja casos[] = {
        {"7 capital-gains rows of the declarant", [](Bloque& b) { filasG2(b, 7, 2); }, 2, 8, 2},
        {"6 rows fill two sheets of 3", [](Bloque& b) { filasG2(b, 6, 2); }, 2, 8, 1},
        {"2 rows fit on the page", [](Bloque& b) { filasG2(b, 2, 2); }, 2, 8, 0},
        {"rows of the spouse are not the declarant's", [](Bloque& b) { filasG2(b, 7, 3); }, 2, 8, 0},
        {"rows in common count in a one-person view", [](Bloque& b) { filasG2(b, 4, 1); }, 3, 8, 1},
        {"16 short gains of the family unit: two sheets of 8",
         [](Bloque& b) {
             // Owners alternate between spouse (even rows) and declarant (odd rows), and this view
             // counts both: 16 rows at eight a sheet need one extra.
             for (int r = 0; r < 16; ++r)
                 dueno(b, G1::Posicion, G1::fila(r), r % 2 ? 2 : 3);
         },
         1, 8, 1},
        {"E1 second row of the spouse in the family-unit view",
         [](Bloque& b) { dueno(b, E1::Posicion, E12::actividadLista(0, 1), 3); }, 1, 3, 1},
        {"E1 second row of the spouse in the declarant view",
         [](Bloque& b) { dueno(b, E1::Posicion, E12::actividadLista(0, 1), 3); }, 2, 3, 0},
        {"E1 second short row of list F in the spouse view",
         [](Bloque& b) { dueno(b, E1::Posicion, E12::filaCortaLista(2, 1), 3); }, 3, 3, 1},
        {"E1 first rows never add a sheet",
         [](Bloque& b) {
             // Row 0 of each list has its place on the page itself; the cases that do add a sheet
             // use row 1.
             for (int l = 0; l < E12::NumListas; ++l)
                 dueno(b, E1::Posicion, E12::actividadLista(l, 0), 2);
         },
         2, 3, 0},
        {"E1 row in common counts only in the family-unit view",
         [](Bloque& b) { dueno(b, E1::Posicion, E12::actividadLista(1, 1), 1); }, 2, 3, 0},
        {"E2 is page 4", [](Bloque& b) { dueno(b, DatosApartadoE2::Posicion, E12::actividadLista(2, 1), 2); }, 2, 4, 1},
        {"three E4 rows of amount 0",
         [](Bloque& b) {
             // Two rows of one kind fit on the page, so the third brings the extra sheet even
             // though its amount is zero.
             for (int r = 0; r < 3; ++r)
                 filaModulos(b, E4::Posicion, E4::fila(r), E4::Epigrafe, E4::Porcentaje, 2, 1, 0);
         },
         2, 5, 1},
        {"E4 rows of each kind counted apart",
         [](Bloque& b) {
             // Rows 0 and 1 have amount 0, rows 2 and 3 have 50. Two of each kind fit, while three
             // of a single kind would already add a sheet.
             for (int r = 0; r < 4; ++r)
                 filaModulos(b, E4::Posicion, E4::fila(r), E4::Epigrafe, E4::Porcentaje, 2, 1, r < 2 ? 0 : 50);
         },
         2, 5, 0},
        {"E4 rows without a count",
         [](Bloque& b) {
             // The owner is set but the count is 0, so none of the four rows takes up room.
             for (int r = 0; r < 4; ++r)
                 filaModulos(b, E4::Posicion, E4::fila(r), E4::Epigrafe, E4::Porcentaje, 2, 0, 0);
         },
         2, 5, 0},
        {"three E5 rows with amounts",
         [](Bloque& b) {
             // The amounts are 10, 20 and 30, none of them zero, so the three rows are of the same
             // kind.
             for (int r = 0; r < 3; ++r)
                 filaModulos(b, E5::Posicion, E5::fila(r), E5::Subtipo, E5::Porcentaje, 3, 2, 10.0 * (r + 1));
         },
         1, 6, 1},
        {"page 9: four positions of the declarant",
         [](Bloque& b) {
             // Each group has its own row size, so a position is the group's start plus the index
             // times that size. The rows below stand at positions 0, 1, 2, 3 and 3 of different
             // groups.
             dueno(b, G2::Posicion, G2::Grupo2, 2);
             dueno(b, G2::Posicion, G2::Grupo4 + G2::TamanoFila4, 2);
             dueno(b, G2::Posicion, G2::Grupo5 + 2 * G2::TamanoFila5, 2);
             dueno(b, G2::Posicion, G2::Grupo7 + 3 * G2::TamanoFila7, 1);
             dueno(b, G2::Posicion, G2::Grupo6 + 3 * G2::TamanoFila6, 2);  // same position as the row above
         },
         2, 9, 1},
    };
    for (const CasoHoja& c : casos) {
        // Each case gets a new block, so rows written by an earlier case cannot be counted.
        auto bloque = std::make_unique<Bloque>();
        c.llena(*bloque);
        CPrevista::Hojas hojas{};
        const int total = CPrevista::CalculaHojasExtra(bloque->datos.data(), c.vista, hojas);
        // The table is indexed from 0 and form pages from 1: page 8 is entry 7.
        EXPECT_EQ(hojas[std::size_t(c.pagina - 1)], c.hojas) << c.que;
        EXPECT_EQ(total, c.hojas) << c.que << ": no other page gets sheets";
    }
}

TEST(HojasBorrador, DraftPagesWalkThePagesAndTheirSheets)
{
    // 7 rows of the declarant in view 2: page 8 has three sheets and the draft 17 pages.
    auto bloque = std::make_unique<Bloque>();
    filasG2(*bloque, 7, 2);
    CPrevista::Hojas hojas{};
    // The walk below depends on this table, so the test stops here if the total is wrong.
    ASSERT_EQ(CPrevista::CalculaHojasExtra(bloque->datos.data(), 2, hojas), 2);
    // The code is 200 plus the form page and stays the same on all its sheets. After the two extra
    // sheets of page 8 the draft runs two ahead, so draft page 11 is page 9 and 17 is page 15.
    // Draft pages 0 and 18 fall outside the range and give zeros.
    const struct {
        int c, pagina, hoja, codigo;
    } esperadas[] = {{1, 1, 1, 201},  {7, 7, 1, 207},   {8, 8, 1, 208}, {9, 8, 2, 208}, {10, 8, 3, 208},
                     {11, 9, 1, 209}, {17, 15, 1, 215}, {18, 0, 0, 0},  {0, 0, 0, 0}};
    for (const auto& e : esperadas) {
        const CPrevista::PaginaBorrador p = CPrevista::PaginaDe(hojas, true, e.c);
        EXPECT_EQ(p.pagina, e.pagina) << "draft page " << e.c;
        EXPECT_EQ(p.hoja, e.hoja) << "draft page " << e.c;
        EXPECT_EQ(p.codigo, e.codigo) << "draft page " << e.c;
    }
    // Form 714 has no continuation sheets, whatever the table says: page 5 is page 305.
    const CPrevista::PaginaBorrador p5 = CPrevista::PaginaDe(hojas, false, 5);
    EXPECT_EQ(p5.codigo, 305);
    EXPECT_EQ(p5.hoja, 0);
    // Had the table been followed, draft page 11 would be page 9 as above; 311 shows it is left
    // out. Page 12 is past the last one and gives 0.
    EXPECT_EQ(CPrevista::PaginaDe(hojas, false, 11).codigo, 311);
    EXPECT_EQ(CPrevista::PaginaDe(hojas, false, 12).pagina, 0);
}

}  // namespace
