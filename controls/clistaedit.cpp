/*
 * Runs an edit whose values come from a code table, chosen by typing or from a drop-down list.
 * Creating the button loads the list definition, which names the table and its key, description,
 * filter and returned columns; searches and list filling depend on it. Typed characters build a
 * prefix that is looked up directly in the table, and the owner is notified once typing pauses.
 * When the search cannot serve a key, the pop-up list opens, filled with entries whose order
 * matches its rows. Either way the choice goes into the text, the linked code field if there is
 * one, and the stored value.
 */
#include <controls/clistaedit.h>

#include <controls/controldescriptor.h>
#include <core/cbasedatos.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/cmensajedlg.h>
#include <core/ctabla.h>
#include <platform/base/campos.h>
#include <platform/base/cp1252.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/teclado.h>

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

/// The entry of a row without description, which empties the field (Windows-1252).
std::string textoBorrar() { return cp1252::desdeUtf8(Recursos().Texto("texto:borrar-lista", "< BORRAR >")); }

// Upper case for Windows-1252 letters, accents included: 0xE9 becomes 0xC9. 0xF7 is the division
// sign and 0xFF has its capital outside this block, so both stay as they are.
int mayuscula(int c)
{
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 'A';
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7)
        return u - 0x20;
    return c;
}

// The press that closed a list, given to the widget under it.
void ReenviaPulsacion(QPoint global, Qt::MouseButton boton, Qt::MouseButtons botones, Qt::KeyboardModifiers teclas)
{
    QWidget* destino = QApplication::widgetAt(global);
    if (!destino || !destino->isEnabled())
        return;
    // While a modal dialog is up, a click on another window is dropped, as it would be if the user
    // had clicked there directly.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && destino->window() != modal)
        return;
    // Qt moves the focus by itself only for presses that come from the window system, not for sent
    // events, so it is moved here, before the press arrives.
    if (destino->focusPolicy() & Qt::ClickFocus)
        destino->setFocus(Qt::MouseFocusReason);
    const QPointF local = destino->mapFromGlobal(QPointF(global));
    QMouseEvent pulsacion(QEvent::MouseButtonPress, local, QPointF(global), boton, botones, teclas);
    QApplication::sendEvent(destino, &pulsacion);
}

}  // namespace

CListaEdit::CListaEdit(ControlDescriptor* descriptor, CBaseDatos* bd, char idioma, QWidget* padre)
    : CEditEx(descriptor, padre), m_bd(bd), m_idioma(idioma)
{
    inicia();
}

CListaEdit::CListaEdit(int ancho, CBaseDatos* bd, char idioma, QWidget* padre)
    : CEditEx(ancho, padre), m_bd(bd), m_idioma(idioma)
{
    inicia();
}

void CListaEdit::inicia() {}

CListaEdit::~CListaEdit()
{
    // Set before the deletes so that a CierraLista from here on does not ask for the focus on an
    // edit being destroyed.
    m_cerrando = true;
    delete m_emergente.data();
    // The button is a child of the parent widget, not of the edit, and would stay on screen after
    // it.
    delete m_boton.data();
}

void CListaEdit::PonFicheroTabla(const char* fichero)
{
    if (!fichero || !*fichero || !m_pDescriptor)
        return;
    std::snprintf(m_pDescriptor->FicheroTab, sizeof m_pDescriptor->FicheroTab, "%s", fichero);
}

EnlaceLista* CListaEdit::enlace() const
{
    return m_pDescriptor ? static_cast<EnlaceLista*>(m_pDescriptor->DatosEnlace) : nullptr;
}

std::string CListaEdit::TextoActual() const
{
    // The descriptor's text has priority over the screen while a value is bound to it.
    return m_pDescriptor && m_pDescriptor->valor ? m_pDescriptor->texto : Texto();
}

std::string CListaEdit::ColumnaClave() const
{
    // A compound key "A+B" yields "B", the part after the first plus sign; a plain name is
    // returned whole.
    const auto mas = m_def.camClave.find('+');
    return mas == std::string::npos ? m_def.camClave : m_def.camClave.substr(mas + 1);
}

std::string CListaEdit::NombreTablaCodigos() const
{
    // Only a name that a Tablas row gave is ever read.
    if (m_def.nomTabla.empty())
        return {};
    std::string nombre = m_def.nomTabla;
    // The eighth character carries the language: with 'E', "ABCDEFG1" becomes "ABCDEFGE". Names of
    // seven characters or fewer have no such place and stay unchanged.
    if (nombre.size() > 7)
        nombre[7] = m_idioma;
    return nombre;
}

