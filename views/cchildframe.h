#pragma once

#include <views/cspawnmdichildwnd.h>

/// Child frame of one page of the open declaration: keeps the field's text in the status bar,
/// recalculates when the user leaves the page, and keeps the focus on a page with a pending field.
class CChildFrame : public CSpawnMDIChildWnd {
public:
    CChildFrame();

    void OnMDIActivate(bool activar, CMDIChildWnd* activado, CMDIChildWnd* desactivado) override;
    /// A page whose field being edited is refused or pending stays open with the editor on it.
    bool OnClose() override;
    /// The idle message: a page view shows its field's text; true when handled here.
    bool OnSetMessageString(int id);
};
