// A pending edit is a row lock held across processes until the holder closes the row or dies.
#include "basetemporal.h"

#include <core/ctabla.h>
#include <core/mensajesguion.h>

#include <platform/base/campos.h>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string kClave = campos::ajusta("Compartida", 50);

void creaDeclaracion(const std::string& ruta)
{
    CBaseDatos bd;
    ASSERT_EQ(bd.Abre(ruta, 1, 3, "", ""), 1);
    CTabla t(&bd, "DatosDec");
    ASSERT_EQ(t.Nuevo(), 1);
    std::int16_t tipo = 2;
    t.GrabaCampo("clave", kClave.c_str(), FORMATO_TEXTO, 51);
    t.GrabaCampo("tipodec", &tipo, FORMATO_ENTERO, 2);
    ASSERT_EQ(t.Actualiza(), 1);
}

// Child process: opens the row for edit, says so through the pipe, then waits for a byte
// (0: cancel the edit and exit, or none: stay until killed).
pid_t holdRowInChild(const std::string& ruta, int& ordenes)
{
    int listo[2], orden[2];
    if (::pipe(listo) != 0 || ::pipe(orden) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(listo[0]);
        ::close(orden[1]);
        CBaseDatos bd;
        char r = 0;
        if (bd.Abre(ruta, 1, 3, "", "")) {
            CTabla t(&bd, "DatosDec");
            if (t.Busca(kClave, 0, "CLAVE") && t.Edita())
                r = 1;
            ssize_t n = ::write(listo[1], &r, 1);
            (void)n;
            char c;
            n = ::read(orden[0], &c, 1);
            t.CancelaEdicion();
        }
        ::_exit(0);
    }
    ::close(listo[1]);
    ::close(orden[0]);
    char r = 0;
    if (::read(listo[0], &r, 1) != 1 || r != 1) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    ::close(listo[0]);
    ordenes = orden[1];
    return pid;
}

int editInThisProcess(const std::string& ruta)
{
    CBaseDatos bd;
    if (!bd.Abre(ruta, 1, 3, "", ""))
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
    int ordenes = -1;
    const pid_t hijo = holdRowInChild(base.red(), ordenes);
    ASSERT_GT(hijo, 0);

    MensajesGuion mensajes(BOTON_CANCELAR);
    EXPECT_EQ(editInThisProcess(base.red()), 0);
    ASSERT_EQ(mensajes.claves(), std::vector<std::string> {"WIN046"});
    EXPECT_EQ(mensajes.mostrados()[0].icono, ICONO_AVISO);

    const char fin = 0;
    ASSERT_EQ(::write(ordenes, &fin, 1), 1);
    ::waitpid(hijo, nullptr, 0);
    mensajes.limpia();
    EXPECT_EQ(editInThisProcess(base.red()), 1);
    EXPECT_TRUE(mensajes.mostrados().empty());
    ::close(ordenes);
}

TEST(BloqueoFila, RetryAfterTheHolderDiesFromSigkillSucceeds)
{
    BaseTemporal base;
    creaDeclaracion(base.red());
    int ordenes = -1;
    const pid_t hijo = holdRowInChild(base.red(), ordenes);
    ASSERT_GT(hijo, 0);

    struct Matador : IPresentadorMensajes {
        pid_t hijo;
        int preguntas = 0;
        int presenta(const MensajeResuelto&) override
        {
            if (++preguntas == 1) {
                ::kill(hijo, SIGKILL);
                ::waitpid(hijo, nullptr, 0);
            }
            return preguntas <= 2 ? BOTON_ACEPTAR : BOTON_CANCELAR;
        }
    } matador;
    matador.hijo = hijo;
    IPresentadorMensajes* anterior = CMensajeDlg::presentador();
    CMensajeDlg::setPresentador(&matador);

    EXPECT_EQ(editInThisProcess(base.red()), 1);
    EXPECT_EQ(matador.preguntas, 1);

    CMensajeDlg::setPresentador(anterior);
    ::close(ordenes);
}
