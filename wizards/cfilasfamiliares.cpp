/*
 * Runs a grid of family rows over a private byte buffer, with one edit per column and row bound
 * straight to its field in that buffer. The design given to the constructor decides the cells;
 * `OnInitDialog` then loads the rows, binds the cells and opens them or makes them read-only.
 * Activating the page reloads the buffer from the sheet, and leaving a cell or the page copies it
 * back, so the sheet's copy is the one shared with the other pages. The row operations at the end
 * (clear, copy, test for content) work on the bytes and look just at the fields this page has
 * columns for, except that clearing wipes the whole row.
 */
#include <wizards/cfilasfamiliares.h>

#include <calc/camposregistro.h>
#include <controls/calfaedit.h>
#include <controls/canumedit.h>
#include <controls/cdoubleedit.h>
#include <controls/ceditex.h>
#include <controls/cfechaedit.h>
#include <controls/clistaedit.h>
#include <controls/cmarcaedit.h>
#include <controls/controldescriptor.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/cmensajedlg.h>
#include <core/datosfamiliares.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/cwinapp.h>
#include <platform/ui/texto.h>
#include <wizards/cdatosfam.h>
#include <wizards/construccionpagina.h>

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <utility>

namespace DF = DatosFamiliares;
namespace DP = DatosPersonales;

namespace {

// A field counts as empty both when zeroed, as `BorraValoresFila` leaves it, and when padded with
// spaces.
bool lleno(unsigned char c) { return c != 0 && c != ' '; }

}  // namespace

DisenoFilasFamiliares CFilasFamiliares::DisenoComun(int id, std::string titulo, int cx, int cy, int altoCabecera,
                                                    std::string cabeceraNombre, std::vector<ControlDialogo> textos,
                                                    std::vector<ColumnaFamilia> columnas)
{
    using T = TipoControl;
    using C = ColumnaFamiliar;
    // The row count, the ids, the first row's position and the two switches are still unset when
    // this returns; the caller must fill them before the design reaches the constructor, which
    // sizes the buffer and places the cells by them.
    DisenoFilasFamiliares d;
    d.plantilla = {id,
                   std::move(titulo),
                   cx,
                   cy,
                   "MS Sans Serif",
                   8,
                   {
                       {T::Estatico, -1, "\n\nN.I.F.", 4, 2, 40, altoCabecera},
                       {T::Estatico, -1, std::move(cabeceraNombre), 46, 2, 118, altoCabecera},
                   }};
    d.columnas = {
        {C::Nif, 4, 40, "N.I.F."},
        {C::Nombre, 46, 118, "Apellidos y nombre"},
        {C::AnioFecha, 166, 46, "A\xC3\xB1o"},
    };
    d.plantilla.controles.insert(d.plantilla.controles.end(), textos.begin(), textos.end());
    // Appending keeps NIF, name and year at indexes 0 to 2 on both pages; the caller's id table
    // has to follow the same order.
    d.columnas.insert(d.columnas.end(), columnas.begin(), columnas.end());
    return d;
}

