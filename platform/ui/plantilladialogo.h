#pragma once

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

/// A dialog resource as a table: number, caption, size in dialog units, font and controls.
/// Texts are the program's own; the language resources replace them ("dlg:<id>", "dlg:<id>/<control>").
struct PlantillaDialogo {
    int id;
    std::string titulo;
    int cx, cy;
    std::string fuente = "MS Sans Serif";
    int puntos = 8;
    std::vector<ControlDialogo> controles;
};
