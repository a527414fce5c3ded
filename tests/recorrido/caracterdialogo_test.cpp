// A character typed into a cell that opens a dialog opens it and is typed into the dialog: the key that
// opened the dialog is not lost. A letter typed into the name cell of the wealth-tax form's page 1 goes
// into the name dialog's first box, as a user types a surname; a digit typed into an amount cell with a
// detail dialog goes into the dialog's first amount box, as a user types the amount.
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>

#include <controls/ceditex.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using M = Mecanografo;

TEST(CaracterDialogo, TheKeyThatOpensTheNameDialogIsTypedIntoIt)
{
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("PATRIMONIO DEMO")));
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(301));
    ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("APELL1"));

    std::string apellidos;
    bool abierto = false;
    programa.CuandoModal<CDialog>([&](CDialog& d) {
        abierto = true;
        QApplication::setActiveWindow(&d);
        QApplication::processEvents();
        auto* caja = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(caja, nullptr) << "the dialog's focus is in a text box";
        ASSERT_TRUE(d.isAncestorOf(caja));
        M::teclea("ARTIN RUIZ");
        apellidos = caja->text().toStdString();
        d.EndDialog(IDCANCEL);
    });
    // The first key opens the dialog; the next ones are typed in it.
    M::teclea("M");
    ASSERT_TRUE(abierto) << "the key opens the name dialog";
    EXPECT_EQ(apellidos.rfind("MARTIN RUIZ", 0), 0u) << "the box holds \"" << apellidos << "\"";
    programa.servicios.respuestasCaja = {IDNO};
}

// An amount cell whose dialog has its amounts in boxes of their own (the transfer value of page 208)
// or in rows, the first row's amount once the row has its holder (a payer's pay on page 202).
struct CeldaConDetalle {
    const char* nombre;
    int pagina;
    const char* campo;
    std::vector<M::Celda> antes;
    int caja;  // the dialog's first amount box
};

const CeldaConDetalle kCeldasDetalle[] = {
    {"Transmision", 208, "G2VT0", {{"G2T0", "d"}, {"G2FA0", "15032000"}, {"G2FT0", "20112000"}}, 1117},
    {"Pagadores", 202, "RTDIN", {}, 463},
};

class CaracterDetalle : public testing::TestWithParam<CeldaConDetalle> {};

TEST_P(CaracterDetalle, TheDigitThatOpensTheDetailDialogIsTypedIntoItsFirstAmountBox)
{
    const CeldaConDetalle& c = GetParam();
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("DEMOSTRACION")));
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(c.pagina));
    ASSERT_NO_FATAL_FAILURE(usuario.rellena(c.pagina, c.antes));
    ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda(c.campo));

    std::string tecleado;
    bool abierto = false;
    programa.CuandoModal<CDialogoDeclarado>([&](CDialogoDeclarado& d) {
        abierto = true;
        QApplication::setActiveWindow(&d);
        QApplication::processEvents();
        auto* caja = dynamic_cast<CEditEx*>(d.GetDlgItem(c.caja));
        ASSERT_NE(caja, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), caja) << "the first amount box has the focus";
        M::teclea("00000");
        tecleado = caja->Texto();
        d.EndDialog(IDCANCEL);
    });
    // The first key opens the dialog; the next ones are typed in it, over what the box held.
    M::teclea("5");

    ASSERT_TRUE(abierto) << "the digit opens the dialog";
    EXPECT_EQ(tecleado, "500000");
    usuario.sinMensajes(std::string("the dialog of ") + c.campo);
    programa.servicios.respuestasCaja = {IDNO};
}

INSTANTIATE_TEST_SUITE_P(CadaDialogo, CaracterDetalle, testing::ValuesIn(kCeldasDetalle),
                         [](const testing::TestParamInfo<CeldaConDetalle>& info) {
                             return std::string(info.param.nombre);
                         });

}  // namespace
