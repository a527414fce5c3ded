#pragma once

#include <platform/ui/cmdiframewnd.h>
#include <views/cpintormenu.h>

/// MDI frame whose menus carry the tool bar images beside their items.
class CSpawnMDIFrameWnd : public CMDIFrameWnd {
public:
    explicit CSpawnMDIFrameWnd(QWidget* padre = nullptr);

    CPintorMenu& pintor() { return m_pintor; }
    /// Sets the menu and gives its items their images.
    void PonMenuPintado(const std::vector<ElementoMenu>& menu);

protected:
    CPintorMenu m_pintor;
};
