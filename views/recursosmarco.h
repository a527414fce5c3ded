#pragma once

#include <platform/ui/elementomenu.h>

#include <vector>

/// Tool bar images are registered under this base plus the command id.
constexpr int BASE_IMAGEN_COMANDO = 100000;
/// Image i of the caption-button strip (bitmap 123) and of the tree images (bitmap 130).
constexpr int BASE_IMAGEN_BOTONES_BARRA = 12300;
constexpr int BASE_IMAGEN_ARBOL = 13000;

/// Menu 118: the frame's own menu, shown while no declaration is open.
std::vector<ElementoMenu> Menu118();
/// Accelerator table 118.
std::vector<Acelerador> Aceleradores118();
/// Tool bar 118 (buttons by command, 0 a separator) and tool bar 963.
std::vector<int> BarraHerramientas118();
std::vector<int> BarraHerramientas963();
/// Indicators of the status bar: the message pane, persons, mode, Caps/Num/Scroll Lock.
std::vector<int> Indicadores();
