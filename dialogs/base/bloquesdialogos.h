#pragma once

// Layouts of the blocks that the form-cell dialogs edit: for each block, its size and where each
// field lies, in bytes from the block's start (the start of the dialog's working copy). Fields
// that a dialog keeps past its block (values copied in only, or remembered while it runs) follow
// `Tamano`. A block that lies in a record of a data block takes its offsets from that record's
// layout (<calc/bloquedatos100.h>, <calc/bloquedatos714.h>), so that each field is named once.
//
// Rows are given by their size (`Tamano` of a row namespace) and their fields by offsets from the
// row's start; row r of a block starts at r times the row size. Amounts are doubles; a holder is
// a code byte (0 none, 1 common, 2 declarant, 3 spouse, 4 child 1, 5 child 2); marks and yes/no
// answers are single bytes.

#include <calc/bloquedatos100.h>
#include <calc/bloquedatos714.h>
#include <calc/camposregistro.h>

#include <cstddef>

namespace bloques {
/// Offset of `campo` from `inicio`, both offsets in one record.
constexpr int desde(std::size_t inicio, std::size_t campo) { return static_cast<int>(campo - inicio); }
/// Offset of the `i`-th of a run of items of `tamano` bytes that starts at `primero`.
constexpr int elemento(int primero, int i, int tamano) { return primero + i * tamano; }
}  // namespace bloques

// ---- Rows of a holder and one amount (FilaMiembro): dialogs 129, 170, 172, 237, 255, 275, 1785,
// 1814, 1833 and 1834, and the rows of dialog 233.
namespace FilaTitularImporte {
inline constexpr int Tamano = FilaMiembro::Tamano;
inline constexpr int Titular = FilaMiembro::Codigo;
inline constexpr int Importe = FilaMiembro::Importe;
}  // namespace FilaTitularImporte

/// The three-person block of dialogs 282, 1803 and 1818: common, declarant, spouse.
namespace BloqueTerna {
inline constexpr int Tamano = 3 * TamanoImporte;
inline constexpr int Comun = DatosApartadoN::TernaComun;
inline constexpr int Declarante = DatosApartadoN::TernaDeclarante;
inline constexpr int Conyuge = DatosApartadoN::TernaConyuge;
}  // namespace BloqueTerna

/// Two marks, declarant and spouse (dialogs 248 and 1805).
namespace BloqueMarcasConyuges {
inline constexpr int Tamano = 2;
inline constexpr int Declarante = 0;
inline constexpr int Conyuge = 1;
}  // namespace BloqueMarcasConyuges

// ---- Single records.

/// Dialog 238: the assignment of image rights.
namespace BloqueDerechosImagen {
inline constexpr int Tamano = 24;
inline constexpr int CantidadImputar = 0;
inline constexpr int DeduccionDobleImposicion = 8;
inline constexpr int IngresoCuenta = 16;
}  // namespace BloqueDerechosImagen

/// Dialog 1812: university costs; the 16 bytes after the amount go back as they came.
namespace BloqueEstudiosUniversitarios {
inline constexpr int Tamano = 24;
inline constexpr int Importe = 0;
}  // namespace BloqueEstudiosUniversitarios

/// Dialog 1830: the base of the dividend double-taxation deduction and its amount.
namespace BloqueBaseDobleImposicion {
inline constexpr int Tamano = 16;
inline constexpr int Base = 0;
inline constexpr int Deduccion = 8;
}  // namespace BloqueBaseDobleImposicion

/// Dialog 313: collaboration agreements of declarant and spouse.
namespace BloqueConvenios {
inline constexpr int Tamano = 16;
inline constexpr int Declarante = 0;
inline constexpr int Conyuge = 8;
}  // namespace BloqueConvenios

// ---- Pending balances and holder amounts.

/// Rows of pending balances (dialogs 85, 309, 314) and of the 1994 balances (87): a holder, then
/// one balance after another.
namespace FilaSaldos {
inline constexpr int Titular = FilaMiembro::Codigo;
inline constexpr int PrimerSaldo = FilaMiembro::Importe;
/// Balance k (from 0) of the row.
constexpr int saldo(int k) { return bloques::elemento(PrimerSaldo, k, TamanoImporte); }
inline constexpr int TamanoCartuja = saldo(4);  ///< dialog 309: 1996 to 1999
inline constexpr int TamanoEmpleo = saldo(3);   ///< dialog 314: 1997 to 1999
inline constexpr int Tamano95 = saldo(3);       ///< dialog 85
inline constexpr int Tamano94 = saldo(6);       ///< dialog 87: three up to 7-7-94, three from 8-7-94
}  // namespace FilaSaldos

/// Dialog 1814: four holder rows; the 8 bytes after them go back as they came.
namespace BloqueTitularCantidad {
inline constexpr int NumFilas = 4;
inline constexpr int Tamano = NumFilas * FilaTitularImporte::Tamano + 8;
}  // namespace BloqueTitularCantidad

