// Every row cursor of the income-tax pages against byte-block fixtures, from one table.
//
// The table holds each section by number: the record, the offset of row 0 in it, the row size, the
// capacity and the visible rows, the column map and the halved amounts in a short notation
// ("2..23 -> 8..176"), and the command numbers. Like the block layout pin test, this is a place
// where offsets are written as numbers: a wrong name in the cursors' data must fail here.

#include "documentofilas.h"

#include <views/cursoressecciones.h>
#include <views/rowcursorord005a.h>
#include <views/rowcursorord005b.h>
#include <views/rowcursorord006.h>
#include <views/sectionrowcursor.h>

#include <calc/bloquedatos100.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What the delete command does to a row in use. Ninguno has no delete and Siempre removes the row
// at once. SoloVacias leaves it alone until its holder byte is 0, and SinTexto until its text byte
// is blank. ConservaTitular empties the cursor's copy except for the holder, and removes the row
// once the holder is 0 too.
enum class Borra { Ninguno, Siempre, SoloVacias, ConservaTitular, SinTexto };

using Crea = std::function<std::unique_ptr<SectionRowCursor>(CKodalDoc&)>;

// For cursors that are a SectionRowCursor driven by a definition. The lambda keeps a reference to
// `d`, so the definition must outlive every cursor made from it.
Crea seccion(const DefinicionCursor& d)
{
    return [&d](CKodalDoc& doc) { return std::make_unique<SectionRowCursor>(doc, d); };
}

// For cursors with a class of their own, which need only the document.
template <class T>
Crea propio()
{
    return [](CKodalDoc& doc) { return std::make_unique<T>(doc); };
}

// Marks a command or choice byte the section does not have. The delete test still sends it as a
// command and expects no change.
constexpr int Ninguna = -1;
constexpr const char* FilaComunVacia = "vacia";

// One line of the table: where a section lies, how its columns map to bytes and how it reacts to
// commands. Every test of the suite runs once per line and takes its expectations from here, so a
// new cursor needs only a new line.
struct Caso {
    const char* nombre;
    Crea crea;
    Registro registro;
    std::size_t primeraFila;
    std::size_t tamanoFila;
    int capacidad;
    int visibles;
    std::string columnas;  ///< "c -> byte", "a..b -> x..y", "c -> flag 1", "c -> x|y" (unit view | others)
    std::string mitades;   ///< "x", "a..b" (doubles halved), "x*0.25"; "vacia": a common row stays empty
    int guarda;
    int borra;
    Borra borrado;
    int recarga;
    // Byte behind the choice flags: with 2 in it, flag 2 reads 1 and flag 1 reads 0.
    int byteEleccion = Ninguna;
    // The first entry is the byte that a delete looks at and that picks the holder column; in a
    // person view all of them are expected to read 2.
    std::vector<std::size_t> titulares = {0};  ///< holder bytes the cursor marks, its own first
    std::vector<std::size_t> siNoVacia = {};   ///< bytes 255 in a row emptied by a delete
    // 0 means that the section has no such byte, so a text at byte 0 could not be described.
    std::size_t texto = 0;                     ///< byte that must hold a character for a row to stay (SinTexto)

    // Block offset of row `j`. Passing the capacity gives the first byte after the section, which
    // the delete test uses as its end. For ORD003B row 1 is at 368 + 184 = 552 in its record.
    std::size_t fila(int j) const { return registro.en(primeraFila) + tamanoFila * static_cast<std::size_t>(j); }
};

std::ostream& operator<<(std::ostream& os, const Caso& c) { return os << c.nombre; }

// Column maps in the table's notation.
struct Destino {
    // 0 is a plain cell, found at `unidad` in view 1 and at `otra` in the other views; both are
    // the same unless the notation has a bar.
    int eleccion = 0;  ///< 1 or 2: a choice flag
    std::size_t unidad = 0;
    std::size_t otra = 0;
};

// Cuts at each separator: "2..23" with ".." gives "2" and "23". An empty text gives no pieces at
// all, and a text that ends in the separator gives a last empty piece.
std::vector<std::string> trozos(const std::string& texto, const std::string& separador)
{
    std::vector<std::string> r;
    std::size_t i = 0;
    while (i <= texto.size() && !texto.empty()) {
        const std::size_t j = texto.find(separador, i);
        r.push_back(texto.substr(i, j == std::string::npos ? std::string::npos : j - i));
        if (j == std::string::npos)
            break;
        i = j + separador.size();
    }
    return r;
}

