#pragma once

// The little-endian accessors for the fields of byte records (data blocks, their records and the
// blocks of the dialogs), shared by every layer: offsets in bytes from the record's start, values
// copied with memcpy, never through a cast.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "records are little-endian images read with memcpy");

inline double leeDouble(const void* rec, std::size_t off)
{
    double v;
    std::memcpy(&v, static_cast<const unsigned char*>(rec) + off, sizeof v);
    return v;
}
inline void escribeDouble(void* rec, std::size_t off, double v)
{
    std::memcpy(static_cast<unsigned char*>(rec) + off, &v, sizeof v);
}
/// 4-byte signed integer.
inline std::int32_t leeInt(const void* rec, std::size_t off)
{
    std::int32_t v;
    std::memcpy(&v, static_cast<const unsigned char*>(rec) + off, sizeof v);
    return v;
}
inline void escribeInt(void* rec, std::size_t off, std::int32_t v)
{
    std::memcpy(static_cast<unsigned char*>(rec) + off, &v, sizeof v);
}
/// 2-byte signed integer.
inline std::int16_t leeInt16(const void* rec, std::size_t off)
{
    std::int16_t v;
    std::memcpy(&v, static_cast<const unsigned char*>(rec) + off, sizeof v);
    return v;
}
inline void escribeInt16(void* rec, std::size_t off, std::int16_t v)
{
    std::memcpy(static_cast<unsigned char*>(rec) + off, &v, sizeof v);
}
/// One byte as 0..255 (member codes, yes/no bytes: 1, 0, 255 blank).
inline unsigned char leeByte(const void* rec, std::size_t off) { return static_cast<const unsigned char*>(rec)[off]; }
inline void escribeByte(void* rec, std::size_t off, unsigned char v) { static_cast<unsigned char*>(rec)[off] = v; }
/// One character of a text field.
inline char leeChar(const void* rec, std::size_t off)
{
    return static_cast<char>(static_cast<const unsigned char*>(rec)[off]);
}
inline void escribeChar(void* rec, std::size_t off, char c)
{
    static_cast<unsigned char*>(rec)[off] = static_cast<unsigned char>(c);
}
/// Address of a text field inside a record (fixed width, no terminator unless the field has one).
inline const char* textoEn(const void* rec, std::size_t off)
{
    return reinterpret_cast<const char*>(static_cast<const unsigned char*>(rec) + off);
}
/// Copies `ancho` characters of a field into `destino` and ends it with a 0 byte
/// (`destino` holds at least ancho + 1 characters).
inline void leeTexto(const void* rec, std::size_t off, std::size_t ancho, char* destino)
{
    std::memcpy(destino, static_cast<const unsigned char*>(rec) + off, ancho);
    destino[ancho] = '\0';
}
/// Writes `texto` into a field of `ancho` characters, blank-padded, without terminator.
inline void escribeTexto(void* rec, std::size_t off, std::size_t ancho, const char* texto)
{
    unsigned char* p = static_cast<unsigned char*>(rec) + off;
    std::size_t n = texto ? std::strlen(texto) : 0;
    if (n > ancho)
        n = ancho;
    std::memcpy(p, texto, n);
    std::memset(p + n, ' ', ancho - n);
}
/// Fills a field of `ancho` bytes with character `c` (blanks, zeros).
inline void rellenaTexto(void* rec, std::size_t off, std::size_t ancho, char c)
{
    std::memset(static_cast<unsigned char*>(rec) + off, static_cast<unsigned char>(c), ancho);
}
/// A fixed-width text field is blank when its first character is a 0 byte or a blank.
inline bool textoEnBlanco(const void* rec, std::size_t off)
{
    const char c = leeChar(rec, off);
    return c == '\0' || c == ' ';
}
