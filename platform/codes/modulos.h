#pragma once

#include <QRectF>
#include <QSizeF>

#include <vector>

struct zint_symbol;

namespace codigos {

/// The dark modules of an encoded symbol, ready to be drawn: its frame (the symbol with its quiet
/// zone) and one filled rectangle per run of dark modules of a row, both in modules.
struct ModulosSimbolo {
    QSizeF marco;
    std::vector<QRectF> barras;
};

/// The modules of `simbolo` with a quiet zone of `margen` modules on every side, each row `altoFila`
/// modules high.
ModulosSimbolo modulosDe(const zint_symbol& simbolo, int margen, double altoFila);

}  // namespace codigos
