#pragma once

// Internal routines of the income-tax steps of sections A to H.

#include <calc/comun.h>

#include <cstddef>

/// Decimal value of a text field of `ancho` characters: leading blanks, then digits up to the
/// first other character; no digits give 0.
int valorTexto(const void* rec, std::size_t off, int ancho);

/// Each slot raised to at least `minimo`.
VectorMiembros elevaVector(VectorMiembros v, double minimo = 0.0);

/// Increasing scale of the reduction for employment, piecewise linear in the staff quantity.
double EscalaCreciente(double x);

/// Writes the common yield index of a group into a 6-character field: the index with a
/// decimal comma when every non-zero value agrees, "VARIOS" when two differ, six 0 bytes when
/// there is none. `valores` is the list of indices; a negative value ends it.
void TextoValorComun(char* texto, const double* valores, std::size_t cuantos);

/// Holding-period coefficient from acquisition to transfer (0 when a date is blank or the
/// years cannot be counted).
double coeficientePermanencia(const char* adquisicion, const char* transmision);
/// Started years from one date to another (0 when they cannot be counted).
int aniosIniciados(const char* desde, const char* hasta);
/// Update coefficient of an acquisition date (1.898 before 1984, 1.000 for 2000).
double CoeficienteFechaAdquisicion(const char* fecha);
/// Update coefficient by the year of a date (1.059 for 1994 and before, 1.000 for 2000).
double CoeficienteAnio(const char* fecha);
