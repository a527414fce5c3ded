#pragma once

#include <string>
#include <string_view>

// Windows-1252 <-> UTF-8 for pradel's stored texts. Texts inside the program are
// Windows-1252 bytes; SQLite holds UTF-8.
namespace pradel {

std::string Utf8De1252(std::string_view texto);
// Characters without a Windows-1252 code become '?'.
std::string De1252Utf8(std::string_view texto);
// Key used by the NVES collation: lower case, Spanish accents folded.
std::string ClavePlegada(std::string_view texto1252);

}  // namespace pradel
