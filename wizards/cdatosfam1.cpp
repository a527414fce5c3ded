/*
 * Binds the controls of the personal-data page to the sheet's copy of the personal record, so an
 * edit changes that copy and nothing here saves it further. Two answers are held apart: the
 * marital status as one flag per status in m_estados, folded into a single code by
 * GuardaEstadoCivil, and the children answer in m_hijos. A click reaches OnSeleccionCampo or
 * OnHijosNoSi, which may ask for confirmation and put the old answer back, then wipe dependent
 * data and refresh the page. ActualizaControles decides what is enabled from the flags, m_hijos
 * and the death dates, so these must be up to date before it runs.
 */
#include <wizards/cdatosfam1.h>

#include <calc/bloquedatos100.h>
#include <controls/canumedit.h>
#include <controls/cdoubleedit.h>
#include <controls/ceditex.h>
#include <controls/choverbutton.h>
#include <controls/cmarcaedit.h>
#include <controls/controldescriptor.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/cmensajedlg.h>
#include <core/cvalidador.h>
#include <core/datosfamiliares.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/texto.h>
#include <wizards/cdatosfam.h>
#include <wizards/construccionpagina.h>

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>

#include <cstring>

namespace DP = DatosPersonales;
namespace DF = DatosFamiliares;

namespace {

constexpr int kMarcasEstado[4] = {1383, 413, 432, 514};  // single, married, widowed, separated
constexpr int kNo = 1069, kSi = 1647;
constexpr int kFallecimiento = 524, kBotonFallecimiento = 2167;
constexpr int kAnioDeclarante = 1077, kAnioConyuge = 1082;
// Index i pairs with DP::minusvalia(i + 1) in the record, so the order of these ids must not
// change.
constexpr int kGrados[4] = {464, 491, 478, 501};  // declarant, spouse, child 1, child 2
/// Community lists and their codes by slot: joint, declarant, spouse, child 1, child 2.
constexpr int kListas[5] = {716, 1305, 1397, 1458, 1512};
constexpr int kCodigos[5] = {1529, 1283, 1346, 1429, 1484};
constexpr int kPista = 1296;

// Each value is both the index into m_estados and kMarcasEstado and the code kept in
// CodigoConyuge: box 432 is entry 2, sets m_estados[2] and is stored as 2.
constexpr int SOLTERO = 0, CASADO = 1, VIUDO = 2, SEPARADO = 3;

const char* const kTextoPista =
    " (* )  Datos b\xC3\xA1sicos para la correcta captura de los datos. Su modificaci\xC3\xB3n posterior puede "
    "llevar consigo que se borren la totalidad de los datos reflejados.";

// True for the controls whose change can wipe other data: the four status boxes, the death mark
// and the No/Si buttons. The hint line is shown for these ids alone.
bool basico(int id)
{
    for (int b : {413, 432, 514, 524, 1069, 1383, 1647})
        if (b == id)
            return true;
    return false;
}

}  // namespace

