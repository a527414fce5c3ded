#include <calc/comun.h>
#include <calc/operacionesmiembros.h>

// Deductions with per-member limits (record DatosApartadoM4): each line is limited by a share
// of the base quota, by the limits it shares with other lines and by the quota still available.
// Negative line amounts are taken as 0, so that they cannot enlarge the room of later lines.

namespace {

struct Linea {
    std::size_t importe;    // amount vector
    std::size_t bloque;     // first of the two rows
    std::size_t fila;       // row size
    std::size_t columna;    // amount offset in the row (first column of multi-column lines)
    std::size_t pendiente;  // pending vector, 0 when the line has none
};

// Lines 1 to 38, index n - 1.
constexpr Linea kLineas[38] = {
    {0, 40, 32, 8, 0},          {104, 144, 16, 8, 5656},    {176, 216, 16, 8, 5696},    {248, 288, 32, 8, 5736},
    {352, 392, 16, 8, 5776},    {424, 464, 16, 8, 5816},    {496, 536, 40, 32, 5856},   {616, 656, 32, 24, 5896},
    {720, 760, 24, 16, 5936},   {808, 848, 24, 16, 5976},   {896, 936, 40, 32, 6016},   {1016, 1056, 24, 16, 6056},
    {1104, 1144, 24, 16, 6096}, {1192, 1232, 32, 24, 6136}, {1296, 1336, 16, 8, 6176},  {1368, 1408, 24, 16, 6216},
    {1456, 1496, 24, 16, 6256}, {1544, 1584, 32, 8, 0},     {1648, 1688, 40, 8, 6296},  {1768, 1808, 40, 8, 6336},
    {1888, 1928, 40, 32, 6376}, {2008, 2048, 32, 24, 6416}, {2112, 2152, 24, 16, 6456}, {2200, 2240, 24, 16, 6496},
    {2288, 2328, 40, 32, 6536}, {2408, 2448, 24, 16, 6576}, {2496, 2536, 24, 16, 6616}, {2584, 2624, 32, 24, 6656},
    {2688, 2728, 24, 16, 6696}, {2776, 2816, 16, 8, 0},     {2848, 2888, 40, 8, 6736},  {2968, 3008, 32, 24, 6776},
    {3072, 3112, 16, 8, 0},     {3144, 3184, 40, 8, 6816},  {3264, 3304, 24, 16, 6856}, {3352, 3392, 24, 16, 6896},
    {3440, 3480, 24, 16, 6936}, {3528, 3568, 16, 8, 0},
};

constexpr std::size_t kAplicados = 4032;
constexpr std::size_t kTotalAplicadoM = 1872;

class Calculo {
public:
    Calculo(void* m4, const VectorMiembros& bq, const VectorMiembros& av) : m_m4(m4), m_bq(bq), m_av(av) {}

    const Linea& linea(int n) const { return kLineas[n - 1]; }

    /// Member vector of column c (1 based) of line n, floored at 0.
    VectorMiembros columna(int n, int c) const
    {
        const Linea& l = linea(n);
        VectorMiembros v = vectorDeFilas(m_m4, l.bloque, 2, l.fila, l.columna + 8 * static_cast<std::size_t>(c - 1));
        om::suelo(v);
        return v;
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
        m_importe[n - 1] = v;
        m_av = om::resta(m_av, v);
    }

    const VectorMiembros& importeGuardado(int n) const { return m_importe[n - 1]; }

    void escribe()
    {
        for (int n = 1; n <= 38; ++n) {
            const Linea& l = linea(n);
            escribeVector(m_m4, l.importe, m_importe[n - 1]);
            if (n <= 37)
                escribeVector(m_m4, kAplicados + 40 * static_cast<std::size_t>(n - 1), m_aplicado[n - 1]);
            if (l.pendiente != 0)
                escribeVector(m_m4, l.pendiente, om::resta(m_importe[n - 1], m_aplicado[n - 1]));
        }
    }

private:
    void* m_m4;
    VectorMiembros m_bq;
    VectorMiembros m_av;
    VectorMiembros m_importe[38];
    VectorMiembros m_aplicado[38];
    VectorMiembros m_columnas[38];
    VectorMiembros m_sumaColumnas[38];
};

bool claveVacia(char c) { return c == ' ' || c == '\0'; }

// Lines 39 to 41: member vectors of the allocations and the key characters of the two rows.
void lineaReserva(void* m4, std::size_t importe, std::size_t bloque, std::size_t fila, std::size_t materializado,
                  std::size_t claves, std::size_t pendiente)
{
    escribeVector(m4, importe, vectorDeFilas(m4, bloque, 2, fila, 8));
    escribeVector(m4, materializado, vectorDeFilas(m4, bloque, 2, fila, 16));
    if (pendiente != 0)
        escribeVector(m4, pendiente, vectorDeFilas(m4, bloque, 2, fila, 32));

    char conjunta = ' ';
    char declarante = ' ';
    char conyuge = ' ';
    for (int r = 1; r >= 0; --r) {
        const std::size_t f = bloque + static_cast<std::size_t>(r) * fila;
        const unsigned char codigo = leeByte(m4, f);
        if (codigo == 2)
            declarante = leeChar(m4, f + 24);
        else if (codigo == 3)
            conyuge = leeChar(m4, f + 24);
    }
    const char k1 = leeChar(m4, bloque + 24);
    const char k2 = leeChar(m4, bloque + fila + 24);
    if (k1 == k2 && !claveVacia(k1))
        conjunta = k1;
    else if (claveVacia(k1))
        conjunta = k2;
    else if (claveVacia(k2))
        conjunta = k1;
    else
        conjunta = '5';
    escribeChar(m4, claves, conjunta);
    escribeChar(m4, claves + 1, declarante);
    escribeChar(m4, claves + 2, conyuge);
}

}  // namespace

extern "C" LIQUIDOR_API int Calculos100M4(void* datosApartadoM4, void* datosApartadoM, void* /*datosApartadoK*/,
                                          void* /*datosLiquidacion*/, void* /*datosApartadoC*/,
                                          void* /*datosApartadoE2*/, void* datosApartadoL, void* resultadoM4, int paso)
{
    escribeVector(resultadoM4, 0, VectorMiembros{});
    void* M = datosApartadoM;

    VectorMiembros bq = leeVector(datosApartadoL, 520);
    for (std::size_t off : {128u, 584u, 864u, 904u, 944u, 1600u, 1832u})
        bq = om::resta(bq, leeVector(M, off));
    om::suelo(bq);
    VectorMiembros av = bq;
    for (std::size_t off : {344u, 1912u, 2008u, 2184u})
        av = om::resta(av, leeVector(M, off));
    om::suelo(av);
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
    escribeVector(M, kTotalAplicadoM, total);
    c.escribe();

    // Allocations to the investment reserve: no limit.
    lineaReserva(datosApartadoM4, 3600, 3640, 32, 5512, 5552, 0);
    lineaReserva(datosApartadoM4, 3704, 3744, 40, 5560, 5600, 7016);
    lineaReserva(datosApartadoM4, 3824, 3864, 40, 5608, 5648, 7056);
    escribeVector(datosApartadoM4, 3944, vectorDeFilas(M, 2048, 2, 24, 8));
    return -1;
}
