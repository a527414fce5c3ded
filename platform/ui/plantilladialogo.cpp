/*
 * Builds the language keys of a dialog table's texts and looks each one up in the resources,
 * passing the table's own text along with the key. TraducePlantilla does this for a whole table,
 * TextoPlantilla for one extra text on demand.
 */
#include <platform/ui/plantilladialogo.h>

#include <platform/ui/crecursos.h>

std::string ClaveDialogo(int dialogo) { return "dlg:" + std::to_string(dialogo); }

std::string ClaveControl(int dialogo, int id, std::size_t indice)
{
    // Control 5 of dialog 100 gives "dlg:100/5"; one with id 0 or -1 at index 3 gives
    // "dlg:100/#3".
    return ClaveDialogo(dialogo) + (id > 0 ? "/" + std::to_string(id) : "/#" + std::to_string(indice));
}

std::string ClaveTextoDialogo(int dialogo, const std::string& nombre) { return ClaveDialogo(dialogo) + "/:" + nombre; }

PlantillaDialogo TraducePlantilla(PlantillaDialogo p)
{
    p.titulo = Recursos().Texto(ClaveDialogo(p.id), p.titulo);
    for (std::size_t i = 0; i < p.controles.size(); ++i) {
        // Skipped images still count in `i`, so reordering controls changes the keys of those
        // without id.
        ControlDialogo& c = p.controles[i];
        // An image's text names its resource.
        if (c.tipo == TipoControl::Icono || c.tipo == TipoControl::Imagen)
            continue;
        c.texto = Recursos().Texto(ClaveControl(p.id, c.id, i), c.texto);
    }
    for (TextoDialogo& t : p.textos)
        t.texto = Recursos().Texto(ClaveTextoDialogo(p.id, t.nombre), t.texto);
    return p;
}

std::string TextoPlantilla(const PlantillaDialogo& plantilla, const std::string& nombre)
{
    for (const TextoDialogo& t : plantilla.textos)
        if (t.nombre == nombre)
            return Recursos().Texto(ClaveTextoDialogo(plantilla.id, nombre), t.texto);
    return {};
}
