/*
 * Binds three pairs of edits to consecutive values of the module record and hands them to the base
 * with the total's id, 1720. That id must be the same in the template and the constructor.
 */
#include <dialogs/modulos/cdlgunidadesdias.h>

#include <calc/bloquedatos100.h>

namespace RM = RegistroModulo;

std::vector<FilaDias> CDlgUnidadesDias::Filas()
{
    return {{1711, RM::dato(0), 1712, RM::dato(1)},
            {1714, RM::dato(2), 1715, RM::dato(3)},
            {1717, RM::dato(4), 1718, RM::dato(5)}};
}

PlantillaDialogo CDlgUnidadesDias::Plantilla()
{
    PlantillaDialogo p{204, "Vent. Modulos 02", 230, 0, "MS Sans Serif", 8, {}};
    p.cy = plantillamodulo::AnadeFilasDias(p, Filas(), false, 1720, "Unidades del a\xC3\xB1o:");
    return p;
}

CDlgUnidadesDias::CDlgUnidadesDias(QWidget* padre) : CDlgDiasModulo(Plantilla(), Filas(), 1720, padre) {}
