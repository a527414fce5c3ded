/*
 * Shows and prints a grid of cells held in m_celdas, where the optional fixed row and column are
 * ordinary cells at index 0. Callers use full grid coordinates, while ModeloGrid and the Qt view
 * count from the first cell that is not fixed, so each crossing adds or subtracts m_fijasFila and
 * m_fijasColumna. Setters write a cell and signal that cell alone; changes of shape reset the
 * whole model. User actions come back in grid coordinates through the notification callback, and
 * double clicks also as a message to the parent. Print measures the same cells, splits the rows
 * into pages and draws them.
 */
#include <platform/ui/cgridctrl.h>

#include <platform/ui/cdc.h>
#include <platform/ui/mensajes.h>
#include <platform/ui/texto.h>

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

// Centre wins over right when both flags are set. Text with no vertical flag is centred vertically
// too, so only DT_BOTTOM moves it from the middle.
Qt::Alignment alineacion(unsigned formato)
{
    Qt::Alignment a = Qt::AlignLeft;
    if (formato & DT_CENTER)
        a = Qt::AlignHCenter;
    else if (formato & DT_RIGHT)
        a = Qt::AlignRight;
    if (formato & DT_VCENTER)
        a |= Qt::AlignVCenter;
    else if (formato & DT_BOTTOM)
        a |= Qt::AlignBottom;
    else
        a |= Qt::AlignVCenter;
    return a;
}

// Alignment and word wrap in one integer, as QPainter::drawText and QFontMetrics::boundingRect
// take them; measuring and drawing both use it, so that they agree.
int banderasTexto(unsigned formato)
{
    int f = int(alineacion(formato));
    if (formato & DT_WORDBREAK)
        f |= Qt::TextWordWrap;
    return f;
}

}  // namespace

/// The grid's cells as Qt sees them: the fixed row and column are the headers.
class ModeloGrid : public QAbstractTableModel {
public:
    explicit ModeloGrid(CGridCtrl* grid) : QAbstractTableModel(grid), m_grid(grid) {}

    int rowCount(const QModelIndex& padre = {}) const override
    {
        // A valid parent has no children, as the table is flat. The fixed count can exceed the
        // rows, for instance after SetRowCount(0) with one fixed row, and max turns that -1 into
        // 0.
        return padre.isValid() ? 0 : std::max(0, m_grid->GetRowCount() - m_grid->m_fijasFila);
    }
    int columnCount(const QModelIndex& padre = {}) const override
    {
        return padre.isValid() ? 0 : std::max(0, m_grid->GetColumnCount() - m_grid->m_fijasColumna);
    }

    QVariant data(const QModelIndex& i, int rol) const override
    {
        if (!i.isValid())
            return {};
        return datoCelda(i.row() + m_grid->m_fijasFila, i.column() + m_grid->m_fijasColumna, rol, false);
    }

    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override
    {
        // Only row 0 and column 0 feed the headers, which is why the fixed counts are limited to 0
        // or 1.
        if (o == Qt::Horizontal && m_grid->m_fijasFila)
            return datoCelda(0, seccion + m_grid->m_fijasColumna, rol, true);
        if (o == Qt::Vertical && m_grid->m_fijasColumna)
            return datoCelda(seccion + m_grid->m_fijasFila, 0, rol, true);
        return {};
    }

    // Editing needs both the grid's switch and a cell that is not read-only. The flags are worked
    // out at each request, so changes to either need no signal to the model.
    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        if (!i.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled;
        if (m_grid->m_seleccion)
            f |= Qt::ItemIsSelectable;
        const auto* c = m_grid->celda(i.row() + m_grid->m_fijasFila, i.column() + m_grid->m_fijasColumna);
        if (m_grid->m_editable && c && !c->soloLectura)
            f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex& i, const QVariant& valor, int rol) override
    {
        if (rol != Qt::EditRole || !(flags(i) & Qt::ItemIsEditable))
            return false;
        // An edit made in the view takes the same path as a call from the program, so the text is
        // stored and the change signalled in one place.
        return m_grid->SetItemText(i.row() + m_grid->m_fijasFila, i.column() + m_grid->m_fijasColumna,
                                   deQt(valor.toString()));
    }

