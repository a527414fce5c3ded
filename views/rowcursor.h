#pragma once

class CKodalDoc;

/// The list logic of a page's working copy of one repeated-entry section of the income-tax block.
/// The cursor keeps its own copy of the section (the listed rows), fills it from the section
/// according to the person view and writes a listed row back only when the page says so. Each row
/// starts with its holder code (0 empty, 1 common, 2 declarant, 3 spouse, 4 child 1, 5 child 2).
/// Person views: 1 family unit, 2 declarant, 3 spouse, 4 child 1, 5 child 2.
///
/// State belongs to the cursor alone: a page builds its cursors when it binds its cells, over its
/// own document, and nothing is shared between cursors, views or declarations.
class RowCursor {
public:
    RowCursor(CKodalDoc& documento, int capacidad);
    virtual ~RowCursor();
    RowCursor(const RowCursor&) = delete;
    RowCursor& operator=(const RowCursor&) = delete;

    /// A row command on listed row `fila`: 0, or -1 when refused.
    virtual int RowCommand(int fila, int orden, int indicador);
    /// Holder code of section row `fila` and of listed row `fila`; 0 outside the section.
    virtual unsigned char SectionHolder(int fila) const;
    virtual unsigned char ListedHolder(int fila) const;
    /// Every listed row in use shows holder code 2.
    virtual void MarkAsDeclarant() {}
    /// Removes listed row `fila` when it has no holder: 1 removed, 0 kept.
    virtual int RemoveEmptyRow(int fila);
    virtual void ReloadRow(int fila);
    /// Address of one cell of visible row `filaVisible`; null for a column the cursor does not
    /// define or a row outside the list.
    virtual void* ColumnAddress(int filaVisible, int columna);
    /// Copies section row `seccion` into listed row `listada`: 1, or 0 outside the section.
    virtual int CopySectionRow(int listada, int seccion);
    /// 1 when the cursor's section lies inside its document's block.
    virtual int HasSection() const;
    /// Empties every listed row and brings the window back to the first row.
    virtual void ClearAll() {}
    /// Copies a common section row with its amounts halved.
    virtual void CopyCommonRowHalved(int listada, int seccion);
    virtual void Compact(int fila);
    /// Writes listed row `fila` into section row `fila`.
    virtual void StoreRow(int fila);
    /// A row comes into use only by the user filling its cells: always 0, nothing changes.
    virtual int AddRow(int fila);

    /// Lists every section row at its own index.
    void ListAllRows();
    /// Lists the rows that person view `vista` shows: in view 1 (or 2 without spouse and children)
    /// every row; otherwise that person's rows and, except for a child, the common rows halved,
    /// in section order, all shown with holder code 2. Returns 1.
    int FilterByHolder(int vista);

    int capacidad() const { return m_capacidad; }
    int filasListadas() const { return m_filasListadas; }
    int filtroPersona() const { return m_filtroPersona; }
    /// True when listed row k is the copy of section row k for every k: only then may a row be
    /// written back.
    bool listaCompleta() const { return m_listaCompleta; }
    CKodalDoc& documento() const { return m_documento; }

protected:
    /// "WIN045": a command aimed at a row without holder.
    void ShowEmptyRowWarning();
    /// True when view `vista` lists only some rows (a person among others, or no view at all).
    bool vistaFiltra(int vista) const;
    /// Notes in the log a write to the section that the cursor refused.
    void anotaRechazo(const char* operacion) const;

    CKodalDoc& m_documento;
    const int m_capacidad;
    int m_filasListadas = 0;
    int m_filtroPersona = 1;
    bool m_listaCompleta = false;
};
