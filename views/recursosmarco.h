#pragma once

#include <platform/ui/elementomenu.h>

#include <vector>

/// Menu 118: the frame's own menu, shown while no declaration is open.
std::vector<ElementoMenu> Menu118();
/// Accelerator table 118.
std::vector<Acelerador> Aceleradores118();
/// Tool bar 118 (buttons by command, 0 a separator) and tool bar 963.
std::vector<int> BarraHerramientas118();
std::vector<int> BarraHerramientas963();
/// Indicators of the status bar: the message pane, persons, mode, Caps/Num/Scroll Lock.
std::vector<int> Indicadores();
