/*
 * Shows the document's records of one type in a grid, one row per record plus a blank last row for
 * a new one, and carries the user's edits back. OnInitialUpdate builds the columns from the field
 * definitions and LoadRows fills the rows. From then on the grid's events lead: an edit goes
 * through BeforeEdit, OnKeyPressEdit, ValidateEdit and AfterEdit into the document, and leaving
 * the row stores it. m_columnas holds the values of the current record only, so the document has
 * to stand on a row's record before that row is read, written or stored. The row state
 * FILA_CAMBIADA marks changes not yet stored.
 */
#include <portfolio/ui/cvsgridview.h>

#include <portfolio/ui/ccarteraapp.h>
#include <portfolio/ui/cdocumentocartera.h>
#include <portfolio/ui/cmainframe.h>
#include <portfolio/ui/cvsflexgrid.h>

#include <portfolio/cajustar.h>
#include <portfolio/cdoc.h>
#include <portfolio/cservicioscartera.h>

#include <platform/base/cp1252.h>
#include <platform/base/pliegue.h>
#include <platform/db/basedatos.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/servicios.h>

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

namespace pradel {

namespace {

// Trims blanks and tabs at both ends. A text of nothing else has to return early, because substr
// would throw on npos.
std::string Recorta(const std::string& t)
{
    const size_t a = t.find_first_not_of(" \t");
    if (a == std::string::npos)
        return {};
    return t.substr(a, t.find_last_not_of(" \t") - a + 1);
}

// Red is in the low byte: red FF, green FF and blue C0 make a pale yellow.
constexpr int kColorSoloLectura = 0xC0FFFF;

}  // namespace

CVSGridView::CVSGridView(QWidget* padre) : CView(padre), m_grid(new CVSFlexGrid(this))
{
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(m_grid);
    // Focus given to the view lands in the grid, where the keys are handled.
    setFocusProxy(m_grid);
    m_grid->setObjectName(QStringLiteral("rejilla"));
    // eventFilter watches the grid's focus changes, which GridTieneFoco and the status text depend
    // on.
    m_grid->installEventFilter(this);
    CVSFlexGrid::Eventos& e = m_grid->eventos;
    e.antesCambioCelda = [this](int fa, int ca, int f, int c, bool& x) { BeforeRowChange(fa, ca, f, c, x); };
    e.trasCambioCelda = [this](int fa, int ca, int f, int c) { AfterRowChange(fa, ca, f, c); };
    e.antesEdicion = [this](int f, int c, bool& x) { BeforeEdit(f, c, x); };
    e.inicioEdicion = [this](int f, int c, bool& x) { StartEdit(f, c, x); };
    e.validaEdicion = [this](int f, int c, bool& x) { ValidateEdit(f, c, x); };
    e.trasEdicion = [this](int f, int c) { AfterEdit(f, c); };
    e.teclaEdicion = [this](int f, int c, int& t) { OnKeyPressEdit(f, c, t); };
    // The grid has already refused the paste; here the document tells the user which field it was
    // for.
    e.pegadoRechazado = [this](int, int c) {
        const int indice = ColumnIndex(c);
        if (CDoc* d = Documento(); d && indice >= 0 && indice < static_cast<int>(m_columnas.size()))
            d->AvisaCampoNoValido(m_tipoRegistro, m_columnas[indice].campo);
    };
    e.sobreColumna = [this](int c) { m_grid->SetToolTipColumna(GetColumnTip(c)); };
}

CVSGridView::~CVSGridView() = default;

// Null when the view has no document or one of another class, so callers test the result before
// using it.
CDoc* CVSGridView::Documento() const
{
    auto* d = dynamic_cast<CDocumentoCartera*>(GetDocument());
    return d ? &d->doc() : nullptr;
}

CCarteraApp* CVSGridView::App() const
{
    auto* d = dynamic_cast<CDocumentoCartera*>(GetDocument());
    return d ? &d->app() : nullptr;
}

void CVSGridView::InformaError(const std::exception& e)
{
    if (CCarteraApp* a = App())
        a->servicios().InformaErrorDao(e);
}

// Without a portfolio document there is nothing to forbid writing, so the answer is true.
bool CVSGridView::PuedeEscribir()
{
    auto* d = dynamic_cast<CDocumentoCartera*>(GetDocument());
    return !d || d->PuedeEscribir();
}

int CVSGridView::DataRowIndex(int fila) const { return (fila < 0 ? m_grid->GetRow() : fila) - m_grid->GetFixedRows(); }

// Turns a grid column into an index of m_columnas; a negative argument means the current column.
// With one fixed column, grid column 3 gives 2 and column 0 gives -1, so callers check the range
// before indexing.
int CVSGridView::ColumnIndex(int columna) const
{
    return (columna < 0 ? m_grid->GetCol() : columna) - m_grid->GetFixedCols();
}

int CVSGridView::PrimeraFila() const { return m_grid->GetFixedRows(); }

int CVSGridView::PrimeraColumna() const { return m_grid->GetFixedCols(); }

// The pointer goes into m_columnas and lasts until that vector is resized or cleared;
// AddColumnDefinition is done with it before it resizes.
CVSGridColumn* CVSGridView::ColumnaDeCampo(int campo)
{
    auto it = m_indicePorCampo.find(campo);
    return it == m_indicePorCampo.end() ? nullptr : &m_columnas[it->second];
}

void CVSGridView::VaciaColumnas()
{
    m_columnas.clear();
    m_indicePorCampo.clear();
    m_campoPorIndice.clear();
}

// The sign of liga gives the role in a linked pair: a master field 7 with liga 12 filters field
// 12, whose own liga is -7. The dependent's codes start with the master's code, so its filter
// length is the master's size.
void CVSGridView::AddColumnDefinition(const CDefinicionCampo& def)
{
    CVSGridColumn c;
    c.SetFromFieldDefinition(def);
    if (c.tipo == 'L' && c.liga != 0) {
        // Whichever of a linked pair arrives second completes the link.
        if (c.liga < 0) {
            if (CVSGridColumn* maestra = ColumnaDeCampo(-c.liga)) {
                c.filtrada = true;
                c.longitudFiltro = maestra->tamano;
            }
        } else if (CVSGridColumn* dependiente = ColumnaDeCampo(c.liga)) {
            dependiente->filtrada = true;
            dependiente->longitudFiltro = c.tamano;
        }
    }
    // NUMCAMPGRID counts from 1; a field with 0 or less gets no column.
    const int indice = def.NUMCAMPGRID - 1;
    if (indice < 0)
        return;
    // Definitions may come in any order. Places skipped by the resize hold default columns, for
    // which EsVacia is true, until their own definition arrives.
    if (indice >= static_cast<int>(m_columnas.size()))
        m_columnas.resize(static_cast<size_t>(indice) + 1);
    m_columnas[indice] = c;
    m_indicePorCampo[c.campo] = indice;
    m_campoPorIndice[indice] = c.campo;
}

std::string CVSGridView::GetTabFolder() const
{
    CCarteraApp* a = App();
    return a ? a->DameDirBase() : std::string();
}

bool CVSGridView::ReadTabList(CVSGridColumn& c)
{
    // The parts are joined as they are, so the folder has to bring its own final separator.
    const std::string ruta = GetTabFolder() + c.ficheroTab + ".TAB";
    if (c.ReadTabFile(ruta))
        return true;
    // The column goes without its list; the codes can still be typed.
    if (CCarteraApp* a = App())
        a->registro().Anota("lista de la columna " + cp1252::aUtf8(c.titulo), "no se puede leer " + ruta);
    return false;
}

// Width in pixels for the longest value plus one spare character, measured with the widest likely
// character of the type: '9' for digits, 'W' for text. The title's width is weighed against it in
// SetUpGrid.
int CVSGridView::DataWidth(const CVSGridColumn& c) const
{
    const QFontMetrics fm(m_grid->font());
    const int n = c.tamano + 1;
    switch (c.tipo) {
        case '9':
        case 'F':
        case 'N':
        case 'D': {
            // Counts the thousands separators of n digits. For tamano 8, n is 9 and s is 3 - 1 =
            // 2, as in 999.999.999; for tamano 9, n is 10 and s is 3. Type 'D' is shown without
            // separators.
            int s = c.tipo == 'D' ? 0 : n / 3 - (n % 3 == 0 ? 1 : 0);
            return n * fm.horizontalAdvance(QLatin1Char('9')) + std::max(s, 0) * fm.horizontalAdvance(QLatin1Char('.'));
        }
        case 'B':
            return fm.horizontalAdvance(QLatin1Char('X'));
        default:
            return n * fm.horizontalAdvance(QLatin1Char('W'));
    }
}

// Builds the grid's structure from the definitions, with redrawing off until the end. The fixed
// rows and columns are set first because the title row and the column offsets below are computed
// from them.
void CVSGridView::SetUpGrid()
{
    m_grid->SetRedraw(false);
    m_grid->SetFixedRows(m_dosFilasCabecera ? 2 : 1);
    m_grid->SetFixedCols(m_columnaFija ? 1 : 0);
    // The definitions are collected from scratch, so a second call leaves no columns or field
    // indexes of the first.
    VaciaColumnas();
    if (CDoc* d = Documento())
        d->RecorreCamposGrid(m_tipoRegistro, [this](const CDefinicionCampo& def) { AddColumnDefinition(def); });
    const int fijas = m_grid->GetFixedCols();
    // Titles go in the last fixed row: row 1 when there are two header rows, row 0 when there is
    // one.
    const int titulos = m_grid->GetFixedRows() - 1;
    m_grid->SetRows(m_grid->GetFixedRows() + 1);
    m_grid->SetCols(static_cast<int>(m_columnas.size()) + fijas);
    if (fijas > 0)
        m_grid->SetColWidth(0, 32);
    m_grid->SetCellSetting(CVSFlexGrid::ALINEACION, titulos, fijas, titulos, m_grid->GetCols() - 1,
                           CVSFlexGrid::IZQUIERDA);
    const QFontMetrics fm(m_grid->font());
    for (size_t i = 0; i < m_columnas.size(); ++i) {
        const CVSGridColumn& c = m_columnas[i];
        const int columna = fijas + static_cast<int>(i);
        m_grid->SetCellText(titulos, columna, c.titulo);
        const int ancho = std::max(fm.horizontalAdvance(QString::fromStdString(cp1252::aUtf8(c.titulo))) +
                                       3 * fm.horizontalAdvance(QLatin1Char('W')),
                                   DataWidth(c));
        m_grid->SetColWidth(columna, ancho);
        if (c.tipo == 'B' || c.tipo == 'L')
            m_grid->SetColDisplay(columna, CVSFlexGrid::CENTRO);
        else if (c.tipo == 'T')
            m_grid->SetColDisplay(columna, CVSFlexGrid::IZQUIERDA);
        // Tab and Enter pass over columns the user cannot type in: read-only ones, gaps in the
        // numbering and the hidden 'H' type.
        m_grid->SetColTabStop(columna, !c.soloLectura && !c.EsVacia() && c.tipo != 'H');
    }
    m_numColumnas = m_grid->GetCols();
    for (size_t i = 0; i < m_columnas.size(); ++i)
        SetUpColumn(static_cast<int>(i));
    m_grid->SetRedraw(true);
}

// Gives one column its format, mask, list or check box by type. `i` is an index of m_columnas, not
// a grid column.
void CVSGridView::SetUpColumn(int i)
{
    CVSGridColumn& c = m_columnas[i];
    const int columna = m_grid->GetFixedCols() + i;
    CCarteraApp* a = App();
    switch (c.tipo) {
        case 'P':
        case 'D':
            m_grid->SetColEditMask(columna, "");
            [[fallthrough]];
        case '9':
        case 'N':
            // For 'D', GetFormat returns no format, so sharing this branch leaves its digits bare.
            // Without an app the currency counts as "P", which gives whole amounts.
            m_grid->SetColFormat(columna, c.GetFormat(a ? a->MonedaPerfil() : "P"));
            break;
        case 'F':
            m_grid->SetColEditMask(columna, "00/00/0000");
            m_grid->SetColFormat(columna, "dd/mm/yyyy");
            break;
        case 'B':
            m_grid->SetColDataType(columna, CVSFlexGrid::TIPO_CASILLA);
            break;
        case 'H':
            m_grid->SetColHidden(columna, true);
            break;
        case 'L':
            // A filtered column has no filter value yet, so its list normally comes out empty
            // here; BeforeEdit builds it from the master's value.
            if (ReadTabList(c))
                m_grid->SetColList(columna, c.lista);
            break;
        case 'T':
            // Empty when called from SetUpGrid; WriteRow and AfterEdit let it grow with the values
            // met.
            m_grid->SetColList(columna, c.lista);
            break;
        default:
            break;
    }
}

// Setting the current cell fires no event, so the row picture and the highlighted title are
// painted by hand. m_iniciada comes last: until then TerminaFilaPendiente and the focus handling
// leave the unfinished grid alone.
void CVSGridView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    SetUpGrid();
    m_grid->SetRow(PrimeraFila());
    m_grid->SetCol(PrimeraColumna());
    PaintRowChange(m_grid->GetRow(), m_grid->GetRow());
    MarkCurrentColumn(m_grid->GetCol(), m_grid->GetCol());
    m_iniciada = true;
}

