#pragma once

#include <platform/ui/elementomenu.h>

#include <vector>

/// Menu 126: shown while an income-tax declaration is open.
std::vector<ElementoMenu> Menu126();
/// Menu 133: shown while a wealth-tax declaration is open.
std::vector<ElementoMenu> Menu133();
/// The menu of template `recurso` (126 or 133); empty for any other number.
std::vector<ElementoMenu> MenuDeclaracion(int recurso);
