/*
 * Gathers the G1 rows into vectors by member, in three steps chosen by `paso`. Step 1 splits the
 * general and special results into gains and losses, step 2 sums and combines the small rows, and
 * step 3 adds up the amounts that go to the liquidation as RetencionesGanancias. Each step works
 * from row fields, not from the vectors another step stored.
 */
#include <calc/bloquedatos100.h>
#include <calc/comun100.h>

namespace {

namespace G1 = DatosApartadoG1;

// Sum by member of the positive (gains) or negated negative (losses) values of one column.
VectorMiembros porSigno(const void* g1, std::size_t columna, bool ganancias)
{
    // Losses are stored as positive amounts: -300 adds 300 to the loss vector and nothing to the
    // gains. A zero counts as a gain, which leaves the sums unchanged.
    VectorMiembros v;
    for (int r = 0; r < G1::NumFilas; ++r) {
        const std::size_t f = G1::fila(r);
        const double x = leeDouble(g1, f + columna);
        if (ganancias && x >= 0.0)
            SumaMiembro(v, 5, leeByte(g1, f + G1::Codigo), x);
        else if (!ganancias && x < 0.0)
            SumaMiembro(v, 5, leeByte(g1, f + G1::Codigo), -x);
    }
    return v;
}

// Pair of a small row: member code at `fila`, amount at fila + `importe`.
MiembroImporte par(const void* g1, std::size_t fila, std::size_t importe)
{
    return {leeByte(g1, fila), leeDouble(g1, fila + importe)};
}

}  // namespace

// Returns 1 for every step; an unknown one leaves both blocks untouched.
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
            const auto [p1, p2] = G1::FilasPrimeras;
            const auto [s1, s2] = G1::FilasSegundas;
            VectorMiembros primeras;
            LlenaVectorMiembros(primeras, 5, {par(g1, p1, G1::PrimeraImporte), par(g1, p2, G1::PrimeraImporte)});
            escribeVector(g1, G1::SumaPrimeras, primeras);
            VectorMiembros segundas1;
            LlenaVectorMiembros(segundas1, 5, {par(g1, s1, G1::SegundaImporte1), par(g1, s2, G1::SegundaImporte1)});
            VectorMiembros segundas2;
            LlenaVectorMiembros(segundas2, 5, {par(g1, s1, G1::SegundaImporte2), par(g1, s2, G1::SegundaImporte2)});
            VectorMiembros segundas3;
            LlenaVectorMiembros(segundas3, 5, {par(g1, s1, G1::SegundaImporte3), par(g1, s2, G1::SegundaImporte3)});
            escribeVector(g1, G1::SumaSegundas1, segundas1);
            escribeVector(g1, G1::SumaSegundas2, segundas2);
            escribeVector(g1, G1::SumaSegundas3, segundas3);
            VectorMiembros combinado;
            // The third amount is subtracted: member sums of 100, 50 and 30 combine to 100 + 50 -
            // 30 = 120.
            CombinaVectoresMiembros(combinado, {{&segundas1, 1.0}, {&segundas2, 1.0}, {&segundas3, -1.0}});
            escribeVector(g1, G1::Combinado, combinado);
            break;
        }
        case 3: {
            // The vector starts from the Liquidacion column of the main rows, and the four small
            // rows are added on top by member code. For the second pair it is SegundaImporte2, the
            // same field step 2 sums, that counts here.
            VectorMiembros v = vectorDeFilas(g1, G1::fila(0), G1::NumFilas, G1::TamanoFila, G1::Liquidacion);
            const auto [p1, p2] = G1::FilasPrimeras;
            const auto [s1, s2] = G1::FilasSegundas;
            for (const MiembroImporte& p : {par(g1, s1, G1::SegundaImporte2), par(g1, s2, G1::SegundaImporte2),
                                            par(g1, p1, G1::PrimeraLiquidacion), par(g1, p2, G1::PrimeraLiquidacion)})
                SumaMiembro(v, 5, p.codigo, p.importe);
            escribeVector(datosLiquidacion, DatosLiquidacion::RetencionesGanancias, v);
            break;
        }
        default:
            break;
    }
    return 1;
}
