/*
 * Converts text between Windows-1252 and UTF-8, and folds Windows-1252 text into a key that
 * ignores case and most accents.
 */
#include <portfolio/texto1252.h>

#include <platform/base/cp1252.h>

namespace pradel {

std::string Utf8De1252(std::string_view texto) { return cp1252::aUtf8(texto); }

std::string De1252Utf8(std::string_view texto) { return cp1252::desdeUtf8(texto); }

std::string ClavePlegada(std::string_view texto)
{
    std::string s;
    s.reserve(texto.size());
    // The bytes must be unsigned, or accented letters could be negative and miss the ranges below.
    for (unsigned char c : texto) {
        char r;
        if (c >= 'A' && c <= 'Z')
            r = static_cast<char>(c + 32);
        else if ((c >= 0xC0 && c <= 0xC5) || (c >= 0xE0 && c <= 0xE5))
            r = 'a';
        else if (c == 0xC7 || c == 0xE7)
            r = 'c';
        else if ((c >= 0xC8 && c <= 0xCB) || (c >= 0xE8 && c <= 0xEB))
            r = 'e';
        else if ((c >= 0xCC && c <= 0xCF) || (c >= 0xEC && c <= 0xEF))
            r = 'i';
        else if ((c >= 0xD2 && c <= 0xD6) || (c >= 0xF2 && c <= 0xF6))
            r = 'o';
        else if ((c >= 0xD9 && c <= 0xDC) || (c >= 0xF9 && c <= 0xFC))
            r = 'u';
        else if (c == 0xD1)
            r = static_cast<char>(0xF1);  // ñ stays a letter of its own
        else
            r = static_cast<char>(c);
        // One byte goes out per byte read, so "Ñandú" becomes "ñandu"; bytes outside the ranges
        // pass unchanged.
        s += r;
    }
    return s;
}

}  // namespace pradel
