/*
 * Checks the wealth tax steps of form 714 by writing fields into a zeroed byte block, running a
 * step and reading the fields back. Page steps total their rows and, in mode 0, copy the total to
 * the results record. Calculos714LI turns those totals into net wealth, base, quota and
 * reductions, and Calculos714DI turns the final quota into the amount to pay. A test starts at a
 * later stage by writing the fields the earlier one would have left. The marks taken by
 * Calculos714DP are kept outside the block, so clearing the block does not reset them.
 */
#include <calc/bloquedatos714.h>
#include <calc/comun.h>
#include <calc/liquidor.h>
#include <calc/marcaspatrimonio.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

namespace rp = ResultadosPatrimonio;
namespace ri = ResultadoIngresoPatrimonio;
namespace pa = ApartadoPatrimonioA;
namespace pc = ApartadoPatrimonioC;

/// The value of row i of a page of nine-double rows that start at `filas`.
std::size_t valor(std::size_t filas, int i)
{
    return elemento(filas, i, FilaPatrimonio::Tamano) + FilaPatrimonio::Valor;
}

using PasoPagina = int (*)(void*, int, void*);

/// A zeroed form-714 block with named access to its records.
class Bloque714 : public ::testing::Test {
protected:
    std::vector<unsigned char> bloque = std::vector<unsigned char>(BloqueDatos714::kTamanio, 0);

    unsigned char* reg(const Registro& r) { return bloque.data() + r.offset; }
    unsigned char* resultados() { return reg(ResultadosPatrimonio::Posicion); }
    unsigned char* paginaUno() { return reg(DatosPaginaUnoPatrimonio::Posicion); }
    unsigned char* ingreso() { return reg(ResultadoIngresoPatrimonio::Posicion); }
    double res(std::size_t off) { return leeDouble(resultados(), off); }
    void ponRes(std::size_t off, double v) { escribeDouble(resultados(), off, v); }

    // The marks reach the calculation only through Calculos714DP, which reads them from page one,
    // so writing the two bytes without that call would change nothing for Calculos714LI or
    // Calculos714DI.
    void marcas(unsigned char primera, unsigned char tercera)
    {
        escribeByte(paginaUno(), DatosPaginaUnoPatrimonio::PrimeraMarca, primera);
        escribeByte(paginaUno(), DatosPaginaUnoPatrimonio::TerceraMarca, tercera);
        Calculos714DP(paginaUno());
    }

    /// Net wealth entered straight as one page total, liquidated twice.
    void liquida(double patrimonioNeto)
    {
        ponRes(rp::TotalB, patrimonioNeto);
        // The two passes are not interchangeable with one: the first can clear an input, such as
        // ValorExtranjero1, and the second then computes from the cleared field. Tests that need
        // the state after a single pass call Calculos714LI themselves.
        Calculos714LI(resultados(), -1);
        Calculos714LI(resultados(), 0);
    }

    // A new block per test is not enough isolation, because marks set by an earlier test would
    // still be in force. Copying zeros here puts the exempt minimum back.
    void SetUp() override { marcas(0, 0); }
};

struct CasoPagina {
    const char* nombre;
    PasoPagina paso;
    PaginaPatrimonio pagina;
};

// Pages A and C are left out because their totals are not a plain sum of one run of rows: A adds a
// header difference and C has two parts. Each has its own test below.
const CasoPagina casosPagina[] = {
    {"B", Calculos714B, paginas714::PaginaB},
    {"D", Calculos714D, paginas714::PaginaD},
    {"E", Calculos714E, paginas714::PaginaE},
    {"F1", Calculos714F1, paginas714::PaginaF1},
    {"F2", Calculos714F2, paginas714::PaginaF2},
    {"G1", Calculos714G1, paginas714::PaginaG1},
    {"G2", Calculos714G2, paginas714::PaginaG2},
    {"G3", Calculos714G3, paginas714::PaginaG3},
    {"G4", Calculos714G4, paginas714::PaginaG4},
    {"H1", Calculos714H1, paginas714::PaginaH1},
    {"H2", Calculos714H2, paginas714::PaginaH2},
    {"I", Calculos714I, paginas714::PaginaI},
    {"J", Calculos714J, paginas714::PaginaJ},
    {"K", Calculos714K, paginas714::PaginaK},
    {"L", Calculos714L, paginas714::PaginaL},
    {"M", Calculos714M, paginas714::PaginaM},
    {"N", Calculos714N, paginas714::PaginaN},
    {"O", Calculos714O, paginas714::PaginaO},
    {"P", Calculos714P, paginas714::PaginaP},
    {"Q", Calculos714Q, paginas714::PaginaQ},
    {"DEUDAS", Calculos714DEUDAS, paginas714::PaginaDEUDAS},
};

