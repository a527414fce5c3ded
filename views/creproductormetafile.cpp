/*
 * Plays a Windows metafile held in memory onto a QPainter, scaled into a destination rectangle.
 * Reproduce saves the painter, hands the bytes to a Reproductor and restores the painter
 * afterwards. The Reproductor walks the records in order; each one either changes state that later
 * records depend on (window, colours, object table, current position) or draws with that state.
 * Record lengths are checked before parameters are read, and a broken length ends the playback
 * with what has been drawn so far.
 */
#include <views/creproductormetafile.h>

#include <platform/base/cp1252.h>
#include <platform/ui/cdc.h>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <cstdlib>
#include <variant>

namespace {

// Metafile numbers are little-endian: bytes 34 12 give 0x1234. These readers check no bounds, so
// the caller must know that the bytes are there.
std::uint16_t u16Reproductor(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
// Reinterprets the 16 bits as signed, so 0xFFFF becomes -1; coordinates and font heights may be
// negative.
std::int16_t i16Reproductor(const std::uint8_t* p) { return static_cast<std::int16_t>(u16Reproductor(p)); }
// The low word comes first: 05 00 01 00 gives 0x00010005, that is 65541.
std::uint32_t u32Reproductor(const std::uint8_t* p)
{
    return u16Reproductor(p) | (static_cast<std::uint32_t>(u16Reproductor(p + 2)) << 16);
}
// Takes red, green and blue in that order; the fourth byte of a stored colour is not read.
QColor color(const std::uint8_t* p) { return QColor(p[0], p[1], p[2]); }

// Records of the metafile format that the page images use.
constexpr std::uint16_t META_EOF = 0x0000;
constexpr std::uint16_t META_SETBKMODE = 0x0102;
constexpr std::uint16_t META_SETTEXTALIGN = 0x012E;
constexpr std::uint16_t META_SELECTOBJECT = 0x012D;
constexpr std::uint16_t META_DELETEOBJECT = 0x01F0;
constexpr std::uint16_t META_SETBKCOLOR = 0x0201;
constexpr std::uint16_t META_SETTEXTCOLOR = 0x0209;
constexpr std::uint16_t META_SETWINDOWORG = 0x020B;
constexpr std::uint16_t META_SETWINDOWEXT = 0x020C;
constexpr std::uint16_t META_LINETO = 0x0213;
constexpr std::uint16_t META_MOVETO = 0x0214;
constexpr std::uint16_t META_CREATEPENINDIRECT = 0x02FA;
constexpr std::uint16_t META_CREATEFONTINDIRECT = 0x02FB;
constexpr std::uint16_t META_CREATEBRUSHINDIRECT = 0x02FC;
constexpr std::uint16_t META_POLYGON = 0x0324;
constexpr std::uint16_t META_POLYLINE = 0x0325;
constexpr std::uint16_t META_RECTANGLE = 0x041B;
constexpr std::uint16_t META_TEXTOUT = 0x0521;

// Pen, brush and font are the kinds a slot of the object table can hold; a slot with none of them
// is free. The kind decides which setting a select record changes.
struct Pluma {
    QPen pen;
};
struct Brocha {
    QBrush brush;
};
struct Fuente {
    QFont font;
};
using Objeto = std::variant<std::monostate, Pluma, Brocha, Fuente>;

// Holds the painter by reference and leaves its pen, brush, font and transform changed, so the
// caller must save and restore them.
class Reproductor {
public:
    // The painter's transform is kept in m_base before anything alters it, since transforma starts
    // from it each time.
    Reproductor(QPainter& p, const Rectangulo& destino, QSize extension)
        : m_p(p), m_base(p.worldTransform()), m_destino(destino), m_ext(extension)
    {
        // transforma divides by the extent, so a zero side becomes 1.
        if (m_ext.width() == 0)
            m_ext.setWidth(1);
        if (m_ext.height() == 0)
            m_ext.setHeight(1);
        // Width 0 gives a cosmetic pen, one pixel wide at any scale.
        m_p.setPen(QPen(Qt::black, 0));
        m_p.setBrush(Qt::white);
        m_fuente.setFamily(QStringLiteral("Liberation Sans"));
        m_fuente.setPixelSize(12);
        // Sets the mapping from `extension`, so that a metafile without window records still fills
        // the destination.
        transforma();
    }

    void reproduce(const std::vector<std::uint8_t>& bits)
    {
        // A standard metafile header takes 18 bytes; anything shorter cannot hold a record.
        if (bits.size() < 18)
            return;
        // A header size of 9 words puts the first record at byte 18.
        std::size_t pos = static_cast<std::size_t>(u16Reproductor(bits.data() + 2)) * 2;  // header size in words
        while (pos + 6 <= bits.size()) {
            // The length counts words and includes the record's own 6 bytes of length and
            // function. It is doubled in 64 bits, where even the largest 32-bit value cannot
            // overflow.
            const std::uint64_t largo = static_cast<std::uint64_t>(u32Reproductor(bits.data() + pos)) * 2;
            const std::uint16_t funcion = u16Reproductor(bits.data() + pos + 4);
            // A length below 6 would make the subtraction below wrap around, and a length of 0
            // would keep the loop on the same record for ever.
            if (funcion == META_EOF || largo < 6 || pos + largo > bits.size())
                return;
            registro(funcion, bits.data() + pos + 6, static_cast<std::size_t>(largo - 6));
            pos += static_cast<std::size_t>(largo);
        }
    }

private:
    void transforma()
    {
        const double sx = double(m_destino.ancho()) / m_ext.width();
        const double sy = double(m_destino.alto()) / m_ext.height();
        // Moves the window origin to the destination's corner. With left 50, width 200, extent 100
        // and origin 10, sx is 2 and the shift is 50 - 20 = 30, so x 10 lands on 50 and x 110 on
        // 250.
        const QTransform t(sx, 0, 0, sy, m_destino.left - m_org.x() * sx, m_destino.top - m_org.y() * sy);
        // The window mapping applies first and the original transform after it. Starting from
        // m_base rather than from the current transform keeps repeated window records from adding
        // up.
        m_p.setWorldTransform(t * m_base);
    }

    // Records refer to objects by slot number, so a new object must take the lowest free slot.
    // With slots 0 to 2 in use and 1 deleted, the next object goes to 1 and the one after it to 3.
    int ponObjeto(Objeto o)
    {
        for (std::size_t i = 0; i < m_objetos.size(); ++i)
            if (std::holds_alternative<std::monostate>(m_objetos[i])) {
                m_objetos[i] = std::move(o);
                return int(i);
            }
        m_objetos.push_back(std::move(o));
        return int(m_objetos.size() - 1);
    }

    // `d` points at the parameters and `n` is their size in bytes. Most are stored last argument
    // first, which is why y is read before x; the points of polylines and polygons are the
    // exception. A record too short for its fields draws nothing.
    void registro(std::uint16_t funcion, const std::uint8_t* d, std::size_t n)
    {
        auto hay = [&](std::size_t bytes) { return n >= bytes; };
        switch (funcion) {
            case META_SETWINDOWORG:
                if (hay(4)) {
                    m_org = QPoint(i16Reproductor(d + 2), i16Reproductor(d));
                    transforma();
                }
                break;
            case META_SETWINDOWEXT:
                // A zero extent is ignored and the previous one stays in force.
                if (hay(4) && i16Reproductor(d) != 0 && i16Reproductor(d + 2) != 0) {
                    m_ext = QSize(i16Reproductor(d + 2), i16Reproductor(d));
                    transforma();
                }
                break;
            case META_SETBKMODE:
                if (hay(2))
                    m_fondoOpaco = u16Reproductor(d) == 2;
                break;
            case META_SETTEXTALIGN:
                if (hay(2))
                    m_alineacion = u16Reproductor(d);
                break;
            case META_SETTEXTCOLOR:
                if (hay(4))
                    m_colorTexto = color(d);
                break;
            case META_SETBKCOLOR:
                if (hay(4))
                    m_colorFondo = color(d);
                break;
            case META_CREATEPENINDIRECT:
                if (hay(10)) {
                    // The low four bits select the line style: 5 draws nothing, 1 is dashed, 2 is
                    // dotted and the others stay solid.
                    const int estilo = u16Reproductor(d) & 0xF;
                    QPen pen(color(d + 6));
                    pen.setWidthF(std::max<int>(0, i16Reproductor(d + 2)));
                    // Widths up to 1 stay one pixel thick whatever the scale; a width of 3 in a
                    // window scaled by 2 is drawn 6 wide.
                    pen.setCosmetic(i16Reproductor(d + 2) <= 1);
                    if (estilo == 5)
                        pen = QPen(Qt::NoPen);
                    else if (estilo == 1)
                        pen.setStyle(Qt::DashLine);
                    else if (estilo == 2)
                        pen.setStyle(Qt::DotLine);
                    ponObjeto(Pluma{pen});
                } else {
                    ponObjeto(std::monostate{});
                }
                break;
            case META_CREATEBRUSHINDIRECT:
                if (hay(8))
                    ponObjeto(Brocha{u16Reproductor(d) == 1 ? QBrush(Qt::NoBrush) : QBrush(color(d + 2))});
                break;
            case META_CREATEFONTINDIRECT:
                if (hay(18)) {
                    QFont f;
                    std::string cara;
                    // The face name starts at byte 18 and ends at a zero byte or at the end of the
                    // record, whichever comes first.
                    for (std::size_t i = 18; i < n && d[i]; ++i)
                        cara += static_cast<char>(d[i]);
                    f.setFamily(cara.empty() || cara == "Arial" || cara == "MS Sans Serif"
                                    ? QStringLiteral("Liberation Sans")
                                    : QString::fromStdString(cp1252::aUtf8(cara)));
                    // The sign of the height is dropped and the size kept at 1 or more, because Qt
                    // accepts no pixel size of 0: -12 gives 12 and 0 gives 1.
                    f.setPixelSize(std::max(1, std::abs(static_cast<int>(i16Reproductor(d)))));
                    f.setWeight(i16Reproductor(d + 8) >= 700 ? QFont::Bold : QFont::Normal);
                    f.setItalic(d[10] != 0);
                    f.setUnderline(d[11] != 0);
                    ponObjeto(Fuente{f});
                }
                break;
            case META_SELECTOBJECT:
                // Selecting copies the object into the painter or m_fuente, so deleting its slot
                // later does not affect what is in use. A free slot or a number past the table
                // changes nothing.
                if (hay(2) && u16Reproductor(d) < m_objetos.size()) {
                    const Objeto& o = m_objetos[u16Reproductor(d)];
                    if (auto* p = std::get_if<Pluma>(&o))
                        m_p.setPen(p->pen);
                    else if (auto* b = std::get_if<Brocha>(&o))
                        m_p.setBrush(b->brush);
                    else if (auto* f = std::get_if<Fuente>(&o))
                        m_fuente = f->font;
                }
                break;
            case META_DELETEOBJECT:
                // The slot is emptied, not erased, so the objects after it keep their numbers.
                if (hay(2) && u16Reproductor(d) < m_objetos.size())
                    m_objetos[u16Reproductor(d)] = std::monostate{};
                break;
            case META_MOVETO:
                if (hay(4))
                    m_actual = QPoint(i16Reproductor(d + 2), i16Reproductor(d));
                break;
            case META_LINETO:
                if (hay(4)) {
                    const QPoint hasta(i16Reproductor(d + 2), i16Reproductor(d));
                    m_p.drawLine(m_actual, hasta);
                    // The end of the line becomes the start of the next, so a run of these records
                    // draws a connected path.
                    m_actual = hasta;
                }
                break;
            case META_RECTANGLE:
                if (hay(8)) {
                    // The order is bottom, right, top, left.
                    const int abajo = i16Reproductor(d), derecha = i16Reproductor(d + 2),
                              arriba = i16Reproductor(d + 4), izquierda = i16Reproductor(d + 6);
                    m_p.drawRect(QRectF(QPointF(izquierda, arriba), QPointF(derecha, abajo)));
                }
                break;
            case META_POLYLINE:
            case META_POLYGON:
                if (hay(2)) {
                    const std::size_t cuenta = u16Reproductor(d);
                    // The count comes from the data, so the whole point array is checked before
                    // any of it is read: 3 points need 2 + 12 = 14 bytes.
                    if (!hay(2 + cuenta * 4))
                        break;
                    std::vector<QPoint> puntos;
                    for (std::size_t i = 0; i < cuenta; ++i)
                        puntos.emplace_back(i16Reproductor(d + 2 + i * 4), i16Reproductor(d + 4 + i * 4));
                    if (funcion == META_POLYLINE)
                        m_p.drawPolyline(puntos.data(), int(puntos.size()));
                    else
                        m_p.drawPolygon(puntos.data(), int(puntos.size()));
                }
                break;
            case META_TEXTOUT:
                if (hay(2)) {
                    const std::size_t largo = u16Reproductor(d);
                    // The text is padded to an even length and the position follows the padding.
                    // For 5 characters that is 6 bytes, with y at byte 8 and x at byte 10, so the
                    // record needs 12 bytes.
                    const std::size_t relleno = (largo + 1) & ~std::size_t(1);
                    if (!hay(2 + relleno + 4))
                        break;
                    const std::string texto(reinterpret_cast<const char*>(d + 2), largo);
                    const int y = i16Reproductor(d + 2 + relleno), x = i16Reproductor(d + 4 + relleno);
                    escribe(x, y, QString::fromStdString(cp1252::aUtf8(texto)));
                }
                break;
            default:
                break;  // records the page images do not need are skipped
        }
    }

    // Turns the reference point into the left end of the baseline, which is where drawText starts.
    // The current position is neither used nor moved.
    void escribe(int x, int y, const QString& texto)
    {
        m_p.setFont(m_fuente);
        const QFontMetricsF fm(m_fuente);
        const double ancho = fm.horizontalAdvance(texto);
        double x0 = x;
        // Centring sets both bits of the mask 6, so it is tested before the single bit for right
        // alignment. With x 100 and a text 40 wide, centred text starts at 80, right-aligned text
        // at 60 and the rest at 100.
        if ((m_alineacion & 6) == 6)
            x0 -= ancho / 2;
        else if (m_alineacion & 2)
            x0 -= ancho;
        double base = y + fm.ascent();
        // The same pattern holds vertically: 24 means baseline, 8 bottom and neither top. With y
        // 50, ascent 10 and descent 3 the baseline falls at 50, 47 or 60.
        if ((m_alineacion & 24) == 24)
            base = y;
        else if (m_alineacion & 8)
            base = y - fm.descent();
        // The background goes down first, or it would cover the text.
        if (m_fondoOpaco)
            m_p.fillRect(QRectF(x0, base - fm.ascent(), ancho, fm.height()), m_colorFondo);
        // drawText takes its colour from the pen, so the selected pen is put aside and set back
        // for the lines and shapes that follow.
        const QPen pluma = m_p.pen();
        m_p.setPen(m_colorTexto);
        m_p.drawText(QPointF(x0, base), texto);
        m_p.setPen(pluma);
    }

    QPainter& m_p;
    QTransform m_base;
    Rectangulo m_destino;
    QSize m_ext;
    QPoint m_org;
    QPoint m_actual;
    QFont m_fuente;
    QColor m_colorTexto = Qt::black;
    QColor m_colorFondo = Qt::white;
    bool m_fondoOpaco = true;
    // Alignment bits as the record gives them; 0 places the text's top left corner at the point.
    unsigned m_alineacion = 0;
    // Indexed by the slot number that select and delete records carry.
    std::vector<Objeto> m_objetos;
};

}  // namespace

void CReproductorMetafile::Reproduce(CDC* dc, const std::vector<std::uint8_t>& bits, const Rectangulo& destino,
                                     QSize extension)
{
    if (!dc || bits.empty())
        return;
    QPainter& p = dc->painter();
    // The restore below undoes the transform, pen, brush and font that the playback sets, so later
    // drawing on the same page is unaffected.
    p.save();
    Reproductor(p, destino, extension).reproduce(bits);
    p.restore();
}
