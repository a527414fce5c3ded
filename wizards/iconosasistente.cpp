#include <wizards/iconosasistente.h>

#include <platform/ui/crecursos.h>

#include <QPainter>
#include <QPixmap>

#include <functional>

namespace {

void registraSiFalta(int id, std::function<void(QPainter&)> dibujo)
{
    if (!CRecursos::Icono(id).isNull())
        return;
    CRecursos::RegistraIcono(id, [dibujo] {
        QPixmap px(32, 32);
        px.fill(Qt::transparent);
        QPainter p(&px);
        p.setRenderHint(QPainter::Antialiasing);
        dibujo(p);
        p.end();
        return QIcon(px);
    });
}

}  // namespace

void RegistraIconosAsistente()
{
    registraSiFalta(124, [](QPainter& p) {  // accept: a tick
        p.setPen(QPen(QColor(0, 128, 64), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(6, 17), QPointF(13, 24), QPointF(26, 8)}));
    });
    registraSiFalta(141, [](QPainter& p) {  // cancel: a red cross
        p.setPen(QPen(QColor(190, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(8, 8, 24, 24);
        p.drawLine(24, 8, 8, 24);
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
    registraSiFalta(219, [](QPainter& p) {  // death information: a sheet with a black band
        p.setPen(QPen(QColor(40, 40, 48), 1.5));
        p.setBrush(QColor(252, 252, 246));
        p.drawRect(QRectF(7, 3, 18, 26));
        p.fillRect(QRectF(7, 3, 5, 26), QColor(40, 40, 48));
        p.setPen(QPen(QColor(38, 98, 180), 2));
        for (int y = 10; y <= 22; y += 6)
            p.drawLine(15, y, 22, y);
    });
    registraSiFalta(233, [](QPainter& p) {  // apply: a green arrow
        p.setPen(QPen(QColor(0, 128, 64), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(6, 16, 24, 16);
        p.drawPolyline(QPolygonF({QPointF(17, 9), QPointF(24, 16), QPointF(17, 23)}));
    });
}
