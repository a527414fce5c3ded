// The stored format of both data blocks, pinned by number.
//
// This is the one place outside the layout headers where block offsets are written as
// numbers: declarations already stored and transfer files already written hold the blocks
// byte for byte, so a change to any name's value in <calc/bloquedatos100.h> or
// <calc/bloquedatos714.h> is a format change and must fail here.

#include <calc/bloquedatos100.h>
#include <calc/bloquedatos714.h>

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

namespace {

// `offset` counts from the start of the block, and `tamano` is the length of the record in bytes.
struct RegistroEsperado {
    const char* nombre;
    std::size_t offset;
    std::size_t tamano;
};

// Compares the tables position by position, so a record listed in another place fails even when
// its own numbers still hold.
void compruebaMapa(const RegistroNombrado* registros, std::size_t n, const RegistroEsperado* esperados, std::size_t m)
{
    // Leaves the helper when the lengths differ, which keeps the loop from reading past the
    // shorter table.
    ASSERT_EQ(n, m);
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_STREQ(registros[i].nombre, esperados[i].nombre) << i;
        EXPECT_EQ(registros[i].posicion.offset, esperados[i].offset) << esperados[i].nombre;
        EXPECT_EQ(registros[i].posicion.tamano, esperados[i].tamano) << esperados[i].nombre;
    }
}

// The records follow one another without gaps: 592 + 3816 = 4408, where section A starts, and the
// last one ends at 60168 + 7112 = 67280, the size of the block. Growing one record therefore moves
// those behind it.
TEST(BloqueDatos100, RecordMap)
{
    const RegistroEsperado esperados[] = {
        {"DatosPersonales", 0, 592},      {"DatosFamiliares", 592, 3816},    {"DatosApartadoA", 4408, 1264},
        {"DatosApartadoB", 5672, 2080},   {"DatosApartadoC", 7752, 328},     {"DatosApartadoD", 8080, 912},
        {"DatosApartadoE1", 8992, 1480},  {"DatosApartadoE2", 10472, 1480},  {"DatosApartadoE3", 11952, 208},
        {"DatosApartadoE4", 12160, 6216}, {"DatosApartadoE5", 18376, 8368},  {"DatosApartadoF1", 26744, 736},
        {"DatosApartadoF2", 27480, 208},  {"DatosApartadoF3", 27688, 120},   {"DatosApartadoF4", 27808, 280},
        {"DatosApartadoG1", 28088, 1112}, {"DatosApartadoG2", 29200, 15960}, {"DatosApartadoG3", 45160, 280},
        {"DatosApartadoH", 45440, 160},   {"DatosApartadoI", 45600, 1224},   {"DatosApartadoJ", 46824, 304},
        {"DatosApartadoK", 47128, 120},   {"DatosApartadoL", 47248, 560},    {"DatosApartadoM", 47808, 2504},
        {"DatosApartadoM4", 50312, 7096}, {"DatosApartadoN", 57408, 2760},   {"DatosLiquidacion", 60168, 7112},
    };
    compruebaMapa(Registros100, std::size(Registros100), esperados, std::size(esperados));
    // The constant and the real size of the type are checked separately, since an added member or
    // padding could change the second and leave the first as it was.
    EXPECT_EQ(BloqueDatos100::kTamanio, 67280u);
    EXPECT_EQ(sizeof(BloqueDatos100), 67280u);
}

