#pragma once

#include <cstdint>
#include <span>
#include <string_view>

/// Compresses one piece of text into `salida` (zlib, a fixed level, so the same piece always gives
/// the same bytes). Returns the number of bytes written at the start of `salida` (1 or more); a
/// number above `salida.size()` when a buffer of that many bytes is needed (nothing written: call
/// again with a buffer that long); 0 or less on failure (an empty piece, or a result that does not
/// fit the 16-bit count).
std::int16_t Comprimir(std::string_view pieza, std::span<unsigned char> salida);
