// The buttons of the family-data wizard and its rows, of the declarations index and of the calculator,
// pressed on an X display with the user's own keys and clicks, each message seen waiting: a box's rule
// runs before Aceptar whichever way it is pressed, and Enter goes where the focus says.
#include "caminox11.h"
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>
#include <tests/common/ventanaactiva.h>

#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgbuscardeclaracion.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <views/cdlgcalculadora.h>
#include <views/ckodalview.h>
#include <views/comandos.h>
#include <wizards/casistente.h>
#include <wizards/cdatosfam.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using M = Mecanografo;

/// Events are processed until `ventana` ended or stood still for a while with every key taken.
void esperaQuieto(const Tecleo& tecleo, const QPointer<QWidget>& ventana)
{
    QElapsedTimer quieto;
    quieto.start();
    tecleo.esperaA([&] { return !ventana || !ventana->isVisible() || quieto.elapsed() > 800; });
}

}  // namespace

// The family-data wizard's first page: a degree of 20 is refused by its box ("100R158", emptied),
// whether Aceptar is clicked or Enter reaches it (its OK command gives Aceptar the focus first), and
// when Cancelar is clicked (the page's checks spare only the standard Cancel, which the sheet hides).
// Its Aceptar has no access key: Alt+A presses nothing and types nothing. Escape closes it.
TEST(BotonesEnX11Ventanas, TheFamilyWizardRunsItsBoxRuleBeforeAceptar)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    constexpr int kGradoDeclarante = 464;
    ProgramaPrueba programa;
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Botones asistente"));
    MensajesVistos vistos(programa);
    for (const Esperado& e : {Esperado{Via::Mnemonico, {}, true, "20"}, Esperado{Via::Clic, {"100R158"}, true},
                              Esperado{Via::Intro, {"100R158"}, true}, Esperado{Via::Escape, {}, false},
                              Esperado{Via::Cancelar, {"100R158"}, true}}) {
        Tras t;
        int fin = -1;
        programa.CuandoModal<CDatosFam>([&](CDatosFam& hoja) {
            t = sale(hoja, kGradoDeclarante, "20", e.via, ID_ASISTENTE_ACEPTAR, ID_ASISTENTE_CANCELAR, vistos);
            fin = hoja.codigoFin();
            if (hoja.codigoFin() == -1)
                hoja.EndDialog(IDCANCEL);
        });
        EXPECT_TRUE(programa.Ejecuta(ID_DATOS_FAMILIARES));
        compruebaTras(t, e);
        EXPECT_NE(fin, IDOK) << nombreVia(e.via);
    }
    programa.servicios.respuestasCaja = {IDNO};
}

// The descendants' (265) and ascendants' (268) rows opened alone from page 201: a descendant's degree
// of 20 ("100R158", emptied) and an ascendant's cohabitation of 1 ("WIN088", kept) are refused by their
// boxes before Aceptar, by its letter, a click or Enter; Escape, and Cancelar (the rows make an
// exception for it), close the rows saying nothing.
TEST(BotonesEnX11Ventanas, TheFamilyRowsOpenedAloneRunTheirBoxRuleBeforeAceptar)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    struct Filas {
        const char* campo;
        int caja;
        const char* tecleado;
        const char* clave;
        const char* queda;
    };
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Botones filas"));
    MensajesVistos vistos(programa);
    for (const Filas& f : {Filas{"DNIDES01", 467, "20", "100R158", ""}, Filas{"DNIAS1", 1474, "1", "WIN088", "1"}}) {
        SCOPED_TRACE(f.campo);
        for (const Esperado& e :
             {Esperado{Via::Mnemonico, {f.clave}, true, f.queda}, Esperado{Via::Clic, {f.clave}, true, f.queda},
              Esperado{Via::Intro, {f.clave}, true, f.queda}, Esperado{Via::Escape, {}, false},
              Esperado{Via::Cancelar, {}, false}}) {
            Tras t;
            int fin = -1;
            bool visto = false;
            programa.CuandoModal<CDialog>([&](CDialog& d) {
                visto = true;
                t = sale(d, f.caja, f.tecleado, e.via, IDOK, IDCANCEL, vistos);
                fin = d.codigoFin();
                if (d.isVisible())
                    d.EndDialog(IDCANCEL);
            });
            ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(201));
            ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda(f.campo));
            M::clic(M::botonPuntos(*usuario.vista(), usuario.vista()->editor()));
            EXPECT_TRUE(visto) << nombreVia(e.via);
            compruebaTras(t, e);
            EXPECT_NE(fin, IDOK) << nombreVia(e.via);
        }
    }
    programa.servicios.respuestasCaja = {IDNO};
}

