// Page 215: what the payment rules make of the result of the person shown (one amount, the split,
// the refund, nothing), the marks that pair up, the split refused by the family data, and the bank
// account checked as a whole, the part of an invalid one blanked as the editor moves on.
#include "entornopaginas.h"

#include <pages/renta/ord015.h>
#include <pages/renta/ord015controllist.h>

#include <calc/bloquedatos100.h>
#include <controls/ceditex.h>
#include <views/controldescriptor.h>

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace DF = DatosFamiliares;
namespace DL = DatosLiquidacion;

constexpr int kDeclarante = 2;

struct Pagina215 : ::testing::Test {
    EntornoPaginas e;
    std::unique_ptr<ORD015> pagina;

    void SetUp() override
    {
        e.CargaDeclaracion();    // the declarant alone, with a payment and a refund account
        e.documento.Calcula(1);  // as a stored declaration holds its results
        pagina = e.Abre<ORD015>();
    }
    unsigned char* b() { return e.bloque(); }
    unsigned char& marca(std::size_t base) { return b()[DL::Posicion.en(base) + kDeclarante - 1]; }
    double importe(std::size_t base) { return Doble(b(), DL::Posicion.en(slotVector(base, kDeclarante - 1))); }
    // The result of the declaration changed (no recalculation on this page) and the rules ran.
    void resultado(double a)
    {
        PonDoble(b(), DL::Posicion.en(slotVector(DL::CuotaDiferencial, kDeclarante - 1)), a);
        pagina->ListaPagina()->ReglasPago();
    }
    // The user sets or clears the mark of field `campo`, as its editor does.
    int pulsa(int campo, std::size_t base)
    {
        marca(base) = marca(base) ? 0 : 1;
        return pagina->OnSeleccionCampo(campo);
    }
    bool soloLectura(int campo) { return pagina->Campo(campo)->SoloLectur != 0; }
    // The user types the demonstration's account into account `c` (open).
    void ponCuenta(const DL::CuentaBancaria& c)
    {
        PonTexto(b(), DL::Posicion.en(dePersona(c.entidad, 4, kDeclarante)), "2100");
        PonTexto(b(), DL::Posicion.en(dePersona(c.sucursal, 4, kDeclarante)), "0418");
        PonTexto(b(), DL::Posicion.en(dePersona(c.control, 2, kDeclarante)), "45");
        PonTexto(b(), DL::Posicion.en(dePersona(c.numero, 10, kDeclarante)), "0200051332");
    }
    std::string cuenta(const DL::CuentaBancaria& c)
    {
        return Texto(b(), DL::Posicion.en(dePersona(c.entidad, 4, kDeclarante)), 4) +
               Texto(b(), DL::Posicion.en(dePersona(c.sucursal, 4, kDeclarante)), 4) +
               Texto(b(), DL::Posicion.en(dePersona(c.control, 2, kDeclarante)), 2) +
               Texto(b(), DL::Posicion.en(dePersona(c.numero, 10, kDeclarante)), 10);
    }
};

const std::string kCuentaDemo = "21000418450200051332";
const std::string kCerosCuenta(20, '\0');

TEST_F(Pagina215, ElFraccionamientoSumaElTotalYLaCuentaDosTomaLaPrimera)
{
    resultado(100001);
    ponCuenta(DL::CuentaPositivo1);
    EXPECT_EQ(importe(DL::PrimerPago), 100001) << "one amount, the first choice";
    EXPECT_TRUE(soloLectura(31) && soloLectura(32));

    EXPECT_EQ(pulsa(23, DL::opcion22(1)), 1);
    EXPECT_EQ(marca(DL::opcion21(1)), 0);
    EXPECT_EQ(importe(DL::PrimerPago), 60001) << "60 % in whole pesetas";
    EXPECT_EQ(importe(DL::SegundoPago), 0) << "the second payment without account";
    EXPECT_EQ(marca(DL::opcion30(1)), 1);
    EXPECT_TRUE(soloLectura(34)) << "account 2 closed";
    EXPECT_FALSE(soloLectura(31) || soloLectura(32));

    EXPECT_EQ(pulsa(32, DL::opcion31(1)), 0);
    EXPECT_EQ(marca(DL::opcion30(1)), 0);
    EXPECT_EQ(importe(DL::PrimerPago) + importe(DL::SegundoPago), 100001);
    EXPECT_EQ(importe(DL::SegundoPago), 40000);
    EXPECT_EQ(cuenta(DL::CuentaPositivo2), kCuentaDemo) << "the empty account 2 takes account 1";
    EXPECT_FALSE(soloLectura(34) || soloLectura(37));

    // Back to one amount: clearing the split mark.
    EXPECT_EQ(pulsa(23, DL::opcion22(1)), 1);
    EXPECT_EQ(marca(DL::opcion21(1)), 1);
    EXPECT_EQ(importe(DL::PrimerPago), 100001);
    EXPECT_EQ(importe(DL::SegundoPago), 0);
    EXPECT_EQ(cuenta(DL::CuentaPositivo2), kCerosCuenta) << "a closed account keeps no digits";
}

