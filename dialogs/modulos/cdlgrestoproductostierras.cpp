/*
 * Lays out and wires a product dialog with two groups of three rows, a total for each group and a
 * grand total. `Filas` feeds both the template and the base, so ids and offsets agree between what
 * is drawn and what is computed. `PonNota` then picks the note and one of two index headings from
 * the class and activity type.
 */
#include <dialogs/modulos/cdlgrestoproductostierras.h>

#include <calc/bloquedatos100.h>
#include <platform/ui/crecursos.h>

namespace {

namespace E5 = DatosApartadoE5;
namespace BP = DatosApartadoE5::BloqueProductos;

constexpr int kNotaTierras = 1296, kIndice = 1528, kIndiceReducido = 1530;

constexpr std::size_t rendimiento(std::size_t inicio, int i) { return BP::fila(inicio, i) + E5::ProductoRendimiento; }

}  // namespace

std::vector<FilaProducto> CDlgRestoProductosTierras::Filas()
{
    // The order matters: `Plantilla` takes entries 0 to 2 as the first group and 3 to 5 as the
    // second.
    return {{1413, 1416, 1419, BP::fila(0, 0), true},
            {1414, 1417, 1420, BP::fila(0, 1)},
            {1415, 1418, 1421, BP::fila(0, 2)},
            {1815, 662, 880, BP::fila(BP::Arrendadas, 0), true},
            {1819, 706, 937, BP::fila(BP::Arrendadas, 1)},
            {1824, 774, 979, BP::fila(BP::Arrendadas, 2)}};
}

PlantillaDialogo CDlgRestoProductosTierras::Plantilla()
{
    using T = TipoControl;
    PlantillaDialogo p{105, "resto productos", 274, 0, "MS Sans Serif", 8, {}};
    plantillaproducto::AnadeCabeceras(p, 8, kIndice);
    p.controles.push_back({T::Estatico, kIndiceReducido, "INDICE (*)", 160, 8, 44, 10, true});
    const std::vector<FilaProducto> filas = Filas();
    const char* const grupos[] = {"TIERRAS PROPIAS", "TIERRAS ARRENDADAS"};
    const char* const totales[] = {"TOTAL (T. PROPIAS)", "TOTAL (T. ARRENDADAS)"};
    const int ids[] = {1422, 1022};
    int y = 22;
    // `y` runs down the dialog: the first group has its heading at 22, rows at 34, 50 and 66 and
    // total at 82; the second starts at 104. The grand total lands at 186, the note at 206 and the
    // buttons at 230, which gives a height of 262.
    for (int g = 0; g < 2; ++g) {
        p.controles.push_back({T::Estatico, -1, grupos[g], 8, y, 258, 10});
        y += 12;
        for (int k = 0; k < 3; ++k, y += 16)
            plantillaproducto::AnadeFila(p, y, filas[static_cast<std::size_t>(3 * g + k)]);
        plantillaproducto::AnadeTotal(p, y, totales[g], ids[g]);
        y += 22;
    }
    plantillaproducto::AnadeTotal(p, y, "TOTAL RENDIMIENTO", 1018);
    y += 20;
    p.controles.push_back({T::Estatico, kNotaTierras, "", 8, y, 258, 20});
    p.controles.push_back({T::BotonDefecto, 1, "&Aceptar", 57, y + 24, 74, 24});
    p.controles.push_back({T::Boton, 2, "&Cancelar", 143, y + 24, 74, 24});
    p.cy = y + 24 + 32;
    return p;
}

// The grand total adds the two group totals, not the rows, so it stands after them: a pass in list
// order finds both already computed.
CDlgRestoProductosTierras::CDlgRestoProductosTierras(QWidget* padre)
    : CDlgProducto(Plantilla(), Filas(),
                   {{1422, BP::TotalPropias, {rendimiento(0, 0), rendimiento(0, 1), rendimiento(0, 2)}},
                    {1022,
                     BP::TotalArrendadas,
                     {rendimiento(BP::Arrendadas, 0), rendimiento(BP::Arrendadas, 1), rendimiento(BP::Arrendadas, 2)}},
                    {1018, BP::TotalTierras, {BP::TotalPropias, BP::TotalArrendadas}}},
                   {BP::fila(0, 0), BP::fila(0, 1), BP::fila(0, 2), BP::fila(BP::Arrendadas, 0),
                    BP::fila(BP::Arrendadas, 1), BP::fila(BP::Arrendadas, 2)},
                   BP::TamanoTierras, padre)
{}

void CDlgRestoProductosTierras::PonNota()
{
    const bool reducido = Clase == 8 && TipoActividad != 7;
    SetDlgItemText(kNotaTierras, reducido ? Recursos().Texto("2140",
                                                             "(*) Indice reducido. Orden del 30 de marzo de 2000 . "
                                                             "Arroz (0,20); Patata (0,30)")
                                          : std::string());
    // Both headings exist in the template, and exactly one is left visible.
    if (QWidget* w = GetDlgItem(kIndice))
        w->setVisible(!reducido);
    if (QWidget* w = GetDlgItem(kIndiceReducido))
        w->setVisible(reducido);
    // Types 2 and 6 also count as reduced, so the "(*)" heading stays and just the text goes. This
    // has to follow the first `SetDlgItemText`, which would write the note again.
    if (Clase == 8 && (TipoActividad == 6 || TipoActividad == 2))
        SetDlgItemText(kNotaTierras, "");
}