// Copies the document's current record into m_columnas without touching the grid; WriteRow does
// that second half. With `vaciar`, or without a document, each column takes the empty value, which
// for type 'B' is "0".
void CVSGridView::LoadColumnValues(bool vaciar)
{
    CDoc* d = Documento();
    for (CVSGridColumn& c : m_columnas) {
        if (c.EsVacia())
            continue;
        std::string texto;
        if (!vaciar && d)
            d->DameTextoCampo(m_tipoRegistro, c.campo, texto);
        c.SetValue(texto);
    }
}

// Writes the values in m_columnas to a grid row, the current one when `fila` is negative. They
// must already belong to that row's record.
void CVSGridView::WriteRow(int fila)
{
    if (fila < 0)
        fila = m_grid->GetRow();
    const int fijas = m_grid->GetFixedCols();
    for (size_t i = 0; i < m_columnas.size(); ++i) {
        CVSGridColumn& c = m_columnas[i];
        const int columna = fijas + static_cast<int>(i);
        m_grid->SetCellText(fila, columna, c.valor);
        if (c.tipo == 'T' && !c.valor.empty() && c.lista.find(c.valor) == std::string::npos) {
            // The column and the grid each keep a copy of the list, and both have to get the new
            // value.
            c.AddListValue(c.valor);
            m_grid->SetColList(columna, c.lista);
        }
    }
}

