// The mnemonics of the main program in each language: no translation gives two items of one menu
// (the menu bars and menus of the main frame with and without a declaration, the page's context
// menu) or of one window (every dialog and sheet page the program opens) the same underlined
// letter, unless their Castellano texts share a letter too.
#include "mnemonicos.h"

#include <tests/app/catalogoventanas.h>
#include <tests/app/programaprueba.h>

#include <shell/crentaapp.h>
#include <shell/menusdeclaracion.h>
#include <views/ckodalview.h>
#include <views/cmainframe.h>
#include <views/comandos.h>
#include <views/recursosmarco.h>

#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

/// Every menu and window of the running program in its current language.
GruposMnemonicos recorreNelvar(ProgramaPrueba& programa)
{
    GruposMnemonicos g;
    for (const VentanaCatalogo& v : CatalogoVentanas())
        v.abre(programa, [&g](const std::string& nombre, QWidget& w) { AnadeVentana(g, nombre, w); });
    CMainFrame* marco = programa.marco();
    if (auto* vista = dynamic_cast<CKodalView*>(marco->GetActiveView())) {
        std::unique_ptr<QMenu> contextual(vista->CreaMenuContextual());
        AnadeMenu(g, "menu contextual", contextual->actions());
    }
    for (int menu : {118, 126, 133}) {
        marco->PonMenu(menu == 118 ? Menu118() : MenuDeclaracion(menu));
        AnadeMenu(g, "menu " + std::to_string(menu), marco->menuBar()->actions());
    }
    marco->PonMenu(MenuDeclaracion(126));
    return g;
}

constexpr int kComandoIdioma[] = {ID_IDIOMA_CATALAN, ID_IDIOMA_GALLEGO, ID_IDIOMA_VALENCIANO};

class MnemonicosNelvar : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(MnemonicosNelvar, NoTranslationMakesTwoItemsOfAMenuOrWindowShareAnUnderlinedLetter)
{
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1111\n");
    ASSERT_TRUE(ArrancaEnDemostracion(programa));
    const GruposMnemonicos castellano = recorreNelvar(programa);
    ASSERT_GT(castellano.size(), 200u);

    ASSERT_TRUE(programa.Ejecuta(kComandoIdioma[GetParam()]));
    ASSERT_NE(programa.app().DameDocumento(), nullptr);
    const GruposMnemonicos traducido = recorreNelvar(programa);

    EXPECT_EQ(MnemonicosNuevos(castellano, traducido), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Idiomas, MnemonicosNelvar, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return std::string(1, "cgv"[info.param]); });
