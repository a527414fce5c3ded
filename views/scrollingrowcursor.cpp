/*
 * Moves a window of visible rows over the listed rows and gives the default row commands. Commands
 * arrive with a visible row number, which m_primeraVisible turns into a listed row. Moving the
 * window changes that first row and then calls RebindVisibleRows, so that derived cursors refresh
 * their addresses.
 */
#include "scrollingrowcursor.h"

#include <views/controldescriptor.h>

ScrollingRowCursor::ScrollingRowCursor(CKodalDoc& documento, int capacidad, int filasVisibles)
    : RowCursor(documento, capacidad), m_filasVisibles(filasVisibles)
{}

int ScrollingRowCursor::RowCommand(int filaVisible, int orden, int indicador)
{
    const int a = m_primeraVisible + filaVisible;
    if (a < 0 || a >= m_capacidad)
        return -1;
    const unsigned char listado = ListedHolder(a);
    const unsigned char seccion = SectionHolder(a);
    switch (orden) {
        case 0:
            StoreRow(a);
            return 0;
        case 1:
            if (listado == 0) {
                RemoveEmptyRow(a);
                ListAllRows();
                return 0;
            }
            if (indicador == 1) {
                StoreRow(a);
                return 0;
            }
            // A row new to the section is added. One already there is written only when its holder
            // differs: listed 2 over stored 1 is stored, 2 over 2 is not.
            if (seccion == 0)
                return AddRow(a);
            if (seccion != listado)
                StoreRow(a);
            return 0;
        default:
            if (listado == 0) {
                ShowEmptyRowWarning();
                return -1;
            }
            if (indicador == 1)
                ReloadRow(a);
            else
                StoreRow(a);
            return 0;
    }
}

void ScrollingRowCursor::ReloadRow(int fila) { CopySectionRow(fila, fila); }

int ScrollingRowCursor::Scroll(int direccion)
{
    if (direccion == 0)
        ScrollForward();
    else if (direccion == 1)
        ScrollBack();
    return 0;
}

void ScrollingRowCursor::ScrollForward()
{
    // With four rows and two visible, the first visible row stops at 2.
    if (m_primeraVisible < m_capacidad - m_filasVisibles) {
        ++m_primeraVisible;
        RebindVisibleRows();
    }
}

void ScrollingRowCursor::ScrollBack()
{
    if (m_primeraVisible > 0) {
        --m_primeraVisible;
        RebindVisibleRows();
    }
}

// Has no upper limit, unlike ScrollForward; two pages over four rows with two visible leave the
// window starting at row 4.
int ScrollingRowCursor::PageForward()
{
    m_primeraVisible += m_filasVisibles;
    RebindVisibleRows();
    return 0;
}

bool ScrollingRowCursor::filaEnUso(int fila) const { return ListedHolder(fila) != 0; }

int ScrollingRowCursor::CanScroll(int direccion)
{
    if (direccion == 1)
        return m_primeraVisible != 0 ? 1 : 0;
    // One unused row in the window is enough to stop forward movement, so the user cannot scroll
    // past a gap.
    for (int i = 0; i < m_filasVisibles; ++i)
        if (!filaEnUso(m_primeraVisible + i))
            return 0;
    const int n = m_filtroPersona != 1 && HayOtrosTitulares(&m_documento) ? m_filasListadas : m_capacidad;
    // Never past the last full window of listed rows.
    return m_primeraVisible >= n - m_filasVisibles ? 0 : 1;
}

int ScrollingRowCursor::SetPersonFilter(int vista)
{
    FilterByHolder(vista);
    RebindVisibleRows();
    return 1;
}
