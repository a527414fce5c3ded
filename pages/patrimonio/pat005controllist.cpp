/*
 * Composes the constant binding table of page 305 from three records of two-cell rows, each closed
 * by its total. Within a row the first cell is at offset 0 and the second at the value's offset,
 * so the values of G1 fall on odd fields and those of G2 and G3 follow from where their rows
 * start.
 */
#include <pages/patrimonio/pat005controllist.h>

#include <calc/bloquedatos714.h>

namespace {

namespace P1 = DatosPaginaUnoPatrimonio;
using tabla714::bloque;

// Field 3 stays unbound.
constexpr std::array<CeldaPatrimonio, 2> kIdentificacion{
    {tabla714::bloque(1, P1::Posicion.en(P1::Nif)), CeldaPatrimonio{2, OrigenPatrimonio::NombreDeclarante, 0}}};
constexpr auto kFilas0 = tabla714::filas<12, 2>(4, ApartadoPatrimonioG1::Posicion.offset + 0, FilaPatrimonio::Tamano,
                                                std::array<std::size_t, 2>{0, FilaPatrimonio::Valor});
constexpr std::array<CeldaPatrimonio, 1> kTotales0{
    {bloque(28, ApartadoPatrimonioG1::Posicion.offset + ApartadoPatrimonioG1::Total)}};
// Starts right after the total in field 28: 18 rows of two cells reach field 64, with values on
// 30, 32 up to 64.
constexpr auto kFilas1 = tabla714::filas<18, 2>(29, ApartadoPatrimonioG2::Posicion.offset + 0, FilaPatrimonio::Tamano,
                                                std::array<std::size_t, 2>{0, FilaPatrimonio::Valor});
constexpr std::array<CeldaPatrimonio, 1> kTotales1{
    {bloque(65, ApartadoPatrimonioG2::Posicion.offset + ApartadoPatrimonioG2::Total)}};
constexpr auto kFilas2 = tabla714::filas<13, 2>(66, ApartadoPatrimonioG3::Posicion.offset + 0, FilaPatrimonio::Tamano,
                                                std::array<std::size_t, 2>{0, FilaPatrimonio::Valor});
constexpr std::array<CeldaPatrimonio, 1> kTotales2{
    {bloque(92, ApartadoPatrimonioG3::Posicion.offset + ApartadoPatrimonioG3::Total)}};
constexpr auto kResto = tabla714::une(kFilas0, kTotales0, kFilas1, kTotales1, kFilas2, kTotales2);
// 24 + 1 + 36 + 1 + 26 + 1 cells make 89, for fields 4 to 92.
static_assert(tabla714::numerada(kResto, 4) && kResto.size() == 89);

constexpr auto kTabla = tabla714::une(kIdentificacion, kResto);

}  // namespace

std::span<const CeldaPatrimonio> PAT005ControlList::TablaEnlaces() const { return kTabla; }
