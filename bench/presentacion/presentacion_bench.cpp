// The demonstration income-tax declaration written to its submission file: every page of the form
// loaded from the reference database, bound, tested for data and formatted, the file renamed into
// place. Target: under 5 ms.
#include <bench/comun/demostracion.h>

#include <output/cficherointernet100.h>

#include <core/cbasedatos.h>
#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/serviciosguion.h>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

struct Entorno {
    Entorno()
    {
        AbreReferencia(contexto);
        cargada = CargaDemostracion(documento);
    }
    QtSinPantalla qt{"presentacion_bench"};
    CContextoVentanas ventanas;
    CContexto contexto;
    ServiciosGuion servicios{ventanas};
    CRentaDoc documento{contexto};
    bool cargada = false;
};

void BM_FicheroDemostracion(benchmark::State& estado)
{
    static Entorno entorno;
    QTemporaryDir dir;
    const std::string fichero = dir.filePath(QStringLiteral("345678ZI.100")).toStdString();
    if (!entorno.cargada) {
        estado.SkipWithError("the demonstration declaration did not load");
        return;
    }
    for (auto _ : estado) {
        CFicheroInternet100 escritor(entorno.documento);
        if (escritor.GrabaFichero(fichero, 0) != 1) {
            estado.SkipWithError(escritor.Error().c_str());
            return;
        }
    }
}
BENCHMARK(BM_FicheroDemostracion)->Unit(benchmark::kMillisecond);

}  // namespace
