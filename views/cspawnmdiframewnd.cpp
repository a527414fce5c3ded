/*
 * Raises the menu bar item under the mouse and hands menus and typed mnemonics to m_pintor. A
 * timer polls the cursor, the hit test finds the item, and ponCaliente stores its rectangle and
 * repaints. Menus reach the painter through engancha, which hooks their show and hide signals;
 * those signals also keep the count of open menus that suspends the polling. OnCreate starts the
 * timer and OnInitMenu starts the hooking. With m_apagado set, neither happens.
 */
#include <views/cspawnmdiframewnd.h>

#include <controls/choverbutton.h>

#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>
#include <QTimerEvent>

#include <algorithm>

CSpawnMDIFrameWnd::CSpawnMDIFrameWnd(QWidget* padre)
    : CMDIFrameWnd(padre), m_posicionCursor([] { return QCursor::pos(); }), m_apagado(EsWindowsNT3() != 0)
{}

CSpawnMDIFrameWnd::~CSpawnMDIFrameWnd()
{
    // The menus outlive this part of the frame: they stop calling it.
    for (const QPointer<QMenu>& m : m_enganchados)
        if (m) {
            m->removeEventFilter(this);
            disconnect(m, nullptr, this, nullptr);
        }
    if (m_barraEnganchada)
        m_barraEnganchada->removeEventFilter(this);
    // The id is nonzero here only if OnDestroy, which clears it, has not stopped the timer
    // already.
    if (m_temporizador)
        killTimer(m_temporizador);
}

QMenuBar* CSpawnMDIFrameWnd::barra() const { return qobject_cast<QMenuBar*>(menuWidget()); }

void CSpawnMDIFrameWnd::OnCreate()
{
    if (m_apagado)
        return;
    // startTimer returns 0 on failure, hence the retries; a second OnCreate finds the id set and
    // starts no second timer.
    for (int intento = 0; intento < 9999 && !m_temporizador; ++intento)
        m_temporizador = startTimer(100);
}

void CSpawnMDIFrameWnd::OnDestroy()
{
    if (m_temporizador) {
        killTimer(m_temporizador);
        m_temporizador = 0;
    }
    CMDIFrameWnd::OnDestroy();
}

void CSpawnMDIFrameWnd::timerEvent(QTimerEvent* e)
{
    if (e->timerId() == m_temporizador)
        OnTimer(e->timerId());
    else
        CMDIFrameWnd::timerEvent(e);
}

void CSpawnMDIFrameWnd::OnTimer(int id)
{
    if (id == m_temporizador && !m_enBucleMenu && m_posicionCursor)
        OnNcHitTest(m_posicionCursor());
}

int CSpawnMDIFrameWnd::OnNcHitTest(const QPoint& global)
{
    QMenuBar* b = barra();
    int respuesta = HTNOWHERE;
    if (b && b->isVisible() && b->rect().contains(b->mapFromGlobal(global)))
        respuesta = HTMENU;
    else if (isVisible() && frameGeometry().contains(global))
        respuesta = HTCLIENT;
    // The answer is worked out before this point, so a caller gets it even when hot tracking is
    // off.
    if (m_apagado)
        return respuesta;
    if (respuesta != HTMENU || m_enBucleMenu) {
        ponCaliente(QRect());
        return respuesta;
    }
    // actionAt gives null over the empty part of the bar; that lowers the raised item, as does an
    // item the painter does not draw.
    QAction* a = b->actionAt(b->mapFromGlobal(global));
    const QRect r = a ? b->actionGeometry(a) : QRect();
    if (a && !r.isEmpty() && m_pintor.EsElementoPintado(b, static_cast<int>(b->actions().indexOf(a)), true))
        ponCaliente(r);
    else
        ponCaliente(QRect());
    return respuesta;
}

void CSpawnMDIFrameWnd::ponCaliente(const QRect& rect)
{
    // While the mouse rests, the poll gives the same rectangle ten times a second; leaving here
    // avoids a repaint each time.
    if (rect == m_rectCaliente)
        return;
    QMenuBar* b = barra();
    if (b && !m_rectCaliente.isEmpty())
        b->update(m_rectCaliente);
    // update() only queues a repaint, so the old area and the new one are both painted after this
    // state is set.
    m_rectCaliente = rect;
    m_pintor.PonElevado(rect);
    if (b && !rect.isEmpty())
        b->update(rect);
}

