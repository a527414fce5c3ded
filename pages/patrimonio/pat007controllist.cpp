/*
 * Puts together the constant binding table of page 307: two identification cells, then records K,
 * L, M and N, each with its rows and one total. K, L and N have rows of two cells in the common
 * layout, while M has rows of five cells in the short one, so the size and the value offset must
 * be changed as a pair.
 */
#include <pages/patrimonio/pat007controllist.h>

#include <calc/bloquedatos714.h>

namespace {

namespace P1 = DatosPaginaUnoPatrimonio;
using tabla714::bloque;

// Field 3 stays unbound.
constexpr std::array<CeldaPatrimonio, 2> kIdentificacion{
    {tabla714::bloque(1, P1::Posicion.en(P1::Nif)), CeldaPatrimonio{2, OrigenPatrimonio::NombreDeclarante, 0}}};
constexpr auto kFilas0 = tabla714::filas<13, 2>(4, ApartadoPatrimonioK::Posicion.offset + 0, FilaPatrimonio::Tamano,
                                                std::array<std::size_t, 2>{0, FilaPatrimonio::Valor});
constexpr std::array<CeldaPatrimonio, 1> kTotales0{
    {bloque(30, ApartadoPatrimonioK::Posicion.offset + ApartadoPatrimonioK::Total)}};
constexpr auto kFilas1 = tabla714::filas<9, 2>(31, ApartadoPatrimonioL::Posicion.offset + 0, FilaPatrimonio::Tamano,
                                               std::array<std::size_t, 2>{0, FilaPatrimonio::Valor});
constexpr std::array<CeldaPatrimonio, 1> kTotales1{
    {bloque(49, ApartadoPatrimonioL::Posicion.offset + ApartadoPatrimonioL::Total)}};
// Eight rows of five cells take fields 50 to 89. The value is the fifth cell, so the first row has
// it in field 54, where the range of record M in PAT007 begins.
constexpr auto kFilas2 =
    tabla714::filas<8, 5>(50, ApartadoPatrimonioM::Posicion.offset + 0, FilaPatrimonio::TamanoCorta,
                          std::array<std::size_t, 5>{0, 1, 22, 48, FilaPatrimonio::ValorCorta});
constexpr std::array<CeldaPatrimonio, 1> kTotales2{
    {bloque(90, ApartadoPatrimonioM::Posicion.offset + ApartadoPatrimonioM::Total)}};
constexpr auto kFilas3 = tabla714::filas<6, 2>(91, ApartadoPatrimonioN::Posicion.offset + 0, FilaPatrimonio::Tamano,
                                               std::array<std::size_t, 2>{0, FilaPatrimonio::Valor});
constexpr std::array<CeldaPatrimonio, 1> kTotales3{
    {bloque(103, ApartadoPatrimonioN::Posicion.offset + ApartadoPatrimonioN::Total)}};
constexpr auto kResto = tabla714::une(kFilas0, kTotales0, kFilas1, kTotales1, kFilas2, kTotales2, kFilas3, kTotales3);
// 26 + 1 + 18 + 1 + 40 + 1 + 12 + 1 cells make 100, for fields 4 to 103.
static_assert(tabla714::numerada(kResto, 4) && kResto.size() == 100);

constexpr auto kTabla = tabla714::une(kIdentificacion, kResto);

}  // namespace

std::span<const CeldaPatrimonio> PAT007ControlList::TablaEnlaces() const { return kTabla; }