CDatosFam1::CDatosFam1(CDatosFam& hoja, QWidget* padre) : CTemplatePropPg(108, padre), m_hoja(hoja)
{
    using T = TipoControl;
    // Accented letters are written as UTF-8 bytes. A literal is cut after \xAD when an "a"
    // follows, because "a" is a hexadecimal digit and the compiler would read it as part of the
    // escape.
    const PlantillaDialogo p{
        108,
        "Datos Personales",
        425,
        262,
        "MS Sans Serif",
        8,
        {
            {T::Grupo, -1, "(*) Estado Civil (a 31-12-2000)", 6, 4, 190, 70},
            {T::Estatico, -1, "Soltero/a", 30, 19, 150, 10},
            {T::Estatico, -1, "Casado/a", 30, 32, 150, 10},
            {T::Estatico, -1, "Viudo/a", 30, 45, 150, 10},
            {T::Estatico, -1, "Separado/a legalmente o divorciado/a", 30, 58, 160, 10},
            {T::Estatico, -1,
             "(*) Tiene hijos menores de edad o inca-\n     pacitados sometidos a patria potestad\n     prorrogada  o "
             "rehabilitada, que formen\n     con vd. unidad familiar ..............................",
             204, 6, 172, 38},
            {T::Estatico, -1,
             "Marque X si el declarante o el c\xC3\xB3nyuge han\nfallecido en el a\xC3\xB1o 2000 (antes del "
             "31-12).....",
             204, 52, 172, 20},
            {T::Estatico, -1, "A\xC3\xB1o de nacimiento del declarante ..............", 6, 84, 160, 10},
            {T::Estatico, -1, "A\xC3\xB1o de nacimiento del c\xC3\xB3nyuge .................", 6, 100, 160, 10},
            {T::Grupo, -1,
             "Declarante/s minusv\xC3\xA1lido/s: Grado de minusval\xC3\xAD"
             "a",
             204, 78, 215, 38},
            {T::Estatico, -1, "Declarante", 212, 91, 50, 10},
            {T::Estatico, -1, "C\xC3\xB3nyuge", 264, 91, 50, 10},
            {T::Estatico, -1, "Hijo 1", 316, 91, 50, 10},
            {T::Estatico, -1, "Hijo 2", 368, 91, 50, 10},
            {T::Grupo, -1, "Comunidad Aut\xC3\xB3noma de residencia", 6, 122, 413, 104},
            {T::Estatico, -1, "Para la declaraci\xC3\xB3n conjunta:", 14, 137, 140, 10},
            {T::Estatico, -1, "Para las declaraciones individuales:", 14, 154, 160, 10},
            {T::Estatico, -1, "Declarante", 30, 168, 90, 10},
            {T::Estatico, -1, "C\xC3\xB3nyuge", 30, 182, 90, 10},
            {T::Estatico, -1, "Hijo 1", 30, 196, 90, 10},
            {T::Estatico, -1, "Hijo 2", 30, 210, 90, 10},
        }};
    setWindowTitle(aQt(Recursos().Texto("dlg:108", p.titulo)));
    CreaControlesFijos(this, p);

    CKodalDoc* doc = m_hoja.documento();
    // Setup shared by the edit controls. The idControl property is the key by which Control()
    // finds a widget, and the same property tells OnSalidaCampo where the focus went. Without a
    // document the control gets neither descriptor document nor message box.
    const auto prepara = [this, doc](CEditEx* e, int id, int x, int y, int cx, int cy) {
        e->setProperty("idControl", id);
        e->setGeometry(RectanguloDialogo(this, x, y, cx, cy));
        if (doc) {
            e->descriptor()->documento = doc;
            e->PonMensajes(&doc->contexto().mensajes());
        }
        e->PermiteEnVistaPersona(1);
    };
    // Rows are 13 units apart, giving y = 18, 31, 44 and 57, one unit above the label of the same
    // status at 19, 32, 45 and 58.
    for (int i = 0; i < 4; ++i) {
        m_marcasEstado[i] = new CMarcaEdit(1, this);
        m_marcasEstado[i]->AlCrear();
        prepara(m_marcasEstado[i], kMarcasEstado[i], 14, 18 + 13 * i, 12, 11);
    }
    m_no = new QRadioButton(aQt(TextoControl(108, kNo, "&No")), this);
    m_si = new QRadioButton(aQt(TextoControl(108, kSi, "&Si")), this);
    auto* grupo = new QButtonGroup(this);
    m_no->setProperty("idControl", kNo);
    m_si->setProperty("idControl", kSi);
    for (QRadioButton* b : {m_no, m_si}) {
        grupo->addButton(b);
        // The clicked signal comes from the user and not from setChecked, so muestraValores can
        // set the buttons without starting OnHijosNoSi again.
        connect(b, &QRadioButton::clicked, this, [this] { OnHijosNoSi(); });
    }
    m_no->setGeometry(RectanguloDialogo(this, 380, 14, 40, 11));
    m_si->setGeometry(RectanguloDialogo(this, 380, 28, 40, 11));

    m_fallecimiento = new CMarcaEdit(1, this);
    m_fallecimiento->AlCrear();
    prepara(m_fallecimiento, kFallecimiento, 380, 58, 12, 11);
    m_boton2167 = new CHoverButton(this);
    m_boton2167->setProperty("idControl", kBotonFallecimiento);
    m_boton2167->setGeometry(RectanguloDialogo(this, 396, 50, 24, 24));
    m_boton2167->setToolTip(aQt(Recursos().Texto("dlg:108/2167", "Informaci\xC3\xB3n adicional del fallecimiento")));
    connect(m_boton2167, &QPushButton::clicked, this, [this] { OnFallecimiento(); });

    m_anios[0] = new CANumEdit(4, this);
    prepara(m_anios[0], kAnioDeclarante, 168, 82, 26, 12);
    m_anios[1] = new CANumEdit(4, this);
    prepara(m_anios[1], kAnioConyuge, 168, 98, 26, 12);
    for (int i = 0; i < 4; ++i) {
        m_grados[i] = new CDoubleEdit(2, 0, this);
        prepara(m_grados[i], kGrados[i], 212 + 52 * i, 101, 20, 12);
    }
    CContexto* contexto = doc ? &doc->contexto() : nullptr;
    // Slot order is joint, declarant, spouse, child 1, child 2, and each row sits two units above
    // its label: 135 for the label at 137, 166 for the one at 168.
    const int filas[5] = {135, 166, 180, 194, 208};
    for (int s = 0; s < 5; ++s) {
        m_codigos[s] = new CEditEx(2, this);
        prepara(m_codigos[s], kCodigos[s], 158, filas[s], 16, 12);
        // The code box only displays: it shares the slot of the list beside it and cannot be typed
        // into.
        m_codigos[s]->setEnabled(false);
        m_listas[s] = new CListaEdit(30, contexto ? &contexto->baseDatosLocal() : nullptr,
                                     contexto ? contexto->LetraIdioma() : 'e', this);
        prepara(m_listas[s], kListas[s], 178, filas[s], 170, 12);
    }
    m_pista = new QLabel(this);
    m_pista->setProperty("idControl", kPista);
    m_pista->setWordWrap(true);
    m_pista->setGeometry(RectanguloDialogo(this, 6, 232, 413, 26));
}

