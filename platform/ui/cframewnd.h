#pragma once

#include <platform/ui/ccmdtarget.h>
#include <platform/ui/elementomenu.h>
#include <platform/ui/mensajes.h>

#include <QMainWindow>
#include <QRect>

#include <map>
#include <string>
#include <vector>

class CDocument;
class CStatusBar;
class CView;
class QAction;
class QShortcut;

constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;

/// Window placement: show state and the normal (restored) rectangle, right and bottom exclusive.
struct WINDOWPLACEMENT {
    int showCmd = SW_SHOWNORMAL;
    QRect rcNormalPosition;
};

/// A top-level frame: menu bar and accelerators over command actions by number, bars,
/// routing of commands (active view, its document, the frame, the application) and their states.
class CFrameWnd : public QMainWindow, public CCmdTarget, public CReceptorMensajes {
public:
    explicit CFrameWnd(QWidget* padre = nullptr);
    ~CFrameWnd() override;

    /// The action of command `id` (made on first use), shared by menus, tool bars and accelerators.
    QAction* accion(int id);
    bool tieneAccion(int id) const { return m_acciones.count(id) != 0; }
    /// Replaces the menu bar with `menu`.
    void PonMenu(const std::vector<ElementoMenu>& menu);
    const std::vector<ElementoMenu>& menuActual() const { return m_menu; }
    void PonAceleradores(const std::vector<Acelerador>& aceleradores);

    /// Routes command `id`; false when nobody handles it.
    bool EjecutaComando(int id);
    /// Asks the state of command `id`; a command nobody handles is disabled.
    CCmdUI EstadoComando(int id);
    /// Idle update: every action takes its command's state.
    void ActualizaComandos();

    virtual CView* GetActiveView() const { return nullptr; }
    virtual CDocument* GetActiveDocument() const;
    bool OnCmdMsg(int id, CCmdUI* ui) override;

    CStatusBar* barraEstado() const { return m_barraEstado; }
    void PonBarraEstado(CStatusBar* barra);
    /// Shows `texto` in the message pane.
    void SetMessageText(const std::string& texto);
    /// The set-message-string message: `id` is a string number (AFX_IDS_IDLEMESSAGE when idle).
    virtual bool OnSetMessageString(int id);
    int m_nIDTracking = 0;
    int m_nIDLastMessage = 0;

    WINDOWPLACEMENT GetWindowPlacement() const;
    void SetWindowPlacement(const WINDOWPLACEMENT& colocacion);
    void ShowControlBar(QWidget* barra, bool mostrar);

    /// Close request: the base asks the application to save every document; true closes.
    virtual bool OnClose();
    /// Destruction: runs OnDestroy once. The main window also ends the message loop.
    void DestroyWindow();
    bool destruida() const { return m_destruida; }

protected:
    virtual void OnDestroy() {}
    /// A new menu is on the bar (PonMenu); the base does nothing.
    virtual void OnMenuCambiado() {}
    void closeEvent(QCloseEvent* e) override;
    /// The bars have no context menu: the toolkit's own would list them by title and hide them.
    QMenu* createPopupMenu() override { return nullptr; }

private:
    static void ponAviso(QAction* a, int id);
    std::map<int, QAction*> m_acciones;
    std::vector<ElementoMenu> m_menu;
    std::vector<QShortcut*> m_atajos;
    CStatusBar* m_barraEstado = nullptr;
    QTimer* m_ocioso = nullptr;
    bool m_destruida = false;
};

/// The frame window `ventana` lies in (itself, or the nearest frame among its parents), or null.
CFrameWnd* MarcoDe(const QWidget* ventana);
