#pragma once

#include <string>

/// Dates are 8-character texts DDMMYYYY (Windows-1252, blank when not filled).
/// Leap years: divisible by 4 and not by 100, or 2000.

/// Tax year of the declarations.
constexpr int ANIO_FISCAL = 2000;

/// Day, month and year of a date of 6 or more characters ("19" before a 2-digit year). 1 or 0.
int SeparaFecha(const std::string& fecha, int* dia, int* mes, int* anio);
/// Day, month and year of exactly 8 characters. 1 or 0.
int SeparaFechaDDMMAAAA(const std::string& texto, int* dia, int* mes, int* anio);
/// 1 when the 8 characters split and form a date (year 0 or more).
int EsFechaTextoValida(const std::string& texto);
/// 1 for a real date from 1881 on, an empty date or an all-zero date.
int EsFechaCorrecta(const std::string& fecha);
/// 1 for a non-numeric text or a date from 1900 to the tax year.
int ValidaFecha(const std::string& fecha);
int ValidaFechaMinima(const std::string& fecha, const std::string& minima, int estricta);
int ValidaFechaMaxima(const std::string& fecha, const std::string& maxima, int estricta);
int ValidaFechaEntre(const std::string& fecha, const std::string& minima, const std::string& maxima, int estricta);
/// Judges the first 8 (formato 1) or 6 characters of `fecha` against the bounds given (empty = none).
int ValidaFechaRango(const char* fecha, const std::string& minima, const std::string& maxima, int formato,
                     int estricta);

/// -2 when either is not a valid date; else -1, 0 or 1.
int ComparaFechasTexto(const std::string& a, const std::string& b);
/// Days from a to b; -1 when either is invalid or a is later than b.
int DiasEntreFechasTexto(const std::string& a, const std::string& b);
/// Whole years from a to b and whether they are not exact: -1 when a's year is after b's,
/// 0 when both years are equal (anios = 0), otherwise 1.
int DameAnosEntreFechas(const std::string& a, const std::string& b, int* anios, int* noExacto);

/// Two-digit number of a month name by its first three letters, "13" when none matches.
std::string NumeroDeMes(const std::string& nombre);
std::string NumeroDeMesCatalan(const std::string& nombre);
std::string NumeroDeMesGallego(const std::string& nombre);
/// Writes DDMMYYYY (not terminated) from a 16-character date with a month name.
void ConvierteFechaConMes(const char* origen, char* destino, char letraIdioma);
