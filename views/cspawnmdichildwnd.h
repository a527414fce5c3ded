#pragma once

#include <platform/ui/cmdichildwnd.h>
#include <views/cpintormenu.h>

/// MDI child frame with the menu painter; opens maximised.
class CSpawnMDIChildWnd : public CMDIChildWnd {
public:
    CSpawnMDIChildWnd();
    void OnCreate() override;
    CPintorMenu& pintor() { return m_pintor; }

protected:
    CPintorMenu m_pintor;
};
