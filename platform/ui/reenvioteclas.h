#pragma once

#include <memory>

class QDialog;
class QWidget;

/// `ventana`, a modal window with the keyboard about to close, hands the keyboard to the window below
/// it before it goes, so that the keys typed while it goes reach that window. The keys that were on
/// their way to it when it closed go there too, in order, once that window has the keyboard.
void CedeTeclado(const QWidget& ventana);

/// For as long as it lives, while `dialogo` runs modally, the keys typed while it opens and those that
/// reach a window it blocks go to its focus, in the order typed, as the keys typed once it shows do.
/// Under X11 the keys that come before the dialog has the keyboard are held until it has, and the
/// dialog asks for the keyboard when they come and it has not.
class ReenvioTeclasModal {
public:
    explicit ReenvioTeclasModal(QDialog* dialogo);
    ~ReenvioTeclasModal();
    ReenvioTeclasModal(const ReenvioTeclasModal&) = delete;
    ReenvioTeclasModal& operator=(const ReenvioTeclasModal&) = delete;

private:
    struct Estado;
    std::unique_ptr<Estado> m_estado;
};
