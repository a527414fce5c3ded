/*
 * Works out regional deductions for five slots: 0 is the joint return, 1 the declarant, 2 the
 * spouse, 3 and 4 the children, each with its own community code. Calculos100N gathers the records
 * and derived values in Datos, clears old slots and calls the function of each slot's community.
 * Some blocks write only slot k, others a whole vector; a second clearing removes what the latter
 * leave in slots of another community, and only then are the general totals added. The bases in M
 * must already be stored, since the room under shared limits is read from them.
 */
#include <calc/bloquedatos100.h>
#include <calc/comun.h>
#include <calc/deduccionesautonomicas.h>
#include <calc/operacionesmiembros.h>

#include <utility>

// Regional deductions of the autonomous communities (record DatosApartadoN).

namespace {

namespace N = DatosApartadoN;
namespace P = DatosPersonales;
namespace E12 = DatosApartadoE12;
namespace E4 = DatosApartadoE4;
namespace E5 = DatosApartadoE5;

// Must list the same codes as the switch in Calculos100N: limpia clears only what is listed here,
// so a community missing from it would keep values in slots of members who live elsewhere.
constexpr int kComunidadesConDeduccion[] = {4, 8, 9, 11, 12, 13, 16, 17};
constexpr double kQ = 0.00273224043715847;  // 1/366

// An amount prorated by the days of a deceased person: never negative, also when a date of death
// that is no date (or falls before the year) gives -1 days.
double prorrateado(double importe) { return importe < 0.0 ? 0.0 : importe; }

// Input shared by the community functions. It holds borrowed pointers to the caller's records;
// only n is written to, and a const Datos& does not prevent that, because pon changes the record
// and not this struct.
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

    // Days lived in the year; 366 is the full year and makes dD * kQ practically 1.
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
    void pon(std::size_t vector, int slot, double v) const { escribeDouble(n, slotVector(vector, slot), v); }
    VectorMiembros filas(std::size_t bloque, int numFilas = N::FilasBloque) const
    {
        return vectorDeFilas(n, bloque, numFilas, FilaMiembro::Tamano, FilaMiembro::Importe);
    }
};

// ---- Community 4

void comunidad4(const Datos& x, int k)
{
    const bool mayorD = x.yD < 1936;
    // The check on yS > 0 is needed because a year of 0 would otherwise pass as born before 1936.
    const bool mayorS = x.yS > 0 && x.yS < 1936;
    const VectorMiembros& t = x.t;

    // Age 65 or over.
    if (k == 0) {
        // Both born before 1936 and a base of up to 2,000,000 give 8,000. One unit above the
        // threshold gives 0; nothing tapers off.
        const int n = (mayorD ? 1 : 0) + (mayorS ? 1 : 0);
        x.pon(N::C4Mayores, 0, (n == 0 || t[0] > 2000000.0) ? 0.0 : n * 4000.0);
    } else if (k == 1 || k == 2) {
        const bool mayor = k == 1 ? mayorD : mayorS;
        // Threshold and amount both shrink with the days lived: 183 days give a threshold of
        // 750,000 and 2,000 instead of 4,000.
        const double dias = k == 1 ? x.dD : x.dS;
        x.pon(N::C4Mayores, k,
              mayor && Redondea(dias * kQ * 1500000.0) >= t[k] ? prorrateado(dias * kQ * 4000.0) : 0.0);
    }

    // Disabled persons.
    if (k == 0) {
        x.pon(N::C4Minusvalidos, 0, t[0] > 2000000.0 ? 0.0 : x.val(N::C4MinusvalidosConjunta) * 10000.0);
    } else if (k == 1 || k == 2) {
        const double dias = k == 1 ? x.dD : x.dS;
        // Each spouse takes half of the shared persons and all of their own. One shared and one
        // own over 366 days: 1.5 x 10,000 = 15,000; over 183 days, 7,500.
        const double propios = x.val(k == 1 ? N::C4MinusvalidosDeclarante : N::C4MinusvalidosConyuge);
        x.pon(N::C4Minusvalidos, k,
              Redondea(dias * kQ * 1500000.0) >= t[k]
                  ? prorrateado(((x.val(N::C4MinusvalidosComun) * 0.5) + propios) * (dias * kQ) * 10000.0)
                  : 0.0);
    } else {
        x.pon(N::C4Minusvalidos, k,
              t[k] > 1500000.0 ? 0.0 : x.val(k == 3 ? N::C4MinusvalidosHijo1 : N::C4MinusvalidosHijo2) * 10000.0);
    }

    // 3 % of amounts of young holders.
    {
        VectorMiembros z = x.filas(N::C4FilasJovenes);
        om::tope(z, x.h);
        // Kept before the tests below can zero the slots: the joint slot applies its own 5,000,000
        // threshold to both amounts, even if a spouse fails the individual one.
        const double z1 = z[1];
        const double z2 = z[2];
        z[0] = 0.0;
        if (t[0] <= 5000000.0)
            z[0] = (x.yD > 1968 ? z1 : 0.0) + (x.yS > 1968 ? z2 : 0.0);
        if (!(x.yD > 1968 && Redondea(x.dD * kQ * 3000000.0) >= t[1]))
            z[1] = 0.0;
        if (!(x.yS > 1968 && Redondea(x.dS * kQ * 3000000.0) >= t[2]))
            z[2] = 0.0;
        // Needed again for the joint sum: z1 and z2 each fit their own room, but together they may
        // exceed that of slot 0.
        om::tope(z, x.h);
        escribeVector(x.n, N::C4Jovenes, om::por(z, 0.03));
    }

    // 15 %, at most 25,000.
    {
        const double c = x.val(N::C4TernaImportes15 + N::TernaComun);
        const double d = x.val(N::C4TernaImportes15 + N::TernaDeclarante);
        const double s = x.val(N::C4TernaImportes15 + N::TernaConyuge);
        if (k == 0) {
            double v = 0.0;
            if (t[0] <= 3000000.0) {
                v = x.conyugeCuenta ? Redondea((s + d + c) * 0.15) : Redondea((s + d) * 0.15);
                if (v > 25000.0)
                    v = 25000.0;
            }
            x.pon(N::C4Importes15, 0, v);
        } else if (k == 1 || k == 2) {
            const double dias = k == 1 ? x.dD : x.dS;
            const double propio = k == 1 ? d : s;
            double v = 0.0;
            // The two factors are 2,000,000 / 366 and 25,000 / 366. Own 100,000 and shared 80,000
            // with a counting spouse: (40,000 + 100,000) x 0.15 = 21,000, which stands for a full
            // year and is cut to 12,500 at 183 days.
            if (Redondea(dias * 5464.48087431694) >= t[k]) {
                v = x.conyugeCuenta ? Redondea(((c * 0.5) + propio) * 0.15) : Redondea(propio * 0.15);
                const double limite = dias * 68.30601092896175;
                if (v > limite)
                    v = limite;
            }
            x.pon(N::C4Importes15, k, prorrateado(v));
        }
    }

    // 25 % of expenses limited by area or property tax.
    {
        VectorMiembros p, q, r;
        // Per member, 25 % of the expenses up to the larger of 1,000 per hectare and the tax. 4
        // hectares, tax 6,000 and expenses 40,000: 10,000 is cut to 6,000.
        for (std::size_t fila : N::C4FilasGastos) {
            const int codigo = leeByte(x.n, fila + FilaMiembro::Codigo);
            SumaMiembro(p, 5, codigo, x.val(fila + N::C4GastoHectareas) * 1000.0);
            SumaMiembro(q, 5, codigo, x.val(fila + N::C4GastoIbi));
            SumaMiembro(r, 5, codigo, x.val(fila + N::C4GastoImporte));
        }
        VectorMiembros limite;
        for (int s = 0; s < 5; ++s)
            limite[s] = q[s] > p[s] ? q[s] : p[s];
        r = om::por(r, 0.25);
        om::tope(r, limite);
        // The joint slot is rebuilt from the spouses' capped amounts, replacing whatever the rows
        // put there.
        r[0] = r[1] + r[2];
        om::suelo(r);
        escribeVector(x.n, N::C4Gastos, r);
    }
}

