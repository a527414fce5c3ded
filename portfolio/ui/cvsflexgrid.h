#pragma once

#include <QColor>
#include <QTableView>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPainter;
class QPrinter;

namespace pradel {

class CabeceraFlexGrid;
class ModeloFlexGrid;

// pradel's grid control on Qt item views. Rows and columns count from 0 and include the fixed
// (header) rows and columns, which stay in place while the rest scrolls; any number of fixed
// rows (drawn as the column headers, a merged row showing adjacent equal texts once) and at most
// one fixed column. Each row keeps a bookmark and an integer state; each column a display
// format, an edit mask, a drop-down list ("code\tdescription" items joined by "|"), a check-box
// data type and a hidden flag. Texts are Windows-1252; colours are Windows colour values (red in
// the low byte; 0 for a back colour is the default). Edits happen in an editor over the current
// cell, driven by the events below; moving the current cell can be refused.
class CVSFlexGrid : public QTableView {
public:
    explicit CVSFlexGrid(QWidget* padre = nullptr);
    ~CVSFlexGrid() override;

    // Events. A flag argument set to true refuses what is about to happen.
    struct Eventos {
        std::function<void(int filaAnterior, int columnaAnterior, int fila, int columna, bool& cancelar)>
            antesCambioCelda;
        std::function<void(int filaAnterior, int columnaAnterior, int fila, int columna)> trasCambioCelda;
        std::function<void(int fila, int columna, bool& cancelar)> antesEdicion;
        std::function<void(int fila, int columna, bool& cancelar)> inicioEdicion;
        // The edit text can still be read and changed.
        std::function<void(int fila, int columna, bool& cancelar)> validaEdicion;
        std::function<void(int fila, int columna)> trasEdicion;
        // A key typed in the editor (a Windows-1252 code, 13 Enter, 8 Backspace); 0 swallows it.
        std::function<void(int fila, int columna, int& tecla)> teclaEdicion;
        // A text pasted into the editor goes in as typed; one that typing could not give whole
        // (a key refused, no room left) is refused as a whole, and this tells the owner.
        std::function<void(int fila, int columna)> pegadoRechazado;
        // The mouse rests over a column: the answer is the text of SetToolTipColumna.
        std::function<void(int columna)> sobreColumna;
        // Printing: the header of each page, drawn in `area` (device units); a header that needs
        // more room moves the area's bottom down, and the rows start below it.
        std::function<void(QPainter& p, QRect& area, int pagina, bool& cancelar)> inicioPagina;
    };
    Eventos eventos;

    // Cell settings of SetCellSetting / GetCellSetting.
    enum Ajuste { TEXTO = 0, ALINEACION = 2, IMAGEN = 3, COLOR_FONDO = 6, COLOR_TEXTO = 7, RESALTADO = 13 };
    // Alignment codes (column display and cell setting 2).
    enum Alineacion { IZQUIERDA = 1, CENTRO = 4, DERECHA = 7, GENERAL = 9 };
    static constexpr int TIPO_CASILLA = 11;

    int GetRows() const { return static_cast<int>(m_filas.size()); }
    void SetRows(int filas);
    int GetCols() const { return m_numColumnas; }
    void SetCols(int columnas);
    int GetFixedRows() const { return m_fijasFila; }
    void SetFixedRows(int filas);
    int GetFixedCols() const { return m_fijasColumna; }
    void SetFixedCols(int columnas);

    // The current cell; setting it fires no event.
    int GetRow() const { return m_fila; }
    void SetRow(int fila);
    int GetCol() const { return m_columna; }
    void SetCol(int columna);
    // Moves the current cell as the user does: finishes an edit and fires the change events.
    // False when the edit or the move is refused.
    bool MueveA(int fila, int columna);

    // Off while many cells change; on again shows them all at once.
    void SetRedraw(bool activo);
    std::string GetFontName() const;
    double GetFontSize() const;

    void SetColDisplay(int columna, int alineacion);
    void SetColWidth(int columna, int pixeles);
    int GetColWidth(int columna) const;
    void SetColFormat(int columna, const std::string& formato);
    std::string GetColFormat(int columna) const;
    void SetColDataType(int columna, int tipo);
    void SetColEditMask(int columna, const std::string& mascara);
    void SetColList(int columna, const std::string& lista);
    std::string GetColList(int columna) const;
    void SetColHidden(int columna, bool oculta);
    bool GetColHidden(int columna) const;
    // Tab and Enter skip columns that are no tab stop.
    void SetColTabStop(int columna, bool parada);
    void SetMergeRow(int fila, bool combinada);
    bool GetMergeRow(int fila) const;

    std::optional<int64_t> GetRowBookmark(int fila) const;
    void SetRowBookmark(int fila, std::optional<int64_t> marca);
    int GetRowState(int fila) const;
    void SetRowState(int fila, int estado);
    // Later rows move up with their values.
    void RemoveRow(int fila);

    std::string GetCellText(int fila, int columna) const;
    void SetCellText(int fila, int columna, const std::string& texto);
    // The text of the current cell.
    std::string GetText() const { return GetCellText(m_fila, m_columna); }
    // The cell as shown, with the column's format applied (UTF-8).
    QString TextoMostrado(int fila, int columna) const;
    // Texts, alignment, pictures (an image of the resources), colours and emphasis over a range.
    void SetCellSetting(int ajuste, int fila1, int columna1, int fila2, int columna2, const QVariant& valor);
    QVariant GetCellSetting(int ajuste, int fila, int columna) const;

    bool IsRowVisible(int fila) const;
    void ShowCell(int fila, int columna);
    void Refresh();

