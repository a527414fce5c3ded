// What the section cursors do beyond the common table: choice flags, the row check, deletes in a
// later window, the base commands, and cursors of different declarations.

#include "documentofilas.h"

#include <views/cursoressecciones.h>
#include <views/rowcursorord005b.h>
#include <views/sectionrowcursor.h>

#include <calc/bloquedatos100.h>

#include <core/c714doc.h>
#include <core/cmensajedlg.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs section cursors over in-memory declarations and compares the places where a row is held:
// the block, the cursor's window and the memory that ColumnAddress returns. A test seeds rows
// straight into the block, builds a cursor on it, scrolls or issues numbered row commands, then
// checks block bytes, column values and the messages shown. After a Scroll, window rows and
// section rows differ, so a window row stands for the section row at its index plus
// primeraVisible().
TEST(SectionRowCursor, ChoiceFlagsFollowTheChosenByteOnReload)
{
    struct {
        const DefinicionCursor& cursor;
        std::size_t byte;  ///< the chosen byte in the row
        int columnaFlag1;
    } const cursores[] = {{RowCursorORD003B, 1, 1}, {RowCursorORD004E, 24, 1}, {RowCursorORD003E, 24, 3}};
    // The values run in this order on one cursor, so a stale flag would show: 1 gives 1,0, then 2
    // must give 0,1, and 3 must clear both.
    const struct {
        unsigned char valor;
        int flag1, flag2;
    } valores[] = {{1, 1, 0}, {2, 0, 1}, {3, 0, 0}, {0, 0, 0}};
    for (const auto& c : cursores) {
        Declaracion d;
        SectionRowCursor cursor(d.doc, c.cursor);
        for (const auto& v : valores) {
            SCOPED_TRACE(std::string(c.cursor.nombre) + " " + std::to_string(v.valor));
            // The page writes the choice into the section row, then reloads.
            d.doc.en(cursor.SectionRowOffset(0))[c.byte] = v.valor;

            cursor.RowCommand(0, 502, 0);

            EXPECT_EQ(*static_cast<int*>(cursor.ColumnAddress(0, c.columnaFlag1)), v.flag1);
            EXPECT_EQ(*static_cast<int*>(cursor.ColumnAddress(0, c.columnaFlag1 + 1)), v.flag2);
        }
    }
}

TEST(SectionRowCursor, TheRowCheckWarnsWhenTheAmountExceedsItsBound)
{
    // A row passes while Importe does not exceed Tope: 100.0 against 100.0 passes, 100.5 fails, a
    // negative amount passes, and a bound of 0.0 still rejects 1.0. RowCursorORD009A accepts 9.0
    // over 1.0, so this bound does not apply to it.
    const struct {
        const DefinicionCursor& cursor;
        double tope, importe;
        int resultado;
    } casos[] = {
        {RowCursorORD009C, 100.0, 100.0, 1}, {RowCursorORD009C, 100.0, 100.5, 0}, {RowCursorORD009E, 0.0, 1.0, 0},
        {RowCursorORD009F, 50.0, -1.0, 1},   {RowCursorORD009F, 50.0, 51.0, 0},   {RowCursorORD009A, 1.0, 9.0, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.cursor.nombre) + " " + std::to_string(c.importe));
        Declaracion d;
        const std::size_t f = c.cursor.filaEnBloque(1);
        d.doc.en(f)[DatosApartadoG2::Codigo] = 2;
        d.doc.ponImporte(f + DatosApartadoG2::Tope, c.tope);
        d.doc.ponImporte(f + DatosApartadoG2::Importe, c.importe);
        SectionRowCursor cursor(d.doc, c.cursor);
        // The fixture fills section row 1, so one scroll is needed to bring it to window row 0,
        // the row checked below.
        cursor.Scroll(0);

        EXPECT_EQ(cursor.CheckRow(0), c.resultado);

        if (c.resultado == 1) {
            EXPECT_TRUE(d.mensajes.mostrados().empty());
        } else {
            ASSERT_EQ(d.mensajes.claves(), std::vector<std::string>{"100R174"});
            EXPECT_EQ(d.mensajes.mostrados()[0].icono, ICONO_INFORMACION);
        }
    }
}

