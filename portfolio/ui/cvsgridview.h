#pragma once

#include <portfolio/ui/cvsfieldsink.h>
#include <portfolio/ui/cvsgridcolumn.h>

#include <platform/ui/cview.h>

#include <map>
#include <string>
#include <vector>

namespace pradel {

class CCarteraApp;
class CDoc;
class CVSFlexGrid;

// A view that shows the records of one record kind of the document as the rows of an editable
// grid: one column per field definition marked for the grid, formatted, sized and typed by its
// type code, one row per record and a blank last row where a new record is typed. Each edited
// cell is filtered key by key, checked by the document and stored in the document's current
// record; a changed row is committed when the user leaves it. Texts are Windows-1252.
class CVSGridView : public CView, public CVSFieldSink {
public:
    // Row states kept by the grid.
    static constexpr int FILA_CAMBIADA = 101;
    static constexpr int FILA_GUARDADA = 1;

    explicit CVSGridView(QWidget* padre = nullptr);
    ~CVSGridView() override;

    void AddColumnDefinition(const CDefinicionCampo& def) override;
    // While a record is being added: a blank row follows once the row is complete.
    void AppendRowIfComplete();
    // Data row of a grid row (-1: the current one), and column index of a grid column.
    int DataRowIndex(int fila = -1) const;
    int ColumnIndex(int columna = -1) const;
    // Grid row of the first data row, grid column of the first data column.
    int PrimeraFila() const;
    int PrimeraColumna() const;

    void OnInitialUpdate() override;

    // Leaves the row being typed as moving to another row does: a complete row is stored, and
    // for an incomplete one the user chooses between dropping its changes and staying on it.
    // False when the user stays (or the cell being edited refuses its text).
    bool TerminaFilaPendiente();

    CVSFlexGrid* grid() const { return m_grid; }
    // The grid has the keyboard focus: its own, or the menu bar's that took it while a menu of
    // the bar is used from the keyboard (Alt and a letter, F10).
    bool GridTieneFoco() const;
    // The help topic of the current column (its INDICEAYUD), else the view's own.
    int ContextoAyuda() const;
    const std::vector<CVSGridColumn>& columnas() const { return m_columnas; }
    bool iniciada() const { return m_iniciada; }

protected:
    virtual void OnRowEntered(int fila);
    virtual void OnCellChanged(int fila, int columna);
    virtual bool IsRowComplete(int fila);
    virtual void RemoveCurrentRow();
    virtual void ReloadRow(int fila = -1);
    virtual void AfterRowSaved(int fila = -1);
    virtual int FindHiddenColumn(int cual) const;
    virtual void LoadRows(const std::string& orden);
    virtual std::string GetTabFolder() const;
    virtual void OnRowShown();
    virtual void OnColumnEdited(int columna);
    virtual std::string GetColumnTip(int columna);
    virtual void PaintRowChange(int anterior, int nueva);
    virtual void MarkCurrentColumn(int anterior, int nueva);
    virtual void WriteRow(int fila = -1);
    virtual void LoadColumnValues(bool vaciar);
    virtual void SetUpGrid();
    virtual void ValidateEdit(int fila, int columna, bool& cancelar);

    void BeforeRowChange(int filaAnterior, int columnaAnterior, int fila, int columna, bool& cancelar);
    void AfterRowChange(int filaAnterior, int columnaAnterior, int fila, int columna);
    void BeforeEdit(int fila, int columna, bool& cancelar);
    void StartEdit(int fila, int columna, bool& cancelar);
    void AfterEdit(int fila, int columna);
    void OnKeyPressEdit(int fila, int columna, int& tecla);

    // Whether row `fila` may be left: true when it has no changes, is complete, or the user
    // drops its changes (which are then undone); false when the user stays on it.
    bool DejaFila(int fila);
    // Commits changed row `fila`; false when the database refuses it, which is shown. A row the
    // database holds as a duplicate of another, or refuses for any reason but a file busy with another
    // program, goes back to what is stored; while the file is busy the row keeps what was typed, still
    // to be stored.
    bool GuardaFila(int fila);
    void StoreRowBookmark(int fila);
    void PaintReadOnlyCells(int fila, bool reiniciar);
    void ClearCell(int fila, int columna);
    void ShowColumnDescription(int columna = -1);
    bool IsColumnEditable(int indice) const;
    void SetUpColumn(int indice);
    bool ReadTabList(CVSGridColumn& columna);
    int DataWidth(const CVSGridColumn& columna) const;
    void VaciaColumnas();
    // The column whose field is `campo`, or null.
    CVSGridColumn* ColumnaDeCampo(int campo);
    void InformaError(const std::exception& e);
    // False, once the user is told why, when the holders database may not be written.
    bool PuedeEscribir();

    // The document and the application, while the view is attached.
    CDoc* Documento() const;
    CCarteraApp* App() const;

    bool eventFilter(QObject* objeto, QEvent* e) override;

    int m_tipoRegistro = -1;
    bool m_columnaFija = true;
    bool m_dosFilasCabecera = false;
    int m_numColumnas = 0;
    bool m_iniciada = false;
    std::vector<CVSGridColumn> m_columnas;
    std::map<int, int> m_indicePorCampo;
    std::map<int, int> m_campoPorIndice;
    CVSFlexGrid* m_grid;
    // The grid gave the focus to the menu bar and has not had it back since.
    bool m_focoEnBarraMenus = false;
};

}  // namespace pradel
