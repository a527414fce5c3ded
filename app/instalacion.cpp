#include <app/instalacion.h>

#include <app/ventanasnelvar.h>
#include <shell/cgestordeclaraciones.h>
#include <shell/crentaapp.h>
#include <shell/transferenciaui.h>
#include <views/imarconelvar.h>

CGestorDeclaraciones& InstalaNelvar(CRentaApp& app)
{
    InstalaVentanasNelvar(app);
    InstalaComandosTransferencia(app);
    CGestorDeclaraciones& gestor = InstalaGestorDeclaraciones(app);
    gestor.m_muestraBarraApartados = [&app](int base) {
        if (IMarcoNelvar* m = app.marco())
            m->MuestraBarraApartados(base);
    };
    gestor.m_ocultaBarraApartados = [&app] {
        if (IMarcoNelvar* m = app.marco())
            m->OcultaBarraApartados();
    };
    return gestor;
}
