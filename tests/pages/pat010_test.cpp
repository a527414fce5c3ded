// Pages 310 and 311: the Ceuta and Melilla share that may not exceed the net wealth, the joint-limit
// cells open only without the first flag, and the payment rules of page 311.
#include "entornopatrimonio.h"

#include <pages/patrimonio/pat010.h>
#include <pages/patrimonio/pat011.h>
#include <pages/patrimonio/pat011controllist.h>

#include <calc/bloquedatos714.h>
#include <controls/ceditex.h>
#include <platform/base/reloj.h>
#include <views/controldescriptor.h>

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace P1 = DatosPaginaUnoPatrimonio;
namespace RP = ResultadosPatrimonio;
namespace RI = ResultadoIngresoPatrimonio;
namespace BC = BytesCierre714;

// Both helpers turn an offset inside their own record into one inside the block, so rp and ri must
// not be exchanged: each cell belongs to one record.
constexpr std::size_t rp(std::size_t c) { return RP::Posicion.en(c); }
constexpr std::size_t ri(std::size_t c) { return RI::Posicion.en(c); }

// A declaration whose only asset is a deposit of `deposito`, calculated.
void conDeposito(EntornoPatrimonio& e, double deposito)
{
    // The calculation must follow at once, since the tests and the pages opened next read results
    // and not the deposit.
    PonDoble(e.bloque(), ApartadoPatrimonioE::Posicion.en(64), deposito);
    e.documento.Calcula(1);
}

// The limit itself is allowed: a share of 200000000 on a net wealth of 200000000 passes, and one
// unit more is refused, set to 0 and calculated again so that no reduction remains.
TEST(Pagina310, LaParteDeCeutaYMelillaNoPasaDelPatrimonioNeto)
{
    EntornoPatrimonio e;
    conDeposito(e, 200000000);
    auto pagina = e.Abre<PAT010>();
    unsigned char* b = e.bloque();
    const double neto = Doble(b, rp(RP::PatrimonioNeto));
    ASSERT_EQ(neto, 200000000);

    PonDoble(b, rp(RP::PatrimonioBonificable), neto);
    EXPECT_EQ(pagina->OnCellChanged(22), 1);
    EXPECT_TRUE(e.mensajes.claves().empty());
    EXPECT_GT(Doble(b, rp(RP::Bonificacion)), 0) << "the share gets its step";

    PonDoble(b, rp(RP::PatrimonioBonificable), neto + 1);
    EXPECT_EQ(pagina->OnCellChanged(22), 0) << "the editor stays on the cell";
    ASSERT_EQ(e.mensajes.claves(), std::vector<std::string>{"100P102"});
    EXPECT_EQ(Doble(b, rp(RP::PatrimonioBonificable)), 0);
    EXPECT_EQ(Doble(b, rp(RP::Bonificacion)), 0);
}

// Fields 11 and 19 open and close together, and repainting the values is enough to apply the rule
// to a flag changed while the page is open.
TEST(Pagina310, LasCeldasDelLimiteSoloSinLaPrimeraMarca)
{
    EntornoPatrimonio e;
    auto pagina = e.Abre<PAT010>();
    EXPECT_FALSE(pagina->Campo(11)->SoloLectur || pagina->Campo(19)->SoloLectur);
    EXPECT_NE(pagina->Campo(11)->DatosEnlace, nullptr);
    e.bloque()[P1::Posicion.en(P1::PrimeraMarca)] = 1;
    pagina->RepintaValores();
    EXPECT_TRUE(pagina->Campo(11)->SoloLectur && pagina->Campo(19)->SoloLectur);
}

// The page is not opened in SetUp: a test may first write marks or an account into the block, and
// abre then shows what the opening makes of them.
struct Pagina311 : ::testing::Test {
    EntornoPatrimonio e;
    std::unique_ptr<PAT011> pagina;

