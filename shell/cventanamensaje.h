#pragma once

#include <core/cmensajedlg.h>

#include <functional>

class CDlgMensaje;
class QWidget;

/// The window of the keyed messages: shows each message in dialog 120 over the modal dialog in front,
/// else over the main window that `principal` gives (alone when it gives none or that window is hidden).
class CVentanaMensaje : public IPresentadorMensajes {
public:
    explicit CVentanaMensaje(std::function<QWidget*()> principal = {});

    int presenta(const MensajeResuelto& mensaje) override;
    /// The message on screen, or null.
    CDlgMensaje* activo() const { return m_activo; }

private:
    std::function<QWidget*()> m_principal;
    CDlgMensaje* m_activo = nullptr;
};
