// The form pages on an X display, with the user's own keys and clicks: a cell whose exit is refused
// keeps the editor, its frame, the status bar and the keyboard on it, whatever messages the refusal
// shows, each seen waiting and answered by the test's own key.
#include "mecanografo.h"
#include "tecleox11.h"

#include <tests/app/programaprueba.h>

#include <controls/ceditex.h>
#include <controls/controldescriptor.h>
#include <platform/base/cp1252.h>
#include <platform/ui/constantes.h>
#include <platform/ui/cstatusbar.h>
#include <views/ckodalview.h>
#include <views/cmainframe.h>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using M = Mecanografo;

std::string nombre(const ControlDescriptor* d) { return d ? std::string(d->Identifica) : std::string("(none)"); }

std::string descripcion(const ControlDescriptor* d)
{
    return d ? cp1252::aUtf8(std::string(d->TextoDibuj, strnlen(d->TextoDibuj, sizeof d->TextoDibuj))) : std::string();
}

/// The editor, the frame of the cell being edited, the status bar and the keyboard are all on `campo`.
void todoEn(ProgramaPrueba& programa, Mecanografo& usuario, const char* campo)
{
    CKodalView* v = usuario.vista();
    ASSERT_NE(v, nullptr);
    CEditEx* e = v->editor();
    EXPECT_EQ(nombre(e ? e->descriptor() : nullptr), campo) << "the editor";
    EXPECT_EQ(nombre(v->campoActual() >= 0 ? v->DameControl(v->campoActual()) : nullptr), campo) << "the frame";
    EXPECT_EQ(programa.marco()->barraEstado()->GetPaneText(0), descripcion(usuario.celda(campo))) << "the status bar";
    EXPECT_TRUE(e && QApplication::focusWidget() == e) << "the keyboard";
}

}  // namespace

// Page 208, a short-term transfer row without amounts, sold on 20/09/2000: an acquisition date held
// more than a year ("100R173") and one that is no date (31/02/2000: "FECHAM", then "100R173"), each
// typed into the cell clicked and left with Tab, are refused and blanked, and the editor stays on the
// acquisition date however many messages came: End and Backspace typed then do not reach the
// transfer date, and a right date typed at once goes into the acquisition date.
TEST(PaginasEnX11, ARefusedDateKeepsTheEditorAndTheKeysWhateverMessagesItShows)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    // The floating sections bar kept where the user left it, off the cells the test clicks.
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n[Aspecto]\nBarApartadosX=860\nBarApartadosY=720\n");
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Fechas 208"));
    ASSERT_NO_FATAL_FAILURE(usuario.rellena(208, {{"G2T0", "d"}, {"G2DE0", "ACCIONES"}}));
    ASSERT_NO_FATAL_FAILURE(usuario.escribe(208, "G2FT0", "20092000"));
    ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("G2FA0"));
    marcoActivo(usuario.vista());
    MensajesVistos vistos(programa);
    Tecleo tecleo;
    const struct {
        const char* tecleado;
        std::vector<std::string> claves;
    } casos[] = {
        {"01011999", {"100R173"}},
        {"31022000", {"FECHAM", "100R173"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        tecleo.clic(usuario.vista()->editor());
        tecleo.esperaA([] { return true; });
        tecleo.empieza(c.tecleado);
        tecleo.esperaA([] { return true; });
        tecleo.pulsa("Tab");
        tecleo.esperaA([] { return true; });
        const std::vector<MensajesVistos::Visto> mensajes = vistos.toma();
        std::vector<std::string> claves;
        for (const MensajesVistos::Visto& m : mensajes) {
            claves.push_back(m.clave);
            EXPECT_TRUE(m.esperaba) << m.clave << " waited for the user";
        }
        EXPECT_EQ(claves, c.claves);
        // The editor's return, queued behind the refusal, is in place.
        QTest::qWait(200);
        EXPECT_EQ(usuario.valor("G2FA0"), "  /  /    ") << "the refused date is blanked";
        todoEn(programa, usuario, "G2FA0");
        tecleo.pulsa("End");
        tecleo.pulsa("BackSpace");
        tecleo.esperaA([] { return true; });
        QTest::qWait(100);
        EXPECT_EQ(usuario.valor("G2FT0"), "20/09/2000") << "the transfer date is not the one typed in";
        todoEn(programa, usuario, "G2FA0");
    }

    tecleo.clic(usuario.vista()->editor());
    tecleo.empieza("01062000");
    tecleo.esperaA([] { return true; });
    tecleo.pulsa("Tab");
    tecleo.esperaA([] { return true; });
    QTest::qWait(200);
    EXPECT_EQ(vistos.claves(), std::vector<std::string>{});
    EXPECT_EQ(usuario.valor("G2FA0"), "01/06/2000");
    EXPECT_EQ(usuario.valor("G2FT0"), "20/09/2000");
    programa.servicios.respuestasCaja = {IDNO};
}
