// Full wealth-tax calculation run over a filled block: runs per second.

#include <core/calcula714.h>
#include <core/ccontexto.h>

#include <calc/bloquedatos714.h>
#include <calc/comun.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Every row of every page holds a value, with the joint limit, foreign tax and the 50 % step.
std::unique_ptr<BloqueDatos714> bloqueLleno()
{
    // Rows of a page lie tamanoFila bytes apart, counted from primerValor. Values grow with the
    // row, so row 0 holds 250,000 and row 3 holds 253,000; the index starts again at 0 on each
    // page.
    auto bloque = std::make_unique<BloqueDatos714>();
    for (const PaginaPatrimonio& p : paginas714::Todas)
        for (int i = 0; i < p.filas; ++i)
            escribeDouble(bloque->registro(p.registro), p.primerValor + p.tamanoFila * i, 250000.0 + 1000.0 * i);
    // Written after the loop, so no row value can replace it.
    escribeDouble(bloque->registro(ApartadoPatrimonioA::Posicion), ApartadoPatrimonioA::Minuendo, 30000000.0);

    namespace rp = ResultadosPatrimonio;
    // The fields below are offsets within this one record, so they share its pointer.
    unsigned char* r = bloque->registro(rp::Posicion);
    escribeChar(r, rp::ClaseLimite, 'I');
    escribeDouble(r, rp::BaseRenta, 4000000.0);
    escribeDouble(r, rp::CuotaRenta, 900000.0);
    escribeDouble(r, rp::BienesSinRendimiento, 5000000.0);
    escribeDouble(r, rp::ImpuestoExtranjero1, 20000.0);
    escribeDouble(r, rp::ValorExtranjero1, 8000000.0);
    escribeDouble(r, rp::PatrimonioBonificable, 10000000.0);
    escribeByte(bloque->registro(DatosPaginaUnoPatrimonio::Posicion), DatosPaginaUnoPatrimonio::TerceraMarca, 1);
    return bloque;
}

// Times the run with argument 1. One such run goes before the loop, so the first timed pass also
// starts from a block already calculated.
void BM_Calcula714Completo(benchmark::State& state)
{
    auto bloque = bloqueLleno();
    CContexto contexto;
    CMensajeDlg& mensajes = contexto.mensajes();
    Calcula714(*bloque, 1, mensajes);
    for (auto _ : state) {
        Calcula714(*bloque, 1, mensajes);
        benchmark::DoNotOptimize(bloque->datos.data());
        benchmark::ClobberMemory();
    }
    // kIsRate divides the iteration count by the measured time, which turns the counter into runs
    // per second.
    state.counters["ejecuciones"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Calcula714Completo);

// Times the run with argument 0. The run with argument 1 before the loop comes first so that the
// timed ones find a block already calculated in full; it stays outside the measurement.
void BM_Calcula714Parcial(benchmark::State& state)
{
    auto bloque = bloqueLleno();
    CContexto contexto;
    CMensajeDlg& mensajes = contexto.mensajes();
    Calcula714(*bloque, 1, mensajes);
    for (auto _ : state) {
        Calcula714(*bloque, 0, mensajes);
        benchmark::DoNotOptimize(bloque->datos.data());
        benchmark::ClobberMemory();
    }
    state.counters["ejecuciones"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Calcula714Parcial);

}  // namespace
