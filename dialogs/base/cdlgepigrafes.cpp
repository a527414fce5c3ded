/*
 * Lets the user pick an activity heading from a list filtered by section, or look it up by number,
 * and returns its code and section. The text controls work on the buffers m_codigo and
 * m_descripcion: ActualizaDatosHijos(1) brings the controls into the buffers and
 * ActualizaDatosHijos(0) shows the buffers again. Between OnInitDialog and OnOK the code is held
 * without its dot, so "861.2" is edited as "8612". Variante must be set before the run, because it
 * decides which sections are open and which filter the list starts with.
 */
#include <dialogs/base/cdlgepigrafes.h>

#include <controls/ceditex.h>
#include <controls/choverbutton.h>
#include <core/cmensajedlg.h>
#include <platform/ui/constantes.h>

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstring>

namespace {

// The three section ids must stay consecutive and in this order: muestra adds the choice 0 to 2 to
// kArtistas, and OnCommand subtracts kArtistas to get the choice back.
constexpr int kArtistas = 2003;
constexpr int kProfesionales = 2004;
constexpr int kMercantil = 2005;
constexpr int kCodigo = 337;
constexpr int kDescripcion = 2017;
constexpr int kBusqueda = 4;
constexpr int kBuscar = 1531;

// Filter value of each section choice: artists "3", professionals "2", business "1".
constexpr char kFiltros[3] = {'3', '2', '1'};

}  // namespace

PlantillaDialogo CDlgEpigrafes::Plantilla()
{
    using T = TipoControl;
    return {294,
            "EPIGRAFES",
            317,
            125,
            "MS Sans Serif",
            8,
            {
                {T::Radio, kArtistas, "&Artistas y Deportistas", 10, 10, 110, 12},
                {T::Radio, kProfesionales, "&Profesionales", 10, 26, 110, 12},
                {T::Radio, kMercantil,
                 "De car\xC3\xA1"
                 "cter &Mercantil",
                 10, 42, 110, 12},
                {T::Edicion, kCodigo, "", 126, 10, 34, 13},
                {T::Edicion, kDescripcion, "", 126, 28, 184, 13},
                {T::BotonDefecto, 1, "&Aceptar", 176, 78, 64, 36},
                {T::Boton, 2, "&Cancelar", 246, 78, 64, 36},
                {T::Grupo, 0, "Buscar ep\xC3\xADgrafe ", 10, 60, 150, 56},
                {T::Edicion, kBusqueda, "", 20, 80, 50, 13},
                {T::Boton, kBuscar, "&Buscar", 80, 72, 70, 36},
            }};
}

CDlgEpigrafes::CDlgEpigrafes(QWidget* padre, CBaseDatos* local, char idioma)
    : CTemplateDlg(Plantilla(), padre), m_local(local), m_idioma(idioma)
{}

// Takes at most five characters and fills the rest with NULs, so a short code leaves nothing of
// the previous one behind and the sixth byte stays a terminator.
void CDlgEpigrafes::PonCodigo(const std::string& codigo)
{
    std::memset(m_codigo, 0, sizeof m_codigo);
    std::memcpy(m_codigo, codigo.data(), std::min<std::size_t>(5, codigo.size()));
}

// The result has five characters whatever the code: "861" comes back followed by two NULs, so it
// does not compare equal to a plain "861".
std::string CDlgEpigrafes::Codigo() const { return std::string(m_codigo, 5); }

std::string CDlgEpigrafes::Descripcion() const { return std::string(m_descripcion, strnlen(m_descripcion, 47)); }

// "861.2" becomes "8612", while "861" has a NUL in fourth place and is left alone. The buffer
// needs at least five characters.
void CDlgEpigrafes::CodigoAPantalla(char* codigo)
{
    if (codigo[3] != '\0' && codigo[3] != ' ') {
        codigo[3] = codigo[4];
        codigo[4] = '\0';
    }
}

// "8612" becomes "861.2". The digit has to move to the fifth place before the dot overwrites the
// fourth.
void CDlgEpigrafes::CodigoADatos(char* codigo)
{
    if (codigo[3] != '\0' && codigo[3] != ' ') {
        codigo[4] = codigo[3];
        codigo[3] = '.';
    }
}

