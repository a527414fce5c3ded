/*
 * Runs Calcula714 over blocks filled by hand and checks the amounts, messages and closing byte it
 * leaves. The tests write their input straight into the records of one block at layout offsets,
 * call the calculation and read the results back from the same block, so a second run in a test
 * starts from what the first one left. A message script collects the keys of the messages shown,
 * and a counter notes how often the calculation calls back. Neither is reset between the runs of a
 * test unless the test does it.
 */
#include <core/calcula714.h>

#include <core/ccontexto.h>
#include <core/cmensajedlg.h>
#include <core/mensajesguion.h>

#include <calc/bloquedatos714.h>
#include <calc/comun.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace paginas714;
namespace rp = ResultadosPatrimonio;
namespace ri = ResultadoIngresoPatrimonio;

class Calcula714Test : public ::testing::Test {
protected:
    // Held by pointer so that a test can swap in a fresh block. r() looks it up on every call, so
    // a pointer taken from the old block must not be kept.
    std::unique_ptr<BloqueDatos714> bloque = std::make_unique<BloqueDatos714>();
    CContexto contexto;
    // Bound to the messages of contexto, so it has to be declared after it: members are built in
    // declaration order.
    MensajesGuion guion{contexto.mensajes()};
    int vistas = 0;

    unsigned char* r(const Registro& registro) { return bloque->registro(registro); }
    /// The value of row i of a page.
    void fila(const PaginaPatrimonio& p, int i, double v)
    {
        // Row 2 lies two row lengths past the first value. i must stay below p.filas, which is not
        // checked here.
        escribeDouble(r(p.registro), p.primerValor + p.tamanoFila * static_cast<std::size_t>(i), v);
    }
    double res(std::size_t off) { return leeDouble(r(rp::Posicion), off); }
    void ponRes(std::size_t off, double v) { escribeDouble(r(rp::Posicion), off, v); }
    double ing(std::size_t off) { return leeDouble(r(ri::Posicion), off); }
    void marca(std::size_t off, unsigned char v) { escribeByte(r(DatosPaginaUnoPatrimonio::Posicion), off, v); }
    unsigned char cierre() { return r(BytesCierre714::Posicion)[BytesCierre714::ResultadoNoPositivo]; }

    int calcula(int completo)
    {
        // The callback touches nothing but vistas: one call for a plain full run, two when the
        // calculation has to start again.
        return Calcula714(*bloque, completo, contexto.mensajes(), [this] { ++vistas; });
    }

    /// Assets worth `bienes` in one row of page B, debts of `deudas` in one row of DEUDAS.
    void patrimonio(double bienes, double deudas = 0.0)
    {
        // Rows other than the first keep their values, and a second call without deudas puts the
        // debts back to 0.
        fila(PaginaB, 0, bienes);
        fila(PaginaDEUDAS, 0, deudas);
    }

    /// A block with entries on several pages: net wealth 32,700,000.
    void rellena()
    {
        unsigned char* a = r(ApartadoPatrimonioA::Posicion);
        // Page A gets 12,000,000 - 2,000,000 here and 5,000,000 in its first row, which gives the
        // TotalA of 15,000,000.
        escribeDouble(a, ApartadoPatrimonioA::Minuendo, 12000000);
        escribeDouble(a, ApartadoPatrimonioA::Sustraendo, 2000000);
        fila(PaginaA, 0, 5000000);
        for (int i = 0; i < PaginaB.filas; ++i)
            fila(PaginaB, i, 1000000);
        for (int i = 0; i < PaginaC1.filas; ++i)
            fila(PaginaC1, i, 100000);
        for (int i = 0; i < PaginaC2.filas; ++i)
            fila(PaginaC2, i, 50000);
        fila(PaginaD, 0, 5000000);
        fila(PaginaH1, 0, 1000000);
        for (int i = 0; i < PaginaJ.filas; ++i)
            fila(PaginaJ, i, 200000);
        for (int i = 0; i < PaginaM.filas; ++i)
            fila(PaginaM, i, 100000);
        fila(PaginaDEUDAS, 0, 3000000);
        fila(PaginaDEUDAS, 1, 3000000);
    }
};

