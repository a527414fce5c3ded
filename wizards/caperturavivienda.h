#pragma once

#include <dialogs/base/aperturadetalle.h>

#include <memory>

class QWidget;
struct EntradaRegistro;

/// The housing sheet as the registry's openers run it (dialog names "IDD_INVERVIVI" and
/// "IDD_COMPADQ"): the working copy holds the 240-byte investment block, then the 232-byte
/// compensation block; the sheet opens on page 1789 or 1795 and, only when it ends with Aceptar,
/// puts both blocks back into the working copy. `cuentas` opens the housing-account dialogs of page
/// 1789. Null for any other entry.
std::unique_ptr<CDialogoDeclarado> CreaAsistenteVivienda(const EntradaRegistro& entrada, QWidget* padre,
                                                         int conjuntoTitulares, AperturaDetalle cuentas);
