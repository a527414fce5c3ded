/*
 * Checks the database layer from two sides: recordsets that walk, seek and edit a table through
 * its indexes, and plain SQL run through prepared statements. Text comparison and name checking
 * come first, because the recordset tests rely on the same folding of case and accents. One
 * fixture seeds a four-row table through a recordset and holds its connection open; the other
 * gives each test an empty folder in which it makes its own databases. Connections are closed
 * before a file is compacted or deleted.
 */
#include <platform/db/basedatos.h>
#include <platform/db/recordset.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

TEST(ComparaTexto, FoldsCaseAccentsAndTrailingBlanks)
{
    // Accents and ñ fold to the plain letter before comparing, so "Gómez" against "Gonzalez" is
    // decided by m before n, and "Muñoz" against "Murcia" by n before r.
    struct Caso {
        const char* a;
        const char* b;
        int signo;
    } casos[] = {
        {"PEÑA", "pena", 0},
        {"Ñandú", "NANDU", 0},
        {"árbol", "ARBOL", 0},
        {"García  ", "GARCIA", 0},
        {"Gómez", "Gonzalez", -1},
        {"Muñoz", "Murcia", -1},
        {"b", "A", 1},
        {"abc", "ab", 1},
        {"", "   ", 0},
    };
    for (const auto& c : casos) {
        // Only the sign of the result is promised, so it is reduced to -1, 0 or 1 before it is
        // compared.
        const int r = db::comparaTexto(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.signo) << c.a << " vs " << c.b;
    }
}

// The refused names would end a statement, close a quoted name, or name nothing at all.
TEST(EsIdentificador, RefusesAnythingButPlainNames)
{
    EXPECT_TRUE(db::esIdentificador("DatosDec"));
    EXPECT_TRUE(db::esIdentificador("ERRORESE"));
    EXPECT_FALSE(db::esIdentificador("x; DROP TABLE y"));
    EXPECT_FALSE(db::esIdentificador("a\"b"));
    EXPECT_FALSE(db::esIdentificador(""));
}

class RecordsetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time off each other's file; a
        // leftover under the same name is removed before the database is made.
        m_ruta = (fs::temp_directory_path() / ("rs-" + std::to_string(::getpid()) + ".mdb")).string();
        fs::remove(m_ruta);
        m_c = db::Conexion::crea(m_ruta);
        // CLAVE is unique and NUMERO is not; the tests depend on that difference.
        m_c->creaTabla({"Nombres",
                        {{"nombre", db::Tipo::Texto, 20}, {"num", db::Tipo::Largo, 4}},
                        {{"CLAVE", {"nombre"}, true}, {"NUMERO", {"num"}, false}}});
        db::Recordset rs(*m_c, "Nombres", false);
        // Counts down as rows go in: Zapata 3, Ñandú 2, alvarez 1, Nuñez 0. Order by number is
        // thus the reverse of insertion and differs from order by name.
        int n = 3;
        for (const char* nombre : {"Zapata", "Ñandú", "alvarez", "Nuñez"}) {
            rs.nuevo();
            rs.pon("nombre", std::string(nombre));
            // Field names match whatever their case: "NUM" reaches the column made as "num".
            rs.pon("NUM", static_cast<std::int64_t>(n--));
            rs.actualiza();
        }
    }
    void TearDown() override
    {
        // The connection goes before its files. A test may already have closed it, and resetting
        // an empty pointer does nothing.
        m_c.reset();
        fs::remove(m_ruta);
        fs::remove(m_ruta + "-wal");
        fs::remove(m_ruta + "-shm");
        fs::remove(m_ruta + ".lck");
    }
    std::string m_ruta;
    std::unique_ptr<db::Conexion> m_c;
};

TEST_F(RecordsetTest, OrdersAndSeeksWithTheCollation)
{
    db::Recordset rs(*m_c, "Nombres", false);
    rs.ponIndice("clave");

    std::vector<std::string> orden;
    for (rs.primero(); !rs.alFinal(); rs.siguiente())
        orden.push_back(std::get<std::string>(rs.valor("nombre")));
    // With ñ read as n, "nandu" comes before "nunez", and lower-case "alvarez" still leads.
    EXPECT_EQ(orden, (std::vector<std::string>{"alvarez", "Ñandú", "Nuñez", "Zapata"}));

    EXPECT_TRUE(rs.busca("=", {"ALVAREZ"}));
    EXPECT_EQ(std::get<std::string>(rs.valor("nombre")), "alvarez");
    // No name starts with o, so the seek lands on the next key up, Zapata; "zz" lies past the last
    // key and finds nothing.
    EXPECT_TRUE(rs.busca(">=", {"o"}));
    EXPECT_EQ(std::get<std::string>(rs.valor("nombre")), "Zapata");
    EXPECT_FALSE(rs.busca(">=", {"zz"}));
    EXPECT_FALSE(rs.busca("=", {"nadie"}));
}