// Builds the special controls, derives the section and filter from Variante, binds the buffers to
// the controls and looks up the description of the code received.
bool CDlgEpigrafes::OnInitDialog()
{
    m_editCodigo = static_cast<CEditEx*>(ReemplazaControl(kCodigo, new CEditEx(5, this)));
    m_lista =
        static_cast<CListaEpigrafe*>(ReemplazaControl(kDescripcion, new CListaEpigrafe(47, m_local, m_idioma, this)));
    m_busca = static_cast<CEditEx*>(ReemplazaControl(kBusqueda, new CEditEx(5, this)));
    auto* buscar = Subclasifica<CHoverButton>(kBuscar);
    buscar->PonIconos(138, 0, 32, 32);
    CTemplateDlg::OnInitDialog();
    buscar->setEnabled(false);

    // Variant 1 fixes the business section whatever section byte came in. Variants 2 and 3 start
    // from that byte: zero means artists (filter "3"), anything else the variant's other section,
    // with filter "2" or "1".
    switch (Variante) {
        case 1:
            m_eleccion = 2;
            m_filtro[0] = '1';
            break;
        case 2:
            m_eleccion = m_seccion;
            m_filtro[0] = m_seccion != 0 ? '2' : '3';
            break;
        case 3:
            m_eleccion = m_seccion;
            m_filtro[0] = m_seccion != 0 ? '1' : '3';
            break;
        // Returning here leaves m_iniciado false, so OnCommand swallows clicks on the section
        // buttons without acting on them.
        default:
            // No list for another variant.
            return true;
    }
    // The section byte can hold up to 255, but the choice is added to a control id in muestra and
    // has to name one of the three buttons.
    m_eleccion = std::clamp(m_eleccion, 0, 2);
    m_enlace.codigo = m_codigo;
    m_enlace.filtro = m_filtro;
    m_lista->PermiteEnVistaPersona(1);
    m_lista->AsignaDato(m_descripcion);
    m_lista->PonEnlace(&m_enlace);
    m_lista->PonFicheroTabla("EPIGRAFE.TAB");
    m_lista->CreaBoton();
    m_editCodigo->AsignaDato(m_codigo);

    // Only 47 of the 48 bytes are blanked, which keeps the final NUL. A shorter description copied
    // over them stays padded with blanks.
    std::memset(m_descripcion, ' ', 47);
    // This must come before the lookup, which takes the number without its dot and with a blank
    // after it: "861.2" is searched as "8612 ".
    CodigoAPantalla(m_codigo);
    const std::string codigo(m_codigo, strnlen(m_codigo, 5));
    if (!codigo.empty()) {
        std::string descripcion;
        std::string filtro;
        m_lista->BuscaCodigo(codigo + " ", &descripcion, &filtro);
        std::memcpy(m_descripcion, descripcion.data(), std::min<std::size_t>(47, descripcion.size()));
    }
    m_iniciado = true;
    muestra();
    habilitaSecciones();
    if (!Editable())
        PermiteEdicion(0);
    // The code box is for display: the code changes through the list or the search, not by typing.
    m_editCodigo->setEnabled(false);
    coloca();
    return true;
}

// Variant 1 opens business alone, variant 2 artists and professionals, variant 3 artists and
// business, matching the filters set in OnInitDialog.
void CDlgEpigrafes::habilitaSecciones()
{
    const bool artistas = Variante == 2 || Variante == 3;
    GetDlgItem(kArtistas)->setEnabled(artistas);
    GetDlgItem(kProfesionales)->setEnabled(Variante == 2);
    GetDlgItem(kMercantil)->setEnabled(Variante == 1 || Variante == 3);
}

void CDlgEpigrafes::muestra()
{
    for (int k = 0; k < 3; ++k)
        CheckDlgButton(kArtistas + k, m_eleccion == k);
    ActualizaDatosHijos(0);
}

