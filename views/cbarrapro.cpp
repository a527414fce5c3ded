/*
 * Keeps a dock widget's title, buttons and remembered sizes in step with where the bar is.
 * Docking, floating and a change of side all lead to OnCambioPosicion, which swaps the custom
 * title for the platform's caption and back and has colocaBotones place the two buttons. The
 * EsFlotante, EsHorizontal and EsVertical tests read m_lado, so the side has to be stored before
 * OnCambioPosicion runs. resizeEvent records sizes, with m_recuerdaFlotante telling the user's
 * resizes from those made while the bar is still starting to float.
 */
#include <views/cbarrapro.h>

#include <controls/ccjbutton.h>

#include <QMainWindow>
#include <QPainter>

namespace {
// The gripper and caption buttons of a docked bar.
class TituloBarra : public QWidget {
public:
    explicit TituloBarra(CBarraPro* barra) : QWidget(barra), m_barra(barra) {}
    QSize sizeHint() const override { return QSize(16, 16); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QColor luz = palette().color(QPalette::Light), sombra = palette().color(QPalette::Mid);
        // Light top and left edges and dark bottom and right ones make the bar look raised; the
        // dark edges are painted last and win the shared corners.
        auto barra = [&](QRect r) {
            p.fillRect(QRect(r.left(), r.top(), r.width(), 1), luz);
            p.fillRect(QRect(r.left(), r.top(), 1, r.height()), luz);
            p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), sombra);
            p.fillRect(QRect(r.right(), r.top(), 1, r.height()), sombra);
        };
        // The bars start past the buttons: the lower one ends at 17 + 12 = 29 and the grip starts
        // at 33, leaving 4 pixels at the far end. The maximum with 0 keeps a short title from
        // giving a negative length.
        if (m_barra->EsHorizontal()) {
            // Title on the left: two vertical grip bars below the buttons.
            for (int x : {4, 8})
                barra(QRect(x, 33, 3, std::max(0, height() - 37)));
        } else {
            for (int y : {6, 10})
                barra(QRect(4, y, std::max(0, width() - 38), 3));
        }
    }

private:
    CBarraPro* m_barra;
};
}  // namespace

CBarraPro::CBarraPro(QMainWindow* marco) : QDockWidget(marco), m_marco(marco)
{
    m_titulo = new TituloBarra(this);
    m_cerrar = new CCJButton(m_titulo);
    m_anclar = new CCJButton(m_titulo);
    m_cerrar->setProperty("idControl", 1000);
    m_anclar->setProperty("idControl", 1001);
    m_cerrar->resize(12, 12);
    m_anclar->resize(12, 12);
    connect(m_cerrar, &QPushButton::clicked, this, [this] { Cierra(); });
    connect(m_anclar, &QPushButton::clicked, this, [this] { AlternaAnclaje(); });
    setTitleBarWidget(m_titulo);
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable | QDockWidget::DockWidgetClosable);
    setMinimumSize(m_minimo);
    connect(this, &QDockWidget::dockLocationChanged, this, [this](Qt::DockWidgetArea lado) {
        m_lado = lado;
        OnCambioPosicion();
    });
    connect(this, &QDockWidget::topLevelChanged, this, [this] { OnCambioPosicion(); });
}

bool CBarraPro::Create(QMainWindow* marco, int id, const QString& titulo, int cx, int cy)
{
    setProperty("idControl", id);
    setObjectName(QStringLiteral("barra%1").arg(id));
    setWindowTitle(titulo);
    m_horizontal = m_vertical = QSize(cx, cy);
    marco->addDockWidget(Qt::BottomDockWidgetArea, this);
    // Set here too, so that OnCambioPosicion sees the bottom side without relying on the signal.
    m_lado = Qt::BottomDockWidgetArea;
    OnCambioPosicion();
    return true;
}

