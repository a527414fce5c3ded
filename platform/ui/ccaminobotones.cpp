#include <platform/ui/ccaminobotones.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShortcutEvent>
#include <QTextEdit>

namespace {

constexpr const char* kMarca = "caminoBotones";

bool enVentanaMarcada(const QWidget* w)
{
    const QWidget* ventana = w ? w->window() : nullptr;
    return ventana && ventana->property(kMarca).toBool();
}

// A control that would take the letter as typed text.
bool esCaja(const QObject* o)
{
    return qobject_cast<const QLineEdit*>(o) || qobject_cast<const QTextEdit*>(o) ||
           qobject_cast<const QPlainTextEdit*>(o) || qobject_cast<const QAbstractSpinBox*>(o) ||
           qobject_cast<const QComboBox*>(o);
}

bool letraConAlt(const QKeyEvent* k)
{
    const Qt::KeyboardModifiers m = k->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return m == Qt::AltModifier && !k->text().isEmpty() && k->text().at(0).isPrint();
}

// The focus goes to `boton` as a click gives it; false when the box being left took it back.
bool enfoca(QAbstractButton* boton, Qt::FocusReason razon)
{
    QPointer<QAbstractButton> b = boton;
    QPointer<QWidget> ventana = boton->window();
    if (ventana->focusWidget() != boton)
        boton->setFocus(razon);
    return b && ventana && ventana->focusWidget() == b;
}

}  // namespace

void CCaminoBotones::Instala()
{
    QCoreApplication* app = QCoreApplication::instance();
    const QString nombre = QString::fromLatin1(kMarca);
    if (!app || app->findChild<CCaminoBotones*>(nombre, Qt::FindDirectChildrenOnly))
        return;
    auto* filtro = new CCaminoBotones(app);
    filtro->setObjectName(nombre);
    app->installEventFilter(filtro);
}

// Every program that builds windows has the filter from its start.
void instalaCaminoBotones() { CCaminoBotones::Instala(); }
Q_COREAPP_STARTUP_FUNCTION(instalaCaminoBotones)

void CCaminoBotones::Marca(QWidget* ventana) { ventana->setProperty(kMarca, true); }

bool CCaminoBotones::Enfoca(QAbstractButton* boton) { return enfoca(boton, Qt::ShortcutFocusReason); }

bool CCaminoBotones::Pulsa(QAbstractButton* boton)
{
    if (!boton || !boton->isEnabled() || !boton->isVisible())
        return false;
    QPointer<QAbstractButton> b = boton;
    if (boton->focusPolicy() != Qt::NoFocus && !enfoca(boton, Qt::ShortcutFocusReason))
        return false;
    if (!b || !b->isEnabled())
        return false;
    b->click();
    return true;
}

bool CCaminoBotones::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
        case QEvent::Show:
            if (auto* w = qobject_cast<QWidget*>(objeto); w && w->isWindow() && w->isModal())
                ++m_modales;
            break;
        case QEvent::Shortcut: {
            auto* b = qobject_cast<QAbstractButton*>(objeto);
            if (!b || !enVentanaMarcada(b) || static_cast<QShortcutEvent*>(evento)->isAmbiguous())
                break;
            Pulsa(b);
            return true;
        }
        case QEvent::FocusOut:
            // A click is taking the focus to a button: what the box being left shows on the way counts.
            if (static_cast<QFocusEvent*>(evento)->reason() == Qt::MouseFocusReason)
                if (auto* b = qobject_cast<QAbstractButton*>(QApplication::focusWidget())) {
                    m_destino = b;
                    m_modalesAlSalir = m_modales;
                }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* b = qobject_cast<QAbstractButton*>(objeto);
            if (!b || static_cast<QMouseEvent*>(evento)->button() != Qt::LeftButton ||
                !(b->focusPolicy() & Qt::ClickFocus) || !enVentanaMarcada(b))
                break;
            // The window system's press has moved the focus already, running the box's check; one
            // sent by the program moves it here.
            QWidget* ventana = b->window();
            const bool enfocado =
                ventana->focusWidget() == b || (!evento->spontaneous() && enfoca(b, Qt::MouseFocusReason));
            const bool mensaje = m_destino == b && m_modales != m_modalesAlSalir;
            m_destino = nullptr;
            if (enfocado && !mensaje)
                break;
            return true;
        }
        case QEvent::KeyPress:
            if (letraConAlt(static_cast<QKeyEvent*>(evento)) && esCaja(objeto))
                return true;
            break;
        default:
            break;
    }
    return QObject::eventFilter(objeto, evento);
}
