// A dialog's buttons on an X display, with the user's own keys and clicks: Aceptar by its Alt key, a
// click or Enter first gives the button the focus, so the box being left runs its rule; a message that
// rule shows waits for the user (on the screen and unanswered 500 ms later, then answered by the test's
// own key), the key that pressed the button never answers it, and the command comes only when the focus
// reached the button with no message on the way. Escape leaves no box; Cancelar checks the box unless
// its rule makes an exception for it. No button is left drawn down.
#include "mecanografo.h"
#include "tecleox11.h"

#include <tests/app/dialogocelda.h>
#include <tests/app/programaprueba.h>
#include <tests/common/ventanaactiva.h>

#include <dialogs/actividades/cdlginfoactividad221.h>
#include <dialogs/actividades/cdlgselactividad.h>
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

enum class Via { Mnemonico, Clic, Intro, Escape, Cancelar };

const char* nombreVia(Via v)
{
    switch (v) {
        case Via::Mnemonico:
            return "Alt+A";
        case Via::Clic:
            return "a click on Aceptar";
        case Via::Intro:
            return "Enter";
        case Via::Escape:
            return "Escape";
        case Via::Cancelar:
            return "a click on Cancelar";
    }
    return "";
}

QWidget* control(QWidget& ventana, int id)
{
    for (QWidget* w : ventana.findChildren<QWidget*>())
        if (w->property("idControl").toInt() == id && w->isVisible())
            return w;
    return nullptr;
}

/// What leaving a box one way left behind.
struct Tras {
    std::vector<MensajesVistos::Visto> mensajes;
    bool abierto = false;
    bool focoEnCaja = false;
    bool focoEnBoton = false;  ///< on the button the way pressed
    bool abajo = false;  ///< a button of the dialog left drawn down
    std::string texto;   ///< what the box shows
};

/// In `ventana` (a modal dialog or sheet whose Aceptar is `aceptar` and Cancelar `cancelar`): `tecleado`
/// typed on the X display over the text of box `caja`, then the box left by `via` with a real key or
/// click; the messages on the way are seen and answered by `vistos`.
Tras sale(QWidget& ventana, int caja, const char* tecleado, Via via, int aceptar, int cancelar,
          MensajesVistos& vistos)
{
    Tras t;
    QPointer<QWidget> vigilada = &ventana;
    EXPECT_TRUE(QTest::qWaitForWindowActive(&ventana));
    QWidget* w = control(ventana, caja);
    EXPECT_NE(w, nullptr) << "box " << caja;
    if (!w)
        return t;
    M::clic(w);
    M::seleccionaTexto();
    Tecleo tecleo;
    tecleo.empieza(tecleado);
    tecleo.esperaA([&] {
        auto* e = qobject_cast<QLineEdit*>(w);
        return !e || e->text().startsWith(QString::fromLatin1(tecleado));
    });
    vistos.toma();
    switch (via) {
        case Via::Mnemonico:
            tecleo.pulsa("alt+a");
            break;
        case Via::Intro:
            tecleo.pulsa("Return");
            break;
        case Via::Escape:
            tecleo.pulsa("Escape");
            break;
        case Via::Clic:
        case Via::Cancelar: {
            QWidget* b = control(ventana, via == Via::Clic ? aceptar : cancelar);
            EXPECT_NE(b, nullptr);
            if (b)
                tecleo.clic(b);
            break;
        }
    }
    // Until the dialog ends, or has stood still for a while with every key and click taken.
    QElapsedTimer quieto;
    quieto.start();
    std::size_t vistosAntes = 0;
    tecleo.esperaA([&] {
        if (!vigilada || !vigilada->isVisible())
            return true;
        return quieto.elapsed() > 800;
    });
    (void)vistosAntes;
    t.mensajes = vistos.toma();
    if (!vigilada)
        return t;
    t.abierto = ventana.isVisible();
    t.focoEnCaja = ventana.focusWidget() == w;
    t.focoEnBoton = ventana.focusWidget() && ventana.focusWidget() == control(ventana, via == Via::Cancelar ? cancelar : aceptar);
    for (QAbstractButton* b : ventana.findChildren<QAbstractButton*>())
        t.abajo = t.abajo || b->isDown();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        t.texto = e->text().trimmed().toStdString();
    return t;
}

