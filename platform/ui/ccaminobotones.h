#pragma once

#include <QChar>
#include <QObject>
#include <QPointer>

#include <vector>

class QAbstractButton;
class QKeyEvent;
class QWidget;

/// How a push button's command comes in the program's dialogs, as the dialog manager brings it: its
/// mnemonic, a click or the default key first gives the button the focus, so the box being left runs
/// its exit check; the command comes only when the focus is still on the button once the check is
/// done. A check that takes the focus back swallows the command and leaves no button drawn down; so
/// does a message the check shows while the focus moves, for a key as for a click.
/// A letter several controls share goes to the first of them from the focus on, in the template's order;
/// a button reached so takes the focus and is pressed only when it is the default button.
/// A text's or a group's letter only gives the focus to the stop that follows it as the key comes.
/// Enter on a push button with the focus presses it, whatever Shift or Ctrl is held and whatever Enter
/// does elsewhere in the window.
/// Besides, an Alt key never types its letter into a box, anywhere in the program.
///
/// One filter on the application, put there as it starts, serves every window marked with `Marca`.
class CCaminoBotones : public QObject {
public:
    /// Puts the filter on the application (as it starts), once however often it is called.
    static void Instala();
    /// `ventana` (a dialog or a sheet) takes its buttons' commands this way.
    static void Marca(QWidget* ventana);
    /// Gives `boton` the focus and, when the box it came from lets it keep it, presses it. True when
    /// the command came.
    static bool Pulsa(QAbstractButton* boton);
    /// The property that numbers a control in its window's template (the order a shared access key is
    /// looked for in).
    static constexpr const char* kOrdenPlantilla = "ordenPlantilla";
    /// Gives `boton` the focus; false when the box it came from took it back or showed a message on
    /// the way.
    static bool Enfoca(QAbstractButton* boton);
    /// Enter or the keypad's Enter, with Shift, Ctrl or neither, while a push button inside `ventana`
    /// has the focus: presses it. True when the key was the button's (a greyed one takes it and does nothing).
    static bool IntroEnBoton(const QWidget* ventana, const QKeyEvent* tecla);
    /// The controls of `ventana`, in its template's order where it keeps one (then the others, in the
    /// order they were made).
    static std::vector<QWidget*> EnOrdenPlantilla(QWidget* ventana);
    /// The stop a text's or a group's letter leads to now: the first enabled, visible control that takes
    /// Tab after `texto` in its window's template, round to it again (outside a template: a text's from
    /// its buddy on, a group's the first inside it, along the tab chain). Null when there is none.
    static QWidget* ParadaTrasTexto(const QWidget* texto);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    using QObject::QObject;
    /// The filter on the application (null before `Instala`).
    static CCaminoBotones* instalado();
    /// An access key that several controls of `ventana` share, as the dialog manager takes it.
    static bool resuelveCompartida(QWidget* ventana, QChar letra);

    unsigned m_modales = 0;  ///< modal windows shown so far
    /// The window system's last press, and the modal windows shown when it reached its window.
    quint64 m_pulsacion = 0;
    unsigned m_modalesAlPulsar = 0;
    /// The button a click sent straight to it was taking the focus to, and the modal windows shown when
    /// the box left it.
    QPointer<QAbstractButton> m_destino;
    unsigned m_modalesAlSalir = 0;
};
