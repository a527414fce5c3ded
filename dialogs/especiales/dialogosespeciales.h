#pragma once

#include <dialogs/base/aperturadetalle.h>

#include <memory>
#include <span>

class QWidget;
struct EntradaRegistro;

/// The dialogs of this library that are declared on the engine alone, opened by a cell or by a page.
std::span<const CreadorDialogo> DialogosEspeciales();

/// The dialog of `entrada` among this library's dialogs (those with code of their own first, then
/// the declared ones); null when it is not one of them.
std::unique_ptr<CDialogoDeclarado> CreaDialogoEspecial(const EntradaRegistro& entrada, QWidget* padre,
                                                       int conjuntoTitulares);
