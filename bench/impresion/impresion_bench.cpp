// The demonstration income-tax declaration printed to a PDF file with every copy (the additional copy
// too): the page records, the page images, the fields, the data code and the strip. Target: under 2 s.
#include <output/cficherointernet100.h>
#include <output/ctrabajoimpresion.h>
#include <tools/liquida/descripcionbloque.h>

#include <core/ccontexto.h>
#include <core/crentadoc.h>
#include <platform/ui/cimpresora.h>
#include <platform/ui/serviciosguion.h>

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Entorno {
    Entorno()
    {
        static int argc = 1;
        static char nombre[] = "impresion_bench";
        static char* argv[] = {nombre, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QApplication::instance())
            new QApplication(argc, argv);
        const std::string datos = std::string(NV_BINARY_DIR) + "/data/";
        contexto.baseDatosLocal().Abre(datos + "DatLocal.mdb", 0, 1, "", "");
        contexto.DirBase = datos;
        std::ifstream demo(std::string(NV_SOURCE_DIR) + "/data/demo/declaracion-demo.txt");
        std::string error;
        if (!DescripcionBloque::lee(demo, documento.bloque(), error))
            return;
        documento.PonMoneda('P');
        documento.DeterminaSujetos();
        documento.Calcula(1);
        const std::string fichero = dir.filePath(QStringLiteral("IMP")).toStdString();
        CFicheroInternet100 escritor(documento);
        if (escritor.GrabaFichero(fichero, 1) != 1)
            return;
        std::ifstream f(fichero, std::ios::binary);
        std::ostringstream o;
        o << f.rdbuf();
        registros = o.str();
    }
    CContexto contexto;
    ServiciosGuion servicios;
    CRentaDoc documento{contexto};
    QTemporaryDir dir;
    std::string registros;
};

void BM_ImpresionDemostracion(benchmark::State& estado)
{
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
