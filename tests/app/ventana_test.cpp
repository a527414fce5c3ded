// The main window as the settings place it, with or without a window manager, the sections bar's
// state across runs, and the page windows in its area.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <controls/ceditex.h>
#include <core/ccontexto.h>
#include <platform/base/perfil.h>
#include <platform/ui/cmdichildwnd.h>
#include <platform/ui/constantes.h>
#include <platform/ui/ctoolbar.h>
#include <shell/crentaapp.h>
#include <views/cbarraapartados.h>
#include <views/ckodalview.h>
#include <views/cmainframe.h>
#include <views/comandos.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(VentanaPrincipal, WithoutAWindowManagerTheMaximisedFrameTakesTheAvailableAreaAndKeepsItsNormalRectangle)
{
    ProgramaPrueba programa;  // settings without Estado or Posicion: maximised, normal rectangle 10, 10, 500, 400
    CMainFrame marco(programa.app().contexto());
    ASSERT_TRUE(marco.Crea());
    ASSERT_TRUE(marco.windowState() & Qt::WindowMaximized);
    // What a display without a window manager leaves: the flag, and the normal rectangle on screen.
    ASSERT_EQ(marco.geometry(), QRect(10, 10, 490, 390));

    marco.AjustaMaximizada();

    EXPECT_EQ(marco.geometry(), marco.screen()->availableGeometry());
    EXPECT_TRUE(marco.windowState() & Qt::WindowMaximized);
    marco.SaveFrameSettings();
    EXPECT_EQ(GetProfileString(ARCHIVO_PERFIL, "Aspecto", "Estado", ""), "1");
    EXPECT_EQ(GetProfileString(ARCHIVO_PERFIL, "Aspecto", "Posicion", ""), "0010 0010 0500 0400");
}

// The mark of a new declaration given up with Cancelar (3) becomes docked (1).
TEST(VentanaPrincipal, ARunWithoutADeclarationLeavesTheSectionsBarAsTheUserSetIt)
{
    const std::pair<const char*, const char*> estados[] = {{"0", "0"}, {"1", "1"}, {"2", "2"}, {"3", "1"}};
    for (const auto& [estado, despues] : estados) {
        ProgramaPrueba programa(std::string("[Inicio]\nIntroduccion=FALSE\n[Aspecto]\nBarApartados=") + estado + "\n");
        ASSERT_TRUE(programa.Arranca());

        programa.Termina();

        EXPECT_EQ(GetProfileString(ARCHIVO_PERFIL, "Aspecto", "BarApartados", ""), despues) << estado;
    }
}

// Ctrl+F4 closes the page in front; the page that comes to the front takes the whole area, as the
// page closed had it, instead of its never-used normal size, and the keys go to its editor.
TEST(VentanaPrincipal, ClosingThePageInFrontLeavesThePageThatComesToTheFrontMaximized)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Renta ventanas");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta ventanas")));
    ASSERT_TRUE(programa.Ejecuta(ID_PAGINA_SIGUIENTE));
    ASSERT_TRUE(programa.Ejecuta(ID_PAGINA_SIGUIENTE));
    QApplication::processEvents();
    ASSERT_EQ(programa.marco()->hijos().size(), 3u);
    CMDIChildWnd* cerrado = programa.marco()->MDIGetActive();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The key is the same on every desktop: the toolkit's own close key follows the desktop's key
    // scheme, which on X11 has no Ctrl+F4.
    QList<QKeySequence> teclas;
    for (QAction* a : cerrado->actions())
        teclas += a->shortcuts();
    EXPECT_EQ(teclas, QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_F4)});

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    QTest::qWait(20);

    ASSERT_EQ(programa.marco()->hijos().size(), 2u);
    CMDIChildWnd* frente = programa.marco()->MDIGetActive();
    ASSERT_NE(frente, nullptr);
    EXPECT_NE(frente, cerrado);
    EXPECT_TRUE(frente->isMaximized());
    EXPECT_EQ(frente->geometry(), programa.marco()->areaMdi()->viewport()->rect());
    auto* pagina = dynamic_cast<CKodalView*>(frente->GetActiveView());
    ASSERT_NE(pagina, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), pagina->editor());
    programa.servicios.respuestasCaja = {IDNO};
}

