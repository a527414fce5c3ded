#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

/// A box that refuses its value when it is left keeps the focus. The click that was taking the focus
/// from it to a button is lost: the press that moved the focus goes no further, so the button
/// neither acts nor stays drawn pressed. The press comes right after the box's check, in the same
/// event; what the box refused for no longer counts once the event loop runs again.
class CSalidaRehusada : public QObject {
public:
    explicit CSalidaRehusada(QObject* padre = nullptr);

    /// The box being left refused its value as the focus went to `destino` (a button, or nothing
    /// to do).
    void Rehusa(QWidget* destino);
    /// Runs `comprueba`, the check of `caja` as the focus leaves it, and takes it as a refusal when
    /// the check put the focus back in `caja`. Returns what the check returns.
    int Comprueba(QWidget* caja, const std::function<int()>& comprueba);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QPointer<QWidget> m_destino;
    unsigned m_vez = 0;
};
