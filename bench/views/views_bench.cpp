// Opening a form page of 150 controls (page row, image, ControlX rows, values) and drawing it at
// zoom 1.0 (well under 100 ms); one commit of the live editor with recalculation and redraw (under
// 16 ms, a frame).
#include <tools/mkdatlocal/fuentesdatos.h>
#include <tools/mkpaginas/disenopagina.h>
#include <views/crentavista.h>
#include <views/pagecontrollist.h>

#include <controls/ceditex.h>

#include <core/cbasedatos.h>
#include <core/ccontexto.h>
#include <core/cmensajedlg.h>
#include <core/crentadoc.h>
#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/serviciosguion.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kPagina = 950;
constexpr int kControles = 150;

struct Valores {
    double importes[kControles] = {};
};

class Lista : public PageControlList {
public:
    explicit Lista(Valores* v) : m_v(v) {}
    void BindControls(int) override
    {
        for (int i = 0; i < GetSize(); ++i)
            GetAt(i)->valor = &m_v->importes[i];
    }

private:
    Valores* m_v;
};

class Vista : public CRentaVista {
public:
    explicit Vista(Valores* v) { PonListaControles(std::make_unique<Lista>(v)); }
    int DameNumeroPagina() override { return kPagina; }
};

// A page that recalculates the whole declaration and redraws its values after every accepted
// cell, as the income-tax pages do.
class VistaRecalcula : public Vista {
public:
    using Vista::Vista;
    int OnCellChanged(int) override
    {
        if (auto* renta = dynamic_cast<CRentaDoc*>(Documento()))
            renta->Calcula(1);
        ActualizaVistas(HINT_VALORES);
        return 1;
    }
};

// A page of 150 amount cells in three columns, with its image and a DatLocal.mdb of its own.
const fs::path& preparaPagina()
{
    static const fs::path carpeta = [] {
        const fs::path d = fs::temp_directory_path() / ("nv-bench-paginas-" + std::to_string(::getpid()));
        fs::create_directories(d);
        diseno::Pagina p;
        p.numero = kPagina;
        p.tipoDec = 2;
        p.imagen = "Bx950__x.wmf";
        p.titulo['e'] = "Página de 150 casillas";
        for (int i = 0; i < kControles; ++i) {
            diseno::Campo c;
            c.identifica = "C" + std::to_string(i);
            c.validacion = "F12.2";
            c.x1 = 30 + (i % 3) * 320;
            c.y1 = 40 + (i / 3) * 26;
            c.x2 = c.x1 + 300;
            c.y2 = c.y1 + 22;
            c.descripcion['e'] = "Casilla " + std::to_string(i);
            p.campos.push_back(c);
            p.dibujo.push_back({"texto", {static_cast<int>(c.x1), static_cast<int>(c.y1) - 2}, "i", '*', c.identifica});
        }
        p.alto = 40 + (kControles / 3 + 1) * 26;
        diseno::escribe(p, (d / "filas").string(), d.string());
        auto tablas = fuentes::leeTablas(std::string(NV_SOURCE_DIR) + "/data/datlocal");
        fuentes::anadeFilas(tablas, (d / "filas").string());
        fuentes::construye(tablas, (d / "DatLocal.mdb").string());
        return d;
    }();
    return carpeta;
}

// Qt's application object, started before the windows context and its services.
struct QtSinPantalla {
    QtSinPantalla()
    {
        static int argc = 1;
        static char nombre[] = "views_bench";
        static char* argv[] = {nombre, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }
};

struct Entorno {
    Entorno()
    {
        const fs::path& d = preparaPagina();
        contexto.baseDatosLocal().Abre((d / "DatLocal.mdb").string(), 0, 1, "", "");
        contexto.DirBase = d.string() + "/";
        servicios.m_anchoPantalla = 1024;
        for (int i = 0; i < kControles; ++i)
            valores.importes[i] = 1234.56 * (i + 1);
    }
    QtSinPantalla qt;
    CContextoVentanas ventanas;
    CContexto contexto;
    ServiciosGuion servicios{ventanas};
    Valores valores;
    CRentaDoc documento{contexto};
};

void BM_AbrePagina150(benchmark::State& state)
{
    Entorno e;
    for (auto _ : state) {
        Vista v(&e.valores);
        v.PonDocumento(&e.documento);
        if (!v.Create())
            state.SkipWithError("the page did not open");
        benchmark::DoNotOptimize(v.DameNumControles());
    }
}
BENCHMARK(BM_AbrePagina150)->Unit(benchmark::kMillisecond);

void BM_AbreYDibujaPagina150(benchmark::State& state)
{
    Entorno e;
    for (auto _ : state) {
        Vista v(&e.valores);
        v.PonDocumento(&e.documento);
        if (!v.Create())
            state.SkipWithError("the page did not open");
        QImage imagen(v.tamanoVista(), QImage::Format_RGB32);
        imagen.fill(Qt::white);
        QPainter p(&imagen);
        CDC dc(p);
        v.OnPrepareDC(&dc);
        v.OnDraw(&dc);
        benchmark::DoNotOptimize(imagen.constBits());
    }
}
BENCHMARK(BM_AbreYDibujaPagina150)->Unit(benchmark::kMillisecond);

// One commit of the live editor on the 150-cell page: the typed amount stored, the page's check
// with the full calculation, the editor moved to the next cell, and the page redrawn.
void BM_ConfirmaRecalculaYRedibuja150(benchmark::State& state)
{
    Entorno e;
    VistaRecalcula v(&e.valores);
    v.PonDocumento(&e.documento);
    v.resize(1024, 768);
    if (!v.Create()) {
        state.SkipWithError("the page did not open");
        return;
    }
    v.ActivaCampo(0);
    QImage imagen(v.size(), QImage::Format_RGB32);
    int n = 0;
    for (auto _ : state) {
        CEditEx* editor = v.editor();
        editor->PonTexto(std::to_string(++n % 1000) + ",25");
        editor->SetModify(1);
        v.CampoSiguiente(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        v.render(&imagen);
        benchmark::DoNotOptimize(imagen.constBits());
    }
    if (e.valores.importes[0] == 1234.56)
        state.SkipWithError("the commit stored nothing");
}
BENCHMARK(BM_ConfirmaRecalculaYRedibuja150)->Unit(benchmark::kMillisecond);

}  // namespace
