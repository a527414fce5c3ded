#pragma once

// Layout of the wealth-tax data block (form 714): where each record lies in the block and
// where each field lies in its record. The block is a plain little-endian image, stored whole
// in `DatosDec.datos` and in transfer files; fields are read and written with memcpy at these
// offsets, never through a struct cast.
//
// Naming as in <calc/bloquedatos100.h>: one namespace per record, `Posicion` its place in the
// block, every other constant an offset from the record's start. Amounts are doubles in
// pesetas.

#include <calc/registro.h>

#include <array>
#include <cstddef>
#include <iterator>

/// The first 8 bytes of the block, used by nobody.
namespace BytesIniciales714 {
inline constexpr Registro Posicion{0, 8};
}  // namespace BytesIniciales714

/// Rows of the page records: nine doubles whose ninth is the row's value; in J and M eight
/// doubles whose eighth is the value.
namespace FilaPatrimonio {
inline constexpr std::size_t Tamano = 72;
inline constexpr std::size_t Valor = 64;
inline constexpr std::size_t TamanoCorta = 64;
inline constexpr std::size_t ValorCorta = 56;
}  // namespace FilaPatrimonio

// ---- Page records. Each holds `NumFilas` rows from `Filas` and, after them, the page total at
// `Total`; the page steps copy each total into ResultadosPatrimonio.

namespace ApartadoPatrimonioA {
inline constexpr Registro Posicion{8, 1608};
// Two header doubles and their difference before the rows.
inline constexpr std::size_t Minuendo = 56;
inline constexpr std::size_t Sustraendo = 64;
inline constexpr std::size_t Diferencia = 72;
inline constexpr std::size_t Filas = 80;
inline constexpr int NumFilas = 20;
inline constexpr std::size_t SumaFilas = 1592;
inline constexpr std::size_t Total = 1600;  ///< Diferencia + SumaFilas
}  // namespace ApartadoPatrimonioA

namespace ApartadoPatrimonioB {
inline constexpr Registro Posicion{1616, 1528};
inline constexpr std::size_t Filas = 0;
inline constexpr int NumFilas = 20;
inline constexpr std::size_t Total = 1512;
}  // namespace ApartadoPatrimonioB

/// Page C has two parts of rows, each with its own sum, then the page total.
namespace ApartadoPatrimonioC {
inline constexpr Registro Posicion{3144, 1968};
inline constexpr std::size_t Filas1 = 0;
inline constexpr int NumFilas1 = 13;
inline constexpr std::size_t Total1 = 1008;
inline constexpr std::size_t Filas2 = 1016;
inline constexpr int NumFilas2 = 12;
inline constexpr std::size_t Total2 = 1952;
inline constexpr std::size_t Total = 1960;  ///< Total1 + Total2
}  // namespace ApartadoPatrimonioC

namespace ApartadoPatrimonioD {
inline constexpr Registro Posicion{5112, 1016};
inline constexpr std::size_t Filas = 0;
inline constexpr int NumFilas = 13;
inline constexpr std::size_t Total = 1008;
}  // namespace ApartadoPatrimonioD

