// The mnemonics of the portfolio program in each language: no translation gives two items of one
// menu (the menu bar and its menus, the holder tree's two context menus) or of one dialog (find a
// holder, find an operation, the about box, the results, a message) the same underlined letter,
// unless their Castellano texts share a letter too.
#include "mnemonicos.h"

#include <tests/pradel/entornopradel.h>

#include <portfolio/ui/cdocumentocartera.h>
#include <portfolio/ui/cleftview.h>
#include <portfolio/ui/cmainframe.h>
#include <portfolio/ui/comandospradel.h>

#include <portfolio/cdoc.h>

#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>
#include <platform/ui/ctreectrl.h>

#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace pradel;

namespace {

/// Every menu and dialog of pradel started in language `letra`, a holder with results selected.
GruposMnemonicos recorrePradel(char letra)
{
    EntornoPradel entorno;
    entorno.escribePerfil(std::string("[Idioma]\nIdioDisp=1111\nIdiomaV=") + letra + "\n");
    Programa p;
    GruposMnemonicos g;
    if (!p.inicia())
        return g;
    p.titularDeCaso("ANA", "ejemplo_venta_2000");
    p.arbol().SelectItem(p.titular("ANA"));
    AnadeMenu(g, "menu 128", p.marco()->menuBar()->actions());
    for (QTreeWidgetItem* item : {p.arbol().GetRootItem(), p.titular("ANA")}) {
        std::unique_ptr<QMenu> menu(p.vista()->MenuContextual(item));
        AnadeMenu(g, std::string("menu 178 ") + (item == p.titular("ANA") ? "titular" : "raiz"), menu->actions());
    }
    for (int comando : {ID_IR_A_TITULAR, ID_IR_A_OPERACION, ID_APP_ABOUT, ID_RESULTADOS}) {
        AlAbrirModal([&g, comando](QWidget* w) {
            AnadeVentana(g, "comando " + std::to_string(comando), *w);
            static_cast<CDialog*>(w)->EndDialog(IDCANCEL);
        });
        p.ejecuta(comando);
    }
    AlAbrirModal([&g](QWidget* w) {
        AnadeVentana(g, "mensaje", *w);
        static_cast<CDialog*>(w)->EndDialog(IDOK);
    });
    p.documento()->doc().IrAOperacion({"NINGUNA", "01/01/2000"});
    return g;
}

}  // namespace

TEST(MnemonicosPradel, NoTranslationMakesTwoItemsOfAMenuOrDialogShareAnUnderlinedLetter)
{
    const GruposMnemonicos castellano = recorrePradel('e');
    ASSERT_EQ(castellano.size(), 13u) << "the menu bar, its five menus, two context menus, five dialogs";
    for (const char letra : {'c', 'g', 'v'}) {
        const GruposMnemonicos traducido = recorrePradel(letra);
        EXPECT_EQ(traducido.size(), castellano.size()) << letra;
        EXPECT_EQ(MnemonicosNuevos(castellano, traducido), std::vector<std::string>{}) << letra;
    }
}