CDatosFam1::~CDatosFam1() = default;

unsigned char* CDatosFam1::P() { return m_hoja.personales(); }

// Searches the child widgets at every depth and returns the first match, or nullptr when there is
// none. A widget without the property reads as 0, so 0 is not a usable id.
QWidget* CDatosFam1::Control(int id) const
{
    for (QWidget* w : findChildren<QWidget*>())
        if (w->property("idControl").toInt() == id)
            return w;
    return nullptr;
}

// Refreshes the bound controls, then the two radio buttons, which have no bound byte and follow
// m_hijos. Whatever is not 1 shows as No. Call it after changing the record or the flags in code,
// or the screen keeps the old answer.
void CDatosFam1::muestraValores()
{
    ActualizaDatosHijos(this, 0);
    const QSignalBlocker a(m_no), b(m_si);
    m_si->setChecked(m_hijos == 1);
    m_no->setChecked(m_hijos != 1);
}

void CDatosFam1::pista(int id) { m_pista->setText(basico(id) ? aQt(Recursos().Texto("212", kTextoPista)) : QString()); }

bool CDatosFam1::OnInitDialog()
{
    m_boton2167->PonIconos(219, 0, 32, 32);
    CTemplatePropPg::OnInitDialog();
    unsigned char* p = P();
    // The list is bound to the name inside the community slot and linked to the code at the start
    // of the same slot, so the two stay in one place in the record. m_enlaces is a member so that
    // the addresses passed to PonEnlace live as long as the page.
    for (int s = 0; s < 5; ++s) {
        m_listas[s]->AsignaDato(p + DP::comunidad(s) + DP::NombreComunidad);
        m_enlaces[s].codigo = reinterpret_cast<char*>(p + DP::comunidad(s));
        m_listas[s]->PonEnlace(&m_enlaces[s]);
        m_listas[s]->PonFicheroTabla("COMAUTOE.TAB");
        m_listas[s]->CreaBoton();
        m_codigos[s]->AsignaDato(p + DP::comunidad(s));
    }
    m_hijos = p[DP::Hijos];
    muestraValores();
    m_estados.fill(0);
    // Turns the stored code into flags: 2 gives {0, 0, 1, 0}. A code of 4 or more would write past
    // the array, so it leaves every flag at zero and no status is marked.
    if (p[DP::CodigoConyuge] < 4)
        m_estados[p[DP::CodigoConyuge]] = 1;
    for (int i = 0; i < 4; ++i)
        m_marcasEstado[i]->AsignaDato(&m_estados[static_cast<std::size_t>(i)]);
    m_fallecimiento->AsignaDato(p + DP::MarcaFallecimiento);
    m_boton2167->setEnabled(true);
    // Must come before the values are shown and before the loaded years are kept below, so that
    // both see the years taken from the death data.
    aniosDeFechas();
    m_anios[0]->AsignaDato(p + DP::AnioNacimientoDeclarante);
    m_anios[1]->AsignaDato(p + DP::AnioNacimientoConyuge);
    for (int i = 0; i < 4; ++i)
        m_grados[i]->AsignaDato(p + DP::minusvalia(i + 1));
    ActualizaControles();
    // CopiaComunidadConjunta fills only enabled lists, so it has to follow ActualizaControles,
    // which sets their state.
    if (m_hoja.m_nuevaDeclaracion)
        CopiaComunidadConjunta();
    muestraValores();
    // Keeps the years as they were on opening for an existing declaration. They are four raw
    // characters with no terminating zero, so they must be compared by length and not as C
    // strings.
    if (!m_hoja.m_nuevaDeclaracion) {
        std::memcpy(m_hoja.m_anioDeclaranteCargado, p + DP::AnioNacimientoDeclarante, 4);
        std::memcpy(m_hoja.m_anioConyugeCargado, p + DP::AnioNacimientoConyuge, 4);
    }
    return true;
}

