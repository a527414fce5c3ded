// The keys of the dialog manager where a user meets them, typed on an X display: Enter with Shift or
// Ctrl on a wizard's focused Cancelar cancels it, Enter on a calculator key the focus reached is "=",
// a group box's access letter takes the focus into the group, and a letter a text and a button share
// goes round them, pressing nothing.
#include "caminox11.h"
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>

#include <controls/choverbutton.h>
#include <dialogs/actividades/cdlgselactividad.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgbuscardeclaracion.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <views/cdlgcalculadora.h>
#include <views/comandos.h>
#include <wizards/casistente.h>
#include <wizards/cpaginavivienda.h>
#include <wizards/cvivienda.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using M = Mecanografo;

/// Events are processed until every key is taken and `ventana` ended or stood still a while.
void esperaQuieta(const Tecleo& tecleo, const QPointer<QWidget>& ventana)
{
    QElapsedTimer quieto;
    quieto.start();
    tecleo.esperaA([&] { return !ventana || !ventana->isVisible() || quieto.elapsed() > 600; });
}

/// The control id of the focus of `ventana` (0 for none).
int idFocoEn(const QWidget& ventana)
{
    for (const QWidget* w = ventana.focusWidget(); w && w != &ventana; w = w->parentWidget())
        if (const QVariant id = w->property("idControl"); id.isValid())
            return id.toInt();
    return 0;
}

/// `tecla` typed on the X display until the focus of `ventana` is on `destino`; false when it never
/// comes there.
bool llevaFoco(Tecleo& tecleo, QWidget& ventana, const char* tecla, const QWidget* destino)
{
    for (int i = 0; i < 40 && ventana.focusWidget() != destino; ++i) {
        const QWidget* antes = ventana.focusWidget();
        tecleo.pulsa(tecla);
        QElapsedTimer espera;
        espera.start();
        tecleo.esperaA([&] { return ventana.focusWidget() != antes || espera.elapsed() > 500; });
    }
    return destino && ventana.focusWidget() == destino;
}

}  // namespace

// The housing sheet of page 211 (cell DEDVIV): a holder and an amount typed, then the focus taken back
// to the sheet's Cancelar with Shift+Tab: Enter with Shift or with Ctrl cancels, and nothing typed is
// stored.
TEST(TeclasEnX11, EnterWithShiftOrCtrlOnTheWizardsFocusedCancelarCancels)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    ProgramaPrueba programa;
    M usuario(programa);
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Vivienda teclas x11"));
    for (const char* tecla : {"shift+Return", "ctrl+Return", "ctrl+shift+KP_Enter"}) {
        SCOPED_TRACE(tecla);
        int fin = -2;
        std::vector<unsigned char> antes;
        usuario.abreDialogo(211, "DEDVIV", [&](QWidget& ventana) {
            antes = copiaBloque(programa);
            auto& hoja = dynamic_cast<CVivienda&>(ventana);
            auto* p = dynamic_cast<CPaginaVivienda*>(hoja.GetPage(0));
            ASSERT_NE(p, nullptr);
            ASSERT_NO_FATAL_FAILURE(marcoActivo(p->Celda(1303)));
            Tecleo tecleo;
            M::clic(p->Celda(1303));
            tecleo.empieza("d\t1000000");
            QPointer<QWidget> vivo = &hoja;
            esperaQuieta(tecleo, vivo);
            // The sheet's Cancelar: its own, or the standard one where the sheet keeps those.
            QWidget* cancelar = hoja.BotonPropio(ID_ASISTENTE_CANCELAR);
            if (!cancelar || !cancelar->isVisible())
                cancelar = hoja.BotonEstandar(IDCANCEL);
            ASSERT_TRUE(llevaFoco(tecleo, hoja, "shift+Tab", cancelar));
            tecleo.pulsa(tecla);
            esperaQuieta(tecleo, vivo);
            fin = hoja.codigoFin();
            if (hoja.isVisible())
                hoja.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(fin, IDCANCEL);
        EXPECT_TRUE(copiaBloque(programa) == antes) << "the sheet stored what was typed";
    }
    programa.servicios.respuestasCaja = {IDNO};
}

// The calculator (F5): 7 + 5 typed, then the focus taken with Tab to a key: Enter there is "=", on the
// key 5 and on M+ alike, with or without Shift; on "&Salir" Enter with Shift cancels.
TEST(TeclasEnX11, EnterOnACalculatorKeyTheFocusReachedIsTheEqualsKey)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    struct Caso {
        int boton;
        const char* tecla;
        const char* visor;
        int fin;
    };
    ProgramaPrueba programa;
    ASSERT_TRUE(programa.Arranca());
    for (const Caso& c : {Caso{722, "Return", "12", -1}, Caso{1141, "Return", "12", -1},
                          Caso{722, "shift+Return", "12", -1}, Caso{2, "shift+Return", "5", IDCANCEL}}) {
        SCOPED_TRACE(testing::Message() << c.boton << " " << c.tecla);
        int fin = -2;
        double memoria = -1;
        std::string visor;
        programa.CuandoModal<CDlgCalculadora>([&](CDlgCalculadora& d) {
            ASSERT_NO_FATAL_FAILURE(marcoActivo(d.GetDlgItem(333)));
            Tecleo tecleo;
            tecleo.empieza("7+5");
            tecleo.esperaA([&] { return d.calculadora().display() == "5"; });
            ASSERT_TRUE(llevaFoco(tecleo, d, "Tab", d.GetDlgItem(c.boton)));
            tecleo.pulsa(c.tecla);
            QPointer<QWidget> vivo = &d;
            esperaQuieta(tecleo, vivo);
            fin = d.codigoFin();
            visor = d.calculadora().display();
            memoria = d.calculadora().memoria();
            if (d.isVisible())
                d.EndDialog(IDCANCEL);
        });
        EXPECT_TRUE(programa.Ejecuta(ID_CALCULADORA));
        EXPECT_EQ(fin, c.fin);
        EXPECT_EQ(visor, c.visor);
        EXPECT_EQ(memoria, 0.0) << "M+ was pressed";
    }
}

