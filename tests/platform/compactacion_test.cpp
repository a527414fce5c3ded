// Compaction replaces the database file only when nobody else uses it, and a connection never
// commits into a file that was replaced behind its back.
#include <platform/db/basedatos.h>
#include <platform/db/bloqueofila.h>
#include <platform/db/recordset.h>

#include <tests/common/procesoqueretiene.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

class Compactacion : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string plantilla = (fs::temp_directory_path() / "cmp-XXXXXX").string();
        ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
        m_carpeta = plantilla;
        auto c = db::Conexion::crea(ruta());
        c->creaTabla({"Filas", {{"nombre", db::Tipo::Texto, 20}, {"num", db::Tipo::Largo, 4}}, {}});
        for (int i = 1; i <= 3; ++i)
            inserta(*c, "fila" + std::to_string(i), i);
    }
    void TearDown() override { fs::remove_all(m_carpeta); }

    std::string ruta() const { return m_carpeta + "/Datos.mdb"; }

    static void inserta(db::Conexion& c, const std::string& nombre, int num)
    {
        db::Recordset rs(c, "Filas", false);
        rs.nuevo();
        rs.pon("nombre", nombre);
        rs.pon("num", std::int64_t{num});
        rs.actualiza();
    }

    // The rows a new reader of the file sees.
    long filas() const
    {
        auto c = db::Conexion::abre(ruta(), false);
        return db::Recordset(*c, "Filas", false).cuenta();
    }

    ino_t nodo() const
    {
        struct stat st {};
        ::stat(ruta().c_str(), &st);
        return st.st_ino;
    }

    std::string m_carpeta;
};

TEST_F(Compactacion, IsRefusedWhileAnotherProcessHasTheFileOrARowAndTheOriginalStays)
{
    struct Caso {
        const char* que;
        std::function<bool(const std::string&)> toma;
    };
    const Caso casos[] = {
        {"a read-write connection",
         [](const std::string& r) { return db::Conexion::abre(r, true).release() != nullptr; }},
        {"a read-only connection",
         [](const std::string& r) { return db::Conexion::abre(r, false).release() != nullptr; }},
        {"a row lock", [](const std::string& r) { return db::BloqueoFila::toma(r, "Filas", 2).release() != nullptr; }},
    };
    for (const Caso& c : casos) {
        const ino_t antes = nodo();
        {
            ProcesoQueRetiene otro([&] { return c.toma(ruta()); });
            ASSERT_TRUE(otro.activo()) << c.que;

            const Resultado<void> r = db::Conexion::compacta(ruta());

            ASSERT_FALSE(r.ok()) << c.que;
            EXPECT_NE(r.fallo().texto.find("otro programa"), std::string::npos) << r.fallo().texto;
            EXPECT_EQ(nodo(), antes) << c.que;
            EXPECT_FALSE(fs::exists(m_carpeta + "/Datos.TMP")) << c.que;
        }
        // The holder ended: the same compaction goes through.
        EXPECT_TRUE(db::Conexion::compacta(ruta()).ok()) << c.que;
        EXPECT_NE(nodo(), antes) << c.que;
        EXPECT_EQ(filas(), 3) << c.que;
    }
}

TEST_F(Compactacion, AnotherProcessesSaveAfterARefusedCompactionIsInTheFile)
{
    // The other copy keeps a connection open, then saves a row when told to end.
    std::unique_ptr<db::Conexion> suya;
    ProcesoQueRetiene otro(
        [&] {
            suya = db::Conexion::abre(ruta(), true);
            return true;
        },
        [&] { inserta(*suya, "guardada", 4); });
    ASSERT_TRUE(otro.activo());

    EXPECT_FALSE(db::Conexion::compacta(ruta()).ok());
    otro.termina();

    EXPECT_EQ(filas(), 4);
    EXPECT_TRUE(db::Conexion::compacta(ruta()).ok());
    EXPECT_EQ(filas(), 4);
}

