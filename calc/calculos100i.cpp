#include <calc/bloquedatos100.h>
#include <calc/comun.h>
#include <calc/operacionesmiembros.h>

#include <algorithm>

// Base reductions and the general taxable base (record DatosApartadoI).

namespace {

namespace DI = DatosApartadoI;
namespace E12 = DatosApartadoE12;
namespace E4 = DatosApartadoE4;
namespace E5 = DatosApartadoE5;
namespace F1 = DatosApartadoF1;
namespace P = DatosPersonales;

// Used twice: it caps each member's own limited contributions, and it is the joint ceiling for
// those together with the later reduction in reduceAportante.
constexpr double kTopeAportaciones = 2500000.0;
constexpr double kTopeAportacionesEmpresa = 1200000.0;
constexpr double kTopeCuotasColegio = 50000.0;
constexpr double kUmbralRendimientosConyuge = 1200000.0;

VectorMiembros vec(const void* rec, std::size_t off) { return leeVector(rec, off); }

void paso1(void* I, const void* A, const void* B, const void* C, const void* D, const void* H, const void* E1,
           const void* E2, const void* E3, const void* E4, const void* E5, const void* F1, const void* F2,
           const void* F3, const void* F4, const void* G3)
{
    VectorMiembros saldo = vec(A, DatosApartadoA::RendimientoNetoReducido);
    const VectorMiembros sumandos[] = {vec(B, DatosApartadoB::RendimientoNetoReducido),
                                       vec(C, DatosApartadoC::RentaImputada),
                                       vec(D, DatosApartadoD::RendimientoNetoReducido),
                                       vec(E1, E12::Resultados),
                                       vec(E2, E12::Resultados),
                                       vec(E3, DatosApartadoE3::Total),
                                       vec(E4, E4::Resultados),
                                       vec(E5, E5::Resultados),
                                       vec(F1, F1::Rentas),
                                       vec(F2, DatosApartadoF2::Rentas),
                                       vec(F3, DatosApartadoF3::Rentas),
                                       vec(F4, DatosApartadoF4::Rentas)};
    // Matched by position with sumandos, so a new summand also needs its sign here and a larger
    // loop bound. The -1 belongs to the E3 total, the only one subtracted.
    const double signos[] = {1, 1, 1, 1, 1, -1, 1, 1, 1, 1, 1, 1};
    for (std::size_t i = 0; i < 12; ++i)
        for (int s = 0; s < 5; ++s)
            saldo[s] += signos[i] * sumandos[i][s];

    const VectorMiembros ganancias = vec(I, DI::SaldoGananciasGeneral);
    VectorMiembros perdidas;
    om::sumaFilas(perdidas, I, DI::FilasPerdidas, 2, FilaMiembro::Importe);
    // Keeps the uncapped losses, because the loop below lowers perdidas to what the gains can
    // absorb.
    const VectorMiembros p0 = perdidas;
    VectorMiembros negativos;
    om::sumaFilas(negativos, I, DI::FilasNegativos, 2, FilaMiembro::Importe);
    VectorMiembros sobrantes = p0;
    VectorMiembros saldoNegativo;
    const VectorMiembros g3 = vec(G3, DatosApartadoG3::SaldoNegativoGeneral);

    for (int s = 0; s < 5; ++s) {
        // Losses go first against the gains of the same slot, and only the rest may touch other
        // income. Gains of 300 and losses of 500 use 300 here and leave 200 in sobrantes.
        if (perdidas[s] < ganancias[s]) {
            sobrantes[s] = 0.0;
        } else {
            perdidas[s] = ganancias[s];
            sobrantes[s] = p0[s] - ganancias[s];
        }
        // Without positive income there is nothing to offset against, so the three offsets are
        // zero and a negative saldo passes unchanged into the base.
        if (saldo[s] <= 0.0) {
            negativos[s] = 0.0;
            sobrantes[s] = 0.0;
            saldoNegativo[s] = 0.0;
            continue;
        }
        // This tenth of the income is one limit shared by sobrantes and saldoNegativo. With income
        // 1000, negativos 300, sobrantes 60 and a G3 balance of 80, sobrantes takes 60 and
        // saldoNegativo only the remaining 40.
        const double diezPorCiento = saldo[s] * 0.1;
        negativos[s] = std::min(negativos[s], saldo[s]);
        sobrantes[s] = std::min(sobrantes[s], diezPorCiento);
        // negativos is served first and may use up the whole income, so sobrantes is also held to
        // what is left; this keeps the offsets from turning a positive saldo negative.
        sobrantes[s] = std::min(sobrantes[s], saldo[s] - negativos[s]);
        if (g3[s] <= 0.0)
            saldoNegativo[s] = 0.0;
        else
            saldoNegativo[s] = std::min({g3[s], diezPorCiento - sobrantes[s], saldo[s] - negativos[s] - sobrantes[s]});
    }

    VectorMiembros base;
    for (int s = 0; s < 5; ++s)
        base[s] = ganancias[s] - perdidas[s] + saldo[s] - negativos[s] - sobrantes[s] - saldoNegativo[s];
    VectorMiembros minimo = vec(H, DatosApartadoH::MinimoTotal);
    // The cap comes before the floor: a base of -100 first pulls the allowance down to -100 and
    // the floor then makes it 0. In the reverse order a negative allowance would remain.
    om::tope(minimo, base);
    om::suelo(minimo);

    escribeVector(I, DI::PerdidasCompensadas, perdidas);
    escribeVector(I, DI::SaldoRendimientos, saldo);
    escribeVector(I, DI::NegativosCompensados, negativos);
    escribeVector(I, DI::PerdidasSobreRendimientos, sobrantes);
    escribeVector(I, DI::SaldoNegativoCompensado, saldoNegativo);
    escribeVector(I, DI::BaseAntesMinimo, base);
    // Calculos100J subtracts this from the H total to find the allowance still free for the
    // special base.
    escribeVector(I, DI::MinimoAplicado, minimo);
    escribeVector(I, DI::BaseMenosMinimo, om::resta(base, minimo));
}

// Reduction of the contribution rows for one member (slot 1 declarant, 2 spouse).
struct Aportante {
    int slot;
    double tipo;           // share of the income that limits the reduction
    double cuantiaMaxima;  // DameCuantiaMaximaPlanPensiones of the birth year
    double p;              // capped contributions of the capped rows
    double limitadas;      // slot 1 or 2 of the capped contributions
    // Sum of AportacionImporte1 over the member's rows; it uses up the limit first.
    double m;
    // Sum of AportacionImporte2 and AportacionImporte3 over the same rows; it gets the room that m
    // leaves.
    double n;
};

// Finds the reduction allowed by the income t and the part of n that found no room. With a limit
// of 1000000, p at 0, m of 600000 and n of 700000, the reduction is 1000000, of which 400000 comes
// from n, and 300000 is left as not reduced.
void reduceAportante(const Aportante& a, double t, double& reduccion, double& noReducido)
{
    double limite = Redondea(t * a.tipo);
    // Negative income gives no room, rather than a negative limit.
    if (limite < 0.0)
        limite = 0.0;
    if (limite > a.cuantiaMaxima)
        limite = a.cuantiaMaxima;
    // Capped contributions above the joint ceiling turn the room negative: the reduction then
    // gives back what they took beyond it, so that the two together stay within the ceiling.
    if (a.p > 0.0)
        limite = std::min(limite, kTopeAportaciones - a.limitadas);
    // With 3700000 already taken as capped contributions, the limit is 2500000 - 3700000 =
    // -1200000 and so is the reduction; together they make 2500000. A floor at zero here would
    // break that.
    reduccion = std::min(a.m + a.n, limite);
    // The part of n used by the reduction, which is zero when m alone fills the limit.
    double d = reduccion - a.m;
    if (d < 0.0)
        d = 0.0;
    noReducido = a.n - d;
    if (a.p > 0.0)
        noReducido = std::min(noReducido, kTopeAportaciones - a.limitadas - d);
    if (noReducido < 0.0)
        noReducido = 0.0;
}

void paso2(void* I, const void* A, const void* E1, const void* E2, const void* E3, const void* E4, const void* E5,
           const void* F1, const void* DP)
{
    // 1. Capped contributions.
    double pd = 0.0, ps = 0.0, qd = 0.0, qs = 0.0;
    for (std::size_t fila : DI::FilasLimitadas) {
        const double suma = leeDouble(I, fila + DI::LimitadaImporte1) + leeDouble(I, fila + DI::LimitadaImporte2);
        const double empresa = leeDouble(I, fila + DI::LimitadaEmpresa);
        escribeDouble(I, fila + DI::LimitadaSuma, suma);
        escribeDouble(I, fila + DI::LimitadaCopiaEmpresa, empresa);
        // The first byte of the row is the member code: 2 feeds slot 1 and 3 feeds slot 2. Rows
        // with other codes get their sums written but enter no total.
        const unsigned char codigo = leeByte(I, fila);
        if (codigo == 2) {
            pd += suma;
            qd += empresa;
        } else if (codigo == 3) {
            ps += suma;
            qs += empresa;
        }
    }
    // The caps apply to the member's total over all rows, and the company's share has a separate,
    // lower one, so a member can reach 3700000.
    pd = std::min(pd, kTopeAportaciones);
    ps = std::min(ps, kTopeAportaciones);
    qd = std::min(qd, kTopeAportacionesEmpresa);
    qs = std::min(qs, kTopeAportacionesEmpresa);
    VectorMiembros limitadas;
    limitadas[1] = pd + qd;
    limitadas[2] = ps + qs;
    limitadas[0] = limitadas[2] + limitadas[1];
    escribeVector(I, DI::AportacionesLimitadas, limitadas);

    // 2. Work income with the shared cap of the association and defence dues.
    const VectorMiembros colegios = vec(A, DatosApartadoA::CuotasColegios);
    const VectorMiembros defensa = vec(A, DatosApartadoA::DefensaJuridica);
    const VectorMiembros netoTrabajo = vec(A, DatosApartadoA::RendimientoNeto);
    // The cap is shared by the members, so the totals cover slots 1 to 4; slot 0 is left out of
    // them.
    double sa = 0.0, sb = 0.0;
    for (int s = 1; s < 5; ++s) {
        sa += colegios[s];
        sb += defensa[s];
    }
    VectorMiembros w;
    for (int s = 0; s < 5; ++s) {
        double ua = 0.0, ub = 0.0;
        if (s > 0) {
            // Above the cap each member keeps a proportional part: dues of 60000 and 40000 total
            // 100000 and shrink to 30000 and 20000. The line for w then adds back only the excess,
            // 30000 and 20000.
            ua = sa > kTopeCuotasColegio ? colegios[s] * kTopeCuotasColegio / sa : colegios[s];
            ub = sb > kTopeCuotasColegio ? defensa[s] * kTopeCuotasColegio / sb : defensa[s];
        }
        w[s] = netoTrabajo[s] - ua - ub + colegios[s] + defensa[s];
    }

    // 3. Business income.
    VectorMiembros y;
    for (const void* e : {E1, E2}) {
        sumaFilas(y, e, E12::Actividades, E12::NumActividades, E12::TamanoActividad, E12::RendimientoNeto);
        sumaFilas(y, e, E12::FilasCortas, E12::NumActividades, E12::TamanoFilaCorta, E12::CortaIngresos);
    }
    for (int r = 0; r < E4::NumFilas; ++r) {
        // The parameter E4 is the record, while E4 before :: is the namespace alias, since that
        // lookup ignores variables. The same holds for E5, F1 and E12's neighbours in this step.
        const std::size_t fila = E4::fila(r);
        SumaMiembro(y, 5, leeByte(E4, fila + E4::Codigo), leeDouble(E4, fila + E4::RendimientoPropio));
        SumaMiembro(y, 5, leeByte(E4, fila + E4::Codigo), leeDouble(E4, fila + E4::EntidadRendimiento));
    }
    for (int r = 0; r < E5::NumFilas; ++r) {
        const std::size_t fila = E5::fila(r);
        SumaMiembro(y, 5, leeByte(E5, fila + E5::Codigo), leeDouble(E5, fila + E5::RendimientoPropio));
        SumaMiembro(y, 5, leeByte(E5, fila + E5::Codigo), leeDouble(E5, fila + E5::EntidadRendimiento));
    }

    // 4. Imputed income of the declarant and the spouse.
    VectorMiembros z;
    for (int r = 0; r < F1::NumFilas; ++r) {
        const std::size_t fila = F1::fila(r);
        const char clase = leeChar(F1, fila + F1::Clase);
        // Only classes '2' and '3' count, and only when the row's mark agrees with its member
        // code, so just slots 1 and 2 can receive an amount.
        if (clase != '2' && clase != '3')
            continue;
        const unsigned char codigo = leeByte(F1, fila + F1::Codigo);
        if (codigo == 2 && leeByte(F1, fila + F1::MarcaDeclarante) == 1)
            z[1] += leeDouble(F1, fila + F1::Renta);
        else if (codigo == 3 && leeByte(F1, fila + F1::MarcaConyuge) == 1)
            z[2] += leeDouble(F1, fila + F1::Renta);
    }

    // 5. The row at 640, only while the other spouse's income stays low.
    const VectorMiembros e3 = vec(E3, DatosApartadoE3::Total);
    VectorMiembros r;
    om::sumaFilas(r, I, &DI::Fila640, 1, FilaMiembro::Importe);
    VectorMiembros t;
    // E3 is subtracted, as in step 1. This income decides the row at 640 and also limits the first
    // pass over the contributions.
    for (int s = 0; s < 5; ++s)
        t[s] = y[s] + w[s] + z[s] - e3[s];
    // A spouse keeps the row only with positive income of their own and the other's below 1200000.
    // With 3000000 and 500000, the first keeps it and the second loses it.
    if (t[1] <= 0.0 || t[2] >= kUmbralRendimientosConyuge)
        r[1] = 0.0;
    if (t[2] <= 0.0 || t[1] >= kUmbralRendimientosConyuge)
        r[2] = 0.0;
    VectorMiembros reduccion640;
    // The joint slot is added after the tests, so it holds only what survived them.
    reduccion640[0] = r[2] + r[1];
    reduccion640[1] = r[1];
    reduccion640[2] = r[2];
    escribeVector(I, DI::ReduccionFila640, reduccion640);

    // 6. Contribution rows.
    double md = 0.0, ms = 0.0, nd = 0.0, ns = 0.0;
    for (std::size_t fila : DI::FilasAportaciones) {
        const double m = leeDouble(I, fila + DI::AportacionImporte1);
        const double n = leeDouble(I, fila + DI::AportacionImporte2) + leeDouble(I, fila + DI::AportacionImporte3);
        escribeDouble(I, fila + DI::AportacionCopia, m);
        escribeDouble(I, fila + DI::AportacionSuma, n);
        const unsigned char codigo = leeByte(I, fila);
        if (codigo == 2) {
            md += m;
            nd += n;
        } else if (codigo == 3) {
            ms += m;
            ns += n;
        }
    }

    // 7-10. Limits by income and age, first with W, then with the net work income.
    const int anioD = om::enteroDeTexto(DP, P::AnioNacimientoDeclarante, AnchoAnio);
    const int anioS = om::enteroDeTexto(DP, P::AnioNacimientoConyuge, AnchoAnio);
    // The birth year sets both the share of income, 40 percent up to 1948 and 25 percent after,
    // and the maximum amount.
    const Aportante declarante{
        1, anioD <= 1948 ? 0.40 : 0.25, DameCuantiaMaximaPlanPensiones(anioD), pd, limitadas[1], md, nd};
    const Aportante conyuge{2, anioS <= 1948 ? 0.40 : 0.25, DameCuantiaMaximaPlanPensiones(anioS), ps, limitadas[2], ms,
                            ns};
    VectorMiembros reduccion;
    VectorMiembros noReducido;
    for (const Aportante* a : {&declarante, &conyuge})
        reduceAportante(*a, t[a->slot], reduccion[a->slot], noReducido[a->slot]);
    // The joint slot is summed between the two passes, so it keeps the figures based on w, while
    // slots 1 and 2 are overwritten below. Moving this sum would change the joint base.
    reduccion[0] = reduccion[2] + reduccion[1];
    noReducido[0] = noReducido[2] + noReducido[1];

    for (const Aportante* a : {&declarante, &conyuge}) {
        const int s = a->slot;
        // Same income as t but with the plain net work income, without the excess dues added back.
        // If that excess is 30000, a 25 percent share lowers the limit by 7500.
        const double t2 = y[s] + netoTrabajo[s] + z[s] - e3[s];
        reduceAportante(*a, t2, reduccion[s], noReducido[s]);
    }
    escribeVector(I, DI::ReduccionAportaciones, reduccion);
    escribeVector(I, DI::NoReducido, noReducido);

    // 11-13. Other reductions and the general taxable base.
    VectorMiembros otras;
    om::sumaFilas(otras, I, DI::FilasOtras, 2, DI::OtraImporte);
    escribeVector(I, DI::OtrasReducciones, otras);
    const VectorMiembros baseMenosMinimo = vec(I, DI::BaseMenosMinimo);
    VectorMiembros base;
    for (int s = 0; s < 5; ++s)
        base[s] = baseMenosMinimo[s] - reduccion[s] - reduccion640[s] - limitadas[s] - otras[s];
    escribeVector(I, DI::BaseTrasReducciones, base);

    VectorMiembros primera;
    om::sumaFilas(primera, I, DI::FilasPrimera, 2, FilaMiembro::Importe);
    VectorMiembros segunda;
    om::sumaFilas(segunda, I, DI::FilasSegunda, 2, FilaMiembro::Importe);
    for (int s = 0; s < 5; ++s) {
        // The first reduction cannot exceed the base and the second only takes what remains: a
        // base of 100 with 80 and 50 gives 80 and 20. On a negative base both end at 0 and the
        // base stays negative.
        primera[s] = std::min(primera[s], base[s]);
        if (primera[s] < 0.0)
            primera[s] = 0.0;
        segunda[s] = std::min(segunda[s], base[s] - primera[s]);
    }
    om::suelo(segunda);
    escribeVector(I, DI::PrimeraReduccion, primera);
    escribeVector(I, DI::SegundaReduccion, segunda);
    VectorMiembros liquidable;
    for (int s = 0; s < 5; ++s)
        liquidable[s] = base[s] - primera[s] - segunda[s];
    escribeVector(I, DI::BaseLiquidableGeneral, liquidable);
}

}  // namespace

