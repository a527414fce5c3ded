/*
 * Works out the work-income section for five member slots. Payer rows are summed by column into
 * per-member vectors, and these are combined into pay, expenses and net income. A reduction is
 * then chosen from the net and the member's other income, raised by the disabled-worker key,
 * rounded and subtracted. The other sections' blocks are only read, so their results must already
 * be stored when this runs. Results go to the section's own block, except the withholdings, which
 * go to the settlement block.
 */
#include <calc/bloquedatos100.h>
#include <calc/comun100.h>

namespace {

namespace A = DatosApartadoA;
namespace P = DatosPersonales;
namespace E12 = DatosApartadoE12;

// A zero byte and a blank both count as no key.
bool clavePresente(unsigned char c) { return c != 0 && c != ' '; }

std::size_t filaPagador(int r) { return A::pagador(r); }

std::size_t columna(int k) { return A::columnaPagador(k); }

// Sum by member of column k of the six payer rows, added to v.
void sumaColumna(VectorMiembros& v, const void* a, int k)
{
    // Adds to what v already holds, so several columns can be gathered in one vector by repeated
    // calls, as the withholdings and plan contributions are.
    sumaFilas(v, a, A::Pagadores, A::NumPagadores, A::TamanoPagador, columna(k));
}

VectorMiembros columnaVector(const void* a, int k)
{
    VectorMiembros v;
    sumaColumna(v, a, k);
    return v;
}

// Activity results of the business sections, by member, in the order the income test reads them.
VectorMiembros actividades(const void* e1, const void* e2, const void* e4, const void* e5)
{
    VectorMiembros v;
    // Both blocks share the E12 layout, so one pair of offsets serves them.
    for (const void* e : {e1, e2}) {
        sumaFilas(v, e, E12::Actividades, E12::NumActividades, E12::TamanoActividad, E12::RendimientoNeto);
        sumaFilas(v, e, E12::FilasCortas, E12::NumActividades, E12::TamanoFilaCorta, E12::CortaIngresos);
    }
    sumaFilas(v, e4, DatosApartadoE4::fila(0), DatosApartadoE4::NumFilas, DatosApartadoE4::TamanoFila,
              DatosApartadoE4::RendimientoPropio);
    sumaFilas(v, e4, DatosApartadoE4::fila(0), DatosApartadoE4::NumFilas, DatosApartadoE4::TamanoFila,
              DatosApartadoE4::EntidadRendimiento);
    sumaFilas(v, e5, DatosApartadoE5::fila(0), DatosApartadoE5::NumFilas, DatosApartadoE5::TamanoFila,
              DatosApartadoE5::RendimientoPropio);
    // Unlike the other sums here, this one also passes EntidadCodigo; dropping that argument would
    // change the call.
    sumaFilas(v, e5, DatosApartadoE5::fila(0), DatosApartadoE5::NumFilas, DatosApartadoE5::TamanoFila,
              DatosApartadoE5::EntidadRendimiento, DatosApartadoE5::EntidadCodigo);
    return v;
}

// Picks the reduction by net income, then by other income. For a net of 1500000 and no other
// income it gives 500000 - 149999 * 0.1923 = 471155.19. The sloping band ends near 375005 at a net
// of 2000000, close to the flat 375000 above it. Other income over 1000000 gives 375000 whatever
// the net.
double reduccionBase(double neto, double otrasRentas)
{
    double r;
    if (neto > 2000000.0)
        r = 375000.0;
    else if (otrasRentas > 1000000.0)
        r = 375000.0;
    else if (neto > 1350000.0)
        r = 500000.0 - (neto - 1350001.0) * 0.1923;
    else
        r = 500000.0;
    // The cap must come before the floor: a net of -200 first pulls r down to -200, and the next
    // test turns it into 0.
    if (r >= neto)
        r = neto;
    if (r < 0.0)
        r = 0.0;
    return r;
}

// Fraction of the reduction that is added on top of it, not a replacement multiplier. Any other
// key, including an empty one, adds nothing.
double factorClave(unsigned char clave)
{
    switch (clave) {
        case '1':
            return 0.75;
        case '2':
            return 1.25;
        case '3':
            return 1.75;
        default:
            return 0.0;
    }
}

// Holds r between 0 and neto. The floor runs last, so a negative net yields 0 rather than a
// negative reduction.
double acota(double r, double neto)
{
    if (r > neto)
        r = neto;
    if (r < 0.0)
        r = 0.0;
    return r;
}

}  // namespace

