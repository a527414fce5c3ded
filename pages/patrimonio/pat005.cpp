/*
 * Wires page 305 to its companion list and gives, for each of its three records, the calculation
 * and the value fields that belong to it.
 */
#include <pages/patrimonio/pat005.h>

#include <pages/patrimonio/pat005controllist.h>

#include <calc/bloquedatos714.h>
#include <calc/liquidor.h>

namespace {

// Values sit on every second field: 5 to 27 covers the 12 rows of G1.
constexpr SeccionPatrimonio kSecciones[] = {
    {Calculos714G1, ApartadoPatrimonioG1::Posicion.offset, 5, 27, 2},
    {Calculos714G2, ApartadoPatrimonioG2::Posicion.offset, 30, 64, 2},
    {Calculos714G3, ApartadoPatrimonioG3::Posicion.offset, 67, 91, 2},
};

}  // namespace

PAT005::PAT005() : CPaginaPatrimonio(305, "PAT005", std::make_unique<PAT005ControlList>()) {}

std::span<const SeccionPatrimonio> PAT005::Secciones() const { return kSecciones; }
