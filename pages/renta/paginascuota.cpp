/*
 * Ties the numbered fields of four pages to offsets inside the declaration's data block. A table
 * row gives a range of fields, the origin of the value, its offset, the step between fields and
 * the offset of the data its detail dialog edits; the definitions at the end join a table to its
 * reactions. What depends on the person shown or the household is left to three hooks,
 * viviendasDeLaPersona, importesConMarca and comunidadesDelHogar, which adjust the list. The last
 * table is computed at compile time from the lists of deduction lines.
 */
#include <pages/renta/paginascuota.h>

#include <calc/bloquedatos100.h>
#include <views/controldescriptor.h>

#include <cstring>

namespace {

namespace DF = DatosFamiliares;
namespace DL = DatosLiquidacion;
namespace DP = DatosPersonales;
namespace ICuota = DatosApartadoI;
namespace J = DatosApartadoJ;
namespace LCuota = DatosApartadoL;
namespace M = DatosApartadoM;
namespace M4 = DatosApartadoM4;
namespace N = DatosApartadoN;
// Step used by the rows that cover several fields, each field taking the next member vector: a row
// for fields 6 to 8 reads at its offset, then one and two steps further. Rows of a single field
// leave the step at 0.
constexpr std::size_t VCuota = TamanoVectorMiembros;

// These helpers turn an offset within a section into one within the whole block, the form that the
// tables and the hooks need. Mixing the helper of one section with a constant of another still
// compiles but binds the field to unrelated data.
constexpr std::size_t j(std::size_t c) { return J::Posicion.en(c); }
constexpr std::size_t l(std::size_t c) { return LCuota::Posicion.en(c); }
constexpr std::size_t m(std::size_t c) { return M::Posicion.en(c); }
constexpr std::size_t n(std::size_t c) { return N::Posicion.en(c); }
constexpr std::size_t dlCuota(std::size_t c) { return DL::Posicion.en(c); }
constexpr std::size_t m4(std::size_t c) { return M4::Posicion.en(c); }

// The person shown (1 to 5; the family unit for anything else).
int persona(const ListaRenta& lista)
{
    // A modality outside 1 to 5, such as 0, becomes 1, so the result can be used to pick an item
    // without another check.
    const int p = DameModalidadDeclaracion(lista.m_pDocumento);
    return p >= 1 && p <= 5 ? p : 1;
}

// Page 211. Field: value (a member vector, or an array of five items of the chosen housing accounts)
// and the rows that its detail dialog edits. Fields 38 and 44 follow the person; the other cells of
// the accounts show the person's item of their array themselves.
constexpr M::EleccionVivienda kPrimera = M::EleccionesVivienda[0];
// The second choice feeds fields 40 to 45 in the same order as the first feeds 34 to 39: a, b,
// corto, texto, codigo, valor. The codigo cells, 38 and 44, have no row in the table because their
// offset changes with the person.
constexpr M::EleccionVivienda kSegunda = M::EleccionesVivienda[1];

// Fields 30 to 33 name the same detail data, M::Viviendas, and fields 46 and 47 both name
// M::FilasPaso4, so a change to those rows concerns more than one amount. A row without a last
// value has no detail data.
constexpr EnlaceCampos kTabla211[] = {
    {1, 1, OrigenValor::NifPersona},
    {2, 2, OrigenValor::NombrePersona},
    {3, 3, OrigenValor::Bloque, j(J::SaldoEspecial)},
    {4, 4, OrigenValor::Bloque, j(J::PrimeraReduccion), 0, j(J::FilasPrimera[0])},
    {5, 5, OrigenValor::Bloque, j(J::SegundaReduccion), 0, j(J::FilasSegunda[0])},
    {6, 8, OrigenValor::Bloque, j(J::BaseAntesMinimo), VCuota},
    {9, 9, OrigenValor::Bloque, l(LCuota::ImporteTipo), 0, l(LCuota::FilasImporteTipo[0])},
    {10, 10, OrigenValor::Bloque, ICuota::Posicion.en(ICuota::BaseLiquidableGeneral)},
    {11, 11, OrigenValor::Bloque, l(LCuota::ImporteSeparado), 0, l(LCuota::FilasImporteSeparado[0])},
    {12, 21, OrigenValor::Bloque, l(LCuota::RestoBase), VCuota},
    {22, 22, OrigenValor::Bloque, m(M::Importes15), 0, m(M::Filas15[0])},
    {23, 24, OrigenValor::Bloque, m(M::Base15), VCuota},
    {25, 25, OrigenValor::Bloque, m(M::ImportesVarios), 0, m(M::FilasVarios[0])},
    {26, 29, OrigenValor::Bloque, m(M::BasesVarios), VCuota},
    {30, 30, OrigenValor::Bloque, m(M::DeduccionPaso3), 0, m(M::Viviendas)},
    {31, 33, OrigenValor::Bloque, m(M::Deduccion3c), VCuota, m(M::Viviendas)},
    {34, 34, OrigenValor::Bloque, m(kPrimera.a)},
    {35, 35, OrigenValor::Bloque, m(kPrimera.b)},
    {36, 36, OrigenValor::Bloque, m(kPrimera.corto)},
    {37, 37, OrigenValor::Bloque, m(kPrimera.texto)},
    {39, 39, OrigenValor::Bloque, m(kPrimera.valor)},
    {40, 40, OrigenValor::Bloque, m(kSegunda.a)},
    {41, 41, OrigenValor::Bloque, m(kSegunda.b)},
    {42, 42, OrigenValor::Bloque, m(kSegunda.corto)},
    {43, 43, OrigenValor::Bloque, m(kSegunda.texto)},
    {45, 45, OrigenValor::Bloque, m(kSegunda.valor)},
    {46, 46, OrigenValor::Bloque, m(M::DeduccionPaso4), 0, m(M::FilasPaso4)},
    {47, 47, OrigenValor::Bloque, m(M::Deduccion4c), 0, m(M::FilasPaso4)},
    {48, 48, OrigenValor::Bloque, m(M::TotalAplicadoM4)},
    {49, 49, OrigenValor::Bloque, m(M::DeduccionCanarias), 0, m(M::FilasCanarias)},
    {50, 50, OrigenValor::Bloque, m(M::DeduccionReserva), 0, m(M::FilasReserva)},
};

// The holders of the accounts chosen for the person shown (fields 38 and 44).
void viviendasDeLaPersona(ListaRenta& lista)
{
    // Serves page 211 both as its linking and as its reset hook, since offsets bound for one
    // person are wrong for the next. With person 3 shown, both fields point at item 3 of their
    // codigo array.
    const int p = persona(lista);
    lista.EnlazaBloque(38, m(dePersona(kPrimera.codigo, 1, p)));
    lista.EnlazaBloque(44, m(dePersona(kSegunda.codigo, 1, p)));
}

// Page 212. Field: value (a member vector) and the rows that its detail dialog edits.
constexpr EnlaceCampos kTabla212[] = {
    {1, 1, OrigenValor::NifPersona},
    {2, 2, OrigenValor::NombrePersona},
    {3, 3, OrigenValor::Bloque, m(M::DeduccionCeutaMelilla), 0, m(M::FilasCeutaMelilla)},
    {4, 4, OrigenValor::Bloque, m(M::TotalDeduccionesCuota)},
    {5, 6, OrigenValor::Bloque, n(N::TotalA), VCuota},
    {7, 9, OrigenValor::Bloque, dlCuota(DL::CuotaLiquidaEstatal), VCuota},
    {10, 10, OrigenValor::Bloque, dlCuota(DL::IncrementoEstatal1), 0, dlCuota(DL::FilasIncrementoEstatal1)},
    {11, 11, OrigenValor::Bloque, dlCuota(DL::IncrementoEstatal2), 0, dlCuota(DL::FilasIncrementoEstatal2)},
    {12, 12, OrigenValor::Bloque, dlCuota(DL::IncrementoCompartido1), 0, dlCuota(DL::FilasIncrementoCompartido1)},
    {13, 13, OrigenValor::Bloque, dlCuota(DL::IncrementoCompartido2), 0, dlCuota(DL::FilasIncrementoCompartido2)},
    {14, 14, OrigenValor::Bloque, dlCuota(DL::IncrementoAutonomico1), 0, dlCuota(DL::FilasIncrementoAutonomico1)},
    {15, 15, OrigenValor::Bloque, dlCuota(DL::IncrementoAutonomico2), 0, dlCuota(DL::FilasIncrementoAutonomico2)},
    {16, 18, OrigenValor::Bloque, dlCuota(DL::CuotaEstatalIncrementada), VCuota},
    {19, 19, OrigenValor::Bloque, dlCuota(DL::Deducciones), 0, dlCuota(DL::FilasDeducciones)},
    {20, 25, OrigenValor::Bloque, dlCuota(DL::DeduccionesAplicadas), VCuota},
    {26, 26, OrigenValor::Bloque, dlCuota(DL::DeduccionExtranjero), 0, dlCuota(DL::FilasExtranjero)},
    {27, 27, OrigenValor::Bloque, dlCuota(DL::DeduccionDobleImposicion), 0, dlCuota(DL::FilasDobleImposicion)},
    {28, 28, OrigenValor::Bloque, dlCuota(DL::ImputacionF5)},
    {29, 29, OrigenValor::Bloque, dlCuota(DL::DeduccionAlquiler), 0, dlCuota(DL::FilasAlquiler)},
    {30, 30, OrigenValor::Bloque, dlCuota(DL::CompensacionVivienda), 0, dlCuota(DL::FilasVivienda)},
    {31, 33, OrigenValor::Bloque, dlCuota(DL::CuotaResultante), VCuota},
    {34, 34, OrigenValor::Bloque, dlCuota(DL::RetencionesCapitalInmobiliario), 0,
     dlCuota(DL::FilasRetencionesInmobiliario)},
    {35, 35, OrigenValor::Bloque, dlCuota(DL::PagosCuenta1), 0, dlCuota(DL::FilasPagosCuenta1)},
    {36, 36, OrigenValor::Bloque, dlCuota(DL::PagosCuenta2), 0, dlCuota(DL::FilasPagosCuenta2)},
    {37, 40, OrigenValor::Bloque, dlCuota(DL::RetencionesGanancias), VCuota},
    {41, 41, OrigenValor::Bloque, dlCuota(DL::PagosCuenta3), 0, dlCuota(DL::FilasPagosCuenta3)},
    {42, 44, OrigenValor::Bloque, dlCuota(DL::TotalRetencionesPagos), VCuota},
    {45, 45, OrigenValor::Bloque, dlCuota(DL::ImportePagina2)},
    {46, 46, OrigenValor::Bloque, dlCuota(DL::ResultadoFinal)},
    {47, 47, OrigenValor::Bloque, DF::Posicion.en(DF::referencia(1))},
    {48, 48, OrigenValor::Ejemplar},
};

// The two amounts entered on page 212 (fields 44 and 45): the person shown types them only when one
// of that person's two marks of the family data is set.
void importesConMarca(ListaRenta& lista, int)
{
    const unsigned char* b = lista.Bloque();
    // The raw modality is used here, not persona(): a value outside 1 to 5 must leave the amounts
    // locked, whereas persona() would turn it into 1 and read that member's marks. The range test
    // also comes before p is used to form an offset.
    const int p = DameModalidadDeclaracion(lista.m_pDocumento);
    const bool marcada =
        b && p >= 1 && p <= 5 && (b[DF::Posicion.en(DF::marca146(p))] == 1 || b[DF::Posicion.en(DF::marca147(p))] == 1);
    for (int campo : {44, 45})
        if (ControlDescriptor* d = lista.Campo(campo)) {
            // Both flags are written on every pass, in opposite senses, so nothing is left over
            // from the person shown before: a set mark gives 0 and 1, no mark gives 1 and 0.
            d->SoloLectur = marcada ? 0 : 1;
            d->vistaPersona = marcada ? 1 : 0;
        }
}

// Page 213. Field: value (a member vector) and the data that its detail dialog edits.
constexpr EnlaceCampos kTabla213[] = {
    {1, 1, OrigenValor::NifPersona},
    {2, 2, OrigenValor::NombrePersona},
    {3, 3, OrigenValor::Bloque, n(N::C4Mayores)},
    {4, 4, OrigenValor::Bloque, n(N::C4Minusvalidos), 0, n(N::C4MinusvalidosComun)},
    {5, 5, OrigenValor::Bloque, n(N::C4Jovenes), 0, n(N::C4FilasJovenes)},
    {6, 6, OrigenValor::Bloque, n(N::C4Importes15), 0, n(N::C4TernaImportes15)},
    {7, 7, OrigenValor::Bloque, n(N::C4Gastos), 0, n(N::C4FilasGastos[0])},
    {8, 8, OrigenValor::Bloque, n(N::C4Total)},
    {9, 9, OrigenValor::Bloque, n(N::C8FamiliaNumerosa), 0, n(N::C8MarcaFamiliaNumerosa)},
    {10, 10, OrigenValor::Bloque, n(N::C8Nacimientos), 0, n(N::C8HijosPorOrden)},
    {11, 11, OrigenValor::Bloque, n(N::C8Total1)},
    {12, 12, OrigenValor::Bloque, n(N::C8Deduccion15), 0, n(N::C8Filas15)},
    {13, 13, OrigenValor::Bloque, n(N::C8Deduccion15b), 0, n(N::C8Filas15b)},
    {14, 14, OrigenValor::Bloque, n(N::C8Total2)},
    {15, 15, OrigenValor::Bloque, n(N::C9Nacimientos), 0, n(N::C9TernaHijos)},
    {16, 16, OrigenValor::Bloque, n(N::C11Nacimientos), 0, n(N::C11HijosPorOrden)},
    {17, 17, OrigenValor::Bloque, n(N::C11FamiliaNumerosa), 0, n(N::C11Categorias)},
    {18, 18, OrigenValor::Bloque, n(N::C11Total)},
    {19, 19, OrigenValor::Bloque, n(N::C12Personas1), 0, n(N::C12TernaPersonas1)},
    {20, 20, OrigenValor::Bloque, n(N::C12Personas2), 0, n(N::C12TernaPersonas2)},
    {21, 21, OrigenValor::Bloque, n(N::C12Total1)},
    {22, 22, OrigenValor::Bloque, n(N::C12Deduccion10), 0, n(N::C12Filas10)},
    {23, 23, OrigenValor::Bloque, n(N::C13Deduccion23), 0, n(N::C13Filas23)},
    {24, 24, OrigenValor::Bloque, n(N::C13Deduccion10), 0, n(N::C13Filas10)},
    {25, 25, OrigenValor::Bloque, n(N::C13Total1)},
    {26, 26, OrigenValor::Bloque, n(N::C13Deduccion20), 0, n(N::C13Filas20)},
    {27, 27, OrigenValor::Bloque, n(N::C16Jovenes), 0, n(N::C16FilasJovenes)},
    {28, 28, OrigenValor::Bloque, n(N::C16Deduccion7), 0, n(N::C16Filas7)},
    {29, 29, OrigenValor::Bloque, n(N::C16Total)},
    {30, 30, OrigenValor::Bloque, n(N::C17Nacimientos), 0, n(N::C17TernaHijos)},
    {31, 31, OrigenValor::Bloque, n(N::C17Mayores), 0, n(N::C17MarcaMayorDeclarante)},
    {32, 32, OrigenValor::Bloque, n(N::C17Jovenes), 0, n(N::C17FilasJovenes)},
    {33, 33, OrigenValor::Bloque, n(N::C17SinJovenes), 0, n(N::C17MarcaSinJovenesDeclarante)},
    {34, 34, OrigenValor::Bloque, n(N::C17Deduccion20), 0, n(N::C17Filas20)},
    {35, 35, OrigenValor::Bloque, n(N::C17Deduccion10), 0, n(N::C17Filas10)},
    {36, 36, OrigenValor::Bloque, n(N::C17Deduccion5), 0, n(N::C17Filas5)},
    {37, 37, OrigenValor::Bloque, n(N::C17Familia)},
    {38, 38, OrigenValor::Bloque, n(N::C17Total)},
    {39, 39, OrigenValor::Bloque, n(N::C17Deduccion5Base), 0, n(N::C17Filas5Base)},
    {40, 40, OrigenValor::Bloque, DF::Posicion.en(DF::referencia(1))},
    {41, 41, OrigenValor::Ejemplar},
};

// Entries hold a two-character code, the fields it opens and how many of the eight slots are in
// use. Totals are left out, so this pass does not touch their read-only flag: code "04" lists 4 to
// 7 but not its total in field 8, and "17" skips 37 and 38.
constexpr CamposComunidad kComunidades[] = {
    {"04", {4, 5, 6, 7}, 4}, {"08", {9, 10, 12, 13}, 4},
    {"09", {15}, 1},         {"11", {16, 17}, 2},
    {"12", {19, 20, 22}, 3}, {"13", {23, 24, 26}, 3},
    {"16", {27, 28}, 2},     {"17", {30, 31, 32, 33, 34, 35, 36, 39}, 8},
};

// The cells of each community are read-only unless a person of the household (vector slots 1 to 4)
// lives there.
void comunidadesDelHogar(ListaRenta& lista)
{
    const unsigned char* b = lista.Bloque();
    for (const CamposComunidad& c : kComunidades) {
        bool alguien = false;
        // The stored code is compared as two bytes, with no terminator expected. Without a block
        // the loop does not run, nobody is found and the cells are locked.
        for (int s = 1; s <= 4 && b; ++s)
            alguien = alguien || std::memcmp(b + DP::Posicion.en(DP::comunidad(s)), c.codigo, 2) == 0;
        // The limit is cuantos and not the array size, because the unused slots hold 0, which is
        // no field of the table.
        for (int k = 0; k < c.cuantos; ++k)
            if (ControlDescriptor* d = lista.Campo(c.campos[k]))
                d->SoloLectur = alguien ? 0 : 1;
    }
}

// Page 214: the lines of the deductions with limits per member, each its amount with the rows of
// its dialog, the applied amount and, for most lines, the pending amount; lines 3 to 37 are the
// rows of fields 8 to 109.
struct Tabla214 {
    // Capacity, not length. As the table is built in a constant expression, a row written past the
    // end stops the compilation instead of damaging memory.
    std::array<EnlaceCampos, 125> filas{};
    // Number of rows filled so far and the next free position; the page definition takes just this
    // many, so the spare rows at the tail are not seen.
    std::size_t cuantas = 0;
};

// Appends the rows in field order. The runs of lines and of reserve lines number their fields with
// a running counter, because a line takes two or three fields (three or four for the reserve)
// depending on whether it has a pending amount. The fixed numbers after each run must therefore
// still match where the counter stops.
constexpr Tabla214 tabla214()
{
    Tabla214 t;
    auto pon = [&t](EnlaceCampos e) { t.filas[t.cuantas++] = e; };
    // A detail offset of 0 stands for no detail data, so it is left untranslated by default;
    // passing it through m4() would name the start of the section instead.
    auto bloque = [&pon](int campo, std::size_t offset, std::size_t detalle = 0) {
        pon({campo, campo, OrigenValor::Bloque, offset, 0, detalle});
    };
    pon({1, 1, OrigenValor::NifPersona});
    pon({2, 2, OrigenValor::NombrePersona});
    bloque(3, m4(M4::linea(1).importe), m4(M4::linea(1).bloque));
    bloque(4, m4(M4::aplicado(1)));
    bloque(5, m4(M4::linea(2).importe), m4(M4::linea(2).bloque));
    bloque(6, m4(M4::aplicado(2)));
    bloque(7, m4(M4::linea(2).pendiente));
    int campo = 8;
    // Thirty-five lines fill fields 8 to 109, that is 102 fields: 70 for the amounts and applied
    // amounts, and 32 for the lines with a pending one. Giving or taking a pending amount moves
    // the fields after it and breaks the fit with the fixed field 110.
    for (int k = 3; k <= 37; ++k) {
        const M4::Linea& linea = M4::linea(k);
        bloque(campo++, m4(linea.importe), m4(linea.bloque));
        bloque(campo++, m4(M4::aplicado(k)));
        // The raw offset is tested, before m4() adds the position of the section: 0 means that the
        // line has no pending amount, and no field number is spent on it.
        if (linea.pendiente != 0)
            bloque(campo++, m4(linea.pendiente));
    }
    bloque(110, m4(M4::linea(38).importe), m4(M4::linea(38).bloque));
    // Same value as field 48 of page 211; it belongs to section M, so it goes through m() and not
    // m4().
    bloque(111, m(M::TotalAplicadoM4));
    campo = 112;
    for (const M4::LineaReserva& r : M4::LineasReserva) {
        bloque(campo++, m4(r.importe), m4(r.bloque));
        bloque(campo++, m4(r.materializado));
        bloque(campo++, m4(r.claves));
        if (r.pendiente != 0)
            bloque(campo++, m4(r.pendiente));
    }
    // The value lies in section M4 but its detail rows lie in section M, the same ones that field
    // 50 of page 211 edits.
    bloque(123, m4(M4::ReservaActual), m(M::FilasReserva));
    // Field 124 gets no row in this table.
    pon({125, 125, OrigenValor::Ejemplar});
    return t;
}

constexpr Tabla214 kTabla214 = tabla214();

}  // namespace

