/*
 * Implements a grid over QTableView that keeps its own cells, current cell and editor, and leaves
 * the viewing to Qt. The first rows and at most one column are fixed titles: the headers paint
 * them, while the model offers Qt the remaining cells with both offsets taken off. Changes pass
 * through cambiada, filasCambiadas or estructuraCambiada, which hold them back while redraw is
 * off. An edit runs from EditaCeldaActual to TerminaEdicion, and the callbacks in `eventos` may
 * refuse it on the way. Cell texts are kept in cp1252 and converted for display. Printing lays out
 * the same cells on pages.
 */
#include <portfolio/ui/cvsflexgrid.h>

#include <platform/base/cp1252.h>
#include <platform/ui/cimpresora.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/menucontextual.h>
#include <platform/ui/servicios.h>
#include <platform/ui/texto.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace pradel {

// Red sits in the lowest byte, then green, then blue, the order of a Windows COLORREF: 0xFF8040
// gives red 0x40, green 0x80 and blue 0xFF.
QColor ColorDeValor(int valor) { return QColor(valor & 0xFF, (valor >> 8) & 0xFF, (valor >> 16) & 0xFF); }

namespace {

// The inverse of ColorDeValor. An invalid colour, which stands for "not set", gives 0, the same
// value as black.
int ValorDeColor(const QColor& c) { return c.isValid() ? c.red() | (c.green() << 8) | (c.blue() << 16) : 0; }

QString Pantalla(const std::string& texto1252) { return aQt(cp1252::aUtf8(texto1252)); }

// A number as the grid shows it: digits with '.' between thousands and ',' before decimals.
bool LeeNumero(const std::string& texto, double& valor)
{
    // Blanks and dots are dropped wherever they stand and ',' becomes the '.' that strtod reads,
    // so "1.200,50" is read as 1200.50. A '-' is accepted only before everything else. A second
    // ',' stops strtod before the end of the text, and the text is refused.
    std::string t;
    bool digito = false;
    for (char c : texto) {
        if (c == ' ')
            continue;
        if (c >= '0' && c <= '9') {
            digito = true;
            t += c;
        } else if (c == '.') {
            continue;
        } else if (c == ',') {
            t += '.';
        } else if (c == '-' && t.empty()) {
            t += c;
        } else {
            return false;
        }
    }
    // Texts such as "", "-" or "," hold no digit and are no number, so an empty cell stays empty
    // instead of showing 0.
    if (!digito)
        return false;
    char* fin = nullptr;
    valor = std::strtod(t.c_str(), &fin);
    return fin && *fin == '\0';
}

QString ConMiles(double valor, int decimales)
{
    // The digits are written without their sign, which comes back at the end, so that the grouping
    // below counts digits only.
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", decimales, std::fabs(valor));
    std::string t = b;
    const size_t punto = t.find('.');
    std::string entera = t.substr(0, punto);
    std::string resultado;
    for (size_t i = 0; i < entera.size(); ++i) {
        // A dot goes before a digit when the number of digits from it to the end is a multiple of
        // three. For 1200000 that happens at i = 1 (six left) and i = 4 (three left), which gives
        // 1.200.000.
        if (i > 0 && (entera.size() - i) % 3 == 0)
            resultado += '.';
        resultado += entera[i];
    }
    if (punto != std::string::npos)
        resultado += ',' + t.substr(punto + 1);
    // A value that rounds to zero loses its sign: -0.001 with two decimals shows as 0,00 and not
    // as -0,00.
    if (valor < 0 && resultado.find_first_not_of("0.,") != std::string::npos)
        resultado = '-' + resultado;
    return QString::fromLatin1(resultado.c_str());
}

QString Formatea(const std::string& texto, const std::string& formato)
{
    double v = 0;
    // Only these two formats regroup digits: "1234,56" shows as "1.235" under "," and as
    // "1.234,56" under ",#.00". With another format, or when the text is no number, the stored
    // text shows unchanged.
    if ((formato == "," || formato == ",#.00") && LeeNumero(texto, v))
        return ConMiles(v, formato == "," ? 0 : 2);
    return Pantalla(texto);
}

Qt::Alignment AlineacionDeCodigo(int codigo)
{
    // The codes run down the cell first and then across: thirds choose left, centre or right, and
    // the remainder chooses top, middle or bottom. Code 4 is centred both ways; code 7 is right
    // and middle.
    Qt::Alignment h = codigo <= 2 ? Qt::AlignLeft : codigo <= 5 ? Qt::AlignHCenter : Qt::AlignRight;
    const int v = codigo % 3;
    return h | (v == 0 ? Qt::AlignTop : v == 1 ? Qt::AlignVCenter : Qt::AlignBottom);
}

// The items of a drop-down list: "code\tdescription" joined by "|"; empty items are skipped.
std::vector<std::pair<std::string, std::string>> ItemsDeLista(const std::string& lista)
{
    std::vector<std::pair<std::string, std::string>> items;
    size_t desde = 0;
    // "C\tCompra|V" gives (C, Compra) and (V, empty). A bar at the very end leaves `desde` equal
    // to size(), which substr still accepts, and the empty item it yields is skipped.
    while (desde <= lista.size()) {
        size_t barra = lista.find('|', desde);
        std::string item = lista.substr(desde, barra == std::string::npos ? std::string::npos : barra - desde);
        if (!item.empty()) {
            size_t tab = item.find('\t');
            items.emplace_back(item.substr(0, tab), tab == std::string::npos ? std::string() : item.substr(tab + 1));
        }
        if (barra == std::string::npos)
            break;
        desde = barra + 1;
    }
    return items;
}

// The mask's digits may be left blank; blanks show as '_'.
QString MascaraQt(const std::string& mascara) { return QString::fromLatin1(mascara.c_str()) + QStringLiteral(";_"); }

// A number as a column with format `formato` shows it ("1.200.000", "-3,50") as it is typed
// ("1200000", "-3,50"); any other text stays as it is.
QString SinFormato(const QString& texto, const std::string& formato)
{
    if (formato != "," && formato != ",#.00")
        return texto;
    const std::string t = cp1252::desdeUtf8(deQt(texto));
    double v = 0;
    // Only a text that is exactly what Formatea would show is undone. Under ",", "1.200" becomes
    // "1200"; "1.2" would be shown as "12", so it differs and stays as it came.
    if (!LeeNumero(t, v) || Formatea(t, formato) != texto)
        return texto;
    char b[64];
    // Whole values lose their decimals even under ",#.00": "3,00" is typed as "3", while "-3,50"
    // keeps both places.
    if (v == std::floor(v)) {
        std::snprintf(b, sizeof b, "%.0f", v);
    } else {
        std::snprintf(b, sizeof b, "%.2f", v);
        *std::strchr(b, '.') = ',';
    }
    return QString::fromLatin1(b);
}

// The characters an input mask puts in place itself (the '/' of "00/00/0000;_").
QString SeparadoresMascara(const QString& mascara)
{
    // These characters of a QLineEdit mask are places to fill or case marks, so whatever is not
    // among them is drawn by the mask itself. The scan stops at ';', behind which the blank
    // character is given, and a backslash makes the next character a literal whatever it is.
    static const QString kMarcas = QStringLiteral("AaNnXx9D0dHhBb#<>!");
    QString r;
    for (qsizetype i = 0; i < mascara.size() && mascara[i] != QLatin1Char(';'); ++i) {
        if (mascara[i] == QLatin1Char('\\') && i + 1 < mascara.size())
            r += mascara[++i];
        else if (!kMarcas.contains(mascara[i]))
            r += mascara[i];
    }
    return r;
}

// Lines of a text wrapped to `ancho`, each drawn whole in its own line of `r`.
void DibujaLineas(QPainter& p, const QRect& r, Qt::Alignment a, const QStringList& lineas)
{
    // The lines are placed vertically as one block and then aligned one by one horizontally.
    // QRect::bottom() is the last pixel inside the rectangle, hence the + 1 when the block rests
    // on the bottom.
    const int alto = p.fontMetrics().height();
    const int bloque = alto * static_cast<int>(lineas.size());
    int y = a & Qt::AlignTop      ? r.top()
            : a & Qt::AlignBottom ? r.bottom() + 1 - bloque
                                  : r.top() + (r.height() - bloque) / 2;
    const int horizontal = int(a & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextDontClip;
    for (const QString& linea : lineas) {
        p.drawText(QRect(r.left(), y, r.width(), alto), horizontal, linea);
        y += alto;
    }
}

}  // namespace

// Breaks a text into lines no wider than `ancho`, measured for `dispositivo`, so a text may break
// elsewhere on a printer than on the screen. A line end in the text breaks in any case. An empty
// text gives no lines, and a width of 0 or less turns wrapping off.
QStringList LineasAjustadas(const QString& texto, const QFont& fuente, int ancho, QPaintDevice* dispositivo)
{
    QStringList lineas;
    QString t = texto;
    t.remove(QLatin1Char('\r'));
    if (t.isEmpty())
        return lineas;
    const QFontMetrics medida(fuente, dispositivo);
    for (const QString& parrafo : t.split(QLatin1Char('\n'))) {
        if (ancho <= 0 || medida.horizontalAdvance(parrafo) <= ancho) {
            lineas << parrafo;
            continue;
        }
        QTextLayout capa(parrafo, fuente, dispositivo);
        QTextOption opcion;
        // A single word wider than the column is broken inside the word; wrapping at word
        // boundaries alone would let it run out of its cell.
        opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        capa.setTextOption(opcion);
        capa.beginLayout();
        for (QTextLine l = capa.createLine(); l.isValid(); l = capa.createLine()) {
            l.setLineWidth(ancho);
            // The blank where a line breaks is not part of either line.
            lineas << parrafo.mid(l.textStart(), l.textLength()).trimmed();
        }
        capa.endLayout();
    }
    return lineas;
}

// The data cells as Qt sees them: the fixed rows are drawn by the header, the fixed column by
// the vertical header.
class ModeloFlexGrid : public QAbstractTableModel {
public:
    explicit ModeloFlexGrid(CVSFlexGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

    int rowCount(const QModelIndex& padre = {}) const override
    {
        // A table has no child rows, so a valid parent gives 0. The max keeps the count from going
        // negative while the grid holds fewer rows than are fixed.
        return padre.isValid() ? 0 : std::max(0, m_grid->GetRows() - m_grid->m_fijasFila);
    }
    int columnCount(const QModelIndex& padre = {}) const override
    {
        return padre.isValid() ? 0 : std::max(0, m_grid->GetCols() - m_grid->m_fijasColumna);
    }

    QVariant data(const QModelIndex& i, int rol) const override
    {
        if (!i.isValid())
            return {};
        // Qt counts from the first data cell: with one fixed row and one fixed column, index (0,
        // 0) is cell (1, 1) of the grid.
        const int fila = i.row() + m_grid->m_fijasFila;
        const int columna = i.column() + m_grid->m_fijasColumna;
        const CVSFlexGrid::Celda* c = m_grid->celda(fila, columna);
        if (!c)
            return {};
        const bool casilla = m_grid->m_columnas[columna].tipoDato == CVSFlexGrid::TIPO_CASILLA;
        switch (rol) {
            case Qt::DisplayRole:
                // A checkbox column is shown through CheckStateRole alone; otherwise its stored
                // "0" or "1" would stand beside the box.
                return casilla ? QVariant() : QVariant(m_grid->TextoMostrado(fila, columna));
            case Qt::CheckStateRole:
                if (!casilla)
                    return {};
                return c->texto.empty() || c->texto == "0" ? Qt::Unchecked : Qt::Checked;
            case Qt::ForegroundRole:
                // An empty QVariant leaves the choice to the view, so a cell without a colour of
                // its own follows the palette.
                return c->colorTexto.isValid() ? QVariant(c->colorTexto) : QVariant();
            case Qt::BackgroundRole:
                return c->colorFondo.isValid() ? QVariant(c->colorFondo) : QVariant();
            case Qt::FontRole:
                if (c->resaltada) {
                    QFont f = m_grid->font();
                    f.setBold(true);
                    return f;
                }
                return {};
            case Qt::TextAlignmentRole:
                return QVariant::fromValue(m_grid->alineacionDe(fila, columna));
            case Qt::DecorationRole:
                return c->imagen >= 0 ? QVariant(Recursos().Icono(c->imagen)) : QVariant();
            default:
                return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        // Neither editable nor user-checkable: edits and toggles go through the grid's own editor
        // and events, not through Qt's delegate.
        return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    void reinicia()
    {
        beginResetModel();
        endResetModel();
    }
    // SetRows calls this twice around its change of m_filas, since Qt wants the begin call before
    // the rows change and the end call after. The end call ignores the bounds, which is why zeros
    // are passed there. quitadas works the same way.
    void insertadas(int desde, int hasta, bool empieza)
    {
        if (empieza)
            beginInsertRows({}, desde, hasta);
        else
            endInsertRows();
    }
    void quitadas(int desde, int hasta, bool empieza)
    {
        if (empieza)
            beginRemoveRows({}, desde, hasta);
        else
            endRemoveRows();
    }
    void cambiadas(const QModelIndex& a, const QModelIndex& b) { emit dataChanged(a, b); }

private:
    CVSFlexGrid* m_grid;
};

// The fixed rows over the columns (horizontal), or the fixed column beside the rows (vertical).
class CabeceraFlexGrid : public QHeaderView {
public:
    CabeceraFlexGrid(Qt::Orientation o, CVSFlexGrid* grid) : QHeaderView(o, grid), m_grid(grid)
    {
        setSectionsClickable(false);
        setHighlightSections(false);
    }

    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        if (orientation() == Qt::Horizontal) {
            // The horizontal header is as high as all the fixed rows together. The vertical one is
            // as wide as column 0, the only column that can be fixed, and has no width without it.
            int alto = 0;
            for (int r = 0; r < m_grid->m_fijasFila; ++r)
                alto += m_grid->AltoFilaFija(r);
            s.setHeight(alto);
        } else {
            s.setWidth(m_grid->m_fijasColumna > 0 && !m_grid->m_columnas.empty() ? m_grid->m_columnas[0].ancho : 0);
        }
        return s;
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // The vertical header lets Qt paint row by row through paintSection. The horizontal one
        // paints itself, because QHeaderView knows a single row of sections, while here there may
        // be several fixed rows with titles that run across sections.
        if (orientation() == Qt::Vertical) {
            QHeaderView::paintEvent(e);
            return;
        }
        QPainter p(viewport());
        int y = 0;
        for (int r = 0; r < m_grid->m_fijasFila; ++r) {
            const int alto = m_grid->AltoFilaFija(r);
            for (const CVSFlexGrid::Tramo& t : m_grid->tramosFila(r)) {
                // The position comes from the section and so follows horizontal scrolling; the
                // width comes from the span, so that a merged title covers all its columns.
                const int logica = t.desde - m_grid->m_fijasColumna;
                const QRect celda(sectionViewportPosition(logica), y, t.ancho, alto);
                dibujaCelda(p, celda, m_grid->celda(r, t.desde), r, t.desde);
            }
            y += alto;
        }
    }

    void paintSection(QPainter* p, const QRect& rect, int logica) const override
    {
        const int fila = logica + m_grid->m_fijasFila;
        dibujaCelda(*p, rect, m_grid->celda(fila, 0), fila, 0);
    }

private:
    void dibujaCelda(QPainter& p, const QRect& r, const CVSFlexGrid::Celda* c, int fila, int columna) const
    {
        p.save();
        // `c` is null for a row or column outside the grid; background and border are drawn even
        // then.
        p.fillRect(r, c && c->colorFondo.isValid() ? c->colorFondo : palette().color(QPalette::Button));
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(r.topRight(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.bottomRight());
        if (c) {
            if (c->imagen >= 0) {
                const QIcon icono = Recursos().Icono(c->imagen);
                // The image is a square of at most 16 pixels, smaller in a low row, and the text
                // is drawn over it.
                const int lado = std::min(r.height() - 2, 16);
                icono.paint(&p, QRect(r.center().x() - lado / 2, r.center().y() - lado / 2, lado, lado));
            }
            const QFont f = m_grid->fuenteCelda(c);
            p.setFont(f);
            p.setPen(c->colorTexto.isValid() ? c->colorTexto : palette().color(QPalette::ButtonText));
            const Qt::Alignment a = c->alineacion >= 0 ? AlineacionDeCodigo(c->alineacion) : Qt::AlignCenter;
            // The 6 taken from the width is the margin of 3 on both sides. AltoFilaFija measures
            // with the same 6; if the two differed, the row height would no longer match the lines
            // drawn.
            DibujaLineas(p, r.adjusted(3, 1, -3, -1), a, LineasAjustadas(Pantalla(c->texto), f, r.width() - 6));
        }
        (void)fila;
        (void)columna;
        p.restore();
    }

    CVSFlexGrid* m_grid;
};

// Cells as the model gives them, the current cell framed.
class DelegadoFlexGrid : public QStyledItemDelegate {
public:
    explicit DelegadoFlexGrid(CVSFlexGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& i) const override
    {
        QStyleOptionViewItem o = opcion;
        // Without this the style would add its own focus and selection marks. The frame below
        // depends on m_fila and m_columna, not on Qt's state.
        o.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected);
        QStyledItemDelegate::paint(p, o, i);
        const int fila = i.row() + m_grid->m_fijasFila, columna = i.column() + m_grid->m_fijasColumna;
        if (fila == m_grid->m_fila && columna == m_grid->m_columna) {
            p->save();
            p->setPen(QPen(m_grid->palette().color(QPalette::Highlight), 2));
            p->drawRect(opcion.rect.adjusted(1, 1, -1, -1));
            p->restore();
            // The current cell of a list column shows its drop button.
            const QRect boton = m_grid->BotonLista(fila, columna);
            // An open editor lies over the cell, and a combo box brings its own arrow, so the
            // button is left out then.
            if (!boton.isEmpty() && !m_grid->m_editor) {
                QStyleOptionButton b;
                b.rect = boton;
                b.state = QStyle::State_Enabled | QStyle::State_Raised;
                m_grid->style()->drawControl(QStyle::CE_PushButtonBevel, &b, p, m_grid);
                QStyleOption flecha;
                flecha.rect = boton.adjusted(3, 3, -3, -3);
                flecha.palette = m_grid->palette();
                flecha.state = QStyle::State_Enabled;
                m_grid->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &flecha, p, m_grid);
            }
        }
    }

private:
    CVSFlexGrid* m_grid;
};

CVSFlexGrid::CVSFlexGrid(QWidget* padre) : QTableView(padre), m_modelo(new ModeloFlexGrid(this))
{
    m_cabecera = new CabeceraFlexGrid(Qt::Horizontal, this);
    setHorizontalHeader(m_cabecera);
    setVerticalHeader(new CabeceraFlexGrid(Qt::Vertical, this));
    setModel(m_modelo);
    setItemDelegate(new DelegadoFlexGrid(this));
    // Qt's selection and edit triggers are off because the grid keeps its own current cell and
    // opens its own editor.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(true);
    setMouseTracking(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(AltoFila());
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setMinimumSectionSize(0);
    // This signal comes for the user's dragging and for resizeSection calls alike. Hiding a
    // section reports a width of 0, which must not be stored: aplicaColumnas and SetColHidden need
    // the old width to show the column again.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logica, int, int nuevo) {
        const size_t columna = static_cast<size_t>(logica + m_fijasColumna);
        if (columna < m_columnas.size() && nuevo > 0)
            m_columnas[columna].ancho = nuevo;
        colocaEditor();
        cabeceraCambiada();
    });
    SetCols(2);
    SetRows(2);
}

CVSFlexGrid::~CVSFlexGrid() = default;

int CVSFlexGrid::AltoFila() const { return fontMetrics().height() + 6; }

QFont CVSFlexGrid::fuenteCelda(const Celda* c) const
{
    QFont f = font();
    f.setBold(c && c->resaltada);
    return f;
}

std::vector<CVSFlexGrid::Tramo> CVSFlexGrid::tramosFila(int fila) const
{
    // Each span holds its first column, its last column and its total width in pixels. A hidden
    // column starts no span, but inside a merged title it is passed over without adding width, so
    // it does not split the title.
    std::vector<Tramo> tramos;
    if (fila < 0 || fila >= GetRows())
        return tramos;
    const bool combinada = GetMergeRow(fila);
    for (int c = m_fijasColumna; c < m_numColumnas; ++c) {
        if (m_columnas[c].oculta || m_columnas[c].ancho == 0)
            continue;
        Tramo t{c, c, m_columnas[c].ancho};
        // A merged row shows one text over the adjacent cells that hold it.
        while (combinada && t.hasta + 1 < m_numColumnas &&
               m_filas[fila].celdas[t.hasta + 1].texto == m_filas[fila].celdas[c].texto) {
            ++t.hasta;
            if (!m_columnas[t.hasta].oculta)
                t.ancho += m_columnas[t.hasta].ancho;
        }
        tramos.push_back(t);
        // The loop adds one more, so the next span starts after the last cell taken. In a merged
        // row with texts A, A, B in columns 1 to 3, the spans are 1-2 and 3-3.
        c = t.hasta;
    }
    return tramos;
}

int CVSFlexGrid::AltoFilaFija(int fila) const
{
    // A text wider than its cells goes on over more lines: the row grows, nothing is cut.
    int lineas = 1;
    // tramosFila gives nothing for a row outside the grid, so `c` cannot be null here. A row
    // without texts keeps the height of one line.
    for (const Tramo& t : tramosFila(fila)) {
        const Celda* c = celda(fila, t.desde);
        lineas =
            std::max(lineas, static_cast<int>(LineasAjustadas(Pantalla(c->texto), fuenteCelda(c), t.ancho - 6).size()));
    }
    return fontMetrics().height() * lineas + 6;
}

void CVSFlexGrid::cabeceraCambiada()
{
    if (!m_redibujo)
        return;
    // A new text or width may change how many lines a title takes. updateGeometry announces the
    // header's new size hint and updateGeometries makes the view lay itself out with it; a repaint
    // alone would keep the old height.
    m_cabecera->updateGeometry();
    updateGeometries();
    m_cabecera->viewport()->update();
}

CVSFlexGrid::Fila CVSFlexGrid::nuevaFila() const
{
    Fila f;
    f.celdas.resize(static_cast<size_t>(m_numColumnas));
    return f;
}

const CVSFlexGrid::Celda* CVSFlexGrid::celda(int fila, int columna) const
{
    // Null outside the grid serves the callers as their range check. The pointer must not be kept,
    // since adding or removing rows or columns may move the cells.
    if (fila < 0 || fila >= GetRows() || columna < 0 || columna >= m_numColumnas)
        return nullptr;
    return &m_filas[fila].celdas[columna];
}

CVSFlexGrid::Celda* CVSFlexGrid::celda(int fila, int columna)
{
    // The cell belongs to this object, which is not const here, so the cast is allowed and the
    // range check stays in one place.
    return const_cast<Celda*>(static_cast<const CVSFlexGrid*>(this)->celda(fila, columna));
}

QModelIndex CVSFlexGrid::indice(int fila, int columna) const
{
    // A fixed cell gives a negative row or column, for which the model returns an invalid index.
    return m_modelo->index(fila - m_fijasFila, columna - m_fijasColumna);
}

bool CVSFlexGrid::esDato(int fila, int columna) const
{
    return fila >= m_fijasFila && fila < GetRows() && columna >= m_fijasColumna && columna < m_numColumnas;
}

void CVSFlexGrid::cambiada(int fila, int columna)
{
    // With redraw off the change is only noted. Otherwise the part that draws the cell is told: a
    // header for a fixed cell, the model for a data cell.
    if (!m_redibujo) {
        m_datosPendientes = true;
        return;
    }
    if (fila < m_fijasFila)
        m_cabecera->viewport()->update();
    else if (columna < m_fijasColumna)
        verticalHeader()->viewport()->update();
    else
        m_modelo->cambiadas(indice(fila, columna), indice(fila, columna));
}

void CVSFlexGrid::filasCambiadas(int desde, int hasta)
{
    if (!m_redibujo) {
        m_datosPendientes = true;
        return;
    }
    if (desde < m_fijasFila)
        m_cabecera->viewport()->update();
    if (m_fijasColumna > 0)
        verticalHeader()->viewport()->update();
    // The model knows data rows only, so the range starts at the first of them and is dropped if
    // nothing remains. This also takes care of the -1 that SetRow passes when no row was current.
    desde = std::max(desde, m_fijasFila);
    if (desde <= hasta && m_numColumnas > m_fijasColumna)
        m_modelo->cambiadas(indice(desde, m_fijasColumna), indice(hasta, m_numColumnas - 1));
}

void CVSFlexGrid::estructuraCambiada()
{
    if (!m_redibujo) {
        m_estructuraPendiente = true;
        return;
    }
    // A reset makes Qt drop its current index, and the number of columns may have changed too.
    // Widths, hidden columns and the current cell are therefore set again after it.
    m_modelo->reinicia();
    aplicaColumnas();
    sincronizaActual();
}

void CVSFlexGrid::aplicaColumnas()
{
    for (int c = m_fijasColumna; c < m_numColumnas; ++c) {
        const int logica = c - m_fijasColumna;
        setColumnHidden(logica, m_columnas[c].oculta);
        // A hidden column keeps its width in m_columnas and gets it back when SetColHidden shows
        // it.
        if (!m_columnas[c].oculta)
            horizontalHeader()->resizeSection(logica, m_columnas[c].ancho);
    }
    verticalHeader()->setVisible(m_fijasColumna > 0);
    horizontalHeader()->setVisible(m_fijasFila > 0);
    verticalHeader()->updateGeometry();
    horizontalHeader()->updateGeometry();
    updateGeometries();
    m_cabecera->viewport()->update();
}

void CVSFlexGrid::SetRows(int filas)
{
    filas = std::max(filas, 0);
    const int antes = GetRows();
    if (filas == antes)
        return;
    // The text being edited is given up, since its cell is about to go.
    if (m_editor && m_filaEdicion >= filas)
        cierraEditor();
    // Qt can be told of single rows only when they are data rows, so both counts must cover the
    // fixed rows; otherwise the structure is reset as a whole. Going from 5 to 8 rows with 1 fixed
    // announces model rows 4 to 6.
    const bool porModelo = m_redibujo && antes >= m_fijasFila && filas >= m_fijasFila;
    if (filas > antes) {
        if (porModelo)
            m_modelo->insertadas(antes - m_fijasFila, filas - m_fijasFila - 1, true);
        m_filas.resize(static_cast<size_t>(filas), nuevaFila());
        if (porModelo)
            m_modelo->insertadas(0, 0, false);
    } else {
        if (porModelo)
            m_modelo->quitadas(filas - m_fijasFila, antes - m_fijasFila - 1, true);
        m_filas.resize(static_cast<size_t>(filas));
        if (porModelo)
            m_modelo->quitadas(0, 0, false);
    }
    // A current row that is gone is replaced by the new last data row, or by -1 when only fixed
    // rows remain.
    if (m_fila >= filas)
        m_fila = filas > m_fijasFila ? filas - 1 : -1;
    if (!porModelo)
        estructuraCambiada();
}

void CVSFlexGrid::SetCols(int columnas)
{
    columnas = std::max(columnas, 0);
    if (m_editor)
        cierraEditor();
    m_numColumnas = columnas;
    m_columnas.resize(static_cast<size_t>(columnas));
    // Each row must hold exactly m_numColumnas cells, because celda checks a column against that
    // number and not against the row itself.
    for (Fila& f : m_filas)
        f.celdas.resize(static_cast<size_t>(columnas));
    if (m_columna >= columnas)
        m_columna = columnas > m_fijasColumna ? columnas - 1 : -1;
    estructuraCambiada();
}

void CVSFlexGrid::SetFixedRows(int filas)
{
    // Merge flags are cut or extended to the fixed rows, new ones starting as false, and missing
    // rows are added. A current row that has become a title gives way to the first data row, or to
    // -1 if there is none.
    m_fijasFila = std::max(filas, 0);
    m_combinadas.resize(static_cast<size_t>(m_fijasFila), false);
    if (GetRows() < m_fijasFila)
        m_filas.resize(static_cast<size_t>(m_fijasFila), nuevaFila());
    if (m_fila < m_fijasFila)
        m_fila = GetRows() > m_fijasFila ? m_fijasFila : -1;
    estructuraCambiada();
}

void CVSFlexGrid::SetFixedCols(int columnas)
{
    // The vertical header draws column 0 and no other, so more than one fixed column is not
    // possible.
    m_fijasColumna = std::clamp(columnas, 0, 1);
    if (m_columna < m_fijasColumna)
        m_columna = m_numColumnas > m_fijasColumna ? m_fijasColumna : -1;
    estructuraCambiada();
}

void CVSFlexGrid::SetRow(int fila)
{
    // Sets the current row from code: unlike MueveA it raises no events and does not end an open
    // edit. A row outside the grid is ignored.
    if (fila < 0 || fila >= GetRows() || fila == m_fila)
        return;
    const int antes = m_fila;
    m_fila = fila;
    filasCambiadas(std::min(antes, fila), std::max(antes, fila));
    sincronizaActual();
}

void CVSFlexGrid::SetCol(int columna)
{
    if (columna < 0 || columna >= m_numColumnas || columna == m_columna)
        return;
    m_columna = columna;
    if (m_fila >= 0)
        filasCambiadas(m_fila, m_fila);
    sincronizaActual();
}

void CVSFlexGrid::sincronizaActual()
{
    if (!m_redibujo || !selectionModel())
        return;
    // Marks the change as the grid's own, so that currentChanged does not answer it with another
    // correction. When the current cell is not a data cell, Qt's index is cleared.
    m_sincronizando = true;
    const QModelIndex i = esDato(m_fila, m_columna) ? indice(m_fila, m_columna) : QModelIndex();
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    m_sincronizando = false;
    viewport()->update();
}

void CVSFlexGrid::currentChanged(const QModelIndex& actual, const QModelIndex& anterior)
{
    // Qt may move its index by itself, for instance when the view takes the focus. The correction
    // waits for a zero timer because the selection model is still in the middle of its change
    // here.
    QTableView::currentChanged(actual, anterior);
    // The current cell is the grid's own; the view follows it.
    if (!m_sincronizando && actual.isValid() &&
        (actual.row() + m_fijasFila != m_fila || actual.column() + m_fijasColumna != m_columna))
        QTimer::singleShot(0, this, [this] { sincronizaActual(); });
}

void CVSFlexGrid::focusInEvent(QFocusEvent* e)
{
    // The base class may choose a first cell when it has no current index; the grid's own cell is
    // put back right after.
    QTableView::focusInEvent(e);
    sincronizaActual();
}

bool CVSFlexGrid::MueveA(int fila, int columna)
{
    // m_moviendo refuses a move that a handler asks for during this one, so the cells passed to
    // the events stay true until the end.
    if (!esDato(fila, columna) || m_moviendo)
        return false;
    if (fila == m_fila && columna == m_columna)
        return true;
    // An open edit has to be accepted first. If its validation refuses, neither the current cell
    // nor the editor changes.
    if (EstaEditando() && !TerminaEdicion(true))
        return false;
    m_moviendo = true;
    bool cancelar = false;
    const int filaAnterior = m_fila, columnaAnterior = m_columna;
    if (eventos.antesCambioCelda)
        eventos.antesCambioCelda(filaAnterior, columnaAnterior, fila, columna, cancelar);
    if (cancelar) {
        m_moviendo = false;
        return false;
    }
    // The handler may have removed rows.
    fila = std::min(fila, GetRows() - 1);
    // A move to row 5 of a grid that the handler has cut to 4 rows ends on row 3; if only fixed
    // rows are left, there is nowhere to go.
    if (fila < m_fijasFila) {
        m_moviendo = false;
        return false;
    }
    m_fila = fila;
    m_columna = columna;
    // The row left behind may be gone as well, so its number is held within the grid before it is
    // repainted.
    if (filaAnterior >= 0)
        filasCambiadas(std::min(filaAnterior, GetRows() - 1), std::min(filaAnterior, GetRows() - 1));
    filasCambiadas(fila, fila);
    sincronizaActual();
    ShowCell(m_fila, m_columna);
    // The view already shows the new cell when the handler runs. m_moviendo is still set, so a
    // MueveA call from the handler returns false.
    if (eventos.trasCambioCelda)
        eventos.trasCambioCelda(filaAnterior, columnaAnterior, m_fila, m_columna);
    m_moviendo = false;
    return true;
}

void CVSFlexGrid::SetRedraw(bool activo)
{
    if (activo == m_redibujo)
        return;
    // Calls do not nest: a single true ends the pause, however many times false was asked for. The
    // flag is set before the pending work, or the calls below would only note their changes again.
    m_redibujo = activo;
    if (!activo)
        return;
    // A structure change rebuilds the data cells too, so it settles both flags.
    if (m_estructuraPendiente) {
        m_estructuraPendiente = false;
        m_datosPendientes = false;
        estructuraCambiada();
    } else if (m_datosPendientes) {
        m_datosPendientes = false;
        filasCambiadas(0, GetRows() - 1);
        cabeceraCambiada();
    }
    sincronizaActual();
}

std::string CVSFlexGrid::GetFontName() const { return deQt(font().family()); }

double CVSFlexGrid::GetFontSize() const
{
    // A font sized in pixels has no point size and reports -1; QFontInfo then gives that of the
    // font really used.
    return font().pointSizeF() > 0 ? font().pointSizeF() : QFontInfo(font()).pointSizeF();
}

void CVSFlexGrid::SetColDisplay(int columna, int alineacion)
{
    if (columna < 0 || columna >= m_numColumnas)
        return;
    m_columnas[columna].alineacion = alineacion;
    filasCambiadas(0, GetRows() - 1);
}

void CVSFlexGrid::SetColWidth(int columna, int pixeles)
{
    if (columna < 0 || columna >= m_numColumnas)
        return;
    m_columnas[columna].ancho = std::max(pixeles, 0);
    // The fixed column gets its width through the vertical header's size hint, the others as
    // sections of the horizontal header. A hidden column only remembers the new width.
    if (columna < m_fijasColumna) {
        verticalHeader()->updateGeometry();
        updateGeometries();
    } else if (!m_columnas[columna].oculta) {
        horizontalHeader()->resizeSection(columna - m_fijasColumna, m_columnas[columna].ancho);
    }
}

int CVSFlexGrid::GetColWidth(int columna) const
{
    return columna >= 0 && columna < m_numColumnas ? m_columnas[columna].ancho : 0;
}

void CVSFlexGrid::SetColFormat(int columna, const std::string& formato)
{
    if (columna < 0 || columna >= m_numColumnas)
        return;
    // The stored texts stay as they are; the format changes what TextoMostrado makes of them.
    m_columnas[columna].formato = formato;
    filasCambiadas(m_fijasFila, GetRows() - 1);
}

std::string CVSFlexGrid::GetColFormat(int columna) const
{
    return columna >= 0 && columna < m_numColumnas ? m_columnas[columna].formato : std::string();
}

void CVSFlexGrid::SetColDataType(int columna, int tipo)
{
    if (columna >= 0 && columna < m_numColumnas) {
        m_columnas[columna].tipoDato = tipo;
        filasCambiadas(m_fijasFila, GetRows() - 1);
    }
}

void CVSFlexGrid::SetColEditMask(int columna, const std::string& mascara)
{
    if (columna >= 0 && columna < m_numColumnas)
        m_columnas[columna].mascara = mascara;
}

void CVSFlexGrid::SetColList(int columna, const std::string& lista)
{
    if (columna >= 0 && columna < m_numColumnas)
        m_columnas[columna].lista = lista;
}

std::string CVSFlexGrid::GetColList(int columna) const
{
    return columna >= 0 && columna < m_numColumnas ? m_columnas[columna].lista : std::string();
}

void CVSFlexGrid::SetColHidden(int columna, bool oculta)
{
    if (columna < 0 || columna >= m_numColumnas)
        return;
    m_columnas[columna].oculta = oculta;
    if (columna >= m_fijasColumna) {
        setColumnHidden(columna - m_fijasColumna, oculta);
        // The stored width is used, so one set by SetColWidth while the column was hidden takes
        // effect now.
        if (!oculta)
            horizontalHeader()->resizeSection(columna - m_fijasColumna, m_columnas[columna].ancho);
    }
}

bool CVSFlexGrid::GetColHidden(int columna) const
{
    return columna >= 0 && columna < m_numColumnas && m_columnas[columna].oculta;
}

void CVSFlexGrid::SetColTabStop(int columna, bool parada)
{
    if (columna >= 0 && columna < m_numColumnas)
        m_columnas[columna].parada = parada;
}

void CVSFlexGrid::SetMergeRow(int fila, bool combinada)
{
    if (fila < 0)
        return;
    // A flag may be set before its row is fixed, so the list grows as needed. A later SetFixedRows
    // drops the flags beyond its own count.
    if (fila >= static_cast<int>(m_combinadas.size()))
        m_combinadas.resize(static_cast<size_t>(fila) + 1, false);
    m_combinadas[fila] = combinada;
    m_cabecera->viewport()->update();
}

bool CVSFlexGrid::GetMergeRow(int fila) const
{
    return fila >= 0 && fila < static_cast<int>(m_combinadas.size()) && m_combinadas[fila];
}

std::optional<int64_t> CVSFlexGrid::GetRowBookmark(int fila) const
{
    // The mark is part of the row and stays with it when RemoveRow shifts the others. A row
    // outside the grid reads like one without a mark.
    return fila >= 0 && fila < GetRows() ? m_filas[fila].marca : std::nullopt;
}

void CVSFlexGrid::SetRowBookmark(int fila, std::optional<int64_t> marca)
{
    if (fila >= 0 && fila < GetRows())
        m_filas[fila].marca = marca;
}

int CVSFlexGrid::GetRowState(int fila) const { return fila >= 0 && fila < GetRows() ? m_filas[fila].estado : 0; }

void CVSFlexGrid::SetRowState(int fila, int estado)
{
    if (fila >= 0 && fila < GetRows())
        m_filas[fila].estado = estado;
}

void CVSFlexGrid::RemoveRow(int fila)
{
    if (fila < m_fijasFila || fila >= GetRows())
        return;
    // The editor closes without saving, whatever row it is on: after the removal m_filaEdicion
    // could name another row.
    if (m_editor)
        cierraEditor();
    const bool porModelo = m_redibujo;
    if (porModelo)
        m_modelo->quitadas(fila - m_fijasFila, fila - m_fijasFila, true);
    m_filas.erase(m_filas.begin() + fila);
    if (porModelo)
        m_modelo->quitadas(0, 0, false);
    else
        m_estructuraPendiente = true;
    // The current cell follows its row: with row 5 current, removing row 3 makes it 4. When the
    // current row itself goes, the number stays and so names the row that came after it, unless it
    // was the last; then the one before takes over.
    if (m_fila > fila || m_fila >= GetRows())
        m_fila = GetRows() > m_fijasFila ? std::max(m_fila - 1, m_fijasFila) : -1;
    sincronizaActual();
}

std::string CVSFlexGrid::GetCellText(int fila, int columna) const
{
    const Celda* c = celda(fila, columna);
    return c ? c->texto : std::string();
}

void CVSFlexGrid::SetCellText(int fila, int columna, const std::string& texto)
{
    Celda* c = celda(fila, columna);
    if (!c || c->texto == texto)
        return;
    c->texto = texto;
    // A new title may take more or fewer lines, so the header is laid out again and not just
    // repainted.
    if (fila < m_fijasFila)
        cabeceraCambiada();
    cambiada(fila, columna);
}

QString CVSFlexGrid::TextoMostrado(int fila, int columna) const
{
    const Celda* c = celda(fila, columna);
    if (!c)
        return {};
    return Formatea(c->texto, m_columnas[columna].formato);
}

Qt::Alignment CVSFlexGrid::alineacionDe(int fila, int columna) const
{
    const Celda* c = celda(fila, columna);
    // The cell's own code comes before the column's. When the result is unset or GENERAL, numbers
    // go to the right and other texts to the left; an empty cell counts as text.
    int codigo = c && c->alineacion >= 0 ? c->alineacion : m_columnas[columna].alineacion;
    if (codigo < 0 || codigo == GENERAL) {
        double v = 0;
        codigo = c && LeeNumero(c->texto, v) ? DERECHA : IZQUIERDA;
    }
    return AlineacionDeCodigo(codigo);
}

void CVSFlexGrid::SetCellSetting(int ajuste, int fila1, int columna1, int fila2, int columna2, const QVariant& valor)
{
    // The corners may come in either order and lie outside the grid: rows 5 to -1 become rows 0 to
    // 5. Fixed cells inside the block are set as well.
    if (fila2 < fila1)
        std::swap(fila1, fila2);
    if (columna2 < columna1)
        std::swap(columna1, columna2);
    fila1 = std::max(fila1, 0);
    columna1 = std::max(columna1, 0);
    fila2 = std::min(fila2, GetRows() - 1);
    columna2 = std::min(columna2, m_numColumnas - 1);
    if (fila1 > fila2 || columna1 > columna2)
        return;
    for (int f = fila1; f <= fila2; ++f) {
        for (int c = columna1; c <= columna2; ++c) {
            Celda& x = m_filas[f].celdas[c];
            switch (ajuste) {
                case TEXTO:
                    // The text is expected as a QByteArray of cp1252 bytes; a QString in the
                    // variant would be turned into UTF-8 here.
                    x.texto = valor.toByteArray().toStdString();
                    break;
                case ALINEACION:
                    x.alineacion = valor.toInt();
                    break;
                case IMAGEN:
                    x.imagen = valor.isValid() ? valor.toInt() : -1;
                    break;
                case COLOR_FONDO:
                    // A background of 0 takes the colour away, so the cell goes back to the
                    // default; a text colour of 0 is a real black.
                    x.colorFondo = valor.toInt() == 0 ? QColor() : ColorDeValor(valor.toInt());
                    break;
                case COLOR_TEXTO:
                    x.colorTexto = ColorDeValor(valor.toInt());
                    break;
                case RESALTADO:
                    x.resaltada = valor.toBool();
                    break;
                default:
                    break;
            }
        }
    }
    if (!m_redibujo) {
        m_datosPendientes = true;
        return;
    }
    if (fila1 < m_fijasFila)
        cabeceraCambiada();
    filasCambiadas(fila1, fila2);
}

QVariant CVSFlexGrid::GetCellSetting(int ajuste, int fila, int columna) const
{
    const Celda* c = celda(fila, columna);
    if (!c)
        return {};
    switch (ajuste) {
        case TEXTO:
            // The bytes are the stored cp1252 text, in the form that SetCellSetting takes.
            return QByteArray::fromStdString(c->texto);
        case ALINEACION:
            return c->alineacion;
        case IMAGEN:
            return c->imagen;
        case COLOR_FONDO:
            return ValorDeColor(c->colorFondo);
        case COLOR_TEXTO:
            return ValorDeColor(c->colorTexto);
        case RESALTADO:
            return c->resaltada;
        default:
            return {};
    }
}

bool CVSFlexGrid::IsRowVisible(int fila) const
{
    // Fixed rows do not scroll away and count as visible. A data row counts only when it fits
    // whole in the viewport, so one cut by the lower edge does not.
    if (fila < m_fijasFila || fila >= GetRows())
        return fila >= 0 && fila < m_fijasFila;
    const int y = rowViewportPosition(fila - m_fijasFila);
    return y >= 0 && y + rowHeight(fila - m_fijasFila) <= viewport()->height();
}

void CVSFlexGrid::ShowCell(int fila, int columna)
{
    // A fixed column is replaced by the first data column, because the model has no index for it.
    // With redraw off nothing scrolls.
    if (m_redibujo && esDato(fila, std::max(columna, m_fijasColumna)))
        scrollTo(indice(fila, std::max(columna, m_fijasColumna)));
}

void CVSFlexGrid::Refresh()
{
    viewport()->update();
    m_cabecera->viewport()->update();
    verticalHeader()->viewport()->update();
}

// Editing

std::string CVSFlexGrid::GetEditText() const
{
    // A checkbox edit has no widget. Its pending value is kept here, so that a validation handler
    // can read and replace it like any typed text.
    if (m_editandoCasilla)
        return m_textoCasilla;
    if (!m_linea)
        return {};
    // A masked edit keeps its blanks ('_') in place.
    return cp1252::desdeUtf8(deQt(m_linea->inputMask().isEmpty() ? m_linea->text() : m_linea->displayText()));
}

void CVSFlexGrid::SetEditText(const std::string& texto)
{
    if (m_editandoCasilla) {
        m_textoCasilla = texto;
        return;
    }
    if (!m_linea)
        return;
    m_linea->setText(Pantalla(texto));
    // A blank masked text is typed from its first place.
    if (texto.find_first_not_of(" _/") == std::string::npos)
        m_linea->setCursorPosition(0);
}

int CVSFlexGrid::GetEditSelStart() const { return m_linea ? m_linea->cursorPosition() : 0; }

void CVSFlexGrid::SetEditMaxLength(int longitud)
{
    // While the opening events run there is no widget yet; the value is kept and abreEditor
    // applies it. A mask fixes the length by itself, so the limit is not used with one.
    m_maxEdicion = longitud;
    if (m_linea && longitud > 0 && m_linea->inputMask().isEmpty())
        m_linea->setMaxLength(longitud);
}

// Meant for the handlers of antesEdicion and inicioEdicion: abreEditor clears the list before them
// and reads it after them. It serves one edit and goes before the column's own list.
void CVSFlexGrid::SetEditList(const std::string& lista) { m_listaEdicion = lista; }

bool CVSFlexGrid::EditaCeldaActual(const QString& tecla)
{
    if (EstaEditando() || !esDato(m_fila, m_columna))
        return false;
    // A checkbox has no editor that stays open: its value turns over and the edit is put to its
    // end within this call, without using `tecla`.
    if (m_columnas[m_columna].tipoDato == TIPO_CASILLA)
        return editaCasilla();
    return abreEditor(tecla);
}

bool CVSFlexGrid::editaCasilla()
{
    bool cancelar = false;
    if (eventos.antesEdicion)
        eventos.antesEdicion(m_fila, m_columna, cancelar);
    if (!cancelar && eventos.inicioEdicion)
        eventos.inicioEdicion(m_fila, m_columna, cancelar);
    if (cancelar)
        return false;
    const std::string actual = GetCellText(m_fila, m_columna);
    m_editandoCasilla = true;
    m_filaEdicion = m_fila;
    m_columnaEdicion = m_columna;
    // Empty or "0" turns into "1", anything else into "0". The cell itself is written by
    // TerminaEdicion, after the same validation as for a typed text.
    m_textoCasilla.assign(1, actual.empty() || actual == "0" ? '1' : '0');
    return TerminaEdicion(true);
}

bool CVSFlexGrid::abreEditor(const QString& tecla)
{
    m_listaEdicion.clear();
    m_maxEdicion = 0;
    bool cancelar = false;
    if (eventos.antesEdicion)
        eventos.antesEdicion(m_fila, m_columna, cancelar);
    if (cancelar)
        return false;
    if (eventos.inicioEdicion)
        eventos.inicioEdicion(m_fila, m_columna, cancelar);
    // The handlers may have removed rows or changed the current cell, so it is checked again
    // before its column is read.
    if (cancelar || !esDato(m_fila, m_columna))
        return false;
    const Columna& col = m_columnas[m_columna];
    const auto items = ItemsDeLista(m_listaEdicion.empty() ? col.lista : m_listaEdicion);
    // An edit opened by a key starts from an empty text, so the key replaces the old contents;
    // without a key the editor shows the stored text, not the formatted one.
    const QString texto = tecla.isEmpty() ? Pantalla(GetCellText(m_fila, m_columna)) : QString();
    if (!items.empty()) {
        m_combo = new QComboBox(viewport());
        m_combo->setEditable(true);
        m_combo->setInsertPolicy(QComboBox::NoInsert);
        // Qt's completer would otherwise fill in the rest of a code while it is typed.
        m_combo->setCompleter(nullptr);
        auto* lista = new QStandardItemModel(static_cast<int>(items.size()), 2, m_combo);
        for (size_t i = 0; i < items.size(); ++i) {
            lista->setItem(static_cast<int>(i), 0, new QStandardItem(Pantalla(items[i].first)));
            lista->setItem(static_cast<int>(i), 1, new QStandardItem(Pantalla(items[i].second)));
        }
        // The tree view shows code and description side by side, while model column 0 lets only
        // the code reach the edit line.
        auto* vista = new QTreeView(m_combo);
        vista->setHeaderHidden(true);
        vista->setRootIsDecorated(false);
        vista->setItemsExpandable(false);
        m_combo->setView(vista);
        m_combo->setModel(lista);
        m_combo->setModelColumn(0);
        vista->resizeColumnToContents(0);
        vista->resizeColumnToContents(1);
        m_combo->view()->setMinimumWidth(vista->columnWidth(0) + vista->columnWidth(1) + 24);
        // With no item chosen, the cell's text goes in as free text, even when it is not in the
        // list.
        m_combo->setCurrentIndex(-1);
        m_linea = m_combo->lineEdit();
        m_editor = m_combo;
        m_combo->installEventFilter(this);
        m_combo->setEditText(texto);
    } else {
        m_linea = new QLineEdit(viewport());
        m_editor = m_linea;
        if (!col.mascara.empty())
            m_linea->setInputMask(MascaraQt(col.mascara));
        // The text comes after the mask, so that it is fitted into the mask's places.
        m_linea->setText(texto);
    }
    m_linea->setFrame(false);
    // What comes in from outside comes by the paste, through the checks of typing.
    m_linea->setAcceptDrops(false);
    if (m_maxEdicion > 0 && col.mascara.empty())
        m_linea->setMaxLength(m_maxEdicion);
    m_linea->installEventFilter(this);
    m_filaEdicion = m_fila;
    m_columnaEdicion = m_columna;
    colocaEditor();
    m_editor->show();
    m_linea->setFocus(Qt::OtherFocusReason);
    if (tecla.isEmpty()) {
        m_linea->end(false);
    } else {
        // The opening key passes the same checks as the keys that follow it. m_linea is tested at
        // each character because a handler may end the edit.
        m_linea->setCursorPosition(0);
        for (QChar ch : tecla) {
            QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            if (m_linea && !filtraTecla(&e))
                m_linea->insert(QString(ch));
        }
    }
    return true;
}

void CVSFlexGrid::colocaEditor()
{
    // Puts the open editor over its cell again after a scroll, a resize or a new column width. A
    // combo box may need more height than the row and then hangs over the next one.
    if (!m_editor || !esDato(m_filaEdicion, m_columnaEdicion))
        return;
    QRect r = visualRect(indice(m_filaEdicion, m_columnaEdicion));
    if (m_combo)
        r.setHeight(std::max(r.height(), m_combo->sizeHint().height()));
    m_editor->setGeometry(r);
}

void CVSFlexGrid::cierraEditor()
{
    // Ends the edit without storing anything; TerminaEdicion reads the text before it calls this.
    m_editandoCasilla = false;
    if (!m_editor)
        return;
    QWidget* editor = m_editor;
    const bool tenia = editor->isAncestorOf(QApplication::focusWidget()) || editor->hasFocus();
    // The filters go and the pointers are cleared before the focus moves. Otherwise the editor's
    // own FocusOut would ask for the end of an edit that is already ending.
    if (m_linea)
        m_linea->removeEventFilter(this);
    editor->removeEventFilter(this);
    m_editor = nullptr;
    m_linea = nullptr;
    m_combo = nullptr;
    // The focus comes back first: a focused widget that hides passes it on as a Tab would.
    if (tenia)
        setFocus(Qt::OtherFocusReason);
    editor->hide();
    // This may run inside an event of the editor itself, such as its Tab key, so the widget is
    // deleted only once control is back in the event loop.
    editor->deleteLater();
    viewport()->update();
}

bool CVSFlexGrid::TerminaEdicion(bool aceptar)
{
    // True tells the caller that no edit holds it back, so it may move on; that includes a
    // cancelled edit and the case where none was open.
    if (!EstaEditando())
        return true;
    if (!aceptar) {
        cierraEditor();
        return true;
    }
    // A validation handler may show a message, which moves the focus and could ask for the end of
    // the edit again; this stops the second round.
    if (m_validando)
        return false;
    const int fila = m_filaEdicion, columna = m_columnaEdicion;
    bool cancelar = false;
    m_validando = true;
    if (eventos.validaEdicion)
        eventos.validaEdicion(fila, columna, cancelar);
    m_validando = false;
    // The handler may have ended the edit itself, for example by removing the row, and then there
    // is no text left to store.
    if (!EstaEditando())
        return true;
    if (cancelar) {
        // After a refusal the editor stays open with its text selected, ready to be typed over.
        if (m_linea) {
            m_linea->setFocus(Qt::OtherFocusReason);
            m_linea->selectAll();
        }
        return false;
    }
    // The text is read first because cierraEditor drops the line. The cell is written next, and
    // trasEdicion comes last, when the new text can be read from the cell.
    const std::string texto = GetEditText();
    cierraEditor();
    SetCellText(fila, columna, texto);
    if (eventos.trasEdicion)
        eventos.trasEdicion(fila, columna);
    return true;
}

bool CVSFlexGrid::filtraTecla(QKeyEvent* e)
{
    // The event gets Enter as 13, backspace as 8 and a character as its cp1252 byte. The value
    // stays -1 for keys it is not asked about, such as arrows or Ctrl combinations. A return of
    // true means that the key is used up.
    int tecla = -1;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        tecla = 13;
    } else if (e->key() == Qt::Key_Backspace) {
        tecla = 8;
    } else if (!e->text().isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
               e->text().at(0).isPrint()) {
        const int byte = cp1252::byteDe(e->text().at(0).unicode());
        // What the Windows code page cannot hold cannot be stored either.
        if (byte < 0)
            return true;
        tecla = byte;
    }
    if (tecla < 0)
        return false;
    const int tecleada = tecla;
    // The handler may change the code: 0 swallows the key, the same value leaves it to the editor,
    // and another one is typed in its place. A handler that turns '.' into ',' makes the comma
    // appear.
    if (eventos.teclaEdicion)
        eventos.teclaEdicion(m_filaEdicion, m_columnaEdicion, tecla);
    if (tecla == 0)
        return true;
    if (tecla == tecleada)
        return false;
    // A replacement below 32 is a control code, so nothing is inserted, but the key is still used
    // up.
    if (tecla >= 32 && m_linea)
        m_linea->insert(
            QString(QChar(static_cast<char16_t>(cp1252::puntoDeCodigo(static_cast<unsigned char>(tecla))))));
    return true;
}

