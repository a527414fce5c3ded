/*
 * Describes, as compile-time data, how the table sections of pages 203, 204 and 207 to 210 lie in
 * their records. One kind of table ties column numbers to offsets inside a row; another lists the
 * amounts that take a factor, as an offset and a count. A RowCursor definition joins a record, its
 * first row, row size and row count with those tables, and small helper functions add command
 * numbers, the delete rule and options. The static_asserts at the end tie this arithmetic to the
 * records' own offsets.
 */
#include "cursoressecciones.h"

#include <calc/bloquedatos100.h>

namespace {

namespace E = DatosApartadoE12;
namespace F1 = DatosApartadoF1;
namespace F2 = DatosApartadoF2;
namespace F3 = DatosApartadoF3;
namespace F4 = DatosApartadoF4;
namespace G1 = DatosApartadoG1;
namespace G2 = DatosApartadoG2;
namespace I = DatosApartadoI;
// Columns with these destinations carry no offset: together they stand for one byte of the row,
// which conEleccion names.
constexpr DestinoColumna Eleccion1 = DestinoColumna::Eleccion1;
constexpr DestinoColumna Eleccion2 = DestinoColumna::Eleccion2;

// Activity rows of pages 203 and 204: 21 doubles from Ingreso1 (the first one at a quarter).
constexpr int ImportesActividad = 22;
// A series gives consecutive columns to consecutive values: 22 amounts from column 2 take columns
// 2 to 23. Offsets count from the start of the row, so one table can serve sections that begin at
// different places.
constexpr ColumnaCursor Columnas003A[] = {columna(0, E::Codigo), columna(1, E::MarcaActividad),
                                          serie(2, ImportesActividad, E::Ingreso1)};
// Columns 1 and 2 are the two sides of a choice, so MarcaActividad has no column here, and a
// cursor built on this table needs conEleccion. The amounts take columns 4 to 25. Pages 203 and
// 204 share this table.
constexpr ColumnaCursor ColumnasB[] = {columna(0, E::Codigo), eleccion(1, Eleccion1), eleccion(2, Eleccion2),
                                       columna(3, E::CodigosActividad[1]), serie(4, ImportesActividad, E::Ingreso1)};
constexpr ColumnaCursor ColumnasC[] = {columna(0, E::Codigo), columna(1, E::MarcaActividad),
                                       columna(2, E::SegundoCodigoC), columna(3, E::CodigosActividad[2]),
                                       serie(4, ImportesActividad, E::Ingreso1)};
// One leading column more than Columnas003A, so the amounts run from 3 to 24. The two tables
// cannot be exchanged although the rows have the same layout.
constexpr ColumnaCursor Columnas004A[] = {columna(0, E::Codigo), columna(1, E::MarcaActividad),
                                          columna(2, E::CodigosActividad[0]), serie(3, ImportesActividad, E::Ingreso1)};
// The first amount has its own factor, 0.25; the other 22 - 1 = 21, from Ingreso2 on, use the
// type's default. The two counts must add up to ImportesActividad, or the last amounts are missed
// or the run goes past them.
constexpr MitadCursor MitadesActividad[] = {{E::Ingreso1, 1, 0.25}, {E::Ingreso2, ImportesActividad - 1}};

// Short rows of pages 203 and 204.
constexpr ColumnaCursor Columnas003D[] = {
    columna(0, E::Codigo),        columna(1, E::CortaTexto),  columna(2, E::CortaImporte),  columna(3, E::CortaMarca),
    columna(4, E::CortaIngresos), columna(5, E::CortaGastos), columna(6, E::CortaResultado)};
// Same row bytes as Columnas003D, but the mark gives way to two choice columns, 3 and 4, so the
// last three amounts move from columns 4 to 6 to columns 5 to 7.
constexpr ColumnaCursor Columnas003E[] = {
    columna(0, E::Codigo),  columna(1, E::CortaTexto),    columna(2, E::CortaImporte), eleccion(3, Eleccion1),
    eleccion(4, Eleccion2), columna(5, E::CortaIngresos), columna(6, E::CortaGastos),  columna(7, E::CortaResultado)};
constexpr ColumnaCursor Columnas003F[] = {columna(0, E::Codigo),       columna(1, E::CortaTexto),
                                          columna(2, E::CortaImporte), columna(3, E::CortaMarca),
                                          columna(4, E::CortaDetalle), columna(5, E::CortaIngresos),
                                          columna(6, E::CortaGastos),  columna(7, E::CortaResultado)};
// Page 204 starts with the text and puts the code third. The offsets are those of page 203 and
// only the column numbers change: read through Columnas003D, the code would land in the text's
// column.
constexpr ColumnaCursor Columnas004D[] = {
    columna(0, E::CortaTexto),    columna(1, E::CortaMarca),  columna(2, E::Codigo),        columna(3, E::CortaImporte),
    columna(4, E::CortaIngresos), columna(5, E::CortaGastos), columna(6, E::CortaResultado)};
constexpr ColumnaCursor Columnas004E[] = {columna(0, E::CortaTexto),   eleccion(1, Eleccion1),
                                          eleccion(2, Eleccion2),      columna(3, E::Codigo),
                                          columna(4, E::CortaImporte), columna(5, E::CortaIngresos),
                                          columna(6, E::CortaGastos),  columna(7, E::CortaResultado)};
constexpr ColumnaCursor Columnas004F[] = {columna(0, E::CortaTexto),   columna(1, E::CortaMarca),
                                          columna(2, E::CortaDetalle), columna(3, E::Codigo),
                                          columna(4, E::CortaImporte), columna(5, E::CortaIngresos),
                                          columna(6, E::CortaGastos),  columna(7, E::CortaResultado)};
constexpr MitadCursor Mitades003Cortas[] = {{E::CortaImporte, 1}, {E::CortaIngresos, 3}};
// CortaImporte is left out here, so on page 204 that amount takes no factor, though the row layout
// is the one of page 203.
constexpr MitadCursor Mitades004Cortas[] = {{E::CortaIngresos, 3}};

// Page 207.
constexpr ColumnaCursor Columnas007A[] = {columna(0, F1::Codigo),
                                          columna(1, F1::Texto),
                                          columna(2, F1::Clase),
                                          columna(3, F1::Renta),
                                          columna(4, F1::MarcaExcluyente1),
                                          columna(5, F1::MarcaExcluyente2),
                                          columna(6, F1::MarcaDeclarante),
                                          columna(7, F1::MarcaConyuge),
                                          columna(8, F1::ImporteAdicional),
                                          columna(9, F1::CopiaImporte),
                                          columna(10, F1::Importe),
                                          serie(11, 6, F1::ImportesDeduccion),
                                          segunVista(17, F1::DeducibleDeclaracion, F1::DeducibleMiembro),
                                          segunVista(18, F1::TrasladoDeclaracion, F1::TrasladoMiembro),
                                          columna(505, F1::Codigo)};
// Eight amounts, 1 + 1 + 1 + 5. The series at column 11 has six values, so columns 11 to 15 are
// covered and 16 is not; nor is Importe, column 10. In the table above, columns 17 and 18 carry
// two offsets each, and column 505 shares the offset of column 0.
constexpr MitadCursor Mitades007A[] = {
    {F1::Renta, 1}, {F1::ImporteAdicional, 1}, {F1::CopiaImporte, 1}, {F1::ImportesDeduccion, 5}};
constexpr ColumnaCursor Columnas007B[] = {columna(0, F2::Codigo),    columna(1, F2::Texto),    columna(2, F2::MarcaA),
                                          columna(3, F2::MarcaB),    columna(4, F2::Importe1), columna(5, F2::Importe2),
                                          columna(6, F2::Diferencia)};
// One entry serves the three amount columns, 4 to 6; it relies on their values lying one after
// another in the row from Importe1.
constexpr MitadCursor Mitades007B[] = {{F2::Importe1, 3}};
// Column numbers are labels, not positions in the array, so 502 can follow 3. The same holds for
// tables that start above 0.
constexpr ColumnaCursor Columnas007C[] = {columna(0, F3::Codigo), columna(1, F3::Texto), columna(2, F3::Marca),
                                          columna(3, F3::Rentas), columna(502, F3::Importe1)};
constexpr ColumnaCursor Columnas007D[] = {columna(0, F4::Texto),  columna(1, F4::Codigo), columna(2, F4::Copia1),
                                          columna(3, F4::Copia2), columna(4, F4::Copia3), columna(5, F4::Importe1)};
constexpr MitadCursor Mitades007D[] = {{F4::Copia1, 1}, {F4::Copia2, 2}};

// Page 208.
constexpr ColumnaCursor Columnas008A[] = {columna(0, G1::Codigo), columna(1, G1::Texto), columna(2, G1::General),
                                          columna(3, G1::Especial), columna(4, G1::Liquidacion)};
constexpr MitadCursor Mitades008A[] = {{G1::General, 3}};
// Columns 9, 15 and 17 carry the offset of Codigo: they are one field of the row, not three.
// Numbering starts at 9, above the 0 to 4 of the page's other table, and the series fills 18 to
// 27.
constexpr ColumnaCursor Columnas008B[] = {columna(9, G2::Fila1::Codigo),
                                          columna(10, G2::Fila1::Texto),
                                          columna(11, G2::Fila1::Clase),
                                          columna(12, G2::Fila1::FechaAdquisicion),
                                          columna(13, G2::Fila1::FechaTransmision),
                                          columna(14, G2::Fila1::TransmisionNeta),
                                          columna(15, G2::Fila1::Codigo),
                                          columna(16, G2::Fila1::AdquisicionNeta),
                                          columna(17, G2::Fila1::Codigo),
                                          serie(18, 10, G2::Fila1::PerdidaTotal)};
// Twelve amounts, 1 + 1 + 10. The ten match the length of the series at column 18, so a change to
// one needs the same change to the other.
constexpr MitadCursor Mitades008B[] = {
    {G2::Fila1::TransmisionNeta, 1}, {G2::Fila1::AdquisicionNeta, 1}, {G2::Fila1::PerdidaTotal, 10}};

// Page 209: the short groups (code, bound, amount), group 4 with two bytes more, group 5.
constexpr ColumnaCursor Columnas009A[] = {columna(0, G2::Codigo), columna(1, G2::Tope), columna(2, G2::Importe)};
// The sections of page 209 share one numbering: 0 to 2 above, 3 to 5 here, then 6 to 10, 15 to 35,
// 36 to 38 and 39 to 41, with 42 added to group 5. A new column needs a number that none of them
// uses.
constexpr ColumnaCursor Columnas009B[] = {columna(3, G2::Codigo), columna(4, G2::Tope), columna(5, G2::Importe)};
constexpr ColumnaCursor Columnas009C[] = {columna(6, G2::Codigo), columna(7, G2::Tope), columna(8, G2::Importe),
                                          columna(9, G2::MarcaFila4), columna(10, G2::SegundaMarcaFila4)};
constexpr ColumnaCursor Columnas009E[] = {columna(36, G2::Codigo), columna(37, G2::Tope), columna(38, G2::Importe)};
constexpr ColumnaCursor Columnas009F[] = {columna(39, G2::Codigo), columna(40, G2::Tope), columna(41, G2::Importe)};
// Two values from Tope on. The offsets are relative to the row, so the five short groups share
// this list as long as they keep both values in the same place.
constexpr MitadCursor MitadesCortasG2[] = {{G2::Tope, 2}};
// Codigo again stands at three columns: 15, 21 and 23. The series takes 24 to 35, and 36 to 41
// belong to groups 6 and 7, so TipoBien gets 42.
constexpr ColumnaCursor Columnas009D[] = {columna(15, G2::Fila5::Codigo),
                                          columna(16, G2::Fila5::Texto),
                                          columna(17, G2::Fila5::Clase),
                                          columna(18, G2::Fila5::FechaAdquisicion),
                                          columna(19, G2::Fila5::FechaTransmision),
                                          columna(20, G2::Fila5::TransmisionNeta),
                                          columna(21, G2::Fila5::Codigo),
                                          columna(22, G2::Fila5::AdquisicionNeta),
                                          columna(23, G2::Fila5::Codigo),
                                          serie(24, 12, G2::Fila5::PerdidaTotal),
                                          columna(42, G2::Fila5::TipoBien)};
// The years begun (AniosIniciados) keep their value.
constexpr MitadCursor Mitades009D[] = {{G2::Fila5::TransmisionNeta, 1},
                                       {G2::Fila5::AdquisicionNeta, 1},
                                       {G2::Fila5::PerdidaTotal, 3},
                                       {G2::Fila5::ReducidaClase0, 8}};

// Page 210.
constexpr ColumnaCursor Columnas010A[] = {serie(0, 4, G2::FilaFinalImportes), columna(4, G2::Codigo)};
// The four values of the series, columns 0 to 3, are covered; the code at column 4 stays out.
constexpr MitadCursor Mitades010A[] = {{G2::FilaFinalImportes, 4}};
constexpr ColumnaCursor Columnas010B[] = {columna(0, I::Codigo), columna(1, I::AportacionCopia),
                                          columna(2, I::AportacionImporte1), columna(3, I::AportacionSuma)};
constexpr MitadCursor Mitades010B[] = {{I::AportacionCopia, 1}, {I::AportacionSuma, 1}};
// The three tables over DatosApartadoI share one numbering: 0 to 3, 6 to 10 here, and 11 to 14.
// Columnas010A belongs to another record and has its own 0 to 4, so on page 210 a column number is
// not unique by itself.
constexpr ColumnaCursor Columnas010C[] = {columna(6, I::Codigo), columna(7, I::LimitadaTexto1),
                                          columna(8, I::LimitadaSuma), columna(9, I::LimitadaTexto2),
                                          columna(10, I::LimitadaCopiaEmpresa)};
constexpr MitadCursor Mitades010C[] = {{I::LimitadaSuma, 2}};
constexpr ColumnaCursor Columnas010D[] = {columna(11, I::Codigo), columna(12, I::OtraTexto), columna(13, I::OtraMarca),
                                          columna(14, I::OtraImporte)};

// Pages 203 and 204 share the layout of their records and their commands.
constexpr DefinicionCursor seccionE(const char* nombre, const Registro& registro, std::size_t primeraFila,
                                    std::size_t tamanoFila, std::span<const ColumnaCursor> columnas,
                                    std::span<const MitadCursor> mitades)
{
    // The braces fill the leading fields in declared order, so a field inserted among them would
    // shift the rest. The spans point at the tables above and copy nothing, which is why the
    // tables have to stay at namespace scope.
    DefinicionCursor d{nombre, registro, primeraFila, tamanoFila, E::FilasLista, 1, columnas, mitades};
    d.ordenGuarda = 501;
    d.ordenBorra = 500;
    d.borrado = BorradoFila::ConservaTitular;
    d.ordenRecarga = 502;
    return d;
}

// Works on a copy and returns it, so it can be wrapped around seccionE. The byte is an offset in
// the row: MarcaActividad for the activity rows, CortaMarca for the short ones.
constexpr DefinicionCursor conEleccion(DefinicionCursor d, std::size_t byte)
{
    d.conEleccion = true;
    d.byteEleccion = byte;
    return d;
}

// Sets the commands on a definition written out in braces; pages 203 and 204 get theirs from
// seccionE. SinOrden stands where a section has no such command.
constexpr DefinicionCursor ordenes(DefinicionCursor d, int guarda, int borra, BorradoFila borrado, int recarga)
{
    d.ordenGuarda = guarda;
    d.ordenBorra = borra;
    d.borrado = borrado;
    d.ordenRecarga = recarga;
    return d;
}

// Turns on the row check, which groups 4, 6 and 7 of page 209 have and groups 2, 3 and 5 do not.
constexpr DefinicionCursor conComprobacion(DefinicionCursor d)
{
    d.compruebaFila = true;
    return d;
}

constexpr BorradoFila Siempre = BorradoFila::Siempre;
constexpr BorradoFila SoloVacias = BorradoFila::SoloVacias;
constexpr BorradoFila ConservaTitular = BorradoFila::ConservaTitular;
constexpr BorradoFila Ninguno = BorradoFila::Ninguno;

}  // namespace

