#pragma once

#include <memory>

class QDialog;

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
