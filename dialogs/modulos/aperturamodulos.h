#pragma once

#include <controls/idialogosmodulos.h>

#include <memory>

class CDlgModulo;
class CDlgProducto;

/// The module quantity dialog `numero` (201, 204, 207, 210, 213, 216, 321), or null.
std::unique_ptr<CDlgModulo> CreaDialogoModulo(int numero);
/// The yield dialog `dialogo`.
std::unique_ptr<CDlgProducto> CreaDialogoProducto(DialogoProducto dialogo);
