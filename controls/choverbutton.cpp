#include <controls/choverbutton.h>

#include <platform/ui/crecursos.h>

#include <QEnterEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>

#include <vector>

int EsWindowsNT3() { return 0; }

CHoverButton::CHoverButton(QWidget* padre) : QPushButton(padre)
{
    const QPalette p = palette();
    m_cara = m_caraCaliente = p.color(QPalette::Button);
    m_texto = m_textoCaliente = p.color(QPalette::ButtonText);
    setAttribute(Qt::WA_Hover);
}

void CHoverButton::PonIconos(int activo, int inactivo, int ancho, int alto)
{
    m_idIcono = activo;
    m_iconoActivo = Recursos().Icono(activo);
    m_iconoInactivo = inactivo ? Recursos().Icono(inactivo) : m_iconoActivo;
    m_tamIcono = QSize(ancho, alto);
    update();
}

void CHoverButton::PonPlano(bool plano)
{
    m_plano = plano;
    update();
}

void CHoverButton::PonFuenteSistema()
{
    QFont f = font();
    f.setWeight(QFont::Normal);
    setFont(f);
}

void CHoverButton::enterEvent(QEnterEvent* e)
{
    QPushButton::enterEvent(e);
    if (m_plano && isEnabled()) {
        m_caliente = true;
        update();
    }
}

void CHoverButton::leaveEvent(QEvent* e)
{
    QPushButton::leaveEvent(e);
    // While the left button is held the button keeps the mouse (Qt's implicit grab) and stays hot.
    if (m_caliente && !isDown()) {
        m_caliente = false;
        update();
    }
}

void CHoverButton::mouseReleaseEvent(QMouseEvent* e)
{
    QPushButton::mouseReleaseEvent(e);
    if (m_caliente && !rect().contains(mapFromGlobal(QCursor::pos()))) {
        m_caliente = false;
        update();
    }
}

void CHoverButton::focusOutEvent(QFocusEvent* e)
{
    QPushButton::focusOutEvent(e);
    if (m_caliente) {
        m_caliente = false;
        update();
    }
}

QRect CHoverButton::rectanguloTexto() const
{
    QRect r = rect();
    if (hasFocus() && !m_plano)
        r.adjust(1, 1, -1, -1);
    if (tieneIcono())
        r.setLeft(r.left() + 3 + m_tamIcono.width() + 3);
    return r;
}

int CHoverButton::anchoTexto() const
{
    // The focus frame of a raised button counts always: the caption keeps its size as the focus comes and goes.
    return rect().width() - (m_plano ? 0 : 2) - (tieneIcono() ? 3 + m_tamIcono.width() + 3 : 0);
}

QFont CHoverButton::fuenteTexto() const
{
    // The substitutes of the dialogs' old font are wider than it: a caption that would be cut
    // takes a smaller size, down to a floor that stays readable. The captioned buttons of a window
    // share that size, so that one longer caption is not drawn smaller than its neighbours'.
    std::vector<const CHoverButton*> grupo = {this};
    if (const QWidget* padre = parentWidget())
        for (const QPushButton* boton : padre->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
            if (const auto* b = dynamic_cast<const CHoverButton*>(boton);
                b && b != this && !b->text().isEmpty() && b->font() == font() && b->isVisibleTo(padre))
                grupo.push_back(b);
    const auto cabenTodos = [&grupo](const QFont& fuente) {
        const QFontMetrics fm(fuente);
        for (const CHoverButton* b : grupo) {
            QString visible = b->text();
            visible.remove(QRegularExpression(QStringLiteral("&(?!&)")));
            if (fm.horizontalAdvance(visible) > b->anchoTexto())
                return false;
        }
        return true;
    };
    QFont fuente = font();
    while (!cabenTodos(fuente)) {
        if (fuente.pointSizeF() > 6.5)
            fuente.setPointSizeF(fuente.pointSizeF() - 0.5);
        else if (fuente.pointSizeF() <= 0 && fuente.pixelSize() > 9)
            fuente.setPixelSize(fuente.pixelSize() - 1);
        else
            break;
    }
    return fuente;
}

void CHoverButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette pal = palette();
    const QColor luz = pal.color(QPalette::Light), sombra = pal.color(QPalette::Mid),
                 oscuro = pal.color(QPalette::Dark), claro = pal.color(QPalette::Midlight);
    QRect r = rect();
    const bool pulsado = isDown();
    // A flat button draws no frame, but shows its focus as a raised one does: the user sees where
    // Enter and the space bar go.
    const bool foco = hasFocus();
    if (foco && !m_plano) {
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    p.fillRect(r, m_caliente || pulsado ? m_caraCaliente : m_cara);
    auto marco = [&](QRect q, QColor ai, QColor ad) {
        p.fillRect(QRect(q.left(), q.top(), q.width() - 1, 1), ai);
        p.fillRect(QRect(q.left(), q.top(), 1, q.height() - 1), ai);
        p.fillRect(QRect(q.right(), q.top(), 1, q.height()), ad);
        p.fillRect(QRect(q.left(), q.bottom(), q.width(), 1), ad);
    };
    if (pulsado) {
        if (m_plano)
            marco(r, sombra, luz);
        else
            marco(r, sombra, sombra);
    } else if (!m_plano) {
        marco(r, luz, oscuro);
        marco(r.adjusted(1, 1, -1, -1), claro, sombra);
    } else if (m_caliente) {
        marco(r, luz, sombra);
    }
    const int d = pulsado ? 1 : 0;
    const QRect rTexto = rectanguloTexto();
    const QIcon& icono = (m_caliente || pulsado) ? m_iconoActivo : m_iconoInactivo;
    if (!icono.isNull()) {
        const QIcon::Mode modo = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        const QPixmap img = icono.pixmap(m_tamIcono, modo);
        QPoint pos;
        if (text().isEmpty()) {
            pos = QPoint(r.left() + (r.width() - m_tamIcono.width()) / 2,
                         r.top() + (r.height() - m_tamIcono.height()) / 2);
        } else {
            pos = QPoint(r.left() + 3, r.top() + (r.height() - m_tamIcono.height()) / 2);
        }
        p.drawPixmap(pos + QPoint(d, d), img);
    }
    if (!text().isEmpty()) {
        p.setPen(isEnabled() ? (m_caliente || pulsado ? m_textoCaliente : m_texto)
                             : pal.color(QPalette::Disabled, QPalette::ButtonText));
        p.setFont(fuenteTexto());
        p.drawText(rTexto.translated(d, d), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    }
    if (foco) {
        // A dotted rectangle, whatever moved the focus here: the style draws its own only after a
        // key of the keyboard's focus chain.
        QPen punteado(pal.color(QPalette::ButtonText));
        punteado.setStyle(Qt::DotLine);
        p.setPen(punteado);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(3, 3, -4, -4));
    }
}
