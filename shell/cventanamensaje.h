#pragma once

#include <core/cmensajedlg.h>

/// The window of the keyed messages: shows each message in dialog 120 over the main window.
class CVentanaMensaje : public IPresentadorMensajes {
public:
    int presenta(const MensajeResuelto& mensaje) override;
};
