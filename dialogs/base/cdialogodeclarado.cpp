/*
 * Runs a dialog described by a DefinicionDialogo: the definition supplies the fields, rows,
 * formulas, checks and hooks, and the code builds the edits and moves the data. PonDatos fills
 * m_trabajo, and OnInitDialog copies it to m_visible, whose bytes the edits are bound to. From
 * then on typing, formulas, row moves and hooks work on m_visible, with ActualizaDatosHijos(1)
 * bringing in the controls and ActualizaDatosHijos(0) showing the buffer. OnOK copies m_visible
 * back to m_trabajo once the checks pass, so PonDatos has to come before OnInitDialog.
 */
#include <dialogs/base/cdialogodeclarado.h>

#include <calc/camposregistro.h>
#include <controls/calfaedit.h>
#include <controls/canumedit.h>
#include <controls/cdoubleedit.h>
#include <controls/cfechaedit.h>
#include <controls/clistaedit.h>
#include <controls/clongedit.h>
#include <controls/cmarcaedit.h>
#include <controls/controldescriptor.h>
#include <controls/csinoedit.h>
#include <controls/ctitularedit.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/cmensajedlg.h>

#include <QLabel>
#include <QLineEdit>

#include <cstring>

// The base is initialised before m_def, so definicion.plantilla is read before definicion is moved
// from.
CDialogoDeclarado::CDialogoDeclarado(DefinicionDialogo definicion, QWidget* padre)
    : CTemplateRowsDlg(definicion.plantilla, padre), m_def(std::move(definicion))
{
    m_salidaHaciaCancelar = m_def.salidaHaciaCancelar;
    m_trabajo.assign(static_cast<std::size_t>(std::max(m_def.tamano, 0)), 0);
    const FilasDeclaradas& f = m_def.filas;
    FilasDialogo = f.filas;
    ColumnasDialogo = static_cast<int>(f.columnas.size());
    // The ids are laid out column by column, so row r of column k sits at k * filas + r. A short
    // column is padded with 0 to keep that arithmetic true: ids {10, 11} and {20, 21, 22} over
    // three rows give 10, 11, 0, 20, 21, 22.
    for (const ColumnaFilas& c : f.columnas)
        for (int r = 0; r < f.filas; ++r)
            TablaIdsControles.push_back(r < static_cast<int>(c.ids.size()) ? c.ids[static_cast<std::size_t>(r)] : 0);
}

CDialogoDeclarado::~CDialogoDeclarado()
{
    // The edits point into m_visible, and Qt deletes child widgets in the base destructor, after
    // this class's members are gone. Detaching them here keeps them from holding a dangling
    // pointer.
    for (QLineEdit* l : findChildren<QLineEdit*>())
        if (auto* e = dynamic_cast<CEditEx*>(l))
            e->AsignaDato(nullptr);
}

void CDialogoDeclarado::PonDatos(const void* origen, std::size_t n)
{
    // A longer source is cut to the record size; a shorter one leaves the remaining bytes as they
    // were.
    n = std::min(n, m_trabajo.size());
    if (n)
        std::memcpy(m_trabajo.data(), origen, n);
}

unsigned char CDialogoDeclarado::Byte(int d) const
{
    return d >= 0 && static_cast<std::size_t>(d) < m_visible.size() ? m_visible[static_cast<std::size_t>(d)] : 0;
}

void CDialogoDeclarado::PonByte(int d, unsigned char valor)
{
    if (d >= 0 && static_cast<std::size_t>(d) < m_visible.size())
        m_visible[static_cast<std::size_t>(d)] = valor;
}

double CDialogoDeclarado::Doble(int d) const
{
    // The whole amount must fit, not just its first byte; otherwise it reads as 0, and PonDoble
    // drops the write.
    if (d >= 0 && static_cast<std::size_t>(d) + TamanoImporte <= m_visible.size())
        return leeDouble(m_visible.data(), static_cast<std::size_t>(d));
    return 0;
}

