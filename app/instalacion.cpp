#include <app/instalacion.h>

#include <app/dialogosmodulosnelvar.h>
#include <app/seleccionnelvar.h>
#include <app/ventanasnelvar.h>
#include <dialogs/base/ladodetalleregistro.h>
#include <dialogs/celdas/dialogosceldas.h>
#include <dialogs/especiales/dialogosespeciales.h>
#include <pages/clasespagina.h>
#include <pages/dialogospagina.h>
#include <shell/cgestordeclaraciones.h>
#include <shell/crentaapp.h>
#include <shell/transferenciaui.h>
#include <views/ckodalview.h>
#include <views/imarconelvar.h>
#include <wizards/casistentefamiliar.h>

#include <memory>
#include <span>
#include <vector>

namespace {

/// The tables of declared cell dialogs, asked in this order.
std::vector<std::span<const CreadorDialogo>> tablasDialogos()
{
    return {
        DialogosCeldas(),
    };
}

AperturaDetalle aperturaDetalle()
{
    AperturaDetalle apertura;
    apertura.fabrica = [](const EntradaRegistro& entrada, QWidget* padre,
                          int conjuntoTitulares) -> std::unique_ptr<CDialogoDeclarado> {
        for (std::span<const CreadorDialogo> tabla : tablasDialogos())
            if (auto dialogo = CreaDialogoDeTabla(tabla, entrada, padre, conjuntoTitulares))
                return dialogo;
        // The dialogs with classes of their own, and their table.
        return CreaDialogoEspecial(entrada, padre, conjuntoTitulares);
    };
    return apertura;
}

}  // namespace

CGestorDeclaraciones& InstalaNelvar(CRentaApp& app)
{
    InstalaVentanasNelvar(app);
    InstalaComandosTransferencia(app);
    // The detail cells of the pages open their dialogs through the registry; the pages open theirs
    // (activity data, partners) from the same tables.
    CKodalView::PonFabricaLadosDetalle([] { return std::make_unique<LadoDetalleRegistro>(aperturaDetalle()); });
    PonAperturaDialogosPagina(aperturaDetalle());
    // The selection edits and the assignment marks open the dialogs they name.
    CKodalView::PonSeleccionCeldas(std::make_shared<SeleccionNelvar>(aperturaDetalle().fabrica));
    // The module quantity and product class edits open the module and yield dialogs.
    CKodalView::PonDialogosModulos(std::make_shared<DialogosModulosNelvar>());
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
    // A new income-tax declaration starts in the family-data wizard; command 2067 runs it again.
    gestor.PonAsistente(std::make_unique<CAsistenteFamiliar>());
    for (const ClasePagina& clase : ClasesPagina())
        gestor.catalogoPaginas().Registra(clase.nombre, clase.creaVista);
    return gestor;
}
