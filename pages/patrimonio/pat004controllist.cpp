/*
 * Lays out the bindings of page 304 as one constant table: identification first, then records E,
 * F1 and F2, each with its rows followed by its total. The field numbers run on from one piece to
 * the next, so a change in one record moves the start of those after it.
 */
#include <pages/patrimonio/pat004controllist.h>

#include <calc/bloquedatos714.h>

namespace {

namespace P1 = DatosPaginaUnoPatrimonio;
using tabla714::bloque;

// Field 3 stays unbound.
constexpr std::array<CeldaPatrimonio, 2> kIdentificacion{
    {tabla714::bloque(1, P1::Posicion.en(P1::Nif)), CeldaPatrimonio{2, OrigenPatrimonio::NombreDeclarante, 0}}};
// Fifteen rows of three cells fill fields 4 to 48; the value fields 6, 9 up to 48 must agree with
// the range of record E in PAT004.
constexpr auto kFilas0 = tabla714::filas<15, 3>(4, ApartadoPatrimonioE::Posicion.offset + 0, FilaPatrimonio::Tamano,
                                                std::array<std::size_t, 3>{0, 42, FilaPatrimonio::Valor});
constexpr std::array<CeldaPatrimonio, 1> kTotales0{
    {bloque(49, ApartadoPatrimonioE::Posicion.offset + ApartadoPatrimonioE::Total)}};
constexpr auto kFilas1 = tabla714::filas<15, 2>(50, ApartadoPatrimonioF1::Posicion.offset + 0, FilaPatrimonio::Tamano,
                                                std::array<std::size_t, 2>{0, FilaPatrimonio::Valor});
constexpr std::array<CeldaPatrimonio, 1> kTotales1{
    {bloque(80, ApartadoPatrimonioF1::Posicion.offset + ApartadoPatrimonioF1::Total)}};
// One row fewer than F1: 14 rows of two cells end at field 108, and the total takes 109.
constexpr auto kFilas2 = tabla714::filas<14, 2>(81, ApartadoPatrimonioF2::Posicion.offset + 0, FilaPatrimonio::Tamano,
                                                std::array<std::size_t, 2>{0, FilaPatrimonio::Valor});
constexpr std::array<CeldaPatrimonio, 1> kTotales2{
    {bloque(109, ApartadoPatrimonioF2::Posicion.offset + ApartadoPatrimonioF2::Total)}};
constexpr auto kResto = tabla714::une(kFilas0, kTotales0, kFilas1, kTotales1, kFilas2, kTotales2);
// 45 + 1 + 30 + 1 + 28 + 1 cells make 106, for fields 4 to 109.
static_assert(tabla714::numerada(kResto, 4) && kResto.size() == 106);

constexpr auto kTabla = tabla714::une(kIdentificacion, kResto);

}  // namespace

std::span<const CeldaPatrimonio> PAT004ControlList::TablaEnlaces() const { return kTabla; }
