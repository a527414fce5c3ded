#pragma once

#include <views/rowcursor.h>

/// A row cursor with a window of visible rows, which the page scrolls with its row buttons and
/// moves on by a page for each continuation sheet. Visible row i shows listed row
/// `primeraVisible() + i`.
class ScrollingRowCursor : public RowCursor {
public:
    ScrollingRowCursor(CKodalDoc& documento, int capacidad, int filasVisibles);

    /// `filaVisible` counts from the first visible row.
    int RowCommand(int filaVisible, int orden, int indicador) override;
    void ReloadRow(int fila) override;

    /// 0 one row forward, 1 one row back; anything else does nothing. Returns 0.
    virtual int Scroll(int direccion);
    /// 1 when the row buttons may move the window that way (0 forward, 1 back).
    virtual int CanScroll(int direccion);
    /// Recomputes the addresses of the visible rows.
    virtual void RebindVisibleRows() {}
    /// Lists the rows of person view `vista` and rewinds the window to the first row; 1.
    virtual int SetPersonFilter(int vista);

    /// Moves the window on by one page of visible rows (the next continuation sheet); 0. Rows past
    /// the end of the list are shown as unbound.
    int PageForward();

    int filasVisibles() const { return m_filasVisibles; }
    int primeraVisible() const { return m_primeraVisible; }

protected:
    void ScrollForward();
    void ScrollBack();
    /// Whether listed row `fila` counts as in use for the forward test.
    virtual bool filaEnUso(int fila) const;

    const int m_filasVisibles;
    int m_primeraVisible = 0;
};
