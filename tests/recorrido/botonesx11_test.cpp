// A dialog's buttons on an X display, with the user's own keys and clicks: Aceptar by its Alt key, a
// click or Enter first gives the button the focus, so the box being left runs its rule; a message that
// rule shows waits for the user (on the screen and unanswered 500 ms later, then answered by the test's
// own key), the key that pressed the button never answers it, and the command comes only when the focus
// reached the button with no message on the way. Escape leaves no box; Cancelar checks the box unless
// its rule makes an exception for it. No button is left drawn down.
#include "caminox11.h"
#include "mecanografo.h"

#include <tests/app/dialogocelda.h>
#include <tests/app/programaprueba.h>
#include <tests/common/ventanaactiva.h>

#include <dialogs/base/cdialogodeclarado.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using M = Mecanografo;

}  // namespace

// The imputed income dialog (167, page 202): days above the row's limit are not refused but corrected
// to the period's days with "WIN077", which moves the focus on: the button that took it does not end
// the dialog on that press, whatever way it was pressed.
TEST(BotonesEnX11, TheImputedIncomeDialogShowsItsCorrectionAndStaysOpen)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    constexpr int kTitular = 1167, kValor1 = 1168, kDias1 = 1174;
    ProgramaPrueba programa;
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Botones 167"));
    MensajesVistos vistos(programa);
    for (const Esperado& e : {Esperado{Via::Mnemonico, {"WIN077"}, true, "366", Foco::Boton},
                              Esperado{Via::Clic, {"WIN077"}, true, "366", Foco::Boton},
                              Esperado{Via::Intro, {"WIN077"}, true, "366", Foco::Otro},
                              Esperado{Via::Escape, {}, false}, Esperado{Via::Cancelar, {}, false}}) {
        Tras t;
        int fin = -1;
        ASSERT_TRUE(EnDialogoCelda(programa, 2, "IDD_IMPURENTAS", [&](CDialogoDeclarado& d) {
            TecleaEnDialogo(d, kTitular, "D");
            TecleaEnDialogo(d, kValor1, "1000000");
            t = sale(d, kDias1, "400", e.via, IDOK, IDCANCEL, vistos);
            fin = d.codigoFin();
            if (d.isVisible())
                d.EndDialog(IDCANCEL);
        }));
        compruebaTras(t, e);
        nadaMas(vistos);
        EXPECT_NE(fin, IDOK) << nombreVia(e.via);
    }
    programa.servicios.respuestasCaja = {IDNO};
}
