#pragma once

#include <dialogs/base/definiciondialogo.h>

/// Returns on tangible goods produced in the Canary Islands (233) and income obtained in Ceuta and
/// Melilla (1790): rows per holder and the quota parts of the liquidation step run on a scratch
/// copy of the declaration.
DefinicionDialogo DefinicionBienesCorporalesCanarias(int conjuntoTitulares);
DefinicionDialogo DefinicionCeutaMelilla(int conjuntoTitulares);

/// The liquidation step over a scratch copy of `bloque` whose quota-deduction record holds `datos`
/// (`n` bytes at record offset `desplazamiento`); the bytes come back into `datos`.
void CalculaPartesCuota(const unsigned char* bloque, std::size_t desplazamiento, unsigned char* datos, std::size_t n);
