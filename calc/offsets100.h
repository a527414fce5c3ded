#pragma once

// Field offsets of the income-tax records of sections A to H (offsets from each record's
// start). A "vector" is a VectorMiembros (40 bytes); a row starts with its member code byte;
// amounts are doubles in pesetas; texts are fixed-width, without terminator.

#include <cstddef>

// ---- Personal data (DatosPersonales, block offset 0): the fields the calculation reads.
namespace CamposPersonales {
inline constexpr std::size_t CodigoUnidadFamiliar = 0;           ///< byte: 1 the spouse counts in the unit
inline constexpr std::size_t SinFallecido = 7;                   ///< byte: non-zero ignores the spouse's death
inline constexpr std::size_t FechaFallecimientoDeclarante = 17;  ///< DDMMYYYY
inline constexpr std::size_t FechaFallecimientoConyuge = 33;     ///< DDMMYYYY
inline constexpr std::size_t AnioNacimientoDeclarante = 41;      ///< 4 characters
inline constexpr std::size_t AnioNacimientoConyuge = 45;         ///< 4 characters
/// Disability degree (percent) of declarant, spouse, child 1, child 2: 56 + 8 (slot - 1).
inline constexpr std::size_t Minusvalia = 56;
/// Other income of declarant, spouse, child 1, child 2: 552 + 8 (slot - 1).
inline constexpr std::size_t OtrasRentas = 552;
}  // namespace CamposPersonales

// ---- Family data (DatosFamiliares, block offset 592): descendant and ascendant rows.
namespace CamposFamiliares {
inline constexpr std::size_t Descendientes = 2496;  ///< 12 rows of 80
inline constexpr int NumDescendientes = 12;
inline constexpr std::size_t Ascendientes = 3456;  ///< 4 rows of 80
inline constexpr int NumAscendientes = 4;
inline constexpr std::size_t TamanoFila = 80;
inline constexpr std::size_t Anio = 42;             ///< 4 characters
inline constexpr std::size_t DiaMes = 46;           ///< 4 characters DDMM
inline constexpr std::size_t Minusvalia = 56;       ///< double, percent
inline constexpr std::size_t ClaveUnidad = 65;      ///< descendant: "1" full amount for the unit
inline constexpr std::size_t ClaveDeclarante = 66;  ///< "1" full, blank/0 half, "2" not his
inline constexpr std::size_t ClaveConyuge = 67;
inline constexpr std::size_t Relacion = 70;           ///< descendant: "1" to "4"
inline constexpr std::size_t SinMinimo = 71;          ///< descendant byte
inline constexpr std::size_t SinMinimoMiembros = 72;  ///< descendant byte
inline constexpr std::size_t Convivientes = 72;       ///< ascendant double: persons entitled
}  // namespace CamposFamiliares

// ---- Work income (DatosApartadoA, block offset 4408).
namespace DatosApartadoA {
inline constexpr std::size_t Pagadores = 40;  ///< 6 rows of 104
inline constexpr int NumPagadores = 6;
inline constexpr std::size_t TamanoPagador = 104;
inline constexpr std::size_t PagadorCodigo = 0;
inline constexpr std::size_t PagadorClaveMinusvalia = 1;  ///< "1", "2", "3", 0 or blank
/// Column k (0 .. 11) of a payer row: 8 + 8 k.
inline constexpr std::size_t PagadorColumna = 8;
inline constexpr std::size_t RetribucionDineraria = 664;
inline constexpr std::size_t ValoracionEspecie = 704;
inline constexpr std::size_t IngresosCuentaEspecie = 744;
inline constexpr std::size_t IngresosCuentaRepercutidos = 784;
inline constexpr std::size_t RetribucionEspecie = 824;  ///< 704 + 744 - 784
inline constexpr std::size_t ContribucionesPlanes = 864;
inline constexpr std::size_t ReduccionIrregular = 904;
inline constexpr std::size_t SeguridadSocial = 944;
inline constexpr std::size_t CuotasSindicales = 984;
inline constexpr std::size_t CuotasColegios = 1024;   ///< each slot at most 50,000
inline constexpr std::size_t DefensaJuridica = 1064;  ///< each slot at most 50,000
inline constexpr std::size_t GastosDeducibles = 1104;
inline constexpr std::size_t RendimientoNeto = 1144;
inline constexpr std::size_t Reduccion = 1184;
inline constexpr std::size_t RendimientoNetoReducido = 1224;
}  // namespace DatosApartadoA

