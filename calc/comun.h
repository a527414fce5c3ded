#pragma once

// Routines shared by every calculation step: rounding, member vectors and dates. Internal to the
// library; the accessors for fields of byte records are in <calc/camposregistro.h>.

#include <calc/camposregistro.h>
#include <calc/liquidor.h>
#include <calc/registro.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

// ---- Rounding

/// Half up for positive values (2.5 -> 3), truncation toward zero for negative ones
/// (-2.5 and -2.7 -> -2). Every rounding of the steps goes through it.
double Redondea(double x);

// ---- Member vectors

/// Five doubles: slot 0 the family unit, 1 declarant, 2 spouse, 3 child 1, 4 child 2.
struct VectorMiembros {
    double slot[5] = {0.0, 0.0, 0.0, 0.0, 0.0};

    double& operator[](int i) { return slot[i]; }
    double operator[](int i) const { return slot[i]; }
};

inline VectorMiembros leeVector(const void* rec, std::size_t off)
{
    VectorMiembros v;
    std::memcpy(v.slot, static_cast<const unsigned char*>(rec) + off, sizeof v.slot);
    return v;
}
inline void escribeVector(void* rec, std::size_t off, const VectorMiembros& v)
{
    std::memcpy(static_cast<unsigned char*>(rec) + off, v.slot, sizeof v.slot);
}

/// Pair of LlenaVectorMiembros: member code (0 empty, 1 common, 2-5 slot code - 1) and amount.
/// A negative code ends the list.
struct MiembroImporte {
    int codigo;
    double importe;
};
/// Pair of CombinaVectoresMiembros; a null source or a coefficient of exactly 0 ends the list.
struct FuenteCoeficiente {
    const VectorMiembros* fuente;
    double coeficiente;
};
/// Pair of LimitaVectorMiembros: modo > 0 caps the slot at cota, modo <= 0 floors it.
struct LimiteMiembro {
    double cota;
    int modo;
};

/// Adds `importe` to the slot of `codigo` of a vector of `n` slots (n < 3 or code <= 0: nothing).
/// Code 1 adds Redondea(importe * 0.5) to slots 1 and 2; 2-3 to slot code - 1; 4-5 only when
/// n >= 5. Slot 0 always gets the whole unrounded amount. Codes above 5 must not be passed.
void SumaMiembro(VectorMiembros& v, int n, int codigo, double importe);

/// Zeroes the n slots, then SumaMiembro for each pair until a negative code.
void LlenaVectorMiembros(VectorMiembros& v, int n, const MiembroImporte* pares, std::size_t cuantos);
void LlenaVectorMiembros(VectorMiembros& v, int n, std::initializer_list<MiembroImporte> pares);

/// destino = sum of coeficiente x fuente over the pairs (until a null source or a zero
/// coefficient); the sums are built apart, so destino may be one of the sources.
void CombinaVectoresMiembros(VectorMiembros& destino, const FuenteCoeficiente* pares, std::size_t cuantos);
void CombinaVectoresMiembros(VectorMiembros& destino, std::initializer_list<FuenteCoeficiente> pares);

/// Bounds slot i (0 .. n-1) by pair i; slot 0 is bounded like the others.
/// Reads n pairs (fewer when fewer are given).
void LimitaVectorMiembros(VectorMiembros& v, int n, const LimiteMiembro* pares, std::size_t cuantos);
void LimitaVectorMiembros(VectorMiembros& v, int n, std::initializer_list<LimiteMiembro> pares);

/// Adds to `v` (without clearing it) `filas` consecutive rows of `tamanoFila` bytes from `off`
/// in `rec`: member code at row offset `offCodigo`, amount the double at row offset `offImporte`.
void sumaFilas(VectorMiembros& v, const void* rec, std::size_t off, int filas, std::size_t tamanoFila,
               std::size_t offImporte, std::size_t offCodigo = 0);

/// Sum by member of those rows into a fresh vector.
VectorMiembros vectorDeFilas(const void* rec, std::size_t off, int filas, std::size_t tamanoFila,
                             std::size_t offImporte, std::size_t offCodigo = 0);

// ---- Ordering

/// Sorts the `n` elements from `p` by `menor`, equal ones keeping their order: an insertion sort
/// in place, as std::stable_sort orders them but without its buffer (no step allocates; the lists
/// sorted hold a few rows).
template <class T, class Menor>
void OrdenaEstable(T* p, int n, Menor menor)
{
    for (int i = 1; i < n; ++i) {
        const T x = p[i];
        int j = i;
        for (; j > 0 && menor(x, p[j - 1]); --j)
            p[j] = p[j - 1];
        p[j] = x;
    }
}

// ---- Dates: eight-character texts DDMMYYYY; leap years divisible by 4 and not by 100, or 2000

/// Decimal value of `ancho` characters: leading white space, an optional sign, then digits up
/// to the first other character. No digits give 0.
int valorCampo(const char* p, int ancho);

/// 1 and day, month, year when the text is exactly 8 characters long up to its terminating
/// zero (a fixed field followed by more text is not); 0 and outputs untouched otherwise.
int DescomponeFecha(const char* texto, int* dia, int* mes, int* anio);
/// 1 when the text is a valid date (year >= 0, month 1-12, day within the month), else 0.
int EsFechaValida(const char* texto);
/// -2 when either is invalid; else -1 (a earlier), 0 (equal), 1 (a later).
int ComparaFechas(const char* a, const char* b);
/// Days from a to b when a is earlier; 0 when equal; -1 when a is later or either is invalid.
int DiasEntreFechas(const char* a, const char* b);
/// Whole years from `desde` to `hasta` in *anios and whether they are not exact in *noExacto:
/// 0 same year (years 0, flag untouched), 1 done, -1 when desde's year is after hasta's.
int AniosEntreFechas(const char* desde, const char* hasta, int* anios, int* noExacto);