// Gapless like the other block, ending at 21928 + 32 = 21960. The order is not alphabetical: the
// page-one data and the payment result lie between sections D and E, and the debts come after Q.
TEST(BloqueDatos714, RecordMap)
{
    const RegistroEsperado esperados[] = {
        {"BytesIniciales714", 0, 8},
        {"ApartadoPatrimonioA", 8, 1608},
        {"ApartadoPatrimonioB", 1616, 1528},
        {"ApartadoPatrimonioC", 3144, 1968},
        {"ApartadoPatrimonioD", 5112, 1016},
        {"DatosPaginaUnoPatrimonio", 6128, 528},
        {"ResultadoIngresoPatrimonio", 6656, 64},
        {"ApartadoPatrimonioE", 6720, 1160},
        {"ApartadoPatrimonioF1", 7880, 1160},
        {"ApartadoPatrimonioF2", 9040, 1096},
        {"ApartadoPatrimonioG1", 10136, 944},
        {"ApartadoPatrimonioG2", 11080, 1376},
        {"ApartadoPatrimonioG3", 12456, 1024},
        {"ApartadoPatrimonioG4", 13480, 800},
        {"ApartadoPatrimonioH1", 14280, 440},
        {"ApartadoPatrimonioH2", 14720, 440},
        {"ApartadoPatrimonioI", 15160, 440},
        {"ApartadoPatrimonioJ", 15600, 400},
        {"ApartadoPatrimonioK", 16000, 1016},
        {"ApartadoPatrimonioL", 17016, 728},
        {"ApartadoPatrimonioM", 17744, 584},
        {"ApartadoPatrimonioN", 18328, 520},
        {"ApartadoPatrimonioO", 18848, 368},
        {"ApartadoPatrimonioP", 19216, 368},
        {"ApartadoPatrimonioQ", 19584, 872},
        {"ApartadoPatrimonioDEUDAS", 20456, 944},
        {"ResultadosPatrimonio", 21400, 528},
        {"BytesCierre714", 21928, 32},
    };
    compruebaMapa(Registros714, std::size(Registros714), esperados, std::size(esperados));
    EXPECT_EQ(BloqueDatos714::kTamanio, 21960u);
    EXPECT_EQ(sizeof(BloqueDatos714), 21960u);
}

/// A field of person p (1 family unit, 2 declarant, 3 spouse, 4 child 1, 5 child 2) at
/// block offset `primero` + `ancho` (p - 1).
struct CampoPersona {
    const char* nombre;
    // Gives the offset inside the family record for person p; the test adds the start of the
    // record through Posicion.en.
    std::size_t (*offset)(int p);
    std::size_t primero;
    std::size_t ancho;
    // Persons are checked from 1 up to this number.
    int personas;
};

TEST(BloqueDatos100, PersonFieldsOfTheFamilyData)
{
    namespace F = DatosFamiliares;
    // For example, the NIF of child 1 (p = 4) must be at 1098 + 9 x 3 = 1125. The OtroConyuge
    // fields are checked for persons 1 to 3, although the distance to the next field, 1892 - 1847
    // = 45, is five widths of 9.
    const CampoPersona campos[] = {
        {"impreso", F::impreso, 592, 1, 5},
        {"justificante", F::justificante, 597, 20, 5},
        {"referencia", F::referencia, 697, 60, 5},
        {"nif", F::nif, 1098, 9, 5},
        {"nombre", F::nombre, 1143, 15, 5},
        {"apellido1", F::apellido1, 1218, 15, 5},
        {"apellido2", F::apellido2, 1293, 15, 5},
        {"nifOtroConyuge", F::nifOtroConyuge, 1847, 9, 3},
        {"nombreOtroConyuge", F::nombreOtroConyuge, 1892, 15, 3},
        {"apellido1OtroConyuge", F::apellido1OtroConyuge, 1967, 15, 3},
        {"apellido2OtroConyuge", F::apellido2OtroConyuge, 2042, 15, 3},
    };
    for (const CampoPersona& c : campos)
        for (int p = 1; p <= c.personas; ++p)
            EXPECT_EQ(F::Posicion.en(c.offset(p)), c.primero + c.ancho * static_cast<std::size_t>(p - 1))
                << c.nombre << " of person " << p;
}

struct CampoBloque {
    const char* nombre;
    std::size_t offset;  ///< from the block's start
    // Written as a plain number on purpose: taking it from the layout names would make the check
    // compare a value with itself.
    std::size_t esperado;
};

