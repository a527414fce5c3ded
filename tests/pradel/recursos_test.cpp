/*
 * Checks the language packs the build leaves under data/pradel against the code that uses them.
 * Each test reads a pack into a key-to-text map and compares it with another pack, with the dialog
 * templates, with the command ids of the menu tree or with the button words of CMensajePradel. The
 * checks on dialog and menu keys read only the 'e' pack; the key comparison between packs is what
 * carries their result over to the other three.
 */
#include <portfolio/ui/cdlgacercacartera.h>
#include <portfolio/ui/cdlgbuscarop.h>
#include <portfolio/ui/cdlgbuscartit.h>
#include <portfolio/ui/cdlgmensaje.h>
#include <portfolio/ui/cdlgresultados.h>
#include <portfolio/ui/comandospradel.h>

#include <portfolio/cajustar.h>
#include <portfolio/cmensajepradel.h>

#include <platform/base/cp1252.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

using namespace pradel;

namespace {

// The language pack as the build leaves it: key -> text (escapes kept).
std::map<std::string, std::string> lee(char letra)
{
    std::map<std::string, std::string> r;
    std::ifstream f(std::string(NV_BINARY_DIR) + "/data/pradel/RPRADEL" + letra + ".lng");
    EXPECT_TRUE(f.good()) << letra;
    std::string linea;
    while (std::getline(f, linea)) {
        if (linea.empty() || linea[0] == '#')
            continue;
        // Only the first tab separates, so a text may hold tabs of its own. A line without a tab
        // is reported and left out, and reading goes on to show the other bad lines too.
        const auto tab = linea.find('\t');
        EXPECT_NE(tab, std::string::npos) << linea;
        if (tab != std::string::npos)
            r[linea.substr(0, tab)] = linea.substr(tab + 1);
    }
    return r;
}

// Walks the menu tree depth first and gathers the ids above zero. Entries whose id is zero or less
// add nothing themselves, but their children are still visited. A command that appears in two
// places counts once, since the ids go into a set.
void comandos(const std::vector<ElementoMenu>& menu, std::set<int>& ids)
{
    for (const ElementoMenu& e : menu) {
        if (e.id > 0)
            ids.insert(e.id);
        comandos(e.hijos, ids);
    }
}

TEST(PaquetesIdioma, EveryLanguageHasTheSameKeysAndNothingLeftToFillIn)
{
    const auto castellano = lee('e');
    ASSERT_FALSE(castellano.empty());
    for (char letra : std::string("ecgv")) {
        const auto paquete = lee(letra);
        std::set<std::string> claves, referencia;
        for (auto& [k, v] : paquete) {
            claves.insert(k);
            // An empty text is accepted only under a "dlg:" key; for other keys it counts as a
            // text still to be written.
            EXPECT_FALSE(v.empty() && k.rfind("dlg:", 0) != 0) << letra << " " << k;
            // The first '@' of a text must be the start of "@orva". A text with no '@' passes
            // because both searches return npos, while an '@' left as a mark gives two different
            // positions.
            EXPECT_EQ(v.find('@'), v.find("@orva")) << letra << " " << k << ": " << v;
        }
        for (auto& [k, v] : castellano)
            referencia.insert(k);
        EXPECT_EQ(claves, referencia) << letra;
    }
}

TEST(PaquetesIdioma, DialogKeysNameControlsOfTheDialogs)
{
    std::map<int, PlantillaDialogo> plantillas;
    for (const PlantillaDialogo& p : {CDlgMensaje::Plantilla(), CDlgBuscarTit::Plantilla(), CDlgBuscarOp::Plantilla(),
                                      CDlgAcercaCartera::Plantilla(), CDlgResultados::Plantilla()})
        plantillas.emplace(p.id, p);
    for (auto& [clave, texto] : lee('e')) {
        if (clave.rfind("dlg:", 0) != 0)
            continue;
        const auto barra = clave.find('/');
        // For "dlg:170/#3" the slash is at 7, so three characters are taken: "170". Without a
        // slash, barra is npos and the count is larger than what remains, so substr takes the rest
        // of the key.
        const int dialogo = std::stoi(clave.substr(4, barra - 4));
        ASSERT_TRUE(plantillas.count(dialogo)) << clave;
        if (barra == std::string::npos)
            continue;
        const PlantillaDialogo& p = plantillas.at(dialogo);
        const std::string control = clave.substr(barra + 1);
        // A control is named either by its id or, when that id is -1 and so cannot tell it apart,
        // by '#' and its position in the template. Inserting or moving a control in a template
        // therefore shifts the '#' keys, and the text comparison below is what notices it.
        if (control[0] == '#') {
            const size_t indice = std::stoul(control.substr(1));
            ASSERT_LT(indice, p.controles.size()) << clave;
            EXPECT_EQ(p.controles[indice].id, -1) << clave;
            // The pack writes a line break as "\n".
            std::string enPantalla = texto;
            for (size_t i = enPantalla.find("\\n"); i != std::string::npos; i = enPantalla.find("\\n", i))
                enPantalla.replace(i, 2, "\n");
            // The template's text goes to Windows-1252 and back before the comparison, so the pack
            // has to match what survives that code page.
            EXPECT_EQ(cp1252::aUtf8(cp1252::desdeUtf8(p.controles[indice].texto)), enPantalla) << clave;
        } else {
            const int id = std::stoi(control);
            bool hay = false;
            for (const ControlDialogo& c : p.controles)
                hay = hay || c.id == id;
            EXPECT_TRUE(hay) << clave;
        }
    }
}

// The texts the dialogs' descriptions give for their controls and captions, in the templates word for
// word.
TEST(PaquetesIdioma, EachDialogTemplateHoldsTheTextsItsDescriptionGives)
{
    struct Texto {
        int dialogo;
        const char* texto;
    };
    const Texto kTextos[] = {
        {100, "Acerca de Pradel"},
        {100, "Pradel"},
        {100, "Cartera de valores: ganancias y p\xC3\xA9rdidas patrimoniales"},
        {100, "noviembre, 1999"},
        {100, "Versi\xC3\xB3n "},
        {100, "Correo de la ORVA"},
        {100, "P\xC3\xA1gina de la ORVA"},
        {100, "&Aceptar"},
        {139, "ERROR"},
        {170, "Resultados"},
        {170, "Ganancias y p\xC3\xA9rdidas con\nperiodo de generaci\xC3\xB3n:"},
        {170, "&Imprimir"},
        {170, "Al &portapapeles"},
        {170, "&Ayuda"},
        {170, "&Exportar a Excel"},
        {170, "&Salir"},
        {179, "Buscar una operacion"},
        {179, "Descripci\xC3\xB3n"},
        {179, "Fecha"},
        {179, "Buscar"},
        {179, "Cancelar"},
        {181, "Buscar un titular"},
        {181, "Titular"},
        {181, "Buscar"},
        {181, "Cancelar"},
    };
    // Captions and control texts of a dialog share one set, so the search does not tell which of
    // the two held a text. A text in a template that the table lacks is not reported.
    std::map<int, std::set<std::string>> textos;
    for (const PlantillaDialogo& p : {CDlgMensaje::Plantilla(), CDlgBuscarTit::Plantilla(), CDlgBuscarOp::Plantilla(),
                                      CDlgAcercaCartera::Plantilla(), CDlgResultados::Plantilla()}) {
        textos[p.id].insert(p.titulo);
        for (const ControlDialogo& c : p.controles)
            textos[p.id].insert(c.texto);
    }
    for (const Texto& t : kTextos)
        EXPECT_TRUE(textos[t.dialogo].count(t.texto)) << t.dialogo << " lacks: " << t.texto;
}

TEST(PaquetesIdioma, MenuKeysAreTheCommandsOfMenu128)
{
    std::set<int> menu;
    comandos(Menu128(), menu);
    const auto castellano = lee('e');
    for (int id : menu)
        EXPECT_TRUE(castellano.count("menu:" + std::to_string(id))) << id;
    for (auto& [clave, texto] : castellano) {
        // Keys with a slash name positions, not commands, and must be skipped: stoi would stop at
        // the slash and read "128/0" as command 128.
        if (clave.rfind("menu:", 0) != 0 || clave.find('/') != std::string::npos)
            continue;
        EXPECT_TRUE(menu.count(std::stoi(clave.substr(5)))) << clave;
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(castellano.count("menu:128/" + std::to_string(i))) << i;
}

TEST(PaquetesIdioma, ButtonLabelsAreTheWordsTheMessagesAreMatchedAgainst)
{
    // Each pair joins a string key of the pack with the bit that EtiquetaBoton takes for the same
    // button.
    const std::pair<int, int> botones[] = {{101, 1}, {103, 2}, {105, 4}, {108, 8}, {110, 16}, {111, 32}};
    for (char letra : std::string("ecgv")) {
        const auto paquete = lee(letra);
        for (auto [cadena, bit] : botones) {
            // The label is brought to Windows-1252 first and both words are then put in capitals
            // by the same CAjustar, so a difference of case alone does not fail.
            std::string etiqueta = cp1252::desdeUtf8(paquete.at(std::to_string(cadena)));
            std::string palabra = CMensajePradel::EtiquetaBoton(letra, bit);
            CAjustar a;
            a.Mayusculas(etiqueta);
            a.Mayusculas(palabra);
            EXPECT_EQ(etiqueta, palabra) << letra << " " << cadena;
        }
    }
}

}  // namespace