// The base class is initialised before the members, so it reads the id before `diseno` is moved
// from. The buffer's size comes from `m_diseno`, which therefore has to stay declared ahead of
// `m_trabajo`.
CFilasFamiliares::CFilasFamiliares(DisenoFilasFamiliares diseno, CDatosFam* hoja, CKodalDoc* documento, QWidget* padre)
    : CTemplateRowsPropPg(diseno.plantilla.id, padre),
      m_diseno(std::move(diseno)),
      m_hoja(hoja),
      m_documento(documento),
      m_trabajo(static_cast<std::size_t>(m_diseno.filas) * DF::TamanoFila, 0)
{
    setWindowTitle(aQt(Recursos().Texto("dlg:" + std::to_string(m_diseno.plantilla.id), m_diseno.plantilla.titulo)));
    // The date mode is fixed for the page's life: the sheet's answer, or the declaration's.
    if (m_hoja)
        m_modoFecha = m_hoja->m_personales[DP::MarcaFallecimiento];
    else if (m_documento)
        m_modoFecha = m_documento->Bloque()[DP::Posicion.en(DP::MarcaFallecimiento)];
    // The counts are set before the cell loops, which are bounded by them; `Celda` and `ColumnaDe`
    // also compute with them.
    FilasDialogo = m_diseno.filas;
    ColumnasDialogo = static_cast<int>(m_diseno.columnas.size());
    TablaIdsControles = m_diseno.ids;
    CreaControlesFijos(this, m_diseno.plantilla);

    // Without a document the list cells get no database and the language letter 'e', and no cell
    // is given a message box.
    CContexto* contexto = m_documento ? &m_documento->contexto() : nullptr;
    for (int c = 0; c < ColumnasDialogo; ++c) {
        const ColumnaFamilia& col = m_diseno.columnas[static_cast<std::size_t>(c)];
        for (int r = 0; r < FilasDialogo; ++r) {
            CEditEx* e = nullptr;
            switch (col.tipo) {
                case ColumnaFamiliar::Nif:
                    e = new CEditEx(9, this);
                    break;
                case ColumnaFamiliar::Nombre:
                    e = new CAlfaEdit(33, this);
                    break;
                case ColumnaFamiliar::AnioFecha:
                    // The edit's length follows the field it will be bound to: 8 characters of
                    // date or 4 of year. `Vincula` makes the same choice from the same flag.
                    e = m_modoFecha ? static_cast<CEditEx*>(new CFechaEdit(8, this)) : new CANumEdit(4, this);
                    break;
                case ColumnaFamiliar::Grado:
                case ColumnaFamiliar::Convivencia:
                    e = new CDoubleEdit(col.digitos, col.decimales, this);
                    break;
                case ColumnaFamiliar::Vinculo:
                case ColumnaFamiliar::OtraSituacion:
                    e = new CListaEdit(1, contexto ? &contexto->baseDatosLocal() : nullptr,
                                       contexto ? contexto->LetraIdioma() : 'e', this);
                    break;
                case ColumnaFamiliar::MarcaRentas:
                case ColumnaFamiliar::MarcaDeclaracion:
                    e = new CMarcaEdit(1, this);
                    e->AlCrear();
                    break;
            }
            e->setProperty("idControl", DameIdControl(c, r));
            // Each row is 12 units high with a gap of 1: with a first row at 44, row 2 sits at 70.
            e->setGeometry(RectanguloDialogo(this, col.x, m_diseno.yPrimeraFila + 13 * r, col.ancho, 12));
            if (m_documento) {
                e->descriptor()->documento = m_documento;
                e->PonMensajes(&m_documento->contexto().mensajes());
            }
            // Cells are stored a whole column at a time, which is the order `Celda` indexes by;
            // swapping the two loops would hand out the wrong edits.
            m_celdas.push_back(e);
        }
    }
}

CFilasFamiliares::~CFilasFamiliares()
{
    // A cell stores its text into the work rows when it loses the focus, and the page's own
    // destruction moves the focus: the cells go while the rows are still there.
    for (CEditEx* e : m_celdas)
        delete e;
    m_celdas.clear();
}

// Null outside the grid. With 12 rows, column 2, row 3 is cell 2 * 12 + 3 = 27.
CEditEx* CFilasFamiliares::Celda(int columna, int f) const
{
    if (columna < 0 || columna >= ColumnasDialogo || f < 0 || f >= FilasDialogo)
        return nullptr;
    return m_celdas[static_cast<std::size_t>(columna * FilasDialogo + f)];
}

// Finds the id's index in the table and divides by the row count, the inverse of `Celda`: index 27
// with 12 rows gives column 2. An id that is not in the table gives -1.
int CFilasFamiliares::ColumnaDe(int id) const
{
    for (std::size_t i = 0; i < m_diseno.ids.size(); ++i)
        if (m_diseno.ids[i] == id)
            return static_cast<int>(i) / FilasDialogo;
    return -1;
}

// Without a document, or with a modality of zero or less, the view is 1, which `OnInitDialog`
// treats as editable.
int CFilasFamiliares::Vista() const
{
    const int v = m_documento ? m_documento->modalidad() : 1;
    return v > 0 ? v : 1;
}

// `filas` must hold as many bytes as the buffer, since the whole buffer is copied. The bytes are
// overwritten in place, so the addresses that `Vincula` gave the cells stay valid; the cells
// themselves are not refreshed here.
void CFilasFamiliares::PonDatos(const unsigned char* filas) { std::memcpy(m_trabajo.data(), filas, m_trabajo.size()); }

// The row count tells the pages apart: as many rows as there are descendants selects that block,
// otherwise the ascendants' one. The personal data is copied too, so that the spouse test in
// `OnSalidaCampo` follows what other pages have changed since the last activation. Without a sheet
// both copies stay as they are.
void CFilasFamiliares::TomaDeHoja()
{
    if (!m_hoja)
        return;
    const bool descendientes = m_diseno.filas == DF::NumDescendientes;
    PonDatos(descendientes ? m_hoja->m_descendientes.data() : m_hoja->m_ascendientes.data());
    m_personales = m_hoja->m_personales;
}

