/*
 * Shows and edits the information record of one activity, held in m_registro. One table ties each
 * control to its offset, kind and question, and the template, the edits, the display and the
 * storing all work from it. Text changes go through OnCambioTexto into the record, and leaving a
 * field runs the checks of OnSalidaCampo; a typed year waits for OnOK. m_mostrando marks text set
 * by the code so that it is not taken for typing, and m_ocupado holds back reactions while a
 * message is up. The record must be filled before OnInitDialog, which also keeps the opening copy
 * that OnCancel judges.
 */
#include <dialogs/actividades/cdlginfoactividad221.h>

#include <dialogs/actividades/cdlgnuevasactividades.h>

#include <calc/camposregistro.h>
#include <controls/canumedit.h>
#include <controls/cdoubleedit.h>
#include <controls/csinoedit.h>
#include <core/ccontexto.h>
#include <core/cvalidador.h>
#include <core/fechas.h>
#include <core/temasayuda.h>
#include <platform/base/cp1252.h>
#include <platform/ui/constantes.h>
#include <platform/ui/cwinapp.h>
#include <platform/ui/texto.h>

#include <QApplication>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace infoactividad;
namespace IA = InfoActividad;

namespace {

// The kind decides the edit class, the display format and the storage: SiNo is one byte handled by
// its edit, Nif is AnchoNif characters, and the others are doubles.
enum class Clase { Porcentaje, Nif, Entero, Anio, SiNo };

struct CampoInfo {
    int id;
    std::size_t offset;
    Clase clase;
    const char* pregunta;
};

// The order here is the order on screen, whatever the order of Diferencias::campos. Each id listed
// in a Diferencias needs a row, because OnInitDialog uses the row without testing for null.
const CampoInfo kCampos[] = {
    {PORCENTAJE, IA::Porcentaje, Clase::Porcentaje,
     "Porcentaje de participaci\xC3\xB3n en la comunidad de bienes, sociedad civil o entidad similar:"},
    {NIF, IA::Nif, Clase::Nif, "NIF de la entidad en r\xC3\xA9gimen de atribuci\xC3\xB3n de rentas:"},
    {DIAS, IA::Dias, Clase::Entero,
     "Actividad de temporada: n\xC3\xBAmero de d\xC3\xAD"
     "as de ejercicio en 2000:"},
    {ANIO, IA::AnioInicio, Clase::Anio, "Nueva actividad: a\xC3\xB1o de inicio (1999 o 2000):"},
    {AUMENTO_PERSONAL, IA::AumentoPersonal, Clase::SiNo,
     "\xC2\xBFHa aumentado en 2000 el personal asalariado de la actividad respecto de 1999?"},
    {AUMENTO_PLANTILLA, IA::AumentoPlantilla, Clase::SiNo,
     "\xC2\xBFHa aumentado en 2000 su plantilla, en el conjunto de sus actividades, en 0,75 personas/a\xC3\xB1o o "
     "m\xC3\xA1s respecto de 1999?"},
    {LOCAL_UNICO, IA::LocalUnico, Clase::SiNo,
     "\xC2\xBF"
     "Ejerce la actividad en un solo local o sin local?"},
    {VEHICULOS, IA::Vehiculos, Clase::Entero,
     "N\xC3\xBAmero de veh\xC3\xAD"
     "culos afectos a la actividad:"},
    {CARGA, IA::CargaVehiculo, Clase::SiNo,
     "Si es un solo veh\xC3\xAD"
     "culo, \xC2\xBFsu capacidad de carga es superior a 1.000 kg?"},
    {MUNICIPIO, IA::Municipio, Clase::Entero, "Tipo de municipio donde se ejerce la actividad:"},
    {EMPLEADOS, IA::Empleados, Clase::Entero,
     "N\xC3\xBAmero m\xC3\xA1ximo de empleados que han trabajado a la vez en 2000:"},
};

const CampoInfo* campo(int id)
{
    for (const CampoInfo& c : kCampos)
        if (c.id == id)
            return &c;
    return nullptr;
}

constexpr int kNota = 1296;

/// Number of an edit's text: empty or blank is 0; "," or "." before the decimals.
double numero(const std::string& texto)
{
    // The comma becomes a point for strtod, which stops at the first character it cannot read:
    // "12,5" gives 12.5, and a text that does not start with a number gives 0.
    std::string t = texto;
    std::replace(t.begin(), t.end(), ',', '.');
    return std::strtod(t.c_str(), nullptr);
}

std::string textoDoble(double v, bool decimales)
{
    if (v == 0.0)
        return {};
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, decimales ? "%.2f" : "%.0f", v);
    std::string t(buffer);
    std::replace(t.begin(), t.end(), '.', ',');
    return t;
}

