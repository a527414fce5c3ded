/*
 * Registers the painting function of the information icon.
 */
#include <pages/iconospagina.h>

#include <platform/ui/iconosdibujados.h>

#include <QPainter>

void RegistraIconosPagina()
{
    // A white "i" on a blue disc.
    RegistraIconoSiFalta(
        IDI_INFORMACION,
        [](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(31, 78, 140));
            p.drawEllipse(2, 2, 28, 28);
            p.setBrush(Qt::white);
            // Dot and stem share the centre x = 16.5: 14 + 5 / 2 and 13.5 + 6 / 2.
            p.drawEllipse(14, 7, 5, 5);
            p.drawRoundedRect(QRectF(13.5, 14, 6, 12), 1.5, 1.5);
        },
        false);
}
