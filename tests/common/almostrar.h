/*
 * An event filter on the whole application, in place from construction to destruction, that hands
 * matching widgets to the action given; the application object has to exist first.
 */
#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

/// Acts on every widget of class T as it shows, while it lives; counts them.
template <class T>
class AlMostrar : public QObject {
public:
    explicit AlMostrar(std::function<void(T&)> accion) : m_accion(std::move(accion)) { qApp->installEventFilter(this); }
    ~AlMostrar() override { qApp->removeEventFilter(this); }
    AlMostrar(const AlMostrar&) = delete;
    AlMostrar& operator=(const AlMostrar&) = delete;
    int vistos = 0;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (auto* d = dynamic_cast<T*>(objeto); d && evento->type() == QEvent::Show) {
            ++vistos;
            // Runs before the widget handles its own Show event.
            m_accion(*d);
        }
        // False lets the event go on to the widget.
        return false;
    }

private:
    std::function<void(T&)> m_accion;
};
