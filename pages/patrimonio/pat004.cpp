/*
 * Wires page 304 to its companion list and names the value fields that make each of its three
 * records recalculate.
 */
#include <pages/patrimonio/pat004.h>

#include <pages/patrimonio/pat004controllist.h>

#include <calc/bloquedatos714.h>
#include <calc/liquidor.h>

namespace {

// The step is the number of cells in a row: 3 in record E, 2 in F1 and F2.
constexpr SeccionPatrimonio kSecciones[] = {
    {Calculos714E, ApartadoPatrimonioE::Posicion.offset, 6, 48, 3},
    {Calculos714F1, ApartadoPatrimonioF1::Posicion.offset, 51, 79, 2},
    {Calculos714F2, ApartadoPatrimonioF2::Posicion.offset, 82, 108, 2},
};

}  // namespace

PAT004::PAT004() : CPaginaPatrimonio(304, "PAT004", std::make_unique<PAT004ControlList>()) {}

std::span<const SeccionPatrimonio> PAT004::Secciones() const { return kSecciones; }
