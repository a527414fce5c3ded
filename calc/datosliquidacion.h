#pragma once

// DatosLiquidacion: the liquidation record of the income-tax block (block offset 60168,
// 7112 bytes). Offsets from the record's start. A "vector" is a VectorMiembros (40 bytes);
// a row starts with its member code byte; amounts are doubles.

#include <cstddef>

namespace DatosLiquidacion {

inline constexpr std::size_t OffsetBloque = 60168;
inline constexpr std::size_t Tamano = 7112;
/// Bytes that scratch copies of the record carry: everything but the result-page fields.
inline constexpr std::size_t TamanoCalculo = 6648;

// Net quota
inline constexpr std::size_t CuotaLiquidaEstatal = 0;      ///< vector
inline constexpr std::size_t CuotaLiquidaAutonomica = 40;  ///< vector
inline constexpr std::size_t CuotaLiquida = 80;            ///< vector: 0 + 40

// Increments of the quota: three input blocks, each as rows of 16 bytes (code, amount +8)
// and rows of 416 bytes (code, amount +8), with the member vector of each block.
inline constexpr std::size_t IncrementoEstatal1 = 120;           ///< vector of block 160
inline constexpr std::size_t FilasIncrementoEstatal1 = 160;      ///< 3 rows of 16
inline constexpr std::size_t IncrementoEstatal2 = 208;           ///< vector of block 248
inline constexpr std::size_t FilasIncrementoEstatal2 = 248;      ///< 3 rows of 416
inline constexpr std::size_t IncrementoCompartido1 = 1496;       ///< vector of block 1536
inline constexpr std::size_t FilasIncrementoCompartido1 = 1536;  ///< 3 rows of 16
inline constexpr std::size_t IncrementoCompartido2 = 1584;       ///< vector of block 1624
inline constexpr std::size_t FilasIncrementoCompartido2 = 1624;  ///< 3 rows of 416
inline constexpr std::size_t IncrementoAutonomico1 = 2872;       ///< vector of block 2912
inline constexpr std::size_t FilasIncrementoAutonomico1 = 2912;  ///< 3 rows of 16
inline constexpr std::size_t IncrementoAutonomico2 = 2960;       ///< vector of block 3000
inline constexpr std::size_t FilasIncrementoAutonomico2 = 3000;  ///< 3 rows of 416
inline constexpr std::size_t FilasIncrementoCortas = 3;
inline constexpr std::size_t TamanoFilaIncrementoCorta = 16;
inline constexpr std::size_t TamanoFilaIncrementoLarga = 416;
inline constexpr std::size_t ImporteFilaIncremento = 8;  ///< amount within a row

inline constexpr std::size_t CuotaEstatalIncrementada = 4248;     ///< vector
inline constexpr std::size_t CuotaAutonomicaIncrementada = 4288;  ///< vector
inline constexpr std::size_t CuotaIncrementada = 4328;            ///< vector: 4248 + 4288

// Credits
inline constexpr std::size_t Deducciones = 4368;       ///< vector of block 4408
inline constexpr std::size_t FilasDeducciones = 4408;  ///< 6 rows of 16 (amount +8)
inline constexpr std::size_t NumFilasDeducciones = 6;
inline constexpr std::size_t DeduccionesAplicadas = 4504;              ///< vector: 4368 capped at 4328
inline constexpr std::size_t DeduccionesNoAplicadas = 4544;            ///< vector: 4368 - 4504
inline constexpr std::size_t DeduccionesDividendos = 4584;             ///< vector: B and F1 rows
inline constexpr std::size_t DeduccionesDividendosAplicadas = 4624;    ///< vector
inline constexpr std::size_t DeduccionesDividendosNoAplicadas = 4664;  ///< vector
inline constexpr std::size_t TotalDeduccionesAplicadas = 4704;         ///< vector: 4504 + 4624

// Deduction for taxes paid abroad
inline constexpr std::size_t DeduccionExtranjero = 4744;  ///< vector (slots 3, 4 are 0)
inline constexpr std::size_t FilasExtranjero = 4784;      ///< 3 rows of 32 bytes
inline constexpr std::size_t TamanoFilaExtranjero = 32;
inline constexpr std::size_t ExtranjeroCodigo = 0;          ///< row: holder code
inline constexpr std::size_t ExtranjeroRentaGeneral = 8;    ///< row: income, general base
inline constexpr std::size_t ExtranjeroRentaEspecial = 16;  ///< row: income, special base
inline constexpr std::size_t ExtranjeroImpuesto = 24;       ///< row: tax paid abroad
inline constexpr std::size_t GruposExtranjero = 4880;       ///< 3 groups of 64 (slots 0-2)
inline constexpr std::size_t TamanoGrupoExtranjero = 64;
inline constexpr std::size_t GrupoTipoMedioGeneral = 0;   ///< group: percent
inline constexpr std::size_t GrupoTipoMedioEspecial = 8;  ///< group: percent
inline constexpr std::size_t GrupoPartesGenerales = 16;   ///< group: rows 1-3 (3 doubles)
inline constexpr std::size_t GrupoPartesEspeciales = 40;  ///< group: rows 1-3 (3 doubles)

inline constexpr std::size_t DeduccionDobleImposicion = 5072;        ///< vector of block 5112, slot 0 from 5144
inline constexpr std::size_t FilasDobleImposicion = 5112;            ///< 2 rows of 16
inline constexpr std::size_t ImporteConjuntoDobleImposicion = 5144;  ///< double
inline constexpr std::size_t ImputacionF5 = 5152;                    ///< vector: Calculos100F step 5

inline constexpr std::size_t DeduccionAlquiler = 5208;  ///< vector, at most 100,000 a slot
inline constexpr std::size_t FilasAlquiler = 5248;      ///< 3 rows of 16 (rent paid +8)

inline constexpr std::size_t CompensacionVivienda = 5296;  ///< vector, slots 0-2
inline constexpr std::size_t FilasVivienda = 5336;         ///< 2 rows of 56
inline constexpr std::size_t TamanoFilaVivienda = 56;
inline constexpr std::size_t ViviendaCodigo = 0;
inline constexpr std::size_t ViviendaIntereses = 8;
inline constexpr std::size_t ViviendaInversion = 16;
inline constexpr std::size_t ViviendaValorCatastral = 24;
inline constexpr std::size_t ViviendaMarcaRevisado = 32;  ///< byte
inline constexpr std::size_t ViviendaDias = 40;
inline constexpr std::size_t ViviendaIbi = 48;
inline constexpr std::size_t HojaVivienda = 5448;  ///< 3 groups of 5 doubles (slots 0-2)
inline constexpr std::size_t TamanoGrupoVivienda = 40;
inline constexpr std::size_t HojaIncentivoIntereses = 0;
inline constexpr std::size_t HojaIncentivoCapital = 8;
inline constexpr std::size_t HojaIncentivoTotal = 16;
inline constexpr std::size_t HojaDeduccionAplicada = 24;
inline constexpr std::size_t HojaCompensacion = 32;

inline constexpr std::size_t CuotaResultante = 5568;  ///< vector: quota after credits

// Withholdings and payments on account
inline constexpr std::size_t RetencionesTrabajo = 5608;              ///< vector: Calculos100A
inline constexpr std::size_t RetencionesCapitalMobiliario = 5648;    ///< vector: Calculos100B
inline constexpr std::size_t RetencionesCapitalInmobiliario = 5688;  ///< vector: D, then LI3 step 5
inline constexpr std::size_t FilasRetencionesInmobiliario = 5728;    ///< 5 rows of 24 (+8, +16)
inline constexpr std::size_t TamanoFilaRetencionesInmobiliario = 24;
inline constexpr std::size_t NumFilasRetencionesInmobiliario = 5;
inline constexpr std::size_t PagosCuenta1 = 5848;            ///< vector of block 5888
inline constexpr std::size_t FilasPagosCuenta1 = 5888;       ///< 4 rows of 16
inline constexpr std::size_t PagosCuenta2 = 5952;            ///< vector of block 5992
inline constexpr std::size_t FilasPagosCuenta2 = 5992;       ///< 4 rows of 16
inline constexpr std::size_t RetencionesGanancias = 6056;    ///< vector: Calculos100G1 step 3
inline constexpr std::size_t ImputacionF2a = 6096;           ///< vector: Calculos100F step 2
inline constexpr std::size_t ImputacionF2b = 6136;           ///< vector: Calculos100F step 2
inline constexpr std::size_t ImputacionF5b = 6176;           ///< vector: Calculos100F step 5
inline constexpr std::size_t PagosCuenta3 = 6232;            ///< vector of block 6272
inline constexpr std::size_t FilasPagosCuenta3 = 6272;       ///< 2 rows of 16
inline constexpr std::size_t TotalRetencionesPagos = 6304;   ///< vector: sum of the ten above
inline constexpr std::size_t CuotaDiferencial = 6344;        ///< vector: 5568 - 6304
inline constexpr std::size_t ImportePagina1 = 6384;          ///< vector entered on the page
inline constexpr std::size_t ImportePagina2 = 6496;          ///< vector entered on the page
inline constexpr std::size_t ResultadoFinal = 6608;          ///< vector
inline constexpr std::size_t CamposDocumentoIngreso = 6648;  ///< 464 bytes of the result page

inline constexpr std::size_t TamanoFilaCorta = 16;  ///< code, amount +8
inline constexpr std::size_t ImporteFilaCorta = 8;

}  // namespace DatosLiquidacion

// Fields of DatosApartadoM that the liquidation writes.
namespace DatosApartadoMLiquidacion {
inline constexpr std::size_t InicioPaso2 = 1912;  ///< vectors of LI3 step 2 up to 2184
inline constexpr std::size_t FinPaso2 = 2184;
inline constexpr std::size_t TotalDeduccionesCuota = 2464;  ///< vector: LI3 step 6
}  // namespace DatosApartadoMLiquidacion
