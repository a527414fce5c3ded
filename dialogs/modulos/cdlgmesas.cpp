/*
 * Supplies the days dialog with four rows that also have a capacity, and replaces its yearly sum
 * with one weighted by that capacity.
 */
#include <dialogs/modulos/cdlgmesas.h>

#include <calc/bloquedatos100.h>
#include <calc/liquidor.h>

namespace RM = RegistroModulo;

std::vector<FilaDias> CDlgMesas::Filas()
{
    // In the record a row is three doubles in a run: capacity, tables, days.
    return {{1712, RM::dato(1), 1714, RM::dato(2), 1711, RM::dato(0)},
            {1717, RM::dato(4), 1718, RM::dato(5), 1715, RM::dato(3)},
            {1722, RM::dato(7), 1724, RM::dato(8), 1720, RM::dato(6)},
            {1727, RM::dato(10), 1728, RM::dato(11), 1725, RM::dato(9)}};
}

PlantillaDialogo CDlgMesas::Plantilla()
{
    PlantillaDialogo p{210, "MESAS", 270, 0, "MS Sans Serif", 8, {}};
    p.cy = plantillamodulo::AnadeFilasDias(p, Filas(), true, 1730, "Unidades de mesa del a\xC3\xB1o:");
    return p;
}

CDlgMesas::CDlgMesas(QWidget* padre) : CDlgDiasModulo(Plantilla(), Filas(), 1730, padre) {}

double CDlgMesas::UnidadesAnio() const
{
    double suma = 0;
    for (const FilaDias& f : filas())
        suma += Dato(f.capacidad) * 0.25 * Dato(f.dias) * 0.00273224043715847 * Dato(f.unidades);
    return Trunc(suma, 2);
}