// Pages 203 and 204 use the same offsets in two records, DatosApartadoE1 and DatosApartadoE2. The
// first argument of actividadLista picks the section, 0, 1 or 2 for A, B and C, and that of
// filaCortaLista does so for D, E and F; the second, 0, is the first row.
constexpr DefinicionCursor RowCursorORD003A =
    seccionE("RowCursorORD003A", DatosApartadoE1::Posicion, E::actividadLista(0, 0), E::TamanoActividad, Columnas003A,
             MitadesActividad);
// ColumnasB has choice columns, so the byte behind them is named here; without conEleccion,
// byteEleccion would keep its default.
constexpr DefinicionCursor RowCursorORD003B =
    conEleccion(seccionE("RowCursorORD003B", DatosApartadoE1::Posicion, E::actividadLista(1, 0), E::TamanoActividad,
                         ColumnasB, MitadesActividad),
                E::MarcaActividad);
constexpr DefinicionCursor RowCursorORD003C =
    seccionE("RowCursorORD003C", DatosApartadoE1::Posicion, E::actividadLista(2, 0), E::TamanoActividad, ColumnasC,
             MitadesActividad);
constexpr DefinicionCursor RowCursorORD003D =
    seccionE("RowCursorORD003D", DatosApartadoE1::Posicion, E::filaCortaLista(0, 0), E::TamanoFilaCorta, Columnas003D,
             Mitades003Cortas);