bool CVSFlexGrid::pega(QString texto)
{
    if (!m_linea || m_columnaEdicion < m_fijasColumna || m_columnaEdicion >= m_numColumnas)
        return false;
    // A cell copied from a sheet comes with its line end.
    texto = texto.trimmed();
    // Nothing to paste counts as done, without a call to pegadoRechazado.
    if (texto.isEmpty())
        return true;
    bool valido =
        !texto.contains(QLatin1Char('\t')) && !texto.contains(QLatin1Char('\n')) && !texto.contains(QLatin1Char('\r'));
    // A tab or a line end inside the text means several cells or lines, and such a paste is
    // refused whole. A number is first brought to the form in which it would be typed, as its
    // thousands dots are only display.
    if (valido) {
        texto = SinFormato(texto, m_columnas[m_columnaEdicion].formato);
        valido = m_linea->inputMask().isEmpty() ? tecleaPegado(texto) : enmascaraPegado(texto);
    }
    if (!valido && eventos.pegadoRechazado) {
        eventos.pegadoRechazado(m_filaEdicion, m_columnaEdicion);
        // The handler may show a message or end the edit, so the focus goes back only if the line
        // still exists.
        if (m_linea)
            m_linea->setFocus(Qt::OtherFocusReason);
    }
    return valido;
}

