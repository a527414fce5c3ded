/*
 * Compresses into a scratch buffer of zlib's worst-case size, so the caller's span is touched only
 * once the result is known to fit.
 */
#include <platform/codes/comprimir.h>

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <vector>

std::int16_t Comprimir(std::string_view pieza, std::span<unsigned char> salida)
{
    if (pieza.empty())
        return 0;
    std::vector<unsigned char> trabajo(compressBound(uLong(pieza.size())));
    uLongf escritos = uLongf(trabajo.size());
    if (compress2(trabajo.data(), &escritos, reinterpret_cast<const Bytef*>(pieza.data()), uLong(pieza.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return 0;
    // Checked before the casts below: a count of 32768 would not survive the 16-bit return value.
    if (escritos > uLongf(std::numeric_limits<std::int16_t>::max()))
        return 0;
    if (escritos > salida.size())
        return std::int16_t(escritos);
    std::copy_n(trabajo.begin(), escritos, salida.begin());
    return std::int16_t(escritos);
}
