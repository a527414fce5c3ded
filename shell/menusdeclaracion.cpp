#include <shell/menusdeclaracion.h>

#include <platform/ui/constantes.h>

namespace {

using E = ElementoMenu;

E archivo(int menu)
{
    const std::string base = "menu:" + std::to_string(menu) + "/0";
    return E::Submenu(base, "&Archivo",
                      {E::Comando(ID_FILE_NEW, "&Nueva Declaraci\xC3\xB3n\tCtrl+N"),
                       E::Comando(ID_FILE_OPEN, "&Abrir...\tCtrl+A"), E::Comando(ID_FILE_CLOSE, "&Cerrar"),
                       E::Comando(ID_FILE_SAVE, "&Guardar\tCtrl+G"), E::Separador(),
                       E::Comando(2039, "I&mportar"), E::Comando(2046, "&Exportar"), E::Separador(),
                       E::Comando(ID_FILE_PRINT, "&Imprimir...\tCtrl+P"),
                       E::Comando(ID_FILE_PRINT_SETUP, "Con&figurar impresora..."),
                       E::Comando(57612, "Presentaci\xC3\xB3n &Telem\xC3\xA1tica"), E::Separador(),
                       E::Comando(ID_APP_EXIT, "&Salir")});
}

E edicion(int menu)
{
    return E::Submenu("menu:" + std::to_string(menu) + "/1", "&Edici\xC3\xB3n",
                      {E::Comando(ID_EDIT_UNDO, "&Deshacer\tCtrl+Z"), E::Separador(),
                       E::Comando(ID_EDIT_CUT, "Cor&tar\tCtrl+X"), E::Comando(ID_EDIT_COPY, "&Copiar\tCtrl+C"),
                       E::Comando(ID_EDIT_PASTE, "&Pegar\tCtrl+V")});
}

E declaracion(int menu, bool renta)
{
    std::vector<E> hijos = {E::Comando(2027, "P\xC3\xA1gina &1"), E::Comando(2030, "&Anterior"),
                            E::Comando(2029, "&Siguiente"), E::Comando(2028, "&Ultima P\xC3\xA1gina"),
                            E::Comando(2044, "&Ir a p\xC3\xA1gina... \tCtrl+I"), E::Separador(),
                            E::Comando(2042, "&Estado de la Declaraci\xC3\xB3n")};
    if (renta) {
        hijos.push_back(E::Comando(2067, "&Datos personales y familiares"));
        hijos.push_back(E::Comando(2068, "Resumen de resultados"));
    }
    return E::Submenu("menu:" + std::to_string(menu) + "/2", "&Declaraci\xC3\xB3n", std::move(hijos));
}

E herramientas(int menu)
{
    return E::Submenu("menu:" + std::to_string(menu) + "/3", "&Herramientas",
                      {E::Comando(2020, "&Calculadora\tF5"), E::Comando(2031, "&Reorganizar Datos")});
}

E ver(int menu, bool renta)
{
    const std::string base = "menu:" + std::to_string(menu) + "/4";
    std::vector<E> hijos = {E::Comando(ID_VIEW_TOOLBAR, "Barra de &herramientas"),
                            E::Comando(ID_VIEW_STATUS_BAR, "Barra de &estado"),
                            E::Comando(134, "&Apartados de la Declaraci\xC3\xB3n"), E::Separador(),
                            E::Comando(2022, "Zoom &acercar"), E::Comando(2024, "Zoom a&lejar")};
    if (renta) {
        hijos.push_back(E::Separador());
        hijos.push_back(E::Comando(2061, "&Unidad Familiar"));
        hijos.push_back(E::Comando(2062, "&Declarante"));
        hijos.push_back(E::Comando(2063, "&C\xC3\xB3nyuge"));
        hijos.push_back(E::Comando(2064, "Hijo &1"));
        hijos.push_back(E::Comando(2065, "Hijo &2"));
    }
    hijos.push_back(E::Separador());
    hijos.push_back(E::Submenu(base + "/idioma", "&Idioma",
                               {E::Comando(2055, "&Castellano"), E::Comando(2056, "Cata&l\xC3\xA1n"),
                                E::Comando(2057, "&Gallego"), E::Comando(2058, "&Valencia")}));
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
    return {archivo(numero), edicion(numero), declaracion(numero, renta), herramientas(numero), ver(numero, renta),
            ayuda(numero)};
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