TEST_F(Bloque714, PageStepsSumOnlyTheValueColumnAndCopyInModeZero)
{
    for (const CasoPagina& c : casosPagina) {
        // The cases share one results record, so without this reset the total copied by one page
        // would fail the stray-write scan of the next.
        std::fill(bloque.begin(), bloque.end(), 0);
        const PaginaPatrimonio& p = c.pagina;
        unsigned char* pagina = reg(p.registro);
        // Every double of the record (outside the total) holds 7; row values hold 1000 (i + 1).
        for (std::size_t off = 0; off + TamanoImporte <= p.registro.tamano; off += TamanoImporte)
            if (off != p.total)
                escribeDouble(pagina, off, 7.0);
        double esperado = 0.0;
        for (int i = 0; i < p.filas; ++i) {
            // These values replace the 7s in the value column only. A step that read a
            // neighbouring column or one row too many would be off by a multiple of 7, while the
            // multiples of 1000 differ per row, so a skipped or repeated row shows as well.
            escribeDouble(pagina, elemento(p.primerValor, i, p.tamanoFila), 1000.0 * (i + 1));
            esperado += 1000.0 * (i + 1);
        }

        c.paso(pagina, -1, resultados());
        EXPECT_EQ(leeDouble(pagina, p.total), esperado) << c.nombre;
        EXPECT_EQ(res(p.resultado), 0.0) << c.nombre << ": mode -1 copies nothing";

        c.paso(pagina, 0, resultados());
        EXPECT_EQ(res(p.resultado), esperado) << c.nombre;
        for (std::size_t off = 0; off < rp::Posicion.tamano; off += TamanoImporte) {
            if (off != p.resultado) {
                EXPECT_EQ(res(off), 0.0) << c.nombre << " wrote " << off;
            }
        }
    }
}

TEST_F(Bloque714, PageAAddsItsHeaderDifference)
{
    unsigned char* a = reg(ApartadoPatrimonioA::Posicion);
    escribeDouble(a, pa::Minuendo, 500000.0);
    escribeDouble(a, pa::Sustraendo, 120000.0);
    for (int i = 0; i < pa::NumFilas; ++i)
        escribeDouble(a, valor(pa::Filas, i), 1000.0);
    escribeDouble(a, valor(pa::Filas, pa::NumFilas), 99.0);  // the unused row area is not summed

    Calculos714A(a, -1, resultados());
    Calculos714A(a, 0, resultados());

    // 500,000 - 120,000 gives the difference of 380,000. The 20 rows of 1,000 add 20,000, which
    // makes the page total 400,000; the 99 past the last row would show up in both sums.
    EXPECT_EQ(leeDouble(a, pa::Diferencia), 380000.0);
    EXPECT_EQ(leeDouble(a, pa::SumaFilas), 20000.0);
    EXPECT_EQ(leeDouble(a, pa::Total), 400000.0);
    EXPECT_EQ(res(rp::TotalA), 400000.0);
}

