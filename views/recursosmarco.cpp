#include <views/recursosmarco.h>

#include <platform/ui/constantes.h>

std::vector<ElementoMenu> Menu118()
{
    using E = ElementoMenu;
    return {
        E::Submenu("menu:118/0", "&Archivo",
                   {E::Comando(ID_FILE_NEW, "&Nueva Declaraci\xC3\xB3n\tCtrl+N"),
                    E::Comando(ID_FILE_OPEN, "&Abrir...\tCtrl+A"), E::Comando(2039, "I&mportar", true),
                    E::Comando(2046, "&Exportar", true), E::Separador(),
                    E::Comando(ID_FILE_PRINT_SETUP, "Con&figurar impresora..."), E::Separador(),
                    E::Comando(ID_APP_EXIT, "&Salir")}),
        E::Submenu("menu:118/1", "&Herramientas", {E::Comando(2031, "&Reorganizar Datos")}),
        E::Submenu("menu:118/2", "&Ver",
                   {E::Comando(ID_VIEW_TOOLBAR, "Barra de &herramientas"),
                    E::Comando(ID_VIEW_STATUS_BAR, "Barra de &estado"), E::Separador(),
                    E::Submenu("menu:118/2/4", "&Idioma",
                               {E::Comando(2055, "&Castellano"), E::Comando(2056, "Cata&l\xC3\xA1n"),
                                E::Comando(2057, "&Gallego"), E::Comando(2058, "&Valencia")})}),
        E::Submenu("menu:118/3", "Ay&uda",
                   {E::Comando(ID_HELP_FINDER, "Temas de &ayuda"), E::Separador(),
                    E::Comando(ID_APP_ABOUT, "&Acerca de Nelvar...")}),
    };
}

std::vector<Acelerador> Aceleradores118()
{
    return {{"Ctrl+A", 57601},    {"Ctrl+C", 57634},
            {"Ctrl+G", 57603},    {"Ctrl+I", 2026},
            {"Ctrl+N", 57600},    {"Ctrl+P", 57607},
            {"Ctrl+V", 57637},    {"Alt+Backspace", 57643},
            {"Shift+Del", 57635}, {"F5", 2020},
            {"F6", 57680},        {"Shift+F6", 57681},
            {"Ctrl+Ins", 57634},  {"Shift+Ins", 57637},
            {"Ctrl+X", 57635},    {"Ctrl+Z", 57643},
            {"F1", ID_HELP},      {"Shift+F1", ID_CONTEXT_HELP}};
}

std::vector<int> BarraHerramientas118()
{
    return {57665, 0, 57600, 57601, 57603, 0,    57635, 57634, 57637, 0,     57607, 0, 2027, 2030, 2029, 2028, 0,
            134,   0, 2022,  2024,  0,     2020, 0,     57612, 0,     57664, 57669, 0, 2039, 2046, 2042, 2067, 2068};
}

std::vector<int> BarraHerramientas963() { return {2019, 2021, 2023, 2025}; }

std::vector<int> Indicadores() { return {0, 77, 209, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}; }
