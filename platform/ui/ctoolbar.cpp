/*
 * Fills a tool bar from a list of command numbers with the frame's own actions, so clear() runs
 * first to drop the earlier buttons.
 */
#include <platform/ui/ctoolbar.h>

#include <platform/ui/cframewnd.h>

CToolBar::CToolBar(CFrameWnd* marco) : QToolBar(marco), m_marco(marco)
{
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

bool CToolBar::LoadToolBar(const std::vector<int>& ids)
{
    clear();
    m_ids = ids;
    for (int id : ids) {
        if (id == 0)
            addSeparator();
        else
            addAction(m_marco->accion(id));
    }
    return true;
}
