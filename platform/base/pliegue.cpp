/*
 * Folds letters one code point at a time: the mark goes first, through two parallel tables, and
 * the case is settled afterwards. The Windows-1252 functions turn a byte into its code point, fold
 * it and turn it back, so a text keeps its length. The comparison decodes UTF-8 and folds both
 * sides as it goes, without building folded copies. No function here keeps state between calls.
 */
#include <platform/base/pliegue.h>

#include <platform/base/cp1252.h>

#include <cstdint>

namespace pliegue {
namespace {

// À to ÿ: the base letter in upper case and the kind of mark: 'v' a vowel with grave, acute,
// circumflex or diaeresis; 'o' any other mark or a ligature; '-' not a letter (× and ÷).
constexpr char kBase[] =
    "AAAAAAACEEEEIIIIDNOOOOO-OUUUUYTS"
    "AAAAAAACEEEEIIIIDNOOOOO-OUUUUYTY";
// Indexed like kBase by code point less 0xC0, so the two must stay aligned: Ñ (0xD1) is entry 17
// in both, 'N' and 'o'.
constexpr char kMarca[] =
    "vvvovooovvvvvvvvoovvvov-ovvvvooo"
    "vvvovooovvvvvvvvoovvvov-ovvvvooo";

constexpr char32_t kEnieMayuscula = 0xD1;
constexpr char32_t kEnieMinuscula = 0xF1;

bool esMinuscula(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7) || c == 0x161 || c == 0x153 || c == 0x17E;
}

char32_t mayuscula(char32_t c)
{
    // ÿ (0xFF) stays out of the range because less 32 it would give ß (0xDF); ß itself has no
    // capital here and comes back unchanged.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 32;
    switch (c) {
        case 0xFF:
            return 0x178;
        case 0x161:
            return 0x160;
        case 0x153:
            return 0x152;
        case 0x17E:
            return 0x17D;
        default:
            return c;
    }
}

char32_t minuscula(char32_t c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 32;
    switch (c) {
        case 0x178:
            return 0xFF;
        case 0x160:
            return 0x161;
        case 0x152:
            return 0x153;
        case 0x17D:
            return 0x17E;
        default:
            return c;
    }
}

// Base letter (upper case) and mark kind of a marked Latin letter; 0 for anything else.
char32_t base(char32_t c, char& marca)
{
    if (c >= 0xC0 && c <= 0xFF && kMarca[c - 0xC0] != '-') {
        marca = kMarca[c - 0xC0];
        return static_cast<char32_t>(kBase[c - 0xC0]);
    }
    // The letters below lie outside the tables and count as 'o', so Marcas::Acentos leaves Š, Ž, Œ
    // and Ÿ as they are.
    marca = 'o';
    switch (c) {
        case 0x160:
        case 0x161:
            return 'S';
        case 0x17D:
        case 0x17E:
            return 'Z';
        case 0x152:
        case 0x153:
            return 'O';
        case 0x178:
            return 'Y';
        default:
            return 0;
    }
}

// Decodes one UTF-8 code point at s[i], advancing i; an invalid byte comes back as itself.
char32_t siguientePunto(std::string_view s, std::size_t& i)
{
    const unsigned char b = static_cast<unsigned char>(s[i]);
    const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    // ASCII, stray bytes and a sequence cut short by the end of the text use up one byte, so the
    // caller's loop always advances and nothing past the end is read.
    if (extra <= 0 || i + extra >= s.size()) {
        ++i;
        return b;
    }
    // The mask keeps the lead byte's payload bits: Ñ is C3 91, which gives 3, then 3 << 6 | 0x11 =
    // 0xD1.
    char32_t c = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) {
            ++i;
            return b;
        }
        c = (c << 6) | (t & 0x3F);
    }
    i += extra + 1;
    return c;
}

std::string_view sinBlancosFinales(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

}  // namespace

bool esMayuscula(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || c == 0x160 || c == 0x152 || c == 0x17D ||
           c == 0x178;
}

char32_t pliega(char32_t c, const Opciones& o)
{
    if (o.marcas != Marcas::Ninguna) {
        char marca = 0;
        const char32_t letra = base(c, marca);
        const bool quita =
            o.marcas == Marcas::Todas ? !(o.enieAparte && (c == kEnieMayuscula || c == kEnieMinuscula)) : marca == 'v';
        // The tables hold capitals, so a lower-case original is lowered again: with Caja::Igual é
        // becomes e, not E.
        if (letra != 0 && quita)
            c = esMinuscula(c) ? minuscula(letra) : letra;
    }
    switch (o.caja) {
        case Caja::Mayusculas:
            return mayuscula(c);
        case Caja::Minusculas:
            return minuscula(c);
        default:
            return c;
    }
}

char pliega1252(char byte, const Opciones& o)
{
    const char32_t c = pliega(cp1252::puntoDeCodigo(static_cast<unsigned char>(byte)), o);
    const int b = cp1252::byteDe(c);
    return b < 0 ? byte : static_cast<char>(b);
}

std::string pliega1252(std::string_view texto, const Opciones& o)
{
    std::string r(texto);
    for (char& c : r)
        c = pliega1252(c, o);
    return r;
}

int compara(std::string_view a, std::string_view b, bool enieAparte)
{
    a = sinBlancosFinales(a);
    b = sinBlancosFinales(b);
    const Opciones o{Caja::Mayusculas, Marcas::Todas, enieAparte};
    // Weights leave room for Ñ right after N.
    auto peso = [&](char32_t c) -> std::uint64_t {
        // Doubling opens a gap after each letter: N weighs 156, Ñ 157 and O 158. Folding has
        // already raised ñ to Ñ, so one test is enough.
        return c == kEnieMayuscula ? std::uint64_t{'N'} * 2 + 1 : std::uint64_t{c} * 2;
    };
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const std::uint64_t x = peso(pliega(siguientePunto(a, i), o));
        const std::uint64_t y = peso(pliega(siguientePunto(b, j), o));
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

}  // namespace pliegue