bool CDatosFam1::OnSetActive()
{
    m_hoja.CreaBotonesFinal();
    return true;
}

// Overwrites a birth year only when there is a death date; otherwise the typed year stays. The
// spouse is tested first, and the declarant only when the spouse has no death date.
void CDatosFam1::aniosDeFechas()
{
    unsigned char* p = P();
    if (!EsBlancoDato(p + DP::FechaFallecimientoConyuge))
        std::memcpy(p + DP::AnioNacimientoConyuge, p + DP::AnioConyugeFallecido, 4);
    else if (!EsBlancoDato(p + DP::FechaFallecimientoDeclarante))
        std::memcpy(p + DP::AnioNacimientoDeclarante, p + DP::AnioDeclaranteFallecido, 4);
}

int CDatosFam1::OnEntradaCampo(int id)
{
    pista(id);
    return 1;
}

// Checks the field being left and returns 1, or 0 when the sheet is not running or the focus has
// gone to Cancel. That early exit keeps a wrong value from holding back a user who wants to give
// up.
int CDatosFam1::OnSalidaCampo(int id)
{
    QWidget* foco = QApplication::focusWidget();
    if (!m_hoja.enMarcha() || (foco && foco->property("idControl").toInt() == IDCANCEL))
        return 0;
    unsigned char* p = P();
    const auto vuelve = [this](QWidget* caja) {
        ActualizaDatosHijos(this, 0);
        caja->setFocus();
        return 1;
    };
    // On a rejected value the page is repainted and the focus returns to the same box. Leaving id
    // 491, for example, has i = 1, checks minusvalia(2) and goes back to m_grados[1].
    for (int i = 0; i < 4; ++i)
        if (id == kGrados[i] && !m_hoja.validador().Valida(20, p + DP::minusvalia(i + 1)))
            return vuelve(m_grados[i]);
    for (int i = 0; i < 2; ++i)
        if (id == (i == 0 ? kAnioDeclarante : kAnioConyuge) &&
            !m_hoja.validador().Valida(101, p + (i == 0 ? DP::AnioNacimientoDeclarante : DP::AnioNacimientoConyuge)))
            return vuelve(m_anios[i]);
    // A community name blanked to a space must not leave its old code behind, so the first byte of
    // the code is zeroed and the code reads as empty.
    for (int s = 0; s < 5; ++s)
        if (id == kListas[s] && p[DP::comunidad(s) + DP::NombreComunidad] == ' ')
            p[DP::comunidad(s)] = 0;
    ActualizaDatosHijos(this, 0);
    return 1;
}

// Folds the flags into one code; when several are set the later test wins, so {0, 1, 1, 0} stores
// 2. Single and separated also drop the widowed flag, so {1, 0, 1, 0} stores 0. With no flag set
// the stored code is left alone.
void CDatosFam1::GuardaEstadoCivil()
{
    unsigned char* p = P();
    if (m_estados[SOLTERO]) {
        p[DP::CodigoConyuge] = SOLTERO;
        m_estados[VIUDO] = 0;
    }
    if (m_estados[CASADO])
        p[DP::CodigoConyuge] = CASADO;
    if (m_estados[VIUDO])
        p[DP::CodigoConyuge] = VIUDO;
    if (m_estados[SEPARADO]) {
        p[DP::CodigoConyuge] = SEPARADO;
        m_estados[VIUDO] = 0;
    }
}

