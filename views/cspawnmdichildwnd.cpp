#include <views/cspawnmdichildwnd.h>

#include <views/recursosmarco.h>

CSpawnMDIChildWnd::CSpawnMDIChildWnd()
{
    m_pintor.CargaBarraHerramientas(BarraHerramientas118());
    m_pintor.AnadeBarraHerramientas(BarraHerramientas963());
}

void CSpawnMDIChildWnd::OnCreate() { showMaximized(); }