// Whole rows go back, including fields this page has no column for. The buffer must therefore be
// brought up to date after anything else writes to the sheet's rows, or old bytes would replace
// the new ones.
void CFilasFamiliares::DevuelveAHoja()
{
    if (!m_hoja)
        return;
    unsigned char* destino =
        m_diseno.filas == DF::NumDescendientes ? m_hoja->m_descendientes.data() : m_hoja->m_ascendientes.data();
    for (int f = 0; f < FilasDialogo; ++f)
        std::memcpy(destino + static_cast<std::size_t>(f) * DF::TamanoFila, fila(f), DF::TamanoFila);
}

// Binds each cell to the address of its field inside the buffer. The third column points at the
// full date in the date mode and at the year otherwise, so the cell and the field always agree in
// length.
void CFilasFamiliares::Vincula()
{
    for (int c = 0; c < ColumnasDialogo; ++c) {
        const ColumnaFamilia& col = m_diseno.columnas[static_cast<std::size_t>(c)];
        for (int r = 0; r < FilasDialogo; ++r) {
            unsigned char* f = fila(r);
            std::size_t d = 0;
            switch (col.tipo) {
                case ColumnaFamiliar::Nif:
                    d = DF::Nif;
                    break;
                case ColumnaFamiliar::Nombre:
                    d = DF::NombreFila;
                    break;
                case ColumnaFamiliar::AnioFecha:
                    d = m_modoFecha ? DF::FechaNacimiento : DF::Anio;
                    break;
                case ColumnaFamiliar::Grado:
                    d = DF::Minusvalia;
                    break;
                case ColumnaFamiliar::Vinculo:
                    d = DF::Vinculacion;
                    break;
                case ColumnaFamiliar::OtraSituacion:
                    d = DF::Relacion;
                    break;
                case ColumnaFamiliar::MarcaRentas:
                    d = DF::SinMinimo;
                    break;
                case ColumnaFamiliar::MarcaDeclaracion:
                    d = DF::SinMinimoMiembros;
                    break;
                case ColumnaFamiliar::Convivencia:
                    d = DF::Convivientes;
                    break;
            }
            Celda(c, r)->AsignaDato(f + d);
        }
    }
}

bool CFilasFamiliares::OnInitDialog()
{
    TomaDeHoja();
    // With no sheet to copy from, the personal data is taken from the declaration; the spouse test
    // needs it in both cases.
    if (!m_hoja && m_documento)
        std::memcpy(m_personales.data(), m_documento->Bloque() + DP::Posicion.offset, m_personales.size());
    m_vistaPersona = Vista();
    m_hayMiembros = m_documento ? HayOtrosTitulares(m_documento) : 0;
    PonHogar(SituacionDialogo::De(m_documento));
    CTemplateRowsPropPg::OnInitDialog();
    Vincula();
    // Views 1 to 3 can be edited. Higher ones stay read-only and their list cells get neither
    // table nor button.
    if (m_vistaPersona <= 3) {
        PreparaListas();
        FilasEditables = 1;
    } else {
        PermiteEdicion(this, 0);
    }
    // Refreshing comes after the binding, because the cells show what their bound fields hold.
    ActualizaDatosHijos(this, 0);
    HabilitaFilas();
    return true;
}

bool CFilasFamiliares::OnSetActive()
{
    // The sheet's rows may have changed while the page was hidden: `CheckFamilyData`, for one,
    // rewrites years and codes in them.
    TomaDeHoja();
    Vincula();
    ActualizaDatosHijos(this, 0);
    HabilitaFilas();
    return true;
}

void CFilasFamiliares::OnKillActive()
{
    // The cell being edited keeps what it shows; the rows go back to the sheet even when no
    // field was left (a code chosen in a list, then another tab).
    if (auto* e = dynamic_cast<CEditEx*>(QApplication::focusWidget()); e && e->parentWidget() == this)
        e->DoDataExchange(1);
    DevuelveAHoja();
}

void CFilasFamiliares::PermiteEdicionCeldas()
{
    for (CEditEx* e : m_celdas)
        e->PermiteEnVistaPersona(1);
}

// Only a column with a code table is treated as a list. The cast relies on that: `tabla` may be
// set just for the two column types that the constructor builds as `CListaEdit`.
void CFilasFamiliares::PreparaListas()
{
    PermiteEdicionCeldas();
    for (int c = 0; c < ColumnasDialogo; ++c) {
        const ColumnaFamilia& col = m_diseno.columnas[static_cast<std::size_t>(c)];
        if (!col.tabla)
            continue;
        for (int r = 0; r < FilasDialogo; ++r) {
            auto* l = static_cast<CListaEdit*>(Celda(c, r));
            l->PonEnlace(nullptr);
            l->PonFicheroTabla(col.tabla);
            l->CreaBoton();
            if (l->isEnabled() && l->boton())
                l->boton()->raise();
        }
    }
}

