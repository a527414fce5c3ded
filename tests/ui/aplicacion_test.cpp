/*
 * Drives the application object through start-up, a second start, missing databases, the
 * introduction dialog, help and language changes. What the user would see is read from the boxes
 * and help requests that the scripted services in `entorno` record, so the tests can check texts,
 * counts and order. Profile, instance name and windows are put in place before Run or
 * InitInstance, because the start reads them. Where a modal dialog will block the call under test,
 * a callback or timer that ends it is registered first. The last tests share a fixture with a real
 * frame and a scripted document manager, and follow one menu command to all its effects.
 */
#include "entornoui.h"
#include "gestorfalso.h"

#include <app/ventanasnelvar.h>
#include <controls/crichtext.h>
#include <core/cbasedatos.h>
#include <core/ccontexto.h>
#include <core/cmensajedlg.h>
#include <core/mensajesguion.h>
#include <platform/base/perfil.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/cstatusbar.h>
#include <platform/ui/ctoolbar.h>
#include <shell/cdlgintroduccion.h>
#include <shell/crentaapp.h>
#include <views/cbarraapartados.h>
#include <views/cmainframe.h>
#include <views/imarconelvar.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QMenuBar>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The process id keeps test processes running side by side apart, and the counter keeps calls
// within one process apart: process 500 gets nelvar-prueba-500-1, then nelvar-prueba-500-2. Two
// applications see each other only when a test passes both the same string.
std::string nombreUnico()
{
    static int n = 0;
    return "nelvar-prueba-" + std::to_string(getpid()) + "-" + std::to_string(++n);
}

// A light main window that counts the requests to raise it and gives a fixed help context, for
// tests that need a frame but not the menus and bars of CMainFrame.
class MarcoFalso : public CFrameWnd, public IMarcoNelvar {
public:
    void RestauraMenu() override {}
    void VaciaPanelesEstado() override {}
    // Must stay different from 57, the context set on a widget in the context help test, and from
    // 1, which replaces contexts out of range; a recorded 2 can then only have come from the
    // frame.
    int ContextoAyuda() override { return 2; }
    void Activa() override { ++activaciones; }
    // A counter and not a flag, so that a frame raised twice by one second start would fail the
    // test.
    int activaciones = 0;
};

class Aplicacion : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so recorded boxes and the profile do not carry
    // over. Being in the base class, it is built before the members of CambioIdioma and destroyed
    // after them.
    EntornoUi entorno;
};