// Expands the notation to one entry per column. The map keeps columns in ascending order, which
// SetUp relies on to find the lowest suitable one; a column written twice keeps its last target.
std::map<int, Destino> mapaColumnas(const std::string& texto)
{
    std::map<int, Destino> mapa;
    for (const std::string& t : trozos(texto, ", ")) {
        const auto partes = trozos(t, " -> ");
        EXPECT_EQ(partes.size(), 2u) << t;
        const auto cols = trozos(partes[0], "..");
        const int desde = std::stoi(cols[0]);
        const int hasta = cols.size() > 1 ? std::stoi(cols[1]) : desde;
        const std::string& r = partes[1];
        for (int c = desde; c <= hasta; ++c) {
            Destino d;
            if (r.rfind("flag ", 0) == 0) {
                // Five characters are skipped, the length of "flag " with its blank. Such a column
                // has no offset, because the cursor answers with an int and not with a place in
                // the row.
                d.eleccion = std::stoi(r.substr(5));
            } else if (r.find('|') != std::string::npos) {
                // "17 -> 200|208" means byte 200 in view 1 and byte 208 in any other view.
                const auto v = trozos(r, "|");
                d.unidad = std::stoul(v[0]);
                d.otra = std::stoul(v[1]);
            } else {
                const auto bytes = trozos(r, "..");
                const std::size_t x = std::stoul(bytes[0]);
                // The byte step follows from both ranges: "2..23 -> 8..176" gives (176 - 8) / 21 =
                // 8, and "94..100 -> 112..1168" gives 1056 / 6 = 176. A byte range needs at least
                // two columns, or this divides by zero; a single byte takes step 0.
                const std::size_t paso =
                    bytes.size() > 1 ? (std::stoul(bytes[1]) - x) / static_cast<std::size_t>(hasta - desde) : 0;
                d.unidad = d.otra = x + paso * static_cast<std::size_t>(c - desde);
            }
            mapa[c] = d;
        }
    }
    return mapa;
}

std::map<std::size_t, double> mapaMitades(const std::string& texto)
{
    std::map<std::size_t, double> mapa;
    // The word is not an offset and std::stoul would throw on it. The map stays empty, so callers
    // must compare `mitades` with the word themselves to learn that a common row is blank.
    if (texto == FilaComunVacia)
        return mapa;
    for (const std::string& t : trozos(texto, ", ")) {
        const auto factor = trozos(t, "*");
        const auto run = trozos(factor[0], "..");
        const std::size_t desde = std::stoul(run[0]);
        const std::size_t hasta = run.size() > 1 ? std::stoul(run[1]) : desde;
        // Runs step by the size of a double, so both ends must be offsets of amounts.
        for (std::size_t x = desde; x <= hasta; x += 8)
            mapa[x] = factor.size() > 1 ? std::stod(factor[1]) : 0.5;
    }
    return mapa;
}

// Seven groups of eight columns repeat every 176 bytes, so the text is built in a loop instead of
// written out.
std::string columnas005A()
{
    std::ostringstream s;
    s << "0 -> 1, 1 -> 8, 2 -> 12, 3 -> 0, 93 -> 0, 4 -> 24, 5 -> 112";
    for (int g = 0; g < 7; ++g) {
        // Group 0 starts at byte 112 with column 6, group 1 at 288 with column 14 and group 6 at
        // 1168 with column 54. Columns 94 to 100 point at the same seven group starts again.
        const int G = 112 + 176 * g;
        const int c = 6 + 8 * g;
        s << ", " << c << " -> " << G << ", " << c + 1 << " -> " << G + 1 << ", " << c + 2 << " -> " << G + 25 << ", "
          << c + 3 << " -> " << G + 40 << ", " << c + 4 << " -> " << G + 48 << ", " << c + 5 << " -> " << G + 152
          << ", " << c + 6 << " -> " << G + 160 << ", " << c + 7 << " -> " << G + 168;
    }
    s << ", 62..73 -> 1344..1432, 77..80 -> 1440..1464, 84..86 -> 1472..1488, 94..100 -> 112..1168, "
      << "87 -> 1497, 88 -> 1520, 89 -> 1496, 90 -> 1512, 91 -> 1528, 92 -> 1536";
    return s.str();
}

const char* const ColumnasActividad = "0 -> 0, 1 -> 1, 2..23 -> 8..176";
// The first amount is expected at a quarter in a person view, the others at half.
const char* const MitadesActividad = "8*0.25, 16..176";
// Columns 1 and 2 are two flags answered from the one byte at offset 1, so the sections that use
// this map also name 1 as their choice byte.
const char* const ColumnasB = "0 -> 0, 1 -> flag 1, 2 -> flag 2, 3 -> 2, 4..25 -> 8..176";
const char* const ColumnasC = "0 -> 0, 1 -> 1, 2 -> 4, 3 -> 5, 4..25 -> 8..176";

const Registro E1 = DatosApartadoE1::Posicion;
const Registro E2 = DatosApartadoE2::Posicion;
const Registro G2 = DatosApartadoG2::Posicion;
const Registro I = DatosApartadoI::Posicion;
constexpr Borra Conserva = Borra::ConservaTitular;

