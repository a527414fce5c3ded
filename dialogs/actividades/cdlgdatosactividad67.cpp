/*
 * Builds the dialog that has only the income-tax part, so the button can sit at 140, below the
 * part's end at 130.
 */
#include <dialogs/actividades/cdlgdatosactividad67.h>

PlantillaDialogo CDlgDatosActividad67::Plantilla()
{
    PlantillaDialogo p{67, "Datos de la Actividad", 300, 170, "MS Sans Serif", 8, {}};
    datosactividad::AnadeEpigrafe(p, 7);
    datosactividad::AnadeParteIrpf(p, 24);
    datosactividad::AnadeAceptar(p, 140);
    return p;
}

CDlgDatosActividad67::CDlgDatosActividad67(CDlgSelActividad* seleccion) : CDlgDatosActividad(Plantilla(), seleccion) {}
