#include <shell/cventanamensaje.h>

#include <platform/ui/cframewnd.h>
#include <platform/ui/cwinapp.h>
#include <shell/cdlgmensaje.h>

int CVentanaMensaje::presenta(const MensajeResuelto& mensaje)
{
    QWidget* padre = AfxGetMainWnd();
    if (padre && !padre->isVisible())
        padre = nullptr;
    int resultado;
    {
        CDlgMensaje dialogo(mensaje, padre);
        resultado = dialogo.DoModal();
    }
    if (padre)
        padre->update();
    return resultado;
}
