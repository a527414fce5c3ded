#pragma once

#include <platform/ui/ccmdtarget.h>

#include <string>
#include <vector>

class CDocTemplate;
class CView;

/// A document: its views, the modified flag, and the update of all views by hint.
class CDocument : public CCmdTarget {
public:
    ~CDocument() override;

    CDocTemplate* GetDocTemplate() const { return m_plantilla; }
    void AddView(CView* vista);
    virtual void RemoveView(CView* vista);
    const std::vector<CView*>& vistas() const { return m_vistas; }

    /// Calls OnUpdate of every view but `emisor`.
    virtual void UpdateAllViews(CView* emisor, long hint = 0, void* datos = nullptr);

    virtual bool IsModified() const { return m_modificado; }
    virtual void SetModifiedFlag(bool modificado = true) { m_modificado = modificado; }
    /// Asks to save when modified; false when the user cancels. The base saves nothing.
    virtual bool SaveModified() { return true; }
    /// Closes the document's frames and deletes the document through its template.
    virtual void OnCloseDocument();

    const std::string& GetTitle() const { return m_titulo; }
    virtual void SetTitle(const std::string& titulo) { m_titulo = titulo; }

private:
    friend class CDocTemplate;
    CDocTemplate* m_plantilla = nullptr;
    std::vector<CView*> m_vistas;
    std::string m_titulo;
    bool m_modificado = false;
    bool m_cerrando = false;
};