/// Dialog 1833: two holder rows, then the amount of the joint declaration.
namespace BloqueDeduccionTransparencia {
inline constexpr int NumFilas = 2;
inline constexpr int Conjunta = NumFilas * FilaTitularImporte::Tamano;
inline constexpr int Tamano = Conjunta + TamanoImporte;
}  // namespace BloqueDeduccionTransparencia

/// Dialog 1785: five holder rows; the 16 bytes after them go back as they came.
namespace BloqueDobleImposicionDividendos {
inline constexpr int NumFilas = 5;
inline constexpr int Tamano = NumFilas * FilaTitularImporte::Tamano + 16;
}  // namespace BloqueDobleImposicionDividendos

/// Dialog 1834: four holder rows, then the amount of the joint return.
namespace BloqueDevolucionesAcordadas {
inline constexpr int NumFilas = 4;
inline constexpr int Conjunta = NumFilas * FilaTitularImporte::Tamano;
inline constexpr int Tamano = Conjunta + TamanoImporte;
}  // namespace BloqueDevolucionesAcordadas

/// Row of the housing-accounts dialog (231): a dwelling row of DatosApartadoM. The customer
/// account code is the 20 characters from `CodigoCuenta`: entity, office, control digits, number.
namespace FilaCuentaVivienda {
namespace M = DatosApartadoM;
inline constexpr int Tamano = M::TamanoVivienda;
inline constexpr int NumFilas = M::NumViviendas;
inline constexpr int Titular = 0;
inline constexpr int Importe = M::ViviendaImporte;
inline constexpr int FechaApertura = M::ViviendaValor;  ///< DDMMYYYY
inline constexpr int CodigoCuenta = M::ViviendaA;
inline constexpr int Entidad = M::ViviendaA;
inline constexpr int AnchoEntidad = 4;
inline constexpr int Oficina = M::ViviendaB;
inline constexpr int AnchoOficina = 4;
inline constexpr int Control = M::ViviendaCorto;
inline constexpr int AnchoControl = 2;
inline constexpr int Numero = M::ViviendaTexto;
inline constexpr int AnchoNumero = M::AnchoViviendaTexto;
inline constexpr int AnchoCodigoCuenta = Numero + AnchoNumero - CodigoCuenta;
}  // namespace FilaCuentaVivienda

// ---- Deductions by household member.

/// Row of the vocational-training dialog (316).
namespace FilaFormacionProfesional {
inline constexpr int Tamano = 32;
inline constexpr int Titular = 0;
inline constexpr int GastosAnio = 8;
inline constexpr int MediaGastos = 16;  ///< average of the two previous years
inline constexpr int Deduccion = 24;
}  // namespace FilaFormacionProfesional

/// Row of the donations dialog (179): a row of DatosApartadoM's FilasVarios.
namespace FilaFundaciones {
namespace M = DatosApartadoM;
inline constexpr int Tamano = M::FilasVarios[1] - M::FilasVarios[0];
inline constexpr int Titular = 0;
inline constexpr int Donaciones = M::Importe20;             ///< donations in general
inline constexpr int ProgramasPrioritarios = M::Importe25;  ///< to priority programmes
inline constexpr int OtrasEntidades = M::Importe10;
}  // namespace FilaFundaciones

/// Row of the protected-land dialog (1800): an expense row of community 4.
namespace FilaSueloRustico {
namespace N = DatosApartadoN;
inline constexpr int Tamano = N::C4FilasGastos[1] - N::C4FilasGastos[0];
inline constexpr int Titular = 0;
inline constexpr int Gasto = N::C4GastoImporte;
inline constexpr int Hectareas = N::C4GastoHectareas;
inline constexpr int Ibi = N::C4GastoIbi;  ///< property tax
}  // namespace FilaSueloRustico

/// Row of the film-production investment dialog (1842).
namespace FilaInversionCinematografica {
inline constexpr int Tamano = 40;
inline constexpr int Titular = 0;
inline constexpr int InversionProductor = 8;
inline constexpr int InversionCoproductor = 16;  ///< of the financial co-producer
inline constexpr int Renta = 24;                 ///< income of the investment
inline constexpr int Deduccion = 32;
}  // namespace FilaInversionCinematografica

/// Row of the investments dialog (89).
namespace FilaInversion {
inline constexpr int Tamano = 24;
inline constexpr int Titular = 0;
inline constexpr int Inversion = 8;
inline constexpr int Deduccion = 16;
}  // namespace FilaInversion

/// Row of the research and development dialogs 1810 and 1744.
namespace FilaInvestigacion {
inline constexpr int Tamano = 32;
inline constexpr int Titular = 0;
inline constexpr int GastosIntangibles = 8;
inline constexpr int ActivosFijos = 16;
inline constexpr int Deduccion = 24;
}  // namespace FilaInvestigacion

/// Row of the research and development dialog 302.
namespace FilaInvestigacionPlus {
inline constexpr int Tamano = 40;
inline constexpr int Titular = 0;
inline constexpr int GastosTotales = 8;
inline constexpr int MediaGastos = 16;     ///< average of the two previous years
inline constexpr int ParteAdicional = 24;  ///< part of the expenses with the additional deduction
inline constexpr int Deduccion = 32;
}  // namespace FilaInvestigacionPlus