// The explicit length 2 keeps the NUL in the set of characters; otherwise the string would end at
// the space. An empty date is blank too.
bool blanco(const std::string& fecha) { return fecha.find_first_not_of(std::string(" \0", 2)) == std::string::npos; }

}  // namespace

CDlgInfoActividad221::Diferencias CDlgInfoActividad221::Diferencias221()
{
    Diferencias d;
    d.dialogo = 221;
    d.campos = {PORCENTAJE,  NIF,       DIAS,  ANIO,      AUMENTO_PERSONAL, AUMENTO_PLANTILLA,
                LOCAL_UNICO, VEHICULOS, CARGA, MUNICIPIO, EMPLEADOS};
    d.municipios = {"Hasta 2.000 habitantes", "De 2.001 hasta 5.000", "M\xC3\xA1s de 5.000 habitantes"};
    // Shown when the type typed is above the number of lines in `municipios`, here from 4 up.
    d.avisoMunicipio = "100R020";
    d.digitosEmpleados = 3;
    return d;
}

// The height starts at 0 and is set at the end, since it depends on the fields of the variant. For
// 221: 8 + 11 rows of 21 = 239, the municipality lines add 3 x 10 + 4 = 34, the note 18, which
// puts the buttons at 291 and the height at 323.
PlantillaDialogo CDlgInfoActividad221::PlantillaDe(const Diferencias& d)
{
    using T = TipoControl;
    PlantillaDialogo p{d.dialogo, "INFORMACION RELATIVA A LA ACTIVIDAD", 340, 0, "MS Sans Serif", 8, {}};
    int y = 8;
    for (const CampoInfo& c : kCampos) {
        if (std::find(d.campos.begin(), d.campos.end(), c.id) == d.campos.end())
            continue;
        p.controles.push_back({T::Estatico, -1, c.pregunta, 8, y + 2, 262, 18});
        const int ancho = c.clase == Clase::Nif ? 54 : c.clase == Clase::SiNo ? 40 : 34;
        p.controles.push_back({T::Edicion, c.id, "", 276, y, ancho, 13});
        y += 21;
        if (c.id == MUNICIPIO) {
            for (std::size_t i = 0; i < d.municipios.size(); ++i) {
                // The number before each line is what the user types in the field, and
                // OnCambioTexto checks it against the count of these lines.
                p.controles.push_back({T::Estatico, -1, std::to_string(i + 1) + "  " + d.municipios[i], 24, y, 240, 9});
                y += 10;
            }
            y += 4;
        }
    }
    p.controles.push_back(
        {T::Estatico, kNota,
         "Las retenciones por I.R.P.F.  y los pagos fraccionados se consignan en la p\xC3\xA1gina 12.", 8, y + 2, 324,
         10});
    y += 18;
    p.controles.push_back({T::BotonDefecto, IDOK, "&Aceptar", 106, y, 74, 24});
    p.controles.push_back({T::Boton, IDCANCEL, "&Cancelar", 186, y, 74, 24});
    p.controles.push_back({T::Boton, AYUDA, "Ay&uda", 266, y, 66, 24});
    p.cy = y + 32;
    return p;
}

PlantillaDialogo CDlgInfoActividad221::Plantilla() { return PlantillaDe(Diferencias221()); }

CDlgInfoActividad221::CDlgInfoActividad221(CContexto& contexto, QWidget* padre)
    : CDlgInfoActividad221(contexto, padre, Diferencias221())
{}

CDlgInfoActividad221::CDlgInfoActividad221(CContexto& contexto, QWidget* padre, const Diferencias& diferencias)
    : CTemplateDlg(PlantillaDe(diferencias), padre), m_contexto(contexto), m_dif(diferencias)
{}

bool CDlgInfoActividad221::muestra(int id) const
{
    return std::find(m_dif.campos.begin(), m_dif.campos.end(), id) != m_dif.campos.end();
}

// Variants without the load question also skip the logic that ties it to the vehicle count.
bool CDlgInfoActividad221::hayCarga() const { return muestra(CARGA); }

std::size_t CDlgInfoActividad221::campoDe(int id) const
{
    const CampoInfo* c = campo(id);
    return c ? c->offset : 0;
}

