#include <calc/comun100.h>
#include <calc/datosliquidacion.h>
#include <calc/offsets100.h>

namespace {

namespace B = DatosApartadoB;

struct Grupo {
    std::size_t off;
    std::size_t tamano;
};
constexpr Grupo g1{B::Grupo1, 40};
constexpr Grupo g2{B::Grupo2, 48};
constexpr Grupo g3{B::Grupo3, 16};
constexpr Grupo g4{B::Grupo4, 40};
constexpr Grupo g5{B::Grupo5, 40};
constexpr Grupo g6{B::Grupo6, 40};
constexpr Grupo g7{B::Grupo7, 16};

void suma(VectorMiembros& v, const void* b, Grupo g, std::size_t columna)
{
    sumaFilas(v, b, g.off, B::FilasGrupo, g.tamano, columna);
}

void llena(void* b, std::size_t destino, Grupo g, std::size_t columna)
{
    VectorMiembros v;
    suma(v, b, g, columna);
    escribeVector(b, destino, v);
}

// Expenses of groups 2, 4 and 1.
void gastos241(void* b)
{
    VectorMiembros v;
    suma(v, b, g2, 32);
    suma(v, b, g4, 24);
    suma(v, b, g1, 24);
    escribeVector(b, B::GastosGrupos241, v);
}

}  // namespace

extern "C" LIQUIDOR_API int Calculos100B(void* datosApartadoB, void* datosLiquidacion, int paso)
{
    void* b = datosApartadoB;
    switch (paso) {
        case 1:
            llena(b, B::IngresosGrupo2, g2, 16);
            gastos241(b);
            break;
        case 2:
            llena(b, B::IngresosGrupo1, g1, 8);
            gastos241(b);
            break;
        case 3:
            llena(b, B::IngresosGrupo4, g4, 8);
            gastos241(b);
            break;
        case 4:
            llena(b, B::IngresosGrupo5, g5, 8);
            break;
        case 5:
            llena(b, B::IngresosGrupo6, g6, 8);
            llena(b, B::GastosGrupo6, g6, 24);
            break;
        case 6: {
            VectorMiembros w;
            suma(w, b, g7, 8);
            VectorMiembros positivos;
            VectorMiembros negativos;
            for (int i = 0; i < 5; ++i) {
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
            llena(b, B::IngresosGrupo3, g3, 8);
            break;
        default:
            break;
    }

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
    suma(reducciones, b, g1, 32);
    suma(reducciones, b, g4, 32);
    suma(reducciones, b, g5, 24);
    suma(reducciones, b, g6, 32);
    escribeVector(b, B::Reducciones, reducciones);
    VectorMiembros segundas;
    suma(segundas, b, g5, 32);
    escribeVector(b, B::SegundasReducciones, segundas);

    VectorMiembros reducido;
    CombinaVectoresMiembros(reducido, {{&neto, 1.0}, {&reducciones, -1.0}, {&segundas, -1.0}});
    escribeVector(b, B::RendimientoNetoReducido, reducido);

    VectorMiembros retenciones;
    suma(retenciones, b, g2, 24);
    suma(retenciones, b, g1, 16);
    suma(retenciones, b, g4, 16);
    suma(retenciones, b, g5, 16);
    suma(retenciones, b, g6, 16);
    escribeVector(datosLiquidacion, DatosLiquidacion::RetencionesCapitalMobiliario, retenciones);
    return 1;
}
