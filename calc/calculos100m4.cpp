/*
 * Applies the deduction lines one after another against two vectors: Bq, the base of the
 * percentage limits, which stays fixed, and Av, the quota still available, which falls by what is
 * applied. Calculos100M4 derives both from the gross quota and the deductions stored in M, then
 * calls Calculo in a fixed order, since later limits subtract what earlier lines applied. Nothing
 * goes back to the M4 record until escribe runs near the end, followed by the reserve lines, which
 * take no quota.
 */
#include <calc/bloquedatos100.h>
#include <calc/comun.h>
#include <calc/operacionesmiembros.h>

// Deductions with per-member limits (record DatosApartadoM4): each line is limited by a share
// of the base quota, by the limits it shares with other lines and by the quota still available.
// A negative amount in a block is taken as it is: it passes the caps, is applied whole and gives
// its room back to the lines after it. Every limit is bounded by the quota still available when
// it is applied, so the total applied never exceeds the available quota.

namespace {

namespace M4 = DatosApartadoM4;
namespace AM = DatosApartadoM;
using M4::Linea;

class Calculo {
public:
    Calculo(void* m4, const VectorMiembros& bq, const VectorMiembros& av) : m_m4(m4), m_bq(bq), m_av(av) {}

    // The qualifier is needed: a plain linea(n) would find this member again and recurse without
    // end.
    const Linea& linea(int n) const { return M4::linea(n); }

    /// Member vector of column c (1 based) of line n.
    VectorMiembros columna(int n, int c) const
    {
        const Linea& l = linea(n);
        return vectorDeFilas(m_m4, l.bloque, M4::FilasLinea, l.fila, slotVector(l.columna, c - 1));
    }

    VectorMiembros importe(int n) const { return columna(n, 1); }

    /// Bq x c.
    VectorMiembros bq(double c) const { return om::por(m_bq, c); }

    /// Cap at Av, then floor at 0.
    VectorMiembros acotado(VectorMiembros limite) const
    {
        om::acota(limite, m_av);
        return limite;
    }

    VectorMiembros& aplicado(int n) { return m_aplicado[n - 1]; }

    /// applied = min(amount, limit), pending = amount - applied, Av decreases.
    void aplica(int n, const VectorMiembros& cantidad, const VectorMiembros& limite)
    {
        // Amount 80, limit 50, Av 200: applied 50 and Av 150; escribe later derives the pending
        // 30. Callers pass a limit that went through acotado, or Av could fall below 0.
        VectorMiembros a = om::minimo(cantidad, limite);
        m_importe[n - 1] = cantidad;
        m_aplicado[n - 1] = a;
        m_av = om::resta(m_av, a);
    }

    void aplica(int n, const VectorMiembros& limite) { aplica(n, importe(n), limite); }

    /// A line of three columns, the first two capped at c12 x Bq, the sum at total x Bq.
    void lineaPropia(int n, double c12, double total)
    {
        VectorMiembros c1 = columna(n, 1);
        VectorMiembros c2 = columna(n, 2);
        const VectorMiembros c3 = columna(n, 3);
        m_importe[n - 1] = om::suma(om::suma(c1, c2), c3);
        const VectorMiembros tope12 = bq(c12);
        om::tope(c1, tope12);
        om::tope(c2, tope12);
        const VectorMiembros limite = acotado(bq(total));
        m_aplicado[n - 1] = om::minimo(om::suma(om::suma(c1, c2), c3), limite);
        m_av = om::resta(m_av, m_aplicado[n - 1]);
    }

    /// Column c of line n capped at `limite`; Av decreases by it.
    void aplicaColumna(int n, int c, const VectorMiembros& limite)
    {
        VectorMiembros v = columna(n, c);
        om::tope(v, limite);
        m_columnas[n - 1] = om::suma(m_columnas[n - 1], v);
        m_sumaColumnas[n - 1] = om::suma(m_sumaColumnas[n - 1], columna(n, c));
        m_av = om::resta(m_av, v);
    }