int CFilasFamiliares::OnEntradaCampo(int id)
{
    (void)DameFilaControl(id);
    return 1;
}

bool CFilasFamiliares::CompruebaColumna(ColumnaFamiliar, int, QWidget*) { return false; }

// Returns 0, with nothing checked or copied, when the sheet has ended or the base class refuses
// the exit. Otherwise it returns 1 even after an error message, because a failed check here acts
// by correcting the value or by moving the focus back. Without a document the checks are skipped
// but the rows are still copied to the sheet.
int CFilasFamiliares::OnSalidaCampo(int id)
{
    // The sheet has ended (Escape): the box it hides checks nothing.
    if ((m_hoja && !m_hoja->enMarcha()) || !CTemplateRowsPropPg::OnSalidaCampo(id))
        return 0;
    const int r = DameFilaControl(id);
    const int c = ColumnaDe(id);
    if (r >= 0 && c >= 0 && m_documento) {
        unsigned char* f = fila(r);
        QWidget* celda = Celda(c, r);
        CContexto& contexto = m_documento->contexto();
        switch (m_diseno.columnas[static_cast<std::size_t>(c)].tipo) {
            case ColumnaFamiliar::Nif:
                // The check gets the row's own bytes, and the refresh then shows whatever they
                // hold.
                m_documento->validador().Valida(2, f + DF::Nif);
                ActualizaDatosHijos(this, 0);
                break;
            case ColumnaFamiliar::AnioFecha: {
                char anio[4];
                std::memcpy(anio, f + (m_modoFecha ? DF::AnioFechaNacimiento : DF::Anio), 4);
                // Two zeros followed by blanks, as when just "00" is typed. The descendants page
                // turns that into "2000", while a full "0000" goes to the validator like any other
                // year.
                const bool ceros = anio[0] == '0' && anio[1] == '0' && !lleno(static_cast<unsigned char>(anio[2])) &&
                                   !lleno(static_cast<unsigned char>(anio[3]));
                if (ceros && m_diseno.anio00Es2000)
                    std::memcpy(anio, "2000", 4);
                else
                    m_documento->validador().Valida(101, anio);
                // In the date mode this is where the year field is derived: a date of 05031998
                // leaves "1998" here. The date itself is not altered.
                std::memcpy(f + DF::Anio, anio, 4);
                ActualizaDatosHijos(this, 0);
                break;
            }
            case ColumnaFamiliar::Grado: {
                const double g = leeDouble(f, DF::Minusvalia);
                // 0 means no degree and 33 is the lowest one accepted. Entering 20 shows the
                // message, resets the field to 0 and returns to the cell; 33 is kept.
                if (g < 33 && g != 0) {
                    contexto.mensajes().Muestra("100R158", ICONO_ERROR);
                    escribeDouble(f, DF::Minusvalia, 0);
                    ActualizaDatosHijos(this, 0);
                    celda->setFocus();
                }
                break;
            }
            case ColumnaFamiliar::Vinculo:
                // Link 'C' needs spouse code 1. The descendants page lifts this in the date mode;
                // a page without `conyugeSoloSinFechas` refuses it there as well. The letter is
                // not erased, so it still reaches the sheet, and `CheckFamilyData` tests the link
                // again.
                if (DameCodigoConyuge(m_personales.data()) != 1 && (!m_modoFecha || !m_diseno.conyugeSoloSinFechas) &&
                    f[DF::Vinculacion] == 'C') {
                    contexto.mensajes().Muestra("100R189", ICONO_ERROR);
                    celda->setFocus();
                    ActualizaDatosHijos(this, 0);
                }
                break;
            // Columns without a check above go to the page's own hook; its result is not needed,
            // as nothing else follows for them.
            default:
                CompruebaColumna(m_diseno.columnas[static_cast<std::size_t>(c)].tipo, r, celda);
                break;
        }
    }
    // Copying comes after the checks so that the sheet receives the corrected values, such as a
    // degree reset to 0.
    DevuelveAHoja();
    return 1;
}

// Clears the whole row, fields without a column included, so nothing of the old person is left
// behind for the next one.
void CFilasFamiliares::BorraValoresFila(int f) { std::memset(fila(f), 0, DF::TamanoFila); }

