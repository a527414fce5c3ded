#include <app/instalacion.h>

#include <app/ventanasnelvar.h>
#include <dialogs/base/ladodetalleregistro.h>
#include <shell/cgestordeclaraciones.h>
#include <shell/crentaapp.h>
#include <shell/transferenciaui.h>
#include <views/ckodalview.h>
#include <views/imarconelvar.h>

CGestorDeclaraciones& InstalaNelvar(CRentaApp& app)
{
    InstalaVentanasNelvar(app);
    InstalaComandosTransferencia(app);
    // The detail cells of the pages open their dialogs through the registry.
    CKodalView::PonFabricaLadosDetalle([] { return std::make_unique<LadoDetalleRegistro>(); });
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
