// nelvar's start, as main runs it, up to the declarations index: the first start on a new profile
// (the reference database and the page images put in place in the data folder) and a later one on
// the same folders. Wall time: the first start waits on the disk.
#include <app/instalacion.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cgestordeclaraciones.h>
#include <shell/crentaapp.h>

#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/cframewnd.h>
#include <platform/ui/serviciosguion.h>

#include <QApplication>

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

void arrancaQt()
{
    static int argc = 1;
    static char nombre[] = "arranque_bench";
    static char* argv[] = {nombre, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

// A profile of its own: settings without the introduction, data in a folder of its own.
class Perfil {
public:
    Perfil()
    {
        std::string plantilla = (fs::temp_directory_path() / "nv-arranque-XXXXXX").string();
        m_raiz = ::mkdtemp(plantilla.data());
        fs::create_directories(m_raiz / "cfg");
        std::ofstream(m_raiz / "cfg" / "NELVARW.INI") << "[Inicio]\r\nIntroduccion=FALSE\r\n";
        ::setenv("XDG_CONFIG_HOME", (m_raiz / "cfg").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_raiz / "share").c_str(), 1);
    }
    ~Perfil()
    {
        std::error_code ec;
        fs::remove_all(m_raiz, ec);
    }
    // As a new profile: no data folder yet.
    void vaciaDatos() const
    {
        std::error_code ec;
        fs::remove_all(m_raiz / "share", ec);
    }

private:
    fs::path m_raiz;
};

// Starts the program until its index comes up, which is cancelled, and ends it.
bool arrancaHastaIndice()
{
    CContextoVentanas ventanas;
    ServiciosGuion servicios{ventanas};
    CRentaApp app;
    CGestorDeclaraciones& gestor = InstalaNelvar(app);
    app.PonNombreInstancia("nelvar-bench-" + std::to_string(::getpid()));
    bool indice = false;
    gestor.m_ejecutaIndice = [&indice](CDlgIndiceDeclaraciones&) {
        indice = true;
        return 2;
    };
    app.InitInstance();
    if (app.m_pMainWnd)
        app.m_pMainWnd->close();
    app.DestruyeVentanaPrincipal();
    app.ExitInstance();
    return indice;
}

void BM_ArranqueHastaIndice(benchmark::State& state)
{
    arrancaQt();
    const bool primero = state.range(0) == 1;
    Perfil perfil;
    if (!primero && !arrancaHastaIndice())
        state.SkipWithError("the program did not reach its index");
    for (auto _ : state) {
        if (primero) {
            state.PauseTiming();
            perfil.vaciaDatos();
            state.ResumeTiming();
        }
        if (!arrancaHastaIndice())
            state.SkipWithError("the program did not reach its index");
    }
}
BENCHMARK(BM_ArranqueHastaIndice)->ArgName("primero")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