double CDlgInfoActividad221::doble(std::size_t offset) const { return leeDouble(m_registro.data(), offset); }

void CDlgInfoActividad221::ponDoble(std::size_t offset, double valor)
{
    escribeDouble(m_registro.data(), offset, valor);
}

bool CDlgInfoActividad221::OnInitDialog()
{
    // The edits first, so that the base gives them its font, colours and the editable rule.
    for (int id : m_dif.campos) {
        const CampoInfo* c = campo(id);
        CEditEx* e = nullptr;
        // The kind picks the edit class. Whole numbers take up to three digits, except the
        // employees, whose limit comes from the variant.
        switch (c->clase) {
            case Clase::SiNo:
                e = new CSiNoEdit(this);
                break;
            case Clase::Nif:
                e = new CEditEx(AnchoNif, this);
                break;
            case Clase::Porcentaje:
                e = new CDoubleEdit(2, 2, this);  // a share of the holder's below 100
                break;
            case Clase::Anio:
                e = new CANumEdit(4, this);
                break;
            case Clase::Entero:
                e = new CDoubleEdit(id == EMPLEADOS ? m_dif.digitosEmpleados : 3, 0, this);
                break;
        }
        e->PonMensajes(&m_contexto.mensajes());
        ReemplazaControl(id, e);
        // A yes/no answer is typed straight into its byte of the record.
        if (c->clase == Clase::SiNo)
            e->AsignaDato(m_registro.data() + c->offset);
    }
    // 1. The base; the opening copy.
    CTemplateDlg::OnInitDialog();
    // Copied before step 4, where ponCarga may erase the load answer, so that OnCancel judges the
    // record as it came in.
    m_apertura = m_registro;
    // 2. Each field from the record.
    for (int id : m_dif.campos)
        muestraCampo(id);
    // 3. OK; the NIF only with a percentage.
    GetDlgItem(IDOK)->setEnabled(true);
    // The NIF control is used without a test, so every variant must include that field.
    GetDlgItem(NIF)->setEnabled(doble(IA::Porcentaje) != 0.0);
    // 4. The load question only with exactly one vehicle.
    if (hayCarga())
        ponCarga(doble(IA::Vehiculos) == 1.0);
    // 5. Read-only for another person's view when members are present.
    if (!Editable())
        PermiteEdicion(0);
    return true;
}

// Locks or opens the load question. Locking also erases its answer, so that it does not outlive
// the single vehicle it was about; Editable() keeps the edit locked in a read-only dialog even
// when `activa` is true.
void CDlgInfoActividad221::ponCarga(bool activa)
{
    if (!activa)
        m_registro[IA::CargaVehiculo] = IA::SinRespuesta;
    if (auto* e = item<QLineEdit>(CARGA)) {
        e->setEnabled(activa && Editable());
        e->setReadOnly(!(activa && Editable()));
    }
    muestraCampo(CARGA);
}

// Copies one field from the record to its control, the reverse of guardaCampo. An id that the
// variant lacks is ignored, so callers need not check.
void CDlgInfoActividad221::muestraCampo(int id)
{
    const CampoInfo* c = campo(id);
    if (!c || !muestra(id))
        return;
    if (c->clase == Clase::SiNo) {
        if (auto* e = item<CEditEx>(id)) {
            m_mostrando = true;
            // The edit reads the byte it was given by AsignaDato in OnInitDialog, so no value is
            // passed here.
            e->MuestraDato(1);
            m_mostrando = false;
        }
        return;
    }
    auto* e = item<QLineEdit>(id);
    if (!e)
        return;
    std::string texto;
    switch (c->clase) {
        case Clase::Porcentaje:
            texto = textoDoble(doble(c->offset), true);
            break;
        case Clase::Nif: {
            const char* nif = reinterpret_cast<const char*>(m_registro.data() + c->offset);
            // The field has a fixed width and may lack a terminator, hence the bounded length. The
            // trailing spaces are the padding that guardaCampo adds.
            std::string t(nif, strnlen(nif, AnchoNif));
            while (!t.empty() && t.back() == ' ')
                t.pop_back();
            texto = cp1252::aUtf8(t);
            break;
        }
        case Clase::Anio: {
            const double anio = doble(c->offset);
            // Any year other than these two is shown as blank, and OnOK then stores 0 for it.
            texto = anio == 2000.0 ? "2000" : anio == 1999.0 ? "1999" : "";
            break;
        }
        default:
            texto = textoDoble(doble(c->offset), false);
            break;
    }
    // Showing a value is no change of the user's.
    m_mostrando = true;
    e->setText(aQt(texto));
    m_mostrando = false;
}

