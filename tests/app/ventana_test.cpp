// The main window as the settings place it, with or without a window manager, the sections bar's
// state across runs, and the page windows in its area.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <controls/ceditex.h>
#include <core/ccontexto.h>
#include <platform/base/perfil.h>
#include <platform/ui/cmdichildwnd.h>
#include <platform/ui/constantes.h>
#include <shell/crentaapp.h>
#include <views/ckodalview.h>
#include <views/cmainframe.h>
#include <views/comandos.h>

#include <QApplication>
#include <QMdiArea>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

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

TEST(VentanaPrincipal, ARunWithoutADeclarationLeavesTheSectionsBarAsTheUserSetIt)
{
    for (const char* estado : {"0", "1", "2", "3"}) {
        ProgramaPrueba programa(std::string("[Inicio]\nIntroduccion=FALSE\n[Aspecto]\nBarApartados=") + estado + "\n");
        ASSERT_TRUE(programa.Arranca());

        programa.Termina();

        EXPECT_EQ(GetProfileString(ARCHIVO_PERFIL, "Aspecto", "BarApartados", ""), estado);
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
