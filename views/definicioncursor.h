#pragma once

#include <calc/registro.h>

#include <climits>
#include <cstddef>
#include <span>

/// What one column of a row cursor addresses.
enum class DestinoColumna : unsigned char {
    Fila,       ///< a byte of the row
    Eleccion1,  ///< the cursor's first choice flag (an int)
    Eleccion2,  ///< the cursor's second choice flag (an int)
};

/// A run of `cuantas` columns from `columna`: column `columna + i` addresses byte
/// `offset + i * paso` of the row. `offsetOtraVista` replaces `offset` while the declaration shows
/// anything but the family unit (equal to `offset` for every column but a few).
struct ColumnaCursor {
    int columna;
    int cuantas;
    std::size_t offset;
    std::size_t offsetOtraVista;
    std::size_t paso;
    DestinoColumna destino;
};

constexpr ColumnaCursor columna(int c, std::size_t offset) { return {c, 1, offset, offset, 8, DestinoColumna::Fila}; }
/// `cuantas` columns from `c` over consecutive doubles (or items `paso` bytes apart).
constexpr ColumnaCursor serie(int c, int cuantas, std::size_t offset, std::size_t paso = 8)
{
    return {c, cuantas, offset, offset, paso, DestinoColumna::Fila};
}
constexpr ColumnaCursor eleccion(int c, DestinoColumna destino) { return {c, 1, 0, 0, 8, destino}; }
/// A column whose byte depends on the view: `unidad` in the family-unit view, `persona` otherwise.
constexpr ColumnaCursor segunVista(int c, std::size_t unidad, std::size_t persona)
{
    return {c, 1, unidad, persona, 8, DestinoColumna::Fila};
}

/// `cuantas` consecutive doubles from `offset` that a common row shows multiplied by `factor`.
struct MitadCursor {
    std::size_t offset;
    int cuantas;
    double factor = 0.5;
};

/// What the delete command does with a row that still has a holder.
enum class BorradoFila : unsigned char {
    Ninguno,          ///< the cursor has no delete command
    Siempre,          ///< the row is removed and the rows after it move up
    SoloVacias,       ///< only a row without holder is removed
    ConservaTitular,  ///< a row with holder is emptied but for its holder code, and not stored
};

/// Command number of a command the cursor does not have.
inline constexpr int SinOrden = INT_MIN;

/// One repeated-entry section of the income-tax block and how a cursor shows it: where its rows
/// lie, how many, how many the page shows at once, how the page's columns map onto a row, which
/// amounts a common row shows halved and the numbers of the row commands.
struct DefinicionCursor {
    const char* nombre;
    Registro registro;        ///< the record that holds the section
    std::size_t primeraFila;  ///< offset of row 0 in the record
    std::size_t tamanoFila;
    int capacidad;
    int filasVisibles;
    std::span<const ColumnaCursor> columnas;
    std::span<const MitadCursor> mitades;
    int ordenGuarda = SinOrden;
    int ordenBorra = SinOrden;
    BorradoFila borrado = BorradoFila::Ninguno;
    int ordenRecarga = SinOrden;
    /// Byte of the row that the two choice flags follow (flag 1: it is 1; flag 2: it is 2).
    bool conEleccion = false;
    std::size_t byteEleccion = 0;
    /// `CheckRow` compares the amount of a row with its bound (rows of the later G2 groups).
    bool compruebaFila = false;
    /// Byte that holds the row's holder code.
    std::size_t byteTitular = 0;

    /// Block offset of section row `fila`.
    constexpr std::size_t filaEnBloque(int fila) const
    {
        return registro.en(primeraFila) + tamanoFila * static_cast<std::size_t>(fila);
    }
    /// True when the whole section lies inside its record.
    constexpr bool cabeEnRegistro() const
    {
        return primeraFila + tamanoFila * static_cast<std::size_t>(capacidad) <= registro.tamano;
    }
};