/// Page 1 of the form: identification and options.
namespace DatosPaginaUnoPatrimonio {
inline constexpr Registro Posicion{6128, 528};
inline constexpr std::size_t Impreso = 0;       ///< byte: printed flag
inline constexpr std::size_t Justificante = 1;  ///< 20 characters
inline constexpr std::size_t AnchoJustificante = 20;
inline constexpr std::size_t Referencia = 21;  ///< 60 characters
inline constexpr std::size_t AnchoReferencia = 60;
inline constexpr std::size_t Delegacion = 84;       ///< 18 characters
inline constexpr std::size_t Administracion = 107;  ///< 18 characters
inline constexpr std::size_t PrimeraMarca = 126;    ///< 1: no exempt minimum, no joint limit
inline constexpr std::size_t SegundaMarca = 127;
inline constexpr std::size_t Nif = 128;           ///< 9 characters
inline constexpr std::size_t Apellidos = 138;     ///< 30 characters
inline constexpr std::size_t Nombre = 169;        ///< 15 characters
inline constexpr std::size_t Campo33 = 465;       ///< 2 characters (page 1 field 33)
inline constexpr std::size_t TerceraMarca = 486;  ///< 1: difference with an earlier amount
// The cells of page 301 (each text as wide as the room up to the next one).
inline constexpr std::size_t CodigoDelegacion = 81;       ///< 3 characters
inline constexpr std::size_t CodigoAdministracion = 103;  ///< 4 characters
inline constexpr std::size_t NombreRegistro = Apellidos;  ///< surnames and name: 47 bytes
inline constexpr std::size_t AnchoApellidos = 31;
inline constexpr std::size_t AnchoNombre = 15;
/// The cells of an address, in page order.
struct Domicilio {
    std::size_t tipoVia, via, numero, escalera, piso, puerta, telefono, municipio, provincia, codigoPostal;
};
inline constexpr Domicilio DomicilioDeclarante{185, 188, 216, 221, 224, 227, 230, 240, 274, 294};
inline constexpr std::size_t NifRepresentante = 300;     ///< 10 characters
inline constexpr std::size_t NombreRepresentante = 310;  ///< 37 characters
inline constexpr Domicilio DomicilioRepresentante{347, 350, 378, 383, 386, 389, 392, 402, 436, 456};
inline constexpr std::size_t AnchoProvincia = 20;
inline constexpr std::size_t AnchoCodigoPostal = 6;
inline constexpr std::size_t Opcion1 = 462;  ///< three marks of which at most one is set
inline constexpr std::size_t Opcion2 = 463;
inline constexpr std::size_t Opcion3 = 464;
inline constexpr std::size_t AnchoCampo33 = 21;
inline constexpr std::size_t LugarFirma = 487;  ///< 20 characters
inline constexpr std::size_t AnchoLugarFirma = 20;
inline constexpr std::size_t DiaFirma = 507;   ///< 2 characters
inline constexpr std::size_t MesFirma = 509;   ///< 10 characters, the month's name
inline constexpr std::size_t AnioFirma = 519;  ///< 4 characters
}  // namespace DatosPaginaUnoPatrimonio

/// The amount to pay.
namespace ResultadoIngresoPatrimonio {
inline constexpr Registro Posicion{6656, 64};
inline constexpr std::size_t Cuota = 0;
inline constexpr std::size_t ImporteAnterior = 8;  ///< entered on the form
inline constexpr std::size_t Diferencia = 16;
inline constexpr std::size_t MarcaPago1 = 24;  ///< yes/no byte: 1, 0, 255 blank
inline constexpr std::size_t MarcaPago2 = 25;  ///< yes/no byte
inline constexpr std::size_t Cuenta = 26;      ///< 20 characters: the bank account
inline constexpr std::size_t AnchoCuenta = 20;
// The account's four parts, as the payment page shows them.
inline constexpr std::size_t Entidad = 26;   ///< 4 characters
inline constexpr std::size_t Sucursal = 30;  ///< 4 characters
inline constexpr std::size_t Control = 34;   ///< 2 characters
inline constexpr std::size_t Numero = 36;    ///< 10 characters
inline constexpr std::size_t ImporteIngresar = 48;
}  // namespace ResultadoIngresoPatrimonio

namespace ApartadoPatrimonioE {
inline constexpr Registro Posicion{6720, 1160};
inline constexpr std::size_t Filas = 0;
inline constexpr int NumFilas = 15;
inline constexpr std::size_t Total = 1152;
}  // namespace ApartadoPatrimonioE

namespace ApartadoPatrimonioF1 {
inline constexpr Registro Posicion{7880, 1160};
inline constexpr std::size_t Filas = 0;
inline constexpr int NumFilas = 15;
inline constexpr std::size_t Total = 1152;
}  // namespace ApartadoPatrimonioF1

namespace ApartadoPatrimonioF2 {
inline constexpr Registro Posicion{9040, 1096};
inline constexpr std::size_t Filas = 0;
inline constexpr int NumFilas = 14;
inline constexpr std::size_t Total = 1080;
}  // namespace ApartadoPatrimonioF2

namespace ApartadoPatrimonioG1 {
inline constexpr Registro Posicion{10136, 944};
inline constexpr std::size_t Filas = 0;
inline constexpr int NumFilas = 12;
inline constexpr std::size_t Total = 936;
}  // namespace ApartadoPatrimonioG1

namespace ApartadoPatrimonioG2 {
inline constexpr Registro Posicion{11080, 1376};
inline constexpr std::size_t Filas = 0;
inline constexpr int NumFilas = 18;
inline constexpr std::size_t Total = 1368;
}  // namespace ApartadoPatrimonioG2