// Built on the first call and kept, so the references it returns stay valid. Values follow the
// field order of Caso: ORD003A has row 0 at byte 0 of its record, rows of 184 bytes, two rows with
// one visible, and the commands 501 to save, 500 to delete and 502 to reload. Sections of one
// record can touch: ORD003B starts at 2 * 184 = 368, right after ORD003A. ORD005A and ORD005B read
// the same rows through different columns.
const std::vector<Caso>& casos()
{
    static const std::vector<Caso> c = {
        {"ORD003A", seccion(RowCursorORD003A), E1, 0, 184, 2, 1, ColumnasActividad, MitadesActividad, 501, 500,
         Conserva, 502},
        {"ORD003B", seccion(RowCursorORD003B), E1, 368, 184, 2, 1, ColumnasB, MitadesActividad, 501, 500, Conserva, 502,
         1},
        {"ORD003C", seccion(RowCursorORD003C), E1, 736, 184, 2, 1, ColumnasC, MitadesActividad, 501, 500, Conserva,
         502},
        {"ORD003D", seccion(RowCursorORD003D), E1, 1104, 56, 2, 1,
         "0 -> 0, 1 -> 1, 2 -> 16, 3 -> 24, 4 -> 32, 5 -> 40, 6 -> 48", "16, 32, 40, 48", 501, 500, Conserva, 502},
        {"ORD003E", seccion(RowCursorORD003E), E1, 1216, 56, 2, 1,
         "0 -> 0, 1 -> 1, 2 -> 16, 3 -> flag 1, 4 -> flag 2, 5 -> 32, 6 -> 40, 7 -> 48", "16, 32, 40, 48", 501, 500,
         Conserva, 502, 24},
        {"ORD003F", seccion(RowCursorORD003F), E1, 1328, 56, 2, 1,
         "0 -> 0, 1 -> 1, 2 -> 16, 3 -> 24, 4 -> 29, 5 -> 32, 6 -> 40, 7 -> 48", "16, 32, 40, 48", 501, 500, Conserva,
         502},
        {"ORD004A", seccion(RowCursorORD004A), E2, 0, 184, 2, 1, "0 -> 0, 1 -> 1, 2 -> 6, 3..24 -> 8..176",
         MitadesActividad, 501, 500, Conserva, 502},
        {"ORD004B", seccion(RowCursorORD004B), E2, 368, 184, 2, 1, ColumnasB, MitadesActividad, 501, 500, Conserva, 502,
         1},
        {"ORD004C", seccion(RowCursorORD004C), E2, 736, 184, 2, 1, ColumnasC, MitadesActividad, 501, 500, Conserva,
         502},
        {"ORD004D", seccion(RowCursorORD004D), E2, 1104, 56, 2, 1,
         "0 -> 1, 1 -> 24, 2 -> 0, 3 -> 16, 4 -> 32, 5 -> 40, 6 -> 48", "32, 40, 48", 501, 500, Conserva, 502},
        {"ORD004E", seccion(RowCursorORD004E), E2, 1216, 56, 2, 1,
         "0 -> 1, 1 -> flag 1, 2 -> flag 2, 3 -> 0, 4 -> 16, 5 -> 32, 6 -> 40, 7 -> 48", "32, 40, 48", 501, 500,
         Conserva, 502, 24},
        {"ORD004F", seccion(RowCursorORD004F), E2, 1328, 56, 2, 1,
         "0 -> 1, 1 -> 24, 2 -> 29, 3 -> 0, 4 -> 16, 5 -> 32, 6 -> 40, 7 -> 48", "32, 40, 48", 501, 500, Conserva, 502},
        {"ORD007A", seccion(RowCursorORD007A), DatosApartadoF1::Posicion, 0, 232, 3, 3,
         "0 -> 0, 1 -> 1, 2 -> 10, 3 -> 24, 4 -> 11, 5 -> 16, 6 -> 32, 7 -> 33, 8 -> 40, 9 -> 48, 10 -> 56, "
         "11..16 -> 72..112, 17 -> 200|208, 18 -> 216|224, 505 -> 0",
         "24, 40, 48, 72, 80, 88, 96, 104", 19, 20, Borra::SoloVacias, 502},
        {"ORD007B", seccion(RowCursorORD007B), DatosApartadoF2::Posicion, 0, 56, 3, 3,
         "0 -> 0, 1 -> 1, 2 -> 25, 3 -> 26, 4 -> 32, 5 -> 40, 6 -> 48", "32, 40, 48", 7, 8, Borra::SoloVacias, 502},
        {"ORD007C", seccion(RowCursorORD007C), DatosApartadoF3::Posicion, 0, 120, 1, 1,
         "0 -> 0, 1 -> 1, 2 -> 26, 3 -> 56, 502 -> 96", "", 3, 4, Borra::SoloVacias, 502},
        {"ORD007D", seccion(RowCursorORD007D), DatosApartadoF4::Posicion, 0, 80, 3, 3,
         "0 -> 1, 1 -> 0, 2 -> 32, 3 -> 64, 4 -> 72, 5 -> 40", "32, 64, 72", 5, 6, Borra::SoloVacias, 502},
        {"ORD008A", seccion(RowCursorORD008A), DatosApartadoG1::Posicion, 0, 40, 16, 8,
         "0 -> 0, 1 -> 1, 2 -> 16, 3 -> 24, 4 -> 32", "16, 24, 32", 5, 6, Borra::Siempre, Ninguna},
        {"ORD008B", seccion(RowCursorORD008B), G2, 0, 232, 15, 3,
         "9 -> 0, 10 -> 1, 11 -> 21, 12 -> 22, 13 -> 30, 14 -> 40, 15 -> 0, 16 -> 112, 17 -> 0, 18..27 -> 152..224",
         "40, 112, 152..224", 5, 6, Borra::Siempre, 7},
        {"ORD009A", seccion(RowCursorORD009A), G2, 3600, 24, 15, 3, "0 -> 0, 1 -> 8, 2 -> 16", "8, 16", 11, 12,
         Borra::Siempre, Ninguna},
        {"ORD009B", seccion(RowCursorORD009B), G2, 4000, 24, 15, 3, "3 -> 0, 4 -> 8, 5 -> 16", "8, 16", 11, 12,
         Borra::Siempre, Ninguna},
        {"ORD009C", seccion(RowCursorORD009C), G2, 4400, 32, 15, 3, "6 -> 0, 7 -> 8, 8 -> 16, 9 -> 24, 10 -> 25",
         "8, 16", 11, 12, Borra::Siempre, 13},
        {"ORD009D", seccion(RowCursorORD009D), G2, 4920, 672, 15, 3,
         "15 -> 0, 16 -> 1, 17 -> 21, 18 -> 40, 19 -> 48, 20 -> 56, 21 -> 0, 22 -> 128, 23 -> 0, 24..35 -> 576..664, "
         "42 -> 24",
         "56, 128, 576, 584, 592, 608..664", 11, 12, Borra::Siempre, 13},
        {"ORD009E", seccion(RowCursorORD009E), G2, 15120, 24, 15, 3, "36 -> 0, 37 -> 8, 38 -> 16", "8, 16", 11, 12,
         Borra::Siempre, 13},
        {"ORD009F", seccion(RowCursorORD009F), G2, 15520, 24, 15, 3, "39 -> 0, 40 -> 8, 41 -> 16", "8, 16", 11, 12,
         Borra::Siempre, 13},
        {"ORD010A", seccion(RowCursorORD010A), G2, 15920, 40, 1, 1, "0 -> 8, 1 -> 16, 2 -> 24, 3 -> 32, 4 -> 0",
         "8, 16, 24, 32", 14, Ninguna, Borra::Ninguno, 502},
        {"ORD010B", seccion(RowCursorORD010B), I, 424, 48, 2, 2, "0 -> 0, 1 -> 8, 2 -> 16, 3 -> 40", "8, 40", 4, 5,
         Conserva, 2},
        {"ORD010C", seccion(RowCursorORD010C), I, 656, 72, 2, 2, "6 -> 0, 7 -> 1, 8 -> 56, 9 -> 16, 10 -> 64", "56, 64",
         4, 5, Conserva, 7},
        {"ORD010D", seccion(RowCursorORD010D), I, 880, 40, 2, 2, "11 -> 0, 12 -> 1, 13 -> 21, 14 -> 32", "", 4, 5,
         Conserva, 13},
        {"ORD005A",
         propio<RowCursorORD005A>(),
         DatosApartadoE4::Posicion,
         0,
         1544,
         4,
         2,
         columnas005A(),
         FilaComunVacia,
         101,
         102,
         Borra::SinTexto,
         106,
         Ninguna,
         {0, 1496},
         {},
         1},
        {"ORD005B",
         propio<RowCursorORD005B>(),
         DatosApartadoE4::Posicion,
         0,
         1544,
         4,
         2,
         "87 -> 1497, 88 -> 1520, 89 -> 1496, 90 -> 1512, 91 -> 1528, 92 -> 1536",
         FilaComunVacia,
         0,
         Ninguna,
         Borra::Ninguno,
         2,
         Ninguna,
         {1496}},
        {"ORD006",
         propio<RowCursorORD006>(),
         DatosApartadoE5::Posicion,
         0,
         2072,
         4,
         2,
         "0 -> 1, 1 -> 4, 2 -> 0, 60 -> 0, 83 -> 0, 3 -> 8, 4 -> 16, 5 -> 56, 6 -> 64, 7..10 -> 208..232, "
         "11..14 -> 312..336, 15..18 -> 504..528, 19..22 -> 608..632, 23..26 -> 712..736, 27..30 -> 904..928, "
         "31..34 -> 1008..1032, 35..38 -> 1200..1224, 39..42 -> 1304..1328, 43..46 -> 1496..1520, "
         "47..50 -> 1600..1624, 51..54 -> 1704..1728, 55..59 -> 1808..1840, 61..77 -> 1896..2024, 78 -> 2033, "
         "79 -> 2032, 80 -> 2048, 81 -> 2056, 82 -> 2064",
         FilaComunVacia,
         84,
         85,
         Borra::SinTexto,
         87,
         Ninguna,
         {0, 2032},
         {33, 34, 35, 48, 49, 50},
         1},
    };
    return c;
}

