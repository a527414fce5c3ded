#include <platform/ui/iconosdibujados.h>

#include <platform/ui/crecursos.h>

#include <QIcon>
#include <QPainter>
#include <QPixmap>

QIcon DibujaIcono(const DibujoIcono& dibujo, bool suave)
{
    QPixmap px(32, 32);
    px.fill(Qt::transparent);
    QPainter p(&px);
    if (suave)
        p.setRenderHint(QPainter::Antialiasing);
    dibujo(p);
    p.end();
    return QIcon(px);
}

void RegistraIconoSiFalta(int id, DibujoIcono dibujo, bool suave)
{
    if (!Recursos().Icono(id).isNull())
        return;
    Recursos().RegistraIcono(id, [dibujo, suave] { return DibujaIcono(dibujo, suave); });
}

void IconosComunes::Aceptar(QPainter& p)
{
    p.setPen(QPen(QColor(0, 128, 64), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(6, 17), QPointF(13, 24), QPointF(26, 8)}));
}

void IconosComunes::Cancelar(QPainter& p)
{
    p.setPen(QPen(QColor(190, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(8, 8, 24, 24);
    p.drawLine(24, 8, 8, 24);
}

void IconosComunes::Ayuda(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(38, 98, 180));
    p.drawEllipse(QRectF(4, 4, 24, 24));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(18);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(4, 4, 24, 24), Qt::AlignCenter, QStringLiteral("?"));
}

void IconosComunes::Consultar(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 48), 1.5));
    p.setBrush(QColor(252, 252, 246));
    p.drawRect(QRectF(7, 4, 18, 24));
    p.setPen(QPen(QColor(38, 98, 180), 2));
    for (int y = 10; y <= 22; y += 4)
        p.drawLine(10, y, 22, y);
}
