#pragma once

// Layout of the income-tax data block (form 100): where each record lies in the block and
// where each field lies in its record. The block is a plain little-endian image, stored whole
// in `DatosDec.datos` and in transfer files; fields are read and written with memcpy at these
// offsets, never through a struct cast.
//
// Naming: one namespace per record, named after it. `Posicion` is the record's place in the
// block; every other constant is an offset from the record's start. A "vector" is a member
// vector (VectorMiembros, 40 bytes: slot 0 family unit, 1 declarant, 2 spouse, 3 child 1,
// 4 child 2); amounts are doubles in pesetas; texts are fixed-width, without terminator.
// Repeated rows are given by their first offset, their count (`Num...`) and their size
// (`Tamano...`); the fields inside a row are offsets from the row's start. A function of `p`
// takes the person code (1 family unit ... 5 child 2); a function of `s` a vector slot.

#include <calc/registro.h>

#include <array>
#include <cstddef>
#include <iterator>

// ---- DatosPersonales: personal data of the declaration.
namespace DatosPersonales {
inline constexpr Registro Posicion{0, 592};

inline constexpr std::size_t CodigoUnidadFamiliar = 0;       ///< byte: 1 the spouse counts in the unit
inline constexpr std::size_t CopiaHijos = 1;                 ///< byte: copy of Hijos
inline constexpr std::size_t CodigoConyuge = 2;              ///< byte: 0 to 3
inline constexpr std::size_t Hijos = 3;                      ///< byte: above 0 brings in both child views
inline constexpr std::size_t IndicadorHogar = 4;             ///< byte: cleared with the data that no longer apply
inline constexpr std::size_t MarcaFallecimiento = 5;         ///< byte: non-zero when a spouse died in the year
inline constexpr std::size_t DatoFallecimiento = 6;          ///< byte: cleared with the death data
inline constexpr std::size_t SinFallecido = 7;               ///< byte: non-zero leaves the deceased member out
inline constexpr std::size_t MarcaUnidad = 8;                ///< byte: with MarcaFallecimiento at 1, byte 0 becomes 1
inline constexpr std::size_t FechaNacimientoDeclarante = 9;  ///< DDMMYYYY
inline constexpr std::size_t AnioDeclaranteFallecido = 13;   ///< 4 characters
inline constexpr std::size_t FechaFallecimientoDeclarante = 17;  ///< DDMMYYYY
inline constexpr std::size_t FechaNacimientoConyuge = 25;        ///< DDMMYYYY
inline constexpr std::size_t AnioConyugeFallecido = 29;          ///< 4 characters
inline constexpr std::size_t FechaFallecimientoConyuge = 33;     ///< DDMMYYYY
inline constexpr std::size_t AnioNacimientoDeclarante = 41;      ///< 4 characters
inline constexpr std::size_t AnioNacimientoConyuge = 45;         ///< 4 characters
/// Disability degree (double, percent) of slots 1 to 4.
inline constexpr std::size_t Minusvalia = 56;
constexpr std::size_t minusvalia(int s) { return slotVector(Minusvalia, s - 1); }
/// Region code (2 characters) of each vector slot, 32 bytes apart.
inline constexpr std::size_t Comunidad = 88;
inline constexpr std::size_t SeparacionComunidad = 32;
inline constexpr std::size_t AnchoComunidad = 2;
constexpr std::size_t comunidad(int s) { return elemento(Comunidad, s, SeparacionComunidad); }
/// The region's name (30 characters) after its code in each slot's 32-byte entry.
inline constexpr std::size_t NombreComunidad = 2;
inline constexpr std::size_t AnchoNombreComunidad = 30;
/// Family count cells (doubles) from here to OtrasRentas.
inline constexpr std::size_t CeldasCuenta = 248;
/// Other income (double) of slots 1 to 4.
inline constexpr std::size_t OtrasRentas = 552;
constexpr std::size_t otrasRentas(int s) { return slotVector(OtrasRentas, s - 1); }
}  // namespace DatosPersonales

// ---- DatosFamiliares: printing state, identification and the family rows.
namespace DatosFamiliares {
inline constexpr Registro Posicion{592, 3816};

/// Byte: 1 after person p's declaration was printed or submitted.
constexpr std::size_t impreso(int p) { return dePersona(0, 1, p); }
inline constexpr std::size_t AnchoJustificante = 20;
/// Document number of person p: 14 characters followed by 0 bytes.
constexpr std::size_t justificante(int p) { return dePersona(5, AnchoJustificante, p); }
inline constexpr std::size_t AnchoReferencia = 60;
/// Printed reference of person p, followed by 0 bytes.
constexpr std::size_t referencia(int p) { return dePersona(105, AnchoReferencia, p); }

/// Dates of death copied from DatosPersonales (DDMMYYYY).
inline constexpr std::size_t DefuncionDeclarante = 413;
inline constexpr std::size_t DefuncionConyuge = 421;

inline constexpr std::size_t Delegacion = 447;      ///< 18 characters
inline constexpr std::size_t Administracion = 468;  ///< 18 characters
inline constexpr std::size_t AnchoDelegacion = 18;
inline constexpr std::size_t CodigoDelegacion = 445;      ///< 2 characters
inline constexpr std::size_t CodigoAdministracion = 465;  ///< 3 characters
/// Eight characters shown read-only on page 1 (its field 38).
inline constexpr std::size_t TextoSoloLectura = 405;
/// The same eight characters of person p (page 220 field 17).
constexpr std::size_t textoSoloLectura(int p) { return dePersona(TextoSoloLectura, 8, p); }
/// Fifteen characters shown on page 215 (its field 8).
inline constexpr std::size_t TextoDocumentoIngreso = 776;
/// Two bytes of person p shown on page 1 (its fields 16 and 18).
constexpr std::size_t campo16(int p) { return dePersona(486, 1, p); }
constexpr std::size_t campo18(int p) { return dePersona(496, 1, p); }

inline constexpr std::size_t AnchoNombre = 15;
constexpr std::size_t nif(int p) { return dePersona(506, AnchoNif, p); }
constexpr std::size_t nombre(int p) { return dePersona(551, AnchoNombre, p); }
constexpr std::size_t apellido1(int p) { return dePersona(626, AnchoNombre, p); }
constexpr std::size_t apellido2(int p) { return dePersona(701, AnchoNombre, p); }
/// Four more texts of person p (page 1 fields 8, 13, 14 and 15) and their widths.
constexpr std::size_t campo8(int p) { return dePersona(791, 26, p); }
constexpr std::size_t campo13(int p) { return dePersona(971, 15, p); }
constexpr std::size_t campo14(int p) { return dePersona(1046, 13, p); }
constexpr std::size_t campo15(int p) { return dePersona(1111, 5, p); }
/// The rest of the address of person p as page 1 shows it (number, staircase, floor, door).
constexpr std::size_t numeroVia(int p) { return dePersona(921, 4, p); }
constexpr std::size_t escalera(int p) { return dePersona(941, 2, p); }
constexpr std::size_t piso(int p) { return dePersona(951, 2, p); }
constexpr std::size_t puerta(int p) { return dePersona(961, 2, p); }
/// Civil-status mark m (1 to 4) of person p: page 1 fields 17 to 20, one byte, 1 set.
constexpr std::size_t marcaEstadoCivil(int m, int p)
{
    return dePersona(486 + 5 * static_cast<std::size_t>(m - 1), 1, p);
}
/// Individual and joint declaration marks of person p (page 1 fields 39 and 40).
constexpr std::size_t marcaIndividual(int p) { return dePersona(1245, 1, p); }
constexpr std::size_t marcaConjunta(int p) { return dePersona(1250, 1, p); }

/// Birth year (4 characters) and disability degree (double) of person p as page 1 shows them:
/// copies of DatosPersonales that the family-data wizard makes.
constexpr std::size_t anioNacimiento(int p) { return dePersona(1136, AnchoAnio, p); }
constexpr std::size_t minusvalia(int p) { return dePersona(1160, TamanoImporte, p); }
/// Page 1 field 22 of person p (9 characters).
constexpr std::size_t campo22(int p) { return dePersona(1200, 9, p); }

/// The other spouse as shown with person view p (p = 1 to 3).
constexpr std::size_t nifOtroConyuge(int p) { return dePersona(1255, AnchoNif, p); }
constexpr std::size_t nombreOtroConyuge(int p) { return dePersona(1300, AnchoNombre, p); }
constexpr std::size_t apellido1OtroConyuge(int p) { return dePersona(1375, AnchoNombre, p); }
constexpr std::size_t apellido2OtroConyuge(int p) { return dePersona(1450, AnchoNombre, p); }

/// The rest of the other spouse's identification as shown with person view p.
constexpr std::size_t viaOtroConyuge(int p) { return dePersona(1525, 26, p); }
constexpr std::size_t numeroViaOtroConyuge(int p) { return dePersona(1655, 4, p); }
constexpr std::size_t escaleraOtroConyuge(int p) { return dePersona(1675, 2, p); }
constexpr std::size_t pisoOtroConyuge(int p) { return dePersona(1685, 2, p); }
constexpr std::size_t puertaOtroConyuge(int p) { return dePersona(1695, 2, p); }
constexpr std::size_t municipioOtroConyuge(int p) { return dePersona(1705, 15, p); }
constexpr std::size_t provinciaOtroConyuge(int p) { return dePersona(1780, 13, p); }
constexpr std::size_t codigoPostalOtroConyuge(int p) { return dePersona(1845, 5, p); }
constexpr std::size_t anioOtroConyuge(int p) { return dePersona(1870, AnchoAnio, p); }
/// A text of the other spouse shown on page 220 (its field 38).
inline constexpr std::size_t DatoOtroConyuge = 1896;
/// The other spouse's disability degree: three items only (views 1 to 3; the region codes follow).
constexpr std::size_t minusvaliaOtroConyuge(int p) { return dePersona(1912, TamanoImporte, p); }

/// Fields of the other spouse shown with person views 1 and 2, cleared when the declaration
/// has no spouse.
inline constexpr Campo CamposOtroConyuge[] = {{nifOtroConyuge(1), AnchoNif},
                                              {nifOtroConyuge(2), AnchoNif},
                                              {nombreOtroConyuge(1), AnchoNombre},
                                              {nombreOtroConyuge(2), AnchoNombre},
                                              {apellido1OtroConyuge(1), AnchoNombre},
                                              {apellido1OtroConyuge(2), AnchoNombre},
                                              {apellido2OtroConyuge(1), AnchoNombre},
                                              {apellido2OtroConyuge(2), AnchoNombre},
                                              {1525, 26},
                                              {1551, 26},
                                              {1655, 4},
                                              {1659, 4},
                                              {1675, 2},
                                              {1677, 2},
                                              {1685, 2},
                                              {1687, 2},
                                              {1695, 2},
                                              {1697, 2},
                                              {1705, 15},
                                              {1720, 15},
                                              {1780, 13},
                                              {1793, 13},
                                              {1845, 5},
                                              {1850, 5}};

/// Further copies of DatosPersonales that the family-data wizard makes: the birth years and
/// disability degrees of declarant and spouse, and the region code of each vector slot.
inline constexpr std::size_t CopiaAnioDeclarante = 1878;
inline constexpr std::size_t CopiasAnioConyuge[] = {1870, 1874};
inline constexpr std::size_t CopiasMinusvaliaConyuge[] = {1912, 1920};
inline constexpr std::size_t CopiaMinusvaliaDeclarante = 1928;
constexpr std::size_t copiaComunidad(int s)
{
    return 1936 + DatosPersonales::AnchoComunidad * static_cast<std::size_t>(s);
}

/// The representative of person p (page 1 fields 138 to 144).
constexpr std::size_t nifRepresentante(int p) { return dePersona(1946, AnchoNif, p); }
constexpr std::size_t nombreRepresentante(int p) { return dePersona(1991, 32, p); }
constexpr std::size_t viaRepresentante(int p) { return dePersona(2151, 26, p); }
constexpr std::size_t numeroRepresentante(int p) { return dePersona(2281, 4, p); }
constexpr std::size_t municipioRepresentante(int p) { return dePersona(2301, 15, p); }
constexpr std::size_t provinciaRepresentante(int p) { return dePersona(2376, 13, p); }
constexpr std::size_t codigoPostalRepresentante(int p) { return dePersona(2441, 5, p); }

/// Tax-assignment marks of person p (page 1 fields 144 and 145; 0 not marked), the answer
/// of the closing question (1 no assignment wanted, 0 marked by hand) and two more marks
/// (page 1 fields 146 and 147).
constexpr std::size_t marcaAsignacion1(int p) { return dePersona(2466, 1, p); }
constexpr std::size_t marcaAsignacion2(int p) { return dePersona(2471, 1, p); }
constexpr std::size_t respuestaAsignacion(int p) { return dePersona(2476, 1, p); }
constexpr std::size_t marca146(int p) { return dePersona(2481, 1, p); }
constexpr std::size_t marca147(int p) { return dePersona(2486, 1, p); }

/// Place and date of the declaration: 20 characters, the day (2), the month in words (10) and
/// the year (4).
inline constexpr std::size_t LugarDeclaracion = 3776;
inline constexpr std::size_t DiaDeclaracion = 3796;
inline constexpr std::size_t MesDeclaracion = 3798;
inline constexpr std::size_t AnioDeclaracion = 3808;

/// Descendant and ascendant rows; a row whose year reads as 0 is empty.
inline constexpr std::size_t Descendientes = 2496;
inline constexpr int NumDescendientes = 12;
inline constexpr std::size_t Ascendientes = 3456;
inline constexpr int NumAscendientes = 4;
inline constexpr std::size_t TamanoFila = 80;
inline constexpr std::size_t Nif = 0;                   ///< 9 characters
inline constexpr std::size_t NombreFila = 9;            ///< surnames and name, 33 characters
inline constexpr std::size_t Anio = 42;                 ///< 4 characters
inline constexpr std::size_t FechaNacimiento = 46;      ///< DDMMYYYY, used when DatosPersonales byte 5 is set
inline constexpr std::size_t AnioFechaNacimiento = 50;  ///< the year inside that date
inline constexpr std::size_t MarcaAscendiente = 42;     ///< ascendant: filled-in marker byte
inline constexpr std::size_t DiaMes = 46;               ///< 4 characters DDMM
inline constexpr std::size_t AnchoDiaMes = 4;
inline constexpr std::size_t Minusvalia = 56;       ///< double, percent
inline constexpr std::size_t Vinculacion = 64;      ///< link code, 1 character
inline constexpr std::size_t ClaveUnidad = 65;      ///< descendant: "1" full amount for the unit
inline constexpr std::size_t ClaveDeclarante = 66;  ///< "1" full, blank/0 half, "2" not his
inline constexpr std::size_t ClaveConyuge = 67;
inline constexpr std::size_t Relacion = 70;           ///< descendant: "1" to "4"
inline constexpr std::size_t SinMinimo = 71;          ///< descendant byte
inline constexpr std::size_t SinMinimoMiembros = 72;  ///< descendant byte
inline constexpr std::size_t Convivientes = 72;       ///< ascendant double: persons entitled
constexpr std::size_t descendiente(int i) { return elemento(Descendientes, i, TamanoFila); }
constexpr std::size_t ascendiente(int i) { return elemento(Ascendientes, i, TamanoFila); }
}  // namespace DatosFamiliares

