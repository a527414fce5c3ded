#include <platform/db/basedatos.h>
#include <platform/db/recordset.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(ComparaTexto, FoldsCaseAccentsAndTrailingBlanks)
{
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
        const int r = db::comparaTexto(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.signo) << c.a << " vs " << c.b;
    }
}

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
        m_ruta = (fs::temp_directory_path() / ("rs-" + std::to_string(::getpid()) + ".mdb")).string();
        fs::remove(m_ruta);
        m_c = db::Conexion::crea(m_ruta);
        m_c->creaTabla({"Nombres",
                        {{"nombre", db::Tipo::Texto, 20}, {"num", db::Tipo::Largo, 4}},
                        {{"CLAVE", {"nombre"}, true}, {"NUMERO", {"num"}, false}}});
        db::Recordset rs(*m_c, "Nombres", false);
        int n = 3;
        for (const char* nombre : {"Zapata", "Ñandú", "alvarez", "Nuñez"}) {
            rs.nuevo();
            rs.pon("nombre", std::string(nombre));
            rs.pon("NUM", static_cast<std::int64_t>(n--));
            rs.actualiza();
        }
    }
    void TearDown() override
    {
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
    EXPECT_EQ(orden, (std::vector<std::string>{"alvarez", "Ñandú", "Nuñez", "Zapata"}));

    EXPECT_TRUE(rs.busca("=", {"ALVAREZ"}));
    EXPECT_EQ(std::get<std::string>(rs.valor("nombre")), "alvarez");
    EXPECT_TRUE(rs.busca(">=", {"o"}));
    EXPECT_EQ(std::get<std::string>(rs.valor("nombre")), "Zapata");
    EXPECT_FALSE(rs.busca(">=", {"zz"}));
    EXPECT_FALSE(rs.busca("=", {"nadie"}));
}

TEST_F(RecordsetTest, UniqueIndexRefusesADuplicateAndKeepsTheTable)
{
    db::Recordset rs(*m_c, "Nombres", false);
    rs.nuevo();
    rs.pon("nombre", std::string("ZAPATA"));
    EXPECT_THROW(rs.actualiza(), db::Error);
    rs.cancela();
    EXPECT_EQ(rs.cuenta(), 4);
}

TEST_F(RecordsetTest, SnapshotFiltersSortsAndFinds)
{
    db::Recordset rs(*m_c, "Nombres", true);
    rs.ponIndice("NUMERO");
    rs.ponFiltro({{"num", ">=", std::int64_t {1}}});
    ASSERT_EQ(rs.cuenta(), 3);
    EXPECT_EQ(std::get<std::int64_t>(rs.valor("num")), 1);
    EXPECT_TRUE(rs.buscaCriterio({{"nombre", "=", std::string("zapata")}}, false, false));
    EXPECT_EQ(std::get<std::int64_t>(rs.valor("num")), 3);
    EXPECT_FALSE(rs.buscaCriterio({{"nombre", "=", std::string("zapata")}}, false, true));
    EXPECT_THROW(rs.edita(), db::Error);
}

TEST_F(RecordsetTest, EditLockIsSeenByAnotherHolderUntilCommitted)
{
    db::Recordset a(*m_c, "Nombres", false);
    db::Recordset b(*m_c, "Nombres", false);
    a.ponIndice("CLAVE");
    b.ponIndice("CLAVE");
    ASSERT_TRUE(a.busca("=", {"Zapata"}));
    ASSERT_TRUE(b.busca("=", {"Zapata"}));

    a.edita();
    EXPECT_THROW(b.edita(), db::Error);
    a.pon("num", std::int64_t {99});
    a.actualiza();
    b.edita();

    EXPECT_EQ(std::get<std::int64_t>(b.valor("num")), 99);
}

TEST_F(RecordsetTest, CompactionReplacesTheFileAndFailureLeavesItIntact)
{
    m_c.reset();
    EXPECT_TRUE(db::Conexion::compacta(m_ruta).ok());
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
    EXPECT_NE(r.fallo().texto.find(roto), std::string::npos);
    EXPECT_TRUE(fs::exists(roto));
    EXPECT_FALSE(fs::exists(roto.substr(0, roto.size() - 3) + "TMP"));
    fs::remove(roto);
}
