/*
 * Swallows the mouse press that was moving the focus to a button when the box losing the focus
 * refuses its value. Comprueba runs the box's check, Rehusa arms an event filter on the button,
 * and the filter takes one press or is removed by a zero timer.
 */
#include <platform/ui/csalidarehusada.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QTimer>

CSalidaRehusada::CSalidaRehusada(QObject* padre) : QObject(padre) {}

void CSalidaRehusada::Rehusa(QWidget* destino)
{
    if (!qobject_cast<QAbstractButton*>(destino))
        return;
    if (m_destino && m_destino != destino)
        m_destino->removeEventFilter(this);
    m_destino = destino;
    destino->installEventFilter(this);
    // The number ties each timer to its own call: one left from an earlier refusal finds a newer
    // m_vez and leaves the later filter in place.
    const unsigned vez = ++m_vez;
    QTimer::singleShot(0, this, [this, vez] {
        if (vez != m_vez || !m_destino)
            return;
        m_destino->removeEventFilter(this);
        m_destino = nullptr;
    });
}

int CSalidaRehusada::Comprueba(QWidget* caja, const std::function<int()>& comprueba)
{
    // The widget taking the focus has it already; a window that loses the focus to another refuses
    // nothing.
    QPointer<QWidget> destino = QApplication::focusWidget();
    // Guarded, because the check may destroy the box.
    QPointer<QWidget> vigilada = caja;
    const bool enVentana = caja && destino && destino != caja && destino->window() == caja->window();
    const int resultado = comprueba();
    if (enVentana && vigilada && vigilada->window()->focusWidget() == vigilada)
        Rehusa(destino);
    return resultado;
}

bool CSalidaRehusada::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == m_destino && evento->type() == QEvent::MouseButtonPress) {
        m_destino->removeEventFilter(this);
        m_destino = nullptr;
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}