// The 36 bytes are 1 for the mark, 3 for the bytes after it and 4 dates of 8. The length relies on
// these fields being contiguous in the record.
void CDatosFam1::BorraDatosFallecimiento()
{
    // The death mark, bytes 6 to 8 and the four dates.
    std::memset(P() + DP::MarcaFallecimiento, 0, 36);
}

void CDatosFam1::borraNacimientosFilas()
{
    const auto borra = [](unsigned char* filas, int n) {
        for (int i = 0; i < n; ++i) {
            unsigned char* f = filas + static_cast<std::size_t>(i) * DF::TamanoFila;
            std::memset(f + DF::Anio, 0, 4);
            std::memset(f + DF::FechaNacimiento, 0, 8);
        }
    };
    borra(m_hoja.m_descendientes.data(), DF::NumDescendientes);
    borra(m_hoja.m_ascendientes.data(), DF::NumAscendientes);
}

// Recomputes which controls are usable, then clears inapplicable data and repaints. The joint list
// needs a spouse or children in the unit, and the child controls need m_hijos at 1. It changes the
// record too, so it is more than a display refresh.
void CDatosFam1::ActualizaControles()
{
    unsigned char* p = P();
    const bool muerteConyuge = !EsBlancoDato(p + DP::FechaFallecimientoConyuge);
    bool conyuge, conjunta;
    // A widowed declarant whose spouse has a death date, with SinFallecido at 0, keeps the
    // spouse's controls and the joint list. Without that date the ordinary rule applies: married
    // for the spouse, married or with children for the joint list.
    if (m_estados[VIUDO] && p[DP::SinFallecido] == 0) {
        conyuge = conjunta = true;
        if (!muerteConyuge) {
            conyuge = m_estados[CASADO] != 0;
            conjunta = conyuge || m_hijos == 1;
        }
    } else {
        conyuge = m_estados[CASADO] != 0;
        conjunta = conyuge || m_hijos == 1;
    }
    m_listas[0]->setEnabled(conjunta);
    m_listas[2]->setEnabled(conyuge);
    m_grados[1]->setEnabled(conyuge);
    m_anios[1]->setEnabled(conyuge);
    // Married excludes the death mark, which is cleared here; button 2167 is enabled from that
    // same byte, so this has to come first.
    if (m_estados[CASADO]) {
        p[DP::MarcaFallecimiento] = 0;
        m_fallecimiento->setEnabled(false);
    } else {
        m_fallecimiento->setEnabled(true);
    }
    m_boton2167->setEnabled(p[DP::MarcaFallecimiento] == 1);
    // With a death date the birth year is copied from the death data, so the box is locked to stop
    // a typed year from disagreeing with it. The declarant's box follows the same rule.
    if (muerteConyuge && (m_estados[CASADO] || m_estados[VIUDO]))
        m_anios[1]->setEnabled(false);
    else if (!muerteConyuge && m_estados[CASADO])
        m_anios[1]->setEnabled(true);
    m_anios[0]->setEnabled(EsBlancoDato(p + DP::FechaFallecimientoDeclarante));
    const bool hijos = m_hijos == 1;
    m_listas[3]->setEnabled(hijos);
    m_listas[4]->setEnabled(hijos);
    m_grados[2]->setEnabled(hijos);
    m_grados[3]->setEnabled(hijos);
    m_hoja.LimpiaDatosNoAplicables();
    muestraValores();
}

// Copies the whole joint slot, code and name, into individual slots that are enabled and still
// empty, so a community already chosen is kept. For declarant and spouse a leading space counts as
// empty; for the children only a zero byte does. Nothing happens while the joint name is blank.
void CDatosFam1::CopiaComunidadConjunta()
{
    unsigned char* p = P();
    const unsigned char* conjunta = p + DP::comunidad(0);
    if (EsBlancoDato(conjunta + DP::NombreComunidad))
        return;
    const auto copia = [&](int s, bool espacioCuenta) {
        unsigned char* e = p + DP::comunidad(s);
        const unsigned char c = e[DP::NombreComunidad];
        if (m_listas[s]->isEnabled() && (c == 0 || (espacioCuenta && c == ' ')))
            std::memcpy(e, conjunta, DP::SeparacionComunidad);
    };
    copia(1, true);
    copia(2, true);
    if (p[DP::Hijos] == 1) {
        copia(3, false);
        copia(4, false);
    }
}