TEST_F(Bloque714, PageCTwoPartsAndC1RecomputesPartOneInModeZero)
{
    unsigned char* c = reg(ApartadoPatrimonioC::Posicion);
    for (int i = 0; i < pc::NumFilas1; ++i)
        escribeDouble(c, valor(pc::Filas1, i), 100.0);
    for (int i = 0; i < pc::NumFilas2; ++i)
        escribeDouble(c, valor(pc::Filas2, i), 10.0);

    Calculos714C1(c, -1, resultados());

    EXPECT_EQ(leeDouble(c, pc::Total1), 1300.0);
    EXPECT_EQ(leeDouble(c, pc::Total2), 120.0);
    EXPECT_EQ(leeDouble(c, pc::Total), 1420.0);

    // Raising one row by 500 between the passes separates what mode 0 recomputes from what it only
    // copies: Total1 goes from 1,300 to 1,800, while Total keeps the 1,420 of the first pass and
    // reaches the results record with that value.
    escribeDouble(c, valor(pc::Filas1, 0), 600.0);
    Calculos714C1(c, 0, resultados());

    EXPECT_EQ(leeDouble(c, pc::Total1), 1800.0);
    EXPECT_EQ(leeDouble(c, pc::Total), 1420.0) << "mode 0 copies the page total as it stood";
    EXPECT_EQ(res(rp::TotalC), 1420.0);
}

// One row of the scale: baseTramo and cuotaTramo are the start of the bracket reached and the
// quota due up to it, resto is the base above that start, and tipo is the percentage applied to
// it.
struct CasoEscala714 {
    double patrimonioNeto;
    double base;
    double baseTramo;
    double cuotaTramo;
    double resto;
    double tipo;
    double cuotaResto;
    double cuotaIntegra;
};

TEST_F(Bloque714, ScaleByTaxableBase)
{
    // The base is the net wealth less 18,000,000, never below 0 for these inputs. For 48,000,000
    // the base is 30,000,000: the bracket at 27,808,000 brings 55,616, and the remaining 2,192,000
    // at 0.3 % brings 6,576, in all 62,192. A base exactly on a bracket start already belongs to
    // that bracket, with a rest of 0. One unit above the top start, 2.5 % of 1 is 0.025 and rounds
    // to 0.
    const CasoEscala714 casos[] = {
        {17000000, 0, 0, 0, 0, 0, 0, 0},
        {18000000, 0, 0, 0, 0, 0, 0, 0},
        {45808000, 27808000, 27808000, 55616, 0, 0, 0, 55616},
        {48000000, 30000000, 27808000, 55616, 2192000, 0.3, 6576, 62192},
        {20000000, 2000000, 0, 0, 2000000, 0.2, 4000, 4000},
        {1797664001, 1779664001, 1779664000, 30560166, 1, 2.5, 0, 30560166},
        {1818000000, 1800000000, 1779664000, 30560166, 20336000, 2.5, 508400, 31068566},
    };
    for (const CasoEscala714& c : casos) {
        std::fill(bloque.begin(), bloque.end(), 0);

        liquida(c.patrimonioNeto);

        EXPECT_EQ(res(rp::PatrimonioNeto), c.patrimonioNeto);
        EXPECT_EQ(res(rp::MinimoExento), 18000000.0);
        EXPECT_EQ(res(rp::BaseLiquidable), c.base) << c.patrimonioNeto;
        EXPECT_EQ(res(rp::BaseTipoMedio), c.base);
        EXPECT_EQ(res(rp::BaseTramo), c.baseTramo) << c.patrimonioNeto;
        EXPECT_EQ(res(rp::CuotaTramo), c.cuotaTramo);
        EXPECT_EQ(res(rp::RestoBase), c.resto);
        EXPECT_DOUBLE_EQ(res(rp::TipoMarginal), c.tipo) << c.patrimonioNeto;
        EXPECT_EQ(res(rp::CuotaResto), c.cuotaResto) << c.patrimonioNeto;
        EXPECT_EQ(res(rp::CuotaIntegra), c.cuotaIntegra);
        // With no income base, foreign tax or PatrimonioBonificable entered, nothing reduces the
        // quota, so it must pass unchanged through each later stage.
        EXPECT_EQ(res(rp::CuotaIntegraLimite), c.cuotaIntegra);
        EXPECT_EQ(res(rp::CuotaTrasLimite), c.cuotaIntegra);
        EXPECT_EQ(res(rp::CuotaFinal), c.cuotaIntegra);
    }
}

