/*
 * Checks how CMensajeDlg turns a message key into a title, a text and button names, and how it
 * shows them. A temporary DatLocal.mdb holds one table of messages in Spanish, ERRORESE, and one
 * in Catalan, ERRORESC; the language letter of the context picks between them. LeeRegistro gives
 * the row as stored, Resuelve gives what the user is to see, and Muestra hands that to a presenter
 * and returns its answer. The last tests cover state that could leak: a message asked for during
 * another, the language of a second context, and a table kept in memory after its file has
 * changed.
 */
#include "basetemporal.h"

#include <core/cbasedatos.h>
#include <core/ccontexto.h>
#include <core/cmensajedlg.h>
#include <core/mensajesguion.h>

#include <platform/base/cp1252.h>
#include <platform/db/basedatos.h>
#include <platform/db/recordset.h>

#include <gtest/gtest.h>

namespace {

struct FilaMensaje {
    const char* clave;
    const char* titulo;
    const char* texto;
    int botones;
    const char* nombres;
};

void creaTablaMensajes(db::Conexion& c, const std::string& nombre, std::initializer_list<FilaMensaje> filas)
{
    // The key column holds 7 characters, so a longer key is cut before it is looked up: 100R152AB
    // finds 100R152.
    c.creaTabla({nombre,
                 {{"Coderror", db::Tipo::Texto, 7},
                  {"TituError", db::Tipo::Texto, 50},
                  {"TextError", db::Tipo::Texto, 255},
                  {"numbotones", db::Tipo::Entero, 2},
                  {"TextBotone", db::Tipo::Texto, 255}},
                 {{"CLAVE", {"Coderror"}, true}}});
    db::Recordset rs(c, nombre, false);
    for (const auto& f : filas) {
        rs.nuevo();
        rs.pon("Coderror", std::string(f.clave));
        rs.pon("TituError", std::string(f.titulo));
        rs.pon("TextError", std::string(f.texto));
        rs.pon("numbotones", static_cast<std::int64_t>(f.botones));
        rs.pon("TextBotone", std::string(f.nombres));
        rs.actualiza();
    }
}

// A text that fills the column: 255 characters, a blank among the last ones.
const std::string kTextoLargo = std::string(252, 'x') + " yz";

}  // namespace

class CMensajeDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        {
            // This connection belongs to the inner block, so it is gone before the context opens
            // the same file below.
            auto c = db::Conexion::crea(m_base.ruta("DatLocal.mdb"));
            creaTablaMensajes(*c, "ERRORESE",
                              {{"WIN046", "Registro bloqueado  x", "Declaración en uso.   ", 2, "ACEPTAR@CANCELAR   "},
                               {"WIN050", "A b c", "Falta el fichero %s en la carpeta.", 1, "ACEPTAR@"},
                               {"WIN051", "Aviso", "No se pudo grabar", 1, "ACEPTAR"},
                               {"WIN052", "Aviso", "Línea uno\\nlínea dos", 2, "CONTINUAR@VERIFICAR"},
                               {"WIN060", "Aviso", "Siguiente", 1, "ACEPTAR@"},
                               {"WIN070", "Aviso", kTextoLargo.c_str(), 1, "ACEPTAR@"},
                               {"100R152", "Error", "Dato incorrecto.", 1, "ACEPTAR@"}});
            // Only WIN046 is stored here, so another key asked for in Catalan finds nothing.
            creaTablaMensajes(*c, "ERRORESC",
                              {{"WIN046", "Registre blocat", "Declaració en ús.", 2, "ACCEPTAR@CANCEL·LAR"}});
        }
        ASSERT_EQ(m_contexto.baseDatosLocal().Abre(m_base.ruta("DatLocal.mdb"), 0, 1, "", ""), 1);
    }
    // The order of these members matters: the folder outlives the context that has a file open in
    // it, and the reference to the dialog is bound before the script presenter takes it.
    BaseTemporal m_base;
    CContexto m_contexto;
    CMensajeDlg& m_mensajes = m_contexto.mensajes();
    MensajesGuion m_guion{m_mensajes};
};

