/*
 * Runs the module and farm product dialogs on behalf of an edit. Both openings go the same way: a
 * dialog is created from the request, prepara gives it the edit's document and the person view,
 * the request's values are copied in, and ejecuta runs it. Results reach the request only on IDOK;
 * when no dialog can be created the answer is 2 and the request stays untouched.
 */
#include <app/dialogosmodulosnelvar.h>

#include <controls/ceditex.h>
#include <controls/controldescriptor.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <dialogs/modulos/aperturamodulos.h>
#include <dialogs/modulos/cdlgmodulo.h>
#include <dialogs/modulos/cdlgproducto.h>
#include <platform/ui/constantes.h>

#include <algorithm>

DialogosModulosNelvar::DialogosModulosNelvar(std::function<int(CTemplateDlg&)> ejecuta) : m_ejecuta(std::move(ejecuta))
{}

int DialogosModulosNelvar::ejecuta(CTemplateDlg& dialogo) { return m_ejecuta ? m_ejecuta(dialogo) : dialogo.DoModal(); }

void DialogosModulosNelvar::prepara(CTemplateDlg& dialogo, CEditEx& edit, const std::string& titulo,
                                    const VistaDialogoModulo& vista)
{
    CKodalDoc* documento = edit.descriptor() ? edit.descriptor()->documento : nullptr;
    dialogo.PonDocumento(documento);
    // Read, changed and put back, so the situation's other fields keep the values the dialog
    // already had.
    SituacionDialogo s = dialogo.situacion();
    s.vistaPersona = vista.vistaPersona;
    s.otrosTitulares = vista.otrosTitulares;
    dialogo.PonSituacion(s);
    dialogo.Titulo = titulo;
    dialogo.Variante = vista.valoresPersona;
}

int DialogosModulosNelvar::AbreProducto(CEditEx& edit, PeticionProducto& peticion)
{
    std::unique_ptr<CDlgProducto> dialogo = CreaDialogoProducto(peticion.dialogo);
    if (!dialogo)
        return 2;
    prepara(*dialogo, edit, peticion.titulo, peticion.vista);
    // n bounds both copies to the shorter block: with 10 elements in the dialog and 8 in the
    // request, 8 go in and the same 8 come back.
    const std::size_t n = std::min(dialogo->Bloque.size(), peticion.bloque.size());
    std::copy_n(peticion.bloque.begin(), n, dialogo->Bloque.begin());
    dialogo->Clase = peticion.clase;
    dialogo->TipoActividad = peticion.tipoActividad;
    const int r = ejecuta(*dialogo);
    if (r == IDOK)
        std::copy_n(dialogo->Bloque.begin(), n, peticion.bloque.begin());
    return r;
}

int DialogosModulosNelvar::AbreModulo(CEditEx& edit, PeticionModulo& peticion)
{
    std::unique_ptr<CDlgModulo> dialogo = CreaDialogoModulo(peticion.dialogo);
    if (!dialogo)
        return 2;
    prepara(*dialogo, edit, peticion.titulo, peticion.vista);
    // An edit with no descriptor or no document still opens the dialog, only without a message
    // source.
    CKodalDoc* documento = edit.descriptor() ? edit.descriptor()->documento : nullptr;
    if (documento)
        dialogo->PonMensajes(&documento->contexto().mensajes());
    dialogo->Registro = peticion.registro;
    dialogo->Titular = peticion.titular;
    dialogo->Porcentaje = peticion.porcentaje;
    dialogo->Empleados = peticion.empleados;
    dialogo->MuerteDeclarante = peticion.muerteDeclarante;
    dialogo->MuerteConyuge = peticion.muerteConyuge;
    dialogo->Columnas = peticion.columnas;
    const int r = ejecuta(*dialogo);
    // Registro alone is copied back; the percentage, employees and other values serve as input.
    if (r == IDOK)
        peticion.registro = dialogo->Registro;
    return r;
}
