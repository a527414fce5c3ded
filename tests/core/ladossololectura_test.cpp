// The side files of the database engine beside a declarations database (its journal): a start on a
// read-only file leaves none that a later writable start cannot use, and a write that one of them
// refuses (the journal another user's killed write left) is told as such, naming it. The checks run
// in child processes as unprivileged users (permission bits do not bind the superuser).
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/ctabla.h>
#include <core/esquemadatred.h>
#include <core/mensajesguion.h>
#include <platform/base/campos.h>
#include <platform/db/basedatos.h>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

constexpr uid_t kUsuario = 65534;
constexpr uid_t kOtroUsuario = 65533;

// Runs `prueba` in a child process as user `uid`; its answer (0 passed) or -1 when it could not run.
int comoUsuario(uid_t uid, const std::function<int()>& prueba)
{
    const pid_t hijo = ::fork();
    if (hijo < 0)
        return -1;
    if (hijo == 0) {
        if (::geteuid() == 0 && (::setgid(uid) != 0 || ::setuid(uid) != 0))
            ::_exit(100);
        ::_exit(prueba());
    }
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// Alta of a declaration as the index makes it; 0 when it is stored.
int alta(CBaseDatos& red, const std::string& nombre)
{
    CTabla t(&red);
    if (!t.Abre(0, "CLAVE", "DatosDec"))
        return 1;
    return CKodalDoc::GrabaFilaNueva(t, campos::ajusta(nombre, 50), 0, 'e') == 1 ? 0 : 2;
}

// The declarations database as a program leaves it (no side files), in a folder every user may
// reach and write, the database file the user's at `modo`.
class BaseDeUsuario {
public:
    explicit BaseDeUsuario(mode_t modo)
    {
        char plantilla[] = "/tmp/nv-lados-XXXXXX";
        if (!::mkdtemp(plantilla))
            throw std::runtime_error("mkdtemp");
        m_dir = plantilla;
        m_red = m_dir + "/DatRed.mdb";
        if (!CreaBaseDatosRed(m_red))
            throw std::runtime_error("no se crea " + m_red);
        db::Conexion::abre(m_red, true).reset();
        ::chmod(m_dir.c_str(), 0777);
        // The user's own files, as the user's earlier runs left them.
        for (const std::string& f : {m_red, m_red + ".lck"})
            if (::geteuid() == 0 && ::chown(f.c_str(), kUsuario, kUsuario) != 0)
                throw std::runtime_error("chown " + f);
        ::chmod(m_red.c_str(), modo);
    }
    ~BaseDeUsuario()
    {
        std::error_code error;
        std::filesystem::remove_all(m_dir, error);
    }
    const std::string& red() const { return m_red; }

private:
    std::string m_dir;
    std::string m_red;
};

}  // namespace

