#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSizeF>

#include <array>
#include <string>
#include <vector>

class QPainter;

// Mapping modes.
constexpr int MM_TEXT = 1;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// TextOut alignment.
constexpr unsigned TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6;
constexpr unsigned TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24;

// DrawText flags.
constexpr unsigned DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_BOTTOM = 0x8,
                   DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_NOCLIP = 0x100,
                   DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800, DT_END_ELLIPSIS = 0x8000;

// Pen styles.
constexpr int PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_NULL = 5;

/// A pen: style, width in logical units (0 = one pixel), colour.
struct CPen {
    int estilo = PS_SOLID;
    int ancho = 0;
    QColor color = Qt::black;
};

/// A brush: solid colour, or hollow.
struct CBrush {
    QColor color = Qt::white;
    bool hueco = false;
};

/// A logical font: a negative height is the character height in logical units, a positive one
/// the cell height (character plus internal leading), 0 the default.
struct LOGFONT {
    int lfHeight = 0;
    int lfWeight = 400;
    bool lfItalic = false;
    bool lfUnderline = false;
    std::string lfFaceName = "Arial";
};

/// Text metrics in logical units.
struct TEXTMETRIC {
    int tmHeight, tmAscent, tmDescent, tmInternalLeading, tmAveCharWidth;
};

/// The device context on QPainter: window/viewport origin and extent, pens, brushes, fonts,
/// text colours and background mode, DrawText and TextOut, save/restore.
class CDC {
public:
    explicit CDC(QPainter& painter);
    ~CDC();

    QPainter& painter() { return m_p; }

    int SetMapMode(int modo);
    QPoint SetWindowOrg(int x, int y);
    QSize SetWindowExt(int cx, int cy);
    QPoint SetViewportOrg(int x, int y);
    QSize SetViewportExt(int cx, int cy);
    QPoint GetViewportOrg() const { return m_e.vistaOrg; }
    QSize GetViewportExt() const { return m_e.vistaExt; }
    QSize GetWindowExt() const { return m_e.ventanaExt; }
    /// Logical point to device point and back with the current mapping.
    QPoint LPtoDP(QPoint p) const;
    QPoint DPtoLP(QPoint p) const;

    CPen SelectPen(const CPen& pen);
    CBrush SelectBrush(const CBrush& brush);
    LOGFONT SelectFont(const LOGFONT& fuente);
    /// The font selected last.
    const LOGFONT& GetCurrentFont() const { return m_e.fuente; }
    /// The Qt font of `fuente` (a negative height is a pixel height, a positive one a cell height).
    static QFont FuenteQt(const LOGFONT& fuente);
    QColor SetTextColor(QColor c);
    QColor SetBkColor(QColor c);
    int SetBkMode(int modo);
    int GetBkMode() const { return m_e.modoFondo; }
    unsigned SetTextAlign(unsigned alineacion);

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Polyline(const std::vector<QPoint>& puntos);
    void Polygon(const std::vector<QPoint>& puntos);
    void FillSolidRect(const QRect& r, QColor c);
    void FrameRect(const QRect& r, QColor c);
    void Draw3dRect(const QRect& r, QColor arribaIzquierda, QColor abajoDerecha);

    void TextOut(int x, int y, const std::string& texto);
    /// Draws (or with DT_CALCRECT measures into `r`) a UTF-8 text; returns the text height.
    int DrawText(const std::string& texto, QRect& r, unsigned formato);
    QSize GetTextExtent(const std::string& texto);
    /// A one-line UTF-8 text in the selected font, without shaping: the sum of its characters'
    /// advances (kerning only narrows the drawn text) and the font's height. Enough to tell a text
    /// that plainly fits a box from one that must be measured; advances are kept per font.
    QSizeF EstimaTexto(const std::string& texto);
    TEXTMETRIC GetTextMetrics();

    /// Fills `rectangulos`, given in a frame of size `marco`, in black so that the frame fills the
    /// current viewport (device units); the window mapping is not used. False, nothing drawn, for no
    /// rectangles or an empty frame or viewport.
    bool FillRects(const std::vector<QRectF>& rectangulos, QSizeF marco);

    /// Saves the whole state; RestoreDC(-1) restores the last save. Returns the save level.
    int SaveDC();
    bool RestoreDC(int nivel);

private:
    struct Estado {
        int modo = MM_TEXT;
        QPoint ventanaOrg, vistaOrg;
        QSize ventanaExt{1, 1}, vistaExt{1, 1};
        CPen pen;
        CBrush brush;
        LOGFONT fuente;
        QColor texto = Qt::black, fondo = Qt::white;
        int modoFondo = OPAQUE;
        unsigned alineacion = TA_LEFT | TA_TOP;
        QPoint actual;
    };
    void aplicaTransformacion();
    void aplicaPincel();
    QFont fuenteQt() const;
    QRectF rectLogico(int x1, int y1, int x2, int y2) const;

    QPainter& m_p;
    Estado m_e;
    std::vector<Estado> m_pila;
    /// Advances of the selected font's first 256 characters (negative: not read yet).
    struct Avances {
        bool validos = false;
        qreal alto = 0;
        std::array<qreal, 256> ancho{};
    } m_avances;
};
