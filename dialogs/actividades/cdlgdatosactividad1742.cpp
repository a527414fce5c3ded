/*
 * Stacks the shared parts into the dialog with both lists, which the base class fills.
 */
#include <dialogs/actividades/cdlgdatosactividad1742.h>

PlantillaDialogo CDlgDatosActividad1742::Plantilla()
{
    PlantillaDialogo p{1742, "Datos de la Actividad", 300, 280, "MS Sans Serif", 8, {}};
    datosactividad::AnadeEpigrafe(p, 7);
    // The income-tax part ends at 24 + 94 + 12 = 130, just above the VAT part at 134.
    datosactividad::AnadeParteIrpf(p, 24);
    datosactividad::AnadeParteIva(p, 134, "Cuota m\xC3\xADnima:");
    datosactividad::AnadeAceptar(p, 250);
    return p;
}

CDlgDatosActividad1742::CDlgDatosActividad1742(CDlgSelActividad* seleccion) : CDlgDatosActividad(Plantilla(), seleccion)
{}
