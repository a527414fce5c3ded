/*
 * Supplies the main window's menu, keyboard accelerators, tool bar and status-bar panes as plain
 * data, built afresh on each call. The four functions share no state and run no command; they only
 * tie captions and key sequences to command numbers. The same number links a menu entry, its key
 * and its button, so a change to one command may touch several of the lists.
 */
#include <portfolio/ui/comandospradel.h>

#include <platform/ui/constantes.h>

namespace pradel {

std::vector<ElementoMenu> Menu128()
{
    using E = ElementoMenu;
    // The captions are UTF-8, with accented letters written as byte escapes. A key named after
    // '\t' is part of the caption; the keys themselves are listed in Aceleradores128, so both must
    // agree.
    return {
        E::Submenu("menu:128/0", "&Archivo",
                   {E::Comando(ID_NUEVO_TITULAR, "&Nuevo titular\tCtrl+N"),
                    E::Comando(ID_BORRAR_TITULAR, "&Borrar titular"), E::Comando(ID_RESULTADOS, "&Resultados\tF9"),
                    E::Separador(), E::Comando(ID_BORRAR_OPERACION, "B&orrar operaci\xC3\xB3n"), E::Separador(),
                    E::Comando(ID_APP_EXIT, "&Salir")}),
        E::Submenu(
            "menu:128/1", "&Ver",
            {E::Comando(ID_VIEW_TOOLBAR, "Barra de &herramientas"), E::Comando(ID_VIEW_STATUS_BAR, "Barra de &estado"),
             E::Separador(), E::Comando(ID_IR_A_TITULAR, "Ir a titular ...\tCtrl+T"),
             E::Comando(ID_IR_A_OPERACION, "Ir a operaci\xC3\xB3n ...\tCtrl+P")}),
        E::Submenu("menu:128/2", "Idioma",
                   {E::Comando(ID_IDIOMA_CASTELLANO, "Castellano"), E::Comando(ID_IDIOMA_CATALAN, "Catal\xC3\xA1n"),
                    E::Comando(ID_IDIOMA_GALLEGO, "Gallego"), E::Comando(ID_IDIOMA_VALENCIANO, "Valenciano")}),
        E::Submenu("menu:128/3", "&Herramientas",
                   {E::Comando(ID_REORGANIZAR, "&Reorganizar datos"),
                    E::Comando(ID_ACTUALIZAR_TITULARES, "&Actualizar titulares")}),
        E::Submenu("menu:128/4", "Ay&uda",
                   {E::Comando(ID_AYUDA_PRADEL, "&Pradel"), E::Comando(ID_APP_ABOUT, "&Acerca de Pradel...")}),
    };
}

std::vector<Acelerador> Aceleradores128()
{
    // ID_EDIT_PASTE, ID_NEXT_PANE and ID_PREV_PANE have no entry in Menu128.
    return {{"Ctrl+N", ID_NUEVO_TITULAR}, {"Ctrl+P", ID_IR_A_OPERACION}, {"Ctrl+T", ID_IR_A_TITULAR},
            {"Ctrl+V", ID_EDIT_PASTE},    {"F6", ID_NEXT_PANE},          {"Shift+F6", ID_PREV_PANE},
            {"F9", ID_RESULTADOS}};
}

std::vector<int> BarraHerramientas128()
{
    return {ID_NUEVO_TITULAR, ID_BORRAR_TITULAR, ID_BORRAR_OPERACION, 0, ID_RESULTADOS, 0, ID_ACTUALIZAR_TITULARES};
}

std::vector<int> Indicadores()
{
    return {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL, ID_INDICADOR_OPERACION};
}

}  // namespace pradel