// Two application objects in one process stand for two running copies, linked only by the shared
// instance name. The first claims the name, the second finds it taken, asks the first to come
// forward and ends with code 0.
TEST_F(Aplicacion, ASecondStartRaisesTheFirstAndEndsWithoutAMessage)
{
    const std::string nombre = nombreUnico();
    CRentaApp primera;
    primera.PonNombreInstancia(nombre);
    ASSERT_TRUE(primera.ActivaInstanciaPrevia());
    // InitInstance is not called here, so the main window is set by hand and the test has to
    // delete it.
    auto* marco = new MarcoFalso;
    primera.m_pMainWnd = marco;

    // Starts at a value Run is not expected to give, so the 0 checked below has to come from Run.
    int codigo = -1;
    {
        // The second copy is destroyed at the end of this block, before the wait starts, so its
        // request has to outlive it.
        CRentaApp segunda;
        segunda.PonNombreInstancia(nombre);
        codigo = segunda.Run();
        EXPECT_TRUE(segunda.copiaPrevia());
        EXPECT_TRUE(segunda.exitInstanceEjecutado());
    }
    EXPECT_EQ(codigo, 0);
    QElapsedTimer reloj;
    reloj.start();
    // Run of the second copy returns without waiting for the first to react; the request is
    // handled while events are processed here. The 3 second limit turns a lost request into a
    // failed count instead of a hang.
    while (marco->activaciones == 0 && reloj.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(marco->activaciones, 1);
    EXPECT_TRUE(entorno.servicios->cajas.empty());
    // Cleared before the delete, because `primera` lives until the end of the test and would
    // otherwise hold a pointer to a destroyed frame.
    primera.m_pMainWnd = nullptr;
    delete marco;
}

namespace {

// The window system grants activation later than the call that asks for it, so this processes
// events until the window is active or 3 seconds pass. The result is read again at the end, so it
// is right whichever condition ended the loop.
bool esperaActiva(QWidget* ventana)
{
    QElapsedTimer reloj;
    reloj.start();
    while (QApplication::activeWindow() != ventana && reloj.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return QApplication::activeWindow() == ventana;
}

}  // namespace

// Builds a chain of main window, modal dialog and a box owned by that dialog, then hides them from
// the inside out. Each hide must hand the keyboard one step back: from the box to the dialog, from
// the dialog to the frame.
TEST_F(Aplicacion, AClosedDialogGivesTheKeyboardBackToTheModalStillOpenElseToTheMainWindow)
{
    CWinApp app;
    auto* marco = new MarcoFalso;
    app.m_pMainWnd = marco;
    marco->show();
    marco->activateWindow();
    ASSERT_TRUE(esperaActiva(marco));

    QDialog indice(marco);
    // Qt applies modality when the window is shown, so this precedes show(). Unlike exec(), show()
    // returns at once and leaves the test in control.
    indice.setModal(true);
    indice.show();
    ASSERT_TRUE(esperaActiva(&indice));
    // Declared after its owner, so it is destroyed first and is no longer a child when the
    // destructor of `indice` deletes its children.
    QDialog caja(&indice);
    caja.show();
    ASSERT_TRUE(esperaActiva(&caja));

    caja.hide();
    EXPECT_TRUE(esperaActiva(&indice)) << "the modal window still open";
    indice.hide();
    EXPECT_TRUE(esperaActiva(marco)) << "the main window";
}

// The profile sends the network database to a folder that does not exist and the local one to a
// valid folder, so the only failure the start can meet first is the network one.
TEST_F(Aplicacion, AMissingNetworkDatabaseShowsString131AndEndsWithAnErrorCode)
{
    entorno.escribePerfil("[Inicio]\nIntroduccion=FALSE\n[Directorios]\nDirBDRed=" + entorno.carpetaDatos() +
                          "falta/\nDirBDLocal=" + EntornoUi::carpetaDatLocal() + "\n");
    CRentaApp app;
    app.PonNombreInstancia(nombreUnico());
    // With the default value a start leaves a DatRed.mdb in the data folder, as the fresh start
    // test checks. Turned off, the missing file stays missing.
    app.m_preparaDatos = false;
    InstalaVentanasNelvar(app);

    const int codigo = app.Run();

    EXPECT_NE(codigo, 0);
    EXPECT_TRUE(app.exitInstanceEjecutado());
    ASSERT_EQ(entorno.servicios->cajas.size(), 1u);  // DatLocal.mdb is not tried
    // String 131, then the file, what is wrong and the way out.
    const std::string& texto = entorno.servicios->cajas[0].texto;
    // rfind with position 0 matches only at the very beginning, which makes this a prefix test:
    // the string must open the message, not merely occur in it.
    EXPECT_EQ(texto.rfind("Imposible inicializar la Base de Datos RED\n", 0), 0u) << texto;
    EXPECT_NE(texto.find(entorno.carpetaDatos() + "falta/DatRed.mdb"), std::string::npos) << texto;
    EXPECT_NE(texto.find("no existe"), std::string::npos) << texto;
    // The mask keeps the icon bits of the box type and drops the button bits, so the check does
    // not depend on which buttons the box has.
    EXPECT_EQ(entorno.servicios->cajas[0].tipo & 0xF0, MB_ICONSTOP);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

// The network database must be present and only the local one missing, or the start would stop at
// the network message and never reach string 130.
TEST_F(Aplicacion, AMissingLocalDatabaseShowsString130)
{
    entorno.escribePerfil("[Inicio]\nIntroduccion=FALSE\n[Directorios]\nDirBDRed=" + entorno.carpetaDatos() +
                          "\nDirBDLocal=" + entorno.carpetaDatos() + "vacia/\n");
    CRentaApp app;
    app.PonNombreInstancia(nombreUnico());
    InstalaVentanasNelvar(app);
    app.m_preparaDatos = false;
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(entorno.carpetaDatos())));
    // The network path is the one the profile names, but the local path lies in vacia/no/ while
    // the profile looks in vacia/. The start therefore passes the first database and fails on
    // vacia/DatLocal.mdb.
    app.PreparaDatos(entorno.carpetaDatos() + "DatRed.mdb", entorno.carpetaDatos() + "vacia/no/DatLocal.mdb");

    EXPECT_NE(app.Run(), 0);
    ASSERT_EQ(entorno.servicios->cajas.size(), 1u);
    const std::string& texto = entorno.servicios->cajas[0].texto;
    EXPECT_EQ(texto.rfind("Imposible inicializar la Base de Datos de LOCAL\n", 0), 0u) << texto;
    EXPECT_NE(texto.find(entorno.carpetaDatos() + "vacia/DatLocal.mdb"), std::string::npos) << texto;
}

// No profile is written beforehand, so this is the path of a first run: the introduction opens
// inside InitInstance, then the frame appears maximised, and finally the manager receives the open
// command.
TEST_F(Aplicacion, AFreshStartShowsTheIntroductionThenTheMaximisedFrameAndTheOpenCommand)
{
    CRentaApp app;
    app.PonNombreInstancia(nombreUnico());
    InstalaVentanasNelvar(app);
    GestorFalso gestor;
    app.PonGestor(&gestor);
    bool introduccion = false;
    // Registered before InitInstance because that call does not return until the dialog is closed,
    // and only this callback closes it. The flag is set from the cast, so another kind of modal
    // window would not count as the introduction.
    AlAbrirModal([&](QWidget* w) {
        auto* d = dynamic_cast<CDlgIntroduccion*>(w);
        introduccion = d != nullptr;
        if (d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Nelvar  -  INTRODUCCI\u00d3N"));
            EXPECT_TRUE(d->textoRico()->toPlainText().contains(QStringLiteral("Bienvenido a Nelvar")));
            d->EndDialog(1);
        }
    });

    ASSERT_TRUE(app.InitInstance());

    EXPECT_TRUE(introduccion);
    auto* marco = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    ASSERT_NE(marco, nullptr);
    EXPECT_TRUE(marco->windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(marco->barraHerramientas()->isHidden());
    EXPECT_FALSE(marco->barraEstado()->isHidden());
    EXPECT_TRUE(marco->barraApartados()->isHidden());  // shown when a declaration opens
    EXPECT_EQ(marco->windowTitle(), QStringLiteral("Nelvar"));
    EXPECT_EQ(gestor.registro, std::vector<std::string>{"Abrir"});
    EXPECT_TRUE(entorno.servicios->cajas.empty());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(entorno.carpetaDatos() + "DatRed.mdb")));
    // The default "?" comes back only if the key is absent: closing the introduction with its box
    // unticked writes nothing to the profile.
    EXPECT_EQ(GetProfileString("NELVARW.INI", "Inicio", "Introduccion", "?"), "?");

    // Run is not used, so the two closing steps it would lead to are called by hand, the window
    // first; the profile is read only after both.
    app.DestruyeVentanaPrincipal();
    app.ExitInstance();
    EXPECT_NE(entorno.leePerfil().find("Estado=1"), std::string::npos);
}

