#include <calc/comun.h>
#include <calc/deduccionesautonomicas.h>
#include <calc/operacionesmiembros.h>

#include <utility>

// Regional deductions of the autonomous communities (record DatosApartadoN).

namespace {

constexpr int kComunidadesConDeduccion[] = {4, 8, 9, 11, 12, 13, 16, 17};
constexpr double kQ = 0.00273224043715847;  // 1/366

struct Datos {
    void* n = nullptr;
    const void* dp = nullptr;
    const void* df = nullptr;
    const void* j = nullptr;
    const void* i = nullptr;
    const void* m = nullptr;
    const void* a = nullptr;
    const void* b = nullptr;
    const void* c = nullptr;
    const void* d = nullptr;
    const void* e1 = nullptr;
    const void* e2 = nullptr;
    const void* e4 = nullptr;
    const void* e5 = nullptr;
    const void* f1 = nullptr;
    const void* g3 = nullptr;

    double dD = 366.0;
    double dS = 366.0;
    int yD = 0;
    int yS = 0;
    int codigo[5] = {0, 0, 0, 0, 0};
    VectorMiembros t;   // thresholds: special base before the allowance + general base before it
    VectorMiembros bt;  // base of the percentage limits
    VectorMiembros h;   // room under the housing limit
    bool conyugeCuenta = false;
    bool fechaDBlanco = true;
    bool fechaSBlanco = true;

