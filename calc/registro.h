#pragma once

// Pieces shared by the layouts of the two data blocks (<calc/bloquedatos100.h> and
// <calc/bloquedatos714.h>): where a record lies, and the units that records are made of.

#include <cstddef>

/// Where a record lies inside its data block.
struct Registro {
    std::size_t offset;  ///< bytes from the block's start
    std::size_t tamano;  ///< bytes

    /// Block offset of the field that lies `campo` bytes into the record.
    constexpr std::size_t en(std::size_t campo) const { return offset + campo; }
    /// Block offset of the first byte after the record.
    constexpr std::size_t fin() const { return offset + tamano; }
};

/// True when `siguiente` starts where `anterior` ends.
constexpr bool contiguos(const Registro& anterior, const Registro& siguiente)
{
    return anterior.fin() == siguiente.offset;
}

/// A fixed-width field: where it starts in its record and how many bytes it takes.
struct Campo {
    std::size_t offset;
    std::size_t ancho;
};

/// Offset of the field of person `p` (1 family unit, 2 declarant, 3 spouse, 4 child 1,
/// 5 child 2) in an array of fields of `ancho` bytes whose first (person 1) is at `primero`.
constexpr std::size_t dePersona(std::size_t primero, std::size_t ancho, int p)
{
    return primero + ancho * static_cast<std::size_t>(p - 1);
}

// Widths of the texts that both blocks hold.
inline constexpr std::size_t AnchoNif = 9;
inline constexpr std::size_t AnchoFecha = 8;  ///< DDMMYYYY
inline constexpr std::size_t AnchoAnio = 4;
/// Where the year (4 characters) lies inside a DDMMYYYY date.
inline constexpr std::size_t AnioEnFecha = 4;

/// A record and its name, for lists of a block's records.
struct RegistroNombrado {
    const char* nombre;
    Registro posicion;
};

/// True when each record of the list starts where the one before it ends.
template <std::size_t N>
constexpr bool seSiguen(const RegistroNombrado (&registros)[N])
{
    for (std::size_t i = 1; i < N; ++i)
        if (!contiguos(registros[i - 1].posicion, registros[i].posicion))
            return false;
    return true;
}

/// An amount: one little-endian double.
inline constexpr std::size_t TamanoImporte = 8;

/// A member vector (VectorMiembros): five amounts, slot 0 the family unit, 1 declarant,
/// 2 spouse, 3 child 1, 4 child 2.
inline constexpr std::size_t TamanoVectorMiembros = 40;
inline constexpr int SlotsVectorMiembros = 5;

/// Offset of slot `s` of the member vector that starts at `vector`.
constexpr std::size_t slotVector(std::size_t vector, int s)
{
    return vector + TamanoImporte * static_cast<std::size_t>(s);
}

/// Offset of the `i`-th of a run of equal items of `tamano` bytes that starts at `primero`.
constexpr std::size_t elemento(std::size_t primero, int i, std::size_t tamano)
{
    return primero + tamano * static_cast<std::size_t>(i);
}

/// The commonest row of the income-tax records: member code byte, 7 padding bytes, amount.
namespace FilaMiembro {
inline constexpr std::size_t Tamano = 16;
inline constexpr std::size_t Codigo = 0;   ///< byte: 1 common, 2 declarant, 3 spouse, 4-5 children
inline constexpr std::size_t Importe = 8;  ///< double
}  // namespace FilaMiembro
