/*
 * Runs the export and import commands from the first dialog to the last step. Each command creates
 * its own `CEntornoTransferenciaQt`, through which the transfer logic fetches texts, shows notices
 * and changes the cursor without knowing Qt. `InstalaComandosTransferencia` connects both commands
 * to the application and ties their enabled state to whether a document is open. Cancelling a
 * dialog ends the command before the transfer step.
 */
#include <shell/transferenciaui.h>

#include <core/ccontexto.h>
#include <core/cficherotransferencia.h>
#include <shell/cdlgacercade.h>
#include <shell/cdlgexportacion.h>
#include <shell/cdlgimportacion.h>
#include <shell/cdlgimportar.h>
#include <shell/ckodalapp.h>

#include <platform/ui/ccmdtarget.h>
#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/cframewnd.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/servicios.h>

#include <QApplication>
#include <QWidget>

// Numbered strings are stored under their decimal text, so identifier 2090 is looked up as "2090".
std::string CEntornoTransferenciaQt::Cadena(int id, const std::string& defecto) const
{
    return Recursos().Texto(std::to_string(id), defecto);
}

void CEntornoTransferenciaQt::Aviso(int id, const std::string& texto)
{
    // The export's success is news; every other notice of a transfer is a warning.
    servicios::MessageBox(texto, Recursos().Texto("2090", "Nelvar"),
                          MB_OK | (id == CADENA_EXPORTADAS ? MB_ICONINFORMATION : MB_ICONEXCLAMATION));
}

// Qt keeps override cursors on a stack, so each call with true needs exactly one with false; a
// missing one would leave the wait cursor on.
void CEntornoTransferenciaQt::CursorEspera(bool espera)
{
    if (espera)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void CEntornoTransferenciaQt::FicheroRetenido(const std::string& ruta, const std::string& base)
{
    servicios::AvisoFicheroRetenido(ruta, base);
}

void ColocaSobrePrincipal(QWidget* dialogo)
{
    const QWidget* principal = VentanaPrincipalDe(dialogo);
    if (!dialogo || !principal)
        return;
    // Uses the main window's size, not its position: a 1000x700 window and a 400x300 dialog give
    // (300, 200). A dialog wider than the window gets a negative x.
    dialogo->move(principal->width() / 2 - dialogo->width() / 2, principal->height() / 2 - dialogo->height() / 2);
}

void ExportaDeclaraciones(CContexto& contexto)
{
    // Declared before the dialog that receives its address, so it is destroyed after it.
    CEntornoTransferenciaQt entorno;
    CDlgExportacion lista(contexto, &entorno);
    if (lista.DoModal() != IDOK)
        return;
    CDlgImportar archivo(false, "Exportar", "ren", "Declaraciones de Renta|*.ren||");
    const std::string ruta = archivo.DoModal();
    if (ruta.empty())
        return;
    // The list dialog has closed but the object still exists, and its logic does the export once
    // the path is known.
    lista.logica().Exporta(ruta);
}

void ImportaDeclaraciones(CContexto& contexto)
{
    CEntornoTransferenciaQt entorno;
    CDlgImportar archivo(true, "Importar", "ren", "Declaraciones de Renta|*.ren|Declaraciones de Patrimonio|*.pat||");
    const std::string ruta = archivo.DoModal();
    if (ruta.empty())
        return;
    CFicheroTransferencia fichero(contexto);
    fichero.PonRuta(ruta);
    fichero.PonEntorno(&entorno);
    // The index has to be read first, because the import list below is filled with the names it
    // yields.
    if (!fichero.LeeIndice()) {
        // A file of the program's own databases was named to the user already.
        if (fichero.rutaRechazada())
            return;
        entorno.Aviso(CADENA_FICHERO_NO_CORRESPONDE,
                      entorno.Cadena(CADENA_FICHERO_NO_CORRESPONDE,
                                     "Fichero no correspondiente a declaraciones de Renta/Patrimonio."));
        return;
    }
    CDlgImportacion lista(contexto, fichero.nombres(), &entorno);
    // Accepting the dialog is not enough: its logic can also report a cancellation, and then
    // nothing is stored.
    if (lista.DoModal() != IDOK || lista.logica().cancelado())
        return;
    lista.logica().Importa(fichero);
}

void InstalaComandosTransferencia(CKodalApp& aplicacion)
{
    // The handlers hold the application by reference, so it must outlive them; the context is
    // asked for on each run, not when the command is registered.
    aplicacion.OnCommand(ID_EXPORTAR, [&aplicacion] { ExportaDeclaraciones(aplicacion.contexto()); });
    aplicacion.OnCommand(ID_IMPORTAR, [&aplicacion] { ImportaDeclaraciones(aplicacion.contexto()); });
    // While a declaration is open both stay disabled.
    for (int id : {ID_EXPORTAR, ID_IMPORTAR})
        aplicacion.ManejaEstado(id, [&aplicacion](CCmdUI& ui) { ui.Enable(aplicacion.DameDocumento() == nullptr); });
}