extern "C" LIQUIDOR_API int Calculos100A(void* datosApartadoA, void* datosApartadoD, void* datosApartadoB,
                                         void* datosApartadoE1, void* datosApartadoE2, void* datosApartadoE4,
                                         void* datosApartadoE5, void* datosApartadoG3, void* datosLiquidacion,
                                         void* datosPersonales, void* datosApartadoE3, void* datosApartadoC,
                                         void* datosApartadoF1, void* datosApartadoF2, void* datosApartadoF3,
                                         void* datosApartadoF4, int /*ignorado*/)
{
    void* a = datosApartadoA;

    // Disabled-worker keys of members without a disability degree are erased.
    for (int r = 0; r < A::NumPagadores; ++r) {
        const std::size_t fila = filaPagador(r);
        const int codigo = leeByte(a, fila + A::PagadorCodigo);
        // Codes 2 to 5 map to personal-data members 1 to 4, hence codigo - 1 below. Rows with
        // other codes keep their key. The erasure changes the caller's block and must precede the
        // second pass over the rows, which reads the keys again.
        if (codigo < 2 || codigo > 5 || !clavePresente(leeByte(a, fila + A::PagadorClaveMinusvalia)))
            continue;
        const double grado = leeDouble(datosPersonales, P::minusvalia(codigo - 1));
        if (grado == 0.0)
            escribeByte(a, fila + A::PagadorClaveMinusvalia, 0);
    }

    escribeVector(a, A::RetribucionDineraria, columnaVector(a, A::ColumnaDineraria));
    VectorMiembros retenciones;
    sumaColumna(retenciones, a, A::ColumnaRetencion);
    sumaColumna(retenciones, a, A::ColumnaIngresoCuenta);
    escribeVector(datosLiquidacion, DatosLiquidacion::RetencionesTrabajo, retenciones);

    const VectorMiembros valoracion = columnaVector(a, A::ColumnaEspecie);
    const VectorMiembros ingresosCuenta = columnaVector(a, A::ColumnaIngresoCuenta);
    const VectorMiembros repercutidos = columnaVector(a, A::ColumnaIngresoRepercutido);
    escribeVector(a, A::ValoracionEspecie, valoracion);
    escribeVector(a, A::IngresosCuentaEspecie, ingresosCuenta);
    escribeVector(a, A::IngresosCuentaRepercutidos, repercutidos);
    VectorMiembros especie;
    // Payments on account add to the valuation, while the part charged back is taken off: 1000 +
    // 150 - 50 gives 1100.
    CombinaVectoresMiembros(especie, {{&valoracion, 1.0}, {&ingresosCuenta, 1.0}, {&repercutidos, -1.0}});
    escribeVector(a, A::RetribucionEspecie, especie);

    VectorMiembros planes;
    sumaColumna(planes, a, A::ColumnaPlanes);
    sumaColumna(planes, a, A::ColumnaPlanesMinusvalidos);
    escribeVector(a, A::ContribucionesPlanes, planes);

    const VectorMiembros irregular = columnaVector(a, A::ColumnaIrregular);
    const VectorMiembros seguridadSocial = columnaVector(a, A::ColumnaSeguridadSocial);
    const VectorMiembros sindicales = columnaVector(a, A::ColumnaSindicatos);
    VectorMiembros colegios = columnaVector(a, A::ColumnaColegios);
    VectorMiembros defensa = columnaVector(a, A::ColumnaDefensa);
    const LimiteMiembro tope{50000.0, 1};
    // Limited before being stored and before entering the expenses, so the block and the total use
    // the same figures.
    LimitaVectorMiembros(colegios, 5, {tope, tope, tope, tope, tope});
    LimitaVectorMiembros(defensa, 5, {tope, tope, tope, tope, tope});
    escribeVector(a, A::ReduccionIrregular, irregular);
    escribeVector(a, A::SeguridadSocial, seguridadSocial);
    escribeVector(a, A::CuotasSindicales, sindicales);
    escribeVector(a, A::CuotasColegios, colegios);
    escribeVector(a, A::DefensaJuridica, defensa);

    VectorMiembros gastos;
    CombinaVectoresMiembros(gastos, {{&seguridadSocial, 1.0}, {&sindicales, 1.0}, {&colegios, 1.0}, {&defensa, 1.0}});
    escribeVector(a, A::GastosDeducibles, gastos);

    const VectorMiembros dineraria = leeVector(a, A::RetribucionDineraria);
    VectorMiembros neto;
    // Irregular income reductions and expenses are subtracted with no floor, so a slot can be
    // negative; reduccionBase and acota both handle that case.
    CombinaVectoresMiembros(neto,
                            {{&dineraria, 1.0}, {&especie, 1.0}, {&planes, 1.0}, {&irregular, -1.0}, {&gastos, -1.0}});
    escribeVector(a, A::RendimientoNeto, neto);

    // Other income of each member, from the results the other sections left in the block.
    const VectorMiembros act = actividades(datosApartadoE1, datosApartadoE2, datosApartadoE4, datosApartadoE5);
    const VectorMiembros c0 = leeVector(datosApartadoC, DatosApartadoC::RentaImputada);
    const VectorMiembros netoD = leeVector(datosApartadoD, DatosApartadoD::RendimientoNeto);
    // Calculos100B stores this figure, the net before its own reductions are taken off.
    const VectorMiembros netoB = leeVector(datosApartadoB, DatosApartadoB::RendimientoNeto);
    const VectorMiembros e3 = leeVector(datosApartadoE3, DatosApartadoE3::Total);
    const VectorMiembros gananciasGenerales = leeVector(datosApartadoG3, DatosApartadoG3::GananciasGenerales);
    const VectorMiembros perdidasGenerales = leeVector(datosApartadoG3, DatosApartadoG3::PerdidasGenerales);
    const VectorMiembros gananciasEspeciales = leeVector(datosApartadoG3, DatosApartadoG3::GananciasEspeciales);
    const VectorMiembros perdidasEspeciales = leeVector(datosApartadoG3, DatosApartadoG3::PerdidasEspeciales);
    const VectorMiembros f4 = leeVector(datosApartadoF4, DatosApartadoF4::Rentas);
    const VectorMiembros f1 = leeVector(datosApartadoF1, DatosApartadoF1::Rentas);
    const VectorMiembros f3 = leeVector(datosApartadoF3, DatosApartadoF3::Rentas);
    const VectorMiembros f2 = leeVector(datosApartadoF2, DatosApartadoF2::Rentas);
    // Slot 0 receives the sum of slots 1 to 4, so the loop below can treat it like the others.
    double personales[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    for (int i = 1; i <= 4; ++i) {
        personales[i] = leeDouble(datosPersonales, P::otrasRentas(i));
        personales[0] += personales[i];
    }

    VectorMiembros reduccion;
    // Every slot, slot 0 included, is tested on its own net and other income; slot 0 is not the
    // sum of the members' reductions. The e3 amount and both kinds of losses lower the other
    // income.
    for (int i = 0; i < 5; ++i) {
        const double otras = c0[i] + netoD[i] + act[i] + netoB[i] - e3[i] + gananciasGenerales[i] + f4[i] + f1[i] +
                             f3[i] + f2[i] - perdidasGenerales[i] + gananciasEspeciales[i] - perdidasEspeciales[i] +
                             personales[i];
        reduccion[i] = reduccionBase(neto[i], otras);
    }

    // Increase for disabled workers: the last payer row of each member decides its key.
    unsigned char claves[6] = {0, 0, 0, 0, 0, 0};
    bool algunaClave = false;
    for (int r = 0; r < A::NumPagadores; ++r) {
        const std::size_t fila = filaPagador(r);
        const int codigo = leeByte(a, fila + A::PagadorCodigo);
        if (codigo == 0 || codigo > 5)
            continue;
        claves[codigo] = leeByte(a, fila + A::PagadorClaveMinusvalia);
        if (clavePresente(claves[codigo]))
            algunaClave = true;
    }
    if (algunaClave) {
        const double r0 = reduccion[0];
        bool hay[4] = {false, false, false, false};
        for (int j = 1; j <= 4; ++j) {
            // Slot j belongs to payer code j + 1, the same shift as in the erasing loop.
            const unsigned char clave = claves[j + 1];
            // With a reduction of 500000 and key '2' the result is 1125000, or the member's net if
            // that is lower.
            reduccion[j] = acota(reduccion[j] + factorClave(clave) * reduccion[j], neto[j]);
            if (clave >= '1' && clave <= '3')
                hay[clave - '0'] = true;
        }
        const double inc1 = hay[1] ? 0.75 * r0 : 0.0;
        const double inc2 = hay[2] ? 1.25 * r0 : 0.0;
        const double inc3 = hay[3] ? 1.75 * r0 : 0.0;
        // Slot 0 gets a single increase, the one for the highest key found among the members,
        // never a sum. With r0 at 500000 and keys '1' and '3' it adds 875000, giving 1375000
        // before the cap at neto[0].
        double incremento = inc1 > 0.0 ? inc1 : 0.0;
        if (inc3 > 0.0)
            incremento = inc3;
        else if (inc2 > 0.0)
            incremento = inc2;
        reduccion[0] = acota(r0 + incremento, neto[0]);
    }

    // Rounding waits until the increase is applied, so the factors work on unrounded amounts and
    // the stored reduction is the one subtracted below.
    for (double& s : reduccion.slot)
        s = Redondea(s);
    escribeVector(a, A::Reduccion, reduccion);

    VectorMiembros reducido;
    CombinaVectoresMiembros(reducido, {{&neto, 1.0}, {&reduccion, -1.0}});
    escribeVector(a, A::RendimientoNetoReducido, reducido);
    return 1;
}
