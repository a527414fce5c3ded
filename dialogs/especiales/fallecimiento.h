#pragma once

#include <dialogs/base/definiciondialogo.h>

/// Layout of the working copy of the death-case dialog: the personal-data record (592 bytes) and
/// two bytes of its opener.
namespace DatosFallecimiento {
inline constexpr int Tamano = 592 + 2;
/// Set by the dialog when the user accepted the "100W002" warning: on OK the opener clears the
/// family data that no longer apply (nothing is cleared on Cancel).
inline constexpr int LimpiaDatos = 592;
/// Set by the opener: the warning is not shown again.
inline constexpr int SinAviso = 593;
}  // namespace DatosFallecimiento

/// The dates of birth and death of a declaration where the declarant or the spouse died in the
/// year, and which declarations the survivors make (239).
DefinicionDialogo DefinicionFallecimiento(int conjuntoTitulares);

/// The deduction balances pending from 1994 (87): bound to no declaration data.
DefinicionDialogo DefinicionSaldosPendientes94(int conjuntoTitulares);