// ---- DatosApartadoA: work income.
namespace DatosApartadoA {
inline constexpr Registro Posicion{4408, 1264};

/// Payer rows (the block of the work-income dialog).
inline constexpr std::size_t Pagadores = 40;
inline constexpr int NumPagadores = 6;
inline constexpr std::size_t TamanoPagador = 104;
inline constexpr std::size_t PagadorCodigo = 0;
inline constexpr std::size_t PagadorClaveMinusvalia = 1;  ///< "1", "2", "3", 0 or blank
/// Column k (0 .. 11) of a payer row, a double: 8 + 8 k.
inline constexpr std::size_t PagadorColumna = 8;
constexpr std::size_t pagador(int r) { return elemento(Pagadores, r, TamanoPagador); }
constexpr std::size_t columnaPagador(int k) { return slotVector(PagadorColumna, k); }
// Columns of a payer row, in the order of the dialog.
inline constexpr int ColumnaDineraria = 0;
inline constexpr int ColumnaRetencion = 1;
inline constexpr int ColumnaEspecie = 2;
inline constexpr int ColumnaIngresoCuenta = 3;
inline constexpr int ColumnaIngresoRepercutido = 4;
inline constexpr int ColumnaPlanes = 5;
inline constexpr int ColumnaPlanesMinusvalidos = 6;
inline constexpr int ColumnaIrregular = 7;
inline constexpr int ColumnaSeguridadSocial = 8;
inline constexpr int ColumnaSindicatos = 9;
inline constexpr int ColumnaColegios = 10;
inline constexpr int ColumnaDefensa = 11;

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

// ---- DatosApartadoB: movable-capital income, seven groups of six rows.
namespace DatosApartadoB {
inline constexpr Registro Posicion{5672, 2080};

inline constexpr int FilasGrupo = 6;
/// Group 1: rows of 40; 8 income, 16 withholding, 24 expenses, 32 reduction.
inline constexpr std::size_t Grupo1 = 40;
inline constexpr std::size_t TamanoFila1 = 40;
/// Group 2: rows of 48; 8 gross, 16 to include, 24 withholding, 32 expenses, 40 deduction.
inline constexpr std::size_t Grupo2 = 320;
inline constexpr std::size_t TamanoFila2 = 48;
/// Group 3: rows of 16; 8 amount.
inline constexpr std::size_t Grupo3 = 648;
inline constexpr std::size_t TamanoFila3 = 16;
/// Group 4: rows of 40; 8 income, 16 withholding, 24 expenses, 32 reduction.
inline constexpr std::size_t Grupo4 = 784;
inline constexpr std::size_t TamanoFila4 = 40;
/// Group 5: rows of 40; 8 income, 16 withholding, 24 first and 32 second reduction.
inline constexpr std::size_t Grupo5 = 1064;
inline constexpr std::size_t TamanoFila5 = 40;
/// Group 6: rows of 40; 8 income, 16 withholding, 24 expenses, 32 reduction.
inline constexpr std::size_t Grupo6 = 1344;
inline constexpr std::size_t TamanoFila6 = 40;
/// Group 7: rows of 16; 8 signed amount.
inline constexpr std::size_t Grupo7 = 1984;
inline constexpr std::size_t TamanoFila7 = 16;
// Columns of the rows (which groups have them: see above).
inline constexpr std::size_t Codigo = 0;
inline constexpr std::size_t Ingresos = 8;
inline constexpr std::size_t Importe = 8;            ///< groups 3 and 7
inline constexpr std::size_t Retencion = 16;         ///< groups 1, 4, 5, 6
inline constexpr std::size_t Gastos = 24;            ///< groups 1, 4, 6
inline constexpr std::size_t Reduccion = 32;         ///< groups 1, 4, 6
inline constexpr std::size_t PrimeraReduccion = 24;  ///< group 5
inline constexpr std::size_t SegundaReduccion = 32;  ///< group 5
inline constexpr std::size_t Integro2 = 8;           ///< group 2: gross amount received
inline constexpr std::size_t AIntegrar2 = 16;        ///< group 2: amount to include
inline constexpr std::size_t Retencion2 = 24;        ///< group 2
inline constexpr std::size_t Gastos2 = 32;           ///< group 2: administration and custody
inline constexpr std::size_t Deduccion2 = 40;        ///< group 2: deduction in the quota
constexpr std::size_t fila2(int r) { return elemento(Grupo2, r, TamanoFila2); }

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

// ---- DatosApartadoC: imputed real-estate income.
namespace DatosApartadoC {
inline constexpr Registro Posicion{7752, 328};

inline constexpr std::size_t RentaImputada = 0;  ///< vector
inline constexpr std::size_t Filas = 40;         ///< 6 rows of 48 (the imputed-income dialog)
inline constexpr int NumFilas = 6;
inline constexpr std::size_t TamanoFila = 48;
inline constexpr std::size_t FilaRentaImputada = 40;
}  // namespace DatosApartadoC

// ---- DatosApartadoD: real-estate capital income.
namespace DatosApartadoD {
inline constexpr Registro Posicion{8080, 912};

inline constexpr std::size_t Arrendamientos = 0;
/// 6 rows of 72 (the real-estate capital dialog): member code, then the columns below.
inline constexpr std::size_t Filas = 40;
inline constexpr int NumFilas = 6;
inline constexpr std::size_t TamanoFila = 72;
inline constexpr std::size_t FilaCodigo = 0;
inline constexpr std::size_t FilaArrendamientos = 8;
inline constexpr std::size_t FilaSubarriendos = 16;
inline constexpr std::size_t FilaIntereses = 24;
inline constexpr std::size_t FilaAmortizacion = 32;
inline constexpr std::size_t FilaCompensacion = 40;
inline constexpr std::size_t FilaOtrosGastos = 48;
inline constexpr std::size_t FilaReduccion = 56;
inline constexpr std::size_t FilaRetencion = 64;
constexpr std::size_t fila(int r) { return elemento(Filas, r, TamanoFila); }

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

// ---- Business activities: DatosApartadoE1 and DatosApartadoE2 share one layout.
namespace DatosApartadoE12 {
/// Activity rows: three lists (A, B, C) of two rows each.
inline constexpr std::size_t Actividades = 0;
inline constexpr std::size_t TamanoActividad = 184;
inline constexpr int NumActividades = 6;
inline constexpr std::size_t Codigo = 0;
inline constexpr std::size_t MarcaActividad = 1;  ///< byte
/// Code byte of an activity row of list A, B and C.
inline constexpr std::size_t CodigosActividad[3] = {6, 2, 5};
/// Byte of a list C row shown before its code byte.
inline constexpr std::size_t SegundoCodigoC = 4;
inline constexpr std::size_t Ingreso1 = 8;  ///< three income items
inline constexpr std::size_t Ingreso2 = 16;
inline constexpr std::size_t Ingreso3 = 24;
inline constexpr std::size_t IngresosIntegros = 32;
inline constexpr std::size_t PrimerGasto = 40;
inline constexpr std::size_t UltimoGastoE1 = 144;  ///< E1: fourteen items, 40 to 144
inline constexpr std::size_t UltimoGastoE2 = 128;  ///< E2: twelve items, 40 to 128
inline constexpr std::size_t TotalGastosE1 = 152;
inline constexpr std::size_t TotalGastosE2 = 136;
inline constexpr std::size_t NetoPrevioE2 = 144;
inline constexpr std::size_t ProvisionE2 = 152;
inline constexpr std::size_t RendimientoNeto = 160;
inline constexpr std::size_t Minoracion = 168;
inline constexpr std::size_t Resultado = 176;
/// Short rows: three lists (D, E, F) of two rows each.
inline constexpr std::size_t FilasCortas = 1104;
inline constexpr std::size_t TamanoFilaCorta = 56;
inline constexpr std::size_t CortaTexto = 1;
inline constexpr std::size_t CortaImporte = 16;
inline constexpr std::size_t CortaMarca = 24;  ///< byte
/// Byte of a short row that goes with its mark (lists D to F).
inline constexpr std::size_t CortaDetalle = 29;
inline constexpr std::size_t CortaIngresos = 32;
inline constexpr std::size_t CortaGastos = 40;
inline constexpr std::size_t CortaResultado = 48;
inline constexpr std::size_t Resultados = 1440;  ///< vector
/// Rows of a list.
inline constexpr int FilasLista = 2;
inline constexpr int NumListas = 3;
constexpr std::size_t actividad(int r) { return elemento(Actividades, r, TamanoActividad); }
constexpr std::size_t filaCorta(int r) { return elemento(FilasCortas, r, TamanoFilaCorta); }
/// Row k (0, 1) of activity list `lista` (0 A, 1 B, 2 C) and of short list `lista` (0 D, 1 E, 2 F).
constexpr std::size_t actividadLista(int lista, int k) { return actividad(FilasLista * lista + k); }
constexpr std::size_t filaCortaLista(int lista, int k) { return filaCorta(FilasLista * lista + k); }
}  // namespace DatosApartadoE12

namespace DatosApartadoE1 {
inline constexpr Registro Posicion{8992, 1480};
using namespace DatosApartadoE12;
}  // namespace DatosApartadoE1

namespace DatosApartadoE2 {
inline constexpr Registro Posicion{10472, 1480};
using namespace DatosApartadoE12;
}  // namespace DatosApartadoE2

// ---- DatosApartadoE3: three groups of 56 and their sum.
namespace DatosApartadoE3 {
inline constexpr Registro Posicion{11952, 208};

inline constexpr int NumGrupos = 3;
inline constexpr std::size_t TamanoGrupo = 56;  ///< a vector, then the two amounts below
inline constexpr std::size_t ImporteDeclarante = 40;
inline constexpr std::size_t ImporteConyuge = 48;
inline constexpr std::size_t Total = 168;  ///< vector
constexpr std::size_t grupo(int g) { return elemento(0, g, TamanoGrupo); }
}  // namespace DatosApartadoE3

// ---- DatosApartadoE4: four module activities of 1,544 bytes, then the results.
namespace DatosApartadoE4 {
inline constexpr Registro Posicion{12160, 6216};

inline constexpr std::size_t TamanoFila = 1544;
inline constexpr int NumFilas = 4;
constexpr std::size_t fila(int r) { return elemento(0, r, TamanoFila); }
inline constexpr std::size_t Codigo = 0;
inline constexpr std::size_t IdActividad = 1;  ///< 5 bytes
inline constexpr std::size_t AnchoIdActividad = 5;
inline constexpr std::size_t Epigrafe = 8;       ///< int32
inline constexpr std::size_t Denominacion = 12;  ///< 12 characters
inline constexpr std::size_t Porcentaje = 24;
/// The 88-byte information record of the row (InfoActividad), from Porcentaje on.
inline constexpr std::size_t Informacion = 24;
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
/// Module entries of 176 bytes.
inline constexpr std::size_t Modulos = 112;
inline constexpr int NumModulos = 7;
inline constexpr std::size_t TamanoModulo = 176;
constexpr std::size_t modulo(int m) { return elemento(Modulos, m, TamanoModulo); }
inline constexpr std::size_t ModuloTipo = 0;          ///< byte 1 .. 24
inline constexpr std::size_t ModuloTexto = 1;         ///< 24 characters
inline constexpr std::size_t ModuloDescripcion = 25;  ///< 15 characters
inline constexpr std::size_t AnchoModuloDescripcion = 15;
inline constexpr std::size_t ModuloCantidad = 40;
inline constexpr std::size_t ModuloHoras1 = 48;
inline constexpr std::size_t ModuloHoras2 = 56;
inline constexpr std::size_t ModuloHorasAnuales = 64;
inline constexpr std::size_t ModuloHoras1Anterior = 72;
inline constexpr std::size_t ModuloHoras2Anterior = 80;
inline constexpr std::size_t ModuloHorasAnualesAnterior = 88;
inline constexpr std::size_t ModuloDias = 144;  ///< copy of the row's Dias
inline constexpr std::size_t ModuloRendimientoUnidad = 152;
inline constexpr std::size_t ModuloSegundoImporte = 160;
inline constexpr std::size_t ModuloResultado = 168;
inline constexpr std::size_t SumaModulos = 1344;
inline constexpr std::size_t ReduccionEmpleo = 1352;
inline constexpr std::size_t SegundaReduccion = 1360;
inline constexpr std::size_t RendimientoPrevio = 1368;
/// The five indices, 1376 to 1408, one double each.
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

// ---- RegistroModulo: one module of a module activity (176 bytes at DatosApartadoE4::modulo(m) of
// its row). The quantity dialogs keep their inputs, twelve doubles, in the breakdown.
namespace RegistroModulo {
inline constexpr std::size_t Tamano = 176;
inline constexpr std::size_t Tipo = 0;  ///< unit kind, signed byte
inline constexpr std::size_t Nombre = 25;
inline constexpr std::size_t AnchoNombre = 15;
inline constexpr std::size_t Cantidad = 40;
inline constexpr std::size_t Desglose = 48;
inline constexpr std::size_t TamanoDesglose = 96;
/// Double i (0 to 11) of the breakdown.
constexpr std::size_t dato(int i) { return Desglose + static_cast<std::size_t>(i) * 8; }
inline constexpr std::size_t DiasActividad = 144;  ///< the activity's days as handed to the dialog
inline constexpr std::size_t Resultado = 168;
static_assert(dato(12) == DiasActividad);
}  // namespace RegistroModulo

// ---- InfoActividad: the information record of a module activity (88 bytes inside its row of
// DatosApartadoE4, at Informacion). Doubles; yes/no bytes hold 1 yes, 0 no, 255 not answered.
namespace InfoActividad {
inline constexpr std::size_t Tamano = 88;
inline constexpr std::size_t Porcentaje = 0;         ///< participation in an entity; 0 the holder's alone
inline constexpr std::size_t Nif = 8;                ///< 9 characters, blank-padded; NUL or blank first: none
inline constexpr std::size_t Dias = 24;              ///< days of a seasonal activity in the year; 0 not seasonal
inline constexpr std::size_t AnioInicio = 32;        ///< 1999, 2000 or 0
inline constexpr std::size_t AumentoPersonal = 40;   ///< yes/no
inline constexpr std::size_t AumentoPlantilla = 41;  ///< yes/no
inline constexpr std::size_t LocalUnico = 42;        ///< yes/no
inline constexpr std::size_t Vehiculos = 48;
inline constexpr std::size_t CargaVehiculo = 56;  ///< yes/no, asked with exactly one vehicle
inline constexpr std::size_t Municipio = 64;      ///< class of the municipality; 0 not given
inline constexpr std::size_t Empleados = 72;
inline constexpr unsigned char SinRespuesta = 255;
}  // namespace InfoActividad

// ---- DatosApartadoE5: four agricultural rows of 2,072 bytes, then two vectors.
namespace DatosApartadoE5 {
inline constexpr Registro Posicion{18376, 8368};

inline constexpr std::size_t TamanoFila = 2072;
inline constexpr int NumFilas = 4;
constexpr std::size_t fila(int r) { return elemento(0, r, TamanoFila); }
inline constexpr std::size_t Codigo = 0;
inline constexpr std::size_t Tipo = 1;             ///< "1" .. "9"
inline constexpr std::size_t Subtipo = 4;          ///< bytes 4 to 7
inline constexpr std::size_t CodigoActividad = 8;  ///< byte
inline constexpr std::size_t Porcentaje = 16;
inline constexpr std::size_t Reduccion12 = 33;  ///< byte
inline constexpr std::size_t OpcionA = 34;
inline constexpr std::size_t OpcionB = 35;
inline constexpr std::size_t CostePersonal = 40;
inline constexpr std::size_t OpcionC = 48;
inline constexpr std::size_t OpcionD = 49;
inline constexpr std::size_t OpcionE = 50;

/// A product: volume, index and yield, one double each.
inline constexpr std::size_t TamanoProducto = 24;
inline constexpr std::size_t ProductoVolumen = 0;
inline constexpr std::size_t ProductoIndice = 8;
inline constexpr std::size_t ProductoRendimiento = 16;
/// A group of products (groups 1 to 13 of the row, at Grupos[g - 1]).
struct GrupoProductos {
    std::size_t volumen;       ///< volume total
    std::size_t productos[6];  ///< products in row order
    int numProductos;
    std::size_t extras[3];    ///< further amounts of the group (unused entries 0)
    std::size_t texto;        ///< 6-character common index text
    std::size_t rendimiento;  ///< yield total
};
inline constexpr int NumGrupos = 13;
inline constexpr std::size_t AnchoTextoIndice = 6;
inline constexpr GrupoProductos Grupos[NumGrupos] = {
    {56, {64, 88, 112, 136, 160, 184}, 6, {0, 0, 0}, 208, 216},
    {224, {232, 256, 280}, 3, {304, 0, 0}, 312, 320},
    {328, {336, 360, 384, 416, 440, 464}, 6, {408, 488, 496}, 504, 512},
    {520, {528, 552, 576}, 3, {600, 0, 0}, 608, 616},
    {624, {632, 656, 680}, 3, {704, 0, 0}, 712, 720},
    {728, {736, 760, 784, 816, 840, 864}, 6, {808, 888, 896}, 904, 912},
    {920, {928, 952, 976}, 3, {1000, 0, 0}, 1008, 1016},
    {1024, {1032, 1056, 1080, 1112, 1136, 1160}, 6, {1104, 1184, 1192}, 1200, 1208},
    {1216, {1224, 1248, 1272}, 3, {1296, 0, 0}, 1304, 1312},
    {1320, {1328, 1352, 1376, 1408, 1432, 1456}, 6, {1400, 1480, 1488}, 1496, 1504},
    {1512, {1520, 1544, 1568}, 3, {1592, 0, 0}, 1600, 1608},
    {1616, {1624, 1648, 1672}, 3, {1696, 0, 0}, 1704, 1712},
    {1720, {1728, 1752, 1776}, 3, {1800, 0, 0}, 1808, 1816},
};
/// Extra amount k (0 .. 2) of group g (1 .. 13).
constexpr std::size_t extra(int g, int k) { return Grupos[g - 1].extras[k]; }
/// Product i (0 .. 5) of group g (1 .. 13).
constexpr std::size_t producto(int g, int i) { return Grupos[g - 1].productos[i]; }

/// The product block of a group as its yield dialog edits it, from its first product: rows of
/// income, index and yield; a fixed row has its index set from the yield indices.
namespace BloqueProductos {
/// Group 1: three pairs of rows, the first of each pair fixed.
inline constexpr std::size_t TamanoPorcino = 144;
/// Groups of three rows and their total.
inline constexpr std::size_t TamanoResto = 80;
inline constexpr std::size_t TotalResto = 72;
/// Groups of own and leased land: three rows and a total each, then the grand total.
inline constexpr std::size_t TamanoTierras = 168;
inline constexpr std::size_t TotalPropias = 72;
inline constexpr std::size_t Arrendadas = 80;
inline constexpr std::size_t TotalArrendadas = 152;
inline constexpr std::size_t TotalTierras = 160;
/// Row i of a block (rows of leased land start at Arrendadas).
constexpr std::size_t fila(std::size_t inicio, int i) { return inicio + static_cast<std::size_t>(i) * TamanoProducto; }
}  // namespace BloqueProductos
static_assert(BloqueProductos::TamanoPorcino == Grupos[0].texto - Grupos[0].productos[0]);
static_assert(BloqueProductos::TamanoResto == Grupos[1].texto - Grupos[1].productos[0]);
static_assert(BloqueProductos::TamanoTierras == Grupos[2].texto - Grupos[2].productos[0]);
static_assert(BloqueProductos::Arrendadas == Grupos[2].productos[3] - Grupos[2].productos[0]);
static_assert(BloqueProductos::TotalTierras == Grupos[2].extras[2] - Grupos[2].productos[0]);

inline constexpr std::size_t VolumenIngresos = 1824;
inline constexpr std::size_t RendimientoPrevio = 1832;
inline constexpr std::size_t Amortizacion = 1840;
inline constexpr std::size_t ClaseActividad = 1848;  ///< character: the activity kind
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
inline constexpr std::size_t VolumenNoCompartido = 8288;  ///< vector
inline constexpr std::size_t Resultados = 8328;           ///< vector
}  // namespace DatosApartadoE5

// ---- Imputation of other concepts: DatosApartadoF1 to DatosApartadoF4.
namespace DatosApartadoF1 {
inline constexpr Registro Posicion{26744, 736};

inline constexpr std::size_t TamanoFila = 232;
inline constexpr int NumFilas = 3;
constexpr std::size_t fila(int r) { return elemento(0, r, TamanoFila); }
inline constexpr std::size_t Codigo = 0;
inline constexpr std::size_t Texto = 1;
inline constexpr std::size_t Clase = 10;
inline constexpr std::size_t MarcaExcluyente1 = 11;  ///< excludes MarcaExcluyente2
inline constexpr std::size_t Marca = 15;
inline constexpr std::size_t MarcaExcluyente2 = 16;
inline constexpr std::size_t Renta = 24;
inline constexpr std::size_t MarcaDeclarante = 32;  ///< byte read by the base reductions
inline constexpr std::size_t MarcaConyuge = 33;     ///< byte read by the base reductions
inline constexpr std::size_t ImporteAdicional = 40;
inline constexpr std::size_t CopiaImporte = 48;
inline constexpr std::size_t Importe = 56;
inline constexpr std::size_t Deduccion = 64;          ///< read by the liquidation
inline constexpr std::size_t ImportesDeduccion = 72;  ///< three doubles, 72 to 88
inline constexpr std::size_t CopiaDeducible1 = 96;
inline constexpr std::size_t CopiaDeducible2 = 104;
inline constexpr std::size_t DetalleDeducible = 112;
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
inline constexpr Registro Posicion{27480, 208};

inline constexpr std::size_t TamanoFila = 56;
inline constexpr int NumFilas = 3;
constexpr std::size_t fila(int r) { return elemento(0, r, TamanoFila); }
inline constexpr std::size_t Codigo = 0;
inline constexpr std::size_t Texto = 1;
inline constexpr std::size_t MarcaA = 25;  ///< excludes MarcaB
inline constexpr std::size_t MarcaB = 26;
inline constexpr std::size_t Importe1 = 32;
inline constexpr std::size_t Importe2 = 40;
inline constexpr std::size_t Diferencia = 48;
inline constexpr std::size_t Rentas = 168;  ///< vector
}  // namespace DatosApartadoF2

namespace DatosApartadoF3 {
inline constexpr Registro Posicion{27688, 120};

/// One row, the whole record.
inline constexpr std::size_t Fila = 0;
inline constexpr std::size_t TamanoFila = 120;
inline constexpr int NumFilas = 1;
inline constexpr std::size_t Codigo = 0;
inline constexpr std::size_t Texto = 1;
inline constexpr std::size_t Marca = 26;
inline constexpr std::size_t Rentas = 56;  ///< vector
inline constexpr std::size_t Importe1 = 96;
inline constexpr std::size_t Importe2 = 104;
inline constexpr std::size_t Importe3 = 112;
}  // namespace DatosApartadoF3

namespace DatosApartadoF4 {
inline constexpr Registro Posicion{27808, 280};

inline constexpr std::size_t TamanoFila = 80;
inline constexpr int NumFilas = 3;
constexpr std::size_t fila(int r) { return elemento(0, r, TamanoFila); }
inline constexpr std::size_t Codigo = 0;
inline constexpr std::size_t Texto = 1;
inline constexpr std::size_t Copia1 = 32;  ///< copy of Importe1
inline constexpr std::size_t Importe1 = 40;
inline constexpr std::size_t Importe2 = 48;
inline constexpr std::size_t Importe3 = 56;
inline constexpr std::size_t Copia2 = 64;   ///< copy of Importe2
inline constexpr std::size_t Copia3 = 72;   ///< copy of Importe3
inline constexpr std::size_t Rentas = 240;  ///< vector: sum by member of Copia3
}  // namespace DatosApartadoF4

// ---- Capital gains and losses: DatosApartadoG1 to DatosApartadoG3.
namespace DatosApartadoG1 {
inline constexpr Registro Posicion{28088, 1112};

inline constexpr std::size_t TamanoFila = 40;
inline constexpr int NumFilas = 16;
constexpr std::size_t fila(int r) { return elemento(0, r, TamanoFila); }
inline constexpr std::size_t Codigo = 0;
inline constexpr std::size_t Texto = 1;         ///< 9 characters
inline constexpr std::size_t General = 16;      ///< gain or loss of the general part
inline constexpr std::size_t Especial = 24;     ///< gain or loss of the special part
inline constexpr std::size_t Liquidacion = 32;  ///< carried into the liquidation
inline constexpr std::size_t GananciasGenerales = 640;
inline constexpr std::size_t PerdidasGenerales = 680;
inline constexpr std::size_t GananciasEspeciales = 720;
inline constexpr std::size_t PerdidasEspeciales = 760;
/// Two rows of 24: member code, amount at 8 (into SumaPrimeras), amount at 16 (into the
/// liquidation).
inline constexpr std::size_t FilasPrimeras[2] = {840, 864};
inline constexpr std::size_t PrimeraImporte = 8;
inline constexpr std::size_t PrimeraLiquidacion = 16;
inline constexpr std::size_t SumaPrimeras = 800;
/// Two rows of 32: member code, three amounts at 8, 16 and 24.
inline constexpr std::size_t FilasSegundas[2] = {928, 960};
inline constexpr std::size_t SegundaImporte1 = 8;
inline constexpr std::size_t SegundaImporte2 = 16;
inline constexpr std::size_t SegundaImporte3 = 24;
inline constexpr std::size_t SumaSegundas1 = 888;
inline constexpr std::size_t SumaSegundas2 = 992;
inline constexpr std::size_t SumaSegundas3 = 1032;
inline constexpr std::size_t Combinado = 1072;  ///< SumaSegundas1 + SumaSegundas2 - SumaSegundas3
}  // namespace DatosApartadoG1

namespace DatosApartadoG2 {
inline constexpr Registro Posicion{29200, 15960};

inline constexpr int FilasGrupo = 15;
inline constexpr std::size_t Grupo1 = 0;
inline constexpr std::size_t TamanoFila1 = 232;
inline constexpr std::size_t Perdidas1 = 3480;
inline constexpr std::size_t Resultados1Clase0 = 3520;
inline constexpr std::size_t Resultados1Clase1 = 3560;
inline constexpr std::size_t Grupo2 = 3600;
inline constexpr std::size_t TamanoFila2 = 24;
inline constexpr std::size_t Resultados2 = 3960;
inline constexpr std::size_t Grupo3 = 4000;
inline constexpr std::size_t TamanoFila3 = 24;
inline constexpr std::size_t Resultados3 = 4360;
inline constexpr std::size_t Grupo4 = 4400;
inline constexpr std::size_t TamanoFila4 = 32;
inline constexpr std::size_t Resultados4 = 4880;
inline constexpr std::size_t Grupo5 = 4920;
inline constexpr std::size_t TamanoFila5 = 672;
inline constexpr std::size_t Perdidas5 = 15000;
inline constexpr std::size_t Resultados5Clase0 = 15040;
inline constexpr std::size_t Resultados5Clase1 = 15080;
inline constexpr std::size_t Grupo6 = 15120;
inline constexpr std::size_t TamanoFila6 = 24;
inline constexpr std::size_t Resultados6 = 15480;
inline constexpr std::size_t Grupo7 = 15520;
inline constexpr std::size_t TamanoFila7 = 24;
inline constexpr std::size_t Resultados7 = 15880;
/// A single row at the end of the record: member code, four doubles from FilaFinalImportes.
inline constexpr std::size_t FilaFinal = 15920;
inline constexpr std::size_t TamanoFilaFinal = 40;
inline constexpr std::size_t FilaFinalImportes = 8;
/// Rows of groups 2, 3, 4, 6 and 7: member code, an upper bound, the amount.
inline constexpr std::size_t Codigo = 0;
inline constexpr std::size_t Tope = 8;
inline constexpr std::size_t Importe = 16;
/// Two bytes of the rows of group 4.
inline constexpr std::size_t MarcaFila4 = 24;
inline constexpr std::size_t SegundaMarcaFila4 = 25;

/// Row of group 1 (232 bytes).
namespace Fila1 {
inline constexpr std::size_t Codigo = 0;
inline constexpr std::size_t Texto = 1;
inline constexpr std::size_t Clase = 21;  ///< byte: 0, 1 or other
inline constexpr std::size_t FechaAdquisicion = 22;
inline constexpr std::size_t FechaTransmision = 30;
inline constexpr std::size_t TransmisionNeta = 40;       ///< ValorTransmision - Deduccion
inline constexpr std::size_t ReduccionPermanencia = 48;  ///< byte: 1 applies it (kind 1)
inline constexpr std::size_t ValorTransmision = 64;
inline constexpr std::size_t DeduccionTransmision = 72;
inline constexpr std::size_t Prorrata = 80;  ///< proration numerator
inline constexpr std::size_t Exencion = 88;  ///< exemption numerator
inline constexpr std::size_t DeduccionExencion = 96;
inline constexpr std::size_t SinPerdida = 104;  ///< byte: 1 the loss part is 0
inline constexpr std::size_t AdquisicionNeta = 112;
inline constexpr std::size_t Adquisicion1 = 120;
inline constexpr std::size_t Adquisicion2 = 128;
inline constexpr std::size_t DeduccionAdquisicion = 136;
inline constexpr std::size_t DeduccionAntesExencion = 144;
/// Outputs, cleared at the start of step 1: PerdidaTotal to ParteClase1.
inline constexpr std::size_t PerdidaTotal = 152;
inline constexpr std::size_t Perdida = 160;
inline constexpr std::size_t Ganancia = 168;
inline constexpr std::size_t ExentaClase0 = 176;
inline constexpr std::size_t RestoClase0 = 184;
inline constexpr std::size_t ParteClase0 = 192;
inline constexpr std::size_t ReduccionClase1 = 200;
inline constexpr std::size_t ReducidaClase1 = 208;
inline constexpr std::size_t ExentaClase1 = 216;
inline constexpr std::size_t ParteClase1 = 224;
/// How the pages of the transfer rows see a row.
inline constexpr std::size_t Tamano = 232;
inline constexpr std::size_t DetalleTransmision = 48;  ///< what the transfer-value dialog fills
inline constexpr std::size_t FinDetalleTransmision = 112;
inline constexpr std::size_t FechaTransmisionRetenida = 49;  ///< the transfer date the dialog holds
inline constexpr std::size_t Reinvertido = 88;               ///< amount reinvested
inline constexpr std::size_t DetalleAdquisicion = 120;       ///< what the acquisition-value dialog fills
inline constexpr std::size_t FinDetalleAdquisicion = 152;
inline constexpr std::size_t Resultados = 152;
inline constexpr int NumResultados = 10;
}  // namespace Fila1
static_assert(Fila1::Tamano == TamanoFila1 && Fila1::Resultados + 8 * Fila1::NumResultados == Fila1::Tamano);
static_assert(Fila1::FechaTransmisionRetenida + 8 <= Fila1::ValorTransmision);

/// Row of group 5 (672 bytes).
namespace Fila5 {
inline constexpr std::size_t Codigo = 0;
inline constexpr std::size_t Texto = 1;
inline constexpr std::size_t Clase = 21;     ///< byte: 0, 1 or other
inline constexpr std::size_t TipoBien = 24;  ///< int32, 1 to 4
inline constexpr std::size_t TasaReduccion = 32;
inline constexpr std::size_t FechaAdquisicion = 40;
inline constexpr std::size_t FechaTransmision = 48;
inline constexpr std::size_t TransmisionNeta = 56;
inline constexpr std::size_t ReduccionCoeficiente = 64;  ///< byte (kind 1)
inline constexpr std::size_t ReduccionAnual = 65;        ///< byte (kind 1)
inline constexpr std::size_t CopiaFechaTransmision = 66;
inline constexpr std::size_t ValorTransmision = 80;
inline constexpr std::size_t DeduccionTransmision = 88;
inline constexpr std::size_t Prorrata = 96;
inline constexpr std::size_t Exencion = 104;
inline constexpr std::size_t DeduccionExencion = 112;
inline constexpr std::size_t SinPerdida = 120;
inline constexpr std::size_t AdquisicionNeta = 128;
inline constexpr std::size_t CopiaFechaAdquisicion = 136;
inline constexpr std::size_t Adquisicion = 144;
inline constexpr std::size_t AdquisicionActualizada = 152;
inline constexpr std::size_t FechaSegunda = 160;
inline constexpr std::size_t Segunda = 168;
inline constexpr std::size_t SegundaActualizada = 176;
inline constexpr std::size_t FechaTercera = 184;
inline constexpr std::size_t Tercera = 192;
inline constexpr std::size_t TerceraActualizada = 200;
inline constexpr std::size_t Amortizacion = 208;
inline constexpr std::size_t AmortizacionActualizada = 216;
/// Eleven yearly amortizations (before 1984, 1984 ... 1993), each followed by its update.
inline constexpr std::size_t AmortizacionesAnuales = 224;
inline constexpr int NumAmortizacionesAnuales = 11;
inline constexpr std::size_t TamanoAmortizacionAnual = 16;
constexpr std::size_t amortizacionAnual(int k) { return elemento(AmortizacionesAnuales, k, TamanoAmortizacionAnual); }
inline constexpr std::size_t Actualizada = 8;  ///< from an amortization to its update
inline constexpr std::size_t Amortizacion2 = 400;
inline constexpr std::size_t Amortizacion2Actualizada = 408;
inline constexpr std::size_t Amortizacion1994 = 416;
inline constexpr std::size_t Amortizacion1994Actualizada = 424;
inline constexpr std::size_t Amortizacion1995 = 432;
inline constexpr std::size_t Amortizacion1995Actualizada = 440;
/// Five further amortizations of 24 bytes: year (8 characters), amount, update.
inline constexpr std::size_t AmortizacionesPorAnio = 448;
inline constexpr int NumAmortizacionesPorAnio = 5;
inline constexpr std::size_t TamanoAmortizacionPorAnio = 24;
constexpr std::size_t amortizacionPorAnio(int k)
{
    return elemento(AmortizacionesPorAnio, k, TamanoAmortizacionPorAnio);
}
inline constexpr std::size_t AnioAmortizacion = 0;
inline constexpr std::size_t ImporteAmortizacion = 8;
inline constexpr std::size_t ImporteAmortizacionActualizado = 16;
inline constexpr std::size_t DeduccionAntesExencion = 568;
/// Outputs, cleared at the start of step 4: PerdidaTotal to ParteClase1.
inline constexpr std::size_t PerdidaTotal = 576;
inline constexpr std::size_t Perdida = 584;
inline constexpr std::size_t Ganancia = 592;
inline constexpr std::size_t AniosIniciados = 600;
inline constexpr std::size_t ReducidaClase0 = 608;
inline constexpr std::size_t ExentaClase0 = 616;
inline constexpr std::size_t RestoClase0 = 624;
inline constexpr std::size_t ParteClase0 = 632;
inline constexpr std::size_t ReduccionClase1 = 640;
inline constexpr std::size_t ReducidaClase1 = 648;
inline constexpr std::size_t ExentaClase1 = 656;
inline constexpr std::size_t ParteClase1 = 664;
/// How the pages of the transfer rows see a row.
inline constexpr std::size_t Tamano = 672;
inline constexpr std::size_t DatosElemento = 32;  ///< the 8 bytes the element-type choice returns with the type
inline constexpr std::size_t TamanoDatosElemento = 8;
inline constexpr std::size_t DetalleTransmision = 64;  ///< what the transfer-value dialog fills
inline constexpr std::size_t FinDetalleTransmision = 128;
inline constexpr std::size_t FechaTransmisionRetenida = CopiaFechaTransmision;
inline constexpr std::size_t Reinvertido = 104;  ///< amount reinvested
inline constexpr std::size_t DetalleAdquisicion = 136;
inline constexpr std::size_t FinDetalleAdquisicion = 576;
inline constexpr std::size_t FechaAdquisicionRetenida = CopiaFechaAdquisicion;
/// The two expense entries: a date followed by two doubles.
inline constexpr std::size_t Gastos[2] = {FechaSegunda, FechaTercera};
inline constexpr std::size_t TamanoGasto = 24;
/// The dated amortisations the acquisition date prunes: a year of 4 characters, the amount at 8.
inline constexpr int NumAmortizacionesFechadas = 4;
inline constexpr std::size_t AnchoAnioAmortizacion = 4;
inline constexpr int PrimerAnioAmortizacion = 1983;
inline constexpr std::size_t Resultados = 576;
inline constexpr int NumResultados = 12;
}  // namespace Fila5
static_assert(Fila5::Tamano == TamanoFila5 && Fila5::Resultados + 8 * Fila5::NumResultados == Fila5::Tamano);
static_assert(Fila5::Gastos[1] + Fila5::TamanoGasto == Fila5::Amortizacion);
static_assert(Fila5::amortizacionPorAnio(Fila5::NumAmortizacionesFechadas) <= Fila5::DeduccionAntesExencion);
static_assert(Fila5::amortizacionAnual(Fila5::NumAmortizacionesAnuales) == Fila5::Amortizacion2);
}  // namespace DatosApartadoG2

namespace DatosApartadoG3 {
inline constexpr Registro Posicion{45160, 280};

inline constexpr std::size_t GananciasGenerales = 0;
inline constexpr std::size_t PerdidasGenerales = 40;
inline constexpr std::size_t SaldoNegativoGeneral = 80;
inline constexpr std::size_t GananciasEspeciales = 120;
inline constexpr std::size_t PerdidasEspeciales = 160;
inline constexpr std::size_t SaldoNegativoEspecial = 240;
}  // namespace DatosApartadoG3

// ---- DatosApartadoH: personal and family allowance.
namespace DatosApartadoH {
inline constexpr Registro Posicion{45440, 160};

inline constexpr std::size_t MinimoPersonal = 0;
inline constexpr std::size_t MinimoDescendientes = 40;
inline constexpr std::size_t MinimoAscendientes = 80;
inline constexpr std::size_t MinimoTotal = 120;
}  // namespace DatosApartadoH

// ---- DatosApartadoI: reductions of the base and the general taxable base.
namespace DatosApartadoI {
inline constexpr Registro Posicion{45600, 1224};

inline constexpr std::size_t Codigo = 0;                 ///< member code at the start of every row
inline constexpr std::size_t SaldoGananciasGeneral = 0;  ///< vector written by Calculos100G3
inline constexpr std::size_t PerdidasCompensadas = 40;
inline constexpr std::size_t SaldoRendimientos = 80;
inline constexpr std::size_t FilasPerdidas[2] = {120, 136};  ///< member rows
inline constexpr std::size_t NegativosCompensados = 152;
inline constexpr std::size_t FilasNegativos[2] = {192, 208};  ///< member rows
inline constexpr std::size_t PerdidasSobreRendimientos = 224;
inline constexpr std::size_t SaldoNegativoCompensado = 264;
inline constexpr std::size_t BaseAntesMinimo = 304;
inline constexpr std::size_t MinimoAplicado = 344;
inline constexpr std::size_t BaseMenosMinimo = 384;
/// Contribution rows of 48: member code; a copy of Importe1; three amounts; the sum of the
/// last two.
inline constexpr std::size_t FilasAportaciones[2] = {424, 472};
inline constexpr std::size_t TamanoFilaAportacion = 48;
inline constexpr std::size_t AportacionCopia = 8;
inline constexpr std::size_t AportacionImporte1 = 16;
inline constexpr std::size_t AportacionImporte2 = 24;
inline constexpr std::size_t AportacionImporte3 = 32;
inline constexpr std::size_t AportacionSuma = 40;
inline constexpr std::size_t ReduccionAportaciones = 520;
inline constexpr std::size_t NoReducido = 560;
inline constexpr std::size_t ReduccionFila640 = 600;
/// Pension-plan amount of the declarant (608) and of the spouse (616) that the general-regime
/// dialog weighs against the promoter's contributions.
inline constexpr std::size_t PlanesPersona = 608;
constexpr std::size_t planesPersona(int conyuge) { return PlanesPersona + (conyuge ? 8 : 0); }
inline constexpr std::size_t Fila640 = 640;  ///< member row
/// Capped contribution rows of 72: member code, two 9-character texts at 1 and 16, three
/// amounts, the sum of the first two and a copy of the third.
inline constexpr std::size_t FilasLimitadas[2] = {656, 728};
inline constexpr std::size_t TamanoFilaLimitada = 72;
inline constexpr std::size_t LimitadaTexto1 = 1;
inline constexpr std::size_t LimitadaTexto2 = 16;
inline constexpr std::size_t AnchoLimitadaTexto = 9;
inline constexpr std::size_t LimitadaImporte1 = 32;
inline constexpr std::size_t LimitadaImporte2 = 40;
inline constexpr std::size_t LimitadaEmpresa = 48;
inline constexpr std::size_t LimitadaSuma = 56;
inline constexpr std::size_t LimitadaCopiaEmpresa = 64;
/// What the consolidation of the payers clears of a row: the member code and the two texts.
inline constexpr Campo LimitadaIdentificacion[2] = {{0, 10}, {16, 12}};
inline constexpr std::size_t AportacionesLimitadas = 800;
inline constexpr std::size_t AportacionesLimitadas2 = 840;  ///< vector shown read-only on page 210 (its field 46)
/// Rows of 40: member code, a byte at 21, the amount at 32.
inline constexpr std::size_t FilasOtras[2] = {880, 920};
inline constexpr std::size_t TamanoFilaOtra = 40;
inline constexpr std::size_t OtraTexto = 1;
inline constexpr std::size_t OtraMarca = 21;
inline constexpr std::size_t OtraNif = 21;  ///< 9 characters, as page 210 shows it
inline constexpr std::size_t OtraImporte = 32;
inline constexpr std::size_t OtrasReducciones = 960;
inline constexpr std::size_t BaseTrasReducciones = 1000;
inline constexpr std::size_t PrimeraReduccion = 1040;
inline constexpr std::size_t FilasPrimera[2] = {1080, 1096};  ///< member rows
inline constexpr std::size_t SegundaReduccion = 1112;
inline constexpr std::size_t FilasSegunda[2] = {1152, 1168};  ///< member rows
inline constexpr std::size_t BaseLiquidableGeneral = 1184;
}  // namespace DatosApartadoI

// ---- DatosApartadoJ: special part of the base and the special taxable base.
namespace DatosApartadoJ {
inline constexpr Registro Posicion{46824, 304};

inline constexpr std::size_t SaldoEspecial = 0;  ///< vector written by Calculos100G3
inline constexpr std::size_t PrimeraReduccion = 40;
inline constexpr std::size_t FilasPrimera[2] = {80, 96};  ///< member rows
inline constexpr std::size_t SegundaReduccion = 112;
inline constexpr std::size_t FilasSegunda[2] = {152, 168};  ///< member rows
inline constexpr std::size_t BaseAntesMinimo = 184;
inline constexpr std::size_t MinimoSobrante = 224;
inline constexpr std::size_t BaseLiquidableEspecial = 264;
}  // namespace DatosApartadoJ

// ---- DatosApartadoK: three vectors that no step reads or writes.
namespace DatosApartadoK {
inline constexpr Registro Posicion{47128, 120};
}  // namespace DatosApartadoK

// ---- DatosApartadoL: gross quota by the scales.
namespace DatosApartadoL {
inline constexpr Registro Posicion{47248, 560};

inline constexpr std::size_t ImporteTipo = 0;
inline constexpr std::size_t FilasImporteTipo[3] = {40, 56, 72};  ///< member rows
inline constexpr std::size_t ImporteSeparado = 88;
inline constexpr std::size_t FilasImporteSeparado[2] = {128, 144};  ///< member rows
inline constexpr std::size_t RestoBase = 160;
inline constexpr std::size_t CuotaEstatalGeneral = 200;
inline constexpr std::size_t CuotaAutonomicaGeneral = 240;
inline constexpr std::size_t TipoMedioEstatal = 280;
inline constexpr std::size_t TipoMedioAutonomico = 320;
inline constexpr std::size_t CuotaEstatalEspecial = 360;
inline constexpr std::size_t CuotaAutonomicaEspecial = 400;
inline constexpr std::size_t CuotaIntegraEstatal = 440;
inline constexpr std::size_t CuotaIntegraAutonomica = 480;
inline constexpr std::size_t CuotaIntegra = 520;
}  // namespace DatosApartadoL

// ---- DatosApartadoM: quota deductions.
namespace DatosApartadoM {
inline constexpr Registro Posicion{47808, 2504};

// Step 1.
inline constexpr std::size_t Importes15 = 0;
inline constexpr std::size_t Filas15[3] = {40, 56, 72};  ///< member rows
inline constexpr std::size_t Base15 = 88;
inline constexpr std::size_t Deduccion15 = 128;
inline constexpr std::size_t ImportesVarios = 168;
/// Rows of 32: member code, amounts at 20 %, 25 % and 10 %.
inline constexpr std::size_t FilasVarios[3] = {208, 240, 272};
inline constexpr std::size_t Importe20 = 8;
inline constexpr std::size_t Importe25 = 16;
inline constexpr std::size_t Importe10 = 24;
inline constexpr std::size_t BasesVarios = 304;
inline constexpr std::size_t DeduccionVarios = 344;
inline constexpr std::size_t TotalImportes = 384;
inline constexpr std::size_t LimiteComun = 424;
inline constexpr std::size_t LimiteRestante = 464;
inline constexpr std::size_t Base20 = 504;
inline constexpr std::size_t Base10 = 544;

// Step 3: three dwelling rows of 80 bytes with five amounts.
inline constexpr std::size_t DeduccionPaso3 = 584;
inline constexpr std::size_t FilasPaso3[3] = {624, 704, 784};
inline constexpr std::size_t Viviendas = 624;
inline constexpr int NumViviendas = 3;
inline constexpr std::size_t TamanoVivienda = 80;
inline constexpr std::size_t ImportePaso3 = 8;  ///< five amounts: 8, 16, 24, 32, 40
inline constexpr int NumImportesPaso3 = 5;
constexpr std::size_t importePaso3(int i) { return slotVector(ImportePaso3, i); }
// Fields of a dwelling row that the consolidation of the dwellings copies: the housing account of
// dialog 231 (amount, opening date and the four parts of its 20-character account code).
inline constexpr std::size_t ViviendaImporte = 40;
inline constexpr std::size_t ViviendaValor = 48;  ///< 8 bytes: opening date, DDMMYYYY
inline constexpr std::size_t ViviendaA = 56;      ///< 4 bytes: entity
inline constexpr std::size_t ViviendaB = 60;      ///< 4 bytes: office
inline constexpr std::size_t ViviendaCorto = 64;  ///< 2 bytes: control digits
inline constexpr std::size_t ViviendaTexto = 66;  ///< 10 bytes: account number
inline constexpr std::size_t AnchoViviendaTexto = 10;
constexpr std::size_t vivienda(int i) { return elemento(Viviendas, i, TamanoVivienda); }
inline constexpr std::size_t Deduccion3c = 864;
inline constexpr std::size_t Deduccion3d = 904;
inline constexpr std::size_t Deduccion3e = 944;
/// Five vectors: 984, 1024, 1064, 1104, 1144.
inline constexpr std::size_t BasesPaso3 = 984;
constexpr std::size_t basePaso3(int i) { return elemento(BasesPaso3, i, TamanoVectorMiembros); }
/// The two chosen housing accounts per person (1 to 5, element p - 1; only 1 to 3 written): arrays
/// of a code byte, the entity (4 bytes), the office (4), the control digits (2), the account
/// number (10) and the opening date (8), copied from the rows of dialog 231.
struct EleccionVivienda {
    std::size_t codigo;
    std::size_t a;
    std::size_t b;
    std::size_t corto;
    std::size_t texto;
    std::size_t valor;
};
inline constexpr EleccionVivienda EleccionesVivienda[2] = {{1304, 1309, 1329, 1349, 1359, 1409},
                                                           {1449, 1454, 1474, 1494, 1504, 1554}};

// Step 4.
/// Three vectors: 1184, 1224, 1264.
inline constexpr std::size_t BasesPaso4 = 1184;
constexpr std::size_t basePaso4(int i) { return elemento(BasesPaso4, i, TamanoVectorMiembros); }
inline constexpr std::size_t DeduccionPaso4 = 1600;
/// Six rows of 32: member code, three amounts at 8, 16, 24.
inline constexpr std::size_t FilasPaso4 = 1640;
inline constexpr int NumFilasPaso4 = 6;
inline constexpr std::size_t TamanoFilaPaso4 = 32;
inline constexpr std::size_t ImportePaso4 = 8;
constexpr std::size_t importePaso4(int i) { return slotVector(ImportePaso4, i); }
inline constexpr std::size_t Deduccion4c = 1832;

/// Total applied of the deductions with per-member limits (written by Calculos100M4).
inline constexpr std::size_t TotalAplicadoM4 = 1872;

// Canary Islands and Ceuta and Melilla (liquidation step 2): InicioPaso2 up to FinPaso2.
inline constexpr std::size_t InicioPaso2 = 1912;
inline constexpr std::size_t DeduccionCanarias = 1912;  ///< vector, slots 0 to 2
inline constexpr std::size_t FilasCanarias = 1952;      ///< 2 member rows
inline constexpr std::size_t PartesCanarias = 1984;     ///< three doubles, slots 0 to 2
inline constexpr std::size_t DeduccionReserva = 2008;   ///< vector, slots 0 to 2
/// Two rows of 24: member code, the allocation at 8, the income at 16.
inline constexpr std::size_t FilasReserva = 2048;
inline constexpr int NumFilasReserva = 2;
inline constexpr std::size_t TamanoFilaReserva = 24;
inline constexpr std::size_t ReservaDotacion = 8;
inline constexpr std::size_t ReservaRenta = 16;
/// Average rates of slots 0, 1, 2.
inline constexpr std::size_t TipoReservaConjunta = 2096;
inline constexpr std::size_t TipoReservaMiembros = 2104;  ///< slots 1 and 2
/// Joint declaration: deduction before the limit and limit, declarant then spouse.
inline constexpr std::size_t ReservaAntesConjunta[2] = {2120, 2128};
inline constexpr std::size_t ReservaAntesMiembros = 2136;  ///< slots 1 and 2
inline constexpr std::size_t LimiteReservaConjunta[2] = {2152, 2160};
inline constexpr std::size_t LimiteReservaMiembros = 2168;  ///< slots 1 and 2
inline constexpr std::size_t DeduccionCeutaMelilla = 2184;  ///< vector
/// Six rows of 24: member code, income of the general part at 8 and of the special part at 16.
inline constexpr std::size_t FilasCeutaMelilla = 2224;
inline constexpr int NumFilasCeutaMelilla = 6;
inline constexpr std::size_t TamanoFilaCeutaMelilla = 24;
inline constexpr std::size_t CeutaMelillaGeneral = 8;
inline constexpr std::size_t CeutaMelillaEspecial = 16;
inline constexpr std::size_t CeutaMelillaConjuntaGeneral = 2368;
inline constexpr std::size_t CeutaMelillaConjuntaEspecial = 2376;
/// Parts of the quota of slot k: general at 2384 + 16 k, special at 2392 + 16 k.
inline constexpr std::size_t PartesCeutaMelilla = 2384;
inline constexpr std::size_t TamanoParteCeutaMelilla = 16;
inline constexpr std::size_t ParteCeutaMelillaEspecial = 8;
constexpr std::size_t parteCeutaMelilla(int k) { return elemento(PartesCeutaMelilla, k, TamanoParteCeutaMelilla); }
inline constexpr std::size_t FinPaso2 = 2184;
/// Total of the quota deductions (liquidation step 6).
inline constexpr std::size_t TotalDeduccionesCuota = 2464;
}  // namespace DatosApartadoM

// ---- DatosApartadoM4: deductions with per-member limits.
namespace DatosApartadoM4 {
inline constexpr Registro Posicion{50312, 7096};

/// A line of deductions: its amount vector, its block of two rows, the row size, the first
/// amount column in the row, and its pending vector (0 when it has none).
struct Linea {
    std::size_t importe;
    std::size_t bloque;
    std::size_t fila;
    std::size_t columna;
    std::size_t pendiente;
};
inline constexpr int FilasLinea = 2;
/// Lines 1 to 38, index n - 1.
inline constexpr int NumLineas = 38;
inline constexpr Linea Lineas[NumLineas] = {
    {0, 40, 32, 8, 0},          {104, 144, 16, 8, 5656},    {176, 216, 16, 8, 5696},    {248, 288, 32, 8, 5736},
    {352, 392, 16, 8, 5776},    {424, 464, 16, 8, 5816},    {496, 536, 40, 32, 5856},   {616, 656, 32, 24, 5896},
    {720, 760, 24, 16, 5936},   {808, 848, 24, 16, 5976},   {896, 936, 40, 32, 6016},   {1016, 1056, 24, 16, 6056},
    {1104, 1144, 24, 16, 6096}, {1192, 1232, 32, 24, 6136}, {1296, 1336, 16, 8, 6176},  {1368, 1408, 24, 16, 6216},
    {1456, 1496, 24, 16, 6256}, {1544, 1584, 32, 8, 0},     {1648, 1688, 40, 8, 6296},  {1768, 1808, 40, 8, 6336},
    {1888, 1928, 40, 32, 6376}, {2008, 2048, 32, 24, 6416}, {2112, 2152, 24, 16, 6456}, {2200, 2240, 24, 16, 6496},
    {2288, 2328, 40, 32, 6536}, {2408, 2448, 24, 16, 6576}, {2496, 2536, 24, 16, 6616}, {2584, 2624, 32, 24, 6656},
    {2688, 2728, 24, 16, 6696}, {2776, 2816, 16, 8, 0},     {2848, 2888, 40, 8, 6736},  {2968, 3008, 32, 24, 6776},
    {3072, 3112, 16, 8, 0},     {3144, 3184, 40, 8, 6816},  {3264, 3304, 24, 16, 6856}, {3352, 3392, 24, 16, 6896},
    {3440, 3480, 24, 16, 6936}, {3528, 3568, 16, 8, 0},
};
constexpr const Linea& linea(int n) { return Lineas[n - 1]; }
/// Applied vectors of lines 1 to 37: line n at Aplicados + 40 (n - 1).
inline constexpr std::size_t Aplicados = 4032;
inline constexpr int NumLineasConAplicado = 37;
constexpr std::size_t aplicado(int n) { return elemento(Aplicados, n - 1, TamanoVectorMiembros); }

/// Lines 39 to 41, the allocations to the investment reserve: amount vector, block, row
/// size, the vector of the second amounts, three key characters (slots 0 to 2) and the
/// vector of the third amounts (0 when none).
struct LineaReserva {
    std::size_t importe;
    std::size_t bloque;
    std::size_t fila;
    std::size_t materializado;
    std::size_t claves;
    std::size_t pendiente;
};
inline constexpr LineaReserva LineasReserva[3] = {
    {3600, 3640, 32, 5512, 5552, 0}, {3704, 3744, 40, 5560, 5600, 7016}, {3824, 3864, 40, 5608, 5648, 7056}};
// Columns of a row of lines 39 to 41.
inline constexpr std::size_t ReservaDotacion = 8;
inline constexpr std::size_t ReservaMaterializada = 16;
inline constexpr std::size_t ReservaClave = 24;  ///< character
inline constexpr std::size_t ReservaPendiente = 32;
/// Line 42: member vector of the two reserve rows of DatosApartadoM.
inline constexpr std::size_t ReservaActual = 3944;
}  // namespace DatosApartadoM4

// ---- DatosApartadoN: regional deductions. Each community has result vectors (the cells of
// its page) and the input blocks of their detail dialogs. A member row is a code byte, 7
// padding bytes and an amount (FilaMiembro); a triple is three doubles: common, declarant,
// spouse; children by order are five doubles (first to fifth and later) for each of common,
// declarant and spouse.
namespace DatosApartadoN {
inline constexpr Registro Posicion{57408, 2760};

inline constexpr int FilasBloque = 3;  ///< member rows of a block
inline constexpr std::size_t TernaComun = 0;
inline constexpr std::size_t TernaDeclarante = 8;
inline constexpr std::size_t TernaConyuge = 16;
/// Children of order `orden` (0 first ... 4 fifth and later) of column 0 common, 1 declarant,
/// 2 spouse, in a block of children by order that starts at `bloque`.
constexpr std::size_t hijosPorOrden(std::size_t bloque, int columna, int orden)
{
    return bloque + TamanoVectorMiembros * static_cast<std::size_t>(columna) +
           TamanoImporte * static_cast<std::size_t>(orden);
}

// Community 4.
inline constexpr std::size_t C4Mayores = 0;
inline constexpr std::size_t C4Minusvalidos = 40;
inline constexpr std::size_t C4MinusvalidosComun = 80;
inline constexpr std::size_t C4MinusvalidosDeclarante = 88;
inline constexpr std::size_t C4MinusvalidosConyuge = 96;
inline constexpr std::size_t C4MinusvalidosHijo1 = 104;
inline constexpr std::size_t C4MinusvalidosHijo2 = 112;
inline constexpr std::size_t C4MinusvalidosConjunta = 120;
inline constexpr std::size_t C4Jovenes = 128;
inline constexpr std::size_t C4FilasJovenes = 168;
inline constexpr std::size_t C4Importes15 = 216;
inline constexpr std::size_t C4TernaImportes15 = 256;
inline constexpr std::size_t C4Gastos = 280;
/// Two rows of 32: member code, expense at 8, hectares at 16, property tax at 24.
inline constexpr std::size_t C4FilasGastos[2] = {320, 352};
inline constexpr std::size_t C4GastoImporte = 8;
inline constexpr std::size_t C4GastoHectareas = 16;
inline constexpr std::size_t C4GastoIbi = 24;
inline constexpr std::size_t C4Total = 384;

// Community 8.
inline constexpr std::size_t C8FamiliaNumerosa = 424;
inline constexpr std::size_t C8MarcaFamiliaNumerosa = 464;  ///< byte, 1 yes
inline constexpr std::size_t C8HijosExceso = 472;           ///< double
inline constexpr std::size_t C8Titular = 480;               ///< byte: 1 both, 2 declarant, 3 spouse
inline constexpr std::size_t C8Nacimientos = 488;
inline constexpr std::size_t C8HijosPorOrden = 528;
inline constexpr std::size_t C8Total1 = 648;
inline constexpr std::size_t C8Deduccion15 = 688;
inline constexpr std::size_t C8Filas15 = 728;
inline constexpr std::size_t C8Deduccion15b = 776;
inline constexpr std::size_t C8Filas15b = 816;
inline constexpr std::size_t C8Total2 = 864;

// Community 9.
inline constexpr std::size_t C9Nacimientos = 904;
inline constexpr std::size_t C9TernaHijos = 944;

// Community 11.
inline constexpr std::size_t C11Nacimientos = 968;
inline constexpr std::size_t C11HijosPorOrden = 1008;
inline constexpr std::size_t C11PartoMultiple = 1128;  ///< byte, 1 yes
inline constexpr std::size_t C11FamiliaNumerosa = 1136;
inline constexpr std::size_t C11Categorias = 1176;  ///< three bytes: first, second, honour
inline constexpr int C11NumCategorias = 3;
inline constexpr std::size_t C11Titular = 1179;  ///< byte: 1 both, 2 declarant, 3 spouse
inline constexpr std::size_t C11Total = 1184;

// Community 12.
inline constexpr std::size_t C12Personas1 = 1224;
inline constexpr std::size_t C12TernaPersonas1 = 1264;
inline constexpr std::size_t C12Personas2 = 1288;
inline constexpr std::size_t C12TernaPersonas2 = 1328;
inline constexpr std::size_t C12Total1 = 1352;
inline constexpr std::size_t C12Deduccion10 = 1392;
inline constexpr std::size_t C12Filas10 = 1432;

// Community 13.
inline constexpr std::size_t C13Deduccion23 = 1480;
inline constexpr std::size_t C13Filas23 = 1520;
inline constexpr std::size_t C13Deduccion10 = 1568;
inline constexpr std::size_t C13Filas10 = 1608;
inline constexpr std::size_t C13Total1 = 1656;
inline constexpr std::size_t C13Deduccion20 = 1696;
inline constexpr std::size_t C13Filas20 = 1736;

// Community 16.
inline constexpr std::size_t C16Jovenes = 1784;
inline constexpr std::size_t C16FilasJovenes = 1824;
inline constexpr std::size_t C16Deduccion7 = 1872;
inline constexpr std::size_t C16Filas7 = 1912;
inline constexpr std::size_t C16Total = 1960;

// Community 17.
inline constexpr std::size_t C17Nacimientos = 2000;
inline constexpr std::size_t C17TernaHijos = 2040;
inline constexpr std::size_t C17Mayores = 2064;
inline constexpr std::size_t C17MarcaMayorDeclarante = 2104;  ///< byte, 1 set
inline constexpr std::size_t C17MarcaMayorConyuge = 2105;
inline constexpr std::size_t C17Jovenes = 2112;
inline constexpr std::size_t C17FilasJovenes = 2152;
inline constexpr std::size_t C17SinJovenes = 2200;
inline constexpr std::size_t C17MarcaSinJovenesDeclarante = 2240;  ///< byte, 1 set
inline constexpr std::size_t C17MarcaSinJovenesConyuge = 2241;
inline constexpr std::size_t C17Deduccion20 = 2248;
inline constexpr std::size_t C17Filas20 = 2288;
inline constexpr std::size_t C17Deduccion10 = 2336;
inline constexpr std::size_t C17Filas10 = 2376;
inline constexpr std::size_t C17Deduccion5 = 2424;
inline constexpr std::size_t C17Filas5 = 2464;
inline constexpr std::size_t C17Familia = 2512;
inline constexpr std::size_t C17Total = 2552;
inline constexpr std::size_t C17Deduccion5Base = 2592;
inline constexpr std::size_t C17Filas5Base = 2632;

/// The two grand totals that the liquidation subtracts.
inline constexpr std::size_t TotalA = 2680;
inline constexpr std::size_t TotalB = 2720;

/// Where each community's fields lie: byte ranges (both ends included) cleared with the
/// community, and its result vectors.
struct RangoComunidad {
    std::size_t desde;
    std::size_t hasta;
};
struct CamposComunidad {
    int codigo;
    RangoComunidad rangos[3];
    int numRangos;
    std::size_t vectores[10];
    int numVectores;
};
inline constexpr CamposComunidad Comunidades[] = {
    {4,
     {{C4Mayores, C8FamiliaNumerosa - 1}},
     1,
     {C4Mayores, C4Minusvalidos, C4Jovenes, C4Importes15, C4Gastos, C4Total},
     6},
    {8,
     {{C8FamiliaNumerosa, C9Nacimientos - 1}},
     1,
     {C8FamiliaNumerosa, C8Nacimientos, C8Total1, C8Deduccion15, C8Deduccion15b, C8Total2},
     6},
    {9, {{C9Nacimientos, C11Nacimientos - 1}}, 1, {C9Nacimientos}, 1},
    {11,
     {{C11Nacimientos, C11PartoMultiple - 1}, {C11FamiliaNumerosa, C11Titular}},
     2,
     {C11Nacimientos, C11FamiliaNumerosa, C11Total},
     3},
    {12, {{C12Personas1, C13Deduccion23 - 1}}, 1, {C12Personas1, C12Personas2, C12Total1, C12Deduccion10}, 4},
    {13, {{C13Deduccion23, C16Jovenes - 1}}, 1, {C13Deduccion23, C13Deduccion10, C13Total1, C13Deduccion20}, 4},
    {16, {{C16Jovenes, C17Nacimientos - 1}}, 1, {C16Jovenes, C16Deduccion7, C16Total}, 3},
    {17,
     {{C17Nacimientos, C17MarcaMayorConyuge}, {C17Jovenes, C17MarcaSinJovenesConyuge}, {C17Deduccion20, TotalA - 1}},
     3,
     {C17Nacimientos, C17Mayores, C17Jovenes, C17SinJovenes, C17Deduccion20, C17Deduccion10, C17Deduccion5, C17Familia,
      C17Total, C17Deduccion5Base},
     10},
};
}  // namespace DatosApartadoN

// ---- DatosLiquidacion: the liquidation. A "vector of block X" is the member sum of the
// rows of block X.
namespace DatosLiquidacion {
inline constexpr Registro Posicion{60168, 7112};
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
inline constexpr int FilasIncrementoCortas = 3;
inline constexpr std::size_t TamanoFilaIncrementoCorta = 16;
inline constexpr std::size_t TamanoFilaIncrementoLarga = 416;
inline constexpr std::size_t ImporteFilaIncremento = 8;  ///< amount within a row

inline constexpr std::size_t CuotaEstatalIncrementada = 4248;     ///< vector
inline constexpr std::size_t CuotaAutonomicaIncrementada = 4288;  ///< vector
inline constexpr std::size_t CuotaIncrementada = 4328;            ///< vector: 4248 + 4288

// Credits
inline constexpr std::size_t Deducciones = 4368;       ///< vector of block 4408
inline constexpr std::size_t FilasDeducciones = 4408;  ///< 6 rows of 16 (amount +8)
inline constexpr int NumFilasDeducciones = 6;
inline constexpr std::size_t DeduccionesAplicadas = 4504;              ///< vector: 4368 capped at 4328
inline constexpr std::size_t DeduccionesNoAplicadas = 4544;            ///< vector: 4368 - 4504
inline constexpr std::size_t DeduccionesDividendos = 4584;             ///< vector: B and F1 rows
inline constexpr std::size_t DeduccionesDividendosAplicadas = 4624;    ///< vector
inline constexpr std::size_t DeduccionesDividendosNoAplicadas = 4664;  ///< vector
inline constexpr std::size_t TotalDeduccionesAplicadas = 4704;         ///< vector: 4504 + 4624

// Deduction for taxes paid abroad
inline constexpr std::size_t DeduccionExtranjero = 4744;  ///< vector (slots 3, 4 are 0)
inline constexpr std::size_t FilasExtranjero = 4784;      ///< 3 rows of 32 bytes
inline constexpr int NumFilasExtranjero = 3;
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

inline constexpr std::size_t DeduccionDobleImposicion = 5072;  ///< vector of block 5112, slot 0 from 5144
inline constexpr std::size_t FilasDobleImposicion = 5112;      ///< 2 rows of 16
inline constexpr int NumFilasDobleImposicion = 2;
inline constexpr std::size_t ImporteConjuntoDobleImposicion = 5144;  ///< double
inline constexpr std::size_t ImputacionF5 = 5152;                    ///< vector: Calculos100F step 5

inline constexpr std::size_t DeduccionAlquiler = 5208;  ///< vector, at most 100,000 a slot
inline constexpr std::size_t FilasAlquiler = 5248;      ///< 3 rows of 16 (rent paid +8)
inline constexpr int NumFilasAlquiler = 3;

inline constexpr std::size_t CompensacionVivienda = 5296;  ///< vector, slots 0-2
inline constexpr std::size_t FilasVivienda = 5336;         ///< 2 rows of 56
inline constexpr int NumFilasVivienda = 2;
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
inline constexpr int NumFilasRetencionesInmobiliario = 5;
inline constexpr std::size_t RetencionInmobiliario1 = 8;   ///< row: first amount
inline constexpr std::size_t RetencionInmobiliario2 = 16;  ///< row: second amount
/// The consolidation of section D writes six of these rows (the sixth runs into PagosCuenta1).
inline constexpr int NumEntradasConsolidacionD = 6;
inline constexpr std::size_t PagosCuenta1 = 5848;       ///< vector of block 5888
inline constexpr std::size_t FilasPagosCuenta1 = 5888;  ///< 4 rows of 16
inline constexpr std::size_t PagosCuenta2 = 5952;       ///< vector of block 5992
inline constexpr std::size_t FilasPagosCuenta2 = 5992;  ///< 4 rows of 16
inline constexpr int NumFilasPagosCuenta12 = 4;
inline constexpr std::size_t RetencionesGanancias = 6056;  ///< vector: Calculos100G1 step 3
inline constexpr std::size_t ImputacionF2a = 6096;         ///< vector: Calculos100F step 2
inline constexpr std::size_t ImputacionF2b = 6136;         ///< vector: Calculos100F step 2
inline constexpr std::size_t ImputacionF5b = 6176;         ///< vector: Calculos100F step 5
inline constexpr std::size_t PagosCuenta3 = 6232;          ///< vector of block 6272
inline constexpr std::size_t FilasPagosCuenta3 = 6272;     ///< 2 rows of 16
inline constexpr int NumFilasPagosCuenta3 = 2;
inline constexpr std::size_t TotalRetencionesPagos = 6304;  ///< vector: sum of the ten above
inline constexpr std::size_t CuotaDiferencial = 6344;       ///< vector: 5568 - 6304
inline constexpr std::size_t ImportePagina1 = 6384;         ///< vector entered on the page
inline constexpr std::size_t ImportePagina2 = 6496;         ///< vector entered on the page
inline constexpr std::size_t ResultadoFinal = 6608;         ///< vector

/// The result page's fields (464 bytes from here): per person p, option bytes and bank accounts.
inline constexpr std::size_t CamposDocumentoIngreso = 6648;
/// Option bytes of person p (page 15 fields 21, 22, 24, 30, 31 and 37 of the family unit).
constexpr std::size_t opcion21(int p) { return dePersona(6648, 1, p); }
constexpr std::size_t opcion22(int p) { return dePersona(6653, 1, p); }
constexpr std::size_t opcion24(int p) { return dePersona(6658, 1, p); }
constexpr std::size_t opcion25(int p) { return dePersona(6663, 1, p); }
constexpr std::size_t opcion30(int p) { return dePersona(6808, 1, p); }
constexpr std::size_t opcion31(int p) { return dePersona(6813, 1, p); }
constexpr std::size_t opcion37(int p) { return dePersona(6960, 1, p); }
constexpr std::size_t opcion38(int p) { return dePersona(6965, 1, p); }
/// Per-person amounts of the result page: the first and second payment and the amount to refund.
inline constexpr std::size_t PrimerPago = 6768;
inline constexpr std::size_t SegundoPago = 6920;
inline constexpr std::size_t ImporteDevolver = 7072;
/// A bank account: four arrays by person of entity, branch, check digits and number.
struct CuentaBancaria {
    std::size_t entidad;
    std::size_t sucursal;
    std::size_t control;
    std::size_t numero;
};
inline constexpr std::size_t AnchoEntidad = 4;
inline constexpr std::size_t AnchoSucursal = 4;
inline constexpr std::size_t AnchoControl = 2;
inline constexpr std::size_t AnchoNumeroCuenta = 10;
/// First and second account used when a result is positive, and the one used when it is negative.
inline constexpr CuentaBancaria CuentaPositivo1{6668, 6688, 6708, 6718};
inline constexpr CuentaBancaria CuentaPositivo2{6818, 6838, 6858, 6868};
inline constexpr CuentaBancaria CuentaNegativo{6970, 6990, 7010, 7020};

inline constexpr std::size_t TamanoFilaCorta = 16;  ///< code, amount +8
inline constexpr std::size_t ImporteFilaCorta = 8;
}  // namespace DatosLiquidacion

/// Held by the income-tax document after the block, never stored: one member vector that
/// Calculos100M4 only clears.
namespace ResultadoM4 {
inline constexpr std::size_t Tamano = TamanoVectorMiembros;
inline constexpr std::size_t Vector = 0;
}  // namespace ResultadoM4

/// The record that a page control hands to field check 201: the check passes while the double
/// at Importe is 0 or the double at Excluyente is not.
namespace RegistroComprobacion201 {
inline constexpr std::size_t Importe = 24;
inline constexpr std::size_t Excluyente = 32;
}  // namespace RegistroComprobacion201

/// The income-tax declaration data block: 67,280 bytes, a new declaration all zero.
struct BloqueDatos100 {
    static constexpr std::size_t kTamanio = 67280;

