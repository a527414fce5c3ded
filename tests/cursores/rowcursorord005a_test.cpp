// The activity rows of page 205 against a block fixture; offsets in the 1,544-byte row as
// numbers.

#include "documentofilas.h"

#include <views/rowcursorord005a.h>
#include <views/rowcursorord005b.h>

#include <calc/bloquedatos100.h>

#include <core/cmensajedlg.h>
#include <core/textos.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

// Checks the activity cursors by comparing whole 1,544-byte rows, listed against stored. Rows are
// seeded in the block first, because a cursor lists what it finds there; edits then go through
// ColumnAddress into the listed row and reach the block only when a row command stores them. A
// command that may discard detail asks through the scripted messages, so the answer has to be
// queued before the command runs. The last tests cover the two print listings, which share the
// section but split its rows, and the text test that decides whether a row is in use.
constexpr std::size_t TamanoFila = 1544;

std::size_t fila(int j) { return DatosApartadoE4::Posicion.en(TamanoFila * static_cast<std::size_t>(j)); }

class ActividadesPagina205 : public ::testing::Test {
protected:
    /// A stored activity: holder, text, code, and every other byte 7.
    void activa(int j, unsigned char titular, std::int32_t codigo, double importe = 0.0)
    {
        unsigned char* f = m_doc.en(fila(j));
        // The filler 7 separates bytes that a reset clears from bytes it leaves alone; zeroed rows
        // would hide the difference.
        std::memset(f, 7, TamanoFila);
        f[0] = titular;
        std::memcpy(f + 1, "A0001  ", 7);
        std::memcpy(f + 8, &codigo, sizeof codigo);
        ponImporte(f + 24, importe);
        // Offset 48 holds the row's days, which the reset by command 104 copies into each of the
        // seven groups.
        ponImporte(f + 48, 90.0);
    }

    std::vector<unsigned char> seccion(int j) const
    {
        const unsigned char* f = m_declaracion.doc.Bloque() + fila(j);
        return {f, f + TamanoFila};
    }

    // The address must be the start of a full row. Column 93 of RowCursorORD005A is that start;
    // column 89 of RowCursorORD005B lies 1,496 bytes into the row, so callers subtract 1,496
    // first.
    static std::vector<unsigned char> filaDe(void* direccion)
    {
        auto* f = static_cast<unsigned char*>(direccion);
        return {f, f + TamanoFila};
    }

    Declaracion m_declaracion;
    // Bound to m_declaracion.doc, so it has to stay declared after m_declaracion.
    DocumentoFilas& m_doc = m_declaracion.doc;
};

