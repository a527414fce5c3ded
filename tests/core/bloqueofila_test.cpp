// A pending edit is a row lock held across processes until the holder closes the row or dies.
#include "basetemporal.h"

#include <core/ccontexto.h>
#include <core/ctabla.h>
#include <core/mensajesguion.h>

#include <platform/base/campos.h>

#include <tests/common/procesoqueretiene.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Padded with blanks to 50 characters, the form in which the key is both stored and searched.
const std::string kClave = campos::ajusta("Compartida", 50);

// The connection is local, so it is gone before the caller starts the process that holds the row.
void creaDeclaracion(const std::string& ruta)
{
    CBaseDatos bd;
    ASSERT_EQ(bd.Abre(ruta, 1, 3, "", ""), 1);
    CTabla t(&bd, "DatosDec");
    ASSERT_EQ(t.Nuevo(), 1);
    std::int16_t tipo = 2;
    // 51 covers the 50 characters of the key and the terminating zero of c_str().
    t.GrabaCampo("clave", kClave.c_str(), FORMATO_TEXTO, 51);
    t.GrabaCampo("tipodec", &tipo, FORMATO_ENTERO, 2);
    ASSERT_EQ(t.Actualiza(), 1);
}

// Holds the row in edit in a child process until told to finish or killed.
class FilaRetenida {
public:
    explicit FilaRetenida(const std::string& ruta)
        : m_proceso(
              [this, ruta] {
                  // The database is opened inside the callback, so the connection and the row lock
                  // belong to the child and end with it.
                  m_bd = std::make_unique<CBaseDatos>();
                  if (!m_bd->Abre(ruta, 1, 3, "", ""))
                      return false;
                  m_tabla = std::make_unique<CTabla>(m_bd.get(), "DatosDec");
                  return m_tabla->Busca(kClave, 0, "CLAVE") && m_tabla->Edita();
              },
              [this] { m_tabla->CancelaEdicion(); })
    {}
    ProcesoQueRetiene& proceso() { return m_proceso; }

private:
    std::unique_ptr<CBaseDatos> m_bd;
    std::unique_ptr<CTabla> m_tabla;
    // Declared last on purpose: its callbacks fill and use m_bd and m_tabla, which must already be
    // constructed when it starts and must outlive it.
    ProcesoQueRetiene m_proceso;
};

// The edit through the declarations database of `contexto`, which asks through its messages.
int editInThisProcess(CContexto& contexto, const std::string& ruta)
{
    // A second call reuses the open connection. The result -1 means the database or the row could
    // not be reached, which keeps it apart from 0 (edit refused) and 1 (edit obtained).
    CBaseDatos& bd = contexto.baseDatosRed();
    if (!bd.EstaAbierta() && !bd.Abre(ruta, 1, 3, "", ""))
        return -1;
    CTabla t(&bd, "DatosDec");
    if (!t.Busca(kClave, 0, "CLAVE"))
        return -1;
    const int r = t.Edita();
    t.CancelaEdicion();
    return r;
}

}  // namespace

TEST(BloqueoFila, AnotherProcessIsAskedAndRefusedUntilTheHolderCloses)
{
    BaseTemporal base;
    creaDeclaracion(base.red());
    FilaRetenida otro(base.red());
    ASSERT_TRUE(otro.proceso().activo());

    CContexto contexto;
    MensajesGuion mensajes(contexto.mensajes(), BOTON_CANCELAR);
    // The script answers Cancel, so one question is asked and Edita gives up with 0.
    EXPECT_EQ(editInThisProcess(contexto, base.red()), 0);
    ASSERT_EQ(mensajes.claves(), std::vector<std::string>{"WIN046"});
    EXPECT_EQ(mensajes.mostrados()[0].icono, ICONO_AVISO);

    otro.proceso().termina();
    // Without this the WIN046 of the first attempt would still be recorded and the last check
    // would fail.
    mensajes.limpia();
    EXPECT_EQ(editInThisProcess(contexto, base.red()), 1);
    EXPECT_TRUE(mensajes.mostrados().empty());
}

TEST(BloqueoFila, RetryAfterTheHolderDiesFromSigkillSucceeds)
{
    BaseTemporal base;
    creaDeclaracion(base.red());
    FilaRetenida otro(base.red());
    ASSERT_TRUE(otro.proceso().activo());

    // Kills the holder while the question is on screen and then answers Accept, which asks for
    // another try. From the third question on it answers Cancel, so a lock that outlived its
    // process makes the test fail instead of looping for good.
    struct Matador : IPresentadorMensajes {
        ProcesoQueRetiene* hijo = nullptr;
        int preguntas = 0;
        int presenta(const MensajeResuelto&) override
        {
            if (++preguntas == 1)
                hijo->mata();
            return preguntas <= 2 ? BOTON_ACEPTAR : BOTON_CANCELAR;
        }
    } matador;
    matador.hijo = &otro.proceso();
    CContexto contexto;
    contexto.mensajes().setPresentador(&matador);

    EXPECT_EQ(editInThisProcess(contexto, base.red()), 1);
    EXPECT_EQ(matador.preguntas, 1);
}

TEST(BloqueoFila, AConnectionWithoutMessagesGivesUpAHeldRowWithoutAsking)
{
    BaseTemporal base;
    creaDeclaracion(base.red());
    FilaRetenida otro(base.red());
    ASSERT_TRUE(otro.proceso().activo());
    // A CBaseDatos built on its own, not the one of a CContexto, has no messages to ask through,
    // so the refusal shows only in the result and in ultimoFallo().
    CBaseDatos sola;
    ASSERT_EQ(sola.Abre(base.red(), 1, 3, "", ""), 1);
    CTabla t(&sola, "DatosDec");
    ASSERT_EQ(t.Busca(kClave, 0, "CLAVE"), 1);

    EXPECT_EQ(t.Edita(), 0);

    EXPECT_NE(t.ultimoFallo().find("editar"), std::string::npos) << t.ultimoFallo();
}
