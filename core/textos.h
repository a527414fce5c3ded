#pragma once

#include <string>
#include <string_view>

/// Number and text helpers. Texts are Windows-1252.

/// Rounds half away from zero to `decimales` decimals, on the value's 18-digit decimal text.
double RedondeaDecimales(double valor, int decimales);
/// The first `n` characters (at most 255) read as an integer.
int EnteroDeTexto(const char* texto, int n);
/// The text after its first 6 characters, without '.'.
std::string ExtraeSinPuntos(const std::string& texto);
/// A new, empty, unique private file (mode 0600) named with `prefijo`, in the private temporary
/// folder (`carpeta` is used only when no private folder can be made). The caller removes it.
/// "" when no file can be made.
std::string UneRuta(const std::string& carpeta, const std::string& prefijo);
/// `destino` gets the characters of `texto` up to `n` or the first 0 byte.
void CopiaCampoFijo(const char* texto, int n, std::string* destino);
/// Cuts the trailing blanks of a terminated text in place.
void QuitaBlancosFinales(char* texto);
/// Moves every blank of a terminated text to its end, keeping the order of the rest. Returns 1.
int CompactaBlancos(char* texto);
/// 1 when each of the first `n` characters (n < 0: all) is a digit, '.' or ','.
int EsNumerico(const char* texto, int n);
/// 1 when the first `n` characters (n < 0: all), up to a 0 byte, are blanks or there are none.
int EstaEnBlanco(const char* texto, int n);
int EsBlanco(char c);
int NoEsBlanco(char c);
/// 1 when the text holds nothing but blanks.
int SoloBlancos(const char* texto);
/// 1 when every character is a decimal digit or a blank.
int SoloDigitosYBlancos(const char* texto);
/// 1 when one of the characters at positions n - 1 down to 1 is an ASCII letter or digit; 0 for a
/// null or empty text (a zero byte first). Position 0 is never looked at. A terminated text is read
/// up to its terminator.
int HayAlfanumerico(const char* texto, int n);
/// The same over a fixed-width field, which may hold zero bytes: never reads past its end.
int HayAlfanumerico(std::string_view campo, int n);
/// One-letter code of the operating system for print jobs: always 'T' here (the NT family's letter,
/// the closest to a current multi-user system).
char DameVersionWindows();