/// Row `j` of the section filled with bytes that differ from row to row and from byte to byte,
/// holder code `titular`, and a character where the row's text must be.
void llenaFila(DocumentoFilas& doc, const Caso& c, int j, unsigned char titular)
{
    unsigned char* f = doc.en(c.fila(j));
    // Below 128 (a positive int32 anywhere) and never a blank.
    for (std::size_t i = 0; i < c.tamanoFila; ++i) {
        // Gives 1 to 120, moving by 11 per byte and 37 per row: row 0 starts with 1, 12, 23 and
        // row 1 with 38, 49, 60. A row read from the wrong place or shifted by a byte therefore
        // does not match.
        const auto v = static_cast<unsigned char>(1 + (static_cast<std::size_t>(j) * 37 + i * 11) % 120);
        // A blank could make a row count as one without text, so 32 is replaced.
        f[i] = v == ' ' ? 'B' : v;
    }
    // Holders, text and amounts are written after the pattern because each overwrites part of it.
    for (std::size_t t : c.titulares)
        f[t] = titular;
    if (c.texto)
        f[c.texto] = 'A';
    // Shared amounts need real values, since the pattern is no sensible number to halve. 1000,
    // 2000 and so on give exact results at 0.5 and 0.25, so the tests can compare doubles for
    // equality.
    for (const auto& [offset, factor] : mapaMitades(c.mitades))
        ponImporte(f + offset, 1000.0 * (j + 1));
}

