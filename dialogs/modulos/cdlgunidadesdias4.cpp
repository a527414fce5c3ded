/*
 * Four-row form of the units and days dialog, over record values 0 to 7. Id 1720 belongs to the
 * fourth row here, so the total is 1724, both in the template and in the constructor.
 */
#include <dialogs/modulos/cdlgunidadesdias4.h>

#include <calc/bloquedatos100.h>

namespace RM = RegistroModulo;

std::vector<FilaDias> CDlgUnidadesDias4::Filas()
{
    return {{1711, RM::dato(0), 1712, RM::dato(1)},
            {1714, RM::dato(2), 1715, RM::dato(3)},
            {1717, RM::dato(4), 1718, RM::dato(5)},
            {1720, RM::dato(6), 1722, RM::dato(7)}};
}

PlantillaDialogo CDlgUnidadesDias4::Plantilla()
{
    PlantillaDialogo p{207, "Vent. Modulos 03", 230, 0, "MS Sans Serif", 8, {}};
    p.cy = plantillamodulo::AnadeFilasDias(p, Filas(), false, 1724, "Unidades del a\xC3\xB1o:");
    return p;
}

CDlgUnidadesDias4::CDlgUnidadesDias4(QWidget* padre) : CDlgDiasModulo(Plantilla(), Filas(), 1724, padre) {}
