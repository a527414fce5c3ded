#pragma once

#include <dialogs/base/definiciondialogo.h>

/// Imputation of other concepts of a section-F row (the row by the variant, 0 to 2): the partner's
/// payments on account and the income-tax results of the section step run on a scratch copy of the
/// declaration. The working copy: the row's 88 bytes, its kind code (4 bytes) and the linked amount.
DefinicionDialogo DefinicionImputacionOtros(int conjuntoTitulares);

/// The section step over a scratch copy of `bloque` (the declaration, 67,280 bytes) whose row
/// `fila` holds `datos` (88 bytes); the 88 bytes come back into `datos`. False for a row out of range.
bool CalculaImputacionOtros(const unsigned char* bloque, int fila, unsigned char* datos);