TEST_F(Bloque714, NetWealthSumsNineteenTotalsLessDebtsButNotDOrH)
{
    // The totals that count lie side by side from TotalA, one double apart. TotalD, TotalH1 and
    // TotalH2 get 5e9 so that adding any of them by mistake would swamp the expected 19,000,000.
    for (int i = 0; i < rp::NumTotalesBienes; ++i)
        ponRes(elemento(rp::TotalA, i, TamanoImporte), 1000000.0);
    ponRes(rp::TotalD, 5e9);
    ponRes(rp::TotalH1, 5e9);
    ponRes(rp::TotalH2, 5e9);
    ponRes(rp::TotalDeudas, 4000000.0);

    Calculos714LI(resultados(), 0);

    EXPECT_EQ(res(rp::SumaBienes), 19000000.0);
    EXPECT_EQ(res(rp::PatrimonioNeto), 15000000.0);
    // 19,000,000 less 4,000,000 of debts is 15,000,000, which is under the exempt minimum, so the
    // base stops at 0 and does not turn negative.
    EXPECT_EQ(res(rp::BaseLiquidable), 0.0);
    EXPECT_EQ(res(rp::CuotaFinal), 0.0);
}

// Unlike a positive net wealth under the minimum, a negative one is carried into the base as it
// is, and the minimum is stored as 0. The scale must still yield a quota of 0 from the base of
// -2,000,000.
TEST_F(Bloque714, NegativeNetWealthCarriesIntoTheBase)
{
    ponRes(rp::TotalB, 1000000.0);
    ponRes(rp::TotalDeudas, 3000000.0);

    Calculos714LI(resultados(), 0);

    EXPECT_EQ(res(rp::PatrimonioNeto), -2000000.0);
    EXPECT_EQ(res(rp::BaseLiquidable), -2000000.0);
    EXPECT_EQ(res(rp::BaseTipoMedio), -2000000.0);
    EXPECT_EQ(res(rp::MinimoExento), 0.0);
    EXPECT_EQ(res(rp::RestoBase), 0.0);
    EXPECT_EQ(res(rp::CuotaIntegra), 0.0);
    EXPECT_EQ(res(rp::CuotaFinal), 0.0);
}

TEST_F(Bloque714, FirstMarkDropsMinimumAndErasesLimitAndForeignInputs)
{
    marcas(1, 0);
    escribeChar(resultados(), rp::ClaseLimite, 'X');
    const std::size_t entradas[] = {rp::BaseRenta,
                                    rp::CuotaRenta,
                                    rp::BienesSinRendimiento,
                                    rp::PatrimonioNeto2,
                                    rp::BienesSinRendimiento2,
                                    rp::CuotaPatrimonio2,
                                    rp::ImpuestoExtranjero1,
                                    rp::ValorExtranjero1,
                                    rp::ImpuestoExtranjero2,
                                    rp::ValorExtranjero2,
                                    rp::ImpuestoExtranjero3,
                                    rp::ValorExtranjero3};
    for (std::size_t off : entradas)
        ponRes(off, 1000.0);

    // With the exempt minimum in force, 10,000,000 would leave no base. With the first mark set
    // the whole amount is taxed, at 0.2 %, which gives 20,000.
    liquida(10000000);

    EXPECT_EQ(leeChar(resultados(), rp::ClaseLimite), ' ');
    for (std::size_t off : entradas)
        EXPECT_EQ(res(off), 0.0) << off;
    EXPECT_EQ(res(rp::MinimoExento), 0.0);
    EXPECT_EQ(res(rp::BaseLiquidable), 10000000.0);
    EXPECT_EQ(res(rp::CuotaIntegra), 20000.0);
    EXPECT_EQ(res(rp::CuotaTrasLimite), 20000.0);
    EXPECT_EQ(res(rp::Limite), 0.0);
}

struct CasoLimite {
    const char* nombre;
    char clase;
    double baseRenta;
    double exceso;
    double reduccionMaxima;
    double cuotaTrasLimite;
};