// ---- Movable-capital income (DatosApartadoB, block offset 5672): seven groups of six rows.
namespace DatosApartadoB {
inline constexpr int FilasGrupo = 6;
inline constexpr std::size_t Grupo1 = 40;    ///< rows of 40: 8 income, 16 withholding, 24 expenses, 32 reduction
inline constexpr std::size_t Grupo2 = 320;   ///< rows of 48: 8 gross, 16 to include, 24 withholding, 32 expenses
inline constexpr std::size_t Grupo3 = 648;   ///< rows of 16: 8 amount
inline constexpr std::size_t Grupo4 = 784;   ///< rows of 40: 8 income, 16 withholding, 24 expenses, 32 reduction
inline constexpr std::size_t Grupo5 = 1064;  ///< rows of 40: 8 income, 16 withholding, 24, 32 reductions
inline constexpr std::size_t Grupo6 = 1344;  ///< rows of 40: 8 income, 16 withholding, 24 expenses, 32 reduction
inline constexpr std::size_t Grupo7 = 1984;  ///< rows of 16: 8 signed amount
inline constexpr std::size_t IngresosGrupo1 = 0;
inline constexpr std::size_t IngresosGrupo2 = 280;
inline constexpr std::size_t IngresosGrupo3 = 608;
inline constexpr std::size_t IngresosGrupo4 = 744;
inline constexpr std::size_t IngresosGrupo5 = 1024;
inline constexpr std::size_t IngresosGrupo6 = 1304;
inline constexpr std::size_t RendimientoIntegro = 1584;
inline constexpr std::size_t GastosGrupos241 = 1624;
inline constexpr std::size_t GastosGrupo6 = 1664;
inline constexpr std::size_t GastosDeducibles = 1704;
inline constexpr std::size_t RendimientoNeto = 1744;
inline constexpr std::size_t Reducciones = 1784;
inline constexpr std::size_t SegundasReducciones = 1824;
inline constexpr std::size_t RendimientoNetoReducido = 1864;
inline constexpr std::size_t PositivosGrupo7 = 1904;
inline constexpr std::size_t NegativosGrupo7 = 1944;
}  // namespace DatosApartadoB

// ---- Imputed real-estate income (DatosApartadoC, block offset 7752).
namespace DatosApartadoC {
inline constexpr std::size_t RentaImputada = 0;  ///< vector
inline constexpr std::size_t Filas = 40;         ///< 6 rows of 48; gross imputed income at 40
inline constexpr std::size_t TamanoFila = 48;
inline constexpr std::size_t FilaRentaImputada = 40;
}  // namespace DatosApartadoC

// ---- Real-estate capital income (DatosApartadoD, block offset 8080).
namespace DatosApartadoD {
inline constexpr std::size_t Arrendamientos = 0;
inline constexpr std::size_t Filas = 40;  ///< 6 rows of 72: 8, 16, ..., 64 (withholding)
inline constexpr std::size_t TamanoFila = 72;
inline constexpr std::size_t Subarriendos = 472;
inline constexpr std::size_t RendimientoIntegro = 512;
inline constexpr std::size_t Intereses = 552;
inline constexpr std::size_t Amortizacion = 592;
inline constexpr std::size_t Compensacion = 632;
inline constexpr std::size_t OtrosGastos = 672;
inline constexpr std::size_t Gastos = 712;
inline constexpr std::size_t RendimientoNeto = 752;
inline constexpr std::size_t Reduccion = 792;
inline constexpr std::size_t RendimientoNetoReducido = 872;
}  // namespace DatosApartadoD

// ---- Business activities (DatosApartadoE1 at 8992 and DatosApartadoE2 at 10472 share it).
namespace DatosApartadoE12 {
inline constexpr std::size_t TamanoActividad = 184;
inline constexpr int NumActividades = 6;
inline constexpr std::size_t IngresosIntegros = 32;
inline constexpr std::size_t TotalGastosE1 = 152;
inline constexpr std::size_t TotalGastosE2 = 136;
inline constexpr std::size_t NetoPrevioE2 = 144;
inline constexpr std::size_t ProvisionE2 = 152;
inline constexpr std::size_t RendimientoNeto = 160;
inline constexpr std::size_t Minoracion = 168;
inline constexpr std::size_t Resultado = 176;
inline constexpr std::size_t FilasCortas = 1104;  ///< 6 rows of 56: 32 income, 40 expenses, 48 result
inline constexpr std::size_t TamanoFilaCorta = 56;
inline constexpr std::size_t CortaIngresos = 32;
inline constexpr std::size_t CortaGastos = 40;
inline constexpr std::size_t CortaResultado = 48;
inline constexpr std::size_t Resultados = 1440;  ///< vector
}  // namespace DatosApartadoE12