// ---- Community 8

void comunidad8(const Datos& x, int k)
{
    if (k <= 2) {
        const bool marca = leeByte(x.n, N::C8MarcaFamiliaNumerosa) == 1;
        const double hijos = x.val(N::C8HijosExceso);
        const int titular = leeByte(x.n, N::C8Titular);
        double v = 0.0;
        if (marca) {
            // titular 1 splits the amount between the spouses; 2 and 3 name the declarant and the
            // spouse, hence the test against k + 1. The joint slot gets the whole amount unless
            // titular and SinFallecido are both 1. With hijos = 2, entera is 65,000 and media
            // 32,500.
            const double entera = hijos * 15000.0 + 35000.0;
            const double media = hijos * 7500.0 + 17500.0;
            if (k == 0)
                v = (titular == 1 && leeByte(x.dp, P::SinFallecido) == 1) ? entera * 0.5 : entera;
            else if (titular == 1)
                v = media;
            else if (titular == k + 1)
                v = entera;
        }
        x.pon(N::C8FamiliaNumerosa, k, v);

        static constexpr double importes[5] = {12000.0, 24000.0, 36000.0, 48000.0, 60000.0};
        double suma = 0.0;
        // Column 0 holds shared children, 1 the declarant's and 2 the spouse's. One shared child
        // at index 1 gives 24,000 jointly and 12,000 to each spouse.
        for (int orden = 4; orden >= 0; --orden) {
            const double c = x.val(N::hijosPorOrden(N::C8HijosPorOrden, 0, orden));
            const double d = x.val(N::hijosPorOrden(N::C8HijosPorOrden, 1, orden));
            const double s = x.val(N::hijosPorOrden(N::C8HijosPorOrden, 2, orden));
            if (k == 0)
                suma += (s + d + c) * importes[orden];
            else if (k == 1)
                suma += (d + c * 0.5) * importes[orden];
            else
                suma += (s + c * 0.5) * importes[orden];
        }
        x.pon(N::C8Nacimientos, k, suma);
    }

    VectorMiembros a = x.filas(N::C8Filas15);
    om::tope(a, om::por(x.bt, 0.05));
    // Floored before it is subtracted from the shared 5 % limit; a negative a would widen the room
    // for v.
    om::suelo(a);
    VectorMiembros deduccionA = om::por(a, 0.15);
    om::redondea(deduccionA);
    escribeVector(x.n, N::C8Deduccion15, deduccionA);
    VectorMiembros v = x.filas(N::C8Filas15b);
    // bt of 2,000,000 gives a limit of 100,000: a = 70,000 earns 10,500, and v = 50,000 is cut to
    // 30,000 and earns 4,500.
    om::tope(v, om::resta(om::por(x.bt, 0.05), a));
    om::suelo(v);
    VectorMiembros deduccionV = om::por(v, 0.15);
    om::redondea(deduccionV);
    escribeVector(x.n, N::C8Deduccion15b, deduccionV);
}

