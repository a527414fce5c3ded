// The hint line of the work-income payers' dialog (page 202's "..." of the pay): a holder box shows
// which holders the declaration has while the user is in it, and the hint goes when the box is left,
// to a box or to a button.
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>

#include <dialogs/base/cdialogodeclarado.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <string>

namespace {

using M = Mecanografo;

constexpr int kPista = 1294, kTitular1 = 1135, kTitular2 = 1138, kAyuda = 372;

TEST(PistaTitulares, TheHolderHintGoesWhenItsBoxIsLeft)
{
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("DEMOSTRACION")));

    usuario.abreDialogo(202, "RTDIN", [&](QWidget& ventana) {
        auto& d = dynamic_cast<CDialogoDeclarado&>(ventana);
        const struct {
            const char* paso;
            int pulsado;  // the control clicked
            bool pista;   // whether the hint line shows the holders then
        } pasos[] = {
            {"into the first holder", kTitular1, true},
            {"on to the second holder", kTitular2, true},
            {"to Ayuda", kAyuda, false},
            {"back to the first holder", kTitular1, true},
        };
        for (const auto& p : pasos) {
            SCOPED_TRACE(p.paso);
            ASSERT_NO_FATAL_FAILURE(M::clic(d.GetDlgItem(p.pulsado)));
            EXPECT_EQ(d.GetDlgItemText(kPista).empty(), !p.pista) << d.GetDlgItemText(kPista);
        }
        d.EndDialog(IDCANCEL);
    });
    programa.servicios.respuestasCaja = {IDNO};
}

}  // namespace
