#pragma once

#include <dialogs/base/definiciondialogo.h>

/// The Canary Islands investment reserve: the allowance of 2000 alone (260) and with the deduction
/// and its limit (236), the allowances of 1998-1999 (1846) and of 1997 (257).
DefinicionDialogo DefinicionReservaCanarias(int conjuntoTitulares);
DefinicionDialogo DefinicionReservaCanariasLimite(int conjuntoTitulares);
DefinicionDialogo DefinicionDotacionReserva9899(int conjuntoTitulares);
DefinicionDialogo DefinicionDotacionReserva97(int conjuntoTitulares);