void CListaEdit::LoadListDefinition()
{
    if (m_cargada || !m_pDescriptor)
        return;
    // Marked before the connection is tested, so a failed load is not tried again until CreaBoton
    // resets the mark.
    m_cargada = 1;
    if (!m_bd || !m_bd->conexion())
        return;
    try {
        LeeDefinicionLista(m_bd, m_pDescriptor->FicheroTab, m_def);
        CTabla codigos(m_bd);
        if (AbreTablaCodigos(codigos)) {
            const std::string devuelta = m_def.camDevol.empty() ? ColumnaClave() : m_def.camDevol;
            // The wider of the returned and key columns sets the width to which EscribeCodigo
            // pads; it stays as it was when the table does not open.
            m_anchoCodigo = std::max(codigos.DameLongitudCampo(devuelta), codigos.DameLongitudCampo(ColumnaClave()));
        }
    } catch (const db::Error& e) {
        if (m_pDescriptor->documento)
            m_pDescriptor->documento->contexto().Anota("lista", e.what());
    }
}

bool CListaEdit::AbreTablaCodigos(CTabla& tabla)
{
    const std::string nombre = NombreTablaCodigos();
    if (nombre.empty() || !m_bd || !m_bd->conexion())
        return false;
    // A database error and a table that does not open look the same to callers, which need only
    // test for false.
    try {
        if (!tabla.Abre(2, "CLAVE", nombre))
            return false;
    } catch (const db::Error&) {
        return false;
    }
    return true;
}

void CListaEdit::EscribeCodigo(const std::string& valor)
{
    EnlaceLista* e = enlace();
    if (!e || !e->codigo)
        return;
    // The code field is written at its full width, so nothing of a longer earlier code remains: at
    // width 4, "AB" becomes "AB" and two blanks, and "ABCDE" becomes "ABCD". Without a known width
    // the value's own length counts. The target must have room for that many characters.
    const std::size_t ancho = m_anchoCodigo > 0 ? static_cast<std::size_t>(m_anchoCodigo) : valor.size();
    std::string campo(ancho, ' ');
    for (std::size_t i = 0; i < ancho && i < valor.size(); ++i)
        campo[i] = valor[i];
    Escribe(e->codigo, campo.data(), campo.size());
}

// Rebuilds m_entradas from the code table and looks for the entry the field holds now. Gives 0
// only when a needed filter value is missing, after telling the user; with no table it gives 1 and
// the list opens empty.
int CListaEdit::LlenaLista()
{
    m_entradas.clear();
    m_seleccion = -1;
    const std::string actual = campos::recorta(TextoActual());
    if (!m_pDescriptor || !m_pDescriptor->FicheroTab[0])
        return 1;
    CTabla t(m_bd);
    if (!AbreTablaCodigos(t))
        return 1;
    if (m_def.ordenada)
        t.PonIndicePrimero();
    else
        t.QuitaOrden();
    const std::string clave = ColumnaClave();
    EnlaceLista* e = enlace();
    // A filter column that is empty or starts with two blanks means an unfiltered list, and so
    // does an edit without a link.
    if (!m_def.camFiltro.empty() && m_def.camFiltro.rfind("  ", 0) != 0 && e) {
        std::string filtro = e->filtro ? std::string(e->filtro).substr(0, 2) : std::string();
        // Only the first two characters of the filter count, so "03XY" selects "03". Two blanks
        // stop the list with a message, and so does an empty value, except for EPIGRAFE, which
        // goes on with it.
        if (filtro == "  " || (filtro.empty() && m_def.nomTabla != "EPIGRAFE")) {
            MuestraMensaje("WIN063", ICONO_AVISO);
            return 0;
        }
        t.PonFiltro({{m_def.camFiltro, "=", cp1252::aUtf8(filtro)}});
    }
    int recordada = -1;
    for (int hay = t.Primero(""); hay; hay = t.Siguiente("")) {
        const std::string descripcion = LeeTextoLista(t, m_def.camDescr, 256);
        const std::string codigo = LeeTextoLista(t, clave, 256);
        Entrada entrada;
        std::string comparacion;
        // With a second description the row reads "description (code)" and is matched by code.
        // Otherwise it shows the description alone, and a blank one becomes the entry that empties
        // the field.
        if (!m_def.camDescr2.empty()) {
            entrada.texto = campos::recorta(descripcion) + " (" + campos::recorta(codigo) + ")";
            comparacion = campos::recorta(codigo);
        } else {
            entrada.texto = campos::recorta(descripcion);
            if (entrada.texto.empty())
                entrada.texto = textoBorrar();
            comparacion = campos::recorta(m_def.cortar ? codigo : descripcion);
        }
        // Of several rows equal to the field's text, the first is remembered.
        if (comparacion == actual && recordada < 0)
            recordada = static_cast<int>(m_entradas.size());
        // Decides what choosing the row stores. With a linked code field it is the code. Without
        // one, a digit in the code's second place selects the description: "A1" stores the
        // description, "AB" the code.
        if ((e && e->codigo) || !(codigo.size() >= 2 && std::isdigit(static_cast<unsigned char>(codigo[1]))))
            entrada.valor = codigo;
        else
            entrada.valor = descripcion;
        m_entradas.push_back(std::move(entrada));
    }
    if (recordada > 0)
        m_seleccion = recordada;
    return 1;
}