    // Makes the view read everything again. A reset also clears the view's current cell and
    // selection without a currentChanged signal, so m_foco keeps its value and callers must look
    // after it.
    void reinicia()
    {
        beginResetModel();
        endResetModel();
    }
    // With one fixed row and column, cell (0, 3) becomes r = -1, c = 2 and refreshes section 2 of
    // the horizontal header; cell (4, 3) becomes (3, 2) and refreshes the body. The corner cell,
    // negative in both, belongs to neither and signals nothing.
    void celdaCambiada(int fila, int columna)
    {
        const int r = fila - m_grid->m_fijasFila, c = columna - m_grid->m_fijasColumna;
        if (r < 0 && c >= 0)
            emit headerDataChanged(Qt::Horizontal, c, c);
        else if (c < 0 && r >= 0)
            emit headerDataChanged(Qt::Vertical, r, r);
        else if (r >= 0 && c >= 0)
            emit dataChanged(index(r, c), index(r, c));
    }

private:
    // Takes grid coordinates and serves body and headers alike; `fija` matters only for the
    // background.
    QVariant datoCelda(int fila, int columna, int rol, bool fija) const
    {
        const auto* c = m_grid->celda(fila, columna);
        if (!c)
            return {};
        switch (rol) {
            case Qt::DisplayRole:
            case Qt::EditRole:
            case Qt::ToolTipRole:
                // The tooltip is the cell's own text, given only while title tips are on and the
                // text is not empty.
                if (rol == Qt::ToolTipRole && (!m_grid->m_titulos || c->texto.empty()))
                    return {};
                return aQt(c->texto);
            case Qt::TextAlignmentRole:
                return QVariant::fromValue(alineacion(c->formato));
            case Qt::BackgroundRole:
                if (c->fondo.isValid())
                    return c->fondo;
                // A header cell without a colour of its own returns nothing, which leaves its
                // background to the style; a body cell falls back to the grid's colour.
                return fija ? QVariant() : QVariant(m_grid->m_fondo);
            case Qt::FontRole:
                if (c->conFuente)
                    return c->fuente;
                return {};
            case Qt::DecorationRole:
                // An image number outside the present list shows no image, so the list can be
                // replaced by a shorter one without touching the cells.
                if (c->imagen >= 0 && c->imagen < int(m_grid->m_imagenes.size()))
                    return m_grid->m_imagenes[size_t(c->imagen)];
                return {};
            default:
                return {};
        }
    }

    // Also the model's QObject parent, which deletes it; this pointer owns nothing.
    CGridCtrl* m_grid;
};

CGridCtrl::CGridCtrl(QWidget* padre) : QTableView(padre), m_modelo(new ModeloGrid(this))
{
    // Must come before the connection to selectionModel() below, since setModel is what creates
    // the selection model for this model.
    setModel(m_modelo);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setDragEnabled(false);
    // Tab leaves the grid for the next control; the arrows move between its cells.
    setTabKeyNavigation(false);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    // The user cannot drag the row heights; SetRowHeight still changes them.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    aplicaCabeceras();
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& actual) {
        if (!actual.isValid())
            return;
        // Keeps m_foco in step with the user's moves, in grid coordinates, before the callback
        // runs, so a handler that calls GetFocusCell gets the new cell.
        m_foco = {actual.row() + m_fijasFila, actual.column() + m_fijasColumna};
        notifica(GVN_SELCHANGED, m_foco.row, m_foco.col);
    });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { notifica(NM_CLICK, i.row() + m_fijasFila, i.column() + m_fijasColumna); });
    // A header section is sent as a cell of the fixed row: with one fixed column, section 2 goes
    // out as row 0, column 3. The row travels in the first parameter and the column in the second,
    // as for body cells.
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int s) {
        if (m_fijasFila)
            SendMessage(parentWidget(), WM_GRID_DOBLECLIC, 0, s + m_fijasColumna);
    });
    connect(verticalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int s) {
        if (m_fijasColumna)
            SendMessage(parentWidget(), WM_GRID_DOBLECLIC, uintptr_t(s + m_fijasFila), 0);
    });
}

