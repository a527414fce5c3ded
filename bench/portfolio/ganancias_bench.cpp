// The gains run of one holder: in memory over 50 securities, and with the database over
// 1,000, 10,000 and 100,000 operations of 500 securities.
#include "carterabanco.h"

#include <portfolio/ccalculoganancias.h>
#include <portfolio/cdoc.h>

#include <benchmark/benchmark.h>

namespace {

using namespace pradel;

void BM_CalculaGananciasEnMemoria(benchmark::State& state)
{
    int32_t localizador = 0;
    std::vector<std::vector<COperacion>> valores;
    for (int v = 0; v < 50; ++v)
        valores.push_back(banco::Operaciones("VALOR" + std::to_string(v), 20, localizador));
    for (auto _ : state) {
        bool inconsistente = false;
        for (const auto& original : valores) {
            std::vector<COperacion> ops = original;
            CCalculoGanancias calculo(ops.front().Descripcion, nullptr, inconsistente);
            calculo.Calcula(ops);
            benchmark::DoNotOptimize(calculo.listaCorta.data());
        }
    }
}
BENCHMARK(BM_CalculaGananciasEnMemoria)->Unit(benchmark::kMillisecond);

// state.range(0) operations spread over 500 securities.
void BM_CalculaGananciasConBaseDeDatos(benchmark::State& state)
{
    banco::CCarteraBanco cartera(static_cast<int>(state.range(0)), 500);
    if (!cartera.Abierta()) {
        state.SkipWithError("no database");
        return;
    }
    CDoc& doc = cartera.Documento();
    // The first run writes every computed value; the timed ones find them written.
    if (!doc.CalculaGanancias() || doc.Inconsistente()) {
        state.SkipWithError("the operations are not consistent");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.CalculaGanancias());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CalculaGananciasConBaseDeDatos)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// The first run after the operations changed writes every computed value back.
void BM_CalculaGananciasTrasCambios(benchmark::State& state)
{
    banco::CCarteraBanco cartera(static_cast<int>(state.range(0)), 500);
    if (!cartera.Abierta()) {
        state.SkipWithError("no database");
        return;
    }
    CDoc& doc = cartera.Documento();
    for (auto _ : state) {
        state.PauseTiming();
        doc.BaseCarteras()->ejecuta("UPDATE \"Operaciones\" SET \"ntitulos2\" = NULL, \"valor\" = NULL");
        state.ResumeTiming();
        benchmark::DoNotOptimize(doc.CalculaGanancias());
    }
}
BENCHMARK(BM_CalculaGananciasTrasCambios)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
