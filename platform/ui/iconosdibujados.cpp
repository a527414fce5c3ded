/*
 * Renders drawing functions into icons, at once or through a factory registered under an image
 * number.
 */
#include <platform/ui/iconosdibujados.h>

#include <platform/ui/crecursos.h>

#include <QPainter>
#include <QPixmap>

QIcon IconoDibujado(int lado, DibujoIcono dibujo, double unidades)
{
    QPixmap pm(lado, lado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // With a side of 32 and 16 units, each unit covers 2 pixels.
    p.scale(lado / unidades, lado / unidades);
    dibujo(p);
    // Painting must end before the pixmap is copied.
    p.end();
    QIcon i;
    i.addPixmap(pm);
    return i;
}

void RegistraDibujo(CRecursos& recursos, int id, int lado, DibujoIcono dibujo, double unidades)
{
    recursos.RegistraIcono(id, [lado, dibujo, unidades] { return IconoDibujado(lado, dibujo, unidades); });
}
