#pragma once

#include <platform/ui/cframewnd.h>

class CMDIChildWnd;
class QMdiArea;

/// The MDI frame: child frames in its client area; commands go to the active child first.
class CMDIFrameWnd : public CFrameWnd {
public:
    explicit CMDIFrameWnd(QWidget* padre = nullptr);

    CMDIChildWnd* MDIGetActive() const;
    std::vector<CMDIChildWnd*> hijos() const;
    void AnadeHijo(CMDIChildWnd* hijo);
    QMdiArea* areaMdi() const { return m_area; }

    CView* GetActiveView() const override;
    bool OnCmdMsg(int id, CCmdUI* ui) override;

private:
    QMdiArea* m_area;
    CMDIChildWnd* m_activo = nullptr;
};
