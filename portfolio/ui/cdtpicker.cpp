/*
 * A date field that is typed through a mask or picked from a pop-up calendar. The line edit holds
 * the only copy of the date: the calendar writes to it through SetValue, and GetValue parses it
 * afresh on each call. An event filter on the line edit adds the opening keys and the selection on
 * focus.
 */
#include <portfolio/ui/cdtpicker.h>

#include <portfolio/cajustar.h>

#include <platform/base/reloj.h>
#include <platform/ui/texto.h>

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace pradel {

CDTPicker::CDTPicker(QWidget* padre)
    : QWidget(padre),
      m_linea(new QLineEdit(this)),
      m_boton(new QToolButton(this)),
      m_calendario(new QCalendarWidget(this))
{
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    capa->addWidget(m_linea, 1);
    capa->addWidget(m_boton);
    // Typed as the grid's date column is typed.
    m_linea->setInputMask(QStringLiteral("00/00/0000;_"));
    m_linea->installEventFilter(this);
    m_boton->setArrowType(Qt::DownArrow);
    // Without focus of its own, the button leaves the cursor in the field when clicked.
    m_boton->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_linea);
    // As a pop-up it is a separate window that closes on a click outside, yet this widget still
    // owns it.
    m_calendario->setWindowFlags(Qt::Popup);
    m_calendario->hide();
    connect(m_boton, &QToolButton::clicked, this, [this] { AbreCalendario(); });
    auto elegido = [this](QDate dia) {
        SetValue(dia);
        m_calendario->hide();
        m_linea->setFocus(Qt::PopupFocusReason);
    };
    connect(m_calendario, &QCalendarWidget::clicked, this, elegido);
    connect(m_calendario, &QCalendarWidget::activated, this, elegido);
    const FechaHora hoy = reloj::ahora();
    SetValue(QDate(hoy.anio, hoy.mes, hoy.dia));
}

// displayText keeps the mask's blanks, which text() would drop, so every digit stays in its place.
std::string CDTPicker::Texto() const { return CAjustar().FechaTecleada(deQt(m_linea->displayText())); }

QDate CDTPicker::GetValue() const
{
    const std::string t = Texto();
    // Only a complete dd/mm/yyyy gets as far as stoi. A date such as 31/02/2024 passes this test
    // but yields an invalid QDate, as an incomplete one does.
    if (t.size() != 10 || t[2] != '/' || t[5] != '/' || t.find(' ') != std::string::npos)
        return {};
    return QDate(std::stoi(t.substr(6, 4)), std::stoi(t.substr(3, 2)), std::stoi(t.substr(0, 2)));
}

void CDTPicker::SetValue(const QDate& dia)
{
    m_linea->setText(dia.isValid() ? dia.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

void CDTPicker::AbreCalendario()
{
    const QDate dia = GetValue();
    const FechaHora hoy = reloj::ahora();
    m_calendario->setSelectedDate(dia.isValid() ? dia : QDate(hoy.anio, hoy.mes, hoy.dia));
    m_calendario->adjustSize();
    // Under the field, kept on its screen.
    QPoint p = mapToGlobal(QPoint(0, height()));
    if (const QScreen* pantalla = screen()) {
        const QRect area = pantalla->availableGeometry();
        const QSize t = m_calendario->sizeHint();
        // On an area from 0 to 1919 a calendar 300 wide starts at 1620 at most. The inner max
        // keeps the clamp's limits in order when it is wider than the screen.
        p.setX(std::clamp(p.x(), area.left(), std::max(area.left(), area.right() - t.width() + 1)));
        // With no room below, it goes above the field, but not past the top of the screen.
        if (p.y() + t.height() > area.bottom() + 1)
            p.setY(std::max(area.top(), mapToGlobal(QPoint(0, 0)).y() - t.height()));
    }
    m_calendario->move(p);
    m_calendario->show();
    m_calendario->setFocus(Qt::PopupFocusReason);
}

bool CDTPicker::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == m_linea) {
        // Selecting waits for the event loop, because the mouse press that gave the focus would
        // otherwise clear the selection.
        if (e->type() == QEvent::FocusIn) {
            // A new date is typed over the old one, whichever way the field was reached.
            QTimer::singleShot(0, m_linea, [l = m_linea] {
                if (l->hasFocus())
                    l->selectAll();
            });
        } else if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Returning true keeps the key from the line edit.
            if (k->key() == Qt::Key_F4 || (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier))) {
                AbreCalendario();
                return true;
            }
        }
    }
    return QWidget::eventFilter(objeto, e);
}

}  // namespace pradel
