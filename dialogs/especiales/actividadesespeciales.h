#pragma once

#include <dialogs/base/definiciondialogo.h>

/// The deduction for technological innovation of up to two holders (301), at the rates of the
/// cell's variant.
DefinicionDialogo DefinicionInnovacionTecnologica(int conjuntoTitulares);

/// The conditions of the corrective index of a new activity (1808): 1 "Aceptar", 2 "Corregir".
DefinicionDialogo DefinicionNuevasActividades(int conjuntoTitulares);
