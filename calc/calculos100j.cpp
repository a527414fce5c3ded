/*
 * Reduces the special balance that Calculos100G3 left in the J record to its taxable base, taking
 * off two reductions and then the allowance not used by the general base. Step 1 of Calculos100I
 * must have run, since its applied allowance is read here.
 */
#include <calc/bloquedatos100.h>
#include <calc/comun.h>
#include <calc/operacionesmiembros.h>

#include <algorithm>

// Special part of the base and the special taxable base (record DatosApartadoJ).

namespace {
namespace DJ = DatosApartadoJ;
}  // namespace

extern "C" LIQUIDOR_API int Calculos100J(void* datosApartadoJ, void* datosApartadoH, void* datosApartadoI,
                                         int /*ignorado*/)
{
    void* J = datosApartadoJ;
    const VectorMiembros saldo = leeVector(J, DJ::SaldoEspecial);
    VectorMiembros primera;
    om::sumaFilas(primera, J, DJ::FilasPrimera, 2, FilaMiembro::Importe);
    VectorMiembros segunda;
    om::sumaFilas(segunda, J, DJ::FilasSegunda, 2, FilaMiembro::Importe);
    for (int s = 0; s < 5; ++s) {
        primera[s] = std::min(primera[s], saldo[s]);
        // The second reduction gets only what the first leaves: 100 with rows of 70 and 50 gives
        // 70 and 30.
        segunda[s] = std::min(segunda[s], saldo[s] - primera[s]);
    }
    VectorMiembros base;
    for (int s = 0; s < 5; ++s)
        base[s] = saldo[s] - primera[s] - segunda[s];

    // The allowance the general base could not take; no lower bound.
    VectorMiembros sobrante = om::resta(leeVector(datosApartadoH, DatosApartadoH::MinimoTotal),
                                        leeVector(datosApartadoI, DatosApartadoI::MinimoAplicado));
    // With 150000 unused and a base of 100000, only 100000 is applied.
    om::tope(sobrante, base);

    escribeVector(J, DJ::PrimeraReduccion, primera);
    escribeVector(J, DJ::SegundaReduccion, segunda);
    escribeVector(J, DJ::BaseAntesMinimo, base);
    escribeVector(J, DJ::MinimoSobrante, sobrante);
    escribeVector(J, DJ::BaseLiquidableEspecial, om::resta(base, sobrante));
    return 1;
}