// ---- Community 9

void comunidad9(const Datos& x, int k)
{
    static constexpr char kLimite[] = "29052000";
    const double c = x.val(N::C9TernaHijos + N::TernaComun);
    const double d = x.val(N::C9TernaHijos + N::TernaDeclarante);
    const double s = x.val(N::C9TernaHijos + N::TernaConyuge);
    if (k == 1 || k == 2) {
        const bool blanco = k == 1 ? x.fechaDBlanco : x.fechaSBlanco;
        const om::TextoFecha fecha(x.dp, k == 1 ? P::FechaFallecimientoDeclarante : P::FechaFallecimientoConyuge);
        const double propios = k == 1 ? d : s;
        // With a date of death that does not compare as 1 against kLimite, each child counts
        // 12,500 instead of 25,000; without a date the comparison is skipped.
        const bool mitad = !blanco && ComparaFechas(fecha.c_str(), kLimite) != 1;
        x.pon(N::C9Nacimientos, k, (propios + c) * (mitad ? 12500.0 : 25000.0));
        return;
    }
    if (k != 0)
        return;
    // Without a death mark, a shared child counts twice when CodigoUnidadFamiliar is 1, once for
    // each spouse; otherwise the spouse's own children are left out.
    if (leeByte(x.dp, P::MarcaFallecimiento) == 0) {
        x.pon(N::C9Nacimientos, 0,
              leeByte(x.dp, P::CodigoUnidadFamiliar) == 1 ? (d + s) * 25000.0 + c * 50000.0 : (d + c) * 25000.0);
        return;
    }
    const om::TextoFecha fechaS(x.dp, P::FechaFallecimientoConyuge);
    const om::TextoFecha fechaD(x.dp, P::FechaFallecimientoDeclarante);
    if (leeByte(x.dp, P::SinFallecido) == 0) {
        // In the reduced case a shared child counts 12,500 for the spouse plus 25,000 for the
        // declarant, 37,500 in all. A result other than 1, 0 or -1 writes nothing here.
        const int r = ComparaFechas(fechaS.c_str(), kLimite);
        if (r == 1)
            x.pon(N::C9Nacimientos, 0, (s + d) * 25000.0 + c * 50000.0);
        else if (r == 0 || r == -1)
            x.pon(N::C9Nacimientos, 0, s * 12500.0 + d * 25000.0 + c * 37500.0);
    }
    // From here the later write wins: these replace the value set above, which stands only if
    // SinFallecido is not 1 and r2 is none of 1, 0 and -1.
    const int r2 = ComparaFechas(fechaD.c_str(), kLimite);
    if (r2 == 0 || r2 == -1)
        x.pon(N::C9Nacimientos, 0, d * 12500.0);
    if (leeByte(x.dp, P::SinFallecido) == 1 || r2 == 1)
        x.pon(N::C9Nacimientos, 0, d * 25000.0);
}

// ---- Community 11

void comunidad11(const Datos& x, int k)
{
    if (k <= 2) {
        const bool multiple = leeByte(x.n, N::C11PartoMultiple) == 1;
        // A multiple birth adds 10,000 at each order. The first two orders are paid alike, so the
        // formulas below use importes[0] for both.
        const double importes[5] = {multiple ? 30000.0 : 20000.0, multiple ? 30000.0 : 20000.0,
                                    multiple ? 40000.0 : 30000.0, multiple ? 50000.0 : 40000.0,
                                    multiple ? 60000.0 : 50000.0};
        auto cuenta = [&x](int columna, int orden) {
            return x.val(N::hijosPorOrden(N::C11HijosPorOrden, columna, orden));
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
            // Half of each shared child goes to each spouse: one shared child at index 2, single
            // birth, gives 15,000 here and 30,000 in the joint slot.
            v = (cuenta(col, 0) + cuenta(col, 1) + (cuenta(0, 0) + cuenta(0, 1)) * 0.5) * importes[0];
            for (int orden : {4, 3, 2})
                v += (cuenta(col, orden) + cuenta(0, orden) * 0.5) * importes[orden];
        }
        x.pon(N::C11Nacimientos, k, v);
    }

    const int titular = leeByte(x.n, N::C11Titular);
    double v = 0.0;
    static constexpr double kMenor[3] = {10000.0, 15000.0, 20000.0};
    static constexpr double kMayor[3] = {20000.0, 30000.0, 40000.0};
    // v is assigned, not added to: if several categories are marked the last one decides. The
    // smaller table holds half of the larger, for an amount split between the spouses when titular
    // is 1.
    for (int categoria = 0; categoria < N::C11NumCategorias; ++categoria) {
        if (leeByte(x.n, N::C11Categorias + static_cast<std::size_t>(categoria)) != 1)
            continue;
        if (k == 0)
            v = (leeByte(x.dp, P::SinFallecido) == 1 && titular == 1) ? kMenor[categoria] : kMayor[categoria];
        else if (k == 1 || k == 2)
            v = titular == 1 ? kMenor[categoria] : (titular == k + 1 ? kMayor[categoria] : 0.0);
    }
    // Written for the children's slots as well, where v stays 0.
    x.pon(N::C11FamiliaNumerosa, k, v);
}

