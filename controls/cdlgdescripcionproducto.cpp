#include <controls/cdlgdescripcionproducto.h>

#include <platform/ui/texto.h>

#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

CDlgDescripcionProducto::CDlgDescripcionProducto(QWidget* padre) : QFrame(padre), m_texto(new QLabel(this))
{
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
    resize(219 * baseX / 4, 36 * baseY / 8);
    hide();
}

void CDlgDescripcionProducto::PonTexto(const std::string& texto) { m_texto->setText(aQt(texto)); }

std::string CDlgDescripcionProducto::Texto() const { return deQt(m_texto->text()); }