// A declaration's first page opens maximised; a page opened beside another takes that page's state:
// maximised beside a maximised page, restored beside a restored one.
TEST(VentanaPrincipal, ANewPageOpensMaximisedOrRestoredAsThePageInFront)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Renta ventanas");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta ventanas")));
    CMDIChildWnd* primera = programa.marco()->MDIGetActive();
    ASSERT_NE(primera, nullptr);
    EXPECT_TRUE(primera->isMaximized());

    const struct {
        bool maximizada;  // the page in front when the next one opens
    } casos[] = {{true}, {false}, {false}, {true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.maximizada ? "beside a maximised page" : "beside a restored page");
        CMDIChildWnd* frente = programa.marco()->MDIGetActive();
        ASSERT_NE(frente, nullptr);
        if (c.maximizada)
            frente->showMaximized();
        else
            frente->showNormal();
        QApplication::processEvents();
        const std::size_t antes = programa.marco()->hijos().size();

        ASSERT_TRUE(programa.Ejecuta(ID_PAGINA_SIGUIENTE));
        QApplication::processEvents();

        ASSERT_EQ(programa.marco()->hijos().size(), antes + 1);
        CMDIChildWnd* nueva = programa.marco()->MDIGetActive();
        ASSERT_NE(nueva, frente);
        EXPECT_EQ(nueva->isMaximized(), c.maximizada);
    }
    programa.servicios.respuestasCaja = {IDNO};
}

// With its setting at 2 the sections bar floats at the place the settings keep, over the pages as
// anywhere else, and that place and state are written back; a place on no screen any more brings
// the bar onto the frame's screen.
TEST(VentanaPrincipal, TheSectionsBarFloatsAtItsKeptPlaceAndKeepsIt)
{
    struct Caso {
        int x, y;
        bool enSuSitio;
    };
    const Caso casos[] = {{60, 90, true}, {50, 425, true}, {9000, 9000, false}};
    for (const Caso& c : casos) {
        ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n[Aspecto]\nBarApartados=2\nBarApartadosX=" +
                                std::to_string(c.x) + "\nBarApartadosY=" + std::to_string(c.y) + "\n");
        GuardaDemostracion(programa.carpetaDatos(), "Renta barra");
        ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta barra"))) << c.x;
        CBarraApartados* barra = programa.marco()->barraApartados();
        QApplication::processEvents();

        EXPECT_TRUE(barra->isFloating()) << c.x;
        EXPECT_TRUE(barra->isVisible()) << c.x;
        EXPECT_EQ(barra->size(), barra->tamanoFlotante()) << c.x;
        const QRect pantalla = programa.marco()->screen()->availableGeometry();
        if (c.enSuSitio)
            EXPECT_EQ(barra->pos(), QPoint(c.x, c.y));
        else
            EXPECT_TRUE(pantalla.contains(barra->pos()) &&
                        pantalla.contains(barra->geometry().bottomRight() - QPoint(10, 10)))
                << "within reach";
        const QPoint sitio = barra->pos();

        ASSERT_TRUE(programa.Ejecuta(ID_FILE_CLOSE));
        EXPECT_FALSE(barra->isVisible());
        EXPECT_EQ(programa.app().contexto().BarApartados, 2);
        programa.Termina();
        EXPECT_EQ(GetProfileString(ARCHIVO_PERFIL, "Aspecto", "BarApartados", ""), "2");
        EXPECT_EQ(GetProfileInt(ARCHIVO_PERFIL, "Aspecto", "BarApartadosX", 0), sitio.x());
        EXPECT_EQ(GetProfileInt(ARCHIVO_PERFIL, "Aspecto", "BarApartadosY", 0), sitio.y());
    }
}

// Neither the sections bar nor the tool bar has a context menu: a right click on them opens none.
TEST(VentanaPrincipal, TheBarsOfTheMainWindowHaveNoContextMenu)
{
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n[Aspecto]\nBarApartados=1\n");
    GuardaDemostracion(programa.carpetaDatos(), "Renta barra");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta barra")));
    CMainFrame* marco = programa.marco();
    QApplication::processEvents();
    ASSERT_TRUE(marco->BarraApartadosVisible());
    ASSERT_FALSE(marco->barraApartados()->isFloating());

    std::vector<std::string> abiertos;
    for (QWidget* barra :
         {static_cast<QWidget*>(marco->barraApartados()), static_cast<QWidget*>(marco->barraHerramientas())}) {
        const QPoint dentro = barra->mapTo(marco, QPoint(3, 3));
        QContextMenuEvent clic(QContextMenuEvent::Mouse, dentro, marco->mapToGlobal(dentro));
        QApplication::sendEvent(marco, &clic);
        QApplication::processEvents();
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : menu->actions())
                abiertos.push_back("[" + a->text().toStdString() + "]");
            menu->close();
        }
    }

    EXPECT_EQ(abiertos, std::vector<std::string>{});
    programa.servicios.respuestasCaja = {IDNO};
}
