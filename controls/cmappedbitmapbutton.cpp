/*
 * Cuts one bitmap into four equal images and paints the one that matches the button's state.
 * CreaBoton loads through CargaBitmap and sizes the button to the first image, while paintEvent
 * asks imagenActual which image to draw.
 */
#include <controls/cmappedbitmapbutton.h>

#include <platform/ui/crecursos.h>

#include <QEvent>
#include <QPainter>

CMappedBitmapButton::CMappedBitmapButton(QWidget* padre) : QPushButton(padre) {}

bool CMappedBitmapButton::CargaBitmap(int id)
{
    for (QPixmap& p : m_imagenes)
        p = QPixmap();
    m_id = id;
    const QIcon icono = Recursos().Icono(id);
    const QList<QSize> tamanos = icono.availableSizes();
    if (tamanos.isEmpty())
        return false;
    const QPixmap tira = icono.pixmap(tamanos.front());
    // Integer division: a strip 70 pixels wide gives images of 17 and leaves out the last 2
    // columns.
    const int ancho = tira.width() / 4;
    if (ancho <= 0)
        return false;
    for (int i = 0; i < 4; ++i)
        m_imagenes[size_t(i)] = tira.copy(i * ancho, 0, ancho, tira.height());
    return true;
}

bool CMappedBitmapButton::CreaBoton(int id)
{
    if (!CargaBitmap(id))
        return false;
    resize(m_imagenes[0].size());
    return true;
}

int CMappedBitmapButton::imagenActual() const
{
    // The order settles states that coincide: a pressed button with the focus gives 1, not 2.
    if (isDown())
        return 1;
    if (hasFocus())
        return 2;
    if (!isEnabled())
        return 3;
    return 0;
}

void CMappedBitmapButton::paintEvent(QPaintEvent*)
{
    const QPixmap& p = m_imagenes[size_t(imagenActual())];
    if (p.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, p);
}

void CMappedBitmapButton::changeEvent(QEvent* e)
{
    QPushButton::changeEvent(e);
    // New system colours: the images are drawn again.
    if (e->type() == QEvent::PaletteChange && m_id >= 0 && !m_imagenes[3].isNull())
        CargaBitmap(m_id);
}