TEST_F(ActividadesPagina205, TheCodeOfANewRowIsStoredAsTypedWithoutAQuestion)
{
    RowCursorORD005A cursor(m_doc);
    auto* f = static_cast<unsigned char*>(cursor.ColumnAddress(1, 93));
    f[0] = 2;
    std::memcpy(f + 1, "B0002", 5);
    const std::int32_t codigo = 6591;
    std::memcpy(cursor.ColumnAddress(1, 1), &codigo, sizeof codigo);

    // Section row 1 is still empty, so there is no stored code or detail to lose and command 101
    // stores the row without a message.
    EXPECT_EQ(cursor.RowCommand(1, 101, 0), 0);

    EXPECT_TRUE(m_declaracion.mensajes.mostrados().empty());
    EXPECT_EQ(seccion(1), filaDe(f));
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(ActividadesPagina205, AChangedCodeOfAStoredRowAsksBeforeEmptyingItsDetail)
{
    struct {
        const char* nombre;
        int respuesta;
    } const casos[] = {{"accepted", BOTON_ACEPTAR}, {"kept", BOTON_CANCELAR}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Declaracion d;
        DocumentoFilas& doc = d.doc;
        std::memset(doc.en(fila(0)), 7, TamanoFila);
        doc.en(fila(0))[0] = 2;
        const std::int32_t guardado = 100, nuevo = 200;
        std::memcpy(doc.en(fila(0)) + 8, &guardado, sizeof guardado);
        const auto antes = doc.copia();
        RowCursorORD005A cursor(doc);
        std::memcpy(cursor.ColumnAddress(0, 1), &nuevo, sizeof nuevo);
        // Taken after the new code is typed and before the command, so the expected row keeps code
        // 200 and differs from it only where the reset writes.
        const auto tecleada = filaDe(cursor.ColumnAddress(0, 93));
        d.mensajes.responde(caso.respuesta);

        cursor.RowCommand(0, 101, 0);

        ASSERT_EQ(d.mensajes.claves(), std::vector<std::string>{"390E013"});
        EXPECT_EQ(d.mensajes.mostrados()[0].icono, ICONO_PREGUNTA);
        const auto listada = filaDe(cursor.ColumnAddress(0, 93));
        // Refusing undoes the typing as well: the listed row returns to code 100 and the document
        // does not become modified.
        if (caso.respuesta != BOTON_ACEPTAR) {
            EXPECT_EQ(doc.copia(), antes) << "nothing is stored";
            EXPECT_FALSE(doc.IsModified());
            EXPECT_EQ(listada, std::vector<unsigned char>(antes.begin() + static_cast<long>(fila(0)),
                                                          antes.begin() + static_cast<long>(fila(1))))
                << "the row is back as stored, holder included";
            continue;
        }
        auto esperada = tecleada;
        // The seven groups take 176 bytes each from offset 112, so they end at 112 + 7 * 176 =
        // 1344. In each one, bytes 40 to 151 and 168 to 175 are cleared while 0 to 39 and 152 to
        // 167 stay; for group 0 that clears 152 to 263 and 280 to 287.
        for (int g = 0; g < 7; ++g) {
            const std::size_t G = 112 + 176 * static_cast<std::size_t>(g);
            std::fill(esperada.begin() + static_cast<long>(G + 40), esperada.begin() + static_cast<long>(G + 152), 0);
            std::fill(esperada.begin() + static_cast<long>(G + 168), esperada.begin() + static_cast<long>(G + 176), 0);
        }
        std::fill(esperada.begin() + 1344, esperada.begin() + 1416, 0);
        std::fill(esperada.begin() + 1432, esperada.begin() + 1496, 0);
        // The activity figures go too, unlike with command 104. Bytes 64, 65, 66 and 80 lie inside
        // this range, so their 255 has to be set after the fill.
        std::fill(esperada.begin() + 24, esperada.begin() + 112, 0);
        for (int b : {64, 65, 66, 80})
            esperada[static_cast<std::size_t>(b)] = 255;
        // Accepting the change also empties the holder, both in the list and in the stored row.
        esperada[0] = 0;
        EXPECT_EQ(listada, esperada);
        const unsigned char* guardada = doc.Bloque() + fila(0);
        EXPECT_EQ(std::vector<unsigned char>(guardada, guardada + TamanoFila), esperada) << "stored as reset";
        EXPECT_TRUE(doc.IsModified());
    }
}

// Command 104 changes the section row itself and then refreshes the list. The checks sit on both
// sides of each boundary, for example G + 39 kept and G + 40 cleared, so a range that is off by
// one byte fails.
TEST_F(ActividadesPagina205, TheResetWithoutQuestionWorksOnTheSectionRowAndListsItAgain)
{
    activa(1, 2, 100);
    RowCursorORD005A cursor(m_doc);

    cursor.RowCommand(1, 104, 0);

    EXPECT_TRUE(m_declaracion.mensajes.mostrados().empty());
    const auto f = seccion(1);
    for (int g = 0; g < 7; ++g) {
        const std::size_t G = 112 + 176 * static_cast<std::size_t>(g);
        EXPECT_EQ(leeImporte(f.data() + G + 144), 90.0) << "group " << g << " takes the row's days";
        EXPECT_EQ(f[G + 40], 0);
        EXPECT_EQ(f[G + 143], 0);
        EXPECT_EQ(f[G + 39], 7) << "type and texts stay";
        EXPECT_EQ(f[G + 152], 7) << "unit yields stay";
        EXPECT_EQ(f[G + 168], 0);
    }
    EXPECT_EQ(f[1344], 0);
    EXPECT_EQ(f[1416], 7);
    EXPECT_EQ(f[1432], 0);
    EXPECT_EQ(f[1496], 7) << "the tail part stays";
    EXPECT_EQ(f[64], 7) << "the activity figures stay";
    EXPECT_EQ(filaDe(cursor.ColumnAddress(1, 93)), f);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(ActividadesPagina205, DeletingARowWithTextOnlyChecksItsCode)
{
    activa(0, 2, 100);
    activa(1, 2, 300);
    // Row 1 is filled as well, so a delete that went ahead would show up in this copy.
    const auto antes = m_doc.copia();
    RowCursorORD005A cursor(m_doc);
    const std::int32_t otro = 200;
    std::memcpy(cursor.ColumnAddress(0, 1), &otro, sizeof otro);
    m_declaracion.mensajes.responde(BOTON_CANCELAR);

    cursor.RowCommand(0, 102, 0);

    EXPECT_EQ(m_declaracion.mensajes.claves(), std::vector<std::string>{"390E013"});
    EXPECT_EQ(m_doc.copia(), antes);
    EXPECT_EQ(filaDe(cursor.ColumnAddress(0, 93)), seccion(0)) << "restored";
}

// The amount at offset 24 decides the list: zero goes to the main one, a positive amount to the
// tail one. Both cursors read the same section.
TEST_F(ActividadesPagina205, PrintListingsSplitTheRowsByTheirAmount)
{
    activa(0, 2, 100, 0.0);
    activa(1, 2, 200, 0.0);
    activa(2, 2, 300, 1500.0);
    activa(3, 2, 400, 1500.0);
    RowCursorORD005A principal(m_doc);
    RowCursorORD005B cola(m_doc);

    principal.FilterByAmount();
    cola.FilterByAmount();

    EXPECT_EQ(principal.filasListadas(), 2);
    EXPECT_EQ(filaDe(principal.ColumnAddress(0, 93)), seccion(0));
    EXPECT_EQ(filaDe(principal.ColumnAddress(1, 93)), seccion(1));
    EXPECT_EQ(cola.filasListadas(), 2);
    EXPECT_EQ(filaDe(static_cast<unsigned char*>(cola.ColumnAddress(0, 89)) - 1496), seccion(2));
    EXPECT_EQ(filaDe(static_cast<unsigned char*>(cola.ColumnAddress(1, 89)) - 1496), seccion(3));
    EXPECT_EQ(cola.ColumnAddress(0, 4), nullptr) << "the tail list answers the tail columns only";

    // Each filter call rebuilds its list from the section, so the changed amount counts without a
    // new cursor: row 3 leaves the tail list and does not join the main one.
    m_doc.ponImporte(fila(3) + 24, -5.0);
    principal.FilterByAmount();
    cola.FilterByAmount();
    EXPECT_EQ(principal.filasListadas(), 2);
    EXPECT_EQ(cola.filasListadas(), 1) << "a negative amount is listed by neither";
}

TEST_F(ActividadesPagina205, PrintListingsOfOnePersonKeepThePlaceOfCommonRows)
{
    activa(0, 1, 100, 0.0);  // common
    activa(1, 2, 200, 0.0);
    activa(2, 3, 300, 0.0);  // spouse
    activa(3, 2, 400, 700.0);
    // The tail part has its own holder byte at 1496. Row 1 gets 3 there and is still listed by the
    // main cursor for person 2, which therefore goes by byte 0.
    m_doc.en(fila(3))[1496] = 2;
    m_doc.en(fila(1))[1496] = 3;
    RowCursorORD005A principal(m_doc);
    RowCursorORD005B cola(m_doc);

    principal.FilterByHolder(2);
    cola.FilterByHolder(2);

    // Row 0 is common and leaves an empty place, row 1 belongs to person 2, row 2 to the spouse,
    // and row 3 has an amount and so goes to the tail list: two places in all.
    EXPECT_EQ(principal.filasListadas(), 2);
    EXPECT_EQ(filaDe(principal.ColumnAddress(0, 93)), std::vector<unsigned char>(TamanoFila, 0)) << "common: empty";
    EXPECT_EQ(filaDe(principal.ColumnAddress(1, 93)), seccion(1));
    EXPECT_EQ(cola.filasListadas(), 1);
    EXPECT_EQ(filaDe(static_cast<unsigned char*>(cola.ColumnAddress(0, 89)) - 1496), seccion(3));
}

// Row 1 has text in every case, yet CanScroll(0) follows the text of row 2. A 7 in the third
// position counts and one in the first does not; a leading NUL makes the field empty even with a Z
// later on.
TEST_F(ActividadesPagina205, ARowCountsAsInUseByTheActivityTextOfTheRowAfterIt)
{
    struct {
        const char* texto;  ///< activity text of row 2
        int puede;
    } const casos[] = {{"  7    ", 1}, {"7      ", 0}, {"\0\0\0\0Z  ", 0}, {"Z\0\0Z   ", 1}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.texto + 1);
        Declaracion d;
        std::memcpy(d.doc.en(fila(1)) + 1, "ABCDE  ", 7);
        std::memcpy(d.doc.en(fila(2)) + 1, caso.texto, 7);
        RowCursorORD005A cursor(d.doc);

        EXPECT_EQ(cursor.CanScroll(0), caso.puede);
    }
}

// Position 0 is never examined as a character, so "A    " gives 0 and n = 1 leaves nothing to look
// at. A text shorter than n is searched up to its own length, as "ab" with 5 shows.
TEST(HayAlfanumerico, LooksAtPositionsNMinusOneDownToOne)
{
    struct {
        std::string_view texto;
        int n;
        int campo;      ///< as a fixed-width field
        int terminado;  ///< as a terminated text
    } const casos[] = {
        {"A    ", 5, 0, 0},
        {" A   ", 5, 1, 1},
        {"    9", 5, 1, 1},
        {"    9", 4, 0, 0},
        {"", 5, 0, 0},
        {"-.,;:", 5, 0, 0},
        {"ab", 5, 1, 1},
        {std::string_view("A\0\0\0"
                          "9",
                          5),
         5, 1, 0},
        {std::string_view("\0"
                          "ABCD",
                          5),
         5, 0, 0},
        {"xY", 1, 0, 0},
    };
    for (const auto& c : casos) {
        // The copy keeps embedded NULs and adds a terminator, so both overloads get the same
        // bytes. They part on A, three NULs and 9: the field form reaches the 9 at position 4, the
        // terminated form stops after the A.
        const std::string texto(c.texto);
        EXPECT_EQ(HayAlfanumerico(c.texto, c.n), c.campo) << '"' << texto << "\" " << c.n;
        EXPECT_EQ(HayAlfanumerico(texto.c_str(), c.n), c.terminado) << '"' << texto << "\" " << c.n;
    }
    EXPECT_EQ(HayAlfanumerico(static_cast<const char*>(nullptr), 5), 0);
}

}  // namespace