// A bar with no dock side counts as floating as well, so it is neither horizontal nor vertical.
bool CBarraPro::EsFlotante() const { return isFloating() || m_lado == Qt::NoDockWidgetArea; }
bool CBarraPro::EsHorizontal() const
{
    return !EsFlotante() && (m_lado == Qt::TopDockWidgetArea || m_lado == Qt::BottomDockWidgetArea);
}
bool CBarraPro::EsVertical() const
{
    return !EsFlotante() && (m_lado == Qt::LeftDockWidgetArea || m_lado == Qt::RightDockWidgetArea);
}

void CBarraPro::PonListaImagenes(const std::array<QIcon, 3>& imagenes)
{
    m_imagenes = imagenes;
    // Only the close image is fixed; the toggle's depends on the orientation, so colocaBotones
    // picks it, at the next docking if the bar floats now.
    m_cerrar->PonIcono(m_imagenes[0], 13, 13);
    colocaBotones();
}

void CBarraPro::Cierra() { hide(); }

void CBarraPro::AlternaAnclaje()
{
    if (EsFlotante()) {
        setFloating(false);
        m_marco->addDockWidget(m_lado == Qt::NoDockWidgetArea ? Qt::BottomDockWidgetArea : m_lado, this);
    } else {
        setFloating(true);
    }
    OnCambioPosicion();
}

void CBarraPro::Flota(QPoint posicion)
{
    setFloating(true);
    OnCambioPosicion();
    // The move comes last, after the title and size of the floating window have been changed.
    move(posicion);
}

void CBarraPro::OnCambioPosicion()
{
    if (isFloating()) {
        // Floating, the bar lives in the platform's floating window, whose caption (the title and
        // its own buttons) moves, docks and closes it: no gripper, and both caption buttons hide.
        setFeatures(features() & ~QDockWidget::DockWidgetVerticalTitleBar);
        if (titleBarWidget() == m_titulo)
            setTitleBarWidget(nullptr);
        m_titulo->hide();
        m_cerrar->hide();
        m_anclar->hide();
        // It takes its floating size, not the length it had docked; the platform may place the new
        // window after this step, so the size is asked for again once it is done.
        m_recuerdaFlotante = false;
        resize(m_flotante);
        QMetaObject::invokeMethod(
            this,
            [this] {
                // By the time this queued call runs the bar may be docked again, or may already
                // have reached its floating size and been resized by the user; both cases are left
                // alone.
                if (isFloating() && !m_recuerdaFlotante)
                    resize(m_flotante);
            },
            Qt::QueuedConnection);
    } else {
        m_recuerdaFlotante = false;
        setFeatures(EsHorizontal() ? features() | QDockWidget::DockWidgetVerticalTitleBar
                                   : features() & ~QDockWidget::DockWidgetVerticalTitleBar);
        if (titleBarWidget() != m_titulo)
            setTitleBarWidget(m_titulo);
        m_titulo->updateGeometry();
        m_titulo->show();
        m_cerrar->show();
        m_anclar->show();
        colocaBotones();
    }
    update();
}

void CBarraPro::colocaBotones()
{
    if (EsFlotante())
        return;
    if (EsHorizontal()) {
        m_cerrar->move(2, 3);
        m_anclar->move(2, 17);
        m_anclar->PonIcono(m_imagenes[2], 13, 13);
    } else {
        // Measured from the right edge: in a title 200 wide the close button sits at 183 and the
        // toggle at 169, ending 2 pixels before it.
        m_cerrar->move(m_titulo->width() - 17, 3);
        m_anclar->move(m_titulo->width() - 31, 3);
        m_anclar->PonIcono(m_imagenes[1], 13, 13);
    }
}

void CBarraPro::resizeEvent(QResizeEvent* e)
{
    QDockWidget::resizeEvent(e);
    // Docked, only the thickness is stored, as the frame sets the length. Floating at 400 x 200,
    // other sizes are ignored until that one arrives and sets the flag; a later drag to 500 x 300
    // is then stored.
    if (EsHorizontal())
        m_horizontal.setHeight(height());
    else if (EsVertical())
        m_vertical.setWidth(width());
    else if (isFloating() && m_recuerdaFlotante)
        m_flotante = size();
    else if (isFloating() && size() == m_flotante)
        m_recuerdaFlotante = true;  // from now on the user's resizes are its floating size
    colocaBotones();
}
