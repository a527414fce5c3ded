/*
 * Runs a top-level window around numbered commands. Menu tables are turned into actions, one
 * shared action per command number, and accelerator tables into shortcuts; both end in OnCmdMsg,
 * which offers the command along a chain of targets until one takes it. The same chain, given a
 * CCmdUI, reports the command's state, which a timer and each opening menu copy into the actions.
 * Closing runs through closeEvent, OnClose and DestroyWindow, after which m_destruida stops
 * further updates and closes.
 */
#include <platform/ui/cframewnd.h>

#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/cdocument.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/cstatusbar.h>
#include <platform/ui/cview.h>
#include <platform/ui/cwinapp.h>
#include <platform/ui/texto.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>

CFrameWnd::CFrameWnd(QWidget* padre) : QMainWindow(padre)
{
    // The class library's idle processing: command states refresh while the loop is idle.
    m_ocioso = new QTimer(this);
    // An action can lag behind its command until the next tick, so code that needs the present
    // state asks EstadoComando instead.
    connect(m_ocioso, &QTimer::timeout, this, [this] { ActualizaComandos(); });
    m_ocioso->start(300);
}

CFrameWnd::~CFrameWnd() = default;

QAction* CFrameWnd::accion(int id)
{
    // The reference is to the map's own slot, which operator[] creates as null for a new number,
    // so assigning `a` also registers the action. The frame is its parent and owns it.
    QAction*& a = m_acciones[id];
    if (!a) {
        a = new QAction(this);
        a->setData(id);
        ponAviso(a, id);
        connect(a, &QAction::triggered, this, [this, id] { EjecutaComando(id); });
    }
    return a;
}

void CFrameWnd::ponAviso(QAction* a, int id)
{
    // The command's prompt: status-bar text, then the tooltip after a line break.
    const std::string aviso = Recursos().Texto("prompt:" + std::to_string(id));
    const auto salto = aviso.find('\n');
    // "Opens a file\nOpen" gives the status text "Opens a file" and the tooltip "Open". Without a
    // line break substr takes the whole prompt, and the tooltip is left empty.
    a->setStatusTip(aQt(aviso.substr(0, salto)));
    a->setToolTip(salto != std::string::npos ? aQt(aviso.substr(salto + 1)) : QString());
}

namespace {
// Fills one menu and recurses for its submenus: id 0 is a separator, a negative id a submenu, a
// positive one a command. Actions are shared, so a command listed twice keeps the text of the
// entry read last.
void llenaMenu(CFrameWnd* marco, QMenu* menu, const std::vector<ElementoMenu>& elementos)
{
    for (const ElementoMenu& e : elementos) {
        if (e.id == 0) {
            menu->addSeparator();
        } else if (e.id < 0) {
            QMenu* sub = menu->addMenu(aQt(Recursos().Texto(e.clave, e.texto)));
            llenaMenu(marco, sub, e.hijos);
        } else {
            QAction* a = marco->accion(e.id);
            a->setText(aQt(Recursos().Texto(e.clave, e.texto)));
            a->setEnabled(!e.inactivo);  // greyed in the table until the commands' state says otherwise
            menu->addAction(a);
        }
    }
    QObject::connect(menu, &QMenu::aboutToShow, marco, [marco] { marco->ActualizaComandos(); });
}
}  // namespace

void CFrameWnd::PonMenu(const std::vector<ElementoMenu>& menu)
{
    m_menu = menu;
    // Actions made for an earlier menu outlive it, so their prompts are read again; those created
    // further down read theirs in accion().
    for (auto& [id, a] : m_acciones)
        ponAviso(a, id);
    QMenuBar* barra = menuBar();
    // The old pop-ups go once the event that replaced them is over (it may come from one of them).
    for (QAction* a : barra->actions())
        if (QMenu* m = a->menu(); m && m->parent() == barra)
            m->deleteLater();
    // Takes the entries off the bar only; the command actions belong to the frame and can be used
    // again below.
    barra->clear();
    for (const ElementoMenu& e : menu) {
        if (e.id < 0) {
            QMenu* sub = barra->addMenu(aQt(Recursos().Texto(e.clave, e.texto)));
            llenaMenu(this, sub, e.hijos);
        } else if (e.id > 0) {
            QAction* a = accion(e.id);
            a->setText(aQt(Recursos().Texto(e.clave, e.texto)));
            barra->addAction(a);
        }
    }
    ActualizaComandos();
    OnMenuCambiado();
}

void CFrameWnd::PonAceleradores(const std::vector<Acelerador>& aceleradores)
{
    for (QShortcut* s : m_atajos)
        delete s;
    m_atajos.clear();
    for (const Acelerador& a : aceleradores) {
        auto* s = new QShortcut(QKeySequence(aQt(a.teclas)), this);
        s->setContext(Qt::WindowShortcut);
        const int id = a.id;
        connect(s, &QShortcut::activated, this, [this, id] {
            // Asked afresh at the keystroke, because the shortcut is not tied to the action, whose
            // enabled state may be stale or which may not exist.
            CCmdUI ui = EstadoComando(id);
            if (ui.activo())
                EjecutaComando(id);
        });
        m_atajos.push_back(s);
    }
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    CView* v = GetActiveView();
    return v ? v->GetDocument() : nullptr;
}