constexpr DefinicionCursor RowCursorORD003E =
    conEleccion(seccionE("RowCursorORD003E", DatosApartadoE1::Posicion, E::filaCortaLista(1, 0), E::TamanoFilaCorta,
                         Columnas003E, Mitades003Cortas),
                E::CortaMarca);
constexpr DefinicionCursor RowCursorORD003F =
    seccionE("RowCursorORD003F", DatosApartadoE1::Posicion, E::filaCortaLista(2, 0), E::TamanoFilaCorta, Columnas003F,
             Mitades003Cortas);
constexpr DefinicionCursor RowCursorORD004A =
    seccionE("RowCursorORD004A", DatosApartadoE2::Posicion, E::actividadLista(0, 0), E::TamanoActividad, Columnas004A,
             MitadesActividad);
constexpr DefinicionCursor RowCursorORD004B =
    conEleccion(seccionE("RowCursorORD004B", DatosApartadoE2::Posicion, E::actividadLista(1, 0), E::TamanoActividad,
                         ColumnasB, MitadesActividad),
                E::MarcaActividad);
constexpr DefinicionCursor RowCursorORD004C =
    seccionE("RowCursorORD004C", DatosApartadoE2::Posicion, E::actividadLista(2, 0), E::TamanoActividad, ColumnasC,
             MitadesActividad);