CGridCtrl::~CGridCtrl() = default;

// The range check behind the cell setters and getters: null outside the grid. The pointer goes
// into the vectors, so it must not be kept across a change of rows or columns.
CGridCtrl::Celda* CGridCtrl::celda(int fila, int columna)
{
    if (!IsValid(fila, columna))
        return nullptr;
    return &m_celdas[size_t(fila)][size_t(columna)];
}

const CGridCtrl::Celda* CGridCtrl::celda(int fila, int columna) const
{
    if (!IsValid(fila, columna))
        return nullptr;
    return &m_celdas[size_t(fila)][size_t(columna)];
}

bool CGridCtrl::IsValid(int fila, int columna) const
{
    return fila >= 0 && columna >= 0 && fila < GetRowCount() && columna < GetColumnCount();
}

int CGridCtrl::GetRowCount() const { return int(m_celdas.size()); }
// Without rows there is nothing to measure, so the last count set is used. SetColumnCount(5) on an
// empty grid followed by SetRowCount(3) thus gives three rows of five cells.
int CGridCtrl::GetColumnCount() const { return m_celdas.empty() ? m_columnas : int(m_celdas.front().size()); }
int CGridCtrl::GetFixedRowCount() const { return m_fijasFila; }
int CGridCtrl::GetFixedColumnCount() const { return m_fijasColumna; }

// Cells inside both the old and the new size keep their contents, and new ones start with default
// values. The model is reset once the matrix has its final shape, and a focus left outside it is
// dropped.
void CGridCtrl::redimensiona(int filas, int columnas)
{
    m_columnas = columnas;
    m_celdas.resize(size_t(filas));
    for (auto& fila : m_celdas)
        fila.resize(size_t(columnas));
    m_modelo->reinicia();
    aplicaCabeceras();
    if (!IsValid(m_foco.row, m_foco.col))
        m_foco = {};
}

bool CGridCtrl::SetRowCount(int filas)
{
    if (filas < 0)
        return false;
    redimensiona(filas, GetColumnCount());
    return true;
}

bool CGridCtrl::SetColumnCount(int columnas)
{
    if (columnas < 0)
        return false;
    redimensiona(GetRowCount(), columnas);
    return true;
}

// Accepts 0 or 1 and adds a row if the grid has none to fix. No cell moves: row 0 only passes
// between the body and the header, which shifts the view's numbering by one and so needs a reset.
bool CGridCtrl::SetFixedRowCount(int filas)
{
    if (filas < 0 || filas > 1)
        return false;
    if (filas > GetRowCount())
        SetRowCount(filas);
    m_fijasFila = filas;
    m_modelo->reinicia();
    aplicaCabeceras();
    return true;
}

bool CGridCtrl::SetFixedColumnCount(int columnas)
{
    if (columnas < 0 || columnas > 1)
        return false;
    if (columnas > GetColumnCount())
        SetColumnCount(columnas);
    m_fijasColumna = columnas;
    m_modelo->reinicia();
    aplicaCabeceras();
    return true;
}

void CGridCtrl::aplicaCabeceras()
{
    horizontalHeader()->setVisible(m_fijasFila > 0);
    verticalHeader()->setVisible(m_fijasColumna > 0);
}

void CGridCtrl::cambiada(int fila, int columna) { m_modelo->celdaCambiada(fila, columna); }

bool CGridCtrl::SetItemText(int fila, int columna, const std::string& texto)
{
    Celda* c = celda(fila, columna);
    if (!c)
        return false;
    c->texto = texto;
    cambiada(fila, columna);
    return true;
}