// Ties the grid row to the record the document stands on, so it must be called before the document
// moves. The hidden last column, when there is one, gets its text in the same step.
void CVSGridView::StoreRowBookmark(int fila)
{
    CDoc* d = Documento();
    if (!d)
        return;
    m_grid->SetRowBookmark(fila, d->DameMarca(m_tipoRegistro));
    const int oculta = FindHiddenColumn(10000);
    if (oculta >= 0) {
        std::string texto;
        d->DameTextoCampo(m_tipoRegistro, m_columnas[ColumnIndex(oculta)].campo, texto);
        m_grid->SetCellText(fila, oculta, texto);
    }
}

// 10000 asks for the last column and 10001 for the one before it. The answer is a grid column, or
// -1 when there is no such column or its type is not 'H'.
int CVSGridView::FindHiddenColumn(int cual) const
{
    const int n = static_cast<int>(m_columnas.size());
    int indice = cual == 10000 ? n - 1 : cual == 10001 ? n - 2 : -1;
    if (indice < 0 || m_columnas[indice].tipo != 'H')
        return -1;
    return indice + m_grid->GetFixedCols();
}

// Fills the grid from the document in the order `orden` and enters the first row. The wait cursor
// and the redraw flag are put back on the error path too.
void CVSGridView::LoadRows(const std::string& orden)
{
    CDoc* d = Documento();
    CCarteraApp* a = App();
    if (!d)
        return;
    if (a)
        a->servicios().CursorEspera(true);
    const int primera = PrimeraFila();
    m_grid->SetRedraw(false);
    try {
        // Going down to the fixed rows first drops the old data rows with their bookmarks and
        // states; the next call adds one fresh row.
        m_grid->SetRows(primera);
        m_grid->SetRows(primera + 1);
        if (d->OrdenaOperaciones(m_tipoRegistro, orden) && d->NumeroRegistros(m_tipoRegistro) > 0) {
            int fila = primera;
            do {
                StoreRowBookmark(fila);
                LoadColumnValues(false);
                WriteRow(fila);
                m_grid->SetRowState(fila, FILA_GUARDADA);
                // A further row follows each record, so the last one stays blank for a new entry:
                // three records with one fixed row fill rows 1 to 3 and leave row 4 blank.
                m_grid->SetRows(m_grid->GetRows() + 1);
                ++fila;
            } while (d->SiguienteRegistro(m_tipoRegistro));
            // The loop leaves the document at the end of the records and m_columnas with the last
            // values; both must match the first row, which becomes the current one.
            d->VeAMarca(m_tipoRegistro, m_grid->GetRowBookmark(primera), true);
            LoadColumnValues(false);
        } else {
            LoadColumnValues(true);
        }
    } catch (const std::exception& e) {
        m_grid->SetRedraw(true);
        if (a)
            a->servicios().CursorEspera(false);
        InformaError(e);
        return;
    }
    m_grid->SetRow(primera);
    m_grid->SetCol(PrimeraColumna());
    m_grid->SetRedraw(true);
    // SetRow and SetCol above fired no event, so the work of entering a row is done here. It has
    // its own try so that a failure still reaches ShowCell and the end of the wait cursor.
    try {
        PaintRowChange(primera, primera);
        MarkCurrentColumn(m_grid->GetCol(), m_grid->GetCol());
        OnRowEntered(primera);
        PaintReadOnlyCells(primera, false);
    } catch (const std::exception& e) {
        InformaError(e);
    }
    m_grid->ShowCell(primera, PrimeraColumna());
    if (a)
        a->servicios().CursorEspera(false);
}