// ---- DatosApartadoE3 (block offset 11952): three groups of 56 and their sum.
namespace DatosApartadoE3 {
inline constexpr std::size_t TamanoGrupo = 56;
inline constexpr std::size_t ImporteDeclarante = 40;
inline constexpr std::size_t ImporteConyuge = 48;
inline constexpr std::size_t Total = 168;  ///< vector
}  // namespace DatosApartadoE3

// ---- Module activities (DatosApartadoE4, block offset 12160): four rows of 1544.
namespace DatosApartadoE4 {
inline constexpr std::size_t TamanoFila = 1544;
inline constexpr int NumFilas = 4;
inline constexpr std::size_t Codigo = 0;
inline constexpr std::size_t IdActividad = 1;  ///< 5 bytes
inline constexpr std::size_t Epigrafe = 8;     ///< int32
inline constexpr std::size_t Porcentaje = 24;
inline constexpr std::size_t NifEntidad = 32;  ///< 9 characters
inline constexpr std::size_t Dias = 48;
inline constexpr std::size_t AnioInicio = 56;
inline constexpr std::size_t ComparaPersonal = 64;  ///< byte
inline constexpr std::size_t Reduccion12 = 65;      ///< yes/no byte
inline constexpr std::size_t PuedePequena = 66;     ///< byte
inline constexpr std::size_t Cantidad72 = 72;
inline constexpr std::size_t Bloqueo80 = 80;  ///< byte
inline constexpr std::size_t Clase = 88;
inline constexpr std::size_t NoAsalariados96 = 96;
inline constexpr std::size_t Modulos = 112;  ///< 7 entries of 176
inline constexpr int NumModulos = 7;
inline constexpr std::size_t TamanoModulo = 176;
inline constexpr std::size_t ModuloTipo = 0;  ///< byte 1 .. 24
inline constexpr std::size_t ModuloCantidad = 40;
inline constexpr std::size_t ModuloHoras1 = 48;
inline constexpr std::size_t ModuloHoras2 = 56;
inline constexpr std::size_t ModuloHorasAnuales = 64;
inline constexpr std::size_t ModuloHoras1Anterior = 72;
inline constexpr std::size_t ModuloHoras2Anterior = 80;
inline constexpr std::size_t ModuloHorasAnualesAnterior = 88;
inline constexpr std::size_t ModuloRendimientoUnidad = 152;
inline constexpr std::size_t ModuloResultado = 168;
inline constexpr std::size_t SumaModulos = 1344;
inline constexpr std::size_t ReduccionEmpleo = 1352;
inline constexpr std::size_t SegundaReduccion = 1360;
inline constexpr std::size_t RendimientoPrevio = 1368;
inline constexpr std::size_t IndiceEspecial = 1376;
inline constexpr std::size_t IndicePequena = 1384;
inline constexpr std::size_t IndiceTemporada = 1392;
inline constexpr std::size_t IndiceExceso = 1400;
inline constexpr std::size_t IndiceInicio = 1408;
inline constexpr std::size_t UmbralExceso = 1416;
inline constexpr std::size_t RendimientoIndices = 1432;
inline constexpr std::size_t Minoracion = 1440;
inline constexpr std::size_t RendimientoMinorado = 1448;
inline constexpr std::size_t ReduccionGeneral = 1456;
inline constexpr std::size_t Incremento = 1464;
inline constexpr std::size_t RendimientoPropio = 1472;
inline constexpr std::size_t MinoracionFinal = 1480;
inline constexpr std::size_t ResultadoPropio = 1488;
inline constexpr std::size_t EntidadCodigo = 1496;
inline constexpr std::size_t EntidadNif = 1497;  ///< 9 characters
inline constexpr std::size_t EntidadPorcentaje = 1512;
inline constexpr std::size_t EntidadActividad = 1520;  ///< 5 bytes
inline constexpr std::size_t EntidadRendimiento = 1528;
inline constexpr std::size_t EntidadResultado = 1536;
inline constexpr std::size_t Resultados = 6176;  ///< vector
}  // namespace DatosApartadoE4

