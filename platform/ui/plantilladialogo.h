#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// Kinds of controls a dialog table holds.
enum class TipoControl { Estatico, Edicion, Boton, BotonDefecto, Casilla, Radio, Icono, Imagen, Grupo };

/// One control of a dialog table: kind, id, text and rectangle in dialog units. The text of an
/// image or icon control names its resource (the control's "recurso" property).
struct ControlDialogo {
    TipoControl tipo;
    int id;
    std::string texto;
    int x, y, cx, cy;
    bool oculto = false;
    bool inactivo = false;
};

/// A text the dialog's code shows besides its controls' own (a caption or hint it sets while it
/// runs), named within the dialog.
struct TextoDialogo {
    std::string nombre;
    std::string texto;
};

/// A dialog resource as a table: number, caption, size in dialog units, font and controls.
/// Texts are the program's own; the language resources replace them ("dlg:<id>", "dlg:<id>/<control>",
/// "dlg:<id>/#<index>" for a control without id, "dlg:<id>/:<name>" for the dialog's other texts).
struct PlantillaDialogo {
    int id;
    std::string titulo;
    int cx, cy;
    std::string fuente = "MS Sans Serif";
    int puntos = 8;
    std::vector<ControlDialogo> controles;
    std::vector<TextoDialogo> textos = {};
};

/// The language key of the caption of dialog `dialogo`.
std::string ClaveDialogo(int dialogo);
/// The language key of the text of control `id` of dialog `dialogo`; a control without id (0 or
/// below) is named by its place `indice` in the template.
std::string ClaveControl(int dialogo, int id, std::size_t indice);
/// The language key of the dialog's other text `nombre`.
std::string ClaveTextoDialogo(int dialogo, const std::string& nombre);

/// The template with its caption and texts in the interface language (the own text where the
/// language has none).
PlantillaDialogo TraducePlantilla(PlantillaDialogo plantilla);
/// The dialog's other text `nombre` in the interface language (empty when the template has none).
std::string TextoPlantilla(const PlantillaDialogo& plantilla, const std::string& nombre);