void CDialogoDeclarado::PonDoble(int d, double valor)
{
    if (d >= 0 && static_cast<std::size_t>(d) + TamanoImporte <= m_visible.size())
        escribeDouble(m_visible.data(), static_cast<std::size_t>(d), valor);
}

unsigned char* CDialogoDeclarado::Visible(int d)
{
    // Just the first byte is checked, so a caller that reads or writes more must keep its length
    // within the record.
    return d >= 0 && static_cast<std::size_t>(d) < m_visible.size() ? m_visible.data() + d : nullptr;
}

bool CDialogoDeclarado::Marcado(int id) const
{
    // Reads the control's text and not the buffer, so a mark counts even before it has been
    // exchanged.
    const std::string t = GetDlgItemText(id);
    return !t.empty() && (t[0] == 'x' || t[0] == 'X');
}

CEditEx* CDialogoDeclarado::Edicion(int id) const { return dynamic_cast<CEditEx*>(GetDlgItem(id)); }

// Puts a typed edit in place of the template control with the same id. It returns null when the
// template has no such control, and callers must skip binding then.
CEditEx* CDialogoDeclarado::creaEdicion(TipoCampo tipo, int id, int ancho, int decimales, unsigned negativos,
                                        bool soloLectura, const std::string& tabla)
{
    if (!GetDlgItem(id))
        return nullptr;
    CEditEx* e = nullptr;
    switch (tipo) {
        case TipoCampo::Alfa:
            e = new CAlfaEdit(ancho, this);
            break;
        case TipoCampo::Texto:
            e = new CEditEx(ancho, this);
            break;
        case TipoCampo::Marca:
            e = new CMarcaEdit(1, this);
            break;
        case TipoCampo::Importe:
            e = new CDoubleEdit(ancho, decimales, this);
            break;
        case TipoCampo::Entero:
            e = new CLongEdit(ancho, this);
            break;
        case TipoCampo::Titular: {
            // The holder selector of the dialog's holder set, over the dialog's household.
            auto* titular = new CTitularEdit(ConjuntoTitulares, nullptr, this);
            titular->PonHogar([this] { return HogarTitulares(); });
            e = titular;
            break;
        }
        case TipoCampo::Fecha:
            e = new CFechaEdit(ancho, this);
            break;
        case TipoCampo::Digitos:
            e = new CANumEdit(ancho, this);
            break;
        case TipoCampo::SiNo:
            e = new CSiNoEdit(this);
            break;
        case TipoCampo::Lista: {
            // Without a document the list gets no database and falls back to language letter 'e'.
            CContexto* contexto = Documento() ? &Documento()->contexto() : nullptr;
            auto* lista = new CListaEdit(ancho, contexto ? &contexto->baseDatosLocal() : nullptr,
                                         contexto ? contexto->LetraIdioma() : 'e', this);
            lista->PonFicheroTabla(tabla.c_str());
            e = lista;
            break;
        }
    }
    ReemplazaControl(id, e);
    // Bits 0 to 30 of negativos each allow negatives in the variant of that number, and bit 31
    // allows them whatever the variant. So 5 allows variants 0 and 2. The range test also avoids
    // an undefined shift when Variante is negative or too large.
    const bool variante = Variante >= 0 && Variante < 31 && (negativos >> Variante & 1u);
    e->descriptor()->AdmitNega = (variante || (negativos & 0x80000000u)) ? 1 : 0;
    if (soloLectura)
        e->setReadOnly(true);
    e->AlCrear();
    return e;
}

// With desplazamiento 100 and tamanoFila 40, row 2 starts at 180; a column then adds its own
// offset. Nothing is range-checked here, so users of the result must do it.
int CDialogoDeclarado::inicioFila(int fila) const { return m_def.filas.desplazamiento + fila * m_def.filas.tamanoFila; }

