/*
 * Fills and paints the grid with one holder's operations, and checks what is typed into it. The
 * document drives it through the hint numbers of OnUpdate: load, hide, drop a row, redraw, search
 * or rebuild columns. Values pass between document and grid through m_columnas, which holds one
 * row at a time. After a load or a saved row the gains are computed first and the rows rewritten
 * after, because the result decides their colour. Rewriting moves the document's current record,
 * so record and column values must be brought back to the grid's current row afterwards.
 */
#include <portfolio/ui/ccarteravw.h>

#include <portfolio/ui/ccarteraapp.h>
#include <portfolio/ui/cmainframe.h>
#include <portfolio/ui/comandospradel.h>
#include <portfolio/ui/cvsflexgrid.h>
#include <portfolio/ui/recursospradel.h>

#include <portfolio/cajustar.h>
#include <portfolio/cdoc.h>
#include <portfolio/cobservadordoc.h>
#include <portfolio/coperacion.h>
#include <portfolio/cservicioscartera.h>
#include <portfolio/rutinasfecha.h>

#include <platform/base/cp1252.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/servicios.h>

#include <optional>

namespace pradel {

namespace {

constexpr int kIdsSituacionActual = 61451;
constexpr int kIdsBorrarOperacion = 123;

// Turns "31/12/1991" into "31121991", the form ValidateEdit compares dates in. A text of slashes
// alone comes out empty, which counts there as no date.
std::string SinBarras(const std::string& t)
{
    std::string r;
    for (char c : t)
        if (c != '/')
            r += c;
    return r;
}

}  // namespace

CCarteraVw::CCarteraVw(QWidget* padre) : CVSGridView(padre)
{
    // Passed to the document as the kind of record in each positioning, field listing and editing
    // check, so it must stay the document's number for operations.
    m_tipoRegistro = 2;
    m_columnaFija = false;
    m_dosFilasCabecera = true;
    setProperty("contextoAyuda", AYUDA_OPERACIONES);
}

// PreparaDatos copies the .TAB code lists into this same folder.
std::string CCarteraVw::GetTabFolder() const
{
    CCarteraApp* a = App();
    return a ? a->DameDirBDLocal() : std::string();
}

std::string CCarteraVw::TituloTitular() const
{
    CDoc* d = Documento();
    // The holder's name is Windows-1252 and the resource text UTF-8, so the name is converted
    // before it is inserted and the finished title converted back for the grid.
    return cp1252::desdeUtf8(
        ConTexto(Recursos().LoadString(IDS_TITULO_OPERACIONES), cp1252::aUtf8(d ? d->DameTitularActual() : "")));
}

void CCarteraVw::SetUpGrid()
{
    CVSGridView::SetUpGrid();
    // SetHeaderTexts repeats one title over the neighbouring columns of row 0; merging makes them
    // read as a single heading. Row 1 holds the column names.
    m_grid->SetMergeRow(0, true);
    SetHeaderTexts();
    m_grid->SetCellSetting(CVSFlexGrid::ALINEACION, 0, 0, 0, m_grid->GetCols() - 1, CVSFlexGrid::CENTRO);
    m_grid->SetCellSetting(CVSFlexGrid::RESALTADO, 0, 0, 0, m_grid->GetCols() - 1, true);
    m_grid->SetCellSetting(CVSFlexGrid::COLOR_TEXTO, 0, 0, 0, SITUACION_TITULOS - 1, 0);
}

void CCarteraVw::SetHeaderTexts()
{
    // The cells below are written by fixed column number, so nothing is done until the grid has
    // all columns up to SITUACION_VALOR.
    if (m_grid->GetCols() <= SITUACION_VALOR)
        return;
    const std::string situacion = cp1252::desdeUtf8(Recursos().LoadString(kIdsSituacionActual));
    const std::string titulo = Documento() && !Documento()->DameTitularActual().empty() ? TituloTitular() : " ";
    for (int c = 0; c < SITUACION_TITULOS; ++c)
        m_grid->SetCellText(0, c, titulo);
    m_grid->SetCellText(0, SITUACION_TITULOS, situacion);
    m_grid->SetCellText(0, SITUACION_VALOR, situacion);
    for (size_t i = 0; i < m_columnas.size(); ++i)
        m_grid->SetCellText(1, static_cast<int>(i), m_columnas[i].titulo);
}

void CCarteraVw::OnUpdate(CView*, long hint, void* datos)
{
    // Read only for hint -10, the one whose sender must supply a search; without one that hint
    // does nothing.
    const auto* objeto = static_cast<const CObjetoAviso*>(datos);
    try {
        switch (hint) {
            case -3:
                ShowHolderOperations();
                break;
            case -4:
                HideGrid();
                break;
            case -6:
                RemoveCurrentRow();
                break;
            case -8:
                RefreshAllRows();
                break;
            case -10:
                if (objeto && objeto->busqueda)
                    GoToOperation(*objeto->busqueda);
                break;
            case -11:
                RebuildColumns();
                break;
            default:
                break;
        }
    } catch (const std::exception& e) {
        InformaError(e);
    }
}

void CCarteraVw::ShowHolderOperations()
{
    if (!m_iniciada)
        return;
    m_grid->TerminaEdicion(false);
    for (int c = 0; c < SITUACION_TITULOS && c < m_grid->GetCols(); ++c)
        m_grid->SetCellText(0, c, TituloTitular());
    {
        // The grouped read lasts only to the end of this block, so it is over before the gains are
        // computed. Without a document the optional stays empty.
        std::optional<CDoc::LecturaAgrupada> lectura;
        if (CDoc* d = Documento())
            lectura.emplace(*d);
        LoadRows("Descripcion, Fecha, Operacion, LOCALIZADOR");
    }
    // Must come before RefreshAllRows: WriteRow colours each row by the consistency flag this
    // computation sets.
    if (CDoc* d = Documento())
        d->CalculaGanancias();
    RefreshAllRows();
    if (m_grid->isHidden()) {
        m_grid->show();
        m_grid->setEnabled(true);
    }
}

void CCarteraVw::HideGrid()
{
    m_grid->TerminaEdicion(false);
    m_grid->setEnabled(false);
    m_grid->hide();
    if (CCarteraApp* a = App()) {
        a->BorraResultados();
        // The description of a column no longer shown gives way to the idle prompt.
        if (CMainFrame* marco = a->marco())
            marco->OnSetMessageString(AFX_IDS_IDLEMESSAGE);
    }
}

void CCarteraVw::RefreshAllRows()
{
    CDoc* d = Documento();
    if (!d || !m_iniciada)
        return;
    // Painting stays off while the rows are rewritten, and both the normal end and the catch turn
    // it on again; otherwise a failed read would leave the grid frozen.
    m_grid->SetRedraw(false);
    try {
        CDoc::LecturaAgrupada lectura(*d);
        // The last row is the blank one for a new operation and has no record. With two header
        // rows and three operations GetRows() is 6: rows 2 to 4 are rewritten and row 5 is left
        // alone.
        for (int fila = PrimeraFila(); fila < m_grid->GetRows() - 1; ++fila) {
            d->VeAMarca(m_tipoRegistro, m_grid->GetRowBookmark(fila), true);
            LoadColumnValues(false);
            WriteRow(fila);
        }
        // The columns hold the current row's values again.
        const int actual = m_grid->GetRow();
        const bool hay =
            actual < m_grid->GetRows() - 1 && d->VeAMarca(m_tipoRegistro, m_grid->GetRowBookmark(actual), true);
        // On the blank row there is no record to return to, so the document is left on none and
        // the columns are loaded empty.
        if (!hay)
            d->VeAMarca(m_tipoRegistro, std::nullopt, true);
        LoadColumnValues(!hay);
        // No clearing here: a redraw must not erase stored values.
        ApplyOperationRules(actual, false);
        PaintReadOnlyCells(actual, false);
    } catch (const std::exception& e) {
        m_grid->SetRedraw(true);
        throw;
    }
    m_grid->SetRedraw(true);
}

// Compares the text shown in the cells, so the date must be written as the grid shows it. The
// first match wins, and a message says when there is none.
void CCarteraVw::GoToOperation(const CBusquedaOperacion& busqueda)
{
    // An empty description and date find the blank last row.
    for (int fila = PrimeraFila(); fila < m_grid->GetRows(); ++fila) {
        if (m_grid->GetCellText(fila, DESCRIPCION) != busqueda.descripcion ||
            m_grid->GetCellText(fila, FECHA) != busqueda.fecha)
            continue;
        m_grid->setFocus();
        if (m_grid->MueveA(fila, m_grid->GetCol()) && !m_grid->IsRowVisible(fila))
            m_grid->ShowCell(fila, 0);
        return;
    }
    if (CCarteraApp* a = App())
        a->servicios().Muestra("PL00007", kIconoInformacion, "");
}

void CCarteraVw::RebuildColumns()
{
    if (!m_iniciada)
        return;
    VaciaColumnas();
    if (CDoc* d = Documento())
        d->RecorreCamposGrid(m_tipoRegistro, [this](const CDefinicionCampo& def) { AddColumnDefinition(def); });
    // The rebuilt column needs its code list read again; if that fails, the grid's list is not
    // replaced.
    if (static_cast<int>(m_columnas.size()) > OPERACION && ReadTabList(m_columnas[OPERACION]))
        m_grid->SetColList(OPERACION, m_columnas[OPERACION].lista);
    SetHeaderTexts();
    LoadColumnValues(false);
    m_grid->Refresh();
}

// Sets which amount columns are active for the row's operation code: AL turns off IMPORTE, DA
// turns off TITULOS, other codes leave both on. With `vaciar`, used only when the code has just
// been changed, cells that no longer apply are emptied too: going from AD to DA clears TITULOS and
// both situation cells.
void CCarteraVw::ApplyOperationRules(int fila, bool vaciar)
{
    if (static_cast<int>(m_columnas.size()) <= SITUACION_VALOR)
        return;
    // The flags belong to the columns, not to a row, so what the previous row turned off is undone
    // first.
    m_columnas[TITULOS].activa = true;
    m_columnas[IMPORTE].activa = true;
    const std::string codigo = m_columnas[OPERACION].valor;
    if (codigo == "AL") {
        m_columnas[IMPORTE].activa = false;
        if (vaciar)
            ClearCell(fila, IMPORTE);
    } else if (codigo == "DA") {
        m_columnas[TITULOS].activa = false;
        if (vaciar)
            ClearCell(fila, TITULOS);
    }
    if (vaciar && codigo != "AD") {
        ClearCell(fila, SITUACION_TITULOS);
        ClearCell(fila, SITUACION_VALOR);
    }
}

void CCarteraVw::OnRowEntered(int fila) { ApplyOperationRules(fila, false); }

void CCarteraVw::OnCellChanged(int fila, int columna)
{
    if (columna != OPERACION)
        return;
    ApplyOperationRules(fila, true);
    PaintReadOnlyCells(fila, false);
}

// Looks at the current values in m_columnas, whatever row is asked for. Titles and amount may be
// missing.
bool CCarteraVw::IsRowComplete(int)
{
    if (static_cast<int>(m_columnas.size()) <= FECHA)
        return false;
    return !m_columnas[DESCRIPCION].valor.empty() && !m_columnas[OPERACION].valor.empty() &&
           !m_columnas[FECHA].valor.empty();
}

void CCarteraVw::AfterRowSaved(int fila)
{
    CVSGridView::AfterRowSaved(fila);
    if (CDoc* d = Documento())
        d->CalculaGanancias();
    // One saved operation can change the consistency of others, so every row is written again, not
    // just this one.
    RefreshAllRows();
}

void CCarteraVw::PintaFila(int fila, int color)
{
    m_grid->SetCellSetting(CVSFlexGrid::COLOR_TEXTO, fila, 0, fila, m_grid->GetCols() - 1, color);
}

void CCarteraVw::PaintRowChange(int anterior, int nueva)
{
    if (anterior < PrimeraFila() || nueva < PrimeraFila())
        return;
    CDoc* d = Documento();
    // The previous row may be the blank one or may have gone with a deletion; only a row that
    // still has an operation is read and recoloured.
    if (d && anterior < m_grid->GetRows() && DataRowIndex(anterior) < d->CuentaOperaciones() &&
        m_grid->GetRowBookmark(anterior)) {
        COperacion op;
        d->LeeOperacion(m_grid->GetRowBookmark(anterior), op);
        PintaFila(anterior, op.correcta ? 0 : COLOR_INCORRECTA);
    }
    PintaFila(nueva, COLOR_ACTUAL);
}

void CCarteraVw::WriteRow(int fila)
{
    // A negative row stands for the current one.
    if (fila < 0)
        fila = m_grid->GetRow();
    CVSGridView::WriteRow(fila);
    // Red for an operation the gains computation found inconsistent; a row that is consistent
    // again loses its red.
    bool correcta = true;
    if (CDoc* d = Documento(); d && m_grid->GetRowBookmark(fila)) {
        COperacion op;
        d->LeeOperacion(m_grid->GetRowBookmark(fila), op);
        correcta = op.correcta;
    }
    // Red wins over the current-row colour, and a row without a record counts as consistent.
    PintaFila(fila, !correcta ? COLOR_INCORRECTA : fila == m_grid->GetRow() ? COLOR_ACTUAL : 0);
}

void CCarteraVw::ValidateEdit(int fila, int columna, bool& cancelar)
{
    if (columna == FECHA) {
        // Typed into the mask: day and month take two digits, the year four.
        m_grid->SetEditText(CAjustar().FechaTecleada(m_grid->GetEditText()));
    } else if (columna == OPERACION) {
        // The code as the check and the gains run read it: "ad" is AD.
        m_grid->SetEditText(CodigoOperacion(m_grid->GetEditText()));
    }
    // The base check runs after the text is normalised, so it sees the final form.
    CVSGridView::ValidateEdit(fila, columna, cancelar);
    if (cancelar || (columna != OPERACION && columna != FECHA) || static_cast<int>(m_columnas.size()) <= FECHA)
        return;
    // The cell being edited has its new value only in the edit text; the other one comes from
    // m_columnas. The rule thus works whichever of code and date is filled in last.
    const std::string codigo = columna == OPERACION ? m_grid->GetEditText() : m_columnas[OPERACION].valor;
    const std::string fecha = SinBarras(columna == FECHA ? m_grid->GetEditText() : m_columnas[FECHA].valor);
    // DA is refused before 1 January 1992: 31/12/1991 gives "31121991", which compares below
    // "01011992", while 01/01/1992 passes. While either value is empty there is nothing to check.
    if (codigo.empty() || fecha.empty() || codigo != "DA" || ComparaFechasTexto(fecha, "01011992") >= 0)
        return;
    if (CCarteraApp* a = App())
        a->servicios().Muestra("PL00006", kIconoError, "");
    cancelar = true;
}

void CCarteraVw::OnDeleteOperation()
{
    CDoc* d = Documento();
    if (!d || !CanDeleteOperation() || !PuedeEscribir())
        return;
    // DataRowIndex counts from 0, the question from 1.
    const std::string texto = ConNumero(Recursos().LoadString(kIdsBorrarOperacion), DataRowIndex() + 1);
    if (servicios::MessageBox(texto, {}, MB_YESNO | MB_ICONQUESTION) == IDNO)
        return;
    try {
        // The document deletes its current record: the one of the current row.
        if (!d->VeAMarca(m_tipoRegistro, m_grid->GetRowBookmark(m_grid->GetRow()), true))
            return;
    } catch (const std::exception& e) {
        InformaError(e);
        return;
    }
    // The grid row is not removed here; that happens when OnUpdate receives hint -6.
    d->BorraOperacion();
}

// Excludes the header rows, the blank last row and any cell or record still being edited, so there
// is always a stored operation behind the row.
bool CCarteraVw::CanDeleteOperation() const
{
    CDoc* d = Documento();
    return d && m_grid->isVisible() && GridTieneFoco() && !m_grid->EstaEditando() &&
           m_grid->GetRow() >= PrimeraFila() && m_grid->GetRow() < m_grid->GetRows() - 1 &&
           !d->EstaEditando(m_tipoRegistro);
}

int CCarteraVw::FilaActual() const { return m_grid->GetRow() >= PrimeraFila() ? DataRowIndex() : -1; }

std::vector<std::string> CCarteraVw::titulos() const
{
    std::vector<std::string> r;
    // The last fixed row carries the column names; the row above it has the merged titles.
    const int fila = m_grid->GetFixedRows() - 1;
    if (fila < 0)
        return r;
    for (int c = 0; c < m_grid->GetCols(); ++c)
        r.push_back(cp1252::aUtf8(m_grid->GetCellText(fila, c)));
    return r;
}

}  // namespace pradel
