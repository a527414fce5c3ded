// The farming rows of page 206 against a block fixture; offsets in the 2,072-byte row as
// numbers.

#include "documentofilas.h"

#include <views/rowcursorord006.h>

#include <calc/bloquedatos100.h>

#include <core/cmensajedlg.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::size_t TamanoFilaE5 = 2072;
// An empty row holds 255 in these bytes and 0 in the rest, so comparing it with a plain zero fill
// would fail.
constexpr std::size_t SiNo[] = {33, 34, 35, 48, 49, 50};
constexpr std::size_t Ranuras[] = {208, 312, 504, 608, 712, 904, 1008, 1200, 1304, 1496, 1600, 1704, 1808};

std::size_t filaE5(int j) { return DatosApartadoE5::Posicion.en(TamanoFilaE5 * static_cast<std::size_t>(j)); }

// Copies the whole row, so a saved value survives later commands on the cursor. The address must
// be that of byte 0; for cursor rows the tests get it from column 2.
std::vector<unsigned char> filaDe(const void* direccion)
{
    const auto* f = static_cast<const unsigned char*>(direccion);
    return {f, f + TamanoFilaE5};
}

class ModulosPagina206 : public ::testing::Test {
protected:
    /// Row `j` in use: every byte `relleno`, holder 2, type '1', tail amount `cola`.
    void enUso(int j, unsigned char relleno, double cola = 0.0)
    {
        // The filler goes in first because holder, type and tail overwrite parts of it. A
        // different filler per row lets a test tell which row a byte came from.
        unsigned char* f = m_doc.en(filaE5(j));
        std::memset(f, relleno, TamanoFilaE5);
        f[0] = 2;
        f[1] = '1';
        ponImporte(f + 2048, cola);
    }

    std::vector<unsigned char> seccion(int j) { return filaDe(m_doc.en(filaE5(j))); }

    Declaracion m_declaracion;
    // Refers into m_declaracion, so it must stay declared after it.
    DocumentoFilas& m_doc = m_declaracion.doc;
};

TEST_F(ModulosPagina206, RowsThatComeUpEmptyShowTheirYesNoBytesBlank)
{
    enUso(0, 5);
    enUso(1, 6);
    RowCursorORD006 cursor(m_doc);
    // Column 0 is the type byte in the cursor's copy. With a blank there command 85 removes the
    // row; with '1' it refuses, as the next test shows.
    static_cast<unsigned char*>(cursor.ColumnAddress(1, 0))[0] = ' ';

    cursor.RowCommand(1, 85, 0);

    // Rows 2 and 3 were never in use, yet after the delete they too must carry 255 in the yes/no
    // bytes, not only the row freed at the end.
    std::vector<unsigned char> vacia(TamanoFilaE5, 0);
    for (std::size_t b : SiNo)
        vacia[b] = 255;
    EXPECT_EQ(seccion(0)[7], 5) << "row 0 stays";
    for (int j = 1; j < 4; ++j)
        EXPECT_EQ(seccion(j), vacia) << "section row " << j;
    // Two steps take the two-row window from rows 0 and 1 to rows 2 and 3, so visible rows 0 and 1
    // below are those.
    cursor.Scroll(0);
    cursor.Scroll(0);
    EXPECT_EQ(filaDe(cursor.ColumnAddress(0, 2)), vacia);
    EXPECT_EQ(filaDe(cursor.ColumnAddress(1, 2)), vacia);
}

TEST_F(ModulosPagina206, ARowWithATypeIsNotRemoved)
{
    enUso(0, 5);
    enUso(1, 6);
    const auto antes = m_doc.copia();
    RowCursorORD006 cursor(m_doc);

    cursor.RowCommand(0, 85, 0);

    EXPECT_EQ(m_doc.copia(), antes);
}

