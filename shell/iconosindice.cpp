/*
 * Draws simple button pictures with QPainter and offers them under fixed icon numbers, each used
 * only where that number has no icon yet. The shapes use the coordinates of a 32-unit square. The
 * four arrow buttons share one helper, whose direction and count give single and double arrows.
 */
#include <shell/iconosindice.h>

#include <platform/ui/iconosdibujados.h>

#include <QPainter>
#include <QPainterPath>

namespace {

void flechas(QPainter& p, bool arriba, int cuantas)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 160));
    for (int i = 0; i < cuantas; ++i) {
        // y is the tip and y + d the base. The height of 10 equals the step between arrows, so two
        // of them touch: upwards the tips lie at 6 and 16 with bases at 16 and 26, downwards the
        // tips lie at 26 and 16.
        const double y = arriba ? 6 + i * 10 : 26 - i * 10;
        const double d = arriba ? 10 : -10;
        QPainterPath t;
        t.moveTo(16, y);
        t.lineTo(26, y + d);
        t.lineTo(6, y + d);
        t.closeSubpath();
        p.drawPath(t);
    }
}

}  // namespace

void RegistraIconosIndice()
{
    RegistraIconoSiFalta(131, [](QPainter& p) {  // add: a green cross
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 140, 0));
        p.drawRect(13, 5, 6, 22);
        p.drawRect(5, 13, 22, 6);
    });
    RegistraIconoSiFalta(128, [](QPainter& p) {  // delete: a red bar
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(190, 0, 0));
        p.drawRect(5, 13, 22, 6);
    });
    RegistraIconoSiFalta(135, [](QPainter& p) {  // select: a tick
        p.setPen(QPen(QColor(0, 140, 0), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(6, 17), QPointF(13, 24), QPointF(26, 8)}));
    });
    RegistraIconoSiFalta(141, [](QPainter& p) {  // cancel: a red cross
        p.setPen(QPen(QColor(190, 0, 0), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(8, 8, 24, 24);
        p.drawLine(24, 8, 8, 24);
    });
    RegistraIconoSiFalta(138, [](QPainter& p) {  // find: a magnifying glass
        p.setPen(QPen(QColor(60, 60, 60), 3));
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(QRectF(5, 5, 15, 15));
        // The thicker handle comes after the lens, with a pen of its own.
        p.setPen(QPen(QColor(60, 60, 60), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(19, 19, 27, 27);
    });
    RegistraIconoSiFalta(236, [](QPainter& p) { flechas(p, true, 2); });
    RegistraIconoSiFalta(240, [](QPainter& p) { flechas(p, false, 2); });
    RegistraIconoSiFalta(157, [](QPainter& p) { flechas(p, true, 1); });
    RegistraIconoSiFalta(151, [](QPainter& p) { flechas(p, false, 1); });
}