TEST_F(RecordsetTest, UniqueIndexRefusesADuplicateAndKeepsTheTable)
{
    db::Recordset rs(*m_c, "Nombres", false);
    rs.nuevo();
    // Differs from the stored Zapata only in case, which the unique index counts as a duplicate.
    // The pending row is dropped with cancela before counting.
    rs.pon("nombre", std::string("ZAPATA"));
    EXPECT_THROW(rs.actualiza(), db::Error);
    rs.cancela();
    EXPECT_EQ(rs.cuenta(), 4);
}

TEST_F(RecordsetTest, SnapshotFiltersSortsAndFinds)
{
    db::Recordset rs(*m_c, "Nombres", true);
    rs.ponIndice("NUMERO");
    // Leaves out Nuñez, whose number is 0; the cursor then stands on the lowest number left,
    // alvarez with 1.
    rs.ponFiltro({{"num", ">=", std::int64_t{1}}});
    ASSERT_EQ(rs.cuenta(), 3);
    EXPECT_EQ(std::get<std::int64_t>(rs.valor("num")), 1);
    EXPECT_TRUE(rs.buscaCriterio({{"nombre", "=", std::string("zapata")}}, false, false));
    EXPECT_EQ(std::get<std::int64_t>(rs.valor("num")), 3);
    // The same criterion with the last flag set finds nothing: the cursor is already on Zapata,
    // the last row in NUMERO order and the only match.
    EXPECT_FALSE(rs.buscaCriterio({{"nombre", "=", std::string("zapata")}}, false, true));
    EXPECT_THROW(rs.edita(), db::Error);
}

TEST_F(RecordsetTest, EditLockIsSeenByAnotherHolderUntilCommitted)
{
    // Both recordsets share one connection, so the edit lock has to tell holders apart within it,
    // not just between connections.
    db::Recordset a(*m_c, "Nombres", false);
    db::Recordset b(*m_c, "Nombres", false);
    a.ponIndice("CLAVE");
    b.ponIndice("CLAVE");
    ASSERT_TRUE(a.busca("=", {"Zapata"}));
    ASSERT_TRUE(b.busca("=", {"Zapata"}));

    a.edita();
    EXPECT_THROW(b.edita(), db::Error);
    a.pon("num", std::int64_t{99});
    a.actualiza();
    b.edita();

    // b was placed on the row before a changed it and has not moved since, yet it must show the
    // committed 99, not the old 3.
    EXPECT_EQ(std::get<std::int64_t>(b.valor("num")), 99);
}

TEST_F(RecordsetTest, CompactionReplacesTheFileAndFailureLeavesItIntact)
{
    // Compaction replaces the file, so the fixture's own connection is closed first.
    m_c.reset();
    EXPECT_TRUE(db::Conexion::compacta(m_ruta).ok());
    // The working copy takes the database's name with its last three letters changed to TMP, and
    // must be gone after success and failure alike.
    EXPECT_FALSE(fs::exists(m_ruta.substr(0, m_ruta.size() - 3) + "TMP"));
    {
        auto c = db::Conexion::abre(m_ruta, false);
        EXPECT_EQ(db::Recordset(*c, "Nombres", false).cuenta(), 4);
    }

    const std::string roto = m_ruta + ".roto.mdb";
    {
        std::FILE* f = std::fopen(roto.c_str(), "wb");
        std::fputs("esto no es una base de datos", f);
        std::fclose(f);
    }
    const Resultado<void> r = db::Conexion::compacta(roto);
    EXPECT_FALSE(r.ok());
    // The failure text has to name the file, so that the user can tell which database was refused.
    EXPECT_NE(r.fallo().texto.find(roto), std::string::npos);
    EXPECT_TRUE(fs::exists(roto));
    EXPECT_FALSE(fs::exists(roto.substr(0, roto.size() - 3) + "TMP"));
    fs::remove(roto);
    fs::remove(roto + ".lck");
}

class SqlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp puts the final name in place of the X's.
        char plantilla[] = "/tmp/sql-XXXXXX";
        ASSERT_NE(::mkdtemp(plantilla), nullptr);
        m_carpeta = plantilla;
    }
    void TearDown() override { fs::remove_all(m_carpeta); }
    std::string ruta(const std::string& nombre) const { return m_carpeta + "/" + nombre; }
    std::string m_carpeta;
};

