/*
 * Wires page 308 to its companion list and sets out which value fields make each of its four
 * records recalculate.
 */
#include <pages/patrimonio/pat008.h>

#include <pages/patrimonio/pat008controllist.h>

#include <calc/bloquedatos714.h>
#include <calc/liquidor.h>

namespace {

// Between two ranges lie a total and the next row's first cell: 13 is followed by 14, 15 and then
// 16.
constexpr SeccionPatrimonio kSecciones[] = {
    {Calculos714O, ApartadoPatrimonioO::Posicion.offset, 5, 13, 2},
    {Calculos714P, ApartadoPatrimonioP::Posicion.offset, 16, 24, 2},
    {Calculos714Q, ApartadoPatrimonioQ::Posicion.offset, 27, 49, 2},
    {Calculos714DEUDAS, ApartadoPatrimonioDEUDAS::Posicion.offset, 52, 76, 2},
};

}  // namespace

PAT008::PAT008() : CPaginaPatrimonio(308, "PAT008", std::make_unique<PAT008ControlList>()) {}

std::span<const SeccionPatrimonio> PAT008::Secciones() const { return kSecciones; }
