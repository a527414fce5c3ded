#include <platform/codes/modulos.h>

#include <zint.h>

#include <QPainter>

namespace codigos {

namespace {
bool oscuro(const zint_symbol& s, int fila, int columna)
{
    return (s.encoded_data[fila][columna >> 3] >> (columna & 7)) & 1;
}
}  // namespace

QSizeF marcoModulos(const zint_symbol& simbolo, int margen, double altoFila)
{
    return {simbolo.width + 2.0 * margen, simbolo.rows * altoFila + 2.0 * margen};
}

void grabaModulos(const zint_symbol& simbolo, int margen, double altoFila, QSizeF tamano, QPicture& destino)
{
    const QSizeF marco = marcoModulos(simbolo, margen, altoFila);
    destino = QPicture();
    QPainter p(&destino);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Coordinates scaled here rather than by a transform: a picture's recorded transforms are
    // rescaled by the playing device's resolution.
    const double kx = tamano.width() / marco.width(), ky = tamano.height() / marco.height();
    for (int fila = 0; fila < simbolo.rows; ++fila) {
        for (int c = 0; c < simbolo.width;) {
            if (!oscuro(simbolo, fila, c)) {
                ++c;
                continue;
            }
            int fin = c;
            while (fin < simbolo.width && oscuro(simbolo, fila, fin))
                ++fin;
            p.fillRect(QRectF((margen + c) * kx, (margen + fila * altoFila) * ky, (fin - c) * kx, altoFila * ky),
                       Qt::black);
            c = fin;
        }
    }
    p.end();
    destino.setBoundingRect(QRect(0, 0, int(tamano.width() + 0.5), int(tamano.height() + 0.5)));
}

}  // namespace codigos
