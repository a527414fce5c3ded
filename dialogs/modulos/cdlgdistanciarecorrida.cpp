/*
 * Converts kilometres into thousands of kilometres on each field exit, keeping the result both as
 * the record's quantity and in the breakdown double that the read-only edit shows.
 */
#include <dialogs/modulos/cdlgdistanciarecorrida.h>

#include <calc/bloquedatos100.h>
#include <calc/liquidor.h>
#include <controls/cdoubleedit.h>

#include <algorithm>

namespace {

namespace RM = RegistroModulo;
constexpr std::size_t kKilometros = RM::dato(0), kUnidades = RM::dato(1);

}  // namespace

PlantillaDialogo CDlgDistanciaRecorrida::Plantilla()
{
    PlantillaDialogo p{321, "DISTANCIA RECORRIDA", 260, 0, "MS Sans Serif", 8, {}};
    plantillamodulo::AnadeLinea(p, 10, "Kil\xC3\xB3metros recorridos en el a\xC3\xB1o:", 1595, 180);
    plantillamodulo::AnadeLinea(p, 32, "Unidades (miles de kil\xC3\xB3metros):", 1597, 180);
    p.cy = plantillamodulo::AnadeBotones(p, 56);
    return p;
}

CDlgDistanciaRecorrida::CDlgDistanciaRecorrida(QWidget* padre)
    : CDlgModulo(Plantilla(), {{1595, kKilometros, 7, 0}, {1597, kUnidades, 7, 2, true}}, padre)
{}

void CDlgDistanciaRecorrida::AlIniciar()
{
    // Clears the rest of the breakdown, from its third double up to and including the activity
    // days, which this dialog does not use.
    std::fill(Registro.begin() + RM::dato(2), Registro.begin() + RM::DiasActividad + sizeof(double), 0);
}

void CDlgDistanciaRecorrida::Calcula(int)
{
    // Cut, not rounded: 12,345 km give 12.34.
    const double unidades = Trunc(Dato(kKilometros) * 0.001, 2);
    PonDato(RM::Cantidad, unidades);
    PonDato(kUnidades, unidades);
    Refresca(1597);
}
