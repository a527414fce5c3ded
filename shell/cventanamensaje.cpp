#include <shell/cventanamensaje.h>

#include <shell/cdlgmensaje.h>

CVentanaMensaje::CVentanaMensaje(std::function<QWidget*()> principal) : m_principal(std::move(principal)) {}

int CVentanaMensaje::presenta(const MensajeResuelto& mensaje)
{
    QWidget* padre = m_principal ? m_principal() : nullptr;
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