    const VectorMiembros& columnasAplicadas(int n) const { return m_columnas[n - 1]; }

    // Makes the accumulated columns visible through aplicado. Until this runs aplicado(n) gives 0
    // for these lines, so it must come after their last column and before a limit that subtracts
    // them through aplicado.
    void cierraLineaColumnas(int n)
    {
        m_importe[n - 1] = m_sumaColumnas[n - 1];
        m_aplicado[n - 1] = m_columnas[n - 1];
    }

    /// Line 38: the amount itself is reduced to the available quota.
    void lineaSinAplicado(int n)
    {
        VectorMiembros v = importe(n);
        om::tope(v, m_av);
        // m_aplicado stays 0 for this line, which is why the total takes importeGuardado(38)
        // instead.
        m_importe[n - 1] = v;
        m_av = om::resta(m_av, v);
    }

    const VectorMiembros& importeGuardado(int n) const { return m_importe[n - 1]; }

    void escribe()
    {
        for (int n = 1; n <= M4::NumLineas; ++n) {
            const Linea& l = linea(n);
            escribeVector(m_m4, l.importe, m_importe[n - 1]);
            // Lines beyond NumLineasConAplicado have no field for the applied amount, and a
            // pending offset of 0 marks a line without a pending field, so neither may be written.
            if (n <= M4::NumLineasConAplicado)
                escribeVector(m_m4, M4::aplicado(n), m_aplicado[n - 1]);
            if (l.pendiente != 0)
                escribeVector(m_m4, l.pendiente, om::resta(m_importe[n - 1], m_aplicado[n - 1]));
        }
    }

private:
    void* m_m4;
    VectorMiembros m_bq;
    VectorMiembros m_av;
    VectorMiembros m_importe[M4::NumLineas];
    VectorMiembros m_aplicado[M4::NumLineas];
    // Running sums per line, first capped and then uncapped; they rely on VectorMiembros starting
    // at zero.
    VectorMiembros m_columnas[M4::NumLineas];
    VectorMiembros m_sumaColumnas[M4::NumLineas];
};

bool claveVacia(char c) { return c == ' ' || c == '\0'; }

// Lines 39 to 41: member vectors of the allocations and the key characters of the two rows.
void lineaReserva(void* m4, const M4::LineaReserva& l)
{
    const std::size_t bloque = l.bloque;
    const std::size_t fila = l.fila;
    escribeVector(m4, l.importe, vectorDeFilas(m4, bloque, M4::FilasLinea, fila, M4::ReservaDotacion));
    escribeVector(m4, l.materializado, vectorDeFilas(m4, bloque, M4::FilasLinea, fila, M4::ReservaMaterializada));
    if (l.pendiente != 0)
        escribeVector(m4, l.pendiente, vectorDeFilas(m4, bloque, M4::FilasLinea, fila, M4::ReservaPendiente));

    char conjunta = ' ';
    char declarante = ' ';
    char conyuge = ' ';
    // Runs from the last row to the first, so if two rows carry the same code the one nearest the
    // start wins.
    for (int r = M4::FilasLinea - 1; r >= 0; --r) {
        const std::size_t f = elemento(bloque, r, fila);
        const unsigned char codigo = leeByte(m4, f + FilaMiembro::Codigo);
        if (codigo == 2)
            declarante = leeChar(m4, f + M4::ReservaClave);
        else if (codigo == 3)
            conyuge = leeChar(m4, f + M4::ReservaClave);
    }
    const char k1 = leeChar(m4, elemento(bloque, 0, fila) + M4::ReservaClave);
    const char k2 = leeChar(m4, elemento(bloque, 1, fila) + M4::ReservaClave);
    // Two different filled keys give '5'. One filled key is taken as it is, so 'A' and a blank
    // give 'A'; if both are empty the second one is stored.
    if (k1 == k2 && !claveVacia(k1))
        conjunta = k1;
    else if (claveVacia(k1))
        conjunta = k2;
    else if (claveVacia(k2))
        conjunta = k1;
    else
        conjunta = '5';
    escribeChar(m4, l.claves, conjunta);
    escribeChar(m4, l.claves + 1, declarante);
    escribeChar(m4, l.claves + 2, conyuge);
}

}  // namespace

