/*
 * Binds a dialog's edits to doubles inside its own copy of the record and recomputes whenever a
 * field is left. The opener fills the public members and calls PonMensajes before OnInitDialog,
 * which hands the message object to the edits. Derived dialogs work on the record through Dato and
 * PonDato, then call Refresca, because storing a value does not redraw its edit.
 */
#include <dialogs/modulos/cdlgmodulo.h>

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>
#include <controls/cdoubleedit.h>
#include <core/cmensajedlg.h>
#include <core/fechas.h>
#include <platform/ui/constantes.h>
#include <platform/ui/texto.h>

CDlgModulo::CDlgModulo(PlantillaDialogo plantilla, std::vector<CampoModulo> campos, QWidget* padre)
    : CTemplateDlg(std::move(plantilla), padre), m_campos(std::move(campos))
{}

CDlgModulo::~CDlgModulo() = default;

bool CDlgModulo::OnInitDialog()
{
    // The template's plain edits are swapped for numeric ones before the base opens the dialog.
    // AlIniciar may then change the record, and the last step shows the values it left.
    for (const CampoModulo& c : m_campos) {
        if (!GetDlgItem(c.id))
            continue;
        auto* e = new CDoubleEdit(c.digitos, c.decimales, this);
        ReemplazaControl(c.id, e);
        e->AsignaDato(Registro.data() + c.desplazamiento);
        e->PonMensajes(m_mensajes);
        if (c.soloLectura) {
            e->setReadOnly(true);
            e->setEnabled(false);
        }
    }
    CTemplateDlg::OnInitDialog();
    setWindowTitle(aQt(Titulo));
    AlIniciar();
    ActualizaDatosHijos(0);
    return true;
}

CDoubleEdit* CDlgModulo::Edicion(int id) const { return dynamic_cast<CDoubleEdit*>(GetDlgItem(id)); }

double CDlgModulo::Dato(std::size_t desplazamiento) const { return leeDouble(Registro.data(), desplazamiento); }

void CDlgModulo::PonDato(std::size_t desplazamiento, double valor)
{
    escribeDouble(Registro.data(), desplazamiento, valor);
}

double CDlgModulo::Cantidad() const { return Dato(RegistroModulo::Cantidad); }

void CDlgModulo::Refresca(int id)
{
    if (CDoubleEdit* e = Edicion(id))
        e->MuestraDato(1);
}

void CDlgModulo::VuelveA(int id)
{
    CDoubleEdit* e = Edicion(id);
    if (!e)
        return;
    if (e->isEnabled())
        e->setFocus();
}

int CDlgModulo::Muestra(const char* clave, int icono)
{
    m_mostrados.emplace_back(clave);
    if (!m_mensajes)
        return -1;
    // Opening the message takes the focus from the field, and the flag keeps that exit from
    // computing again and raising a second message.
    m_mensajeEnCurso = true;
    const int r = m_mensajes->Muestra(clave, icono);
    m_mensajeEnCurso = false;
    return r;
}

double CDlgModulo::DiasPorDefecto()
{
    // Holder 2 uses the declarant's date and 3 the spouse's; others count 366, as does a blank
    // date.
    const std::string* fecha = Titular == 2 ? &MuerteDeclarante : Titular == 3 ? &MuerteConyuge : nullptr;
    if (!fecha || fecha->empty() || (*fecha)[0] == '\0' || (*fecha)[0] == ' ')
        return 366;
    const int dias = DiasEntreFechasTexto("31121999", *fecha);
    if (dias >= 0)
        return dias;
    // A negative count of days is taken as an unreadable date. Calcula can ask for the days on
    // each exit, so the flag limits the warning to one per dialog.
    if (!m_avisoFecha) {
        m_avisoFecha = true;
        Muestra("100M013", ICONO_AVISO);
    }
    return 366;
}

int CDlgModulo::OnSalidaCampo(int id)
{
    if (m_mensajeEnCurso)
        return 0;
    Calcula(id);
    return 0;
}

namespace plantillamodulo {

int AnadeBotones(PlantillaDialogo& p, int y)
{
    // With a width of 300 the buttons start at 70 and 156. The height returned is the 24 of the
    // buttons plus 8 of margin.
    const int centro = p.cx / 2;
    p.controles.push_back({TipoControl::BotonDefecto, IDOK, "&Aceptar", centro - 80, y, 74, 24});
    p.controles.push_back({TipoControl::Boton, IDCANCEL, "&Cancelar", centro + 6, y, 74, 24});
    return y + 32;
}

void AnadeLinea(PlantillaDialogo& p, int y, const std::string& texto, int id, int anchoTexto)
{
    p.controles.push_back({TipoControl::Estatico, -1, texto, 8, y + 2, anchoTexto, 18});
    p.controles.push_back({TipoControl::Edicion, id, "", 14 + anchoTexto, y, 50, 13});
}

}  // namespace plantillamodulo
