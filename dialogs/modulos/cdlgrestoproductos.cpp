/*
 * Sets up a product dialog of three rows, one total over their net yields and a note that depends
 * on the class. The same row list goes to the template and to the base, so the edits created and
 * the edits computed share their ids and offsets.
 */
#include <dialogs/modulos/cdlgrestoproductos.h>

#include <calc/bloquedatos100.h>
#include <platform/ui/crecursos.h>

namespace {

namespace E5 = DatosApartadoE5;
namespace BP = DatosApartadoE5::BloqueProductos;

std::vector<FilaProducto> filas()
{
    return {{1809, 655, 877, BP::fila(0, 0), true}, {1811, 701, 933, BP::fila(0, 1)}, {1820, 768, 974, BP::fila(0, 2)}};
}

}  // namespace

PlantillaDialogo CDlgRestoProductos::Plantilla()
{
    PlantillaDialogo p{1829, "resto productos", 274, 0, "MS Sans Serif", 8, {}};
    p.cy = plantillaproducto::AnadeResto(p, filas());
    return p;
}

CDlgRestoProductos::CDlgRestoProductos(QWidget* padre)
    : CDlgProducto(Plantilla(), filas(),
                   {{1018,
                     BP::TotalResto,
                     {BP::fila(0, 0) + E5::ProductoRendimiento, BP::fila(0, 1) + E5::ProductoRendimiento,
                      BP::fila(0, 2) + E5::ProductoRendimiento}}},
                   {BP::fila(0, 0), BP::fila(0, 1), BP::fila(0, 2)}, BP::TamanoResto, padre)
{}

void CDlgRestoProductos::PonNota()
{
    // Other classes, and class 7 with activity type 7, get an empty note. The literal is broken
    // before "a" because a hex escape would take that letter as one more digit.
    SetDlgItemText(1296, Clase == 7 && TipoActividad != 7
                             ? Recursos().Texto("2139",
                                                "Porcino de cr\xC3\xAD"
                                                "a: \xC3\xAD"
                                                "ndice reducido 0,05 (Orden del 30 de marzo de 2000 )")
                             : std::string());
}