// Outside the grid the answer is an empty text, the same as for an empty cell; callers that must
// tell them apart use IsValid.
std::string CGridCtrl::GetItemText(int fila, int columna) const
{
    const Celda* c = celda(fila, columna);
    return c ? c->texto : std::string();
}

bool CGridCtrl::SetItemFormat(int fila, int columna, unsigned formato)
{
    Celda* c = celda(fila, columna);
    if (!c)
        return false;
    c->formato = formato;
    cambiada(fila, columna);
    return true;
}

unsigned CGridCtrl::GetItemFormat(int fila, int columna) const
{
    const Celda* c = celda(fila, columna);
    return c ? c->formato : 0;
}

bool CGridCtrl::SetItemBkColour(int fila, int columna, const QColor& color)
{
    Celda* c = celda(fila, columna);
    if (!c)
        return false;
    c->fondo = color;
    cambiada(fila, columna);
    return true;
}

// Gives the colour in effect, not only the one stored: the cell's own, else the palette's button
// colour for fixed cells and the grid's background for the others.
QColor CGridCtrl::GetItemBkColour(int fila, int columna) const
{
    const Celda* c = celda(fila, columna);
    if (!c)
        return {};
    if (c->fondo.isValid())
        return c->fondo;
    return (fila < m_fijasFila || columna < m_fijasColumna) ? palette().color(QPalette::Button) : m_fondo;
}

bool CGridCtrl::SetItemFont(int fila, int columna, const QFont& fuente)
{
    Celda* c = celda(fila, columna);
    if (!c)
        return false;
    c->fuente = fuente;
    // The flag, not the font, tells the model that the cell has a font of its own; without it the
    // view's font applies.
    c->conFuente = true;
    cambiada(fila, columna);
    return true;
}

bool CGridCtrl::SetItemImage(int fila, int columna, int imagen)
{
    Celda* c = celda(fila, columna);
    if (!c)
        return false;
    c->imagen = imagen;
    cambiada(fila, columna);
    return true;
}

int CGridCtrl::GetItemImage(int fila, int columna) const
{
    const Celda* c = celda(fila, columna);
    return c ? c->imagen : -1;
}

bool CGridCtrl::SetItemReadOnly(int fila, int columna, bool soloLectura)
{
    Celda* c = celda(fila, columna);
    if (!c)
        return false;
    c->soloLectura = soloLectura;
    return true;
}

// Wider than the cell's flag: a position outside the grid, a fixed cell and any cell of a grid
// that is not editable count as read-only too.
bool CGridCtrl::IsItemReadOnly(int fila, int columna) const
{
    const Celda* c = celda(fila, columna);
    if (!c)
        return true;
    return !m_editable || c->soloLectura || fila < m_fijasFila || columna < m_fijasColumna;
}

void CGridCtrl::SetTextBkColor(const QColor& color)
{
    m_fondo = color;
    viewport()->update();
}

QColor CGridCtrl::GetTextBkColor() const { return m_fondo; }

// Cuts a horizontal strip into images `ancho` wide and no taller than that. A strip 50 pixels wide
// cut at 16 gives three images, from x = 0, 16 and 32, and the last 2 pixels are left out. A width
// of zero or less gives an empty list, and the loop, which could not advance, is not entered.
void CGridCtrl::SetImageList(const QPixmap& tira, int ancho, const QColor& transparente)
{
    std::vector<QIcon> imagenes;
    if (ancho > 0) {
        // The format needs an alpha channel, or the cleared pixels below could not be stored as
        // transparent.
        const QImage img = tira.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int x = 0; x + ancho <= img.width(); x += ancho) {
            QImage trozo = img.copy(x, 0, ancho, std::min(ancho, img.height()));
            for (int y = 0; y < trozo.height(); ++y)
                for (int i = 0; i < trozo.width(); ++i)
                    if (QColor(trozo.pixel(i, y)).rgb() == transparente.rgb())
                        trozo.setPixel(i, y, qRgba(0, 0, 0, 0));
            imagenes.emplace_back(QPixmap::fromImage(trozo));
        }
    }
    SetImageList(std::move(imagenes));
}

