#pragma once

// Regional deductions: clearing routines of the record DatosApartadoN. Internal to the library.

/// Number of the five entries of `codigos` equal to `codigo`.
int CuentaMiembrosConCodigo(const int codigos[5], int codigo);
/// Zeroes every field of one community in DatosApartadoN (results and input blocks); the
/// multiple-birth byte of community 11 and the padding bytes keep their values. Other codes
/// do nothing.
void LimpiaDeduccionesComunidad(void* datosApartadoN, int codigo);
/// Zeroes slot `slot` of each result vector of the community, leaving its input blocks.
void LimpiaMiembroComunidad(void* datosApartadoN, int codigo, int slot);

/// Days of the year lived by a person with the given date-of-death field (8 characters):
/// 366 when the field is blank; otherwise the days from 31 December 1999 to that date, at most
/// 366: 0 for 31 December 1999 itself, and -1 for an earlier date or one that is not a valid date
/// (thresholds prorated by -1 are then negative, and amounts prorated by it are floored at 0).
double DiasVividos(const void* datosPersonales, unsigned offFecha);
