#pragma once

#include <platform/ui/ccmdtarget.h>
#include <platform/ui/mensajes.h>

#include <QWidget>

class CDC;
class CDocument;
class CMDIChildWnd;

/// A view of a document inside a child frame; draws in OnDraw through the device context.
class CView : public QWidget, public CCmdTarget, public CReceptorMensajes {
public:
    explicit CView(QWidget* padre = nullptr);
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    CMDIChildWnd* GetParentFrame() const;

    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
    /// Hint from the document; the base repaints.
    virtual void OnUpdate(CView* emisor, long hint, void* datos);
    virtual void OnDraw(CDC* dc);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};
