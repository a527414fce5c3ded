/*
 * Builds, at compile time, the table that ties the fields of page 303 to their data. The cells of
 * each part and its totals are generated apart, joined in field order and placed after the two
 * identification cells; TablaEnlaces hands out the result.
 */
#include <pages/patrimonio/pat003controllist.h>

#include <calc/bloquedatos714.h>

namespace {

namespace P1 = DatosPaginaUnoPatrimonio;
using tabla714::bloque;

// Field 3 stays unbound.
constexpr std::array<CeldaPatrimonio, 2> kIdentificacion{
    {tabla714::bloque(1, P1::Posicion.en(P1::Nif)), CeldaPatrimonio{2, OrigenPatrimonio::NombreDeclarante, 0}}};
// Thirteen rows of four cells take fields 4 to 55. The value is the last cell of a row, so it
// falls on fields 7, 11 and so on up to 55.
constexpr auto kFilas0 =
    tabla714::filas<13, 4>(4, ApartadoPatrimonioC::Posicion.offset + ApartadoPatrimonioC::Filas1,
                           FilaPatrimonio::Tamano, std::array<std::size_t, 4>{0, 6, 35, FilaPatrimonio::Valor});
constexpr std::array<CeldaPatrimonio, 1> kTotales0{
    {bloque(56, ApartadoPatrimonioC::Posicion.offset + ApartadoPatrimonioC::Total1)}};
constexpr auto kFilas1 =
    tabla714::filas<12, 5>(57, ApartadoPatrimonioC::Posicion.offset + ApartadoPatrimonioC::Filas2,
                           FilaPatrimonio::Tamano, std::array<std::size_t, 5>{0, 6, 7, 28, FilaPatrimonio::Valor});
// The second part closes with two totals, which is why record D starts at field 119.
constexpr std::array<CeldaPatrimonio, 2> kTotales1{
    {bloque(117, ApartadoPatrimonioC::Posicion.offset + ApartadoPatrimonioC::Total2),
     bloque(118, ApartadoPatrimonioC::Posicion.offset + ApartadoPatrimonioC::Total)}};
constexpr auto kFilas2 = tabla714::filas<13, 5>(119, ApartadoPatrimonioD::Posicion.offset + 0, FilaPatrimonio::Tamano,
                                                std::array<std::size_t, 5>{0, 6, 7, 28, FilaPatrimonio::Valor});
constexpr std::array<CeldaPatrimonio, 1> kTotales2{
    {bloque(184, ApartadoPatrimonioD::Posicion.offset + ApartadoPatrimonioD::Total)}};
constexpr auto kResto = tabla714::une(kFilas0, kTotales0, kFilas1, kTotales1, kFilas2, kTotales2);
// 52 + 1 + 60 + 2 + 65 + 1 cells make 181, the count of fields 4 to 184; a changed row count stops
// the build here.
static_assert(tabla714::numerada(kResto, 4) && kResto.size() == 181);

constexpr auto kTabla = tabla714::une(kIdentificacion, kResto);

}  // namespace

std::span<const CeldaPatrimonio> PAT003ControlList::TablaEnlaces() const { return kTabla; }