// Any answer but Cancel counts as going on and sets m_datosBasicosCambiados, which this page does
// not reset. Callers test m_nuevaDeclaracion first, so a new declaration is neither asked nor
// flagged.
bool CDatosFam1::confirmaCambioBasico()
{
    if (m_hoja.contexto().mensajes().Muestra("100W002", ICONO_AVISO) == BOTON_CANCELAR)
        return false;
    m_hoja.m_datosBasicosCambiados = 1;
    return true;
}

// Expects the new flag to be set already and the old one not yet cleared, since the pair reveals
// the change. From married to single on an existing declaration it sees {1, 1, 0, 0}: Cancel
// restores {0, 1, 0, 0} and returns 0 with the stored code still 1, while going on leaves {1, 0,
// 0, 0} and stores 0.
int CDatosFam1::ConfirmaEstadoCivil(int nuevo)
{
    unsigned char* p = P();
    if (m_estados[CASADO]) {
        if (!m_hoja.m_nuevaDeclaracion && !confirmaCambioBasico()) {
            m_estados = {0, 1, 0, 0};
            muestraValores();
            return 0;
        }
        m_estados[CASADO] = 0;
        p[DP::CodigoConyuge] = static_cast<unsigned char>(nuevo);
        m_hoja.LimpiaDatosNoAplicables();
    }
    if (!EsBlancoDato(p + DP::FechaFallecimientoConyuge) && m_estados[VIUDO] &&
        (m_estados[SOLTERO] || m_estados[SEPARADO] || m_estados[CASADO])) {
        if (!m_hoja.m_nuevaDeclaracion && !confirmaCambioBasico()) {
            m_estados = {0, 0, 1, 0};
            muestraValores();
            return 0;
        }
        m_estados[VIUDO] = 0;
        p[DP::CodigoConyuge] = static_cast<unsigned char>(nuevo);
        m_hoja.LimpiaDatosNoAplicables();
    } else if (nuevo == VIUDO) {
        m_estados[SOLTERO] = m_estados[CASADO] = m_estados[SEPARADO] = 0;
    }
    muestraValores();
    GuardaEstadoCivil();
    ActualizaControles();
    return 1;
}

int CDatosFam1::OnSeleccionCampo(int id)
{
    pista(id);
    unsigned char* p = P();
    // Read before any branch alters the code, because the cases below need the former status to
    // restore it or to detect a widowed declarant.
    const int anterior = p[DP::CodigoConyuge];
    CMensajeDlg& mensajes = m_hoja.contexto().mensajes();
    const auto solo = [this](int estado) {
        m_estados.fill(0);
        m_estados[static_cast<std::size_t>(estado)] = 1;
    };
    switch (id) {
        case 413:
            solo(CASADO);
            if (p[DP::MarcaFallecimiento] == 1) {
                // Marrying is incompatible with the death mark, so the user chooses: correct,
                // which brings back the former status, or go on, which wipes the death data and
                // the birth data of the family rows.
                if (mensajes.Muestra("WIN079", ICONO_INFORMACION) == BOTON_CORREGIR) {
                    if (anterior < 4)
                        solo(anterior);
                    muestraValores();
                    return 1;
                }
                borraNacimientosFilas();
                muestraValores();
                BorraDatosFallecimiento();
            }
            break;
        case 432:
            if (!ConfirmaEstadoCivil(VIUDO))
                return 1;
            m_estados[SOLTERO] = m_estados[CASADO] = m_estados[SEPARADO] = 0;
            break;
        case 514:
        case 1383: {
            const int nuevo = id == 514 ? SEPARADO : SOLTERO;
            m_estados[static_cast<std::size_t>(nuevo)] = 1;
            if (!ConfirmaEstadoCivil(nuevo))
                return 1;
            // Leaves only the new flag. From separated to single both are still set during
            // ConfirmaEstadoCivil, and its GuardaEstadoCivil stores 3; after this line the later
            // call stores 0.
            solo(nuevo);
            if (anterior == VIUDO && !EsBlancoDato(p + DP::FechaFallecimientoConyuge)) {
                if (mensajes.Muestra("WIN079", ICONO_INFORMACION) == BOTON_CORREGIR) {
                    std::memset(p + DP::FechaNacimientoConyuge, 0, 8);
                    std::memset(p + DP::FechaFallecimientoConyuge, 0, 8);
                    p[DP::SinFallecido] = p[DP::MarcaUnidad] = 0;
                    muestraValores();
                    return 1;
                }
                borraNacimientosFilas();
                BorraDatosFallecimiento();
            }
            break;
        }
        case kFallecimiento:
            // The mark's control is bound to this byte, so it already holds the new answer.
            // Marking opens the death data; unmarking wipes it, after a confirmation on an
            // existing declaration, and Cancel puts the 1 back.
            if (p[DP::MarcaFallecimiento]) {
                OnFallecimiento();
                ActualizaControles();
            } else if (m_hoja.m_nuevaDeclaracion) {
                borraNacimientosFilas();
                m_hoja.LimpiaDatosNoAplicables();
                BorraDatosFallecimiento();
                ActualizaControles();
            } else {
                if (!confirmaCambioBasico()) {
                    p[DP::MarcaFallecimiento] = 1;
                    muestraValores();
                    return 1;
                }
                m_hoja.LimpiaDatosNoAplicables();
                borraNacimientosFilas();
                BorraDatosFallecimiento();
                ActualizaControles();
            }
            break;
        case 716:
            CopiaComunidadConjunta();
            break;
        default:
            break;
    }
    if (id == 413 || id == 432 || id == 514 || id == 1383) {
        muestraValores();
        m_hoja.LimpiaDatosNoAplicables();
        GuardaEstadoCivil();
        ActualizaControles();
    }
    // The descendants and ascendants pages are built from the answers, so they are rebuilt after
    // the change. Refused changes have returned before this point.
    m_hoja.RecreaPaginas();
    m_hoja.LimpiaDatosNoAplicables();
    muestraValores();
    return 1;
}

