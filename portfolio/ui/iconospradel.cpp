/*
 * Draws the program's icons as vector shapes and registers each drawing under its resource id.
 * Small helpers paint reusable motifs (a person, a folder, a plus, a cross, a bar chart), and the
 * icon functions combine them, later shapes covering earlier ones. Pen and brush stay on the
 * painter from one call to the next, so each drawing sets its own before it paints.
 * RegistraIconosPradel hands over the functions, and it is the only one visible outside.
 */
#include <portfolio/ui/comandospradel.h>
#include <portfolio/ui/recursospradel.h>

#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/iconosdibujados.h>

#include <QPainter>
#include <QPainterPath>

// The program's images, drawn on a 16-unit square with the palette both programs share.
namespace pradel {

namespace {

using namespace paleta;

// The offsets x and y move the whole figure. The body's curve peaks near y + 10.1, not at its
// control points' 8.5, which leaves a gap below the head, whose bottom is at y + 7.5.
void persona(QPainter& p, QColor color, double x = 0, double y = 0)
{
    p.setPen(QPen(TINTA, 0.6));
    p.setBrush(color);
    p.drawEllipse(QRectF(x + 5, y + 1.5, 6, 6));
    QPainterPath cuerpo;
    cuerpo.moveTo(x + 2, y + 15);
    cuerpo.cubicTo(x + 2, y + 8.5, x + 14, y + 8.5, x + 14, y + 15);
    cuerpo.closeSubpath();
    p.drawPath(cuerpo);
}

// The tabbed back goes first so that the front flap covers its lower part; an open folder gets a
// slanted flap instead of a rectangle.
void carpeta(QPainter& p, bool abierta)
{
    p.setPen(QPen(TINTA, 0.7));
    p.setBrush(OCRE);
    QPainterPath fondo;
    fondo.moveTo(1, 4);
    fondo.lineTo(6, 4);
    fondo.lineTo(7.5, 5.5);
    fondo.lineTo(15, 5.5);
    fondo.lineTo(15, 14);
    fondo.lineTo(1, 14);
    fondo.closeSubpath();
    p.drawPath(fondo);
    p.setBrush(AMARILLO);
    if (abierta) {
        QPolygonF tapa;
        tapa << QPointF(3, 8) << QPointF(16, 8) << QPointF(14, 14) << QPointF(1, 14);
        p.drawPolygon(tapa);
    } else {
        p.drawRect(QRectF(1, 7, 14, 7));
    }
}

// The point x, y is the top left corner of a 6-unit box, not the centre; aspa uses the same
// convention.
void mas(QPainter& p, double x, double y, QColor color)
{
    p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x, y + 3), QPointF(x + 6, y + 3));
    p.drawLine(QPointF(x + 3, y), QPointF(x + 3, y + 6));
}

void aspa(QPainter& p, double x, double y)
{
    p.setPen(QPen(ROJO, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x, y), QPointF(x + 6, y + 6));
    p.drawLine(QPointF(x + 6, y), QPointF(x, y + 6));
}

// The three bars share a base at y = 14 (9 + 5, 5 + 9, 2 + 12), so changing a height means
// changing its top too.
void barras(QPainter& p)
{
    p.setPen(QPen(TINTA, 0.6));
    p.setBrush(AZUL);
    p.drawRect(QRectF(2, 9, 3, 5));
    p.setBrush(VERDE);
    p.drawRect(QRectF(6.5, 5, 3, 9));
    p.setBrush(ROJO);
    p.drawRect(QRectF(11, 2, 3, 12));
    p.setPen(QPen(TINTA, 0.9));
    p.drawLine(QPointF(1, 14.5), QPointF(15, 14.5));
}

void programa(QPainter& p)
{
    p.setPen(QPen(TINTA, 0.7));
    p.setBrush(PAPEL);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2, 2);
    barras(p);
}

// These wrappers fix the extra arguments, giving the one-painter form that registration takes.
void titular(QPainter& p) { persona(p, AZUL_CLARO); }
void titularSeleccionado(QPainter& p) { persona(p, AMARILLO); }
void raiz(QPainter& p) { carpeta(p, false); }
void raizAbierta(QPainter& p) { carpeta(p, true); }

// Overlays: drawn in the lower right corner over a holder's image.
void enUso(QPainter& p)
{
    p.setPen(QPen(TINTA, 0.6));
    p.setBrush(ROJO);
    p.drawRect(QRectF(9, 11, 6.5, 4.5));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ROJO, 1.3));
    // Qt measures arcs in sixteenths of a degree, counterclockwise from three o'clock, so this is
    // the upper half: the shackle, ending at y = 10.5 just above the body.
    p.drawArc(QRectF(10.2, 8, 4, 5), 0, 180 * 16);
}

