/*
 * Computes one stage of a tax return per call, reading amounts from raw record buffers at fixed
 * offsets and writing results back into them. Amounts travel as five-slot vectors in which slot 0
 * is the joint return and slots 1 and 2 its members. The steps share no state except the records,
 * so data flows in the order 2, 6, 3, 4, 5: step 6 adds up what step 2 stored, step 3 subtracts
 * that total, step 4 starts from the net quota and step 5 from the resulting quota. Step 4 also
 * reads two of its own earlier results, so repeating it on the same record can change the outcome.
 */
#include <calc/bloquedatos100.h>
#include <calc/comun.h>
#include <calc/operacionesmiembros.h>

#include <algorithm>

// Liquidation of the income tax: territorial quota deductions (step 2), net quota (3),
// quota after credits (4), differential quota (5) and the total of quota deductions (6).
// Steps 2 and 6 write only DatosApartadoM; steps 3 to 5 only DatosLiquidacion, so callers
// may pass scratch copies of the record they let a step write.

namespace DL = DatosLiquidacion;
namespace AM = DatosApartadoM;
namespace AL = DatosApartadoL;
namespace AI = DatosApartadoI;
namespace AJ = DatosApartadoJ;
namespace E12 = DatosApartadoE12;
namespace E4 = DatosApartadoE4;
namespace E5 = DatosApartadoE5;

namespace {

// Borrowed pointers to the caller's records; nothing here frees them. A const Registros still
// allows writes to the records, because only the pointers are const. All members have the same
// type, so the compiler will not notice two of them being swapped.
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
    // gi is the divisor for both Canary Islands deductions. Each division by it below is reached
    // only after a check that the slot is above zero.
    const VectorMiembros gi = om::suma(vec(r.i, AI::SaldoRendimientos), vec(r.i, AI::SaldoGananciasGeneral));
    const VectorMiembros gq = om::suma(vec(r.l, AL::CuotaAutonomicaGeneral), vec(r.l, AL::CuotaEstatalGeneral));
    const VectorMiembros sq = om::suma(vec(r.l, AL::CuotaAutonomicaEspecial), vec(r.l, AL::CuotaEstatalEspecial));
    const VectorMiembros rt = om::suma(vec(r.l, AL::TipoMedioAutonomico), vec(r.l, AL::TipoMedioEstatal));

    // Tangible goods produced in the Canary Islands.
    VectorMiembros x = vectorDeFilas(M, AM::FilasCanarias, 2, FilaMiembro::Tamano, FilaMiembro::Importe);
    om::suelo(x);
    // Loaded before the loop because only slots 0 to 2 are recalculated; slots 3 and 4 go back to
    // the record with the values they had.
    VectorMiembros canarias = vec(M, AM::DeduccionCanarias);
    for (int k = 0; k < 3; ++k) {
        double parte = 0.0;
        // The part is the share of the general quota that belongs to this income, and never more
        // than that quota. With a quota of 300,000, income of 1,000,000 and goods of 1,200,000,
        // the ratio gives 360,000, the cap brings it to 300,000 and the deduction is half,
        // 150,000.
        if (gi[k] > 0.0 && x[k] != 0.0) {
            parte = Redondea(gq[k] * x[k] / gi[k]);
            if (parte > gq[k])
                parte = gq[k];
        }
        // Written also when it is 0, so that a part from an earlier run does not stay in the
        // record.
        escribeDouble(M, slotVector(AM::PartesCanarias, k), parte);
        canarias[k] = Redondea(parte * 0.5);
    }
    escribeVector(M, AM::DeduccionCanarias, canarias);

