#pragma once

#include <cstdint>
#include <memory>

/// What pages 203 and 204 use of the row cursor of one of their sections: a working copy of the
/// section's rows filtered by the person view, a window of visible rows over it, and the row
/// commands that store a visible row into the section, delete it or reload it. The operations
/// keep the names of the row cursors of the page views.
class CursorFilas {
public:
    virtual ~CursorFilas() = default;

    /// Address of column `columna` of visible row `fila` (the cursor's own column numbers), null
    /// for a column the cursor does not define or a row outside the list.
    virtual void* ColumnAddress(int fila, int columna) = 0;
    /// Row command on visible row `fila`: 501 store, 500 delete, 502 reload; 0.
    virtual int RowCommand(int fila, int orden, int indicador) = 0;
    /// One row forward (0) or back (1).
    virtual int Scroll(int direccion) = 0;
    /// Whether the window can move forward (0) or back (1).
    virtual int CanScroll(int direccion) = 0;
    /// Lists the rows that the person view `vista` shows and goes back to the first one.
    virtual int SetPersonFilter(int vista) = 0;
    /// Moves the window on by its visible rows, for the next continuation sheet.
    virtual int PageForward() = 0;
    /// Holder code of row `fila` of the section itself.
    virtual unsigned char SectionHolder(int fila) = 0;
    /// The listed row shown first.
    virtual int PrimeraVisible() const = 0;
};

/// The row cursor of section `seccion` (0 to 5: A ... F) of page 203 (`pagina` 3, record at
/// `registro`) or 204 (`pagina` 4). `sujetos` are the declaration's five participation flags.
std::unique_ptr<CursorFilas> CreaCursorActividades(int pagina, int seccion, unsigned char* registro,
                                                   const std::int32_t* sujetos);