void libre(QPainter& p)
{
    p.setPen(QPen(TINTA, 0.6));
    p.setBrush(VERDE);
    p.drawEllipse(QRectF(11, 11, 4.5, 4.5));
}

void nuevoTitular(QPainter& p)
{
    // Shifted left by 2, the head ends at x = 9 and clears the plus that starts at 9.5.
    persona(p, AZUL_CLARO, -2, 0);
    mas(p, 9.5, 0.5, VERDE);
}

void borrarTitular(QPainter& p)
{
    persona(p, AZUL_CLARO, -2, 0);
    aspa(p, 9.5, 0.5);
}

void borrarOperacion(QPainter& p)
{
    p.setPen(QPen(TINTA, 0.6));
    p.setBrush(PAPEL);
    p.drawRect(QRectF(1, 3, 12, 10));
    for (double y : {6.0, 9.0})
        p.drawLine(QPointF(1, y + 0.3), QPointF(13, y + 0.3));
    p.drawLine(QPointF(5, 3), QPointF(5, 13));
    // Drawn last, to lie over the table's lower right corner.
    aspa(p, 9.5, 9.5);
}

void resultados(QPainter& p) { barras(p); }

void actualizar(QPainter& p)
{
    p.setPen(QPen(AZUL, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Two 150-degree arcs leave 30-degree gaps, and an arrowhead sits at the start of each arc.
    p.drawArc(QRectF(2.5, 2.5, 11, 11), 30 * 16, 150 * 16);
    p.drawArc(QRectF(2.5, 2.5, 11, 11), 210 * 16, 150 * 16);
    // Without this the wide arc pen would also outline the arrowheads and fatten them.
    p.setPen(Qt::NoPen);
    p.setBrush(AZUL);
    QPolygonF a, b;
    a << QPointF(12, 1.5) << QPointF(15, 6) << QPointF(10, 6.5);
    b << QPointF(4, 14.5) << QPointF(1, 10) << QPointF(6, 9.5);
    p.drawPolygon(a);
    p.drawPolygon(b);
}

void logo(QPainter& p)
{
    p.setPen(QPen(TINTA, 0.5));
    p.setBrush(PAPEL);
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.save();
    // Shrinks the chart to fit the circle: the red bar's top right corner moves from (14, 2),
    // outside it, to (12.3, 3.9). The save and restore keep the scaling from outlasting the chart.
    p.translate(2.5, 2.5);
    p.scale(0.7, 0.7);
    barras(p);
    p.restore();
}

void logoPequeno(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(AZUL);
    p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
    p.setPen(QPen(PAPEL, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 11), QPointF(7, 7));
    p.drawLine(QPointF(7, 7), QPointF(9, 9));
    p.drawLine(QPointF(9, 9), QPointF(12, 4));
}

}  // namespace

void RegistraIconosPradel(CRecursos& recursos)
{
    RegistraDibujo(recursos, IDR_MAINFRAME, 32, programa);
    RegistraDibujo(recursos, IDI_RAIZ, 16, raiz);
    RegistraDibujo(recursos, IDI_RAIZ_ABIERTA, 16, raizAbierta);
    RegistraDibujo(recursos, IDI_TITULAR, 16, titular);
    RegistraDibujo(recursos, IDI_TITULAR_SELECCIONADO, 16, titularSeleccionado);
    RegistraDibujo(recursos, IDI_LIBRE, 16, libre);
    RegistraDibujo(recursos, IDI_EN_USO, 16, enUso);
    RegistraDibujo(recursos, IDB_LOGO, 48, logo);
    RegistraDibujo(recursos, IDB_LOGO1, 24, logoPequeno);
    // Command images are registered at the command's id plus a fixed base, so a lookup must add
    // the same base.
    auto c = [&recursos](int id, DibujoIcono d) { RegistraDibujo(recursos, BASE_IMAGEN_COMANDO_PRADEL + id, 32, d); };
    c(ID_NUEVO_TITULAR, nuevoTitular);
    c(ID_BORRAR_TITULAR, borrarTitular);
    c(ID_BORRAR_OPERACION, borrarOperacion);
    c(ID_RESULTADOS, resultados);
    c(ID_ACTUALIZAR_TITULARES, actualizar);
}

}  // namespace pradel
