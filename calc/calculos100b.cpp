/*
 * Recalculates the block's totals after a change in one group of rows. The step number selects
 * which stored group totals are rebuilt from their rows; every call then derives gross income,
 * expenses, net, reductions and withholdings again. Gross and expenses start from the stored
 * totals, whereas reductions and withholdings are summed straight from the rows.
 */
#include <calc/bloquedatos100.h>
#include <calc/comun100.h>

namespace {

namespace B = DatosApartadoB;

// Start offset and row size of one group. The two must belong together, since sumaFilas steps
// through the rows with them; the row count is common to all groups.
struct Grupo {
    std::size_t off;
    std::size_t tamano;
};
constexpr Grupo g1{B::Grupo1, B::TamanoFila1};
constexpr Grupo g2{B::Grupo2, B::TamanoFila2};
constexpr Grupo g3{B::Grupo3, B::TamanoFila3};
constexpr Grupo g4{B::Grupo4, B::TamanoFila4};
constexpr Grupo g5{B::Grupo5, B::TamanoFila5};
constexpr Grupo g6{B::Grupo6, B::TamanoFila6};
constexpr Grupo g7{B::Grupo7, B::TamanoFila7};

void suma(VectorMiembros& v, const void* b, Grupo g, std::size_t columna)
{
    sumaFilas(v, b, g.off, B::FilasGrupo, g.tamano, columna);
}

// Replaces the stored total, so repeating a step does not count rows twice.
void llena(void* b, std::size_t destino, Grupo g, std::size_t columna)
{
    VectorMiembros v;
    suma(v, b, g, columna);
    escribeVector(b, destino, v);
}

// Expenses of groups 2, 4 and 1.
void gastos241(void* b)
{
    // The three groups share one stored expense total, so a change in any of them rebuilds it from
    // all three. Steps 1, 2 and 3 therefore each call this.
    VectorMiembros v;
    suma(v, b, g2, B::Gastos2);
    suma(v, b, g4, B::Gastos);
    suma(v, b, g1, B::Gastos);
    escribeVector(b, B::GastosGrupos241, v);
}

}  // namespace

extern "C" LIQUIDOR_API int Calculos100B(void* datosApartadoB, void* datosLiquidacion, int paso)
{
    void* b = datosApartadoB;
    // Step numbers are not group numbers: step 1 refreshes group 2 and step 7 group 3. An unlisted
    // step refreshes no group but still runs the totals below.
    switch (paso) {
        case 1:
            llena(b, B::IngresosGrupo2, g2, B::AIntegrar2);
            gastos241(b);
            break;
        case 2:
            llena(b, B::IngresosGrupo1, g1, B::Ingresos);
            gastos241(b);
            break;
        case 3:
            llena(b, B::IngresosGrupo4, g4, B::Ingresos);
            gastos241(b);
            break;
        case 4:
            llena(b, B::IngresosGrupo5, g5, B::Ingresos);
            break;
        case 5:
            llena(b, B::IngresosGrupo6, g6, B::Ingresos);
            llena(b, B::GastosGrupo6, g6, B::Gastos);
            break;
        case 6: {
            VectorMiembros w;
            suma(w, b, g7, B::Importe);
            VectorMiembros positivos;
            VectorMiembros negativos;
            for (int i = 0; i < 5; ++i) {
                // Each slot is split by its own sign, and losses are stored as positive amounts:
                // -300 becomes 300 in negativos and leaves positivos untouched.
                if (w[i] > 0.0)
                    positivos[i] = w[i];
                else
                    negativos[i] = -w[i];
            }
            escribeVector(b, B::PositivosGrupo7, positivos);
            escribeVector(b, B::NegativosGrupo7, negativos);
            break;
        }
        case 7:
            llena(b, B::IngresosGrupo3, g3, B::Importe);
            break;
        default:
            break;
    }

    // A group whose step was not run contributes its last stored total, so edited rows count only
    // after their own step. Group 7 takes no part in the gross.
    const VectorMiembros i2 = leeVector(b, B::IngresosGrupo2);
    const VectorMiembros i1 = leeVector(b, B::IngresosGrupo1);
    const VectorMiembros i4 = leeVector(b, B::IngresosGrupo4);
    const VectorMiembros i5 = leeVector(b, B::IngresosGrupo5);
    const VectorMiembros i6 = leeVector(b, B::IngresosGrupo6);
    const VectorMiembros i3 = leeVector(b, B::IngresosGrupo3);
    VectorMiembros integro;
    CombinaVectoresMiembros(integro, {{&i2, 1.0}, {&i1, 1.0}, {&i4, 1.0}, {&i5, 1.0}, {&i6, 1.0}, {&i3, 1.0}});
    escribeVector(b, B::RendimientoIntegro, integro);

    const VectorMiembros gastosA = leeVector(b, B::GastosGrupos241);
    const VectorMiembros gastosB = leeVector(b, B::GastosGrupo6);
    VectorMiembros gastos;
    CombinaVectoresMiembros(gastos, {{&gastosA, 1.0}, {&gastosB, 1.0}});
    escribeVector(b, B::GastosDeducibles, gastos);

    VectorMiembros neto;
    CombinaVectoresMiembros(neto, {{&integro, 1.0}, {&gastos, -1.0}});
    escribeVector(b, B::RendimientoNeto, neto);

    VectorMiembros reducciones;
    // Read from the rows, so these are current whichever step was asked for.
    suma(reducciones, b, g1, B::Reduccion);
    suma(reducciones, b, g4, B::Reduccion);
    suma(reducciones, b, g5, B::PrimeraReduccion);
    suma(reducciones, b, g6, B::Reduccion);
    escribeVector(b, B::Reducciones, reducciones);
    VectorMiembros segundas;
    suma(segundas, b, g5, B::SegundaReduccion);
    escribeVector(b, B::SegundasReducciones, segundas);

    VectorMiembros reducido;
    // No floor is applied: a net of 1000 with reductions of 1200 and 100 gives -300.
    CombinaVectoresMiembros(reducido, {{&neto, 1.0}, {&reducciones, -1.0}, {&segundas, -1.0}});
    escribeVector(b, B::RendimientoNetoReducido, reducido);

    VectorMiembros retenciones;
    // Groups 3 and 7 add nothing here. Group 2 needs its own column constant, while the other four
    // share one.
    suma(retenciones, b, g2, B::Retencion2);
    suma(retenciones, b, g1, B::Retencion);
    suma(retenciones, b, g4, B::Retencion);
    suma(retenciones, b, g5, B::Retencion);
    suma(retenciones, b, g6, B::Retencion);
    escribeVector(datosLiquidacion, DatosLiquidacion::RetencionesCapitalMobiliario, retenciones);
    return 1;
}
