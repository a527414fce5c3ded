#include <shell/cventanamensaje.h>

#include <shell/cdlgmensaje.h>

#include <QApplication>

CVentanaMensaje::CVentanaMensaje(std::function<QWidget*()> principal) : m_principal(std::move(principal)) {}

int CVentanaMensaje::presenta(const MensajeResuelto& mensaje)
{
    // Over the dialog in front when one runs, so that the message keeps it above the main window.
    QWidget* padre = QApplication::activeModalWidget();
    if (!padre || !padre->isVisible())
        padre = m_principal ? m_principal() : nullptr;
    if (padre && !padre->isVisible())
        padre = nullptr;
    int resultado;
    {
        CDlgMensaje dialogo(mensaje, padre);
        m_activo = &dialogo;
        resultado = dialogo.DoModal();
        m_activo = nullptr;
    }
    if (padre)
        padre->update();
    return resultado;
}