class SeccionesFilas : public ::testing::TestWithParam<Caso> {
protected:
    // Derives from the column map which columns the tests work through, so the table need not name
    // them.
    void SetUp() override
    {
        m_columnas = mapaColumnas(GetParam().columnas);
        // The lowest column that shows a plain cell at the same byte in every view; subtracting
        // its offset gives the start of the row. In ORD004D that is column 0 at byte 1, so the row
        // starts one byte before the address.
        for (const auto& [columna, destino] : m_columnas)
            if (destino.eleccion == 0 && destino.unidad == destino.otra) {
                m_base = columna;
                m_offsetBase = destino.unidad;
                break;
            }
        // The cell the tests alter must not be a holder byte, or the change could alter which
        // person the row belongs to or whether it counts as in use.
        for (const auto& [columna, destino] : m_columnas)
            if (destino.eleccion == 0 && destino.unidad == destino.otra && !esTitular(destino.unidad)) {
                m_columnaDato = columna;
                m_offsetDato = destino.unidad;
                break;
            }
        // No break: if several columns show the holder the last one wins, which makes no
        // difference as they share the byte. In ORD008B columns 9, 15 and 17 do, and 17 is taken.
        for (const auto& [columna, destino] : m_columnas)
            if (destino.eleccion == 0 && destino.unidad == GetParam().titulares[0])
                m_columnaTitular = columna;
    }

    bool esTitular(std::size_t offset) const
    {
        for (std::size_t t : GetParam().titulares)
            if (t == offset)
                return true;
        return false;
    }

    /// Listed row `k` of `cursor`, reached by moving its window.
    const unsigned char* listada(SectionRowCursor& cursor, int k)
    {
        // Scrolls without asking CanScroll, which answers 0 when the first visible row is empty,
        // while the tests must reach empty rows too. The window stays where this leaves it.
        while (cursor.primeraVisible() > 0 && cursor.primeraVisible() > k)
            cursor.Scroll(1);
        // With four rows, two visible and `k` = 3, the window goes from 0 to 1 to 2 and the row is
        // visible row 1. The second condition ends the loop at the last window, where Scroll no
        // longer moves.
        while (k >= cursor.primeraVisible() + cursor.filasVisibles() &&
               cursor.primeraVisible() < cursor.capacidad() - cursor.filasVisibles())
            cursor.Scroll(0);
        auto* p = static_cast<unsigned char*>(cursor.ColumnAddress(k - cursor.primeraVisible(), m_base));
        return p ? p - m_offsetBase : nullptr;
    }

    // Reads the stored row from the document, not the cursor's copy, so comparing both shows
    // whether a change was stored.
    std::vector<unsigned char> filaSeccion(DocumentoFilas& doc, int j)
    {
        const unsigned char* f = doc.en(GetParam().fila(j));
        return {f, f + GetParam().tamanoFila};
    }

    Declaracion m_declaracion;
    // Must stay declared after m_declaracion, whose document it refers to.
    DocumentoFilas& m_doc = m_declaracion.doc;
    std::map<int, Destino> m_columnas;
    int m_base = 0;
    std::size_t m_offsetBase = 0;
    int m_columnaDato = 0;
    std::size_t m_offsetDato = 0;
    int m_columnaTitular = -1;
};

// Names each run after its cursor, so a failure shows the section at once. The names must be
// unique and made of letters, digits or underscores, as googletest requires.
std::string nombreCaso(const ::testing::TestParamInfo<Caso>& info) { return info.param.nombre; }

