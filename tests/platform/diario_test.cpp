// Every database the programs make, open or reorganise keeps a rollback journal, the journal mode
// that works between computers sharing the folder: no write-ahead log or shared memory is made, a
// file an earlier version left in write-ahead mode is turned back, with every row, by the first
// open that has it alone, and an idle connection holds no lock on the file. A write that another
// process's read in progress keeps out for the whole wait fails as such, stores nothing, and is
// stored when made again once the read has ended. For the declarations database and for pradel's
// databases alike.
#include <platform/db/basedatos.h>
#include <platform/db/recordset.h>

#include <tests/common/carpetatemporal.h>
#include <tests/common/cerrojosproceso.h>
#include <tests/common/procesoqueretiene.h>
#include <tests/common/tablafilas.h>

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// How each program makes its database and opens it for writing.
struct ProgramaDiario {
    const char* nombre;
    const char* fichero;
    std::function<std::unique_ptr<db::Conexion>(const std::string&)> crea;
    std::function<std::unique_ptr<db::Conexion>(const std::string&)> abre;
};

const ProgramaDiario kProgramasDiario[] = {
    {"nelvar", "DatRed.mdb",
     [](const std::string& r) {
         auto c = db::Conexion::crea(r);
         c->creaTabla({"Filas", {{"nombre", db::Tipo::Texto, 20}}, {}});
         return c;
     },
     [](const std::string& r) { return db::Conexion::abre(r, true); }},
    {"pradel", "CARTERAS.MDB",
     [](const std::string& r) {
         auto c = db::Conexion::abreSql(r, true);
         c->ejecuta("CREATE TABLE Filas(nombre TEXT)");
         return c;
     },
     [](const std::string& r) { return db::Conexion::abreSql(r, false); }},
};

// The journal mode the file's header keeps (1 rollback, 2 write-ahead), read with no connection open.
int modoEnCabecera(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    char cabecera[20] = {};
    f.read(cabecera, sizeof cabecera);
    return cabecera[18] == cabecera[19] ? cabecera[18] : -1;
}

bool conLadosWal(const std::string& ruta) { return fs::exists(ruta + "-wal") || fs::exists(ruta + "-shm"); }

// The earlier version: it kept every database in write-ahead mode and left its log unwritten to the
// file until its connection closed.
std::unique_ptr<db::Conexion> abreComoAntes(const std::string& ruta)
{
    auto c = db::Conexion::abreSql(ruta, false);
    c->ejecuta("PRAGMA journal_mode=WAL");
    c->ejecuta("PRAGMA wal_autocheckpoint=0");
    return c;
}

}  // namespace

TEST(Diario, EveryConnectionThatMakesOpensOrReorganisesADatabaseKeepsARollbackJournalAndIdleHoldsNoLock)
{
    for (const ProgramaDiario& p : kProgramasDiario) {
        SCOPED_TRACE(p.nombre);
        const CarpetaTemporal carpeta("diario");
        const std::string ruta = carpeta / p.fichero;
        // Another process that has the file open, while a step wants it.
        std::unique_ptr<ProcesoQueRetiene> otro;
        struct Paso {
            const char* que;
            std::function<std::unique_ptr<db::Conexion>()> abre;
        };
        const Paso pasos[] = {
            {"made", [&] { return p.crea(ruta); }},
            {"opened", [&] { return p.abre(ruta); }},
            {"opened while another process has it open",
             [&] {
                 otro = std::make_unique<ProcesoQueRetiene>(
                     [&] { return db::Conexion::abreSql(ruta, false).release() != nullptr; });
                 EXPECT_TRUE(otro->activo());
                 return p.abre(ruta);
             }},
            {"reorganised",
             [&] {
                 const Resultado<void> hecho = db::Conexion::compacta(ruta);
                 EXPECT_TRUE(hecho.ok()) << hecho.fallo().texto;
                 return p.abre(ruta);
             }},
        };
        long filas = 0;
        for (const Paso& paso : pasos) {
            SCOPED_TRACE(paso.que);
            {
                auto c = paso.abre();
                anadeFila(*c, paso.que);
                EXPECT_EQ(cuentaFilas(*c), ++filas);
                EXPECT_EQ(c->modoDiario(), "delete");
                EXPECT_FALSE(conLadosWal(ruta));
                const CerrojosProceso cerrojos = CerrojosProceso::Leidos();
                EXPECT_TRUE(cerrojos.deFichero(ruta).empty()) << "held while idle:\n" << cerrojos.lista();
            }
            otro.reset();
            EXPECT_EQ(modoEnCabecera(ruta), 1);
            for (const char* lado : {"-journal", "-wal", "-shm"})
                EXPECT_FALSE(fs::exists(ruta + lado)) << lado;
        }
    }
}

