/*
 * Describes three livestock groups of two rows each to the product dialog, which does the
 * calculating. Filas is the common source for both the drawn controls and the bound edits, so a
 * row changed there changes in both. There are no totals, and the six rows shown are also the ones
 * whose index is cleared on OK.
 */
#include <dialogs/modulos/cdlgporcinoavicultura.h>

#include <calc/bloquedatos100.h>
#include <platform/ui/crecursos.h>

namespace BP = DatosApartadoE5::BloqueProductos;

std::vector<FilaProducto> CDlgPorcinoAvicultura::Filas()
{
    // The flag marks the first row of a group, whose index edit is read-only.
    return {{800, 482, 566, BP::fila(0, 0), true},   {1533, 779, 887, BP::fila(0, 1)},
            {1869, 1183, 751, BP::fila(0, 2), true}, {1871, 1208, 899, BP::fila(0, 3)},
            {746, 818, 927, BP::fila(0, 4), true},   {763, 842, 941, BP::fila(0, 5)}};
}

PlantillaDialogo CDlgPorcinoAvicultura::Plantilla()
{
    using T = TipoControl;
    PlantillaDialogo p{98, "PRODUCTO 1", 274, 0, "MS Sans Serif", 8, {}};
    plantillaproducto::AnadeCabeceras(p, 8);
    const char* const grupos[] = {"Ganado porcino de carne, explotaci\xC3\xB3n extensiva",
                                  "Ganado porcino de carne, explotaci\xC3\xB3n intensiva", "Avicultura"};
    const std::vector<FilaProducto> filas = Filas();
    int y = 22;
    // A group takes 48 units: 12 for its title, 32 for two rows and 4 of gap. The note therefore
    // falls at 166, the buttons at 180, and the height is 212.
    for (int g = 0; g < 3; ++g) {
        p.controles.push_back({T::Estatico, -1, grupos[g], 8, y, 258, 10});
        y += 12;
        for (int k = 0; k < 2; ++k, y += 16)
            plantillaproducto::AnadeFila(p, y, filas[static_cast<std::size_t>(2 * g + k)]);
        y += 4;
    }
    p.controles.push_back({T::Estatico, 1296, "", 8, y, 258, 10, true});
    p.cy = y + 14 + 32;
    p.controles.push_back({T::BotonDefecto, 1, "&Aceptar", 57, y + 14, 74, 24});
    p.controles.push_back({T::Boton, 2, "&Cancelar", 143, y + 14, 74, 24});
    return p;
}

CDlgPorcinoAvicultura::CDlgPorcinoAvicultura(QWidget* padre)
    : CDlgProducto(Plantilla(), Filas(), {},
                   {BP::fila(0, 0), BP::fila(0, 1), BP::fila(0, 2), BP::fila(0, 3), BP::fila(0, 4), BP::fila(0, 5)},
                   BP::TamanoPorcino, padre)
{}

void CDlgPorcinoAvicultura::PonNota()
{
    // Activity type 7 gets an empty note; the control stays in place.
    SetDlgItemText(1296, TipoActividad == 7 ? std::string()
                                            : Recursos().Texto("2141",
                                                               "(0,05): Indices reducidos seg\xC3\xBAn Orden "
                                                               "del 30 de marzo de 2000"));
}
