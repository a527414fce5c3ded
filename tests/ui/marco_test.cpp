/*
 * Drives the application's main window with Google Test: it builds a real CMainFrame, acts on it
 * as a user or a message would, and checks the window, the settings text left on exit and the
 * calls that a fake manager records. The Marco fixture owns the environment, the application and
 * the fake, while a test creates its frame and closes it itself. Settings and manager have to be
 * in place before the frame is created, because it takes them in at that point. BarraApartados
 * builds on this with a frame already made and a declaration marked as open, for the tests of the
 * sections bar and its tree.
 */
#include "entornoui.h"
#include "gestorfalso.h"

#include <shell/transferenciaui.h>

#include <controls/ccjbutton.h>
#include <core/ccontexto.h>
#include <platform/ui/cstatusbar.h>
#include <platform/ui/ctoolbar.h>
#include <shell/crentaapp.h>
#include <shell/recursosnelvar.h>
#include <views/caccesotab.h>
#include <views/carbolapartados.h>
#include <views/cbarraapartados.h>
#include <views/cmainframe.h>
#include <views/cpintormenu.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// A file that cannot be opened and an empty one both give an empty string, so a caller that
// depends on the content has to check for that.
std::string leeArchivo(const std::string& ruta)
{
    QFile f(QString::fromStdString(ruta));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// Without NV_SOURCE_DIR the path starts at the working directory, so the tests then find their
// cases only when run from the source root.
std::string caso(const std::string& nombre)
{
    const char* fuente = std::getenv("NV_SOURCE_DIR");
    return std::string(fuente ? fuente : ".") + "/tests/ui/cases/" + nombre;
}

class Marco : public ::testing::Test {
protected:
    // The frame gets whatever app.gestor() returns at this moment, so PonGestor must come first
    // when a test wants the fake. The check is an EXPECT because a fatal assertion cannot be used
    // in a function that returns a value. The caller owns the frame and hands it to cierra.
    CMainFrame* creaMarco()
    {
        auto* m = new CMainFrame(app.contexto(), app.gestor());
        EXPECT_TRUE(m->Crea());
        return m;
    }
    // Frees the frame as well as its window, so the pointer is dead afterwards. Tests that look at
    // the written settings read them after this call.
    void cierra(CMainFrame* m)
    {
        m->DestroyWindow();
        delete m;
    }
    // Declared first, so it is built before the application and outlives it.
    EntornoUi entorno;
    CRentaApp app;
    GestorFalso gestor;
};

TEST_F(Marco, WithNoSettingsFileTheExitWritesEveryKeyWithItsDefault)
{
    CMainFrame* m = creaMarco();
    EXPECT_TRUE(m->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(app.contexto().IdiomaV, "e");
    EXPECT_EQ(app.contexto().DirBDLocal, entorno.carpetaDatos());
    cierra(m);

    std::string esperado = leeArchivo(caso("perfil-nuevo/NELVARW.INI"));
    // With NV_MUESTRA_PERFIL set, the text really written goes to stderr, ready to be compared
    // with the stored case by eye.
    if (std::getenv("NV_MUESTRA_PERFIL"))
        std::fprintf(stderr, "%s", entorno.leePerfil().c_str());
    // leeArchivo hides a missing case behind an empty string; stopping here tells that apart from
    // a real difference in the settings.
    ASSERT_FALSE(esperado.empty());
    // The data folder is known only at run time, so the case holds a mark of 7 characters in its
    // place. The search restarts from the beginning after each replacement, so the loop ends only
    // if the folder's own path does not contain the mark.
    for (size_t p; (p = esperado.find("@DATOS@")) != std::string::npos;)
        esperado.replace(p, 7, entorno.carpetaDatos());
    // Line ends are the settings writer's own business.
    std::string escrito = entorno.leePerfil();
    std::erase(escrito, '\r');
    EXPECT_EQ(escrito, esperado);
}

TEST_F(Marco, EstadoAndPosicionRestoreTheWindow)
{
    // Must be written before creaMarco, which opens the window from it. Estado=3 stands here for a
    // window neither maximised nor minimised.
    entorno.escribePerfil("[Aspecto]\nEstado=3\nPosicion=0010 0020 0800 0600\nBarTool=0\n");
    CMainFrame* m = creaMarco();
    EXPECT_FALSE(m->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
    // Posicion holds left, top, right and bottom, not a size: 800 - 10 gives the width 790 and 600
    // - 20 the height 580.
    EXPECT_EQ(m->geometry(), QRect(QPoint(10, 20), QSize(790, 580)));
    // isHidden tells a bar's own state even while its window is not on screen, which isVisible
    // would not.
    EXPECT_TRUE(m->barraHerramientas()->isHidden());
    EXPECT_FALSE(m->barraEstado()->isHidden());
    m->show();
    m->setWindowState(Qt::WindowMinimized);
    cierra(m);
    const std::string perfil = entorno.leePerfil();
    // Minimised is stored as Estado=2, yet Posicion keeps the rectangle of the normal window, so
    // no minimised geometry gets into the settings.
    EXPECT_NE(perfil.find("Estado=2"), std::string::npos);
    EXPECT_NE(perfil.find("BarTool=0"), std::string::npos);
    EXPECT_NE(perfil.find("Posicion=0010 0020 0800 0600"), std::string::npos);

    CMainFrame* otra = creaMarco();  // minimised at exit: opens maximised
    EXPECT_TRUE(otra->windowState() & Qt::WindowMaximized);
    cierra(otra);
}

TEST_F(Marco, PositionsOutsideFourDigitsAreHeldAtTheLimits)
{
    CMainFrame* m = creaMarco();
    // With no settings the frame opens maximised; it has to be normal for the geometry set next to
    // be the one stored.
    m->setWindowState(Qt::WindowNoState);
    // The edges are -2000, 5, -2000 + 13000 = 11000 and 5 + 100 = 105. Each is written in four
    // characters, sign included, so the left is held at -999, the right at 9999, and the others
    // are padded with zeros.
    m->setGeometry(-2000, 5, 13000, 100);
    cierra(m);
    EXPECT_NE(entorno.leePerfil().find("Posicion=-999 0005 9999 0105"), std::string::npos);
}

TEST_F(Marco, Message1035ReachesThePagesOfTheOpenDeclaration)
{
    // Before creaMarco, since the frame receives the manager in its constructor.
    app.PonGestor(&gestor);
    CMainFrame* m = creaMarco();
    using V = std::vector<std::string>;

    EXPECT_EQ(SendMessage(m, WM_IRAPAGINACAMPO, 0, 5), 0);  // nothing open

    gestor.abierta = true;
    // A first parameter of 0 names no page: the field is looked for without any MuestraPagina, and
    // the bar and the views are refreshed after it.
    EXPECT_EQ(SendMessage(m, WM_IRAPAGINACAMPO, 0, 5), 1);
    EXPECT_EQ(gestor.navegacion.llamadas,
              (V{"IrACampo 5", "ActualizaBarraEstado", "ActualizaVistas 3", "ActualizaVistas 1"}));

    gestor.navegacion.llamadas.clear();
    // The message counts pages from 1 and the navigation from 0, so page 3 arrives as 2. The page
    // is shown and made current before the field is sought.
    SendMessage(m, WM_IRAPAGINACAMPO, 3, 12);
    EXPECT_EQ(gestor.navegacion.llamadas, (V{"MuestraPagina 2 12", "PonPaginaActual 2", "IrACampo 12",
                                             "ActualizaBarraEstado", "ActualizaVistas 3", "ActualizaVistas 1"}));

    gestor.navegacion.llamadas.clear();
    // 100 is not taken as a page number: it leads to the family data alone, with no refresh after
    // it, and still counts as handled.
    EXPECT_EQ(SendMessage(m, WM_IRAPAGINACAMPO, 100, 0), 1);
    EXPECT_EQ(gestor.navegacion.llamadas, V{"EditaDatosFamiliares"});

    gestor.navegacion.llamadas.clear();
    // When the page cannot be shown the sequence stops there: page 4 is tried as 3, the current
    // page is not changed and the message returns 0.
    gestor.navegacion.muestraBien = false;
    EXPECT_EQ(SendMessage(m, WM_IRAPAGINACAMPO, 4, 0), 0);
    EXPECT_EQ(gestor.navegacion.llamadas, V{"MuestraPagina 3 0"});
    cierra(m);
}

TEST_F(Marco, ARefusedExitKeepsTheFrameWorking)
{
    app.PonGestor(&gestor);
    CMainFrame* m = creaMarco();
    gestor.abierta = true;
    gestor.modificada = true;
    // Scripted answer to the question that closing asks about a modified declaration; Cancel must
    // leave both the window and the declaration as they were.
    entorno.servicios->respuestasCaja = {IDCANCEL};

    EXPECT_FALSE(m->close());
    EXPECT_FALSE(m->cerrando());
    EXPECT_FALSE(m->destruida());
    EXPECT_TRUE(gestor.abierta);

    entorno.servicios->respuestasCaja = {IDYES};
    EXPECT_TRUE(m->close());
    EXPECT_TRUE(m->destruida());
    // close() has already destroyed the window, so only the object is left to free and cierra is
    // not used.
    delete m;
}

TEST_F(Marco, MenuItemsCarryTheImagesOfTheirToolBarButtons)
{
    CMainFrame* m = creaMarco();
    QMenu* archivo = m->menuBar()->actions().at(0)->menu();
    ASSERT_NE(archivo, nullptr);
    // Keyed by command id, and filled only with items the painter knows. at() throws for a command
    // that is not there, so a vanished menu item fails the test instead of passing as one without
    // image.
    std::map<int, bool> conImagen;
    for (QAction* a : archivo->actions())
        if (const ElementoPintado* e = m->pintor().Elemento(archivo, a); e && !a->isSeparator())
            conImagen[a->data().toInt()] = e->imagen >= 0 && e->imagen == m->pintor().ImagenDe(e->comando);
    EXPECT_TRUE(conImagen.at(57600));   // new: a tool bar button
    EXPECT_TRUE(conImagen.at(57665));   // exit
    EXPECT_FALSE(conImagen.at(57606));  // print setup: no button
    EXPECT_EQ(m->pintor().ImagenDe(57665), 0);
    // The images form one numbered list across tool bars: 24 of them, 0 to 23, precede those of
    // 963, and the total of 28 leaves 24 to 27.
    EXPECT_EQ(m->pintor().ImagenDe(2019), 24);  // first image of tool bar 963
    EXPECT_EQ(m->pintor().imagenes(), 28);
    EXPECT_EQ(m->barraHerramientas()->botones().size(), 34u);
    // Import and export are inactive in menu 118; the sections bar command is always disabled.
    m->ActualizaComandos();
    EXPECT_FALSE(m->accion(2039)->isEnabled());
    EXPECT_FALSE(m->accion(134)->isEnabled());
    EXPECT_TRUE(m->accion(57601)->isEnabled());
    cierra(m);
}

TEST_F(Marco, ImportAndExportAreAvailableOnlyWhileNoDeclarationIsOpen)
{
    app.PonGestor(&gestor);
    InstalaComandosTransferencia(app);
    CMainFrame* m = creaMarco();

    m->ActualizaComandos();
    // Here both commands must be enabled, while the check with a declaration open uses || so that
    // a single one left enabled is enough to fail.
    const bool sinDeclaracion = m->accion(ID_IMPORTAR)->isEnabled() && m->accion(ID_EXPORTAR)->isEnabled();
    gestor.abierta = true;
    // The actions keep their last state until they are updated, so the change in the manager needs
    // this second pass.
    m->ActualizaComandos();
    const bool conDeclaracion = m->accion(ID_IMPORTAR)->isEnabled() || m->accion(ID_EXPORTAR)->isEnabled();

    EXPECT_TRUE(sinDeclaracion);
    EXPECT_FALSE(conDeclaracion);
    gestor.abierta = false;
    cierra(m);
}

TEST_F(Marco, StatusBarHasTheSixPanesAndPanesOneAndTwoStartBlank)
{
    CMainFrame* m = creaMarco();
    CStatusBar* e = m->barraEstado();
    EXPECT_EQ(e->panes(), 6);
    EXPECT_EQ(e->CommandToIndex(77), 1);
    EXPECT_EQ(e->GetPaneText(1), "");
    // Some text goes in first, so that the blank read later proves it was cleared.
    e->SetPaneText(1, "DECLARANTE");
    m->VaciaPanelesEstado();
    EXPECT_EQ(e->GetPaneText(1), "");
    cierra(m);
}

class BarraApartados : public Marco {
protected:
    void SetUp() override
    {
        // Points the local database at the test data; it has to be on file before the frame is
        // made.
        entorno.escribePerfil("[Directorios]\nDirBDLocal=" + EntornoUi::carpetaDatLocal() + "\n");
        app.PonGestor(&gestor);
        marco = creaMarco();
        // Lets code that reaches the main window through the application find this frame.
        app.m_pMainWnd = marco;
        gestor.abierta = true;
    }
    void TearDown() override
    {
        // Cleared before the frame is deleted, so the application is never left pointing at a dead
        // window.
        app.m_pMainWnd = nullptr;
        cierra(marco);
    }
    CMainFrame* marco = nullptr;
};

TEST_F(BarraApartados, TabsAndTreeComeFromTheQuickAccessTables)
{
    CBarraApartados* barra = marco->barraApartados();
    barra->PonTipoDeclaracion(200);
    EXPECT_EQ(barra->solapas()->count(), 4);
    EXPECT_EQ(barra->solapas()->tabText(0), QStringLiteral("Datos personales"));
    CArbolApartados* arbol = barra->arbol();
    ASSERT_EQ(arbol->topLevelItemCount(), 1);
    QTreeWidgetItem* raiz = arbol->topLevelItem(0);
    EXPECT_TRUE(raiz->isExpanded());
    ASSERT_EQ(raiz->childCount(), 2);
    QTreeWidgetItem* pagina = raiz->child(1);  // level 3: bold, under the level-1 item
    EXPECT_TRUE(pagina->font(0).bold());
    // The page goes in the upper 16 bits and the field in the lower ones: page 1 with field 0
    // gives 65536.
    EXPECT_EQ(CArbolApartados::DatosDe(pagina), (1 << 16) | 0);
    EXPECT_EQ(pagina->childCount(), 1);  // level 4 under the last level 3

    // The tree widget stays the same but its items are replaced, so raiz and pagina must not be
    // used from here on.
    barra->solapas()->setCurrentIndex(1);  // picking a tab rebuilds the tree (message 1034)
    ASSERT_EQ(arbol->topLevelItemCount(), 1);
    EXPECT_EQ(arbol->topLevelItem(0)->text(0), QStringLiteral("Rendimientos"));
    EXPECT_EQ(arbol->topLevelItem(0)->childCount(), 6);

    // Every page of each form has its item: 10 to 15 under the last tab, 1 to 11 of the wealth tax.
    barra->solapas()->setCurrentIndex(3);
    ASSERT_EQ(arbol->topLevelItemCount(), 1);
    ASSERT_EQ(arbol->topLevelItem(0)->childCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(CArbolApartados::DatosDe(arbol->topLevelItem(0)->child(i)), (10 + i) << 16);

    // The language is taken up when the bar is filled, so it must change before PonTipoDeclaracion
    // for the tab and the items to come out in Catalan.
    app.contexto().IdiomaV = "c";
    barra->PonTipoDeclaracion(300);
    EXPECT_EQ(barra->solapas()->count(), 1);
    EXPECT_EQ(barra->solapas()->tabText(0), QStringLiteral("Patrimoni"));
    ASSERT_EQ(arbol->topLevelItemCount(), 1);
    QTreeWidgetItem* patrimonio = arbol->topLevelItem(0);
    ASSERT_EQ(patrimonio->childCount(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(CArbolApartados::DatosDe(patrimonio->child(i)), (1 + i) << 16);
    EXPECT_EQ(patrimonio->child(10)->text(0), QStringLiteral("Pàgina 11. Ingrés"));
}

TEST_F(BarraApartados, ADoubleClickGoesToThePageAndFieldThroughTheFrame)
{
    CArbolApartados* arbol = marco->barraApartados()->arbol();
    arbol->Vacia();
    arbol->InsertaElemento({" 200", "   9", "Ra\xC3\xADz", 1, 0, 0, 0, 0, 0});
    // The fourth value of a row is its level, the sixth its page and the seventh its field: this
    // one leads to page 3, field 12. The next has field 5 but page 0, which means no destination.
    QTreeWidgetItem* item = arbol->InsertaElemento({" 200", "  10", "Casilla", 2, 0, 3, 12, 3, 3});
    QTreeWidgetItem* sinDestino = arbol->InsertaElemento({" 200", "  11", "Texto", 2, 0, 0, 5, 3, 3});

    arbol->Activa(sinDestino);
    // Runs the loop so that a wrongly posted message would show up in the calls; the item only
    // puts its text in the status bar.
    QCoreApplication::processEvents();
    EXPECT_TRUE(gestor.navegacion.llamadas.empty());
    EXPECT_EQ(marco->barraEstado()->GetPaneText(0), "Texto");

    arbol->Activa(item);
    EXPECT_TRUE(gestor.navegacion.llamadas.empty());  // posted: runs from the loop
    QCoreApplication::processEvents();
    ASSERT_FALSE(gestor.navegacion.llamadas.empty());
    EXPECT_EQ(gestor.navegacion.llamadas.front(), "MuestraPagina 2 12");
}

TEST_F(BarraApartados, EveryFillingForgetsTheItemsOfThePreviousOne)
{
    CArbolApartados* arbol = marco->barraApartados()->arbol();
    // Leaves a level-1 item that the tree could still remember as the parent for later rows; Vacia
    // has to drop that memory with the items.
    arbol->InsertaElemento({" 200", "   1", "Uno", 1, 0, 0, 0, 0, 0});
    arbol->Vacia();
    // A level-2 row with no level-1 row in this filling goes to the root, not under a deleted item.
    QTreeWidgetItem* item = arbol->InsertaElemento({" 200", "   2", "Dos", 2, 0, 1, 0, 2, 2});
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->parent(), nullptr);
    EXPECT_EQ(arbol->topLevelItemCount(), 1);
}

TEST_F(BarraApartados, TheBarShowsOnOpeningAsItsStateSaysAndHidesOnClosing)
{
    // With 1 the bar shows when a declaration opens. Closing stores 0 only if the user had hidden
    // it meanwhile.
    app.contexto().BarApartados = 1;
    marco->MuestraBarraApartados(200);
    EXPECT_FALSE(marco->barraApartados()->isHidden());
    marco->OcultaBarraApartados();
    EXPECT_TRUE(marco->barraApartados()->isHidden());
    EXPECT_EQ(app.contexto().BarApartados, 1);
    marco->OcultaBarraApartados();  // hidden for want of a declaration: the user's choice stays
    EXPECT_EQ(app.contexto().BarApartados, 1);
    marco->MuestraBarraApartados(200);
    marco->barraApartados()->hide();  // the user hides it while a declaration is open
    marco->OcultaBarraApartados();
    EXPECT_EQ(app.contexto().BarApartados, 0);
    marco->MuestraBarraApartados(200);
    EXPECT_TRUE(marco->barraApartados()->isHidden());
    // 3 also keeps the bar hidden on opening, but closing turns it into 1 and not 0, so it is not
    // taken for a bar the user hid.
    app.contexto().BarApartados = 3;
    marco->MuestraBarraApartados(200);
    EXPECT_TRUE(marco->barraApartados()->isHidden());
    marco->OcultaBarraApartados();
    EXPECT_EQ(app.contexto().BarApartados, 1);
}

}  // namespace

// Floating, the bar lives in the platform's floating window at its floating size, whose caption
// carries its title: no gripper, both caption buttons hidden. Docked again, they show.
TEST_F(BarraApartados, AFloatingBarHidesBothCaptionButtonsAndTakesItsFloatingSize)
{
    CBarraApartados* barra = marco->barraApartados();
    marco->show();
    barra->show();
    // Both buttons must show at the start, or finding them hidden later would prove nothing.
    ASSERT_FALSE(barra->botonCerrar()->isHidden());
    ASSERT_FALSE(barra->botonAnclar()->isHidden());

    barra->botonAnclar()->click();
    QApplication::processEvents();

    EXPECT_TRUE(barra->isFloating());
    EXPECT_TRUE(barra->EsFlotante());
    EXPECT_TRUE(barra->botonCerrar()->isHidden());
    EXPECT_TRUE(barra->botonAnclar()->isHidden());
    EXPECT_EQ(barra->titleBarWidget(), nullptr) << "the floating window's own caption";
    EXPECT_EQ(barra->windowTitle(), QStringLiteral("Apartados de la Declaraci\u00F3n"));
    EXPECT_EQ(barra->size(), barra->tamanoFlotante());
    EXPECT_EQ(barra->tamanoFlotante(), QSize(400, 200));
    EXPECT_FALSE(barra->features() & QDockWidget::DockWidgetVerticalTitleBar);

    // Goes through the method because the button clicked before is hidden while the bar floats.
    barra->AlternaAnclaje();

    EXPECT_FALSE(barra->isFloating());
    EXPECT_TRUE(barra->EsHorizontal());
    EXPECT_FALSE(barra->botonCerrar()->isHidden());
    EXPECT_FALSE(barra->botonAnclar()->isHidden());
    EXPECT_NE(barra->titleBarWidget(), nullptr);
    EXPECT_TRUE(barra->features() & QDockWidget::DockWidgetVerticalTitleBar) << "the gripper stands on the left";
}
