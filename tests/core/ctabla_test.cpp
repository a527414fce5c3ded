/*
 * Runs the table and database classes against database files in a temporary folder, writing rows
 * through the same calls that are then tested. The fixture opens a database in network mode and
 * seeds three findings in Corregix, whose keys, severities and order the table tests depend on. A
 * table is positioned first, by a seek or by a first/next loop, and its columns are then read from
 * the current row. The plain tests at the end open databases of their own to compare the two
 * opening modes and to compact files.
 */
#include "basetemporal.h"

#include <core/ccontexto.h>
#include <core/ctabla.h>
#include <core/mensajesguion.h>

#include <platform/base/campos.h>

#include <calc/bloquedatos100.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Pads the key to the 50 characters of its column. A seek key is one string cut at the column
// widths, so the code must begin at offset 50: "Otra" needs 46 blanks before "100V197".
std::string clave(const std::string& k) { return campos::ajusta(k, 50); }

// An ASSERT that fails here returns from this helper alone; the calling test carries on with the
// row missing.
void anadeHallazgo(CBaseDatos& bd, const std::string& k, const std::string& codigo, short severidad)
{
    CTabla t(&bd, "Corregix");
    ASSERT_EQ(t.Nuevo(), 1);
    const std::string c = clave(k);
    // The sizes count the terminator: 50 + 1 for the key, 7 + 1 for a code such as "100R152".
    t.GrabaCampo("clave", c.c_str(), FORMATO_TEXTO, 51);
    t.GrabaCampo("coderror", codigo.c_str(), FORMATO_TEXTO, 8);
    t.GrabaCampo("severidad", &severidad, FORMATO_ENTERO, 2);
    ASSERT_EQ(t.Actualiza(), 1);
}

}  // namespace

class CTablaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_bd.Abre(m_base.red(), 1, 3, "", ";PWD=x"), 1);
        anadeHallazgo(m_bd, "Familia G\xF3mez", "100R152", 1);
        anadeHallazgo(m_bd, "Familia G\xF3mez", "WIN046", 0);
        anadeHallazgo(m_bd, "Otra", "100V197", 0);
    }
    // Declaration order matters: m_bd and m_mensajes are initialised from m_contexto, and m_base,
    // declared first, is destroyed last, after the context that holds the open database.
    BaseTemporal m_base;
    CContexto m_contexto;
    CBaseDatos& m_bd = m_contexto.baseDatosRed();
    MensajesGuion m_mensajes{m_contexto.mensajes(), BOTON_CANCELAR};
};

