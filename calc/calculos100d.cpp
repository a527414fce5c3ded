/*
 * Reads amounts from the block's rows column by column, stores the columns as vectors, and derives
 * gross, expense, net and reduced net yields from them. Each derived vector feeds a later one, so
 * the order of the combinations matters. Withholdings go to the settlement block instead, and the
 * function returns 1.
 */
#include <calc/bloquedatos100.h>
#include <calc/comun100.h>

namespace {

namespace D = DatosApartadoD;

// Keeps row start, count and stride in one place, so that columns differ in their offset alone.
VectorMiembros columna(const void* d, std::size_t offColumna)
{
    return vectorDeFilas(d, D::Filas, D::NumFilas, D::TamanoFila, offColumna);
}

}  // namespace

extern "C" LIQUIDOR_API int Calculos100D(void* datosApartadoD, void* datosLiquidacion, int /*ignorado*/)
{
    void* d = datosApartadoD;
    const VectorMiembros arrendamientos = columna(d, D::FilaArrendamientos);
    const VectorMiembros subarriendos = columna(d, D::FilaSubarriendos);
    const VectorMiembros intereses = columna(d, D::FilaIntereses);
    const VectorMiembros amortizacion = columna(d, D::FilaAmortizacion);
    const VectorMiembros compensacion = columna(d, D::FilaCompensacion);
    const VectorMiembros otros = columna(d, D::FilaOtrosGastos);
    escribeVector(d, D::Arrendamientos, arrendamientos);
    escribeVector(d, D::Subarriendos, subarriendos);
    escribeVector(d, D::Intereses, intereses);
    escribeVector(d, D::Amortizacion, amortizacion);
    escribeVector(d, D::Compensacion, compensacion);
    escribeVector(d, D::OtrosGastos, otros);

    VectorMiembros integro;
    CombinaVectoresMiembros(integro, {{&arrendamientos, 1.0}, {&subarriendos, 1.0}});
    escribeVector(d, D::RendimientoIntegro, integro);
    VectorMiembros gastos;
    CombinaVectoresMiembros(gastos, {{&intereses, 1.0}, {&amortizacion, 1.0}, {&compensacion, 1.0}, {&otros, 1.0}});
    escribeVector(d, D::Gastos, gastos);
    VectorMiembros neto;
    // Expenses enter with weight -1, so 1,000 gross less 300 expenses leaves 700; a reduction of
    // 200 then brings it to 500 below.
    CombinaVectoresMiembros(neto, {{&integro, 1.0}, {&gastos, -1.0}});
    escribeVector(d, D::RendimientoNeto, neto);

    const VectorMiembros reduccion = columna(d, D::FilaReduccion);
    escribeVector(d, D::Reduccion, reduccion);
    VectorMiembros reducido;
    CombinaVectoresMiembros(reducido, {{&neto, 1.0}, {&reduccion, -1.0}});
    escribeVector(d, D::RendimientoNetoReducido, reducido);

    escribeVector(datosLiquidacion, DatosLiquidacion::RetencionesCapitalInmobiliario, columna(d, D::FilaRetencion));
    return 1;
}
