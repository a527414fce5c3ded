#include <platform/ui/ccaminobotones.h>

#include <platform/ui/texto.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <vector>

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

// The letter of an Alt key's shortcut (Alt+R: r).
QChar letraDe(const QKeySequence& atajo)
{
    if (atajo.isEmpty())
        return {};
    const int tecla = atajo[0].key();
    return tecla > 0 && tecla < 0x10000 ? QChar(static_cast<char16_t>(tecla)).toLower() : QChar();
}

// The caption whose '&' gives a control its access key: a button's, a group's, a label's that hands
// the focus on.
QString textoConLetra(const QWidget* w)
{
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    if (const auto* l = qobject_cast<const QLabel*>(w); l && l->buddy())
        return l->text();
    return {};
}

// A control of `ventana` the focus may go to now with Tab.
bool esParada(const QWidget* w, const QWidget* ventana)
{
    return w && w->window() == ventana && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled();
}

// The focus an access letter gives: an edit's text is selected, as the dialog manager selects it, also
// when the focus was there already.
void daFocoPorLetra(QWidget* w)
{
    w->setFocus(Qt::ShortcutFocusReason);
    if (auto* caja = qobject_cast<QLineEdit*>(w); caja && caja->hasFocus())
        caja->selectAll();
}

}  // namespace

std::vector<QWidget*> CCaminoBotones::EnOrdenPlantilla(QWidget* ventana)
{
    std::vector<QWidget*> conOrden, resto;
    for (QWidget* w : ventana->findChildren<QWidget*>())
        if (w->window() == ventana)
            (w->property(kOrdenPlantilla).isValid() ? conOrden : resto).push_back(w);
    std::stable_sort(conOrden.begin(), conOrden.end(), [](const QWidget* a, const QWidget* b) {
        return a->property(kOrdenPlantilla).toInt() < b->property(kOrdenPlantilla).toInt();
    });
    conOrden.insert(conOrden.end(), resto.begin(), resto.end());
    return conOrden;
}

QWidget* CCaminoBotones::ParadaTrasTexto(const QWidget* texto)
{
    QWidget* ventana = texto->window();
    if (texto->property(kOrdenPlantilla).isValid()) {
        // The template's controls only: what the window made inside them has no place of its own.
        std::vector<QWidget*> orden = EnOrdenPlantilla(ventana);
        orden.erase(std::remove_if(orden.begin(), orden.end(),
                                   [](const QWidget* w) { return !w->property(kOrdenPlantilla).isValid(); }),
                    orden.end());
        const auto lugar = std::find(orden.begin(), orden.end(), texto);
        if (lugar == orden.end())
            return nullptr;
        const std::size_t i = static_cast<std::size_t>(lugar - orden.begin());
        for (std::size_t k = 1; k < orden.size(); ++k)
            if (QWidget* w = orden[(i + k) % orden.size()]; esParada(w, ventana))
                return w;
        return nullptr;
    }
    // Outside a template: a text from its buddy on, a group from the first stop inside it, along the tab
    // chain.
    QWidget* desde = nullptr;
    if (const auto* l = qobject_cast<const QLabel*>(texto))
        desde = l->buddy();
    else if (qobject_cast<const QGroupBox*>(texto))
        desde = const_cast<QWidget*>(texto)->nextInFocusChain();
    QWidget* w = desde;
    for (int paso = 0; w && paso < 10000; ++paso) {
        if (esParada(w, ventana) && (!qobject_cast<const QGroupBox*>(texto) || texto->isAncestorOf(w)))
            return w;
        w = w->nextInFocusChain();
        if (w == desde)
            break;
    }
    return nullptr;
}

bool CCaminoBotones::IntroEnBoton(const QWidget* ventana, const QKeyEvent* tecla)
{
    // The dialog manager presses the focused button whatever Shift or Ctrl is held.
    const Qt::KeyboardModifiers otras =
        tecla->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier | Qt::ControlModifier);
    if ((tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) || otras != Qt::NoModifier)
        return false;
    QWidget* foco = QApplication::focusWidget();
    if (!foco || !ventana || !ventana->isAncestorOf(foco))
        return false;
    // Push buttons only: a check box or an option keeps the window's own rule for Enter.
    auto* boton = qobject_cast<QAbstractButton*>(foco);
    if (!boton || !(qobject_cast<QPushButton*>(boton) || qobject_cast<QToolButton*>(boton)))
        return false;
    if (boton->isEnabled())
        Pulsa(boton);
    return true;
}

