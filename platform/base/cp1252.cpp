/*
 * Converts text byte by byte through code points, with one table serving both directions. Only
 * 0x80-0x9F need the table; the other bytes equal their code points. Decoding UTF-8 never stops on
 * bad input: it puts the substitute and carries on.
 */
#include <platform/base/cp1252.h>

namespace cp1252 {
namespace {

// 0x80-0x9F; the five unassigned bytes map to the C1 control of the same value.
constexpr char32_t kAltos[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The lead byte carries the length and the top bits, and each later byte six more: 0x20AC gives E2
// 82 AC.
void anadeUtf8(std::string& s, char32_t c)
{
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

// The table is searched by value and the index gives the byte: 0x0160 is at index 10, so 0x8A.
// Code point 0x80 is not in the table and gives -1.
int byteDe(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (kAltos[i] == c)
            return 0x80 + i;
    return -1;
}

char32_t puntoDeCodigo(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kAltos[byte - 0x80];
    return byte;
}

std::string aUtf8(std::string_view texto1252)
{
    std::string r;
    r.reserve(texto1252.size() + 8);
    for (unsigned char b : texto1252)
        anadeUtf8(r, puntoDeCodigo(b));
    return r;
}

std::string desdeUtf8(std::string_view s, char sustituto)
{
    std::string r;
    r.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        char32_t c = 0;
        int extra = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            extra = 3;
        } else {
            r += sustituto;
            ++i;
            continue;
        }
        bool valido = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                valido = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        if (!valido) {
            r += sustituto;
            ++i;
            continue;
        }
        // The whole sequence is passed over first, so a well-formed character without a byte here
        // costs one substitute, not one for each of its bytes.
        i += extra + 1;
        const int byte = byteDe(c);
        r += byte < 0 ? sustituto : static_cast<char>(byte);
    }
    return r;
}

}  // namespace cp1252
