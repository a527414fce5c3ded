#include <app/instalacion.h>

#include <app/ventanasnelvar.h>
#include <shell/casistentenodisponible.h>
#include <shell/cgestordeclaraciones.h>
#include <shell/crentaapp.h>
#include <shell/transferenciaui.h>
#include <views/imarconelvar.h>

#include <memory>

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
    gestor.m_barraApartadosVisible = [&app] {
        IMarcoNelvar* m = app.marco();
        return m && m->BarraApartadosVisible();
    };
    // Until the family-data wizard exists a new income-tax declaration is told why it cannot go on.
    gestor.PonAsistente(std::make_unique<CAsistenteNoDisponible>());
    // The form pages register their classes in gestor.catalogoPaginas() here as they come.
    return gestor;
}
