/*
 * Ties the quantity cell of an activity module to the module record behind it, which is filled by
 * typing or by a dialog over a copy. The constructor reads the unit kind and the name from the
 * record; the kind then decides whether keys reach CDoubleEdit or open the dialog, and which
 * dialog and columns it gets. Typing empties the record's breakdown, while an accepted dialog
 * replaces the whole record and tells the page. The record is looked up through the descriptor's
 * link at each use, and its activity row is found by stepping back from it.
 */
#include <controls/cmodsempreedit.h>

#include <controls/botonpuntos.h>
#include <controls/controldescriptor.h>
#include <controls/enlacesmodulos.h>

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>
#include <core/ckodaldoc.h>
#include <core/cmensajedlg.h>
#include <platform/base/cp1252.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/teclado.h>

#include <QMouseEvent>
#include <QToolButton>

#include <cstring>

namespace {

namespace E4 = DatosApartadoE4;
namespace IA = InfoActividad;
namespace RM = RegistroModulo;
namespace DP = DatosPersonales;

// DatosEnlace is untyped: the cast holds only when the descriptor of this edit links to an
// EnlaceModulo, which cannot be tested here.
const EnlaceModulo* enlaceDe(const ControlDescriptor* d)
{
    return d ? static_cast<const EnlaceModulo*>(d->DatosEnlace) : nullptr;
}

std::string texto(int numero, const char* defecto) { return Recursos().Texto(std::to_string(numero), defecto); }

}  // namespace

CModsEmpreEdit::CModsEmpreEdit(ControlDescriptor* descriptor, QWidget* padre) : CDoubleEdit(descriptor, padre)
{
    // With no record the kind stays -1 and the name empty, so the cell gets no button and opens no
    // dialog.
    if (const unsigned char* r = registro()) {
        // The kind is one signed byte, so 0xFF reads as -1 and ends as "no dialog", like a kind
        // that is not in the list.
        m_tipo = BuscaTipoModulo(static_cast<signed char>(r[RM::Tipo]));
        std::string nombre(reinterpret_cast<const char*>(r + RM::Nombre), RM::AnchoNombre);
        // The name has a fixed width and may fill it without a zero byte; find then gives npos and
        // substr keeps the whole field.
        nombre = nombre.substr(0, nombre.find('\0'));
        // For a name of blanks alone find_last_not_of gives npos, which plus 1 wraps to 0, so the
        // whole text goes.
        nombre.erase(nombre.find_last_not_of(' ') + 1);
        m_nombre = cp1252::aUtf8(nombre);
    }
}

CModsEmpreEdit::CModsEmpreEdit() : CModsEmpreEdit(nullptr) {}

CModsEmpreEdit::~CModsEmpreEdit() = default;

int CModsEmpreEdit::BuscaTipoModulo(int tipo)
{
    // The -1 that ends the list is tested before the comparison, so a `tipo` of -1 can never match
    // it.
    for (const int* t = TiposModuloConDialogo; *t != -1; ++t)
        if (*t == tipo)
            return tipo;
    return -1;
}

int CModsEmpreEdit::PermiteTeclear() const
{
    switch (m_tipo) {
        case 1:
        case 2:
        case 12:
        case 15:
        case 16:
            return 0;
        default:
            return 1;
    }
}

int CModsEmpreEdit::TeclaPortapapeles(int tecla)
{
    return PermiteTeclear() ? CDoubleEdit::TeclaPortapapeles(tecla) : TeclaPortapapelesSoloCopia(tecla);
}

void CModsEmpreEdit::Pega()
{
    if (PermiteTeclear())
        CDoubleEdit::Pega();
    else
        Pita();
}

int CModsEmpreEdit::DialogoDeTipo(int tipo, bool aumentoPersonal)
{
    // Some listed kinds, such as 22 or 56, have no case here and give 0; AbreDialogoModulo then
    // turns the cell into a plain one.
    switch (tipo) {
        case 1:
        case 15:
        case 16:
            return aumentoPersonal ? 213 : 201;
        case 2:
            return 216;
        case 4:
            return 210;
        case 12:
            return 321;
        case 20:
        case 21:
            return 207;
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        case 13:
        case 14:
        case 17:
        case 18:
        case 19:
        case 23:
        case 24:
        case 25:
            return 204;
        default:
            return 0;
    }
}

