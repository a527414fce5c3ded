#pragma once

#include <dialogs/base/bloquesdialogos.h>
#include <dialogs/base/definiciondialogo.h>

/// The deduction for technological innovation of up to two holders (301), at the rates of the
/// cell's variant.
DefinicionDialogo DefinicionInnovacionTecnologica(int conjuntoTitulares);

/// The conditions of the corrective index of a new activity (1808): 1 "Aceptar", 2 "Corregir".
DefinicionDialogo DefinicionNuevasActividades(int conjuntoTitulares);

/// The complementary data of a farming, livestock or forestry activity (235) over the record laid
/// out in DatosActividadAgraria; the kind decides which answers apply. The page of farming
/// activities asks for it by number; no cell names it.
DefinicionDialogo DefinicionActividadAgraria(int conjuntoTitulares);
