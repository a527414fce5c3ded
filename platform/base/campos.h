#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Fixed-width, blank-padded text fields as stored in data blocks and files.
namespace campos {

/// Writes `texto` into `destino[0..ancho)`, cut to the width and padded with blanks. No terminating zero.
void pon(char* destino, std::size_t ancho, std::string_view texto);

/// Reads a field of `ancho` bytes, stopping at a zero byte, without trailing blanks.
std::string lee(const char* origen, std::size_t ancho);

/// A field is blank when its first byte is zero or a blank.
bool esBlanco(const char* origen);

/// Right-trims blanks (and zero bytes) of a text.
std::string recorta(std::string_view texto);

/// Pads or cuts `texto` to exactly `ancho` characters.
std::string ajusta(std::string_view texto, std::size_t ancho);

}  // namespace campos
