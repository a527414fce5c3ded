/*
 * Fills the table of page 309 in a compile-time loop, as its results lie one after another as
 * doubles, and sets one field to show zero.
 */
#include <pages/patrimonio/pat009controllist.h>

#include <calc/bloquedatos714.h>

namespace {

namespace P1 = DatosPaginaUnoPatrimonio;
namespace RP = ResultadosPatrimonio;

// Fields 3 to 29: the 27 doubles from the first page total to the total of H2.
constexpr auto resultados()
{
    std::array<CeldaPatrimonio, 29> t{};
    t[0] = tabla714::bloque(1, P1::Posicion.en(P1::Nif));
    t[1] = CeldaPatrimonio{2, OrigenPatrimonio::NombreDeclarante, 0};
    // Field 3 + k gets the double at TotalA + 8 * k; field 26 has k = 23 and so TotalA + 184.
    for (int k = 0; k < 27; ++k)
        t[static_cast<std::size_t>(k) + 2] =
            tabla714::bloque(3 + k, RP::Posicion.en(RP::TotalA + 8 * static_cast<std::size_t>(k)));
    return t;
}
constexpr auto kTabla = resultados();
// Pins two members of the run, so a double added or removed among the results before them stops
// the build.
static_assert(tabla714::numerada(kTabla) && kTabla[25].offset == RP::Posicion.en(RP::BaseLiquidable) &&
              kTabla[28].offset == RP::Posicion.en(RP::TotalH2));

}  // namespace

std::span<const CeldaPatrimonio> PAT009ControlList::TablaEnlaces() const { return kTabla; }

void PAT009ControlList::EnlazaPagina(int)
{
    if (ControlDescriptor* d = Campo(26))
        d->PintaCero = 1;
}
