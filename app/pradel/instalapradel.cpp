#include <app/pradel/instalapradel.h>

#include <portfolio/ui/ccarteraapp.h>
#include <portfolio/ui/cdocumentocartera.h>
#include <portfolio/ui/cmainframe.h>

void InstalaPradel(pradel::CCarteraApp& app)
{
    using namespace pradel;
    app.PonClases([](CCarteraApp& a) { return new CDocumentoCartera(a); },
                  [](CCarteraApp& a) { return new CMainFrame(a); });
}
