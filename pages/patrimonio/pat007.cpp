/*
 * Wires page 307 to its companion list and ties each of its four records to a calculation and a
 * run of value fields.
 */
#include <pages/patrimonio/pat007.h>

#include <pages/patrimonio/pat007controllist.h>

#include <calc/bloquedatos714.h>
#include <calc/liquidor.h>

namespace {

// Record M steps by 5 because its rows have five cells: 54 to 89 gives 8 values.
constexpr SeccionPatrimonio kSecciones[] = {
    {Calculos714K, ApartadoPatrimonioK::Posicion.offset, 5, 29, 2},
    {Calculos714L, ApartadoPatrimonioL::Posicion.offset, 32, 48, 2},
    {Calculos714M, ApartadoPatrimonioM::Posicion.offset, 54, 89, 5},
    {Calculos714N, ApartadoPatrimonioN::Posicion.offset, 92, 102, 2},
};

}  // namespace

PAT007::PAT007() : CPaginaPatrimonio(307, "PAT007", std::make_unique<PAT007ControlList>()) {}

std::span<const SeccionPatrimonio> PAT007::Secciones() const { return kSecciones; }
