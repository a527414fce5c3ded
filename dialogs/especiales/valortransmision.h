#pragma once

#include <dialogs/base/definiciondialogo.h>

/// Transfer value of a capital-gains row: short rows of affected (250) and non-affected (303)
/// assets, long rows of affected (254) and non-affected (305) assets.
DefinicionDialogo DefinicionValorTransmisionAfectos(int conjuntoTitulares);
DefinicionDialogo DefinicionValorTransmisionNoAfectos(int conjuntoTitulares);
DefinicionDialogo DefinicionValorTransmisionAfectos2(int conjuntoTitulares);
DefinicionDialogo DefinicionValorTransmisionNoAfectos2(int conjuntoTitulares);