// An open list knows the current row; the stored index serves only while there is none.
int CListaEdit::seleccion() const { return m_lista ? m_lista->currentRow() : m_seleccion; }

void CListaEdit::PonSeleccionLista(int i)
{
    m_seleccion = i;
    if (m_lista)
        m_lista->setCurrentRow(i);
}

int CListaEdit::TomaSeleccion()
{
    // The row number indexes m_entradas directly, so list and vector must keep the same order and
    // length. An index out of range leaves the field untouched.
    const int i = seleccion();
    if (i < 0 || i >= static_cast<int>(m_entradas.size()))
        return 1;
    const Entrada& entrada = m_entradas[static_cast<std::size_t>(i)];
    std::string cortado = entrada.texto.substr(0, static_cast<std::size_t>(std::max(m_limiteTexto, 0)));
    // The emptying entry must not put its own caption in the field: the text is cleared, and
    // blanks as wide as the entry's value go to the linked code.
    if (entrada.texto.find(textoBorrar()) != std::string::npos)
        cortado.clear();
    PonTexto(cortado);
    EnlaceLista* e = enlace();
    if (e && e->codigo)
        EscribeCodigo(cortado.empty() ? std::string(entrada.valor.size(), ' ') : entrada.valor);
    else
        PonTexto(cortado.empty() ? std::string() : entrada.valor.substr(0, static_cast<std::size_t>(m_limiteTexto)));
    GuardaDato();
    m_modificado = 1;
    return 1;
}

// The interval, in milliseconds, that Qt allows between the keys of one typed search. At zero or
// below, each key starts a search of its own and the owner is notified at once.
int CListaEdit::PausaBusqueda() { return QApplication::keyboardInputInterval(); }

// Tells whether this key continues the prefix, and also records its time for the next comparison,
// so it must run exactly once per key.
bool CListaEdit::SigueBusqueda()
{
    // The key's own time when the window system gives one (how fast the user typed, however slow
    // the program was to take the keys), else the time it came here.
    const QKeyEvent* evento = EventoTecla();
    const unsigned long marca = evento ? evento->timestamp() : 0;
    bool sigue = false;
    if (!m_prefijo.empty() && m_relojTecla.isValid()) {
        // Event times are compared only when this key and the previous one both have them. With
        // stamps 1000 and 1300 and a pause of 400, 300 ms have passed and the search goes on.
        const long long pasado = marca && m_marcaTecla ? static_cast<long long>(marca - m_marcaTecla)
                                                       : static_cast<long long>(m_relojTecla.elapsed());
        // A stamp earlier than the last one starts a new search.
        sigue = pasado >= 0 && pasado < PausaBusqueda();
    }
    m_marcaTecla = marca;
    m_relojTecla.start();
    return sigue;
}

void CListaEdit::AvisaSeleccionPendiente()
{
    if (!m_seleccionPendiente)
        return;
    // Cleared before notifying: if the owner's handler moves the focus, focusOutEvent comes back
    // here and must find nothing pending.
    m_seleccionPendiente = false;
    if (m_avisoSeleccion)
        m_avisoSeleccion->stop();
    Notifica(EN_SELECCION);
    m_modificado = 1;
}