constexpr DefinicionCursor RowCursorORD004D =
    seccionE("RowCursorORD004D", DatosApartadoE2::Posicion, E::filaCortaLista(0, 0), E::TamanoFilaCorta, Columnas004D,
             Mitades004Cortas);
constexpr DefinicionCursor RowCursorORD004E =
    conEleccion(seccionE("RowCursorORD004E", DatosApartadoE2::Posicion, E::filaCortaLista(1, 0), E::TamanoFilaCorta,
                         Columnas004E, Mitades004Cortas),
                E::CortaMarca);
constexpr DefinicionCursor RowCursorORD004F =
    seccionE("RowCursorORD004F", DatosApartadoE2::Posicion, E::filaCortaLista(2, 0), E::TamanoFilaCorta, Columnas004F,
             Mitades004Cortas);

// The four sections of page 207 have their own save and delete numbers, 19 and 20, 7 and 8, 3 and
// 4, 5 and 6. They share 502 for the reload and the SoloVacias delete rule.
constexpr DefinicionCursor RowCursorORD007A =
    ordenes({"RowCursorORD007A", DatosApartadoF1::Posicion, F1::fila(0), F1::TamanoFila, F1::NumFilas, F1::NumFilas,
             Columnas007A, Mitades007A},
            19, 20, SoloVacias, 502);