TEST_F(Aplicacion, TheAutomationSwitchStaysHiddenWithNoDatabase)
{
    // No callback to close the introduction is registered here, so it is switched off to keep
    // InitInstance from waiting on it.
    entorno.escribePerfil("[Inicio]\nIntroduccion=FALSE\n");
    CRentaApp app;
    app.PonNombreInstancia(nombreUnico());
    InstalaVentanasNelvar(app);
    app.PonArgumentos({"fichero.ren", "-Automation"});
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(app.m_embebido);
    EXPECT_FALSE(app.m_pMainWnd->isVisible());
    EXPECT_FALSE(app.contexto().baseDatosRed().EstaAbierta());
    app.DestruyeVentanaPrincipal();
    app.ExitInstance();
}

// The comparison is exact and case counts: a missing key is taken as TRUE and shows the dialog,
// while a lower-case true hides it just as FALSE does.
TEST_F(Aplicacion, TheIntroductionOnlyShowsForExactlyTRUE)
{
    struct Caso {
        const char* perfil;
        bool muestra;
    };
    const Caso casos[] = {{"", true},
                          {"[Inicio]\nIntroduccion=TRUE\n", true},
                          {"[Inicio]\nIntroduccion=true\n", false},
                          {"[Inicio]\nIntroduccion=FALSE\n", false}};
    for (const Caso& c : casos) {
        // Each case replaces the profile before its application is built, so no setting of the
        // previous case is read.
        entorno.escribePerfil(c.perfil);
        CRentaApp app;
        bool mostrada = false;
        QTimer guardia;  // closes the dialog if it shows; stopped when the call returns
        guardia.setInterval(20);
        // While the dialog is open MuestraIntroduccion does not return, so the check runs from the
        // dialog's own event loop. When no dialog appears the call returns, the timer is stopped
        // and `mostrada` stays false, so one loop covers both outcomes.
        QObject::connect(&guardia, &QTimer::timeout, [&] {
            if (auto* d = dynamic_cast<CDlgIntroduccion*>(QApplication::activeModalWidget())) {
                mostrada = true;
                d->EndDialog(2);
            }
        });
        guardia.start();
        app.MuestraIntroduccion();
        guardia.stop();
        EXPECT_EQ(mostrada, c.muestra) << c.perfil;
    }
}