// Net wealth 100,000,000: base 82,000,000, full quota 270,962; income quota 600,000 and
// 20,000,000 of assets without income, so the wealth quota under the limit is 216,770.
TEST_F(Bloque714, JointLimitOneBase)
{
    // The limit is 70 % of the income base. For 1,000,000 it is 700,000, the quotas add up to
    // 816,770, and the excess of 116,770 comes off the wealth quota: 270,962 - 116,770 = 154,192.
    // For 100,000 the excess is 746,770, but the reduction stops at 80 % of 270,962, rounded to
    // 216,770, so 54,192 remains due. Below the limit, both the excess and the maximum reduction
    // are stored as 0.
    const CasoLimite casos[] = {
        {"below the limit", 'I', 10000000, 0, 0, 270962},
        {"over the limit", 'I', 1000000, 116770, 216770, 154192},
        {"blank kind", ' ', 1000000, 116770, 216770, 154192},
        {"reduction stops at 80 %", 'I', 100000, 746770, 216770, 54192},
    };
    for (const CasoLimite& c : casos) {
        std::fill(bloque.begin(), bloque.end(), 0);
        escribeChar(resultados(), rp::ClaseLimite, c.clase);
        ponRes(rp::BaseRenta, c.baseRenta);
        ponRes(rp::CuotaRenta, 600000);
        ponRes(rp::BienesSinRendimiento, 20000000);

        liquida(100000000);

        EXPECT_EQ(res(rp::CuotaIntegra), 270962.0);
        EXPECT_EQ(res(rp::CuotaRentaLimite), 600000.0) << c.nombre;
        EXPECT_EQ(res(rp::CuotaSujetaLimite), 216770.0) << c.nombre;
        EXPECT_EQ(res(rp::SumaCuotas), 816770.0) << c.nombre;
        EXPECT_EQ(res(rp::Limite), Redondea(0.7 * c.baseRenta)) << c.nombre;
        EXPECT_EQ(res(rp::Exceso), c.exceso) << c.nombre;
        EXPECT_EQ(res(rp::ReduccionMaxima), c.reduccionMaxima) << c.nombre;
        EXPECT_EQ(res(rp::CuotaTrasLimite), c.cuotaTrasLimite) << c.nombre;
        EXPECT_EQ(res(rp::CuotaFinal), c.cuotaTrasLimite) << c.nombre;
    }
}

// Any kind but "I" and a blank takes the two-base form, a kind never filled in (0 byte) too.
TEST_F(Bloque714, JointLimitTwoBasesSharesTheExcessUnrounded)
{
    for (const char clase : {'C', '\0', 'X'}) {
        std::fill(bloque.begin(), bloque.end(), 0);
        escribeChar(resultados(), rp::ClaseLimite, clase);
        ponRes(rp::BaseRenta, 1000000);
        ponRes(rp::CuotaRenta, 600000);
        ponRes(rp::BienesSinRendimiento, 20000000);
        // The second share is 100,000 * (50,000,000 - 10,000,000) / 50,000,000 = 80,000, which
        // lifts the quota under the limit from 216,770 to 296,770. Of the excess of 196,770, only
        // the part 216,770 / 296,770 falls on this return, and it keeps its decimals, hence the
        // comparison with EXPECT_DOUBLE_EQ.
        ponRes(rp::PatrimonioNeto2, 50000000);
        ponRes(rp::BienesSinRendimiento2, 10000000);
        ponRes(rp::CuotaPatrimonio2, 100000);

        liquida(100000000);

        SCOPED_TRACE(static_cast<int>(clase));
        EXPECT_EQ(res(rp::CuotaSujetaLimite), 296770.0);
        EXPECT_EQ(res(rp::SumaCuotas), 896770.0);
        EXPECT_EQ(res(rp::Limite), 700000.0);
        EXPECT_DOUBLE_EQ(res(rp::Exceso), 196770.0 * 216770.0 / 296770.0);
        EXPECT_EQ(res(rp::ReduccionMaxima), 216770.0);
        EXPECT_DOUBLE_EQ(res(rp::CuotaTrasLimite), 270962.0 - 196770.0 * 216770.0 / 296770.0);
    }
}

