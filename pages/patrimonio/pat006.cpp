/*
 * Wires page 306 to its companion list and assigns each of its five records a calculation and the
 * value fields that start it.
 */
#include <pages/patrimonio/pat006.h>

#include <pages/patrimonio/pat006controllist.h>

#include <calc/bloquedatos714.h>
#include <calc/liquidor.h>

namespace {

// Record J has four cells to a row, hence its step of 4: 61, 65, 69, 73 and 77 are its five
// values.
constexpr SeccionPatrimonio kSecciones[] = {
    {Calculos714G4, ApartadoPatrimonioG4::Posicion.offset, 5, 23, 2},
    {Calculos714H1, ApartadoPatrimonioH1::Posicion.offset, 26, 34, 2},
    {Calculos714H2, ApartadoPatrimonioH2::Posicion.offset, 37, 45, 2},
    {Calculos714I, ApartadoPatrimonioI::Posicion.offset, 48, 56, 2},
    {Calculos714J, ApartadoPatrimonioJ::Posicion.offset, 61, 77, 4},
};

}  // namespace

PAT006::PAT006() : CPaginaPatrimonio(306, "PAT006", std::make_unique<PAT006ControlList>()) {}

std::span<const SeccionPatrimonio> PAT006::Secciones() const { return kSecciones; }