namespace ApartadoPatrimonioG3 {
inline constexpr Registro Posicion{12456, 1024};
inline constexpr std::size_t Filas = 0;
inline constexpr int NumFilas = 13;
inline constexpr std::size_t Total = 1008;
}  // namespace ApartadoPatrimonioG3

namespace ApartadoPatrimonioG4 {
inline constexpr Registro Posicion{13480, 800};
inline constexpr std::size_t Filas = 0;
inline constexpr int NumFilas = 10;
inline constexpr std::size_t Total = 792;
}  // namespace ApartadoPatrimonioG4

namespace ApartadoPatrimonioH1 {
inline constexpr Registro Posicion{14280, 440};
inline constexpr std::size_t Filas = 0;
inline constexpr int NumFilas = 5;
inline constexpr std::size_t Total = 432;
}  // namespace ApartadoPatrimonioH1

namespace ApartadoPatrimonioH2 {
inline constexpr Registro Posicion{14720, 440};
inline constexpr std::size_t Filas = 0;
inline constexpr int NumFilas = 5;
inline constexpr std::size_t Total = 432;
}  // namespace ApartadoPatrimonioH2

namespace ApartadoPatrimonioI {
inline constexpr Registro Posicion{15160, 440};
inline constexpr std::size_t Filas = 0;
inline constexpr int NumFilas = 5;
inline constexpr std::size_t Total = 432;
}  // namespace ApartadoPatrimonioI

/// Rows of eight doubles (FilaPatrimonio::TamanoCorta).
namespace ApartadoPatrimonioJ {
inline constexpr Registro Posicion{15600, 400};
inline constexpr std::size_t Filas = 0;
inline constexpr int NumFilas = 5;
inline constexpr std::size_t Total = 384;
}  // namespace ApartadoPatrimonioJ

namespace ApartadoPatrimonioK {
inline constexpr Registro Posicion{16000, 1016};
inline constexpr std::size_t Filas = 0;
inline constexpr int NumFilas = 13;
inline constexpr std::size_t Total = 1008;
}  // namespace ApartadoPatrimonioK

namespace ApartadoPatrimonioL {
inline constexpr Registro Posicion{17016, 728};
inline constexpr std::size_t Filas = 0;
inline constexpr int NumFilas = 9;
inline constexpr std::size_t Total = 720;
}  // namespace ApartadoPatrimonioL

/// Rows of eight doubles (FilaPatrimonio::TamanoCorta).
namespace ApartadoPatrimonioM {
inline constexpr Registro Posicion{17744, 584};
inline constexpr std::size_t Filas = 0;
inline constexpr int NumFilas = 8;
inline constexpr std::size_t Total = 576;
}  // namespace ApartadoPatrimonioM

namespace ApartadoPatrimonioN {
inline constexpr Registro Posicion{18328, 520};
inline constexpr std::size_t Filas = 0;
inline constexpr int NumFilas = 6;
inline constexpr std::size_t Total = 504;
}  // namespace ApartadoPatrimonioN

namespace ApartadoPatrimonioO {
inline constexpr Registro Posicion{18848, 368};
inline constexpr std::size_t Filas = 0;
inline constexpr int NumFilas = 5;
inline constexpr std::size_t Total = 360;
}  // namespace ApartadoPatrimonioO

namespace ApartadoPatrimonioP {
inline constexpr Registro Posicion{19216, 368};
inline constexpr std::size_t Filas = 0;
inline constexpr int NumFilas = 5;
inline constexpr std::size_t Total = 360;
}  // namespace ApartadoPatrimonioP

namespace ApartadoPatrimonioQ {
inline constexpr Registro Posicion{19584, 872};
inline constexpr std::size_t Filas = 0;
inline constexpr int NumFilas = 12;
inline constexpr std::size_t Total = 864;
}  // namespace ApartadoPatrimonioQ

namespace ApartadoPatrimonioDEUDAS {
inline constexpr Registro Posicion{20456, 944};
inline constexpr std::size_t Filas = 0;
inline constexpr int NumFilas = 13;
inline constexpr std::size_t Total = 936;
}  // namespace ApartadoPatrimonioDEUDAS