TEST_F(CMensajeDlgTest, ResolvesTitleTextAndButtons)
{
    // The title ends at the first run of two blanks, so the x after "Registro bloqueado" goes but
    // "A b c" stays whole. The extra text replaces %s, or follows after a blank where there is
    // none, and is not read as a format itself. A backslash and n stored as two characters are
    // dropped. For an unknown key the extra text is shown, or else the key.
    struct Caso {
        const char* clave;
        const char* extra;
        const char* titulo;
        const char* texto;
        // A single name needs its closing @ to count: WIN051 stores ACEPTAR without it and gets no
        // button. In a pair the second name needs none, and VERIFICAR comes out as "Corregir".
        std::vector<std::string> botones;
    } casos[] = {
        {"WIN046", nullptr, "Registro bloqueado", "Declaración en uso.", {"Aceptar", "Cancelar"}},
        {"WIN050", "NELVAR.INI", "A b c", "Falta el fichero NELVAR.INI en la carpeta.", {"Aceptar"}},
        {"WIN051", "DatRed.mdb", "Aviso", "No se pudo grabar DatRed.mdb", {}},
        {"WIN052", nullptr, "Aviso", "Línea unolínea dos", {"Continuar", "Corregir"}},
        {"100R152AB", nullptr, "Error", "Dato incorrecto.", {"Aceptar"}},
        {"WIN047", nullptr, "", "WIN047", {"Aceptar"}},
        {"WIN047", "texto libre", "", "texto libre", {"Aceptar"}},
        {"", "solo extra", "", "solo extra", {"Aceptar"}},
        {"WIN050", "100% %d %s", "A b c", "Falta el fichero 100% %d %s en la carpeta.", {"Aceptar"}},
    };
    for (const auto& c : casos) {
        // The extra text goes in as Windows-1252, while the results are compared as UTF-8. A null
        // is passed on as null, not as an empty text.
        const std::string extra = c.extra ? cp1252::desdeUtf8(c.extra) : std::string();
        const MensajeResuelto m = m_mensajes.Resuelve(c.clave, ICONO_AVISO, c.extra ? extra.c_str() : nullptr);
        EXPECT_EQ(m.titulo, c.titulo) << c.clave;
        EXPECT_EQ(m.texto, c.texto) << c.clave;
        EXPECT_EQ(m.botones, c.botones) << c.clave;
    }
}

TEST_F(CMensajeDlgTest, LookupGivesTheStoredRowAndTheDialogCutsItsText)
{
    RegistroMensaje r;
    ASSERT_TRUE(m_mensajes.LeeRegistro("WIN070", r));
    EXPECT_EQ(r.texto, kTextoLargo);
    EXPECT_EQ(r.numBotones, 1);
    EXPECT_EQ(r.botones, "ACEPTAR@");
    // An unknown key, an empty one and a mere prefix of a stored key all find nothing.
    EXPECT_FALSE(m_mensajes.LeeRegistro("WIN999", r));
    EXPECT_FALSE(m_mensajes.LeeRegistro("", r));
    EXPECT_FALSE(m_mensajes.LeeRegistro("WIN07", r));
    // The key compares as the column does: case and trailing blanks aside, cut to 7 characters.
    for (const char* clave : {"win046", "WIN046 ", "WIN046  x"}) {
        ASSERT_TRUE(m_mensajes.LeeRegistro(clave, r)) << clave;
        EXPECT_EQ(r.numBotones, 2) << clave;
    }

    // The dialog reads the text into its 254-byte buffer and drops the trailing blanks.
    EXPECT_EQ(m_mensajes.Resuelve("WIN070", ICONO_AVISO, nullptr).texto, std::string(252, 'x'));
}

TEST_F(CMensajeDlgTest, ReadsTheTableOfTheInterfaceLanguage)
{
    m_contexto.IdiomaV = "c";
    const MensajeResuelto m = m_mensajes.Resuelve("WIN046", ICONO_AVISO, nullptr);
    EXPECT_EQ(m.titulo, "Registre blocat");
    EXPECT_EQ(m.botones, (std::vector<std::string>{"Acceptar", "Cancel·lar"}));
    // WIN050 exists in the Spanish table alone; the lookup does not fall back to it, and the key
    // is shown.
    EXPECT_EQ(m_mensajes.Resuelve("WIN050", ICONO_AVISO, nullptr).texto, "WIN050");

    m_contexto.IdiomaV = "g";  // no table for this language: the key is shown, nothing breaks
    EXPECT_EQ(m_mensajes.Resuelve("WIN046", ICONO_AVISO, nullptr).texto, "WIN046");
}