// Copies one field from its control to the record at every text change, including half-typed
// values; the checks come later, on leaving the field or on OK.
void CDlgInfoActividad221::guardaCampo(int id)
{
    const CampoInfo* c = campo(id);
    if (!c || !muestra(id))
        return;
    if (c->clase == Clase::SiNo) {
        if (auto* e = item<CEditEx>(id))
            e->GuardaDato();
        return;
    }
    const std::string texto = TextoCampo(id);
    switch (c->clase) {
        case Clase::Nif: {
            // Converted before cutting, so that the width counts one byte per character and no
            // UTF-8 sequence is split.
            std::string nif = cp1252::desdeUtf8(texto).substr(0, AnchoNif);
            for (char& ch : nif)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            // Padding fills the whole field, so a shorter NIF leaves nothing of the previous one.
            // An empty text becomes all spaces, which compruebaNif takes as missing.
            nif.resize(AnchoNif, ' ');
            std::memcpy(m_registro.data() + c->offset, nif.data(), AnchoNif);
            break;
        }
        case Clase::Anio:
            // The year is stored by OK from its text.
            break;
        default:
            ponDoble(c->offset, numero(texto));
            break;
    }
}

std::string CDlgInfoActividad221::TextoCampo(int id) const
{
    if (auto* e = item<QLineEdit>(id))
        return deQt(e->text());
    return {};
}

void CDlgInfoActividad221::Escribe(int id, const std::string& texto)
{
    if (auto* sino = item<CSiNoEdit>(id)) {
        // Its one key: 'S', 'N', or the space bar for no answer.
        sino->FiltraCaracter(texto.empty() ? ' ' : static_cast<unsigned char>(texto[0]), 1, 0, 1);
    } else if (auto* e = item<QLineEdit>(id)) {
        // The flag silences the change caused by setText, and OnCambioTexto is then called by
        // hand, so the text is handled once.
        m_mostrando = true;
        e->setText(aQt(texto));
        m_mostrando = false;
        // Qt clears the modified mark in setText. Without setting it again, the year check in
        // OnSalidaCampo would not take the text as the user's.
        e->setModified(true);
        OnCambioTexto(id);
    }
}

void CDlgInfoActividad221::reenfoca(int id)
{
    m_reenfocado = id;
    if (QWidget* w = GetDlgItem(id))
        w->setFocus(Qt::OtherFocusReason);
}