bool CCaminoBotones::resuelveCompartida(QWidget* ventana, QChar letra)
{
    if (letra.isNull())
        return false;
    // The dialog manager looks from the control after the one with the focus, in the template's order,
    // round to it again: the first control with the letter takes it, so the letter goes round them.
    const std::vector<QWidget*> orden = EnOrdenPlantilla(ventana);
    const QWidget* foco = ventana->focusWidget();
    std::size_t inicio = 0;
    for (std::size_t i = 0; i < orden.size(); ++i)
        if (foco && (orden[i] == foco || orden[i]->isAncestorOf(foco))) {
            inicio = i + 1;
            break;
        }
    for (std::size_t k = 0; k < orden.size(); ++k) {
        QWidget* w = orden[(inicio + k) % orden.size()];
        if (!w->isVisible() || !w->isEnabled() || LetraMnemonico(textoConLetra(w)) != letra)
            continue;
        // A button whose letter is shared takes the focus; only the default button is pressed too.
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (const auto* p = qobject_cast<QPushButton*>(b); p && p->isDefault())
                Pulsa(b);
            else if (b->focusPolicy() != Qt::NoFocus)
                Enfoca(b);
            return true;
        }
        // A text or a group passes the focus to the stop that follows it.
        QWidget* siguiente = ParadaTrasTexto(w);
        for (QWidget* s = w->nextInFocusChain(); !siguiente && s && s != w; s = s->nextInFocusChain())
            if (esParada(s, ventana))
                siguiente = s;
        if (siguiente)
            daFocoPorLetra(siguiente);
        return true;
    }
    return false;
}

void CCaminoBotones::Instala()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || instalado())
        return;
    auto* filtro = new CCaminoBotones(app);
    filtro->setObjectName(QString::fromLatin1(kMarca));
    app->installEventFilter(filtro);
}

// Every program that builds windows has the filter from its start.
void instalaCaminoBotones() { CCaminoBotones::Instala(); }
Q_COREAPP_STARTUP_FUNCTION(instalaCaminoBotones)

void CCaminoBotones::Marca(QWidget* ventana) { ventana->setProperty(kMarca, true); }

CCaminoBotones* CCaminoBotones::instalado()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->findChild<CCaminoBotones*>(QString::fromLatin1(kMarca), Qt::FindDirectChildrenOnly) : nullptr;
}

bool CCaminoBotones::Enfoca(QAbstractButton* boton)
{
    // A message the box being left shows on the way ends the press, even when the focus stays on
    // the button.
    const CCaminoBotones* filtro = instalado();
    const unsigned modales = filtro ? filtro->m_modales : 0;
    return enfoca(boton, Qt::ShortcutFocusReason) && (!filtro || filtro->m_modales == modales);
}

bool CCaminoBotones::Pulsa(QAbstractButton* boton)
{
    if (!boton || !boton->isEnabled() || !boton->isVisible())
        return false;
    QPointer<QAbstractButton> b = boton;
    if (boton->focusPolicy() != Qt::NoFocus && !Enfoca(boton))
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
            // Counted as the program shows it (the window system's own show of it may come later).
            if (auto* w = qobject_cast<QWidget*>(objeto); w && w->isWindow() && w->isModal() && !evento->spontaneous())
                ++m_modales;
            break;
        case QEvent::Shortcut: {
            auto* w = qobject_cast<QWidget*>(objeto);
            const auto* atajo = static_cast<QShortcutEvent*>(evento);
            if (!w || !enVentanaMarcada(w))
                break;
            if (atajo->isAmbiguous())
                return resuelveCompartida(w->window(), letraDe(atajo->key()));
            // A text's or a group's letter moves the focus, and presses nothing.
            if (qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w)) {
                if (QWidget* parada = ParadaTrasTexto(w))
                    daFocoPorLetra(parada);
                return true;
            }
            auto* b = qobject_cast<QAbstractButton*>(w);
            if (!b)
                break;
            Pulsa(b);
            return true;
        }
        case QEvent::FocusOut:
            // A click is taking the focus to a button: what the box being left shows on the way counts.
            if (static_cast<QFocusEvent*>(evento)->reason() == Qt::MouseFocusReason)
                if (auto* b = qobject_cast<QAbstractButton*>(QApplication::focusWidget()); b && b != m_destino) {
                    m_destino = b;
                    m_modalesAlSalir = m_modales;
                }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* raton = static_cast<QMouseEvent*>(evento);
            // The window system's press reaches the window first, then moves the focus (running the
            // exit check of the box being left), and only then reaches the widget under it.
            if (objeto->isWindowType()) {
                if (evento->spontaneous()) {
                    m_pulsacion = raton->timestamp();
                    m_modalesAlPulsar = m_modales;
                }
                break;
            }
            auto* b = qobject_cast<QAbstractButton*>(objeto);
            if (!b || raton->button() != Qt::LeftButton || !(b->focusPolicy() & Qt::ClickFocus) || !enVentanaMarcada(b))
                break;
            unsigned modales = m_modales;
            if (evento->spontaneous() && raton->timestamp() == m_pulsacion)
                modales = m_modalesAlPulsar;
            else if (evento->spontaneous() && m_destino == b)
                modales = m_modalesAlSalir;
            m_destino = nullptr;
            // One sent by the program moves the focus here.
            QWidget* ventana = b->window();
            const bool enfocado =
                ventana->focusWidget() == b || (!evento->spontaneous() && enfoca(b, Qt::MouseFocusReason));
            // A message shown on the way takes the press: the button is neither pressed nor drawn down.
            if (enfocado && m_modales == modales)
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
