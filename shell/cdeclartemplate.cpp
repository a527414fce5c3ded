/*
 * Opens a new declaration only once those already open have been saved or discarded and closed, so
 * a refusal leaves the caller without a new document.
 */
#include <shell/cdeclartemplate.h>

#include <core/cmensajedlg.h>
#include <platform/ui/cdocument.h>

#include <algorithm>
#include <vector>

CDocument* CDeclarTemplate::OpenDocumentFile(const std::string&, bool)
{
    if (!CierraDeclaraciones())
        return nullptr;
    CDocument* doc = CreaDocumento();
    if (!doc) {
        m_mensajes.Muestra("MUES009", ICONO_AVISO);
        return nullptr;
    }
    return doc;
}

int CDeclarTemplate::CierraDeclaraciones()
{
    // Works on a copy of the pointers because closing a document can take it out of the list being
    // walked.
    std::vector<CDocument*> lista;
    for (const auto& d : documentos())
        lista.push_back(d.get());
    for (CDocument* d : lista) {
        if (!d->SaveModified())
            return 0;
        d->OnCloseDocument();
        // A document that stays in the list refused to close.
        const auto& quedan = documentos();
        // The closed document may be gone by now, so its pointer is compared but not followed.
        if (std::any_of(quedan.begin(), quedan.end(), [d](const auto& q) { return q.get() == d; }))
            return 0;
    }
    return 1;
}
