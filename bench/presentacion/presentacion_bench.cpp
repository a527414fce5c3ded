// The demonstration income-tax declaration written to its submission file: every page of the form
// loaded from the reference database, bound, tested for data and formatted, the file renamed into
// place. Target: under 5 ms.
#include <output/cficherointernet100.h>
#include <tools/liquida/descripcionbloque.h>

#include <core/cbasedatos.h>
#include <core/ccontexto.h>
#include <core/crentadoc.h>
#include <platform/ui/serviciosguion.h>

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

struct Entorno {
    Entorno()
    {
        static int argc = 1;
        static char nombre[] = "presentacion_bench";
        static char* argv[] = {nombre, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QApplication::instance())
            new QApplication(argc, argv);
        const std::string datos = std::string(NV_BINARY_DIR) + "/data/";
        contexto.baseDatosLocal().Abre(datos + "DatLocal.mdb", 0, 1, "", "");
        contexto.DirBase = datos;
        std::ifstream demo(std::string(NV_SOURCE_DIR) + "/data/demo/declaracion-demo.txt");
        std::string error;
        cargada = DescripcionBloque::lee(demo, documento.bloque(), error);
        documento.PonMoneda('P');
        documento.DeterminaSujetos();
        documento.Calcula(1);
    }
    CContexto contexto;
    ServiciosGuion servicios;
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