    // The edit in progress.
    bool EstaEditando() const { return m_editor != nullptr || m_editandoCasilla; }
    // Starts an edit of the current cell (as F2 does); `tecla` (UTF-8), when given, is typed first.
    bool EditaCeldaActual(const QString& tecla = {});
    // Accepts (with the validation event) or cancels the edit; false when the validation refuses.
    bool TerminaEdicion(bool aceptar);
    std::string GetEditText() const;
    void SetEditText(const std::string& texto);
    int GetEditSelStart() const;
    void SetEditMaxLength(int longitud);
    // The drop-down list of the edit that is opening (empty: the column's list).
    void SetEditList(const std::string& lista);
    QWidget* editor() const { return m_editor; }
    // Opens the current cell's drop-down list (starting its edit when none is open), as a click
    // on its drop button, F4 or Alt+Down do; false when the cell has no list or refuses the edit.
    bool AbreLista();
    // The drop-down list of the edit is showing.
    bool ListaAbierta() const;
    // The drop button of a list column's cell, in viewport coordinates (empty: none).
    QRect BotonLista(int fila, int columna) const;

    // The tooltip of the column the mouse rests over (answer to sobreColumna).
    void SetToolTipColumna(const std::string& texto) { m_consejo = texto; }

    // Prints the rows with the fixed rows on top of every page, through the printer dialog when
    // asked; orientation 0 portrait, 1 landscape; margins in twips (none given: half an inch).
    // The number of pages printed; 0 when the user cancels, -1 when printing fails.
    int PrintGrid(const std::string& documento, bool conDialogo, int orientacion, std::optional<int> margenLR,
                  std::optional<int> margenTB);
    int Imprime(QPrinter& impresora, std::optional<int> margenLR, std::optional<int> margenTB);

    // Height of fixed row `fila` in pixels: the lines of its tallest text, wrapped to its cells.
    int AltoFilaFija(int fila) const;
    int AltoFila() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* e) override;
    void currentChanged(const QModelIndex& actual, const QModelIndex& anterior) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    friend class ModeloFlexGrid;
    friend class CabeceraFlexGrid;
    friend class DelegadoFlexGrid;

    struct Celda {
        std::string texto;
        QColor colorTexto;
        QColor colorFondo;
        int alineacion = -1;
        int imagen = -1;
        bool resaltada = false;
    };
    // Cells of a fixed row that show one text: one cell, or adjacent equal ones of a merged row.
    struct Tramo {
        int desde;
        int hasta;
        int ancho;
    };
    struct Fila {
        std::vector<Celda> celdas;
        std::optional<int64_t> marca;
        int estado = 0;
    };
    struct Columna {
        int ancho = 64;
        int alineacion = -1;
        std::string formato;
        std::string mascara;
        std::string lista;
        int tipoDato = 0;
        bool oculta = false;
        bool parada = true;
    };

    Fila nuevaFila() const;
    std::vector<Tramo> tramosFila(int fila) const;
    QFont fuenteCelda(const Celda* c) const;
    // The fixed rows' heights follow their texts.
    void cabeceraCambiada();
    const Celda* celda(int fila, int columna) const;
    Celda* celda(int fila, int columna);
    QModelIndex indice(int fila, int columna) const;
    bool esDato(int fila, int columna) const;
    void cambiada(int fila, int columna);
    void filasCambiadas(int desde, int hasta);
    void estructuraCambiada();
    void aplicaColumnas();
    void sincronizaActual();
    void colocaEditor();
    void cierraEditor();
    bool abreEditor(const QString& tecla);
    bool editaCasilla();
    bool filtraTecla(QKeyEvent* e);
    // Pastes `texto` into the open editor through the checks of typing; false when refused.
    bool pega(QString texto);
    bool tecleaPegado(const QString& texto);
    bool enmascaraPegado(const QString& texto);
    bool teclaNavegacion(QKeyEvent* e);
    bool TieneLista(int columna) const;
    bool mueveTabulando(bool adelante);
    int siguienteColumna(int columna, bool adelante, bool soloParadas) const;
    Qt::Alignment alineacionDe(int fila, int columna) const;
    QFont fuenteImpresa() const;
    int margenImpreso(QPainter& p) const;
    void dibujaFilaImpresa(QPainter& p, int fila, int y, int alto, const std::vector<int>& anchos, int x0) const;

    ModeloFlexGrid* m_modelo;
    CabeceraFlexGrid* m_cabecera;
    std::vector<Fila> m_filas;
    std::vector<Columna> m_columnas;
    std::vector<bool> m_combinadas;
    int m_numColumnas = 0;
    int m_fijasFila = 1;
    int m_fijasColumna = 1;
    int m_fila = -1;
    int m_columna = -1;
    bool m_redibujo = true;
    bool m_estructuraPendiente = false;
    bool m_datosPendientes = false;
    bool m_sincronizando = false;
    bool m_moviendo = false;
    bool m_reenviando = false;

    QWidget* m_editor = nullptr;
    QLineEdit* m_linea = nullptr;
    QComboBox* m_combo = nullptr;
    int m_filaEdicion = -1;
    int m_columnaEdicion = -1;
    bool m_validando = false;
    bool m_editandoCasilla = false;
    std::string m_textoCasilla;
    std::string m_listaEdicion;
    int m_maxEdicion = 0;
    std::string m_consejo;
    bool m_listaAlSoltar = false;
};

// A Windows colour value (0x00BBGGRR) as a colour.
QColor ColorDeValor(int valor);

// The lines of `texto` ("\r\n" or "\n" between them) wrapped, at blanks where they can, to `ancho`
// pixels of `fuente` on `dispositivo` (null: the screen).
QStringList LineasAjustadas(const QString& texto, const QFont& fuente, int ancho, QPaintDevice* dispositivo = nullptr);

}  // namespace pradel
