/*
 * Draws on a QPainter through calls in the style of Windows GDI. The drawing state is kept in
 * `m_e`: setters swap a value there and return the old one, so a caller can put it back. Mapping,
 * pen, brush and font are passed on to the painter at once; text colours, background mode,
 * alignment and the current point wait in `m_e` until a drawing call reads them. SaveDC and
 * RestoreDC stack copies of that state.
 */
#include <platform/ui/cdc.h>

#include <platform/ui/texto.h>

#include <QFontMetrics>
#include <QPainter>
#include <QTransform>

// The destructor's restore pairs with this save, so the painter must outlive this object and any
// other saves made on it meanwhile must be balanced.
CDC::CDC(QPainter& painter) : m_p(painter)
{
    m_p.save();
    aplicaTransformacion();
    aplicaPincel();
    m_p.setFont(fuenteQt());
}

CDC::~CDC() { m_p.restore(); }

// Maps logical to device units. With a window extent of 1000 x 1000 and a viewport of 200 x 100
// the scales are 0.2 and 0.1; MM_ISOTROPIC takes 0.1 for both, so (500, 500) lands at (50, 50)
// when both origins are zero. A zero window extent counts as 1 to avoid dividing by zero.
void CDC::aplicaTransformacion()
{
    QTransform t;
    if (m_e.modo == MM_ANISOTROPIC || m_e.modo == MM_ISOTROPIC) {
        const double sx = double(m_e.vistaExt.width()) / (m_e.ventanaExt.width() ? m_e.ventanaExt.width() : 1);
        double sy = double(m_e.vistaExt.height()) / (m_e.ventanaExt.height() ? m_e.ventanaExt.height() : 1);
        double sxx = sx;
        if (m_e.modo == MM_ISOTROPIC) {
            // The smaller scale serves both axes, but each keeps its own sign, so an axis that
            // runs upwards stays that way.
            const double s = std::min(std::abs(sx), std::abs(sy));
            sxx = sx < 0 ? -s : s;
            sy = sy < 0 ? -s : s;
        }
        // Qt applies the last call to a point first: take off the window origin, scale, then add
        // the viewport origin.
        t.translate(m_e.vistaOrg.x(), m_e.vistaOrg.y());
        t.scale(sxx, sy);
        t.translate(-m_e.ventanaOrg.x(), -m_e.ventanaOrg.y());
    } else {
        // The other modes ignore the extents and only shift.
        t.translate(m_e.vistaOrg.x() - m_e.ventanaOrg.x(), m_e.vistaOrg.y() - m_e.ventanaOrg.y());
    }
    m_p.setWorldTransform(t);
}

void CDC::aplicaPincel()
{
    if (m_e.pen.estilo == PS_NULL) {
        m_p.setPen(Qt::NoPen);
    } else {
        QPen pen(m_e.pen.color);
        pen.setWidthF(m_e.pen.ancho);
        // A pen of width 0 stays one pixel wide at any scale; wider pens grow with the mapping.
        pen.setCosmetic(m_e.pen.ancho == 0);
        pen.setStyle(m_e.pen.estilo == PS_DASH ? Qt::DashLine : m_e.pen.estilo == PS_DOT ? Qt::DotLine : Qt::SolidLine);
        m_p.setPen(pen);
    }
    m_p.setBrush(m_e.brush.hueco ? QBrush(Qt::NoBrush) : QBrush(m_e.brush.color));
}

QFont CDC::fuenteQt() const { return FuenteQt(m_e.fuente); }