    // Canary Islands investment reserve.
    const VectorMiembros y =
        vectorDeFilas(M, AM::FilasReserva, AM::NumFilasReserva, AM::TamanoFilaReserva, AM::ReservaDotacion);
    const VectorMiembros z =
        vectorDeFilas(M, AM::FilasReserva, AM::NumFilasReserva, AM::TamanoFilaReserva, AM::ReservaRenta);
    // Limit for one provision: 80% of the quota that falls on the given income, and at most 80% of
    // the whole quota. A quota of 1,000,000, income of 500,000 and gi of 2,000,000 give 200,000.
    // The caller must have checked that gi[k] is not zero.
    auto limite = [&](double renta, int k) {
        double l = Redondea(gq[k] * renta * 0.8 / gi[k]);
        if (l > gq[k] * 0.8)
            l = Redondea(gq[k] * 0.8);
        return l;
    };
    // Matters chiefly for the joint slot, where two limited amounts are added. With a quota of
    // 1,000,000, parts of 500,000 and 600,000 make 1,100,000, which is cut to 800,000.
    auto topeCuota = [&](double v, int k) { return v > gq[k] * 0.8 ? Redondea(gq[k] * 0.8) : v; };
    // Starts from the stored vector so that slots 3 and 4, which are not assigned below, are
    // written back unchanged.
    VectorMiembros reserva = vec(M, AM::DeduccionReserva);
    if (gi[0] <= 0.0 || y[0] == 0.0) {
        reserva[0] = 0.0;
        // Without a joint deduction the five joint worksheet values are cleared too; otherwise
        // they would still show the figures of an earlier calculation.
        for (std::size_t off : {AM::TipoReservaConjunta, AM::ReservaAntesConjunta[0], AM::ReservaAntesConjunta[1],
                                AM::LimiteReservaConjunta[0], AM::LimiteReservaConjunta[1]})
            escribeDouble(M, off, 0.0);
    } else {
        // The joint return applies its own average rate, quota and income (slot 0) to each
        // member's provision, and limits each member separately before adding.
        escribeDouble(M, AM::TipoReservaConjunta, rt[0]);
        double partes = 0.0;
        for (int miembro : {1, 2}) {
            const std::size_t antes = AM::ReservaAntesConjunta[miembro - 1];
            const std::size_t lim = AM::LimiteReservaConjunta[miembro - 1];
            // A member without a provision adds nothing to the joint amount, but both of that
            // member's worksheet cells still have to be reset.
            if (y[miembro] == 0.0) {
                escribeDouble(M, antes, 0.0);
                escribeDouble(M, lim, 0.0);
                continue;
            }
            // Average rates are percentages, hence the 0.01: a rate of 30 on a provision of
            // 1,000,000 gives 300,000. That amount then competes with the limit and the smaller
            // one counts.
            const double a = Redondea(rt[0] * 0.01 * y[miembro]);
            const double l = limite(z[miembro], 0);
            escribeDouble(M, antes, a);
            escribeDouble(M, lim, l);
            partes += std::min(a, l);
        }
        reserva[0] = topeCuota(partes, 0);
    }
    // Individual returns: the same calculation, with each member's own rate, quota and income. The
    // worksheet vectors hold the members from position 0, so slot k is stored at k - 1.
    for (int k : {1, 2}) {
        const std::size_t tipo = slotVector(AM::TipoReservaMiembros, k - 1);
        const std::size_t antesLimite = slotVector(AM::ReservaAntesMiembros, k - 1);
        const std::size_t limiteMiembro = slotVector(AM::LimiteReservaMiembros, k - 1);
        if (gi[k] <= 0.0 || y[k] == 0.0) {
            reserva[k] = 0.0;
            escribeDouble(M, tipo, 0.0);
            escribeDouble(M, antesLimite, 0.0);
            escribeDouble(M, limiteMiembro, 0.0);
            continue;
        }
        const double antes = Redondea(rt[k] * 0.01 * y[k]);
        const double l = limite(z[k], k);
        escribeDouble(M, tipo, rt[k]);
        escribeDouble(M, antesLimite, antes);
        escribeDouble(M, limiteMiembro, l);
        reserva[k] = topeCuota(std::min(antes, l), k);
    }
    escribeVector(M, AM::DeduccionReserva, reserva);

    // Ceuta and Melilla.
    VectorMiembros v1 = vectorDeFilas(M, AM::FilasCeutaMelilla, AM::NumFilasCeutaMelilla, AM::TamanoFilaCeutaMelilla,
                                      AM::CeutaMelillaGeneral);
    VectorMiembros v2 = vectorDeFilas(M, AM::FilasCeutaMelilla, AM::NumFilasCeutaMelilla, AM::TamanoFilaCeutaMelilla,
                                      AM::CeutaMelillaEspecial);
    // The joint amounts have their own fields in the record and replace whatever the row sums left
    // in slot 0.
    v1[0] = leeDouble(M, AM::CeutaMelillaConjuntaGeneral);
    v2[0] = leeDouble(M, AM::CeutaMelillaConjuntaEspecial);
    const VectorMiembros baseGeneral = vec(r.i, AI::BaseAntesMinimo);
    const VectorMiembros baseEspecial = vec(r.j, AJ::BaseAntesMinimo);
    // A slot that fails its check below is not assigned, so these vectors must start at zero for
    // the parts and the deduction to come out as zero.
    VectorMiembros cg, cs;
    for (int k = 0; k < 5; ++k) {
        // Quota per unit of base times the qualifying income, capped at the quota. A quota of
        // 200,000 on a base of 1,000,000 with 400,000 of income gives 80,000, of which half is
        // deducted below. The base check also prevents a division by zero.
        if (baseGeneral[k] > 0.0 && v1[k] > 0.0)
            cg[k] = std::min(Redondea(gq[k] / baseGeneral[k] * v1[k]), gq[k]);
        if (baseEspecial[k] > 0.0 && v2[k] > 0.0)
            cs[k] = std::min(Redondea(sq[k] / baseEspecial[k] * v2[k]), sq[k]);
        escribeDouble(M, AM::parteCeutaMelilla(k), cg[k]);
        escribeDouble(M, AM::parteCeutaMelilla(k) + AM::ParteCeutaMelillaEspecial, cs[k]);
    }
    VectorMiembros ceuta;
    for (int k = 0; k < 5; ++k)
        ceuta[k] = Redondea(0.5 * cg[k] + 0.5 * cs[k]);
    escribeVector(M, AM::DeduccionCeutaMelilla, ceuta);
}

