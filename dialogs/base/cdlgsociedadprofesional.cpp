/*
 * Declares a dialog of two mark boxes where the second depends on the first, and gives
 * CDialogoDeclarado the hooks that keep them in step. The start hook opens or closes the
 * imputation box from the stored activity byte. After that both change hooks run the same
 * function, which calls ajusta when the activity box is the one that changed.
 */
#include <dialogs/base/cdlgsociedadprofesional.h>

#include <dialogs/base/bloquesdialogos.h>

namespace {

namespace BSociedad = BloqueSociedadProfesional;

constexpr int kActividad = 1352;
constexpr int kImputacion = 1262;

void ajusta(CDialogoDeclarado& dlg)
{
    const bool abierta = dlg.Byte(BSociedad::Actividad) == 1;
    // The imputation byte is zeroed before its box closes, so no mark stays behind a box the user
    // can't reach. With both bytes at 1, clearing the activity gives 0 and 0; setting it again
    // opens the box but doesn't bring the old mark back.
    if (!abierta)
        dlg.PonByte(BSociedad::Imputacion, 0);
    dlg.GetDlgItem(kImputacion)->setEnabled(abierta && dlg.Editable());
}

}  // namespace

DefinicionDialogo CDlgSociedadProfesional::Definicion()
{
    using T = TipoControl;
    DefinicionDialogo d;
    d.plantilla = {
        1844,
        "",
        410,
        116,
        "MS Sans Serif",
        8,
        {
            {T::Estatico, -1,
             "Marque con una 'X'  si el titular ejerce, a trav\xC3\xA9s de la sociedad, actividades de "
             "car\xC3\xA1\x63ter profesional o art\xC3\xADsticas o deportivas ...............",
             10, 10, 364, 20},
            {T::Edicion, kActividad, "", 384, 14, 12, 12},
            {T::Estatico, -1,
             "Marque con una 'X'  si la base imponible de la sociedad se imputa\n\xC3\xADntegramente a las "
             "personas f\xC3\xADsicas que, directa o indirectamente,\nest\xC3\xA1n vinculadas al desarrollo "
             "de las actividades profesionales, art\xC3\xADsticas o deportivas ..................................",
             10, 38, 364, 36},
            {T::Edicion, kImputacion, "", 384, 50, 12, 12},
            {T::BotonDefecto, 1, "&Aceptar", 140, 80, 60, 30},
            {T::Boton, 2, "&Cancelar", 210, 80, 60, 30},
        }};
    d.tamano = BSociedad::Tamano;  // bytes 0 and 2 go back as they came
    d.campos = {
        CampoDeclarado::Marca(kActividad, BSociedad::Actividad),
        CampoDeclarado::Marca(kImputacion, BSociedad::Imputacion),
    };
    // Opening only sets the box's state and writes no byte, so this hook leaves the stored marks
    // as they came.
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        dlg.GetDlgItem(kImputacion)->setEnabled(dlg.Byte(BSociedad::Actividad) != 0 && dlg.Editable());
    };
    const auto cambio = [](CDialogoDeclarado& dlg, int id) {
        if (id == kActividad)
            ajusta(dlg);
        return 1;
    };
    d.ganchos.alSeleccionar = cambio;
    d.ganchos.alValorCambiado = cambio;
    return d;
}

CDlgSociedadProfesional::CDlgSociedadProfesional(QWidget* padre) : CDialogoDeclarado(Definicion(), padre) {}
