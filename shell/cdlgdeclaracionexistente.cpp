/*
 * Asks what to do with an imported declaration whose name is already stored, and passes the answer
 * to the CDeclaracionExistente it was given. OnInitDialog prepares four exclusive options with
 * Aceptar grey; OnCommand keeps the choice in m_eleccion and enables Aceptar; OnOK submits the
 * choice and ends the dialog only if it is accepted. CPreguntaDeclaracionExistente runs the dialog
 * behind the interface that the import logic calls.
 */
#include <shell/cdlgdeclaracionexistente.h>

#include <shell/cdlglistatransferencia.h>
#include <shell/transferenciaui.h>

#include <platform/base/cp1252.h>
#include <platform/ui/texto.h>

#include <QLineEdit>
#include <QRadioButton>

namespace {

constexpr int kSobreescribir = 628;
constexpr int kSobreescribirTodas = 654;
constexpr int kRenombrar = 635;
constexpr int kNoImportar = 642;
constexpr int kNuevoNombre = 658;

}  // namespace

PlantillaDialogo CDlgDeclaracionExistente::Plantilla()
{
    PlantillaDialogo p{174, "Declaraci\xC3\xB3n ya existente", 240, 170, "MS Sans Serif", 8, {}};
    p.controles = {
        {TipoControl::Estatico, 1057, "", 8, 8, 224, 10},
        {TipoControl::Estatico, 0, "Existe una declaraci\xC3\xB3n con el mismo nombre en la base de datos.", 8, 22, 224,
         18},
        {TipoControl::Casilla, kSobreescribir, "&Sobreescribir la declaraci\xC3\xB3n", 16, 44, 200, 10},
        {TipoControl::Casilla, kSobreescribirTodas, "S&obreescribir todas las declaraciones", 16, 58, 200, 10},
        {TipoControl::Casilla, kRenombrar, "&Renombrar declaraci\xC3\xB3n", 16, 72, 200, 10},
        {TipoControl::Casilla, kNoImportar, "&No importar dicha declaraci\xC3\xB3n", 16, 104, 200, 10},
        {TipoControl::Edicion, kNuevoNombre, "", 30, 86, 196, 12, false, true},
        {TipoControl::BotonDefecto, 1, "&Aceptar", 44, 136, 70, 24},
        {TipoControl::Boton, 2, "&Cancelar", 126, 136, 70, 24},
    };
    return p;
}

CDlgDeclaracionExistente::CDlgDeclaracionExistente(CDeclaracionExistente& pregunta, QWidget* padre)
    : CDialog(Plantilla(), padre), m_pregunta(pregunta)
{}

bool CDlgDeclaracionExistente::OnInitDialog()
{
    ColocaSobrePrincipal(this);
    SetDlgItemText(1057, cp1252::aUtf8(m_pregunta.nombre()));
    // The template has check boxes here. Radio buttons under one parent exclude one another, which
    // matches the single value kept in m_eleccion.
    for (int id : {kSobreescribir, kSobreescribirTodas, kRenombrar, kNoImportar})
        ReemplazaControl(id, new QRadioButton(this));
    if (auto* e = item<QLineEdit>(kNuevoNombre))
        e->setMaxLength(50);
    listatransferencia::PonIconos(*this);
    // No option is chosen yet; the first one picked enables Aceptar in OnCommand.
    GetDlgItem(1)->setEnabled(false);
    GetDlgItem(2)->setEnabled(true);
    m_eleccion = ELECCION_NINGUNA;
    return true;
}

bool CDlgDeclaracionExistente::OnCommand(int id)
{
    auto* nuevo = item<QLineEdit>(kNuevoNombre);
    switch (id) {
        case kSobreescribir:
        case kSobreescribirTodas:
        case kNoImportar:
            m_eleccion = id == kSobreescribir        ? ELECCION_SOBREESCRIBIR
                         : id == kSobreescribirTodas ? ELECCION_SOBREESCRIBIR_TODAS
                                                     : ELECCION_NO_IMPORTAR;
            // A name typed for a rename is dropped when another option is picked, so OnOK passes
            // no leftover name with it.
            if (nuevo) {
                nuevo->setEnabled(false);
                nuevo->clear();
            }
            GetDlgItem(1)->setEnabled(true);
            return true;
        case kRenombrar:
            m_eleccion = ELECCION_RENOMBRAR;
            GetDlgItem(1)->setEnabled(true);
            if (nuevo) {
                nuevo->setEnabled(true);
                nuevo->setFocus();
            }
            return true;
        default:
            return CDialog::OnCommand(id);
    }
}

void CDlgDeclaracionExistente::OnOK()
{
    // The box gives UTF-8, while the question takes the name in Windows-1252.
    const std::string nuevo = cp1252::desdeUtf8(GetDlgItemText(kNuevoNombre));
    // A refused choice leaves the dialog open. The caret returns to the name box only for a
    // rename, the one option where the box is enabled.
    if (!m_pregunta.Acepta(m_eleccion, nuevo)) {
        if (QWidget* e = GetDlgItem(kNuevoNombre); e && m_eleccion == ELECCION_RENOMBRAR)
            e->setFocus();
        return;
    }
    EndDialog(1);
}

void CDlgDeclaracionExistente::OnCancel()
{
    // The question is told before the dialog ends, so its state already shows the cancellation
    // when DoModal returns.
    m_pregunta.Cancela();
    EndDialog(2);
}

// Returns 1 after an accepted choice and 2 after Cancel; the choice itself stays in `pregunta`,
// since the dialog is gone on return.
int CPreguntaDeclaracionExistente::Ejecuta(CDeclaracionExistente& pregunta)
{
    CDlgDeclaracionExistente dlg(pregunta, m_padre);
    return dlg.DoModal();
}