/// Row of the payments on account of leased urban property (1832): a row of the withholdings on
/// real-estate income of DatosLiquidacion.
namespace FilaPagosArrendamientos {
namespace DL = DatosLiquidacion;
inline constexpr int Tamano = DL::TamanoFilaRetencionesInmobiliario;
inline constexpr int Titular = 0;
inline constexpr int Inmobiliario = DL::RetencionInmobiliario1;  ///< on real-estate capital income
inline constexpr int Actividades = DL::RetencionInmobiliario2;   ///< on business-activity income
}  // namespace FilaPagosArrendamientos

/// Dialog 1840 (form 714): the three assets taxed abroad of ResultadosPatrimonio, then the limit
/// the cell hands over (copied in only).
namespace BloqueImpuestosExtranjero {
namespace RP = ResultadosPatrimonio;
inline constexpr std::size_t Inicio = RP::ImpuestoExtranjero1;  ///< in ResultadosPatrimonio
inline constexpr int NumElementos = 3;
inline constexpr int TamanoElemento = bloques::desde(RP::ImpuestoExtranjero1, RP::ImpuestoExtranjero2);
/// Of an asset: the tax paid abroad and the net value of the goods taxed there.
inline constexpr int ImporteSatisfecho = 0;
inline constexpr int ValorNeto = bloques::desde(RP::ImpuestoExtranjero1, RP::ValorExtranjero1);
constexpr int elemento(int i) { return bloques::elemento(0, i, TamanoElemento); }
inline constexpr int Tamano = bloques::desde(Inicio, RP::SumaPartesBase);
inline constexpr int Limite = Tamano;
}  // namespace BloqueImpuestosExtranjero

// ---- Work income, prizes and pension plans.

/// Row of the prizes in kind (1777).
namespace FilaPremiosEspecie {
inline constexpr int Tamano = 32;
inline constexpr int Titular = 0;
inline constexpr int Valoracion = 8;
inline constexpr int IngresoCuenta = 16;
inline constexpr int IngresoRepercutido = 24;  ///< passed on to the winner
}  // namespace FilaPremiosEspecie

/// Row of the cash prizes (1774).
namespace FilaPremiosMetalico {
inline constexpr int Tamano = 24;
inline constexpr int Titular = 0;
inline constexpr int Importe = 8;
inline constexpr int Retencion = 16;
}  // namespace FilaPremiosMetalico

/// Dialog 181: pension plans of the general regime, then the person code (copied in only).
namespace BloquePlanesPensiones {
inline constexpr int Tamano = 24;
inline constexpr int ExcesoAportaciones = 0;  ///< of 1998 and 1999, not yet deducted
inline constexpr int Planes = 8;
inline constexpr int Mutualidades = 16;
inline constexpr int Persona = Tamano;
inline constexpr int TamanoPersona = 4;
}  // namespace BloquePlanesPensiones

/// Dialog 1780: pension plans of the disabled, then the person code (copied in only).
namespace BloquePlanesMinusvalidos {
inline constexpr int Tamano = 40;
inline constexpr int Nif = 0;  ///< of the disabled participant, 9 characters
inline constexpr int Promotor = 16;
inline constexpr int Propias = 24;    ///< the disabled person's own contributions
inline constexpr int Parientes = 32;  ///< relatives' contributions
inline constexpr int Persona = Tamano;
inline constexpr int TamanoPersona = 4;
}  // namespace BloquePlanesMinusvalidos

// ---- Capital income.

/// Row of the dividends dialog (1752): a row of group 2 of DatosApartadoB.
namespace FilaDividendos {
namespace B = DatosApartadoB;
inline constexpr int Tamano = B::TamanoFila2;
inline constexpr int Titular = B::Codigo;
inline constexpr int Integro = B::Integro2;
inline constexpr int Importe = B::AIntegrar2;
inline constexpr int Retenciones = B::Retencion2;
inline constexpr int Gastos = B::Gastos2;
inline constexpr int Deduccion = B::Deduccion2;
}  // namespace FilaDividendos

/// Row `FilaCapitalInmobiliario` of the real-estate capital dialog (1762): a row of
/// DatosApartadoD.
namespace FilaCapitalInmobiliario {
namespace D = DatosApartadoD;
inline constexpr int Tamano = D::TamanoFila;
inline constexpr int Titular = D::FilaCodigo;
inline constexpr int Arrendamientos = D::FilaArrendamientos;
inline constexpr int Subarriendos = D::FilaSubarriendos;
inline constexpr int Intereses = D::FilaIntereses;
inline constexpr int Amortizacion = D::FilaAmortizacion;
inline constexpr int Compensacion = D::FilaCompensacion;
inline constexpr int OtrosGastos = D::FilaOtrosGastos;
inline constexpr int Reduccion = D::FilaReduccion;
inline constexpr int Retencion = D::FilaRetencion;
}  // namespace FilaCapitalInmobiliario

