/*
 * Forms the constant binding table of page 308 from four records that share one row layout of two
 * cells, each followed by a single total. The records differ in row count and place in the block,
 * and the first field of each is one more than the total before it. The value fields that result
 * must match the ranges listed in PAT008.
 */
#include <pages/patrimonio/pat008controllist.h>

#include <calc/bloquedatos714.h>

namespace {

namespace P1 = DatosPaginaUnoPatrimonio;
using tabla714::bloque;

// Field 3 stays unbound.
constexpr std::array<CeldaPatrimonio, 2> kIdentificacion{
    {tabla714::bloque(1, P1::Posicion.en(P1::Nif)), CeldaPatrimonio{2, OrigenPatrimonio::NombreDeclarante, 0}}};
constexpr auto kFilas0 = tabla714::filas<5, 2>(4, ApartadoPatrimonioO::Posicion.offset + 0, FilaPatrimonio::Tamano,
                                               std::array<std::size_t, 2>{0, FilaPatrimonio::Valor});
constexpr std::array<CeldaPatrimonio, 1> kTotales0{
    {bloque(14, ApartadoPatrimonioO::Posicion.offset + ApartadoPatrimonioO::Total)}};
constexpr auto kFilas1 = tabla714::filas<5, 2>(15, ApartadoPatrimonioP::Posicion.offset + 0, FilaPatrimonio::Tamano,
                                               std::array<std::size_t, 2>{0, FilaPatrimonio::Valor});
constexpr std::array<CeldaPatrimonio, 1> kTotales1{
    {bloque(25, ApartadoPatrimonioP::Posicion.offset + ApartadoPatrimonioP::Total)}};
// Twelve rows from field 26 put the values on 27, 29 up to 49 and leave field 50 for the total.
constexpr auto kFilas2 = tabla714::filas<12, 2>(26, ApartadoPatrimonioQ::Posicion.offset + 0, FilaPatrimonio::Tamano,
                                                std::array<std::size_t, 2>{0, FilaPatrimonio::Valor});
constexpr std::array<CeldaPatrimonio, 1> kTotales2{
    {bloque(50, ApartadoPatrimonioQ::Posicion.offset + ApartadoPatrimonioQ::Total)}};
constexpr auto kFilas3 =
    tabla714::filas<13, 2>(51, ApartadoPatrimonioDEUDAS::Posicion.offset + 0, FilaPatrimonio::Tamano,
                           std::array<std::size_t, 2>{0, FilaPatrimonio::Valor});
constexpr std::array<CeldaPatrimonio, 1> kTotales3{
    {bloque(77, ApartadoPatrimonioDEUDAS::Posicion.offset + ApartadoPatrimonioDEUDAS::Total)}};
constexpr auto kResto = tabla714::une(kFilas0, kTotales0, kFilas1, kTotales1, kFilas2, kTotales2, kFilas3, kTotales3);
// 10 + 1 + 10 + 1 + 24 + 1 + 26 + 1 cells make 74, for fields 4 to 77.
static_assert(tabla714::numerada(kResto, 4) && kResto.size() == 74);

constexpr auto kTabla = tabla714::une(kIdentificacion, kResto);

}  // namespace

// The span refers to a table with static storage, so it stays valid after the call.
std::span<const CeldaPatrimonio> PAT008ControlList::TablaEnlaces() const { return kTabla; }
