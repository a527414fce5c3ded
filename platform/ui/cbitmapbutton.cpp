/*
 * Loads up to four resource images and paints the one for the button's state, scaled to the whole
 * button. LoadBitmaps fills the array, imagenActual picks from it and paintEvent draws.
 */
#include <platform/ui/cbitmapbutton.h>

#include <platform/ui/crecursos.h>

#include <QPainter>

namespace {

QPixmap imagen(int id)
{
    const QIcon icono = Recursos().Icono(id);
    const QList<QSize> tamanos = icono.availableSizes();
    return tamanos.isEmpty() ? QPixmap() : icono.pixmap(tamanos.front());
}

}  // namespace

CBitmapButton::CBitmapButton(QWidget* padre) : QPushButton(padre) { setFocusPolicy(Qt::NoFocus); }

bool CBitmapButton::LoadBitmaps(int arriba, int abajo, int foco, int desactivado)
{
    const int ids[4] = {arriba, abajo, foco, desactivado};
    bool bien = arriba != 0;
    for (int i = 0; i < 4; ++i) {
        m_imagenes[i] = ids[i] ? imagen(ids[i]) : QPixmap();
        if (ids[i] && m_imagenes[i].isNull())
            bien = false;
    }
    update();
    return bien;
}

// Disabled is tested before pressed, and pressed before focus; a state without an image falls
// through, ending at 0.
int CBitmapButton::imagenActual() const
{
    if (!isEnabled() && !m_imagenes[3].isNull())
        return 3;
    if (isDown() && !m_imagenes[1].isNull())
        return 1;
    if (hasFocus() && !m_imagenes[2].isNull())
        return 2;
    return 0;
}

void CBitmapButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPixmap& pm = m_imagenes[imagenActual()];
    if (!pm.isNull())
        p.drawPixmap(rect(), pm);
    p.setPen(palette().color(QPalette::Dark));
    // drawRect with this pen reaches one pixel beyond the given width and height, so 20 becomes 19
    // to keep the border inside.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