// Looks up the typed prefix and puts the entry found in the field. Gives 0 when the key has been
// dealt with and 1 when the caller should open the list instead. The character must already be
// upper case, since it is compared with the field's capitalised first letter.
int CListaEdit::BuscaTexto(int caracter)
{
    // Space, and Delete through FiltraTecla, empties the field. A pending selection is dropped
    // without notice, because the change of value is announced instead; a timer still running then
    // finds nothing to do.
    if (caracter == ' ') {
        m_prefijo.clear();
        m_seleccionPendiente = false;
        PonTexto({});
        GuardaDato();
        m_modificado = 1;
        MuestraDato(1);
        Notifica(EN_VALORCAMBIADO);
        m_modificado = 1;
        return 0;
    }
    // A key after a pause, or past what the field can show (a one-character code field takes each
    // key as a new code), starts a new search.
    const bool sigue = SigueBusqueda();
    if (!sigue || (m_limiteTexto > 0 && m_prefijo.size() >= static_cast<std::size_t>(m_limiteTexto))) {
        // The entry found by the previous search is announced before the new one can replace it in
        // the field.
        AvisaSeleccionPendiente();
        m_prefijo.clear();
    }
    // These cases have no search by typing and go straight to the list: no table, an apostrophe,
    // or rows shown with their code in parentheses.
    if (!m_pDescriptor || !m_pDescriptor->FicheroTab[0] || caracter == '\'' || !m_def.camDescr2.empty()) {
        m_prefijo.clear();
        return 1;
    }
    CTabla t(m_bd);
    if (!AbreTablaCodigos(t) || m_def.camDescr.empty()) {
        m_prefijo.clear();
        return 1;
    }
    std::string actual = TextoActual().substr(0, static_cast<std::size_t>(std::max(m_limiteTexto, 0)));
    actual = campos::recorta(actual);
    const std::string tecleado = m_prefijo + char(caracter);
    // The same letter typed again walks the entries that begin with it; other characters typed
    // without a pause make the beginning sought.
    const bool repetida = tecleado.find_first_not_of(char(caracter)) == std::string::npos;
    // "AA" looks for "A%", while "AB" looks for "AB%". A single first key counts as repeated too,
    // so after a pause it also moves on from the current entry.
    const std::string buscado = repetida ? std::string(1, char(caracter)) : tecleado;
    // The typed characters and the filter value go to the database as bound values.
    db::Criterio criterio{{m_def.camDescr, "LIKE", cp1252::aUtf8(db::EscapaPatron(buscado) + "%")}};
    EnlaceLista* e = enlace();
    if (e && e->filtro && !m_def.camFiltro.empty()) {
        const int largo = t.DameLongitudCampo(m_def.camFiltro);
        std::string filtro = e->filtro;
        // The filter is cut to the width of its column, so "0123" against a two-character column
        // compares as "01".
        if (largo > 0)
            filtro = filtro.substr(0, static_cast<std::size_t>(largo));
        criterio.push_back({m_def.camFiltro, "=", cp1252::aUtf8(filtro)});
    }
    // The column whose text the field holds, needed to find the current entry among the rows.
    const std::string comparada = m_def.cortar ? m_def.camDevol : m_def.camDescr;
    bool hallado = false;
    if (repetida && !actual.empty() && mayuscula(static_cast<unsigned char>(actual[0])) == caracter) {
        bool pasado = false;
        // Passes the rows up to and including the current entry and stops at the next one. With
        // ALFA, AMOR and ANA and the field on AMOR, another A gives ANA. Rows with the same text
        // as the current one are skipped, or the walk would stay in place.
        for (int hay = t.BuscaCriterio(criterio, 0, 0); hay; hay = t.BuscaCriterio(criterio, 0, 1)) {
            if (campos::recorta(LeeTextoLista(t, comparada, 256)) == actual) {
                pasado = true;
                continue;
            }
            if (pasado) {
                hallado = true;
                break;
            }
        }
        // Past the last match, or when the current entry is not among the rows, the walk starts
        // again at the first: from ANA back to ALFA.
        if (!hallado)
            hallado = t.BuscaCriterio(criterio, 0, 0) != 0;
    } else {
        hallado = t.BuscaCriterio(criterio, 0, 0) != 0;
    }
    if (!hallado) {
        // A first character that begins no entry opens the list; a later one keeps the entry found
        // so far (the keys still to come would otherwise go into the list).
        if (tecleado.size() == 1) {
            m_prefijo.clear();
            return 1;
        }
        // The failed characters stay in the prefix: after "ABX" finds nothing, a quick Y looks for
        // "ABXY" and not for "Y", as long as the field's limit leaves room.
        m_prefijo = tecleado;
        Pita();
        return 0;
    }
    m_prefijo = tecleado;
    const std::string descripcion = LeeTextoLista(t, m_def.camDescr, 256);
    const std::string devuelto = LeeTextoLista(t, m_def.camDevol, 256);
    // With a linked code the field shows the description and the code goes to its own place;
    // without any link the field itself takes the returned column or the description.
    if (e && e->codigo) {
        PonTexto(descripcion.substr(0, static_cast<std::size_t>(m_limiteTexto)));
        EscribeCodigo(devuelto);
        GuardaDato();
        m_modificado = 1;
    } else if (!e) {
        PonTexto(
            campos::recorta(m_def.cortar ? devuelto : descripcion).substr(0, static_cast<std::size_t>(m_limiteTexto)));
        GuardaDato();
        m_modificado = 1;
    }
    MuestraDato(1);
    m_modificado = 1;
    // The owner hears of the entry once the typing stops, not of each entry passed on the way; a field
    // typed full takes no more keys.
    m_seleccionPendiente = true;
    const int pausa = PausaBusqueda();
    if (pausa <= 0 || (m_limiteTexto > 0 && tecleado.size() >= static_cast<std::size_t>(m_limiteTexto))) {
        AvisaSeleccionPendiente();
    } else {
        if (!m_avisoSeleccion) {
            m_avisoSeleccion = new QTimer(this);
            m_avisoSeleccion->setSingleShot(true);
            QObject::connect(m_avisoSeleccion, &QTimer::timeout, this, [this] { AvisaSeleccionPendiente(); });
        }
        // Starting a running timer begins its wait again, so a burst of keys gives a single
        // notice, after the last one.
        m_avisoSeleccion->start(pausa);
    }
    return 0;
}

