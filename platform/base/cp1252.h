#pragma once

#include <string>
#include <string_view>

/// Windows-1252 <-> UTF-8. Stored texts are Windows-1252; convert only at the screen and source boundaries.
namespace cp1252 {

std::string aUtf8(std::string_view texto1252);

/// Characters with no Windows-1252 form become `sustituto`.
std::string desdeUtf8(std::string_view textoUtf8, char sustituto = '?');

/// Code point of one Windows-1252 byte (0x81, 0x8D, 0x8F, 0x90, 0x9D map to themselves).
char32_t puntoDeCodigo(unsigned char byte);

/// Windows-1252 byte of a code point, -1 when it has none.
int byteDe(char32_t c);

}  // namespace cp1252