/// Row `FilaSeguroVida` of dialog 1754.
namespace FilaSeguroVida {
inline constexpr int Tamano = 32;
inline constexpr int Titular = 0;
inline constexpr int Ingresos = 8;
inline constexpr int Retenciones = 16;
inline constexpr int Reduccion = 24;  ///< for irregular income
}  // namespace FilaSeguroVida

/// Row `FilaCesionCapitales` of dialog 1755: a row of groups 1, 4 and 6 of DatosApartadoB.
namespace FilaCesionCapitales {
namespace B = DatosApartadoB;
inline constexpr int Tamano = B::TamanoFila1;
inline constexpr int Titular = B::Codigo;
inline constexpr int Ingresos = B::Ingresos;
inline constexpr int Retenciones = B::Retencion;
inline constexpr int Gastos = B::Gastos;
inline constexpr int Reduccion = B::Reduccion;  ///< Art. 24.2 Law 40/1998
}  // namespace FilaCesionCapitales

/// Row `FilaSeguroVidaReducciones` of dialog 232: a row of group 5 of DatosApartadoB.
namespace FilaSeguroVidaReducciones {
namespace B = DatosApartadoB;
inline constexpr int Tamano = B::TamanoFila5;
inline constexpr int Titular = B::Codigo;
inline constexpr int Ingresos = B::Ingresos;
inline constexpr int Retenciones = B::Retencion;
inline constexpr int Reduccion = B::PrimeraReduccion;             ///< Art. 24.2 Law 40/1998
inline constexpr int ReduccionTransitoria = B::SegundaReduccion;  ///< D.T. 6ª Law 40/1998
}  // namespace FilaSeguroVidaReducciones

/// Row `FilaRentaImputada` of the imputed property income dialog (167): a row of DatosApartadoC.
namespace FilaRentaImputada {
namespace C = DatosApartadoC;
inline constexpr int Tamano = C::TamanoFila;
inline constexpr int NumFilas = C::NumFilas;
inline constexpr int Titular = 0;
inline constexpr int ValorSinRevisar = 8;  ///< cadastral value not revised
inline constexpr int DiasSinRevisar = 16;
inline constexpr int ValorRevisado = 24;
inline constexpr int DiasRevisado = 32;
inline constexpr int Ingresos = C::FilaRentaImputada;  ///< computed
}  // namespace FilaRentaImputada

// ---- Special dialogs.

/// Dialog 1793: the foreign-income rows of DatosLiquidacion and the results of the three columns
/// (joint, declarant, spouse) after them.
namespace BloqueRentasExtranjero {
namespace DL = DatosLiquidacion;
inline constexpr std::size_t Inicio = DL::FilasExtranjero;  ///< in DatosLiquidacion
inline constexpr int NumFilas = DL::NumFilasExtranjero;
inline constexpr int TamanoFila = DL::TamanoFilaExtranjero;
inline constexpr int Titular = DL::ExtranjeroCodigo;
inline constexpr int General = DL::ExtranjeroRentaGeneral;  ///< income in the general part
inline constexpr int Especial = DL::ExtranjeroRentaEspecial;
inline constexpr int Impuesto = DL::ExtranjeroImpuesto;  ///< tax paid abroad
inline constexpr int Resultados = bloques::desde(Inicio, DL::GruposExtranjero);
inline constexpr int TamanoColumna = DL::TamanoGrupoExtranjero;
inline constexpr int NumColumnas = 3;
/// Result k (0 general rate, 1 special rate, 2-4 general parts, 5-7 special parts) of column j.
constexpr int resultado(int j, int k)
{
    return bloques::elemento(Resultados, j, TamanoColumna) + DL::GrupoTipoMedioGeneral + k * TamanoImporte;
}
inline constexpr int Tamano = bloques::elemento(Resultados, NumColumnas, TamanoColumna);
}  // namespace BloqueRentasExtranjero

/// Record `DatosImputacionOtros` of dialog 1831: the detail of a row of DatosApartadoF1 from its
/// DetalleDeducible; past it, the row's kind code and the amount of the cell's link (both copied in
/// only). The income-tax results (`Resultados` on) are computed, for the member's declaration and
/// for the joint one.
namespace DatosImputacionOtros {
namespace F1 = DatosApartadoF1;
inline constexpr std::size_t Inicio = F1::DetalleDeducible;  ///< in a row of DatosApartadoF1
inline constexpr int Marca = 0;
inline constexpr int Pagos = bloques::desde(Inicio, F1::Deducible1);            ///< payments on account (*)
inline constexpr int Cuotas = bloques::desde(Inicio, F1::Deducible2);           ///< company-tax instalments (*)
inline constexpr int TributacionEfectiva = bloques::desde(Inicio, F1::Umbral);  ///< effective company tax (*)
inline constexpr int Exceso = bloques::desde(Inicio, F1::ImporteTrasladable);   ///< of the payments on account (*)
inline constexpr int Resultados = bloques::desde(Inicio, F1::TipoMiembro);
inline constexpr int TipoIndividual = Resultados;
inline constexpr int BaseIndividual = bloques::desde(Inicio, F1::BaseMiembro);
inline constexpr int TributacionIndividual = bloques::desde(Inicio, F1::LimiteMiembro);
inline constexpr int ResultadosConjunta = bloques::desde(Inicio, F1::TipoDeclaracion);
inline constexpr int TipoConjunta = ResultadosConjunta;
inline constexpr int BaseConjunta = bloques::desde(Inicio, F1::BaseDeclaracion);
inline constexpr int TributacionConjunta = bloques::desde(Inicio, F1::LimiteDeclaracion);
inline constexpr int Tamano = bloques::desde(Inicio, F1::DeducibleDeclaracion);
inline constexpr int Clase = Tamano;  ///< '1' to '4'
inline constexpr int TamanoClase = 4;
inline constexpr int Importe = Clase + TamanoClase;
inline constexpr int TamanoTrabajo = Importe + TamanoImporte;
}  // namespace DatosImputacionOtros

