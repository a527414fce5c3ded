#include <portfolio/texto1252.h>

#include <cstdint>

namespace pradel {

namespace {

// Code points of 0x80-0x9F in Windows-1252; 0 where the code is unassigned.
constexpr char32_t kAltos[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t PuntoDe(unsigned char c)
{
    if (c >= 0x80 && c <= 0x9F)
        return kAltos[c - 0x80] ? kAltos[c - 0x80] : c;
    return c;
}

int ByteDe(char32_t p)
{
    if (p < 0x80 || (p >= 0xA0 && p <= 0xFF))
        return static_cast<int>(p);
    for (int i = 0; i < 32; ++i)
        if (kAltos[i] == p)
            return 0x80 + i;
    if (p >= 0x80 && p <= 0x9F) // unassigned codes round-trip as themselves
        return static_cast<int>(p);
    return -1;
}

void AnadeUtf8(std::string& s, char32_t p)
{
    if (p < 0x80) {
        s += static_cast<char>(p);
    } else if (p < 0x800) {
        s += static_cast<char>(0xC0 | (p >> 6));
        s += static_cast<char>(0x80 | (p & 0x3F));
    } else if (p < 0x10000) {
        s += static_cast<char>(0xE0 | (p >> 12));
        s += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (p & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (p >> 18));
        s += static_cast<char>(0x80 | ((p >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (p & 0x3F));
    }
}

} // namespace

std::string Utf8De1252(std::string_view texto)
{
    std::string s;
    s.reserve(texto.size() + 8);
    for (unsigned char c : texto)
        AnadeUtf8(s, PuntoDe(c));
    return s;
}

std::string De1252Utf8(std::string_view texto)
{
    std::string s;
    s.reserve(texto.size());
    size_t i = 0;
    while (i < texto.size()) {
        unsigned char c = static_cast<unsigned char>(texto[i]);
        char32_t p = 0;
        int n = 0;
        if (c < 0x80) {
            p = c;
            n = 0;
        } else if ((c & 0xE0) == 0xC0) {
            p = c & 0x1F;
            n = 1;
        } else if ((c & 0xF0) == 0xE0) {
            p = c & 0x0F;
            n = 2;
        } else if ((c & 0xF8) == 0xF0) {
            p = c & 0x07;
            n = 3;
        } else {
            s += '?';
            ++i;
            continue;
        }
        ++i;
        bool valido = true;
        for (int k = 0; k < n; ++k, ++i) {
            if (i >= texto.size() || (static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80) {
                valido = false;
                break;
            }
            p = (p << 6) | (static_cast<unsigned char>(texto[i]) & 0x3F);
        }
        int b = valido ? ByteDe(p) : -1;
        s += b < 0 ? '?' : static_cast<char>(b);
    }
    return s;
}

std::string ClavePlegada(std::string_view texto)
{
    std::string s;
    s.reserve(texto.size());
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
            r = static_cast<char>(0xF1); // ñ stays a letter of its own
        else
            r = static_cast<char>(c);
        s += r;
    }
    return s;
}

} // namespace pradel
