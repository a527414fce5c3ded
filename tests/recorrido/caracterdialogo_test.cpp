// A character typed into a cell that opens a dialog of texts opens it and is typed into the dialog's
// first box: the key that opened the dialog is not lost (the name cell of the wealth-tax form's page 1,
// typed as a user types a surname).
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>

#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
