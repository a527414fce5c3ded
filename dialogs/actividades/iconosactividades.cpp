#include <dialogs/actividades/iconosactividades.h>

#include <platform/ui/iconosdibujados.h>

#include <QPainter>

void RegistraIconosActividades()
{
    RegistraIconoSiFalta(124, IconosComunes::Aceptar);
    RegistraIconoSiFalta(128, IconosComunes::Cancelar);
    RegistraIconoSiFalta(148, [](QPainter& p) {  // module data: a sheet with rows
        p.setPen(QPen(QColor(40, 40, 48), 1.5));
        p.setBrush(QColor(252, 252, 246));
        p.drawRect(QRectF(7, 4, 18, 24));
        p.setPen(QPen(QColor(38, 98, 180), 2));
        for (int y = 10; y <= 22; y += 4)
            p.drawLine(10, y, 22, y);
    });
    RegistraIconoSiFalta(161, IconosComunes::Ayuda);
}
