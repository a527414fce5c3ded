// The main window as the settings place it, with or without a window manager, and the sections
// bar's state across runs.
#include "programaprueba.h"

#include <core/ccontexto.h>
#include <platform/base/perfil.h>
#include <shell/crentaapp.h>
#include <views/cmainframe.h>

#include <QScreen>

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