TEST_F(Calcula714Test, FullRunOverAFilledBlock)
{
    rellena();

    EXPECT_EQ(calcula(1), 1);

    EXPECT_EQ(res(rp::TotalA), 15000000.0);
    EXPECT_EQ(res(rp::TotalB), 20000000.0);
    EXPECT_EQ(res(rp::TotalC), 1900000.0);
    EXPECT_EQ(res(rp::TotalD), 5000000.0);
    EXPECT_EQ(res(rp::TotalH1), 1000000.0);
    EXPECT_EQ(res(rp::TotalJ), 1000000.0);
    EXPECT_EQ(res(rp::TotalM), 800000.0);
    EXPECT_EQ(res(rp::TotalDeudas), 6000000.0);
    // The seven asset totals above add up to 44,700,000, which is 6,000,000 more than this, so
    // SumaBienes is not their plain sum.
    EXPECT_EQ(res(rp::SumaBienes), 38700000.0);
    EXPECT_EQ(res(rp::PatrimonioNeto), 32700000.0);
    // 32,700,000 less the exempt minimum of 18,000,000. The quota is 0.2 % of it: 14,700,000 x
    // 0.002 = 29,400.
    EXPECT_EQ(res(rp::BaseLiquidable), 14700000.0);
    EXPECT_EQ(res(rp::CuotaFinal), 29400.0);
    EXPECT_EQ(ing(ri::ImporteIngresar), 29400.0);
    EXPECT_EQ(cierre(), 0);
    EXPECT_EQ(vistas, 1);
    EXPECT_TRUE(guion.claves().empty());
}

TEST_F(Calcula714Test, TwoFullRunsEqualOne)
{
    rellena();
    ponRes(rp::PatrimonioBonificable, 90000000);  // cleared by the first run
    ponRes(rp::ImpuestoExtranjero1, 1000);
    ponRes(rp::ValorExtranjero1, 4000000);
    ponRes(rp::BaseRenta, 1000000);
    ponRes(rp::CuotaRenta, 50000);
    ponRes(rp::BienesSinRendimiento, 1000000);
    calcula(1);
    // The whole block is compared, so a total that added to its earlier value instead of being set
    // afresh would show up.
    const auto unaVez = bloque->datos;
    guion.limpia();

    calcula(1);

    EXPECT_EQ(bloque->datos, unaVez);
    EXPECT_TRUE(guion.claves().empty());
}

TEST_F(Calcula714Test, ClosingByteSetByAQuotaOfExactlyZero)
{
    // This is 1,000,000 below the exempt minimum of 18,000,000: the base stops at 0 and does not
    // go negative.
    patrimonio(17000000);

    calcula(1);

    EXPECT_EQ(res(rp::BaseLiquidable), 0.0);
    EXPECT_EQ(res(rp::CuotaFinal), 0.0);
    EXPECT_EQ(cierre(), 1);

    // The base is now 30,000,000 and its quota 62,192, above 0.2 % of it (60,000), so part of it
    // bears a higher rate. The byte has to go back to 0, which shows that a run writes it both
    // ways.
    patrimonio(48000000);
    calcula(1);

    EXPECT_EQ(res(rp::CuotaIntegra), 62192.0);
    EXPECT_EQ(cierre(), 0);
}

TEST_F(Calcula714Test, ClosingStepByThirdMark)
{
    struct Caso {
        unsigned char tercera;
        double anterior;
        double cuota;
        double diferencia;
        unsigned char cierre;  // 1: nothing left to pay
    };
    // With mark 1 the earlier payment is taken off, 62,192 - 1,000 = 61,192, and the result stops
    // at 0 where 62,192 - 70,000 would be negative. Mark 0 clears both amounts and yet leaves the
    // closing byte at 0, so a difference of 0 does not set it by itself.
    const Caso casos[] = {
        {0, 1000, 0, 0, 0},
        {255, 1000, 62192, 62192, 0},  // only 0 clears them; the payment step dropped the amount
        {1, 1000, 62192, 61192, 0},
        {1, 62192, 62192, 0, 1},  // the earlier payment covers the quota: nothing to pay
        {1, 70000, 62192, 0, 1},
    };
    for (const Caso& c : casos) {
        bloque = std::make_unique<BloqueDatos714>();
        patrimonio(48000000);
        marca(DatosPaginaUnoPatrimonio::TerceraMarca, c.tercera);
        escribeDouble(r(ri::Posicion), ri::ImporteAnterior, c.anterior);
        // Neither value may survive: the run has to zero both payment marks whichever of these
        // third marks is set.
        escribeByte(r(ri::Posicion), ri::MarcaPago1, 255);
        escribeByte(r(ri::Posicion), ri::MarcaPago2, 7);

        calcula(1);

        EXPECT_EQ(ing(ri::Cuota), c.cuota) << int(c.tercera);
        EXPECT_EQ(ing(ri::Diferencia), c.diferencia) << int(c.tercera) << " " << c.anterior;
        EXPECT_EQ(leeByte(r(ri::Posicion), ri::MarcaPago1), 0);
        EXPECT_EQ(leeByte(r(ri::Posicion), ri::MarcaPago2), 0);
        EXPECT_EQ(cierre(), c.cierre) << int(c.tercera) << " " << c.anterior;
    }
}

