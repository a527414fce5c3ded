// Message lookup and declaration seek: both run on every page change and every open. Guardar:
// a declaration's whole row written and made durable, as every save does; its folder is made in
// TMPDIR, which must lie on a disk (not in memory) for the syncs to count.
#include <core/cbasedatos.h>
#include <core/ccontexto.h>
#include <core/cmensajedlg.h>
#include <core/ctabla.h>
#include <core/esquemadatred.h>

#include <platform/base/campos.h>
#include <platform/db/recordset.h>

#include <benchmark/benchmark.h>
#include <calc/bloquedatos100.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct Entorno {
    fs::path dir = fs::temp_directory_path() / ("nv-bench-" + std::to_string(::getpid()));
    CContexto contexto;
    CBaseDatos& red = contexto.baseDatosRed();

    Entorno()
    {
        fs::create_directories(dir);
        if (!CreaBaseDatosRed((dir / "DatRed.mdb").string()))
            std::abort();
        red.Abre((dir / "DatRed.mdb").string(), 1, 3, "", "");
        std::vector<unsigned char> bloque(BloqueDatos100::kTamanio, 0);
        for (int i = 0; i < 50; ++i) {
            CTabla t(&red, "DatosDec");
            t.Nuevo();
            const std::string clave = campos::ajusta("Declaracion " + std::to_string(i), 50);
            std::int16_t tipo = 2;
            t.GrabaCampo("clave", clave.c_str(), FORMATO_TEXTO, 51);
            t.GrabaCampo("tipodec", &tipo, FORMATO_ENTERO, 2);
            t.GrabaCampo("datos", bloque.data(), FORMATO_BINARIO, BloqueDatos100::kTamanio);
            t.Actualiza();
        }
        auto local = db::Conexion::crea((dir / "DatLocal.mdb").string());
        local->creaTabla({"ERRORESE",
                          {{"Coderror", db::Tipo::Texto, 7},
                           {"TituError", db::Tipo::Texto, 50},
                           {"TextError", db::Tipo::Texto, 255},
                           {"numbotones", db::Tipo::Entero, 2},
                           {"TextBotone", db::Tipo::Texto, 255}},
                          {{"CLAVE", {"Coderror"}, true}}});
        db::Recordset rs(*local, "ERRORESE", false);
        for (int i = 0; i < 300; ++i) {
            rs.nuevo();
            rs.pon("Coderror", std::string("100R") + std::to_string(100 + i));
            rs.pon("TituError", std::string("Error"));
            rs.pon("TextError", std::string("Texto del mensaje %s de prueba."));
            rs.pon("numbotones", std::int64_t{2});
            rs.pon("TextBotone", std::string("ACEPTAR@CANCELAR"));
            rs.actualiza();
        }
        local.reset();
        contexto.baseDatosLocal().Abre((dir / "DatLocal.mdb").string(), 0, 1, "", "");
    }
    ~Entorno()
    {
        contexto.baseDatosLocal().Cierra();
        red.Cierra();
        fs::remove_all(dir);
    }
};

Entorno& entorno()
{
    static Entorno e;
    return e;
}

void BM_MessageLookup(benchmark::State& state)
{
    CMensajeDlg& mensajes = entorno().contexto.mensajes();
    for (auto _ : state)
        benchmark::DoNotOptimize(mensajes.Resuelve("100R250", ICONO_AVISO, "extra"));
}
BENCHMARK(BM_MessageLookup)->Unit(benchmark::kMicrosecond);

void BM_DatosDecSeek(benchmark::State& state)
{
    Entorno& e = entorno();
    const std::string clave = campos::ajusta("Declaracion 37", 50);
    std::vector<unsigned char> bloque(BloqueDatos100::kTamanio);
    for (auto _ : state) {
        CTabla t(&e.red, "DatosDec");
        benchmark::DoNotOptimize(t.Busca(clave, 0, "CLAVE"));
        t.LeeCampo("datos", bloque.data(), FORMATO_BINARIO, BloqueDatos100::kTamanio);
    }
}
BENCHMARK(BM_DatosDecSeek)->Unit(benchmark::kMicrosecond);

// The row held in edit, as an open declaration holds it; each save writes its kind and its whole
// block (one byte changed each time), commits with every sync the database asks for, and takes the
// row again, as the document's save does.
void BM_Guardar(benchmark::State& state)
{
    Entorno& e = entorno();
    CTabla t(&e.red, "DatosDec");
    if (!t.Busca(campos::ajusta("Declaracion 12", 50), 0, "CLAVE") || !t.Edita()) {
        state.SkipWithError("the row cannot be held");
        return;
    }
    std::vector<unsigned char> bloque(BloqueDatos100::kTamanio, 0);
    const std::int16_t tipo = 2;
    for (auto _ : state) {
        ++bloque[100];
        const bool hecho = t.GrabaCampo("tipodec", &tipo, FORMATO_ENTERO, 2) &&
                           t.GrabaCampo("datos", bloque.data(), FORMATO_BINARIO, BloqueDatos100::kTamanio) &&
                           t.Actualiza() && t.Edita();
        if (!hecho) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    t.CancelaEdicion();
}
BENCHMARK(BM_Guardar)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
