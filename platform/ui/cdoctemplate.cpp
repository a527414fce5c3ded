/*
 * Creates documents, views and child frames through the factories it was given, and owns the
 * documents. Each added document points back to its template, so closing goes from the template to
 * the document, which then asks the template to delete it.
 */
#include <platform/ui/cdoctemplate.h>

#include <platform/ui/cdocument.h>
#include <platform/ui/cmdichildwnd.h>
#include <platform/ui/cmdiframewnd.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/cview.h>

#include <algorithm>

CDocTemplate::CDocTemplate(int idRecurso, FabricaDocumento documento, FabricaMarco marco, FabricaVista vista)
    : m_idRecurso(idRecurso), m_documento(std::move(documento)), m_marco(std::move(marco)), m_vista(std::move(vista))
{}

CDocTemplate::~CDocTemplate() { CloseAllDocuments(); }

std::string CDocTemplate::GetDocString(int indice) const
{
    const std::string s = Recursos().LoadString(m_idRecurso);
    size_t inicio = 0;
    for (int i = 0; i < indice; ++i) {
        inicio = s.find('\n', inicio);
        if (inicio == std::string::npos)
            return {};
        ++inicio;
    }
    // For "A\nB\nC", index 1 starts at 2 and stops at 3, giving "B". In the last part find returns
    // npos, and substr cuts the oversized length at the end of the string.
    return s.substr(inicio, s.find('\n', inicio) - inicio);
}

CDocument* CDocTemplate::CreaDocumento()
{
    if (!m_documento)
        return nullptr;
    CDocument* doc = m_documento();
    if (doc)
        AddDocument(std::unique_ptr<CDocument>(doc));
    return doc;
}

CMDIChildWnd* CDocTemplate::CreaMarco(CDocument* doc, CMDIFrameWnd* marcoPrincipal, CView* vista)
{
    // Tested before any factory runs, so nothing is created that no frame would hold.
    if (!marcoPrincipal)
        return nullptr;
    CMDIChildWnd* marco = m_marco ? m_marco() : new CMDIChildWnd;
    if (!vista && m_vista)
        vista = m_vista();
    if (vista) {
        if (doc)
            doc->AddView(vista);
        marco->PonVista(vista);
    }
    marcoPrincipal->AnadeHijo(marco);
    return marco;
}

void CDocTemplate::AddDocument(std::unique_ptr<CDocument> doc)
{
    doc->m_plantilla = this;
    m_documentos.push_back(std::move(doc));
}

void CDocTemplate::RemoveDocument(CDocument* doc)
{
    auto i = std::find_if(m_documentos.begin(), m_documentos.end(), [doc](auto& d) { return d.get() == doc; });
    if (i != m_documentos.end())
        m_documentos.erase(i);
}

bool CDocTemplate::SaveAllModified()
{
    // Stops at the first refusal; documents before it may already be saved.
    for (auto& d : m_documentos)
        if (!d->SaveModified())
            return false;
    return true;
}

void CDocTemplate::CloseAllDocuments()
{
    while (!m_documentos.empty()) {
        CDocument* d = m_documentos.back().get();
        const size_t antes = m_documentos.size();
        d->OnCloseDocument();
        // The document is normally gone by now, so only the count is compared. If an override kept
        // it, it is dropped here, or the loop would not end.
        if (m_documentos.size() == antes)
            m_documentos.pop_back();
    }
}
