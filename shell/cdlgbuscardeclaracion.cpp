#include <shell/cdlgbuscardeclaracion.h>

#include <controls/avisocp1252.h>
#include <controls/ceditex.h>
#include <controls/choverbutton.h>
#include <core/cbasedatos.h>
#include <core/ctabla.h>
#include <platform/base/campos.h>
#include <platform/base/cp1252.h>
#include <platform/db/basedatos.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/texto.h>
#include <platform/ui/validadorcp1252.h>

#include <cstdint>
#include <memory>

namespace {

constexpr int kNombre = 1028;
constexpr int kResultado = 1296;
constexpr int kBuscar = 4;
constexpr int kVerRenta = 976;
constexpr int kVerPatrimonio = 981;

// The name box: a declaration's name may hold any character of the code page names are kept in;
// a character outside it is refused with a beep.
class CajaNombre : public CEditEx {
public:
    explicit CajaNombre(QWidget* padre) : CEditEx(50, padre) { m_estilo = 0; }  // the name as typed
    int FiltraCaracter(int c, int, unsigned, int) override { return c == 8 || c == 27 || c >= 0x20 ? 0 : 1; }
};

}  // namespace

PlantillaDialogo CDlgBuscarDeclaracion::Plantilla()
{
    using T = TipoControl;
    return {109,
            "Buscar Declaraci\xC3\xB3n",
            216,
            115,
            "MS Sans Serif",
            8,
            {
                {T::Grupo, 1031, "&Declaraci\xC3\xB3n a buscar: ", 7, 7, 202, 38},
                {T::Edicion, kNombre, "", 16, 22, 184, 13},
                {T::Estatico, kResultado, "", 16, 52, 184, 12},
                {T::BotonDefecto, kBuscar, "&Buscar", 12, 74, 60, 32},
                {T::Boton, 1, "&Aceptar", 78, 74, 60, 32},
                {T::Boton, 2, "&Cancelar", 144, 74, 60, 32},
            }};
}

CDlgBuscarDeclaracion::CDlgBuscarDeclaracion(QWidget* padre, CBaseDatos* red, CMensajeDlg* mensajes)
    : CTemplateDlg(Plantilla(), padre), m_mensajes(mensajes), m_red(red)
{}

bool CDlgBuscarDeclaracion::OnInitDialog()
{
    // At most 50 characters; Enter in the box confirms it, which runs the search.
    auto* caja = new CajaNombre(this);
    ReemplazaControl(kNombre, caja);
    // Pasted text too: nothing that Windows-1252 cannot store.
    LimitaACp1252(caja, AvisoSinCp1252(m_mensajes));
    CTemplateDlg::OnInitDialog();
    auto* buscar = Subclasifica<CHoverButton>(kBuscar);
    buscar->PonIconos(138, 0, 32, 32);
    GetDlgItem(kBuscar)->setEnabled(false);
    GetDlgItem(1)->setEnabled(false);
    return true;
}

int CDlgBuscarDeclaracion::OnCambioTexto(int id)
{
    if (id != kNombre)
        return 1;
    GetDlgItem(1)->setEnabled(false);
    if (!GetDlgItemText(kNombre).empty()) {
        GetDlgItem(kBuscar)->setEnabled(true);
        SetDlgItemText(kResultado, "");
    } else {
        GetDlgItem(kBuscar)->setEnabled(false);
    }
    return 1;
}

int CDlgBuscarDeclaracion::OnCampoConfirmado(int id)
{
    if (id == kNombre && GetDlgItem(kBuscar)->isEnabled())
        OnBuscar();
    return 1;
}

bool CDlgBuscarDeclaracion::OnCommand(int id)
{
    if (id == kBuscar) {
        OnBuscar();
        return true;
    }
    return CTemplateDlg::OnCommand(id);
}

void CDlgBuscarDeclaracion::OnBuscar()
{
    // 1. The first line of the box, at most 50 characters, blank-padded.
    std::string nombre = GetDlgItemText(kNombre);
    nombre = nombre.substr(0, nombre.find('\n'));
    m_clave = campos::ajusta(cp1252::desdeUtf8(nombre), 50);

    // 2-3. Exact seek, then the first declaration at or after the name.
    // A table that cannot be opened finds nothing.
    std::unique_ptr<CTabla> tabla;
    try {
        tabla = std::make_unique<CTabla>(m_red, "DatosDec");
    } catch (const db::Error& e) {
        if (m_red)
            m_red->Anota("buscar declaración: abrir DatosDec", e.what());
        tabla.reset();
    }
    bool actual = tabla && tabla->Busca(m_clave, 0, "CLAVE") == 1;
    std::string resultado;
    if (actual) {
        resultado = Recursos().Texto("145", "Declaraci\xC3\xB3n encontrada");
    } else {
        resultado = Recursos().Texto("127", "Declaraci\xC3\xB3n no encontrada");
        actual = tabla && tabla->Busca(m_clave, 1, "CLAVE") == 1;
    }

    // 4. Aceptar only for a kind the index shows.
    bool aceptar = false;
    if (actual) {
        std::int32_t tipo = 0;
        tabla->LeeCampo("tipodec", &tipo, FORMATO_ENTERO, 4);
        const auto* indice = dynamic_cast<CDialog*>(parentWidget());
        const bool renta = indice && indice->IsDlgButtonChecked(kVerRenta);
        const bool patrimonio = indice && indice->IsDlgButtonChecked(kVerPatrimonio);
        if (renta && patrimonio)
            aceptar = true;
        else
            aceptar = (!patrimonio || tipo >= 3) && (!renta || tipo != 3);
    }
    GetDlgItem(1)->setEnabled(aceptar);

    // 5.
    SetDlgItemText(kResultado, resultado);
    GetDlgItem(kBuscar)->setEnabled(false);
}

void CDlgBuscarDeclaracion::OnOK()
{
    if (!GetDlgItem(1)->isEnabled())
        return;
    m_clave = GetDlgItemText(kNombre);
    CTemplateDlg::OnOK();
}
