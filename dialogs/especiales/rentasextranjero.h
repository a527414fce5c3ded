#pragma once

#include <dialogs/base/definiciondialogo.h>

/// Income obtained and taxed abroad (1793): three holder rows and the rates and base parts of the
/// liquidation step run on a scratch copy of the declaration.
DefinicionDialogo DefinicionRentasExtranjero(int conjuntoTitulares);
/// Imputation of a holding in a collective investment institution (1849).
DefinicionDialogo DefinicionInversionColectiva(int conjuntoTitulares);
