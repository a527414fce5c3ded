// The demonstration income-tax declaration printed to a PDF file with every copy (the additional copy
// too): the page records, the page images, the fields, the data code and the strip. Target: under 2 s.
#include <bench/comun/demostracion.h>

#include <output/cficherointernet100.h>
#include <output/ctrabajoimpresion.h>

#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/cimpresora.h>
#include <platform/ui/serviciosguion.h>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Times the printing of ready-made page records to a PDF. The environment loads the declaration,
// has it written as page records to a temporary file and keeps the bytes in registros; each timed
// pass prints those same bytes through a new job and a new printer. A setup step that fails
// returns early, so an empty registros is how the benchmark learns of it.
struct Entorno {
    Entorno()
    {
        AbreReferencia(contexto);
        if (!CargaDemostracion(documento))
            return;
        const std::string fichero = dir.filePath(QStringLiteral("IMP")).toStdString();
        CFicheroInternet100 escritor(documento);
        if (escritor.GrabaFichero(fichero, 1) != 1)
            return;
        std::ifstream f(fichero, std::ios::binary);
        std::ostringstream o;
        o << f.rdbuf();
        registros = o.str();
    }
    // Members are built in this order, before the constructor body runs: qt comes ahead of the
    // window objects, and servicios and documento are built from members above them.
    QtSinPantalla qt{"impresion_bench"};
    CContextoVentanas ventanas;
    CContexto contexto;
    ServiciosGuion servicios{ventanas};
    CRentaDoc documento{contexto};
    QTemporaryDir dir;
    std::string registros;
};

void BM_ImpresionDemostracion(benchmark::State& estado)
{
    // Static, since the library may call this function several times to settle the iteration
    // count; the setup then runs once, outside the timed loop.
    static Entorno entorno;
    if (entorno.registros.empty()) {
        estado.SkipWithError("the demonstration declaration gave no page records");
        return;
    }
    const std::string pdf = entorno.dir.filePath(QStringLiteral("demo.pdf")).toStdString();
    int hojas = 0;
    for (auto _ : estado) {
        CTrabajoImpresion trabajo;
        trabajo.NifDeclarante = "12345678Z";
        trabajo.Justificante = "1000000012345";
        trabajo.CopiaAdicional = 1;
        trabajo.LetraIdioma = entorno.contexto.LetraIdioma();
        CImpresora impresora(ImpresoraPdf(pdf));
        const int r = trabajo.ImprimeRegistros(entorno.contexto, entorno.registros, impresora, "DEMOSTRACION", nullptr);
        if (r != CTrabajoImpresion::IMPRESO) {
            estado.SkipWithError(("print failed with code " + std::to_string(r) + " " + trabajo.Error).c_str());
            return;
        }
        hojas = impresora.paginasImpresas();
    }
    estado.counters["hojas"] = hojas;
}
BENCHMARK(BM_ImpresionDemostracion)->Unit(benchmark::kMillisecond);

}  // namespace
