/*
 * Builds the dialog that has only the VAT part and replaces the quota text for certain epigraphs;
 * the base class calls that override while filling the edits.
 */
#include <dialogs/actividades/cdlgdatosactividad69.h>

#include <core/cdatosmod.h>

#include <cstring>

PlantillaDialogo CDlgDatosActividad69::Plantilla()
{
    PlantillaDialogo p{69, "Datos de la Actividad", 300, 170, "MS Sans Serif", 8, {}};
    datosactividad::AnadeEpigrafe(p, 7);
    datosactividad::AnadeParteIva(p, 24, "Cuota m\xC3\xADnima:");
    datosactividad::AnadeAceptar(p, 140);
    return p;
}

CDlgDatosActividad69::CDlgDatosActividad69(CDlgSelActividad* seleccion) : CDlgDatosActividad(Plantilla(), seleccion) {}

std::string CDlgDatosActividad69::TextoCuota(const CDatosMod& datos) const
{
    // Compared as whole strings. A match gives a single space even when the record holds a quota;
    // a null epigraph falls through to the base text.
    static constexpr const char* kSinCuota[] = {"659.4", "647.1", "647.2", "647.3", "652.2", "652.3", "662.2"};
    if (const char* epigrafe = datos.DameEpigrafe())
        for (const char* e : kSinCuota)
            if (std::strcmp(epigrafe, e) == 0)
                return " ";
    return CDlgDatosActividad::TextoCuota(datos);
}
