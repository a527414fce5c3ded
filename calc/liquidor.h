#pragma once

// liquidor: the tax calculation library.
//
// Every step takes pointers to records inside a declaration's data block (or to scratch
// copies of them; the layouts are <calc/bloquedatos100.h> and <calc/bloquedatos714.h>) and
// writes its results into those records in place. Records are plain
// little-endian byte images; the library reads and writes them by offset, so a pointer
// needs no particular alignment. Amounts are doubles in whole pesetas. No step allocates,
// reports an error or keeps a pointer; the only state kept between calls is the three
// wealth-tax marks that Calculos714DP copies from page 1 of form 714.

#include <stddef.h>

#if defined(LIQUIDOR_BUILD)
#define LIQUIDOR_API __attribute__((visibility("default")))
#else
#define LIQUIDOR_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// ---- Income tax (form 100). The last int is the step selector or a flag the step ignores.

LIQUIDOR_API int Calculos100A(void* datosApartadoA, void* datosApartadoD, void* datosApartadoB, void* datosApartadoE1,
                              void* datosApartadoE2, void* datosApartadoE4, void* datosApartadoE5,
                              void* datosApartadoG3, void* datosLiquidacion, void* datosPersonales,
                              void* datosApartadoE3, void* datosApartadoC, void* datosApartadoF1, void* datosApartadoF2,
                              void* datosApartadoF3, void* datosApartadoF4, int ignorado);
LIQUIDOR_API int Calculos100B(void* datosApartadoB, void* datosLiquidacion, int paso);
LIQUIDOR_API int Calculos100C(void* datosApartadoC, void* datosApartadoF1, void* datosApartadoF2, void* datosApartadoF3,
                              void* datosApartadoF4, void* datosLiquidacion, int paso);
LIQUIDOR_API int Calculos100D(void* datosApartadoD, void* datosLiquidacion, int ignorado);
LIQUIDOR_API int Calculos100E(void* datosApartadoE1, void* datosApartadoE2, void* datosApartadoE3,
                              void* datosApartadoE4, void* datosApartadoE5, int paso);
LIQUIDOR_API int Calculos100E5(void* datosApartadoE1, void* datosApartadoE2, void* datosApartadoE3,
                               void* datosApartadoE4, void* datosApartadoE5, int paso);
LIQUIDOR_API int Calculos100F(void* datosApartadoC, void* datosApartadoF1, void* datosApartadoF2, void* datosApartadoF3,
                              void* datosApartadoF4, void* datosApartadoA, void* datosApartadoB, void* datosApartadoD,
                              void* datosApartadoE1, void* datosApartadoE2, void* datosApartadoE3,
                              void* datosApartadoE4, void* datosApartadoE5, void* datosApartadoI, void* datosApartadoG3,
                              void* datosLiquidacion, void* datosApartadoL, void* datosApartadoJ, int paso);
LIQUIDOR_API int Calculos100G1(void* datosApartadoG1, void* datosLiquidacion, int paso);
LIQUIDOR_API int Calculos100G2(void* datosApartadoG2, int paso);
LIQUIDOR_API int Calculos100G3(void* datosApartadoG3, void* datosApartadoG1, void* datosApartadoG2,
                               void* datosApartadoL, void* datosApartadoK, void* datosApartadoB, void* datosApartadoJ,
                               void* datosApartadoI, int ignorado);
LIQUIDOR_API int Calculos100H(void* datosApartadoH, void* datosPersonales, void* datosFamiliares, int paso);
LIQUIDOR_API int Calculos100I(void* datosApartadoI, void* datosApartadoA, void* datosApartadoB, void* datosApartadoC,
                              void* datosApartadoD, void* datosApartadoH, void* datosApartadoE1, void* datosApartadoE2,
                              void* datosApartadoE3, void* datosApartadoE4, void* datosApartadoE5,
                              void* datosApartadoF1, void* datosApartadoF2, void* datosApartadoF3,
                              void* datosApartadoF4, void* datosApartadoG3, void* datosApartadoK, void* datosPersonales,
                              int paso);
LIQUIDOR_API int Calculos100J(void* datosApartadoJ, void* datosApartadoH, void* datosApartadoI, int ignorado);
LIQUIDOR_API int Calculos100L(void* datosApartadoL, void* datosApartadoI, void* datosApartadoJ, void* datosPersonales,
                              int paso);
LIQUIDOR_API int Calculos100M(void* datosApartadoM, void* datosApartadoI, void* datosLiquidacion, void* datosApartadoJ,
                              int paso);
LIQUIDOR_API int Calculos100M4(void* datosApartadoM4, void* datosApartadoM, void* datosApartadoK,
                               void* datosLiquidacion, void* datosApartadoC, void* datosApartadoE2,
                               void* datosApartadoL, void* resultadoM4, int ignorado);
LIQUIDOR_API int Calculos100N(void* datosApartadoN, void* datosPersonales, void* datosApartadoJ, void* datosFamiliares,
                              void* datosApartadoD, void* datosApartadoM, void* datosApartadoE1, void* datosApartadoE2,
                              void* datosApartadoE4, void* datosApartadoE5, void* datosApartadoB, void* datosApartadoI,
                              void* datosApartadoA, void* datosApartadoF1, void* datosApartadoC, void* datosLiquidacion,
                              void* datosApartadoG3, int ignorado);