bool CVSFlexGrid::tecleaPegado(const QString& texto)
{
    // Text, cursor and selection are remembered because a paste goes in whole or not at all.
    const QString antes = m_linea->text();
    const int cursor = m_linea->cursorPosition();
    const int inicioSeleccion = m_linea->selectionStart();
    const int largoSeleccion = static_cast<int>(m_linea->selectedText().size());
    bool entero = true;
    for (QChar ch : texto) {
        // A key counts as taken when the text, the cursor or the selection changes. The selection
        // matters when a letter replaces itself: with "a" selected and the cursor behind it,
        // typing "a" changes nothing else.
        const QString texto0 = m_linea->text();
        const int cursor0 = m_linea->cursorPosition();
        const bool seleccion0 = m_linea->hasSelectedText();
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        if (!filtraTecla(&tecla) && m_linea)
            m_linea->insert(QString(ch));
        // A key refused, or no room left for it.
        if (!m_linea || (m_linea->text() == texto0 && m_linea->cursorPosition() == cursor0 &&
                         m_linea->hasSelectedText() == seleccion0)) {
            entero = false;
            break;
        }
    }
    if (!entero && m_linea) {
        m_linea->setText(antes);
        if (largoSeleccion > 0)
            m_linea->setSelection(inicioSeleccion, largoSeleccion);
        else
            m_linea->setCursorPosition(cursor);
    }
    return entero;
}

