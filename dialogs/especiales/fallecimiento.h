#pragma once

#include <dialogs/base/bloquesdialogos.h>
#include <dialogs/base/definiciondialogo.h>

/// The dates of birth and death of a declaration where the declarant or the spouse died in the
/// year, and which declarations the survivors make (239), over the copy laid out in
/// DatosFallecimiento.
DefinicionDialogo DefinicionFallecimiento(int conjuntoTitulares);

/// The deduction balances pending from 1994 (87): bound to no declaration data.
DefinicionDialogo DefinicionSaldosPendientes94(int conjuntoTitulares);