// m_visible must have its final size before any AsignaDato, because the edits keep raw pointers
// into its storage. Resizing it later would leave them dangling.
bool CDialogoDeclarado::OnInitDialog()
{
    // Edits first, so that the base gives them the font, the colours and the editable rule.
    m_visible = m_trabajo;
    for (const CampoDeclarado& c : m_def.campos) {
        // A set bit for the current variant drops the decimals: with sinDecimales 2, variant 1
        // shows none and variant 0 keeps c.decimales. Unlike negativos, there is no bit for all
        // variants.
        const bool entero = Variante >= 0 && Variante < 31 && (c.sinDecimales >> Variante & 1u);
        CEditEx* e = creaEdicion(c.tipo, c.id, c.ancho, entero ? 0 : c.decimales, c.negativos,
                                 c.soloLectura || c.calculado, c.tabla);
        if (!e)
            continue;
        // A negative offset leaves the edit unbound: it exists, but has no place in the record.
        if (c.desplazamiento >= 0 && static_cast<std::size_t>(c.desplazamiento) < m_visible.size())
            e->AsignaDato(m_visible.data() + c.desplazamiento);
        if (c.enVistaPersona)
            e->PermiteEnVistaPersona(1);
    }
    const FilasDeclaradas& f = m_def.filas;
    for (const ColumnaFilas& c : f.columnas)
        for (int r = 0; r < f.filas && r < static_cast<int>(c.ids.size()); ++r) {
            CEditEx* e = creaEdicion(c.tipo, c.ids[static_cast<std::size_t>(r)], c.ancho, c.decimales, c.negativos,
                                     c.soloLectura || c.calculado, c.tabla);
            const int d = inicioFila(r) + c.desplazamiento;
            if (e && d >= 0 && static_cast<std::size_t>(d) < m_visible.size())
                e->AsignaDato(m_visible.data() + d);
        }
    CTemplateDlg::OnInitDialog();
    ponCompaneros();
    if (FilasDialogo > 0) {
        AplicaFiltroTitular();
        HabilitaFilas();
        // Compacted rows no longer match the record's layout; OnOK stores nothing when
        // FilasEditables is false, so the change stays on screen.
        if (!FilasEditables)
            CompactaFilas();
    }
    // Comes after the row calls, so that computed and read-only cells end disabled whatever those
    // calls enabled.
    deshabilitaCalculados();
    if (!m_def.calculaSoloAlSalir)
        recalcula();
    ActualizaDatosHijos(0);
    // Runs last, over filled controls. A hook that changes the buffer has to show it itself, for
    // instance with MuestraValores.
    if (m_def.ganchos.alIniciar)
        m_def.ganchos.alIniciar(*this);
    return true;
}

void CDialogoDeclarado::ponCompaneros()
{
    // A label with a mnemonic leads to the edit that follows it in the template.
    const auto& controles = plantilla().controles;
    // Labels are matched by position, comparing their geometry with the template rectangle. The
    // edits must already have replaced the template controls, or the buddy would be a widget that
    // is no longer in use.
    const auto etiquetas = findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (std::size_t i = 0; i + 1 < controles.size(); ++i) {
        const ControlDialogo& c = controles[i];
        if (c.tipo != TipoControl::Estatico || c.texto.find('&') == std::string::npos ||
            controles[i + 1].tipo != TipoControl::Edicion)
            continue;
        QWidget* edicion = GetDlgItem(controles[i + 1].id);
        const QRect donde = MapDialogRect(c.x, c.y, c.cx, c.cy);
        for (QLabel* l : etiquetas)
            if (l->geometry() == donde && edicion)
                l->setBuddy(edicion);
    }
}

void CDialogoDeclarado::MuestraValores()
{
    // Overwrites the controls from the buffer, so typed text that has not been stored with
    // ActualizaDatosHijos(1) is lost.
    recalcula();
    ActualizaDatosHijos(0);
}