/// Dialog 1849: imputation of collective-investment income, then the two values the imputation was
/// last computed for.
namespace BloqueInversionColectiva {
inline constexpr int Tamano = 24;
inline constexpr int ValorLiquidativo = 0;
inline constexpr int ValorAdquisicion = 8;
inline constexpr int Imputacion = 16;
inline constexpr int UltimoLiquidativo = Tamano;
inline constexpr int UltimaAdquisicion = Tamano + 8;
inline constexpr int TamanoTrabajo = Tamano + 16;
}  // namespace BloqueInversionColectiva

/// Dialog 233: the Canary Islands rows of DatosApartadoM and the quota parts after them (joint,
/// declarant, spouse).
namespace BloqueCanarias {
namespace M = DatosApartadoM;
inline constexpr std::size_t Inicio = M::FilasCanarias;  ///< in DatosApartadoM
inline constexpr int NumFilas = 2;
inline constexpr int Partes = bloques::desde(Inicio, M::PartesCanarias);
inline constexpr int NumPartes = 3;
inline constexpr int Tamano = Partes + NumPartes * TamanoImporte;
}  // namespace BloqueCanarias

/// Dialog 1790: the Ceuta and Melilla rows of DatosApartadoM, the joint-return amounts and the quota
/// parts of each person (0 joint, 1 declarant, 2 spouse, 3 child 1, 4 child 2); past the block, the
/// general amount of each row as last taken into the joint sum.
namespace BloqueCeutaMelilla {
namespace M = DatosApartadoM;
inline constexpr std::size_t Inicio = M::FilasCeutaMelilla;  ///< in DatosApartadoM
inline constexpr int NumFilas = M::NumFilasCeutaMelilla;
inline constexpr int TamanoFila = M::TamanoFilaCeutaMelilla;
inline constexpr int Titular = 0;
inline constexpr int General = M::CeutaMelillaGeneral;
inline constexpr int Especial = M::CeutaMelillaEspecial;
inline constexpr int ConjuntaGeneral = bloques::desde(Inicio, M::CeutaMelillaConjuntaGeneral);
inline constexpr int ConjuntaEspecial = bloques::desde(Inicio, M::CeutaMelillaConjuntaEspecial);
inline constexpr int Partes = bloques::desde(Inicio, M::PartesCeutaMelilla);
inline constexpr int NumPersonas = 5;
inline constexpr int TamanoParte = M::TamanoParteCeutaMelilla;
constexpr int parteGeneral(int k) { return bloques::desde(Inicio, M::parteCeutaMelilla(k)); }
constexpr int parteEspecial(int k) { return parteGeneral(k) + M::ParteCeutaMelillaEspecial; }
inline constexpr int Tamano = bloques::desde(Inicio, M::TotalDeduccionesCuota);
inline constexpr int Recordados = Tamano;
constexpr int recordado(int r) { return bloques::elemento(Recordados, r, TamanoImporte); }
inline constexpr int TamanoTrabajo = recordado(NumFilas);
}  // namespace BloqueCeutaMelilla

