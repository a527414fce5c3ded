#include <pages/iconospagina.h>

#include <platform/ui/crecursos.h>

#include <QPainter>
#include <QPixmap>

void RegistraIconosPagina()
{
    if (!CRecursos::Icono(IDI_INFORMACION).isNull())
        return;
    CRecursos::RegistraIcono(IDI_INFORMACION, [] {
        // A white "i" on a blue disc.
        QPixmap px(32, 32);
        px.fill(Qt::transparent);
        QPainter p(&px);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(31, 78, 140));
        p.drawEllipse(2, 2, 28, 28);
        p.setBrush(Qt::white);
        p.drawEllipse(14, 7, 5, 5);
        p.drawRoundedRect(QRectF(13.5, 14, 6, 12), 1.5, 1.5);
        p.end();
        return QIcon(px);
    });
}
