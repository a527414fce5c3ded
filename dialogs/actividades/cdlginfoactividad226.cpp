/*
 * Supplies what sets the taxi form apart from its base: one set of differences feeds both the
 * template and the base constructor, and an overridden check refuses a record without a
 * municipality class.
 */
#include <dialogs/actividades/cdlginfoactividad226.h>

#include <calc/camposregistro.h>

using namespace infoactividad;

CDlgInfoActividad221::Diferencias CDlgInfoActividad226::Diferencias226()
{
    Diferencias d;
    d.dialogo = 226;
    d.campos = {PORCENTAJE, NIF, DIAS, ANIO, AUMENTO_PERSONAL, AUMENTO_PLANTILLA, MUNICIPIO, EMPLEADOS};
    d.municipios = {"M\xC3\xA1s de 100.000 habitantes.", "De 50.001 hasta 100.000 habitantes.",
                    "De 10.001 hasta 50.000 habitantes.", "De 2.001 hasta 10.000 habitantes.",
                    "Hasta 2.000 habitantes."};
    d.avisoMunicipio = "100R021";
    d.digitosEmpleados = 8;
    return d;
}

PlantillaDialogo CDlgInfoActividad226::Plantilla() { return PlantillaDe(Diferencias226()); }

CDlgInfoActividad226::CDlgInfoActividad226(CContexto& contexto, QWidget* padre)
    : CDlgInfoActividad221(contexto, padre, Diferencias226())
{}

bool CDlgInfoActividad226::CompruebaPropios(const Registro88& r, const char** clave, int* campo) const
{
    // Zero stands for no class chosen; the key and the field below are set before the result is
    // known and count when it is false.
    const double municipio = leeDouble(r.data(), InfoActividad::Municipio);
    *clave = "100M001";
    *campo = MUNICIPIO;
    return municipio != 0.0;
}
