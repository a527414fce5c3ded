// Full wealth-tax calculation run over a filled block: runs per second.

#include <core/bloquedatos714.h>
#include <core/calcula714.h>
#include <core/ccontexto.h>

#include <calc/comun.h>
#include <calc/patrimonio.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using B = BloqueDatos714;

struct Pagina {
    std::size_t registro;
    std::size_t primerValor;
    int filas;
    std::size_t tamanoFila;
};

// Every row of every page holds a value, with the joint limit, foreign tax and the 50 % step.
std::unique_ptr<BloqueDatos714> bloqueLleno()
{
    auto bloque = std::make_unique<BloqueDatos714>();
    const Pagina paginas[] = {
        {B::kApartadoPatrimonioA, 144, 20, 72},  {B::kApartadoPatrimonioB, 64, 20, 72},
        {B::kApartadoPatrimonioC, 64, 13, 72},   {B::kApartadoPatrimonioC, 1080, 12, 72},
        {B::kApartadoPatrimonioD, 64, 13, 72},   {B::kApartadoPatrimonioE, 64, 15, 72},
        {B::kApartadoPatrimonioF1, 64, 15, 72},  {B::kApartadoPatrimonioF2, 64, 14, 72},
        {B::kApartadoPatrimonioG1, 64, 12, 72},  {B::kApartadoPatrimonioG2, 64, 18, 72},
        {B::kApartadoPatrimonioG3, 64, 13, 72},  {B::kApartadoPatrimonioG4, 64, 10, 72},
        {B::kApartadoPatrimonioH1, 64, 5, 72},   {B::kApartadoPatrimonioH2, 64, 5, 72},
        {B::kApartadoPatrimonioI, 64, 5, 72},    {B::kApartadoPatrimonioJ, 56, 5, 64},
        {B::kApartadoPatrimonioK, 64, 13, 72},   {B::kApartadoPatrimonioL, 64, 9, 72},
        {B::kApartadoPatrimonioM, 56, 8, 64},    {B::kApartadoPatrimonioN, 64, 6, 72},
        {B::kApartadoPatrimonioO, 64, 5, 72},    {B::kApartadoPatrimonioP, 64, 5, 72},
        {B::kApartadoPatrimonioQ, 64, 12, 72},   {B::kApartadoPatrimonioDEUDAS, 64, 13, 72},
    };
    for (const Pagina& p : paginas)
        for (int i = 0; i < p.filas; ++i)
            escribeDouble(bloque->registro(p.registro), p.primerValor + p.tamanoFila * i,
                          250000.0 + 1000.0 * i);
    escribeDouble(bloque->registro(B::kApartadoPatrimonioA), 56, 30000000.0);

    namespace rp = ResultadosPatrimonio;
    unsigned char* r = bloque->registro(B::kResultadosPatrimonio);
    escribeChar(r, rp::ClaseLimite, 'I');
    escribeDouble(r, rp::BaseRenta, 4000000.0);
    escribeDouble(r, rp::CuotaRenta, 900000.0);
    escribeDouble(r, rp::BienesSinRendimiento, 5000000.0);
    escribeDouble(r, rp::ImpuestoExtranjero1, 20000.0);
    escribeDouble(r, rp::ValorExtranjero1, 8000000.0);
    escribeDouble(r, rp::PatrimonioBonificable, 10000000.0);
    escribeByte(bloque->registro(B::kDatosPaginaUnoPatrimonio),
                DatosPaginaUnoPatrimonio::TerceraMarca, 1);
    return bloque;
}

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
    state.counters["ejecuciones"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Calcula714Completo);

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
