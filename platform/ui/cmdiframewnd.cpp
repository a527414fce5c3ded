#include <platform/ui/cmdiframewnd.h>

#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/cmdichildwnd.h>
#include <platform/ui/cwinapp.h>

#include <QMdiArea>

CMDIFrameWnd::CMDIFrameWnd(QWidget* padre) : CFrameWnd(padre), m_area(new QMdiArea(this))
{
    m_area->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(m_area);
    connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        auto* nuevo = dynamic_cast<CMDIChildWnd*>(w);
        if (nuevo == m_activo)
            return;
        CMDIChildWnd* anterior = m_activo;
        m_activo = nuevo;
        // A maximized child that closes leaves the one that comes to the front maximized, as it
        // would leave it when another child is activated.
        if (nuevo && anterior && anterior->destruido() && anterior->isMaximized() && !nuevo->isMaximized())
            nuevo->showMaximized();
        if (anterior && !anterior->destruido())
            anterior->OnMDIActivate(false, nuevo, anterior);
        if (nuevo)
            nuevo->OnMDIActivate(true, nuevo, anterior);
    });
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const
{
    // The current child stays the active one while a modal dialog or another program has the focus.
    auto* w = dynamic_cast<CMDIChildWnd*>(m_area->currentSubWindow());
    return w && !w->destruido() ? w : nullptr;
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::hijos() const
{
    std::vector<CMDIChildWnd*> r;
    for (QMdiSubWindow* w : m_area->subWindowList())
        if (auto* h = dynamic_cast<CMDIChildWnd*>(w); h && !h->destruido())
            r.push_back(h);
    return r;
}

void CMDIFrameWnd::AnadeHijo(CMDIChildWnd* hijo)
{
    m_area->addSubWindow(hijo);
    hijo->OnCreate();
    m_area->setActiveSubWindow(hijo);
}

CView* CMDIFrameWnd::GetActiveView() const
{
    CMDIChildWnd* h = MDIGetActive();
    return h ? h->GetActiveView() : nullptr;
}

bool CMDIFrameWnd::OnCmdMsg(int id, CCmdUI* ui)
{
    if (CMDIChildWnd* h = MDIGetActive(); h && h->OnCmdMsg(id, ui))
        return true;
    if (CCmdTarget::OnCmdMsg(id, ui))
        return true;
    CWinApp* app = CContextoVentanas::Actual().aplicacion();
    return app && app->OnCmdMsg(id, ui);
}