QFont CDC::FuenteQt(const LOGFONT& fuente)
{
    const std::string& cara = fuente.lfFaceName;
    QFont f(cara == "Arial" || cara == "MS Sans Serif" || cara.empty() ? QStringLiteral("Liberation Sans") : aQt(cara));
    // 700 and up is bold, 600 to 699 demibold, anything lighter normal.
    f.setWeight(fuente.lfWeight >= 700 ? QFont::Bold : fuente.lfWeight >= 600 ? QFont::DemiBold : QFont::Normal);
    f.setItalic(fuente.lfItalic);
    f.setUnderline(fuente.lfUnderline);
    int h = fuente.lfHeight;
    // A negative height is the character height itself: -16 gives 16 pixels.
    if (h < 0) {
        f.setPixelSize(-h);
    } else if (h > 0) {
        // Cell height: scale the character height by the face's em / cell ratio.
        QFont prueba = f;
        // Measured at 100 pixels to get the ratio: if the cell is then 115 high, a height of 23
        // gives 23 * 100 / 115 = 20 pixels. The result is kept at 1 or more because Qt refuses a
        // pixel size of 0.
        prueba.setPixelSize(100);
        const QFontMetrics fm(prueba);
        f.setPixelSize(std::max(1, int(h * 100.0 / fm.height() + 0.5)));
    } else {
        f.setPixelSize(13);
    }
    return f;
}

int CDC::SetMapMode(int modo)
{
    const int r = std::exchange(m_e.modo, modo);
    aplicaTransformacion();
    return r;
}
QPoint CDC::SetWindowOrg(int x, int y)
{
    const QPoint r = std::exchange(m_e.ventanaOrg, QPoint(x, y));
    aplicaTransformacion();
    return r;
}
QSize CDC::SetWindowExt(int cx, int cy)
{
    const QSize r = std::exchange(m_e.ventanaExt, QSize(cx, cy));
    aplicaTransformacion();
    return r;
}
QPoint CDC::SetViewportOrg(int x, int y)
{
    const QPoint r = std::exchange(m_e.vistaOrg, QPoint(x, y));
    aplicaTransformacion();
    return r;
}
QSize CDC::SetViewportExt(int cx, int cy)
{
    const QSize r = std::exchange(m_e.vistaExt, QSize(cx, cy));
    aplicaTransformacion();
    return r;
}

QPoint CDC::LPtoDP(QPoint p) const { return m_p.worldTransform().map(p); }
// With a mapping that can't be inverted, such as a zero viewport extent, Qt's inverse is the
// identity and the point comes back unchanged.
QPoint CDC::DPtoLP(QPoint p) const { return m_p.worldTransform().inverted().map(p); }

CPen CDC::SelectPen(const CPen& pen)
{
    CPen r = std::exchange(m_e.pen, pen);
    aplicaPincel();
    return r;
}
CBrush CDC::SelectBrush(const CBrush& brush)
{
    CBrush r = std::exchange(m_e.brush, brush);
    aplicaPincel();
    return r;
}
LOGFONT CDC::SelectFont(const LOGFONT& fuente)
{
    LOGFONT r = std::exchange(m_e.fuente, fuente);
    m_p.setFont(fuenteQt());
    // The cached widths belong to the font just replaced.
    m_avances.validos = false;
    return r;
}
QColor CDC::SetTextColor(QColor c) { return std::exchange(m_e.texto, c); }
QColor CDC::SetBkColor(QColor c) { return std::exchange(m_e.fondo, c); }
int CDC::SetBkMode(int modo) { return std::exchange(m_e.modoFondo, modo); }
unsigned CDC::SetTextAlign(unsigned alineacion) { return std::exchange(m_e.alineacion, alineacion); }

void CDC::MoveTo(int x, int y) { m_e.actual = QPoint(x, y); }

void CDC::LineTo(int x, int y)
{
    if (m_e.pen.estilo != PS_NULL)
        m_p.drawLine(m_e.actual, QPoint(x, y));
    // The current point moves even when a null pen draws nothing.
    m_e.actual = QPoint(x, y);
}

// Takes the corners in any order: (30, 10) and (10, 40) give a rectangle at (10, 10), 20 wide and
// 30 high.
QRectF CDC::rectLogico(int x1, int y1, int x2, int y2) const
{
    return QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)), QPointF(std::max(x1, x2), std::max(y1, y2)));
}

void CDC::Rectangle(int x1, int y1, int x2, int y2) { m_p.drawRect(rectLogico(x1, y1, x2, y2)); }
void CDC::Ellipse(int x1, int y1, int x2, int y2) { m_p.drawEllipse(rectLogico(x1, y1, x2, y2)); }
void CDC::Polyline(const std::vector<QPoint>& puntos) { m_p.drawPolyline(puntos.data(), int(puntos.size())); }
void CDC::Polygon(const std::vector<QPoint>& puntos) { m_p.drawPolygon(puntos.data(), int(puntos.size())); }
void CDC::FillSolidRect(const QRect& r, QColor c) { m_p.fillRect(r, c); }