// Both results start as 255 blanks and keep them when the table does not open or the code is not
// in it, so the caller never sees earlier contents.
void CListaEdit::BuscaCodigo(const std::string& codigo, std::string* descripcion, std::string* filtro)
{
    *descripcion = std::string(255, ' ');
    *filtro = std::string(255, ' ');
    CTabla t(m_bd);
    if (!AbreTablaCodigos(t))
        return;
    if (!t.BuscaCriterio({{ColumnaClave(), "=", cp1252::aUtf8(campos::recorta(codigo))}}, 0, 0))
        return;
    *descripcion = LeeTextoLista(t, m_def.camDescr, 256);
    *filtro = LeeTextoLista(t, m_def.camFiltro, 256);
}

void CListaEpigrafe::BuscaCodigo(const std::string& codigo, std::string* descripcion, std::string* filtro)
{
    *descripcion = std::string(255, ' ');
    *filtro = std::string(255, ' ');
    EnlaceLista* e = enlace();
    if (!e || !e->filtro)
        return;
    CTabla t(m_bd);
    if (!AbreTablaCodigos(t))
        return;
    const std::string buscado = campos::recorta(codigo);
    const char seccion = e->filtro[0];
    db::Criterio criterio{{ColumnaClave(), "=", cp1252::aUtf8(buscado)}};
    // The same code can occur in several sections, so the rows are walked until the filter column
    // begins with the section's character. Without a match both results stay blank.
    for (int hay = t.BuscaCriterio(criterio, 0, 0); hay; hay = t.BuscaCriterio(criterio, 0, 1)) {
        const std::string f = LeeTextoLista(t, m_def.camFiltro, 52).substr(0, 51);
        if (!f.empty() && f[0] == seccion) {
            *descripcion = LeeTextoLista(t, m_def.camDescr, 52).substr(0, 51);
            *filtro = f;
            return;
        }
    }
}

int CListaEdit::FiltraCaracter(int caracter, int, unsigned, int)
{
    const bool abierta = ListaAbierta();
    // Control characters, the opening parenthesis (0x28) and the apostrophe do not extend the
    // search, so the entry found so far is announced before they act.
    if (caracter < 0x20 || caracter == 0x28 || caracter == '\'')
        AvisaSeleccionPendiente();
    if (caracter == VK_TAB || caracter == VK_RETURN) {
        // With the list open, Tab and Enter only close it; otherwise the base edit gives them
        // their usual meaning.
        if (abierta) {
            CierraLista();
            return 2;
        }
        return CEditEx::FiltraCaracter(caracter, 1, 0, 1);
    }
    if (caracter == VK_ESCAPE) {
        if (abierta)
            CierraLista();
        // Escape is consumed even when no list is open.
        return 2;
    }
    if (caracter == 0x28) {
        if (m_boton && m_boton->isVisible()) {
            OnBotonLista();
            return 2;
        }
        return 1;
    }
    if (BuscaTexto(mayuscula(caracter)) == 1)
        OnBotonLista();
    return 2;
}