// In the two-base form a share whose assets without income exceed their wealth counts 0; the
// one-base form lets it go negative.
TEST_F(Bloque714, JointLimitShareOfAssetsAboveTheWealthByForm)
{
    // Assets without income of 120,000,000 against a wealth of 100,000,000 give 270,962 * -0.2 =
    // -54,192.4, which Redondea takes to -54,192. Either way the quotas stay under the limit of
    // 700,000, so the quota itself is not reduced.
    const struct {
        char clase;
        double sujeta;
    } casos[] = {{'I', -54192}, {' ', -54192}, {'\0', 0}, {'C', 0}};
    for (const auto& c : casos) {
        std::fill(bloque.begin(), bloque.end(), 0);
        escribeChar(resultados(), rp::ClaseLimite, c.clase);
        ponRes(rp::BaseRenta, 1000000);
        ponRes(rp::CuotaRenta, 600000);
        ponRes(rp::BienesSinRendimiento, 120000000);

        liquida(100000000);

        SCOPED_TRACE(static_cast<int>(c.clase));
        EXPECT_EQ(res(rp::CuotaSujetaLimite), c.sujeta);
        EXPECT_EQ(res(rp::SumaCuotas), 600000 + c.sujeta);
        EXPECT_EQ(res(rp::CuotaTrasLimite), 270962.0);
    }
}

TEST_F(Bloque714, NoLimitWithoutIncomeBaseClearsLimitFields)
{
    // Leftovers of an earlier run: the step must overwrite them with 0 when no limit applies, not
    // just skip the calculation. The income quota alone, with an income base of 0, does not bring
    // the limit into play.
    for (std::size_t off :
         {rp::CuotaRentaLimite, rp::CuotaSujetaLimite, rp::SumaCuotas, rp::Limite, rp::Exceso, rp::ReduccionMaxima})
        ponRes(off, 123.0);
    ponRes(rp::CuotaRenta, 600000);

    liquida(100000000);

    for (std::size_t off :
         {rp::CuotaRentaLimite, rp::CuotaSujetaLimite, rp::SumaCuotas, rp::Limite, rp::Exceso, rp::ReduccionMaxima})
        EXPECT_EQ(res(off), 0.0) << off;
    EXPECT_EQ(res(rp::CuotaTrasLimite), 270962.0);
}

TEST_F(Bloque714, ForeignTaxDeductionCappedByTaxPaid)
{
    // Each pair is capped by itself. The average rate is 270,962 / 82,000,000, or 0.33 % with two
    // decimals, and 82 % of each foreign value counts as base. The first pair gives 0.33 % of
    // 8,200,000 = 27,060, below the 50,000 paid; the second gives 13,530, so the 5,000 paid is the
    // cap.
    ponRes(rp::ImpuestoExtranjero1, 50000);
    ponRes(rp::ValorExtranjero1, 10000000);
    ponRes(rp::ImpuestoExtranjero2, 5000);
    ponRes(rp::ValorExtranjero2, 5000000);
    rellenaTexto(resultados(), rp::TextoExtranjero, 4, 'X');

    liquida(100000000);

    EXPECT_EQ(res(rp::TotalImpuestoExtranjero), 55000.0);
    EXPECT_EQ(res(rp::SumaPartesBase), 12300000.0);
    EXPECT_EQ(res(rp::DeduccionExtranjero), 27060.0 + 5000.0);
    EXPECT_EQ(res(rp::TipoMedioEfectivo), 0.33);
    EXPECT_EQ(std::memcmp(resultados() + rp::TextoExtranjero, "XXXX", 4), 0);
    EXPECT_EQ(res(rp::ValorExtranjero1), 10000000.0);
    EXPECT_EQ(res(rp::CuotaFinal), 270962.0 - 32060.0);
}

// A net wealth that falls to the exempt minimum leaves no base and no quota, and no average rate of
// the run before.
TEST_F(Bloque714, AverageRateFallsToZeroWithTheBase)
{
    ponRes(rp::ImpuestoExtranjero1, 10000);
    ponRes(rp::ValorExtranjero1, 1000000);

    // The first run must leave a rate above 0, or the check after the second one would prove
    // nothing. Its base of 32,000,000 carries a quota of 68,192, which is 0.21 %.
    liquida(50000000);
    ASSERT_GT(res(rp::BaseTipoMedio), 0.0);
    EXPECT_EQ(res(rp::TipoMedioEfectivo), 0.21);

    liquida(15000000);
    EXPECT_EQ(res(rp::BaseTipoMedio), 0.0);
    EXPECT_EQ(res(rp::CuotaFinal), 0.0);
    EXPECT_EQ(res(rp::TipoMedioEfectivo), 0.0);
}

