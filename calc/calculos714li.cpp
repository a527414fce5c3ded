// Wealth-tax liquidation: net wealth, exempt minimum, scale, joint limit with the income
// tax, deduction for tax paid abroad, the 50 % step and the final quota.

#include <calc/bloquedatos714.h>
#include <calc/comun.h>
#include <calc/liquidor.h>
#include <calc/marcaspatrimonio.h>

namespace {

namespace rp = ResultadosPatrimonio;

// A base inside a row pays cuota plus tipo times the part of it above the row's base.
struct TramoEscala {
    double base;   ///< base from which the row applies
    double cuota;  ///< quota at that base
    double tipo;   ///< marginal rate, fraction
};

// Rows must ascend and start at 0, because the search takes the row before the first larger base.
// Each cuota is the quota accumulated by the rows above it: 27808000 * 0.002 = 55616, then 55616 +
// 27807000 * 0.003 = 139037. Changing a rate or a base therefore means recomputing every later
// cuota.
constexpr TramoEscala EscalaPatrimonio[8] = {
    {0.0, 0.0, 0.002},
    {27808000.0, 55616.0, 0.003},
    {55615000.0, 139037.0, 0.005},
    {111229000.0, 417107.0, 0.009},
    {222458000.0, 1418168.0, 0.013},
    {444916000.0, 4310122.0, 0.017},
    {889832000.0, 11873694.0, 0.021},
    {1779664000.0, 30560166.0, 0.025},
};

constexpr double MinimoExento = 18000000.0;
constexpr double FactorLimite = 0.7;
constexpr double FactorReduccionMaxima = 0.8;
constexpr double FactorBonificacion = 0.5;
constexpr double FactorPorcentaje = 100.0;

double lee(const void* r, std::size_t off) { return leeDouble(r, off); }
void pon(void* r, std::size_t off, double v) { escribeDouble(r, off, v); }
double menor(double a, double b) { return b < a ? b : a; }

// Common end of both forms: the limit on the sum of quotas and the reduction it brings.
// `parteExceso` turns the excess over the limit into this declaration's share of it.
template <class ParteExceso>
void AplicaLimiteConjunto(void* r, double integra, double sujeta, ParteExceso parteExceso)
{
    pon(r, rp::CuotaSujetaLimite, sujeta);
    // CuotaRentaLimite is read back from the block, so the caller must write it before this call.
    const double suma = sujeta + lee(r, rp::CuotaRentaLimite);
    pon(r, rp::SumaCuotas, suma);
    const double base = lee(r, rp::BaseRenta);
    // A negative income base gives a limit of 0, which makes the whole sum of quotas excess.
    const double limite = base >= 0.0 ? Redondea(FactorLimite * base) : 0.0;
    pon(r, rp::Limite, limite);
    if (limite > suma) {
        pon(r, rp::Exceso, 0.0);
        pon(r, rp::ReduccionMaxima, 0.0);
        pon(r, rp::CuotaTrasLimite, integra);
    } else {
        const double exceso = parteExceso(suma - limite);
        const double reduccionMaxima = Redondea(FactorReduccionMaxima * integra);
        pon(r, rp::Exceso, exceso);
        pon(r, rp::ReduccionMaxima, reduccionMaxima);
        // The cap keeps about a fifth of the quota payable however large the excess is. With an
        // income base of 10000000 the limit is 7000000; a sum of 7500000 exceeds it by 500000, but
        // a quota of 600000 can drop by 480000 at most, leaving 120000.
        pon(r, rp::CuotaTrasLimite, integra - menor(exceso, reduccionMaxima));
    }
}

void LimiteConjuntoCuota(void* r)
{
    pon(r, rp::CuotaRentaLimite, lee(r, rp::CuotaRenta));
    const double neto = lee(r, rp::PatrimonioNeto);
    const double integra = lee(r, rp::CuotaIntegraLimite);
    // Only the share of the quota that falls on wealth other than BienesSinRendimiento counts
    // towards the limit; testing neto first avoids dividing by zero.
    const double sujeta = neto > 0.0 ? Redondea((neto - lee(r, rp::BienesSinRendimiento)) * integra / neto) : 0.0;
    AplicaLimiteConjunto(r, integra, sujeta, [](double exceso) { return exceso; });
}

// Variant for two declarations measured against one limit: each contributes its own share,
// computed from its own net wealth and quota, but only this declaration's quota is reduced.
void LimiteConjuntoCuotaDosBases(void* r)
{
    pon(r, rp::CuotaRentaLimite, lee(r, rp::CuotaRenta));
    const double neto = lee(r, rp::PatrimonioNeto);
    const double integra = lee(r, rp::CuotaIntegraLimite);
    const double sinRendimiento = lee(r, rp::BienesSinRendimiento);
    const double a = (sinRendimiento <= neto && neto > 0.0) ? Redondea((neto - sinRendimiento) * integra / neto) : 0.0;
    const double neto2 = lee(r, rp::PatrimonioNeto2);
    const double sinRendimiento2 = lee(r, rp::BienesSinRendimiento2);
    const double b = (sinRendimiento2 <= neto2 && neto2 > 0.0)
                         ? Redondea((neto2 - sinRendimiento2) * lee(r, rp::CuotaPatrimonio2) / neto2)
                         : 0.0;
    // With a = 300 and b = 100, an excess of 80 charges 80 * 300 / 400 = 60 to this declaration.
    const double sujeta = a + b;
    // The excess is shared in proportion to this declaration's part, unrounded.
    AplicaLimiteConjunto(r, integra, sujeta,
                         [a, sujeta](double exceso) { return sujeta != 0.0 ? exceso * a / sujeta : 0.0; });
}

// Must run after CuotaTrasLimite is set, since the average rate comes from the quota already
// reduced by the joint limit.
void DeduccionImpuestoExtranjero(void* r)
{
    const double base = lee(r, rp::BaseLiquidable);
    const double neto = lee(r, rp::PatrimonioNeto);
    const double tipo = base > 0.0 ? Trunc(lee(r, rp::CuotaTrasLimite) / base, 4) : 0.0;

    struct Clase {
        std::size_t impuesto;
        std::size_t valor;
    };
    constexpr Clase clases[3] = {
        {rp::ImpuestoExtranjero1, rp::ValorExtranjero1},
        {rp::ImpuestoExtranjero2, rp::ValorExtranjero2},
        {rp::ImpuestoExtranjero3, rp::ValorExtranjero3},
    };
    double parte[3];
    double deduccion[3];
    for (int k = 0; k < 3; ++k) {
        parte[k] = neto > 0.0 ? Redondea(lee(r, clases[k].valor) * base / neto) : 0.0;
        // Each class deducts the smaller of the tax paid abroad and the tax this quota puts on the
        // same assets. At a rate of 0.0025, a part of 1000000 allows 2500, so 4000 paid abroad
        // still deducts 2500.
        deduccion[k] = menor(Redondea(tipo * parte[k]), lee(r, clases[k].impuesto));
    }

    if (lee(r, rp::ValorExtranjero2) + lee(r, rp::ValorExtranjero3) + lee(r, rp::ValorExtranjero1) > neto) {
        pon(r, rp::ValorExtranjero1, 0.0);
        pon(r, rp::ValorExtranjero2, 0.0);
        pon(r, rp::ValorExtranjero3, 0.0);
    }

    pon(r, rp::TotalImpuestoExtranjero,
        lee(r, rp::ImpuestoExtranjero1) + lee(r, rp::ImpuestoExtranjero2) + lee(r, rp::ImpuestoExtranjero3));
    pon(r, rp::SumaPartesBase, parte[2] + parte[1] + parte[0]);
    pon(r, rp::DeduccionExtranjero, deduccion[2] + deduccion[1] + deduccion[0]);
}

}  // namespace

