#pragma once

#include <dialogs/base/aperturadetalle.h>

#include <cstddef>
#include <functional>

/// The dialogs that a page opens by their number (not from a cell): the program gives the pages the
/// same tables of dialogs that the detail cells use.
void PonAperturaDialogosPagina(AperturaDetalle apertura);
/// The tables of dialogs the program gave (empty before it gave them).
const AperturaDetalle& AperturaDialogosPagina();

/// Runs dialog `numero` over the `n` bytes at `datos`: `prepara` fills what the dialog needs
/// besides, the bytes come back only when it ends with IDOK. Answers the dialog's end; 0 when the
/// program has no such dialog (noted in the log of `documento`'s context).
int EjecutaDialogoPagina(int numero, CKodalDoc* documento, unsigned char* datos, std::size_t n,
                         const std::function<void(CDialogoDeclarado&)>& prepara = {});
