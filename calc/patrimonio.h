#pragma once

// Fields of the wealth-tax records that the library reads and writes (record offsets).

#include <cstddef>

/// ResultadosPatrimonio (block offset 21,400, 528 bytes): page totals, bases, quotas.
namespace ResultadosPatrimonio {
inline constexpr std::size_t Tamano = 528;

// Page totals copied by the page steps (mode 0).
inline constexpr std::size_t TotalA = 0;
inline constexpr std::size_t TotalB = 8;
inline constexpr std::size_t TotalC = 16;
inline constexpr std::size_t TotalE = 24;
inline constexpr std::size_t TotalF1 = 32;
inline constexpr std::size_t TotalF2 = 40;
inline constexpr std::size_t TotalG1 = 48;
inline constexpr std::size_t TotalG2 = 56;
inline constexpr std::size_t TotalG3 = 64;
inline constexpr std::size_t TotalG4 = 72;
inline constexpr std::size_t TotalI = 80;
inline constexpr std::size_t TotalJ = 88;
inline constexpr std::size_t TotalK = 96;
inline constexpr std::size_t TotalL = 104;
inline constexpr std::size_t TotalM = 112;
inline constexpr std::size_t TotalN = 120;
inline constexpr std::size_t TotalO = 128;
inline constexpr std::size_t TotalP = 136;
inline constexpr std::size_t TotalQ = 144;
inline constexpr int NumTotalesBienes = 19;  ///< TotalA ... TotalQ, 8 bytes apart

inline constexpr std::size_t SumaBienes = 152;  ///< sum of the 19 page totals
inline constexpr std::size_t TotalDeudas = 160;
inline constexpr std::size_t PatrimonioNeto = 168;  ///< 152 - 160
inline constexpr std::size_t MinimoExento = 176;
inline constexpr std::size_t BaseLiquidable = 184;
inline constexpr std::size_t TotalD = 192;         ///< not part of 152
inline constexpr std::size_t TotalH1 = 200;        ///< not part of 152
inline constexpr std::size_t TotalH2 = 208;        ///< not part of 152
inline constexpr std::size_t BaseTipoMedio = 216;  ///< taxable base again
inline constexpr std::size_t BaseTramo = 224;      ///< scale: base at the bracket start
inline constexpr std::size_t CuotaTramo = 232;     ///< scale: quota at the bracket start
inline constexpr std::size_t RestoBase = 240;      ///< base above the bracket start
inline constexpr std::size_t TipoMarginal = 248;   ///< percent
inline constexpr std::size_t CuotaResto = 264;
inline constexpr std::size_t CuotaIntegra = 272;           ///< 232 + 264
inline constexpr std::size_t CuotaIntegraLimite = 280;     ///< the quota the joint limit reduces
inline constexpr std::size_t CuotaRentaLimite = 288;       ///< income-tax quota in the limit
inline constexpr std::size_t ClaseLimite = 296;            ///< char: 'I' or blank one base, else two
inline constexpr std::size_t BaseRenta = 304;              ///< input: income-tax base (0: no limit)
inline constexpr std::size_t CuotaRenta = 312;             ///< input
inline constexpr std::size_t BienesSinRendimiento = 320;   ///< input
inline constexpr std::size_t PatrimonioNeto2 = 328;        ///< input, two-base form
inline constexpr std::size_t BienesSinRendimiento2 = 336;  ///< input, two-base form
inline constexpr std::size_t CuotaPatrimonio2 = 344;       ///< input, two-base form
inline constexpr std::size_t CuotaSujetaLimite = 352;
inline constexpr std::size_t SumaCuotas = 360;  ///< 352 + 288
inline constexpr std::size_t Limite = 368;      ///< 70 % of 304
inline constexpr std::size_t Exceso = 376;
inline constexpr std::size_t ReduccionMaxima = 384;  ///< 80 % of 280
inline constexpr std::size_t CuotaTrasLimite = 392;
inline constexpr std::size_t TipoMedioEfectivo = 400;  ///< percent, two decimals
inline constexpr std::size_t TextoExtranjero = 408;    ///< 4 characters
inline constexpr std::size_t TotalImpuestoExtranjero = 416;
inline constexpr std::size_t ImpuestoExtranjero1 = 424;  ///< input
inline constexpr std::size_t ValorExtranjero1 = 432;     ///< input
inline constexpr std::size_t ImpuestoExtranjero2 = 440;  ///< input
inline constexpr std::size_t ValorExtranjero2 = 448;     ///< input
inline constexpr std::size_t ImpuestoExtranjero3 = 456;  ///< input
inline constexpr std::size_t ValorExtranjero3 = 464;     ///< input
inline constexpr std::size_t SumaPartesBase = 472;
inline constexpr std::size_t DeduccionExtranjero = 480;
inline constexpr std::size_t PatrimonioBonificable = 488;  ///< input: part that gets the 50 % step
inline constexpr std::size_t CuotaProporcional = 496;
inline constexpr std::size_t Bonificacion = 504;  ///< the 50 % step
inline constexpr std::size_t CuotaFinal = 512;
}  // namespace ResultadosPatrimonio

/// ResultadoIngresoPatrimonio (block offset 6,656, 64 bytes): the amount to pay.
namespace ResultadoIngresoPatrimonio {
inline constexpr std::size_t Tamano = 64;
inline constexpr std::size_t Cuota = 0;
inline constexpr std::size_t ImporteAnterior = 8;  ///< entered on the form
inline constexpr std::size_t Diferencia = 16;
inline constexpr std::size_t SiNo1 = 24;  ///< yes/no byte: 1, 0, 255 blank
inline constexpr std::size_t SiNo2 = 25;  ///< yes/no byte
inline constexpr std::size_t Texto = 26;  ///< 20 characters
inline constexpr std::size_t AnchoTexto = 20;
inline constexpr std::size_t ImporteIngresar = 48;
}  // namespace ResultadoIngresoPatrimonio

/// DatosPaginaUnoPatrimonio (block offset 6,128, 528 bytes): the bytes the library reads.
namespace DatosPaginaUnoPatrimonio {
inline constexpr std::size_t Tamano = 528;
inline constexpr std::size_t PrimeraMarca = 126;  ///< 1: no exempt minimum, no joint limit
inline constexpr std::size_t SegundaMarca = 127;
inline constexpr std::size_t TerceraMarca = 486;  ///< 1: difference with an earlier amount
}  // namespace DatosPaginaUnoPatrimonio

/// The three marks that Calculos714DP keeps between calls (0 until the first call).
unsigned char primeraMarcaPatrimonio();
unsigned char segundaMarcaPatrimonio();
unsigned char terceraMarcaPatrimonio();