TEST_F(Aplicacion, TickingTheBoxStopsTheIntroductionOnlyWhenClosedWithOK)
{
    // Cancel (2) has to go before OK (1), since both passes share one profile. The first must
    // leave the key absent, so the default TRUE is read; the second stores FALSE. In reverse order
    // the cancelled pass would start with FALSE already stored.
    for (int codigo : {2, 1}) {
        CRentaApp app;
        AlAbrirModal([codigo](QWidget* w) {
            auto* d = static_cast<CDlgIntroduccion*>(w);
            d->CheckDlgButton(1916, true);
            if (codigo == 1)
                d->OnOK();
            else
                d->OnCancel();
        });
        app.MuestraIntroduccion();
        EXPECT_EQ(GetProfileString("NELVARW.INI", "Inicio", "Introduccion", "TRUE"), codigo == 1 ? "FALSE" : "TRUE");
    }
}

// The introduction opens with the focus on one of its controls, which shows it: drawn otherwise
// than once the focus has gone on to Aceptar.
TEST_F(Aplicacion, TheIntroductionOpensWithItsFocusSeen)
{
    CRentaApp app;
    bool visto = false;
    AlAbrirModal([&visto](QWidget* w) {
        visto = true;
        auto* d = static_cast<CDlgIntroduccion*>(w);
        d->activateWindow();
        QApplication::processEvents();
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        // The focus must be on a usable control inside the dialog; the dialog itself holding it
        // would not count.
        EXPECT_TRUE(foco != d && d->isAncestorOf(foco) && foco->isVisible() && foco->isEnabled())
            << foco->metaObject()->className();
        // The same control is drawn twice, with the focus and after losing it. Equal pictures
        // would mean that the user cannot see where the focus is.
        const QImage con = foco->grab().toImage();
        d->GetDlgItem(1)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // Confirms that the focus really moved; otherwise two equal pictures would say nothing
        // about how it is drawn.
        EXPECT_NE(QApplication::focusWidget(), foco);
        EXPECT_NE(foco->grab().toImage(), con) << foco->metaObject()->className() << " shows no focus";
        d->OnCancel();
    });
    app.MuestraIntroduccion();
    EXPECT_TRUE(visto);
}

