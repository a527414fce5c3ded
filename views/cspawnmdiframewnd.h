#pragma once

#include <platform/ui/cmdiframewnd.h>
#include <views/cpintormenu.h>

#include <QPointer>
#include <QRect>

#include <functional>
#include <vector>

class QMenu;

// Hit-test answers.
constexpr int HTNOWHERE = 0;
constexpr int HTCLIENT = 1;
constexpr int HTMENU = 5;

/// MDI frame whose menus its painter draws; the menu bar's item under the mouse is drawn raised,
/// followed by a 100 ms timer that polls the cursor.
class CSpawnMDIFrameWnd : public CMDIFrameWnd {
public:
    explicit CSpawnMDIFrameWnd(QWidget* padre = nullptr);
    ~CSpawnMDIFrameWnd() override;

    CPintorMenu& pintor() { return m_pintor; }

    /// The frame is built: the hot-tracking timer starts.
    void OnCreate();
    /// The hot-tracking timer: outside a menu, the cursor's position is hit-tested.
    void OnTimer(int id);
    /// Hit test of a screen point: over the menu bar the item under it is raised (the one raised
    /// before erased); anywhere else, or while a menu is open, the raised item is erased.
    int OnNcHitTest(const QPoint& global);
    void OnEnterMenuLoop();
    void OnExitMenuLoop();
    /// Converts the whole menu bar.
    void OnInitMenu();
    /// Converts a menu about to open.
    void OnInitMenuPopup(QMenu* menu);
    /// A character typed in an open menu, or an Alt mnemonic of the menu bar that several of its
    /// items share; true when it executed an item here.
    bool OnMenuChar(QChar tecla, QWidget* menu);

    int temporizador() const { return m_temporizador; }
    const QRect& rectCaliente() const { return m_rectCaliente; }
    bool enBucleMenu() const { return m_enBucleMenu; }
    /// Where the cursor is on the screen (tests give their own).
    std::function<QPoint()> m_posicionCursor;

protected:
    void OnDestroy() override;
    void OnMenuCambiado() override;
    void timerEvent(QTimerEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

    CPintorMenu m_pintor;

private:
    void engancha(QMenu* menu, bool deBarra);
    void ponCaliente(const QRect& rect);
    QMenuBar* barra() const;

    QRect m_rectCaliente;
    bool m_enBucleMenu = false;
    int m_menusAbiertos = 0;
    int m_temporizador = 0;
    const bool m_apagado;
    std::vector<QPointer<QMenu>> m_enganchados;
    QPointer<QMenuBar> m_barraEnganchada;
};
