#pragma once

// liquidor: the tax calculation library.
//
// Every step takes pointers to records inside a declaration's data block (or to scratch
// copies of them) and writes its results into those records in place. Records are plain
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

// ---- Records the steps take: block offset and size, as the data blocks lay them out.

namespace registros {

struct Registro {
    size_t offset;  ///< offset of the record in its data block
    size_t tamano;  ///< bytes
};

/// Income-tax block (BloqueDatos100, 67,280 bytes).
namespace r100 {
inline constexpr size_t TamanoBloque = 67280;
inline constexpr Registro DatosPersonales{0, 592};
inline constexpr Registro DatosFamiliares{592, 3816};
inline constexpr Registro DatosApartadoA{4408, 1264};
inline constexpr Registro DatosApartadoB{5672, 2080};
inline constexpr Registro DatosApartadoC{7752, 328};
inline constexpr Registro DatosApartadoD{8080, 912};
inline constexpr Registro DatosApartadoE1{8992, 1480};
inline constexpr Registro DatosApartadoE2{10472, 1480};
inline constexpr Registro DatosApartadoE3{11952, 208};
inline constexpr Registro DatosApartadoE4{12160, 6216};
inline constexpr Registro DatosApartadoE5{18376, 8368};
inline constexpr Registro DatosApartadoF1{26744, 736};
inline constexpr Registro DatosApartadoF2{27480, 208};
inline constexpr Registro DatosApartadoF3{27688, 120};
inline constexpr Registro DatosApartadoF4{27808, 280};
inline constexpr Registro DatosApartadoG1{28088, 1112};
inline constexpr Registro DatosApartadoG2{29200, 15960};
inline constexpr Registro DatosApartadoG3{45160, 280};
inline constexpr Registro DatosApartadoH{45440, 160};
inline constexpr Registro DatosApartadoI{45600, 1224};
inline constexpr Registro DatosApartadoJ{46824, 304};
inline constexpr Registro DatosApartadoK{47128, 120};
inline constexpr Registro DatosApartadoL{47248, 560};
inline constexpr Registro DatosApartadoM{47808, 2504};
inline constexpr Registro DatosApartadoM4{50312, 7096};
inline constexpr Registro DatosApartadoN{57408, 2760};
inline constexpr Registro DatosLiquidacion{60168, 7112};
/// Held by the income-tax document after the block, never stored: one member vector.
inline constexpr size_t TamanoResultadoM4 = 40;
}  // namespace r100

/// Wealth-tax block (BloqueDatos714, 21,960 bytes).
namespace r714 {
inline constexpr size_t TamanoBloque = 21960;
inline constexpr Registro ApartadoPatrimonioA{8, 1608};
inline constexpr Registro ApartadoPatrimonioB{1616, 1528};
inline constexpr Registro ApartadoPatrimonioC{3144, 1968};
inline constexpr Registro ApartadoPatrimonioD{5112, 1016};
inline constexpr Registro DatosPaginaUnoPatrimonio{6128, 528};
inline constexpr Registro ResultadoIngresoPatrimonio{6656, 64};
inline constexpr Registro ApartadoPatrimonioE{6720, 1160};
inline constexpr Registro ApartadoPatrimonioF1{7880, 1160};
inline constexpr Registro ApartadoPatrimonioF2{9040, 1096};
inline constexpr Registro ApartadoPatrimonioG1{10136, 944};
inline constexpr Registro ApartadoPatrimonioG2{11080, 1376};
inline constexpr Registro ApartadoPatrimonioG3{12456, 1024};
inline constexpr Registro ApartadoPatrimonioG4{13480, 800};
inline constexpr Registro ApartadoPatrimonioH1{14280, 440};
inline constexpr Registro ApartadoPatrimonioH2{14720, 440};
inline constexpr Registro ApartadoPatrimonioI{15160, 440};
inline constexpr Registro ApartadoPatrimonioJ{15600, 400};
inline constexpr Registro ApartadoPatrimonioK{16000, 1016};
inline constexpr Registro ApartadoPatrimonioL{17016, 728};
inline constexpr Registro ApartadoPatrimonioM{17744, 584};
inline constexpr Registro ApartadoPatrimonioN{18328, 520};
inline constexpr Registro ApartadoPatrimonioO{18848, 368};
inline constexpr Registro ApartadoPatrimonioP{19216, 368};
inline constexpr Registro ApartadoPatrimonioQ{19584, 872};
inline constexpr Registro ApartadoPatrimonioDEUDAS{20456, 944};
inline constexpr Registro ResultadosPatrimonio{21400, 528};
}  // namespace r714

}  // namespace registros
#endif
