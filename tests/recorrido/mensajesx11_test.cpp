// The test's watchers of the keyed messages keep each message as it shows: one answered by another hand
// before a watcher looked (a key typed ahead, the program itself) is still kept, and the walks' watcher
// keeps it as not waiting for the user.
#include "tecleox11.h"

#include <tests/app/programaprueba.h>

#include <core/cmensajedlg.h>
#include <shell/cdlgmensaje.h>

#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// Message `clave` shown modal and answered with its first button as soon as its loop runs.
void muestraYResponde(const char* clave)
{
    MensajeResuelto mensaje;
    mensaje.clave = clave;
    mensaje.icono = ICONO_AVISO;
    mensaje.titulo = "Aviso";
    mensaje.texto = "Un aviso";
    mensaje.botones = {"Aceptar"};
    mensaje.resultados = {BOTON_ACEPTAR};
    CDlgMensaje dialogo(mensaje, nullptr);
    QTimer::singleShot(0, &dialogo, [&dialogo] { dialogo.EndDialog(BOTON_ACEPTAR); });
    EXPECT_EQ(dialogo.DoModal(), BOTON_ACEPTAR);
}

}  // namespace

TEST(MensajesVistos, AMessageAnsweredBeforeTheTestLookedIsKeptAsNotWaiting)
{
    ProgramaPrueba programa;
    std::vector<MensajesVistos::Visto> vistos;
    {
        MensajesVistos mensajes(programa);
        muestraYResponde("WIN046");
        vistos = mensajes.toma();
    }
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0].clave, "WIN046");
    EXPECT_FALSE(vistos[0].esperaba) << "it never waited for the test's key";
    EXPECT_EQ(programa.mensajes(), std::vector<std::string>{}) << "the test answers its messages itself";
}

TEST(MensajesVistos, TheOffscreenAnswerersKeepAMessageAnsweredBeforeTheyLooked)
{
    ProgramaPrueba programa;
    muestraYResponde("WIN046");
    EXPECT_EQ(programa.mensajes(), std::vector<std::string>{"WIN046"});
    EXPECT_EQ(RespondeMensajes([] { muestraYResponde("WIN091"); }), std::vector<std::string>{"WIN091"});
    EXPECT_EQ(programa.mensajes(), std::vector<std::string>{"WIN046"}) << "RespondeMensajes answered it";
}