// Works in place on one block: later steps read back fields that earlier steps wrote, so their
// order matters. Calculos714DP must have copied the marks beforehand.
extern "C" LIQUIDOR_API int Calculos714LI(void* r, int /*ignorado*/)
{
    const bool primeraMarca = primeraMarcaPatrimonio() == 1;

    // 1. Declarations with the first mark have no joint limit and no foreign deduction.
    if (primeraMarca) {
        // These are input fields, overwritten so that the later steps need no special case: a zero
        // BaseRenta skips the limit, and zero foreign values and taxes yield a zero deduction.
        escribeChar(r, rp::ClaseLimite, ' ');
        for (std::size_t off :
             {rp::BaseRenta, rp::CuotaRenta, rp::BienesSinRendimiento, rp::PatrimonioNeto2, rp::BienesSinRendimiento2,
              rp::CuotaPatrimonio2, rp::ImpuestoExtranjero1, rp::ValorExtranjero1, rp::ImpuestoExtranjero2,
              rp::ValorExtranjero2, rp::ImpuestoExtranjero3, rp::ValorExtranjero3})
            pon(r, off, 0.0);
    }

    // 2. Net wealth; the page totals are added from the last to the first.
    double bienes = 0.0;
    // Floating-point addition depends on order, so reversing the loop could change the last bits
    // of the sum.
    for (int i = rp::NumTotalesBienes - 1; i >= 0; --i)
        bienes += lee(r, rp::TotalA + 8 * static_cast<std::size_t>(i));
    pon(r, rp::SumaBienes, bienes);
    const double neto = bienes - lee(r, rp::TotalDeudas);
    pon(r, rp::PatrimonioNeto, neto);

    // 3-4. Exempt minimum and taxable base.
    pon(r, rp::MinimoExento, primeraMarca ? 0.0 : MinimoExento);
    double base;
    // Negative net wealth is kept as the base and bypasses the scale, whereas wealth below the
    // minimum gives a base of 0: 15000000 - 18000000 is raised to 0.
    if (neto < 0.0) {
        base = neto;
        pon(r, rp::MinimoExento, 0.0);
    } else {
        base = neto - lee(r, rp::MinimoExento);
        if (base < 0.0)
            base = 0.0;
    }
    pon(r, rp::BaseLiquidable, base);
    pon(r, rp::BaseTipoMedio, base);

    // 5-7. Scale.
    double tipoTramo = 0.0;
    if (base >= 0.0) {
        // Row 7 stands when no row has a larger base. The index cannot become -1, because row 0
        // starts at 0 and base is not negative here. A base of 30000000 stops at i = 2 and takes
        // row 1: 55616 + 2192000 * 0.003 = 62192.
        int tramo = 7;
        for (int i = 0; i < 8; ++i) {
            if (EscalaPatrimonio[i].base > base) {
                tramo = i - 1;
                break;
            }
        }
        pon(r, rp::BaseTramo, EscalaPatrimonio[tramo].base);
        pon(r, rp::CuotaTramo, EscalaPatrimonio[tramo].cuota);
        pon(r, rp::RestoBase, base - EscalaPatrimonio[tramo].base);
        tipoTramo = EscalaPatrimonio[tramo].tipo;
    } else {
        pon(r, rp::BaseTramo, 0.0);
        pon(r, rp::CuotaTramo, 0.0);
        pon(r, rp::RestoBase, 0.0);
    }
    const double resto = lee(r, rp::RestoBase);
    // A base exactly on a row's start, such as 27808000, owes just that row's cuota and reports a
    // marginal rate of 0.
    if (resto != 0.0) {
        pon(r, rp::TipoMarginal, tipoTramo * FactorPorcentaje);
        pon(r, rp::CuotaResto, Redondea(resto * tipoTramo));
    } else {
        pon(r, rp::TipoMarginal, 0.0);
        pon(r, rp::CuotaResto, 0.0);
    }
    const double integra = lee(r, rp::CuotaResto) + lee(r, rp::CuotaTramo);
    pon(r, rp::CuotaIntegra, integra);
    // Both joint-limit functions read this copy, so it has to be written before step 8.
    pon(r, rp::CuotaIntegraLimite, integra);

    // 8. Joint limit with the income tax.
    if (!primeraMarca && lee(r, rp::BaseRenta) != 0.0) {
        // Blank counts as 'I'; any other character selects the calculation with two bases.
        const char clase = leeChar(r, rp::ClaseLimite);
        if (clase == 'I' || clase == ' ')
            LimiteConjuntoCuota(r);
        else
            LimiteConjuntoCuotaDosBases(r);
    } else {
        // The later steps start from CuotaTrasLimite, so it receives the full quota even without a
        // limit; the zeros replace whatever limit figures the block held.
        pon(r, rp::CuotaTrasLimite, integra);
        for (std::size_t off :
             {rp::CuotaRentaLimite, rp::CuotaSujetaLimite, rp::SumaCuotas, rp::Limite, rp::Exceso, rp::ReduccionMaxima})
            pon(r, off, 0.0);
    }

    // 9. Tax paid abroad.
    DeduccionImpuestoExtranjero(r);

    // 10-11. Part of the wealth that gets the 50 % step.
    if (lee(r, rp::PatrimonioBonificable) > neto)
        pon(r, rp::PatrimonioBonificable, 0.0);
    const double cuota = lee(r, rp::CuotaTrasLimite);
    pon(r, rp::CuotaProporcional, neto != 0.0 ? Redondea(cuota * lee(r, rp::PatrimonioBonificable) / neto) : 0.0);

    // 12. Average effective rate.
    bool sinExtranjero = true;
    for (std::size_t off : {rp::ImpuestoExtranjero1, rp::ImpuestoExtranjero2, rp::ImpuestoExtranjero3,
                            rp::ValorExtranjero1, rp::ValorExtranjero2, rp::ValorExtranjero3})
        sinExtranjero = sinExtranjero && lee(r, off) == 0.0;
    if (sinExtranjero) {
        pon(r, rp::TipoMedioEfectivo, 0.0);
        rellenaTexto(r, rp::TextoExtranjero, rp::AnchoTextoExtranjero, ' ');
    } else if (lee(r, rp::BaseTipoMedio) > 0.0) {
        // The rate is stored as a percentage: a quota of 250000 on a base of 100000000 gives 0.25.
        pon(r, rp::TipoMedioEfectivo, Trunc(cuota / lee(r, rp::BaseTipoMedio) * FactorPorcentaje, 2));
    } else {
        // No base, no quota: no rate either, whatever an earlier run left.
        pon(r, rp::TipoMedioEfectivo, 0.0);
    }

    // 13. The 50 % step: the smaller of half the proportional quota and half the quota.
    const double a = Redondea(lee(r, rp::CuotaProporcional) * FactorBonificacion);
    const double b = Redondea(cuota * FactorBonificacion);
    // If half the net wealth qualifies, a quota of 1000 has a proportional part of 500; the
    // candidates are 250 and 500, and 250 is taken.
    pon(r, rp::Bonificacion, b <= a ? b : a);

    // 14. Final quota.
    const double final_ = cuota - lee(r, rp::DeduccionExtranjero) - lee(r, rp::Bonificacion);
    // Deductions larger than the quota end at 0, never in a refund; Calculos714DI reads this
    // value.
    pon(r, rp::CuotaFinal, final_ > 0.0 ? final_ : 0.0);
    return 1;
}