// Checks a field when the focus leaves it. Answers 0 when the checks were skipped and 1 otherwise,
// also when an error was shown.
int CDlgInfoActividad221::OnSalidaCampo(int id)
{
    // A message box takes the focus and so can cause another exit; m_ocupado stops that from
    // starting the checks again.
    if (m_ocupado || !Editable())
        return 0;
    // Moving to Cancel checks nothing, so a wrong value does not stand between the user and the
    // button.
    if (QWidget* cancelar = GetDlgItem(IDCANCEL); cancelar && QApplication::focusWidget() == cancelar)
        return 0;
    CMensajeDlg& mensajes = m_contexto.mensajes();
    switch (id) {
        case PORCENTAJE:
            if (doble(IA::Porcentaje) >= 100.0) {
                m_ocupado = true;
                mensajes.Muestra("100R072", ICONO_ERROR);
                m_ocupado = false;
                reenfoca(id);
            }
            break;
        case DIAS: {
            const double dias = doble(IA::Dias);
            const std::string& muerte = m_titular == 2 ? m_muerteDeclarante : m_muerteConyuge;
            // Holds the days from 31 December 1999 to the death, or -1 when no death date applies,
            // which leads to the general rule below.
            const int limite =
                (m_titular == 2 || m_titular == 3) && !blanco(muerte) ? DiasEntreFechasTexto("31121999", muerte) : -1;
            // A date that is not a date does not count as a death in the year.
            if (limite >= 0) {
                // The lower of 180 and the days lived is the maximum, and the message shows it:
                // with a limit of 60, 61 days are refused with " 60"; with a limit of 300, 200
                // days are refused with " 180".
                if (dias >= 181 || dias > limite) {
                    char extra[32];
                    std::snprintf(extra, sizeof extra, " %ld", static_cast<long>(std::min(limite, 180)));
                    m_ocupado = true;
                    mensajes.Muestra("WIN077", ICONO_AVISO, extra);
                    m_ocupado = false;
                    ponDoble(IA::Dias, 0.0);
                    muestraCampo(DIAS);
                    reenfoca(id);
                }
                break;
            }
            // Without a death date two things are refused: more than 180 days, and days together
            // with a starting year, as a seasonal activity and a new one exclude each other. The
            // year is read from its control because the record receives it only on OK.
            const char* clave = nullptr;
            if (dias > 180)
                clave = "100M002";
            else if (numero(TextoCampo(ANIO)) > 0 && dias > 0)
                clave = "100M003";
            if (clave) {
                m_ocupado = true;
                mensajes.Muestra(clave, ICONO_ERROR);
                ponDoble(IA::Dias, 0.0);
                muestraCampo(DIAS);
                reenfoca(id);
                m_ocupado = false;
            }
            break;
        }
        case ANIO: {
            auto* e = item<QLineEdit>(ANIO);
            if (!e)
                break;
            std::string texto = TextoCampo(ANIO);
            // Read before any setText, which would clear the mark.
            const bool modificado = e->isModified();
            if (texto == "00" || texto == "99") {
                texto = texto == "00" ? "2000" : "1999";
                e->setText(aQt(texto));
                // Still the user's year: every exit with it asks again.
                e->setModified(modificado);
            }
            if (!texto.empty() && texto != "2000" && texto != "1999") {
                m_ocupado = true;
                mensajes.Muestra("CVANO1", ICONO_ERROR);
                m_ocupado = false;
                reenfoca(id);
                break;
            }
            // Only a year the user typed is questioned, not one shown from the record. Season days
            // already entered rule it out; otherwise the new-activity dialog asks, and Cancel
            // there erases the year.
            if (modificado && numero(texto) != 0) {
                bool borra = false;
                if (doble(IA::Dias) != 0) {
                    m_ocupado = true;
                    mensajes.Muestra("100M003", ICONO_ERROR);
                    m_ocupado = false;
                    borra = true;
                } else {
                    m_ocupado = true;
                    borra = PreguntaNuevaActividad() == IDCANCEL;
                    m_ocupado = false;
                }
                if (borra) {
                    // Clearing the control does not reach the record, since guardaCampo skips the
                    // year, so the stored value is zeroed separately.
                    e->clear();
                    ponDoble(IA::AnioInicio, 0.0);
                    reenfoca(id);
                }
            }
            break;
        }
        case NIF: {
            // Valida works on a copy of exactly AnchoNif characters with no terminator; whatever
            // it leaves there goes back to the record and is shown.
            std::array<char, AnchoNif> nif;
            std::memcpy(nif.data(), m_registro.data() + IA::Nif, AnchoNif);
            CValidador validador(m_contexto);
            m_ocupado = true;
            validador.Valida(23, nif.data());
            m_ocupado = false;
            std::memcpy(m_registro.data() + IA::Nif, nif.data(), AnchoNif);
            muestraCampo(NIF);
            break;
        }
        case VEHICULOS:
            if (!hayCarga())
                break;
            // With no vehicle or several, the load question is about to be locked. If the focus
            // has just landed on it, it goes back to the count first.
            if (doble(IA::Vehiculos) != 1.0) {
                if (QApplication::focusWidget() == GetDlgItem(CARGA))
                    reenfoca(VEHICULOS);
                ponCarga(false);
            } else {
                ponCarga(true);
            }
            break;
        default:
            break;
    }
    return 1;
}

// Stores the new text and then adjusts the fields that depend on it. While m_ocupado is set the
// value is still stored, but nothing else reacts.
int CDlgInfoActividad221::OnCambioTexto(int id)
{
    // A value being shown is no change of the user's.
    if (m_mostrando)
        return 1;
    guardaCampo(id);
    if (m_ocupado)
        return 1;
    switch (id) {
        case PORCENTAJE:
            // Without a share there is no entity to identify, so the NIF is blanked in the record
            // as well as locked.
            if (numero(TextoCampo(PORCENTAJE)) == 0.0) {
                std::memset(m_registro.data() + IA::Nif, ' ', AnchoNif);
                muestraCampo(NIF);
                GetDlgItem(NIF)->setEnabled(false);
            } else {
                GetDlgItem(NIF)->setEnabled(true);
            }
            break;
        case VEHICULOS:
            // Any new count asks the load again, also one that reads as one vehicle ("1", "01").
            if (hayCarga()) {
                // Erased here because ponCarga(true) keeps the previous answer.
                m_registro[IA::CargaVehiculo] = IA::SinRespuesta;
                ponCarga(numero(TextoCampo(VEHICULOS)) == 1.0);
            }
            break;
        case MUNICIPIO:
            // With three lines, 4 is refused and goes back to 0. A 0 passes here and is caught by
            // CompruebaPropios.
            if (!m_dif.municipios.empty() && doble(IA::Municipio) > static_cast<double>(m_dif.municipios.size())) {
                m_ocupado = true;
                m_contexto.mensajes().Muestra(m_dif.avisoMunicipio, ICONO_ERROR);
                ponDoble(IA::Municipio, 0.0);
                muestraCampo(MUNICIPIO);
                m_ocupado = false;
            }
            break;
        default:
            break;
    }
    return 1;
}

