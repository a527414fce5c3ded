#pragma once

#include <string>

/// Whether `texto` has a letter (a text without one, a number or a sign, is the same in every
/// language).
bool TieneLetras(const std::string& texto);

/// Whether `texto`, the same in Castellano and in language `idioma` (c, g, v), is so on purpose: a
/// name, a code, an abbreviation or a word both languages write alike.
bool IgualAProposito(char idioma, const std::string& texto);