TEST_F(Bloque714, ForeignAssetsAboveNetWealthAreClearedAfterTheirDeduction)
{
    // Each value is below the net wealth of 100,000,000, but together they make 110,000,000, and
    // that sum is what gets them cleared.
    ponRes(rp::ImpuestoExtranjero1, 50000);
    ponRes(rp::ValorExtranjero1, 60000000);
    ponRes(rp::ImpuestoExtranjero2, 5000);
    ponRes(rp::ValorExtranjero2, 50000000);

    liquida(100000000);

    EXPECT_EQ(res(rp::ValorExtranjero1), 0.0);
    EXPECT_EQ(res(rp::ValorExtranjero2), 0.0);
    EXPECT_EQ(res(rp::DeduccionExtranjero), 0.0) << "the second liquidation of the run sees the cleared values";

    std::fill(bloque.begin(), bloque.end(), 0);
    ponRes(rp::ImpuestoExtranjero1, 50000);
    ponRes(rp::ValorExtranjero1, 60000000);
    ponRes(rp::ImpuestoExtranjero2, 5000);
    ponRes(rp::ValorExtranjero2, 50000000);
    // The total is entered by hand here and liquida is avoided, so that only one pass runs. That
    // pass computes the deduction first, both pairs capped at the tax paid, and clears the values
    // afterwards.
    ponRes(rp::TotalB, 100000000);

    Calculos714LI(resultados(), -1);

    EXPECT_EQ(res(rp::DeduccionExtranjero), 55000.0);
    EXPECT_EQ(res(rp::ValorExtranjero1), 0.0);
}

TEST_F(Bloque714, NoForeignTaxBlanksTheRateText)
{
    // Stale rate and text from an earlier run must go when no foreign tax is entered; with foreign
    // tax present, the text is left alone.
    ponRes(rp::TipoMedioEfectivo, 9.99);
    rellenaTexto(resultados(), rp::TextoExtranjero, 4, 'X');

    liquida(100000000);

    EXPECT_EQ(res(rp::TipoMedioEfectivo), 0.0);
    EXPECT_EQ(std::memcmp(resultados() + rp::TextoExtranjero, "    ", 4), 0);
}

TEST_F(Bloque714, FiftyPercentStepTakesTheSmallerHalf)
{
    // The proportional quota is 270,962 * 40 / 100 = 108,384.8, rounded to 108,385. Half of it is
    // 54,192.5, which rounds up to 54,193; halving the unrounded value would give 54,192.
    ponRes(rp::PatrimonioBonificable, 40000000);

    liquida(100000000);

    EXPECT_EQ(res(rp::CuotaProporcional), 108385.0);
    EXPECT_EQ(res(rp::Bonificacion), 54193.0);
    EXPECT_EQ(res(rp::CuotaFinal), 270962.0 - 54193.0);

    std::fill(bloque.begin(), bloque.end(), 0);
    // An amount above the net wealth is erased and gives no reduction at all; it is not cut down
    // to the net wealth.
    ponRes(rp::PatrimonioBonificable, 120000000);

    liquida(100000000);

    EXPECT_EQ(res(rp::PatrimonioBonificable), 0.0);
    EXPECT_EQ(res(rp::CuotaProporcional), 0.0);
    EXPECT_EQ(res(rp::Bonificacion), 0.0);
    EXPECT_EQ(res(rp::CuotaFinal), 270962.0);
}

