#include <calc/comun.h>
#include <calc/datosliquidacion.h>
#include <calc/operacionesmiembros.h>

#include <algorithm>

// Liquidation of the income tax: territorial quota deductions (step 2), net quota (3),
// quota after credits (4), differential quota (5) and the total of quota deductions (6).
// Steps 2 and 6 write only DatosApartadoM; steps 3 to 5 only DatosLiquidacion, so callers
// may pass scratch copies of the record they let a step write.

namespace DL = DatosLiquidacion;

namespace {

struct Registros {
    void* dl;
    void* f1;
    void* m;
    void* i;
    void* l;
    void* j;
    void* n;
    void* c;
    void* e1;
    void* e2;
    void* e4;
    void* e5;
    void* a;
    void* b;
    void* d;
    void* e3;
    void* f2;
    void* f3;
    void* f4;
    void* g3;
};

VectorMiembros vec(const void* rec, std::size_t off) { return leeVector(rec, off); }

// ---- Step 2: Canary Islands and Ceuta and Melilla

void paso2(const Registros& r)
{
    void* M = r.m;
    const VectorMiembros gi = om::suma(vec(r.i, 80), vec(r.i, 0));
    const VectorMiembros gq = om::suma(vec(r.l, 240), vec(r.l, 200));
    const VectorMiembros sq = om::suma(vec(r.l, 400), vec(r.l, 360));
    const VectorMiembros rt = om::suma(vec(r.l, 320), vec(r.l, 280));

    // Tangible goods produced in the Canary Islands.
    VectorMiembros x = vectorDeFilas(M, 1952, 2, 16, 8);
    om::suelo(x);
    VectorMiembros canarias = vec(M, 1912);
    for (int k = 0; k < 3; ++k) {
        double parte = 0.0;
        if (gi[k] > 0.0 && x[k] != 0.0) {
            parte = Redondea(gq[k] * x[k] / gi[k]);
            if (parte > gq[k])
                parte = gq[k];
        }
        escribeDouble(M, 1984 + 8 * static_cast<std::size_t>(k), parte);
        canarias[k] = Redondea(parte * 0.5);
    }
    escribeVector(M, 1912, canarias);

    // Canary Islands investment reserve.
    const VectorMiembros y = vectorDeFilas(M, 2048, 2, 24, 8);
    const VectorMiembros z = vectorDeFilas(M, 2048, 2, 24, 16);
    auto limite = [&](double renta, int k) {
        double l = Redondea(gq[k] * renta * 0.8 / gi[k]);
        if (l > gq[k] * 0.8)
            l = Redondea(gq[k] * 0.8);
        return l;
    };
    auto topeCuota = [&](double v, int k) { return v > gq[k] * 0.8 ? Redondea(gq[k] * 0.8) : v; };
    VectorMiembros reserva = vec(M, 2008);
    if (gi[0] <= 0.0 || y[0] == 0.0) {
        reserva[0] = 0.0;
        for (std::size_t off : {2096u, 2120u, 2128u, 2152u, 2160u})
            escribeDouble(M, off, 0.0);
    } else {
        escribeDouble(M, 2096, rt[0]);
        double partes = 0.0;
        for (int miembro : {1, 2}) {
            const std::size_t antes = miembro == 1 ? 2120 : 2128;
            const std::size_t lim = miembro == 1 ? 2152 : 2160;
            if (y[miembro] == 0.0) {
                escribeDouble(M, antes, 0.0);
                escribeDouble(M, lim, 0.0);
                continue;
            }
            const double a = Redondea(rt[0] * 0.01 * y[miembro]);
            const double l = limite(z[miembro], 0);
            escribeDouble(M, antes, a);
            escribeDouble(M, lim, l);
            partes += std::min(a, l);
        }
        reserva[0] = topeCuota(partes, 0);
    }
    for (int k : {1, 2}) {
        const std::size_t d = static_cast<std::size_t>(k - 1) * 8;
        if (gi[k] <= 0.0 || y[k] == 0.0) {
            reserva[k] = 0.0;
            escribeDouble(M, 2104 + d, 0.0);
            escribeDouble(M, 2136 + d, 0.0);
            escribeDouble(M, 2168 + d, 0.0);
            continue;
        }
        const double antes = Redondea(rt[k] * 0.01 * y[k]);
        const double l = limite(z[k], k);
        escribeDouble(M, 2104 + d, rt[k]);
        escribeDouble(M, 2136 + d, antes);
        escribeDouble(M, 2168 + d, l);
        reserva[k] = topeCuota(std::min(antes, l), k);
    }
    escribeVector(M, 2008, reserva);

    // Ceuta and Melilla.
    VectorMiembros v1 = vectorDeFilas(M, 2224, 6, 24, 8);
    VectorMiembros v2 = vectorDeFilas(M, 2224, 6, 24, 16);
    v1[0] = leeDouble(M, 2368);
    v2[0] = leeDouble(M, 2376);
    const VectorMiembros baseGeneral = vec(r.i, 304);
    const VectorMiembros baseEspecial = vec(r.j, 184);
    VectorMiembros cg, cs;
    for (int k = 0; k < 5; ++k) {
        if (baseGeneral[k] > 0.0 && v1[k] > 0.0)
            cg[k] = std::min(Redondea(gq[k] / baseGeneral[k] * v1[k]), gq[k]);
        if (baseEspecial[k] > 0.0 && v2[k] > 0.0)
            cs[k] = std::min(Redondea(sq[k] / baseEspecial[k] * v2[k]), sq[k]);
        escribeDouble(M, 2384 + 16 * static_cast<std::size_t>(k), cg[k]);
        escribeDouble(M, 2392 + 16 * static_cast<std::size_t>(k), cs[k]);
    }
    VectorMiembros ceuta;
    for (int k = 0; k < 5; ++k)
        ceuta[k] = Redondea(0.5 * cg[k] + 0.5 * cs[k]);
    escribeVector(M, 2184, ceuta);
}

// ---- Step 3: net quota

void paso3(const Registros& r)
{
    const VectorMiembros total = vec(r.m, DatosApartadoMLiquidacion::TotalDeduccionesCuota);
    VectorMiembros estatal = om::resta(vec(r.l, 440), om::por(total, 0.85));
    om::suelo(estatal);
    om::redondea(estatal);
    VectorMiembros autonomica =
        om::resta(om::resta(om::resta(vec(r.l, 480), om::por(total, 0.15)), vec(r.n, 2680)), vec(r.n, 2720));
    om::suelo(autonomica);
    om::redondea(autonomica);
    escribeVector(r.dl, DL::CuotaLiquidaEstatal, estatal);
    escribeVector(r.dl, DL::CuotaLiquidaAutonomica, autonomica);
    escribeVector(r.dl, DL::CuotaLiquida, om::suma(estatal, autonomica));
}

// ---- Step 4, item 5: deduction for taxes paid abroad

struct Grupo {
    double tipoGeneral;
    double tipoEspecial;
    double general[3];
    double especial[3];
};

Grupo leeGrupo(const void* dl, int k)
{
    const std::size_t g = DL::GruposExtranjero + DL::TamanoGrupoExtranjero * static_cast<std::size_t>(k);
    Grupo r{};
    r.tipoGeneral = leeDouble(dl, g + DL::GrupoTipoMedioGeneral);
    r.tipoEspecial = leeDouble(dl, g + DL::GrupoTipoMedioEspecial);
    for (std::size_t j = 0; j < 3; ++j) {
        r.general[j] = leeDouble(dl, g + DL::GrupoPartesGenerales + 8 * j);
        r.especial[j] = leeDouble(dl, g + DL::GrupoPartesEspeciales + 8 * j);
    }
    return r;
}

void escribeGrupo(void* dl, int k, const Grupo& r)
{
    const std::size_t g = DL::GruposExtranjero + DL::TamanoGrupoExtranjero * static_cast<std::size_t>(k);
    escribeDouble(dl, g + DL::GrupoTipoMedioGeneral, r.tipoGeneral);
    escribeDouble(dl, g + DL::GrupoTipoMedioEspecial, r.tipoEspecial);
    for (std::size_t j = 0; j < 3; ++j) {
        escribeDouble(dl, g + DL::GrupoPartesGenerales + 8 * j, r.general[j]);
        escribeDouble(dl, g + DL::GrupoPartesEspeciales + 8 * j, r.especial[j]);
    }
}

// Rows at 4784: the walk stops at the first code 0 and passes over codes above 3. Parts are
// kept at the row's own position, where the deduction reads them.
void deduccionExtranjero(const Registros& r, const VectorMiembros& nq)
{
    void* dl = r.dl;
    const VectorMiembros gq = om::suma(vec(r.l, 200), vec(r.l, 240));
    const VectorMiembros sq = om::suma(vec(r.l, 360), vec(r.l, 400));
    const VectorMiembros tq = vec(r.l, 520);
    const VectorMiembros gb = vec(r.i, 1184);
    const VectorMiembros sb = vec(r.j, 264);
    const VectorMiembros gs = vec(r.g3, 120);

    struct Fila {
        int codigo;
        double general;
        double especial;
        double impuesto;
    };
    Fila filas[3];
    int recorridas[3];
    int numRecorridas = 0;
    for (int j = 0; j < 3; ++j) {
        const std::size_t f = DL::FilasExtranjero + DL::TamanoFilaExtranjero * static_cast<std::size_t>(j);
        filas[j] = {leeByte(dl, f + DL::ExtranjeroCodigo), leeDouble(dl, f + DL::ExtranjeroRentaGeneral),
                    leeDouble(dl, f + DL::ExtranjeroRentaEspecial), leeDouble(dl, f + DL::ExtranjeroImpuesto)};
    }
    for (int j = 0; j < 3; ++j) {
        if (filas[j].codigo == 0)
            break;
        if (filas[j].codigo <= 3)
            recorridas[numRecorridas++] = j;
    }

    Grupo grupos[3] = {leeGrupo(dl, 0), leeGrupo(dl, 1), leeGrupo(dl, 2)};

    // 1. Average effective rates of the slots concerned. A slot without gross quota has no rate.
    for (int n = 0; n < numRecorridas; ++n) {
        const int codigo = filas[recorridas[n]].codigo;
        bool afectado[3] = {false, false, false};
        afectado[codigo - 1] = true;
        if (codigo == 1)
            afectado[1] = afectado[2] = true;
        else
            afectado[0] = true;
        for (int k = 0; k < 3; ++k) {
            if (!afectado[k])
                continue;
            if (tq[k] == 0.0) {
                grupos[k].tipoGeneral = 0.0;
                grupos[k].tipoEspecial = 0.0;
                continue;
            }
            grupos[k].tipoGeneral = gb[k] > 0.0 ? Trunc(gq[k] / tq[k] * nq[k] * 100.0 / gb[k], 2) : 0.0;
            grupos[k].tipoEspecial = sb[k] > 0.0 ? Trunc(sq[k] / tq[k] * nq[k] * 100.0 / sb[k], 2) : 0.0;
        }
    }

    // 2. Parts start from zero.
    for (Grupo& g : grupos)
        for (int j = 0; j < 3; ++j)
            g.general[j] = g.especial[j] = 0.0;

    // 3. Income sums.
    VectorMiembros fg, fs;
    for (const Fila& f : filas) {
        SumaMiembro(fg, 5, f.codigo, f.general);
        SumaMiembro(fs, 5, f.codigo, f.especial);
    }
    VectorMiembros as;
    auto sumaPositivo = [&as](const void* rec, std::size_t cod, std::size_t importe) {
        double v = leeDouble(rec, importe);
        if (v < 0.0)
            v = 0.0;
        SumaMiembro(as, 5, leeByte(rec, cod), v);
    };
    for (const void* e : {static_cast<const void*>(r.e1), static_cast<const void*>(r.e2)}) {
        for (std::size_t f = 0; f < 6; ++f)
            sumaPositivo(e, 184 * f, 184 * f + 176);
        for (std::size_t f = 0; f < 6; ++f)
            sumaPositivo(e, 1104 + 56 * f, 1104 + 56 * f + 48);
    }
    for (std::size_t f = 0; f < 3; ++f)
        sumaPositivo(r.f1, 232 * f, 232 * f + 24);
    for (std::size_t f = 0; f < 4; ++f)
        sumaPositivo(r.e4, 1544 * f, 1544 * f + 1488);
    for (std::size_t f = 0; f < 4; ++f)
        sumaPositivo(r.e5, 2072 * f, 2072 * f + 2024);
    for (std::size_t f = 0; f < 4; ++f)
        sumaPositivo(r.e4, 1544 * f + 1496, 1544 * f + 1536);
    for (std::size_t f = 0; f < 4; ++f)
        sumaPositivo(r.e5, 2072 * f + 2032, 2072 * f + 2064);
    VectorMiembros rs;
    for (std::size_t fila : {40u, 112u, 184u, 256u, 328u, 400u}) {
        double v = leeDouble(r.d, fila + 16) + leeDouble(r.d, fila + 8) - leeDouble(r.d, fila + 24) -
                   leeDouble(r.d, fila + 32) - leeDouble(r.d, fila + 40) - leeDouble(r.d, fila + 48) -
                   leeDouble(r.d, fila + 56);
        if (v < 0.0)
            v = 0.0;
        SumaMiembro(rs, 5, leeByte(r.d, fila), v);
    }
    const VectorMiembros a1224 = vec(r.a, 1224), b1864 = vec(r.b, 1864), c0 = vec(r.c, 0), f2 = vec(r.f2, 168),
                         f3 = vec(r.f3, 56), f4 = vec(r.f4, 240), g30 = vec(r.g3, 0), e3 = vec(r.e3, 168);
    VectorMiembros t;
    for (int k = 0; k < 5; ++k)
        t[k] = std::max(a1224[k], 0.0) + std::max(b1864[k], 0.0) + std::max(c0[k], 0.0) + as[k] + std::max(f2[k], 0.0) +
               f3[k] + f4[k] + g30[k] + e3[k] + rs[k];

    // 4. Parts of each base.
    auto h = [&](int k) {
        if (t[k] <= 0.0)
            return 0.0;
        return std::min(gb[k] * fg[k] / t[k], gb[k]);
    };
    auto hs = [&](int k) {
        if (gs[k] == 0.0)
            return 0.0;
        const double v = sb[k] * fs[k] / gs[k];
        return v > gs[k] ? gs[k] : v;
    };
    for (int n = 0; n < numRecorridas; ++n) {
        const int j = recorridas[n];
        const Fila& f = filas[j];
        const int m = f.codigo - 1;
        grupos[m].general[j] = fg[m] == 0.0 ? 0.0 : Redondea(h(m) * f.general / fg[m]);
        grupos[m].especial[j] = fs[m] == 0.0 ? 0.0 : Redondea(f.especial * hs(m) / fs[m]);
        if (f.codigo == 1) {
            for (int k : {1, 2}) {
                grupos[k].general[j] = fg[k] == 0.0 ? 0.0 : Redondea(f.general * 0.5 * h(k) / fg[k]);
                grupos[k].especial[j] = fs[k] == 0.0 ? 0.0 : Redondea(f.especial * 0.5 * hs(k) / fs[k]);
            }
        } else {
            grupos[0].general[j] = fg[0] == 0.0 ? 0.0 : Redondea(h(0) * f.general / fg[0]);
            grupos[0].especial[j] = fs[0] == 0.0 ? 0.0 : Redondea(hs(0) * f.especial / fs[0]);
        }
    }

    // 5. A negative part is 0 and cancels the rate of its kind.
    for (Grupo& g : grupos)
        for (int j = 0; j < 3; ++j) {
            if (g.general[j] < 0.0) {
                g.general[j] = 0.0;
                g.tipoGeneral = 0.0;
            }
            if (g.especial[j] < 0.0) {
                g.especial[j] = 0.0;
                g.tipoEspecial = 0.0;
            }
        }

    // 6. Deduction, each term capped by the tax paid abroad (half of it for a joint row's members).
    VectorMiembros v;
    auto completo = [](double termino, double x) { return termino <= x ? Redondea(termino) : x; };
    auto medio = [](double termino, double x) { return termino <= 0.5 * x ? Redondea(termino) : Redondea(0.5 * x); };
    for (int n = 0; n < numRecorridas; ++n) {
        const int j = recorridas[n];
        const Fila& f = filas[j];
        auto terminos = [&](int k, bool mitad) {
            const Grupo& g = grupos[k];
            const double tg = g.tipoGeneral * g.general[j] * 0.01;
            const double ts = g.tipoEspecial * g.especial[j] * 0.01;
            if (mitad)
                v[k] += medio(tg, f.impuesto) + medio(ts, f.impuesto);
            else
                v[k] += completo(tg, f.impuesto) + completo(ts, f.impuesto);
        };
        if (f.codigo == 1) {
            terminos(0, false);
            terminos(1, true);
            terminos(2, true);
        } else {
            terminos(f.codigo - 1, false);
            terminos(0, false);
        }
    }
    for (int k = 0; k < 3; ++k)
        escribeGrupo(dl, k, grupos[k]);
    escribeVector(dl, DL::DeduccionExtranjero, v);
}

// ---- Step 4

void paso4(const Registros& r)
{
    void* dl = r.dl;
    const VectorMiembros inc1 = vectorDeFilas(dl, DL::FilasIncrementoEstatal1, 3, 16, 8);
    const VectorMiembros inc2 = vectorDeFilas(dl, DL::FilasIncrementoEstatal2, 3, 416, 8);
    const VectorMiembros inc3 = vectorDeFilas(dl, DL::FilasIncrementoCompartido1, 3, 16, 8);
    const VectorMiembros inc4 = vectorDeFilas(dl, DL::FilasIncrementoCompartido2, 3, 416, 8);
    const VectorMiembros inc5 = vectorDeFilas(dl, DL::FilasIncrementoAutonomico1, 3, 16, 8);
    const VectorMiembros inc6 = vectorDeFilas(dl, DL::FilasIncrementoAutonomico2, 3, 416, 8);
    escribeVector(dl, DL::IncrementoEstatal1, inc1);
    escribeVector(dl, DL::IncrementoEstatal2, inc2);
    escribeVector(dl, DL::IncrementoCompartido1, inc3);
    escribeVector(dl, DL::IncrementoCompartido2, inc4);
    escribeVector(dl, DL::IncrementoAutonomico1, inc5);
    escribeVector(dl, DL::IncrementoAutonomico2, inc6);

    const VectorMiembros liquidaEstatal = vec(dl, DL::CuotaLiquidaEstatal);
    const VectorMiembros liquidaAutonomica = vec(dl, DL::CuotaLiquidaAutonomica);
    VectorMiembros estatal, autonomica;
    CombinaVectoresMiembros(estatal,
                            {{&liquidaEstatal, 1.0}, {&inc1, 1.0}, {&inc2, 1.0}, {&inc3, 0.85}, {&inc4, 0.85}});
    CombinaVectoresMiembros(autonomica,
                            {{&liquidaAutonomica, 1.0}, {&inc3, 0.15}, {&inc4, 0.15}, {&inc5, 1.0}, {&inc6, 1.0}});
    const VectorMiembros incrementada = om::suma(estatal, autonomica);
    escribeVector(dl, DL::CuotaEstatalIncrementada, estatal);
    escribeVector(dl, DL::CuotaAutonomicaIncrementada, autonomica);
    escribeVector(dl, DL::CuotaIncrementada, incrementada);

    // Credits.
    const VectorMiembros deducciones = vectorDeFilas(dl, DL::FilasDeducciones, 6, 16, 8);
    VectorMiembros aplicadas = deducciones;
    om::tope(aplicadas, incrementada);
    VectorMiembros dividendos;
    for (std::size_t fila : {320u, 368u, 416u, 464u, 512u, 560u})
        SumaMiembro(dividendos, 5, leeByte(r.b, fila), leeDouble(r.b, fila + 40));
    for (std::size_t fila : {0u, 232u, 464u})
        SumaMiembro(dividendos, 5, leeByte(r.f1, fila), leeDouble(r.f1, fila + 64));
    VectorMiembros dividendosAplicados = dividendos;
    om::tope(dividendosAplicados, om::resta(incrementada, aplicadas));
    const VectorMiembros totalAplicadas = om::suma(aplicadas, dividendosAplicados);
    escribeVector(dl, DL::Deducciones, deducciones);
    escribeVector(dl, DL::DeduccionesAplicadas, aplicadas);
    escribeVector(dl, DL::DeduccionesNoAplicadas, om::resta(deducciones, aplicadas));
    escribeVector(dl, DL::DeduccionesDividendos, dividendos);
    escribeVector(dl, DL::DeduccionesDividendosAplicadas, dividendosAplicados);
    escribeVector(dl, DL::DeduccionesDividendosNoAplicadas, om::resta(dividendos, dividendosAplicados));
    escribeVector(dl, DL::TotalDeduccionesAplicadas, totalAplicadas);

    // Net quota for the rates, with the rent deduction and compensation of the previous run.
    VectorMiembros nq =
        om::resta(om::resta(om::resta(vec(dl, DL::CuotaLiquida), totalAplicadas), vec(dl, DL::DeduccionAlquiler)),
                  vec(dl, DL::CompensacionVivienda));
    om::suelo(nq);
    deduccionExtranjero(r, nq);

    VectorMiembros dobleImposicion = vectorDeFilas(dl, DL::FilasDobleImposicion, 2, 16, 8);
    dobleImposicion[0] = leeDouble(dl, DL::ImporteConjuntoDobleImposicion);
    escribeVector(dl, DL::DeduccionDobleImposicion, dobleImposicion);

    // Rent deduction.
    {
        const VectorMiembros renta = vectorDeFilas(dl, DL::FilasAlquiler, 3, 16, 8);
        VectorMiembros x;
        for (const void* e : {static_cast<const void*>(r.e1), static_cast<const void*>(r.e2)}) {
            sumaFilas(x, e, 0, 6, 184, 160);
            sumaFilas(x, e, 1104, 6, 56, 32);
        }
        sumaFilas(x, r.e4, 0, 4, 1544, 1528);
        sumaFilas(x, r.e5, 0, 4, 2072, 2056);
        sumaFilas(x, r.e4, 0, 4, 1544, 1472);
        sumaFilas(x, r.e5, 0, 4, 2072, 2008);
        const VectorMiembros a1144 = vec(r.a, 1144), b1744 = vec(r.b, 1744), b1904 = vec(r.b, 1904),
                             b1944 = vec(r.b, 1944), c0 = vec(r.c, 0), d752 = vec(r.d, 752), e3 = vec(r.e3, 168);
        for (int k = 0; k < 5; ++k)
            x[k] = x[k] + a1144[k] + b1744[k] + b1904[k] - b1944[k] + c0[k] + d752[k] - e3[k];
        om::suelo(x);
        const VectorMiembros base = om::suma(vec(r.i, 304), vec(r.j, 184));
        VectorMiembros alquiler;
        for (int k = 0; k < 5; ++k) {
            const double limite = k == 0 ? 5000000.0 : 3500000.0;
            if (base[k] > limite || 0.1 * x[k] >= renta[k])
                continue;
            alquiler[k] = std::min(Redondea(renta[k] * 0.1), 100000.0);
        }
        escribeVector(dl, DL::DeduccionAlquiler, alquiler);
    }

    // Housing compensation.
    {
        VectorMiembros intereses, inversion, p1, p2, ibi;
        for (std::size_t f = 0; f < 2; ++f) {
            const std::size_t fila = DL::FilasVivienda + DL::TamanoFilaVivienda * f;
            const int codigo = leeByte(dl, fila + DL::ViviendaCodigo);
            SumaMiembro(intereses, 5, codigo, leeDouble(dl, fila + DL::ViviendaIntereses));
            SumaMiembro(inversion, 5, codigo, leeDouble(dl, fila + DL::ViviendaInversion));
            SumaMiembro(ibi, 5, codigo, leeDouble(dl, fila + DL::ViviendaIbi));
            const double v = leeDouble(dl, fila + DL::ViviendaValorCatastral) * leeDouble(dl, fila + DL::ViviendaDias);
            if (leeByte(dl, fila + DL::ViviendaMarcaRevisado) == 1)
                SumaMiembro(p1, 5, codigo, v * (0.011 / 366));
            else
                SumaMiembro(p2, 5, codigo, v * (0.02 / 366));
        }
        intereses[0] = std::min(intereses[0], 1000000.0);
        for (int k = 1; k < 5; ++k)
            intereses[k] = std::min(intereses[k], 800000.0);
        const VectorMiembros topeInversion =
            om::por(om::suma(om::suma(om::suma(vec(r.i, 1000), vec(r.j, 264)), vec(r.j, 224)), vec(r.i, 344)), 0.3);
        om::tope(inversion, topeInversion);
        om::suelo(inversion);
        om::redondea(inversion);
        const VectorMiembros m864 = vec(r.m, 864), m584 = vec(r.m, 584);
        const VectorMiembros tipos = om::suma(vec(r.l, 320), vec(r.l, 280));
        VectorMiembros compensacion = vec(dl, DL::CompensacionVivienda);
        for (int k = 0; k < 3; ++k) {
            const std::size_t g = DL::HojaVivienda + DL::TamanoGrupoVivienda * static_cast<std::size_t>(k);
            const double aplicada = m864[k] + m584[k];
            const double porIntereses = Redondea((ibi[k] + intereses[k] - p2[k] - p1[k]) * tipos[k] * 0.01);
            const double porCapital = Redondea(inversion[k] * 0.15);
            const double total = porCapital + porIntereses;
            const double resultado = std::max(total - aplicada, 0.0);
            escribeDouble(dl, g + DL::HojaIncentivoIntereses, porIntereses);
            escribeDouble(dl, g + DL::HojaIncentivoCapital, porCapital);
            escribeDouble(dl, g + DL::HojaIncentivoTotal, total);
            escribeDouble(dl, g + DL::HojaDeduccionAplicada, aplicada);
            escribeDouble(dl, g + DL::HojaCompensacion, resultado);
            compensacion[k] = resultado;
        }
        escribeVector(dl, DL::CompensacionVivienda, compensacion);
    }

    VectorMiembros resultante = incrementada;
    for (std::size_t off : {DL::TotalDeduccionesAplicadas, DL::DeduccionExtranjero, DL::DeduccionDobleImposicion,
                            DL::ImputacionF5, DL::DeduccionAlquiler, DL::CompensacionVivienda})
        resultante = om::resta(resultante, vec(dl, off));
    om::suelo(resultante);
    escribeVector(dl, DL::CuotaResultante, resultante);
}

// ---- Step 5: withholdings and the differential quota

void paso5(const Registros& r)
{
    void* dl = r.dl;
    escribeVector(dl, DL::PagosCuenta1, vectorDeFilas(dl, DL::FilasPagosCuenta1, 4, 16, 8));
    escribeVector(dl, DL::PagosCuenta2, vectorDeFilas(dl, DL::FilasPagosCuenta2, 4, 16, 8));
    escribeVector(dl, DL::PagosCuenta3, vectorDeFilas(dl, DL::FilasPagosCuenta3, 2, 16, 8));
    VectorMiembros inmobiliario;
    sumaFilas(inmobiliario, dl, DL::FilasRetencionesInmobiliario, 5, 24, 8);
    sumaFilas(inmobiliario, dl, DL::FilasRetencionesInmobiliario, 5, 24, 16);
    escribeVector(dl, DL::RetencionesCapitalInmobiliario, inmobiliario);

    VectorMiembros total;
    for (std::size_t off :
         {DL::RetencionesTrabajo, DL::RetencionesCapitalMobiliario, DL::RetencionesCapitalInmobiliario,
          DL::PagosCuenta1, DL::PagosCuenta2, DL::RetencionesGanancias, DL::ImputacionF2a, DL::ImputacionF2b,
          DL::ImputacionF5b, DL::PagosCuenta3})
        total = om::suma(total, vec(dl, off));
    escribeVector(dl, DL::TotalRetencionesPagos, total);
    const VectorMiembros diferencial = om::resta(vec(dl, DL::CuotaResultante), total);
    escribeVector(dl, DL::CuotaDiferencial, diferencial);

    const VectorMiembros pagina1 = vec(dl, DL::ImportePagina1);
    const VectorMiembros pagina2 = vec(dl, DL::ImportePagina2);
    VectorMiembros final;
    for (int k = 0; k < 5; ++k)
        final[k] = pagina2[k] + pagina1[k] > 0.0 ? (diferencial[k] - pagina1[k]) + pagina2[k] : 0.0;
    escribeVector(dl, DL::ResultadoFinal, final);
}

// ---- Step 6: total of the quota deductions

void paso6(const Registros& r)
{
    VectorMiembros total;
    for (std::size_t off : {128u, 344u, 584u, 864u, 904u, 944u, 1600u, 1832u, 1872u, 1912u, 2008u, 2184u})
        total = om::suma(total, vec(r.m, off));
    escribeVector(r.m, DatosApartadoMLiquidacion::TotalDeduccionesCuota, total);
}

}  // namespace