TEST_P(SeccionesFilas, ListsEverySectionRowAndStoresOneBackThroughTheDocument)
{
    const Caso& c = GetParam();
    for (int j = 0; j < c.capacidad; ++j)
        llenaFila(m_doc, c, j, 2);
    const auto antes = m_doc.copia();
    auto cursor = c.crea(m_doc);

    EXPECT_EQ(cursor->HasSection(), 1);
    EXPECT_EQ(cursor->capacidad(), c.capacidad);
    EXPECT_EQ(cursor->filasVisibles(), c.visibles);
    EXPECT_EQ(cursor->filasListadas(), c.capacidad);
    for (int j = 0; j < c.capacidad; ++j) {
        const unsigned char* f = listada(*cursor, j);
        ASSERT_NE(f, nullptr) << "row " << j;
        EXPECT_EQ(std::vector<unsigned char>(f, f + c.tamanoFila), filaSeccion(m_doc, j)) << "row " << j;
    }
    // Holds because the loop above ended by fetching the last row, which moved the window there:
    // 16 rows with 8 visible stop at 8.
    EXPECT_EQ(cursor->primeraVisible(), c.capacidad - c.visibles) << "the window stops at the last full page";

    const int ultima = c.capacidad - 1;
    // ColumnAddress and RowCommand count from the first visible row, so the index of a listed row
    // has to be reduced by primeraVisible().
    auto* dato = static_cast<unsigned char*>(cursor->ColumnAddress(ultima - cursor->primeraVisible(), m_columnaDato));
    ASSERT_NE(dato, nullptr);
    *dato ^= 0x5A;
    EXPECT_EQ(m_doc.copia(), antes) << "a cell changes the cursor's copy only";
    EXPECT_FALSE(m_doc.IsModified());

    cursor->RowCommand(ultima - cursor->primeraVisible(), c.guarda, 0);

    auto esperado = antes;
    // The same XOR on the snapshot gives the only difference allowed, so a save that touched
    // another row or section would show.
    esperado[c.fila(ultima) + m_offsetDato] ^= 0x5A;
    EXPECT_EQ(m_doc.copia(), esperado) << "only the stored row's byte changed";
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_P(SeccionesFilas, AnswersItsOwnColumnsOnly)
{
    const Caso& c = GetParam();
    for (int j = 0; j < c.capacidad; ++j)
        llenaFila(m_doc, c, j, 2);
    // Set before the cursor is made, so that its copy of the row already holds the choice.
    if (c.byteEleccion != Ninguna)
        m_doc.en(c.fila(0))[c.byteEleccion] = 2;
    auto cursor = c.crea(m_doc);
    const auto* fila = listada(*cursor, 0);
    ASSERT_NE(fila, nullptr);

    for (int vista : {1, 2}) {
        // Only the document's view changes here, not the cursor's filter; that alone must switch
        // the columns with two offsets.
        m_doc.PonVistaPersona(vista);
        // Runs past both ends of the columns in use, so negative numbers and the gaps between
        // columns are checked for null as well.
        for (int columna = -2; columna <= 600; ++columna) {
            const void* p = cursor->ColumnAddress(0, columna);
            const auto it = m_columnas.find(columna);
            if (it == m_columnas.end()) {
                EXPECT_EQ(p, nullptr) << "column " << columna;
                continue;
            }
            const Destino& d = it->second;
            if (d.eleccion) {
                ASSERT_NE(p, nullptr) << "column " << columna;
                EXPECT_EQ(*static_cast<const int*>(p), d.eleccion == 2 ? 1 : 0) << "choice flag " << d.eleccion;
                continue;
            }
            EXPECT_EQ(p, fila + (vista == 1 ? d.unidad : d.otra)) << "column " << columna << " in view " << vista;
        }
    }
    EXPECT_EQ(cursor->ColumnAddress(-1, m_base), nullptr);
    EXPECT_EQ(cursor->ColumnAddress(c.capacidad, m_base), nullptr);
}

TEST_P(SeccionesFilas, PersonViewsListTheirRowsInSectionOrderWithCommonRowsHalved)
{
    const Caso& c = GetParam();
    // Row 0 common, then declarant, spouse, declarant as far as the section goes.
    const unsigned char titulares[] = {1, 2, 3, 2};
    for (int j = 0; j < c.capacidad && j < 4; ++j)
        llenaFila(m_doc, c, j, titulares[j]);
    const auto mitades = mapaMitades(c.mitades);
    auto cursor = c.crea(m_doc);

    // Holder 1 appears in views 2 and 3 and holder 2 or 3 only in its own. View 4 matches no row,
    // and view 1, tried last, must bring all rows back unchanged after the filters.
    const struct {
        int vista;
        std::vector<int> filas;  ///< section rows listed, in order
    } vistas[] = {{2, {0, 1, 3}}, {3, {0, 2}}, {4, {}}, {1, {0, 1, 2, 3}}};
    for (const auto& v : vistas) {
        m_doc.PonVistaPersona(v.vista);
        // The document's view and the cursor's filter are separate settings, and the test sets
        // both to the same person.
        cursor->SetPersonFilter(v.vista);
        // Short sections drop the rows they do not have: with two rows, view 2 lists 0 and 1 and
        // view 3 only 0.
        std::vector<int> filas;
        for (int j : v.filas)
            if (j < c.capacidad)
                filas.push_back(j);

        EXPECT_EQ(cursor->primeraVisible(), 0) << "view " << v.vista;
        // View 1 counts the whole capacity, empty rows included; a person view counts only the
        // rows that match.
        EXPECT_EQ(cursor->filasListadas(), v.vista == 1 ? c.capacidad : static_cast<int>(filas.size()))
            << "view " << v.vista;
        for (int k = 0; k < c.capacidad; ++k) {
            const unsigned char* f = listada(*cursor, k);
            ASSERT_NE(f, nullptr);
            const bool listadaEnVista = k < static_cast<int>(filas.size());
            const int j = listadaEnVista ? filas[static_cast<std::size_t>(k)] : -1;
            const bool comun = v.vista != 1 && j >= 0 && titulares[j] == 1;
            // List places past the last match must be all zero, and so must a common row in
            // sections marked with the word for blank rows. Leftovers of the previous view would
            // show here.
            std::vector<unsigned char> esperado(c.tamanoFila, 0);
            if (listadaEnVista && !(comun && c.mitades == FilaComunVacia)) {
                esperado = filaSeccion(m_doc, j);
                // In a person view every holder byte reads 2, whether the row is common or belongs
                // to holder 3.
                if (v.vista != 1)
                    for (std::size_t t : c.titulares)
                        esperado[t] = 2;
            }
            for (std::size_t i = 0; i < c.tamanoFila; ++i) {
                const auto m = mitades.find(i);
                // A shared amount is compared as a double: 1000 stored at byte 8 with factor 0.25
                // must read 250. All other bytes of a common row must match as they are.
                if (comun && m != mitades.end() && c.mitades != FilaComunVacia) {
                    EXPECT_EQ(leeImporte(f + i), leeImporte(esperado.data() + i) * m->second)
                        << "view " << v.vista << ", listed row " << k << ", amount at " << i;
                    // Together with the loop's own increment this skips the eight bytes of the
                    // amount just checked.
                    i += 7;
                    continue;
                }
                ASSERT_EQ(f[i], esperado[i]) << "view " << v.vista << ", listed row " << k << ", byte " << i;
            }
        }
    }
}

TEST_P(SeccionesFilas, DeletingTheFirstRowMovesTheOthersUpInListAndSection)
{
    const Caso& c = GetParam();
    for (int j = 0; j < c.capacidad; ++j)
        llenaFila(m_doc, c, j, 2);
    const auto antes = m_doc.copia();
    auto cursor = c.crea(m_doc);

    if (c.borrado == Borra::Ninguno) {
        cursor->RowCommand(0, c.borra, 0);
        EXPECT_EQ(m_doc.copia(), antes);
        return;
    }
    if (c.borrado != Borra::Siempre) {
        // The start of visible row 0 in the cursor's copy. It is read again after the command, so
        // it shows what the command did to the row in place.
        auto* fila = static_cast<unsigned char*>(cursor->ColumnAddress(0, m_base)) - m_offsetBase;
        const std::vector<unsigned char> enLista(fila, fila + c.tamanoFila);

        cursor->RowCommand(0, c.borra, 0);

        // The first attempt meets a row that still has its holder and text. Whatever the kind of
        // delete does to the cursor's copy, the document must not change yet.
        EXPECT_EQ(m_doc.copia(), antes) << "a row in use stays in the section";
        if (c.borrado == Borra::ConservaTitular) {
            std::vector<unsigned char> vaciada(c.tamanoFila, 0);
            vaciada[c.titulares[0]] = 2;
            EXPECT_EQ(std::vector<unsigned char>(fila, fila + c.tamanoFila), vaciada) << "emptied but its holder";
        } else {
            EXPECT_EQ(std::vector<unsigned char>(fila, fila + c.tamanoFila), enLista);
        }
        // The page deletes a row once its holder (or its text) is gone.
        auto* clave =
            static_cast<unsigned char*>(cursor->ColumnAddress(0, c.borrado == Borra::SinTexto ? 0 : m_columnaTitular));
        ASSERT_NE(clave, nullptr);
        *clave = c.borrado == Borra::SinTexto ? ' ' : 0;
    }
    // Taken from the document after the first attempt. The blanked key is still only in the
    // cursor's copy, so these are the full stored rows.
    const std::vector<std::vector<unsigned char>> filasAntes = [&] {
        std::vector<std::vector<unsigned char>> r;
        for (int j = 0; j < c.capacidad; ++j)
            r.push_back(filaSeccion(m_doc, j));
        return r;
    }();

    EXPECT_EQ(cursor->RowCommand(0, c.borra, 0), 0);

    for (int j = 0; j < c.capacidad; ++j) {
        std::vector<unsigned char> esperada(c.tamanoFila, 0);
        // Each row must now hold its former successor: with two rows, row 0 takes the old row 1
        // and row 1 becomes empty. A section of one row is just cleared. The last row is zero
        // apart from the bytes that an empty row keeps at 255.
        if (j + 1 < c.capacidad) {
            esperada = filasAntes[static_cast<std::size_t>(j + 1)];
        } else {
            for (std::size_t b : c.siNoVacia)
                esperada[b] = 255;
        }
        EXPECT_EQ(filaSeccion(m_doc, j), esperada) << "section row " << j;
        const unsigned char* f = listada(*cursor, j);
        EXPECT_EQ(std::vector<unsigned char>(f, f + c.tamanoFila), esperada) << "listed row " << j;
    }
    const auto despues = m_doc.copia();
    for (std::size_t i = 0; i < antes.size(); ++i) {
        // Other sections lie in the same block, so moving rows up must not read or clear beyond
        // the last row.
        if (i < c.fila(0) || i >= c.fila(c.capacidad)) {
            ASSERT_EQ(despues[i], antes[i]) << "block byte " << i << " outside the section";
        }
    }
}

TEST_P(SeccionesFilas, ReloadThrowsAwayTheCellChanges)
{
    const Caso& c = GetParam();
    llenaFila(m_doc, c, 0, 2);
    auto cursor = c.crea(m_doc);
    auto* dato = static_cast<unsigned char*>(cursor->ColumnAddress(0, m_columnaDato));
    // The pointer is read again after the command, so a reload is expected to refill the same row
    // buffer and not to replace it.
    const unsigned char guardado = *dato;
    *dato ^= 0xFF;

    if (c.recarga == Ninguna) {
        // 502 reloads in many other sections but must do nothing here, like the unused number
        // 9999.
        cursor->RowCommand(0, 502, 1);
        cursor->RowCommand(0, 9999, 1);
        EXPECT_EQ(*dato, guardado ^ 0xFF) << "the cursor has no reload";
    } else {
        cursor->RowCommand(0, c.recarga, 1);
        EXPECT_EQ(*dato, guardado);
    }
    EXPECT_EQ(m_doc.en(c.fila(0))[m_offsetDato], guardado);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_P(SeccionesFilas, ScrollsOnlyOverFullWindowsOfRowsInUse)
{
    const Caso& c = GetParam();
    // Made before any row is filled, so it lists a section without rows in use.
    auto vacio = c.crea(m_doc);
    EXPECT_EQ(vacio->filasListadas(), c.capacidad) << "empty rows are listed too";
    EXPECT_EQ(vacio->CanScroll(0), 0) << "the first visible row is empty";
    EXPECT_EQ(vacio->CanScroll(1), 0);

    for (int j = 0; j < c.capacidad; ++j)
        llenaFila(m_doc, c, j, 2);
    auto cursor = c.crea(m_doc);
    int pasos = 0;
    // The limit on `pasos` ends the loop if a cursor keeps answering 1; the count below then fails
    // instead of the test hanging. ORD008A takes 16 - 8 = 8 steps, and ORD007C, with one row,
    // none.
    while (cursor->CanScroll(0) == 1 && pasos <= c.capacidad) {
        EXPECT_EQ(cursor->Scroll(0), 0);
        EXPECT_EQ(cursor->CanScroll(1), 1);
        ++pasos;
    }
    EXPECT_EQ(pasos, c.capacidad - c.visibles) << "never past the last full window";
    cursor->Scroll(0);
    EXPECT_EQ(cursor->primeraVisible(), c.capacidad - c.visibles) << "forward at the last window changes nothing";
    while (cursor->CanScroll(1) == 1)
        cursor->Scroll(1);
    EXPECT_EQ(cursor->primeraVisible(), 0);
    // A scroll that cannot move still answers 0, so the return value does not tell whether the
    // window moved; primeraVisible() does.
    EXPECT_EQ(cursor->Scroll(1), 0);
    EXPECT_EQ(cursor->primeraVisible(), 0) << "back at the first row changes nothing";

    cursor->Scroll(0);
    // Setting the view that already applies must also return the window to the first row.
    cursor->SetPersonFilter(1);
    EXPECT_EQ(cursor->primeraVisible(), 0) << "a new person filter shows the first row again";
}

// With a common row in the list, a person view holds altered copies: saving row 0 could turn a
// stored 1000 into 500. Both save and delete must therefore be refused as soon as the filter is
// on.
TEST_P(SeccionesFilas, OneViewOfAPersonAmongOthersNeverWritesTheSection)
{
    const Caso& c = GetParam();
    const unsigned char titulares[] = {1, 2, 2, 2};
    for (int j = 0; j < c.capacidad; ++j)
        llenaFila(m_doc, c, j, titulares[j < 4 ? j : 3]);
    const auto antes = m_doc.copia();
    auto cursor = c.crea(m_doc);
    m_doc.PonVistaPersona(2);
    cursor->SetPersonFilter(2);

    cursor->RowCommand(0, c.guarda, 0);
    if (c.borrado != Borra::Ninguno) {
        // Clears the holder or the text first, so that the delete is refused because of the view
        // and not because the row is still in use.
        auto* clave =
            static_cast<unsigned char*>(cursor->ColumnAddress(0, c.borrado == Borra::SinTexto ? 0 : m_columnaTitular));
        if (clave)
            *clave = c.borrado == Borra::SinTexto ? ' ' : 0;
        cursor->RowCommand(0, c.borra, 0);
    }

    EXPECT_EQ(m_doc.copia(), antes) << "a halved common row must never reach the section";
    EXPECT_FALSE(m_doc.IsModified());
    // A refusal must leave a trace with the cursor's name, which also shows that the command was
    // understood and not just ignored.
    EXPECT_NE(m_declaracion.textoLog().find(std::string("RowCursor") + c.nombre), std::string::npos)
        << "the refused write is in the log";
}

// Runs every TEST_P above once for each line of the table.
INSTANTIATE_TEST_SUITE_P(TodasLasSecciones, SeccionesFilas, ::testing::ValuesIn(casos()), nombreCaso);

}  // namespace