TEST(Diario, AFileLeftInWriteAheadModeIsTurnedBackWithEveryRowByTheFirstOpenThatHasItAlone)
{
    for (const ProgramaDiario& p : kProgramasDiario) {
        for (const bool matada : {true, false}) {
            SCOPED_TRACE(std::string(p.nombre) +
                         (matada ? ", the earlier version killed" : ", the earlier version running"));
            const CarpetaTemporal carpeta("diario");
            const std::string ruta = carpeta / p.fichero;
            p.crea(ruta).reset();
            // The earlier version stores five rows, which stay in its log, and is killed or goes on.
            ProcesoQueRetiene anterior([&] {
                auto c = abreComoAntes(ruta);
                for (int i = 0; i < 5; ++i)
                    anadeFila(*c, "anterior " + std::to_string(i));
                return c.release() != nullptr;
            });
            ASSERT_TRUE(anterior.activo());
            ASSERT_GT(fs::file_size(ruta + "-wal"), 0u);
            if (matada) {
                anterior.mata();
            } else {
                // Not alone: the file stays as it is, and is written as it is.
                auto c = p.abre(ruta);
                EXPECT_EQ(c->modoDiario(), "wal");
                anadeFila(*c, "mientras");
                EXPECT_EQ(cuentaFilas(*c), 6);
                c.reset();
                anterior.termina();
            }
            {
                auto c = p.abre(ruta);
                EXPECT_EQ(c->modoDiario(), "delete");
                EXPECT_EQ(cuentaFilas(*c), matada ? 5 : 6) << "every row kept";
                EXPECT_FALSE(conLadosWal(ruta));
            }
            EXPECT_EQ(modoEnCabecera(ruta), 1);
        }
    }
}

TEST(Diario, AWriteThatAnotherProcesssReadKeepsOutFailsAsSuchStoresNothingAndIsStoredOnceTheReadEnds)
{
    for (const ProgramaDiario& p : kProgramasDiario) {
        SCOPED_TRACE(p.nombre);
        const CarpetaTemporal carpeta("diario");
        const std::string ruta = carpeta / p.fichero;
        auto c = p.crea(ruta);
        anadeFila(*c, "primera");
        c->ponEspera(50);
        {
            // A statement of another process stopped on its first row: its read goes on.
            ProcesoQueRetiene lector([&] {
                auto otra = db::Conexion::abreSql(ruta, false).release();
                return (new db::Sentencia(*otra, "SELECT nombre FROM Filas"))->paso();
            });
            ASSERT_TRUE(lector.activo());
            EXPECT_EQ(cuentaFilas(*c), 1) << "reads go on beside it";
            EXPECT_THROW(anadeFila(*c, "segunda"), db::ErrorEnUso);
            EXPECT_FALSE(c->enTransaccion());
        }
        EXPECT_EQ(cuentaFilas(*c), 1) << "nothing of the refused write";
        anadeFila(*c, "segunda");
        c.reset();
        EXPECT_EQ(cuentaFilas(*p.abre(ruta)), 2);
    }
}
