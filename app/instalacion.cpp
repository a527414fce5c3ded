#include <app/instalacion.h>

#include <app/seleccionnelvar.h>
#include <app/ventanasnelvar.h>
#include <dialogs/base/ladodetalleregistro.h>
#include <pages/clasespagina.h>
#include <shell/casistentenodisponible.h>
#include <shell/cgestordeclaraciones.h>
#include <shell/crentaapp.h>
#include <shell/transferenciaui.h>
#include <views/ckodalview.h>
#include <views/imarconelvar.h>

#include <memory>

CGestorDeclaraciones& InstalaNelvar(CRentaApp& app)
{
    InstalaVentanasNelvar(app);
    InstalaComandosTransferencia(app);
    // The detail cells of the pages open their dialogs through the registry.
    CKodalView::PonFabricaLadosDetalle([] { return std::make_unique<LadoDetalleRegistro>(); });
    // The selection edits and the assignment marks open the dialogs they name.
    CKodalView::PonSeleccionCeldas(std::make_shared<SeleccionNelvar>());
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
    for (const ClasePagina& clase : ClasesPagina())
        gestor.catalogoPaginas().Registra(clase.nombre, clase.creaVista);
    return gestor;
}
