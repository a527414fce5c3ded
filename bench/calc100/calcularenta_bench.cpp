// Whole income-tax run on a filled joint declaration; the documents run it after every
// accepted edit (target: at least 10,000 runs a second on one core).

#include <core/calcularenta.h>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using B = BloqueDatos100;

void ponDouble(BloqueDatos100& b, std::size_t off, double v) { std::memcpy(b.datos.data() + off, &v, sizeof v); }
void ponTexto(BloqueDatos100& b, std::size_t off, const char* t)
{
    std::memcpy(b.datos.data() + off, t, std::strlen(t));
}
void ponFila(BloqueDatos100& b, std::size_t fila, unsigned char codigo, std::size_t offImporte, double v)
{
    b.datos[fila] = codigo;
    ponDouble(b, fila + offImporte, v);
}

// Married couple with two children in community 17: pay for both, capital income, pension
// contributions, housing investment, regional and limited deductions, foreign tax, payments.
BloqueDatos100 declaracionCompleta()
{
    BloqueDatos100 b;
    const std::size_t dp = B::kDatosPersonales;
    b.datos[dp] = 1;
    ponTexto(b, dp + 41, "1962");
    ponTexto(b, dp + 45, "1966");
    for (int s = 0; s < 5; ++s)
        ponTexto(b, dp + 88 + 32 * static_cast<std::size_t>(s), "17");
    for (int h = 0; h < 2; ++h) {
        const std::size_t fila = B::kDatosFamiliares + 2496 + 80 * static_cast<std::size_t>(h);
        ponTexto(b, fila + 42, h == 0 ? "1990" : "1995");
        ponTexto(b, fila + 46, "0103");
        ponTexto(b, fila + 65, "1");
    }

    const std::size_t a = B::kDatosApartadoA;
    ponFila(b, a + 40, 2, 8, 4200000);
    ponDouble(b, a + 40 + 16, 620000);
    ponDouble(b, a + 40 + 72, 260000);
    ponFila(b, a + 144, 3, 8, 2100000);
    ponDouble(b, a + 144 + 16, 210000);
    ponDouble(b, a + 144 + 72, 130000);

    ponFila(b, B::kDatosApartadoB + 320, 1, 8, 180000);
    ponFila(b, B::kDatosApartadoI + 424, 2, 16, 400000);
    ponFila(b, B::kDatosApartadoI + 472, 3, 16, 250000);
    ponFila(b, B::kDatosApartadoM + 624, 1, 8, 900000);
    ponFila(b, B::kDatosApartadoM + 208, 2, 16, 60000);
    ponFila(b, B::kDatosApartadoM4 + 144, 2, 8, 30000);
    ponFila(b, B::kDatosApartadoM4 + 1584, 3, 24, 45000);
    ponFila(b, B::kDatosApartadoN + 2152, 2, 8, 150000);
    ponFila(b, B::kDatosApartadoN + 2632, 1, 8, 300000);
    ponFila(b, B::kDatosLiquidacion + 4784, 2, 8, 500000);
    ponDouble(b, B::kDatosLiquidacion + 4784 + 24, 60000);
    ponFila(b, B::kDatosLiquidacion + 5336, 1, 8, 700000);
    ponDouble(b, B::kDatosLiquidacion + 5336 + 16, 900000);
    ponDouble(b, B::kDatosLiquidacion + 5336 + 24, 6000000);
    ponDouble(b, B::kDatosLiquidacion + 5336 + 40, 366);
    ponFila(b, B::kDatosLiquidacion + 5888, 3, 8, 40000);
    return b;
}

void CalculaRentaCompleta(benchmark::State& estado)
{
    BloqueDatos100 bloque = declaracionCompleta();
    double resultadoM4[5] = {};
    for (auto _ : estado) {
        calculaRenta(bloque, resultadoM4);
        benchmark::DoNotOptimize(bloque.datos.data());
        benchmark::ClobberMemory();
    }
    estado.SetItemsProcessed(estado.iterations());
}

}  // namespace

BENCHMARK(CalculaRentaCompleta);
