/*
 * Binds the cells of page 213 through a constant table and opens or closes them by community. A
 * second table lists, for each community code, the fields that may be typed; each reset compares
 * those codes with the communities stored for the household and sets the read-only state
 * accordingly. The test covers the whole household and not just the person shown, so members
 * living in different communities open the fields of each of them.
 */
#include <pages/renta/ord013controllist.h>

#include <calc/bloquedatos100.h>
#include <views/controldescriptor.h>

#include <cstring>

namespace {

namespace DF = DatosFamiliares;
namespace DP = DatosPersonales;
namespace N = DatosApartadoN;

// Converts an offset within the apartado into one from the start of the block.
constexpr std::size_t n(std::size_t c) { return N::Posicion.en(c); }

// Field: value (a member vector) and the data that its detail dialog edits.
constexpr EnlaceCampos kTabla[] = {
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

// The last number must match the fields listed, because the rest of the eight-element array is
// filled with zeros; "17" uses all eight places. A field added to a community therefore needs its
// count raised too. Fields left out, such as the totals 8, 11 and 14, are not touched by the
// community rule.
constexpr ORD013ControlList::CamposComunidad kComunidades[] = {
    {"04", {4, 5, 6, 7}, 4}, {"08", {9, 10, 12, 13}, 4},
    {"09", {15}, 1},         {"11", {16, 17}, 2},
    {"12", {19, 20, 22}, 3}, {"13", {23, 24, 26}, 3},
    {"16", {27, 28}, 2},     {"17", {30, 31, 32, 33, 34, 35, 36, 39}, 8},
};

}  // namespace

std::span<const EnlaceCampos> ORD013ControlList::TablaEnlaces() const { return kTabla; }

// Exposes the same table that ResetRows applies; it has static storage, so the span stays valid
// without any list object.
std::span<const ORD013ControlList::CamposComunidad> ORD013ControlList::Comunidades() { return kComunidades; }

void ORD013ControlList::ResetRows()
{
    // The base reset runs first, so the read-only states set below are not overwritten by it.
    ListaRenta::ResetRows();
    const unsigned char* b = Bloque();
    for (const CamposComunidad& c : kComunidades) {
        // Starts at false for each community, and stays so when there is no block, which leaves
        // all the listed fields read-only. The comparison takes exactly two bytes, so the stored
        // code needs no terminator, but it must keep its leading zero: "09" matches and "9" does
        // not.
        bool alguien = false;
        // The community of each person of the household (vector slots 1 to 4).
        for (int s = 1; s <= 4 && b; ++s)
            alguien = alguien || std::memcmp(b + DP::Posicion.en(DP::comunidad(s)), c.codigo, 2) == 0;
        // Stops at the count, so the zero filling is never taken as a field number. If slot 2
        // holds "12", fields 19, 20 and 22 become writable, while total 21 keeps its state.
        for (int k = 0; k < c.cuantos; ++k)
            if (ControlDescriptor* d = Campo(c.campos[k]))
                d->SoloLectur = alguien ? 0 : 1;
    }
}