void CDialogoDeclarado::recalcula()
{
    // Formulas run in definition order, single fields before row columns, and each sees the
    // results written before it. A field that sums a computed column would therefore use that
    // column's previous values. Only m_visible changes; the controls need a later exchange.
    for (const CampoDeclarado& c : m_def.campos)
        if (c.calculado)
            PonDoble(c.desplazamiento, c.calculado(*this));
    const FilasDeclaradas& f = m_def.filas;
    for (const ColumnaFilas& c : f.columnas)
        if (c.calculado)
            for (int r = 0; r < f.filas; ++r)
                PonDoble(inicioFila(r) + c.desplazamiento, c.calculado(*this, r));
}

void CDialogoDeclarado::deshabilitaCalculados()
{
    for (const CampoDeclarado& c : m_def.campos)
        if (c.soloLectura || c.calculado)
            if (QWidget* w = GetDlgItem(c.id))
                w->setEnabled(false);
    for (const ColumnaFilas& c : m_def.filas.columnas)
        if (c.soloLectura || c.calculado)
            for (int id : c.ids)
                if (QWidget* w = GetDlgItem(id))
                    w->setEnabled(false);
}

bool CDialogoDeclarado::hayCalculados() const
{
    for (const CampoDeclarado& c : m_def.campos)
        if (c.calculado)
            return true;
    for (const ColumnaFilas& c : m_def.filas.columnas)
        if (c.calculado)
            return true;
    return false;
}

bool CDialogoDeclarado::pasa(const Comprobacion& c, int fila)
{
    // A negative fila selects the whole-dialog test, any other the row test. A check that lacks
    // the selected test passes.
    const bool falla = fila < 0 ? (c.falla && c.falla(*this)) : (c.fallaFila && c.fallaFila(*this, fila));
    if (!falla)
        return true;
    // With no message handler the answer counts as BOTON_ACEPTAR: a warning then lets the user
    // through, while an error still refuses.
    const int respuesta = m_mensajes ? m_mensajes->Muestra(c.clave.c_str(), c.icono) : BOTON_ACEPTAR;
    if (c.aviso && respuesta != BOTON_CORREGIR)
        return true;
    if (QWidget* w = c.foco ? GetDlgItem(c.foco) : nullptr)
        w->setFocus();
    // Holds the control to correct, or 0 if the check names none, so 0 alone does not mean the
    // dialog was accepted.
    m_refusado = c.foco;
    return false;
}

void CDialogoDeclarado::OnOK()
{
    m_refusado = 0;
    // The checks run in every view; a read-only one then ends storing nothing.
    ActualizaDatosHijos(1);
    // With calculaSoloAlSalir the checks see the computed values left by the last recalculation,
    // not fresh ones.
    if (!m_def.calculaSoloAlSalir)
        recalcula();
    const int filas = m_def.filas.filas;
    const auto& lista = m_def.comprobaciones;
    // The order decides which message comes first. For row checks A and B over two rows, this
    // branch runs A0, B0, A1, B1 and then the whole-dialog checks; the other runs A0, A1, B0, B1
    // and keeps whole-dialog checks at their place in the list. Rows without a holder are tested
    // too, so a row test must accept them itself.
    if (m_def.comprobacionesPorFila) {
        for (int r = 0; r < filas; ++r)
            for (const Comprobacion& c : lista)
                if (c.fallaFila && !pasa(c, r))
                    return;
        for (const Comprobacion& c : lista)
            if (!c.fallaFila && !pasa(c, -1))
                return;
    } else {
        for (const Comprobacion& c : lista) {
            if (!c.fallaFila) {
                if (!pasa(c, -1))
                    return;
                continue;
            }
            for (int r = 0; r < filas; ++r)
                if (!pasa(c, r))
                    return;
        }
    }
    // The hook sees data that passed the checks and can still keep the dialog open; m_refusado
    // stays 0 unless the hook sets it.
    if (m_def.ganchos.alAceptar && !m_def.ganchos.alAceptar(*this))
        return;
    if (Editable()) {
        // Filtered rows (a one-person view) show that person's share: they never go back.
        if (FilasDialogo == 0) {
            m_trabajo = m_visible;
        } else if (FilasEditables) {
            // Must precede the copy, so that the holders it clears are cleared in the stored
            // record as well.
            LimpiaTitularesSinDatos();
            m_trabajo = m_visible;
        }
    }
    CTemplateDlg::OnOK();
}

