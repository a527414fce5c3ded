#include <calc/comun.h>
#include <calc/operacionesmiembros.h>

#include <algorithm>

// Special part of the base and the special taxable base (record DatosApartadoJ).

namespace {
constexpr std::size_t kSaldoEspecial = 0;
constexpr std::size_t kPrimeraReduccion = 40;
constexpr std::size_t kFilasPrimera[] = {80, 96};
constexpr std::size_t kSegundaReduccion = 112;
constexpr std::size_t kFilasSegunda[] = {152, 168};
constexpr std::size_t kBaseAntesMinimo = 184;
constexpr std::size_t kMinimoSobrante = 224;
constexpr std::size_t kBaseLiquidableEspecial = 264;
}  // namespace

extern "C" LIQUIDOR_API int Calculos100J(void* datosApartadoJ, void* datosApartadoH, void* datosApartadoI,
                                         int /*ignorado*/)
{
    void* J = datosApartadoJ;
    const VectorMiembros saldo = leeVector(J, kSaldoEspecial);
    VectorMiembros primera;
    om::sumaFilas(primera, J, kFilasPrimera, 2, 8);
    VectorMiembros segunda;
    om::sumaFilas(segunda, J, kFilasSegunda, 2, 8);
    for (int s = 0; s < 5; ++s) {
        primera[s] = std::min(primera[s], saldo[s]);
        segunda[s] = std::min(segunda[s], saldo[s] - primera[s]);
    }
    VectorMiembros base;
    for (int s = 0; s < 5; ++s)
        base[s] = saldo[s] - primera[s] - segunda[s];

    // The allowance the general base could not take; no lower bound.
    VectorMiembros sobrante = om::resta(leeVector(datosApartadoH, 120), leeVector(datosApartadoI, 344));
    om::tope(sobrante, base);

    escribeVector(J, kPrimeraReduccion, primera);
    escribeVector(J, kSegundaReduccion, segunda);
    escribeVector(J, kBaseAntesMinimo, base);
    escribeVector(J, kMinimoSobrante, sobrante);
    escribeVector(J, kBaseLiquidableEspecial, om::resta(base, sobrante));
    return 1;
}
