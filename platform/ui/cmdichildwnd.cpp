/*
 * Hosts one view in an MDI window, passes commands to the view, its document and then itself, and
 * ties closing the window to closing the document. closeEvent asks OnClose first, and
 * DestroyWindow then detaches the view and schedules deletion.
 */
#include <platform/ui/cmdichildwnd.h>

#include <platform/ui/cdocument.h>
#include <platform/ui/cview.h>

#include <QCloseEvent>
#include <QMdiArea>

// Deletion goes through DestroyWindow's deleteLater, so Qt must not delete the frame on close as
// well.
CMDIChildWnd::CMDIChildWnd() { setAttribute(Qt::WA_DeleteOnClose, false); }

CMDIChildWnd::~CMDIChildWnd()
{
    if (m_vista && m_vista->GetDocument())
        m_vista->GetDocument()->RemoveView(m_vista);
}

void CMDIChildWnd::PonVista(CView* vista)
{
    m_vista = vista;
    setWidget(vista);
}

CDocument* CMDIChildWnd::GetActiveDocument() const { return m_vista ? m_vista->GetDocument() : nullptr; }

void CMDIChildWnd::OnCreate() { show(); }

bool CMDIChildWnd::EsActual() const
{
    const QMdiArea* area = mdiArea();
    return !area || area->currentSubWindow() == this;
}

void CMDIChildWnd::OnMDIActivate(bool, CMDIChildWnd*, CMDIChildWnd*) {}

bool CMDIChildWnd::OnCmdMsg(int id, CCmdUI* ui)
{
    if (m_vista) {
        if (m_vista->OnCmdMsg(id, ui))
            return true;
        if (CDocument* d = m_vista->GetDocument(); d && d->OnCmdMsg(id, ui))
            return true;
    }
    return CCmdTarget::OnCmdMsg(id, ui);
}

bool CMDIChildWnd::OnClose()
{
    CDocument* d = GetActiveDocument();
    if (!d)
        return true;
    // Counts the document's live frames, this one included: with two, this one closes without a
    // save prompt.
    int marcos = 0;
    for (CView* v : d->vistas())
        if (v->GetParentFrame() && !v->GetParentFrame()->destruido())
            ++marcos;
    if (marcos > 1)
        return true;
    if (!d->SaveModified())
        return false;
    d->OnCloseDocument();  // destroys this frame too
    return true;
}

void CMDIChildWnd::closeEvent(QCloseEvent* e)
{
    if (m_destruido) {
        e->accept();
        return;
    }
    if (!OnClose()) {
        e->ignore();
        return;
    }
    e->accept();
    // Returns at once if OnClose already destroyed this frame through the document.
    DestroyWindow();
}

void CMDIChildWnd::DestroyWindow()
{
    if (m_destruido)
        return;
    // Set before detaching, so a nested call returns immediately.
    m_destruido = true;
    if (m_vista && m_vista->GetDocument())
        m_vista->GetDocument()->RemoveView(m_vista);
    if (QMdiArea* area = mdiArea())
        area->removeSubWindow(this);
    hide();
    // Deferred because closeEvent may still be running on this object.
    deleteLater();
}