// The same hook is given for linking and for reset, so fields 38 and 44 are bound from the start
// and bound again for the person then shown.
constexpr DefinicionPaginaRenta kPagina211{
    .numero = 211,
    .nombre = "ORD011",
    .enlaces = kTabla211,
    .alCambiar = Reaccion::Calcula,
    .alElegir = Reaccion::Calcula,
    .alDetalle = Reaccion::CalculaYValidaDeducciones,
    .enlaza = viviendasDeLaPersona,
    .reinicia = viviendasDeLaPersona,
};

// The reset goes through the list's rules with argument 0. importesConMarca ignores that number,
// since its answer depends on the person and not on a row.
constexpr DefinicionPaginaRenta kPagina212{
    .numero = 212,
    .nombre = "ORD012",
    .enlaces = kTabla212,
    .alCambiar = Reaccion::Calcula,
    .alElegir = Reaccion::Calcula,
    .alDetalle = Reaccion::CalculaYValidaDeducciones,
    .reinicia = [](ListaRenta& lista) { lista.AplicaReglas(0); },
    .reglas = importesConMarca,
};

// No reaction to a choice is set here, unlike pages 211 and 212. The reset works out again which
// community cells are read-only, the flags that editorSoloEnEditables depends on.
constexpr DefinicionPaginaRenta kPagina213{
    .numero = 213,
    .nombre = "ORD013",
    .enlaces = kTabla213,
    .alCambiar = Reaccion::Calcula,
    .alDetalle = Reaccion::CalculaYMarca,
    .modoAyuda = AyudaPagina::DelCampoOPagina,
    .ayuda = 511,
    .editorSoloEnEditables = true,
    .reinicia = comunidadesDelHogar,
};

// The span is cut to the filled rows and points into kTabla214, which has static storage and so
// remains valid for as long as the definition.
constexpr DefinicionPaginaRenta kPagina214{
    .numero = 214,
    .nombre = "ORD014",
    .enlaces = std::span<const EnlaceCampos>(kTabla214.filas.data(), kTabla214.cuantas),
    .alCambiar = Reaccion::CalculaYMarca,
    .alDetalle = Reaccion::CalculaYMarca,
};

// The result views a static table: it can be kept, and the code pointers refer to string literals.
std::span<const CamposComunidad> ComunidadesPagina213() { return kComunidades; }
