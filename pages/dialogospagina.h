#pragma once

#include <dialogs/base/aperturadetalle.h>

#include <cstddef>
#include <functional>

/// Runs dialog `numero` of the tables `apertura` over the `n` bytes at `datos`: `prepara` fills what
/// the dialog needs besides, the bytes come back only when it ends with IDOK. Answers the dialog's
/// end; 0 when the tables have no such dialog (noted in the log of `documento`'s context).
int EjecutaDialogoPagina(const AperturaDetalle& apertura, int numero, CKodalDoc* documento, unsigned char* datos,
                         std::size_t n, const std::function<void(CDialogoDeclarado&)>& prepara = {});