TEST_F(Aplicacion, TheIntroductionTextFollowsTheLanguageLetter)
{
    entorno.escribePerfil("[Directorios]\nDirBase=/datos/orva/\n");
    // Only the path is composed, from DirBase and the letter: /datos/orva/ and c give
    // /datos/orva/Intro__c.rtf. The file need not exist.
    EXPECT_EQ(CDlgIntroduccion::ArchivoIntroduccion('c'), "/datos/orva/Intro__c.rtf");
}

TEST_F(Aplicacion, AMissingLanguagePackFallsBackWithString136)
{
    CRentaApp app;
    // The temporary folder holds no language packs, so loading any letter from it fails.
    app.PonCarpetaIdiomas(entorno.dir.path().toStdString() + "/");
    app.contexto().IdiomaV = "c";
    app.CargaIdioma();
    ASSERT_EQ(entorno.servicios->cajas.size(), 1u);
    EXPECT_EQ(entorno.servicios->cajas[0].texto, "No se ha podido cargar DLL de idioma. \nError: 2");
    EXPECT_FALSE(app.idiomaCargado());
    // Texts are still served after the failure, in Spanish, and the letter stays c: a missing pack
    // changes the texts shown, not the language chosen.
    EXPECT_EQ(Recursos().LoadString(2185), "Seleccione cualquier elemento para acceder directamente a \xC3\xA9l");
    EXPECT_EQ(app.contexto().IdiomaV, "c");

    // A letter that is not a language becomes e, with the same message.
    CRentaApp otra;
    // An unknown letter is treated differently from a missing pack: x is replaced by e. The first
    // application is still alive, which lets the test see that its letter is untouched. The two
    // boxes counted at the end are one from each application.
    otra.contexto().IdiomaV = "x";
    otra.CargaIdioma();
    EXPECT_EQ(otra.contexto().IdiomaV, "e");
    EXPECT_EQ(app.contexto().IdiomaV, "c") << "each program keeps its own language";
    EXPECT_EQ(entorno.servicios->cajas.size(), 2u);
}

TEST_F(Aplicacion, EachLanguageLoadsItsPack)
{
    // One application goes through all four letters, so each load must replace the one before.
    // Catalan and Valencian share the title &Fitxer, but g stands between them, so the last result
    // cannot be a leftover of c.
    CRentaApp app;
    const std::pair<const char*, const char*> casos[] = {
        {"e", "&Archivo"}, {"c", "&Fitxer"}, {"g", "&Arquivo"}, {"v", "&Fitxer"}};
    for (auto [letra, archivo] : casos) {
        app.contexto().IdiomaV = letra;
        app.CargaIdioma();
        EXPECT_TRUE(app.idiomaCargado()) << letra;
        EXPECT_EQ(Recursos().Texto("menu:118/0"), archivo) << letra;
    }
    EXPECT_TRUE(entorno.servicios->cajas.empty());
}

TEST_F(Aplicacion, HelpContextsOutsideOneTo633OpenContextOne)
{
    CRentaApp app;
    app.m_pszHelpFilePath = "/nada/Nvr2000e.HLP";
    // Each pair is the context asked for and the one opened: 0 and 634 lie just outside the range
    // and become 1, while 633 and 2 pass unchanged. Only the first entry names std::pair, because
    // the loop needs one typed element to deduce the list.
    for (auto [pedido, abierto] : {std::pair{0u, 1u}, {634u, 1u}, {633u, 633u}, {2u, 2u}}) {
        app.WinHelp(pedido, HELP_CONTEXT);
        EXPECT_EQ(entorno.servicios->ayudas.back().contexto, abierto) << pedido;
    }
    // The shipped help file serves when the data folder has none.
    EXPECT_EQ(entorno.servicios->ayudas.back().archivo, ":/nelvar/nvr2000e.hlp");
    // The last context opened was 2, so the 1 found next belongs to this command.
    app.OnCmdMsg(ID_HELP_FINDER, nullptr);
    EXPECT_EQ(entorno.servicios->ayudas.back().contexto, 1u);
    EXPECT_EQ(entorno.servicios->ayudas.back().comando, HELP_FINDER);
}

