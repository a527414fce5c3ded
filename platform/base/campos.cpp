/*
 * Converts between strings and fixed-width fields padded with blanks; widths count bytes, and
 * leading blanks are kept.
 */
#include <platform/base/campos.h>

#include <algorithm>
#include <cstring>

namespace campos {

void pon(char* destino, std::size_t ancho, std::string_view texto)
{
    const std::size_t n = std::min(ancho, texto.size());
    std::memcpy(destino, texto.data(), n);
    // "AB" in a width of 4 becomes "AB" and two blanks; a text that fills the width leaves nothing
    // to pad.
    std::memset(destino + n, ' ', ancho - n);
}

std::string lee(const char* origen, std::size_t ancho)
{
    std::size_t n = 0;
    // The width is tested first, since a full field has no zero byte to stop at.
    while (n < ancho && origen[n] != '\0')
        ++n;
    return recorta(std::string_view(origen, n));
}

bool esBlanco(const char* origen) { return origen[0] == '\0' || origen[0] == ' '; }

std::string recorta(std::string_view texto)
{
    std::size_t n = texto.size();
    while (n > 0 && (texto[n - 1] == ' ' || texto[n - 1] == '\0'))
        --n;
    return std::string(texto.substr(0, n));
}

std::string ajusta(std::string_view texto, std::size_t ancho)
{
    std::string r(texto.substr(0, std::min(ancho, texto.size())));
    r.resize(ancho, ' ');
    return r;
}

}  // namespace campos