// Compares the clicked answer with the stored one. From Si to No the record is changed before
// LimpiaDatosNoAplicables, which works on the current answers; on Cancel m_hijos goes back to 1 so
// that the repaint checks Si again.
void CDatosFam1::OnHijosNoSi()
{
    const int respuesta = m_si->isChecked() ? 1 : 0;
    m_pista->setText(aQt(Recursos().Texto("212", kTextoPista)));
    unsigned char* p = P();
    if (p[DP::Hijos] == 1 && respuesta == 0) {
        if (!m_hoja.m_nuevaDeclaracion && !confirmaCambioBasico()) {
            m_hijos = 1;
            muestraValores();
            return;
        }
        p[DP::MarcaUnidad] = p[DP::SinFallecido] = 0;
        p[DP::Hijos] = 0;
        m_hoja.LimpiaDatosNoAplicables();
    } else if (p[DP::Hijos] != 1 && respuesta == 1 && !EsBlancoDato(p + DP::FechaFallecimientoConyuge)) {
        m_hoja.contexto().mensajes().Muestra("WIN080", ICONO_ERROR);
        // Both copies of the answer are set before the dialog: it receives a copy of the record,
        // and the ActualizaControles call inside OnFallecimiento reads m_hijos.
        p[DP::Hijos] = 1;
        m_hijos = 1;
        OnFallecimiento();
    }
    m_hijos = respuesta;
    p[DP::Hijos] = static_cast<unsigned char>(respuesta);
    muestraValores();
    ActualizaControles();
}

// The dialog works on a copy that replaces the record only on IDOK, so giving up leaves the data
// as it was. Afterwards the birth years are taken from the death data of whoever has a date, and
// with no date at all the mark is removed. Without a dialog set, only the pages and controls are
// refreshed.
void CDatosFam1::OnFallecimiento()
{
    unsigned char* p = P();
    if (m_hoja.m_abreFallecimiento) {
        std::array<unsigned char, DP::Posicion.tamano> copia{};
        std::memcpy(copia.data(), p, copia.size());
        if (m_hoja.m_abreFallecimiento(m_hoja, copia.data()) == IDOK)
            std::memcpy(p, copia.data(), copia.size());
        const bool conyuge = !EsBlancoDato(p + DP::FechaFallecimientoConyuge);
        const bool declarante = !EsBlancoDato(p + DP::FechaFallecimientoDeclarante);
        if (conyuge)
            std::memcpy(p + DP::AnioNacimientoConyuge, p + DP::AnioConyugeFallecido, 4);
        if (declarante)
            std::memcpy(p + DP::AnioNacimientoDeclarante, p + DP::AnioDeclaranteFallecido, 4);
        if (!conyuge && !declarante)
            p[DP::MarcaFallecimiento] = 0;
    }
    m_hoja.RecreaPaginas();
    ActualizaControles();
    muestraValores();
}
