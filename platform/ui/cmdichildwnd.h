#pragma once

#include <platform/ui/ccmdtarget.h>
#include <platform/ui/mensajes.h>

#include <QMdiSubWindow>

class CDocument;
class CView;

/// An MDI child frame holding one view.
class CMDIChildWnd : public QMdiSubWindow, public CCmdTarget, public CReceptorMensajes {
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    void PonVista(CView* vista);
    CView* GetActiveView() const { return m_vista; }
    CDocument* GetActiveDocument() const;

    /// Runs once when the frame joins the MDI area; the base shows it.
    virtual void OnCreate();
    /// Activation change: `activar` true for the frame being activated.
    virtual void OnMDIActivate(bool activar, CMDIChildWnd* activado, CMDIChildWnd* desactivado);
    /// The view, its document, then the frame's own table.
    bool OnCmdMsg(int id, CCmdUI* ui) override;

    /// Close request: when this is the document's last frame, the document is asked to save
    /// and then closed; true lets the frame close.
    virtual bool OnClose();
    void DestroyWindow();
    bool destruido() const { return m_destruido; }
    /// Whether this is the MDI area's current child (the one in front, active while the program is);
    /// true for a frame outside an area.
    bool EsActual() const;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    CView* m_vista = nullptr;
    bool m_destruido = false;
};