/// Dialogs 260 and 236: the investment-reserve rows of DatosApartadoM and the results after them.
namespace BloqueReservaCanarias {
namespace M = DatosApartadoM;
inline constexpr std::size_t Inicio = M::FilasReserva;  ///< in DatosApartadoM
inline constexpr int NumFilas = M::NumFilasReserva;
inline constexpr int TamanoFila = M::TamanoFilaReserva;
inline constexpr int Titular = 0;
inline constexpr int Dotacion = M::ReservaDotacion;
inline constexpr int Rendimientos = M::ReservaRenta;  ///< income obtained in the Canary Islands
/// Average rates: joint, declarant, spouse.
inline constexpr int TipoConjunta = bloques::desde(Inicio, M::TipoReservaConjunta);
inline constexpr int TipoDeclarante = bloques::desde(Inicio, M::TipoReservaMiembros);
inline constexpr int TipoConyuge = TipoDeclarante + TamanoImporte;
/// Deductions before the limit and limits: joint declaration (declarant, spouse), then the
/// individual declarations (declarant, spouse).
inline constexpr int DeduccionConjuntaDeclarante = bloques::desde(Inicio, M::ReservaAntesConjunta[0]);
inline constexpr int DeduccionConjuntaConyuge = bloques::desde(Inicio, M::ReservaAntesConjunta[1]);
inline constexpr int DeduccionDeclarante = bloques::desde(Inicio, M::ReservaAntesMiembros);
inline constexpr int DeduccionConyuge = DeduccionDeclarante + TamanoImporte;
inline constexpr int LimiteConjuntaDeclarante = bloques::desde(Inicio, M::LimiteReservaConjunta[0]);
inline constexpr int LimiteConjuntaConyuge = bloques::desde(Inicio, M::LimiteReservaConjunta[1]);
inline constexpr int LimiteDeclarante = bloques::desde(Inicio, M::LimiteReservaMiembros);
inline constexpr int LimiteConyuge = LimiteDeclarante + TamanoImporte;
inline constexpr int Resultados = TipoConjunta;
inline constexpr int Tamano = bloques::desde(Inicio, M::DeduccionCeutaMelilla);
}  // namespace BloqueReservaCanarias

/// Rows of the allowances to the investment reserve: dialog 1846 (1998 and 1999) and dialog 257
/// (1997, without the amount still to invest). Rows of the reserve lines of DatosApartadoM4.
namespace FilaDotacionReserva {
namespace M4 = DatosApartadoM4;
inline constexpr int Tamano = M4::LineasReserva[1].fila;
inline constexpr int Tamano97 = M4::LineasReserva[0].fila;
inline constexpr int Titular = 0;
inline constexpr int Dotacion = M4::ReservaDotacion;
inline constexpr int Materializado = M4::ReservaMaterializada;  ///< invested in 2000
inline constexpr int Clave = M4::ReservaClave;                  ///< one character
inline constexpr int Pendiente = M4::ReservaPendiente;          ///< still to invest
}  // namespace FilaDotacionReserva

/// Dialogs 286 and 299: the children born by order (first ... fifth and later) for common,
/// declarant and spouse; dialog 299 adds the multiple-birth mark.
namespace BloqueNacimientosPorOrden {
inline constexpr int NumOrdenes = 5;
/// Column 0 common, 1 declarant, 2 spouse; order 0 first ... 4 fifth and later.
constexpr int hijos(int columna, int orden)
{
    return static_cast<int>(DatosApartadoN::hijosPorOrden(0, columna, orden));
}
inline constexpr int Comun = hijos(0, 0);
inline constexpr int Declarante = hijos(1, 0);
inline constexpr int Conyuge = hijos(2, 0);
inline constexpr int Tamano = hijos(3, 0);
inline constexpr int PartoMultiple = Tamano;  ///< dialog 299: a mark in an 8-byte field
inline constexpr int TamanoGalicia = PartoMultiple + 8;
}  // namespace BloqueNacimientosPorOrden

/// Dialog 1797: the disabled persons of community 4 (common, declarant, spouse, child 1, child 2,
/// joint declaration); past the block, the last values seen of common, declarant and spouse and
/// the flag that the joint count is derived.
namespace BloqueMinusvalidos {
namespace N = DatosApartadoN;
inline constexpr std::size_t Inicio = N::C4MinusvalidosComun;  ///< in DatosApartadoN
inline constexpr int NumPersonas = 6;
constexpr int persona(int k) { return bloques::elemento(0, k, TamanoImporte); }
inline constexpr int Comun = bloques::desde(Inicio, N::C4MinusvalidosComun);
inline constexpr int Declarante = bloques::desde(Inicio, N::C4MinusvalidosDeclarante);
inline constexpr int Conyuge = bloques::desde(Inicio, N::C4MinusvalidosConyuge);
inline constexpr int Hijo1 = bloques::desde(Inicio, N::C4MinusvalidosHijo1);
inline constexpr int Hijo2 = bloques::desde(Inicio, N::C4MinusvalidosHijo2);
inline constexpr int Conjunta = bloques::desde(Inicio, N::C4MinusvalidosConjunta);
inline constexpr int Tamano = bloques::desde(Inicio, N::C4Jovenes);
inline constexpr int Vistos = Tamano;
inline constexpr int ConjuntaDerivada = Vistos + 3 * TamanoImporte;
inline constexpr int TamanoTrabajo = ConjuntaDerivada + 1;
}  // namespace BloqueMinusvalidos

/// Row `FilaInnovacion` of the technological-innovation dialog (301).
namespace FilaInnovacion {
inline constexpr int Tamano = 32;
inline constexpr int Titular = 0;
inline constexpr int Proyectos = 8;  ///< commissioned to universities and research centres
inline constexpr int Restantes = 16;
inline constexpr int Deduccion = 24;
}  // namespace FilaInnovacion

