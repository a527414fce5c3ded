#pragma once

#include <string>

class CContexto;

/// Largest amount the module lists show.
constexpr double IMPORTE_MAXIMO_LISTA = 999999999999.0;

/// An amount as the module lists show it: rounded to two decimals, "." between thousands, ","
/// before the decimals, trailing zeros of the decimals dropped (1234567.5 gives "1.234.567,5",
/// 1234 "1.234"); 0 gives the empty text. An amount beyond IMPORTE_MAXIMO_LISTA either way gives
/// the overflow mark "############" and, the first time in the run of `contexto`, the warning
/// "WIN032"; the amount itself is left alone.
std::string FormateaImporte(double valor, CContexto* contexto);

/// Pads an amount text for a 15-character column: a whole amount to 12 characters with three
/// blanks after it, one with decimals to 15, so that the units line up. Longer texts are kept.
void AlineaImporte(std::string& texto);

/// Regroups in place a whole number written blank-padded (as "%-10.0f" writes it): "." every three
/// digits, at most `maxSeparadores` times (negative: no limit), right-aligned in the same length.
/// Answers 0 and leaves the text when the grouped number does not fit; 1 otherwise (also for an
/// empty text or one longer than 80 characters, left as they are).
int AgrupaMiles(std::string& texto, int maxSeparadores);
