#pragma once

#include <dialogs/base/definiciondialogo.h>

/// The deduction for technological innovation of up to two holders (301), at the rates of the
/// cell's variant.
DefinicionDialogo DefinicionInnovacionTecnologica(int conjuntoTitulares);

/// Layout of the working copy of the farming-activity dialog: the activity's 40-byte record and the
/// activity kind code ('1' to '9') that its page puts after it.
namespace DatosActividadAgraria {
inline constexpr int Tamano = 40 + 1;
inline constexpr int ClaseActividad = 40;
}  // namespace DatosActividadAgraria

/// The complementary data of a farming, livestock or forestry activity (235); the kind decides
/// which answers apply. Built by the page of farming activities, not through the registry.
DefinicionDialogo DefinicionActividadAgraria(int conjuntoTitulares);