extern "C" LIQUIDOR_API int Calculos100LI3(void* datosLiquidacion, void* datosApartadoF1, void* datosApartadoM,
                                           void* datosApartadoI, void* datosApartadoL, void* datosApartadoJ,
                                           void* datosApartadoN, void* datosApartadoC, void* datosApartadoE1,
                                           void* datosApartadoE2, void* datosApartadoE4, void* datosApartadoE5,
                                           void* /*datosFamiliares*/, void* datosApartadoA, void* datosApartadoB,
                                           void* datosApartadoD, void* datosApartadoE3, void* datosApartadoF2,
                                           void* datosApartadoF3, void* datosApartadoF4, void* datosApartadoG3,
                                           int paso)
{
    const Registros r{datosLiquidacion, datosApartadoF1, datosApartadoM,  datosApartadoI,  datosApartadoL,
                      datosApartadoJ,   datosApartadoN,  datosApartadoC,  datosApartadoE1, datosApartadoE2,
                      datosApartadoE4,  datosApartadoE5, datosApartadoA,  datosApartadoB,  datosApartadoD,
                      datosApartadoE3,  datosApartadoF2, datosApartadoF3, datosApartadoF4, datosApartadoG3};
    switch (paso) {
        case 2:
            paso2(r);
            break;
        case 3:
            paso3(r);
            break;
        case 4:
            paso4(r);
            break;
        case 5:
            paso5(r);
            break;
        case 6:
            paso6(r);
            break;
        default:
            break;
    }
    return 1;
}
