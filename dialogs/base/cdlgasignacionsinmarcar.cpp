/*
 * Makes the user settle on one of three mark boxes before OK closes the dialog. The definition
 * ties each box to a scratch byte; a selection zeroes the bytes of the other two and then decides
 * whether the accept button is open. OK turns the marked box into m_opcion for the caller.
 * m_telematico has to be set before the dialog starts, because it is read once, at initialisation.
 */
#include <dialogs/base/cdlgasignacionsinmarcar.h>

#include <dialogs/base/bloquesdialogos.h>

#include <platform/ui/crecursos.h>
#include <platform/ui/servicios.h>

namespace {

// The order carries meaning: index i picks the box, its byte opcion(i) and the result i + 1, and
// index 2 is the box that a telematic submission closes.
constexpr int kOpciones[3] = {2179, 2180, 2181};

}  // namespace

DefinicionDialogo CDlgAsignacionSinMarcar::Definicion()
{
    using T = TipoControl;
    DefinicionDialogo d;
    d.plantilla = {
        249,
        "ATENCI\xC3\x93N",
        300,
        150,
        "MS Sans Serif",
        8,
        {
            {T::Icono, -1, "32515", 10, 10, 20, 20},
            {T::Estatico, -1,
             "No ha marcado la(s) casilla(s) correspondiente(s) a la ASIGNACI\xC3\x93N TRIBUTARIA A LA "
             "IGLESIA CAT\xC3\x93LICA y/o la ASIGNACI\xC3\x93N DE CANTIDADES A OTROS FINES SOCIALES.",
             38, 10, 252, 30},
            {T::Estatico, -1, "Deseo marcarla(s) ahora .....................................................", 38, 48,
             226, 10},
            {T::Edicion, kOpciones[0], "", 270, 46, 12, 12},
            {T::Estatico, -1, "No deseo marcar ninguna ....................................................", 38, 66,
             226, 10},
            {T::Edicion, kOpciones[1], "", 270, 64, 12, 12},
            {T::Estatico, -1,
             "Deseo marcarla(s) manualmente sobre el impreso .... \n(opci\xC3\xB3n no v\xC3\xA1lida para la "
             "presentaci\xC3\xB3n telem\xC3\xA1tica)",
             38, 84, 226, 20},
            {T::Edicion, kOpciones[2], "", 270, 86, 12, 12},
            {T::BotonDefecto, 1, "&Aceptar", 120, 112, 60, 30},
        }};
    // Scratch bytes for the three marks: the dialog stores nothing of the declaration.
    d.tamano = BloqueAsignacionSinMarcar::Tamano;
    for (int i = 0; i < BloqueAsignacionSinMarcar::NumOpciones; ++i)
        d.campos.push_back(CampoDeclarado::Marca(kOpciones[i], BloqueAsignacionSinMarcar::opcion(i)).EnVistaPersona());
    return d;
}

CDlgAsignacionSinMarcar::CDlgAsignacionSinMarcar(QWidget* padre) : CDialogoDeclarado(Definicion(), padre)
{
    FlagsBotones = 0x1;
}

bool CDlgAsignacionSinMarcar::OnInitDialog()
{
    CDialogoDeclarado::OnInitDialog();
    GetDlgItem(kOpciones[2])->setEnabled(m_telematico == 0);
    actualizaAceptar();
    return true;
}

int CDlgAsignacionSinMarcar::OnSeleccionCampo(int id)
{
    // The bytes are examined after the first refresh and changed before the second. Marking 2180
    // matches i = 1 and zeroes bytes 0 and 2; a box just emptied does not hold 1, so it clears
    // nothing.
    ActualizaDatosHijos(1);
    for (int i = 0; i < 3; ++i)
        if (kOpciones[i] == id && Byte(BloqueAsignacionSinMarcar::opcion(i)) == 1)
            for (int j = 0; j < 3; ++j)
                if (j != i)
                    PonByte(BloqueAsignacionSinMarcar::opcion(j), 0);
    ActualizaDatosHijos(0);
    actualizaAceptar();
    return 1;
}

int CDlgAsignacionSinMarcar::OnValorCambiado(int)
{
    actualizaAceptar();
    return 1;
}

void CDlgAsignacionSinMarcar::actualizaAceptar()
{
    bool alguna = false;
    for (int id : kOpciones)
        alguna = alguna || Marcado(id);
    GetDlgItem(1)->setEnabled(alguna);
}

void CDlgAsignacionSinMarcar::OnOK()
{
    // Starting from 0 drops the result of an earlier attempt, and the loop stops at the first
    // marked box: 2181 alone gives 3.
    m_opcion = 0;
    for (int i = 0; i < 3 && !m_opcion; ++i)
        if (Marcado(kOpciones[i]))
            m_opcion = i + 1;
    // Returning before the base OnOK keeps the dialog open when nothing is marked.
    if (!m_opcion) {
        servicios::MessageBox(Recursos().Texto("137", "Debe seleccionar una opci\xC3\xB3n"));
        return;
    }
    CDialogoDeclarado::OnOK();
}