// A NIF is required only with a percentage, and just its first character is tested: a space or NUL
// there counts as missing.
bool CDlgInfoActividad221::compruebaNif(const Registro88& r) const
{
    const double porcentaje = leeDouble(r.data(), IA::Porcentaje);
    const char primero = static_cast<char>(r[IA::Nif]);
    return porcentaje == 0.0 || (primero != '\0' && primero != ' ');
}

// The message and the field are set before the tests, so each failure reports the same pair; on
// success the caller ignores them. The load answer is needed only for exactly one vehicle, and the
// municipality type must not be 0.
bool CDlgInfoActividad221::CompruebaPropios(const Registro88& r, const char** clave, int* campo) const
{
    const double vehiculos = leeDouble(r.data(), IA::Vehiculos);
    const double municipio = leeDouble(r.data(), IA::Municipio);
    *clave = "100M001";
    *campo = LOCAL_UNICO;
    if (r[IA::LocalUnico] == IA::SinRespuesta)
        return false;
    if (vehiculos == 1.0 && r[IA::CargaVehiculo] == IA::SinRespuesta)
        return false;
    return municipio != 0.0;
}

bool CDlgInfoActividad221::ValidaDatos(bool enfoca) { return valida(m_registro, enfoca); }

// Takes the record as an argument because OnOK judges the current one and OnCancel the opening
// copy.
bool CDlgInfoActividad221::valida(const Registro88& r, bool enfoca)
{
    // These defaults describe a NIF failure: when compruebaNif fails, && skips CompruebaPropios
    // and they stay as set.
    const char* clave = "100M009";
    int campo = NIF;
    const bool valido = compruebaNif(r) && CompruebaPropios(r, &clave, &campo);
    if (valido)
        return true;
    m_contexto.mensajes().Muestra(clave, ICONO_ERROR);
    if (enfoca)
        reenfoca(campo);
    return false;
}

// Incomplete data keeps the dialog open. The year goes into the record here, before the base
// closes the dialog: an empty text stores 0, so erasing a year takes effect.
void CDlgInfoActividad221::OnOK()
{
    if (!ValidaDatos())
        return;
    const std::string anio = TextoCampo(ANIO);
    if (anio.empty())
        ponDoble(IA::AnioInicio, 0.0);
    else if (anio == "1999" || anio == "2000")
        ponDoble(IA::AnioInicio, numero(anio));
    CTemplateDlg::OnOK();
}

// Judges m_apertura, not the current record, so a field emptied during this session does not
// prevent cancelling. The focus stays where it was when the check fails.
void CDlgInfoActividad221::OnCancel()
{
    // An activity whose information was incomplete when the dialog opened leaves only through OK
    // with the data complete. A read-only dialog, where nothing can be completed, just closes.
    if (Editable() && !valida(m_apertura, false))
        return;
    EndDialog(IDCANCEL);
}

bool CDlgInfoActividad221::OnCommand(int id)
{
    if (id == AYUDA) {
        OnAyudaInfoActividad();
        return true;
    }
    return CTemplateDlg::OnCommand(id);
}

CMensajeDlg* CDlgInfoActividad221::MensajesEdicion() const { return &m_contexto.mensajes(); }

void CDlgInfoActividad221::OnAyudaInfoActividad() { MuestraAyuda(); }

int CDlgInfoActividad221::TemaAyuda() const { return TemaAyudaDialogo(plantilla().id); }

// IDCANCEL from this dialog makes OnSalidaCampo erase the year just typed; any other answer keeps
// it.
int CDlgInfoActividad221::PreguntaNuevaActividad()
{
    CDlgNuevasActividades dialogo(this);
    return dialogo.DoModal();
}
