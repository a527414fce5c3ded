/*
 * Assembles the constant binding table of page 306. Five records are laid out row by row with
 * their totals and joined; the joined list is checked for numbering, then passed through
 * conCodigosJ, which exchanges two offsets of record J, and only then put after the identification
 * cells. TablaEnlaces returns the adjusted table, not the regular one.
 */
#include <pages/patrimonio/pat006controllist.h>

#include <calc/bloquedatos714.h>

namespace {

namespace P1 = DatosPaginaUnoPatrimonio;
using tabla714::bloque;

// Field 3 stays unbound.
constexpr std::array<CeldaPatrimonio, 2> kIdentificacion{
    {tabla714::bloque(1, P1::Posicion.en(P1::Nif)), CeldaPatrimonio{2, OrigenPatrimonio::NombreDeclarante, 0}}};
constexpr auto kFilas0 = tabla714::filas<10, 2>(4, ApartadoPatrimonioG4::Posicion.offset + 0, FilaPatrimonio::Tamano,
                                                std::array<std::size_t, 2>{0, FilaPatrimonio::Valor});
constexpr std::array<CeldaPatrimonio, 1> kTotales0{
    {bloque(24, ApartadoPatrimonioG4::Posicion.offset + ApartadoPatrimonioG4::Total)}};
constexpr auto kFilas1 = tabla714::filas<5, 2>(25, ApartadoPatrimonioH1::Posicion.offset + 0, FilaPatrimonio::Tamano,
                                               std::array<std::size_t, 2>{0, FilaPatrimonio::Valor});
constexpr std::array<CeldaPatrimonio, 1> kTotales1{
    {bloque(35, ApartadoPatrimonioH1::Posicion.offset + ApartadoPatrimonioH1::Total)}};
constexpr auto kFilas2 = tabla714::filas<5, 2>(36, ApartadoPatrimonioH2::Posicion.offset + 0, FilaPatrimonio::Tamano,
                                               std::array<std::size_t, 2>{0, FilaPatrimonio::Valor});
constexpr std::array<CeldaPatrimonio, 1> kTotales2{
    {bloque(46, ApartadoPatrimonioH2::Posicion.offset + ApartadoPatrimonioH2::Total)}};
constexpr auto kFilas3 = tabla714::filas<5, 2>(47, ApartadoPatrimonioI::Posicion.offset + 0, FilaPatrimonio::Tamano,
                                               std::array<std::size_t, 2>{0, FilaPatrimonio::Valor});
constexpr std::array<CeldaPatrimonio, 1> kTotales3{
    {bloque(57, ApartadoPatrimonioI::Posicion.offset + ApartadoPatrimonioI::Total)}};
// Record J uses the short row layout with its own value offset. Its rows start at fields 58, 62,
// 66, 70 and 74, and the second cell of each is the one at offset 42 that conCodigosJ deals with.
constexpr auto kFilas4 =
    tabla714::filas<5, 4>(58, ApartadoPatrimonioJ::Posicion.offset + 0, FilaPatrimonio::TamanoCorta,
                          std::array<std::size_t, 4>{0, 42, 48, FilaPatrimonio::ValorCorta});
constexpr std::array<CeldaPatrimonio, 1> kTotales4{
    {bloque(78, ApartadoPatrimonioJ::Posicion.offset + ApartadoPatrimonioJ::Total)}};
constexpr auto kResto =
    tabla714::une(kFilas0, kTotales0, kFilas1, kTotales1, kFilas2, kTotales2, kFilas3, kTotales3, kFilas4, kTotales4);
// 20 + 1 + 10 + 1 + 10 + 1 + 10 + 1 + 20 + 1 cells make 75, for fields 4 to 78. The later exchange
// leaves the field numbers alone, so this check still holds for the final table.
static_assert(tabla714::numerada(kResto, 4) && kResto.size() == 75);

// Record J keeps the codes of its second and third rows each in the other row's place, as stored
// declarations hold them.
constexpr auto conCodigosJ(std::array<CeldaPatrimonio, kResto.size()> t)
{
    // 170 is 2 * 64 + 42 and 106 is 64 + 42: the second cell of the third and of the second row,
    // with rows 64 bytes apart. These are literals and do not follow a change of the row size.
    constexpr std::size_t j = ApartadoPatrimonioJ::Posicion.offset;
    for (CeldaPatrimonio& c : t) {
        if (c.campo == 63)
            c.offset = j + 170;
        else if (c.campo == 67)
            c.offset = j + 106;
    }
    // The parameter is a copy, so kResto keeps the regular offsets.
    return t;
}
constexpr auto kTabla = tabla714::une(kIdentificacion, conCodigosJ(kResto));
// With field 3 absent, field n sits at index n - 2: field 63 is at 61 and field 67 at 65.
static_assert(kTabla[61].campo == 63 && kTabla[61].offset == ApartadoPatrimonioJ::Posicion.offset + 170 &&
              kTabla[65].campo == 67 && kTabla[65].offset == ApartadoPatrimonioJ::Posicion.offset + 106);

}  // namespace

std::span<const CeldaPatrimonio> PAT006ControlList::TablaEnlaces() const { return kTabla; }