constexpr DefinicionCursor RowCursorORD007B =
    ordenes({"RowCursorORD007B", DatosApartadoF2::Posicion, F2::fila(0), F2::TamanoFila, F2::NumFilas, F2::NumFilas,
             Columnas007B, Mitades007B},
            7, 8, SoloVacias, 502);
// The empty braces mean that no amount takes a factor. Save command 3 stands beside a column 3:
// commands and columns are numbered apart.
constexpr DefinicionCursor RowCursorORD007C = ordenes({"RowCursorORD007C",
                                                       DatosApartadoF3::Posicion,
                                                       F3::Fila,
                                                       F3::TamanoFila,
                                                       F3::NumFilas,
                                                       F3::NumFilas,
                                                       Columnas007C,
                                                       {}},
                                                      3, 4, SoloVacias, 502);
constexpr DefinicionCursor RowCursorORD007D =
    ordenes({"RowCursorORD007D", DatosApartadoF4::Posicion, F4::fila(0), F4::TamanoFila, F4::NumFilas, F4::NumFilas,
             Columnas007D, Mitades007D},
            5, 6, SoloVacias, 502);

// Both sections of page 208 save with 5 and delete with 6, so the number alone does not tell the
// section. This one has no reload command; the next reloads with 7.
constexpr DefinicionCursor RowCursorORD008A = ordenes({"RowCursorORD008A", DatosApartadoG1::Posicion, G1::fila(0),
                                                       G1::TamanoFila, G1::NumFilas, 8, Columnas008A, Mitades008A},
                                                      5, 6, Siempre, SinOrden);