    double val(std::size_t off) const { return leeDouble(n, off); }
    void pon(std::size_t vector, int slot, double v) const
    {
        escribeDouble(n, vector + 8 * static_cast<std::size_t>(slot), v);
    }
    VectorMiembros filas(std::size_t bloque, int numFilas = 3) const
    {
        return vectorDeFilas(n, bloque, numFilas, 16, 8);
    }
};

// ---- Community 4

void comunidad4(const Datos& x, int k)
{
    const bool mayorD = x.yD < 1936;
    const bool mayorS = x.yS > 0 && x.yS < 1936;
    const VectorMiembros& t = x.t;

    // Age 65 or over.
    if (k == 0) {
        const int n = (mayorD ? 1 : 0) + (mayorS ? 1 : 0);
        x.pon(0, 0, (n == 0 || t[0] > 2000000.0) ? 0.0 : n * 4000.0);
    } else if (k == 1 || k == 2) {
        const bool mayor = k == 1 ? mayorD : mayorS;
        const double dias = k == 1 ? x.dD : x.dS;
        x.pon(0, k, mayor && Redondea(dias * kQ * 1500000.0) >= t[k] ? dias * kQ * 4000.0 : 0.0);
    }

    // Disabled persons.
    if (k == 0) {
        x.pon(40, 0, t[0] > 2000000.0 ? 0.0 : x.val(120) * 10000.0);
    } else if (k == 1 || k == 2) {
        const double dias = k == 1 ? x.dD : x.dS;
        const double propios = x.val(k == 1 ? 88 : 96);
        x.pon(40, k,
              Redondea(dias * kQ * 1500000.0) >= t[k] ? ((x.val(80) * 0.5) + propios) * (dias * kQ) * 10000.0 : 0.0);
    } else {
        x.pon(40, k, t[k] > 1500000.0 ? 0.0 : x.val(k == 3 ? 104 : 112) * 10000.0);
    }

    // 3 % of amounts of young holders.
    {
        VectorMiembros z = x.filas(168);
        om::tope(z, x.h);
        const double z1 = z[1];
        const double z2 = z[2];
        z[0] = 0.0;
        if (t[0] <= 5000000.0)
            z[0] = (x.yD > 1968 ? z1 : 0.0) + (x.yS > 1968 ? z2 : 0.0);
        if (!(x.yD > 1968 && Redondea(x.dD * kQ * 3000000.0) >= t[1]))
            z[1] = 0.0;
        if (!(x.yS > 1968 && Redondea(x.dS * kQ * 3000000.0) >= t[2]))
            z[2] = 0.0;
        om::tope(z, x.h);
        escribeVector(x.n, 128, om::por(z, 0.03));
    }

    // 15 %, at most 25,000.
    {
        const double c = x.val(256);
        const double d = x.val(264);
        const double s = x.val(272);
        if (k == 0) {
            double v = 0.0;
            if (t[0] <= 3000000.0) {
                v = x.conyugeCuenta ? Redondea((s + d + c) * 0.15) : Redondea((s + d) * 0.15);
                if (v > 25000.0)
                    v = 25000.0;
            }
            x.pon(216, 0, v);
        } else if (k == 1 || k == 2) {
            const double dias = k == 1 ? x.dD : x.dS;
            const double propio = k == 1 ? d : s;
            double v = 0.0;
            if (Redondea(dias * 5464.48087431694) >= t[k]) {
                v = x.conyugeCuenta ? Redondea(((c * 0.5) + propio) * 0.15) : Redondea(propio * 0.15);
                const double limite = dias * 68.30601092896175;
                if (v > limite)
                    v = limite;
            }
            x.pon(216, k, v);
        }
    }

    // 25 % of expenses limited by area or property tax.
    {
        VectorMiembros p, q, r;
        for (std::size_t fila : {320u, 352u}) {
            const int codigo = leeByte(x.n, fila);
            SumaMiembro(p, 5, codigo, x.val(fila + 16) * 1000.0);
            SumaMiembro(q, 5, codigo, x.val(fila + 24));
            SumaMiembro(r, 5, codigo, x.val(fila + 8));
        }
        VectorMiembros limite;
        for (int s = 0; s < 5; ++s)
            limite[s] = q[s] > p[s] ? q[s] : p[s];
        r = om::por(r, 0.25);
        om::tope(r, limite);
        r[0] = r[1] + r[2];
        om::suelo(r);
        escribeVector(x.n, 280, r);
    }
}

// ---- Community 8

void comunidad8(const Datos& x, int k)
{
    if (k <= 2) {
        const bool marca = leeByte(x.n, 464) == 1;
        const double hijos = x.val(472);
        const int titular = leeByte(x.n, 480);
        double v = 0.0;
        if (marca) {
            const double entera = hijos * 15000.0 + 35000.0;
            const double media = hijos * 7500.0 + 17500.0;
            if (k == 0)
                v = (titular == 1 && leeByte(x.dp, 7) == 1) ? entera * 0.5 : entera;
            else if (titular == 1)
                v = media;
            else if (titular == k + 1)
                v = entera;
        }
        x.pon(424, k, v);

        static constexpr double importes[5] = {12000.0, 24000.0, 36000.0, 48000.0, 60000.0};
        double suma = 0.0;
        for (int orden = 4; orden >= 0; --orden) {
            const double c = x.val(528 + 8 * static_cast<std::size_t>(orden));
            const double d = x.val(568 + 8 * static_cast<std::size_t>(orden));
            const double s = x.val(608 + 8 * static_cast<std::size_t>(orden));
            if (k == 0)
                suma += (s + d + c) * importes[orden];
            else if (k == 1)
                suma += (d + c * 0.5) * importes[orden];
            else
                suma += (s + c * 0.5) * importes[orden];
        }
        x.pon(488, k, suma);
    }

    VectorMiembros a = x.filas(728);
    om::tope(a, om::por(x.bt, 0.05));
    om::suelo(a);
    VectorMiembros deduccionA = om::por(a, 0.15);
    om::redondea(deduccionA);
    escribeVector(x.n, 688, deduccionA);
    VectorMiembros v = x.filas(816);
    om::tope(v, om::resta(om::por(x.bt, 0.05), a));
    om::suelo(v);
    VectorMiembros deduccionV = om::por(v, 0.15);
    om::redondea(deduccionV);
    escribeVector(x.n, 776, deduccionV);
}

// ---- Community 9

void comunidad9(const Datos& x, int k)
{
    static constexpr char kLimite[] = "29052000";
    const double c = x.val(944);
    const double d = x.val(952);
    const double s = x.val(960);
    if (k == 1 || k == 2) {
        const bool blanco = k == 1 ? x.fechaDBlanco : x.fechaSBlanco;
        const om::TextoFecha fecha(x.dp, k == 1 ? 17 : 33);
        const double propios = k == 1 ? d : s;
        const bool mitad = !blanco && ComparaFechas(fecha.c_str(), kLimite) != 1;
        x.pon(904, k, (propios + c) * (mitad ? 12500.0 : 25000.0));
        return;
    }
    if (k != 0)
        return;
    if (leeByte(x.dp, 5) == 0) {
        x.pon(904, 0, leeByte(x.dp, 0) == 1 ? (d + s) * 25000.0 + c * 50000.0 : (d + c) * 25000.0);
        return;
    }
    const om::TextoFecha fechaS(x.dp, 33);
    const om::TextoFecha fechaD(x.dp, 17);
    if (leeByte(x.dp, 7) == 0) {
        const int r = ComparaFechas(fechaS.c_str(), kLimite);
        if (r == 1)
            x.pon(904, 0, (s + d) * 25000.0 + c * 50000.0);
        else if (r == 0 || r == -1)
            x.pon(904, 0, s * 12500.0 + d * 25000.0 + c * 37500.0);
    }
    const int r2 = ComparaFechas(fechaD.c_str(), kLimite);
    if (r2 == 0 || r2 == -1)
        x.pon(904, 0, d * 12500.0);
    if (leeByte(x.dp, 7) == 1 || r2 == 1)
        x.pon(904, 0, d * 25000.0);
}

// ---- Community 11

void comunidad11(const Datos& x, int k)
{
    if (k <= 2) {
        const bool multiple = leeByte(x.n, 1128) == 1;
        const double importes[5] = {multiple ? 30000.0 : 20000.0, multiple ? 30000.0 : 20000.0,
                                    multiple ? 40000.0 : 30000.0, multiple ? 50000.0 : 40000.0,
                                    multiple ? 60000.0 : 50000.0};
        auto cuenta = [&x](int columna, int orden) {
            return x.val(1008 + 40 * static_cast<std::size_t>(columna) + 8 * static_cast<std::size_t>(orden));
        };
        double v = 0.0;
        if (k == 0) {
            v = (cuenta(0, 0) + cuenta(0, 1) + cuenta(1, 0) + cuenta(1, 1) + cuenta(2, 0) + cuenta(2, 1)) *
                    importes[0] +
                (cuenta(0, 4) + cuenta(1, 4) + cuenta(2, 4)) * importes[4] +
                (cuenta(0, 3) + cuenta(1, 3) + cuenta(2, 3)) * importes[3] +
                (cuenta(0, 2) + cuenta(1, 2) + cuenta(2, 2)) * importes[2];
        } else {
            const int col = k;  // 1 declarant, 2 spouse
            v = (cuenta(col, 0) + cuenta(col, 1) + (cuenta(0, 0) + cuenta(0, 1)) * 0.5) * importes[0];
            for (int orden : {4, 3, 2})
                v += (cuenta(col, orden) + cuenta(0, orden) * 0.5) * importes[orden];
        }
        x.pon(968, k, v);
    }

    const int titular = leeByte(x.n, 1179);
    double v = 0.0;
    static constexpr double kMenor[3] = {10000.0, 15000.0, 20000.0};
    static constexpr double kMayor[3] = {20000.0, 30000.0, 40000.0};
    for (int categoria = 0; categoria < 3; ++categoria) {
        if (leeByte(x.n, 1176 + static_cast<std::size_t>(categoria)) != 1)
            continue;
        if (k == 0)
            v = (leeByte(x.dp, 7) == 1 && titular == 1) ? kMenor[categoria] : kMayor[categoria];
        else if (k == 1 || k == 2)
            v = titular == 1 ? kMenor[categoria] : (titular == k + 1 ? kMayor[categoria] : 0.0);
    }
    x.pon(1136, k, v);
}

// ---- Community 12

void comunidad12(const Datos& x, int k)
{
    if (k <= 2) {
        const double c = x.val(1264), d = x.val(1272), s = x.val(1280);
        const double personas = k == 0 ? s + d + c : (k == 1 ? d + c * 0.5 : s + c * 0.5);
        const double umbral = k == 0 ? 5000000.0 : 3500000.0;
        x.pon(1224, k, x.t[k] > umbral ? 0.0 : Redondea(personas * 25960.0));
        const double c2 = x.val(1328), d2 = x.val(1336), s2 = x.val(1344);
        const double personas2 = k == 0 ? s2 + d2 + c2 : (k == 1 ? d2 + c2 * 0.5 : s2 + c2 * 0.5);
        x.pon(1288, k, personas2 * 51000.0);
    }
    VectorMiembros v = x.filas(1432);
    om::tope(v, om::resta(om::resta(om::por(x.bt, 0.1), leeVector(x.m, 88)), leeVector(x.m, 304)));
    om::suelo(v);
    v = om::por(v, 0.1);
    om::redondea(v);
    escribeVector(x.n, 1392, v);
}

// ---- Community 13

double limite13(const Datos& x, int slot, const VectorMiembros& v)
{
    switch (slot) {
        case 0:
            return ((x.yD > 1970 && (v[1] > 0.0 || v[0] > 0.0)) || (x.yS > 1970 && (v[2] > 0.0 || v[0] > 0.0)))
                       ? 46000.0
                       : 41000.0;
        case 1:
            return x.yD < 1971 ? 41000.0 : 46000.0;
        case 2:
            return x.yS < 1971 ? 41000.0 : 46000.0;
        default:
            return 0.0;
    }
}

void comunidad13(const Datos& x, int /*k*/)
{
    VectorMiembros g = x.filas(1608);
    VectorMiembros h0 = x.h;
    om::suelo(h0);
    om::tope(g, h0);
    VectorMiembros celda1568 = om::por(g, 0.1);
    VectorMiembros limites;
    for (int s = 0; s < 5; ++s)
        limites[s] = limite13(x, s, g);
    om::tope(celda1568, limites);
    om::suelo(celda1568);

    VectorMiembros f = x.filas(1520);
    VectorMiembros hueco = om::resta(x.h, g);
    om::suelo(hueco);
    om::tope(f, hueco);
    const VectorMiembros baseGeneral = leeVector(x.i, 1000);
    const VectorMiembros baseEspecial = leeVector(x.j, 264);
    VectorMiembros celda1480;
    for (int s = 0; s < 5; ++s) {
        const double tipo = (baseGeneral[s] >= 2500000.0 || baseEspecial[s] > 250000.0) ? 0.02 : 0.03;
        celda1480[s] = Redondea(f[s] * tipo);
    }
    for (int s = 0; s < 5; ++s)
        limites[s] = s <= 2 ? limite13(x, s, f) - celda1568[s] : 0.0;
    om::tope(celda1480, limites);
    om::suelo(celda1480);

    VectorMiembros kv = x.filas(1736);
    om::tope(kv, om::resta(om::resta(om::por(x.bt, 0.1), leeVector(x.m, 304)), leeVector(x.m, 88)));
    om::suelo(kv);
    kv = om::por(kv, 0.2);
    om::redondea(kv);

    escribeVector(x.n, 1480, celda1480);
    escribeVector(x.n, 1568, celda1568);
    escribeVector(x.n, 1696, kv);
}

// ---- Community 16

void comunidad16(const Datos& x, int /*k*/)
{
    VectorMiembros s = x.filas(1912);
    om::tope(s, x.h);
    om::tope(s, 1071428.0);
    om::suelo(s);
    VectorMiembros celda1872 = om::por(s, 0.07);
    om::tope(celda1872, 75000.0);
    om::suelo(celda1872);

    const VectorMiembros hueco = om::resta(x.h, s);
    VectorMiembros y = x.filas(1824);
    om::tope(y, hueco);
    om::suelo(y);
    const double y1 = y[1];
    const double y2 = y[2];
    y[0] = 0.0;
    if (x.t[0] <= 5000000.0)
        y[0] = (x.yD > 1964 ? y1 : 0.0) + (x.yS > 1964 ? y2 : 0.0);
    const bool jovenD = (x.yD > 1964 && x.fechaDBlanco) || (x.yD > 1968 && !x.fechaDBlanco);
    const bool jovenS = (x.yS > 1964 && x.fechaSBlanco) || (x.yS > 1968 && !x.fechaSBlanco);
    if (!(jovenD && x.t[1] <= 3000000.0))
        y[1] = 0.0;
    if (!(jovenS && x.t[2] <= 3000000.0))
        y[2] = 0.0;
    om::tope(y, hueco);
    escribeVector(x.n, 1784, om::por(y, 0.03));
    escribeVector(x.n, 1872, celda1872);
}

// ---- Community 17

// Twelve (code, amount) pairs of an activity record: six 184-byte rows and six 56-byte rows.
constexpr std::size_t kCodigosActividad[12] = {0, 184, 368, 552, 736, 920, 1104, 1160, 1216, 1272, 1328, 1384};

void comunidad17(const Datos& x, int k)
{
    VectorMiembros y17 = x.filas(2152);

    // Income of the members.
    VectorMiembros g;
    for (const void* e : {x.e1, x.e2})
        for (int p = 0; p < 12; ++p) {
            const std::size_t cod = kCodigosActividad[p];
            SumaMiembro(g, 5, leeByte(e, cod), leeDouble(e, cod + (p < 6 ? 168 : 40)));
        }
    for (int r = 0; r < 4; ++r) {
        const std::size_t fila = 1544 * static_cast<std::size_t>(r);
        const double pc = leeDouble(x.e4, fila + 24) > 0.0 ? leeDouble(x.e4, fila + 24) : 100.0;
        SumaMiembro(g, 5, leeByte(x.e4, fila),
                    (leeDouble(x.e4, fila + 1480) + leeDouble(x.e4, fila + 1456)) * pc * 0.01);
    }
    for (int r = 0; r < 4; ++r) {
        const std::size_t fila = 2072 * static_cast<std::size_t>(r);
        const double pc = leeDouble(x.e5, fila + 2048) > 0.0 ? leeDouble(x.e5, fila + 2048) : 100.0;
        SumaMiembro(g, 5, leeByte(x.e5, fila),
                    (leeDouble(x.e5, fila + 2016) + leeDouble(x.e5, fila + 2000) + leeDouble(x.e5, fila + 1992) +
                     leeDouble(x.e5, fila + 1968)) *
                        pc * 0.01);
    }
    for (const VectorMiembros& v : {leeVector(x.i, 304), leeVector(x.j, 184), leeVector(x.a, 904), leeVector(x.a, 1184),
                                    leeVector(x.b, 1784), leeVector(x.b, 1824), leeVector(x.d, 792)})
        g = om::suma(g, v);

    // Children born or adopted.
    {
        const double c = x.val(2040), d = x.val(2048), s = x.val(2056);
        if (k == 0)
            x.pon(2000, 0, (s + d) * 25000.0 + c * 50000.0);
        else if (k == 1)
            x.pon(2000, 1, (d + c) * 25000.0);
        else if (k == 2)
            x.pon(2000, 2, (s + c) * 25000.0);
    }

    // Aged 65 or over with a disability.
    {
        const bool califD = x.yD < 1936 && leeDouble(x.dp, 56) >= 33.0 && leeByte(x.n, 2104) == 1;
        const bool califS = x.yS > 0 && x.yS < 1936 && leeDouble(x.dp, 64) >= 33.0 && leeByte(x.n, 2105) == 1;
        if (k == 0)
            x.pon(2064, 0, ((califD ? 1 : 0) + (califS ? 1 : 0)) * 25000.0);
        else if (k == 1)
            x.pon(2064, 1, califD ? 25000.0 : 0.0);
        else if (k == 2)
            x.pon(2064, 2, califS ? 25000.0 : 0.0);
    }

    // 3 % of young holders with low income, and 15,000 for marked persons without it.
    {
        constexpr double kIngresoDiario = 5407.213114754099;  // 1,979,040 / 366
        const bool pruebaD = x.yD > 1964 && x.dD * kIngresoDiario >= g[1];
        const bool pruebaS = x.yS > 1964 && x.dS * kIngresoDiario >= g[2];
        if (k == 1) {
            x.pon(2112, 1, pruebaD ? Redondea(y17[1] * 0.03) : 0.0);
        } else if (k == 2) {
            x.pon(2112, 2, pruebaS ? Redondea(y17[2] * 0.03) : 0.0);
        } else if (k == 0) {
            double v = 0.0;
            if (pruebaD)
                v = Redondea(y17[1] * 0.03);
            else
                y17[1] = 0.0;
            if (pruebaS)
                v += Redondea(y17[2] * 0.03);
            else
                y17[2] = 0.0;
            x.pon(2112, 0, v);
        }
        const bool marcaD = leeByte(x.n, 2240) == 1;
        const bool marcaS = leeByte(x.n, 2241) == 1;
        if (k == 1) {
            x.pon(2200, 1, marcaD && x.val(2112 + 8) == 0.0 ? 15000.0 : 0.0);
        } else if (k == 2) {
            x.pon(2200, 2, marcaS && x.val(2112 + 16) == 0.0 ? 15000.0 : 0.0);
        } else if (k == 0) {
            double v = 0.0;
            if (marcaD && y17[1] == 0.0)
                v += 15000.0;
            if (marcaS && y17[2] == 0.0)
                v += 15000.0;
            x.pon(2200, 0, v);
        }
    }

    // 20 %, 10 % and 5 % of amounts.
    {
        const std::pair<std::size_t, double> celdas[] = {{2248, 0.2}, {2336, 0.1}, {2424, 0.05}};
        for (const auto& [celda, tipo] : celdas) {
            VectorMiembros v;
            for (int r = 0; r < 3; ++r) {
                const std::size_t fila = celda + 40 + 16 * static_cast<std::size_t>(r);
                SumaMiembro(v, 5, leeByte(x.n, fila), x.val(fila + 8) * tipo);
            }
            escribeVector(x.n, celda, v);
        }
    }

    // The 20,000 family deduction.
    if (k <= 2) {
        int cD = 0;
        int cS = 0;
        for (int r = 0; r < 12; ++r) {
            const std::size_t fila = 2496 + 80 * static_cast<std::size_t>(r);
            const int anio = om::enteroDeTexto(x.df, fila + 42, 4);
            if (anio == 0 || leeByte(x.df, fila + 71) != 0 || leeByte(x.df, fila + 72) != 0)
                continue;
            if (!(anio > 1975 || leeDouble(x.df, fila + 56) > 32.0))
                continue;
            if (leeChar(x.df, fila + 66) != '2')
                ++cD;
            if (leeChar(x.df, fila + 67) != '2')
                ++cS;
        }

        VectorMiembros w;
        for (const void* e : {x.e1, x.e2})
            for (std::size_t cod : kCodigosActividad)
                SumaMiembro(w, 5, leeByte(e, cod), leeDouble(e, cod + 32));
        for (int r = 0; r < 4; ++r) {
            const std::size_t fila = 1544 * static_cast<std::size_t>(r);
            SumaMiembro(w, 5, leeByte(x.e4, fila), leeDouble(x.e4, fila + 1344));
        }
        for (int r = 0; r < 4; ++r) {
            const std::size_t fila = 2072 * static_cast<std::size_t>(r);
            SumaMiembro(w, 5, leeByte(x.e5, fila), leeDouble(x.e5, fila + 1832));
        }
        for (const VectorMiembros& v :
             {leeVector(x.a, 664), leeVector(x.a, 824), leeVector(x.a, 864), leeVector(x.f1, 696)})
            w = om::suma(w, v);

        VectorMiembros capital = leeVector(x.b, 0);
        for (std::size_t off : {744u, 1024u, 1304u, 608u}) {
            VectorMiembros v = leeVector(x.b, off);
            om::suelo(v);
            capital = om::suma(capital, v);
        }
        capital = om::suma(capital, leeVector(x.b, 1904));
        VectorMiembros pares;
        for (std::size_t cod : {320u, 368u, 416u, 464u, 512u, 560u})
            SumaMiembro(pares, 5, leeByte(x.b, cod), leeDouble(x.b, cod + 8));
        capital = om::suma(capital, pares);

        int perceptores = 0;
        int conCapital = 0;
        for (int s = 1; s < 5; ++s) {
            perceptores += w[s] > 0.0 ? 1 : 0;
            conCapital += capital[s] > 50000.0 ? 1 : 0;
        }
        const double otras = leeVector(x.d, 512)[0] + leeVector(x.g3, 160)[0] + leeVector(x.g3, 120)[0] +
                             leeVector(x.g3, 40)[0] + leeVector(x.c, 0)[0] + leeVector(x.g3, 0)[0] -
                             leeVector(x.b, 1904)[0] - leeVector(x.b, 1944)[0];
        const bool sinOtras = otras == 0.0;
        const VectorMiembros base = leeVector(x.i, 1000);
        const double i4 = base[1] + base[2] + base[3] + base[4];
        const bool descendientes = cD > 1 || cS > 1;
        const bool comun = perceptores < 2 && sinOtras && conCapital == 0 && descendientes;
        bool cumple = false;
        if (k == 0)
            cumple = x.conyugeCuenta && base[0] <= 2000000.0 && comun;
        else if (k == 1)
            cumple = (leeByte(x.dp, 0) == 1 || !x.fechaSBlanco) && i4 <= 2000000.0 && comun && !(w[1] > 0.0);
        else
            cumple = x.conyugeCuenta && i4 <= 2000000.0 && comun && !(w[2] > 0.0);
        x.pon(2512, k, cumple ? 20000.0 : 0.0);
    }

    // 5 % limited to 20 % of the base.
    {
        VectorMiembros v = x.filas(2632);
        const VectorMiembros tope = om::por(x.bt, 0.2);
        om::tope(v, tope);
        om::suelo(v);
        v[0] = v[1] + v[2];
        if (v[0] > tope[0])
            v[0] = tope[0];
        v = om::por(v, 0.05);
        v[0] = v[1] + v[2];
        escribeVector(x.n, 2592, v);
    }
}

// ---- Totals

void totalesComunidades(void* n)
{
    auto total = [n](std::size_t destino, std::initializer_list<std::size_t> celdas) {
        VectorMiembros t;
        for (std::size_t c : celdas)
            t = om::suma(t, leeVector(n, c));
        escribeVector(n, destino, t);
    };
    total(384, {0, 40, 128, 216, 280});
    total(648, {424, 488});
    total(864, {688, 776});
    total(1184, {968, 1136});
    total(1352, {1224, 1288});
    total(1656, {1480, 1568});
    total(1960, {1784, 1872});
    total(2552, {2000, 2064, 2112, 2200, 2248, 2336, 2424, 2512});
}

void totalesGenerales(void* n)
{
    VectorMiembros a;
    for (std::size_t c : {384u, 648u, 904u, 1184u, 1352u, 1656u, 2552u})
        a = om::suma(a, leeVector(n, c));
    escribeVector(n, 2680, a);
    VectorMiembros b;
    for (std::size_t c : {864u, 1392u, 1696u, 1960u, 2592u})
        b = om::suma(b, leeVector(n, c));
    escribeVector(n, 2720, b);
}

void limpia(void* n, const int codigos[5], bool pararAlCompletar)
{
    int emparejados = 0;
    for (int c : kComunidadesConDeduccion) {
        const int cuantos = CuentaMiembrosConCodigo(codigos, c);
        if (cuantos == 0) {
            LimpiaDeduccionesComunidad(n, c);
        } else {
            emparejados += cuantos;
            for (int j = 0; j < 5; ++j)
                if (codigos[j] != c)
                    LimpiaMiembroComunidad(n, c, j);
        }
        if (pararAlCompletar && emparejados >= 5)
            break;
    }
}

}  // namespace

