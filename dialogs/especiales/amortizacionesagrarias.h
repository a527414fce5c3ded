#pragma once

#include <dialogs/base/definiciondialogo.h>

/// The amortisation of the elements of one agricultural or livestock activity by modules (289),
/// over the activity's whole row: only the kinds that fit the activity are open.
DefinicionDialogo DefinicionAmortizacionesAgrarias(int conjuntoTitulares);