// ---- Step 3: net quota

void paso3(const Registros& r)
{
    // The total comes from step 6, which must have run since the last change to a deduction. It is
    // split 85% to the state quota and 15% to the autonomous one, so 100,000 takes 85,000 and
    // 15,000. The two totals of record N reduce the autonomous side alone.
    const VectorMiembros total = vec(r.m, AM::TotalDeduccionesCuota);
    VectorMiembros estatal = om::resta(vec(r.l, AL::CuotaIntegraEstatal), om::por(total, 0.85));
    om::suelo(estatal);
    om::redondea(estatal);
    VectorMiembros autonomica =
        om::resta(om::resta(om::resta(vec(r.l, AL::CuotaIntegraAutonomica), om::por(total, 0.15)),
                            vec(r.n, DatosApartadoN::TotalA)),
                  vec(r.n, DatosApartadoN::TotalB));
    om::suelo(autonomica);
    om::redondea(autonomica);
    escribeVector(r.dl, DL::CuotaLiquidaEstatal, estatal);
    escribeVector(r.dl, DL::CuotaLiquidaAutonomica, autonomica);
    // Adds the two quotas after each has been floored and rounded on its own. Deductions left over
    // on one side therefore do not lower the other, and the sum agrees with the two stored
    // figures.
    escribeVector(r.dl, DL::CuotaLiquida, om::suma(estatal, autonomica));
}

// ---- Step 4, item 5: deduction for taxes paid abroad

struct Grupo {
    // Figures of one return slot: two rates in percent, then one general and one special part for
    // each of the three rows of foreign income.
    double tipoGeneral;
    double tipoEspecial;
    double general[3];
    double especial[3];
};

// Reads the group of slot k. The arrays hold three values, so DL::NumFilasExtranjero must not
// exceed 3; with a smaller number the remaining parts stay at zero.
Grupo leeGrupo(const void* dl, int k)
{
    const std::size_t g = elemento(DL::GruposExtranjero, k, DL::TamanoGrupoExtranjero);
    Grupo r{};
    r.tipoGeneral = leeDouble(dl, g + DL::GrupoTipoMedioGeneral);
    r.tipoEspecial = leeDouble(dl, g + DL::GrupoTipoMedioEspecial);
    for (int j = 0; j < DL::NumFilasExtranjero; ++j) {
        r.general[j] = leeDouble(dl, slotVector(g + DL::GrupoPartesGenerales, j));
        r.especial[j] = leeDouble(dl, slotVector(g + DL::GrupoPartesEspeciales, j));
    }
    return r;
}

// Mirror of leeGrupo. Both must use the same offsets, or a group that is read and written back
// would change without being recalculated.
void escribeGrupo(void* dl, int k, const Grupo& r)
{
    const std::size_t g = elemento(DL::GruposExtranjero, k, DL::TamanoGrupoExtranjero);
    escribeDouble(dl, g + DL::GrupoTipoMedioGeneral, r.tipoGeneral);
    escribeDouble(dl, g + DL::GrupoTipoMedioEspecial, r.tipoEspecial);
    for (int j = 0; j < DL::NumFilasExtranjero; ++j) {
        escribeDouble(dl, slotVector(g + DL::GrupoPartesGenerales, j), r.general[j]);
        escribeDouble(dl, slotVector(g + DL::GrupoPartesEspeciales, j), r.especial[j]);
    }
}

