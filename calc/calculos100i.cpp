#include <calc/comun.h>
#include <calc/operacionesmiembros.h>

#include <algorithm>

// Base reductions and the general taxable base (record DatosApartadoI).

namespace {

// DatosApartadoI
constexpr std::size_t kGananciasPositivas = 0;
constexpr std::size_t kPerdidasCompensadas = 40;
constexpr std::size_t kSaldoRendimientos = 80;
constexpr std::size_t kFilasPerdidas[] = {120, 136};
constexpr std::size_t kNegativosCompensados = 152;
constexpr std::size_t kFilasNegativos[] = {192, 208};
constexpr std::size_t kPerdidasSobreRendimientos = 224;
constexpr std::size_t kSaldoNegativoCompensado = 264;
constexpr std::size_t kBaseAntesMinimo = 304;
constexpr std::size_t kMinimoAplicado = 344;
constexpr std::size_t kBaseMenosMinimo = 384;
constexpr std::size_t kFilasAportaciones[] = {424, 472};
constexpr std::size_t kReduccionAportaciones = 520;
constexpr std::size_t kNoReducido = 560;
constexpr std::size_t kReduccionFila640 = 600;
constexpr std::size_t kFila640 = 640;
constexpr std::size_t kFilasLimitadas[] = {656, 728};
constexpr std::size_t kAportacionesLimitadas = 800;
constexpr std::size_t kFilasOtras[] = {880, 920};
constexpr std::size_t kOtrasReducciones = 960;
constexpr std::size_t kBaseTrasReducciones = 1000;
constexpr std::size_t kPrimeraReduccion = 1040;
constexpr std::size_t kFilasPrimera[] = {1080, 1096};
constexpr std::size_t kSegundaReduccion = 1112;
constexpr std::size_t kFilasSegunda[] = {1152, 1168};
constexpr std::size_t kBaseLiquidableGeneral = 1184;

constexpr double kTopeAportaciones = 2500000.0;
constexpr double kTopeAportacionesEmpresa = 1200000.0;
constexpr double kTopeCuotasColegio = 50000.0;
constexpr double kUmbralRendimientosConyuge = 1200000.0;

VectorMiembros vec(const void* rec, std::size_t off) { return leeVector(rec, off); }

void paso1(void* I, const void* A, const void* B, const void* C, const void* D, const void* H, const void* E1,
           const void* E2, const void* E3, const void* E4, const void* E5, const void* F1, const void* F2,
           const void* F3, const void* F4, const void* G3)
{
    VectorMiembros saldo = vec(A, 1224);
    const VectorMiembros sumandos[] = {vec(B, 1864),  vec(C, 0),    vec(D, 872),   vec(E1, 1440),
                                       vec(E2, 1440), vec(E3, 168), vec(E4, 6176), vec(E5, 8328),
                                       vec(F1, 696),  vec(F2, 168), vec(F3, 56),   vec(F4, 240)};
    const double signos[] = {1, 1, 1, 1, 1, -1, 1, 1, 1, 1, 1, 1};
    for (std::size_t i = 0; i < 12; ++i)
        for (int s = 0; s < 5; ++s)
            saldo[s] += signos[i] * sumandos[i][s];

    const VectorMiembros ganancias = vec(I, kGananciasPositivas);
    VectorMiembros perdidas;
    om::sumaFilas(perdidas, I, kFilasPerdidas, 2, 8);
    const VectorMiembros p0 = perdidas;
    VectorMiembros negativos;
    om::sumaFilas(negativos, I, kFilasNegativos, 2, 8);
    VectorMiembros sobrantes = p0;
    VectorMiembros saldoNegativo;
    const VectorMiembros g3 = vec(G3, 80);

    for (int s = 0; s < 5; ++s) {
        if (perdidas[s] < ganancias[s]) {
            sobrantes[s] = 0.0;
        } else {
            perdidas[s] = ganancias[s];
            sobrantes[s] = p0[s] - ganancias[s];
        }
        if (saldo[s] <= 0.0) {
            negativos[s] = 0.0;
            sobrantes[s] = 0.0;
            saldoNegativo[s] = 0.0;
            continue;
        }
        const double diezPorCiento = saldo[s] * 0.1;
        negativos[s] = std::min(negativos[s], saldo[s]);
        sobrantes[s] = std::min(sobrantes[s], diezPorCiento);
        sobrantes[s] = std::min(sobrantes[s], saldo[s] - negativos[s]);
        if (g3[s] <= 0.0)
            saldoNegativo[s] = 0.0;
        else
            saldoNegativo[s] = std::min({g3[s], diezPorCiento - sobrantes[s], saldo[s] - negativos[s] - sobrantes[s]});
    }

    VectorMiembros base;
    for (int s = 0; s < 5; ++s)
        base[s] = ganancias[s] - perdidas[s] + saldo[s] - negativos[s] - sobrantes[s] - saldoNegativo[s];
    VectorMiembros minimo = vec(H, 120);
    om::tope(minimo, base);
    om::suelo(minimo);

    escribeVector(I, kPerdidasCompensadas, perdidas);
    escribeVector(I, kSaldoRendimientos, saldo);
    escribeVector(I, kNegativosCompensados, negativos);
    escribeVector(I, kPerdidasSobreRendimientos, sobrantes);
    escribeVector(I, kSaldoNegativoCompensado, saldoNegativo);
    escribeVector(I, kBaseAntesMinimo, base);
    escribeVector(I, kMinimoAplicado, minimo);
    escribeVector(I, kBaseMenosMinimo, om::resta(base, minimo));
}

// Reduction of the contribution rows for one member (slot 1 declarant, 2 spouse).
struct Aportante {
    int slot;
    double tipo;           // share of the income that limits the reduction
    double cuantiaMaxima;  // DameCuantiaMaximaPlanPensiones of the birth year
    double p;              // capped contributions of the rows at 656 and 728
    double limitadas;      // +808 or +816
    double m;
    double n;
};

void reduceAportante(const Aportante& a, double t, double& reduccion, double& noReducido)
{
    double limite = Redondea(t * a.tipo);
    if (limite < 0.0)
        limite = 0.0;
    if (limite > a.cuantiaMaxima)
        limite = a.cuantiaMaxima;
    if (a.p > 0.0)
        limite = std::min(limite, kTopeAportaciones - a.limitadas);
    // Capped contributions above the joint ceiling leave no room, never a negative reduction.
    if (limite < 0.0)
        limite = 0.0;
    reduccion = std::min(a.m + a.n, limite);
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
    for (std::size_t fila : kFilasLimitadas) {
        const double suma = leeDouble(I, fila + 32) + leeDouble(I, fila + 40);
        const double empresa = leeDouble(I, fila + 48);
        escribeDouble(I, fila + 56, suma);
        escribeDouble(I, fila + 64, empresa);
        const unsigned char codigo = leeByte(I, fila);
        if (codigo == 2) {
            pd += suma;
            qd += empresa;
        } else if (codigo == 3) {
            ps += suma;
            qs += empresa;
        }
    }
    pd = std::min(pd, kTopeAportaciones);
    ps = std::min(ps, kTopeAportaciones);
    qd = std::min(qd, kTopeAportacionesEmpresa);
    qs = std::min(qs, kTopeAportacionesEmpresa);
    VectorMiembros limitadas;
    limitadas[1] = pd + qd;
    limitadas[2] = ps + qs;
    limitadas[0] = limitadas[2] + limitadas[1];
    escribeVector(I, kAportacionesLimitadas, limitadas);

    // 2. Work income with the shared cap of the association and defence dues.
    const VectorMiembros a1024 = vec(A, 1024);
    const VectorMiembros a1064 = vec(A, 1064);
    const VectorMiembros a1144 = vec(A, 1144);
    double sa = 0.0, sb = 0.0;
    for (int s = 1; s < 5; ++s) {
        sa += a1024[s];
        sb += a1064[s];
    }
    VectorMiembros w;
    for (int s = 0; s < 5; ++s) {
        double ua = 0.0, ub = 0.0;
        if (s > 0) {
            ua = sa > kTopeCuotasColegio ? a1024[s] * kTopeCuotasColegio / sa : a1024[s];
            ub = sb > kTopeCuotasColegio ? a1064[s] * kTopeCuotasColegio / sb : a1064[s];
        }
        w[s] = a1144[s] - ua - ub + a1024[s] + a1064[s];
    }

    // 3. Business income.
    VectorMiembros y;
    for (const void* e : {E1, E2}) {
        sumaFilas(y, e, 0, 6, 184, 160);
        sumaFilas(y, e, 1104, 6, 56, 32);
    }
    for (int r = 0; r < 4; ++r) {
        const std::size_t fila = static_cast<std::size_t>(r) * 1544;
        SumaMiembro(y, 5, leeByte(E4, fila), leeDouble(E4, fila + 1472));
        SumaMiembro(y, 5, leeByte(E4, fila), leeDouble(E4, fila + 1528));
    }
    for (int r = 0; r < 4; ++r) {
        const std::size_t fila = static_cast<std::size_t>(r) * 2072;
        SumaMiembro(y, 5, leeByte(E5, fila), leeDouble(E5, fila + 2008));
        SumaMiembro(y, 5, leeByte(E5, fila), leeDouble(E5, fila + 2056));
    }

    // 4. Imputed income of the declarant and the spouse.
    VectorMiembros z;
    for (int r = 0; r < 3; ++r) {
        const std::size_t fila = static_cast<std::size_t>(r) * 232;
        const char clase = leeChar(F1, fila + 10);
        if (clase != '2' && clase != '3')
            continue;
        const unsigned char codigo = leeByte(F1, fila);
        if (codigo == 2 && leeByte(F1, fila + 32) == 1)
            z[1] += leeDouble(F1, fila + 24);
        else if (codigo == 3 && leeByte(F1, fila + 33) == 1)
            z[2] += leeDouble(F1, fila + 24);
    }

    // 5. The row at 640, only while the other spouse's income stays low.
    const VectorMiembros e3 = vec(E3, 168);
    VectorMiembros r;
    om::sumaFilas(r, I, &kFila640, 1, 8);
    VectorMiembros t;
    for (int s = 0; s < 5; ++s)
        t[s] = y[s] + w[s] + z[s] - e3[s];
    if (t[1] <= 0.0 || t[2] >= kUmbralRendimientosConyuge)
        r[1] = 0.0;
    if (t[2] <= 0.0 || t[1] >= kUmbralRendimientosConyuge)
        r[2] = 0.0;
    VectorMiembros reduccion640;
    reduccion640[0] = r[2] + r[1];
    reduccion640[1] = r[1];
    reduccion640[2] = r[2];
    escribeVector(I, kReduccionFila640, reduccion640);

    // 6. Contribution rows.
    double md = 0.0, ms = 0.0, nd = 0.0, ns = 0.0;
    for (std::size_t fila : kFilasAportaciones) {
        const double m = leeDouble(I, fila + 16);
        const double n = leeDouble(I, fila + 24) + leeDouble(I, fila + 32);
        escribeDouble(I, fila + 8, m);
        escribeDouble(I, fila + 40, n);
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
    const int anioD = om::enteroDeTexto(DP, 41, 4);
    const int anioS = om::enteroDeTexto(DP, 45, 4);
    const Aportante declarante{
        1, anioD <= 1948 ? 0.40 : 0.25, DameCuantiaMaximaPlanPensiones(anioD), pd, limitadas[1], md, nd};
    const Aportante conyuge{2, anioS <= 1948 ? 0.40 : 0.25, DameCuantiaMaximaPlanPensiones(anioS), ps, limitadas[2], ms,
                            ns};
    VectorMiembros reduccion;
    VectorMiembros noReducido;
    for (const Aportante* a : {&declarante, &conyuge})
        reduceAportante(*a, t[a->slot], reduccion[a->slot], noReducido[a->slot]);
    reduccion[0] = reduccion[2] + reduccion[1];
    noReducido[0] = noReducido[2] + noReducido[1];

    for (const Aportante* a : {&declarante, &conyuge}) {
        const int s = a->slot;
        const double t2 = y[s] + a1144[s] + z[s] - e3[s];
        reduceAportante(*a, t2, reduccion[s], noReducido[s]);
    }
    escribeVector(I, kReduccionAportaciones, reduccion);
    escribeVector(I, kNoReducido, noReducido);

    // 11-13. Other reductions and the general taxable base.
    VectorMiembros otras;
    om::sumaFilas(otras, I, kFilasOtras, 2, 32);
    escribeVector(I, kOtrasReducciones, otras);
    const VectorMiembros base384 = vec(I, kBaseMenosMinimo);
    VectorMiembros base;
    for (int s = 0; s < 5; ++s)
        base[s] = base384[s] - reduccion[s] - reduccion640[s] - limitadas[s] - otras[s];
    escribeVector(I, kBaseTrasReducciones, base);

    VectorMiembros primera;
    om::sumaFilas(primera, I, kFilasPrimera, 2, 8);
    VectorMiembros segunda;
    om::sumaFilas(segunda, I, kFilasSegunda, 2, 8);
    for (int s = 0; s < 5; ++s) {
        primera[s] = std::min(primera[s], base[s]);
        if (primera[s] < 0.0)
            primera[s] = 0.0;
        segunda[s] = std::min(segunda[s], base[s] - primera[s]);
    }
    om::suelo(segunda);
    escribeVector(I, kPrimeraReduccion, primera);
    escribeVector(I, kSegundaReduccion, segunda);
    VectorMiembros liquidable;
    for (int s = 0; s < 5; ++s)
        liquidable[s] = base[s] - primera[s] - segunda[s];
    escribeVector(I, kBaseLiquidableGeneral, liquidable);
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
    if (paso == 1)
        paso1(datosApartadoI, datosApartadoA, datosApartadoB, datosApartadoC, datosApartadoD, datosApartadoH,
              datosApartadoE1, datosApartadoE2, datosApartadoE3, datosApartadoE4, datosApartadoE5, datosApartadoF1,
              datosApartadoF2, datosApartadoF3, datosApartadoF4, datosApartadoG3);
    else if (paso == 2)
        paso2(datosApartadoI, datosApartadoA, datosApartadoE1, datosApartadoE2, datosApartadoE3, datosApartadoE4,
              datosApartadoE5, datosApartadoF1, datosPersonales);
    return 1;
}
