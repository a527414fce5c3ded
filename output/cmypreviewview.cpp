/*
 * Draws the toolbar's button pictures in code and runs Qt's print preview beneath them. The
 * constructor makes an empty bar and the preview widget; OnCreate then fills the bar and connects
 * its buttons, so it has to follow before the bar is usable. Clicks on the paging, page-count and
 * zoom buttons change the preview widget, and OnUpdatePaginas afterwards reads the widget's state
 * back to enable the buttons and pick the page-count picture. Drawing the pages, printing and
 * closing are left to the owner's callbacks, and an empty callback does nothing.
 */
#include <output/cmypreviewview.h>

#include <controls/cmappedbitmapbutton.h>
#include <platform/ui/crecursos.h>

#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Size in pixels of one button image; a strip of four is 96 by 22.
constexpr int kAncho = 24, kAlto = 22;

using Simbolo = void (*)(QPainter&, const QColor&);

// A sheet with lines of writing, the first 3 below the top and then every 2.5: a sheet from 3.5 to
// 10.5 gets lines at 6.5 and 9. The pen and brush stay changed on the painter, so callers set
// their own afterwards or restore it.
void hoja(QPainter& p, const QColor& tinta, QRectF r)
{
    p.setPen(QPen(tinta, 1));
    p.setBrush(QColor(252, 252, 246));
    p.drawRect(r);
    for (double y = r.top() + 3; y < r.bottom() - 1; y += 2.5)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

// The left arrow mirrors the right one about the middle of the 24-pixel image: x 9 becomes 15 and
// x 16 becomes 8.
void flecha(QPainter& p, const QColor& tinta, bool derecha)
{
    QPainterPath t;
    if (derecha) {
        t.moveTo(9, 5);
        t.lineTo(16, 11);
        t.lineTo(9, 17);
    } else {
        t.moveTo(15, 5);
        t.lineTo(8, 11);
        t.lineTo(15, 17);
    }
    t.closeSubpath();
    p.fillPath(t, tinta);
}

// The horizontal stroke alone reads as a minus; `mas` adds the vertical one and makes it a plus.
// Without a brush the button's face shows through the lens.
void lupa(QPainter& p, const QColor& tinta, bool mas)
{
    p.setPen(QPen(tinta, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(10, 10), 5, 5);
    p.drawLine(QPointF(13.5, 13.5), QPointF(18.5, 18.5));
    p.drawLine(QPointF(7.5, 10), QPointF(12.5, 10));
    if (mas)
        p.drawLine(QPointF(10, 7.5), QPointF(10, 12.5));
}

// Ties each bitmap id to the function that draws it. The lambdas capture nothing, which lets them
// convert to the plain function pointer of Simbolo.
const struct {
    int id;
    Simbolo simbolo;
} kSimbolos[] = {
    {CMyPreviewView::kBitmapImprimir,
     [](QPainter& p, const QColor& t) {
         // The sheet goes first, so the printer's body, which starts at 9.5, covers the sheet's
         // lower edge at 10.5.
         hoja(p, t, QRectF(7.5, 3.5, 9, 7));
         p.setPen(QPen(t, 1));
         p.setBrush(QColor(200, 200, 204));
         p.drawRect(QRectF(4.5, 9.5, 15, 7));
         p.setBrush(QColor(252, 252, 246));
         p.drawRect(QRectF(7.5, 14.5, 9, 4));
     }},
    {CMyPreviewView::kBitmapAnterior, [](QPainter& p, const QColor& t) { flecha(p, t, false); }},
    {CMyPreviewView::kBitmapSiguiente, [](QPainter& p, const QColor& t) { flecha(p, t, true); }},
    {CMyPreviewView::kBitmapDosPaginas,
     [](QPainter& p, const QColor& t) {
         hoja(p, t, QRectF(3.5, 4.5, 8, 13));
         hoja(p, t, QRectF(12.5, 4.5, 8, 13));
     }},
    {CMyPreviewView::kBitmapUnaPagina, [](QPainter& p, const QColor& t) { hoja(p, t, QRectF(7.5, 3.5, 9, 15)); }},
    {CMyPreviewView::kBitmapAmpliar, [](QPainter& p, const QColor& t) { lupa(p, t, true); }},
    {CMyPreviewView::kBitmapReducir, [](QPainter& p, const QColor& t) { lupa(p, t, false); }},
};

// The four images of a button: normal, pushed (sunken, moved by a pixel), focused (dotted frame)
// and disabled (grey).
QIcon tira(Simbolo simbolo)
{
    QPixmap pm(4 * kAncho, kAlto);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor cara(236, 236, 232), luz(255, 255, 255), sombra(128, 128, 128), tinta(40, 40, 48);
    // Image i starts at x = 24 * i, so the order of the states here is the order in the strip.
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(i * kAncho, 0);
        const bool pulsado = i == 1;
        p.fillRect(QRect(0, 0, kAncho, kAlto), cara);
        // Light falls from the top left; swapping the two edge colours makes the pushed image look
        // sunken.
        p.setPen(pulsado ? sombra : luz);
        p.drawLine(0, 0, kAncho - 1, 0);
        p.drawLine(0, 0, 0, kAlto - 1);
        p.setPen(pulsado ? luz : sombra);
        p.drawLine(0, kAlto - 1, kAncho - 1, kAlto - 1);
        p.drawLine(kAncho - 1, 0, kAncho - 1, kAlto - 1);
        // Moved after the face and edges are drawn, so the symbol shifts while the frame stays in
        // place.
        if (pulsado)
            p.translate(1, 1);
        simbolo(p, i == 3 ? sombra : tinta);
        if (i == 2) {
            p.setPen(QPen(tinta, 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            // The half-pixel coordinates centre the one-pixel line on a row of pixels, which keeps
            // it sharp with antialiasing on.
            p.drawRect(QRectF(2.5, 2.5, kAncho - 6, kAlto - 6));
        }
        // Undoes the offset, pen and brush, so the next image is placed from the strip's origin
        // again.
        p.restore();
    }
    // Painting has to end before the pixmap is shared with the icon.
    p.end();
    QIcon icono;
    icono.addPixmap(pm);
    return icono;
}

// A row's index here is also the button's index in m_botones, so the table may not outgrow that
// array's six slots. The order on the bar is set apart, in OnCreate.
const struct {
    int id;
    const char* clave;
    const char* ayuda;
} kBotones[] = {
    {CMyPreviewView::kImprimir, "prompt:58116", "Imprimir el borrador"},
    {CMyPreviewView::kSiguiente, "prompt:58114", "P\xC3\xA1gina siguiente"},
    {CMyPreviewView::kAnterior, "prompt:58115", "P\xC3\xA1gina anterior"},
    {CMyPreviewView::kPaginas, "prompt:58113", "Una o dos p\xC3\xA1ginas"},
    {CMyPreviewView::kAmpliar, "prompt:58117", "Ampliar"},
    {CMyPreviewView::kReducir, "prompt:58118", "Reducir"},
};

// The page-count button starts with the two-page picture, which goes with DosPaginas at 0 and the
// single-page view. The default branch serves kReducir.
int bitmapInicial(int id)
{
    switch (id) {
        case CMyPreviewView::kImprimir:
            return CMyPreviewView::kBitmapImprimir;
        case CMyPreviewView::kSiguiente:
            return CMyPreviewView::kBitmapSiguiente;
        case CMyPreviewView::kAnterior:
            return CMyPreviewView::kBitmapAnterior;
        case CMyPreviewView::kPaginas:
            return CMyPreviewView::kBitmapDosPaginas;
        case CMyPreviewView::kAmpliar:
            return CMyPreviewView::kBitmapAmpliar;
        default:
            return CMyPreviewView::kBitmapReducir;
    }
}

QString texto(const char* clave, const char* defecto)
{
    return QString::fromStdString(Recursos().Texto(clave, defecto));
}

// The short form of a command's prompt ("long text\nshort text").
QString ayuda(const char* clave, const char* defecto)
{
    // "Print the draft\nPrint" gives "Print"; a text without a line break is used whole.
    const QString t = texto(clave, defecto);
    const qsizetype salto = t.indexOf(QLatin1Char('\n'));
    return salto < 0 ? t : t.mid(salto + 1);
}

}  // namespace

// The preview widget keeps the pointer to `impresora`, so the printer must outlive this view.
CMyPreviewView::CMyPreviewView(QPrinter& impresora, QWidget* padre) : QWidget(padre)
{
    m_barra = new QWidget(this);
    m_barra->setObjectName("barra310");
    m_vista = new QPrintPreviewWidget(&impresora, this);
    auto* caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(0);
    caja->addWidget(m_barra);
    caja->addWidget(m_vista, 1);
    // Emitted each time the preview generates its pages. m_pinta is looked up at that moment, so
    // the owner can set it after construction.
    QObject::connect(m_vista, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
        if (m_pinta)
            m_pinta(p);
    });
    // This can arrive before OnCreate has made the buttons; OnUpdatePaginas returns early in that
    // case.
    QObject::connect(m_vista, &QPrintPreviewWidget::previewChanged, this, [this] { OnUpdatePaginas(); });
}

CMyPreviewView::~CMyPreviewView() = default;

// Draws the strip anew on each call; an id without a row in kSimbolos gives a null icon.
QIcon CMyPreviewView::Bitmap(int id)
{
    for (const auto& s : kSimbolos)
        if (s.id == id)
            return tira(s.simbolo);
    return {};
}

// To be called once, as it gives the bar its layout and connects the clicks. A button whose bitmap
// fails does not stop the work: the whole bar is still built and the result is -1, leaving the
// caller to decide.
int CMyPreviewView::OnCreate()
{
    auto* fila = new QHBoxLayout(m_barra);
    fila->setContentsMargins(4, 3, 4, 3);
    fila->setSpacing(2);
    DosPaginas = 0;
    int resultado = 0;
    for (std::size_t i = 0; i < std::size(kBotones); ++i) {
        auto* b = new CMappedBitmapButton(m_barra);
        b->setObjectName(QString::number(kBotones[i].id));
        b->setToolTip(ayuda(kBotones[i].clave, kBotones[i].ayuda));
        b->setFocusPolicy(Qt::TabFocus);
        if (!b->CreaBoton(bitmapInicial(kBotones[i].id)))
            resultado = -1;
        // Fixes the size the button has after CreaBoton, so the layout cannot stretch it away from
        // its picture.
        b->setFixedSize(b->size());
        m_botones[i] = b;
    }
    // On the bar in the order the user reads them: print, previous, next, pages, zoom.
    for (int id : {kImprimir, kAnterior, kSiguiente, kPaginas, kAmpliar, kReducir})
        fila->addWidget(boton(id));
    m_cerrar = new QPushButton(texto("dlg:310/58112", "&Cerrar"), m_barra);
    m_cerrar->setToolTip(ayuda("prompt:58112", "Cerrar"));
    // Named by its command number like the others, but kept outside kBotones: boton(kCerrar)
    // returns null.
    m_cerrar->setObjectName(QString::number(kCerrar));
    fila->addSpacing(8);
    fila->addWidget(m_cerrar);
    fila->addStretch(1);

    QObject::connect(boton(kImprimir), &QPushButton::clicked, this, [this] {
        if (m_imprime)
            m_imprime();
    });
    QObject::connect(boton(kAnterior), &QPushButton::clicked, this, [this] {
        // Moves by as many pages as are shown, stopping at page 1: with two shown, page 2 goes to
        // max(1, 0) = 1.
        m_vista->setCurrentPage(std::max(1, paginaActual() - (DosPaginas ? 2 : 1)));
        OnUpdatePaginas();
    });
    QObject::connect(boton(kSiguiente), &QPushButton::clicked, this, [this] {
        m_vista->setCurrentPage(std::min(m_vista->pageCount(), paginaActual() + (DosPaginas ? 2 : 1)));
        OnUpdatePaginas();
    });
    QObject::connect(boton(kPaginas), &QPushButton::clicked, this, [this] {
        // Changes the view mode alone; OnUpdatePaginas then brings the picture and DosPaginas into
        // line with it.
        if (m_vista->viewMode() == QPrintPreviewWidget::SinglePageView)
            m_vista->setFacingPagesViewMode();
        else
            m_vista->setSinglePageViewMode();
        OnUpdatePaginas();
    });
    QObject::connect(boton(kAmpliar), &QPushButton::clicked, this, [this] { ampliacion(1); });
    QObject::connect(boton(kReducir), &QPushButton::clicked, this, [this] { ampliacion(-1); });
    QObject::connect(m_cerrar, &QPushButton::clicked, this, [this] { OnPreviewClose(); });

    // The starting view has to agree with DosPaginas = 0 and m_ampliacion = 0.
    m_vista->setSinglePageViewMode();
    m_vista->setZoomMode(QPrintPreviewWidget::FitInView);
    OnUpdatePaginas();
    OnUpdateImprimir();
    return resultado;
}

// updatePreview makes the widget ask for its pages again, which runs m_pinta; the buttons are then
// set for the new page count.
void CMyPreviewView::Actualiza()
{
    m_vista->updatePreview();
    OnUpdatePaginas();
}

// Also null for a known id while OnCreate has not yet filled its slot.
CMappedBitmapButton* CMyPreviewView::boton(int id) const
{
    for (std::size_t i = 0; i < std::size(kBotones); ++i)
        if (kBotones[i].id == id)
            return m_botones[i];
    return nullptr;
}

int CMyPreviewView::paginaActual() const { return m_vista->currentPage(); }

void CMyPreviewView::ampliacion(int paso)
{
    // Steps beyond either end stay at 0 or 2.
    m_ampliacion = std::clamp(m_ampliacion + paso, 0, 2);
    if (m_ampliacion == 0) {
        m_vista->setZoomMode(QPrintPreviewWidget::FitInView);
    } else {
        // Fitting to the width first gives the factor to double. A fitted factor of 0.9 becomes
        // 1.8, and repeating level 2 gives 1.8 again, not 3.6.
        m_vista->setZoomMode(QPrintPreviewWidget::FitToWidth);
        if (m_ampliacion == 2)
            m_vista->setZoomFactor(m_vista->zoomFactor() * 2);
    }
    OnUpdatePaginas();
}

void CMyPreviewView::OnUpdatePaginas()
{
    CMappedBitmapButton* paginas = boton(kPaginas);
    if (!paginas)
        return;
    const int mostradas = m_vista->viewMode() == QPrintPreviewWidget::SinglePageView ? 1 : 2;
    // The picture shows what a click will bring, so it is the opposite of the present view. It is
    // reloaded only when the view and DosPaginas disagree.
    if (DosPaginas == 1 && mostradas == 1) {
        paginas->CargaBitmap(kBitmapDosPaginas);
        DosPaginas = 0;
        paginas->update();
    } else if (DosPaginas == 0 && mostradas != 1) {
        paginas->CargaBitmap(kBitmapUnaPagina);
        DosPaginas = 1;
        paginas->update();
    }
    const int total = m_vista->pageCount();
    // Switching is offered at whole-page zoom only. A draft of one page has nothing to pair, but
    // the button stays on while two are shown, so the user can go back.
    paginas->setEnabled(m_ampliacion == 0 && (total > 1 || mostradas > 1));
    boton(kAnterior)->setEnabled(paginaActual() > 1);
    // Compares the last page shown with the total: with two shown from page 4 of 5, 4 + 1 < 5
    // fails and the button goes off.
    boton(kSiguiente)->setEnabled(paginaActual() + (mostradas - 1) < total);
    boton(kAmpliar)->setEnabled(m_ampliacion < 2);
    boton(kReducir)->setEnabled(m_ampliacion > 0);
}

void CMyPreviewView::OnUpdateImprimir()
{
    if (CMappedBitmapButton* b = boton(kImprimir))
        b->setEnabled(true);
}

// The view does not hide or delete itself; that is the work of m_cierra.
void CMyPreviewView::OnPreviewClose()
{
    if (m_cierra)
        m_cierra();
}