// The command only arms a mode; the next mouse press opens the help and ends the mode. The context
// is searched from the clicked widget up through its parents: `hijo` has none and takes 57 from
// its parent, while `sinContexto` finds none on the way and gets the frame's own answer.
TEST_F(Aplicacion, ContextHelpOpensTheContextOfTheClickedWindow)
{
    CRentaApp app;
    auto* marco = new MarcoFalso;
    app.m_pMainWnd = marco;
    auto* conContexto = new QWidget(marco);
    conContexto->setProperty("contextoAyuda", 57);
    auto* hijo = new QWidget(conContexto);
    auto* sinContexto = new QWidget(marco);
    // The event is delivered directly, so the windows need not be shown, yet it still passes
    // through event filters on the application object as a real click would.
    auto pulsa = [](QWidget* w) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };

    app.OnCmdMsg(ID_CONTEXT_HELP, nullptr);
    EXPECT_TRUE(app.m_modoAyuda);
    pulsa(hijo);
    ASSERT_EQ(entorno.servicios->ayudas.size(), 1u);
    EXPECT_EQ(entorno.servicios->ayudas[0].contexto, 57u);
    EXPECT_FALSE(app.m_modoAyuda);

    // The first press ended the mode, so it has to be armed again before the second one.
    app.OnCmdMsg(ID_CONTEXT_HELP, nullptr);
    pulsa(sinContexto);
    ASSERT_EQ(entorno.servicios->ayudas.size(), 2u);
    EXPECT_EQ(entorno.servicios->ayudas[1].contexto, 2u);  // the frame's answer with no declaration open

    app.m_pMainWnd = nullptr;
    delete marco;
}

TEST_F(Aplicacion, LanguageCommandsFollowIdioDisp)
{
    CRentaApp app;
    // With a CCmdUI as second argument OnCmdMsg only reports whether the command is enabled and
    // ticked; with nullptr, as in the other tests, it carries the command out.
    auto estado = [&](int id) {
        CCmdUI ui(id);
        app.OnCmdMsg(id, &ui);
        return std::pair{ui.activo(), ui.marcado()};
    };
    // Each character switches one language on or off. With 1000 only Spanish is offered, and it is
    // ticked because the letter is still its initial e; with 1111 and g all those asked are
    // offered and the tick moves to Galician.
    app.contexto().IdioDisp = "1000";
    EXPECT_EQ(estado(ID_IDIOMA_CASTELLANO), std::pair(true, true));
    EXPECT_EQ(estado(ID_IDIOMA_CATALAN), std::pair(false, false));
    app.contexto().IdioDisp = "1111";
    app.contexto().IdiomaV = "g";
    EXPECT_EQ(estado(ID_IDIOMA_CASTELLANO), std::pair(true, false));
    EXPECT_EQ(estado(ID_IDIOMA_GALLEGO), std::pair(true, true));
    EXPECT_EQ(estado(ID_IDIOMA_VALENCIANO), std::pair(true, false));
}

// Starts each test with all four languages on offer and a modified declaration open, so that a
// command which closes the declaration has to ask about saving first.
class CambioIdioma : public Aplicacion {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs with a frame that was
    // not created.
    void SetUp() override
    {
        app.PonGestor(&gestor);
        marco = new CMainFrame(app.contexto(), &gestor);
        ASSERT_TRUE(marco->Crea());
        app.m_pMainWnd = marco;
        app.contexto().IdioDisp = "1111";
        gestor.abierta = true;
        gestor.modificada = true;
    }
    CRentaApp app;
    GestorFalso gestor;
    CMainFrame* marco = nullptr;
};

