/*
 * Builds the menu bar of an open declaration as plain data: a vector of six submenus whose entries
 * pair a command identifier with a UTF-8 label. One helper per submenu makes its element, `menu`
 * puts them in bar order, and `MenuDeclaracion` picks the variant by its number. Both variants
 * share the helpers, and the flag `renta` adds entries in two of them. Nothing is kept between
 * calls, so each call builds a new tree.
 */
#include <shell/menusdeclaracion.h>

#include <views/comandos.h>

namespace {

using E = ElementoMenu;

E archivo(int menu)
{
    // The submenu key joins the menu number and the position in the bar, so menu 126 gives
    // "menu:126/0" here and "menu:126/5" for the last one. In the labels `&` marks the access key
    // and the text after the tab is the shortcut shown; no key is bound here.
    const std::string base = "menu:" + std::to_string(menu) + "/0";
    return E::Submenu(
        base, "&Archivo",
        {E::Comando(ID_FILE_NEW, "&Nueva Declaraci\xC3\xB3n\tCtrl+N"), E::Comando(ID_FILE_OPEN, "&Abrir...\tCtrl+A"),
         E::Comando(ID_FILE_CLOSE, "&Cerrar"), E::Comando(ID_FILE_SAVE, "&Guardar\tCtrl+G"), E::Separador(),
         E::Comando(ID_IMPORTAR, "I&mportar"), E::Comando(ID_EXPORTAR, "&Exportar"), E::Separador(),
         E::Comando(ID_FILE_PRINT, "&Imprimir...\tCtrl+P"), E::Comando(ID_FILE_PRINT_SETUP, "Con&figurar impresora..."),
         E::Comando(ID_FILE_PRINT_PREVIEW, "&Presentaci\xC3\xB3n borrador"),
         E::Comando(ID_PRESENTACION_TELEMATICA, "Presentaci\xC3\xB3n &Telem\xC3\xA1tica"), E::Separador(),
         E::Comando(ID_APP_EXIT, "&Salir")});
}

E edicion(int menu)
{
    return E::Submenu(
        "menu:" + std::to_string(menu) + "/1", "&Edici\xC3\xB3n",
        {E::Comando(ID_EDIT_UNDO, "&Deshacer\tCtrl+Z"), E::Separador(), E::Comando(ID_EDIT_CUT, "Cor&tar\tCtrl+X"),
         E::Comando(ID_EDIT_COPY, "&Copiar\tCtrl+C"), E::Comando(ID_EDIT_PASTE, "&Pegar\tCtrl+V")});
}

E declaracion(int menu, bool renta)
{
    // A named vector instead of a braced argument, because entries may still be appended before it
    // is moved into the submenu.
    std::vector<E> hijos = {E::Comando(ID_PAGINA_PRIMERA, "P\xC3\xA1gina &1"),
                            E::Comando(ID_PAGINA_ANTERIOR, "&Anterior"),
                            E::Comando(ID_PAGINA_SIGUIENTE, "&Siguiente"),
                            E::Comando(ID_PAGINA_ULTIMA, "&Ultima P\xC3\xA1gina"),
                            E::Comando(ID_DIALOGO_IR_A_PAGINA, "&Ir a p\xC3\xA1gina...\tCtrl+I"),
                            E::Separador(),
                            E::Comando(ID_ESTADO_DECLARACION, "&Estado de la Declaraci\xC3\xB3n")};
    // Appended at the end, so the seven common entries keep their places: nine entries in menu
    // 126, seven in menu 133.
    if (renta) {
        hijos.push_back(E::Comando(ID_DATOS_FAMILIARES, "&Datos personales y familiares"));
        hijos.push_back(E::Comando(ID_RESUMEN_RESULTADOS, "Resumen de resultados"));
    }
    return E::Submenu("menu:" + std::to_string(menu) + "/2", "&Declaraci\xC3\xB3n", std::move(hijos));
}

E herramientas(int menu)
{
    return E::Submenu(
        "menu:" + std::to_string(menu) + "/3", "&Herramientas",
        {E::Comando(ID_CALCULADORA, "&Calculadora\tF5"), E::Comando(ID_REORGANIZAR, "&Reorganizar Datos")});
}

E ver(int menu, bool renta)
{
    const std::string base = "menu:" + std::to_string(menu) + "/4";
    std::vector<E> hijos = {E::Comando(ID_VIEW_TOOLBAR, "Barra de &herramientas"),
                            E::Comando(ID_VIEW_STATUS_BAR, "Barra de &estado"),
                            E::Comando(ID_APARTADOS, "&Apartados de la Declaraci\xC3\xB3n"),
                            E::Separador(),
                            E::Comando(ID_ZOOM_ACERCAR, "Zoom &acercar"),
                            E::Comando(ID_ZOOM_ALEJAR, "Zoom a&lejar")};
    // The separator belongs to the optional block; outside it, menu 133 would show two separators
    // in a row.
    if (renta) {
        hijos.push_back(E::Separador());
        hijos.push_back(E::Comando(ID_UNIDAD_FAMILIAR, "&Unidad Familiar"));
        hijos.push_back(E::Comando(ID_DECLARANTE, "&Declarante"));
        hijos.push_back(E::Comando(ID_CONYUGE, "&C\xC3\xB3nyuge"));
        hijos.push_back(E::Comando(ID_HIJO1, "Hijo &1"));
        hijos.push_back(E::Comando(ID_HIJO2, "Hijo &2"));
    }
    // Added after the optional block so that the language submenu comes last in both variants.
    hijos.push_back(E::Separador());
    // The nested submenu extends its parent's key with a word, not a position
    // ("menu:126/4/idioma"), so the key stays the same whether or not the entries above it are
    // present.
    hijos.push_back(
        E::Submenu(base + "/idioma", "&Idioma",
                   {E::Comando(ID_IDIOMA_CASTELLANO, "&Castellano"), E::Comando(ID_IDIOMA_CATALAN, "Cata&l\xC3\xA1n"),
                    E::Comando(ID_IDIOMA_GALLEGO, "&Gallego"), E::Comando(ID_IDIOMA_VALENCIANO, "&Valencia")}));
    return E::Submenu(base, "&Ver", std::move(hijos));
}

E ayuda(int menu)
{
    return E::Submenu("menu:" + std::to_string(menu) + "/5", "Ay&uda",
                      {E::Comando(ID_HELP_FINDER, "Temas de &ayuda"), E::Separador(),
                       E::Comando(ID_APP_ABOUT, "&Acerca de Nelvar...")});
}

std::vector<E> menu(int numero, bool renta)
{
    // This order must agree with the number each helper writes into its key, 0 for `archivo` up to
    // 5 for `ayuda`. Moving a submenu means changing both places.
    return {archivo(numero),      edicion(numero),    declaracion(numero, renta),
            herramientas(numero), ver(numero, renta), ayuda(numero)};
}

}  // namespace

std::vector<ElementoMenu> Menu126() { return menu(126, true); }

std::vector<ElementoMenu> Menu133() { return menu(133, false); }

std::vector<ElementoMenu> MenuDeclaracion(int recurso)
{
    if (recurso == 126)
        return Menu126();
    if (recurso == 133)
        return Menu133();
    return {};
}
