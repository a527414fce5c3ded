#include <views/cspawnmdiframewnd.h>

#include <QMenuBar>

CSpawnMDIFrameWnd::CSpawnMDIFrameWnd(QWidget* padre) : CMDIFrameWnd(padre) {}

void CSpawnMDIFrameWnd::PonMenuPintado(const std::vector<ElementoMenu>& menu)
{
    PonMenu(menu);
    m_pintor.ConvierteMenu(menuBar());
}