TEST_F(Compactacion, ThisProcessesOtherConnectionsCountAsWellButItsOwnRowLocksMayBeExcepted)
{
    {
        auto abierta = db::Conexion::abre(ruta(), true);
        EXPECT_FALSE(db::Conexion::compacta(ruta()).ok());
    }
    auto propio = db::BloqueoFila::toma(ruta(), "Filas", 1);
    ASSERT_NE(propio, nullptr);
    EXPECT_FALSE(db::Conexion::compacta(ruta()).ok());
    {
        auto ajeno = db::BloqueoFila::toma(ruta(), "Filas", 3);
        ASSERT_NE(ajeno, nullptr);
        EXPECT_FALSE(db::Conexion::compacta(ruta(), {}, {propio.get()}).ok());
    }

    EXPECT_TRUE(db::Conexion::compacta(ruta(), m_carpeta + "/Otro.tmp", {propio.get()}).ok());

    // The excepted lock is still held.
    EXPECT_EQ(db::BloqueoFila::toma(ruta(), "Filas", 1), nullptr);
    EXPECT_FALSE(fs::exists(m_carpeta + "/Otro.tmp"));
    struct stat st {};
    ASSERT_EQ(::stat(ruta().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(Compactacion, NoConnectionOpensWhileACompactionHoldsTheFile)
{
    const int exclusivo = db::tomaBloqueoExclusivo(ruta(), {});
    ASSERT_GE(exclusivo, 0);

    EXPECT_THROW(db::tomaBloqueoConexion(ruta(), true, 50), db::Error);
    EXPECT_THROW(db::tomaBloqueoConexion(ruta(), false, 50), db::Error);
    EXPECT_EQ(db::BloqueoFila::toma(ruta(), "Filas", 1), nullptr);

    ::close(exclusivo);
    const int conexion = db::tomaBloqueoConexion(ruta(), true, 50);
    EXPECT_GE(conexion, 0);
    ::close(conexion);
}

TEST_F(Compactacion, ACommitIntoAFileReplacedBehindTheConnectionFailsAndReachesNeitherFile)
{
    auto vieja = db::Conexion::abre(ruta(), true);
    // A copy put in place by a program that does not take the locks.
    fs::copy_file(ruta(), m_carpeta + "/copia.mdb");
    fs::rename(m_carpeta + "/copia.mdb", ruta());

    EXPECT_THROW(inserta(*vieja, "perdida", 9), db::Error);

    vieja.reset();
    EXPECT_EQ(filas(), 3);
}

TEST(BloqueoFila, IsSeenByEveryOtherHolderAndEndsWithItsHolder)
{
    std::string plantilla = (fs::temp_directory_path() / "blq-XXXXXX").string();
    ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
    const std::string base = plantilla + "/Base.mdb";
    EXPECT_FALSE(db::BloqueoFila::ocupada(base, "T", 7));  // no side file yet

    {
        ProcesoQueRetiene otro([&] { return db::BloqueoFila::toma(base, "T", 7).release() != nullptr; });
        ASSERT_TRUE(otro.activo());
        EXPECT_TRUE(db::BloqueoFila::ocupada(base, "t", 7));
        EXPECT_EQ(db::BloqueoFila::toma(base, "T", 7), nullptr);
        EXPECT_FALSE(db::BloqueoFila::ocupada(base, "T", 8));
        EXPECT_FALSE(db::BloqueoFila::ocupada(base, "U", 7));
        otro.mata();
    }
    EXPECT_FALSE(db::BloqueoFila::ocupada(base, "T", 7));
    auto mio = db::BloqueoFila::toma(base, "T", 7);
    ASSERT_NE(mio, nullptr);
    // This process's own lock counts for the query too.
    EXPECT_TRUE(db::BloqueoFila::ocupada(base, "T", 7));
    mio.reset();
    EXPECT_FALSE(db::BloqueoFila::ocupada(base, "T", 7));
    fs::remove_all(plantilla);
}

// The copy goes in place with a rollback journal, whatever journal mode the original was left in,
// and nothing the engine kept beside the original is played into it. What a killed compaction left
// beside the copy's name is not played into it either.
TEST_F(Compactacion, TheCopyGoesInPlaceWithARollbackJournalAndLeavesNoSideFiles)
{
    {
        // Left in write-ahead mode by an earlier version.
        auto c = db::Conexion::abreSql(ruta(), false);
        c->ejecuta("PRAGMA journal_mode=WAL");
    }
    std::ofstream(m_carpeta + "/Datos.TMP") << "copia a medias";
    std::ofstream(m_carpeta + "/Datos.TMP-journal") << std::string(4096, '\x55');

    const Resultado<void> r = db::Conexion::compacta(ruta());

    ASSERT_TRUE(r.ok()) << r.fallo().texto;
    std::ifstream fichero(ruta(), std::ios::binary);
    char cabecera[20] = {};
    fichero.read(cabecera, sizeof cabecera);
    EXPECT_EQ(cabecera[18], 1) << "write version: rollback journal";
    EXPECT_EQ(cabecera[19], 1) << "read version: rollback journal";
    for (const char* lado : {"/Datos.TMP", "/Datos.TMP-journal", "/Datos.TMP-wal", "/Datos.TMP-shm",
                             "/Datos.mdb-journal", "/Datos.mdb-wal", "/Datos.mdb-shm"})
        EXPECT_FALSE(fs::exists(m_carpeta + lado)) << lado;
    EXPECT_EQ(filas(), 3);
}

}  // namespace

TEST_F(Compactacion, TheCopyAKilledCompactionLeftIsRemovedButNeverOneALiveCompactionIsMaking)
{
    const std::string copia = m_carpeta + "/Datos.TMP";
    // What a compaction killed while copying leaves: the copy and its journal.
    auto dejaCopia = [&] {
        for (const char* f : {"", "-journal"})
            std::ofstream(copia + f) << "copia a medias";
    };
    struct Caso {
        const char* que;
        std::function<bool()> toma;  ///< in the other process
        bool borrada;
    };
    const Caso casos[] = {
        {"nobody holds the file", [] { return true; }, true},
        {"another process has a connection open", [&] { return db::Conexion::abre(ruta(), true).release() != nullptr; },
         true},
        {"another process is compacting", [&] { return db::tomaBloqueoExclusivo(ruta(), {}) >= 0; }, false},
    };
    for (const Caso& c : casos) {
        dejaCopia();
        {
            ProcesoQueRetiene otro(c.toma);
            ASSERT_TRUE(otro.activo()) << c.que;

            EXPECT_EQ(db::Conexion::borraCompactacionAbandonada(ruta()), c.borrada) << c.que;

            for (const char* f : {"", "-journal"})
                EXPECT_EQ(fs::exists(copia + f), !c.borrada) << c.que << " " << f;
        }
        EXPECT_EQ(filas(), 3) << c.que;
    }
    // The killed compaction's process is gone: its copy goes too, and then there is none.
    EXPECT_TRUE(db::Conexion::borraCompactacionAbandonada(ruta()));
    EXPECT_FALSE(fs::exists(copia));
    EXPECT_FALSE(db::Conexion::borraCompactacionAbandonada(ruta()));
}