void CListaEdit::OnKeyDown(int tecla, int repeticiones, unsigned banderas)
{
    // A key that types no character (a move, Delete, Enter, F-keys) ends the typing; Shift, Ctrl
    // and the dead keys do not.
    const QKeyEvent* evento = EventoTecla();
    const bool escribe = evento && teclado::Traduce(*evento).caracter >= 0x20;
    if (!escribe && tecla != VK_SHIFT && tecla != VK_CONTROL && tecla != VK_MENU && tecla != 0) {
        AvisaSeleccionPendiente();
        m_prefijo.clear();
    }
    CEditEx::OnKeyDown(tecla, repeticiones, banderas);
}

void CListaEdit::OnSysKeyDown(int tecla, int repeticiones, unsigned banderas)
{
    AvisaSeleccionPendiente();
    m_prefijo.clear();
    CEditEx::OnSysKeyDown(tecla, repeticiones, banderas);
}

void CListaEdit::focusInEvent(QFocusEvent* e)
{
    m_prefijo.clear();
    CEditEx::focusInEvent(e);
}

void CListaEdit::focusOutEvent(QFocusEvent* e)
{
    // The owner hears of the typed entry before the base edit handles the loss of focus.
    AvisaSeleccionPendiente();
    m_prefijo.clear();
    CEditEx::focusOutEvent(e);
}

int CListaEdit::FiltraTecla(int tecla, int repeticiones, unsigned banderas)
{
    const int base = CEditEx::FiltraTecla(tecla, repeticiones, banderas);
    // A refusal by the base edit stands, so Delete cannot empty a field in which the base refuses
    // it.
    if (base == 1)
        return 1;
    if (tecla == VK_TAB || tecla == VK_UP || tecla == VK_DOWN)
        return 0;
    if (tecla == VK_DELETE)
        return BuscaTexto(' ');
    return base;
}

int CListaEpigrafe::FiltraTecla(int tecla, int repeticiones, unsigned banderas)
{
    const int r = CListaEdit::FiltraTecla(tecla, repeticiones, banderas);
    // Sent after the base has handled Delete, in addition to the notice that BuscaTexto gives on
    // emptying the field.
    if (tecla == VK_DELETE)
        Notifica(EN_VALORCAMBIADO);
    return r;
}

void CListaEdit::AlCrear() { CreaBoton(); }

void CListaEdit::CreaBoton()
{
    // The definition is read again each time the button is made, even when a read-only edit gets
    // no button.
    m_cargada = 0;
    if (!m_boton && !isReadOnly() && parentWidget()) {
        const QRect r = geometry();
        // The button takes its room from the edit once: 100 x 20 becomes an edit of 80 x 20 and a
        // button of 20 x 20. A side already set keeps later calls from narrowing the edit again.
        if (m_ladoBoton == 0) {
            m_ladoBoton = r.height();
            setGeometry(r.x(), r.y(), std::max(1, r.width() - m_ladoBoton), r.height());
        }
        auto* b = new QToolButton(parentWidget());
        b->setArrowType(Qt::DownArrow);
        b->setText(QStringLiteral("..."));
        // Without focus of its own, the button can be clicked while the edit keeps the focus.
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(geometry().right() + 1, r.y(), m_ladoBoton, m_ladoBoton);
        QObject::connect(b, &QToolButton::clicked, this, [this] { OnBotonLista(); });
        b->show();
        m_boton = b;
        PonBotonLateral(b);
    }
    LoadListDefinition();
}

void CListaEdit::RehaceBoton()
{
    CierraLista();
    delete m_boton.data();
    // Makes CreaBoton take the button's room again from the present geometry, so the edit must
    // have its full width back before this call, or it gets narrower each time.
    m_ladoBoton = 0;
    CreaBoton();
}

void CListaEdit::changeEvent(QEvent* e)
{
    CEditEx::changeEvent(e);
    // The button is a sibling of the edit, so Qt does not pass the enabled state on to it.
    if (e->type() == QEvent::EnabledChange && m_boton)
        m_boton->setEnabled(isEnabled());
}

void CListaEdit::OnBotonLista()
{
    if (RehusaEnVistaPersona())
        return;
    // The typed entry is settled first: the list must not be filled while the owner still has a
    // notice to receive.
    AvisaSeleccionPendiente();
    m_prefijo.clear();
    // A second press on the button closes the list.
    if (ListaAbierta()) {
        CierraLista();
        return;
    }
    if (!CreaLista())
        return;
    if (!LlenaLista()) {
        CierraLista();
        return;
    }
    // Rows are added in the order of m_entradas and must not be sorted afterwards, because
    // TomaSeleccion uses the row as its index.
    for (const Entrada& e : m_entradas)
        m_lista->addItem(QString::fromStdString(cp1252::aUtf8(e.texto)));
    if (m_seleccion > 0)
        m_lista->setCurrentRow(m_seleccion);
    else
        m_lista->setCurrentRow(-1);
    m_emergente->show();
    AjustaLista();
    m_lista->setFocus();
}

