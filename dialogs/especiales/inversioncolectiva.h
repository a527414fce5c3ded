#pragma once

#include <dialogs/base/definiciondialogo.h>

/// Imputation of a holding in a collective investment institution (1849).
DefinicionDialogo DefinicionInversionColectiva(int conjuntoTitulares);
