/*
 * Derives the kiosk form from the general one by changing a copy of its differences, which then
 * feeds the template and the base constructor.
 */
#include <dialogs/actividades/cdlginfoactividad229.h>

using namespace infoactividad;

CDlgInfoActividad221::Diferencias CDlgInfoActividad229::Diferencias229()
{
    // Starting from the base's set keeps its list of controls, and the base's own required-data
    // check stays in force.
    Diferencias d = Diferencias221();
    d.dialogo = 229;
    d.municipios = {"Madrid o Barcelona.", "M\xC3\xA1s de 100.000 habitantes.", "Entre 5.001 y 100.000 habitantes.",
                    "Entre 2.001 y  5.000 habitantes.", "Hasta 2.000 habitantes."};
    d.avisoMunicipio = "100R021";
    d.digitosEmpleados = 8;
    return d;
}

PlantillaDialogo CDlgInfoActividad229::Plantilla() { return PlantillaDe(Diferencias229()); }

CDlgInfoActividad229::CDlgInfoActividad229(CContexto& contexto, QWidget* padre)
    : CDlgInfoActividad221(contexto, padre, Diferencias229())
{}
