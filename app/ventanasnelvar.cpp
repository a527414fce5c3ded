#include <app/ventanasnelvar.h>

#include <shell/ckodalapp.h>
#include <views/cchildframe.h>
#include <views/cleftview.h>
#include <views/cmainframe.h>

void InstalaVentanasNelvar(CKodalApp& app)
{
    app.PonClasesVentana(
        [&app]() -> CFrameWnd* {
            auto* marco = new CMainFrame(app.contexto(), app.gestor());
            if (!marco->Crea()) {
                delete marco;
                return nullptr;
            }
            return marco;
        },
        []() -> CMDIChildWnd* { return new CChildFrame; }, []() -> CView* { return new CLeftView; });
    // The calculator of the menu and the tool bar when no field is being edited: "Copiar resultado"
    // only closes it, nothing is read back.
    app.PonCalculadora([&app] {
        if (auto* marco = dynamic_cast<CMainFrame*>(app.m_pMainWnd))
            marco->EjecutaCalculadora(marco, 1, nullptr);
    });
}
