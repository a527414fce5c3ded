#pragma once

#include <calc/bloquedatos100.h>
#include <calc/liquidor.h>

/// The liquidor exports that the income-tax run calls. The run takes them as a table so that
/// a test can put recorders in their place; funcionesLiquidor() holds the real exports.
struct FuncionesRenta {
    decltype(&Calculos100A) calculos100A;
    decltype(&Calculos100B) calculos100B;
    decltype(&Calculos100C) calculos100C;
    decltype(&Calculos100D) calculos100D;
    decltype(&Calculos100E) calculos100E;
    decltype(&Calculos100E5) calculos100E5;
    decltype(&Calculos100F) calculos100F;
    decltype(&Calculos100G1) calculos100G1;
    decltype(&Calculos100G2) calculos100G2;
    decltype(&Calculos100G3) calculos100G3;
    decltype(&Calculos100H) calculos100H;
    decltype(&Calculos100I) calculos100I;
    decltype(&Calculos100J) calculos100J;
    decltype(&Calculos100L) calculos100L;
    decltype(&Calculos100M) calculos100M;
    decltype(&Calculos100M4) calculos100M4;
    decltype(&Calculos100N) calculos100N;
    decltype(&Calculos100LI3) calculos100LI3;
};

/// The real exports of liquidor.
const FuncionesRenta& funcionesLiquidor();

/// Whole income-tax calculation over one declaration block (67,280 bytes): the 45 library
/// calls in their fixed order, each writing its results in place. `resultadoM4` is the member
/// vector (five doubles) that the document keeps outside the block. `modo` is ignored (callers
/// pass 0 or 1). Returns 1. Running it twice on a block reaches a fixed point: some steps read
/// values that later steps of the previous run left.
int calculaRenta(unsigned char* bloque, double* resultadoM4, int modo = 1,
                 const FuncionesRenta& funciones = funcionesLiquidor());

inline int calculaRenta(BloqueDatos100& bloque, double (&resultadoM4)[5], int modo = 1,
                        const FuncionesRenta& funciones = funcionesLiquidor())
{
    return calculaRenta(bloque.datos.data(), resultadoM4, modo, funciones);
}