// Cells hold positions in this list, so a new list changes the picture of the cells already
// numbered; hence the repaint.
void CGridCtrl::SetImageList(std::vector<QIcon> imagenes)
{
    m_imagenes = std::move(imagenes);
    viewport()->update();
}

int CGridCtrl::GetImageCount() const { return int(m_imagenes.size()); }

// The triggers decide whether the view tries to open an editor, and m_editable decides in flags()
// whether the cell allows it, so the two are set together. keyPressEvent also reads m_editable.
void CGridCtrl::SetEditable(bool editable)
{
    m_editable = editable;
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

void CGridCtrl::EnableSelection(bool habilitar)
{
    // Read by the model's flags(); the selection mode below is the view's half of the same switch.
    m_seleccion = habilitar;
    setSelectionMode(habilitar ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
}

void CGridCtrl::EnableDragAndDrop(bool habilitar)
{
    setDragEnabled(habilitar);
    setDragDropMode(habilitar ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
}

void CGridCtrl::EnableTitleTips(bool habilitar) { m_titulos = habilitar; }

// Column 0, when fixed, is the vertical header, so its width is the header's. Others are shifted:
// with one fixed column, column 3 is the view's column 2.
bool CGridCtrl::SetColumnWidth(int columna, int ancho)
{
    if (columna < 0 || columna >= GetColumnCount() || ancho < 0)
        return false;
    if (columna < m_fijasColumna)
        verticalHeader()->setFixedWidth(ancho);
    else
        setColumnWidth(columna - m_fijasColumna, ancho);
    return true;
}

int CGridCtrl::GetColumnWidth(int columna) const
{
    if (columna < 0 || columna >= GetColumnCount())
        return 0;
    if (columna < m_fijasColumna)
        return verticalHeader()->width();
    return columnWidth(columna - m_fijasColumna);
}

bool CGridCtrl::SetRowHeight(int fila, int alto)
{
    if (fila < 0 || fila >= GetRowCount() || alto < 0)
        return false;
    if (fila < m_fijasFila)
        horizontalHeader()->setFixedHeight(alto);
    else
        setRowHeight(fila - m_fijasFila, alto);
    return true;
}

int CGridCtrl::GetRowHeight(int fila) const
{
    if (fila < 0 || fila >= GetRowCount())
        return 0;
    if (fila < m_fijasFila) {
        const int h = horizontalHeader()->height();
        // A header with no height yet answers with the height it would like to have.
        return h > 0 ? h : horizontalHeader()->sizeHint().height();
    }
    return rowHeight(fila - m_fijasFila);
}

// Returns the position really used. A negative `antes` or one past the end appends, and one inside
// the fixed row moves to just below it. `titulo` goes into column 0, fixed or not, and is dropped
// if the grid has no columns.
int CGridCtrl::InsertRow(const std::string& titulo, int antes)
{
    const int filas = GetRowCount();
    if (antes < 0 || antes > filas)
        antes = filas;
    if (antes < m_fijasFila)
        antes = m_fijasFila;
    std::vector<Celda> nueva(static_cast<size_t>(GetColumnCount()));
    if (!nueva.empty())
        nueva.front().texto = titulo;
    m_celdas.insert(m_celdas.begin() + antes, std::move(nueva));
    m_modelo->reinicia();
    // The focus follows its cell: with the focus on row 4, a row inserted at 2 moves it to 5.
    if (m_foco.row >= antes)
        ++m_foco.row;
    return antes;
}

// Clears the texts of fixed cells as well; formats, colours, fonts and images stay. The reset
// loses the view's current cell, so it is set again from m_foco, without a notification.
void CGridCtrl::BorraTextos()
{
    for (auto& fila : m_celdas)
        for (auto& c : fila)
            c.texto.clear();
    m_modelo->reinicia();
    if (m_foco.IsValid())
        SetFocusCell(m_foco.row, m_foco.col);
}

// For body cells only: a fixed cell gives a negative row or column and so an invalid index.
QModelIndex CGridCtrl::indice(int fila, int columna) const
{
    return m_modelo->index(fila - m_fijasFila, columna - m_fijasColumna);
}

CCellID CGridCtrl::GetFocusCell() const { return IsValid(m_foco.row, m_foco.col) ? m_foco : CCellID{}; }

// Moves the focus without telling anyone: the blocked selection model sends no currentChanged, so
// GVN_SELCHANGED does not go out and a handler may call this freely. For the same reason m_foco is
// set by hand and the viewport repainted here. The selection is left as it was. Fixed cells and
// positions outside the grid are ignored.
void CGridCtrl::SetFocusCell(int fila, int columna)
{
    if (!IsValid(fila, columna) || fila < m_fijasFila || columna < m_fijasColumna)
        return;
    m_foco = {fila, columna};
    const QSignalBlocker bloqueo(selectionModel());
    selectionModel()->setCurrentIndex(indice(fila, columna), QItemSelectionModel::NoUpdate);
    viewport()->update();
}

// Only the first corner counts, as the grid selects a single cell; the other two arguments are
// ignored. Signals are blocked as in SetFocusCell, and the focus does not move.
void CGridCtrl::SetSelectedRange(int fila1, int columna1, int, int)
{
    if (!IsValid(fila1, columna1) || fila1 < m_fijasFila || columna1 < m_fijasColumna)
        return;
    const QSignalBlocker bloqueo(selectionModel());
    selectionModel()->select(indice(fila1, columna1), QItemSelectionModel::ClearAndSelect);
    viewport()->update();
}

CCellID CGridCtrl::GetSelectedCell() const
{
    const QModelIndexList s = selectionModel()->selectedIndexes();
    if (s.isEmpty())
        return {};
    return {s.front().row() + m_fijasFila, s.front().column() + m_fijasColumna};
}

// A fixed cell counts as valid and returns true, but causes no scrolling.
bool CGridCtrl::EnsureVisible(int fila, int columna)
{
    if (!IsValid(fila, columna))
        return false;
    if (fila >= m_fijasFila && columna >= m_fijasColumna)
        scrollTo(indice(fila, columna), QAbstractItemView::EnsureVisible);
    return true;
}

// Shares the free space of the viewport among the body's columns and rows, and never shrinks them.
// Three columns totalling 290 in a width of 300 leave 10: each gets 3, and the remainder of 1 goes
// to the first, so the widths add up to exactly 300.
void CGridCtrl::ExpandToFit()
{
    const int columnas = m_modelo->columnCount(), filas = m_modelo->rowCount();
    if (columnas > 0) {
        int total = 0;
        for (int c = 0; c < columnas; ++c)
            total += columnWidth(c);
        const int libre = viewport()->width() - total;
        if (libre > 0)
            for (int c = 0; c < columnas; ++c)
                setColumnWidth(c, columnWidth(c) + libre / columnas + (c < libre % columnas ? 1 : 0));
    }
    if (filas > 0) {
        int total = 0;
        for (int r = 0; r < filas; ++r)
            total += rowHeight(r);
        const int libre = viewport()->height() - total;
        if (libre > 0)
            for (int r = 0; r < filas; ++r)
                setRowHeight(r, rowHeight(r) + libre / filas + (r < libre % filas ? 1 : 0));
    }
}

// Replaces the earlier callback; an empty function turns notifications off, since notifica() tests
// it before the call.
void CGridCtrl::PonNotificacion(std::function<void(int, int, int)> notifica) { m_notifica = std::move(notifica); }

void CGridCtrl::notifica(int codigo, int fila, int columna)
{
    if (m_notifica)
        m_notifica(codigo, fila, columna);
}

void CGridCtrl::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Taken before the base handler, which may open an editor. A double click off the body cells
    // gives an invalid index and is reported to nobody.
    const QModelIndex i = indexAt(e->position().toPoint());
    QTableView::mouseDoubleClickEvent(e);
    if (!i.isValid())
        return;
    const int fila = i.row() + m_fijasFila, columna = i.column() + m_fijasColumna;
    notifica(NM_DBLCLK, fila, columna);
    SendMessage(parentWidget(), WM_GRID_DOBLECLIC, uintptr_t(fila), columna);
}

void CGridCtrl::keyPressEvent(QKeyEvent* e)
{
    // Enter belongs to the dialog (its default button), not to the grid.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !m_editable) {
        // An ignored key event goes on to the parent widget. An editable grid keeps the key for
        // itself.
        e->ignore();
        return;
    }
    QTableView::keyPressEvent(e);
}

std::vector<std::pair<int, int>> CGridCtrl::PaginasImpresion(int altoPagina, int altoFila) const
{
    return PaginasImpresion(altoPagina, std::vector<int>(static_cast<std::size_t>(GetRowCount()), altoFila));
}

// Returns the first and last row of each page, both inclusive. The fixed row is repeated on each
// page, so its height is taken off first. With pages 100 high and ten rows of 20, one of them
// fixed, four body rows fit: (1, 4), (5, 8), (9, 9).
std::vector<std::pair<int, int>> CGridCtrl::PaginasImpresion(int altoPagina, const std::vector<int>& altos) const
{
    // Rows without a height in `altos`, and heights below 1, count as 1.
    const auto alto = [&altos](int r) { return std::max(1, r < int(altos.size()) ? altos[std::size_t(r)] : 1); };
    int cabecera = 0;
    for (int r = 0; r < m_fijasFila; ++r)
        cabecera += alto(r);
    std::vector<std::pair<int, int>> paginas;
    int r = m_fijasFila;
    while (r < GetRowCount()) {
        // At least one row a page, however tall.
        int usado = cabecera + alto(r);
        int ultima = r;
        while (ultima + 1 < GetRowCount() && usado + alto(ultima + 1) <= altoPagina)
            usado += alto(++ultima);
        paginas.emplace_back(r, ultima);
        r = ultima + 1;
    }
    // A grid with no body rows still gets one page. Its last row lies before its first, as in (1,
    // 0), so the drawing loop runs no body row.
    if (paginas.empty())
        paginas.emplace_back(m_fijasFila, m_fijasFila - 1);
    return paginas;
}

void CGridCtrl::dibujaPagina(QPainter& p, const QRect& area, const std::string& titulo, int primera, int ultima,
                             int pagina, int paginas, int altoFila, const std::vector<int>& anchos,
                             const std::vector<int>& altos)
{
    const QFontMetrics fm(p.font());
    // Must match the margin used by Print when it measures the texts; otherwise they would wrap at
    // another width than the one their row height was worked out for.
    const int margen = fm.height() / 4;
    // Title and foot.
    p.drawText(QRect(area.left(), area.top(), area.width(), altoFila), Qt::AlignLeft | Qt::AlignVCenter, aQt(titulo));
    p.drawText(QRect(area.left(), area.bottom() - altoFila, area.width(), altoFila),
               Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("P\u00e1gina %1 de %2").arg(pagina).arg(paginas));

    // The table starts two rows down, below the title and a blank row.
    int y = area.top() + altoFila * 2;
    // Draws row `r` at `y` and moves `y` down by its height, so the order of the calls is the
    // order on paper.
    auto fila = [&](int r) {
        const int alto = altos[std::size_t(r)];
        int x = area.left();
        for (int c = 0; c < GetColumnCount(); ++c) {
            const QRect celdaRect(x, y, anchos[size_t(c)], alto);
            const Celda* ce = celda(r, c);
            const bool fija = r < m_fijasFila || c < m_fijasColumna;
            // On paper fixed cells are always grey, whatever colour they carry; body cells use
            // their own colour or the grid's.
            p.fillRect(celdaRect, fija ? QColor(0xC0, 0xC0, 0xC0) : (ce->fondo.isValid() ? ce->fondo : m_fondo));
            p.drawRect(celdaRect);
            p.drawText(celdaRect.adjusted(margen, 0, -margen, 0), banderasTexto(ce->formato), aQt(ce->texto));
            x += anchos[size_t(c)];
        }
        y += alto;
    };
    for (int r = 0; r < m_fijasFila; ++r)
        fila(r);
    for (int r = primera; r <= ultima; ++r)
        fila(r);
}

// Returns the number of pages printed, or 0 if the painter cannot start on the device. Widths and
// row heights are worked out first, because the page division depends on them and the foot of the
// first page already states the total.
int CGridCtrl::Print(QPagedPaintDevice& dispositivo, const std::string& titulo)
{
    QPainter p;
    if (!p.begin(&dispositivo))
        return 0;
    QFont f = font();
    // At least 8 points. A font sized in pixels reports -1 here and so gets 8 as well.
    f.setPointSizeF(std::max(8.0, f.pointSizeF()));
    p.setFont(f);
    // One pixel less at the right and bottom, because drawRect paints its far lines one pixel
    // beyond the rectangle's size.
    const QRect area = p.viewport().adjusted(0, 0, -1, -1);
    const int altoFila = QFontMetrics(p.font()).height() * 3 / 2;

    // Columns keep their screen proportions across the page width.
    std::vector<int> anchos(static_cast<size_t>(GetColumnCount()));
    int total = 0;
    for (int c = 0; c < GetColumnCount(); ++c)
        total += std::max(1, GetColumnWidth(c));
    // Screen widths of 50, 100 and 50 on a page 1000 wide become 250, 500 and 250. The division
    // rounds down, so the columns never exceed the page, and the product is taken in 64 bits
    // because device widths can be large.
    for (int c = 0; c < GetColumnCount(); ++c)
        anchos[size_t(c)] = total ? int(qint64(std::max(1, GetColumnWidth(c))) * area.width() / total) : 0;

    // Each row as high as its tallest text in its column's width (a text of several lines takes
    // them all), never lower than one row.
    const QFontMetrics fm(p.font());
    const int margen = fm.height() / 4;
    std::vector<int> altos(static_cast<size_t>(GetRowCount()), altoFila);
    for (int r = 0; r < GetRowCount(); ++r)
        for (int c = 0; c < GetColumnCount(); ++c) {
            const Celda* ce = celda(r, c);
            if (!ce || ce->texto.empty())
                continue;
            // Measured in the column's width less both margins, with a height limit large enough
            // not to matter, so wrapped lines count in full.
            const QRect medida = fm.boundingRect(QRect(0, 0, std::max(1, anchos[size_t(c)] - 2 * margen), 1 << 20),
                                                 banderasTexto(ce->formato), aQt(ce->texto));
            // Half a font height is added as padding: with a font 100 high, a text measuring 300
            // needs 350, against the minimum of 150.
            altos[size_t(r)] = std::max(altos[size_t(r)], medida.height() + fm.height() / 2);
        }

    // Title row, blank row and foot row take three rows of the page.
    const auto paginas = PaginasImpresion(area.height() - altoFila * 3, altos);
    for (size_t i = 0; i < paginas.size(); ++i) {
        // The painter's start has already opened the first page, so a new one is asked for only
        // before the later ones.
        if (i > 0)
            dispositivo.newPage();
        dibujaPagina(p, area, titulo, paginas[i].first, paginas[i].second, int(i + 1), int(paginas.size()), altoFila,
                     anchos, altos);
    }
    p.end();
    return int(paginas.size());
}