// Puts a row back to what the document holds. A row with a bookmark is read again from the current
// record, so the document must still stand on it; a row without one was never stored and is
// removed or blanked.
void CVSGridView::ReloadRow(int fila)
{
    if (fila < 0)
        fila = m_grid->GetRow();
    if (m_grid->GetRowBookmark(fila)) {
        LoadColumnValues(false);
        WriteRow(fila);
        m_grid->SetRowState(fila, FILA_GUARDADA);
    } else {
        // An unstored row just above the blank last one is removed and the blank row takes its
        // place: with 6 rows, row 4 goes and row 5 becomes row 4. Blanking it instead would leave
        // two blank rows.
        if (fila == m_grid->GetRows() - 2) {
            m_grid->RemoveRow(fila);
            LoadColumnValues(true);
        } else {
            LoadColumnValues(true);
            WriteRow(fila);
            m_grid->SetRowState(fila, FILA_GUARDADA);
        }
        OnRowEntered(std::min(fila, m_grid->GetRows() - 1));
    }
    OnRowShown();
}

// A row stored for the first time gets its bookmark here, while the document still stands on the
// new record; later moves find the record by it.
void CVSGridView::AfterRowSaved(int fila)
{
    if (fila < 0)
        fila = m_grid->GetRow();
    if (!m_grid->GetRowBookmark(fila))
        StoreRowBookmark(fila);
    m_grid->SetRowState(fila, FILA_GUARDADA);
}

// Keeps a blank row at the end: once the user has completed the last row, another is added below
// it.
void CVSGridView::AppendRowIfComplete()
{
    if (m_grid->GetRow() == m_grid->GetRows() - 1 && IsRowComplete(m_grid->GetRow()))
        m_grid->SetRows(m_grid->GetRows() + 1);
}

void CVSGridView::RemoveCurrentRow()
{
    const int fila = m_grid->GetRow();
    m_grid->RemoveRow(fila);
    // After removing the last row the current one moves up by one. std::clamp needs at least one
    // data row left, or its lower bound would exceed the upper.
    const int nueva = std::clamp(fila, PrimeraFila(), m_grid->GetRows() - 1);
    // No event comes from this call. The previous row passed below is 0, a header row, so
    // AfterRowChange does not try to store the row just removed.
    m_grid->SetRow(nueva);
    // The row now in its place is entered as if the user had moved there.
    AfterRowChange(0, m_grid->GetCol(), nueva, m_grid->GetCol());
}