void CSpawnMDIFrameWnd::OnEnterMenuLoop()
{
    ponCaliente(QRect());
    m_enBucleMenu = true;
}

void CSpawnMDIFrameWnd::OnExitMenuLoop() { m_enBucleMenu = false; }

void CSpawnMDIFrameWnd::OnMenuCambiado()
{
    // The bar holds new items: the raised one is gone with the old.
    m_menusAbiertos = 0;
    m_enBucleMenu = false;
    // Cleared without ponCaliente: the old rectangle means nothing in the new bar and needs no
    // repaint.
    m_rectCaliente = QRect();
    m_pintor.PonElevado(QRect());
    OnInitMenu();
}

void CSpawnMDIFrameWnd::OnInitMenu()
{
    QMenuBar* b = barra();
    if (m_apagado || !b)
        return;
    m_pintor.ConvierteMenu(b);
    if (m_barraEnganchada != b) {
        m_barraEnganchada = b;
        b->installEventFilter(this);
    }
    for (QAction* a : b->actions())
        if (QMenu* m = a->menu())
            engancha(m, true);
}

void CSpawnMDIFrameWnd::OnInitMenuPopup(QMenu* menu)
{
    if (m_apagado || !menu)
        return;
    m_pintor.ConvierteMenu(menu);
    for (QAction* a : menu->actions())
        if (QMenu* m = a->menu())
            engancha(m, false);
}

void CSpawnMDIFrameWnd::engancha(QMenu* menu, bool deBarra)
{
    // A menu destroyed since the last call has turned its QPointer null and is dropped.
    m_enganchados.erase(std::remove(m_enganchados.begin(), m_enganchados.end(), nullptr), m_enganchados.end());
    // Hooking a menu twice would connect its signals twice and count one opening as two.
    if (std::find(m_enganchados.begin(), m_enganchados.end(), menu) != m_enganchados.end())
        return;
    m_enganchados.emplace_back(menu);
    menu->installEventFilter(this);
    connect(menu, &QMenu::aboutToShow, this, [this, menu, deBarra] {
        // Opening a menu and then its submenu takes the count from 0 to 1 to 2, and only the first
        // step enters the loop. Closing both brings it back to 0, and only the last step leaves
        // it.
        if (m_menusAbiertos++ == 0)
            OnEnterMenuLoop();
        if (deBarra)
            OnInitMenu();
        OnInitMenuPopup(menu);
    });
    connect(menu, &QMenu::aboutToHide, this, [this] {
        if (m_menusAbiertos > 0 && --m_menusAbiertos == 0)
            OnExitMenuLoop();
    });
    for (QAction* a : menu->actions())
        if (QMenu* m = a->menu())
            engancha(m, false);
}

bool CSpawnMDIFrameWnd::OnMenuChar(QChar tecla, QWidget* menu)
{
    return !m_apagado && m_pintor.EjecutaMnemonico(tecla, menu);
}

bool CSpawnMDIFrameWnd::eventFilter(QObject* objeto, QEvent* e)
{
    QMenuBar* b = barra();
    if (objeto == b && b) {
        // The bar's mnemonic shared by several items; a letter while the bar is driven by keys.
        if (e->type() == QEvent::Shortcut) {
            // Qt's key code for a letter is its capital, so an ambiguous Alt+A gives 'A', lowered
            // to 'a' before the painter looks it up.
            auto* atajo = static_cast<QShortcutEvent*>(e);
            if (atajo->isAmbiguous() && !atajo->key().isEmpty() &&
                OnMenuChar(QChar(atajo->key()[0].key()).toLower(), b))
                return true;
        } else if (e->type() == QEvent::KeyPress && !m_enBucleMenu &&
                   OnMenuChar(CPintorMenu::CaracterDe(static_cast<QKeyEvent*>(e)), b)) {
            return true;
        }
    } else if (auto* menu = qobject_cast<QMenu*>(objeto)) {
        if (e->type() == QEvent::ShortcutOverride) {
            // A mnemonic this frame answers is the menu's key, not a shortcut.
            if (!m_apagado && m_pintor.AccionMnemonico(CPintorMenu::CaracterDe(static_cast<QKeyEvent*>(e)), menu))
                e->accept();
        } else if (e->type() == QEvent::KeyPress &&
                   OnMenuChar(CPintorMenu::CaracterDe(static_cast<QKeyEvent*>(e)), menu)) {
            return true;
        }
    }
    return CMDIFrameWnd::eventFilter(objeto, e);
}
