#pragma once

#include <string>
#include <string_view>

/// Case and accent folding of texts, the one routine for the whole tree: database collations,
/// key searches, accent removal and upper-casing of Windows-1252 texts.
namespace pliegue {

enum class Caja {
    Igual,  ///< each letter keeps its case
    Mayusculas,
    Minusculas,
};

enum class Marcas {
    Ninguna,  ///< letters keep their marks
    Acentos,  ///< vowels lose grave, acute, circumflex and diaeresis (À Á Â Ä to A); Ã, Õ, Ñ, Ç, Ý keep theirs
    Todas,    ///< every Latin letter becomes its base letter (Ñ to N, Ç to C, Å and Æ to A, ß to S)
};

struct Opciones {
    Caja caja = Caja::Mayusculas;
    Marcas marcas = Marcas::Todas;
    /// With `Marcas::Todas`: Ñ and ñ keep their tilde, a letter of their own.
    bool enieAparte = false;
};

/// One character (a Unicode code point) folded.
char32_t pliega(char32_t c, const Opciones& opciones);

/// One Windows-1252 byte folded; a result with no Windows-1252 form leaves the byte as it was.
char pliega1252(char byte, const Opciones& opciones);
std::string pliega1252(std::string_view texto1252, const Opciones& opciones);

/// True for an upper-case letter (A-Z, À-Þ but ×, Š, Œ, Ž, Ÿ).
bool esMayuscula(char32_t c);

/// Compares two UTF-8 texts as sort keys: letters folded to upper case without their marks,
/// trailing blanks ignored. With `enieAparte` Ñ is a letter of its own, sorted between N and O;
/// otherwise it equals N. <0, 0, >0. Bytes that are not valid UTF-8 count as themselves.
int compara(std::string_view a, std::string_view b, bool enieAparte);

}  // namespace pliegue
