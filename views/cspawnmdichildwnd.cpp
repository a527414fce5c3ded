#include <views/cspawnmdichildwnd.h>

#include <controls/choverbutton.h>
#include <views/recursosmarco.h>

#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>

CSpawnMDIChildWnd::CSpawnMDIChildWnd() : m_apagado(EsWindowsNT3() != 0)
{
    m_pintor.CargaBarraHerramientas(BarraHerramientas118());
    m_pintor.AnadeBarraHerramientas(BarraHerramientas963());
    if (QMenu* sistema = systemMenu(); sistema && !m_apagado) {
        sistema->installEventFilter(this);
        connect(sistema, &QMenu::aboutToShow, this, [this, sistema] { OnInitMenuPopup(sistema); });
    }
}

CSpawnMDIChildWnd::~CSpawnMDIChildWnd()
{
    if (QMenu* sistema = systemMenu()) {
        sistema->removeEventFilter(this);
        disconnect(sistema, nullptr, this, nullptr);
    }
}

void CSpawnMDIChildWnd::OnCreate()
{
    // The frame has the area's room before it shows: a view that takes the focus as it shows
    // finds its own size and does not scroll its editor into a sliver.
    if (QMdiArea* area = mdiArea())
        setGeometry(area->viewport()->rect());
    showMaximized();
}

void CSpawnMDIChildWnd::OnInitMenuPopup(QMenu* menu)
{
    if (!m_apagado && menu)
        m_pintor.ConvierteMenu(menu);
}

bool CSpawnMDIChildWnd::OnMenuChar(QChar tecla, QMenu* menu)
{
    return !m_apagado && menu && menu == systemMenu() && m_pintor.EjecutaMnemonico(tecla, menu);
}

bool CSpawnMDIChildWnd::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::KeyPress)
        if (auto* menu = qobject_cast<QMenu*>(objeto))
            if (OnMenuChar(CPintorMenu::CaracterDe(static_cast<QKeyEvent*>(e)), menu))
                return true;
    return CMDIChildWnd::eventFilter(objeto, e);
}