extern "C" LIQUIDOR_API int Calculos100M4(void* datosApartadoM4, void* datosApartadoM, void* /*datosApartadoK*/,
                                          void* /*datosLiquidacion*/, void* /*datosApartadoC*/,
                                          void* /*datosApartadoE2*/, void* datosApartadoL, void* resultadoM4, int paso)
{
    // Cleared on each call before the step is looked at, so this vector is zero even when the call
    // returns early.
    escribeVector(resultadoM4, ResultadoM4::Vector, VectorMiembros{});
    void* M = datosApartadoM;

    // Percentages are taken on Bq, while Av also loses the deductions of the second list. With Bq
    // 1,000,000 and 200,000 of those, a 50 % limit is still 500,000 but Av starts at 800,000.
    VectorMiembros bq = leeVector(datosApartadoL, DatosApartadoL::CuotaIntegra);
    for (std::size_t off : {AM::Deduccion15, AM::DeduccionPaso3, AM::Deduccion3c, AM::Deduccion3d, AM::Deduccion3e,
                            AM::DeduccionPaso4, AM::Deduccion4c})
        bq = om::resta(bq, leeVector(M, off));
    om::suelo(bq);
    VectorMiembros av = bq;
    for (std::size_t off :
         {AM::DeduccionVarios, AM::DeduccionCanarias, AM::DeduccionReserva, AM::DeduccionCeutaMelilla})
        av = om::resta(av, leeVector(M, off));
    om::suelo(av);
    // Steps other than 1 stop here without touching M or M4 and return the number below their own:
    // 3 gives 2.
    if (paso != 1)
        return paso - 1;

    Calculo c(datosApartadoM4, bq, av);

    c.lineaPropia(1, 0.25, 0.35);
    c.lineaPropia(18, 0.6, 0.7);
    c.aplica(30, c.acotado(c.bq(0.25)));
    c.aplica(33, c.acotado(c.bq(0.25)));
    c.lineaSinAplicado(38);
    c.aplica(2, c.acotado(om::minimo(c.bq(0.15), om::resta(c.bq(0.35), c.aplicado(1)))));
    c.aplica(3, c.acotado(c.bq(0.35)));

    // Columns of the multi-column lines, interleaved with lines 5 and 6.
    auto limiteColumna = [&c](int n) {
        switch (n) {
            case 19:
                return c.acotado(om::minimo(om::resta(c.bq(0.5), c.columnasAplicadas(19)),
                                            om::resta(om::resta(c.bq(0.7), c.aplicado(18)), c.columnasAplicadas(19))));
            case 20:
                return c.acotado(om::resta(c.bq(0.7), c.columnasAplicadas(20)));
            case 31:
                return c.acotado(om::resta(om::resta(c.bq(0.25), c.aplicado(30)), c.columnasAplicadas(31)));
            case 34:
                return c.acotado(om::resta(om::resta(c.bq(0.25), c.aplicado(33)), c.columnasAplicadas(34)));
            default:  // line 4
                return c.acotado(om::resta(om::resta(c.bq(0.35), c.aplicado(3)), c.columnasAplicadas(4)));
        }
    };
    // Column by column across the lines, not line by line: the first columns of all five get quota
    // before any second column.
    for (int k = 1; k <= 3; ++k)
        for (int n : {19, 20, 31, 34, 4})
            c.aplicaColumna(n, k, limiteColumna(n));
    const VectorMiembros base35 = om::resta(om::resta(c.bq(0.35), c.aplicado(3)), c.columnasAplicadas(4));
    c.aplica(5, c.acotado(base35));
    c.aplica(6, c.acotado(om::resta(base35, c.aplicado(5))));
    for (int n : {19, 20, 31, 34})
        c.aplicaColumna(n, 4, limiteColumna(n));
    for (int n : {4, 19, 20, 31, 34})
        c.cierraLineaColumnas(n);

    // The 35 % / 45 % chain.
    {
        const VectorMiembros suma78 = om::suma(c.importe(8), c.importe(7));
        VectorMiembros tipoBq;
        const VectorMiembros diezPorCiento = c.bq(0.1);
        for (int s = 0; s < 5; ++s)
            tipoBq[s] = (suma78[s] > diezPorCiento[s] ? 0.45 : 0.35) * bq[s];
        VectorMiembros base = tipoBq;
        for (int n : {3, 4, 6, 5})
            base = om::resta(base, c.aplicado(n));
        c.aplica(7, c.acotado(base));
        VectorMiembros limite = c.acotado(om::resta(base, c.aplicado(7)));
        c.aplica(8, limite);
        limite = c.acotado(om::resta(limite, c.aplicado(8)));
        for (int n = 9; n <= 15; ++n) {
            c.aplica(n, limite);
            limite = c.acotado(om::resta(limite, c.aplicado(n)));
        }
        limite = c.bq(0.35);
        for (int n = 3; n <= 15; ++n)
            limite = om::resta(limite, c.aplicado(n));
        om::suelo(limite);
        limite = c.acotado(limite);
        c.aplica(16, limite);
        limite = c.acotado(om::resta(limite, c.aplicado(16)));
        c.aplica(17, limite);
    }

    // The 70 % / 81 % chain.
    {
        const VectorMiembros suma2122 = om::suma(c.importe(22), c.importe(21));
        const VectorMiembros diezPorCiento = c.bq(0.1);
        VectorMiembros tipoBq;
        for (int s = 0; s < 5; ++s)
            tipoBq[s] = (suma2122[s] > diezPorCiento[s] ? 0.81 : 0.7) * bq[s];
        const VectorMiembros base = om::resta(tipoBq, c.aplicado(20));
        c.aplica(21, c.acotado(base));
        VectorMiembros limite = c.acotado(om::resta(base, c.aplicado(21)));
        c.aplica(22, limite);
        limite = c.acotado(om::resta(limite, c.aplicado(22)));
        for (int n = 23; n <= 28; ++n) {
            c.aplica(n, limite);
            limite = c.acotado(om::resta(limite, c.aplicado(n)));
        }
    }

    c.aplica(29, c.acotado(c.bq(0.5)));

    // The two 25 % groups.
    {
        const VectorMiembros limiteA = om::resta(om::resta(c.bq(0.25), c.aplicado(30)), c.aplicado(31));
        VectorMiembros limiteB = om::resta(om::resta(c.bq(0.25), c.aplicado(33)), c.aplicado(34));
        c.aplica(32, c.acotado(limiteA));
        limiteB = c.acotado(limiteB);
        c.aplica(35, limiteB);
        limiteB = c.acotado(om::resta(limiteB, c.aplicado(35)));
        c.aplica(36, limiteB);
        limiteB = c.acotado(om::resta(limiteB, c.aplicado(36)));
        c.aplica(37, limiteB);
    }

    VectorMiembros total;
    for (int n = 1; n <= 17; ++n)
        total = om::suma(total, c.aplicado(n));
    for (int n = 30; n <= 37; ++n)
        total = om::suma(total, c.aplicado(n));
    for (int n = 18; n <= 29; ++n)
        total = om::suma(total, c.aplicado(n));
    total = om::suma(total, c.importeGuardado(38));
    escribeVector(M, AM::TotalAplicadoM4, total);
    c.escribe();

    // Allocations to the investment reserve: no limit.
    for (const M4::LineaReserva& l : M4::LineasReserva)
        lineaReserva(datosApartadoM4, l);
    escribeVector(datosApartadoM4, M4::ReservaActual,
                  vectorDeFilas(M, AM::FilasReserva, AM::NumFilasReserva, AM::TamanoFilaReserva, AM::ReservaDotacion));
    return -1;
}