// A result that swings from payment to refund and back while the declaration is open: the closed
// side shows and keeps no account, and the account typed earlier comes back when it opens again.
TEST_F(Pagina215, UnaCuentaCerradaVuelveCuandoSuLadoSeAbre)
{
    resultado(100001);
    ponCuenta(DL::CuentaPositivo1);
    resultado(-5000);
    EXPECT_EQ(cuenta(DL::CuentaPositivo1), kCerosCuenta) << "a closed account keeps no digits";

    pagina.reset();  // the page is closed and opened again on the same declaration
    pagina = e.Abre<ORD015>();
    resultado(100001);
    EXPECT_EQ(cuenta(DL::CuentaPositivo1), kCuentaDemo);

    // The account typed last is the one kept.
    PonTexto(b(), DL::Posicion.en(dePersona(DL::CuentaPositivo1.numero, 10, kDeclarante)), "0000000001");
    resultado(-5000);
    resultado(100001);
    EXPECT_EQ(cuenta(DL::CuentaPositivo1).substr(10), "0000000001");
}

TEST_F(Pagina215, QuitarElPagoUnicoEligeElFraccionamiento)
{
    resultado(1000);
    pulsa(22, DL::opcion21(1));
    EXPECT_EQ(marca(DL::opcion21(1)), 0);
    EXPECT_EQ(marca(DL::opcion22(1)), 1);
    EXPECT_EQ(importe(DL::PrimerPago), 600);
}

TEST_F(Pagina215, DevolucionYResultadoCero)
{
    resultado(-5000);
    EXPECT_EQ(importe(DL::ImporteDevolver), 5000);
    EXPECT_EQ(marca(DL::opcion38(1)), 1);
    EXPECT_EQ(marca(DL::opcion37(1)), 0);
    for (int campo : {38, 39, 41, 42, 43, 44})
        EXPECT_FALSE(soloLectura(campo)) << campo;
    EXPECT_EQ(cuenta(DL::CuentaNegativo), kCuentaDemo) << "the refund account stays";
    for (int campo : {22, 23, 25, 26, 27, 31, 32, 34})
        EXPECT_TRUE(soloLectura(campo)) << campo;
    EXPECT_EQ(marca(DL::opcion21(1)), 0) << "nothing to pay";

    // Refund without account: the pair swaps and account 3 closes.
    pulsa(38, DL::opcion37(1));
    EXPECT_EQ(marca(DL::opcion38(1)), 0);
    EXPECT_TRUE(soloLectura(41));
    EXPECT_EQ(cuenta(DL::CuentaNegativo), kCerosCuenta);

    resultado(0);
    for (std::size_t m : {DL::opcion21(1), DL::opcion22(1), DL::opcion24(1), DL::opcion25(1), DL::opcion30(1),
                          DL::opcion31(1), DL::opcion37(1), DL::opcion38(1)})
        EXPECT_EQ(marca(m), 0) << m;
    EXPECT_EQ(importe(DL::PrimerPago), 0);
    EXPECT_EQ(importe(DL::ImporteDevolver), 0);
    for (int campo = 22; campo <= 44; ++campo) {
        if (campo != 24 && campo != 33 && campo != 40) {
            EXPECT_TRUE(soloLectura(campo)) << campo;
        }
    }
    for (const auto& c : {DL::CuentaPositivo1, DL::CuentaPositivo2, DL::CuentaNegativo})
        EXPECT_EQ(cuenta(c), kCerosCuenta);
}

TEST_F(Pagina215, ElFraccionamientoNoCabeConLasMarcasDeLaPersona)
{
    b()[DF::Posicion.en(DF::marca146(kDeclarante))] = 1;
    PonDoble(b(), DL::Posicion.en(slotVector(DL::ResultadoFinal, kDeclarante - 1)), 2000);
    resultado(0);  // the final result decides for this person
    EXPECT_EQ(importe(DL::PrimerPago), 2000);

    EXPECT_EQ(pulsa(23, DL::opcion22(1)), 0);
    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"100R187"});
    EXPECT_EQ(marca(DL::opcion22(1)), 0) << "the rules take the mark back";
    EXPECT_EQ(marca(DL::opcion21(1)), 1);
}

TEST_F(Pagina215, UnaCuentaErroneaPierdeLaParteTecleadaYElEditorSigue)
{
    // Without the withholding the declarant has to pay: account 1 opens.
    namespace A = DatosApartadoA;
    PonDoble(b(), A::Posicion.en(A::pagador(0) + A::columnaPagador(A::ColumnaRetencion)), 0);
    pagina->ActualizaDatos();
    ASSERT_GT(importe(DL::CuotaDiferencial), 0);
    ponCuenta(DL::CuentaPositivo1);
    pagina->ActivaCampo(28);  // field 29: check digits
    ASSERT_NE(pagina->editor(), nullptr);
    pagina->editor()->selectAll();
    QTest::keyClicks(pagina->editor(), QStringLiteral("99"));

    QTest::keyClick(pagina->editor(), Qt::Key_Tab);
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"CUEN007"});
    EXPECT_EQ(pagina->CampoPendiente(), 0) << "nothing is left to correct";
    EXPECT_EQ(pagina->campoActual(), 29) << "the editor moved on to the account number";
    EXPECT_EQ(Texto(b(), DL::Posicion.en(dePersona(DL::CuentaPositivo1.control, 2, kDeclarante)), 2), "  ");
    EXPECT_EQ(cuenta(DL::CuentaPositivo1).substr(0, 8), "21000418") << "the other parts stay";
    ControlDescriptor* control = pagina->Campo(29);
    control->ReadValue();
    EXPECT_EQ(control->texto, "") << "the cell shows what the declaration holds";
}

}  // namespace
