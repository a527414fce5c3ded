#pragma once

#include <views/definicioncursor.h>
#include <views/scrollingrowcursor.h>

#include <cstddef>
#include <vector>

/// A row cursor over one section of the income-tax block, described by a `DefinicionCursor`
/// (views/cursoressecciones.h lists the sections of the pages). The listed rows are the cursor's
/// own copy: the page's cells point into it (`ColumnAddress`), and the store and delete commands
/// write rows back through the document's change path, never by pointer.
///
/// A page's control list builds its cursors when it binds its cells and drops them when it frees
/// its row lists:
///   m_lista = std::make_unique<SectionRowCursor>(*m_pDocumento, RowCursorORD003A);
///   descriptor->valor = m_lista->ColumnAddress(filaVisible, columna);  // every cell of a row
/// After binding and after every recalculation it applies the person view
/// (`SetPersonFilter(DameModalidadDeclaracion(documento))`) and binds the visible rows again, as
/// after `Scroll` and `PageForward`: the addresses follow the window. `CanScroll` enables the row
/// buttons; a cell change sends the section's store command, a row button its delete or reload.
class SectionRowCursor : public ScrollingRowCursor {
public:
    /// Lists every section row at once.
    SectionRowCursor(CKodalDoc& documento, const DefinicionCursor& definicion);

    /// The section's store, delete and reload commands (other numbers do nothing); 0.
    int RowCommand(int filaVisible, int orden, int indicador) override;
    unsigned char SectionHolder(int fila) const override;
    unsigned char ListedHolder(int fila) const override;
    void MarkAsDeclarant() override;
    void* ColumnAddress(int filaVisible, int columna) override;
    int CopySectionRow(int listada, int seccion) override;
    int HasSection() const override;
    void ClearAll() override;
    void CopyCommonRowHalved(int listada, int seccion) override;
    /// Writes listed row `fila` into the section; refused (and logged) while the listed rows are
    /// not those of the section.
    void StoreRow(int fila) override;
    void RebindVisibleRows() override;

    /// After the page stored a row: 1, or 0 with "100R174" when the second amount of visible row
    /// `filaVisible` exceeds the first. Sections without the check answer 1.
    int CheckRow(int filaVisible);

    const DefinicionCursor& definicion() const { return m_definicion; }
    /// Block offset of section row `fila`, where the page writes a choice byte.
    std::size_t SectionRowOffset(int fila) const { return m_definicion.filaEnBloque(fila); }
    int eleccion1() const { return m_eleccion1; }
    int eleccion2() const { return m_eleccion2; }

protected:
    /// Listed row `fila`, or null outside the list.
    unsigned char* filaListada(int fila);
    const unsigned char* filaListada(int fila) const;
    /// Section row `fila` in the document's block, or null outside the section.
    const unsigned char* filaSeccion(int fila) const;
    /// Writes a whole row into section row `fila` through the document (entered data).
    void escribeFilaSeccion(int fila, const unsigned char* datos);
    /// The delete: listed row `fila` is emptied, the rows after it move up in the list and in the
    /// section, the last row is emptied, and the visible rows are rebound.
    void EliminaFila(int fila);
    /// Address of column `columna` on row `fila` (a listed row or a print arrangement row).
    void* direccionColumna(unsigned char* fila, int columna);
    void actualizaEleccion(int fila);

    const DefinicionCursor& m_definicion;
    const std::size_t m_tamanoFila;
    std::vector<unsigned char> m_filas;
    /// One entry per row of the section; entries from `filasVisibles()` on are used only by a
    /// print arrangement.
    std::vector<unsigned char*> m_visibles;
    int m_eleccion1 = 0;
    int m_eleccion2 = 0;
};
