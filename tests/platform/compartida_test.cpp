// A database that several user accounts share through a group: the side files a user's
// connection makes beside it, and the file a compaction puts in its place, keep its permissions
// and group, so the other users go on writing it. For the declarations database and for pradel's
// databases alike. The users are child processes without privileges (permission bits do not bind
// the superuser).
#include <platform/db/basedatos.h>
#include <platform/db/bloqueofila.h>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr uid_t kUsuarioA = 65534;
constexpr uid_t kUsuarioB = 65533;
constexpr gid_t kOficina = 65530;

// Runs `prueba` in a child process as `uid`, member of its own group and of kOficina, with a umask
// that would take the group's write away; its answer (0 passed) or -1 when it could not run.
int comoMiembro(uid_t uid, const std::function<int()>& prueba)
{
    const pid_t hijo = ::fork();
    if (hijo < 0)
        return -1;
    if (hijo == 0) {
        const gid_t grupos[] = {kOficina};
        if (::setgroups(1, grupos) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
            ::_exit(100);
        ::umask(022);
        try {
            ::_exit(prueba());
        } catch (const db::Error& e) {
            std::fprintf(stderr, "%s\n", e.what());
            ::_exit(99);
        }
    }
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// The permission bits and group of `ruta`, when it is there.
bool comoLaOficina(const std::string& ruta)
{
    struct stat st {};
    return ::stat(ruta.c_str(), &st) == 0 && (st.st_mode & 0777) == 0660 && st.st_gid == kOficina;
}

// How each program makes its database and opens it for writing.
struct Programa {
    const char* nombre;
    const char* fichero;
    const char* temporal;            ///< the compaction's copy (empty: the layer's own name)
    std::vector<const char*> lados;  ///< the side files a connection keeps beside it
    std::function<void(const std::string&)> crea;
    std::function<std::unique_ptr<db::Conexion>(const std::string&)> abre;
};

const Programa kProgramas[] = {
    {"nelvar",
     "DatRed.mdb",
     "",
     {"-wal", "-shm", ".lck"},
     [](const std::string& r) {
         db::Conexion::crea(r)->creaTabla({"Filas", {{"nombre", db::Tipo::Texto, 20}}, {}});
     },
     [](const std::string& r) { return db::Conexion::abre(r, true); }},
    {"pradel",
     "CARTERAS.MDB",
     "TEMP_DATOS.Mdb",
     {".lck"},  // its journal lasts a transaction
     [](const std::string& r) { db::Conexion::abreSql(r, true)->ejecuta("CREATE TABLE Filas(nombre TEXT)"); },
     [](const std::string& r) { return db::Conexion::abreSql(r, false); }},
};

}  // namespace

TEST(BaseCompartida, SideFilesAndTheReorganisedFileKeepTheModeAndGroupSoEveryMemberGoesOnWriting)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acts as two users of one group";
    for (const Programa& p : kProgramas) {
        SCOPED_TRACE(p.nombre);
        std::string plantilla = (fs::temp_directory_path() / "nv-oficina-XXXXXX").string();
        ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
        const std::string carpeta = plantilla;
        const std::string ruta = carpeta + "/" + p.fichero;
        const std::string temporal = *p.temporal ? carpeta + "/" + p.temporal : std::string();
        p.crea(ruta);
        // The administrator's set-up: the folder and the database the office's, for reading and
        // writing (no set-group-id on the folder: the group comes from the database).
        for (const char* lado : {"-wal", "-shm", ".lck"})
            fs::remove(ruta + lado);
        ASSERT_EQ(::chown(carpeta.c_str(), 0, kOficina), 0);
        ASSERT_EQ(::chmod(carpeta.c_str(), 0770), 0);
        ASSERT_EQ(::chown(ruta.c_str(), kUsuarioA, kOficina), 0);
        ASSERT_EQ(::chmod(ruta.c_str(), 0660), 0);

        // B writes, looks at the side files its connection made, then reorganises.
        const int b = comoMiembro(kUsuarioB, [&] {
            {
                auto c = p.abre(ruta);
                c->ejecuta("INSERT INTO Filas VALUES('de B')");
                for (const char* lado : p.lados)
                    if (!comoLaOficina(ruta + lado))
                        return 1;
            }
            const Resultado<void> hecho = db::Conexion::compacta(ruta, temporal);
            if (!hecho)
                return 2;
            return comoLaOficina(ruta) ? 0 : 3;
        });
        // A, of the same office, goes on writing the reorganised file.
        const int a = comoMiembro(kUsuarioA, [&] {
            if (!db::ficheroSinEscritura(ruta).empty())
                return 1;
            auto c = p.abre(ruta);
            c->ejecuta("INSERT INTO Filas VALUES('de A')");
            db::Sentencia cuenta(*c, "SELECT count(*) FROM Filas");
            return cuenta.paso() && cuenta.entero(0) == 2 ? 0 : 2;
        });

        EXPECT_EQ(b, 0);
        EXPECT_EQ(a, 0);
        std::error_code error;
        fs::remove_all(carpeta, error);
    }
}
