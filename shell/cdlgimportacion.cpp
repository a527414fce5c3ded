/*
 * Lets the user choose which declarations of a transfer file to import. The constructor gives the
 * names to m_logica, OnInitDialog lists its lines, and OnOK submits the selection, during which
 * m_logica may put name conflicts to the question object.
 */
#include <shell/cdlgimportacion.h>

#include <core/ccontexto.h>

#include <shell/cdlgdeclaracionexistente.h>
#include <shell/cdlglistatransferencia.h>
#include <shell/transferenciaui.h>

#include <QListWidget>

namespace lt = listatransferencia;

PlantillaDialogo CDlgImportacion::Plantilla()
{
    PlantillaDialogo p{1751, "Importaci\xC3\xB3n de declaraciones", 230, 200, "MS Sans Serif", 8, {}};
    p.controles = {
        {TipoControl::Estatico, 1053, "Seleccione las declaraciones que desee importar:", 8, 8, 214, 10},
        {TipoControl::Estatico, 340, "DECLARACIONES", 8, 22, 214, 10},
        {TipoControl::Estatico, 620, "", 8, 34, 214, 110},
        {TipoControl::Casilla, 605, "Seleccionar todas", 8, 148, 120, 10},
        {TipoControl::BotonDefecto, 1, "&Aceptar", 40, 168, 70, 24},
        {TipoControl::Boton, 2, "&Cancelar", 120, 168, 70, 24},
    };
    return p;
}

// m_logica receives a plain pointer to the question, so m_preguntaPropia must stay declared before
// it in the class: it is then built first and destroyed last. It is created only when the caller
// passes no question of its own, and is null otherwise.
CDlgImportacion::CDlgImportacion(CContexto& contexto, const std::vector<NombreTransferencia>& nombres,
                                 IEntornoTransferencia* entorno, IDlgDeclaracionExistente* pregunta, QWidget* padre)
    : CDialog(Plantilla(), padre),
      m_contexto(contexto),
      m_preguntaPropia(pregunta ? nullptr : std::make_unique<CPreguntaDeclaracionExistente>(this)),
      m_logica(contexto, nombres, entorno, pregunta ? pregunta : m_preguntaPropia.get())
{}

CDlgImportacion::~CDlgImportacion() = default;

bool CDlgImportacion::OnInitDialog()
{
    m_lista = lt::CreaLista(*this, 620);
    if (!m_contexto.baseDatosRed().EstaAbierta())
        return true;
    ColocaSobrePrincipal(this);
    lt::Rellena(m_lista, m_logica.lineas());
    lt::PonIconos(*this);
    GetDlgItem(1)->setEnabled(false);
    return true;
}

bool CDlgImportacion::OnCommand(int id)
{
    if (id == 605) {
        lt::SeleccionaTodas(*this, m_lista);
        return true;
    }
    return CDialog::OnCommand(id);
}

void CDlgImportacion::OnOK()
{
    // When the selection is not accepted, the dialog stays open with the list as it was.
    if (!m_lista || !m_logica.Acepta(lt::Seleccionadas(m_lista)))
        return;
    EndDialog(1);
}
