/*
 * Declares constant section layouts under shared names, so that page code can pick a section
 * without knowing its offsets or column tables. A namespace-scope const is private to its source
 * file by default, so the defining file must see these extern declarations for other files to
 * link. The column spans inside a definition own nothing, so the tables behind them must live as
 * long as the definition.
 */
#pragma once

#include <views/definicioncursor.h>

// The repeated-entry sections of the income-tax pages 203, 204 and 207 to 210, one definition per
// row cursor of those pages. A page builds its cursor as
// `SectionRowCursor(documento, RowCursorORD003A)`.

extern const DefinicionCursor RowCursorORD003A;
extern const DefinicionCursor RowCursorORD003B;
extern const DefinicionCursor RowCursorORD003C;
extern const DefinicionCursor RowCursorORD003D;
extern const DefinicionCursor RowCursorORD003E;
extern const DefinicionCursor RowCursorORD003F;
extern const DefinicionCursor RowCursorORD004A;
extern const DefinicionCursor RowCursorORD004B;
extern const DefinicionCursor RowCursorORD004C;
extern const DefinicionCursor RowCursorORD004D;
extern const DefinicionCursor RowCursorORD004E;
extern const DefinicionCursor RowCursorORD004F;
// The activity cursors ORD005A and ORD005B are declared in filasactividad.h, as
// FilasActividadPrincipal and FilasActividadCola.
extern const DefinicionCursor RowCursorORD007A;
extern const DefinicionCursor RowCursorORD007B;
extern const DefinicionCursor RowCursorORD007C;
extern const DefinicionCursor RowCursorORD007D;
extern const DefinicionCursor RowCursorORD008A;
extern const DefinicionCursor RowCursorORD008B;
extern const DefinicionCursor RowCursorORD009A;
extern const DefinicionCursor RowCursorORD009B;
extern const DefinicionCursor RowCursorORD009C;
extern const DefinicionCursor RowCursorORD009D;
extern const DefinicionCursor RowCursorORD009E;
extern const DefinicionCursor RowCursorORD009F;
extern const DefinicionCursor RowCursorORD010A;
extern const DefinicionCursor RowCursorORD010B;
extern const DefinicionCursor RowCursorORD010C;
extern const DefinicionCursor RowCursorORD010D;