// ---- Community 12

void comunidad12(const Datos& x, int k)
{
    if (k <= 2) {
        const double c = x.val(N::C12TernaPersonas1 + N::TernaComun),
                     d = x.val(N::C12TernaPersonas1 + N::TernaDeclarante),
                     s = x.val(N::C12TernaPersonas1 + N::TernaConyuge);
        const double personas = k == 0 ? s + d + c : (k == 1 ? d + c * 0.5 : s + c * 0.5);
        // The threshold applies to the first deduction only. One shared person gives each spouse
        // 12,980 there and 25,500 in the second.
        const double umbral = k == 0 ? 5000000.0 : 3500000.0;
        x.pon(N::C12Personas1, k, x.t[k] > umbral ? 0.0 : Redondea(personas * 25960.0));
        const double c2 = x.val(N::C12TernaPersonas2 + N::TernaComun),
                     d2 = x.val(N::C12TernaPersonas2 + N::TernaDeclarante),
                     s2 = x.val(N::C12TernaPersonas2 + N::TernaConyuge);
        const double personas2 = k == 0 ? s2 + d2 + c2 : (k == 1 ? d2 + c2 * 0.5 : s2 + c2 * 0.5);
        x.pon(N::C12Personas2, k, personas2 * 51000.0);
    }
    VectorMiembros v = x.filas(N::C12Filas10);
    // This deduction uses what the bases in M leave of 10 % of bt. bt 3,000,000, Base15 120,000
    // and BasesVarios 50,000: room 130,000. If they use it up and more, the difference is negative
    // and the floor below makes it 0.
    om::tope(v, om::resta(om::resta(om::por(x.bt, 0.1), leeVector(x.m, DatosApartadoM::Base15)),
                          leeVector(x.m, DatosApartadoM::BasesVarios)));
    om::suelo(v);
    v = om::por(v, 0.1);
    om::redondea(v);
    escribeVector(x.n, N::C12Deduccion10, v);
}

// ---- Community 13