constexpr DefinicionCursor RowCursorORD008B = ordenes({"RowCursorORD008B", DatosApartadoG2::Posicion, G2::Grupo1,
                                                       G2::TamanoFila1, G2::FilasGrupo, 3, Columnas008B, Mitades008B},
                                                      5, 6, Siempre, 7);

// The six sections of page 209 save with 11 and delete with 12. Groups 4 to 7 also reload with 13,
// while groups 2 and 3 have no reload.
constexpr DefinicionCursor RowCursorORD009A =
    ordenes({"RowCursorORD009A", DatosApartadoG2::Posicion, G2::Grupo2, G2::TamanoFila2, G2::FilasGrupo, 3,
             Columnas009A, MitadesCortasG2},
            11, 12, Siempre, SinOrden);
constexpr DefinicionCursor RowCursorORD009B =
    ordenes({"RowCursorORD009B", DatosApartadoG2::Posicion, G2::Grupo3, G2::TamanoFila3, G2::FilasGrupo, 3,
             Columnas009B, MitadesCortasG2},
            11, 12, Siempre, SinOrden);
constexpr DefinicionCursor RowCursorORD009C =
    conComprobacion(ordenes({"RowCursorORD009C", DatosApartadoG2::Posicion, G2::Grupo4, G2::TamanoFila4, G2::FilasGrupo,
                             3, Columnas009C, MitadesCortasG2},
                            11, 12, Siempre, 13));
constexpr DefinicionCursor RowCursorORD009D = ordenes({"RowCursorORD009D", DatosApartadoG2::Posicion, G2::Grupo5,
                                                       G2::TamanoFila5, G2::FilasGrupo, 3, Columnas009D, Mitades009D},
                                                      11, 12, Siempre, 13);
constexpr DefinicionCursor RowCursorORD009E =
    conComprobacion(ordenes({"RowCursorORD009E", DatosApartadoG2::Posicion, G2::Grupo6, G2::TamanoFila6, G2::FilasGrupo,
                             3, Columnas009E, MitadesCortasG2},
                            11, 12, Siempre, 13));
constexpr DefinicionCursor RowCursorORD009F =
    conComprobacion(ordenes({"RowCursorORD009F", DatosApartadoG2::Posicion, G2::Grupo7, G2::TamanoFila7, G2::FilasGrupo,
                             3, Columnas009F, MitadesCortasG2},
                            11, 12, Siempre, 13));

