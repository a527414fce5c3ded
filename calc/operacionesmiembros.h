#pragma once

// Slot-by-slot helpers over member vectors used by the base, quota, deduction and
// liquidation steps. Internal to the library.

#include <calc/comun.h>

#include <cstddef>

namespace om {

inline VectorMiembros suma(const VectorMiembros& a, const VectorMiembros& b)
{
    VectorMiembros r;
    for (int s = 0; s < 5; ++s)
        r[s] = a[s] + b[s];
    return r;
}

inline VectorMiembros resta(const VectorMiembros& a, const VectorMiembros& b)
{
    VectorMiembros r;
    for (int s = 0; s < 5; ++s)
        r[s] = a[s] - b[s];
    return r;
}

/// Each slot times c (CombinaVectoresMiembros with one coefficient).
inline VectorMiembros por(const VectorMiembros& a, double c)
{
    VectorMiembros r;
    for (int s = 0; s < 5; ++s)
        r[s] = c * a[s];
    return r;
}

/// Each slot at most the same slot of `cota` (LimitaVectorMiembros, capping mode).
inline void tope(VectorMiembros& v, const VectorMiembros& cota)
{
    for (int s = 0; s < 5; ++s)
        if (cota[s] < v[s])
            v[s] = cota[s];
}

/// Each slot at most `cota`.
inline void tope(VectorMiembros& v, double cota)
{
    for (int s = 0; s < 5; ++s)
        if (cota < v[s])
            v[s] = cota;
}

/// Each slot at least `cota` (LimitaVectorMiembros, flooring mode).
inline void suelo(VectorMiembros& v, double cota = 0.0)
{
    for (int s = 0; s < 5; ++s)
        if (cota > v[s])
            v[s] = cota;
}

/// Cap at `cota`, then floor at 0 ("bounded by").
inline void acota(VectorMiembros& v, const VectorMiembros& cota)
{
    tope(v, cota);
    suelo(v);
}

inline void redondea(VectorMiembros& v)
{
    for (int s = 0; s < 5; ++s)
        v[s] = Redondea(v[s]);
}

inline VectorMiembros constante(double x)
{
    VectorMiembros r;
    for (int s = 0; s < 5; ++s)
        r[s] = x;
    return r;
}

inline VectorMiembros minimo(const VectorMiembros& a, const VectorMiembros& b)
{
    VectorMiembros r;
    for (int s = 0; s < 5; ++s)
        r[s] = b[s] < a[s] ? b[s] : a[s];
    return r;
}

/// Adds to `v` the rows at the given offsets: member code at the row's first byte, the
/// amount at `offImporte` from the row.
inline void sumaFilas(VectorMiembros& v, const void* rec, const std::size_t* filas, std::size_t n,
                      std::size_t offImporte)
{
    for (std::size_t i = 0; i < n; ++i)
        SumaMiembro(v, 5, leeByte(rec, filas[i]), leeDouble(rec, filas[i] + offImporte));
}

/// Decimal value of a fixed-width text field: leading blanks skipped, digits up to the
/// first other character; a field without digits reads 0.
inline int enteroDeTexto(const void* rec, std::size_t off, int ancho) { return valorCampo(textoEn(rec, off), ancho); }

/// Copies a fixed 8-character date field into a terminated text for the date routines.
struct TextoFecha {
    char texto[9];
    TextoFecha(const void* rec, std::size_t off) { leeTexto(rec, off, 8, texto); }
    const char* c_str() const { return texto; }
};

}  // namespace om