// Answering yes carries the change through: the declaration is saved and closed, menu and help
// path move to Catalan, and the same declaration is opened again under its key.
TEST_F(CambioIdioma, AModifiedDeclarationIsSavedAndReopenedInTheNewLanguage)
{
    entorno.servicios->respuestasCaja = {IDYES};
    app.OnCmdMsg(ID_IDIOMA_CATALAN, nullptr);

    EXPECT_EQ(app.contexto().IdiomaV, "c");
    EXPECT_EQ(app.contexto().IdiomaI, "c");
    ASSERT_EQ(entorno.servicios->cajas.size(), 1u);
    EXPECT_EQ(entorno.servicios->cajas[0].texto, "Guardar PEREZ");
    // The order is part of the check: the active field is brought up to date before the
    // declaration closes, and reopening comes last.
    EXPECT_EQ(gestor.registro, (std::vector<std::string>{"ActualizaCampoActivo", "Cierra", "Abre PEREZ 2 01 0"}));
    EXPECT_EQ(app.m_claveReabrir, "PEREZ");
    EXPECT_EQ(marco->menuBar()->actions().at(0)->text(), QStringLiteral("&Fitxer"));
    EXPECT_EQ(app.m_pszHelpFilePath, app.contexto().DirBase + "nvr2000c.hlp");
    EXPECT_EQ(app.plantillas().size(), 2u);
}

// The question comes before any change, so a cancel leaves the letter, the open declaration and
// the Spanish menu as they were.
TEST_F(CambioIdioma, CancellingTheSaveQuestionChangesNothing)
{
    entorno.servicios->respuestasCaja = {IDCANCEL};
    app.OnCmdMsg(ID_IDIOMA_GALLEGO, nullptr);
    EXPECT_EQ(app.contexto().IdiomaV, "e");
    EXPECT_TRUE(gestor.abierta);
    EXPECT_EQ(marco->menuBar()->actions().at(0)->text(), QStringLiteral("&Archivo"));
}

// A declaration that is new and not saved has nothing stored to open again, so the language
// changes, the declaration closes and the key for reopening stays empty.
TEST_F(CambioIdioma, ANewDeclarationAnsweredNoIsNotReopened)
{
    gestor.nueva = true;
    entorno.servicios->respuestasCaja = {IDNO};
    app.OnCmdMsg(ID_IDIOMA_VALENCIANO, nullptr);
    EXPECT_EQ(app.contexto().IdiomaV, "v");
    EXPECT_FALSE(gestor.abierta);
    EXPECT_TRUE(app.m_claveReabrir.empty());
}

// The letter is already e, so the command ends before the save question and without a call to the
// manager, although the open declaration is modified.
TEST_F(CambioIdioma, TheCurrentLanguageDoesNothing)
{
    app.OnCmdMsg(ID_IDIOMA_CASTELLANO, nullptr);
    EXPECT_TRUE(gestor.registro.empty());
    EXPECT_TRUE(entorno.servicios->cajas.empty());
}

TEST_F(CambioIdioma, CompactionClosesTheOpenDeclarationFirstOrDoesNothing)
{
    MensajesGuion mensajes(app.contexto().mensajes());
    // The cancelled attempt goes first because it leaves the declaration open, which the second
    // attempt needs. The answers are set again before each command, so each one meets its own
    // reply.
    entorno.servicios->respuestasCaja = {IDCANCEL};
    app.OnCmdMsg(ID_REORGANIZAR, nullptr);
    EXPECT_TRUE(gestor.abierta);
    EXPECT_TRUE(mensajes.claves().empty());

    entorno.servicios->respuestasCaja = {IDYES};
    app.OnCmdMsg(ID_REORGANIZAR, nullptr);
    EXPECT_FALSE(gestor.abierta);
    // The network database is not open here, so the compaction reports its failure.
    EXPECT_EQ(mensajes.claves(), std::vector<std::string>{"WIN024"});
}

}  // namespace