void CDC::FrameRect(const QRect& r, QColor c) { Draw3dRect(r, c, c); }

// The top and left edges stop one unit short, so the top right and bottom left corners take `ad`.
void CDC::Draw3dRect(const QRect& r, QColor ai, QColor ad)
{
    const int x = r.left(), y = r.top(), w = r.width(), h = r.height();
    m_p.fillRect(QRect(x, y, w - 1, 1), ai);
    m_p.fillRect(QRect(x, y, 1, h - 1), ai);
    m_p.fillRect(QRect(x + w - 1, y, 1, h), ad);
    m_p.fillRect(QRect(x, y + h - 1, w, 1), ad);
}

void CDC::TextOut(int x, int y, const std::string& texto)
{
    const QString t = aQt(texto);
    const QFontMetrics fm(m_p.font());
    const int ancho = fm.horizontalAdvance(t);
    int x0 = x;
    // TA_CENTER includes the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM, so the wider
    // value is compared whole first.
    if ((m_e.alineacion & TA_CENTER) == TA_CENTER)
        x0 = x - ancho / 2;
    else if (m_e.alineacion & TA_RIGHT)
        x0 = x - ancho;
    int base = y + fm.ascent();
    if ((m_e.alineacion & TA_BASELINE) == TA_BASELINE)
        base = y;
    else if (m_e.alineacion & TA_BOTTOM)
        base = y - fm.descent();
    if (m_e.modoFondo == OPAQUE)
        m_p.fillRect(QRect(x0, base - fm.ascent(), ancho, fm.height()), m_e.fondo);
    // Saved so that the text colour doesn't replace the selected pen.
    m_p.save();
    m_p.setPen(m_e.texto);
    m_p.drawText(QPoint(x0, base), t);
    m_p.restore();
}