/// Page totals, bases, quotas and the final result.
namespace ResultadosPatrimonio {
inline constexpr Registro Posicion{21400, 528};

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
inline constexpr std::size_t AnchoTextoExtranjero = 4;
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

/// The 32 closing bytes; byte 0 is set by the closing step when the final quota is not positive.
namespace BytesCierre714 {
inline constexpr Registro Posicion{21928, 32};
inline constexpr std::size_t ResultadoNoPositivo = 0;
inline constexpr std::size_t FechaFirma = 1;  ///< 8 characters DDMMYYYY: the payment page's first showing
}  // namespace BytesCierre714

/// How the page steps read a page record: its rows and where its total goes.
struct PaginaPatrimonio {
    Registro registro;
    std::size_t primerValor;  ///< offset of row 0's value
    int filas;
    std::size_t tamanoFila;
    std::size_t total;      ///< offset of the page total
    std::size_t resultado;  ///< where mode 0 copies it in ResultadosPatrimonio
};

namespace paginas714 {
namespace rp = ResultadosPatrimonio;
/// A page of rows of nine doubles.
constexpr PaginaPatrimonio pagina(const Registro& r, std::size_t filas, int numFilas, std::size_t total,
                                  std::size_t resultado)
{
    return {r, filas + FilaPatrimonio::Valor, numFilas, FilaPatrimonio::Tamano, total, resultado};
}
/// A page of rows of eight doubles.
constexpr PaginaPatrimonio paginaCorta(const Registro& r, std::size_t filas, int numFilas, std::size_t total,
                                       std::size_t resultado)
{
    return {r, filas + FilaPatrimonio::ValorCorta, numFilas, FilaPatrimonio::TamanoCorta, total, resultado};
}
inline constexpr PaginaPatrimonio PaginaB =
    pagina(ApartadoPatrimonioB::Posicion, ApartadoPatrimonioB::Filas, ApartadoPatrimonioB::NumFilas,
           ApartadoPatrimonioB::Total, rp::TotalB);
inline constexpr PaginaPatrimonio PaginaD =
    pagina(ApartadoPatrimonioD::Posicion, ApartadoPatrimonioD::Filas, ApartadoPatrimonioD::NumFilas,
           ApartadoPatrimonioD::Total, rp::TotalD);
inline constexpr PaginaPatrimonio PaginaE =
    pagina(ApartadoPatrimonioE::Posicion, ApartadoPatrimonioE::Filas, ApartadoPatrimonioE::NumFilas,
           ApartadoPatrimonioE::Total, rp::TotalE);
inline constexpr PaginaPatrimonio PaginaF1 =
    pagina(ApartadoPatrimonioF1::Posicion, ApartadoPatrimonioF1::Filas, ApartadoPatrimonioF1::NumFilas,
           ApartadoPatrimonioF1::Total, rp::TotalF1);
inline constexpr PaginaPatrimonio PaginaF2 =
    pagina(ApartadoPatrimonioF2::Posicion, ApartadoPatrimonioF2::Filas, ApartadoPatrimonioF2::NumFilas,
           ApartadoPatrimonioF2::Total, rp::TotalF2);
inline constexpr PaginaPatrimonio PaginaG1 =
    pagina(ApartadoPatrimonioG1::Posicion, ApartadoPatrimonioG1::Filas, ApartadoPatrimonioG1::NumFilas,
           ApartadoPatrimonioG1::Total, rp::TotalG1);
inline constexpr PaginaPatrimonio PaginaG2 =
    pagina(ApartadoPatrimonioG2::Posicion, ApartadoPatrimonioG2::Filas, ApartadoPatrimonioG2::NumFilas,
           ApartadoPatrimonioG2::Total, rp::TotalG2);
inline constexpr PaginaPatrimonio PaginaG3 =
    pagina(ApartadoPatrimonioG3::Posicion, ApartadoPatrimonioG3::Filas, ApartadoPatrimonioG3::NumFilas,
           ApartadoPatrimonioG3::Total, rp::TotalG3);
inline constexpr PaginaPatrimonio PaginaG4 =
    pagina(ApartadoPatrimonioG4::Posicion, ApartadoPatrimonioG4::Filas, ApartadoPatrimonioG4::NumFilas,
           ApartadoPatrimonioG4::Total, rp::TotalG4);
inline constexpr PaginaPatrimonio PaginaH1 =
    pagina(ApartadoPatrimonioH1::Posicion, ApartadoPatrimonioH1::Filas, ApartadoPatrimonioH1::NumFilas,
           ApartadoPatrimonioH1::Total, rp::TotalH1);
inline constexpr PaginaPatrimonio PaginaH2 =
    pagina(ApartadoPatrimonioH2::Posicion, ApartadoPatrimonioH2::Filas, ApartadoPatrimonioH2::NumFilas,
           ApartadoPatrimonioH2::Total, rp::TotalH2);
inline constexpr PaginaPatrimonio PaginaI =
    pagina(ApartadoPatrimonioI::Posicion, ApartadoPatrimonioI::Filas, ApartadoPatrimonioI::NumFilas,
           ApartadoPatrimonioI::Total, rp::TotalI);
inline constexpr PaginaPatrimonio PaginaK =
    pagina(ApartadoPatrimonioK::Posicion, ApartadoPatrimonioK::Filas, ApartadoPatrimonioK::NumFilas,
           ApartadoPatrimonioK::Total, rp::TotalK);
inline constexpr PaginaPatrimonio PaginaL =
    pagina(ApartadoPatrimonioL::Posicion, ApartadoPatrimonioL::Filas, ApartadoPatrimonioL::NumFilas,
           ApartadoPatrimonioL::Total, rp::TotalL);
inline constexpr PaginaPatrimonio PaginaN =
    pagina(ApartadoPatrimonioN::Posicion, ApartadoPatrimonioN::Filas, ApartadoPatrimonioN::NumFilas,
           ApartadoPatrimonioN::Total, rp::TotalN);
inline constexpr PaginaPatrimonio PaginaO =
    pagina(ApartadoPatrimonioO::Posicion, ApartadoPatrimonioO::Filas, ApartadoPatrimonioO::NumFilas,
           ApartadoPatrimonioO::Total, rp::TotalO);
inline constexpr PaginaPatrimonio PaginaP =
    pagina(ApartadoPatrimonioP::Posicion, ApartadoPatrimonioP::Filas, ApartadoPatrimonioP::NumFilas,
           ApartadoPatrimonioP::Total, rp::TotalP);
inline constexpr PaginaPatrimonio PaginaQ =
    pagina(ApartadoPatrimonioQ::Posicion, ApartadoPatrimonioQ::Filas, ApartadoPatrimonioQ::NumFilas,
           ApartadoPatrimonioQ::Total, rp::TotalQ);
inline constexpr PaginaPatrimonio PaginaDEUDAS =
    pagina(ApartadoPatrimonioDEUDAS::Posicion, ApartadoPatrimonioDEUDAS::Filas, ApartadoPatrimonioDEUDAS::NumFilas,
           ApartadoPatrimonioDEUDAS::Total, rp::TotalDeudas);
inline constexpr PaginaPatrimonio PaginaJ =
    paginaCorta(ApartadoPatrimonioJ::Posicion, ApartadoPatrimonioJ::Filas, ApartadoPatrimonioJ::NumFilas,
                ApartadoPatrimonioJ::Total, rp::TotalJ);
inline constexpr PaginaPatrimonio PaginaM =
    paginaCorta(ApartadoPatrimonioM::Posicion, ApartadoPatrimonioM::Filas, ApartadoPatrimonioM::NumFilas,
                ApartadoPatrimonioM::Total, rp::TotalM);
/// The rows of page A (its total adds the header difference).
inline constexpr PaginaPatrimonio PaginaA =
    pagina(ApartadoPatrimonioA::Posicion, ApartadoPatrimonioA::Filas, ApartadoPatrimonioA::NumFilas,
           ApartadoPatrimonioA::SumaFilas, rp::TotalA);
/// The two parts of page C (its total is the sum of both).
inline constexpr PaginaPatrimonio PaginaC1 =
    pagina(ApartadoPatrimonioC::Posicion, ApartadoPatrimonioC::Filas1, ApartadoPatrimonioC::NumFilas1,
           ApartadoPatrimonioC::Total1, rp::TotalC);
inline constexpr PaginaPatrimonio PaginaC2 =
    pagina(ApartadoPatrimonioC::Posicion, ApartadoPatrimonioC::Filas2, ApartadoPatrimonioC::NumFilas2,
           ApartadoPatrimonioC::Total2, rp::TotalC);
}  // namespace paginas714

/// The wealth-tax declaration data block: 21,960 bytes, a new declaration all zero.
struct BloqueDatos714 {
    static constexpr std::size_t kTamanio = 21960;

