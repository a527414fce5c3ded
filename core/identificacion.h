#pragma once

#include <cstddef>
#include <string>

/// Identity numbers, names and bank accounts. Texts are Windows-1252; no state, no messages.

/// Writes `origen` as a 9-character number into `destino` (10 bytes, terminated): capitals,
/// blanks moved to the end, right-justified with '0' fill, and "0X..." turned into "X0...".
char* NormalizaNif(const char* origen, char* destino);

/// Return code of a normalised 9-character number: 1 personal, 2 K/L/M, 3 X, 20/21/22 entity,
/// 0 nine digits starting with '0'; negative codes for every refusal.
int ValidaLetraNif(const char* nif);

/// NormalizaNif into `destino`, then ValidaLetraNif; -6 for a null argument.
int ValidaNif(const char* origen, char* destino);

/// Checks a 9-character field in place: accepted numbers are written back normalised.
/// `permiteEntidades` admits entity numbers. 1 accepted, 0 refused.
int NifPersonaValido(char* campo, int ancho, int permiteEntidades);
/// As NifPersonaValido, also accepting nine digits that start with '0' (code 0).
int DniPersonaValido(char* campo, int ancho, int permiteEntidades);
/// Checks an entity's number in a blank-padded field of `ancho` characters, in place: an entity's
/// number (codes 20 to 22) is written back normalised, anything else leaves the field blank. True
/// when it was an entity's number.
bool NifEntidadEnCampo(char* campo, std::size_t ancho);

/// 1 when `nombre` is acceptable for the holder of `nif`. With a record, first stores the name
/// blank-padded at `desplazamiento` over `ancho` characters.
int ValidaApellidosNombre(const char* nif, const char* nombre, char* registro, int desplazamiento, int ancho);

/// 1 for the characters allowed in names (and the terminating 0).
int EsLetraPermitida(char c);

/// 20-digit account: 0 valid, 1 all zero or wrong first control digit, 2 wrong second control digit.
int ValidaCuentaBancaria(const char* cuenta);

/// 1 for an empty code or a province code from "0" to "52".
int EsCodigoProvincia(const char* codigo);