// Includes both ends of the descendant rows. With 80 bytes a row, the twelfth starts at 3088 + 11
// x 80 = 3968 and ends at 4048, exactly where the ascendant rows begin.
TEST(BloqueDatos100, FieldsThatDocumentsAndChecksShare)
{
    namespace P = DatosPersonales;
    namespace F = DatosFamiliares;
    namespace L = DatosLiquidacion;
    // Some entries are not block offsets: the birth year counts from the start of its row, the
    // module rows and activity results count from their records, and the scratch part is a length.
    const CampoBloque campos[] = {
        {"family-unit code", P::Posicion.en(P::CodigoUnidadFamiliar), 0},
        {"spouse code", P::Posicion.en(P::CodigoConyuge), 2},
        {"children", P::Posicion.en(P::Hijos), 3},
        {"declarant's date of death", P::Posicion.en(P::FechaFallecimientoDeclarante), 17},
        {"spouse's date of death", P::Posicion.en(P::FechaFallecimientoConyuge), 33},
        {"declarant's birth year", P::Posicion.en(P::AnioNacimientoDeclarante), 41},
        {"spouse's birth year", P::Posicion.en(P::AnioNacimientoConyuge), 45},
        {"disability of slot 4", P::Posicion.en(P::minusvalia(4)), 80},
        {"region of slot 0", P::Posicion.en(P::comunidad(0)), 88},
        {"region of slot 4", P::Posicion.en(P::comunidad(4)), 216},
        {"copied date of death", F::Posicion.en(F::DefuncionDeclarante), 1005},
        {"civil-status mark 1 of the family unit", F::Posicion.en(F::marcaEstadoCivil(1, 1)), 1078},
        {"civil-status mark 4 of the spouse", F::Posicion.en(F::marcaEstadoCivil(4, 3)), 1095},
        {"descendant rows", F::Posicion.en(F::Descendientes), 3088},
        {"last descendant row", F::Posicion.en(F::descendiente(F::NumDescendientes - 1)), 3088 + 11 * 80},
        {"ascendant rows", F::Posicion.en(F::Ascendientes), 4048},
        {"birth year in a row", F::Anio, 42},
        {"payer rows", DatosApartadoA::Posicion.en(DatosApartadoA::Pagadores), 4448},
        {"module rows", DatosApartadoE4::fila(1), 1544},
        {"activity results", DatosApartadoE1::Resultados, 1440},
        {"differential quota", L::Posicion.en(L::CuotaDiferencial), 66512},
        {"final result", L::Posicion.en(L::ResultadoFinal), 66776},
        {"scratch part of the liquidation", L::TamanoCalculo, 6648},
        {"regional grand total", DatosApartadoN::Posicion.en(DatosApartadoN::TotalA), 60088},
    };
    for (const CampoBloque& c : campos)
        EXPECT_EQ(c.offset, c.esperado) << c.nombre;
}

struct PaginaEsperada {
    const char* nombre;
    // Refers to the page description itself, so the test reads the values the layout headers hold.
    const PaginaPatrimonio& pagina;
    // Block offset of the record that holds the page.
    std::size_t registro;
    // Offset inside the record of the first row's value; the value of row r, from 0, lies r x
    // `tamanoFila` further on.
    std::size_t primerValor;
    int filas;
    std::size_t tamanoFila;
    // Offset of the page total, counted inside the same record.
    std::size_t total;
    // Offset inside ResultadosPatrimonio: the 160 of DEUDAS is block offset 21400 + 160 = 21560,
    // the page total of debts pinned in the next test.
    std::size_t resultado;
};

