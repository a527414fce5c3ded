// Whole income-tax run on a filled joint declaration; the documents run it after every
// accepted edit (target: at least 10,000 runs a second on one core).

#include <core/calcularenta.h>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// off counts from the start of the block, not of a row. memcpy lets the double sit at an offset
// that is not aligned for it.
void ponDouble(BloqueDatos100& b, std::size_t off, double v) { std::memcpy(b.datos.data() + off, &v, sizeof v); }
// Copies the characters without the closing zero, so the byte after the text keeps its value:
// "1962" writes exactly 4 bytes.
void ponTexto(BloqueDatos100& b, std::size_t off, const char* t)
{
    std::memcpy(b.datos.data() + off, t, std::strlen(t));
}
// A row starts with its one-byte code, and offImporte counts from that byte. Further amounts of
// the same row go through ponDouble, where the caller has to add the row's start itself.
void ponFila(BloqueDatos100& b, std::size_t fila, unsigned char codigo, std::size_t offImporte, double v)
{
    b.datos[fila] = codigo;
    ponDouble(b, fila + offImporte, v);
}

// Married couple with two children in community 17: pay for both, capital income, pension
// contributions, housing investment, regional and limited deductions, foreign tax, payments.
BloqueDatos100 declaracionCompleta()
{
    namespace DP = DatosPersonales;
    namespace DF = DatosFamiliares;
    namespace A = DatosApartadoA;
    namespace M4 = DatosApartadoM4;
    namespace N = DatosApartadoN;
    namespace DL = DatosLiquidacion;
    BloqueDatos100 b;
    const Registro dp = DP::Posicion;
    b.datos[dp.en(DP::CodigoUnidadFamiliar)] = 1;
    ponTexto(b, dp.en(DP::AnioNacimientoDeclarante), "1962");
    ponTexto(b, dp.en(DP::AnioNacimientoConyuge), "1966");
    for (int s = 0; s < 5; ++s)
        ponTexto(b, dp.en(DP::comunidad(s)), "17");
    // Child 0 gets the year 1990 and child 1 gets 1995; the other two fields are the same in both
    // rows.
    for (int h = 0; h < 2; ++h) {
        const std::size_t fila = DF::Posicion.en(DF::descendiente(h));
        ponTexto(b, fila + DF::Anio, h == 0 ? "1990" : "1995");
        ponTexto(b, fila + DF::DiaMes, "0103");
        ponTexto(b, fila + DF::ClaveUnidad, "1");
    }

    // One payer row for each r: row 0 has code 2 with 4,200,000, 620,000 and 260,000 in its three
    // columns, row 1 has code 3 with 2,100,000, 210,000 and 130,000.
    for (int r = 0; r < 2; ++r) {
        const std::size_t pagador = A::Posicion.en(A::pagador(r));
        ponFila(b, pagador, r == 0 ? 2 : 3, A::columnaPagador(A::ColumnaDineraria), r == 0 ? 4200000 : 2100000);
        ponDouble(b, pagador + A::columnaPagador(A::ColumnaRetencion), r == 0 ? 620000 : 210000);
        ponDouble(b, pagador + A::columnaPagador(A::ColumnaSeguridadSocial), r == 0 ? 260000 : 130000);
    }

    ponFila(b, DatosApartadoB::Posicion.en(DatosApartadoB::fila2(0)), 1, DatosApartadoB::Integro2, 180000);
    ponFila(b, DatosApartadoI::Posicion.en(DatosApartadoI::FilasAportaciones[0]), 2, DatosApartadoI::AportacionImporte1,
            400000);
    ponFila(b, DatosApartadoI::Posicion.en(DatosApartadoI::FilasAportaciones[1]), 3, DatosApartadoI::AportacionImporte1,
            250000);
    ponFila(b, DatosApartadoM::Posicion.en(DatosApartadoM::vivienda(0)), 1, DatosApartadoM::importePaso3(0), 900000);
    ponFila(b, DatosApartadoM::Posicion.en(DatosApartadoM::FilasVarios[0]), 2, DatosApartadoM::Importe25, 60000);
    ponFila(b, M4::Posicion.en(M4::linea(2).bloque), 2, M4::linea(2).columna, 30000);
    // Unlike the line above, this amount goes into a slot of a vector column, so slotVector works
    // out its offset from the column and index 2.
    ponFila(b, M4::Posicion.en(M4::linea(18).bloque), 3, slotVector(M4::linea(18).columna, 2), 45000);
    ponFila(b, N::Posicion.en(N::C17FilasJovenes), 2, FilaMiembro::Importe, 150000);
    ponFila(b, N::Posicion.en(N::C17Filas5Base), 1, FilaMiembro::Importe, 300000);
    // The row's start is kept because ponFila writes just the code and one amount; the second
    // amount needs the absolute offset.
    const std::size_t extranjero = DL::Posicion.en(DL::FilasExtranjero);
    ponFila(b, extranjero, 2, DL::ExtranjeroRentaGeneral, 500000);
    ponDouble(b, extranjero + DL::ExtranjeroImpuesto, 60000);
    const std::size_t vivienda = DL::Posicion.en(DL::FilasVivienda);
    ponFila(b, vivienda, 1, DL::ViviendaIntereses, 700000);
    ponDouble(b, vivienda + DL::ViviendaInversion, 900000);
    ponDouble(b, vivienda + DL::ViviendaValorCatastral, 6000000);
    ponDouble(b, vivienda + DL::ViviendaDias, 366);
    ponFila(b, DL::Posicion.en(DL::FilasPagosCuenta1), 3, DL::ImporteFilaCorta, 40000);
    return b;
}

void CalculaRentaCompleta(benchmark::State& estado)
{
    // Filled once, outside the timed loop, so the cost of building it is not measured. Every run
    // after the first works on the block and resultadoM4 as the run before left them.
    BloqueDatos100 bloque = declaracionCompleta();
    double resultadoM4[5] = {};
    for (auto _ : estado) {
        calculaRenta(bloque, resultadoM4);
        // These two calls make the compiler treat the block as read and memory as changed, so the
        // stores of each run cannot be dropped.
        benchmark::DoNotOptimize(bloque.datos.data());
        benchmark::ClobberMemory();
    }
    // One item is one whole run, so the reported items per second compare directly with the
    // target: 10,000 a second means 100 microseconds a run.
    estado.SetItemsProcessed(estado.iterations());
}

}  // namespace

BENCHMARK(CalculaRentaCompleta);
