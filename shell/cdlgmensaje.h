#pragma once

#include <core/cmensajedlg.h>
#include <platform/ui/cdialog.h>

/// Dialog 120: one keyed message with its severity icon, sized to its text, with up to five
/// icon buttons centred in a row.
class CDlgMensaje : public CDialog {
public:
    CDlgMensaje(const MensajeResuelto& mensaje, QWidget* padre);

    bool OnInitDialog() override;
    bool OnCommand(int id) override;

    const MensajeResuelto& mensaje() const { return m_mensaje; }
    /// Controls of the buttons shown, in order.
    std::vector<int> botonesVisibles() const;

    static PlantillaDialogo Plantilla();

private:
    MensajeResuelto m_mensaje;
};
