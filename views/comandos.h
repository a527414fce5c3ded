#pragma once

#include <platform/ui/constantes.h>

// Commands of the main program: menus, tool bars, accelerators and the routes between the
// windows, the documents and the application. The class library's own are in constantes.h.

constexpr int ID_APARTADOS = 134;
// Tool bar 963 (its images join the menus').
constexpr int ID_BARRA963_1 = 2019;
constexpr int ID_BARRA963_2 = 2021;
constexpr int ID_BARRA963_3 = 2023;
constexpr int ID_BARRA963_4 = 2025;
constexpr int ID_CALCULADORA = 2020;
constexpr int ID_ZOOM_ACERCAR = 2022;
constexpr int ID_ZOOM_ALEJAR = 2024;
/// The go-to-page dialog (accelerator Ctrl+I), and the page it chose.
constexpr int ID_DIALOGO_IR_A_PAGINA = 2026;
constexpr int ID_PAGINA_ELEGIDA = 2033;
constexpr int ID_PAGINA_PRIMERA = 2027;
constexpr int ID_PAGINA_ULTIMA = 2028;
constexpr int ID_PAGINA_SIGUIENTE = 2029;
constexpr int ID_PAGINA_ANTERIOR = 2030;
constexpr int ID_REORGANIZAR = 2031;
constexpr int ID_IMPORTAR = 2039;
constexpr int ID_ESTADO_DECLARACION = 2042;
/// The menu item of the go-to-page dialog.
constexpr int ID_IR_A_PAGINA = 2044;
constexpr int ID_EXPORTAR = 2046;
constexpr int ID_IDIOMA_CASTELLANO = 2055;
constexpr int ID_IDIOMA_CATALAN = 2056;
constexpr int ID_IDIOMA_GALLEGO = 2057;
constexpr int ID_IDIOMA_VALENCIANO = 2058;
constexpr int ID_MODELO_D100 = 2060;
// Person views of an income-tax declaration.
constexpr int ID_UNIDAD_FAMILIAR = 2061;
constexpr int ID_DECLARANTE = 2062;
constexpr int ID_CONYUGE = 2063;
constexpr int ID_HIJO1 = 2064;
constexpr int ID_HIJO2 = 2065;
constexpr int ID_DATOS_FAMILIARES = 2067;
constexpr int ID_RESUMEN_RESULTADOS = 2068;
constexpr int ID_FILE_PRINT_DIRECT = 57608;
constexpr int ID_PRESENTACION_TELEMATICA = 57612;
