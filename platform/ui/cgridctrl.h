#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QTableView>

#include <functional>
#include <string>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class ModeloGrid;

/// Message the grid sends to its parent on a double click: wParam the row, lParam the column.
constexpr unsigned WM_GRID_DOBLECLIC = 0x400 + 12;

/// Notifications the grid gives its owner with the row and column of the cell concerned.
constexpr int GVN_SELCHANGED = -601;
constexpr int NM_CLICK = -2;
constexpr int NM_DBLCLK = -3;

/// A cell address; -1 when there is none.
struct CCellID {
    int row = -1;
    int col = -1;
    bool IsValid() const { return row >= 0 && col >= 0; }
    bool operator==(const CCellID&) const = default;
};

/// A grid window: rows and columns of text cells, with at most one fixed (header) row and one
/// fixed column that stay in place while the rest scrolls. Rows and columns are counted with the
/// fixed ones (row 0 is the header row when there is one). Cells have a text, DT_* format flags,
/// a font, a background colour, an image of the attached image list and a read-only flag.
/// Selection is one cell at a time; editing is off unless switched on.
class CGridCtrl : public QTableView {
public:
    explicit CGridCtrl(QWidget* padre = nullptr);
    ~CGridCtrl() override;

    bool SetRowCount(int filas);
    bool SetColumnCount(int columnas);
    /// 0 or 1.
    bool SetFixedRowCount(int filas);
    bool SetFixedColumnCount(int columnas);
    int GetRowCount() const;
    int GetColumnCount() const;
    int GetFixedRowCount() const;
    int GetFixedColumnCount() const;
    bool IsValid(int fila, int columna) const;

    /// Texts are UTF-8.
    bool SetItemText(int fila, int columna, const std::string& texto);
    std::string GetItemText(int fila, int columna) const;
    bool SetItemFormat(int fila, int columna, unsigned formato);
    unsigned GetItemFormat(int fila, int columna) const;
    bool SetItemBkColour(int fila, int columna, const QColor& color);
    QColor GetItemBkColour(int fila, int columna) const;
    bool SetItemFont(int fila, int columna, const QFont& fuente);
    /// Image `imagen` of the attached list (-1 none).
    bool SetItemImage(int fila, int columna, int imagen);
    int GetItemImage(int fila, int columna) const;
    bool SetItemReadOnly(int fila, int columna, bool soloLectura);
    bool IsItemReadOnly(int fila, int columna) const;
    /// Background of non-fixed cells that have no colour of their own.
    void SetTextBkColor(const QColor& color);
    QColor GetTextBkColor() const;

    /// Cuts a strip of square images of `ancho` pixels; `transparente` becomes transparent.
    void SetImageList(const QPixmap& tira, int ancho, const QColor& transparente);
    void SetImageList(std::vector<QIcon> imagenes);
    int GetImageCount() const;

    void SetEditable(bool editable);
    bool IsEditable() const { return m_editable; }
    void EnableSelection(bool habilitar);
    bool IsSelectable() const { return m_seleccion; }
    void EnableDragAndDrop(bool habilitar);
    void EnableTitleTips(bool habilitar);
    bool GetTitleTips() const { return m_titulos; }

    bool SetColumnWidth(int columna, int ancho);
    int GetColumnWidth(int columna) const;
    bool SetRowHeight(int fila, int alto);
    int GetRowHeight(int fila) const;
    /// Inserts a row before `antes` (-1: at the end) with `titulo` in its fixed cell; its index.
    int InsertRow(const std::string& titulo, int antes = -1);
    /// Empties every cell text (formats and colours stay).
    void BorraTextos();

    CCellID GetFocusCell() const;
    void SetFocusCell(int fila, int columna);
    /// Selects the range (only a single cell is ever selected: its top-left one).
    void SetSelectedRange(int fila1, int columna1, int fila2, int columna2);
    CCellID GetSelectedCell() const;
    bool EnsureVisible(int fila, int columna);
    /// Widens the columns and heightens the rows to fill the window when they are smaller.
    void ExpandToFit();

    /// Who hears the notifications (code, row, column).
    void PonNotificacion(std::function<void(int codigo, int fila, int columna)> notifica);

    /// Prints the grid: its own layout with the title on top, the fixed row repeated on every
    /// page, the columns scaled to the page width and "Página n de m" at the foot. Pages printed.
    int Print(QPagedPaintDevice& dispositivo, const std::string& titulo = {});
    /// Rows of the grid (fixed row excluded) that each page of `alto` device pixels takes.
    std::vector<std::pair<int, int>> PaginasImpresion(int altoPagina, int altoFila) const;
    /// The same with the height of each row (`altos`, by grid row, the fixed row included).
    std::vector<std::pair<int, int>> PaginasImpresion(int altoPagina, const std::vector<int>& altos) const;

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class ModeloGrid;
    struct Celda {
        std::string texto;
        unsigned formato = 0;
        QColor fondo;
        QFont fuente;
        bool conFuente = false;
        int imagen = -1;
        bool soloLectura = false;
    };
    Celda* celda(int fila, int columna);
    const Celda* celda(int fila, int columna) const;
    void redimensiona(int filas, int columnas);
    void cambiada(int fila, int columna);
    void aplicaCabeceras();
    void notifica(int codigo, int fila, int columna);
    QModelIndex indice(int fila, int columna) const;
    void dibujaPagina(QPainter& p, const QRect& area, const std::string& titulo, int primera, int ultima, int pagina,
                      int paginas, int altoFila, const std::vector<int>& anchos, const std::vector<int>& altos);

    ModeloGrid* m_modelo;
    std::vector<std::vector<Celda>> m_celdas;
    int m_columnas = 0;
    int m_fijasFila = 0;
    int m_fijasColumna = 0;
    std::vector<QIcon> m_imagenes;
    QColor m_fondo{Qt::white};
    bool m_editable = true;
    bool m_seleccion = true;
    bool m_titulos = true;
    CCellID m_foco;
    std::function<void(int, int, int)> m_notifica;
};