    void abre(double deposito)
    {
        // Calculated before the page opens, because the opening decides from the quota which
        // payment cells are closed.
        conDeposito(e, deposito);
        pagina = e.Abre<PAT011>();
    }
    unsigned char* b() { return e.bloque(); }
    bool soloLectura(int campo) { return pagina->Campo(campo)->SoloLectur != 0; }
    // True only when all four parts are closed, so a false result alone does not prove that every
    // part is open.
    bool cuentaCerrada() { return soloLectura(26) && soloLectura(27) && soloLectura(28) && soloLectura(29); }
    int marca(int campo, unsigned char valor)
    {
        // Any field other than 23 is taken as the second payment mark, so only 23 and 24 make
        // sense here.
        b()[ri(campo == 23 ? RI::MarcaPago1 : RI::MarcaPago2)] = valor;
        return pagina->OnSeleccionCampo(campo);
    }
    // Runs after every test of the fixture, even one stopped by an ASSERT, so that a time fixed
    // with reloj::fija does not reach the tests that follow.
    void TearDown() override { reloj::libera(); }
};

// The account and the mark are stored before the opening, which has to clear them because a
// deposit of 0 leaves no quota to pay.
TEST_F(Pagina311, SinCuotaTodoQuedaCerrado)
{
    PonTexto(b(), ri(RI::Cuenta), "21000418450200051332");
    b()[ri(RI::MarcaPago2)] = 1;
    abre(0);
    EXPECT_EQ(Doble(b(), rp(RP::CuotaFinal)), 0);
    EXPECT_EQ(b()[BC::Posicion.en(BC::ResultadoNoPositivo)], 1);
    EXPECT_EQ(b()[ri(RI::MarcaPago1)], 0);
    EXPECT_EQ(b()[ri(RI::MarcaPago2)], 0);
    // The account is cleared to zero bytes here, whereas choosing the first payment option fills
    // it with blanks.
    EXPECT_EQ(Texto(b(), ri(RI::Cuenta), 20), std::string(20, '\0'));
    EXPECT_TRUE(soloLectura(23) && soloLectura(24) && cuentaCerrada());
}

// With a quota to pay exactly one of the two marks is set. Each step changes one of them and
// checks that the other, and the account cells, follow.
TEST_F(Pagina311, LasDosFormasDePagoSonUnaEleccion)
{
    abre(300000000);
    ASSERT_GT(Doble(b(), rp(RP::CuotaFinal)), 0);
    EXPECT_EQ(b()[ri(RI::MarcaPago1)], 1) << "no mark: the first option";
    EXPECT_TRUE(cuentaCerrada());

    EXPECT_EQ(marca(24, 1), 1);
    EXPECT_EQ(b()[ri(RI::MarcaPago1)], 0);
    EXPECT_FALSE(soloLectura(26) || soloLectura(29)) << "paying by account opens the account";

    PonTexto(b(), ri(RI::Cuenta), "21000418450200051332");
    EXPECT_EQ(marca(23, 1), 1);
    EXPECT_EQ(b()[ri(RI::MarcaPago2)], 0);
    EXPECT_EQ(Texto(b(), ri(RI::Cuenta), 20), std::string(20, ' '));
    EXPECT_TRUE(cuentaCerrada());

    // Clearing a mark's editor chooses the other option.
    b()[ri(RI::MarcaPago1)] = 0;
    EXPECT_EQ(pagina->OnValorCambiado(23), 1);
    EXPECT_EQ(b()[ri(RI::MarcaPago2)], 1);
    EXPECT_FALSE(cuentaCerrada());
}

