/*
 * Supplies what sets the transport form apart from its base: one set of differences feeds both the
 * template and the base constructor, and an overridden check refuses a vehicle count of zero.
 */
#include <dialogs/actividades/cdlginfoactividad224.h>

#include <calc/camposregistro.h>

using namespace infoactividad;

CDlgInfoActividad221::Diferencias CDlgInfoActividad224::Diferencias224()
{
    Diferencias d;
    d.dialogo = 224;
    d.campos = {PORCENTAJE, NIF, DIAS, ANIO, AUMENTO_PERSONAL, AUMENTO_PLANTILLA, VEHICULOS, EMPLEADOS};
    d.digitosEmpleados = 8;
    return d;
}

PlantillaDialogo CDlgInfoActividad224::Plantilla() { return PlantillaDe(Diferencias224()); }

CDlgInfoActividad224::CDlgInfoActividad224(CContexto& contexto, QWidget* padre)
    : CDlgInfoActividad221(contexto, padre, Diferencias224())
{}

bool CDlgInfoActividad224::CompruebaPropios(const Registro88& r, const char** clave, int* campo) const
{
    const double vehiculos = leeDouble(r.data(), InfoActividad::Vehiculos);
    *clave = "100M008";
    *campo = VEHICULOS;
    // The key and the field are filled in on success too, so they mean something to the caller
    // when the answer is false.
    return vehiculos != 0.0;
}