std::vector<std::string> CModsEmpreEdit::ColumnasDeTipo(int tipo)
{
    switch (tipo) {
        case 4:
            return {texto(262, "CAPACIDAD"), texto(264, "MESAS")};
        case 5:
        case 9:
        case 10:
        case 11:
        case 17:
        case 18:
        case 19:
            return {texto(245, "METROS")};
        case 6:
        case 7:
        case 25:
            return {texto(239, "NUMERO")};
        case 8:
            return {texto(242, "KWS")};
        case 13:
            return {texto(246, "KGS")};
        case 14:
            return {texto(247, "DM2")};
        case 20:
            return {texto(249, "PLAZAS")};
        case 21:
            return {texto(259, "ASIENTOS")};
        case 23:
            return {texto(253, "TM")};
        case 24:
            return {texto(256, "CVF")};
        default:
            return {};
    }
}

unsigned char* CModsEmpreEdit::registro() const
{
    const EnlaceModulo* e = enlaceDe(m_pDescriptor);
    return e ? static_cast<unsigned char*>(e->grupo) : nullptr;
}

const unsigned char* CModsEmpreEdit::filaActividad() const
{
    const EnlaceModulo* e = enlaceDe(m_pDescriptor);
    // `extra` is the module's place in the row. It is checked before it enters the offset, since a
    // wrong place would make the step back land outside the row.
    if (!e || !e->grupo || e->extra < 0 || e->extra >= E4::NumModulos)
        return nullptr;
    // The record lies in its activity row at the module's place.
    return static_cast<const unsigned char*>(e->grupo) - E4::modulo(e->extra);
}

bool CModsEmpreEdit::vistaSoloLectura() const
{
    // Modalities 0 and 1 can be edited even with other holders; any other modality is read-only as
    // soon as there are some.
    const int m = DameModalidadDeclaracion();
    return m != 0 && m != 1 && HayOtrosTitulares();
}

int CModsEmpreEdit::PermitidoEnVistaPersona()
{
    // A field that only its dialog fills opens it read-only in any view.
    return m_tipo != -1 && PermiteTeclear() == 0 ? 1 : CDoubleEdit::PermitidoEnVistaPersona();
}

void CModsEmpreEdit::AlCrear()
{
    // The button depends on the kind at creation. If AbreDialogoModulo later drops the kind to -1
    // the button stays, and OnBotonDetalle then opens nothing.
    if (m_tipo != -1)
        m_boton = CreaBotonPuntos(*this, [this] { OnBotonDetalle(); });
}

void CModsEmpreEdit::vaciaRegistro(bool todo)
{
    unsigned char* r = registro();
    if (!r)
        return;
    // One array of zeros serves the breakdown and both doubles, so the breakdown must take at
    // least eight bytes; eight zero bytes read as 0.0.
    const unsigned char ceros[RM::TamanoDesglose] = {};
    Escribe(r + RM::Desglose, ceros, RM::TamanoDesglose);
    if (todo) {
        Escribe(r + RM::Cantidad, ceros, sizeof(double));
        Escribe(r + RM::Resultado, ceros, sizeof(double));
    }
}

int CModsEmpreEdit::FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado)
{
    if (m_tipo == -1) {
        if (vistaSoloLectura()) {
            MuestraMensaje("WINR007", ICONO_AVISO);
            return 1;
        }
    } else if (PermiteTeclear() == 0) {
        // Escape too: only the dialog gives this quantity.
        AbreDialogoModulo();
        return 1;
    }
    // The base goes first because its answer decides what happens to the record: at 1 the
    // breakdown and the stored quantity are left alone.
    const int r = CDoubleEdit::FiltraCaracter(caracter, repeticiones, banderas, desdeTeclado);
    // Escape types nothing: the quantity and its breakdown stay as the dialog left them.
    if (r != 1 && caracter != VK_ESCAPE) {
        // A typed quantity is no longer the dialog's.
        vaciaRegistro(false);
        GuardaDato();
    }
    return r;
}

