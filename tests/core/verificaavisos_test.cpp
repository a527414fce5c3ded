/*
 * Covers what happens to findings after they are recorded: breaking their texts into lines,
 * listing them for one declaration and finding the field each one points to. Findings go into the
 * network database through CValidador, while the texts come from a table ERRORESE that the fixture
 * creates in a local database. LeeAvisos joins both by message key. The tests also cover a key
 * without text and a list that cannot be read.
 */
#include "verificaprueba.h"

#include <core/cvalidador.h>
#include <core/listadeclaraciones.h>
#include <core/verificaavisos.h>

#include <platform/db/recordset.h>

#include <filesystem>

namespace {

// Builds n letters with blanks only at the given positions, so a test decides exactly where a line
// may be broken. Positions must be below n.
std::string texto(std::size_t n, std::initializer_list<std::size_t> blancos)
{
    std::string t(n, 'a');
    for (std::size_t b : blancos)
        t[b] = ' ';
    return t;
}

}  // namespace

TEST(PartirTextoAviso, MarksGoBeforeBlanks)
{
    // Marks are inserted, not swapped for the blank, and each one is two characters long: blanks
    // at 95 and 190 give marks at 95 and 192. Without a usable blank the mark goes to the end, as
    // with 90 letters, while 89 letters need none. Blanks at 10 and 20 come too early to be used.
    struct Caso {
        std::string entrada;
        std::vector<std::size_t> posiciones;  // where the marks end up
    } casos[] = {
        {texto(200, {95, 190}), {95, 192}}, {texto(90, {}), {90}}, {texto(89, {}), {}},
        {texto(150, {10, 20}), {150}},      {"uno\\ndos", {}},
    };
    for (const auto& c : casos) {
        // Starts at -1 so that a count of 0 proves the function wrote it.
        int marcas = -1;

        const std::string r = PartirTextoAviso(c.entrada, &marcas);

        EXPECT_EQ(marcas, static_cast<int>(c.posiciones.size())) << c.entrada;
        std::vector<std::size_t> encontradas;
        // The search steps over both characters of the mark it has just found.
        for (std::size_t i = r.find("\\n"); i != std::string::npos; i = r.find("\\n", i + 2))
            encontradas.push_back(i);
        EXPECT_EQ(encontradas, c.posiciones) << c.entrada;
    }
    // A mark already in the text is removed, a blank is left at the end, and the count may be
    // omitted.
    EXPECT_EQ(PartirTextoAviso("uno\\ndos", nullptr), "unodos ");
}

class LeeAvisosTest : public VerificacionConBase {
protected:
    void SetUp() override
    {
        VerificacionConBase::SetUp();
        {
            // The inner scope closes the recordset and the connection before the context opens the
            // same file.
            auto c = db::Conexion::crea(m_base.ruta("DatLocal.mdb"));
            c->creaTabla({"ERRORESE",
                          {{"Coderror", db::Tipo::Texto, 7},
                           {"TituError", db::Tipo::Texto, 50},
                           {"TextError", db::Tipo::Texto, 255},
                           {"numbotones", db::Tipo::Entero, 2},
                           {"TextBotone", db::Tipo::Texto, 255}},
                          {{"CLAVE", {"Coderror"}, true}}});
            db::Recordset rs(*c, "ERRORESE", false);
            // Only two keys get a text. ZZZ999 is left out on purpose of the listing test, which
            // expects an empty text for it.
            for (auto [clave, t] : {std::pair{"WIN001", std::string("Falta la delegación.")},
                                    std::pair{"100V139", texto(200, {95, 190})}}) {
                rs.nuevo();
                rs.pon("Coderror", std::string(clave));
                rs.pon("TextError", t);
                rs.actualiza();
            }
        }
        ASSERT_EQ(m_contexto.baseDatosLocal().Abre(m_base.ruta("DatLocal.mdb"), 0, 1, "", ""), 1);
        m_validador.PonClave("DEMO");
        m_validador.PonPersonas(&m_vista, m_sujetos);
    }
    CValidador m_validador{m_contexto};
};

TEST_F(LeeAvisosTest, RowsOfTheDeclarationByKeyWithTheirTexts)
{
    // Recorded in an order other than that of the keys, so the listing below shows that rows come
    // back sorted by key.
    m_validador.AnotaError("WIN001", 1, 0, 1, 2);
    m_validador.AnotaError("100V139", 1, 22, 0, 3);
    m_validador.AnotaError("ZZZ999", 0, 0, 0, 2);
    CValidador otra(m_contexto);
    otra.PonClave("OTRA");
    otra.AnotaError("WIN002", 1, 1, 1, 2);

    const AvisosLeidos leidos = LeeAvisos(m_contexto, "DEMO");
    const std::vector<AvisoListado>& avisos = leidos.avisos;

    ASSERT_EQ(avisos.size(), 3u);
    EXPECT_EQ(avisos[0].clave, "100V139");
    EXPECT_EQ(avisos[0].severidad, 0);
    EXPECT_EQ(avisos[0].marcas, 2);
    EXPECT_EQ(avisos[1].clave, "WIN001");
    EXPECT_EQ(avisos[1].severidad, 1);
    EXPECT_EQ(avisos[1].marcas, 0);
    EXPECT_EQ(avisos[1].texto.substr(0, 10), "Falta la d");
    EXPECT_EQ(avisos[2].clave, "ZZZ999");
    EXPECT_EQ(avisos[2].texto, "") << "a key the table lacks shows no text";
    EXPECT_FALSE(leidos.fallo);
    EXPECT_TRUE(LeeAvisos(m_contexto, "NADA").avisos.empty());
    EXPECT_FALSE(LeeAvisos(m_contexto, "NADA").fallo);
}

TEST_F(LeeAvisosTest, AListThatCannotBeReadIsReportedIncomplete)
{
    m_validador.AnotaError("WIN001", 1, 0, 1, 2);
    m_contexto.PonRegistro(CRegistro(m_base.ruta("nelvar.log")));
    // Closing the network database makes the findings unreadable. The result must then say so
    // through fallo, since an empty list alone would look like a declaration without findings.
    m_contexto.baseDatosRed().Cierra();

    const AvisosLeidos leidos = LeeAvisos(m_contexto, "DEMO");

    EXPECT_TRUE(leidos.avisos.empty());
    ASSERT_TRUE(leidos.fallo);
    EXPECT_EQ(leidos.fallo->clave, MENSAJE_LISTA_INCOMPLETA);
    EXPECT_TRUE(std::filesystem::exists(m_base.ruta("nelvar.log")));
}

TEST_F(LeeAvisosTest, DestinationOfAFinding)
{
    // The arguments after the key are view, field, severity and person, which is how 1, 22 and 3
    // come back below.
    m_validador.AnotaError("100V139", 1, 22, 0, 3);
    DestinoAviso d;

    ASSERT_TRUE(BuscaDestinoAviso(m_contexto, "DEMO", "100V139", &d));

    EXPECT_EQ(d.vista, 1);
    EXPECT_EQ(d.numcontr, 22);
    EXPECT_EQ(d.sujetodecl, 3);
    // A key that was not recorded for this declaration, or an empty one, has no destination.
    EXPECT_FALSE(BuscaDestinoAviso(m_contexto, "DEMO", "WIN001", &d));
    EXPECT_FALSE(BuscaDestinoAviso(m_contexto, "DEMO", "", &d));
}
