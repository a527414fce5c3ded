#pragma once

#include <QPicture>

struct zint_symbol;

namespace codigos {

/// Records the dark modules of an encoded symbol into `destino` as filled rectangles: the symbol
/// with a quiet zone of `margen` modules on every side, each row `altoFila` modules high, scaled so
/// that the whole frame spans (0, 0) to `tamano`.
void grabaModulos(const zint_symbol& simbolo, int margen, double altoFila, QSizeF tamano, QPicture& destino);

/// Width and height in modules of the frame that grabaModulos draws.
QSizeF marcoModulos(const zint_symbol& simbolo, int margen, double altoFila);

}  // namespace codigos
