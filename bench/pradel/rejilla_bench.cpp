// Opening the operations grid of a holder with 1,000 and 10,000 operations of 500 securities:
// choosing the holder in the tree takes it, loads its rows, runs its gains and redraws the rows.
// pradel runs as main starts it, over a private settings and data folder.
#include <bench/portfolio/carterabanco.h>

#include <app/pradel/instalapradel.h>
#include <portfolio/ui/ccarteraapp.h>
#include <portfolio/ui/ccarteravw.h>
#include <portfolio/ui/cleftview.h>
#include <portfolio/ui/cmainframe.h>
#include <portfolio/ui/comandospradel.h>
#include <portfolio/ui/cvsflexgrid.h>

#include <portfolio/cesquema.h>

#include <platform/ui/ctreectrl.h>
#include <platform/ui/serviciosguion.h>

#include <QApplication>

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace pradel;

void AseguraQt()
{
    static int argc = 1;
    static char nombre[] = "pradel_bench";
    static char* argv[] = {nombre, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

// pradel over a fresh folder with holder "ANA" holding `operaciones` operations.
class ProgramaBanco {
public:
    explicit ProgramaBanco(int operaciones)
    {
        std::string plantilla = (std::filesystem::temp_directory_path() / "pradel-rejilla-XXXXXX").string();
        m_carpeta = ::mkdtemp(plantilla.data());
        setenv("XDG_CONFIG_HOME", (m_carpeta + "/cfg").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_carpeta + "/share").c_str(), 1);
        m_app.PonNombreInstancia("pradel-bench-" + std::to_string(::getpid()) + "-" + std::to_string(operaciones));
        m_app.PonServicios(&m_silencio);
        InstalaPradel(m_app);
        if (!m_app.InitInstance())
            return;
        {
            auto bd = CEsquema::Abre(m_app.DameDirBDRed() + "CARTERAS.MDB", false);
            bd->ejecuta("INSERT INTO \"Titulares\" (\"Nombre\", \"Bloqueado\", \"Por\") VALUES ('ANA', 0, '')");
            banco::CCarteraBanco::Inserta(*bd, static_cast<int32_t>(bd->ultimaFila()), operaciones, 500);
        }
        m_app.marco()->EjecutaComando(ID_ACTUALIZAR_TITULARES);
        m_listo = m_app.marco()->vistaTitulares()->BuscaTitular("ANA") != nullptr;
    }
    ~ProgramaBanco()
    {
        if (m_app.marco()) {
            m_app.DestruyeVentanaPrincipal();
            m_app.CloseAllDocuments();
            m_app.ExitInstance();
        }
        std::filesystem::remove_all(m_carpeta);
    }

    bool Listo() const { return m_listo; }
    CTreeCtrl& Arbol() { return m_app.marco()->vistaTitulares()->GetTreeCtrl(); }
    bool AbreTitular() { return Arbol().SelectItem(m_app.marco()->vistaTitulares()->BuscaTitular("ANA")); }
    void SueltaTitular() { Arbol().SelectItem(Arbol().GetRootItem()); }
    int Filas() { return m_app.marco()->vistaOperaciones()->grid()->GetRows(); }

private:
    std::string m_carpeta;
    ServiciosGuion m_guion;
    banco::CSinInterfaz m_silencio;
    CCarteraApp m_app;
    bool m_listo = false;
};

void BM_AbreRejillaDeOperaciones(benchmark::State& state)
{
    AseguraQt();
    const int operaciones = static_cast<int>(state.range(0));
    ProgramaBanco programa(operaciones);
    if (!programa.Listo()) {
        state.SkipWithError("pradel did not start");
        return;
    }
    // The first opening writes every computed value; the timed ones find them written.
    programa.AbreTitular();
    for (auto _ : state) {
        state.PauseTiming();
        programa.SueltaTitular();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        programa.AbreTitular();
    }
    if (programa.Filas() < operaciones + 1)
        state.SkipWithError("the grid does not hold every operation");
}
BENCHMARK(BM_AbreRejillaDeOperaciones)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