// Rows of the deduction: the walk stops at the first code 0 and passes over codes above 3. Parts are
// kept at the row's own position, where the deduction reads them.
void deduccionExtranjero(const Registros& r, const VectorMiembros& nq)
{
    void* dl = r.dl;
    const VectorMiembros gq = om::suma(vec(r.l, AL::CuotaEstatalGeneral), vec(r.l, AL::CuotaAutonomicaGeneral));
    const VectorMiembros sq = om::suma(vec(r.l, AL::CuotaEstatalEspecial), vec(r.l, AL::CuotaAutonomicaEspecial));
    const VectorMiembros tq = vec(r.l, AL::CuotaIntegra);
    const VectorMiembros gb = vec(r.i, AI::BaseLiquidableGeneral);
    const VectorMiembros sb = vec(r.j, AJ::BaseLiquidableEspecial);
    const VectorMiembros gs = vec(r.g3, DatosApartadoG3::GananciasEspeciales);

    struct Fila {
        int codigo;
        double general;
        double especial;
        double impuesto;
    };
    // recorridas keeps the positions of the accepted rows rather than copies, because a part must
    // be stored under its row's original position.
    Fila filas[3];
    int recorridas[3];
    int numRecorridas = 0;
    // All three rows are loaded, not just those the walk accepts, because the income sums in
    // section 3 go over the whole array.
    for (int j = 0; j < 3; ++j) {
        const std::size_t f = elemento(DL::FilasExtranjero, j, DL::TamanoFilaExtranjero);
        filas[j] = {leeByte(dl, f + DL::ExtranjeroCodigo), leeDouble(dl, f + DL::ExtranjeroRentaGeneral),
                    leeDouble(dl, f + DL::ExtranjeroRentaEspecial), leeDouble(dl, f + DL::ExtranjeroImpuesto)};
    }
    // Codes 1, 0, 2 leave only row 0, since the walk ends at the zero. Codes 4, 2, 0 leave only
    // row 1. From here on an accepted code is between 1 and 3, which makes code - 1 a valid group
    // index.
    for (int j = 0; j < 3; ++j) {
        if (filas[j].codigo == 0)
            break;
        if (filas[j].codigo <= 3)
            recorridas[numRecorridas++] = j;
    }

    // Loaded from the record because the rates of slots that no accepted row touches are kept as
    // stored. The parts, by contrast, are always rebuilt.
    Grupo grupos[3] = {leeGrupo(dl, 0), leeGrupo(dl, 1), leeGrupo(dl, 2)};

    // 1. Average effective rates of the slots concerned. A slot without gross quota has no rate.
    for (int n = 0; n < numRecorridas; ++n) {
        const int codigo = filas[recorridas[n]].codigo;
        // A row with code 1 concerns the joint slot and both members; code 2 concerns slots 1 and
        // 0, and code 3 slots 2 and 0.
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
            // The net quota is shared between the two bases in proportion to their gross quotas,
            // then expressed as a percentage of the base and cut, not rounded, to two decimals.
            // With gq 800,000, tq 1,000,000, nq 900,000 and gb 3,500,000 the result is 20.571...,
            // kept as 20.57.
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
    // Raises a negative amount to zero before adding it, row by row, so a loss in one row does not
    // offset a gain in another. The code and the amount must be offsets into the same record.
    auto sumaPositivo = [&as](const void* rec, std::size_t cod, std::size_t importe) {
        double v = leeDouble(rec, importe);
        if (v < 0.0)
            v = 0.0;
        SumaMiembro(as, 5, leeByte(rec, cod), v);
    };
    // Both records share the E12 layout, with a long and a short table of activities whose rows
    // carry their own member codes.
    for (const void* e : {static_cast<const void*>(r.e1), static_cast<const void*>(r.e2)}) {
        for (int f = 0; f < E12::NumActividades; ++f)
            sumaPositivo(e, E12::actividad(f) + E12::Codigo, E12::actividad(f) + E12::Resultado);
        for (int f = 0; f < E12::NumActividades; ++f)
            sumaPositivo(e, E12::filaCorta(f) + E12::Codigo, E12::filaCorta(f) + E12::CortaResultado);
    }
    namespace F1 = DatosApartadoF1;
    for (int f = 0; f < F1::NumFilas; ++f)
        sumaPositivo(r.f1, F1::fila(f) + F1::Codigo, F1::fila(f) + F1::Renta);
    for (int f = 0; f < E4::NumFilas; ++f)
        sumaPositivo(r.e4, E4::fila(f) + E4::Codigo, E4::fila(f) + E4::ResultadoPropio);
    for (int f = 0; f < E5::NumFilas; ++f)
        sumaPositivo(r.e5, E5::fila(f) + E5::Codigo, E5::fila(f) + E5::ResultadoPropio);
    // The rows of E4 and E5 hold a second pair of code and amount, so they are visited again with
    // that pair.
    for (int f = 0; f < E4::NumFilas; ++f)
        sumaPositivo(r.e4, E4::fila(f) + E4::EntidadCodigo, E4::fila(f) + E4::EntidadResultado);
    for (int f = 0; f < E5::NumFilas; ++f)
        sumaPositivo(r.e5, E5::fila(f) + E5::EntidadCodigo, E5::fila(f) + E5::EntidadResultado);
    VectorMiembros rs;
    namespace D = DatosApartadoD;
    for (int i = 0; i < D::NumFilas; ++i) {
        const std::size_t fila = D::fila(i);
        // Net result of one row: two kinds of income less five deductions. It is floored before
        // being added, so income of 500,000 with deductions of 600,000 counts as 0 and not as
        // -100,000.
        double v = leeDouble(r.d, fila + D::FilaSubarriendos) + leeDouble(r.d, fila + D::FilaArrendamientos) -
                   leeDouble(r.d, fila + D::FilaIntereses) - leeDouble(r.d, fila + D::FilaAmortizacion) -
                   leeDouble(r.d, fila + D::FilaCompensacion) - leeDouble(r.d, fila + D::FilaOtrosGastos) -
                   leeDouble(r.d, fila + D::FilaReduccion);
        if (v < 0.0)
            v = 0.0;
        SumaMiembro(rs, 5, leeByte(r.d, fila + D::FilaCodigo), v);
    }
    const VectorMiembros trabajo = vec(r.a, DatosApartadoA::RendimientoNetoReducido),
                         capital = vec(r.b, DatosApartadoB::RendimientoNetoReducido),
                         imputada = vec(r.c, DatosApartadoC::RentaImputada), f2 = vec(r.f2, DatosApartadoF2::Rentas),
                         f3 = vec(r.f3, DatosApartadoF3::Rentas), f4 = vec(r.f4, DatosApartadoF4::Rentas),
                         ganancias = vec(r.g3, DatosApartadoG3::GananciasGenerales),
                         e3 = vec(r.e3, DatosApartadoE3::Total);
    // Total income per slot, the divisor for the general part. Five vectors are floored slot by
    // slot, and as and rs were already floored row by row; f3, f4, ganancias and e3 go in with
    // their sign, so the total can still be zero or negative.
    VectorMiembros t;
    for (int k = 0; k < 5; ++k)
        t[k] = std::max(trabajo[k], 0.0) + std::max(capital[k], 0.0) + std::max(imputada[k], 0.0) + as[k] +
               std::max(f2[k], 0.0) + f3[k] + f4[k] + ganancias[k] + e3[k] + rs[k];

    // 4. Parts of each base.
    auto h = [&](int k) {
        // Foreign part of the general base: the base times foreign income over total income, at
        // most the base itself. A base of 4,000,000 with 1,000,000 foreign out of 5,000,000 gives
        // 800,000. Without positive total income there is no share.
        if (t[k] <= 0.0)
            return 0.0;
        return std::min(gb[k] * fg[k] / t[k], gb[k]);
    };
    // The same proportion for the special base, with the special gains gs[k] serving both as
    // divisor and as upper limit.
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
        // Distributes the slot's foreign base among the rows by their income. If the base share is
        // 800,000 and the row has 250,000 of 1,000,000, its part is 200,000. The test for a zero
        // sum prevents a division by zero.
        grupos[m].general[j] = fg[m] == 0.0 ? 0.0 : Redondea(h(m) * f.general / fg[m]);
        grupos[m].especial[j] = fs[m] == 0.0 ? 0.0 : Redondea(f.especial * hs(m) / fs[m]);
        // A joint row counts in full in slot 0, written just above, and by half in each member's
        // slot. A member's row counts in full both in that member's slot and in the joint one.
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
            // The rate belongs to the whole slot, so one negative part removes that kind of
            // deduction for every row of the slot. With general parts of 200,000 and -50,000 the
            // second becomes 0, and the first yields nothing either because the rate is now 0.
            // This has to happen before section 6 reads the rates.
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
    // In both functions the comparison uses the unrounded term. A rate of 20.57 on a part of
    // 200,000 gives 41,140; with 30,000 of foreign tax, completo returns 30,000 and medio 15,000.
    auto completo = [](double termino, double x) { return termino <= x ? Redondea(termino) : x; };
    auto medio = [](double termino, double x) { return termino <= 0.5 * x ? Redondea(termino) : Redondea(0.5 * x); };
    for (int n = 0; n < numRecorridas; ++n) {
        const int j = recorridas[n];
        const Fila& f = filas[j];
        // Adds one row's general and special terms to slot k. Each term is compared with the
        // foreign tax separately, and results accumulate over the rows.
        auto terminos = [&](int k, bool mitad) {
            const Grupo& g = grupos[k];
            const double tg = g.tipoGeneral * g.general[j] * 0.01;
            const double ts = g.tipoEspecial * g.especial[j] * 0.01;
            if (mitad)
                v[k] += medio(tg, f.impuesto) + medio(ts, f.impuesto);
            else
                v[k] += completo(tg, f.impuesto) + completo(ts, f.impuesto);
        };
        // The slots are the same ones that received a rate in section 1, so no term is calculated
        // with a rate left over from the record.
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
    // The two readers differ only in the size of a row; the number of rows and the position of the
    // amount within a row are shared.
    auto cortas = [dl](std::size_t filas) {
        return vectorDeFilas(dl, filas, DL::FilasIncrementoCortas, DL::TamanoFilaIncrementoCorta,
                             DL::ImporteFilaIncremento);
    };
    auto largas = [dl](std::size_t filas) {
        return vectorDeFilas(dl, filas, DL::FilasIncrementoCortas, DL::TamanoFilaIncrementoLarga,
                             DL::ImporteFilaIncremento);
    };
    const VectorMiembros inc1 = cortas(DL::FilasIncrementoEstatal1);
    const VectorMiembros inc2 = largas(DL::FilasIncrementoEstatal2);
    const VectorMiembros inc3 = cortas(DL::FilasIncrementoCompartido1);
    const VectorMiembros inc4 = largas(DL::FilasIncrementoCompartido2);
    const VectorMiembros inc5 = cortas(DL::FilasIncrementoAutonomico1);
    const VectorMiembros inc6 = largas(DL::FilasIncrementoAutonomico2);
    escribeVector(dl, DL::IncrementoEstatal1, inc1);
    escribeVector(dl, DL::IncrementoEstatal2, inc2);
    escribeVector(dl, DL::IncrementoCompartido1, inc3);
    escribeVector(dl, DL::IncrementoCompartido2, inc4);
    escribeVector(dl, DL::IncrementoAutonomico1, inc5);
    escribeVector(dl, DL::IncrementoAutonomico2, inc6);

    // Both quotas must already have been stored by step 3. Increases 1 and 2 go wholly to the
    // state side and 5 and 6 to the autonomous one, while 3 and 4 are split, so that 10,000 adds
    // 8,500 and 1,500.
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
    const VectorMiembros deducciones =
        vectorDeFilas(dl, DL::FilasDeducciones, DL::NumFilasDeducciones, DL::TamanoFilaCorta, DL::ImporteFilaCorta);
    // Credits use up the increased quota first and the dividend deduction takes only what remains.
    // With a quota of 100,000, credits of 70,000 and dividends of 50,000, the amounts applied are
    // 70,000 and 30,000, and 20,000 is stored as not applied.
    VectorMiembros aplicadas = deducciones;
    om::tope(aplicadas, incrementada);
    VectorMiembros dividendos;
    namespace B = DatosApartadoB;
    namespace F1 = DatosApartadoF1;
    // The dividend deduction is gathered by member code from two records, the second group of rows
    // in B and the rows of F1.
    for (int i = 0; i < B::FilasGrupo; ++i)
        SumaMiembro(dividendos, 5, leeByte(r.b, B::fila2(i) + B::Codigo), leeDouble(r.b, B::fila2(i) + B::Deduccion2));
    for (int i = 0; i < F1::NumFilas; ++i)
        SumaMiembro(dividendos, 5, leeByte(r.f1, F1::fila(i) + F1::Codigo),
                    leeDouble(r.f1, F1::fila(i) + F1::Deduccion));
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
    // nq has to be built before the rent and housing blocks below, which overwrite the two values
    // it has just read. It starts from the net quota of step 3, without the increases added above.
    om::suelo(nq);
    deduccionExtranjero(r, nq);

    VectorMiembros dobleImposicion = vectorDeFilas(dl, DL::FilasDobleImposicion, DL::NumFilasDobleImposicion,
                                                   DL::TamanoFilaCorta, DL::ImporteFilaCorta);
    // The joint amount comes from a field of its own and replaces the row sum in slot 0.
    dobleImposicion[0] = leeDouble(dl, DL::ImporteConjuntoDobleImposicion);
    escribeVector(dl, DL::DeduccionDobleImposicion, dobleImposicion);

    // Rent deduction.
    {
        const VectorMiembros renta =
            vectorDeFilas(dl, DL::FilasAlquiler, DL::NumFilasAlquiler, DL::TamanoFilaCorta, DL::ImporteFilaCorta);
        // Accumulates the income against which the rent is measured; every sumaFilas call adds to
        // the same vector.
        VectorMiembros x;
        for (const void* e : {static_cast<const void*>(r.e1), static_cast<const void*>(r.e2)}) {
            sumaFilas(x, e, E12::Actividades, E12::NumActividades, E12::TamanoActividad, E12::RendimientoNeto);
            sumaFilas(x, e, E12::FilasCortas, E12::NumActividades, E12::TamanoFilaCorta, E12::CortaIngresos);
        }
        sumaFilas(x, r.e4, E4::fila(0), E4::NumFilas, E4::TamanoFila, E4::EntidadRendimiento);
        sumaFilas(x, r.e5, E5::fila(0), E5::NumFilas, E5::TamanoFila, E5::EntidadRendimiento);
        sumaFilas(x, r.e4, E4::fila(0), E4::NumFilas, E4::TamanoFila, E4::RendimientoPropio);
        sumaFilas(x, r.e5, E5::fila(0), E5::NumFilas, E5::TamanoFila, E5::RendimientoPropio);
        namespace B = DatosApartadoB;
        const VectorMiembros trabajo = vec(r.a, DatosApartadoA::RendimientoNeto),
                             capital = vec(r.b, B::RendimientoNeto), positivos = vec(r.b, B::PositivosGrupo7),
                             negativos = vec(r.b, B::NegativosGrupo7),
                             imputada = vec(r.c, DatosApartadoC::RentaImputada),
                             inmobiliario = vec(r.d, DatosApartadoD::RendimientoNeto),
                             e3 = vec(r.e3, DatosApartadoE3::Total);
        for (int k = 0; k < 5; ++k)
            x[k] = x[k] + trabajo[k] + capital[k] + positivos[k] - negativos[k] + imputada[k] + inmobiliario[k] - e3[k];
        om::suelo(x);
        const VectorMiembros base = om::suma(vec(r.i, AI::BaseAntesMinimo), vec(r.j, AJ::BaseAntesMinimo));
        VectorMiembros alquiler;
        for (int k = 0; k < 5; ++k) {
            const double limite = k == 0 ? 5000000.0 : 3500000.0;
            // No deduction if the base is over the limit or the rent does not exceed 10% of
            // income. With income of 3,000,000 the rent must be above 300,000: a rent of 600,000
            // gives 60,000, and one of 1,200,000 gives the maximum of 100,000 instead of 120,000.
            if (base[k] > limite || 0.1 * x[k] >= renta[k])
                continue;
            alquiler[k] = std::min(Redondea(renta[k] * 0.1), 100000.0);
        }
        escribeVector(dl, DL::DeduccionAlquiler, alquiler);
    }

    // Housing compensation.
    {
        VectorMiembros intereses, inversion, p1, p2, ibi;
        for (int f = 0; f < DL::NumFilasVivienda; ++f) {
            const std::size_t fila = elemento(DL::FilasVivienda, f, DL::TamanoFilaVivienda);
            const int codigo = leeByte(dl, fila + DL::ViviendaCodigo);
            SumaMiembro(intereses, 5, codigo, leeDouble(dl, fila + DL::ViviendaIntereses));
            SumaMiembro(inversion, 5, codigo, leeDouble(dl, fila + DL::ViviendaInversion));
            SumaMiembro(ibi, 5, codigo, leeDouble(dl, fila + DL::ViviendaIbi));
            // Value times days, divided by 366 below, so 366 days give the full yearly percentage.
            // For a value of 10,000,000 that is 110,000 in a row marked 1 and 200,000 in any
            // other.
            const double v = leeDouble(dl, fila + DL::ViviendaValorCatastral) * leeDouble(dl, fila + DL::ViviendaDias);
            if (leeByte(dl, fila + DL::ViviendaMarcaRevisado) == 1)
                SumaMiembro(p1, 5, codigo, v * (0.011 / 366));
            else
                SumaMiembro(p2, 5, codigo, v * (0.02 / 366));
        }
        // Interest is capped after all rows have been added, at 1,000,000 for the joint slot and
        // 800,000 for the others, so the limit applies to the slot and not to each row.
        intereses[0] = std::min(intereses[0], 1000000.0);
        for (int k = 1; k < 5; ++k)
            intereses[k] = std::min(intereses[k], 800000.0);
        const VectorMiembros topeInversion =
            om::por(om::suma(om::suma(om::suma(vec(r.i, AI::BaseTrasReducciones), vec(r.j, AJ::BaseLiquidableEspecial)),
                                      vec(r.j, AJ::MinimoSobrante)),
                             vec(r.i, AI::MinimoAplicado)),
                    0.3);
        // Investment is limited to 30% of the combined bases and minimum amounts of the slot,
        // before the 15% incentive is taken.
        om::tope(inversion, topeInversion);
        om::suelo(inversion);
        om::redondea(inversion);
        const VectorMiembros deduccion3c = vec(r.m, AM::Deduccion3c), deduccionPaso3 = vec(r.m, AM::DeduccionPaso3);
        const VectorMiembros tipos = om::suma(vec(r.l, AL::TipoMedioAutonomico), vec(r.l, AL::TipoMedioEstatal));
        // The loop recalculates slots 0 to 2; loading the vector first preserves slots 3 and 4.
        VectorMiembros compensacion = vec(dl, DL::CompensacionVivienda);
        for (int k = 0; k < 3; ++k) {
            const std::size_t g = elemento(DL::HojaVivienda, k, DL::TamanoGrupoVivienda);
            const double aplicada = deduccion3c[k] + deduccionPaso3[k];
            // Interest of 500,000 plus ibi of 40,000 less 110,000 of imputed income, at a rate of
            // 25, gives 107,500. An investment of 600,000 adds 90,000. From the total of 197,500,
            // deductions already applied of 120,000 leave a compensation of 77,500. The interest
            // incentive may be negative and then reduces the total; only the final result is
            // floored at zero.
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

    // Reads the deductions back from the record, so it must come after the writes above; here the
    // rent deduction and the compensation are the new values. DL::ImputacionF5 is not calculated
    // in this step and must already be in the record. The floor is applied once, after everything
    // has been subtracted.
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
    auto filas = [dl](std::size_t primera, int numFilas) {
        return vectorDeFilas(dl, primera, numFilas, DL::TamanoFilaCorta, DL::ImporteFilaCorta);
    };
    // The payment totals are stored first because the sum further down picks them up from the
    // record by offset.
    escribeVector(dl, DL::PagosCuenta1, filas(DL::FilasPagosCuenta1, DL::NumFilasPagosCuenta12));
    escribeVector(dl, DL::PagosCuenta2, filas(DL::FilasPagosCuenta2, DL::NumFilasPagosCuenta12));
    escribeVector(dl, DL::PagosCuenta3, filas(DL::FilasPagosCuenta3, DL::NumFilasPagosCuenta3));
    // Each row has two withholding amounts, so the table is added twice into the same vector.
    VectorMiembros inmobiliario;
    sumaFilas(inmobiliario, dl, DL::FilasRetencionesInmobiliario, DL::NumFilasRetencionesInmobiliario,
              DL::TamanoFilaRetencionesInmobiliario, DL::RetencionInmobiliario1);
    sumaFilas(inmobiliario, dl, DL::FilasRetencionesInmobiliario, DL::NumFilasRetencionesInmobiliario,
              DL::TamanoFilaRetencionesInmobiliario, DL::RetencionInmobiliario2);
    escribeVector(dl, DL::RetencionesCapitalInmobiliario, inmobiliario);

    VectorMiembros total;
    // Four of these vectors were written just above. The other six, for example
    // DL::RetencionesTrabajo and DL::ImputacionF2a, are taken as they stand, so they must be
    // filled in before this step.
    for (std::size_t off :
         {DL::RetencionesTrabajo, DL::RetencionesCapitalMobiliario, DL::RetencionesCapitalInmobiliario,
          DL::PagosCuenta1, DL::PagosCuenta2, DL::RetencionesGanancias, DL::ImputacionF2a, DL::ImputacionF2b,
          DL::ImputacionF5b, DL::PagosCuenta3})
        total = om::suma(total, vec(dl, off));
    escribeVector(dl, DL::TotalRetencionesPagos, total);
    // Not floored: a negative value means that withholdings and payments exceed the quota, and it
    // is stored with its sign.
    const VectorMiembros diferencial = om::resta(vec(dl, DL::CuotaResultante), total);
    escribeVector(dl, DL::CuotaDiferencial, diferencial);

    const VectorMiembros pagina1 = vec(dl, DL::ImportePagina1);
    const VectorMiembros pagina2 = vec(dl, DL::ImportePagina2);
    VectorMiembros final;
    // Stays at 0 unless the two page amounts add up to more than zero. With a differential quota
    // of 50,000, page 1 at 80,000 and page 2 at 20,000, the result is -10,000.
    for (int k = 0; k < 5; ++k)
        final[k] = pagina2[k] + pagina1[k] > 0.0 ? (diferencial[k] - pagina1[k]) + pagina2[k] : 0.0;
    escribeVector(dl, DL::ResultadoFinal, final);
}

// ---- Step 6: total of the quota deductions

void paso6(const Registros& r)
{
    // Includes the three deductions of step 2, so that step has to run first, and step 3 must
    // follow for the new total to reach the quotas. The sum is not capped here; step 3 floors the
    // quotas after subtracting it.
    VectorMiembros total;
    for (std::size_t off : {AM::Deduccion15, AM::DeduccionVarios, AM::DeduccionPaso3, AM::Deduccion3c, AM::Deduccion3d,
                            AM::Deduccion3e, AM::DeduccionPaso4, AM::Deduccion4c, AM::TotalAplicadoM4,
                            AM::DeduccionCanarias, AM::DeduccionReserva, AM::DeduccionCeutaMelilla})
        total = om::suma(total, vec(r.m, off));
    escribeVector(r.m, AM::TotalDeduccionesCuota, total);
}

}  // namespace

// Runs the single step chosen by paso. Any other number, including 1, leaves the records untouched
// and still returns 1, so the result does not tell whether anything was calculated. Pointers are
// not checked, but a step uses only some of them: 5 needs just datosLiquidacion, 6 just
// datosApartadoM, while 4 uses every named record except datosApartadoN.
extern "C" LIQUIDOR_API int Calculos100LI3(void* datosLiquidacion, void* datosApartadoF1, void* datosApartadoM,
                                           void* datosApartadoI, void* datosApartadoL, void* datosApartadoJ,
                                           void* datosApartadoN, void* datosApartadoC, void* datosApartadoE1,
                                           void* datosApartadoE2, void* datosApartadoE4, void* datosApartadoE5,
                                           void* /*datosFamiliares*/, void* datosApartadoA, void* datosApartadoB,
                                           void* datosApartadoD, void* datosApartadoE3, void* datosApartadoF2,
                                           void* datosApartadoF3, void* datosApartadoF4, void* datosApartadoG3,
                                           int paso)
{
    // Filled by position, so this list must keep the order of the members of Registros.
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