TEST(SectionRowCursor, DeletingInTheSecondWindowMovesOnlyTheLaterRowsUp)
{
    Declaracion d;
    for (int j = 0; j < 16; ++j) {
        unsigned char* f = d.doc.en(RowCursorORD008A.filaEnBloque(j));
        f[0] = 2;
        d.doc.ponImporte(RowCursorORD008A.filaEnBloque(j) + DatosApartadoG1::General, 100.0 * j);
    }
    SectionRowCursor cursor(d.doc, RowCursorORD008A);
    // Eight scrolls put section row 8 at window row 0, so a delete that took the window index for
    // a section row would remove row 0 instead.
    for (int i = 0; i < 8; ++i)
        cursor.Scroll(0);
    ASSERT_EQ(cursor.primeraVisible(), 8);

    cursor.RowCommand(0, 6, 0);

    for (int j = 0; j < 16; ++j) {
        // Rows 0 to 7 keep 100*j, rows 8 to 14 take the amount of the next row (row 8 goes from
        // 800 to 900), and row 15 is emptied because nothing follows it.
        const double esperado = j < 8 ? 100.0 * j : j < 15 ? 100.0 * (j + 1) : 0.0;
        EXPECT_EQ(d.doc.importe(RowCursorORD008A.filaEnBloque(j) + DatosApartadoG1::General), esperado) << j;
    }
    EXPECT_EQ(d.doc.en(RowCursorORD008A.filaEnBloque(15))[0], 0);
    EXPECT_EQ(leeImporte(cursor.ColumnAddress(0, 2)), 900.0) << "the window shows the row that came up";
}

TEST(ScrollingRowCursor, BaseCommandsRefuseARowWithoutHolder)
{
    Declaracion d;
    const std::size_t cola = DatosApartadoE4::EntidadCodigo;
    // Only section row 1 gets a holder in its tail part; row 0 stays without one and is the row
    // refused below.
    d.doc.en(DatosApartadoE4::Posicion.en(DatosApartadoE4::fila(1)))[cola] = 2;
    const auto antes = d.doc.copia();
    RowCursorORD005B cursor(d.doc);

    EXPECT_EQ(cursor.RowCommand(0, 2, 0), -1);
    EXPECT_EQ(d.mensajes.claves(), std::vector<std::string>{"WIN045"});
    EXPECT_EQ(d.mensajes.mostrados()[0].icono, ICONO_AVISO);
    EXPECT_EQ(cursor.RowCommand(5, 2, 0), -1) << "a row outside the list";
    EXPECT_EQ(cursor.AddRow(0), 0);
    EXPECT_EQ(cursor.RowCommand(0, 1, 0), 0) << "an empty row is removed from the list only";
    EXPECT_EQ(d.doc.copia(), antes);

    *static_cast<unsigned char*>(cursor.ColumnAddress(1, 90)) = 0x33;
    EXPECT_EQ(cursor.RowCommand(1, 2, 0), 0) << "store";
    // Command 2 copies the listed row into the section, so the byte written through column 90 has
    // to appear here.
    EXPECT_EQ(d.doc.en(DatosApartadoE4::Posicion.en(DatosApartadoE4::fila(1)))[DatosApartadoE4::EntidadPorcentaje],
              0x33);
}

TEST(SectionRowCursor, CursorsOfTwoDeclarationsShareNothing)
{
    Declaracion a;
    Declaracion b;
    for (Declaracion* d : {&a, &b})
        for (int j = 0; j < 15; ++j)
            d->doc.en(RowCursorORD009D.filaEnBloque(j))[0] = 2;
    const auto antesB = b.doc.copia();
    SectionRowCursor enA(a.doc, RowCursorORD009D);
    SectionRowCursor enB(b.doc, RowCursorORD009D);

    enA.Scroll(0);
    *static_cast<unsigned char*>(enA.ColumnAddress(0, 16)) = 'X';
    // Window row 0 of enA is section row 1 by now, so the stored 'X' must land there, and in the
    // block of a alone.
    enA.RowCommand(0, 11, 0);

    EXPECT_EQ(enB.primeraVisible(), 0);
    EXPECT_EQ(*static_cast<unsigned char*>(enB.ColumnAddress(1, 16)), 0);
    EXPECT_EQ(b.doc.copia(), antesB);
    EXPECT_EQ(a.doc.en(RowCursorORD009D.filaEnBloque(1))[1], 'X');
}

TEST(SectionRowCursor, ASectionOutsideTheBlockIsNeitherReadNorWritten)
{
    Declaracion d;
    // RowCursorORD009D has no section in this document's block. ColumnAddress must still return
    // writable memory, because the test writes through it before both commands.
    C714Doc patrimonio(d.contexto);
    const std::vector<unsigned char> antes(patrimonio.Bloque(), patrimonio.Bloque() + patrimonio.TamanioBloque());
    SectionRowCursor cursor(patrimonio, RowCursorORD009D);

    EXPECT_EQ(cursor.HasSection(), 0);
    EXPECT_EQ(cursor.filasListadas(), 0);
    *static_cast<unsigned char*>(cursor.ColumnAddress(0, 15)) = 2;
    cursor.RowCommand(0, 11, 0);
    cursor.RowCommand(0, 12, 0);
    EXPECT_EQ(std::vector<unsigned char>(patrimonio.Bloque(), patrimonio.Bloque() + patrimonio.TamanioBloque()), antes);
}

}  // namespace
