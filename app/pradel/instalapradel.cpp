/*
 * Registers two factories on the application, one for the document with its results command and
 * one for the main frame; each returns a new object by raw pointer.
 */
#include <app/pradel/instalapradel.h>

#include <portfolio/ui/ccarteraapp.h>
#include <portfolio/ui/cdlgresultados.h>
#include <portfolio/ui/cdocumentocartera.h>
#include <portfolio/ui/cmainframe.h>

void InstalaPradel(pradel::CCarteraApp& app)
{
    using namespace pradel;
    app.PonClases(
        [](CCarteraApp& a) {
            auto* d = new CDocumentoCartera(a);
            // The results command shows dialog 170 over the main window.
            d->m_muestraResultados = [](CDocumentoCartera& documento) {
                // marco() is asked when the command runs, not when the document is created.
                CDlgResultados dialogo(documento, documento.app().marco());
                dialogo.DoModal();
            };
            return d;
        },
        [](CCarteraApp& a) { return new CMainFrame(a); });
}
