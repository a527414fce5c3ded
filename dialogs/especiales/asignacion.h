#pragma once

#include <dialogs/base/definiciondialogo.h>

/// The assignment of part of the tax to the Catholic Church (168) or to social purposes (240): one
/// mark for the joint declaration and one per member. The working copy: the five marks of the
/// dialog and the five that follow them in the declaration; they are stored only on OK and under
/// the editable rule. Dialog 240 clears the five does-not-opt marks that follow its own.
DefinicionDialogo DefinicionAsignacionIglesia(int conjuntoTitulares);
DefinicionDialogo DefinicionFinesSociales(int conjuntoTitulares);
