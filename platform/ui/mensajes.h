#pragma once

#include <cstdint>

class QObject;

/// A window that answers private messages (WM_USER + n) by number.
class CReceptorMensajes {
public:
    virtual ~CReceptorMensajes() = default;
    virtual intptr_t WindowProc(unsigned mensaje, uintptr_t wParam, intptr_t lParam);
};

/// Calls the receiver now and returns its answer (0 when `destino` answers no messages).
intptr_t SendMessage(QObject* destino, unsigned mensaje, uintptr_t wParam = 0, intptr_t lParam = 0);

/// Queues the call; it runs from the message loop, and not at all when `destino` is gone by then.
bool PostMessage(QObject* destino, unsigned mensaje, uintptr_t wParam = 0, intptr_t lParam = 0);
