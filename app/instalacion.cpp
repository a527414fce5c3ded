#include <app/instalacion.h>

#include <app/asistentesnelvar.h>
#include <app/dialogosmodulosnelvar.h>
#include <app/seleccionnelvar.h>
#include <app/ventanasnelvar.h>
#include <core/ckodaldoc.h>
#include <dialogs/actividades/aperturaactividades.h>
#include <dialogs/actividades/cdlginfoactividad221.h>
#include <dialogs/base/cdlgelementopatrimonial.h>
#include <dialogs/base/ladodetalleregistro.h>
#include <dialogs/celdas/dialogosceldas.h>
#include <dialogs/especiales/dialogosespeciales.h>
#include <output/cprevista.h>
#include <pages/clasespagina.h>
#include <pages/serviciospagina.h>
#include <platform/ui/ccmdui.h>
#include <platform/ui/cframewnd.h>
#include <platform/ui/constantes.h>
#include <shell/cdocumentodeclaracion.h>
#include <shell/cgestordeclaraciones.h>
#include <shell/crentaapp.h>
#include <shell/transferenciaui.h>
#include <views/ckodalview.h>
#include <views/comandos.h>
#include <views/imarconelvar.h>
#include <wizards/caperturavivienda.h>
#include <wizards/casistentefamiliar.h>
#include <wizards/checkfamilydata.h>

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

}  // namespace

AperturaDetalle AperturaDialogosNelvar()
{
    AperturaDetalle apertura;
    apertura.fabrica = [](const EntradaRegistro& entrada, QWidget* padre,
                          int conjuntoTitulares) -> std::unique_ptr<CDialogoDeclarado> {
        // The housing sheet, whose account cells open their dialogs from these same tables.
        if (auto hoja = CreaAsistenteVivienda(entrada, padre, conjuntoTitulares, AperturaDialogosNelvar()))
            return hoja;
        for (std::span<const CreadorDialogo> tabla : tablasDialogos())
            if (auto dialogo = CreaDialogoDeTabla(tabla, entrada, padre, conjuntoTitulares))
                return dialogo;
        // The dialogs with classes of their own, and their table.
        return CreaDialogoEspecial(entrada, padre, conjuntoTitulares);
    };
    return apertura;
}

namespace {

// Page 209 chooses the element type of a transfer row in dialog 312.
bool eligeElemento(CKodalDoc& documento, QWidget* padre, EleccionElemento& eleccion)
{
    CDlgElementoPatrimonial dialogo(documento.contexto(), padre);
    dialogo.PonDocumento(&documento);
    dialogo.TipoElegido = eleccion.tipo;
    dialogo.ValorElegido = eleccion.valor;
    if (dialogo.DoModal() != IDOK)
        return false;
    eleccion.tipo = dialogo.TipoElegido;
    eleccion.valor = dialogo.ValorElegido;
    return true;
}

}  // namespace

CGestorDeclaraciones& InstalaNelvar(CRentaApp& app)
{
    InstalaVentanasNelvar(app);
    InstalaComandosTransferencia(app);
    CGestorDeclaraciones& gestor = InstalaGestorDeclaraciones(app);
    EnlacesVista enlaces;
    // The detail cells of the pages open their dialogs through the registry.
    enlaces.fabricaLadoDetalle = [] { return std::make_unique<LadoDetalleRegistro>(AperturaDialogosNelvar()); };
    // The selection edits and the assignment marks open the dialogs they name.
    enlaces.seleccion = std::make_shared<SeleccionNelvar>(AperturaDialogosNelvar().fabrica);
    // The module quantity and product class edits open the module and yield dialogs.
    enlaces.dialogosModulos = std::make_shared<DialogosModulosNelvar>();
    gestor.catalogoPaginas().PonEnlaces(std::move(enlaces));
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
    gestor.PonAsistente(std::make_unique<CAsistenteFamiliar>(CheckFamilyData, AperturaFallecimientoNelvar(),
                                                             [&app]() -> QWidget* { return app.m_pMainWnd; }));
    // Presentación borrador: the open declaration's draft in the print preview.
    gestor.m_comandosDocumento = [](CDocumentoDeclaracion& documento) {
        documento.ManejaComando(ID_FILE_PRINT_PREVIEW, [&documento] {
            CPrevista::Abre(documento, *documento.declaracion(), documento.marcoPrincipal());
        });
        documento.ManejaEstado(ID_FILE_PRINT_PREVIEW,
                               [&documento](CCmdUI& ui) { ui.Enable(documento.declaracion()->cargada()); });
    };
    // The pages open theirs (activity data) from the same tables; page 209 chooses element types.
    auto servicios = std::make_shared<const ServiciosPagina>(
        ServiciosPagina{AperturaDialogosNelvar(), eligeElemento, CreaDlgInfoActividad});
    for (const ClasePagina& clase : ClasesPagina())
        gestor.catalogoPaginas().Registra(clase.nombre,
                                          [servicios, crea = clase.creaVista] { return crea(*servicios); });
    return gestor;
}