void CDlgEpigrafes::coloca()
{
    // Top at screen row 10, centred over the main window; centred on the screen when it would not fit.
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    if (!pantalla)
        return;
    const QRect p = pantalla->geometry();
    const QWidget* principal = parentWidget() ? parentWidget()->window() : nullptr;
    int x = principal ? principal->geometry().center().x() - width() / 2 : p.center().x() - width() / 2;
    // Both the top left and the bottom right corner must be on the screen. On a screen 1920 wide,
    // a dialog 600 wide over a window centred at 200 would start at -100, so it starts at 659
    // instead.
    if (!p.contains(QPoint(x, 10)) || !p.contains(QPoint(x + width(), height() + 10)))
        x = p.center().x() - width() / 2;
    move(x, p.top() + 10);
}

// A change of section drops the chosen heading, since it belongs to the previous section's list. A
// click on the current section only marks its button again and keeps the heading.
void CDlgEpigrafes::eligeSeccion(int eleccion)
{
    if (eleccion == m_eleccion) {
        CheckDlgButton(kArtistas + eleccion, true);
        return;
    }
    // The controls are read before the buffers are cleared; read afterwards, they would bring the
    // old heading back.
    ActualizaDatosHijos(1);
    m_eleccion = eleccion;
    std::memset(m_descripcion, 0, sizeof m_descripcion);
    std::memset(m_codigo, 0, sizeof m_codigo);
    m_filtro[0] = kFiltros[eleccion];
    m_lista->PonEnlace(&m_enlace);
    m_lista->RehaceBoton();
    muestra();
}

bool CDlgEpigrafes::OnCommand(int id)
{
    if (id >= kArtistas && id <= kMercantil) {
        if (m_iniciado)
            eligeSeccion(id - kArtistas);
        return true;
    }
    if (id == kBuscar) {
        OnBuscar();
        return true;
    }
    return CTemplateDlg::OnCommand(id);
}

// After a pick in the list the buffers are shown again, so that the code box agrees with the
// description.
int CDlgEpigrafes::OnSeleccionCampo(int id)
{
    if (id == kDescripcion)
        muestra();
    return 0;
}

// An edited description no longer vouches for the code, so both are emptied together.
int CDlgEpigrafes::OnValorCambiado(int id)
{
    if (id == kDescripcion) {
        std::memset(m_descripcion, 0, sizeof m_descripcion);
        std::memset(m_codigo, 0, sizeof m_codigo);
        muestra();
    }
    return 1;
}

int CDlgEpigrafes::OnCambioTexto(int id)
{
    if (id != kBusqueda || !m_busca)
        return 0;
    const std::string texto = m_busca->Texto();
    std::string limpio;
    for (char c : texto)
        if ((c >= '0' && c <= '9') || c == '.')
            limpio += c;
    // The text is set again only when a character was dropped: "86a1" becomes "861", while "861.2"
    // is left as typed.
    if (limpio != texto)
        m_busca->PonTexto(limpio);
    GetDlgItem(kBuscar)->setEnabled(!limpio.empty());
    return 0;
}

// Searches for the number with its dots removed, so "861.2" and "8612" find the same heading. A
// lone "." enables the button but leaves nothing to search for and ends here.
void CDlgEpigrafes::OnBuscar()
{
    if (!m_busca || !m_lista)
        return;
    std::string numero;
    for (char c : m_busca->Texto())
        if (c != '.')
            numero += c;
    if (numero.empty())
        return;
    std::string descripcion;
    std::string filtro;
    m_lista->BuscaCodigo(numero + " ", &descripcion, &filtro);
    // An empty or blank description means not found; the heading already chosen then stays as it
    // was.
    if (descripcion.empty() || descripcion[0] == ' ') {
        if (m_mensajes)
            m_mensajes->Muestra("100R200", ICONO_AVISO);
        return;
    }
    PonCodigo(numero);
    std::memset(m_descripcion, ' ', 47);
    std::memcpy(m_descripcion, descripcion.data(), std::min<std::size_t>(47, descripcion.size()));
    muestra();
}

void CDlgEpigrafes::OnOK()
{
    // The controls hold the code without its dot, so they are read first and the stored form is
    // made afterwards. Codigo() gives the stored form only once this has run.
    ActualizaDatosHijos(1);
    CodigoADatos(m_codigo);
    m_seccion = static_cast<unsigned char>(m_eleccion);
    CTemplateDlg::OnOK();
}