TEST_F(SqlTest, PlainFilesAreCreatedPrivatelyAndOthersRefused)
{
    try {
        db::Conexion::abreSql(ruta("NOHAY.MDB"), false);
        ADD_FAILURE() << "a missing file opened";
    } catch (const db::Error& e) {
        EXPECT_NE(std::string(e.what()).find(ruta("NOHAY.MDB")), std::string::npos) << e.what();
    }
    // A refused open must not leave a new empty file behind, which a later open would take for a
    // database.
    EXPECT_FALSE(fs::exists(ruta("NOHAY.MDB")));

    auto c = db::Conexion::abreSql(ruta("NUEVA.MDB"), true);

    struct stat st {};
    ASSERT_EQ(::stat(ruta("NUEVA.MDB").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A database made through abreSql starts without this table.
    EXPECT_FALSE(c->existeTabla("nv_columnas"));
    {
        std::FILE* f = std::fopen(ruta("TEXTO.MDB").c_str(), "wb");
        std::fputs("esto no es una base de datos, solo texto suficientemente largo", f);
        std::fclose(f);
    }
    // Permission to create does not extend to a file that exists and is not a database.
    EXPECT_THROW(db::Conexion::abreSql(ruta("TEXTO.MDB"), true), db::Error);
}

TEST_F(SqlTest, CollationsByNameOrderEnieAsNOrApart)
{
    auto c = db::Conexion::abreSql(ruta("ORDEN.MDB"), true);
    c->ejecuta("CREATE TABLE t(es TEXT COLLATE NVES, jet TEXT COLLATE NVTEXTO)");
    db::Sentencia ins(*c, "INSERT INTO t VALUES(?, ?)");
    for (const char* n : {"oso", "ñu", "Nube", "nz", "Ñandú"}) {
        // SQLite refuses new bindings on a statement that has run until it is reset; on the first
        // turn this changes nothing.
        ins.reinicia();
        ins.liga(1, std::string(n));
        ins.liga(2, std::string(n));
        ins.ejecuta();
    }

    std::vector<std::string> orden;
    db::Sentencia es(*c, "SELECT es FROM t ORDER BY es");
    while (es.paso())
        orden.push_back(es.texto(0));
    db::Sentencia igual(*c, "SELECT count(*) FROM t WHERE jet = ?");
    igual.liga(1, std::string("NANDU  "));

    // NVES sets ñ apart, after every n: "nz" comes before "Ñandú". NVTEXTO reads ñ as n and
    // ignores trailing blanks, so "NANDU  " matches exactly one row.
    EXPECT_EQ(orden, (std::vector<std::string>{"Nube", "nz", "Ñandú", "ñu", "oso"}));
    ASSERT_TRUE(igual.paso());
    EXPECT_EQ(igual.entero(0), 1);
}

TEST_F(SqlTest, StatementsBindReadAndCountChangesInsideATransaction)
{
    auto c = db::Conexion::abreSql(ruta("DATOS.MDB"), true);
    c->ejecuta("CREATE TABLE t(id INTEGER PRIMARY KEY, n INTEGER, r REAL, s TEXT, b BLOB)");
    {
        db::Transaccion t(*c);
        EXPECT_TRUE(c->enTransaccion());
        db::Sentencia ins(*c, "INSERT INTO t(n, r, s, b) VALUES(?, ?, ?, ?)");
        // Parameters are numbered from 1, while result columns are read from 0.
        ins.liga(1, std::int64_t{7});
        ins.liga(2, 2.5);
        ins.liga(3, std::string("año"));
        // A default-made value binds NULL.
        ins.liga(4, db::Valor{});
        ins.ejecuta();
        EXPECT_EQ(c->ultimaFila(), 1);
        t.confirma();
    }
    EXPECT_FALSE(c->enTransaccion());
    {
        // Leaves scope without confirma, so the update is rolled back: one row counts as changed
        // here, yet n still reads 7 below.
        db::Transaccion t(*c);
        c->ejecuta("UPDATE t SET n = 8");
        EXPECT_EQ(c->cambios(), 1);
    }

    db::Sentencia s(*c, "SELECT n, r, s, b FROM t");
    ASSERT_TRUE(s.paso());
    EXPECT_EQ(s.entero(0), 7);
    EXPECT_EQ(s.real(1), 2.5);
    EXPECT_EQ(s.texto(2), "año");
    EXPECT_TRUE(s.esNula(3));
    // NULL reads as empty text, so only esNula tells the two apart; an integer column can also be
    // read as a real.
    EXPECT_EQ(s.texto(3), "");
    EXPECT_EQ(s.real(0), 7.0);
    EXPECT_FALSE(s.paso());
}

TEST_F(SqlTest, EveryConnectionSetsFullSyncItself)
{
    auto nivel = [](const db::Conexion& c) {
        db::Sentencia s(c, "PRAGMA synchronous");
        return s.paso() ? s.entero(0) : -1;
    };
    auto creada = db::Conexion::crea(ruta("NUEVA.MDB"));
    EXPECT_EQ(nivel(*creada), 2);
    creada.reset();

    EXPECT_EQ(nivel(*db::Conexion::abre(ruta("NUEVA.MDB"), true)), 2);
    EXPECT_EQ(nivel(*db::Conexion::abre(ruta("NUEVA.MDB"), false)), 2);
    EXPECT_EQ(nivel(*db::Conexion::abreSql(ruta("PLANA.MDB"), true)), 2);
}
