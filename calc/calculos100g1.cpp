#include <calc/comun100.h>
#include <calc/datosliquidacion.h>
#include <calc/offsets100.h>

namespace {

namespace G1 = DatosApartadoG1;

// Sum by member of the positive (gains) or negated negative (losses) values of one column.
VectorMiembros porSigno(const void* g1, std::size_t columna, bool ganancias)
{
    VectorMiembros v;
    for (int r = 0; r < G1::NumFilas; ++r) {
        const std::size_t f = static_cast<std::size_t>(r) * G1::TamanoFila;
        const double x = leeDouble(g1, f + columna);
        if (ganancias && x >= 0.0)
            SumaMiembro(v, 5, leeByte(g1, f), x);
        else if (!ganancias && x < 0.0)
            SumaMiembro(v, 5, leeByte(g1, f), -x);
    }
    return v;
}

// Pair of a small row: member code at `fila`, amount at fila + `importe`.
MiembroImporte par(const void* g1, std::size_t fila, std::size_t importe)
{
    return {leeByte(g1, fila), leeDouble(g1, fila + importe)};
}

}  // namespace

extern "C" LIQUIDOR_API int Calculos100G1(void* datosApartadoG1, void* datosLiquidacion, int paso)
{
    void* g1 = datosApartadoG1;
    switch (paso) {
        case 1:
            escribeVector(g1, G1::GananciasGenerales, porSigno(g1, G1::General, true));
            escribeVector(g1, G1::PerdidasGenerales, porSigno(g1, G1::General, false));
            escribeVector(g1, G1::GananciasEspeciales, porSigno(g1, G1::Especial, true));
            escribeVector(g1, G1::PerdidasEspeciales, porSigno(g1, G1::Especial, false));
            break;
        case 2: {
            VectorMiembros v800;
            LlenaVectorMiembros(v800, 5, {par(g1, 840, 8), par(g1, 864, 8)});
            escribeVector(g1, G1::SumaFilas840, v800);
            VectorMiembros v888;
            LlenaVectorMiembros(v888, 5, {par(g1, 928, 8), par(g1, 960, 8)});
            VectorMiembros v992;
            LlenaVectorMiembros(v992, 5, {par(g1, 928, 16), par(g1, 960, 16)});
            VectorMiembros v1032;
            LlenaVectorMiembros(v1032, 5, {par(g1, 928, 24), par(g1, 960, 24)});
            escribeVector(g1, G1::SumaFilas928, v888);
            escribeVector(g1, G1::SumaFilas928b, v992);
            escribeVector(g1, G1::SumaFilas928c, v1032);
            VectorMiembros combinado;
            CombinaVectoresMiembros(combinado, {{&v888, 1.0}, {&v992, 1.0}, {&v1032, -1.0}});
            escribeVector(g1, G1::Combinado, combinado);
            break;
        }
        case 3: {
            VectorMiembros v = vectorDeFilas(g1, 0, G1::NumFilas, G1::TamanoFila, G1::Liquidacion);
            for (const MiembroImporte& p : {par(g1, 928, 16), par(g1, 960, 16), par(g1, 840, 16), par(g1, 864, 16)})
                SumaMiembro(v, 5, p.codigo, p.importe);
            escribeVector(datosLiquidacion, DatosLiquidacion::RetencionesGanancias, v);
            break;
        }
        default:
            break;
    }
    return 1;
}