/// Where the focus stands when the dialog stays open.
enum class Foco { Caja, Boton, Otro };

/// One way out and what it must leave.
struct Esperado {
    Via via;
    std::vector<std::string> claves;
    bool abierto;
    const char* queda = "";    ///< what the box shows when the dialog stays
    Foco foco = Foco::Caja;    ///< where the focus is then
};

void compruebaTras(const Tras& t, const Esperado& e)
{
    SCOPED_TRACE(nombreVia(e.via));
    std::vector<std::string> claves;
    for (const MensajesVistos::Visto& v : t.mensajes) {
        claves.push_back(v.clave);
        EXPECT_TRUE(v.esperaba) << v.clave << " was answered before the user saw it";
    }
    EXPECT_EQ(claves, e.claves);
    EXPECT_EQ(t.abierto, e.abierto);
    if (e.abierto) {
        if (e.foco == Foco::Caja)
            EXPECT_TRUE(t.focoEnCaja) << "the focus is back in the box";
        if (e.foco == Foco::Boton)
            EXPECT_TRUE(t.focoEnBoton) << "the focus on the button pressed";
        EXPECT_EQ(t.texto, e.queda);
    }
    EXPECT_FALSE(t.abajo) << "no button stays drawn down";
}

}  // namespace

// Dialog 221 of a page 205 activity: a season of 181 days is refused by its box ("100M002", emptied).
TEST(BotonesEnX11, TheActivityInformationDialogShowsItsBoxMessageWhicheverWayAceptarIsPressed)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    using namespace infoactividad;
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Botones 221"));
    programa.CuandoModal<CDlgSelActividad>([](CDlgSelActividad&) { M::tecla(Qt::Key_Return); });
    programa.CuandoModal<CDlgInfoActividad221>([](CDlgInfoActividad221& d) {
        ActivaVentana(d);
        M::escribeEn(d.GetDlgItem(LOCAL_UNICO), "n");
        M::escribeEn(d.GetDlgItem(MUNICIPIO), "2");
        M::clic(d.GetDlgItem(IDOK));
    });
    ASSERT_NO_FATAL_FAILURE(usuario.escribe(205, "E4EPI1", "641"));
    ASSERT_NO_FATAL_FAILURE(usuario.escribe(205, "E4TIT1", "d"));
    usuario.mensajesNuevos();

    MensajesVistos vistos(programa);
    for (const Esperado& e : {Esperado{Via::Mnemonico, {"100M002"}, true}, Esperado{Via::Clic, {"100M002"}, true},
                              Esperado{Via::Intro, {"100M002"}, true}, Esperado{Via::Escape, {}, false},
                              Esperado{Via::Cancelar, {}, false}}) {
        Tras t;
        int fin = -1;
        programa.CuandoModal<CDlgInfoActividad221>([&](CDlgInfoActividad221& d) {
            t = sale(d, DIAS, "181", e.via, IDOK, IDCANCEL, vistos);
            fin = d.codigoFin();
            if (d.isVisible())
                d.EndDialog(IDCANCEL);
        });
        ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("E4TIT1"));
        M::teclea("d");
        M::tecla(Qt::Key_Tab);

        compruebaTras(t, e);
        EXPECT_NE(fin, IDOK) << nombreVia(e.via);
    }
    programa.servicios.respuestasCaja = {IDNO};
}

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
        EXPECT_NE(fin, IDOK) << nombreVia(e.via);
    }
    programa.servicios.respuestasCaja = {IDNO};
}
