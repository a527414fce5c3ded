// A declarations database whose folder may not be written: the program says so, names the file,
// and never takes it for a row that another user holds. The checks run in a child process as an
// unprivileged user (permission bits do not bind the superuser).
#include "basetemporal.h"

#include <core/ccontexto.h>
#include <core/ctabla.h>
#include <core/mensajesguion.h>
#include <platform/base/campos.h>
#include <platform/db/basedatos.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNadie = 65534;

// Runs `prueba` in a child process without privileges; its answer (0 passed) or -1 when it could not run.
int comoUsuarioComun(const std::function<int()>& prueba)
{
    const pid_t hijo = ::fork();
    if (hijo < 0)
        return -1;
    if (hijo == 0) {
        if (::geteuid() == 0 && (::setgid(kNadie) != 0 || ::setuid(kNadie) != 0))
            ::_exit(100);
        ::_exit(prueba());
    }
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// A declarations database with one declaration, in a folder that may be read but not written
// (the engine's side files already there, writable, as a running program leaves them).
class CarpetaSoloLectura {
public:
    CarpetaSoloLectura()
    {
        char plantilla[] = "/tmp/nv-escritura-XXXXXX";
        m_dir = ::mkdtemp(plantilla);
        m_red = (m_dir / "DatRed.mdb").string();
        if (!CreaBaseDatosRed(m_red))
            throw std::runtime_error("no se crea " + m_red);
        m_conexion = db::Conexion::abre(m_red, true);
        db::Sentencia alta(*m_conexion, "INSERT INTO DatosDec(clave, tipodec) VALUES(?, 3)");
        alta.liga(1, campos::ajusta("Patrimonio Ana", 50));
        alta.ejecuta();
        for (const char* f : {"DatRed.mdb", "DatRed.mdb-wal", "DatRed.mdb-shm"})
            ::chmod((m_dir / f).c_str(), 0666);
        ::chmod(m_dir.c_str(), 0555);
    }
    ~CarpetaSoloLectura()
    {
        ::chmod(m_dir.c_str(), 0755);
        m_conexion.reset();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    const std::string& red() const { return m_red; }

private:
    fs::path m_dir;
    std::string m_red;
    std::unique_ptr<db::Conexion> m_conexion;
};

}  // namespace

TEST(CarpetaSinEscritura, TheDiagnosisNamesTheFolderAndTheFileStaysReadable)
{
    CarpetaSoloLectura carpeta;

    const int r = comoUsuarioComun([&] {
        if (db::diagnosticaFichero(carpeta.red(), false) != db::EstadoFichero::Correcto)
            return 1;
        return db::diagnosticaFichero(carpeta.red(), true) == db::EstadoFichero::CarpetaSoloLectura ? 0 : 2;
    });

    EXPECT_EQ(r, 0);
}

TEST(CarpetaSinEscritura, ARowThatCannotBeLockedForWantOfWritingIsNotBlamedOnAnotherUser)
{
    CarpetaSoloLectura carpeta;

    // 0: the edit refused with ESC0001 naming the file and no retry question; other values say what went wrong.
    const int r = comoUsuarioComun([&] {
        CContexto contexto;
        MensajesGuion mensajes(contexto.mensajes(), BOTON_CANCELAR);  // a retry question is given up
        if (!contexto.baseDatosRed().Abre(carpeta.red(), 1, 3, "", ""))
            return 3;
        CTabla tabla(&contexto.baseDatosRed(), "DatosDec");
        if (!tabla.Busca(campos::ajusta("Patrimonio Ana", 50), 0, "CLAVE"))
            return 4;
        if (tabla.Edita() != 0)
            return 5;
        if (!tabla.falloEscritura())
            return 6;
        if (mensajes.claves() != std::vector<std::string>{MENSAJE_SIN_ESCRITURA})
            return 7;
        return mensajes.mostrados().front().texto.find(carpeta.red()) != std::string::npos ? 0 : 8;
    });

    EXPECT_EQ(r, 0);
}
