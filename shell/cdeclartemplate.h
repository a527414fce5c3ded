#pragma once

#include <platform/ui/cdoctemplate.h>

#include <string>

class CMensajeDlg;

/// Template of one declaration form: creates its document alone (no frame, no view) after
/// closing whatever declaration of the template is open. The document shows its pages itself.
class CDeclarTemplate : public CDocTemplate {
public:
    /// `mensajes` shows the template's own message.
    CDeclarTemplate(CMensajeDlg& mensajes, int recurso, FabricaDocumento documento, FabricaMarco hijo,
                    FabricaVista vista)
        : CDocTemplate(recurso, std::move(documento), std::move(hijo), std::move(vista)), m_mensajes(mensajes)
    {}

    /// Closes the template's declarations, then creates a new document; null when a save
    /// question was cancelled or no document could be made ("MUES009"). Both arguments are ignored.
    CDocument* OpenDocumentFile(const std::string& ruta = {}, bool visible = true);
    /// Asks each document in turn to save and closes it: 1 when all were closed, 0 when the user
    /// cancelled a save question (the documents not yet reached stay open).
    int CierraDeclaraciones();
    /// The document-type name ("VadOravi", "VuzIdadar").
    std::string NombreTipo() const { return GetDocString(regFileTypeId); }

private:
    CMensajeDlg& m_mensajes;
};
