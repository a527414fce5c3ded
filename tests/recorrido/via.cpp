/*
 * Turns a way of leaving a dialog into readable words and finds a control by its id.
 */
#include "via.h"

#include <QVariant>
#include <QWidget>

const char* nombreVia(Via v)
{
    switch (v) {
        case Via::Mnemonico:
            return "Alt+A";
        case Via::Clic:
            return "a click on Aceptar";
        case Via::Intro:
            return "Enter";
        case Via::Escape:
            return "Escape";
        case Via::Cancelar:
            return "a click on Cancelar";
    }
    return "";
}

QWidget* controlVisible(QWidget& ventana, int id)
{
    // A widget without the property reads as 0, so an `id` of 0 matches the first visible one.
    for (QWidget* w : ventana.findChildren<QWidget*>())
        if (w->property("idControl").toInt() == id && w->isVisible())
            return w;
    return nullptr;
}