bool CVSFlexGrid::enmascaraPegado(const QString& texto)
{
    // A masked cell (a date) takes the text whole, as typed from its first place; every
    // character but the mask's own separators must find its place.
    const QString mascara = m_linea->inputMask();
    const QString separadores = SeparadoresMascara(mascara);
    const QString relleno = mascara.section(QLatin1Char(';'), 1);
    const QChar blanco = relleno.isEmpty() ? QLatin1Char(' ') : relleno.at(0);
    // A scratch line with the same mask takes the text first, so that a refused paste leaves the
    // real editor untouched.
    QLineEdit prueba;
    prueba.setInputMask(mascara);
    prueba.setText(texto);
    auto tecleado = [&](const QString& t, bool sinBlancos) {
        QString r;
        for (QChar c : t)
            if (!separadores.contains(c) && !(sinBlancos && c == blanco))
                r += c;
        return r;
    };
    // Compares what was pasted with what the mask kept. For "00/00/0000;_", "31/12/2020" leaves
    // 31122020 on both sides and fits; "31-12-2020" keeps its dashes on the left side only and is
    // refused. Blanks are dropped only from the shown text, so a pasted '_' is refused too.
    if (tecleado(texto, false) != tecleado(prueba.displayText(), true))
        return false;
    m_linea->setText(texto);
    m_linea->end(false);
    return true;
}

