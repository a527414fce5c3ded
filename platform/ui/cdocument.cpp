/*
 * Keeps a document and its views linked in both directions, passes updates to the views and closes
 * their frames along with the document. Views are not owned: the destructor only clears their
 * pointers.
 */
#include <platform/ui/cdocument.h>

#include <platform/ui/cdoctemplate.h>
#include <platform/ui/cmdichildwnd.h>
#include <platform/ui/cview.h>

#include <algorithm>

CDocument::~CDocument()
{
    for (CView* v : m_vistas)
        v->m_pDocument = nullptr;
}

void CDocument::AddView(CView* vista)
{
    if (std::find(m_vistas.begin(), m_vistas.end(), vista) == m_vistas.end())
        m_vistas.push_back(vista);
    vista->m_pDocument = this;
}

void CDocument::RemoveView(CView* vista)
{
    m_vistas.erase(std::remove(m_vistas.begin(), m_vistas.end(), vista), m_vistas.end());
    if (vista->m_pDocument == this)
        vista->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* emisor, long hint, void* datos)
{
    const std::vector<CView*> vistas = m_vistas;  // a view may close while updating
    for (CView* v : vistas)
        if (v != emisor && std::find(m_vistas.begin(), m_vistas.end(), v) != m_vistas.end())
            v->OnUpdate(emisor, hint, datos);
}

void CDocument::OnCloseDocument()
{
    // Destroying a frame may lead back here, and the flag stops a second closing.
    if (m_cerrando)
        return;
    m_cerrando = true;
    const std::vector<CView*> vistas = m_vistas;
    for (CView* v : vistas) {
        // Detached first, so the document no longer lists the view when its frame goes; RemoveView
        // changes m_vistas, hence the loop over a copy.
        RemoveView(v);
        if (CMDIChildWnd* marco = v->GetParentFrame())
            marco->DestroyWindow();
    }
    if (m_plantilla)
        m_plantilla->RemoveDocument(this);  // deletes this
    else
        m_cerrando = false;
}