TEST(LadosSoloLectura, AReadOnlyStartLeavesSideFilesTheNextWritableStartWritesThrough)
{
    BaseDeUsuario base(0444);

    // 0: read-only start told, side files left writable by their owner, and once the file is
    // writable again an Alta is stored with no message. Other values say what went wrong.
    const int r = comoUsuario(kUsuario, [&] {
        {
            CContexto contexto;
            MensajesGuion mensajes(contexto.mensajes());
            if (!contexto.baseDatosRed().Abre(base.red(), 1, 3, "", ""))
                return 1;
            if (db::ficheroSinEscritura(base.red()) != base.red())
                return 2;
            if (alta(contexto.baseDatosRed(), "Ana") == 0)
                return 3;
            if (mensajes.claves() != std::vector<std::string>{MENSAJE_SIN_ESCRITURA})
                return 4;
        }
        for (const char* lado : {"-journal", "-wal", "-shm"}) {
            struct stat st {};
            if (::stat((base.red() + lado).c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0)
                return 5;
        }
        ::chmod(base.red().c_str(), 0644);
        CContexto contexto;
        MensajesGuion mensajes(contexto.mensajes());
        if (!contexto.baseDatosRed().Abre(base.red(), 1, 3, "", ""))
            return 6;
        if (!db::ficheroSinEscritura(base.red()).empty())
            return 7;
        if (alta(contexto.baseDatosRed(), "Ana") != 0)
            return 8;
        return mensajes.claves().empty() ? 0 : 9;
    });

    EXPECT_EQ(r, 0);
}

TEST(LadosSoloLectura, AWriteASideFileRefusesGetsTheReadOnlyMessageNamingThatFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acts as two users";
    BaseDeUsuario base(0644);
    // Another user's write, killed half-way, left its journal, which the user may read (so the
    // declarations are listed) but not write.
    const std::string bloqueos = base.red() + ".lck";
    for (const std::string& f : {base.red(), bloqueos})
        ASSERT_EQ(::chown(f.c_str(), kOtroUsuario, kOtroUsuario), 0);
    ASSERT_EQ(comoUsuario(kOtroUsuario,
                          [&] {
                              try {
                                  auto c = db::Conexion::abre(base.red(), true);
                                  c->ejecuta("BEGIN IMMEDIATE");
                                  c->ejecuta("INSERT INTO DatosDec(clave, tipodec) VALUES('Perdida', 3)");
                                  ::kill(::getpid(), SIGKILL);
                              } catch (const db::Error&) {
                                  return 1;
                              }
                              return 2;
                          }),
              -1);
    ASSERT_TRUE(std::filesystem::exists(base.red() + "-journal"));
    for (const std::string& f : {base.red(), bloqueos})
        ASSERT_EQ(::chown(f.c_str(), kUsuario, kUsuario), 0);

    const int r = comoUsuario(kUsuario, [&] {
        CContexto contexto;
        MensajesGuion mensajes(contexto.mensajes());
        if (!contexto.baseDatosRed().Abre(base.red(), 1, 3, "", ""))
            return 1;
        const std::string lado = db::ficheroSinEscritura(base.red());
        if (lado != base.red() + "-journal")
            return 2;
        if (alta(contexto.baseDatosRed(), "Ana") == 0)
            return 3;
        if (mensajes.claves() != std::vector<std::string>{MENSAJE_SIN_ESCRITURA})
            return 4;
        return mensajes.mostrados().front().texto.find(lado) != std::string::npos ? 0 : 5;
    });

    EXPECT_EQ(r, 0);
}

// A copy started by the superuser on a user's database, read-only or not, makes the lock file the
// database owner's, with the rights the database gives and read and write for its owner: the user's
// copies then write and take their row locks there, also once a read-only file is made writable.
TEST(LadosSoloLectura, ALockFileTheSuperuserMakesIsTheOwnersAndLetsTheOwnerLockRows)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acts as the superuser and as a user";
    for (const mode_t modo : {mode_t(0444), mode_t(0644)}) {
        SCOPED_TRACE(modo);
        BaseDeUsuario base(modo);
        const std::string bloqueos = base.red() + ".lck";
        std::filesystem::remove(bloqueos);
        {
            CContexto contexto;
            MensajesGuion mensajes(contexto.mensajes());
            ASSERT_EQ(contexto.baseDatosRed().Abre(base.red(), 1, 3, "", ""), 1);
            ASSERT_EQ(alta(contexto.baseDatosRed(), "Administrador"), 0);
        }
        struct stat st {};
        ASSERT_EQ(::stat(bloqueos.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, kUsuario);
        EXPECT_EQ(st.st_mode & 0777, 0644u);
        ASSERT_EQ(::chmod(base.red().c_str(), 0644), 0);

        // 0: the user's copy writes with no message and holds the row of the superuser's declaration.
        const int r = comoUsuario(kUsuario, [&] {
            CContexto contexto;
            MensajesGuion mensajes(contexto.mensajes());
            if (!contexto.baseDatosRed().Abre(base.red(), 1, 3, "", ""))
                return 1;
            if (!db::ficheroSinEscritura(base.red()).empty())
                return 2;
            if (alta(contexto.baseDatosRed(), "Ana") != 0)
                return 3;
            CTabla t(&contexto.baseDatosRed());
            if (!t.Abre(0, "CLAVE", "DatosDec") || !t.Busca("Administrador", 0, "CLAVE"))
                return 4;
            if (!t.Edita())
                return 5;
            t.CancelaEdicion();
            return mensajes.claves().empty() ? 0 : 6;
        });

        EXPECT_EQ(r, 0);
    }
}