int CDC::DrawText(const std::string& texto, QRect& r, unsigned formato)
{
    QString t = aQt(texto);
    int banderas = 0;
    banderas |= (formato & DT_CENTER) ? Qt::AlignHCenter : (formato & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    if (formato & DT_SINGLELINE)
        banderas |= (formato & DT_VCENTER) ? Qt::AlignVCenter : (formato & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    else
        banderas |= Qt::AlignTop;
    if (formato & DT_WORDBREAK)
        banderas |= Qt::TextWordWrap;
    if (formato & DT_EXPANDTABS)
        banderas |= Qt::TextExpandTabs;
    // A single line shows its line breaks as spaces.
    if (formato & DT_SINGLELINE)
        t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (!(formato & DT_NOPREFIX))
        banderas |= Qt::TextShowMnemonic;
    const QFontMetrics fm(m_p.font());
    // Only measures: `r` keeps its corner and takes the text's size, and nothing is drawn. Its
    // width limits the lines only with DT_WORDBREAK; otherwise the text gets a box large enough
    // not to constrain it.
    if (formato & DT_CALCRECT) {
        const QRect medida =
            fm.boundingRect(r.width() > 0 && (formato & DT_WORDBREAK) ? r : QRect(r.topLeft(), QSize(100000, 100000)),
                            banderas & ~(Qt::AlignHCenter | Qt::AlignRight | Qt::AlignVCenter | Qt::AlignBottom), t);
        r.setSize(medida.size());
        return medida.height();
    }
    if (m_e.modoFondo == OPAQUE)
        m_p.fillRect(r, m_e.fondo);
    m_p.save();
    m_p.setPen(m_e.texto);
    // Narrows the clip already in force; the restore below brings that one back.
    if (!(formato & DT_NOCLIP))
        m_p.setClipRect(r, Qt::IntersectClip);
    QRect usado;
    m_p.drawText(r, banderas, t, &usado);
    m_p.restore();
    return usado.height();
}

// Adds up the width of each character on its own, so kerning between pairs is not counted; the
// height is that of one line. Widths of low character codes are cached until the font changes.
QSizeF CDC::EstimaTexto(const std::string& texto)
{
    const QFontMetricsF fm(m_p.font());
    if (!m_avances.validos) {
        // -1 marks a width not measured yet.
        m_avances.ancho.fill(-1);
        m_avances.alto = fm.height();
        m_avances.validos = true;
    }
    qreal ancho = 0;
    for (std::size_t i = 0; i < texto.size();) {
        // One UTF-8 sequence.
        const auto b = static_cast<unsigned char>(texto[i]);
        const int largo = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        // The first byte gives up its length bits, then each following byte adds six: C3 A9 gives
        // 3, then 3 * 64 + 41 = 233. A sequence cut short by the end of the text uses the bytes
        // there are.
        char32_t c = largo == 1 ? b : b & (0x3F >> (largo - 1));
        for (int k = 1; k < largo && i + std::size_t(k) < texto.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(texto[i + std::size_t(k)]) & 0x3F);
        i += std::size_t(largo);
        if (c < m_avances.ancho.size()) {
            qreal& a = m_avances.ancho[c];
            if (a < 0)
                a = fm.horizontalAdvance(QChar(c));
            ancho += a;
        } else {
            ancho += fm.horizontalAdvance(QString::fromUcs4(&c, 1));
        }
    }
    return QSizeF(ancho, m_avances.alto);
}

QSize CDC::GetTextExtent(const std::string& texto)
{
    const QFontMetrics fm(m_p.font());
    return QSize(fm.horizontalAdvance(aQt(texto)), fm.height());
}

TEXTMETRIC CDC::GetTextMetrics()
{
    const QFontMetrics fm(m_p.font());
    // A font sized in points reports no pixel size, so the ascent stands in for it.
    const int em = m_p.font().pixelSize() > 0 ? m_p.font().pixelSize() : fm.ascent();
    return {fm.height(), fm.ascent(), fm.descent(), std::max(0, fm.height() - em), fm.averageCharWidth()};
}

// Stretches `marco` over the viewport, whatever the mapping mode and window origin: a 100 x 50
// frame on a 200 x 200 viewport scales by 2 and 4. False means nothing was drawn, as with an empty
// list or a viewport extent that is zero or negative.
bool CDC::FillRects(const std::vector<QRectF>& rectangulos, QSizeF marco)
{
    if (rectangulos.empty() || marco.width() <= 0 || marco.height() <= 0 || m_e.vistaExt.isEmpty())
        return false;
    QTransform t;
    t.translate(m_e.vistaOrg.x(), m_e.vistaOrg.y());
    t.scale(m_e.vistaExt.width() / marco.width(), m_e.vistaExt.height() / marco.height());
    m_p.save();
    m_p.setWorldTransform(t);
    m_p.setRenderHint(QPainter::Antialiasing, false);
    m_p.setPen(Qt::NoPen);
    m_p.setBrush(Qt::black);
    // One call for all: a PDF gets one path of rectangles and one fill.
    m_p.drawRects(rectangulos.data(), int(rectangulos.size()));
    m_p.restore();
    return true;
}

// Returns the level to give RestoreDC, counted from 1. The copy holds `m_e` alone, not other
// painter settings such as the clip.
int CDC::SaveDC()
{
    m_pila.push_back(m_e);
    return int(m_pila.size());
}

bool CDC::RestoreDC(int nivel)
{
    if (m_pila.empty())
        return false;
    // With three levels saved, -1 picks index 2 and level 1 picks index 0. Level 0 or -4 wraps
    // round to a huge number, which the next check rejects.
    const size_t n = nivel < 0 ? m_pila.size() + nivel : size_t(nivel) - 1;
    if (n >= m_pila.size())
        return false;
    m_e = m_pila[n];
    // Drops the restored level and those above it, so each can be restored once.
    m_pila.resize(n);
    // The painter still has the old settings, so all that derives from `m_e` is applied again.
    aplicaTransformacion();
    aplicaPincel();
    m_p.setFont(fuenteQt());
    m_avances.validos = false;
    return true;
}
