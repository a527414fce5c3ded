// The keys typed at once behind a key that closes a dialog reach, in the order typed, the window that
// has the focus once the dialog is gone, on an X display, where the server sends them to the dialog's
// window while it is still there.
#include "mecanografo.h"
#include "tecleox11.h"

#include <tests/app/programaprueba.h>

#include <controls/ceditex.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>
#include <views/ckodalview.h>
#include <views/comandos.h>
#include <wizards/casistente.h>
#include <wizards/cdatosfam.h>
#include <wizards/cdatosfam1.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using M = Mecanografo;

}  // namespace

// On page 202, whose cells each open a dialog of their own: in the dialog of the first cell (RTDIN),
// "Alt+A Tab 5" and "Escape Tab 5" typed at once, and one key every 5 ms, move the editor to the next
// cell (RTESPV), whose dialog the 5 then opens; "Alt+A Tab" leaves the editor there; "Alt+A 7" opens
// the first cell's dialog again, as 7 typed into that cell does.
TEST(TeclaQueCierra, OnAnXDisplayTheKeysBehindTheKeyThatClosesACellDialogReachThePage)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    const struct {
        const char* teclas;
        const char* campo;   ///< where the editor ends
        const char* reabre;  ///< the cell whose dialog the last key opens (empty: none)
    } casos[] = {
        {"alt+a Tab 5", "RTESPV", "RTESPV"},
        {"Escape Tab 5", "RTESPV", "RTESPV"},
        {"alt+a Tab", "RTESPV", ""},
        {"alt+a 7", "RTDIN", "RTDIN"},
    };
    ProgramaPrueba programa;
    M usuario(programa);
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Cierre x11"));
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(202));
    for (const auto& c : casos)
        for (const char* pausa : {"0", "5"}) {
            SCOPED_TRACE(testing::Message() << "\"" << c.teclas << "\", a key every " << pausa << " ms");
            ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("RTDIN"));
            CKodalView* v = usuario.vista();
            ASSERT_NE(v, nullptr);
            ASSERT_NO_FATAL_FAILURE(marcoActivo(v->editor()));
            QAbstractButton* puntos = M::botonPuntos(*v, v->editor());
            ASSERT_NE(puntos, nullptr);

            Tecleo tecleo;
            QPointer<CDialog> primero;
            programa.CuandoModal<CDialog>([&](CDialog& d) {
                primero = &d;
                EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
                // Typed while the dialog runs: the first key closes it, and the program goes on.
                tecleo.teclas(c.teclas, pausa);
            });
            // A dialog a key opens again is noted with the cell it came from, and closed.
            int reabierta = -1;
            QTimer otra;
            QObject::connect(&otra, &QTimer::timeout, [&] {
                auto* d = dynamic_cast<CDialog*>(QApplication::activeModalWidget());
                if (d && d != primero && d->isVisible() && reabierta == -1) {
                    reabierta = v->campoActual();
                    d->EndDialog(IDCANCEL);
                }
            });
            otra.start(10);
            M::clic(puntos);
            const int campo = usuario.indiceCelda(c.campo);
            const int reabre = *c.reabre ? usuario.indiceCelda(c.reabre) : -1;
            QElapsedTimer quieto;
            quieto.start();
            tecleo.esperaA([&] {
                return quieto.elapsed() > 1500 || (reabierta == reabre && reabre != -1 && v->campoActual() == campo);
            });

            EXPECT_EQ(v->campoActual(), campo) << "the cell the editor is on";
            EXPECT_EQ(reabierta, reabre) << "the cell whose dialog the keys opened";
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
    programa.servicios.respuestasCaja = {IDNO};
}

// The death-case dialog (239), opened over the family wizard by a click on the declarant's death mark:
// "Escape Tab Tab" typed at once, and one key every 5 ms, leave the wizard's focus where the same keys
// typed one every 200 ms leave it, two stops on from the mark.
TEST(TeclaQueCierra, OnAnXDisplayTheKeysBehindTheKeyThatClosesADialogReachTheWizardBelow)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    constexpr int kMarcaFallecido = 524;
    ProgramaPrueba programa;
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Cierre 239 x11"));
    std::map<std::string, int> focos;
    for (const char* pausa : {"200", "0", "5"}) {
        SCOPED_TRACE(testing::Message() << "a key every " << pausa << " ms");
        Tecleo tecleo;
        bool visto = false;
        programa.CuandoModal<CAsistente>([&](CAsistente& sheet) {
            auto& hoja = dynamic_cast<CDatosFam&>(sheet);
            // 239 comes up modal over the wizard: the keys are typed from the event loop it runs in.
            QTimer::singleShot(0, [&] {
                auto* d = dynamic_cast<CDialog*>(QApplication::activeModalWidget());
                if (!d || d->plantilla().id != 239)
                    return;
                visto = true;
                EXPECT_TRUE(QTest::qWaitForWindowActive(d));
                tecleo.teclas("Escape Tab Tab", pausa);
            });
            M::clic(hoja.paginaPersonales()->Control(kMarcaFallecido));
            QElapsedTimer quieto;
            quieto.start();
            tecleo.esperaA([&] { return quieto.elapsed() > 800; });
            const QWidget* foco = hoja.focusWidget();
            focos[pausa] = foco ? foco->property("idControl").toInt() : -1;
            hoja.EndDialog(IDCANCEL);
        });
        programa.Ejecuta(ID_DATOS_FAMILIARES);
        EXPECT_TRUE(visto) << "the mark opens 239";
    }
    EXPECT_NE(focos["200"], kMarcaFallecido) << "Tab moves on from the mark";
    EXPECT_NE(focos["200"], -1);
    EXPECT_EQ(focos["0"], focos["200"]);
    EXPECT_EQ(focos["5"], focos["200"]);
    programa.servicios.respuestasCaja = {IDNO};
}