void CVSGridView::OnRowEntered(int) {}

void CVSGridView::OnCellChanged(int, int) {}

// With this answer DejaFila asks nothing and BeforeRowChange refuses no move.
bool CVSGridView::IsRowComplete(int) { return true; }

void CVSGridView::OnRowShown() {}

void CVSGridView::OnColumnEdited(int) {}

std::string CVSGridView::GetColumnTip(int) { return {}; }

// Moves the current-row picture in the fixed column. Clearing comes before setting because callers
// may pass the same row twice, as LoadRows does. Header rows are left alone.
void CVSGridView::PaintRowChange(int anterior, int nueva)
{
    if (m_grid->GetFixedCols() == 0)
        return;
    if (anterior >= PrimeraFila())
        m_grid->SetCellSetting(CVSFlexGrid::IMAGEN, anterior, 0, anterior, 0, QVariant());
    if (nueva >= PrimeraFila())
        m_grid->SetCellSetting(CVSFlexGrid::IMAGEN, nueva, 0, nueva, 0, 131);
}

void CVSGridView::MarkCurrentColumn(int, int nueva)
{
    const int titulos = m_grid->GetFixedRows() - 1;
    if (titulos < 0)
        return;
    // One title stands out: the current column may have changed without an event (a new holder
    // starts at the first column), so every other title goes back to normal.
    m_grid->SetCellSetting(CVSFlexGrid::RESALTADO, titulos, 0, titulos, m_grid->GetCols() - 1, false);
    if (nueva >= 0)
        m_grid->SetCellSetting(CVSFlexGrid::RESALTADO, titulos, nueva, titulos, nueva, true);
}

// Colours the cells of one row that cannot be edited, or with `reiniciar` gives them all back the
// default colour, 0. Rows out of range are ignored, so a header row as the previous row does no
// harm.
void CVSGridView::PaintReadOnlyCells(int fila, bool reiniciar)
{
    if (fila < PrimeraFila() || fila >= m_grid->GetRows())
        return;
    const int fijas = m_grid->GetFixedCols();
    for (size_t i = 0; i < m_columnas.size(); ++i) {
        const CVSGridColumn& c = m_columnas[i];
        const bool apagada = !reiniciar && (c.soloLectura || !c.activa);
        const int columna = fijas + static_cast<int>(i);
        m_grid->SetCellSetting(CVSFlexGrid::COLOR_FONDO, fila, columna, fila, columna, apagada ? kColorSoloLectura : 0);
    }
}

// Empties a cell in m_columnas, in the grid and in the document's current record, so `fila` has to
// be the current row. The row state is left as it is, and an exception from the document goes to
// the caller.
void CVSGridView::ClearCell(int fila, int columna)
{
    const int indice = ColumnIndex(columna);
    if (indice < 0 || indice >= static_cast<int>(m_columnas.size()))
        return;
    CVSGridColumn& c = m_columnas[indice];
    c.SetValue("");
    m_grid->SetCellText(fila, columna, "");
    if (CDoc* d = Documento())
        d->EditaOperacion(m_tipoRegistro, c.campo, "", 0);
}

// Takes an index of m_columnas as ColumnIndex gives it, and answers false for a fixed column,
// which comes in as a negative index.
bool CVSGridView::IsColumnEditable(int indice) const
{
    if (indice < 0 || indice >= static_cast<int>(m_columnas.size()))
        return false;
    const CVSGridColumn& c = m_columnas[indice];
    return !c.EsVacia() && !c.soloLectura && c.activa;
}

void CVSGridView::ShowColumnDescription(int columna)
{
    const int indice = ColumnIndex(columna);
    CCarteraApp* a = App();
    if (!a || !a->marco() || indice < 0 || indice >= static_cast<int>(m_columnas.size()))
        return;
    a->marco()->ShowStatusText(cp1252::aUtf8(m_columnas[indice].descripcionLarga));
}

// Says whether a row may be left, without storing it: a complete changed row gets true here and is
// stored by GuardaFila.
bool CVSGridView::DejaFila(int fila)
{
    if (m_grid->GetRowState(fila) != FILA_CAMBIADA || IsRowComplete(fila))
        return true;
    // An incomplete row cannot be stored: the user says whether its changes go or stay to complete.
    CCarteraApp* a = App();
    const int respuesta = a ? a->servicios().Muestra("PL00009", kIconoInformacion, "") : 0;
    // Answer 3 drops the changes; any other, including the 0 used without an app, keeps the row as
    // typed.
    if (respuesta != 3)
        return false;
    try {
        if (CDoc* d = Documento())
            d->EditaOperacion(m_tipoRegistro, 0, "", 2);
        ReloadRow(fila);
    } catch (const std::exception& e) {
        InformaError(e);
        return false;
    }
    return true;
}

