// The buttons of the family-data wizard and its rows, of the declarations index and of the calculator,
// pressed on an X display with the user's own keys and clicks, each message seen waiting: a box's rule
// runs before Aceptar whichever way it is pressed, and Enter goes where the focus says.
#include "caminox11.h"
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>
#include <tests/common/ventanaactiva.h>

#include <core/ctabla.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>
#include <platform/ui/texto.h>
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
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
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

/// Alt held, then A held a moment and both let go, as a hand types them: the program has shown what
/// the press opens before the keys come up.
void mantieneAltA()
{
    QProcess xdotool;
    xdotool.start(QStandardPaths::findExecutable(QStringLiteral("xdotool")),
                  QStringLiteral("keydown alt sleep 0.2 keydown a sleep 0.4 keyup a sleep 0.2 keyup alt").split(u' '));
    ASSERT_TRUE(xdotool.waitForStarted());
    esperaA([&] { return xdotool.state() == QProcess::NotRunning; });
}

/// While it lives, the program finds its declarations database `red` may be read and not written, as a
/// user whose database file is read-only does: the file's mode forbids writing, and the program's
/// folders are the account's. A superuser (whom no file mode stops) takes meanwhile an ordinary account
/// as its real identity, the one the program's checks of a file ask about; it stays itself in
/// effect, so that it still reads the program's files wherever the build lies (a folder of its own).
class SinEscritura {
public:
    explicit SinEscritura(const std::string& red)
    {
        namespace fs = std::filesystem;
        m_lista = ::chmod(red.c_str(), 0444) == 0;
        if (::geteuid() != 0)
            return;
        // The test's folders (settings, data, temporary files) lie under the parent of its HOME.
        const char* casa = std::getenv("HOME");
        const fs::path raiz = fs::path(casa ? casa : "").parent_path();
        m_lista = m_lista && !raiz.empty() && ::lchown(raiz.c_str(), kCuenta, kCuenta) == 0;
        std::error_code ec;
        for (auto i = fs::recursive_directory_iterator(raiz, ec); m_lista && !ec && i != fs::end(i); i.increment(ec))
            m_lista = ::lchown(i->path().c_str(), kCuenta, kCuenta) == 0;
        m_cambiada = m_lista && !ec && ::setresuid(kCuenta, 0, 0) == 0;
        m_lista = m_cambiada;
    }
    ~SinEscritura()
    {
        if (m_cambiada) {
            EXPECT_EQ(::setresuid(0, 0, 0), 0);
        }
    }
    SinEscritura(const SinEscritura&) = delete;
    SinEscritura& operator=(const SinEscritura&) = delete;
    bool lista() const { return m_lista; }

private:
    static constexpr uid_t kCuenta = 65534;
    bool m_lista = false;
    bool m_cambiada = false;
};

/// While it lives, the index's Buscar (which only reads) is seen, `visto` set, and closed by a timer of
/// the test: the program's own timer waits while the test's action runs.
class CierraBuscar {
public:
    explicit CierraBuscar(bool& visto)
    {
        QObject::connect(&m_reloj, &QTimer::timeout, [&visto] {
            if (auto* d = dynamic_cast<CDlgBuscarDeclaracion*>(QApplication::activeModalWidget())) {
                visto = true;
                d->EndDialog(IDCANCEL);
            }
        });
        m_reloj.start(20);
    }

private:
    QTimer m_reloj;
};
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
        nadaMas(vistos);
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
            nadaMas(vistos);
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
        const CierraBuscar cierra(buscar);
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
        EXPECT_EQ(vistos.claves(), std::vector<std::string>{}) << "no message on the way here";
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

