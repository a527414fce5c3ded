/*
 * Builds the frame's menu, accelerators, tool bars and status indicators as plain lists. Commands
 * are given by number, so the same constant in a menu, a key and a button stands for one command.
 * Every call returns a new list, and the order of the entries is the order of the items.
 */
#include <views/recursosmarco.h>

#include <views/comandos.h>

// The key after the tab in a label is only text; the key itself is assigned in Aceleradores118, so
// the two change together, as with Ctrl+N and Ctrl+A.
std::vector<ElementoMenu> Menu118()
{
    using E = ElementoMenu;
    // Accented letters are written as UTF-8 bytes. A hex escape swallows every hex digit after it,
    // so a letter from a to f must not follow one directly in the same literal.
    return {
        E::Submenu("menu:118/0", "&Archivo",
                   {E::Comando(ID_FILE_NEW, "&Nueva Declaraci\xC3\xB3n\tCtrl+N"),
                    E::Comando(ID_FILE_OPEN, "&Abrir...\tCtrl+A"), E::Comando(ID_IMPORTAR, "I&mportar", true),
                    E::Comando(ID_EXPORTAR, "&Exportar", true), E::Separador(),
                    E::Comando(ID_FILE_PRINT_SETUP, "Con&figurar impresora..."), E::Separador(),
                    E::Comando(ID_APP_EXIT, "&Salir")}),
        E::Submenu("menu:118/1", "&Herramientas", {E::Comando(ID_REORGANIZAR, "&Reorganizar Datos")}),
        E::Submenu(
            "menu:118/2", "&Ver",
            {E::Comando(ID_VIEW_TOOLBAR, "Barra de &herramientas"), E::Comando(ID_VIEW_STATUS_BAR, "Barra de &estado"),
             E::Separador(),
             E::Submenu(
                 "menu:118/2/4", "&Idioma",
                 {E::Comando(ID_IDIOMA_CASTELLANO, "&Castellano"), E::Comando(ID_IDIOMA_CATALAN, "Cata&l\xC3\xA1n"),
                  E::Comando(ID_IDIOMA_GALLEGO, "&Gallego"), E::Comando(ID_IDIOMA_VALENCIANO, "&Valencia")})}),
        E::Submenu("menu:118/3", "Ay&uda",
                   {E::Comando(ID_HELP_FINDER, "Temas de &ayuda"), E::Separador(),
                    E::Comando(ID_APP_ABOUT, "&Acerca de Nelvar...")}),
    };
}

std::vector<Acelerador> Aceleradores118()
{
    // Each key appears once, while a command may have several: copy answers to Ctrl+C and
    // Ctrl+Ins, undo to Ctrl+Z and Alt+Backspace.
    return {{"Ctrl+A", ID_FILE_OPEN},
            {"Ctrl+C", ID_EDIT_COPY},
            {"Ctrl+G", ID_FILE_SAVE},
            {"Ctrl+I", ID_DIALOGO_IR_A_PAGINA},
            {"Ctrl+N", ID_FILE_NEW},
            {"Ctrl+P", ID_FILE_PRINT},
            {"Ctrl+V", ID_EDIT_PASTE},
            {"Alt+Backspace", ID_EDIT_UNDO},
            {"Shift+Del", ID_EDIT_CUT},
            {"F5", ID_CALCULADORA},
            {"F6", ID_NEXT_PANE},
            {"Shift+F6", ID_PREV_PANE},
            {"Ctrl+Ins", ID_EDIT_COPY},
            {"Shift+Ins", ID_EDIT_PASTE},
            {"Ctrl+X", ID_EDIT_CUT},
            {"Ctrl+Z", ID_EDIT_UNDO},
            {"F1", ID_HELP},
            {"Shift+F1", ID_CONTEXT_HELP}};
}

std::vector<int> BarraHerramientas118()
{
    // Separators take up positions too: ID_FILE_NEW is the second button but sits at index 2.
    return {ID_APP_EXIT,
            0,
            ID_FILE_NEW,
            ID_FILE_OPEN,
            ID_FILE_SAVE,
            0,
            ID_EDIT_CUT,
            ID_EDIT_COPY,
            ID_EDIT_PASTE,
            0,
            ID_FILE_PRINT,
            0,
            ID_PAGINA_PRIMERA,
            ID_PAGINA_ANTERIOR,
            ID_PAGINA_SIGUIENTE,
            ID_PAGINA_ULTIMA,
            0,
            ID_APARTADOS,
            0,
            ID_ZOOM_ACERCAR,
            ID_ZOOM_ALEJAR,
            0,
            ID_CALCULADORA,
            0,
            ID_PRESENTACION_TELEMATICA,
            0,
            ID_APP_ABOUT,
            ID_CONTEXT_HELP,
            0,
            ID_IMPORTAR,
            ID_EXPORTAR,
            ID_ESTADO_DECLARACION,
            ID_DATOS_FAMILIARES,
            ID_RESUMEN_RESULTADOS};
}

std::vector<int> BarraHerramientas963() { return {ID_BARRA963_1, ID_BARRA963_2, ID_BARRA963_3, ID_BARRA963_4}; }

// Position matters: 77 and 209 are panes 1 and 2, the ones the frame empties and refreshes by
// number, so an entry put before them would shift both.
std::vector<int> Indicadores() { return {0, 77, 209, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}; }
