/*
 * Delivers numbered messages to Qt objects, either directly or through the event queue.
 */
#include <platform/ui/mensajes.h>

#include <QMetaObject>
#include <QObject>

intptr_t CReceptorMensajes::WindowProc(unsigned, uintptr_t, intptr_t) { return 0; }

intptr_t SendMessage(QObject* destino, unsigned mensaje, uintptr_t wParam, intptr_t lParam)
{
    // The cast goes across from QObject to an unrelated base, and a null pointer yields 0.
    auto* receptor = dynamic_cast<CReceptorMensajes*>(destino);
    return receptor ? receptor->WindowProc(mensaje, wParam, lParam) : 0;
}

bool PostMessage(QObject* destino, unsigned mensaje, uintptr_t wParam, intptr_t lParam)
{
    if (!destino)
        return false;
    // With the receiver as context, Qt drops the queued call if it is destroyed.
    return QMetaObject::invokeMethod(
        destino, [destino, mensaje, wParam, lParam] { SendMessage(destino, mensaje, wParam, lParam); },
        Qt::QueuedConnection);
}