// A single row that can be saved with 14 but not deleted, hence SinOrden together with Ninguno.
constexpr DefinicionCursor RowCursorORD010A = ordenes({"RowCursorORD010A", DatosApartadoG2::Posicion, G2::FilaFinal,
                                                       G2::TamanoFilaFinal, 1, 1, Columnas010A, Mitades010A},
                                                      14, SinOrden, Ninguno, 502);
// The three sections of DatosApartadoI share commands 4 and 5 and differ in their reload number:
// 2, 7 and 13. Each has two rows and starts at the first entry of an offset table.
constexpr DefinicionCursor RowCursorORD010B =
    ordenes({"RowCursorORD010B", DatosApartadoI::Posicion, I::FilasAportaciones[0], I::TamanoFilaAportacion, 2, 2,
             Columnas010B, Mitades010B},
            4, 5, ConservaTitular, 2);
constexpr DefinicionCursor RowCursorORD010C =
    ordenes({"RowCursorORD010C", DatosApartadoI::Posicion, I::FilasLimitadas[0], I::TamanoFilaLimitada, 2, 2,
             Columnas010C, Mitades010C},
            4, 5, ConservaTitular, 7);
// No list of amounts here, so OtraImporte takes no factor.
constexpr DefinicionCursor RowCursorORD010D =
    ordenes({"RowCursorORD010D", DatosApartadoI::Posicion, I::FilasOtras[0], I::TamanoFilaOtra, 2, 2, Columnas010D, {}},
            4, 5, ConservaTitular, 13);

// Every section lies inside its record and ends where the record's next field begins.
static_assert(RowCursorORD003A.cabeEnRegistro() && RowCursorORD003F.cabeEnRegistro());
static_assert(RowCursorORD004A.cabeEnRegistro() && RowCursorORD004F.cabeEnRegistro());
static_assert(RowCursorORD007A.cabeEnRegistro() && RowCursorORD007B.cabeEnRegistro());
static_assert(RowCursorORD007C.cabeEnRegistro() && RowCursorORD007D.cabeEnRegistro());
static_assert(RowCursorORD008A.cabeEnRegistro() && RowCursorORD008B.cabeEnRegistro());
static_assert(RowCursorORD009A.cabeEnRegistro() && RowCursorORD009B.cabeEnRegistro());
static_assert(RowCursorORD009C.cabeEnRegistro() && RowCursorORD009D.cabeEnRegistro());
static_assert(RowCursorORD009E.cabeEnRegistro() && RowCursorORD009F.cabeEnRegistro());
static_assert(RowCursorORD010A.cabeEnRegistro() && RowCursorORD010B.cabeEnRegistro());
static_assert(RowCursorORD010C.cabeEnRegistro() && RowCursorORD010D.cabeEnRegistro());
// The first offset plus rows times row size must land exactly on the field after the group, which
// rules out both a gap and an overlap. For instance, 3 rows of 40 bytes from offset 100 would need
// that field at 220.
static_assert(G2::Grupo1 + G2::FilasGrupo * G2::TamanoFila1 == G2::Perdidas1);
static_assert(G2::Grupo2 + G2::FilasGrupo * G2::TamanoFila2 == G2::Resultados2);
static_assert(G2::Grupo4 + G2::FilasGrupo * G2::TamanoFila4 == G2::Resultados4);
static_assert(G2::Grupo5 + G2::FilasGrupo * G2::TamanoFila5 == G2::Perdidas5);
static_assert(G2::Grupo7 + G2::FilasGrupo * G2::TamanoFila7 == G2::Resultados7);
// The final row ends on the record's last byte, so a field added after it breaks this line.
static_assert(G2::FilaFinal + G2::TamanoFilaFinal == DatosApartadoG2::Posicion.tamano);
// The second row must start where the first ends: a definition holds only the first offset and the
// row size, and stepping by that size has to agree with the record's own offset table.
static_assert(I::FilasAportaciones[1] == RowCursorORD010B.primeraFila + RowCursorORD010B.tamanoFila);
static_assert(I::FilasLimitadas[1] == RowCursorORD010C.primeraFila + RowCursorORD010C.tamanoFila);
static_assert(I::FilasOtras[1] == RowCursorORD010D.primeraFila + RowCursorORD010D.tamanoFila);