int CDialogoDeclarado::OnSeleccionCampo(int id)
{
    // Column 0 is the holder. The exchange lets the hook see the new choice in m_visible; on
    // refusal the hook must undo it there, since MuestraValores just displays the buffer.
    if (DameColumnaControl(id) == 0 && m_def.ganchos.rechazaTitular) {
        ActualizaDatosHijos(1);
        if (m_def.ganchos.rechazaTitular(*this, id)) {
            MuestraValores();
            return 0;
        }
    }
    // A choice in another cell of a row (a code list) is the row's own: the rows stay as they are.
    if (DameColumnaControl(id) == 0) {
        CTemplateRowsDlg::OnSeleccionCampo(id);
        deshabilitaCalculados();
    } else {
        ActualizaDatosHijos(1);
    }
    recalcula();
    // The hook runs after the recalculation, so if it changes an operand it must recalculate
    // itself before the values are shown.
    int r = 1;
    if (m_def.ganchos.alSeleccionar)
        r = m_def.ganchos.alSeleccionar(*this, id);
    ActualizaDatosHijos(0);
    return r;
}

int CDialogoDeclarado::OnValorCambiado(int id)
{
    if (!m_def.ganchos.alValorCambiado)
        return 1;
    // Here the hook runs before the recalculation, so formulas pick up what it changed in the
    // buffer.
    const int r = m_def.ganchos.alValorCambiado(*this, id);
    MuestraValores();
    return r;
}

int CDialogoDeclarado::OnSalidaCampo(int id)
{
    // A 0 from the base stops everything: the field is not stored, nothing is recalculated and the
    // exit hook is not called.
    const int r = CTemplateRowsDlg::OnSalidaCampo(id);
    if (r == 0)
        return 0;
    // Stores just the field being left, and only if it is bound and writable.
    if (CEditEx* e = Edicion(id))
        if (e->descriptor() && e->descriptor()->valor && !e->isReadOnly())
            e->DoDataExchange(1);
    if (hayCalculados()) {
        recalcula();
        // Refreshes the computed edits alone, leaving the text of the others untouched.
        for (const CampoDeclarado& c : m_def.campos)
            if (c.calculado)
                if (CEditEx* e = Edicion(c.id))
                    e->DoDataExchange(0);
        for (const ColumnaFilas& c : m_def.filas.columnas)
            if (c.calculado)
                for (int cid : c.ids)
                    if (CEditEx* e = Edicion(cid))
                        e->DoDataExchange(0);
    }
    return m_def.ganchos.alSalir ? m_def.ganchos.alSalir(*this, id) : r;
}

int CDialogoDeclarado::OnEntradaCampo(int id)
{
    // The hint shows the holder texts while a holder cell has the focus. Elsewhere it is blanked
    // only with pistaSoloTitular; otherwise the last text stays until something replaces it. The
    // hook below runs later and can set its own.
    if (m_def.pista && DameColumnaControl(id) == 0)
        SetDlgItemText(m_def.pista, DameTextoTitulares());
    else if (m_def.pista && m_def.pistaSoloTitular)
        SetDlgItemText(m_def.pista, "");
    if (m_def.ganchos.alEntrar)
        m_def.ganchos.alEntrar(*this, id);
    return 1;
}

int CDialogoDeclarado::OnCambioTexto(int id)
{
    return m_def.ganchos.alCambiarTexto ? m_def.ganchos.alCambiarTexto(*this, id) : 0;
}

