// Cell dialogs of the income-tax pages typed as a user types them in the running program: a foreign
// income row takes its amount in one part of the base only, the church assignment withdraws the
// household's does-not-opt marks, and an amount invested beyond its 1997 allowance empties the
// rows of its dialog.
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>

#include <calc/bloquedatos100.h>
#include <core/ckodaldoc.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>
#include <shell/crentaapp.h>
#include <views/comandos.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using M = Mecanografo;
namespace DF = DatosFamiliares;

class DialogosCeldas : public testing::Test {
protected:
    void SetUp() override
    {
        // The demonstration declaration as left after "no opta" was answered for the whole household.
        std::vector<unsigned char> bloque = BloqueDemostracion();
        std::memset(bloque.data() + DF::Posicion.en(DF::marcaAsignacion1(1)), 0, 5);
        std::memset(bloque.data() + DF::Posicion.en(DF::respuestaAsignacion(1)), 1, 5);
        GuardaDeclaraciones(programa.carpetaDatos(), {{"Renta dialogos", 2, bloque}});
        ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta dialogos")));
        ASSERT_NE(programa.app().DameDocumento(), nullptr);
    }
    void TearDown() override { programa.servicios.respuestasCaja = {IDNO}; }

    unsigned char byte(std::size_t campo) { return programa.app().DameDocumento()->Bloque()[campo]; }

    ProgramaPrueba programa;
    Mecanografo usuario{programa};
};

}  // namespace

TEST_F(DialogosCeldas, AChurchMarkWithdrawsTheDoesNotOptMarks)
{
    usuario.abreDialogo(201, "Z61", [](QWidget& ventana) {
        auto& d = dynamic_cast<CDialog&>(ventana);
        M::escribeEn(d.GetDlgItem(1503), "x");  // the declarant
        M::clic(d.GetDlgItem(IDOK));
    });
    EXPECT_EQ(byte(DF::Posicion.en(DF::marcaAsignacion1(2))), 1);
    for (int p = 1; p <= 5; ++p)
        EXPECT_EQ(byte(DF::Posicion.en(DF::respuestaAsignacion(p))), 0) << "member " << p;
}

// The assignment is the taxpayer's choice in any view: in the declarant's view of a joint return the
// declarant's mark is typed, Aceptar stores it, withdraws the does-not-opt marks and the cell shows it.
TEST(DialogosCeldasVista, TheAssignmentMarksAreChosenInTheDeclarantsViewOfAJointReturn)
{
    namespace DP = DatosPersonales;
    struct Caso {
        const char* campo;
        int declarante;  // the declarant's mark in the dialog
        std::size_t marca;
    };
    const Caso casos[] = {
        {"Z61", 1503, DF::Posicion.en(DF::marcaAsignacion1(2))},
        {"Z71", 1506, DF::Posicion.en(DF::marcaAsignacion2(2))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        ProgramaPrueba programa;
        std::vector<unsigned char> bloque = BloqueDemostracion();
        bloque[DP::Posicion.en(DP::CodigoConyuge)] = 1;
        std::memset(bloque.data() + DF::Posicion.en(DF::marcaAsignacion1(1)), 0, 10);
        std::memset(bloque.data() + DF::Posicion.en(DF::respuestaAsignacion(1)), 1, 5);
        GuardaDeclaraciones(programa.carpetaDatos(), {{"Renta conjunta", 2, bloque}});
        ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta conjunta")));
        ASSERT_TRUE(programa.Ejecuta(ID_DECLARANTE));
        Mecanografo usuario{programa};
        bool abierta = false;
        usuario.abreDialogo(201, c.campo, [&](QWidget& ventana) {
            auto& d = dynamic_cast<CDialog&>(ventana);
            abierta = d.GetDlgItem(c.declarante)->isEnabled();
            M::escribeEn(d.GetDlgItem(c.declarante), "x");
            M::clic(d.GetDlgItem(IDOK));
        });
        EXPECT_TRUE(abierta) << "the declarant's mark can be typed";
        const unsigned char* b = programa.app().DameDocumento()->Bloque();
        EXPECT_EQ(b[c.marca], 1);
        for (int p = 1; p <= 5; ++p)
            EXPECT_EQ(b[DF::Posicion.en(DF::respuestaAsignacion(p))], 0) << "member " << p;
        EXPECT_EQ(usuario.valor(c.campo), "X") << "the page shows the mark";
        programa.servicios.respuestasCaja = {IDNO};
    }
}

TEST_F(DialogosCeldas, AForeignIncomeRowTakesItsAmountInOnePartOfTheBaseOnly)
{
    bool especialAbierta = true;
    usuario.abreDialogo(212, "DEDEXT", [&especialAbierta](QWidget& ventana) {
        auto& d = dynamic_cast<CDialog&>(ventana);
        M::escribeEn(d.GetDlgItem(1303), "d");
        M::escribeEn(d.GetDlgItem(1301), "1000000");
        especialAbierta = d.GetDlgItem(1172)->isEnabled();
        M::escribeEn(d.GetDlgItem(1175), "150000");
        M::clic(d.GetDlgItem(IDOK));
    });
    EXPECT_FALSE(especialAbierta) << "the general part typed closes the special part";

    bool generalAbierta = false;
    usuario.abreDialogo(212, "DEDEXT", [&](QWidget& ventana) {
        auto& d = dynamic_cast<CDialog&>(ventana);
        generalAbierta = d.GetDlgItem(1301)->isEnabled();
        especialAbierta = d.GetDlgItem(1172)->isEnabled();
        M::clic(d.GetDlgItem(IDCANCEL));
    });
    EXPECT_TRUE(generalAbierta) << "the amount kept can be corrected";
    EXPECT_FALSE(especialAbierta);
}

TEST_F(DialogosCeldas, AnAmountInvestedBeyondIts1997AllowanceEmptiesTheRows)
{
    std::vector<std::string> mensajes;
    std::string titular, dotacion;
    bool abierto = false;
    usuario.abreDialogo(214, "RESDOT1", [&](QWidget& ventana) {
        auto& d = dynamic_cast<CDialog&>(ventana);
        M::escribeEn(d.GetDlgItem(1167), "d");
        M::escribeEn(d.GetDlgItem(1370), "1000");
        M::escribeEn(d.GetDlgItem(1376), "1001");
        M::clic(d.GetDlgItem(IDOK));
        mensajes = usuario.mensajesNuevos();
        abierto = ventana.isVisible();
        titular = d.GetDlgItemText(1167);
        dotacion = d.GetDlgItemText(1370);
        M::clic(d.GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(mensajes, std::vector<std::string>{"100R194"});
    EXPECT_TRUE(abierto);
    EXPECT_EQ(titular, "");
    EXPECT_EQ(dotacion, "");
}