// The index: Enter on a name that a declaration already has presses Alta (the default button while a
// name is typed), which says "DECLEX" and empties the box; the caret is back in the box, so the next
// name typed goes there (not to Buscar, which the focus would have fallen to from the greyed Alta).
// Enter on a focused Buscar opens Buscar.
TEST(BotonesEnX11Ventanas, TheIndexsEnterOnAnExistingNameLeavesTheCaretInTheEmptiedBox)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    std::vector<MensajesVistos::Visto> declex;
    std::string tras, luego;
    bool focoEnCaja = false, abierto = false, buscar = false, buscarTrasTeclear = false;
    ASSERT_TRUE(programa.Arranca([&](CDlgIndiceDeclaraciones& indice) {
        MensajesVistos vistos(programa);
        QLineEdit* caja = indice.cajaNombre();
        marcoActivo(caja);
        M::clic(caja);
        M::seleccionaTexto();
        // The program's own timer waits while this runs: Buscar is seen, and closed, by a timer of the test.
        QTimer reloj;
        QObject::connect(&reloj, &QTimer::timeout, [&] {
            if (auto* d = dynamic_cast<CDlgBuscarDeclaracion*>(QApplication::activeModalWidget())) {
                buscar = true;
                d->EndDialog(IDCANCEL);
            }
        });
        reloj.start(20);
        Tecleo tecleo;
        tecleo.pulsa("BackSpace");
        tecleo.esperaA([&] { return caja->text().isEmpty(); });
        tecleo.empieza("DEMOSTRACION");
        tecleo.esperaA([&] { return caja->text() == QLatin1String("DEMOSTRACION"); });
        const bool altaPorDefecto = qobject_cast<QPushButton*>(indice.GetDlgItem(355))->isDefault();
        tecleo.pulsa("Return");
        QPointer<QWidget> ventana = &indice;
        esperaQuieto(tecleo, ventana);
        declex = vistos.toma();
        EXPECT_TRUE(altaPorDefecto) << "a name typed makes Alta the default button";
        tras = caja->text().toStdString();
        focoEnCaja = indice.focusWidget() == caja;
        tecleo.empieza("Otra");
        tecleo.esperaA([&] { return caja->text() == QLatin1String("Otra") || buscar; });
        luego = caja->text().toStdString();
        buscarTrasTeclear = buscar;
        abierto = indice.isVisible();
        // Enter on the focused Buscar presses it, where the default button is Alta.
        indice.GetDlgItem(6)->setFocus();
        tecleo.pulsa("Return");
        tecleo.esperaA([&] { return buscar; });
        vistos.toma();
    }));
    ASSERT_EQ(declex.size(), 1u);
    EXPECT_EQ(declex[0].clave, "DECLEX");
    EXPECT_TRUE(declex[0].esperaba) << "DECLEX was answered before the user saw it";
    EXPECT_EQ(tras, "");
    EXPECT_TRUE(focoEnCaja) << "the caret is back in the emptied box";
    EXPECT_EQ(luego, "Otra") << "the next name typed goes into the box";
    EXPECT_FALSE(buscarTrasTeclear) << "typing opens nothing";
    EXPECT_TRUE(abierto);
    EXPECT_TRUE(buscar) << "Enter on the focused Buscar opens it";
}

// The calculator: Enter on a focused "Copiar resultado" copies the display and closes it, on a focused
// "Salir" closes it; on a focused key it works out "=" and the calculator stays.
TEST(BotonesEnX11Ventanas, TheCalculatorsEnterOnAFocusedButtonPressesIt)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    struct Caso {
        int boton;
        int fin;
        const char* resultado;
        const char* visor;
    };
    ProgramaPrueba programa;
    ASSERT_TRUE(programa.Arranca());
    for (const Caso& c : {Caso{1, IDOK, "5", ""}, Caso{2, IDCANCEL, "", ""}, Caso{1002, -1, "", "12"}}) {
        SCOPED_TRACE(c.boton);
        int fin = -2;
        std::string resultado, visor;
        programa.CuandoModal<CDlgCalculadora>([&](CDlgCalculadora& d) {
            marcoActivo(d.GetDlgItem(333));
            Tecleo tecleo;
            tecleo.empieza("7+5");
            tecleo.esperaA([&] { return d.calculadora().display() == "5"; });
            d.GetDlgItem(c.boton)->setFocus();
            tecleo.pulsa("Return");
            QPointer<QWidget> ventana = &d;
            esperaQuieto(tecleo, ventana);
            fin = d.codigoFin();
            resultado = d.resultado();
            visor = d.calculadora().display();
            if (d.isVisible())
                d.EndDialog(IDCANCEL);
        });
        EXPECT_TRUE(programa.Ejecuta(ID_CALCULADORA));
        EXPECT_EQ(fin, c.fin);
        EXPECT_EQ(resultado, c.resultado);
        if (c.fin == -1) {
            EXPECT_EQ(visor, c.visor);
        }
    }
}