TEST(BloqueDatos714, PagesOfRows)
{
    using namespace paginas714;
    // C1 and C2 are two pages of one record and share result 16. The total has no single rule: in
    // A it is at 144 + 20 x 72 + 8 = 1592, one row beyond the last value plus 8, while O, P, Q and
    // DEUDAS have it 8 bytes after the last value, as in O with 64 + 4 x 72 + 8 = 360.
    const PaginaEsperada paginas[] = {
        {"A", PaginaA, 8, 144, 20, 72, 1592, 0},       {"B", PaginaB, 1616, 64, 20, 72, 1512, 8},
        {"C1", PaginaC1, 3144, 64, 13, 72, 1008, 16},  {"C2", PaginaC2, 3144, 1080, 12, 72, 1952, 16},
        {"D", PaginaD, 5112, 64, 13, 72, 1008, 192},   {"E", PaginaE, 6720, 64, 15, 72, 1152, 24},
        {"F1", PaginaF1, 7880, 64, 15, 72, 1152, 32},  {"F2", PaginaF2, 9040, 64, 14, 72, 1080, 40},
        {"G1", PaginaG1, 10136, 64, 12, 72, 936, 48},  {"G2", PaginaG2, 11080, 64, 18, 72, 1368, 56},
        {"G3", PaginaG3, 12456, 64, 13, 72, 1008, 64}, {"G4", PaginaG4, 13480, 64, 10, 72, 792, 72},
        {"H1", PaginaH1, 14280, 64, 5, 72, 432, 200},  {"H2", PaginaH2, 14720, 64, 5, 72, 432, 208},
        {"I", PaginaI, 15160, 64, 5, 72, 432, 80},     {"J", PaginaJ, 15600, 56, 5, 64, 384, 88},
        {"K", PaginaK, 16000, 64, 13, 72, 1008, 96},   {"L", PaginaL, 17016, 64, 9, 72, 720, 104},
        {"M", PaginaM, 17744, 56, 8, 64, 576, 112},    {"N", PaginaN, 18328, 64, 6, 72, 504, 120},
        {"O", PaginaO, 18848, 64, 5, 72, 360, 128},    {"P", PaginaP, 19216, 64, 5, 72, 360, 136},
        {"Q", PaginaQ, 19584, 64, 12, 72, 864, 144},   {"DEUDAS", PaginaDEUDAS, 20456, 64, 13, 72, 936, 160},
    };
    // A page added to `Todas` needs a line here too, or this count fails. The loop reads the named
    // pages, not the entries of `Todas`.
    ASSERT_EQ(std::size(paginas), std::size(Todas));
    for (const PaginaEsperada& e : paginas) {
        const PaginaPatrimonio& p = e.pagina;
        EXPECT_EQ(p.registro.offset, e.registro) << e.nombre;
        EXPECT_EQ(p.primerValor, e.primerValor) << e.nombre;
        EXPECT_EQ(p.filas, e.filas) << e.nombre;
        EXPECT_EQ(p.tamanoFila, e.tamanoFila) << e.nombre;
        EXPECT_EQ(p.total, e.total) << e.nombre;
        EXPECT_EQ(p.resultado, e.resultado) << e.nombre;
    }
}

TEST(BloqueDatos714, FieldsThatDocumentsAndChecksShare)
{
    namespace U = DatosPaginaUnoPatrimonio;
    namespace R = ResultadosPatrimonio;
    namespace I = ResultadoIngresoPatrimonio;
    // The three marks do not lie together: the first two are neighbours at 6254 and 6255, while
    // the third is at 6614, behind the NIF and the names. Code that treats them as one run of
    // bytes would read the NIF.
    const CampoBloque campos[] = {
        {"printed flag", U::Posicion.en(U::Impreso), 6128},
        {"document number", U::Posicion.en(U::Justificante), 6129},
        {"reference", U::Posicion.en(U::Referencia), 6149},
        {"first mark", U::Posicion.en(U::PrimeraMarca), 6254},
        {"second mark", U::Posicion.en(U::SegundaMarca), 6255},
        {"third mark", U::Posicion.en(U::TerceraMarca), 6614},
        {"NIF", U::Posicion.en(U::Nif), 6256},
        {"surnames", U::Posicion.en(U::Apellidos), 6266},
        {"name", U::Posicion.en(U::Nombre), 6297},
        {"amount to pay", I::Posicion.en(I::ImporteIngresar), 6704},
        {"bank account", I::Posicion.en(I::Cuenta), 6682},
        {"page total of debts", R::Posicion.en(R::TotalDeudas), 21560},
        {"net wealth", R::Posicion.en(R::PatrimonioNeto), 21568},
        {"final quota", R::Posicion.en(R::CuotaFinal), 21912},
        {"closing byte", BytesCierre714::Posicion.en(BytesCierre714::ResultadoNoPositivo), 21928},
    };
    // An expectation rather than an assertion, so one run lists all the fields that moved.
    for (const CampoBloque& c : campos)
        EXPECT_EQ(c.offset, c.esperado) << c.nombre;
}

}  // namespace
