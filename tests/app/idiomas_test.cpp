// The interface languages as an installation ships them: the first start's profile, the switch
// that re-labels every window (the index included) and Qt's own buttons.
#include "programaprueba.h"

#include <core/ccontexto.h>
#include <platform/base/perfil.h>
#include <platform/ui/cgridctrl.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cdlgintroduccion.h>
#include <shell/crentaapp.h>
#include <views/cmainframe.h>
#include <views/comandos.h>

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

constexpr int kIdiomas[] = {ID_IDIOMA_CASTELLANO, ID_IDIOMA_CATALAN, ID_IDIOMA_GALLEGO, ID_IDIOMA_VALENCIANO};

std::string textoBoton(QDialogButtonBox::StandardButton boton)
{
    QDialogButtonBox caja(boton);
    return caja.button(boton)->text().toStdString();
}

}  // namespace

TEST(Idiomas, TheFirstStartWritesTheShippedLanguagesAndAProfileWithoutTheKeyKeepsCastellanoAlone)
{
    struct Caso {
        const char* que;
        std::string perfil;
        std::string idioDisp;
        bool habilitados[4];
    };
    const Caso casos[] = {
        {"first start: no settings file", "", "1111", {true, true, true, true}},
        {"a profile without the key", "[Inicio]\nIntroduccion=FALSE\n", "1000", {true, false, false, false}},
        {"a profile that names two",
         "[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1010\n",
         "1010",
         {true, false, true, false}},
    };
    for (const Caso& c : casos) {
        ProgramaPrueba programa(c.perfil);
        programa.CuandoModal<CDlgIntroduccion>([](CDlgIntroduccion& d) { d.EndDialog(1); });

        ASSERT_TRUE(programa.Arranca()) << c.que;

        EXPECT_EQ(programa.app().contexto().IdioDisp, c.idioDisp) << c.que;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(programa.Habilitado(kIdiomas[i]), c.habilitados[i]) << c.que << " " << kIdiomas[i];
    }
}

TEST(Idiomas, ASwitchReLabelsTheIndexAndTheMenus)
{
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1111\n");
    ASSERT_TRUE(programa.Arranca());
    std::string titulo, cabecera, seleccionar, ver;
    programa.CuandoModal<CDlgIndiceDeclaraciones>([&](CDlgIndiceDeclaraciones& indice) {
        titulo = indice.windowTitle().toStdString();
        cabecera = indice.grid()->GetItemText(0, 1);
        seleccionar = indice.GetDlgItemText(1);
        ver = dynamic_cast<QGroupBox*>(indice.GetDlgItem(1355))->title().toStdString();
        indice.EndDialog(2);
    });

    EXPECT_TRUE(programa.Ejecuta(ID_IDIOMA_CATALAN));
    EXPECT_TRUE(programa.Ejecuta(ID_FILE_OPEN));

    EXPECT_EQ(programa.app().contexto().IdiomaV, "c");
    EXPECT_TRUE(programa.Marcado(ID_IDIOMA_CATALAN));
    EXPECT_EQ(titulo, "\xC3\x8Dndex de declaracions ");
    EXPECT_EQ(cabecera, "Declaracions");
    EXPECT_EQ(seleccionar, "&Selecciona");
    EXPECT_EQ(ver, "Mostra ");
    EXPECT_EQ(programa.marco()->menuBar()->actions().front()->text().toStdString(), "&Fitxer");
}

TEST(Idiomas, QtsOwnButtonsSpeakTheInterfaceLanguage)
{
    struct Caso {
        int comando;
        const char* cancelar;
        const char* aceptar;
    };
    // Galician has no Qt translation of its own: Castellano serves; Valencian reads Catalan.
    const Caso casos[] = {
        {ID_IDIOMA_CATALAN, "Cancel\xC2\xB7la", "D'acord"},
        {ID_IDIOMA_GALLEGO, "Cancelar", "Aceptar"},
        {ID_IDIOMA_VALENCIANO, "Cancel\xC2\xB7la", "D'acord"},
        {ID_IDIOMA_CASTELLANO, "Cancelar", "Aceptar"},
    };
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1111\n");
    ASSERT_TRUE(programa.Arranca());
    EXPECT_EQ(textoBoton(QDialogButtonBox::Cancel), "Cancelar") << "the start in Castellano";
    for (const Caso& c : casos) {
        EXPECT_TRUE(programa.Ejecuta(c.comando)) << c.comando;
        EXPECT_EQ(textoBoton(QDialogButtonBox::Cancel), c.cancelar) << c.comando;
        EXPECT_EQ(textoBoton(QDialogButtonBox::Ok), c.aceptar) << c.comando;
    }
}
