/*
 * Runs the liquidation page: a constant table and enlaza bind the fields to the results, and the
 * page class reacts to edits. An accepted change in field 11, 19 or 22 runs liquida twice and then
 * CierraCalculo, while a change made in the dialog of field 11 or 19 comes in through
 * OnDetalleCambiado and runs a single pass. RepintaValores opens or closes those two fields by a
 * flag of page 301 before the base class repaints. Binding, calculation and checks share the block
 * that Bloque returns.
 */
#include <pages/patrimonio/pat010.h>

#include <calc/bloquedatos714.h>
#include <calc/camposregistro.h>
#include <calc/liquidor.h>
#include <controls/ceditex.h>
#include <core/cmensajedlg.h>
#include <platform/base/cp1252.h>
#include <platform/ui/crecursos.h>
#include <views/controldescriptor.h>

#include <cstring>

namespace {

namespace P1 = DatosPaginaUnoPatrimonio;
namespace RP = ResultadosPatrimonio;
using tabla714::bloque;

// Turns an offset within the results into one within the whole block, the form the table cells
// need.
constexpr std::size_t rp(std::size_t c) { return RP::Posicion.en(c); }

constexpr auto kTablaPat010 = tabla714::une(tabla714::kIdentificacion, std::array<CeldaPatrimonio, 23>{{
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
                                                                       }});
// Field 3 is bound here, so field n sits at index n - 1. The offsets of fields 11, 19 and 22,
// which have reactions of their own, are pinned.
static_assert(tabla714::numerada(kTablaPat010) && kTablaPat010[10].offset == rp(288) &&
              kTablaPat010[18].offset == rp(416) && kTablaPat010[21].offset == rp(488));

// Fields 11 and 19 open their dialogs (the joint limit with the income tax, the taxes paid abroad)
// on a block of the results and the net wealth.
void enlaza(ListaPatrimonio& lista)
{
    for (int n : {7, 18})
        if (ControlDescriptor* d = lista.Campo(n))
            d->decimalesMinimos = 2;
    for (int n : {10, 17, 25})
        if (ControlDescriptor* d = lista.Campo(n))
            d->PintaCero = 1;
    // Both fields start closed; RepintaValores opens them when it finds the flag clear.
    lista.PonSoloLectura(11, true);
    lista.PonSoloLectura(19, true);
    // The settings above need no data, but the links below are addresses inside the block and
    // cannot be made without one.
    unsigned char* b = lista.Bloque();
    if (!b)
        return;
    // RP's members count from the start of the results, so r is the base for them and not b.
    unsigned char* r = b + RP::Posicion.offset;
    lista.EnlaceDoble(11, r + RP::ClaseLimite, r + RP::PatrimonioNeto);
    lista.EnlaceDoble(19, r + RP::ImpuestoExtranjero1, r + RP::PatrimonioNeto);
}

}  // namespace

// The extern declaration in the header gives this constant external linkage; without it, constexpr
// would keep the name local to this file.
constexpr DefinicionPaginaPatrimonio kPagina310{
    .numero = 310, .nombre = "PAT010", .celdas = kTablaPat010, .enlaza = enlaza};

PAT010::PAT010() : CPaginaPatrimonio(kPagina310) {}

// Recalculates the results in place, or does nothing without a block. The mode is -1 and then 0
// after an edit, 1 or 2 after a dialog.
void PAT010::liquida(int modo)
{
    if (unsigned char* b = Bloque())
        Calculos714LI(b + RP::Posicion.offset, modo);
}

// Returns 0 just for a refused amount in field 22; the other paths return 1, also those that find
// no block or a field without a reaction.
int PAT010::OnCellChanged(int campo)
{
    unsigned char* b = Bloque();
    if (!b || (campo != 11 && campo != 19 && campo != 22))
        return 1;
    if (campo == 22) {
        const double bonificable = leeDouble(b, RP::Posicion.en(RP::PatrimonioBonificable));
        // Testing for nonzero first lets 0 pass even if the net wealth is negative. With a net
        // wealth of 100000, an entry of 120000 is refused and 100000 itself is accepted.
        if (bonificable != 0 && bonificable > leeDouble(b, RP::Posicion.en(RP::PatrimonioNeto))) {
            const std::string extra =
                cp1252::desdeUtf8(Recursos().Texto("184", "bienes y derechos situados en Ceuta y Melilla."));
            Muestra("100P102", ICONO_ERROR, extra.c_str());
            const double cero = 0;
            // The zero is written before the exchange with the editor, which then finds it in the
            // block in place of the refused amount.
            Escribe(RP::Posicion.en(RP::PatrimonioBonificable), &cero, sizeof cero);
            if (editor())
                editor()->DoDataExchange(0);
            CierraCalculo();
            return 0;
        }
    }
    // Mode 0 runs on the results as mode -1 left them, and CierraCalculo follows once both are
    // done.
    liquida(-1);
    liquida(0);
    CierraCalculo();
    return 1;
}

// Field 11 runs mode 1 and field 19 mode 2. Any field marks the document as modified, even one
// that needs no calculation.
int PAT010::OnDetalleCambiado(int campo)
{
    if (campo == 11 || campo == 19) {
        liquida(campo == 11 ? 1 : 2);
        CierraCalculo();
    }
    if (m_pDocumento)
        m_pDocumento->SetModifiedFlag(true);
    return 1;
}

void PAT010::RepintaValores()
{
    const unsigned char* b = Bloque();
    ListaPatrimonio* l = Lista();
    if (b && l) {
        if (b[P1::Posicion.en(P1::PrimeraMarca)] == 0) {
            l->PonSoloLectura(11, false);
            l->PonSoloLectura(19, false);
        } else if (!l->SoloLectura(11)) {
            // Entered only while field 11 is still open, so the editor is moved on once, when the
            // flag closes the fields, and not at each repaint. Field 11 stands for both, since the
            // two are switched together.
            l->PonSoloLectura(11, true);
            l->PonSoloLectura(19, true);
            // The editor goes on to the next open cell; alone on field 22, it stores what it holds.
            if (editor())
                CampoSiguiente(1);
        }
    }
    // The base class repaints last, after the two fields have been opened or closed.
    CPaginaPatrimonio::RepintaValores();
}
