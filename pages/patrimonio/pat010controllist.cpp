/*
 * Binds the 25 fields of the liquidation to the results and prepares the fields that need special
 * treatment. The table and the steps of EnlazaPagina match kTablaPat010 and enlaza in pat010.cpp,
 * so a field moved in one place must be moved in the other.
 */
#include <pages/patrimonio/pat010controllist.h>

#include <calc/bloquedatos714.h>

namespace {

namespace P1 = DatosPaginaUnoPatrimonio;
namespace RP = ResultadosPatrimonio;
using tabla714::bloque;

constexpr std::size_t rp(std::size_t c) { return RP::Posicion.en(c); }

// No field is skipped, unlike in the record pages: field n is at index n - 1.
constexpr std::array<CeldaPatrimonio, 25> kTabla{{
    bloque(1, P1::Posicion.en(P1::Nif)),
    CeldaPatrimonio{2, OrigenPatrimonio::NombreDeclarante, 0},
    bloque(3, rp(RP::BaseTipoMedio)),
    bloque(4, rp(RP::BaseTramo)),
    bloque(5, rp(RP::CuotaTramo)),
    bloque(6, rp(RP::RestoBase)),
    bloque(7, rp(RP::TipoMarginal)),
    bloque(8, rp(RP::CuotaResto)),
    bloque(9, rp(RP::CuotaIntegra)),
    bloque(10, rp(RP::CuotaIntegraLimite)),
    bloque(11, rp(RP::CuotaRentaLimite)),
    bloque(12, rp(RP::CuotaSujetaLimite)),
    bloque(13, rp(RP::SumaCuotas)),
    bloque(14, rp(RP::Limite)),
    bloque(15, rp(RP::Exceso)),
    bloque(16, rp(RP::ReduccionMaxima)),
    bloque(17, rp(RP::CuotaTrasLimite)),
    bloque(18, rp(RP::TipoMedioEfectivo)),
    bloque(19, rp(RP::TotalImpuestoExtranjero)),
    bloque(20, rp(RP::SumaPartesBase)),
    bloque(21, rp(RP::DeduccionExtranjero)),
    bloque(22, rp(RP::PatrimonioBonificable)),
    bloque(23, rp(RP::CuotaProporcional)),
    bloque(24, rp(RP::Bonificacion)),
    bloque(25, rp(RP::CuotaFinal)),
}};
// Index 10 is field 11, 18 is field 19 and 21 is field 22; a shift in the results stops the build.
static_assert(tabla714::numerada(kTabla) && kTabla[10].offset == rp(288) && kTabla[18].offset == rp(416) &&
              kTabla[21].offset == rp(488));

}  // namespace

std::span<const CeldaPatrimonio> PAT010ControlList::TablaEnlaces() const { return kTabla; }

void PAT010ControlList::EnlazaPagina(int)
{
    for (int n : {7, 18})
        if (ControlDescriptor* d = Campo(n))
            d->decimalesMinimos = 2;
    // A zero is painted in these three fields as well. Campo may give null, hence the test on each
    // one.
    for (int n : {10, 17, 25})
        if (ControlDescriptor* d = Campo(n))
            d->PintaCero = 1;
    PonSoloLectura(11, true);
    PonSoloLectura(19, true);
    unsigned char* b = Bloque();
    // Without a block the formats and the read-only state are already set, and only the dialog
    // links are left out.
    if (!b)
        return;
    unsigned char* r = b + RP::Posicion.offset;
    // Each link takes two addresses: the start of the dialog's own data and the net wealth, which
    // both dialogs share.
    EnlaceDoble(11, r + RP::ClaseLimite, r + RP::PatrimonioNeto);
    EnlaceDoble(19, r + RP::ImpuestoExtranjero1, r + RP::PatrimonioNeto);
}
