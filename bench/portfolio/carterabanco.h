/*
 * Builds the data that the portfolio benchmarks run on. Operaciones makes a repeatable sequence
 * for one security, and Inserta stores such sequences for several securities under one holder.
 * CCarteraBanco copies the databases to a temporary folder, opens a document on them, creates the
 * holder and calls Inserta; Abierta tells whether all that was reached. Inserta is static, so it
 * also serves a caller with its own connection and holder.
 */
#pragma once

// A holder with many consistent operations in a private folder, for the benchmarks.
#include <portfolio/cdoc.h>
#include <portfolio/cservicioscartera.h>

#include <platform/db/basedatos.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace banco {

using namespace pradel;

// Muestra returns 1 at once and the other two drop what they get, so no message holds up a run.
struct CSinInterfaz : CServiciosCartera {
    int Muestra(const std::string&, int, const std::string&) override { return 1; }
    void InformaErrorDao(const std::exception&) override {}
    void MensajeSimple(const std::string&, int) override {}
};

// `n` operations of one security, every 14 days from 4 January 1993, in a cycle of ten that
// buys, sells rights, sells everything, receives free titles and a holding amount, and sells
// everything again; the run finds them consistent.
inline std::vector<COperacion> Operaciones(const std::string& descripcion, int n, int32_t& localizador)
{
    using namespace std::chrono;
    // The three tables share one index and must change together. Purchases of 100 + 100 + 100 give
    // the 300 that the first TR sells; then 100 + 10 + 50 give the 160 that the second TR sells,
    // so each full cycle ends at 0.
    static const char* kCodigos[10] = {"AD", "AD", "VD", "AD", "TR", "AD", "AL", "AD", "DA", "TR"};
    static const double kTitulos[10] = {100, 100, 200, 100, 300, 100, 10, 50, 0, 160};
    static const double kImportes[10] = {1000, 1100, 50, 1300, 4000, 900, 0, 700, 30, 2500};
    std::vector<COperacion> ops;
    const sys_days inicio = year{1993} / January / 4;
    for (int i = 0; i < n; ++i) {
        COperacion op;
        op.Descripcion = descripcion;
        op.LOCALIZADOR = ++localizador;
        const year_month_day d{inicio + days{14 * i}};
        char fecha[16];
        // Inserta cuts this text at fixed positions, so day and month need two digits: i = 2 gives
        // 01/02/1993.
        std::snprintf(fecha, sizeof fecha, "%02u/%02u/%04d", static_cast<unsigned>(d.day()),
                      static_cast<unsigned>(d.month()), static_cast<int>(d.year()));
        op.Fecha = fecha;
        op.Operacion = kCodigos[i % 10];
        op.ntitulos1 = kTitulos[i % 10];
        op.importe = kImportes[i % 10] + i;
        // Adding i above makes amounts differ between cycles, but AL must stay at 0: at i = 16 it
        // would otherwise be 16.
        if (op.Operacion == "AL")
            op.importe = 0;
        op.ntitulos2 = op.ntitulos1;
        op.valor = op.importe;
        ops.push_back(op);
    }
    return ops;
}

// The document over fresh databases with holder "ANA" current and `operaciones` operations
// spread evenly over `valores` securities.
class CCarteraBanco {
public:
    CCarteraBanco(int operaciones, int valores)
    {
        // mkdtemp overwrites the X's in place, so the template must be a writable string.
        std::string plantilla = (std::filesystem::temp_directory_path() / "pradel-bench-XXXXXX").string();
        m_carpeta = std::string(::mkdtemp(plantilla.data())) + "/";
        std::filesystem::copy_file(std::string(PRADEL_DATOS) + "VPRADEL.MDB", m_carpeta + "VPRADEL.MDB");
        std::filesystem::copy_file(std::string(PRADEL_DATOS) + "CARTERAS.MDB", m_carpeta + "CARTERAS.MDB");
        for (const auto& e : std::filesystem::directory_iterator(PRADEL_DATOS))
            if (e.path().extension() == ".TAB")
                std::filesystem::copy_file(e.path(), m_carpeta + e.path().filename().string());
        CConfiguracion config;
        config.dirBDRed = config.dirBDLocal = config.dirBase = m_carpeta;
        config.nombreEquipo = "BANCO";
        m_doc = std::make_unique<CDoc>(config, m_servicios);
        if (!m_doc->OnNewDocument())
            return;
        CCartera c;
        c.Nombre = "ANA";
        m_doc->GuardaTitular(c, true);
        m_doc->CargaTitulares(true);
        m_doc->SeleccionaTitular("ANA", true);
        Inserta(*m_doc->BaseCarteras(), c.IdTitular, operaciones, valores);
        m_abierta = true;
    }
    ~CCarteraBanco()
    {
        // The document goes first, because it works on the databases in the folder removed next.
        m_doc.reset();
        std::filesystem::remove_all(m_carpeta);
    }

    static void Inserta(db::Conexion& bd, int32_t titular, int operaciones, int valores)
    {
        int32_t localizador = 0;
        // One transaction for all the rows, so that they are committed once and not one by one.
        db::Transaccion t(bd);
        db::Sentencia s(bd,
                        "INSERT INTO \"Operaciones\" (\"IdTitular\", \"Descripcion\", \"Operacion\", "
                        "\"Fecha\", \"ntitulos1\", \"importe\") VALUES (?, ?, ?, ?, ?, ?)");
        for (int v = 0; v < valores; ++v) {
            char nombre[16];
            std::snprintf(nombre, sizeof nombre, "VALOR%03d", v);
            // The first securities take the remainder: 10 operations over 3 give 4, 3 and 3.
            // valores must not be 0.
            const int n = operaciones / valores + (v < operaciones % valores ? 1 : 0);
            for (const COperacion& op : Operaciones(nombre, n, localizador)) {
                s.reinicia();
                s.liga(1, std::int64_t{titular});
                CRecordset::LigaTexto(s, 2, op.Descripcion);
                CRecordset::LigaTexto(s, 3, op.Operacion);
                CFecha f{std::stoi(op.Fecha.substr(6)), std::stoi(op.Fecha.substr(3, 2)),
                         std::stoi(op.Fecha.substr(0, 2))};
                CRecordset::Liga(s, 4, CVariante::Fecha(f), TipoColumna::Fecha);
                // The cast loses nothing while kTitulos holds whole numbers.
                s.liga(5, static_cast<int64_t>(op.ntitulos1));
                s.liga(6, op.importe);
                s.ejecuta();
            }
        }
        t.confirma();
    }

    bool Abierta() const { return m_abierta; }
    CDoc& Documento() { return *m_doc; }
    const std::string& Carpeta() const { return m_carpeta; }

private:
    std::string m_carpeta;
    CSinInterfaz m_servicios;
    std::unique_ptr<CDoc> m_doc;
    bool m_abierta = false;
};

}  // namespace banco
