#pragma once

#include <dialogs/base/definiciondialogo.h>

/// Children born or adopted in 2000 (282: third or later child; 286 and 299: by order, 299 with
/// the multiple-birth mark) and disabled persons of a regional deduction (1797).
DefinicionDialogo DefinicionNacimientoHijos(int conjuntoTitulares);
DefinicionDialogo DefinicionNacimientoHijosPlus(int conjuntoTitulares);
DefinicionDialogo DefinicionNacimientoHijosGalicia(int conjuntoTitulares);
DefinicionDialogo DefinicionMinusvalidosAutonomica(int conjuntoTitulares);
