/*
 * Holds the constant designs that let pages 203 and 204 differ by data alone. Each section entry
 * joins a cell table, whose pairs give a cursor column and the row byte behind it, to its
 * read-only bytes and its row cursor. The long sections build their table from a short head and a
 * common run of 22 amounts; the short ones spell theirs out. Callers reach the finished designs
 * through the two accessors at the end.
 */
#include <pages/renta/disenoactividades.h>

#include <views/cursoressecciones.h>

#include <calc/bloquedatos100.h>

#include <array>

namespace {

// The long rows (sections A, B, C): their first cells, then the 22 amounts at bytes 8 to 176,
// bound to consecutive cursor columns from `columna`.
template <std::size_t N>
constexpr std::array<CeldaSeccion, N + 22> larga(const CeldaSeccion (&cabeza)[N], int columna)
{
    std::array<CeldaSeccion, N + 22> r{};
    for (std::size_t i = 0; i < N; ++i)
        r[i] = cabeza[i];
    // For larga(kCabezaA003, 2) this gives 24 cells in all, the amounts running from column 2 at
    // byte 8 to column 23 at byte 176.
    for (int k = 0; k < 22; ++k)
        r[N + static_cast<std::size_t>(k)] = {columna + k, 8 + 8 * k};
    return r;
}

constexpr CeldaSeccion kCabezaA003[] = {{0, 0}, {1, 1}};
constexpr CeldaSeccion kCabezaA004[] = {{0, 0}, {1, 1}, {2, 6}};
constexpr CeldaSeccion kCabezaB[] = {{0, 0}, {1, kEleccion1}, {2, kEleccion2}, {3, 2}};
constexpr CeldaSeccion kCabezaC[] = {{0, 0}, {1, 1}, {3, 5}};
// The second argument has to be the column after the last one of the head, since larga does not
// compare the two. Section C skips column 2, but its head ends at 3, so its amounts start at 4.
constexpr auto kCeldasA003 = larga(kCabezaA003, 2);
constexpr auto kCeldasA004 = larga(kCabezaA004, 3);
constexpr auto kCeldasB = larga(kCabezaB, 4);
constexpr auto kCeldasC = larga(kCabezaC, 4);
// The short rows (D, E, F): holder, CIF, percentage, detail or choices, then bytes 32, 40, 48.
constexpr CeldaSeccion kCeldasD003[] = {{0, 0}, {1, 1}, {2, 16}, {3, 24}, {4, 32}, {5, 40}, {6, 48}};
constexpr CeldaSeccion kCeldasE003[] = {{0, 0},          {1, 1},  {2, 16}, {3, kEleccion1},
                                        {4, kEleccion2}, {5, 32}, {6, 40}, {7, 48}};
constexpr CeldaSeccion kCeldasF003[] = {{0, 0}, {1, 1}, {2, 16}, {3, 24}, {5, 32}, {6, 40}, {7, 48}};
// Page 204 numbers its cursor columns differently: byte 1 is column 0 and the holder is column 2.
// The cells keep the byte order of page 203.
constexpr CeldaSeccion kCeldasD004[] = {{2, 0}, {0, 1}, {3, 16}, {1, 24}, {4, 32}, {5, 40}, {6, 48}};
constexpr CeldaSeccion kCeldasE004[] = {{3, 0},          {0, 1},  {4, 16}, {1, kEleccion1},
                                        {2, kEleccion2}, {5, 32}, {6, 40}, {7, 48}};
constexpr CeldaSeccion kCeldasF004[] = {{3, 0}, {0, 1}, {4, 16}, {1, 24}, {5, 32}, {6, 40}, {7, 48}};

// Row bytes, not cursor columns: 32 is the fourth amount (8 + 8 * 3), 152 the nineteenth.
constexpr int kSoloLecturaLarga003[] = {32, 152, 160};
constexpr int kSoloLecturaLarga004[] = {32, 136, 144, 152, 160, 176};
constexpr int kSoloLecturaCorta[] = {48};

constexpr int kSinExcepcion = -1;

// The second number of each section is the previous one plus that section's count of cells: 4 + 24
// = 28, 28 + 26 = 54, and so on to 94 + 7 = 101, the first number after the sections. A cell added
// to a table shifts every later number.
const DisenoActividades kORD003{
    203,
    3,
    "ORD003",
    1124,
    DatosApartadoE1::Posicion.offset,
    {{
        {995, 4, 980, 981, kCeldasA003, kSoloLecturaLarga003, true, 176, 1, -1, &RowCursorORD003A},
        {996, 28, 982, 983, kCeldasB, kSoloLecturaLarga003, true, 176, -1, -1, &RowCursorORD003B},
        {997, 54, 984, 985, kCeldasC, kSoloLecturaLarga003, true, 176, 1, 2, &RowCursorORD003C},
        {998, 79, 986, 987, kCeldasD003, kSoloLecturaCorta, false, kSinExcepcion, 24, -1, &RowCursorORD003D},
        {999, 86, 988, 989, kCeldasE003, kSoloLecturaCorta, false, kSinExcepcion, -1, -1, &RowCursorORD003E},
        {1000, 94, 990, 991, kCeldasF003, kSoloLecturaCorta, false, kSinExcepcion, 24, 4, &RowCursorORD003F},
    }},
    101,
    0,
    0,
    102,
    103,
    104,
    false,
    false,
};

// The same chain with one more cell in section A: 4 + 25 = 29, ending at 95 + 7 = 102.
const DisenoActividades kORD004{
    204,
    4,
    "ORD004",
    1125,
    DatosApartadoE2::Posicion.offset,
    {{
        {995, 4, 980, 981, kCeldasA004, kSoloLecturaLarga004, true, 176, 1, -1, &RowCursorORD004A},
        {996, 29, 982, 983, kCeldasB, kSoloLecturaLarga004, true, kSinExcepcion, -1, -1, &RowCursorORD004B},
        {997, 55, 984, 985, kCeldasC, kSoloLecturaLarga004, true, kSinExcepcion, 1, 2, &RowCursorORD004C},
        {998, 80, 986, 987, kCeldasD004, kSoloLecturaCorta, false, kSinExcepcion, 24, -1, &RowCursorORD004D},
        {999, 87, 988, 989, kCeldasE004, kSoloLecturaCorta, false, kSinExcepcion, -1, -1, &RowCursorORD004E},
        {1000, 95, 990, 991, kCeldasF004, kSoloLecturaCorta, false, kSinExcepcion, 24, -1, &RowCursorORD004F},
    }},
    102,
    103,
    106,
    107,
    108,
    109,
    true,
    true,
};

}  // namespace

const DisenoActividades& DisenoORD003() { return kORD003; }
const DisenoActividades& DisenoORD004() { return kORD004; }