// Copies field by field and leaves the source bytes alone, so emptying the source is up to the
// caller. `ClaveUnidad` is not copied; `CheckFamilyData` works it out again for each row.
void CFilasFamiliares::CopiaFila(int destino, int origen)
{
    // Copying a row onto itself would give `memcpy` overlapping ranges and, in the date mode,
    // blank the date just shown.
    if (destino == origen)
        return;
    unsigned char* d = fila(destino);
    const unsigned char* o = fila(origen);
    std::memcpy(d + DF::Nif, o + DF::Nif, 9);
    std::memcpy(d + DF::NombreFila, o + DF::NombreFila, 33);
    // Only the field of the current mode is carried over and the other is zeroed, so no year or
    // date of a former occupant survives. In the date mode the year stays zero until the date is
    // checked again.
    if (!m_modoFecha) {
        std::memcpy(d + DF::Anio, o + DF::Anio, 4);
        std::memset(d + DF::FechaNacimiento, 0, 8);
    } else {
        std::memcpy(d + DF::FechaNacimiento, o + DF::FechaNacimiento, 8);
        std::memset(d + DF::Anio, 0, 4);
        char texto[16];
        const char* fecha = reinterpret_cast<const char*>(d + DF::FechaNacimiento);
        // The precisions stop each read inside the 8-byte field, which has no terminator: 05031998
        // becomes "05/03/1998", and a zeroed date gives blanks between the slashes.
        std::snprintf(texto, sizeof texto, "%2.2s/%2.2s/%4.4s", fecha, fecha + 2, fecha + 4);
        for (int c = 0; c < ColumnasDialogo; ++c)
            if (m_diseno.columnas[static_cast<std::size_t>(c)].tipo == ColumnaFamiliar::AnioFecha) {
                Celda(c, destino)->PonTexto(texto);
                Celda(c, origen)->PonTexto({});
            }
    }
    // Going through the page's columns leaves foreign fields untouched: the descendants page has
    // no `Convivencia` column, so `Convivientes` keeps its bytes.
    for (const ColumnaFamilia& col : m_diseno.columnas)
        switch (col.tipo) {
            case ColumnaFamiliar::Grado:
                std::memcpy(d + DF::Minusvalia, o + DF::Minusvalia, 8);
                break;
            case ColumnaFamiliar::Vinculo:
                d[DF::Vinculacion] = o[DF::Vinculacion];
                break;
            case ColumnaFamiliar::OtraSituacion:
                d[DF::Relacion] = o[DF::Relacion];
                break;
            case ColumnaFamiliar::MarcaRentas:
                d[DF::SinMinimo] = o[DF::SinMinimo];
                break;
            case ColumnaFamiliar::MarcaDeclaracion:
                d[DF::SinMinimoMiembros] = o[DF::SinMinimoMiembros];
                break;
            case ColumnaFamiliar::Convivencia:
                std::memcpy(d + DF::Convivientes, o + DF::Convivientes, 8);
                break;
            default:
                break;
        }
}

// Returns 1 as soon as one field has content, and 0 for a row outside the grid. `CheckFamilyData`
// also uses it to find the last row in use.
int CFilasFamiliares::FilaConValores(int r) const
{
    if (r < 0 || r >= FilasDialogo)
        return 0;
    const unsigned char* f = fila(r);
    // Text fields are judged by their first byte. In the date mode the date counts and the year
    // does not, since the year is merely derived from it.
    if (lleno(f[m_modoFecha ? DF::FechaNacimiento : DF::Anio]) || lleno(f[DF::NombreFila]) || lleno(f[DF::Nif]))
        return 1;
    for (const ColumnaFamilia& col : m_diseno.columnas)
        switch (col.tipo) {
            case ColumnaFamiliar::Grado:
                // The fraction is dropped before the test, so 0.5 counts as empty and 1 as filled.
                if (static_cast<long long>(leeDouble(f, DF::Minusvalia)) != 0)
                    return 1;
                break;
            case ColumnaFamiliar::Vinculo:
                if (lleno(f[DF::Vinculacion]))
                    return 1;
                break;
            case ColumnaFamiliar::OtraSituacion:
                if (lleno(f[DF::Relacion]))
                    return 1;
                break;
            case ColumnaFamiliar::MarcaRentas:
                // A mark is set when its byte is not zero, so unlike the text fields a space
                // counts as content here.
                if (f[DF::SinMinimo])
                    return 1;
                break;
            case ColumnaFamiliar::MarcaDeclaracion:
                if (f[DF::SinMinimoMiembros])
                    return 1;
                break;
            case ColumnaFamiliar::Convivencia:
                if (static_cast<long long>(leeDouble(f, DF::Convivientes)) != 0)
                    return 1;
                break;
            default:
                break;
        }
    return 0;
}
