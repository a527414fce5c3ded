/*
 * Lays out a fixed notice with two buttons and leaves its handling to the base dialog, so the
 * user's answer reaches the caller as the result of the run.
 */
#include <dialogs/actividades/cdlgnuevasactividades.h>

PlantillaDialogo CDlgNuevasActividades::Plantilla()
{
    using T = TipoControl;
    // The five texts share the id -1, as nothing here looks them up; the buttons carry 1 and 2,
    // the values of IDOK and IDCANCEL. Accented letters are UTF-8 bytes in hex escapes: an escape
    // swallows hex digits that follow it, so a letter from a to f right after one needs a split
    // literal.
    return {
        1808,
        "INFORMACI\xC3\x93N NUEVAS ACTIVIDADES",
        300,
        148,
        "MS Sans Serif",
        8,
        {
            {T::Estatico, -1,
             "Tendr\xC3\xA1 derecho a aplicar este \xC3\xADndice corrector cuando concurran las siguientes "
             "circustancias:",
             10, 8, 280, 20},
            {T::Estatico, -1,
             "a) Que se trate de nuevas actividades cuyo ejercicio se haya iniciado a partir del 1 de Enero de "
             "1999.",
             18, 30, 272, 20},
            {T::Estatico, -1, "b) Que no se trate de actividades de temporada", 18, 52, 272, 10},
            {T::Estatico, -1, "c) Que no se hayan ejercido anteriormente bajo otra titularidad o calificaci\xC3\xB3n.",
             18, 64, 272, 10},
            {T::Estatico, -1,
             "d) Que se realicen en local o establecimiento dedicados exclusivamente a dicha actividad, con total "
             "separaci\xC3\xB3n del resto de las actividades empresariales o profesionales que, en su caso, "
             "pudiera realizar el sujeto pasivo.",
             18, 76, 272, 30},
            {T::BotonDefecto, 1, "&Aceptar", 76, 116, 70, 24},
            {T::Boton, 2, "&Corregir", 154, 116, 70, 24},
        }};
}

CDlgNuevasActividades::CDlgNuevasActividades(QWidget* padre) : CDialog(Plantilla(), padre) {}
