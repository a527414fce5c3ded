#pragma once

#include <views/definicioncursor.h>

// What the two cursors of the activity rows of page 205 share.

/// The four rows of `DatosApartadoE4`, two shown, with the columns of `RowCursorORD005A` or
/// `RowCursorORD005B`; the holder code of the row or of its tail part.
extern const DefinicionCursor FilasActividadPrincipal;
extern const DefinicionCursor FilasActividadCola;

/// The print listings' amount of a row.
double ImporteActividad(const unsigned char* fila);
/// Whether a row counts as in use for the forward test: its holder, or text in the activity of the
/// row after it (none after the last row).
bool ActividadEnUso(const unsigned char* fila, const unsigned char* siguiente, unsigned char titular);
