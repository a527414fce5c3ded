/*
 * Sets up dialog 1829 over the larger block that holds two groups of rows, showing just the group
 * at `BP::Arrendadas`. Its single total adds those three net yields straight into the block's
 * grand total, with no group total in between.
 */
#include <dialogs/modulos/cdlgrestoproductos2.h>

#include <calc/bloquedatos100.h>

namespace {

namespace E5 = DatosApartadoE5;
namespace BP = DatosApartadoE5::BloqueProductos;

std::vector<FilaProducto> filasResto2()
{
    return {{1809, 655, 877, BP::fila(BP::Arrendadas, 0), true},
            {1811, 701, 933, BP::fila(BP::Arrendadas, 1)},
            {1820, 768, 974, BP::fila(BP::Arrendadas, 2)}};
}

}  // namespace

PlantillaDialogo CDlgRestoProductos2::Plantilla()
{
    PlantillaDialogo p{1829, "resto productos", 274, 0, "MS Sans Serif", 8, {}};
    p.cy = plantillaproducto::AnadeResto(p, filasResto2());
    return p;
}

// The last list names all six rows although three are shown, so OK also clears the index of the
// hidden rows that have no yield.
CDlgRestoProductos2::CDlgRestoProductos2(QWidget* padre)
    : CDlgProducto(Plantilla(), filasResto2(),
                   {{1018,
                     BP::TotalTierras,
                     {BP::fila(BP::Arrendadas, 0) + E5::ProductoRendimiento,
                      BP::fila(BP::Arrendadas, 1) + E5::ProductoRendimiento,
                      BP::fila(BP::Arrendadas, 2) + E5::ProductoRendimiento}}},
                   {BP::fila(0, 0), BP::fila(0, 1), BP::fila(0, 2), BP::fila(BP::Arrendadas, 0),
                    BP::fila(BP::Arrendadas, 1), BP::fila(BP::Arrendadas, 2)},
                   BP::TamanoTierras, padre)
{}
