/*
 * Wires page 303 to its companion list and to the field ranges whose value cells set off a
 * record's calculation.
 */
#include <pages/patrimonio/pat003.h>

#include <pages/patrimonio/pat003controllist.h>

#include <calc/bloquedatos714.h>
#include <calc/liquidor.h>

namespace {

// Each entry ends with first value field, last one and step: 7 to 55 by 4 gives 13 rows, as in
// kFilas0.
constexpr SeccionPatrimonio kSecciones[] = {
    {Calculos714C1, ApartadoPatrimonioC::Posicion.offset, 7, 55, 4},
    {Calculos714C2, ApartadoPatrimonioC::Posicion.offset, 61, 116, 5},
    {Calculos714D, ApartadoPatrimonioD::Posicion.offset, 123, 183, 5},
};

}  // namespace

PAT003::PAT003() : CPaginaPatrimonio(303, "PAT003", std::make_unique<PAT003ControlList>()) {}

std::span<const SeccionPatrimonio> PAT003::Secciones() const { return kSecciones; }