double limite13(const Datos& x, int slot, const VectorMiembros& v)
{
    // The joint slot reaches 46,000 only if a spouse born after 1970 has an amount or slot 0 has
    // one; the individual slots look at the year alone. Slots 3 and 4 get 0, so children receive
    // neither of the two deductions limited by it.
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

// Computes all five slots whatever the member is, so a call for a second member of this community
// just repeats the same values.
void comunidad13(const Datos& x, int /*k*/)
{
    VectorMiembros g = x.filas(N::C13Filas10);
    VectorMiembros h0 = x.h;
    om::suelo(h0);
    om::tope(g, h0);
    VectorMiembros deduccion10 = om::por(g, 0.1);
    VectorMiembros limites;
    for (int s = 0; s < 5; ++s)
        limites[s] = limite13(x, s, g);
    om::tope(deduccion10, limites);
    om::suelo(deduccion10);

    VectorMiembros f = x.filas(N::C13Filas23);
    // The 10 % amounts take the housing room first; f gets what they leave.
    VectorMiembros hueco = om::resta(x.h, g);
    om::suelo(hueco);
    om::tope(f, hueco);
    const VectorMiembros baseGeneral = leeVector(x.i, DatosApartadoI::BaseTrasReducciones);
    const VectorMiembros baseEspecial = leeVector(x.j, DatosApartadoJ::BaseLiquidableEspecial);
    VectorMiembros deduccion23;
    for (int s = 0; s < 5; ++s) {
        // Either a general base of 2,500,000 or more, or a special base above 250,000, lowers the
        // rate to 2 %.
        const double tipo = (baseGeneral[s] >= 2500000.0 || baseEspecial[s] > 250000.0) ? 0.02 : 0.03;
        deduccion23[s] = Redondea(f[s] * tipo);
    }
    // The ceiling on the deduction is shared too. g = 300,000 earns 30,000 and f = 600,000 at 3 %
    // earns 18,000, but 41,000 - 30,000 leaves only 11,000.
    for (int s = 0; s < 5; ++s)
        limites[s] = s <= 2 ? limite13(x, s, f) - deduccion10[s] : 0.0;
    om::tope(deduccion23, limites);
    om::suelo(deduccion23);

    VectorMiembros kv = x.filas(N::C13Filas20);
    om::tope(kv, om::resta(om::resta(om::por(x.bt, 0.1), leeVector(x.m, DatosApartadoM::BasesVarios)),
                           leeVector(x.m, DatosApartadoM::Base15)));
    om::suelo(kv);
    kv = om::por(kv, 0.2);
    om::redondea(kv);

    escribeVector(x.n, N::C13Deduccion23, deduccion23);
    escribeVector(x.n, N::C13Deduccion10, deduccion10);
    escribeVector(x.n, N::C13Deduccion20, kv);
}

// ---- Community 16

void comunidad16(const Datos& x, int /*k*/)
{
    VectorMiembros s = x.filas(N::C16Filas7);
    om::tope(s, x.h);
    // 1,071,428 x 0.07 = 74,999.96, so this is the base that just reaches the 75,000 ceiling.
    // Without the cap, s would take more of the room left for y while earning nothing for it.
    om::tope(s, 1071428.0);
    om::suelo(s);
    VectorMiembros deduccion7 = om::por(s, 0.07);
    om::tope(deduccion7, 75000.0);
    om::suelo(deduccion7);

    const VectorMiembros hueco = om::resta(x.h, s);
    VectorMiembros y = x.filas(N::C16FilasJovenes);
    om::tope(y, hueco);
    om::suelo(y);
    // Saved because the tests below clear y[1] and y[2], while the joint slot has its own
    // 5,000,000 threshold.
    const double y1 = y[1];
    const double y2 = y[2];
    y[0] = 0.0;
    if (x.t[0] <= 5000000.0)
        y[0] = (x.yD > 1964 ? y1 : 0.0) + (x.yS > 1964 ? y2 : 0.0);
    // With a date of death the birth year must be after 1968 instead of 1964. Born in 1966:
    // accepted without a date, rejected with one; the joint slot above accepts both.
    const bool jovenD = (x.yD > 1964 && x.fechaDBlanco) || (x.yD > 1968 && !x.fechaDBlanco);
    const bool jovenS = (x.yS > 1964 && x.fechaSBlanco) || (x.yS > 1968 && !x.fechaSBlanco);
    if (!(jovenD && x.t[1] <= 3000000.0))
        y[1] = 0.0;
    if (!(jovenS && x.t[2] <= 3000000.0))
        y[2] = 0.0;
    om::tope(y, hueco);
    escribeVector(x.n, N::C16Jovenes, om::por(y, 0.03));
    escribeVector(x.n, N::C16Deduccion7, deduccion7);
}

// ---- Community 17

// Twelve (code, amount) pairs of an activity record: the six activity rows and the six short rows.
constexpr std::size_t kCodigosActividad[12] = {
    E12::actividad(0), E12::actividad(1), E12::actividad(2), E12::actividad(3), E12::actividad(4), E12::actividad(5),
    E12::filaCorta(0), E12::filaCorta(1), E12::filaCorta(2), E12::filaCorta(3), E12::filaCorta(4), E12::filaCorta(5)};
// Both kinds of row hold their gross income at the same offset.
static_assert(E12::IngresosIntegros == E12::CortaIngresos);

void comunidad17(const Datos& x, int k)
{
    VectorMiembros y17 = x.filas(N::C17FilasJovenes);

    // Income of the members.
    VectorMiembros g;
    for (const void* e : {x.e1, x.e2})
        for (int p = 0; p < 12; ++p) {
            const std::size_t cod = kCodigosActividad[p];
            // Activity rows and short rows keep this amount at different offsets, hence the choice
            // by p.
            SumaMiembro(g, 5, leeByte(e, cod + E12::Codigo),
                        leeDouble(e, cod + (p < E12::NumActividades ? E12::Minoracion : E12::CortaGastos)));
        }
    for (int r = 0; r < E4::NumFilas; ++r) {
        const std::size_t fila = E4::fila(r);
        // A percentage of 0 or less means the row counts in full: 500,000 adds 250,000 at 50 %,
        // but 500,000 at 0 %.
        const double pc = leeDouble(x.e4, fila + E4::Porcentaje) > 0.0 ? leeDouble(x.e4, fila + E4::Porcentaje) : 100.0;
        SumaMiembro(
            g, 5, leeByte(x.e4, fila + E4::Codigo),
            (leeDouble(x.e4, fila + E4::MinoracionFinal) + leeDouble(x.e4, fila + E4::ReduccionGeneral)) * pc * 0.01);
    }
    for (int r = 0; r < E5::NumFilas; ++r) {
        const std::size_t fila = E5::fila(r);
        const double pc =
            leeDouble(x.e5, fila + E5::EntidadPorcentaje) > 0.0 ? leeDouble(x.e5, fila + E5::EntidadPorcentaje) : 100.0;
        SumaMiembro(g, 5, leeByte(x.e5, fila + E5::Codigo),
                    (leeDouble(x.e5, fila + E5::MinoracionFinal) + leeDouble(x.e5, fila + E5::Reduccion25) +
                     leeDouble(x.e5, fila + E5::ReduccionGeneral) + leeDouble(x.e5, fila + E5::Reduccion8)) *
                        pc * 0.01);
    }
    // The reductions are added to the bases, so g measures income before them; the test for young
    // holders below compares it with a ceiling.
    for (const VectorMiembros& v :
         {leeVector(x.i, DatosApartadoI::BaseAntesMinimo), leeVector(x.j, DatosApartadoJ::BaseAntesMinimo),
          leeVector(x.a, DatosApartadoA::ReduccionIrregular), leeVector(x.a, DatosApartadoA::Reduccion),
          leeVector(x.b, DatosApartadoB::Reducciones), leeVector(x.b, DatosApartadoB::SegundasReducciones),
          leeVector(x.d, DatosApartadoD::Reduccion)})
        g = om::suma(g, v);

    // Children born or adopted.
    {
        // The joint amount equals the two individual ones together: c = 1 and d = 1 give 75,000
        // jointly, 50,000 to the declarant and 25,000 to the spouse.
        const double c = x.val(N::C17TernaHijos + N::TernaComun), d = x.val(N::C17TernaHijos + N::TernaDeclarante),
                     s = x.val(N::C17TernaHijos + N::TernaConyuge);
        if (k == 0)
            x.pon(N::C17Nacimientos, 0, (s + d) * 25000.0 + c * 50000.0);
        else if (k == 1)
            x.pon(N::C17Nacimientos, 1, (d + c) * 25000.0);
        else if (k == 2)
            x.pon(N::C17Nacimientos, 2, (s + c) * 25000.0);
    }

    // Aged 65 or over with a disability.
    {
        // All three are needed: born before 1936, a disability of 33 or more and the mark set in
        // the record.
        const bool califD =
            x.yD < 1936 && leeDouble(x.dp, P::minusvalia(1)) >= 33.0 && leeByte(x.n, N::C17MarcaMayorDeclarante) == 1;
        const bool califS = x.yS > 0 && x.yS < 1936 && leeDouble(x.dp, P::minusvalia(2)) >= 33.0 &&
                            leeByte(x.n, N::C17MarcaMayorConyuge) == 1;
        if (k == 0)
            x.pon(N::C17Mayores, 0, ((califD ? 1 : 0) + (califS ? 1 : 0)) * 25000.0);
        else if (k == 1)
            x.pon(N::C17Mayores, 1, califD ? 25000.0 : 0.0);
        else if (k == 2)
            x.pon(N::C17Mayores, 2, califS ? 25000.0 : 0.0);
    }

    // 3 % of young holders with low income, and 15,000 for marked persons without it.
    {
        constexpr double kIngresoDiario = 5407.213114754099;  // 1,979,040 / 366
        // The ceiling follows the days lived: 183 days allow 989,520.
        const bool pruebaD = x.yD > 1964 && x.dD * kIngresoDiario >= g[1];
        const bool pruebaS = x.yS > 1964 && x.dS * kIngresoDiario >= g[2];
        if (k == 1) {
            x.pon(N::C17Jovenes, 1, pruebaD ? Redondea(y17[1] * 0.03) : 0.0);
        } else if (k == 2) {
            x.pon(N::C17Jovenes, 2, pruebaS ? Redondea(y17[2] * 0.03) : 0.0);
        } else if (k == 0) {
            double v = 0.0;
            // A failed test also clears the amount in y17, so the 15,000 below treats that person
            // as having none. The joint slot needs this per person, since its stored sum cannot
            // tell who was refused.
            if (pruebaD)
                v = Redondea(y17[1] * 0.03);
            else
                y17[1] = 0.0;
            if (pruebaS)
                v += Redondea(y17[2] * 0.03);
            else
                y17[2] = 0.0;
            x.pon(N::C17Jovenes, 0, v);
        }
        const bool marcaD = leeByte(x.n, N::C17MarcaSinJovenesDeclarante) == 1;
        const bool marcaS = leeByte(x.n, N::C17MarcaSinJovenesConyuge) == 1;
        if (k == 1) {
            // Reads the slot written just above, so that write must come first.
            x.pon(N::C17SinJovenes, 1, marcaD && x.val(slotVector(N::C17Jovenes, 1)) == 0.0 ? 15000.0 : 0.0);
        } else if (k == 2) {
            x.pon(N::C17SinJovenes, 2, marcaS && x.val(slotVector(N::C17Jovenes, 2)) == 0.0 ? 15000.0 : 0.0);
        } else if (k == 0) {
            // Both marked, the declarant granted 6,000 on 200,000 and the spouse refused:
            // C17Jovenes holds 6,000 and this slot gets 15,000.
            double v = 0.0;
            if (marcaD && y17[1] == 0.0)
                v += 15000.0;
            if (marcaS && y17[2] == 0.0)
                v += 15000.0;
            x.pon(N::C17SinJovenes, 0, v);
        }
    }

    // 20 %, 10 % and 5 % of amounts.
    {
        struct Celda {
            std::size_t vector;
            std::size_t filas;
            double tipo;
        };
        const Celda celdas[] = {{N::C17Deduccion20, N::C17Filas20, 0.2},
                                {N::C17Deduccion10, N::C17Filas10, 0.1},
                                {N::C17Deduccion5, N::C17Filas5, 0.05}};
        for (const Celda& celda : celdas) {
            VectorMiembros v;
            // The rate is applied row by row while adding, so v already holds deductions and not
            // bases.
            for (int r = 0; r < N::FilasBloque; ++r) {
                const std::size_t fila = elemento(celda.filas, r, FilaMiembro::Tamano);
                SumaMiembro(v, 5, leeByte(x.n, fila + FilaMiembro::Codigo),
                            x.val(fila + FilaMiembro::Importe) * celda.tipo);
            }
            escribeVector(x.n, celda.vector, v);
        }
    }

    // The 20,000 family deduction.
    if (k <= 2) {
        int cD = 0;
        int cS = 0;
        namespace F = DatosFamiliares;
        for (int r = 0; r < F::NumDescendientes; ++r) {
            const std::size_t fila = F::descendiente(r);
            const int anio = om::enteroDeTexto(x.df, fila + F::Anio, AnchoAnio);
            // A row with year 0 or either flag set is skipped. The rest count if born after 1975
            // or, at any age, with a disability above 32.
            if (anio == 0 || leeByte(x.df, fila + F::SinMinimo) != 0 || leeByte(x.df, fila + F::SinMinimoMiembros) != 0)
                continue;
            if (!(anio > 1975 || leeDouble(x.df, fila + F::Minusvalia) > 32.0))
                continue;
            // Key '2' leaves the descendant out for that spouse only, so one descendant can raise
            // both counts.
            if (leeChar(x.df, fila + F::ClaveDeclarante) != '2')
                ++cD;
            if (leeChar(x.df, fila + F::ClaveConyuge) != '2')
                ++cS;
        }

        VectorMiembros w;
        // Reading all twelve entries at IngresosIntegros relies on the static_assert next to
        // kCodigosActividad.
        for (const void* e : {x.e1, x.e2})
            for (std::size_t cod : kCodigosActividad)
                SumaMiembro(w, 5, leeByte(e, cod + E12::Codigo), leeDouble(e, cod + E12::IngresosIntegros));
        for (int r = 0; r < E4::NumFilas; ++r) {
            const std::size_t fila = E4::fila(r);
            SumaMiembro(w, 5, leeByte(x.e4, fila + E4::Codigo), leeDouble(x.e4, fila + E4::SumaModulos));
        }
        for (int r = 0; r < E5::NumFilas; ++r) {
            const std::size_t fila = E5::fila(r);
            SumaMiembro(w, 5, leeByte(x.e5, fila + E5::Codigo), leeDouble(x.e5, fila + E5::RendimientoPrevio));
        }
        for (const VectorMiembros& v :
             {leeVector(x.a, DatosApartadoA::RetribucionDineraria), leeVector(x.a, DatosApartadoA::RetribucionEspecie),
              leeVector(x.a, DatosApartadoA::ContribucionesPlanes), leeVector(x.f1, DatosApartadoF1::Rentas)})
            w = om::suma(w, v);

        namespace B = DatosApartadoB;
        VectorMiembros capital = leeVector(x.b, B::IngresosGrupo1);
        // Each group is floored on its own, so a negative group cannot offset the income of
        // another; group 1 enters as it is.
        for (std::size_t off : {B::IngresosGrupo4, B::IngresosGrupo5, B::IngresosGrupo6, B::IngresosGrupo3}) {
            VectorMiembros v = leeVector(x.b, off);
            om::suelo(v);
            capital = om::suma(capital, v);
        }
        capital = om::suma(capital, leeVector(x.b, B::PositivosGrupo7));
        VectorMiembros pares;
        for (int r = 0; r < B::FilasGrupo; ++r)
            SumaMiembro(pares, 5, leeByte(x.b, B::fila2(r) + B::Codigo), leeDouble(x.b, B::fila2(r) + B::Integro2));
        capital = om::suma(capital, pares);

        int perceptores = 0;
        int conCapital = 0;
        // Starts at 1 because slot 0 stands for the joint return and not for a person.
        for (int s = 1; s < 5; ++s) {
            perceptores += w[s] > 0.0 ? 1 : 0;
            conCapital += capital[s] > 50000.0 ? 1 : 0;
        }
        namespace G3 = DatosApartadoG3;
        const double otras =
            leeVector(x.d, DatosApartadoD::RendimientoIntegro)[0] + leeVector(x.g3, G3::PerdidasEspeciales)[0] +
            leeVector(x.g3, G3::GananciasEspeciales)[0] + leeVector(x.g3, G3::PerdidasGenerales)[0] +
            leeVector(x.c, DatosApartadoC::RentaImputada)[0] + leeVector(x.g3, G3::GananciasGenerales)[0] -
            leeVector(x.b, B::PositivosGrupo7)[0] - leeVector(x.b, B::NegativosGrupo7)[0];
        const bool sinOtras = otras == 0.0;
        const VectorMiembros base = leeVector(x.i, DatosApartadoI::BaseTrasReducciones);
        const double i4 = base[1] + base[2] + base[3] + base[4];
        const bool descendientes = cD > 1 || cS > 1;
        // At most one member with income, no other kinds of income, nobody with capital income
        // above 50,000, and at least two qualifying descendants for the same spouse.
        const bool comun = perceptores < 2 && sinOtras && conCapital == 0 && descendientes;
        bool cumple = false;
        // An individual slot also requires that this spouse has no income, so in a couple with one
        // earner only the other one can get the 20,000.
        if (k == 0)
            cumple = x.conyugeCuenta && base[0] <= 2000000.0 && comun;
        else if (k == 1)
            cumple = (leeByte(x.dp, P::CodigoUnidadFamiliar) == 1 || !x.fechaSBlanco) && i4 <= 2000000.0 && comun &&
                     !(w[1] > 0.0);
        else
            cumple = x.conyugeCuenta && i4 <= 2000000.0 && comun && !(w[2] > 0.0);
        x.pon(N::C17Familia, k, cumple ? 20000.0 : 0.0);
    }

    // 5 % limited to 20 % of the base.
    {
        VectorMiembros v = x.filas(N::C17Filas5Base);
        const VectorMiembros tope = om::por(x.bt, 0.2);
        om::tope(v, tope);
        om::suelo(v);
        v[0] = v[1] + v[2];
        if (v[0] > tope[0])
            v[0] = tope[0];
        v = om::por(v, 0.05);
        v[0] = v[1] + v[2];
        escribeVector(x.n, N::C17Deduccion5Base, v);
    }
}

// ---- Totals

void totalesComunidades(void* n)
{
    // Deductions left out of these sums, such as C12Deduccion10, are picked up directly by
    // totalesGenerales; community 9 has a single vector and needs no total.
    auto total = [n](std::size_t destino, std::initializer_list<std::size_t> celdas) {
        VectorMiembros t;
        for (std::size_t c : celdas)
            t = om::suma(t, leeVector(n, c));
        escribeVector(n, destino, t);
    };
    total(N::C4Total, {N::C4Mayores, N::C4Minusvalidos, N::C4Jovenes, N::C4Importes15, N::C4Gastos});
    total(N::C8Total1, {N::C8FamiliaNumerosa, N::C8Nacimientos});
    total(N::C8Total2, {N::C8Deduccion15, N::C8Deduccion15b});
    total(N::C11Total, {N::C11Nacimientos, N::C11FamiliaNumerosa});
    total(N::C12Total1, {N::C12Personas1, N::C12Personas2});
    total(N::C13Total1, {N::C13Deduccion23, N::C13Deduccion10});
    total(N::C16Total, {N::C16Jovenes, N::C16Deduccion7});
    total(N::C17Total, {N::C17Nacimientos, N::C17Mayores, N::C17Jovenes, N::C17SinJovenes, N::C17Deduccion20,
                        N::C17Deduccion10, N::C17Deduccion5, N::C17Familia});
}

void totalesGenerales(void* n)
{
    // A and B have no vector in common, so a deduction is counted once. Both read the community
    // totals as limpia left them, which keeps out values computed for members of another
    // community.
    VectorMiembros a;
    for (std::size_t c :
         {N::C4Total, N::C8Total1, N::C9Nacimientos, N::C11Total, N::C12Total1, N::C13Total1, N::C17Total})
        a = om::suma(a, leeVector(n, c));
    escribeVector(n, N::TotalA, a);
    VectorMiembros b;
    for (std::size_t c : {N::C8Total2, N::C12Deduccion10, N::C13Deduccion20, N::C16Total, N::C17Deduccion5Base})
        b = om::suma(b, leeVector(n, c));
    escribeVector(n, N::TotalB, b);
}

void limpia(void* n, const int codigos[5], bool pararAlCompletar)
{
    // A member has one code, so once five are matched no later community can have members and the
    // caller may stop there. Communities after that point are then not cleared; the second call
    // passes false and walks the whole list.
    int emparejados = 0;
    for (int c : kComunidadesConDeduccion) {
        const int cuantos = CuentaMiembrosConCodigo(codigos, c);
        if (cuantos == 0) {
            LimpiaDeduccionesComunidad(n, c);
        } else {
            emparejados += cuantos;
            // With codes 4, 4, 8, 0, 0, community 4 keeps slots 0 and 1, community 8 keeps slot 2,
            // and the other six are cleared entirely.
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
    x.fechaDBlanco = textoEnBlanco(dp, P::FechaFallecimientoDeclarante);
    x.fechaSBlanco = textoEnBlanco(dp, P::FechaFallecimientoConyuge);
    x.dD = DiasVividos(dp, P::FechaFallecimientoDeclarante);
    // The spouse's date counts only when SinFallecido is 0; otherwise a full year is taken.
    x.dS =
        (!x.fechaSBlanco && leeByte(dp, P::SinFallecido) == 0) ? DiasVividos(dp, P::FechaFallecimientoConyuge) : 366.0;
    x.yD = om::enteroDeTexto(dp, P::AnioNacimientoDeclarante, AnchoAnio);
    x.yS = om::enteroDeTexto(dp, P::AnioNacimientoConyuge, AnchoAnio);
    for (int k = 0; k < 5; ++k)
        x.codigo[k] = om::enteroDeTexto(dp, P::comunidad(k), P::AnchoComunidad);
    x.t = om::suma(leeVector(datosApartadoJ, DatosApartadoJ::BaseAntesMinimo),
                   leeVector(datosApartadoI, DatosApartadoI::BaseAntesMinimo));
    x.bt = om::suma(leeVector(datosApartadoI, DatosApartadoI::BaseTrasReducciones),
                    leeVector(datosApartadoJ, DatosApartadoJ::BaseLiquidableEspecial));
    // What the step 3 bases in M leave of the 1,500,000 limit: bases of 1,200,000 leave 300,000.
    // Step 3 of Calculos100M must have stored them before.
    x.h = om::constante(1500000.0);
    for (int i = 0; i < DatosApartadoM::NumImportesPaso3; ++i)
        x.h = om::resta(x.h, leeVector(datosApartadoM, DatosApartadoM::basePaso3(i)));
    // Holds for unit code 1, or when the spouse has a date of death and SinFallecido is 0. It
    // decides on shared amounts in community 4 and on the family deduction in community 17.
    x.conyugeCuenta =
        leeByte(dp, P::CodigoUnidadFamiliar) == 1 || (!x.fechaSBlanco && leeByte(dp, P::SinFallecido) == 0);

    limpia(datosApartadoN, x.codigo, true);
    // Members may belong to different communities, so each slot is dispatched by its own code; a
    // code without a case computes nothing.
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
