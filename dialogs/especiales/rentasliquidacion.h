#pragma once

#include <dialogs/base/definiciondialogo.h>

#include <cstddef>

/// The dialogs whose holder rows feed the liquidation step, run on a scratch copy of the
/// declaration with the dialog's rows in place, and that show what the step gives back: returns on
/// tangible goods produced in the Canary Islands (233), income obtained in Ceuta and Melilla
/// (1790), income obtained and taxed abroad (1793).
DefinicionDialogo DefinicionBienesCorporalesCanarias(int conjuntoTitulares);
DefinicionDialogo DefinicionCeutaMelilla(int conjuntoTitulares);
DefinicionDialogo DefinicionRentasExtranjero(int conjuntoTitulares);

/// The liquidation step `paso` over a scratch copy of `bloque` that holds `datos` (`n` bytes) at
/// `posicion` from the block's start; the bytes come back into `datos`. The declaration is not
/// touched.
void LiquidaEnCopia(const unsigned char* bloque, std::size_t posicion, unsigned char* datos, std::size_t n, int paso);

/// The quota parts: step 2 with `datos` at record offset `desplazamiento` of the quota-deduction
/// record.
void CalculaPartesCuota(const unsigned char* bloque, std::size_t desplazamiento, unsigned char* datos, std::size_t n);
