#pragma once

#include <platform/ui/plantilladialogo.h>

#include <string>
#include <vector>

/// A text of a layout and the static that shows it (-1: no id).
struct TextoDiseno {
    std::string texto;
    int id = -1;
};

/// A heading over columns `desde` to `hasta` (both included).
struct GrupoColumnas {
    int desde = 0;
    int hasta = 0;
    std::string texto;
};

/// The layout of a cell dialog as a grid: an explanation, column headings (with groups over
/// them), rows of edits with a label at the left, notes, a hint line and the buttons. The sizes
/// are measured on the dialog's font, so no text is clipped.
struct DisenoRejilla {
    int numero = 0;
    std::string titulo;
    std::string explicacion;
    int idExplicacion = -1;
    std::vector<GrupoColumnas> grupos;
    std::vector<TextoDiseno> encabezados;  ///< one per column
    std::vector<TextoDiseno> etiquetas;    ///< one per row (none: no label column)
    TextoDiseno encabezadoEtiquetas;       ///< heading over the labels
    std::vector<std::vector<int>> ids;     ///< [row][column]; 0 leaves the cell empty
    std::vector<int> anchos;               ///< width of each column's edits in dialog units
    std::vector<TextoDiseno> notas;
    int pista = 0;  ///< static of the hint line (0 none)
    bool ayuda = false;
};

/// Width of an amount of `digitos` digits with its separators, in dialog units.
int AnchoImporte(int digitos, int decimales = 0);
/// A holder cell: the widest holder name ("DECLARANTE") whole in the edits' font, and its drop button.
inline constexpr int kAnchoTitular = 80;
/// A one-character code with its drop button.
inline constexpr int kAnchoCodigo = 22;
inline constexpr int kAnchoMarca = 12;

PlantillaDialogo DisenaRejilla(const DisenoRejilla& diseno);

/// A grid whose rows are the rows of the dialog's table: `columnas` ids per column (one id per row).
std::vector<std::vector<int>> PorFilas(const std::vector<std::vector<int>>& columnas);