/// The working copy of the farming-activity dialog (235), `DatosActividadAgraria`: the activity's
/// 40-byte record and the activity kind code ('1' to '9') that its page puts after it.
namespace DatosActividadAgraria {
inline constexpr int Participacion = 0;  ///< percent in a community of goods or similar
inline constexpr int Nif = 8;            ///< of the entity, 9 characters
inline constexpr int AnchoNif = 9;
inline constexpr int IncrementoPlantilla = 17;  ///< yes/no
inline constexpr int MediosAjenos = 18;         ///< yes/no
inline constexpr int Piensos = 19;              ///< yes/no
inline constexpr int CostePersonal = 24;
inline constexpr int Ecologica = 32;    ///< yes/no
inline constexpr int Instalacion = 33;  ///< yes/no: first installation of a priority farm
inline constexpr int Forestal = 34;     ///< yes/no
inline constexpr int TamanoRegistro = 40;
inline constexpr int ClaseActividad = TamanoRegistro;
inline constexpr int Tamano = ClaseActividad + 1;
}  // namespace DatosActividadAgraria

/// Dialog 289: an agricultural row of DatosApartadoE5, whole.
namespace BloqueAmortizacionesAgrarias {
namespace E5 = DatosApartadoE5;
inline constexpr int Tamano = E5::TamanoFila;
inline constexpr int CodigoActividad = E5::Tipo;  ///< character
inline constexpr int ClaseActividad = E5::ClaseActividad;
inline constexpr int TierrasPropias = E5::AmortizacionA;
inline constexpr int TierrasArrendadas = E5::AmortizacionB;
inline constexpr int Avicola = E5::AmortizacionE;  ///< poultry and intensive pig farming
inline constexpr int Ganaderas = E5::AmortizacionC;
inline constexpr int Accesorios = E5::AmortizacionD;  ///< other works and accessory services
/// Income of product i of group g (groups 1 to 13).
constexpr int ingreso(int g, int i) { return static_cast<int>(E5::producto(g, i) + E5::ProductoVolumen); }
}  // namespace BloqueAmortizacionesAgrarias

/// Dialog 277: the large family of community 8.
namespace BloqueFamiliaNumerosa {
namespace N = DatosApartadoN;
inline constexpr std::size_t Inicio = N::C8MarcaFamiliaNumerosa;  ///< in DatosApartadoN
inline constexpr int Marca = 0;                                   ///< yes/no
inline constexpr int HijosExceso = bloques::desde(Inicio, N::C8HijosExceso);
inline constexpr int Titular = bloques::desde(Inicio, N::C8Titular);
inline constexpr int Tamano = bloques::desde(Inicio, N::C8Nacimientos);
}  // namespace BloqueFamiliaNumerosa

/// Dialog 297: the large-family categories of community 11 (first, second, honour) and the holder.
namespace BloqueFamiliaNumerosaCategorias {
namespace N = DatosApartadoN;
inline constexpr std::size_t Inicio = N::C11Categorias;  ///< in DatosApartadoN
inline constexpr int NumCategorias = N::C11NumCategorias;
constexpr int categoria(int k) { return k; }
inline constexpr int Titular = bloques::desde(Inicio, N::C11Titular);
inline constexpr int Tamano = Titular + 1;
}  // namespace BloqueFamiliaNumerosaCategorias

/// Dialogs 168 and 240: the assignment marks of the five persons (joint, declarant, spouse, child 1,
/// child 2) and the five marks that follow them in DatosFamiliares: for dialog 240 (whose marks
/// are the social-purpose ones) the does-not-opt marks.
namespace BloqueAsignacion {
namespace DF = DatosFamiliares;
inline constexpr int NumPersonas = 5;
constexpr int marca(int k) { return k; }
inline constexpr int NoOpta = bloques::desde(DF::marcaAsignacion2(1), DF::respuestaAsignacion(1));
inline constexpr int Tamano = NoOpta + NumPersonas;
/// The church marks' dialog takes the social-purpose marks and the does-not-opt marks after its own.
inline constexpr int NoOptaIglesia = bloques::desde(DF::marcaAsignacion1(1), DF::respuestaAsignacion(1));
inline constexpr int TamanoIglesia = NoOptaIglesia + NumPersonas;
}  // namespace BloqueAsignacion

/// Row `FilaInteresesDemora` of dialog 266: a long row of the quota increments of DatosLiquidacion,
/// with the row's late-interest calculation record (DatosCalculoIntereses).
namespace FilaInteresesDemora {
namespace DL = DatosLiquidacion;
inline constexpr int Tamano = DL::TamanoFilaIncrementoLarga;
inline constexpr int NumFilas = 3;
inline constexpr int Titular = 0;
inline constexpr int Intereses = DL::ImporteFilaIncremento;
inline constexpr int Calculo = Intereses + TamanoImporte;
}  // namespace FilaInteresesDemora