// Stores the pending changes of a row. False has two meanings, which callers tell apart by the row
// state: still FILA_CAMBIADA when the file was busy and the changes remain, otherwise the row was
// put back and may even have been removed.
bool CVSGridView::GuardaFila(int fila)
{
    CDoc* d = Documento();
    if (!d)
        return false;
    try {
        d->EditaOperacion(m_tipoRegistro, 0, "", 1);
        AfterRowSaved(fila);
        return true;
    } catch (const std::exception& e) {
        // A row the database refuses as a duplicate of another.
        if (std::string(e.what()).find("UNIQUE") != std::string::npos) {
            servicios::MessageBox(Recursos().Texto("texto:retenedor-existente", "Retenedor ya existente"), {},
                                  MB_OK | MB_ICONEXCLAMATION);
        } else {
            InformaError(e);
            // A file busy with another program: the commit left the row's changes pending in the
            // document, and trying again stores them. Any other refusal puts the row back.
            if (dynamic_cast<const db::ErrorEnUso*>(&e))
                return false;
        }
    }
    // The row goes back to what is stored; nothing of it stays pending.
    try {
        d->EditaOperacion(m_tipoRegistro, 0, "", 2);
        ReloadRow(fila);
    } catch (const std::exception& otra) {
        InformaError(otra);
    }
    return false;
}

// Settles the edit and the row before something that would abandon them; false means the user has
// to stay.
bool CVSGridView::TerminaFilaPendiente()
{
    if (!m_iniciada)
        return true;
    if (m_grid->EstaEditando() && !m_grid->TerminaEdicion(true))
        return false;
    // The row state is read after the editor closes, because accepting the edit runs AfterEdit,
    // which may mark the row as changed.
    const int fila = m_grid->GetRow();
    if (fila < PrimeraFila() || m_grid->GetRowState(fila) != FILA_CAMBIADA)
        return true;
    if (!DejaFila(fila))
        return false;
    // A row the file cannot take now stays as typed, and the user with it (no holder switch, no exit).
    return m_grid->GetRowState(fila) != FILA_CAMBIADA || GuardaFila(fila);
}

void CVSGridView::BeforeRowChange(int filaAnterior, int, int fila, int, bool& cancelar)
{
    // A move within the row needs no check; changes are stored by row.
    if (fila == filaAnterior)
        return;
    // An incomplete row whose changes are dropped is shown again as stored, and the user stays on it.
    const bool incompleta = m_grid->GetRowState(filaAnterior) == FILA_CAMBIADA && !IsRowComplete(filaAnterior);
    // The state was read into incompleta before this call because DejaFila may reload the row and
    // reset it; read afterwards, the row would look unchanged and the move would go on.
    if (!DejaFila(filaAnterior) || incompleta)
        cancelar = true;
}

// Runs once the grid has moved. The previous row is stored first, while the document still stands
// on its record; after that the document goes to the new row's record and m_columnas is loaded
// from it.
void CVSGridView::AfterRowChange(int filaAnterior, int columnaAnterior, int fila, int columna)
{
    if (fila < PrimeraFila())
        return;
    CDoc* d = Documento();
    int ultima = m_grid->GetRows() - 1;
    if (columna != columnaAnterior)
        MarkCurrentColumn(columnaAnterior, columna);
    // A new entry starts at the first column. SetCol fires no event, so the title is marked here
    // as well.
    if (fila != filaAnterior && fila == ultima && columna != PrimeraColumna()) {
        MarkCurrentColumn(columna, PrimeraColumna());
        m_grid->SetCol(PrimeraColumna());
        m_grid->ShowCell(fila, PrimeraColumna());
    }
    ShowColumnDescription(m_grid->GetCol());
    if (fila == filaAnterior || !d)
        return;
    if (filaAnterior >= PrimeraFila() && m_grid->GetRowState(filaAnterior) == FILA_CAMBIADA &&
        !GuardaFila(filaAnterior)) {
        if (m_grid->GetRowState(filaAnterior) == FILA_CAMBIADA) {
            // Not stored and kept as typed: the user stays on the row, and leaving it again stores it.
            m_grid->SetRow(filaAnterior);
            m_grid->SetCol(columnaAnterior);
            MarkCurrentColumn(m_grid->GetCol(), columnaAnterior);
            ShowColumnDescription(columnaAnterior);
            return;
        }
        // Putting back an unstored row may have removed it. With 6 rows, losing row 4 while moving
        // to row 5 leaves 4 as the last row, and the current cell has to follow.
        ultima = m_grid->GetRows() - 1;
        if (fila > ultima) {
            fila = ultima;
            m_grid->SetRow(fila);
        }
    }
    try {
        PaintRowChange(filaAnterior, fila);
        // The colours belong to the current row, so the row being left goes back to the default.
        PaintReadOnlyCells(filaAnterior, true);
        m_grid->Refresh();
        // The last row counts as the new one and is asked for without a bookmark. When the
        // document finds no record, the column values are emptied so that nothing of the previous
        // row is taken for the new one.
        if (d->VeAMarca(m_tipoRegistro, fila == ultima ? std::nullopt : m_grid->GetRowBookmark(fila), true)) {
            LoadColumnValues(false);
            WriteRow(fila);
        } else {
            LoadColumnValues(true);
        }
        OnRowShown();
    } catch (const std::exception& e) {
        InformaError(e);
    }
    // Runs even after an error above, since the grid is already on the new row. Painting follows
    // it so that a column switched on or off there shows in the right colour.
    OnRowEntered(fila);
    PaintReadOnlyCells(fila, false);
}