int CModsEmpreEdit::FiltraTecla(int tecla, int repeticiones, unsigned banderas)
{
    const bool soloDialogo = m_tipo != -1 && PermiteTeclear() == 0;
    if (tecla == VK_DELETE) {
        if (!soloDialogo) {
            // The breakdown goes before the base handles Delete. Kind -1 and a cell under
            // ReglaPersona keep their record bytes here.
            if (m_tipo != -1 && !ReglaPersona())
                vaciaRegistro(false);
            return CDoubleEdit::FiltraTecla(tecla, repeticiones, banderas);
        }
        // The quantity of a dialog-only kind goes with its breakdown, never in a read-only view.
        if (vistaSoloLectura()) {
            MuestraMensaje("WINR007", ICONO_AVISO);
            return 1;
        }
        // The record is emptied before the cell is shown again and the page is told, so both find
        // the zeros.
        vaciaRegistro(true);
        m_modificado = 1;
        MuestraDato(0);
        Notifica(EN_DETALLECAMBIADO);
        return 2;
    }
    // Up and down reach the base even in a dialog-only cell; its other keys, Delete apart, open
    // the dialog.
    if (tecla == VK_UP || tecla == VK_DOWN || !soloDialogo)
        return CDoubleEdit::FiltraTecla(tecla, repeticiones, banderas);
    AbreDialogoModulo();
    return 1;
}

void CModsEmpreEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    e->accept();
    OnBotonDetalle();
}

void CModsEmpreEdit::OnBotonDetalle()
{
    if (m_tipo != -1)
        AbreDialogoModulo();
    else if (vistaSoloLectura())
        MuestraMensaje("WINR007", ICONO_AVISO);
}

int CModsEmpreEdit::AbreDialogoModulo()
{
    // `r` and `fila` point into the live data and are used again after the dialog closes, so the
    // row must stay in place while it is open.
    unsigned char* r = registro();
    const unsigned char* fila = filaActividad();
    if (!r || !fila)
        return 2;
    CKodalDoc* documento = m_pDescriptor ? m_pDescriptor->documento : nullptr;
    // What was typed goes into the record first.
    if (documento)
        documento->ActualizaCampoActivo();
    // The flag matters only for kinds 1, 15 and 16: with it they open dialog 213, without it 201.
    const bool aumento = fila[E4::Informacion + IA::AumentoPersonal] == 1;
    const int dialogo = DialogoDeTipo(m_tipo, aumento);
    if (dialogo == 0) {
        // A listed kind without a dialog, such as 22, becomes -1, so later keys are handled as in
        // a plain quantity cell.
        m_tipo = -1;
        return 2;
    }
    PeticionModulo p;
    p.dialogo = dialogo;
    p.titulo = m_nombre;
    p.vista = {m_pDescriptor->valoresPersona, DameModalidadDeclaracion(), HayOtrosTitulares()};
    // Copied only after ActualizaCampoActivo, so the dialog starts from what was just typed. It
    // works on this copy, and any end but IDOK leaves the live record untouched.
    std::memcpy(p.registro.data(), r, RM::Tamano);
    // Except for dialog 321, the days come from the activity row and replace those of the copy; on
    // OK they are stored with the rest of the record.
    if (dialogo != 321)
        std::memcpy(p.registro.data() + RM::DiasActividad, fila + E4::Informacion + IA::Dias, sizeof(double));
    p.titular = fila[E4::Codigo];
    p.porcentaje = leeDouble(fila, E4::Informacion + IA::Porcentaje);
    p.empleados = leeDouble(fila, E4::Informacion + IA::Empleados);
    p.columnas = ColumnasDeTipo(m_tipo);
    if (documento && documento->Bloque()) {
        // Each date is taken as eight raw bytes, so a zero byte inside it does not shorten the
        // text.
        const unsigned char* b = documento->Bloque();
        p.muerteDeclarante.assign(reinterpret_cast<const char*>(b + DP::Posicion.en(DP::FechaFallecimientoDeclarante)),
                                  8);
        p.muerteConyuge.assign(reinterpret_cast<const char*>(b + DP::Posicion.en(DP::FechaFallecimientoConyuge)), 8);
    }
    if (!m_dialogos)
        return 2;
    const int fin = m_dialogos->AbreModulo(*this, p);
    if (fin != IDOK)
        return fin;
    // The whole record is written before the page hears of the change, so its handler finds the
    // new values.
    Escribe(r, p.registro.data(), RM::Tamano);
    m_modificado = 1;
    Notifica(EN_DETALLECAMBIADO);
    MuestraDato(0);
    // Set again after the notification and the redisplay, so the cell ends as modified whatever
    // they did to the flag.
    m_modificado = 1;
    return IDOK;
}