namespace {
bool esCtrlV(const QKeyEvent* k)
{
    return k->key() == Qt::Key_V && (k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}
}  // namespace

bool CVSFlexGrid::eventFilter(QObject* objeto, QEvent* e)
{
    if (!m_editor || (objeto != m_linea && objeto != m_combo))
        return QTableView::eventFilter(objeto, e);
    // Every way of pasting goes through the checks of typing.
    if (e->type() == QEvent::ContextMenu && objeto == m_linea) {
        // The menu is the editor's child: it goes with the editor if the edit ends meanwhile.
        QPointer<QMenu> menu = m_linea->createStandardContextMenu();
        for (QAction* a : menu->actions())
            if (a->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste")) {
                // Qt's own paste is cut off from the entry before pega takes its place; otherwise
                // the text would also go in unchecked.
                a->disconnect();
                AlElegir(a, this, [this] { pega(QGuiApplication::clipboard()->text()); });
            }
        menu->exec(static_cast<QContextMenuEvent*>(e)->globalPos());
        delete menu;
        return true;
    }
    if (e->type() == QEvent::MouseButtonRelease && objeto == m_linea &&
        static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton) {
        // Only systems with a separate mouse selection paste with the middle button; elsewhere the
        // click is just swallowed.
        if (QGuiApplication::clipboard()->supportsSelection())
            pega(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
    }
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste)) {
        // Ctrl+V is the window's unhandled shortcut: it does nothing. Shift+Insert is the editor's paste.
        if (!esCtrlV(static_cast<QKeyEvent*>(e)))
            pega(QGuiApplication::clipboard()->text());
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool listaAbierta = ListaAbierta();
        switch (k->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                // The move happens only once the edit is accepted. The key is used up either way,
                // so Qt does not pass the focus to another widget.
                if (TerminaEdicion(true))
                    mueveTabulando(k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
                return true;
            case Qt::Key_Escape:
                // An open list needs Escape and Enter for itself, to close or to take an item.
                if (listaAbierta)
                    return false;
                TerminaEdicion(false);
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (listaAbierta)
                    return false;
                // Enter is first offered to teclaEdicion as 13; a handler that sets it to 0 keeps
                // the edit open.
                if (filtraTecla(k))
                    return true;
                if (TerminaEdicion(true))
                    mueveTabulando(true);
                return true;
            case Qt::Key_Up:
            case Qt::Key_Down:
                // In a combo box the arrows choose an item; in a plain line they accept the edit
                // and change the row.
                if (m_combo)
                    return false;
                if (TerminaEdicion(true))
                    MueveA(m_fila + (k->key() == Qt::Key_Up ? -1 : 1), m_columna);
                return true;
            default:
                return filtraTecla(k);
        }
    }
    if (e->type() == QEvent::FocusOut) {
        // A popup menu or another window takes the focus only for a while, so the edit stays open.
        const auto razon = static_cast<QFocusEvent*>(e)->reason();
        if (razon == Qt::PopupFocusReason || razon == Qt::ActiveWindowFocusReason || m_validando)
            return false;
        // Focus gone elsewhere: the edit is accepted once the focus has settled. The editor's
        // own drop-down list is a window of its own, yet part of the edit.
        QTimer::singleShot(0, this, [this] {
            // By now the edit may have ended or the focus may be back, so everything is tested
            // again.
            QWidget* foco = QApplication::focusWidget();
            if (m_editor && foco != m_editor && !m_editor->isAncestorOf(foco) && !ListaAbierta() && !m_validando)
                TerminaEdicion(true);
        });
    }
    return false;
}

// Navigation

int CVSFlexGrid::siguienteColumna(int columna, bool adelante, bool soloParadas) const
{
    // Finds the nearest visible column on one side, or -1. Starting one place outside the data
    // columns finds the first or the last of them, which is how Home, End and the change of row
    // use it.
    for (int c = columna + (adelante ? 1 : -1); c >= m_fijasColumna && c < m_numColumnas; c += adelante ? 1 : -1)
        if (!m_columnas[c].oculta && (!soloParadas || m_columnas[c].parada))
            return c;
    return -1;
}

bool CVSFlexGrid::mueveTabulando(bool adelante)
{
    int c = siguienteColumna(m_columna, adelante, true);
    int f = m_fila;
    // After the last tab stop the move goes on to the first one of the next row, and backwards to
    // the last one of the row before. At the ends of the grid the cell stays and false comes back.
    if (c < 0) {
        f += adelante ? 1 : -1;
        c = siguienteColumna(adelante ? m_fijasColumna - 1 : m_numColumnas, adelante, true);
    }
    if (c < 0 || f < m_fijasFila || f >= GetRows())
        return false;
    return MueveA(f, c);
}

bool CVSFlexGrid::teclaNavegacion(QKeyEvent* e)
{
    // A page is one row less than fits, so that one row stays in view: 240 pixels with rows of 24
    // give 9. The outer max makes even a very low grid move by one row.
    const int pagina = std::max(1, viewport()->height() / std::max(1, AltoFila()) - 1);
    const bool control = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
        case Qt::Key_Up:
            // MueveA refuses a row outside the data, and the key still counts as used, so an arrow
            // at the edge does not leave the grid.
            MueveA(m_fila - 1, m_columna);
            return true;
        case Qt::Key_Down:
            MueveA(m_fila + 1, m_columna);
            return true;
        case Qt::Key_Left:
            if (int c = siguienteColumna(m_columna, false, false); c >= 0)
                MueveA(m_fila, c);
            return true;
        case Qt::Key_Right:
            if (int c = siguienteColumna(m_columna, true, false); c >= 0)
                MueveA(m_fila, c);
            return true;
        case Qt::Key_PageUp:
            MueveA(std::max(m_fijasFila, m_fila - pagina), m_columna);
            return true;
        case Qt::Key_PageDown:
            MueveA(std::min(GetRows() - 1, m_fila + pagina), m_columna);
            return true;
        case Qt::Key_Home:
            if (control)
                MueveA(m_fijasFila, m_columna);
            else if (int c = siguienteColumna(m_fijasColumna - 1, true, false); c >= 0)
                MueveA(m_fila, c);
            return true;
        case Qt::Key_End:
            if (control)
                MueveA(GetRows() - 1, m_columna);
            else if (int c = siguienteColumna(m_numColumnas, false, false); c >= 0)
                MueveA(m_fila, c);
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            mueveTabulando(e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier));
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            mueveTabulando(true);
            return true;
        default:
            return false;
    }
}

