/*
 * Caps the deduction of F1 rows at an average tax rate times the part of the general base that the
 * row's income represents, once for the member's slot and once for slot 0, the declaration. Steps
 * 3 and 5 turn the amounts of F2, F3 and F4 into member vectors; step 2 does the capping. Step 2
 * reads those vectors back from the blocks, so its income sums reflect the current rows only if
 * steps 3 and 5 ran before it. Entradas carries the block pointers and income sums to tipoMedio
 * and parteBase, and results travel through the caller's blocks.
 */
#include <calc/bloquedatos100.h>
#include <calc/comun100.h>

namespace {

namespace F1 = DatosApartadoF1;

// Results of the bases and the liquidation that step 2 reads (left by the previous run).
constexpr std::size_t iSaldoGananciasGeneral = DatosApartadoI::SaldoGananciasGeneral;
// The leading i, j or l tells which block an offset belongs to; it has meaning only with that
// block's pointer in Entradas.
constexpr std::size_t iSaldoRentas = DatosApartadoI::SaldoRendimientos;
constexpr std::size_t iBaseGeneral = DatosApartadoI::BaseLiquidableGeneral;
constexpr std::size_t jBaseEspecial = DatosApartadoJ::BaseLiquidableEspecial;
constexpr std::size_t lCuotaEstatalGeneral = DatosApartadoL::CuotaEstatalGeneral;
constexpr std::size_t lCuotaAutonomicaGeneral = DatosApartadoL::CuotaAutonomicaGeneral;
constexpr std::size_t lCuotaIntegra = DatosApartadoL::CuotaIntegra;

// Spreads three amounts of the F3 record, all under one member code, into three vectors: the first
// stays in F3, the other two go to the liquidation. The Rentas vectors of F3 and F4 later feed the
// income sums of step 2.
void paso5(void* f3, void* f4, void* liquidacion)
{
    const int codigo = leeByte(f3, DatosApartadoF3::Codigo);
    VectorMiembros v;
    LlenaVectorMiembros(v, 5, {{codigo, leeDouble(f3, DatosApartadoF3::Importe1)}});
    escribeVector(f3, DatosApartadoF3::Rentas, v);
    LlenaVectorMiembros(v, 5, {{codigo, leeDouble(f3, DatosApartadoF3::Importe2)}});
    escribeVector(liquidacion, DatosLiquidacion::ImputacionF5, v);
    LlenaVectorMiembros(v, 5, {{codigo, leeDouble(f3, DatosApartadoF3::Importe3)}});
    escribeVector(liquidacion, DatosLiquidacion::ImputacionF5b, v);

    namespace F4 = DatosApartadoF4;
    for (int r = 0; r < F4::NumFilas; ++r) {
        const std::size_t f = F4::fila(r);
        // The copies must be written before the vector below is built, because it is gathered from
        // column Copia3, not from Importe3.
        escribeDouble(f4, f + F4::Copia1, leeDouble(f4, f + F4::Importe1));
        escribeDouble(f4, f + F4::Copia2, leeDouble(f4, f + F4::Importe2));
        escribeDouble(f4, f + F4::Copia3, leeDouble(f4, f + F4::Importe3));
    }
    escribeVector(f4, F4::Rentas, vectorDeFilas(f4, F4::fila(0), F4::NumFilas, F4::TamanoFila, F4::Copia3));
}

// Stores Importe1 minus Importe2 in each row and then gathers that column by member. The sign is
// kept: 500 and 800 give -300, and step 2 relies on seeing such losses.
void paso3(void* f2)
{
    namespace F2 = DatosApartadoF2;
    for (int r = 0; r < F2::NumFilas; ++r) {
        const std::size_t f = F2::fila(r);
        escribeDouble(f2, f + F2::Diferencia, leeDouble(f2, f + F2::Importe1) - leeDouble(f2, f + F2::Importe2));
    }
    escribeVector(f2, F2::Rentas, vectorDeFilas(f2, F2::fila(0), F2::NumFilas, F2::TamanoFila, F2::Diferencia));
}

// The pointers are borrowed from the caller, and both vectors must be filled for all five slots
// before the first row is processed.
struct Entradas {
    void* f1;
    const void* i;
    const void* j;
    const void* l;
    const void* liquidacion;
    VectorMiembros suma;     // income sum of each slot
    VectorMiembros divisor;  // the same with the E5 and F2 results as they are
};

// Average rate of slot k (a fraction, four decimals); false when it is 0 by the base tests,
// in which case no share is worked out either.
bool tipoMedio(const Entradas& e, int k, double& tipo)
{
    tipo = 0.0;
    const std::size_t s = slotVector(0, k);
    const double base = leeDouble(e.i, iBaseGeneral + s);
    const double cuotaIntegra = leeDouble(e.l, lCuotaIntegra + s);
    // These tests also protect the divisions below: base and cuotaIntegra both end up as divisors.
    if (base <= 0.0 || cuotaIntegra == 0.0 ||
        leeDouble(e.i, iSaldoRentas + s) + leeDouble(e.i, iSaldoGananciasGeneral + s) == 0.0)
        return false;
    namespace L = DatosLiquidacion;
    const double q =
        leeDouble(e.liquidacion, L::CuotaLiquida + s) - leeDouble(e.liquidacion, L::TotalDeduccionesAplicadas + s) -
        leeDouble(e.liquidacion, L::DeduccionAlquiler + s) - leeDouble(e.liquidacion, L::CompensacionVivienda + s);
    // A negative remainder gives no rate and no share. A remainder of exactly 0 passes, so the row
    // still gets its base share, with a rate and a limit of 0.
    if (q < 0.0)
        return false;
    if (leeDouble(e.j, jBaseEspecial + s) == 0.0) {
        tipo = Trunc(q / base, 4);
    } else {
        const double cuotaGeneral =
            leeDouble(e.l, lCuotaAutonomicaGeneral + s) + leeDouble(e.l, lCuotaEstatalGeneral + s);
        // With a special base present, only the general part of the quota counts. For cuotaGeneral
        // 3000, q 3600, cuotaIntegra 4000 and base 20000 the rate is 3000 * 3600 / 4000 / 20000 =
        // 0.135.
        tipo = Trunc(cuotaGeneral * q / cuotaIntegra / base, 4);
        if (tipo < 0.0)
            tipo = 0.0;
    }
    return true;
}

// Share of the general base of slot k that the row's income represents.
double parteBase(const Entradas& e, int k, double renta)
{
    if (e.suma[k] <= 0.0)
        return 0.0;
    const double base = leeDouble(e.i, slotVector(iBaseGeneral, k));
    // Losses of E5 or F2 shrink the divisor and so raise the row's share, which reaches the whole
    // base once the divisor is no larger than the row's income. A divisor of 0 or below (the
    // losses outweigh all the other income) therefore leaves the whole base to the row, not an
    // infinite or negative share that would turn the limit of its deduction negative.
    if (e.divisor[k] <= 0.0)
        return base;
    // Income 3000 on a base of 20000 with divisor 25000 gives 2400. If losses cut the divisor to
    // 2500, the quotient is 24000 and the cap brings it back to 20000.
    double h = Redondea(renta * base / e.divisor[k]);
    if (h > base)
        h = base;
    if (h < 0.0)
        h = 0.0;
    return h;
}

}  // namespace

