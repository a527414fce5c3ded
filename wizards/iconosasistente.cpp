/*
 * Supplies icons by number through RegistraIconoSiFalta: three come from shared drawing functions,
 * two are painted here by lambdas with fixed coordinates.
 */
#include <wizards/iconosasistente.h>

#include <platform/ui/iconosdibujados.h>

#include <QPainter>

void RegistraIconosAsistente()
{
    RegistraIconoSiFalta(124, IconosComunes::Aceptar);
    RegistraIconoSiFalta(141, IconosComunes::Cancelar);
    RegistraIconoSiFalta(161, IconosComunes::Ayuda);
    RegistraIconoSiFalta(219, [](QPainter& p) {  // death information: a sheet with a black band
        p.setPen(QPen(QColor(40, 40, 48), 1.5));
        p.setBrush(QColor(252, 252, 246));
        p.drawRect(QRectF(7, 3, 18, 26));
        p.fillRect(QRectF(7, 3, 5, 26), QColor(40, 40, 48));
        p.setPen(QPen(QColor(38, 98, 180), 2));
        // Runs for y = 10, 16 and 22, giving three text lines; they start at x = 15, clear of the
        // band that ends at 12.
        for (int y = 10; y <= 22; y += 6)
            p.drawLine(15, y, 22, y);
    });
    RegistraIconoSiFalta(233, [](QPainter& p) {  // apply: a green arrow
        p.setPen(QPen(QColor(0, 128, 64), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(6, 16, 24, 16);
        p.drawPolyline(QPolygonF({QPointF(17, 9), QPointF(24, 16), QPointF(17, 23)}));
    });
}