// A complementary declaration: what the earlier payment leaves to pay decides the marks, as a quota
// of 0 does; once something is left again, the payment opens on its first option.
TEST_F(Pagina311, LoQueQuedaPorIngresarDecideLasMarcasDePago)
{
    // Set before the opening, as this flag makes the earlier payment in field 20 a cell that can
    // be typed.
    b()[P1::Posicion.en(P1::TerceraMarca)] = 1;
    abre(300000000);
    const double cuota = Doble(b(), ri(RI::Cuota));
    ASSERT_GT(cuota, 0);
    EXPECT_FALSE(soloLectura(20));
    marca(24, 1);
    // The cases below keep pointers into this string, so it must stay alive and unchanged until
    // the loop ends.
    const std::string cuenta = "21000418450200051332";
    PonTexto(b(), ri(RI::Cuenta), cuenta.c_str());
    // In order, each from where the one before left the page.
    const struct {
        double anterior;
        bool nadaQueIngresar;
        unsigned char efectivo, adeudo;
        const char* cuenta;  // null: cleared
    } casos[] = {
        {cuota - 1000, false, 0, 1, cuenta.c_str()},  // the account chosen stays
        {cuota + 1000, true, 0, 0, nullptr},
        {cuota, true, 0, 0, nullptr},
        {cuota - 1000, false, 1, 0, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.anterior);
        // An earlier payment 1000 below the quota leaves 1000 to pay. One 1000 above it would
        // leave -1000, but the stored difference stops at 0, as it does when both are equal.
        PonDoble(b(), ri(RI::ImporteAnterior), c.anterior);

        EXPECT_EQ(pagina->OnCellChanged(20), 1);

        EXPECT_EQ(Doble(b(), ri(RI::Diferencia)), c.nadaQueIngresar ? 0 : cuota - c.anterior);
        EXPECT_EQ(b()[BC::Posicion.en(BC::ResultadoNoPositivo)], c.nadaQueIngresar ? 1 : 0);
        EXPECT_EQ(soloLectura(23), c.nadaQueIngresar);
        EXPECT_EQ(soloLectura(24), c.nadaQueIngresar);
        // The first and last cases type the same amount and expect different marks: the first
        // finds the account option chosen, while the last finds no mark, because the cases between
        // removed both.
        EXPECT_EQ(b()[ri(RI::MarcaPago1)], c.efectivo);
        EXPECT_EQ(b()[ri(RI::MarcaPago2)], c.adeudo);
        EXPECT_EQ(Texto(b(), ri(RI::Cuenta), 20), c.cuenta ? std::string(c.cuenta) : std::string(20, '\0'));
        EXPECT_EQ(cuentaCerrada(), c.adeudo == 0);
    }
}

// The first check digit covers the entity and the office. For 2100 0418 the weighted sum is 95,
// which gives the 4 of 45; with office 0419 it is 101, which gives 9, so the account no longer
// fits.
TEST_F(Pagina311, UnaCuentaNoValidaPierdeLaParteTecleadaYElEditorSigue)
{
    abre(300000000);
    marca(24, 1);
    PonTexto(b(), ri(RI::Cuenta), "21000418450200051332");
    EXPECT_EQ(pagina->OnCellChanged(29), 1);
    EXPECT_TRUE(e.mensajes.claves().empty());

    // The office typed wrong, then a click on the account number: the part goes, the editor goes
    // to the field after the office, and the declaration is calculated again.
    pagina->ActivaCampo(26);  // field 27: office
    ASSERT_NE(pagina->editor(), nullptr);
    // The whole text is selected so that the typed digits replace the old office instead of being
    // added to it.
    pagina->editor()->selectAll();
    QTest::keyClicks(pagina->editor(), QStringLiteral("0419"));
    const double cuota = Doble(b(), rp(RP::CuotaFinal));
    PonDoble(b(), rp(RP::CuotaFinal), 1);  // stale until the calculation runs
    // Leaving the office is what triggers its check. The click asks for field 29, but the rejected
    // part sends the editor to field 28 instead.
    pagina->ActivaCampo(28);
    // The editor's move is delivered as a posted event, so the position is checked only after the
    // queue has been emptied.
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"CUEN007"});
    EXPECT_EQ(Texto(b(), ri(RI::Sucursal), 4), std::string(4, '\0'));
    EXPECT_EQ(Texto(b(), ri(RI::Entidad), 4), "2100") << "the other parts stay";
    EXPECT_EQ(pagina->CampoPendiente(), 0) << "nothing is left to correct";
    EXPECT_EQ(pagina->campoActual(), 27) << "the editor is on field 28, the check digits";
    EXPECT_EQ(Doble(b(), rp(RP::CuotaFinal)), cuota);
    ControlDescriptor* oficina = pagina->Campo(27);
    // The field keeps its own copy of the text, which has to be read again from the data before it
    // is compared.
    oficina->ReadValue();
    EXPECT_EQ(oficina->texto, "") << "the cell shows what the declaration holds";
}

// The date is written as day, month and year when the page first opens. A second page on the same
// declaration, 25 days later, finds it filled and must leave it.
TEST_F(Pagina311, LaFechaDeFirmaSeEscribeUnaVez)
{
    // The clock is fixed before abre because the opening itself writes the date.
    reloj::fija({2001, 6, 5, 10, 0, 0});
    abre(0);
    EXPECT_EQ(Texto(b(), BC::Posicion.en(BC::FechaFirma), 8), "05062001");
    reloj::fija({2001, 6, 30, 10, 0, 0});
    pagina = e.Abre<PAT011>();
    EXPECT_EQ(Texto(b(), BC::Posicion.en(BC::FechaFirma), 8), "05062001");
}

}  // namespace