bool CVSFlexGrid::ListaAbierta() const
{
    if (!m_combo)
        return false;
    const QWidget* lista = m_combo->view();
    const QWidget* foco = QApplication::focusWidget();
    // The list is a window of its own, so the focus is compared by window and not by parent.
    return lista->isVisible() || (foco && foco->window() == lista->window());
}

bool CVSFlexGrid::TieneLista(int columna) const
{
    // Looks only at the column's own list; one given by SetEditList for a single edit brings no
    // button.
    return columna >= m_fijasColumna && columna < m_numColumnas && !m_columnas[columna].lista.empty() &&
           m_columnas[columna].tipoDato != TIPO_CASILLA;
}

QRect CVSFlexGrid::BotonLista(int fila, int columna) const
{
    if (!esDato(fila, columna) || !TieneLista(columna))
        return {};
    const QRect celdaVista = visualRect(indice(fila, columna));
    // As wide as a scroll bar, but at most half the cell, so a narrow column still shows some
    // text. right() is the last pixel inside: in a cell from x = 100 to 159, a button of 16 starts
    // at 144.
    const int ancho = std::min(celdaVista.width() / 2, style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    return QRect(celdaVista.right() - ancho + 1, celdaVista.top(), ancho, celdaVista.height());
}

bool CVSFlexGrid::AbreLista()
{
    // Opens the editor first if none is open. The result is false when the column has no list,
    // when an event refuses the edit, or when the open editor is a plain line.
    if (!EstaEditando() && (!TieneLista(m_columna) || !EditaCeldaActual()))
        return false;
    if (!m_combo)
        return false;
    m_combo->showPopup();
    return true;
}

void CVSFlexGrid::keyPressEvent(QKeyEvent* e)
{
    if (m_editor) {
        // Keys sent to the grid while its editor is open go to the editor; what the editor leaves
        // comes back here as its parent and goes on up.
        if (m_reenviando) {
            e->ignore();
            return;
        }
        QKeyEvent copia(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(), e->count());
        // Handling the key may end the edit, and the QPointer turns null if the widget is deleted
        // meanwhile.
        QPointer<QWidget> destino = m_linea ? static_cast<QWidget*>(m_linea) : m_editor;
        m_reenviando = true;
        if (!eventFilter(destino, &copia) && destino)
            QApplication::sendEvent(destino, &copia);
        m_reenviando = false;
        return;
    }
    // F4 and Alt+arrow open the list of a list column, as its drop button does.
    if ((e->key() == Qt::Key_F4 ||
         ((e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) && (e->modifiers() & Qt::AltModifier))) &&
        TieneLista(m_columna)) {
        AbreLista();
        return;
    }
    // Navigation comes before typing, so Enter and Tab move the current cell and do not start an
    // edit.
    if (teclaNavegacion(e))
        return;
    // The code below reads the current cell's column, so without a current data cell the key is
    // left to the parent.
    if (!esDato(m_fila, m_columna)) {
        e->ignore();
        return;
    }
    if (e->key() == Qt::Key_F2) {
        EditaCeldaActual();
        return;
    }
    // A paste on a cell that is not being edited does nothing.
    if (e->matches(QKeySequence::Paste))
        return;
    if (e->key() == Qt::Key_Space && m_columnas[m_columna].tipoDato == TIPO_CASILLA) {
        editaCasilla();
        return;
    }
    if (!e->text().isEmpty() && e->text().at(0).isPrint() &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // The typed character opens the editor and becomes its first key; in a checkbox column it
        // turns the value over, as Space does.
        EditaCeldaActual(e->text());
        return;
    }
    e->ignore();
}

void CVSFlexGrid::mousePressEvent(QMouseEvent* e)
{
    // The focus is not taken from an open editor here, since MueveA ends the edit itself and can
    // still be refused.
    if (!hasFocus() && !(m_editor && m_editor->isAncestorOf(QApplication::focusWidget())))
        setFocus(Qt::MouseFocusReason);
    const QModelIndex i = indexAt(e->position().toPoint());
    if (!i.isValid() || e->button() != Qt::LeftButton)
        return;
    const int fila = i.row() + m_fijasFila, columna = i.column() + m_fijasColumna;
    // The first click only makes a cell current; a further click on it toggles the checkbox or
    // readies the list button.
    if (fila == m_fila && columna == m_columna) {
        if (!m_editor && m_columnas[columna].tipoDato == TIPO_CASILLA)
            editaCasilla();
        else if (!m_editor && BotonLista(fila, columna).contains(e->position().toPoint()))
            m_listaAlSoltar = true;  // the list opens when the button is released, as a combo box's does
        return;
    }
    MueveA(fila, columna);
}

void CVSFlexGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QModelIndex i = indexAt(e->position().toPoint());
    // The first press has normally made this cell current already. If that move was refused, the
    // cells differ and no editor opens.
    if (i.isValid() && i.row() + m_fijasFila == m_fila && i.column() + m_fijasColumna == m_columna && !m_editor &&
        m_columnas[m_columna].tipoDato != TIPO_CASILLA)
        EditaCeldaActual();
}