// A null `ui` runs the command, any other only asks its state. The first target to return true
// ends the search, so a view can take a command before its document, and the frame before the
// application.
bool CFrameWnd::OnCmdMsg(int id, CCmdUI* ui)
{
    if (CView* v = GetActiveView()) {
        if (v->OnCmdMsg(id, ui))
            return true;
        if (CDocument* d = v->GetDocument(); d && d->OnCmdMsg(id, ui))
            return true;
    }
    if (CCmdTarget::OnCmdMsg(id, ui))
        return true;
    CWinApp* app = CContextoVentanas::Actual().aplicacion();
    return app && app->OnCmdMsg(id, ui);
}

bool CFrameWnd::EjecutaComando(int id) { return OnCmdMsg(id, nullptr); }

CCmdUI CFrameWnd::EstadoComando(int id)
{
    CCmdUI ui(id);
    if (!OnCmdMsg(id, &ui))
        ui.Enable(false);
    return ui;
}

void CFrameWnd::ActualizaComandos()
{
    if (m_destruida)
        return;
    for (auto& [id, a] : m_acciones) {
        CCmdUI ui = EstadoComando(id);
        a->setEnabled(ui.activo());
        // Only a checked item is checkable: an unchecked one shows no empty check box.
        a->setCheckable(ui.marcado());
        // Triggering a checkable action makes Qt toggle its check mark, so the command's own state
        // is written back on each pass.
        a->setChecked(ui.marcado());
        if (ui.conTexto())
            a->setText(aQt(ui.texto()));
    }
}

void CFrameWnd::PonBarraEstado(CStatusBar* barra)
{
    m_barraEstado = barra;
    setStatusBar(barra);
    // An empty message means that a temporary text, such as an action's status tip, has gone.
    connect(barra, &QStatusBar::messageChanged, this, [this](const QString& m) {
        if (m.isEmpty())
            OnSetMessageString(AFX_IDS_IDLEMESSAGE);
    });
}

void CFrameWnd::SetMessageText(const std::string& texto)
{
    if (m_barraEstado)
        m_barraEstado->SetPaneText(0, texto);
}

bool CFrameWnd::OnSetMessageString(int id)
{
    SetMessageText(Recursos().LoadString(id));
    m_nIDLastMessage = id;
    return true;
}

WINDOWPLACEMENT CFrameWnd::GetWindowPlacement() const
{
    WINDOWPLACEMENT c;
    const Qt::WindowStates e = windowState();
    c.showCmd = (e & Qt::WindowMinimized)   ? SW_SHOWMINIMIZED
                : (e & Qt::WindowMaximized) ? SW_SHOWMAXIMIZED
                                            : SW_SHOWNORMAL;
    // A minimized or maximized window reports the rectangle it would be restored to, with
    // geometry() as the fallback when Qt holds no valid one.
    const QRect g =
        (e & (Qt::WindowMinimized | Qt::WindowMaximized)) && normalGeometry().isValid() ? normalGeometry() : geometry();
    c.rcNormalPosition = QRect(g.topLeft(), g.size());
    return c;
}

void CFrameWnd::SetWindowPlacement(const WINDOWPLACEMENT& c)
{
    const QRect& r = c.rcNormalPosition;
    // Cleared first so that the rectangle is taken as the normal geometry, to which the window
    // returns after being maximized or minimized below.
    setWindowState(Qt::WindowNoState);
    setGeometry(r);
    if (c.showCmd == SW_SHOWMAXIMIZED)
        setWindowState(Qt::WindowMaximized);
    else if (c.showCmd == SW_SHOWMINIMIZED)
        setWindowState(Qt::WindowMinimized);
}

void CFrameWnd::ShowControlBar(QWidget* barra, bool mostrar)
{
    if (barra)
        barra->setVisible(mostrar);
}

bool CFrameWnd::OnClose()
{
    CWinApp* app = CContextoVentanas::Actual().aplicacion();
    // Other frames agree to close at once. In the main window a refused save returns false before
    // CloseAllDocuments is reached.
    if (app && app->m_pMainWnd == this) {
        if (!app->SaveAllModified())
            return false;
        app->CloseAllDocuments();
    }
    return true;
}

void CFrameWnd::closeEvent(QCloseEvent* e)
{
    if (m_destruida || !OnClose()) {
        e->ignore();
        return;
    }
    e->accept();
    DestroyWindow();
}

void CFrameWnd::DestroyWindow()
{
    if (m_destruida)
        return;
    // OnDestroy runs while destruida() is still false and before the window is hidden. The object
    // itself is not deleted here.
    OnDestroy();
    m_destruida = true;
    m_ocioso->stop();
    hide();
    CWinApp* app = CContextoVentanas::Actual().aplicacion();
    if (app && app->m_pMainWnd == this)
        QApplication::quit();
}

CFrameWnd* MarcoDe(const QWidget* ventana)
{
    for (const QWidget* w = ventana; w; w = w->parentWidget())
        if (auto* marco = dynamic_cast<const CFrameWnd*>(w))
            return const_cast<CFrameWnd*>(marco);
    return nullptr;
}