    std::array<unsigned char, kTamanio> datos{};

    unsigned char* registro(const Registro& r) { return datos.data() + r.offset; }
    const unsigned char* registro(const Registro& r) const { return datos.data() + r.offset; }
};

static_assert(sizeof(BloqueDatos714) == BloqueDatos714::kTamanio);
/// The records of the block, in block order, by name.
inline constexpr RegistroNombrado Registros714[] = {
    {"BytesIniciales714", BytesIniciales714::Posicion},
    {"ApartadoPatrimonioA", ApartadoPatrimonioA::Posicion},
    {"ApartadoPatrimonioB", ApartadoPatrimonioB::Posicion},
    {"ApartadoPatrimonioC", ApartadoPatrimonioC::Posicion},
    {"ApartadoPatrimonioD", ApartadoPatrimonioD::Posicion},
    {"DatosPaginaUnoPatrimonio", DatosPaginaUnoPatrimonio::Posicion},
    {"ResultadoIngresoPatrimonio", ResultadoIngresoPatrimonio::Posicion},
    {"ApartadoPatrimonioE", ApartadoPatrimonioE::Posicion},
    {"ApartadoPatrimonioF1", ApartadoPatrimonioF1::Posicion},
    {"ApartadoPatrimonioF2", ApartadoPatrimonioF2::Posicion},
    {"ApartadoPatrimonioG1", ApartadoPatrimonioG1::Posicion},
    {"ApartadoPatrimonioG2", ApartadoPatrimonioG2::Posicion},
    {"ApartadoPatrimonioG3", ApartadoPatrimonioG3::Posicion},
    {"ApartadoPatrimonioG4", ApartadoPatrimonioG4::Posicion},
    {"ApartadoPatrimonioH1", ApartadoPatrimonioH1::Posicion},
    {"ApartadoPatrimonioH2", ApartadoPatrimonioH2::Posicion},
    {"ApartadoPatrimonioI", ApartadoPatrimonioI::Posicion},
    {"ApartadoPatrimonioJ", ApartadoPatrimonioJ::Posicion},
    {"ApartadoPatrimonioK", ApartadoPatrimonioK::Posicion},
    {"ApartadoPatrimonioL", ApartadoPatrimonioL::Posicion},
    {"ApartadoPatrimonioM", ApartadoPatrimonioM::Posicion},
    {"ApartadoPatrimonioN", ApartadoPatrimonioN::Posicion},
    {"ApartadoPatrimonioO", ApartadoPatrimonioO::Posicion},
    {"ApartadoPatrimonioP", ApartadoPatrimonioP::Posicion},
    {"ApartadoPatrimonioQ", ApartadoPatrimonioQ::Posicion},
    {"ApartadoPatrimonioDEUDAS", ApartadoPatrimonioDEUDAS::Posicion},
    {"ResultadosPatrimonio", ResultadosPatrimonio::Posicion},
    {"BytesCierre714", BytesCierre714::Posicion},
};

// The records run end to end from the block's first byte to its last.
static_assert(Registros714[0].posicion.offset == 0);
static_assert(seSiguen(Registros714));
static_assert(Registros714[std::size(Registros714) - 1].posicion.fin() == BloqueDatos714::kTamanio);

// Each page's last row value lies before its total, and the total inside the record.
constexpr bool paginaCabe(const PaginaPatrimonio& p)
{
    return p.primerValor + p.tamanoFila * static_cast<std::size_t>(p.filas - 1) + TamanoImporte <= p.total &&
           p.total + TamanoImporte <= p.registro.tamano;
}
namespace paginas714 {
inline constexpr PaginaPatrimonio Todas[] = {PaginaA,  PaginaB,  PaginaC1, PaginaC2, PaginaD,  PaginaE,
                                             PaginaF1, PaginaF2, PaginaG1, PaginaG2, PaginaG3, PaginaG4,
                                             PaginaH1, PaginaH2, PaginaI,  PaginaJ,  PaginaK,  PaginaL,
                                             PaginaM,  PaginaN,  PaginaO,  PaginaP,  PaginaQ,  PaginaDEUDAS};
}  // namespace paginas714
constexpr bool todasCaben()
{
    for (const PaginaPatrimonio& p : paginas714::Todas)
        if (!paginaCabe(p))
            return false;
    return true;
}
static_assert(todasCaben());
static_assert(ApartadoPatrimonioA::Total + TamanoImporte == ApartadoPatrimonioA::Posicion.tamano);
static_assert(ApartadoPatrimonioC::Total + TamanoImporte == ApartadoPatrimonioC::Posicion.tamano);
static_assert(ResultadosPatrimonio::CuotaFinal + 2 * TamanoImporte == ResultadosPatrimonio::Posicion.tamano);