    std::array<unsigned char, kTamanio> datos{};

    unsigned char* registro(const Registro& r) { return datos.data() + r.offset; }
    const unsigned char* registro(const Registro& r) const { return datos.data() + r.offset; }
};

static_assert(sizeof(BloqueDatos100) == BloqueDatos100::kTamanio);
/// The records of the block, in block order, by name.
inline constexpr RegistroNombrado Registros100[] = {
    {"DatosPersonales", DatosPersonales::Posicion},   {"DatosFamiliares", DatosFamiliares::Posicion},
    {"DatosApartadoA", DatosApartadoA::Posicion},     {"DatosApartadoB", DatosApartadoB::Posicion},
    {"DatosApartadoC", DatosApartadoC::Posicion},     {"DatosApartadoD", DatosApartadoD::Posicion},
    {"DatosApartadoE1", DatosApartadoE1::Posicion},   {"DatosApartadoE2", DatosApartadoE2::Posicion},
    {"DatosApartadoE3", DatosApartadoE3::Posicion},   {"DatosApartadoE4", DatosApartadoE4::Posicion},
    {"DatosApartadoE5", DatosApartadoE5::Posicion},   {"DatosApartadoF1", DatosApartadoF1::Posicion},
    {"DatosApartadoF2", DatosApartadoF2::Posicion},   {"DatosApartadoF3", DatosApartadoF3::Posicion},
    {"DatosApartadoF4", DatosApartadoF4::Posicion},   {"DatosApartadoG1", DatosApartadoG1::Posicion},
    {"DatosApartadoG2", DatosApartadoG2::Posicion},   {"DatosApartadoG3", DatosApartadoG3::Posicion},
    {"DatosApartadoH", DatosApartadoH::Posicion},     {"DatosApartadoI", DatosApartadoI::Posicion},
    {"DatosApartadoJ", DatosApartadoJ::Posicion},     {"DatosApartadoK", DatosApartadoK::Posicion},
    {"DatosApartadoL", DatosApartadoL::Posicion},     {"DatosApartadoM", DatosApartadoM::Posicion},
    {"DatosApartadoM4", DatosApartadoM4::Posicion},   {"DatosApartadoN", DatosApartadoN::Posicion},
    {"DatosLiquidacion", DatosLiquidacion::Posicion},
};

// The records run end to end from the block's first byte to its last.
static_assert(Registros100[0].posicion.offset == 0);
static_assert(seSiguen(Registros100));
static_assert(Registros100[std::size(Registros100) - 1].posicion.fin() == BloqueDatos100::kTamanio);

// Rows and fields that must end inside their records.
static_assert(DatosFamiliares::ascendiente(DatosFamiliares::NumAscendientes) <= DatosFamiliares::Posicion.tamano);
static_assert(DatosApartadoE4::fila(DatosApartadoE4::NumFilas) == DatosApartadoE4::Resultados);
static_assert(DatosApartadoE5::fila(DatosApartadoE5::NumFilas) == DatosApartadoE5::VolumenNoCompartido);
static_assert(DatosApartadoE4::modulo(DatosApartadoE4::NumModulos) == DatosApartadoE4::SumaModulos);
static_assert(DatosApartadoG2::Grupo5 + DatosApartadoG2::FilasGrupo * DatosApartadoG2::TamanoFila5 ==
              DatosApartadoG2::Perdidas5);
static_assert(DatosApartadoN::TotalB + TamanoVectorMiembros == DatosApartadoN::Posicion.tamano);
static_assert(DatosLiquidacion::CamposDocumentoIngreso + 464 == DatosLiquidacion::Posicion.tamano);
static_assert(DatosLiquidacion::CuentaNegativo.numero + 5 * DatosLiquidacion::AnchoNumeroCuenta <=
              DatosLiquidacion::Posicion.tamano);