// The inputs stay within the net wealth, so no pass clears them, and the whole block is compared
// byte by byte. A field that added to its old value, or used an output as input, would break the
// equality.
TEST_F(Bloque714, LiquidationTwiceEqualsOnce)
{
    ponRes(rp::PatrimonioBonificable, 40000000);
    ponRes(rp::ImpuestoExtranjero1, 50000);
    ponRes(rp::ValorExtranjero1, 10000000);
    ponRes(rp::BaseRenta, 1000000);
    ponRes(rp::CuotaRenta, 600000);
    ponRes(rp::BienesSinRendimiento, 20000000);
    liquida(100000000);
    const std::vector<unsigned char> unaVez = bloque;

    liquida(100000000);

    EXPECT_EQ(bloque, unaVez);
}

// enBlanco tells whether the payment marks must become 255 and the account spaces, which happens
// when an earlier amount leaves nothing to pay.
struct CasoPago {
    const char* nombre;
    unsigned char tercera;
    double anterior;
    double cuota;
    double diferencia;
    double ingresar;
    bool enBlanco;
};

TEST_F(Bloque714, AmountToPay)
{
    // Only a third mark of exactly 1 brings the earlier amount in; 255 counts as no mark. An
    // earlier 5,000 leaves 238,902 - 5,000 = 233,902 to pay. An earlier 300,000 leaves a
    // difference of -61,098, which is kept with its sign while the amount to pay stays at 0.
    const CasoPago casos[] = {
        {"no mark", 0, 5000, 0, 0, 238902, false},
        {"blank mark", 255, 5000, 0, 0, 238902, false},
        {"earlier amount below", 1, 5000, 238902, 233902, 233902, false},
        {"earlier amount above", 1, 300000, 238902, -61098, 0, true},
        {"earlier amount equal", 1, 238902, 238902, 0, 0, true},
    };
    for (const CasoPago& c : casos) {
        std::fill(bloque.begin(), bloque.end(), 0);
        marcas(0, c.tercera);
        ponRes(rp::CuotaFinal, 238902);
        escribeDouble(ingreso(), ri::ImporteAnterior, c.anterior);
        escribeByte(ingreso(), ri::MarcaPago1, 1);
        escribeByte(ingreso(), ri::MarcaPago2, 0);
        rellenaTexto(ingreso(), ri::Cuenta, ri::AnchoCuenta, 'Z');

        Calculos714DI(ingreso(), resultados());

        EXPECT_EQ(leeDouble(ingreso(), ri::Cuota), c.cuota) << c.nombre;
        EXPECT_EQ(leeDouble(ingreso(), ri::ImporteAnterior), c.tercera == 1 ? c.anterior : 0.0) << c.nombre;
        EXPECT_EQ(leeDouble(ingreso(), ri::Diferencia), c.diferencia) << c.nombre;
        EXPECT_EQ(leeDouble(ingreso(), ri::ImporteIngresar), c.ingresar) << c.nombre;
        EXPECT_EQ(leeByte(ingreso(), ri::MarcaPago1), c.enBlanco ? 255 : 1) << c.nombre;
        EXPECT_EQ(leeByte(ingreso(), ri::MarcaPago2), c.enBlanco ? 255 : 0) << c.nombre;
        EXPECT_EQ(leeChar(ingreso(), ri::Cuenta + ri::AnchoCuenta - 1), c.enBlanco ? ' ' : 'Z') << c.nombre;
    }
}

TEST_F(Bloque714, MarksStayUntilTheNextCopy)
{
    marcas(1, 1);
    // A second block whose own page one is never copied. With the marks from the fixture's block,
    // its 10,000,000 has no exempt minimum, which shows that the marks are shared by all blocks
    // and must be copied again before another return is calculated.
    std::vector<unsigned char> otroBloque(BloqueDatos714::kTamanio, 0);
    unsigned char* res2 = otroBloque.data() + ResultadosPatrimonio::Posicion.offset;
    escribeDouble(res2, rp::TotalB, 10000000);

    Calculos714LI(res2, 0);

    EXPECT_EQ(leeDouble(res2, rp::MinimoExento), 0.0) << "marks of the last copy, any block";
    EXPECT_EQ(primeraMarcaPatrimonio(), 1);
    EXPECT_EQ(terceraMarcaPatrimonio(), 1);

    marcas(0, 0);
    Calculos714LI(res2, 0);

    EXPECT_EQ(leeDouble(res2, rp::MinimoExento), 18000000.0);
}

}  // namespace
