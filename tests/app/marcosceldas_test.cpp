// The cells of every page keep their frames on screen, whatever the zoom.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <core/ckodaldoc.h>
#include <shell/crentaapp.h>
#include <views/ckodalview.h>
#include <views/cmainframe.h>
#include <views/comandos.h>
#include <views/controldescriptor.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Null when no document is open or its current view is of another class; the test asserts on the
// result before using it.
CKodalView* vistaActual(ProgramaPrueba& programa)
{
    CKodalDoc* doc = programa.app().DameDocumento();
    return doc ? dynamic_cast<CKodalView*>(doc->vistaActual()) : nullptr;
}

// The bounds check comes first because QImage::pixel must not be asked for a point outside the
// image; such a point counts as not dark.
bool oscuro(const QImage& imagen, int x, int y)
{
    return imagen.rect().contains(x, y) && qGray(imagen.pixel(x, y)) < 128;
}

// A dark pixel within one pixel of (x, y) across the line: the frame's line is there.
bool lineaVertical(const QImage& i, int x, int y)
{
    return oscuro(i, x - 1, y) || oscuro(i, x, y) || oscuro(i, x + 1, y);
}
bool lineaHorizontal(const QImage& i, int x, int y)
{
    return oscuro(i, x, y - 1) || oscuro(i, x, y) || oscuro(i, x, y + 1);
}

// Looks at direct, visible children alone, whose geometry is in the view's own coordinates, the
// same as `celda`.
bool tapada(QWidget* vista, const QRect& celda)
{
    for (const QWidget* w : vista->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && w->geometry().intersects(celda))
            return true;
    return false;
}

// The cells drawn on `vista` whose frame lacks a side, as "cell index: sides".
std::string celdasSinMarco(CKodalView* vista)
{
    const QImage imagen = vista->grab().toImage();
    const QPoint scroll = vista->posicionScroll();
    std::ostringstream faltan;
    for (int i = 0; i < vista->DameNumControles(); ++i) {
        const ControlDescriptor* d = vista->DameControl(i);
        // The current field is left out along with the cells whose PintarEn is 2.
        if (!d || d->PintarEn == 2 || i == vista->campoActual())
            continue;
        // Cell rectangles are in scrolled coordinates, the image in the view's: a left of 300 with
        // a scroll of 120 is looked for at x = 180.
        const int l = d->rect.left - scroll.x(), t = d->rect.top - scroll.y();
        const int r = d->rect.right - scroll.x(), b = d->rect.bottom - scroll.y();
        // The margin of 2 keeps the one-pixel tolerance inside the image: r may be at most width -
        // 2, so r + 1 is still its last column.
        if (r - l < 8 || b - t < 8 || l < 2 || t < 2 || r > imagen.width() - 2 || b > imagen.height() - 2)
            continue;  // too small to tell, or not wholly in sight
        if (tapada(vista, QRect(QPoint(l, t), QPoint(r, b)).adjusted(-2, -2, 2, 2)))
            continue;  // under the editor, its button or a scroll bar
        // Sides are probed at their middle, since a corner is dark when either of its two sides is
        // drawn. In a cell 8 wide the middle lies 4 pixels from both vertical sides, out of reach
        // of the tolerance.
        const int xm = (l + r) / 2, ym = (t + b) / 2;
        std::string lados;
        if (!lineaVertical(imagen, l, ym))
            lados += " left";
        if (!lineaVertical(imagen, r, ym))
            lados += " right";
        if (!lineaHorizontal(imagen, xm, t))
            lados += " top";
        if (!lineaHorizontal(imagen, xm, b))
            lados += " bottom";
        if (!lados.empty())
            faltan << "cell " << i << " (" << d->Identifica << "):" << lados << "; ";
    }
    return faltan.str();
}

}  // namespace

// Goes through 22 and 12 pages at four zoom settings, 136 views in all. Comparing with an empty
// string makes a failure print the cells and sides at fault.
TEST(MarcosCeldas, EveryCellOfEveryPageKeepsItsFrameAtEachZoom)
{
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    struct Caso {
        const char* declaracion;
        int paginas;
    };
    for (const Caso& c : {Caso{"DEMOSTRACION", 22}, Caso{"PATRIMONIO DEMO", 12}}) {
        ASSERT_TRUE(programa.Arranca(AbreEnIndice(c.declaracion))) << c.declaracion;
        // Zero runs no command and keeps the starting zoom; then comes one step out and two steps
        // in, each from where the last one left it.
        for (int zoom : {0, ID_ZOOM_ALEJAR, ID_ZOOM_ACERCAR, ID_ZOOM_ACERCAR}) {
            if (zoom)
                programa.Ejecuta(zoom);
            for (int pagina = 1; pagina <= c.paginas; ++pagina) {
                programa.marco()->OnIrAPaginaCampo(pagina, 1);
                QApplication::processEvents();
                CKodalView* vista = vistaActual(programa);
                ASSERT_NE(vista, nullptr) << c.declaracion << " page " << pagina;
                EXPECT_EQ(celdasSinMarco(vista), "")
                    << c.declaracion << " page " << pagina << " zoom " << vista->ZoomDocumento();
            }
        }
        // The answer is queued before the restart, so that a box coming up during it finds No
        // waiting.
        programa.servicios.respuestasCaja = {IDNO};
        programa.Reinicia();
    }
}