TEST_F(Calcula714Test, PartOfWealthAboveNetWealthShows100P102Once)
{
    patrimonio(48000000);
    ponRes(rp::PatrimonioBonificable, 50000000);

    calcula(1);

    EXPECT_EQ(guion.claves(), std::vector<std::string>{"100P102"});
    EXPECT_EQ(guion.mostrados().front().icono, ICONO_ERROR);
    EXPECT_EQ(res(rp::PatrimonioBonificable), 0.0);
}

TEST_F(Calcula714Test, AssetsWithoutIncomeAboveNetWealthClearTheLimitAndRecalculate)
{
    patrimonio(48000000);
    escribeChar(r(rp::Posicion), rp::ClaseLimite, 'I');
    ponRes(rp::BaseRenta, 1000000);
    ponRes(rp::CuotaRenta, 50000);
    // Above the net wealth of 48,000,000. The other limit inputs are cleared with it and the quota
    // is worked out again without a limit, hence the second callback.
    ponRes(rp::BienesSinRendimiento, 60000000);

    calcula(1);

    EXPECT_EQ(guion.claves(), std::vector<std::string>{"100P103"});
    EXPECT_EQ(guion.mostrados().front().icono, ICONO_ERROR);
    EXPECT_EQ(res(rp::BaseRenta), 0.0);
    EXPECT_EQ(res(rp::CuotaRenta), 0.0);
    EXPECT_EQ(res(rp::BienesSinRendimiento), 0.0);
    EXPECT_EQ(res(rp::CuotaSujetaLimite), 0.0);
    EXPECT_EQ(res(rp::CuotaTrasLimite), 62192.0);
    EXPECT_EQ(res(rp::CuotaFinal), 62192.0);
    EXPECT_EQ(vistas, 2);
}

TEST_F(Calcula714Test, ForeignAssetsAboveNetWealthShow100P001Once)
{
    patrimonio(48000000);
    ponRes(rp::ImpuestoExtranjero1, 1000);
    // Each value alone is below 48,000,000. It is their sum of 60,000,000 that exceeds it, and
    // both are cleared.
    ponRes(rp::ValorExtranjero1, 30000000);
    ponRes(rp::ImpuestoExtranjero3, 1000);
    ponRes(rp::ValorExtranjero3, 30000000);

    calcula(1);

    EXPECT_EQ(guion.claves(), std::vector<std::string>{"100P001"});
    EXPECT_EQ(res(rp::ValorExtranjero1), 0.0);
    EXPECT_EQ(res(rp::ValorExtranjero3), 0.0);
}

TEST_F(Calcula714Test, NoMessagesUnlessNetWealthChangedAndIsPositive)
{
    patrimonio(48000000);
    calcula(1);
    // The net wealth is still the 48,000,000 of the run before, which silences the messages but
    // not the clearing.
    ponRes(rp::PatrimonioBonificable, 50000000);
    ponRes(rp::ValorExtranjero2, 90000000);

    calcula(1);

    EXPECT_TRUE(guion.claves().empty()) << "net wealth unchanged";
    EXPECT_EQ(res(rp::PatrimonioBonificable), 0.0);
    EXPECT_EQ(res(rp::ValorExtranjero2), 0.0);

    patrimonio(1000000, 5000000);
    ponRes(rp::PatrimonioBonificable, 50000000);
    calcula(1);

    EXPECT_TRUE(guion.claves().empty()) << "net wealth not positive";
}

TEST_F(Calcula714Test, PartialRunKeepsTheMarksOfTheLastFullRun)
{
    patrimonio(48000000);
    marca(DatosPaginaUnoPatrimonio::PrimeraMarca, 1);
    calcula(1);
    // Mark 1 takes the exempt minimum away. The partial run must still go by it after the mark in
    // the block is back at 0.
    EXPECT_EQ(res(rp::MinimoExento), 0.0);
    marca(DatosPaginaUnoPatrimonio::PrimeraMarca, 0);
    fila(PaginaB, 0, 1.0);  // page steps do not run

    calcula(0);

    EXPECT_EQ(res(rp::MinimoExento), 0.0);
    EXPECT_EQ(res(rp::TotalB), 48000000.0);

    calcula(1);

    EXPECT_EQ(res(rp::MinimoExento), 18000000.0) << "marks copied again";
    EXPECT_EQ(res(rp::TotalB), 1.0);
}

}  // namespace