// Buscar Declaración (109): "Patri" and Enter search and leave the focus on Aceptar; Alt+D, the letter
// of the group around the name, takes the focus back to the name, "Zoe" typed at once replaces it, and
// Enter twice finds it and takes it.
TEST(TeclasEnX11, InTheFindDialogTheGroupsLetterTakesTheFocusBackToTheName)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    ProgramaPrueba programa;
    GuardaDeclaraciones(programa.carpetaDatos(), {{"Alberto", 2, {}}, {"Patrimonio Ana", 3, {}}, {"Zoe", 3, {}}});
    int focoTrasLetra = -1, fila = 0;
    std::string nombre;
    programa.CuandoModal<CDlgBuscarDeclaracion>([&](CDlgBuscarDeclaracion& buscar) {
        ASSERT_NO_FATAL_FAILURE(marcoActivo(buscar.focusWidget()));
        Tecleo tecleo;
        tecleo.empieza("Patri");
        tecleo.esperaA([&] { return buscar.GetDlgItemText(1028) == "Patri"; });
        tecleo.pulsa("Return");
        tecleo.esperaA([&] { return idFocoEn(buscar) == IDOK; });
        tecleo.pulsa("alt+d");
        tecleo.esperaA([&] { return idFocoEn(buscar) != IDOK; });
        focoTrasLetra = idFocoEn(buscar);
        tecleo.empieza("Zoe");
        tecleo.esperaA([&] { return buscar.GetDlgItemText(1028) != "Patri"; });
        nombre = buscar.GetDlgItemText(1028);
        tecleo.teclas("Return Return");
        QPointer<QWidget> vivo = &buscar;
        esperaQuieta(tecleo, vivo);
        if (buscar.isVisible())
            buscar.EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(programa.Arranca([&](CDlgIndiceDeclaraciones& indice) {
        ASSERT_NO_FATAL_FAILURE(marcoActivo(indice.GetDlgItem(6)));
        M::clic(indice.GetDlgItem(6));  // Buscar...
        fila = indice.grid()->GetFocusCell().row;
    }));
    EXPECT_EQ(focoTrasLetra, 1028);
    EXPECT_EQ(nombre, "Zoe");
    EXPECT_EQ(fila, 3) << "the declaration found by the new name";
}

// The activity list (63), opened by a key typed into an activity code of page 206: "A&ctividad:" and
// "&Cancelar" share C. Alt+C goes to the list, then to Cancelar (which it does not press), then back to
// the list.
TEST(TeclasEnX11, ALetterATextAndCancelarShareGoesRoundThemAndPressesNothing)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    ProgramaPrueba programa;
    M usuario(programa);
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Actividad letras x11"));
    std::vector<int> focos;
    bool abierto = false;
    programa.CuandoModal<CDlgSelActividad>([&](CDlgSelActividad& d) {
        ASSERT_NO_FATAL_FAILURE(marcoActivo(&d));
        Tecleo tecleo;
        for (int i = 0; i < 3 && d.isVisible(); ++i) {
            const int antes = idFocoEn(d);
            tecleo.pulsa("alt+c");
            QElapsedTimer espera;
            espera.start();
            tecleo.esperaA([&] { return !d.isVisible() || idFocoEn(d) != antes || espera.elapsed() > 800; });
            focos.push_back(d.isVisible() ? idFocoEn(d) : -1);
        }
        abierto = d.isVisible();
        if (d.isVisible())
            d.EndDialog(IDCANCEL);
    });
    ASSERT_NO_FATAL_FAILURE(usuario.escribe(206, "E5CLA1", "1"));

    ASSERT_EQ(focos.size(), 3u);
    EXPECT_TRUE(abierto) << "Alt+C pressed Cancelar";
    EXPECT_NE(focos[0], IDCANCEL);
    EXPECT_GT(focos[0], 0);
    EXPECT_EQ(focos[1], IDCANCEL);
    EXPECT_EQ(focos[2], focos[0]);
    programa.servicios.respuestasCaja = {IDNO};
}
