// The gains run of one holder with 1,000 operations over 50 securities.
#include <portfolio/ccalculoganancias.h>
#include <portfolio/cdoc.h>
#include <portfolio/cservicioscartera.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using namespace pradel;

struct CSinInterfaz : CServiciosCartera {
    int Muestra(const std::string&, int, const std::string&) override { return 1; }
    void InformaErrorDao(const std::string&) override {}
    void MensajeSimple(const std::string&, int) override {}
};

// Per security: 12 purchases, 4 sales, 2 rights sales, 1 free-title event, 1 holding amount.
std::vector<COperacion> Operaciones(const std::string& descripcion, int32_t& localizador)
{
    std::vector<COperacion> ops;
    char fecha[16];
    for (int i = 0; i < 20; ++i) {
        COperacion op;
        op.Descripcion = descripcion;
        op.LOCALIZADOR = ++localizador;
        std::snprintf(fecha, sizeof fecha, "%02d/%02d/%04d", 1 + i % 28, 1 + i % 12, i < 12 ? 1998 + i / 6 : 2000);
        op.Fecha = fecha;
        static const char* kCodigos[8] = {"TR", "TR", "VD", "TR", "AL", "TR", "VD", "DA"};
        op.Operacion = i < 12 ? "AD" : kCodigos[i - 12];
        op.ntitulos1 = op.Operacion == "DA" ? 0 : (i < 12 ? 100 : 40);
        op.importe = op.Operacion == "AL" ? 0 : 1000 + 37.0 * i;
        op.ntitulos2 = op.ntitulos1;
        op.valor = op.importe;
        ops.push_back(op);
    }
    return ops;
}

void BM_CalculaGananciasEnMemoria(benchmark::State& state)
{
    int32_t localizador = 0;
    std::vector<std::vector<COperacion>> valores;
    for (int v = 0; v < 50; ++v)
        valores.push_back(Operaciones("VALOR" + std::to_string(v), localizador));
    for (auto _ : state) {
        bool inconsistente = false;
        for (const auto& original : valores) {
            std::vector<COperacion> ops = original;
            CCalculoGanancias calculo(ops.front().Descripcion, nullptr, inconsistente);
            calculo.Calcula(ops);
            benchmark::DoNotOptimize(calculo.listaCorta.data());
        }
    }
}
BENCHMARK(BM_CalculaGananciasEnMemoria)->Unit(benchmark::kMillisecond);

void BM_CalculaGananciasConBaseDeDatos(benchmark::State& state)
{
    std::string plantilla = (std::filesystem::temp_directory_path() / "pradel-bench-XXXXXX").string();
    std::string carpeta = std::string(::mkdtemp(plantilla.data())) + "/";
    std::filesystem::copy_file(std::string(PRADEL_DATOS) + "VPRADEL.MDB", carpeta + "VPRADEL.MDB");
    CConfiguracion config;
    config.dirBDRed = config.dirBDLocal = config.dirBase = carpeta;
    config.nombreEquipo = "BANCO";
    CSinInterfaz servicios;
    {
        CDoc doc(config, servicios);
        if (!doc.OnNewDocument()) {
            state.SkipWithError("no database");
            std::filesystem::remove_all(carpeta);
            return;
        }
        CCartera c;
        c.Nombre = "ANA";
        doc.GuardaTitular(c, true);
        doc.CargaTitulares(true);
        doc.SeleccionaTitular("ANA", true);
        int32_t localizador = 0;
        db::Transaccion t(*doc.BaseCarteras());
        db::Sentencia s(*doc.BaseCarteras(),
                        "INSERT INTO \"Operaciones\" (\"IdTitular\", \"Descripcion\", \"Operacion\", "
                        "\"Fecha\", \"ntitulos1\", \"importe\") VALUES (?, ?, ?, ?, ?, ?)");
        for (int v = 0; v < 50; ++v) {
            for (const COperacion& op : Operaciones("VALOR" + std::to_string(v), localizador)) {
                s.reinicia();
                s.liga(1, std::int64_t{c.IdTitular});
                CRecordset::LigaTexto(s, 2, op.Descripcion);
                CRecordset::LigaTexto(s, 3, op.Operacion);
                CFecha f{std::stoi(op.Fecha.substr(6)), std::stoi(op.Fecha.substr(3, 2)),
                         std::stoi(op.Fecha.substr(0, 2))};
                CRecordset::Liga(s, 4, CVariante::Fecha(f), TipoColumna::Fecha);
                s.liga(5, static_cast<int64_t>(op.ntitulos1));
                s.liga(6, op.importe);
                s.ejecuta();
            }
        }
        t.confirma();
        for (auto _ : state)
            benchmark::DoNotOptimize(doc.CalculaGanancias());
    }
    std::filesystem::remove_all(carpeta);
}
BENCHMARK(BM_CalculaGananciasConBaseDeDatos)->Unit(benchmark::kMillisecond);

}  // namespace
