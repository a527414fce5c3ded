// Opening and drawing page 201 (154 cells, the family rows filtered, the identification of the
// person shown) filled with the demonstration declaration, at zoom 1.0 on a 1024-pixel screen.
// Target: under 2 ms.
#include <bench/comun/demostracion.h>

#include <pages/renta/ord001.h>
#include <views/pagecontrollist.h>

#include <core/cbasedatos.h>
#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/serviciosguion.h>

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

struct Entorno {
    Entorno()
    {
        AbreReferencia(contexto);
        servicios.m_anchoPantalla = 1024;
        cargada = CargaDemostracion(documento);
    }
    QtSinPantalla qt{"pages_bench"};
    CContextoVentanas ventanas;
    CContexto contexto;
    ServiciosGuion servicios{ventanas};
    CRentaDoc documento{contexto};
    bool cargada = false;
};

void dibuja(ORD001& v, QImage& imagen)
{
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    CDC dc(p);
    v.OnPrepareDC(&dc);
    v.OnDraw(&dc);
}

// The view created, its list loaded and bound for the person shown, and the page drawn.
void BM_AbreYDibujaPagina201(benchmark::State& state)
{
    Entorno e;
    if (!e.cargada)
        state.SkipWithError("the demonstration declaration cannot be read");
    QImage imagen;
    for (auto _ : state) {
        ORD001 v;
        v.PonDocumento(&e.documento);
        if (!v.Create())
            state.SkipWithError("page 201 did not open");
        v.ListaControles()->ResetRows();
        if (imagen.size() != v.tamanoVista())
            imagen = QImage(v.tamanoVista(), QImage::Format_RGB32);
        dibuja(v, imagen);
        benchmark::DoNotOptimize(imagen.constBits());
    }
}
BENCHMARK(BM_AbreYDibujaPagina201)->Unit(benchmark::kMillisecond);

// The same with the refresh the program runs when it shows a page (hint 3: the full calculation).
void BM_AbreRefrescaYDibujaPagina201(benchmark::State& state)
{
    Entorno e;
    QImage imagen;
    for (auto _ : state) {
        ORD001 v;
        v.PonDocumento(&e.documento);
        if (!v.Create())
            state.SkipWithError("page 201 did not open");
        v.ActualizaDatos();
        if (imagen.size() != v.tamanoVista())
            imagen = QImage(v.tamanoVista(), QImage::Format_RGB32);
        dibuja(v, imagen);
        benchmark::DoNotOptimize(imagen.constBits());
    }
}
BENCHMARK(BM_AbreRefrescaYDibujaPagina201)->Unit(benchmark::kMillisecond);

// Drawing an open page again (what every refresh of the window costs).
void BM_RedibujaPagina201(benchmark::State& state)
{
    Entorno e;
    ORD001 v;
    v.PonDocumento(&e.documento);
    if (!v.Create())
        state.SkipWithError("page 201 did not open");
    QImage imagen(v.tamanoVista(), QImage::Format_RGB32);
    for (auto _ : state) {
        dibuja(v, imagen);
        benchmark::DoNotOptimize(imagen.constBits());
    }
}
BENCHMARK(BM_RedibujaPagina201)->Unit(benchmark::kMillisecond);

}  // namespace