// Refuses the edit of a column or document that cannot be written; otherwise sets the length and
// the list before the editor opens.
void CVSGridView::BeforeEdit(int, int columna, bool& cancelar)
{
    const int indice = ColumnIndex(columna);
    if (!IsColumnEditable(indice) || !PuedeEscribir()) {
        cancelar = true;
        return;
    }
    CVSGridColumn& c = m_columnas[indice];
    // Type 'P' needs one more place for the decimal comma: tamano 9 allows 10 characters, as in
    // 1234567,89.
    m_grid->SetEditMaxLength(c.tamano + (c.tipo == 'P' ? 1 : 0));
    if (c.tipo == 'L' && c.liga < 0) {
        // The dependent's list is rebuilt at each edit from the master's value in the current row:
        // with "28" there, only codes starting with "28" are offered, shown without it.
        const CVSGridColumn* maestra = ColumnaDeCampo(-c.liga);
        c.valorFiltro = maestra ? maestra->valor : std::string();
        c.BuildList();
        m_grid->SetEditList(c.lista);
    } else {
        // An empty edit list makes the grid use the list of the column.
        m_grid->SetEditList("");
    }
}

// A check box can be edited only in the current cell, so a request for another cell does not
// change it.
void CVSGridView::StartEdit(int fila, int columna, bool& cancelar)
{
    const int indice = ColumnIndex(columna);
    if (indice >= 0 && indice < static_cast<int>(m_columnas.size()) && m_columnas[indice].tipo == 'B' &&
        (fila != m_grid->GetRow() || columna != m_grid->GetCol()))
        cancelar = true;
}

// Filters each typed key by column type and may change it: 0 swallows the key, another code
// replaces it. The text and cursor read here are those before the key goes in.
void CVSGridView::OnKeyPressEdit(int, int columna, int& tecla)
{
    const int indice = ColumnIndex(columna);
    if (indice < 0 || indice >= static_cast<int>(m_columnas.size()))
        return;
    const CVSGridColumn& c = m_columnas[indice];
    const std::string texto = m_grid->GetEditText();
    const int cursor = m_grid->GetEditSelStart();
    const bool control = tecla == 13 || tecla == 8;
    const bool digito = tecla >= '0' && tecla <= '9';
    switch (c.tipo) {
        case 'D':
        case '9':
            if (!digito && !control)
                tecla = 0;
            break;
        case 'N': {
            const bool tieneMenos = texto.find('-') != std::string::npos;
            if (tecla == '-') {
                // One minus sign is allowed, and only at the start of the text.
                if (tieneMenos || cursor != 0)
                    tecla = 0;
            } else if (!digito && !control) {
                tecla = 0;
            } else if (!tieneMenos && static_cast<int>(texto.size()) >= c.tamano - 1) {
                // The last place is kept for the sign: nothing but '-' goes in, Enter and Backspace included.
                tecla = 0;
            }
            break;
        }
        case 'P': {
            if (control)
                break;
            const size_t coma = texto.find(',');
            if (tecla == '.' || tecla == ',') {
                // Both '.' and ',' give the decimal comma, once, and no further right than the
                // whole digits allow.
                tecla = coma != std::string::npos || cursor > c.enteros ? 0 : ',';
            } else if (digito) {
                if (coma == std::string::npos) {
                    // With enteros 7, an eighth digit typed after "1234567" is refused, as the
                    // cursor is at 7; a comma is still accepted there.
                    if (cursor >= c.enteros)
                        tecla = 0;
                } else if (cursor > static_cast<int>(coma)) {
                    // With decimales 2, "1234567,89" has 10 - 7 - 1 = 2 digits after the comma, so
                    // another one there is refused.
                    if (static_cast<int>(texto.size() - coma - 1) >= c.decimales)
                        tecla = 0;
                } else if (cursor > c.enteros) {
                    tecla = 0;
                }
            } else {
                tecla = 0;
            }
            break;
        }
        case 'A': {
            if (control)
                break;
            const pliegue::Opciones mayusculas{pliegue::Caja::Mayusculas, pliegue::Marcas::Ninguna};
            // Kept unsigned, since codes above 127 would turn negative in a signed char and miss
            // the comparisons below.
            const unsigned char m =
                static_cast<unsigned char>(pliegue::pliega1252(static_cast<char>(tecla), mayusculas));
            // In Windows-1252, 0xC7 is Ç and 0xD1 is Ñ, which pass along with A to Z and the
            // blank.
            tecla = (m >= 'A' && m <= 'Z') || m == ' ' || m == 0xC7 || m == 0xD1 ? m : 0;
            break;
        }
        case 'T':
        case 'X': {
            if (control)
                break;
            const pliegue::Opciones mayusculas{pliegue::Caja::Mayusculas, pliegue::Marcas::Ninguna};
            tecla = static_cast<unsigned char>(pliegue::pliega1252(static_cast<char>(tecla), mayusculas));
            break;
        }
        default:
            break;
    }
}