bool CListaEdit::CreaLista()
{
    // A pop-up of the edit's window: it takes the keys while open (with or without a window
    // manager) and closes on a click anywhere else.
    auto* marco = new QFrame(window(), Qt::Popup | Qt::FramelessWindowHint);
    marco->setFrameStyle(QFrame::Box | QFrame::Plain);
    marco->setLineWidth(1);
    const QPoint origen = mapToGlobal(QPoint(0, 0));
    const int w = width(), h = height();
    // A first size only, which AjustaLista corrects: one pixel below the edit and as wide as edit
    // and button together, since the button's side is the edit's height.
    marco->setGeometry(origen.x(), origen.y() + h + 1, w + h, w + h);
    auto* lista = new QListWidget(marco);
    lista->setObjectName(QStringLiteral("lista"));
    lista->setFrameShape(QFrame::NoFrame);
    lista->setGeometry(marco->contentsRect());
    lista->setFont(font());
    lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The filter on the list catches its keys and loss of focus; the one on the frame catches
    // outside clicks and hiding.
    lista->installEventFilter(this);
    marco->installEventFilter(this);
    QObject::connect(lista, &QListWidget::itemDoubleClicked, this, [this] { OnDobleClicLista(); });
    m_emergente = marco;
    m_lista = lista;
    return true;
}

QRect CListaEdit::AjustaGeometria(QRect emergente, QRect pantalla, int ancho, int alto, int n, bool* ambasBarras,
                                  bool* cambia)
{
    *ambasBarras = false;
    *cambia = false;
    // A list without entries has no entry height: one line of the edit's font stands in.
    alto = std::max(alto, 1);
    QRect r = emergente;
    int izquierda = r.left(), derecha = r.left() + r.width();
    // The text needs 28 pixels more than its width. Growing to the right is tried first, then to
    // the left with the right edge fixed, then centring. At x 100 and width 100 on a 1024 screen,
    // a 200 text gives width 228; at x 800 it moves the left edge to 672.
    if (r.width() < ancho + 28) {
        const int pantallaDerecha = pantalla.left() + pantalla.width();
        if (izquierda + ancho < pantallaDerecha - 56) {
            derecha = izquierda + ancho + 28;
        } else if (izquierda > ancho + 28) {
            izquierda = derecha - ancho - 28;
        } else if (pantallaDerecha > ancho + 48) {
            izquierda = (pantallaDerecha - ancho - 28) / 2;
            derecha = izquierda + ancho + 28;
        } else {
            *ambasBarras = true;
            // Nothing fits the text: the list spans the screen but for ten pixels at each side,
            // and both scroll bars are asked for.
            izquierda = 10;
            derecha = pantallaDerecha - 10;
        }
        *cambia = true;
    }
    const int desdeAlto = r.height() / alto;
    // Shows the rows that fit the first height, or 15 if that is more, but no more than there are
    // entries. A height of 100 with rows of 16 holds 6: 40 entries give 15 rows, 4 give 4, none
    // gives 1.
    int filas = std::min(std::max(desdeAlto, 15), n);
    filas = std::max(filas, 1);
    if (filas != desdeAlto)
        *cambia = true;
    const int altura = filas * alto;
    int arriba = r.top();
    // Two rows must stay free below the list. With top 700, height 240 and a screen of 768, 940
    // exceeds 736, so the list moves up to 460 and ends where it would have begun.
    if (arriba + altura > pantalla.top() + pantalla.height() - 2 * alto) {
        arriba -= altura;
        *cambia = true;
    }
    // Never above the screen: the first entries stay reachable.
    if (arriba < pantalla.top()) {
        arriba = pantalla.top();
        *cambia = true;
    }
    return {izquierda, arriba, derecha - izquierda, *cambia ? altura : r.height()};
}