extern "C" LIQUIDOR_API int Calculos100N(void* datosApartadoN, void* datosPersonales, void* datosApartadoJ,
                                         void* datosFamiliares, void* datosApartadoD, void* datosApartadoM,
                                         void* datosApartadoE1, void* datosApartadoE2, void* datosApartadoE4,
                                         void* datosApartadoE5, void* datosApartadoB, void* datosApartadoI,
                                         void* datosApartadoA, void* datosApartadoF1, void* datosApartadoC,
                                         void* /*datosLiquidacion*/, void* datosApartadoG3, int /*ignorado*/)
{
    Datos x;
    x.n = datosApartadoN;
    x.dp = datosPersonales;
    x.df = datosFamiliares;
    x.j = datosApartadoJ;
    x.i = datosApartadoI;
    x.m = datosApartadoM;
    x.a = datosApartadoA;
    x.b = datosApartadoB;
    x.c = datosApartadoC;
    x.d = datosApartadoD;
    x.e1 = datosApartadoE1;
    x.e2 = datosApartadoE2;
    x.e4 = datosApartadoE4;
    x.e5 = datosApartadoE5;
    x.f1 = datosApartadoF1;
    x.g3 = datosApartadoG3;
    const void* dp = datosPersonales;
    x.fechaDBlanco = textoEnBlanco(dp, 17);
    x.fechaSBlanco = textoEnBlanco(dp, 33);
    x.dD = DiasVividos(dp, 17);
    x.dS = (!x.fechaSBlanco && leeByte(dp, 7) == 0) ? DiasVividos(dp, 33) : 366.0;
    x.yD = om::enteroDeTexto(dp, 41, 4);
    x.yS = om::enteroDeTexto(dp, 45, 4);
    for (int k = 0; k < 5; ++k)
        x.codigo[k] = om::enteroDeTexto(dp, 88 + 32 * static_cast<std::size_t>(k), 2);
    x.t = om::suma(leeVector(datosApartadoJ, 184), leeVector(datosApartadoI, 304));
    x.bt = om::suma(leeVector(datosApartadoI, 1000), leeVector(datosApartadoJ, 264));
    x.h = om::constante(1500000.0);
    for (std::size_t off : {984u, 1024u, 1064u, 1104u, 1144u})
        x.h = om::resta(x.h, leeVector(datosApartadoM, off));
    x.conyugeCuenta = leeByte(dp, 0) == 1 || (!x.fechaSBlanco && leeByte(dp, 7) == 0);

    limpia(datosApartadoN, x.codigo, true);
    for (int k = 0; k < 5; ++k) {
        switch (x.codigo[k]) {
            case 4:
                comunidad4(x, k);
                break;
            case 8:
                comunidad8(x, k);
                break;
            case 9:
                comunidad9(x, k);
                break;
            case 11:
                comunidad11(x, k);
                break;
            case 12:
                comunidad12(x, k);
                break;
            case 13:
                comunidad13(x, k);
                break;
            case 16:
                comunidad16(x, k);
                break;
            case 17:
                comunidad17(x, k);
                break;
            default:
                break;
        }
    }
    // Totals once every member is done (no member's deductions read them); the clearing
    // that follows also clears the totals' slots, and the general totals come last.
    totalesComunidades(datosApartadoN);
    limpia(datosApartadoN, x.codigo, false);
    totalesGenerales(datosApartadoN);
    return 1;
}
