/*
 * Lets the user choose stored declarations to export. OnInitDialog has m_logica collect the lines
 * and shows them in a list; OnOK hands the selection back to m_logica, whose answer decides
 * whether the dialog ends.
 */
#include <shell/cdlgexportacion.h>

#include <core/ccontexto.h>

#include <shell/cdlglistatransferencia.h>
#include <shell/transferenciaui.h>

#include <QListWidget>

namespace lt = listatransferencia;

PlantillaDialogo CDlgExportacion::Plantilla()
{
    PlantillaDialogo p{1749, "Exportaci\xC3\xB3n de declaraciones", 230, 200, "MS Sans Serif", 8, {}};
    p.controles = {
        {TipoControl::Estatico, 1053, "Seleccione las declaraciones que desee exportar:", 8, 8, 214, 10},
        {TipoControl::Estatico, 340, "DECLARACIONES", 8, 22, 214, 10},
        {TipoControl::Estatico, 598, "", 8, 34, 214, 110},
        {TipoControl::Casilla, 605, "Seleccionar todas", 8, 148, 120, 10},
        {TipoControl::BotonDefecto, 1, "&Aceptar", 40, 168, 70, 24},
        {TipoControl::Boton, 2, "&Cancelar", 120, 168, 70, 24},
    };
    return p;
}

CDlgExportacion::CDlgExportacion(CContexto& contexto, IEntornoTransferencia* entorno, QWidget* padre)
    : CDialog(Plantilla(), padre), m_contexto(contexto), m_logica(contexto, entorno)
{}

bool CDlgExportacion::OnInitDialog()
{
    m_lista = lt::CreaLista(*this, 598);
    // The list already exists at this point, so a closed database leaves it empty rather than
    // null.
    if (!m_contexto.baseDatosRed().EstaAbierta())
        return true;
    ColocaSobrePrincipal(this);
    if (!m_logica.Inicia())
        return true;
    // Only the texts go to the list, in the order of m_logica.lineas(), because the selection is
    // later handed back to that same object.
    std::vector<std::string> lineas;
    for (const auto& d : m_logica.lineas())
        lineas.push_back(d.texto);
    lt::Rellena(m_lista, lineas);
    lt::PonIconos(*this);
    GetDlgItem(1)->setEnabled(false);
    return true;
}

bool CDlgExportacion::OnCommand(int id)
{
    if (id == 605) {
        lt::SeleccionaTodas(*this, m_lista);
        return true;
    }
    return CDialog::OnCommand(id);
}

void CDlgExportacion::OnOK()
{
    // A selection that m_logica refuses keeps the dialog open for another try.
    if (!m_lista || !m_logica.Acepta(lt::Seleccionadas(m_lista)))
        return;
    EndDialog(1);
}