extern "C" LIQUIDOR_API int Calculos100I(void* datosApartadoI, void* datosApartadoA, void* datosApartadoB,
                                         void* datosApartadoC, void* datosApartadoD, void* datosApartadoH,
                                         void* datosApartadoE1, void* datosApartadoE2, void* datosApartadoE3,
                                         void* datosApartadoE4, void* datosApartadoE5, void* datosApartadoF1,
                                         void* datosApartadoF2, void* datosApartadoF3, void* datosApartadoF4,
                                         void* datosApartadoG3, void* /*datosApartadoK*/, void* datosPersonales,
                                         int paso)
{
    // Any other step leaves the record untouched and still returns 1.
    if (paso == 1)
        paso1(datosApartadoI, datosApartadoA, datosApartadoB, datosApartadoC, datosApartadoD, datosApartadoH,
              datosApartadoE1, datosApartadoE2, datosApartadoE3, datosApartadoE4, datosApartadoE5, datosApartadoF1,
              datosApartadoF2, datosApartadoF3, datosApartadoF4, datosApartadoG3);
    else if (paso == 2)
        paso2(datosApartadoI, datosApartadoA, datosApartadoE1, datosApartadoE2, datosApartadoE3, datosApartadoE4,
              datosApartadoE5, datosApartadoF1, datosPersonales);
    return 1;
}