// Runs one step and returns 1 whatever happens; a step other than 2, 3 or 5 changes nothing.
extern "C" LIQUIDOR_API int Calculos100F(void* datosApartadoC, void* datosApartadoF1, void* datosApartadoF2,
                                         void* datosApartadoF3, void* datosApartadoF4, void* datosApartadoA,
                                         void* datosApartadoB, void* datosApartadoD, void* datosApartadoE1,
                                         void* datosApartadoE2, void* datosApartadoE3, void* datosApartadoE4,
                                         void* datosApartadoE5, void* datosApartadoI, void* /*datosApartadoG3*/,
                                         void* datosLiquidacion, void* datosApartadoL, void* datosApartadoJ, int paso)
{
    if (paso == 3) {
        paso3(datosApartadoF2);
        return 1;
    }
    if (paso == 5) {
        paso5(datosApartadoF3, datosApartadoF4, datosLiquidacion);
        return 1;
    }
    if (paso != 2)
        return 1;

    void* f1 = datosApartadoF1;
    // The results are cleared first because rows skipped further down never write them and would
    // otherwise keep those of an earlier run.
    for (int r = 0; r < F1::NumFilas; ++r) {
        const std::size_t f = F1::fila(r);
        for (std::size_t off :
             {F1::TipoMiembro, F1::BaseMiembro, F1::LimiteMiembro, F1::TipoDeclaracion, F1::BaseDeclaracion,
              F1::LimiteDeclaracion, F1::TrasladoDeclaracion, F1::TrasladoMiembro})
            escribeDouble(f1, f + off, 0.0);
    }
    const VectorMiembros s0 = elevaVector(vectorDeFilas(f1, F1::fila(0), F1::NumFilas, F1::TamanoFila, F1::Renta));
    const VectorMiembros a = elevaVector(leeVector(datosApartadoA, DatosApartadoA::RendimientoNetoReducido));
    const VectorMiembros b = elevaVector(leeVector(datosApartadoB, DatosApartadoB::RendimientoNetoReducido));
    const VectorMiembros c = elevaVector(leeVector(datosApartadoC, DatosApartadoC::RentaImputada));
    const VectorMiembros d = elevaVector(leeVector(datosApartadoD, DatosApartadoD::RendimientoNetoReducido));
    const VectorMiembros e1 = elevaVector(leeVector(datosApartadoE1, DatosApartadoE12::Resultados));
    const VectorMiembros e2 = elevaVector(leeVector(datosApartadoE2, DatosApartadoE12::Resultados));
    const VectorMiembros e4 = elevaVector(leeVector(datosApartadoE4, DatosApartadoE4::Resultados));
    // E5 and F2 are kept in two forms: through elevaVector for `suma`, and as read for `divisor`.
    const VectorMiembros e5Tal = leeVector(datosApartadoE5, DatosApartadoE5::Resultados);
    const VectorMiembros f2Tal = leeVector(datosApartadoF2, DatosApartadoF2::Rentas);
    const VectorMiembros e5 = elevaVector(e5Tal);
    const VectorMiembros f2 = elevaVector(f2Tal);
    const VectorMiembros e3 = leeVector(datosApartadoE3, DatosApartadoE3::Total);
    const VectorMiembros f3 = leeVector(datosApartadoF3, DatosApartadoF3::Rentas);
    const VectorMiembros f4 = leeVector(datosApartadoF4, DatosApartadoF4::Rentas);
    const VectorMiembros i0 = leeVector(datosApartadoI, iSaldoGananciasGeneral);
    escribeVector(datosLiquidacion, DatosLiquidacion::ImputacionF2b, VectorMiembros{});

    Entradas e{f1, datosApartadoI, datosApartadoJ, datosApartadoL, datosLiquidacion, {}, {}};
    for (int k = 0; k < 5; ++k) {
        const double comun = f3[k] + i0[k] + f4[k] + s0[k] + a[k] + b[k] + c[k] + d[k] + e1[k] + e2[k] + e4[k];
        e.suma[k] = comun + e5[k] + f2[k] - e3[k];
        e.divisor[k] = comun + e5Tal[k] + f2Tal[k] - e3[k];
    }

    VectorMiembros traslados;
    double deducibleDeclaracion = 0.0;
    for (int r = 0; r < F1::NumFilas; ++r) {
        const std::size_t f = F1::fila(r);
        escribeDouble(f1, f + F1::CopiaImporte, leeDouble(f1, f + F1::Importe));
        const double ded1 = leeDouble(f1, f + F1::Deducible1);
        const double ded2 = leeDouble(f1, f + F1::Deducible2);
        escribeDouble(f1, f + F1::CopiaDeducible1, ded1);
        escribeDouble(f1, f + F1::CopiaDeducible2, ded2);
        // Both deductibles start at the full amount and are lowered further down only if the limit
        // applies.
        escribeDouble(f1, f + F1::DeducibleDeclaracion, ded1 + ded2);
        escribeDouble(f1, f + F1::DeducibleMiembro, ded1 + ded2);

        const char clase = leeChar(f1, f + F1::Clase);
        const char marca = leeChar(f1, f + F1::Marca);
        // Class 1 is accepted with any mark, classes 2 and 3 only when the mark is empty.
        const bool claseValida = clase == '1' || ((clase == '2' || clase == '3') && (marca == '\0' || marca == ' '));
        const double renta = leeDouble(f1, f + F1::Renta);
        const int codigo = leeByte(f1, f + F1::Codigo);
        // Skipped rows are not limited: their full deductible still enters the declaration total
        // here and the member vector after the loop. Writing the test as !(renta > 0.0) also
        // rejects a NaN. The code check keeps codigo - 1 within the five slots.
        if (!claseValida || !(renta > 0.0) || codigo < 1 || codigo > 5) {
            deducibleDeclaracion += leeDouble(f1, f + F1::DeducibleDeclaracion);
            continue;
        }
        const int m = codigo - 1;

        double r0 = 0.0;
        double rm = 0.0;
        // tipoMedio has to run first, since it fills the rate and decides whether there is a share
        // at all.
        const double h0 = tipoMedio(e, 0, r0) ? parteBase(e, 0, renta) : 0.0;
        const double hm = tipoMedio(e, m, rm) ? parteBase(e, m, renta) : 0.0;
        escribeDouble(f1, f + F1::BaseMiembro, hm);
        escribeDouble(f1, f + F1::BaseDeclaracion, h0);
        escribeDouble(f1, f + F1::TipoMiembro, Trunc(rm * 100.0, 2));
        escribeDouble(f1, f + F1::TipoDeclaracion, Trunc(r0 * 100.0, 2));
        // The limits use the rate as a fraction, not the percentage stored above: 2400 * 0.135 =
        // 324.
        const double limiteMiembro = hm * rm;
        const double limiteDeclaracion = h0 * r0;
        escribeDouble(f1, f + F1::LimiteMiembro, limiteMiembro);
        escribeDouble(f1, f + F1::LimiteDeclaracion, limiteDeclaracion);

        const double umbral = leeDouble(f1, f + F1::Umbral);
        double trasladable = leeDouble(f1, f + F1::ImporteTrasladable);
        if (trasladable < 0.0)
            trasladable = 0.0;
        // The cut needs both conditions. With limit 324, threshold 400 and deductible 500, the
        // deductible drops to 324 and the row's ImporteTrasladable is carried; with threshold 300
        // the 500 stays.
        if (limiteMiembro < umbral && leeDouble(f1, f + F1::DeducibleMiembro) > limiteMiembro) {
            escribeDouble(f1, f + F1::DeducibleMiembro, limiteMiembro);
            escribeDouble(f1, f + F1::TrasladoMiembro, trasladable);
            traslados[m] += trasladable;
        }
        if (limiteDeclaracion < umbral && leeDouble(f1, f + F1::DeducibleDeclaracion) > limiteDeclaracion) {
            escribeDouble(f1, f + F1::DeducibleDeclaracion, limiteDeclaracion);
            escribeDouble(f1, f + F1::TrasladoDeclaracion, trasladable);
            traslados[0] += trasladable;
        }
        deducibleDeclaracion += leeDouble(f1, f + F1::DeducibleDeclaracion);
    }
    escribeVector(datosLiquidacion, DatosLiquidacion::ImputacionF2b, traslados);

    escribeVector(f1, F1::Rentas, vectorDeFilas(f1, F1::fila(0), F1::NumFilas, F1::TamanoFila, F1::Renta));
    VectorMiembros deducible = vectorDeFilas(f1, F1::fila(0), F1::NumFilas, F1::TamanoFila, F1::DeducibleMiembro);
    // Slot 0 takes the total worked out with the declaration limits, in place of the value
    // gathered from the member-limited column.
    deducible[0] = deducibleDeclaracion;
    escribeVector(datosLiquidacion, DatosLiquidacion::ImputacionF2a, deducible);
    return 1;
}
