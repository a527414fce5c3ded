// While the engine holds its lock on a database (a read or write in progress), nothing else of the
// process opens the file beside the engine: closing such a descriptor would drop the engine's lock
// on it, and another process would then write into a file this one is reading or writing. An idle
// connection holds no lock at all.
#include <platform/db/basedatos.h>
#include <platform/db/bloqueofila.h>

#include <tests/common/bloqueomotor.h>

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

TEST(BloqueoMotor, EveryLookAtTheFileAndEveryOtherOpenLeavesTheEngineItsLock)
{
    std::string plantilla = (fs::temp_directory_path() / "motor-XXXXXX").string();
    ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
    const std::string ruta = plantilla + "/Datos.mdb";
    {
        auto c = db::Conexion::crea(ruta);
        c->creaTabla({"Filas", {{"nombre", db::Tipo::Texto, 20}}, {}});
        c->ejecuta("INSERT INTO Filas VALUES('una')");
    }
    {
        auto conexion = db::Conexion::abre(ruta, true);
        ASSERT_TRUE(BloqueosMotor::DelProceso().abiertaSinBloqueo(ruta)) << "idle, nothing is held";
        // A read in progress: its statement stopped on the first row.
        db::Sentencia lectura(*conexion, "SELECT nombre FROM Filas");
        ASSERT_TRUE(lectura.paso());
        ASSERT_TRUE(BloqueosMotor::DelProceso().bloquea(ruta)) << "the engine's lock, seen from outside";

        struct Caso {
            const char* que;
            std::function<void()> hace;
        };
        const Caso casos[] = {
            {"diagnosis for reading",
             [&] { EXPECT_EQ(db::diagnosticaFichero(ruta, false), db::EstadoFichero::Correcto); }},
            {"diagnosis for writing",
             [&] { EXPECT_EQ(db::diagnosticaFichero(ruta, true), db::EstadoFichero::Correcto); }},
            {"what may not be written", [&] { EXPECT_EQ(db::ficheroSinEscritura(ruta), ""); }},
            {"another read-only connection", [&] { db::Conexion::abre(ruta, false).reset(); }},
            {"another read-write connection", [&] { db::Conexion::abre(ruta, true).reset(); }},
            {"a plain SQL connection", [&] { db::Conexion::abreSql(ruta, false).reset(); }},
            {"a row lock", [&] { db::BloqueoFila::toma(ruta, "Filas", 1).reset(); }},
            {"a look at a row lock", [&] { db::BloqueoFila::ocupada(ruta, "Filas", 1); }},
            {"a refused compaction", [&] { EXPECT_FALSE(db::Conexion::compacta(ruta).ok()); }},
            {"a look for an abandoned compaction", [&] { db::Conexion::borraCompactacionAbandonada(ruta); }},
        };
        for (const Caso& c : casos) {
            c.hace();
            const BloqueosMotor b = BloqueosMotor::DelProceso();
            EXPECT_TRUE(b.bloquea(ruta)) << c.que;
            EXPECT_TRUE(b.sinBloqueo.empty()) << c.que;
        }
    }
    // Closed: nothing is held, and the look sees no database open.
    EXPECT_TRUE(BloqueosMotor::DelProceso().conBloqueo.empty());
    fs::remove_all(plantilla);
}
