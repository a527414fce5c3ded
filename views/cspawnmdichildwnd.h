#pragma once

#include <platform/ui/cmdichildwnd.h>
#include <views/cpintormenu.h>

class QMenu;

/// MDI child frame that opens maximised and whose own system menu its painter draws.
class CSpawnMDIChildWnd : public CMDIChildWnd {
public:
    CSpawnMDIChildWnd();
    ~CSpawnMDIChildWnd() override;

    void OnCreate() override;
    CPintorMenu& pintor() { return m_pintor; }
    /// Converts the system menu about to open (after the frame's own preparation of it).
    void OnInitMenuPopup(QMenu* menu);
    /// A character typed in an open menu: answered here for the frame's own system menu only;
    /// true when it executed an item.
    bool OnMenuChar(QChar tecla, QMenu* menu);

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

    CPintorMenu m_pintor;

private:
    const bool m_apagado;
};