LIQUIDOR_API int Calculos100LI3(void* datosLiquidacion, void* datosApartadoF1, void* datosApartadoM,
                                void* datosApartadoI, void* datosApartadoL, void* datosApartadoJ, void* datosApartadoN,
                                void* datosApartadoC, void* datosApartadoE1, void* datosApartadoE2,
                                void* datosApartadoE4, void* datosApartadoE5, void* datosFamiliares,
                                void* datosApartadoA, void* datosApartadoB, void* datosApartadoD, void* datosApartadoE3,
                                void* datosApartadoF2, void* datosApartadoF3, void* datosApartadoF4,
                                void* datosApartadoG3, int paso);

// ---- Wealth tax (form 714). Page steps: modo non-zero totals the page, 0 copies the total
// into its place in ResultadosPatrimonio. Callers run -1 then 0.

LIQUIDOR_API int Calculos714A(void* apartadoPatrimonioA, int modo, void* resultadosPatrimonio);
LIQUIDOR_API int Calculos714B(void* apartadoPatrimonioB, int modo, void* resultadosPatrimonio);
LIQUIDOR_API int Calculos714C1(void* apartadoPatrimonioC, int modo, void* resultadosPatrimonio);
LIQUIDOR_API int Calculos714C2(void* apartadoPatrimonioC, int modo, void* resultadosPatrimonio);
LIQUIDOR_API int Calculos714D(void* apartadoPatrimonioD, int modo, void* resultadosPatrimonio);
LIQUIDOR_API int Calculos714E(void* apartadoPatrimonioE, int modo, void* resultadosPatrimonio);
LIQUIDOR_API int Calculos714F1(void* apartadoPatrimonioF1, int modo, void* resultadosPatrimonio);
LIQUIDOR_API int Calculos714F2(void* apartadoPatrimonioF2, int modo, void* resultadosPatrimonio);
LIQUIDOR_API int Calculos714G1(void* apartadoPatrimonioG1, int modo, void* resultadosPatrimonio);
LIQUIDOR_API int Calculos714G2(void* apartadoPatrimonioG2, int modo, void* resultadosPatrimonio);
LIQUIDOR_API int Calculos714G3(void* apartadoPatrimonioG3, int modo, void* resultadosPatrimonio);
LIQUIDOR_API int Calculos714G4(void* apartadoPatrimonioG4, int modo, void* resultadosPatrimonio);
LIQUIDOR_API int Calculos714H1(void* apartadoPatrimonioH1, int modo, void* resultadosPatrimonio);
LIQUIDOR_API int Calculos714H2(void* apartadoPatrimonioH2, int modo, void* resultadosPatrimonio);
LIQUIDOR_API int Calculos714I(void* apartadoPatrimonioI, int modo, void* resultadosPatrimonio);
LIQUIDOR_API int Calculos714J(void* apartadoPatrimonioJ, int modo, void* resultadosPatrimonio);
LIQUIDOR_API int Calculos714K(void* apartadoPatrimonioK, int modo, void* resultadosPatrimonio);
LIQUIDOR_API int Calculos714L(void* apartadoPatrimonioL, int modo, void* resultadosPatrimonio);
LIQUIDOR_API int Calculos714M(void* apartadoPatrimonioM, int modo, void* resultadosPatrimonio);
LIQUIDOR_API int Calculos714N(void* apartadoPatrimonioN, int modo, void* resultadosPatrimonio);
LIQUIDOR_API int Calculos714O(void* apartadoPatrimonioO, int modo, void* resultadosPatrimonio);
LIQUIDOR_API int Calculos714P(void* apartadoPatrimonioP, int modo, void* resultadosPatrimonio);
LIQUIDOR_API int Calculos714Q(void* apartadoPatrimonioQ, int modo, void* resultadosPatrimonio);
LIQUIDOR_API int Calculos714DEUDAS(void* apartadoPatrimonioDEUDAS, int modo, void* resultadosPatrimonio);

/// Copies the three marks (bytes 126, 127 and 486 of page 1) into the library. Run it first.
LIQUIDOR_API int Calculos714DP(void* datosPaginaUnoPatrimonio);
/// Liquidation over ResultadosPatrimonio; the int is ignored. Returns 1.
LIQUIDOR_API int Calculos714LI(void* resultadosPatrimonio, int ignorado);
/// Amount to pay, from the final quota.
LIQUIDOR_API int Calculos714DI(void* resultadoIngresoPatrimonio, void* resultadosPatrimonio);

// ---- Routines that callers use by value.

/// Largest pension-plan contribution in pesetas for a year of birth (2,500,000 down to 1,200,000).
LIQUIDOR_API double DameCuantiaMaximaPlanPensiones(int anioNacimiento);
/// Truncates toward zero to `decimales` places, carrying one unit of the last place when the
/// dropped fraction exceeds 0.9999999 (so 1.2999999999 gives 1.30).
LIQUIDOR_API double Trunc(double valor, int decimales);

#ifdef __cplusplus
}  // extern "C"
#endif