// ---- Agricultural modules (DatosApartadoE5, block offset 18376): four rows of 2072.
namespace DatosApartadoE5 {
inline constexpr std::size_t TamanoFila = 2072;
inline constexpr int NumFilas = 4;
inline constexpr std::size_t Codigo = 0;
inline constexpr std::size_t Tipo = 1;  ///< "1" .. "9"
inline constexpr std::size_t Porcentaje = 16;
inline constexpr std::size_t Reduccion12 = 33;  ///< byte
inline constexpr std::size_t OpcionA = 34;
inline constexpr std::size_t OpcionB = 35;
inline constexpr std::size_t CostePersonal = 40;
inline constexpr std::size_t OpcionC = 48;
inline constexpr std::size_t OpcionD = 49;
inline constexpr std::size_t OpcionE = 50;
inline constexpr std::size_t VolumenIngresos = 1824;
inline constexpr std::size_t RendimientoPrevio = 1832;
inline constexpr std::size_t Amortizacion = 1840;
inline constexpr std::size_t AmortizacionA = 1856;
inline constexpr std::size_t AmortizacionB = 1864;
inline constexpr std::size_t AmortizacionE = 1872;
inline constexpr std::size_t AmortizacionC = 1880;
inline constexpr std::size_t AmortizacionD = 1888;
inline constexpr std::size_t RendimientoNetoPrevio = 1896;
inline constexpr std::size_t IndiceOpcionA = 1904;
inline constexpr std::size_t IndicePersonal = 1912;
inline constexpr std::size_t IndiceCategoriaB = 1920;
inline constexpr std::size_t IndiceOpcionB = 1928;
inline constexpr std::size_t IndiceSegundaPasada = 1936;
inline constexpr std::size_t IndiceOpcionE = 1944;
inline constexpr std::size_t IndiceOpcionC = 1952;
inline constexpr std::size_t RendimientoIndices = 1960;
inline constexpr std::size_t Reduccion8 = 1968;
inline constexpr std::size_t Minoracion = 1976;
inline constexpr std::size_t RendimientoMinorado = 1984;
inline constexpr std::size_t ReduccionGeneral = 1992;
inline constexpr std::size_t Reduccion25 = 2000;
inline constexpr std::size_t RendimientoPropio = 2008;
inline constexpr std::size_t MinoracionFinal = 2016;
inline constexpr std::size_t ResultadoPropio = 2024;
inline constexpr std::size_t EntidadCodigo = 2032;  ///< byte
inline constexpr std::size_t EntidadNif = 2033;     ///< 9 characters
inline constexpr std::size_t EntidadPorcentaje = 2048;
inline constexpr std::size_t EntidadRendimiento = 2056;
inline constexpr std::size_t EntidadResultado = 2064;
inline constexpr std::size_t TamanoProducto = 24;         ///< volume 0, index 8, yield 16
inline constexpr std::size_t VolumenNoCompartido = 8288;  ///< vector
inline constexpr std::size_t Resultados = 8328;           ///< vector
}  // namespace DatosApartadoE5

// ---- Imputation of other concepts.
namespace DatosApartadoF1 {
inline constexpr std::size_t TamanoFila = 232;
inline constexpr int NumFilas = 3;
inline constexpr std::size_t Codigo = 0;
inline constexpr std::size_t Clase = 10;
inline constexpr std::size_t Marca = 15;
inline constexpr std::size_t Renta = 24;
inline constexpr std::size_t CopiaImporte = 48;
inline constexpr std::size_t Importe = 56;
inline constexpr std::size_t Deduccion = 64;  ///< read by the liquidation
inline constexpr std::size_t CopiaDeducible1 = 96;
inline constexpr std::size_t CopiaDeducible2 = 104;
inline constexpr std::size_t Deducible1 = 120;
inline constexpr std::size_t Deducible2 = 128;
inline constexpr std::size_t Umbral = 136;
inline constexpr std::size_t ImporteTrasladable = 144;
inline constexpr std::size_t TipoMiembro = 152;
inline constexpr std::size_t BaseMiembro = 160;
inline constexpr std::size_t LimiteMiembro = 168;
inline constexpr std::size_t TipoDeclaracion = 176;
inline constexpr std::size_t BaseDeclaracion = 184;
inline constexpr std::size_t LimiteDeclaracion = 192;
inline constexpr std::size_t DeducibleDeclaracion = 200;
inline constexpr std::size_t DeducibleMiembro = 208;
inline constexpr std::size_t TrasladoDeclaracion = 216;
inline constexpr std::size_t TrasladoMiembro = 224;
inline constexpr std::size_t Rentas = 696;  ///< vector
}  // namespace DatosApartadoF1

