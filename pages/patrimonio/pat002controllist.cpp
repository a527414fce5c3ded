/*
 * Builds at compile time the table that links the cells of page 302 to the identification record
 * and to the real-estate records A and B. The parts are joined in field order and checked by
 * assertions, and TablaEnlaces hands out the result.
 */
#include <pages/patrimonio/pat002controllist.h>

#include <calc/bloquedatos714.h>

namespace {

namespace P1 = DatosPaginaUnoPatrimonio;
using tabla714::bloque;

// Field 3 stays unbound.
constexpr std::array<CeldaPatrimonio, 2> kIdentificacion{
    {tabla714::bloque(1, P1::Posicion.en(P1::Nif)), CeldaPatrimonio{2, OrigenPatrimonio::NombreDeclarante, 0}}};
constexpr std::array<CeldaPatrimonio, 6> kCabecera0{
    {bloque(4, ApartadoPatrimonioA::Posicion.offset + 0), bloque(5, ApartadoPatrimonioA::Posicion.offset + 1),
     bloque(6, ApartadoPatrimonioA::Posicion.offset + 22),
     bloque(7, ApartadoPatrimonioA::Posicion.offset + ApartadoPatrimonioA::Minuendo),
     bloque(8, ApartadoPatrimonioA::Posicion.offset + ApartadoPatrimonioA::Sustraendo),
     bloque(9, ApartadoPatrimonioA::Posicion.offset + ApartadoPatrimonioA::Diferencia)}};
// Twenty rows of five cells take fields 10 to 109, each row one record size after the last. The
// value is the fifth column, so it falls on 14, 19 and so on.
constexpr auto kFilas0 =
    tabla714::filas<20, 5>(10, ApartadoPatrimonioA::Posicion.offset + ApartadoPatrimonioA::Filas,
                           FilaPatrimonio::Tamano, std::array<std::size_t, 5>{0, 1, 2, 23, FilaPatrimonio::Valor});
constexpr std::array<CeldaPatrimonio, 2> kTotales0{
    {bloque(110, ApartadoPatrimonioA::Posicion.offset + ApartadoPatrimonioA::SumaFilas),
     bloque(111, ApartadoPatrimonioA::Posicion.offset + ApartadoPatrimonioA::Total)}};
// Twenty rows of four cells take fields 112 to 191, with the value in the fourth column.
constexpr auto kFilas1 = tabla714::filas<20, 4>(112, ApartadoPatrimonioB::Posicion.offset + 0, FilaPatrimonio::Tamano,
                                                std::array<std::size_t, 4>{0, 1, 22, FilaPatrimonio::Valor});
constexpr std::array<CeldaPatrimonio, 1> kTotales1{
    {bloque(192, ApartadoPatrimonioB::Posicion.offset + ApartadoPatrimonioB::Total)}};
constexpr auto kResto = tabla714::une(kCabecera0, kFilas0, kTotales0, kFilas1, kTotales1);
// Six header cells, 100, 2, 80 and 1 make 189, fields 4 to 192. The check starts at 4, leaving out
// the identification cells, because the gap at field 3 would break a run from 1.
static_assert(tabla714::numerada(kResto, 4) && kResto.size() == 189);

constexpr auto kTabla = tabla714::une(kIdentificacion, kResto);

}  // namespace

// The table has static storage, so the span stays valid for as long as the program runs.
std::span<const CeldaPatrimonio> PAT002ControlList::TablaEnlaces() const { return kTabla; }
