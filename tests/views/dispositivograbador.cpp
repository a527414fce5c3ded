/*
 * Records painting instead of doing it: QPainter gets Motor from paintEngine() and sends it state
 * changes and primitives. updateState keeps the latest transform and brush, and the draw methods
 * map their coordinates through that transform and append the result to the device's vectors.
 * Motor writes through a reference to the device that owns it, so it must not outlive that device.
 */
#include "dispositivograbador.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextItem>

class DispositivoGrabador::Motor : public QPaintEngine {
public:
    // AllFeatures makes QPainter leave transforms to the engine, so coordinates arrive unmapped
    // and m_t has to be applied here.
    explicit Motor(DispositivoGrabador& d) : QPaintEngine(QPaintEngine::AllFeatures), m_d(d) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& s) override
    {
        if (s.state() & DirtyTransform)
            m_t = s.transform();
        if (s.state() & DirtyBrush)
            m_brocha = s.brush();
        if (s.state() & DirtyFont)
            m_fuente = s.font();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QFont f = item.font();
        // pixelSize() is -1 for a font set in points, hence the fallback to the point size. The
        // vertical scale then applies: 10 at a scale of 1.25 is recorded as 12.5.
        const double alto = (f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF()) * m_t.m22();
        const QFontMetricsF fm(f);
        // p lies on the baseline, so the box starts one ascent above it.
        const QRectF caja(p.x(), p.y() - fm.ascent(), fm.horizontalAdvance(item.text()), fm.ascent() + fm.descent());
        const QRectF tinta = fm.tightBoundingRect(item.text()).translated(p);
        m_d.textos.push_back({item.text(), m_t.map(p), alto, m_t.mapRect(caja), m_t.mapRect(tinta)});
    }
    void drawRects(const QRectF* r, int n) override
    {
        for (int i = 0; i < n; ++i)
            m_d.rects.push_back({m_t.mapRect(r[i]), m_brocha.style() == Qt::NoBrush ? QColor() : m_brocha.color()});
    }
    void drawRects(const QRect* r, int n) override
    {
        for (int i = 0; i < n; ++i) {
            const QRectF f(r[i]);
            drawRects(&f, 1);
        }
    }
    void drawLines(const QLineF* l, int n) override
    {
        for (int i = 0; i < n; ++i)
            m_d.lineas.push_back(m_t.map(l[i]));
    }
    void drawLines(const QLine* l, int n) override
    {
        for (int i = 0; i < n; ++i)
            m_d.lineas.push_back(m_t.map(QLineF(l[i])));
    }
    void drawPolygon(const QPointF* p, int n, PolygonDrawMode) override
    {
        QPolygonF pol;
        for (int i = 0; i < n; ++i)
            pol << m_t.map(p[i]);
        m_d.poligonos.push_back(pol);
    }
    void drawPolygon(const QPoint* p, int n, PolygonDrawMode modo) override
    {
        std::vector<QPointF> q(p, p + n);
        drawPolygon(q.data(), n, modo);
    }

private:
    DispositivoGrabador& m_d;
    QTransform m_t;
    QBrush m_brocha;
    QFont m_fuente;
};

DispositivoGrabador::DispositivoGrabador(QSize tamano) : m_tamano(tamano), m_motor(std::make_unique<Motor>(*this)) {}
DispositivoGrabador::~DispositivoGrabador() = default;

QPaintEngine* DispositivoGrabador::paintEngine() const { return m_motor.get(); }

// The pointer goes into textos, so it holds only until more text is drawn or the vector is
// changed.
const DispositivoGrabador::Texto* DispositivoGrabador::busca(const QString& t) const
{
    for (const auto& x : textos)
        if (x.texto == t)
            return &x;
    return nullptr;
}

int DispositivoGrabador::metric(PaintDeviceMetric m) const
{
    switch (m) {
        case PdmWidth:
            return m_tamano.width();
        case PdmHeight:
            return m_tamano.height();
        case PdmWidthMM:
            // 254/960 is 25.4 mm over 96 dpi in whole numbers, in step with the 96 reported below:
            // 1000 pixels give 264 mm, rounded down.
            return m_tamano.width() * 254 / 960;
        case PdmHeightMM:
            return m_tamano.height() * 254 / 960;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
    }
}