namespace DatosApartadoF2 {
inline constexpr std::size_t TamanoFila = 56;
inline constexpr int NumFilas = 3;
inline constexpr std::size_t Importe1 = 32;
inline constexpr std::size_t Importe2 = 40;
inline constexpr std::size_t Diferencia = 48;
inline constexpr std::size_t Rentas = 168;  ///< vector
}  // namespace DatosApartadoF2

namespace DatosApartadoF3 {
inline constexpr std::size_t Codigo = 0;
inline constexpr std::size_t Rentas = 56;  ///< vector
inline constexpr std::size_t Importe1 = 96;
inline constexpr std::size_t Importe2 = 104;
inline constexpr std::size_t Importe3 = 112;
}  // namespace DatosApartadoF3

namespace DatosApartadoF4 {
inline constexpr std::size_t TamanoFila = 80;
inline constexpr int NumFilas = 3;
inline constexpr std::size_t Rentas = 240;  ///< vector
}  // namespace DatosApartadoF4

// ---- Capital gains and losses.
namespace DatosApartadoG1 {
inline constexpr std::size_t TamanoFila = 40;
inline constexpr int NumFilas = 16;
inline constexpr std::size_t General = 16;
inline constexpr std::size_t Especial = 24;
inline constexpr std::size_t Liquidacion = 32;
inline constexpr std::size_t GananciasGenerales = 640;
inline constexpr std::size_t PerdidasGenerales = 680;
inline constexpr std::size_t GananciasEspeciales = 720;
inline constexpr std::size_t PerdidasEspeciales = 760;
inline constexpr std::size_t SumaFilas840 = 800;
inline constexpr std::size_t SumaFilas928 = 888;
inline constexpr std::size_t SumaFilas928b = 992;
inline constexpr std::size_t SumaFilas928c = 1032;
inline constexpr std::size_t Combinado = 1072;
}  // namespace DatosApartadoG1

namespace DatosApartadoG2 {
inline constexpr int FilasGrupo = 15;
inline constexpr std::size_t Grupo1 = 0;  ///< rows of 232
inline constexpr std::size_t TamanoFila1 = 232;
inline constexpr std::size_t Perdidas1 = 3480;
inline constexpr std::size_t Resultados1Clase0 = 3520;
inline constexpr std::size_t Resultados1Clase1 = 3560;
inline constexpr std::size_t Grupo2 = 3600;  ///< rows of 24, amount at 16
inline constexpr std::size_t Resultados2 = 3960;
inline constexpr std::size_t Grupo3 = 4000;
inline constexpr std::size_t Resultados3 = 4360;
inline constexpr std::size_t Grupo4 = 4400;  ///< rows of 32, amount at 16
inline constexpr std::size_t Resultados4 = 4880;
inline constexpr std::size_t Grupo5 = 4920;  ///< rows of 672
inline constexpr std::size_t TamanoFila5 = 672;
inline constexpr std::size_t Perdidas5 = 15000;
inline constexpr std::size_t Resultados5Clase0 = 15040;
inline constexpr std::size_t Resultados5Clase1 = 15080;
inline constexpr std::size_t Grupo6 = 15120;
inline constexpr std::size_t Resultados6 = 15480;
inline constexpr std::size_t Grupo7 = 15520;
inline constexpr std::size_t Resultados7 = 15880;
}  // namespace DatosApartadoG2

namespace DatosApartadoG3 {
inline constexpr std::size_t GananciasGenerales = 0;
inline constexpr std::size_t PerdidasGenerales = 40;
inline constexpr std::size_t SaldoNegativoGeneral = 80;
inline constexpr std::size_t GananciasEspeciales = 120;
inline constexpr std::size_t PerdidasEspeciales = 160;
inline constexpr std::size_t SaldoNegativoEspecial = 240;
}  // namespace DatosApartadoG3

// ---- Personal and family allowance (DatosApartadoH, block offset 45440).
namespace DatosApartadoH {
inline constexpr std::size_t MinimoPersonal = 0;
inline constexpr std::size_t MinimoDescendientes = 40;
inline constexpr std::size_t MinimoAscendientes = 80;
inline constexpr std::size_t MinimoTotal = 120;
}  // namespace DatosApartadoH
