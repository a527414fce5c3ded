#include <dialogs/actividades/iconosactividades.h>

#include <platform/ui/crecursos.h>

#include <QPainter>
#include <QPixmap>

#include <functional>

namespace {

using Dibujo = std::function<void(QPainter&)>;

void registraSiFalta(int id, Dibujo d)
{
    if (!CRecursos::Icono(id).isNull())
        return;
    CRecursos::RegistraIcono(id, [d] {
        QPixmap px(32, 32);
        px.fill(Qt::transparent);
        QPainter p(&px);
        p.setRenderHint(QPainter::Antialiasing);
        d(p);
        p.end();
        return QIcon(px);
    });
}

}  // namespace

void RegistraIconosActividades()
{
    registraSiFalta(124, [](QPainter& p) {  // accept: a tick
        p.setPen(QPen(QColor(0, 128, 64), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(6, 17), QPointF(13, 24), QPointF(26, 8)}));
    });
    registraSiFalta(128, [](QPainter& p) {  // cancel: a red cross
        p.setPen(QPen(QColor(190, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(8, 8, 24, 24);
        p.drawLine(24, 8, 8, 24);
    });
    registraSiFalta(148, [](QPainter& p) {  // module data: a sheet with rows
        p.setPen(QPen(QColor(40, 40, 48), 1.5));
        p.setBrush(QColor(252, 252, 246));
        p.drawRect(QRectF(7, 4, 18, 24));
        p.setPen(QPen(QColor(38, 98, 180), 2));
        for (int y = 10; y <= 22; y += 4)
            p.drawLine(10, y, 22, y);
    });
    registraSiFalta(161, [](QPainter& p) {  // help: a question mark
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(38, 98, 180));
        p.drawEllipse(QRectF(4, 4, 24, 24));
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(18);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(4, 4, 24, 24), Qt::AlignCenter, QStringLiteral("?"));
    });
}