void CListaEdit::AjustaLista()
{
    if (!m_emergente || !m_lista)
        return;
    const QFontMetrics fm(font());
    int ancho = -1, alto = 0;
    for (const Entrada& e : m_entradas) {
        const QString t = QString::fromStdString(cp1252::aUtf8(e.texto));
        const int a = fm.horizontalAdvance(t);
        if (a > ancho) {
            ancho = a;
            alto = fm.boundingRect(t).height();
        }
    }
    if (alto <= 0)
        alto = fm.height();
    // The list box's own rows may be taller than the text.
    alto = std::max(alto, m_lista->sizeHintForRow(0));
    // Without entries the width is still -1 here.
    ancho = std::max(ancho, 0);
    QScreen* s = screen() ? screen() : QApplication::primaryScreen();
    const QRect pantalla = s ? s->geometry() : QRect(0, 0, 1024, 768);
    bool barras = false, cambia = false;
    // The rows are sized without the frame, which is added around them.
    const int marco = 2 * m_emergente->frameWidth();
    // The frame's height is taken off so that whole rows are counted, and given back below when
    // the size changes.
    QRect r = AjustaGeometria(m_emergente->geometry().adjusted(0, 0, 0, -marco), pantalla, ancho, alto,
                              static_cast<int>(m_entradas.size()), &barras, &cambia);
    if (barras) {
        m_lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_lista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    if (cambia) {
        r.setHeight(r.height() + marco);
        // Adding the frame can push the list past the lower edge. The top is corrected last, so a
        // list taller than the screen loses its end, not its beginning.
        if (r.bottom() > pantalla.bottom())
            r.moveBottom(pantalla.bottom());
        r.moveTop(std::max(r.top(), pantalla.top()));
        m_emergente->setGeometry(r);
        m_lista->setGeometry(m_emergente->contentsRect());
    }
}

void CListaEdit::CierraLista()
{
    if (m_emergente) {
        QFrame* marco = m_emergente;
        // Both pointers are cleared before hiding, because hide() sends a Hide event through
        // eventFilter, which would otherwise treat the list as closed from outside. Deletion
        // waits, since this can run inside an event of the list itself.
        m_emergente = nullptr;
        m_lista = nullptr;
        marco->hide();
        marco->deleteLater();
    }
    // The focus returns to the edit even when no list was open.
    if (!m_cerrando)
        setFocus();
}

void CListaEdit::OnDobleClicLista()
{
    // The selection is read while the list still exists, as closing it discards the current row;
    // the owner is notified afterwards, with the list gone.
    const int r = TomaSeleccion();
    CierraLista();
    if (r == 1) {
        m_modificado = 1;
        Notifica(EN_SELECCION);
        // Set again after the notice, so the field counts as modified whatever the owner's handler
        // did to the flag.
        m_modificado = 1;
    }
}

bool CListaEdit::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == m_emergente) {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (!m_emergente->rect().contains(m->position().toPoint())) {
                // A click elsewhere closes the list and then reaches what it was aimed at, the same
                // on every platform; on the drop button it only closes the list.
                m_emergente->setAttribute(Qt::WA_NoMouseReplay);
                const QPoint global = m->globalPosition().toPoint();
                // A press passed on to the drop button would open the list again. Elsewhere it is
                // sent from the event loop, once the pop-up is gone and widgetAt can find what lay
                // beneath; its details are copied because the event does not live that long.
                if (!m_boton || !QRect(m_boton->mapToGlobal(QPoint(0, 0)), m_boton->size()).contains(global))
                    QTimer::singleShot(0, this,
                                       [global, boton = m->button(), botones = m->buttons(), teclas = m->modifiers()] {
                                           ReenviaPulsacion(global, boton, botones, teclas);
                                       });
            }
        } else if (e->type() == QEvent::Hide) {
            // Closed by the pop-up itself (a click elsewhere): the list goes and the focus goes
            // where the click put it.
            QFrame* marco = m_emergente;
            // Unlike CierraLista, this leaves the focus alone. The frame is still handling its own
            // Hide event, so it is deleted later.
            m_emergente = nullptr;
            m_lista = nullptr;
            marco->deleteLater();
        }
        return CEditEx::eventFilter(objeto, e);
    }
    if (objeto == m_lista) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Tab (Shift+Tab too) and Escape only close the list: the field keeps its value and the focus.
            if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
                CierraLista();
                return true;
            }
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Enter chooses the current row exactly as a double click does.
                OnDobleClicLista();
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            // The list closes as soon as it loses the focus (after the event is over).
            QTimer::singleShot(0, this, [this] {
                // By the time this runs the list may be closed already or have the focus back, so
                // both are tested; an active pop-up window also keeps it open.
                if (m_lista && !m_lista->hasFocus() && !(m_emergente && m_emergente->isActiveWindow()))
                    CierraLista();
            });
        }
    }
    return CEditEx::eventFilter(objeto, e);
}