TEST_F(CTablaTest, SeeksEqualAndAtOrAfterWithAKeyCutIntoTheIndexColumns)
{
    CTabla t(&m_bd, "Corregix");
    // With aPartir 0 the whole key must match, ignoring case and accents; with 1 the first row at
    // or after it is taken. "100R15" therefore fails exactly but reaches "100R152", and "Familia"
    // padded with blanks sorts before "Familia G\xF3mez" and lands on that same row. After "Zzz"
    // there is nothing, so the result is 0.
    struct Caso {
        std::string clave;
        int aPartir;
        int resultado;
        const char* codigo;
    } casos[] = {
        {clave("Familia G\xF3mez") + "WIN046", 0, 1, "WIN046"},
        {clave("FAMILIA GOMEZ") + "win046", 0, 1, "WIN046"},
        {clave("Familia G\xF3mez") + "100R15", 0, 0, ""},
        {clave("Familia G\xF3mez") + "100R15", 1, 1, "100R152"},
        {clave("Familia"), 1, 1, "100R152"},
        {clave("Zzz"), 1, 0, ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(t.Busca(c.clave, c.aPartir, "clave"), c.resultado) << c.clave;
        if (c.resultado) {
            char codigo[8];
            t.LeeCampo("coderror", codigo, FORMATO_TEXTO_RECORTADO, sizeof codigo);
            EXPECT_STREQ(codigo, c.codigo);
        }
    }
}

TEST_F(CTablaTest, IndexAndColumnNamesIgnoreCase)
{
    CTabla t(&m_bd, "Corregix");
    EXPECT_EQ(t.PonIndice("clave"), 1);
    // An unknown index answers 0, while an unknown column answers -1 for its length.
    EXPECT_EQ(t.PonIndice("NOEXISTE"), 0);
    EXPECT_EQ(t.DameLongitudCampo("CLAVE"), 50);
    EXPECT_EQ(t.DameLongitudCampo("nada"), -1);
    EXPECT_EQ(t.campos().front(), "CLAVE");
}

TEST_F(CTablaTest, ReadsColumnsByTypeAndFormat)
{
    CTabla t(&m_bd, "Corregix");
    ASSERT_EQ(t.Busca(clave("Otra") + "100V197", 0, "CLAVE"), 1);

    // Five bytes for a 50-character column: the text is cut to four characters plus the
    // terminator. The 'x' filling makes a missing terminator show.
    char corto[5];
    std::memset(corto, 'x', sizeof corto);
    EXPECT_EQ(t.LeeCampo("clave", corto, FORMATO_TEXTO, sizeof corto), 1);
    EXPECT_STREQ(corto, "Otra");
    char recortado[60];
    EXPECT_EQ(t.LeeCampo("clave", recortado, FORMATO_TEXTO_RECORTADO, sizeof recortado), 1);
    EXPECT_STREQ(recortado, "Otra");
    // The column was written from a two-byte short and is read into four bytes; starting from -1
    // shows that the upper half is written too.
    std::int32_t severidad = -1;
    EXPECT_EQ(t.LeeCampo("severidad", &severidad, FORMATO_ENTERO, 4), 1);
    EXPECT_EQ(severidad, 0);
    // A read from an unknown column returns 0 and must leave the caller's buffer alone.
    char intacto[4] = {'a', 'b', 'c', 0};
    EXPECT_EQ(t.LeeCampo("nada", intacto, FORMATO_TEXTO, sizeof intacto), 0);
    EXPECT_STREQ(intacto, "abc");
}

TEST_F(CTablaTest, DoublesKeepFullPrecisionAndBlobsTheirSize)
{
    {
        CTabla t(&m_bd, "DatosDec");
        ASSERT_EQ(t.Nuevo(), 1);
        const std::string c = clave("Declaraci\xF3n \xF1");
        std::vector<unsigned char> bloque(BloqueDatos100::kTamanio);
        // Multiplying by 7 modulo 256 goes through all 256 byte values before repeating, so a
        // shifted or truncated block would not compare equal.
        for (std::size_t i = 0; i < bloque.size(); ++i)
            bloque[i] = static_cast<unsigned char>(i * 7);
        std::int16_t tipo = 2;
        t.GrabaCampo("clave", c.c_str(), FORMATO_TEXTO, 51);
        t.GrabaCampo("tipodec", &tipo, FORMATO_ENTERO, 2);
        t.GrabaCampo("datos", bloque.data(), FORMATO_BINARIO, static_cast<double>(bloque.size()));
        ASSERT_EQ(t.Actualiza(), 1);

        // The seek puts the table on the row just stored. The key differs from it in case and
        // accent, yet the text read back below is the one stored, 13 characters plus 37 blanks.
        ASSERT_EQ(t.Busca(clave("DECLARACION \xD1"), 0, "CLAVE"), 1);
        EXPECT_EQ(t.DameLongitudCampo("datos"), BloqueDatos100::kTamanio);
        std::vector<unsigned char> leido(BloqueDatos100::kTamanio);
        EXPECT_EQ(t.LeeCampo("datos", leido.data(), FORMATO_BINARIO, BloqueDatos100::kTamanio), 1);
        EXPECT_EQ(leido, bloque);
        char texto[51];
        t.LeeCampo("clave", texto, FORMATO_TEXTO, sizeof texto);
        EXPECT_EQ(std::string(texto), "Declaraci\xF3n \xF1" + std::string(37, ' '));
    }
    db::DefTabla importes{
        "Importes",
        {{"valor", db::Tipo::Doble, 8}, {"cuando", db::Tipo::Fecha, 8}, {"dinero", db::Tipo::Moneda, 8}},
        {{"CLAVE", {"valor"}, false}}};
    m_bd.conexion()->creaTabla(importes);
    CTabla t(&m_bd, "Importes");
    ASSERT_EQ(t.Nuevo(), 1);
    const double v = 12345678.0;
    EXPECT_EQ(t.GrabaCampo("valor", &v, FORMATO_DOBLE, 8), 1);
    // The date and currency columns refuse these writes with 0, but the row can still be stored
    // with its double.
    EXPECT_EQ(t.GrabaCampo("cuando", "01012000", FORMATO_TEXTO, 9), 0);
    EXPECT_EQ(t.GrabaCampo("dinero", &v, FORMATO_DOBLE, 8), 0);
    ASSERT_EQ(t.Actualiza(), 1);
    ASSERT_EQ(t.Primero(""), 1);
    double d = 0;
    std::int32_t i = 0;
    EXPECT_EQ(t.LeeCampo("valor", &d, FORMATO_DOBLE, 8), 1);
    EXPECT_EQ(t.LeeCampo("valor", &i, FORMATO_ENTERO_LARGO, 4), 1);
    EXPECT_EQ(d, 12345678.0);
    EXPECT_EQ(i, 12345678);
}

// Mode 2 opens a snapshot: editing it must return 0 without showing a message.
TEST_F(CTablaTest, EditOnASnapshotFailsWithoutAQuestion)
{
    CTabla t(&m_bd, "");
    ASSERT_EQ(t.Abre(2, "clave", "Corregix"), 1);
    EXPECT_EQ(t.Edita(), 0);
    EXPECT_TRUE(m_mensajes.mostrados().empty());
}

TEST_F(CTablaTest, SnapshotLoopsFilterAndFindByCriterion)
{
    CTabla t(&m_bd, "");
    ASSERT_EQ(t.Abre(2, "clave", "Corregix"), 1);
    // The filter is set before the loop starts and leaves the two rows of severity 0. They come in
    // key order, "Familia" before "Otra", which is why WIN046 precedes 100V197.
    ASSERT_EQ(t.PonFiltro({{"severidad", "=", std::int64_t{0}}}), 1);
    std::vector<std::string> codigos;
    for (t.Primero(""); t.NoTermine(""); t.Siguiente("")) {
        char c[8];
        t.LeeCampo("coderror", c, FORMATO_TEXTO, sizeof c);
        codigos.push_back(c);
    }
    EXPECT_EQ(codigos, (std::vector<std::string>{"WIN046", "100V197"}));
    EXPECT_EQ(t.BuscaCriterio({{"coderror", "=", std::string("100V197")}}, 0, 0), 1);
    // An empty criterion finds nothing instead of matching the first row.
    EXPECT_EQ(t.BuscaCriterio({}, 0, 0), 0);
}

TEST_F(CTablaTest, NoTermineTestsEqualityWhateverTheSign)
{
    CTabla t(&m_bd, "Corregix");
    ASSERT_EQ(t.Busca(clave("Familia G\xF3mez") + "100R152", 0, "CLAVE"), 1);
    // The operator is accepted but plays no part: on row 100R152, "< '100R152'" answers 1 because
    // the values are equal, and "< '200'" answers 0 because they differ. An unknown column answers
    // 0, without a message.
    struct Caso {
        const char* criterio;
        int respuesta;
    };
    for (const Caso& c :
         {Caso{"coderror = '100R152' ", 1}, Caso{"coderror = '100R15' ", 0}, Caso{"coderror < '100R152' ", 1},
          Caso{"coderror <> '100R152'", 1}, Caso{"coderror < '200' ", 0}, Caso{"coderror > '200' ", 0},
          Caso{"CODERROR >= '100r152'", 0}, Caso{"nada = 'x'", 0}})
        EXPECT_EQ(t.NoTermine(c.criterio), c.respuesta) << c.criterio;
    EXPECT_TRUE(m_mensajes.mostrados().empty());
    // A column name with no operator or value cannot be tested, so this one does show a message
    // besides answering 0.
    EXPECT_EQ(t.NoTermine("coderror"), 0);
    ASSERT_EQ(m_mensajes.mostrados().size(), 1u);
    EXPECT_EQ(m_mensajes.mostrados()[0].texto, "Hay que mejorar CTabla::NoTermine en TABDAO");
}

TEST_F(CTablaTest, DeleteNeedsTheRowAndRemovesIt)
{
    CTabla t(&m_bd, "Corregix");
    EXPECT_EQ(t.Borra(clave("Nadie") + "WIN046", 0, "CLAVE"), 0);
    EXPECT_EQ(t.Borra(clave("Otra") + "100V197", 0, "CLAVE"), 1);
    EXPECT_EQ(t.DameNumRegistros(), 2);
}

TEST(CBaseDatos, LocalModeIsReadOnlyWithWaitOneAndMissingFilesFail)
{
    BaseTemporal base;
    CBaseDatos local;
    // A failed opening leaves the object usable, as the next line opens a real file with it.
    EXPECT_EQ(local.Abre(base.ruta("NoExiste.mdb"), 0, 3, "", ""), 0);
    ASSERT_EQ(local.Abre(base.red(), 0, 3, "", ""), 1);
    // Local mode waits 1 although 3 was asked for; the network opening below keeps its 3.
    EXPECT_EQ(local.espera(), 1);
    EXPECT_EQ(local.EsRed(), 0);
    EXPECT_EQ(local.nombreEspacio(), "local");
    CTabla t(&local, "DatosDec");
    EXPECT_EQ(t.Nuevo(), 0);

    CBaseDatos red;
    ASSERT_EQ(red.Abre(base.red(), 1, 3, "", ""), 1);
    EXPECT_EQ(red.espera(), 3);
    EXPECT_EQ(red.EsRed(), 1);
}

TEST(CBaseDatos, CompactionReplacesTheFileAndReopensIt)
{
    BaseTemporal base;
    CBaseDatos red;
    ASSERT_EQ(red.Abre(base.red(), 1, 3, "", ""), 1);
    anadeHallazgo(red, "Uno", "WIN046", 1);

    EXPECT_EQ(red.Compacta(""), 1);

    EXPECT_TRUE(red.EstaAbierta());
    EXPECT_EQ(red.EsRed(), 1);
    EXPECT_FALSE(std::filesystem::exists(base.ruta("DatRed.TMP")));
    // The count is taken from a table created after the compaction, on the reopened file, and
    // shows that the row was carried over.
    CTabla t(&red, "Corregix");
    EXPECT_EQ(t.DameNumRegistros(), 1);
}

TEST(CBaseDatos, FailedCompactionKeepsTheOriginal)
{
    BaseTemporal base;
    const std::string ruta = base.ruta("Roto.mdb");
    {
        std::FILE* f = std::fopen(ruta.c_str(), "wb");
        std::fputs("no es una base de datos", f);
        std::fclose(f);
    }
    // Declared before bd, which receives its address, so that the log outlives the database
    // object.
    const CRegistro registro(base.ruta("nelvar.log"));
    CBaseDatos bd;
    bd.PonAvisos(nullptr, &registro);
    // The result is not checked: the case depends on what Compacta does with a file that exists
    // but is not a database.
    bd.Abre(ruta, 1, 3, "", "");
    EXPECT_EQ(bd.Compacta(""), 0);
    EXPECT_TRUE(std::filesystem::exists(ruta));
    EXPECT_FALSE(std::filesystem::exists(base.ruta("Roto.TMP")));
    std::ifstream f(registro.ruta());
    std::stringstream leido;
    leido << f.rdbuf();
    EXPECT_NE(leido.str().find("compactar (" + ruta + ")"), std::string::npos) << leido.str();
}