// Trims the text, normalises codes and asks the document. The result is written back to the
// editor, so the cell receives the same text that was checked. An exception counts as a refusal.
void CVSGridView::ValidateEdit(int, int columna, bool& cancelar)
{
    const int indice = ColumnIndex(columna);
    CDoc* d = Documento();
    if (indice < 0 || indice >= static_cast<int>(m_columnas.size()) || !d)
        return;
    const CVSGridColumn& c = m_columnas[indice];
    std::string texto = Recorta(m_grid->GetEditText());
    m_grid->SetEditText(texto);
    if (!c.tipoValidacion.empty() &&
        (std::isdigit(static_cast<unsigned char>(c.tipoValidacion[0])) || c.tipoValidacion == "PDT")) {
        // NormalizaCodigo gets at least tamano characters: with 9, "B1234" goes in followed by
        // four blanks.
        if (static_cast<int>(texto.size()) < c.tamano)
            texto.append(static_cast<size_t>(c.tamano) - texto.size(), ' ');
        CAjustar().NormalizaCodigo(texto);
        m_grid->SetEditText(texto);
    }
    try {
        if (!d->ValidaCampo(m_tipoRegistro, c.campo, texto))
            cancelar = true;
    } catch (const std::exception& e) {
        InformaError(e);
        cancelar = true;
    }
}

// Compares the accepted text with the value loaded for the row and passes a real change to the
// document, where it waits until the row is stored. `fila` must be the current row, since
// m_columnas holds that row's values.
void CVSGridView::AfterEdit(int fila, int columna)
{
    const int indice = ColumnIndex(columna);
    CDoc* d = Documento();
    if (indice < 0 || indice >= static_cast<int>(m_columnas.size()) || !d)
        return;
    CVSGridColumn& c = m_columnas[indice];
    const std::string texto = m_grid->GetCellText(fila, columna);
    if (texto != c.valor) {
        m_grid->SetRowState(fila, FILA_CAMBIADA);
        c.SetValue(texto);
        try {
            // The document gets the value as SetValue shaped it, not the typed text: a list code
            // "12" of size 4 goes in as "0012".
            d->EditaOperacion(m_tipoRegistro, c.campo, c.valor, 0);
            if (c.tipo == 'L' && c.liga > 0) {
                if (CVSGridColumn* dependiente = ColumnaDeCampo(c.liga)) {
                    // A dependent code belongs to the old master value, so a new master empties it
                    // in the column, in the cell and in the document.
                    dependiente->SetValue("");
                    m_grid->SetCellText(fila, PrimeraColumna() + m_indicePorCampo[c.liga], "");
                    d->EditaOperacion(m_tipoRegistro, c.liga, "", 0);
                    m_grid->SetRowState(fila, FILA_CAMBIADA);
                }
            }
            OnColumnEdited(columna);
            OnCellChanged(fila, columna);
        } catch (const std::exception& e) {
            InformaError(e);
            c.SetValue("");
            m_grid->SetCellText(fila, columna, "");
            m_grid->SetRowState(fila, FILA_GUARDADA);
            return;
        }
    } else if (m_grid->GetRowState(fila) != FILA_CAMBIADA) {
        // Reached when the value did not change; a row with earlier pending changes skips this and
        // stays marked.
        m_grid->SetRowState(fila, FILA_GUARDADA);
    }
    if (c.tipo == 'T') {
        const std::string lista = m_grid->GetColList(columna);
        // An empty text is found at position 0 and so adds no item.
        if (lista.find(texto) == std::string::npos) {
            c.AddListValue(texto);
            m_grid->SetColList(columna, lista + "|" + texto);
        }
    }
}

// The help of the current column goes first; without one, the view's own property answers, and 0
// when that is not set.
int CVSGridView::ContextoAyuda() const
{
    const int indice = ColumnIndex();
    if (indice >= 0 && indice < static_cast<int>(m_columnas.size()) && m_columnas[indice].ayuda > 0)
        return m_columnas[indice].ayuda;
    return property("contextoAyuda").toInt();
}

// Watches without consuming: each event goes on to the base class. Losing the focus to the menu
// bar is remembered apart from other losses, for GridTieneFoco.
bool CVSGridView::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == m_grid) {
        if (e->type() == QEvent::FocusIn) {
            m_focoEnBarraMenus = false;
            if (m_iniciada)
                ShowColumnDescription();
        } else if (e->type() == QEvent::FocusOut) {
            m_focoEnBarraMenus = static_cast<QFocusEvent*>(e)->reason() == Qt::MenuBarFocusReason;
        }
    }
    return CView::eventFilter(objeto, e);
}

// Counts the grid as focused while a menu is open over it, so a command chosen there can still act
// on the grid. The remembered flag alone is not enough: the focus or the popup must still belong
// to a menu.
bool CVSGridView::GridTieneFoco() const
{
    if (m_grid->hasFocus())
        return true;
    // The menu bar gives the focus back to the grid when its menus close.
    return m_focoEnBarraMenus && (qobject_cast<QMenuBar*>(QApplication::focusWidget()) ||
                                  qobject_cast<QMenu*>(QApplication::activePopupWidget()));
}

}  // namespace pradel