TEST_F(ModulosPagina206, TheDetailResetAsksAndStoresNothing)
{
    enUso(0, 9);
    const auto antes = m_doc.copia();
    RowCursorORD006 cursor(m_doc);
    const auto guardada = seccion(0);
    static_cast<unsigned char*>(cursor.ColumnAddress(0, 3))[0] = 4;  // another activity
    // The answers are used in order: the first reset is cancelled and brings the stored row back,
    // undoing the new byte 8; the second is accepted.
    m_declaracion.mensajes.responde(BOTON_CANCELAR);
    m_declaracion.mensajes.responde(BOTON_ACEPTAR);

    cursor.RowCommand(0, 89, 0);

    EXPECT_EQ(filaDe(cursor.ColumnAddress(0, 2)), guardada) << "kept: back as stored";

    static_cast<unsigned char*>(cursor.ColumnAddress(0, 3))[0] = 4;
    cursor.RowCommand(0, 89, 0);

    const auto f = filaDe(cursor.ColumnAddress(0, 2));
    // Both ends are cleared, so {16, 32} zeroes 17 bytes. The gaps keep their content: 208 to 231,
    // for example, is the start of the first slot and still holds the filler 9.
    const struct {
        std::size_t desde, hasta;  // inclusive
    } ceros[] = {{16, 32},     {40, 47},     {64, 207},    {232, 311},   {336, 503},   {528, 607},   {632, 711},
                 {736, 903},   {928, 1007},  {1032, 1199}, {1224, 1303}, {1328, 1495}, {1520, 1599}, {1624, 1703},
                 {1728, 1807}, {1832, 1943}, {1960, 1967}, {1976, 2023}, {2032, 2041}, {2048, 2055}};
    std::vector<unsigned char> esperada = guardada;
    // An accepted reset keeps the new activity, so byte 8 stays 4 instead of returning to 9.
    esperada[8] = 4;
    for (const auto& z : ceros)
        std::fill(esperada.begin() + static_cast<long>(z.desde), esperada.begin() + static_cast<long>(z.hasta) + 1, 0);
    for (std::size_t b : SiNo)
        esperada[b] = 255;
    EXPECT_EQ(f, esperada);
    EXPECT_EQ(m_declaracion.mensajes.claves(), (std::vector<std::string>{"390E013", "390E013"}));
    EXPECT_EQ(m_doc.copia(), antes) << "nothing stored";
}

TEST_F(ModulosPagina206, ThePrintLayoutPacksMainPartsAndTailsFromTheTop)
{
    enUso(0, 10, 0.0);
    enUso(1, 11, 250.0);
    enUso(2, 12, 0.0);
    enUso(3, 13, 0.0);
    RowCursorORD006 cursor(m_doc);
    cursor.Scroll(0);
    cursor.Scroll(0);
    // The window is moved down first to prove that the layout counts its rows from the top and not
    // from the first visible row.
    ASSERT_EQ(cursor.primeraVisible(), 2);

    cursor.RowCommand(0, 90, 1);

    ASSERT_TRUE(cursor.arreglado());
    EXPECT_EQ(leeImporte(cursor.ColumnAddress(0, 80)), 250.0) << "the tail of row 1 on arrangement row 0";
    EXPECT_EQ(*static_cast<unsigned char*>(cursor.ColumnAddress(0, 78)), 11);
    // Row 1 is the one with a tail amount, so its main part is left out and the others close up:
    // 10, 12, 13, then an empty row.
    const struct {
        int fila;
        unsigned char relleno;  ///< of the listed row whose main part it holds; 0 none
    } principales[] = {{0, 10}, {1, 12}, {2, 13}, {3, 0}};
    for (const auto& p : principales) {
        SCOPED_TRACE(p.fila);
        const auto* f = static_cast<const unsigned char*>(cursor.ColumnAddress(p.fila, 2));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f[0], p.relleno ? 2 : 0);
        EXPECT_EQ(f[1], p.relleno ? '1' : 0);
        for (std::size_t b : {4, 7, 8, 56, 1816, 1840, 1896, 2031})
            EXPECT_EQ(f[b], p.relleno) << "byte " << b;
        // A slot is copied field by field: r + 23 is the last byte of the double at r + 16, while
        // r + 6 lies between fields and must stay zero.
        for (std::size_t r : Ranuras) {
            EXPECT_EQ(f[r + 5], p.relleno) << "code of slot " << r;
            EXPECT_EQ(f[r + 23], p.relleno) << "second double of slot " << r;
            EXPECT_EQ(f[r + 6], 0) << "after the code of slot " << r;
        }
        for (std::size_t b : {2, 16, 33, 64, 1848, 1895})
            EXPECT_EQ(f[b], 0) << "byte " << b << " is not printed";
    }
    EXPECT_EQ(leeImporte(cursor.ColumnAddress(1, 80)), 0.0);

    // Neither scrolling nor paging may move the arrangement or drop it, so row 0 still shows the
    // same tail.
    cursor.Scroll(1);
    cursor.PageForward();
    EXPECT_EQ(leeImporte(cursor.ColumnAddress(0, 80)), 250.0) << "the layout stays on";
}

}  // namespace