/// The late-payment interest record of one holder row (400 bytes): calculation date, eight lines
/// and the total. Offsets inside the record.
namespace DatosCalculoIntereses {
inline constexpr int Tamano = 400;
inline constexpr int FechaCalculo = 0;  ///< DDMMYYYY
inline constexpr int Lineas = 8;
inline constexpr int NumLineas = 8;
inline constexpr int TamanoLinea = 48;
constexpr int linea(int i) { return Lineas + TamanoLinea * i; }
inline constexpr int Total = 392;  ///< double, never rounded

/// Fields of a line (`FilaCalculoIntereses`), from the line's start.
inline constexpr int Ejercicio = 0;  ///< 4 digit characters
inline constexpr int AnchoEjercicio = 4;
inline constexpr int Importe = 8;     ///< double
inline constexpr int Clase = 16;      ///< 'I' to pay, 'D' or 'T' to return
inline constexpr int Inicio = 17;     ///< DDMMYYYY
inline constexpr int Dias = 32;       ///< double
inline constexpr int Intereses = 40;  ///< double
}  // namespace DatosCalculoIntereses

/// Dialog 1786: three rows of adaptation works (rows of DatosApartadoM's step 4); the other three
/// rows of the block go back as they came.
namespace BloqueObrasMinusvalidos {
namespace M = DatosApartadoM;
inline constexpr int NumFilas = 3;
inline constexpr int TamanoFila = M::TamanoFilaPaso4;
inline constexpr int Titular = 0;
inline constexpr int ConFinanciacionDosAnios = M::importePaso4(0);  ///< within two years of the start
inline constexpr int ConFinanciacionDespues = M::importePaso4(1);
inline constexpr int SinFinanciacion = M::importePaso4(2);
inline constexpr int Tamano = M::NumFilasPaso4 * TamanoFila;
}  // namespace BloqueObrasMinusvalidos

/// Dialog 1764 (form 714): the quota-limit inputs of ResultadosPatrimonio, then the net wealth
/// (copied in only).
namespace BloqueLimiteCuota {
namespace RP = ResultadosPatrimonio;
inline constexpr std::size_t Inicio = RP::ClaseLimite;  ///< in ResultadosPatrimonio
inline constexpr int Tributacion = 0;                   ///< 'I' individual, 'C' joint, 0 new
inline constexpr int BaseImponible = bloques::desde(Inicio, RP::BaseRenta);
inline constexpr int CuotaIntegra = bloques::desde(Inicio, RP::CuotaRenta);
inline constexpr int Improductivos = bloques::desde(Inicio, RP::BienesSinRendimiento);
inline constexpr int BaseConyuge = bloques::desde(Inicio, RP::PatrimonioNeto2);
inline constexpr int ImproductivosConyuge = bloques::desde(Inicio, RP::BienesSinRendimiento2);
inline constexpr int CuotaConyuge = bloques::desde(Inicio, RP::CuotaPatrimonio2);
inline constexpr int Tamano = bloques::desde(Inicio, RP::CuotaSujetaLimite);
inline constexpr int Patrimonio = Tamano;  ///< net wealth
}  // namespace BloqueLimiteCuota

/// The working copy of the death-case dialog (239): the personal-data record and two bytes of its
/// opener.
namespace DatosFallecimiento {
inline constexpr int TamanoRegistro = DatosPersonales::Posicion.tamano;
/// Set by the dialog when the user accepted the "100W002" warning: on OK the opener clears the
/// family data that no longer apply (nothing is cleared on Cancel).
inline constexpr int LimpiaDatos = TamanoRegistro;
/// Set by the opener: the warning is not shown again.
inline constexpr int SinAviso = TamanoRegistro + 1;
inline constexpr int Tamano = TamanoRegistro + 2;
}  // namespace DatosFallecimiento

// ---- Small dialogs of marks, options and names.

/// Dialog 315: the name record.
namespace BloqueNombreApellidos {
inline constexpr int Tamano = 47;
inline constexpr int Apellidos = 0;
inline constexpr int AnchoApellidos = 30;
inline constexpr int Nombre = 31;
inline constexpr int AnchoNombre = 15;
}  // namespace BloqueNombreApellidos

/// Dialog 1853: the imputation criterion of declarant and spouse. The two marks of one person
/// exclude each other.
namespace BloqueCriterioImputacion {
inline constexpr int Tamano = 4;
inline constexpr int AprobacionDeclarante = 0;  ///< the period in which the accounts are approved
inline constexpr int AprobacionConyuge = 1;
inline constexpr int CierreDeclarante = 2;  ///< the period of the closing date
inline constexpr int CierreConyuge = 3;
/// The mark that excludes mark `k`.
constexpr int excluida(int k) { return (k + 2) % Tamano; }
}  // namespace BloqueCriterioImputacion

/// Dialog 1844: the group of four bytes that page 7 takes from its row; bytes 0 and 2 go back as
/// they came.
namespace BloqueSociedadProfesional {
inline constexpr int Tamano = 4;
inline constexpr int Actividad = 1;   ///< professional, artistic or sporting activities
inline constexpr int Imputacion = 3;  ///< the company's base is imputed wholly
}  // namespace BloqueSociedadProfesional

/// Dialog 249: the three options, one mark each.
namespace BloqueAsignacionSinMarcar {
inline constexpr int NumOpciones = 3;
constexpr int opcion(int k) { return k; }
inline constexpr int Tamano = NumOpciones;
}  // namespace BloqueAsignacionSinMarcar
