#pragma once

#include <platform/ui/elementomenu.h>

#include <vector>

namespace pradel {

// Commands of pradel's menus, tool bar and context menus (the class library's own numbers come
// from platform/ui/constantes.h; pradel gives three of them its own meaning).
constexpr int ID_NUEVO_TITULAR = 57600;
constexpr int ID_BORRAR_TITULAR = 57601;
constexpr int ID_BORRAR_OPERACION = 57603;
constexpr int ID_RESULTADOS = 32774;
constexpr int ID_ACTUALIZAR_TITULARES = 32777;
constexpr int ID_AYUDA_PRADEL = 32778;
constexpr int ID_IDIOMA_CASTELLANO = 32779;
constexpr int ID_IDIOMA_CATALAN = 32780;
constexpr int ID_IDIOMA_GALLEGO = 32781;
constexpr int ID_IDIOMA_VALENCIANO = 32782;
constexpr int ID_IR_A_TITULAR = 32783;
constexpr int ID_IR_A_OPERACION = 32784;
constexpr int ID_CAMBIAR_NOMBRE = 32787;
constexpr int ID_SELECCIONAR = 32789;
constexpr int ID_EXPANDIR = 32791;
constexpr int ID_CONTRAER = 32792;
constexpr int ID_BORRAR_TITULAR_MENU = 32794;
constexpr int ID_ORDENAR_TITULARES = 32795;
constexpr int ID_REORGANIZAR = 32796;

// Topics of the help file, by context number. The columns of the operations grid open the topic
// their field definition names (INDICEAYUD); the results dialog's is the one its Help button opens.
constexpr int AYUDA_CONTENIDO = 1;
constexpr int AYUDA_TITULARES = 2;
constexpr int AYUDA_OPERACIONES = 3;
constexpr int AYUDA_CODIGOS = 4;
constexpr int AYUDA_CALCULO = 5;
constexpr int AYUDA_RESULTADOS = 10;
constexpr int AYUDA_BUSCAR_TITULAR = 11;
constexpr int AYUDA_BUSCAR_OPERACION = 12;
constexpr int AYUDA_ACERCA_DE = 13;
constexpr int AYUDA_MENSAJES = 14;

// Status-bar pane of the operation counter, sized by string 124.
constexpr int ID_INDICADOR_OPERACION = 124;

// Strings.
constexpr int IDS_BORRAR_TITULAR = 119;
constexpr int IDS_CONTADOR_OPERACION = 125;
constexpr int IDS_SIN_TITULAR = 126;
constexpr int IDS_TITULO_OPERACIONES = 127;
constexpr int IDS_PLANTILLA = 128;
constexpr int IDS_TITULO_MARCO = 57344;
constexpr int IDS_NUEVO_TITULAR = 61447;
constexpr int IDS_ENLACE_CORREO = 61448;
constexpr int IDS_ENLACE_WEB = 61449;
constexpr int IDS_RAIZ_TITULARES = 61450;

// Images: the program's icon, the tree's images and the logos of the about box.
constexpr int IDR_MAINFRAME = 128;
constexpr int IDI_RAIZ = 143;
constexpr int IDI_RAIZ_ABIERTA = 144;
constexpr int IDI_TITULAR = 152;
constexpr int IDI_TITULAR_SELECCIONADO = 153;
constexpr int IDI_LIBRE = 164;
constexpr int IDI_EN_USO = 165;
constexpr int IDB_LOGO = 195;
constexpr int IDB_LOGO1 = 196;
// Tool bar images are registered under this base plus the command.
constexpr int BASE_IMAGEN_COMANDO_PRADEL = 200000;

// Timer 1 of the main frame reloads the holder list every ten minutes.
constexpr int TEMPORIZADOR_TITULARES = 1;
constexpr int MS_TEMPORIZADOR_TITULARES = 600000;

// Menu 128, its accelerators, tool bar 128 and the status-bar panes.
std::vector<ElementoMenu> Menu128();
std::vector<Acelerador> Aceleradores128();
std::vector<int> BarraHerramientas128();
std::vector<int> Indicadores();

}  // namespace pradel