// The base handler is left out, so dragging over the cells does not move Qt's current index.
void CVSFlexGrid::mouseMoveEvent(QMouseEvent*) {}

void CVSFlexGrid::mouseReleaseEvent(QMouseEvent* e)
{
    // The mark is cleared at every release, so a press on the button that is released elsewhere
    // opens nothing, neither now nor later.
    const bool abrir = std::exchange(m_listaAlSoltar, false);
    if (abrir && e->button() == Qt::LeftButton && BotonLista(m_fila, m_columna).contains(e->position().toPoint()))
        AbreLista();
}

bool CVSFlexGrid::event(QEvent* e)
{
    // Paste is the current cell's before it is the window's shortcut (which does nothing either).
    if (e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste) &&
        esDato(m_fila, m_columna)) {
        // Accepting this event makes Qt deliver the key as an ordinary key press instead of
        // running the shortcut.
        e->accept();
        return true;
    }
    return QTableView::event(e);
}

bool CVSFlexGrid::viewportEvent(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        const int logica = columnAt(h->pos().x());
        // The text is emptied before the event, so a tip left from another column cannot show
        // again when the handler sets none.
        m_consejo.clear();
        if (logica >= 0 && eventos.sobreColumna)
            eventos.sobreColumna(logica + m_fijasColumna);
        if (m_consejo.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(h->globalPos(), aQt(cp1252::aUtf8(m_consejo)), viewport());
        return true;
    }
    return QTableView::viewportEvent(e);
}

void CVSFlexGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    colocaEditor();
}

void CVSFlexGrid::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    colocaEditor();
}

// Printing

void CVSFlexGrid::dibujaFilaImpresa(QPainter& p, int fila, int y, int alto, const std::vector<int>& anchos,
                                    int x0) const
{
    int x = x0;
    const int margen = margenImpreso(p);
    for (int c = 0; c < m_numColumnas; ++c) {
        // Imprime leaves the width of a hidden column at 0, so such a column takes no room.
        if (anchos[c] <= 0)
            continue;
        const QRect r(x, y, anchos[c], alto);
        const Celda& celdaImpresa = m_filas[fila].celdas[c];
        QFont f = fuenteImpresa();
        // Titles print in bold, just as Imprime measures them; another font here would break the
        // lines differently from the height worked out there.
        f.setBold(celdaImpresa.resaltada || fila < m_fijasFila);
        p.setFont(f);
        p.drawRect(r);
        if (fila < m_fijasFila) {
            // A title wraps within its column; its row is as tall as the longest.
            DibujaLineas(p, r.adjusted(margen, 0, -margen, 0), Qt::AlignCenter,
                         LineasAjustadas(Pantalla(celdaImpresa.texto), f, anchos[c] - 2 * margen, p.device()));
            x += anchos[c];
            continue;
        }
        QString texto = TextoMostrado(fila, c);
        texto.remove(QLatin1Char('\r'));
        // A checkbox prints as an X or as an empty cell, with the same reading of "0" and empty as
        // on the screen.
        if (m_columnas[c].tipoDato == TIPO_CASILLA)
            texto = celdaImpresa.texto.empty() || celdaImpresa.texto == "0" ? QString() : QStringLiteral("X");
        // Data rows have one fixed height: a long text is cut at its cell and not wrapped as a
        // title is.
        p.drawText(r.adjusted(margen, 0, -margen, 0), int(alineacionDe(fila, c)), texto);
        x += anchos[c];
    }
}

int CVSFlexGrid::margenImpreso(QPainter& p) const
{
    // Half an average character on either side, measured on the printer so that it keeps its
    // proportion at any resolution.
    return std::max(1, QFontMetrics(fuenteImpresa(), p.device()).averageCharWidth() / 2);
}

QFont CVSFlexGrid::fuenteImpresa() const
{
    // A font sized in screen pixels would print at the printer's dots; it goes by its points.
    QFont f = font();
    if (f.pointSizeF() <= 0)
        f.setPointSizeF(GetFontSize());
    return f;
}

int CVSFlexGrid::Imprime(QPrinter& impresora, std::optional<int> margenLR, std::optional<int> margenTB)
{
    // With the full page in use, the margins below count from the edge of the paper and not from
    // the printer's own margins.
    impresora.setFullPage(true);
    QPainter p;
    if (!p.begin(&impresora))
        return -1;
    const double ppp = impresora.resolution();
    // Margins come in twips, 1440 to the inch. The default of 720 is half an inch, or 300 dots at
    // 600 dots per inch.
    auto enPuntos = [ppp](int twips) { return static_cast<int>(twips * ppp / 1440.0); };
    const QRect pagina = p.viewport();
    const int lr = enPuntos(margenLR.value_or(720)), tb = enPuntos(margenTB.value_or(720));
    p.setFont(fuenteImpresa());
    const int altoLinea = p.fontMetrics().height();
    const int altoFila = altoLinea + altoLinea / 2;
    // Screen widths in device units, narrowed to the page when they do not fit.
    const double escala = ppp / std::max(1, logicalDpiX());
    std::vector<int> anchos(static_cast<size_t>(m_numColumnas), 0);
    int total = 0;
    for (int c = 0; c < m_numColumnas; ++c) {
        // A column keeps the size it has on the screen: 96 pixels at 96 per inch are one inch, or
        // 600 dots at 600 per inch.
        if (!m_columnas[c].oculta)
            anchos[c] = static_cast<int>(m_columnas[c].ancho * escala);
        total += anchos[c];
    }
    const int disponible = pagina.width() - 2 * lr;
    // All columns shrink in proportion: if 5000 dots are wanted and 4000 are there, a column of
    // 1000 gets 800.
    if (total > disponible && total > 0)
        for (int& a : anchos)
            a = a * disponible / total;
    int numero = 0;
    int fila = m_fijasFila;
    do {
        // The first page is begun by p.begin, so a new one is asked for only from the second on.
        // The loop runs at least once, so a grid without data rows still prints its titles.
        if (numero > 0 && !impresora.newPage())
            break;
        ++numero;
        bool cancelar = false;
        int y = tb;
        if (eventos.inicioPagina) {
            p.setFont(fuenteImpresa());
            p.save();
            // The header's area begins 360 twips, a quarter of an inch, below the paper's edge and
            // ends at the upper margin. The painter is saved around the call so that the handler's
            // settings do not reach the rows.
            QRect cabecera(lr, enPuntos(360), disponible, std::max(0, tb - enPuntos(360)));
            eventos.inicioPagina(p, cabecera, numero, cancelar);
            p.restore();
            p.setFont(fuenteImpresa());
            // A header that needed more room pushes the rows down.
            y = std::max(y, cabecera.bottom() + 1);
        }
        if (cancelar)
            break;
        // A pen of width 0 draws a line one dot wide at any resolution.
        p.setPen(QPen(Qt::black, 0));
        // The fixed rows are repeated on every page, each as tall as its title with the most lines
        // needs at the printed widths.
        for (int r = 0; r < m_fijasFila; ++r) {
            QFont negrita = fuenteImpresa();
            negrita.setBold(true);
            const int margen = margenImpreso(p);
            int lineas = 1;
            for (int c = 0; c < m_numColumnas; ++c)
                if (anchos[c] > 0)
                    lineas =
                        std::max(lineas, static_cast<int>(LineasAjustadas(Pantalla(m_filas[r].celdas[c].texto), negrita,
                                                                          anchos[c] - 2 * margen, p.device())
                                                              .size()));
            const int alto = altoLinea * lineas + altoLinea / 2;
            dibujaFilaImpresa(p, r, y, alto, anchos, lr);
            y += alto;
        }
        const int primera = fila;
        while (fila < GetRows() && y + altoFila <= pagina.height() - tb) {
            dibujaFilaImpresa(p, fila, y, altoFila, anchos, lr);
            y += altoFila;
            ++fila;
        }
        // Not one row found room, for instance under a very tall header. Going on would give page
        // after page without rows and never end.
        if (fila == primera)
            break;
    } while (fila < GetRows());
    // A file that could not be finished is a failed print.
    return p.end() ? numero : -1;
}

int CVSFlexGrid::PrintGrid(const std::string& documento, bool conDialogo, int orientacion, std::optional<int> margenLR,
                           std::optional<int> margenTB)
{
    // The text being edited must be in its cell before it can be printed. If it is refused, the
    // result is 0, as when the printer dialog is cancelled; a failed print gives -1.
    if (EstaEditando() && !TerminaEdicion(true))
        return 0;
    QPrinter impresora(QPrinter::HighResolution);
    const std::string titulo = cp1252::aUtf8(documento);
    impresora.setDocName(aQt(titulo));
    impresora.setPageOrientation(orientacion == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (conDialogo && !servicios::dialogos().EligeImpresora(this, impresora))
        return 0;
    // A file chosen to print to takes its name only once it is whole.
    int paginas = -1;
    std::string error;
    const bool impreso = ImprimeDocumento(
        impresora, titulo,
        [&](QPrinter& destino) {
            // The pages go to the printer handed in here; a negative count is passed on as a
            // failure.
            paginas = Imprime(destino, margenLR, margenTB);
            return paginas >= 0;
        },
        error);
    return impreso ? paginas : -1;
}

}  // namespace pradel
