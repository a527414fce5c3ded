/*
 * Checks calculaRenta in two ways: which library functions it calls, in which order and with which
 * records, and what amounts the real functions leave in the block. For the first, a table of
 * recording functions takes the place of the library, and the list they build is compared with one
 * written out by hand. For the second, the tests fill in a declaration and run it over the same
 * block until it settles, because some steps read what later steps of the previous run wrote. Both
 * halves address the block by byte offsets taken from the layout types.
 */
#include <core/calcularenta.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// The whole income-tax run over one block.

namespace {

// ---- A recorder in place of the library: each call notes its export, the block offsets of
// its record arguments (-1 for ResultadoM4, which lies outside the block) and its last int.

struct Llamada {
    std::string nombre;
    std::vector<long> registros;
    int paso;

    // Compares name, records and step together, so one EXPECT_EQ per call covers all three.
    bool operator==(const Llamada&) const = default;
};

// The recording functions capture nothing, so they reach the list and the two base addresses
// through these globals, which a test has to set before the run.
std::vector<Llamada> g_llamadas;
const unsigned char* g_bloque = nullptr;
const double* g_resultadoM4 = nullptr;

// Turns pointers into offsets that can be compared with the expected list. The step comes before
// the pack because a parameter pack has to stand last to be deduced.
template <typename... P>
int registra(const char* nombre, int paso, P*... punteros)
{
    Llamada l{nombre, {}, paso};
    // The braces keep the arguments in call order. ResultadoM4 has to be recognised before the
    // subtraction, since a distance from g_bloque means something only for pointers into the
    // block.
    for (const void* p : {static_cast<const void*>(punteros)...})
        l.registros.push_back(p == g_resultadoM4 ? -1L : static_cast<const unsigned char*>(p) - g_bloque);
    g_llamadas.push_back(l);
    // The recording test expects calculaRenta to return 1 when its functions return this.
    return 1;
}

// Shorthand for the long signatures below, removed again after the function. The record parameters
// skip the letters f, used for the table, and s, used for the step.
#define V void*
FuncionesRenta grabadora()
{
    FuncionesRenta f{};
    // Sixteen records and a step. The records are passed on in the order received, so two swapped
    // arguments in the caller show up as a difference.
    f.calculos100A = [](V a, V b, V c, V d, V e, V g, V h, V i, V j, V k, V l, V m, V n, V o, V p, V q, int s) {
        return registra("A", s, a, b, c, d, e, g, h, i, j, k, l, m, n, o, p, q);
    };
    f.calculos100B = [](V a, V b, int s) { return registra("B", s, a, b); };
    f.calculos100C = [](V a, V b, V c, V d, V e, V g, int s) { return registra("C", s, a, b, c, d, e, g); };
    f.calculos100D = [](V a, V b, int s) { return registra("D", s, a, b); };
    f.calculos100E = [](V a, V b, V c, V d, V e, int s) { return registra("E", s, a, b, c, d, e); };
    // Takes the same five records as E, so the name in the recording is what tells the two
    // functions apart.
    f.calculos100E5 = [](V a, V b, V c, V d, V e, int s) { return registra("E5", s, a, b, c, d, e); };
    f.calculos100F = [](V a, V b, V c, V d, V e, V g, V h, V i, V j, V k, V l, V m, V n, V o, V p, V q, V r, V t,
                        int s) { return registra("F", s, a, b, c, d, e, g, h, i, j, k, l, m, n, o, p, q, r, t); };
    f.calculos100G1 = [](V a, V b, int s) { return registra("G1", s, a, b); };
    f.calculos100G2 = [](V a, int s) { return registra("G2", s, a); };
    f.calculos100G3 = [](V a, V b, V c, V d, V e, V g, V h, V i, int s) {
        return registra("G3", s, a, b, c, d, e, g, h, i);
    };
    f.calculos100H = [](V a, V b, V c, int s) { return registra("H", s, a, b, c); };
    f.calculos100I = [](V a, V b, V c, V d, V e, V g, V h, V i, V j, V k, V l, V m, V n, V o, V p, V q, V r, V t,
                        int s) { return registra("I", s, a, b, c, d, e, g, h, i, j, k, l, m, n, o, p, q, r, t); };
    f.calculos100J = [](V a, V b, V c, int s) { return registra("J", s, a, b, c); };
    f.calculos100L = [](V a, V b, V c, V d, int s) { return registra("L", s, a, b, c, d); };
    f.calculos100M = [](V a, V b, V c, V d, int s) { return registra("M", s, a, b, c, d); };
    f.calculos100M4 = [](V a, V b, V c, V d, V e, V g, V h, V i, int s) {
        return registra("M4", s, a, b, c, d, e, g, h, i);
    };
    f.calculos100N = [](V a, V b, V c, V d, V e, V g, V h, V i, V j, V k, V l, V m, V n, V o, V p, V q, V r, int s) {
        return registra("N", s, a, b, c, d, e, g, h, i, j, k, l, m, n, o, p, q, r);
    };
    f.calculos100LI3 = [](V a, V b, V c, V d, V e, V g, V h, V i, V j, V k, V l, V m, V n, V o, V p, V q, V r, V t, V u,
                          V w, V x, int s) {
        return registra("LI3", s, a, b, c, d, e, g, h, i, j, k, l, m, n, o, p, q, r, t, u, w, x);
    };
    return f;
}
#undef V

std::vector<Llamada> llamadasEsperadas()
{
    // The offsets come from the layout types, so moving a record does not break this list, while a
    // swapped argument or call does.
    auto o = [](const Registro& r) { return static_cast<long>(r.offset); };
    const long DP = o(DatosPersonales::Posicion), DF = o(DatosFamiliares::Posicion), A = o(DatosApartadoA::Posicion),
               Bx = o(DatosApartadoB::Posicion), C = o(DatosApartadoC::Posicion), D = o(DatosApartadoD::Posicion),
               E1 = o(DatosApartadoE1::Posicion), E2 = o(DatosApartadoE2::Posicion), E3 = o(DatosApartadoE3::Posicion),
               E4 = o(DatosApartadoE4::Posicion), E5 = o(DatosApartadoE5::Posicion), F1 = o(DatosApartadoF1::Posicion),
               F2 = o(DatosApartadoF2::Posicion), F3 = o(DatosApartadoF3::Posicion), F4 = o(DatosApartadoF4::Posicion),
               G1 = o(DatosApartadoG1::Posicion), G2 = o(DatosApartadoG2::Posicion), G3 = o(DatosApartadoG3::Posicion),
               H = o(DatosApartadoH::Posicion), I = o(DatosApartadoI::Posicion), J = o(DatosApartadoJ::Posicion),
               K = o(DatosApartadoK::Posicion), L = o(DatosApartadoL::Posicion), M = o(DatosApartadoM::Posicion),
               M4 = o(DatosApartadoM4::Posicion), N = o(DatosApartadoN::Posicion), DL = o(DatosLiquidacion::Posicion),
               R4 = -1;
    // The 45 calls are 1 A, 7 B, 1 C, 1 D, 4 E, 1 E5, 3 F, 3 G1, 5 G2, 1 G3, 2 H, 2 I, 1 J, 3 L, 3
    // M, 1 M4, 1 N and 5 LI3.
    std::vector<Llamada> e;
    // A, D, G3, J and N are called once, with -1 in place of a step number.
    e.push_back({"A", {A, D, Bx, E1, E2, E4, E5, G3, DL, DP, E3, C, F1, F2, F3, F4}, -1});
    // Step 7 goes before step 6: the list follows the order of the calls, not the step numbers.
    for (int k : {1, 2, 3, 4, 5, 7, 6})
        e.push_back({"B", {Bx, DL}, k});
    e.push_back({"C", {C, F1, F2, F3, F4, DL}, 1});
    e.push_back({"D", {D, DL}, -1});
    for (int k : {1, 2, 3, 4})
        e.push_back({"E", {E1, E2, E3, E4, E5}, k});
    e.push_back({"E5", {E1, E2, E3, E4, E5}, 5});
    // Step numbers may have gaps: F skips 1 and 4, M skips 2 and LI3 starts at 2.
    for (int k : {2, 3, 5})
        e.push_back({"F", {C, F1, F2, F3, F4, A, Bx, D, E1, E2, E3, E4, E5, I, G3, DL, L, J}, k});
    for (int k : {1, 2, 3})
        e.push_back({"G1", {G1, DL}, k});
    for (int k : {1, 2, 3, 4, 5})
        e.push_back({"G2", {G2}, k});
    e.push_back({"G3", {G3, G1, G2, L, K, Bx, J, I}, -1});
    for (int k : {1, 2})
        e.push_back({"H", {H, DP, DF}, k});
    for (int k : {1, 2})
        e.push_back({"I", {I, A, Bx, C, D, H, E1, E2, E3, E4, E5, F1, F2, F3, F4, G3, K, DP}, k});
    e.push_back({"J", {J, H, I}, -1});
    for (int k : {1, 2, 3})
        e.push_back({"L", {L, I, J, DP}, k});
    for (int k : {1, 3, 4})
        e.push_back({"M", {M, I, DL, J}, k});
    // R4 is the -1 that registra notes for the array outside the block. This is the one call that
    // receives it.
    e.push_back({"M4", {M4, M, K, DL, C, E2, L, R4}, 1});
    e.push_back({"N", {N, DP, J, DF, D, M, E1, E2, E4, E5, Bx, I, A, F1, C, DL, G3}, -1});
    for (int k : {2, 3, 4, 5, 6})
        e.push_back({"LI3", {DL, F1, M, I, L, J, N, C, E1, E2, E4, E5, DF, A, Bx, D, E3, F2, F3, F4, G3}, k});
    return e;
}

TEST(CalculaRenta, RunsTheFortyFiveCallsInTheirOrder)
{
    BloqueDatos100 bloque;
    double resultadoM4[5] = {};
    // The list is global, so calls recorded earlier have to go first. The two addresses set next
    // point at locals of this test and serve this run alone.
    g_llamadas.clear();
    g_bloque = bloque.datos.data();
    g_resultadoM4 = resultadoM4;

    EXPECT_EQ(calculaRenta(bloque, resultadoM4, 0, grabadora()), 1);

    const std::vector<Llamada> esperadas = llamadasEsperadas();
    // Guards the hand-written list itself. The size check after it keeps the loop inside both
    // vectors.
    ASSERT_EQ(esperadas.size(), 45u);
    ASSERT_EQ(g_llamadas.size(), esperadas.size());
    for (std::size_t n = 0; n < esperadas.size(); ++n)
        EXPECT_EQ(g_llamadas[n], esperadas[n]) << "call " << n + 1 << " " << esperadas[n].nombre;
}

// ---- The real library

void ponDouble(BloqueDatos100& b, std::size_t off, double v) { std::memcpy(b.datos.data() + off, &v, sizeof v); }
// Copies the bytes, as ponDouble does, because the block is an array of bytes and off need not be
// aligned for a double.
double leeDouble(const BloqueDatos100& b, std::size_t off)
{
    double v;
    std::memcpy(&v, b.datos.data() + off, sizeof v);
    return v;
}

// A single declarant born in 1960 with one payer row: monetary pay and its withholding.
BloqueDatos100 declaranteConSueldo(double sueldo, double retencion)
{
    namespace A = DatosApartadoA;
    BloqueDatos100 b;
    // Four digits, copied without the terminating zero of the literal.
    std::memcpy(b.datos.data() + DatosPersonales::Posicion.en(DatosPersonales::AnioNacimientoDeclarante), "1960", 4);
    // pagador(0) is relative to its record. en() makes it an offset in the whole block, to which
    // the column offsets are then added.
    const std::size_t fila = A::Posicion.en(A::pagador(0));
    b.datos[fila + A::PagadorCodigo] = 2;
    ponDouble(b, fila + A::columnaPagador(A::ColumnaDineraria), sueldo);
    ponDouble(b, fila + A::columnaPagador(A::ColumnaRetencion), retencion);
    return b;
}

TEST(CalculaRenta, ModeDoesNotMatter)
{
    BloqueDatos100 a = declaranteConSueldo(3000000, 300000);
    BloqueDatos100 b = a;
    // The two arrays start with different values, so an element that the runs left unwritten would
    // make the comparison fail.
    double ra[5] = {1, 1, 1, 1, 1};
    double rb[5] = {2, 2, 2, 2, 2};

    calculaRenta(a, ra, 0);
    calculaRenta(b, rb, 1);

    EXPECT_EQ(a.datos, b.datos);
    EXPECT_EQ(std::memcmp(ra, rb, sizeof ra), 0);
}

// The expected amounts are the net quota less the withholding. For pay of 3,000,000 that is
// 461,280 - 300,000 = 161,280 for the declarant and 377,280 - 300,000 = 77,280 in the joint
// column.
struct CasoSueldo {
    double sueldo;
    double retencion;
    double diferencialDeclarante;
    double diferencialConjunta;
};

class CalculaRentaSueldo : public testing::TestWithParam<CasoSueldo> {};

// By hand, pay of 3,000,000: reduction 375,000, net 2,625,000. Declarant: allowance 550,000,
// base 2,075,000, state quota 91,800 + 1,463,000 x 20.17 % = 386,887, autonomous 18,360 +
// 1,463,000 x 3.83 % = 74,393, net quota 461,280. Joint column: allowance 900,000, base
// 1,725,000, quotas 316,292 and 60,988, net quota 377,280. Pay of 1,000,000: reduction
// 500,000, the allowance takes the rest, quota 0.
TEST_P(CalculaRentaSueldo, ReachesAFixedPointWithTheHandComputedDifferentialQuota)
{
    const CasoSueldo& c = GetParam();
    BloqueDatos100 bloque = declaranteConSueldo(c.sueldo, c.retencion);
    double resultadoM4[5] = {};

    // Two runs come before the snapshot, since the first may still read amounts that a later step
    // has not yet written. The third run must not change a byte.
    calculaRenta(bloque, resultadoM4);
    calculaRenta(bloque, resultadoM4);
    const BloqueDatos100 segunda = bloque;
    calculaRenta(bloque, resultadoM4);

    EXPECT_EQ(bloque.datos, segunda.datos);
    const std::size_t diferencial = DatosLiquidacion::Posicion.en(DatosLiquidacion::CuotaDiferencial);
    // Slot 1 holds the declarant's amount and slot 0 the joint one.
    EXPECT_EQ(leeDouble(bloque, slotVector(diferencial, 1)), c.diferencialDeclarante);
    EXPECT_EQ(leeDouble(bloque, slotVector(diferencial, 0)), c.diferencialConjunta);
}

// A couple in community 17 with children, pay, pension contributions, housing investment,
// regional deductions, a foreign row and housing compensation: several steps read values
// that later steps of the previous run left, and the second run settles them.
TEST(CalculaRenta, FilledDeclarationReachesAFixedPointAfterTwoRuns)
{
    namespace DP = DatosPersonales;
    namespace DL = DatosLiquidacion;
    BloqueDatos100 b = declaranteConSueldo(4200000, 620000);
    b.datos[DP::Posicion.en(DP::CodigoUnidadFamiliar)] = 1;
    std::memcpy(b.datos.data() + DP::Posicion.en(DP::AnioNacimientoConyuge), "1966", 4);
    // Slots 0 to 4 get the same community, as two digits without a terminating zero.
    for (int s = 0; s < 5; ++s)
        std::memcpy(b.datos.data() + DP::Posicion.en(DP::comunidad(s)), "17", 2);
    std::memcpy(b.datos.data() + DatosFamiliares::Posicion.en(DatosFamiliares::descendiente(0) + DatosFamiliares::Anio),
                "1990", 4);
    const std::size_t conyuge = DatosApartadoA::Posicion.en(DatosApartadoA::pagador(1));
    b.datos[conyuge] = 3;
    ponDouble(b, conyuge + DatosApartadoA::columnaPagador(DatosApartadoA::ColumnaDineraria), 2100000);
    // Puts the code in the first byte of a row and the amount importe bytes further on. Further
    // amounts of the same row are added with ponDouble.
    auto fila = [&b](std::size_t off, unsigned char codigo, std::size_t importe, double v) {
        b.datos[off] = codigo;
        ponDouble(b, off + importe, v);
    };
    fila(DatosApartadoI::Posicion.en(DatosApartadoI::FilasAportaciones[0]), 2, DatosApartadoI::AportacionImporte1,
         400000);
    fila(DatosApartadoM::Posicion.en(DatosApartadoM::vivienda(0)), 1, DatosApartadoM::importePaso3(0), 900000);
    // Row and column both come from linea(2), so the two have to be changed together.
    fila(DatosApartadoM4::Posicion.en(DatosApartadoM4::linea(2).bloque), 2, DatosApartadoM4::linea(2).columna, 30000);
    fila(DatosApartadoN::Posicion.en(DatosApartadoN::C17FilasJovenes), 2, FilaMiembro::Importe, 150000);
    const std::size_t extranjero = DL::Posicion.en(DL::FilasExtranjero);
    fila(extranjero, 2, DL::ExtranjeroRentaGeneral, 500000);
    ponDouble(b, extranjero + DL::ExtranjeroImpuesto, 60000);
    const std::size_t vivienda = DL::Posicion.en(DL::FilasVivienda);
    fila(vivienda, 1, DL::ViviendaIntereses, 700000);
    ponDouble(b, vivienda + DL::ViviendaValorCatastral, 6000000);
    ponDouble(b, vivienda + DL::ViviendaDias, 366);
    // Passed to the three runs without a reset. The fixed point is checked on the block alone.
    double resultadoM4[5] = {};

    calculaRenta(b, resultadoM4);
    const BloqueDatos100 primera = b;
    calculaRenta(b, resultadoM4);
    const BloqueDatos100 segunda = b;
    calculaRenta(b, resultadoM4);

    // The first run has to leave something unsettled, or this input would not show that a second
    // run is needed.
    EXPECT_NE(primera.datos, segunda.datos);
    EXPECT_EQ(b.datos, segunda.datos);
    // Runs that computed nothing would also repeat themselves, so a quota above 0 is asked for as
    // well.
    EXPECT_GT(leeDouble(b, DatosLiquidacion::Posicion.en(DatosLiquidacion::CuotaLiquida)), 0);
}

// At 1,000,000 the quota is 0, so the result is the withholding with its sign turned: 0 - 100,000
// = -100,000 in both columns.
INSTANTIATE_TEST_SUITE_P(Casos, CalculaRentaSueldo,
                         testing::Values(CasoSueldo{1000000, 0, 0, 0}, CasoSueldo{1000000, 100000, -100000, -100000},
                                         CasoSueldo{3000000, 300000, 161280, 77280}));

}  // namespace
