/*
 * Checks how a message is found by key and language, and how its text and buttons are built. Each
 * MensajeTest case starts from a new database with one error table for 'e' and one for 'c', filled
 * before the test body runs. BuscaMensaje is tried for the plain lookup and Compone for the lookup
 * joined with extra text. The last test reads the database made by the build instead, in the
 * folder RutaVpradelConstruida gives.
 */
#include <portfolio/cesquema.h>
#include <portfolio/cmensajepradel.h>
#include <portfolio/crecordset.h>

#include <platform/base/cp1252.h>
#include <platform/db/basedatos.h>

#include "fixture.h"

#include <gtest/gtest.h>

namespace pradel {
namespace {

class MensajeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_bd = CEsquema::Abre(m_carpeta.Ruta() + "VPRADEL.MDB", true);
        // A std::string is walked because the bare literal would also yield its closing zero as a
        // letter.
        for (char l : std::string("ec"))
            m_bd->ejecuta(CEsquema::Busca(CEsquema::NombreErrores(l))->crear);
        // Keys are stored filled to seven characters; the spaces after the text show that reading
        // drops them.
        Fila('e', "WIN131 ", "Aviso", "Sin fichero   ", 1, "ACEPTAR@");
        Fila('e', "DOS    ", "Pregunta", "Elija %s ahora", 2, "ACEPTAR@CANCELAR");
        // The button number here is 1, yet Compone gives 8: the words decide, not the number.
        Fila('e', "VERIF  ", "Aviso", "Revise", 1, "VERIFICAR.");
        Fila('e', "NADA   ", "Aviso", "Sin botones", 1, "NINGUNO.");
        Fila('c', "DOS    ", "Pregunta", "Trieu", 2, cp1252::desdeUtf8("ACCEPTAR@CANCEL·LAR"));
    }

    void Fila(char l, const std::string& clave, const std::string& titulo, const std::string& texto, int botones,
              const std::string& palabras)
    {
        // No column list is given, so the five values must follow the table's own column order.
        db::Sentencia s(*m_bd, "INSERT INTO \"" + CEsquema::NombreErrores(l) + "\" VALUES (?, ?, ?, ?, ?)");
        CRecordset::LigaTexto(s, 1, clave);
        CRecordset::LigaTexto(s, 2, titulo);
        CRecordset::LigaTexto(s, 3, texto);
        s.liga(4, std::int64_t{botones});
        CRecordset::LigaTexto(s, 5, palabras);
        s.ejecuta();
    }

    // Declared before m_bd so that the connection is destroyed first and the folder removed after
    // it.
    prueba::CCarpetaTemporal m_carpeta;
    std::unique_ptr<db::Conexion> m_bd;
};

TEST_F(MensajeTest, PadsAndCutsKeysToSevenCharacters)
{
    CMensajePradel m;
    EXPECT_TRUE(m.BuscaMensaje(*m_bd, 'e', "WIN131", false));
    EXPECT_EQ(m.texto, "Sin fichero");
    EXPECT_EQ(m.titulo, "Aviso");
    EXPECT_EQ(m.botones, 1);
    CMensajePradel largo;
    // Nine characters are cut to "WIN131 ", the stored key.
    EXPECT_TRUE(largo.BuscaMensaje(*m_bd, 'e', "WIN131 XY", false));
    CMensajePradel vacio;
    EXPECT_FALSE(vacio.BuscaMensaje(*m_bd, 'e', "", false));
}

TEST_F(MensajeTest, ChoosesButtonsFromTheWords)
{
    EXPECT_EQ(CMensajePradel::Compone(*m_bd, 'e', "DOS", "").botones, 1 | 2);
    EXPECT_EQ(CMensajePradel::Compone(*m_bd, 'e', "VERIF", "").botones, 8);
    EXPECT_EQ(CMensajePradel::Compone(*m_bd, 'e', "NADA", "").botones, 0);
    CMensajePradel sinBotones;
    // With true as the last argument, botones is 0 although the row has two words.
    sinBotones.BuscaMensaje(*m_bd, 'e', "DOS", true);
    EXPECT_EQ(sinBotones.botones, 0);
}

TEST_F(MensajeTest, PlacesTheExtraText)
{
    EXPECT_EQ(CMensajePradel::Compone(*m_bd, 'e', "DOS", "uno").texto, "Elija uno ahora");
    // This row has no %s, so the extra text is added after a space.
    EXPECT_EQ(CMensajePradel::Compone(*m_bd, 'e', "WIN131", "ruta").texto, "Sin fichero ruta");
    // Without a row the key itself becomes the text, with one button; extra text, when given,
    // takes its place.
    CMensajePradel sinFila = CMensajePradel::Compone(*m_bd, 'e', "PL00099", "");
    EXPECT_EQ(sinFila.texto, "PL00099");
    EXPECT_EQ(sinFila.botones, 1);
    EXPECT_EQ(CMensajePradel::Compone(*m_bd, 'e', "PL00099", "otro").texto, "otro");
    EXPECT_EQ(CMensajePradel::Compone(*m_bd, 'e', "", "").botones, 0);
}

TEST_F(MensajeTest, ReadsTheTableOfTheMessageLanguage)
{
    CMensajePradel m = CMensajePradel::Compone(*m_bd, 'C', "DOS", "");
    EXPECT_EQ(m.texto, "Trieu");
    EXPECT_EQ(m.botones, 1 | 2);
    // With empty extra text the %s stays as it is.
    EXPECT_EQ(CMensajePradel::Compone(*m_bd, 'x', "DOS", "").texto, "Elija %s ahora")
        << "Castellano for another letter";
}

// Every key the program uses has a row, with buttons, in every language of the built table.
TEST(VpradelTest, HoldsEveryKeyInFourLanguages)
{
    auto bd = CEsquema::Abre(prueba::RutaVpradelConstruida() + "VPRADEL.MDB", false);
    const char* claves[] = {"PL00001", "PL00002", "PL00003", "PL00004", "PL00005", "PL00006",
                            "PL00007", "ERRO003", "NOMEMO",  "NOESPA",  "WIN131",  "20203 ",
                            "20301C",  "20401 ",  "20403 ",  "20303 ",  "20501 ",  "20601 "};
    for (char l : std::string("ecgv")) {
        for (const char* c : claves) {
            CMensajePradel m;
            EXPECT_TRUE(m.BuscaMensaje(*bd, l, c, false)) << l << " " << c;
            EXPECT_EQ(m.botones, 1) << l << " " << c;
            EXPECT_FALSE(m.texto.empty());
        }
    }
}

}  // namespace
}  // namespace pradel
