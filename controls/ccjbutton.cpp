/*
 * Paints an icon button by hand and keeps, in one pointer shared by all instances, which of them
 * is raised. Entering a button moves the pointer to it; leaving or destroying it clears the
 * pointer if it is still its own. paintEvent only reads the pointer, so each change needs an
 * update() to be seen.
 */
#include <controls/ccjbutton.h>

#include <QPainter>

namespace {
CCJButton* g_elevado = nullptr;  // the one button drawn raised
}

CCJButton::CCJButton(QWidget* padre) : QPushButton(padre) { setFocusPolicy(Qt::NoFocus); }

CCJButton::~CCJButton()
{
    // Otherwise the next enterEvent would call update() on a destroyed button.
    if (g_elevado == this)
        g_elevado = nullptr;
}

void CCJButton::PonIcono(const QIcon& icono, int ancho, int alto)
{
    m_icono = icono;
    setIconSize(QSize(ancho, alto));
    update();
}

bool CCJButton::elevado() const { return g_elevado == this; }

void CCJButton::enterEvent(QEnterEvent* e)
{
    QPushButton::enterEvent(e);
    // update() only queues the repaint, so the old button is painted after the pointer has moved
    // and comes out flat.
    if (g_elevado && g_elevado != this)
        g_elevado->update();
    g_elevado = this;
    update();
}

void CCJButton::leaveEvent(QEvent* e)
{
    QPushButton::leaveEvent(e);
    // If another button has been entered meanwhile, its raised state must survive this event.
    if (g_elevado == this) {
        g_elevado = nullptr;
        update();
    }
}

void CCJButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette pal = palette();
    const QRect r = rect();
    p.fillRect(r, pal.color(QPalette::Button));
    const bool pulsado = isDown();
    QRect rIcono = r;
    if (pulsado)
        rIcono.translate(1, 1);
    // `ai` colours the top and left edges, `ad` the right and bottom. The first two stop a pixel
    // short, leaving the shared corners to `ad`.
    auto marco = [&](QColor ai, QColor ad) {
        p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), ai);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), ai);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), ad);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), ad);
    };
    // Tested first because a pressed button is usually also the raised one; the swapped colours
    // make it look sunken.
    if (pulsado)
        marco(pal.color(QPalette::Mid), pal.color(QPalette::Light));
    else if (elevado())
        marco(pal.color(QPalette::Light), pal.color(QPalette::Mid));
    if (!m_icono.isNull())
        m_icono.paint(&p, rIcono.adjusted(1, 1, -1, -1));
}
