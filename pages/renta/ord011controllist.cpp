/*
 * Binds the cells of page 211 to offsets in the data block. Most bindings are fixed and come from
 * the constant table; the ones that depend on the person shown are made by enlazaPersona, which
 * runs when the page is bound and again on each reset. Two of those cells show 16-bit items
 * through widened copies held by the list, so the copies are valid only until the person or the
 * block changes and must then be refreshed.
 */
#include <pages/renta/ord011controllist.h>

#include <calc/bloquedatos100.h>
#include <views/controldescriptor.h>

#include <cstring>

namespace {

namespace I = DatosApartadoI;
namespace J = DatosApartadoJ;
namespace L = DatosApartadoL;
namespace M = DatosApartadoM;
// Rows that cover a range of fields carry V, such as 6 to 8; rows for a single field carry 0 or
// leave it out.
constexpr std::size_t V = TamanoVectorMiembros;

constexpr std::size_t j(std::size_t c) { return J::Posicion.en(c); }
constexpr std::size_t l(std::size_t c) { return L::Posicion.en(c); }
// Turns an offset within the apartado into one counted from the start of the block, so the result
// can be added directly to Bloque().
constexpr std::size_t m(std::size_t c) { return M::Posicion.en(c); }

constexpr M::EleccionVivienda kPrimera = M::EleccionesVivienda[0];
constexpr M::EleccionVivienda kSegunda = M::EleccionesVivienda[1];

// Field: value (a member vector, or an array of five items of the dwelling choices) and the rows
// that its detail dialog edits. Fields 38 and 44 follow the person in ResetRows; 36 and 42 show
// the list's copies of the 16-bit items.
constexpr EnlaceCampos kTabla[] = {
    {1, 1, OrigenValor::NifPersona},
    {2, 2, OrigenValor::NombrePersona},
    {3, 3, OrigenValor::Bloque, j(J::SaldoEspecial)},
    {4, 4, OrigenValor::Bloque, j(J::PrimeraReduccion), 0, j(J::FilasPrimera[0])},
    {5, 5, OrigenValor::Bloque, j(J::SegundaReduccion), 0, j(J::FilasSegunda[0])},
    {6, 8, OrigenValor::Bloque, j(J::BaseAntesMinimo), V},
    {9, 9, OrigenValor::Bloque, l(L::ImporteTipo), 0, l(L::FilasImporteTipo[0])},
    {10, 10, OrigenValor::Bloque, I::Posicion.en(I::BaseLiquidableGeneral)},
    {11, 11, OrigenValor::Bloque, l(L::ImporteSeparado), 0, l(L::FilasImporteSeparado[0])},
    {12, 21, OrigenValor::Bloque, l(L::RestoBase), V},
    {22, 22, OrigenValor::Bloque, m(M::Importes15), 0, m(M::Filas15[0])},
    {23, 24, OrigenValor::Bloque, m(M::Base15), V},
    {25, 25, OrigenValor::Bloque, m(M::ImportesVarios), 0, m(M::FilasVarios[0])},
    {26, 29, OrigenValor::Bloque, m(M::BasesVarios), V},
    {30, 30, OrigenValor::Bloque, m(M::DeduccionPaso3), 0, m(M::Viviendas)},
    {31, 33, OrigenValor::Bloque, m(M::Deduccion3c), V, m(M::Viviendas)},
    {34, 34, OrigenValor::Bloque, m(kPrimera.a)},
    {35, 35, OrigenValor::Bloque, m(kPrimera.b)},
    {37, 37, OrigenValor::Bloque, m(kPrimera.texto)},
    {39, 39, OrigenValor::Bloque, m(kPrimera.valor)},
    {40, 40, OrigenValor::Bloque, m(kSegunda.a)},
    {41, 41, OrigenValor::Bloque, m(kSegunda.b)},
    {43, 43, OrigenValor::Bloque, m(kSegunda.texto)},
    {45, 45, OrigenValor::Bloque, m(kSegunda.valor)},
    {46, 46, OrigenValor::Bloque, m(M::DeduccionPaso4), 0, m(M::FilasPaso4)},
    {47, 47, OrigenValor::Bloque, m(M::Deduccion4c), 0, m(M::FilasPaso4)},
    {48, 48, OrigenValor::Bloque, m(M::TotalAplicadoM4)},
    {49, 49, OrigenValor::Bloque, m(M::DeduccionCanarias), 0, m(M::FilasCanarias)},
    {50, 50, OrigenValor::Bloque, m(M::DeduccionReserva), 0, m(M::FilasReserva)},
};

}  // namespace

std::span<const EnlaceCampos> ORD011ControlList::TablaEnlaces() const { return kTabla; }

void ORD011ControlList::EnlazaPagina(int) { enlazaPersona(); }

void ORD011ControlList::ResetRows()
{
    // The base reset goes first, so the person's bindings are made after whatever it does to the
    // rows.
    ListaRenta::ResetRows();
    enlazaPersona();
}

void ORD011ControlList::enlazaPersona()
{
    const int p = DameModalidadDeclaracion(m_pDocumento);
    const unsigned char* b = Bloque();
    // A value outside 1 to 5 falls back to person 1, which keeps the offsets below on a real slot:
    // 3 stays 3, while 0 or 6 becomes 1.
    const int persona = p >= 1 && p <= 5 ? p : 1;
    EnlazaBloque(38, m(dePersona(kPrimera.codigo, 1, persona)));
    EnlazaBloque(44, m(dePersona(kSegunda.codigo, 1, persona)));
    const M::EleccionVivienda* elecciones[2] = {&kPrimera, &kSegunda};
    for (int k = 0; k < 2; ++k) {
        std::int16_t v = 0;
        // memcpy reads the two bytes without needing them aligned in the block; without a block
        // the copy stays 0.
        if (b)
            std::memcpy(&v, b + m(dePersona(elecciones[k]->corto, sizeof v, persona)), sizeof v);
        // The cell reads a 32-bit value, so pointing it at the 16-bit item would take in the
        // neighbouring bytes as well. The assignment widens with the sign kept.
        m_corto[k] = v;
        if (ControlDescriptor* d = Campo(k == 0 ? 36 : 42))
            d->valor = b ? &m_corto[k] : nullptr;
    }
}