// Empties one cell in the buffer according to its type: an Alfa of width 10 gets ten blanks, an
// Entero four zero bytes, and the types under default a single zero byte. A cell that does not fit
// whole is left alone.
void CDialogoDeclarado::borraCampo(const ColumnaFilas& c, int fila)
{
    const int d = inicioFila(fila) + c.desplazamiento;
    std::size_t n = 1;
    unsigned char vacio = 0;  // text fields empty to blanks
    switch (c.tipo) {
        case TipoCampo::Importe:
            n = sizeof(double);
            break;
        case TipoCampo::Alfa:
        case TipoCampo::Texto:
        case TipoCampo::Fecha:
        case TipoCampo::Lista:
        case TipoCampo::Digitos:
            n = static_cast<std::size_t>(c.ancho);
            vacio = ' ';
            break;
        case TipoCampo::Entero:
            n = 4;
            break;
        default:
            break;
    }
    if (d < 0 || static_cast<std::size_t>(d) + n > m_visible.size())
        return;
    std::memset(m_visible.data() + d, vacio, n);
}

void CDialogoDeclarado::BorraValoresFila(int fila)
{
    const auto& cols = m_def.filas.columnas;
    // Starts at 1 to keep the holder in column 0, which BorraTitularFila clears separately.
    for (std::size_t k = 1; k < cols.size(); ++k)
        borraCampo(cols[k], fila);
}

void CDialogoDeclarado::CopiaFila(int destino, int origen)
{
    const int t = m_def.filas.tamanoFila;
    const int a = inicioFila(destino), b = inicioFila(origen);
    // Checking the higher row is enough: with starts 100 and 180 and rows of 40 bytes, the record
    // needs 220.
    if (a < 0 || b < 0 || static_cast<std::size_t>(std::max(a, b) + t) > m_visible.size())
        return;
    // Without this return, the clearing below would wipe the row that was meant to stay.
    if (a == b)
        return;
    std::memmove(m_visible.data() + a, m_visible.data() + b, static_cast<std::size_t>(t));
    // The row moved: its old place is left empty whole, also the bytes no column shows (those of a
    // housing column beside its account), so nothing of it stays behind under no holder.
    std::memset(m_visible.data() + b, 0, static_cast<std::size_t>(t));
    // The zero fill is wrong for text cells, which are empty when blank; this puts the blanks back
    // and leaves the holder at 0.
    BorraValoresFila(origen);
}

void CDialogoDeclarado::BorraTitularFila(int fila)
{
    if (!m_def.filas.columnas.empty())
        PonByte(inicioFila(fila) + m_def.filas.columnas[0].desplazamiento, 0);
}

int CDialogoDeclarado::DameTitularFila(int fila) const
{
    if (m_def.filas.columnas.empty())
        return 0;
    // 0 means a row without holder, the same value BorraTitularFila writes.
    return Byte(inicioFila(fila) + m_def.filas.columnas[0].desplazamiento);
}

void CDialogoDeclarado::ReparteFilaComun(int fila)
{
    if (!m_def.filas.reparteComun)
        return;
    for (const ColumnaFilas& c : m_def.filas.columnas)
        if (c.tipo == TipoCampo::Importe) {
            const int d = inicioFila(fila) + c.desplazamiento;
            // Halves in place without rounding, so it must run once per row: 1000 becomes 500, and
            // a second call would make it 250. Computed amounts are halved too, until the next
            // recalcula replaces them.
            PonDoble(d, Doble(d) / 2);
        }
}

void CDialogoDeclarado::AsignaDeclaranteFila(int fila)
{
    if (!m_def.filas.columnas.empty())
        PonByte(inicioFila(fila) + m_def.filas.columnas[0].desplazamiento, 2);
}

int CDialogoDeclarado::DameColumnaFoco(int fila) const
{
    // The hook can choose by the row's contents; without it every row uses the same fixed column.
    return m_def.ganchos.columnaFoco ? m_def.ganchos.columnaFoco(*this, fila) : m_def.filas.columnaFoco;
}