TEST_F(CMensajeDlgTest, ShowsThroughThePresenterAndRefusesReentry)
{
    struct Reentrante : IPresentadorMensajes {
        CMensajeDlg& mensajes;
        int interior = 0;
        explicit Reentrante(CMensajeDlg& m) : mensajes(m) {}
        int presenta(const MensajeResuelto&) override
        {
            // Asks for a second message while the first is being presented. The dialog answers -1
            // without presenting it; calling this method again would recurse without end.
            interior = mensajes.Muestra("WIN051", ICONO_ERROR, nullptr);
            return BOTON_CANCELAR;
        }
    } reentrante(m_mensajes);
    m_mensajes.setPresentador(&reentrante);

    EXPECT_EQ(m_mensajes.Muestra("WIN046", ICONO_PREGUNTA, nullptr), BOTON_CANCELAR);
    EXPECT_EQ(reentrante.interior, -1);
    EXPECT_FALSE(m_mensajes.MostrandoMensaje());

    m_mensajes.setPresentador(&m_guion);
    // The answer is queued beforehand, because Muestra presents the message and returns the answer
    // in the same call.
    m_guion.responde(BOTON_ACEPTAR);
    EXPECT_EQ(m_mensajes.Muestra("WIN046", ICONO_AVISO, "x"), BOTON_ACEPTAR);
    ASSERT_EQ(m_guion.mostrados().size(), 1u);
    EXPECT_EQ(m_guion.mostrados()[0].icono, ICONO_AVISO);
    EXPECT_EQ(m_guion.mostrados()[0].extra, "x");
}

TEST_F(CMensajeDlgTest, EachContextKeepsItsOwnLanguage)
{
    CContexto otro;
    ASSERT_EQ(otro.baseDatosLocal().Abre(m_base.ruta("DatLocal.mdb"), 0, 1, "", ""), 1);

    // Both contexts read the same file, so the language is the only thing that sets them apart.
    // The first one keeps "e", the letter it started with.
    otro.IdiomaV = "c";

    EXPECT_EQ(otro.mensajes().Resuelve("WIN046", ICONO_AVISO, nullptr).titulo, "Registre blocat");
    EXPECT_EQ(m_mensajes.Resuelve("WIN046", ICONO_AVISO, nullptr).titulo, "Registro bloqueado");
    EXPECT_EQ(m_contexto.IdiomaV, "e");
}

TEST_F(CMensajeDlgTest, TheKeptTableGivesWayToAChangedOrReopenedFile)
{
    CBaseDatos& local = m_contexto.baseDatosLocal();
    // This first lookup loads the table to be kept; without it the checks below could not tell a
    // refreshed table from one read for the first time.
    EXPECT_EQ(m_mensajes.Resuelve("WIN051", ICONO_AVISO, nullptr).texto, "No se pudo grabar");
    // Writes through a connection of its own, as another program would, so the context is not told
    // of the change.
    auto cambia = [&](const char* texto) {
        auto escritor = db::Conexion::abre(m_base.ruta("DatLocal.mdb"), true);
        db::Sentencia s(*escritor, "UPDATE ERRORESE SET TextError = ? WHERE Coderror = 'WIN051'");
        s.liga(1, std::string(texto));
        s.ejecuta();
    };

    cambia("Otro programa lo cambió");
    db::Sentencia(*local.conexion(), "SELECT count(*) FROM ERRORESC").paso();  // any later read sees it

    EXPECT_EQ(m_mensajes.Resuelve("WIN051", ICONO_AVISO, nullptr).texto, "Otro programa lo cambió");

    // The second change happens while this context has no connection to the file, so the reopening
    // alone has to make the kept table give way.
    local.Cierra();
    cambia("Cambiado con la base cerrada");
    ASSERT_EQ(local.Abre(m_base.ruta("DatLocal.mdb"), 0, 1, "", ""), 1);

    EXPECT_EQ(m_mensajes.Resuelve("WIN051", ICONO_AVISO, nullptr).texto, "Cambiado con la base cerrada");
}
