#pragma once

#include <QApplication>
#include <QWidget>

/// Makes `ventana` (a dialog just shown, say) the active window, as the window system does once it
/// has shown it, and lets the events pending from the window system through; true when it is the
/// active window then. Keys and focus changes sent to its widgets afterwards behave as on a screen.
inline bool ActivaVentana(QWidget& ventana)
{
    for (int vuelta = 0; vuelta < 10 && !ventana.isActiveWindow(); ++vuelta) {
        QApplication::setActiveWindow(&ventana);
        QApplication::processEvents();
    }
    return ventana.isActiveWindow();
}
