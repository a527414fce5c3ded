#pragma once

#include <dialogs/base/definiciondialogo.h>

/// The assignment of part of the tax to the Catholic Church (168) or to social purposes (240): one
/// mark for the joint declaration and one per member. The working copy: the five marks of the
/// dialog and what follows them in the declaration up to the five does-not-opt marks, which OK
/// clears in both dialogs; they are stored only on OK and under the editable rule.
DefinicionDialogo DefinicionAsignacionIglesia(int conjuntoTitulares);
DefinicionDialogo DefinicionFinesSociales(int conjuntoTitulares);
