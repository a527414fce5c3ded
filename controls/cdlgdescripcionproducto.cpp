/*
 * Builds a framed box with one word-wrapped label, sized from the metrics of its own font;
 * `PonTexto` fills it and lets it grow.
 */
#include <controls/cdlgdescripcionproducto.h>

#include <platform/ui/cdialog.h>
#include <platform/ui/texto.h>

#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

CDlgDescripcionProducto::CDlgDescripcionProducto(QWidget* padre) : QFrame(padre), m_texto(new QLabel(this))
{
    setFont(FuenteDialogo("MS Sans Serif", 8));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    m_texto->setProperty("idControl", 453);
    m_texto->setAlignment(Qt::AlignCenter);
    m_texto->setWordWrap(true);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(3, 2, 3, 2);
    capa->addWidget(m_texto);
    // 219 x 36 dialog units of the font it shows.
    const QFontMetrics m(font());
    const int baseX = std::max(1, m.averageCharWidth()), baseY = std::max(1, m.height());
    // An average width of 6 and a height of 13 give 328 x 58 pixels.
    resize(219 * baseX / 4, 36 * baseY / 8);
    // Hidden explicitly, so that showing the parent does not show the box too.
    hide();
}

void CDlgDescripcionProducto::PonTexto(const std::string& texto)
{
    m_texto->setText(aQt(texto));
    // A long description makes the box taller rather than being cut.
    const QMargins m = contentsMargins() + layout()->contentsMargins();
    const int alto = m_texto->heightForWidth(width() - m.left() - m.right()) + m.top() + m.bottom();
    // The box only grows: a shorter text set afterwards keeps the taller height.
    if (alto > height())
        resize(width(), alto);
}

std::string CDlgDescripcionProducto::Texto() const { return deQt(m_texto->text()); }