// The index on a declarations database the account may not write (the program starts read-only, with
// its warning), as it opens at start and from Nuevo: a new name typed, Alta pressed by its letter
// (typed at once, or held as a hand holds it), a click or Space on it says "ESC0001", seen waiting and
// answered by the user; the index stays with the name in the box and the focus on Alta, and no
// declaration is created. Every other button's letter then: a greyed one (Baja, Seleccionar) does
// nothing and types nothing; Patrimonio and Renta take the kind, Buscar opens, Cancelar closes the index.
TEST(BotonesEnX11Ventanas, TheIndexOnADatabaseItMayNotWriteRefusesAltaEveryWayWithTheMessageSeen)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    constexpr int kAlta = 355, kBaja = 1226, kBuscar = 6, kRenta = 767, kPatrimonio = 772;
    constexpr const char* kNombre = "NUEVA SIN PERMISO";
    struct Forma {
        const char* nombre;
        std::function<void(Tecleo&, QWidget& alta)> pulsa;
    };
    const std::vector<Forma> formas{{"Alt+A", [](Tecleo& t, QWidget&) { t.pulsa("alt+a"); }},
                                    {"Alt+A held as a hand holds it", [](Tecleo&, QWidget&) { mantieneAltA(); }},
                                    {"a click on Alta", [](Tecleo& t, QWidget& alta) { t.clic(&alta); }},
                                    {"Space on the focused Alta", [](Tecleo& t, QWidget& alta) {
                                         alta.setFocus(Qt::TabFocusReason);
                                         t.pulsa("space");
                                     }}};
    // The other buttons' letters, from the name box, with the name typed; Cancelar last.
    struct Letra {
        const char* tecla;
        int boton;
        bool habilitado;
        bool abierto;
        bool focoEnCaja;
    };
    const std::vector<Letra> letras{{"alt+b", kBaja, false, true, true},       {"alt+s", IDOK, false, true, true},
                                    {"alt+p", kPatrimonio, true, true, false}, {"alt+r", kRenta, true, true, false},
                                    {"alt+u", kBuscar, true, true, false},     {"alt+c", IDCANCEL, true, false, false}};
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    const std::string red = programa.carpetaDatos() + "DatRed.mdb";
    const int filas = programa.FilasDatosDec();
    std::vector<std::string> sinLetra;
    {
        SinEscritura cuenta(red);
        ASSERT_TRUE(cuenta.lista()) << "the database cannot be made read-only for the program";
        int indices = 0;
        const auto recorre = [&](CDlgIndiceDeclaraciones& indice) {
            ++indices;
            EXPECT_NE(::access(red.c_str(), W_OK), 0) << "the program may write " << red;
            MensajesVistos vistos(programa);
            QLineEdit* caja = indice.cajaNombre();
            auto* alta = qobject_cast<QAbstractButton*>(indice.GetDlgItem(kAlta));
            ASSERT_NE(alta, nullptr);
            marcoActivo(caja);
            // The name typed over what the box shows, as the user does.
            const auto escribeNombre = [&](Tecleo& tecleo) {
                tecleo.clic(caja);
                tecleo.esperaA([&] { return indice.focusWidget() == caja; });
                tecleo.pulsa("ctrl+a");
                tecleo.empieza(kNombre);
                tecleo.esperaA([&] { return caja->text() == QLatin1String(kNombre); });
                EXPECT_TRUE(alta->isEnabled()) << "a name typed enables Alta";
                EXPECT_FALSE(indice.GetDlgItem(kBaja)->isEnabled());
                EXPECT_FALSE(indice.GetDlgItem(IDOK)->isEnabled());
            };
            QPointer<QWidget> ventana = &indice;
            for (const Forma& f : formas) {
                SCOPED_TRACE(f.nombre);
                Tecleo tecleo;
                escribeNombre(tecleo);
                EXPECT_EQ(vistos.claves(), std::vector<std::string>{}) << "no message on the way here";
                f.pulsa(tecleo, *alta);
                esperaQuieto(tecleo, ventana);
                std::vector<std::string> claves;
                for (const MensajesVistos::Visto& v : vistos.toma()) {
                    claves.push_back(v.clave);
                    EXPECT_TRUE(v.esperaba) << v.clave << " was answered before the user saw it";
                }
                EXPECT_EQ(claves, std::vector<std::string>{MENSAJE_SIN_ESCRITURA});
                ASSERT_TRUE(ventana && indice.isVisible()) << "the index stays";
                EXPECT_EQ(caja->text().toStdString(), kNombre) << "the name typed stays in the box";
                EXPECT_EQ(indice.focusWidget(), alta) << "the focus stays on Alta";
                EXPECT_FALSE(alta->isDown()) << "Alta is not left drawn down";
                EXPECT_EQ(programa.FilasDatosDec(), filas) << "nothing is created";
            }
            // Every button with a letter is in the table.
            for (QAbstractButton* b : indice.findChildren<QAbstractButton*>())
                if (b->isVisible() && !LetraMnemonico(b->text()).isNull() &&
                    std::none_of(letras.begin(), letras.end(),
                                 [&](const Letra& l) { return indice.GetDlgItem(l.boton) == b; }) &&
                    b != alta)
                    sinLetra.push_back(b->text().toStdString());
            bool buscar = false;
            const CierraBuscar cierra(buscar);
            for (const Letra& l : letras) {
                SCOPED_TRACE(l.tecla);
                Tecleo tecleo;
                escribeNombre(tecleo);
                auto* boton = qobject_cast<QAbstractButton*>(indice.GetDlgItem(l.boton));
                ASSERT_NE(boton, nullptr);
                EXPECT_EQ(boton->isEnabled(), l.habilitado);
                EXPECT_EQ(vistos.claves(), std::vector<std::string>{}) << "no message on the way here";
                buscar = false;
                tecleo.pulsa(l.tecla);
                esperaQuieto(tecleo, ventana);
                EXPECT_EQ(vistos.claves(), std::vector<std::string>{});
                EXPECT_EQ(ventana && indice.isVisible(), l.abierto);
                EXPECT_EQ(programa.FilasDatosDec(), filas) << "nothing is created";
                if (!ventana || !indice.isVisible())
                    continue;
                EXPECT_EQ(caja->text().toStdString(), kNombre) << "the letter types nothing";
                EXPECT_EQ(indice.focusWidget() == caja, l.focoEnCaja);
                if (!l.habilitado)
                    continue;
                EXPECT_EQ(indice.focusWidget(), boton) << "the letter gives its button the focus";
                if (l.boton == kPatrimonio || l.boton == kRenta) {
                    EXPECT_TRUE(boton->isChecked()) << "the kind taken";
                }
                if (l.boton == kBuscar) {
                    EXPECT_TRUE(buscar) << "Buscar opened";
                }
            }
        };
        ASSERT_TRUE(programa.Arranca(recorre));
        programa.CuandoModal<CDlgIndiceDeclaraciones>(recorre);
        EXPECT_TRUE(programa.Ejecuta(ID_FILE_NEW));
        EXPECT_EQ(indices, 2) << "the index at start and from Nuevo";
    }
    EXPECT_EQ(sinLetra, std::vector<std::string>{}) << "buttons whose letter the table leaves out";
    EXPECT_TRUE(std::any_of(programa.servicios.cajas.begin(), programa.servicios.cajas.end(), [&](const auto& c) {
        return c.texto.find(red) != std::string::npos && c.texto.find("no admite escritura") != std::string::npos;
    })) << "the start warns that the database may not be written";
    EXPECT_EQ(programa.FilasDatosDec(), filas);
    programa.servicios.respuestasCaja = {IDNO};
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
