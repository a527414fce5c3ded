#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDocument;
class CMDIChildWnd;
class CMDIFrameWnd;
class CView;

/// A document template: resource number, document type name, and the document, frame and
/// view classes as factories. Owns its documents.
class CDocTemplate {
public:
    using FabricaDocumento = std::function<CDocument*()>;
    using FabricaMarco = std::function<CMDIChildWnd*()>;
    using FabricaVista = std::function<CView*()>;

    enum IndiceCadena {
        windowTitle = 0,
        docName = 1,
        fileNewName = 2,
        filterName = 3,
        filterExt = 4,
        regFileTypeId = 5,
        regFileTypeName = 6
    };

    CDocTemplate(int idRecurso, FabricaDocumento documento, FabricaMarco marco, FabricaVista vista);
    virtual ~CDocTemplate();

    int recurso() const { return m_idRecurso; }
    /// Part `indice` of the template's resource string (parts separated by '\n').
    std::string GetDocString(int indice) const;

    /// Creates a document (null when the template has no document class).
    virtual CDocument* CreaDocumento();
    /// Creates a child frame in `marcoPrincipal` showing `vista` (or a new view of the view class) of `doc`.
    virtual CMDIChildWnd* CreaMarco(CDocument* doc, CMDIFrameWnd* marcoPrincipal, CView* vista = nullptr);

    const std::vector<std::unique_ptr<CDocument>>& documentos() const { return m_documentos; }
    CDocument* primerDocumento() const { return m_documentos.empty() ? nullptr : m_documentos.front().get(); }
    void AddDocument(std::unique_ptr<CDocument> doc);
    /// Deletes the document.
    void RemoveDocument(CDocument* doc);
    bool SaveAllModified();
    void CloseAllDocuments();

private:
    int m_idRecurso;
    FabricaDocumento m_documento;
    FabricaMarco m_marco;
    FabricaVista m_vista;
    std::vector<std::unique_ptr<CDocument>> m_documentos;
};
