// A data folder that several user accounts share through a group: set-group-id and writable by the
// group, with nothing made by hand. The database a member's program makes there, and every side
// file beside it (the lock file, the journal a member's killed write left), is the group's, mode
// 0660, whatever that member's umask; so the other members read it, play that journal, write,
// reorganise, and write on. Elsewhere a new database stays its maker's alone. For the declarations
// database and for pradel's databases alike. The users are child processes without privileges
// (permission bits do not bind the superuser).
#include <platform/base/copiareferencias.h>
#include <platform/db/basedatos.h>
#include <platform/db/bloqueofila.h>

#include <tests/common/carpetatemporal.h>
#include <tests/common/tablafilas.h>

#include <gtest/gtest.h>

#include <grp.h>
#include <signal.h>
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

// Runs `prueba` in a child process as `uid`, member of its own group and of kOficina, with the
// usual umask, which takes the group's write away from what is made with the default modes; its
// answer (0 passed) or -1 when it could not run or was killed.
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

// The permission bits and group of `ruta`.
std::pair<unsigned, gid_t> modo(const std::string& ruta)
{
    struct stat st {};
    if (::stat(ruta.c_str(), &st) != 0)
        return {0, 0};
    return {st.st_mode & 0777, st.st_gid};
}

// How each program makes its database and opens it for writing.
struct Programa {
    const char* nombre;
    const char* fichero;
    const char* temporal;  ///< the compaction's copy (empty: the layer's own name)
    std::function<void(const std::string&)> crea;
    std::function<std::unique_ptr<db::Conexion>(const std::string&)> abre;
};

const Programa kProgramas[] = {
    {"nelvar", "DatRed.mdb", "",
     [](const std::string& r) {
         db::Conexion::crea(r)->creaTabla({"Filas", {{"nombre", db::Tipo::Texto, 20}}, {}});
     },
     [](const std::string& r) { return db::Conexion::abre(r, true); }},
    // pradel puts in place the empty holders database the installation ships.
    {"pradel", "CARTERAS.MDB", "TEMP_DATOS.Mdb",
     [](const std::string& r) {
         const std::string enviada = (fs::path(r).parent_path().parent_path() / "enviada" / "CARTERAS.MDB").string();
         if (!copiaReferencias({{enviada, r}}, 0600).empty())
             throw db::Error("no se pone en su sitio " + r);
     },
     [](const std::string& r) { return db::Conexion::abreSql(r, false); }},
};

// Adds row `nombre`: the rows there are then.
long anade(db::Conexion& c, const std::string& nombre)
{
    anadeFila(c, nombre);
    return cuentaFilas(c);
}

}  // namespace

TEST(BaseCompartida, InAFolderSetUpForAGroupEveryMembersFilesAreTheGroupsSoEveryMemberGoesOnWriting)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acts as two users of one group";
    for (const Programa& p : kProgramas) {
        SCOPED_TRACE(p.nombre);
        const CarpetaTemporal raiz("nv-oficina", 0755);
        if (::access(raiz.ruta().c_str(), F_OK) != 0 ||
            comoMiembro(kUsuarioA, [&] { return ::access(raiz.ruta().c_str(), X_OK); }) != 0)
            GTEST_SKIP() << "the other users cannot reach " << raiz.ruta() << ": set TMPDIR to a folder they can enter";
        fs::create_directory(raiz.ruta() + "/enviada");
        db::Conexion::abreSql(raiz.ruta() + "/enviada/CARTERAS.MDB", true)->ejecuta("CREATE TABLE Filas(nombre TEXT)");
        ::chmod((raiz.ruta() + "/enviada/CARTERAS.MDB").c_str(), 0644);
        // The administrator's whole set-up: the folder the office's, writable and set-group-id.
        const std::string carpeta = raiz.ruta() + "/oficina";
        fs::create_directory(carpeta);
        ASSERT_EQ(::chown(carpeta.c_str(), 0, kOficina), 0);
        ASSERT_EQ(::chmod(carpeta.c_str(), 02770), 0);
        const std::string ruta = carpeta + "/" + p.fichero;
        const std::string temporal = *p.temporal ? carpeta + "/" + p.temporal : std::string();
        const std::pair<unsigned, gid_t> deLaOficina{0660, kOficina};

        // B's program makes the database and writes; then a write of B's is killed half-way.
        EXPECT_EQ(comoMiembro(kUsuarioB,
                              [&] {
                                  p.crea(ruta);
                                  return anade(*p.abre(ruta), "de B") == 1 ? 0 : 1;
                              }),
                  0);
        EXPECT_EQ(modo(ruta), deLaOficina);
        EXPECT_EQ(modo(db::BloqueoFila::rutaBloqueos(ruta)), deLaOficina);
        EXPECT_EQ(comoMiembro(kUsuarioB,
                              [&] {
                                  auto c = p.abre(ruta);
                                  c->ejecuta("BEGIN IMMEDIATE");
                                  c->ejecuta("INSERT INTO Filas VALUES('perdida')");
                                  c->ejecuta("UPDATE Filas SET nombre = nombre || ' cambiada'");
                                  ::kill(::getpid(), SIGKILL);
                                  return 1;
                              }),
                  -1);
        ASSERT_TRUE(fs::exists(ruta + "-journal"));
        EXPECT_EQ(modo(ruta + "-journal"), deLaOficina);

        // A, of the same office, reads past B's journal, writes, and reorganises.
        EXPECT_EQ(comoMiembro(kUsuarioA,
                              [&] {
                                  if (!db::ficheroSinEscritura(ruta).empty())
                                      return 1;
                                  if (anade(*p.abre(ruta), "de A") != 2)
                                      return 2;
                                  return db::Conexion::compacta(ruta, temporal).ok() ? 0 : 3;
                              }),
                  0);
        EXPECT_EQ(modo(ruta), deLaOficina);
        // B writes on the reorganised file, and every member finds every row.
        EXPECT_EQ(comoMiembro(kUsuarioB, [&] { return anade(*p.abre(ruta), "de B otra vez") == 3 ? 0 : 1; }), 0);
        EXPECT_EQ(comoMiembro(kUsuarioA,
                              [&] {
                                  auto c = p.abre(ruta);
                                  db::Sentencia filas(*c, "SELECT group_concat(nombre, '|') FROM Filas");
                                  return filas.paso() && filas.texto(0) == "de B|de A|de B otra vez" ? 0 : 1;
                              }),
                  0);
        for (const char* lado : {"-journal", "-wal", "-shm"})
            EXPECT_FALSE(fs::exists(ruta + lado)) << lado;
        EXPECT_TRUE(db::ladoInaccesible(ruta).empty());

        // In a folder not set up for a group the same making leaves the file its maker's alone.
        const std::string privada = raiz.ruta() + "/privada";
        fs::create_directory(privada);
        ASSERT_EQ(::chown(privada.c_str(), kUsuarioB, kOficina), 0);
        ASSERT_EQ(::chmod(privada.c_str(), 0770), 0);
        const std::string suya = privada + "/" + p.fichero;
        EXPECT_EQ(comoMiembro(kUsuarioB,
                              [&] {
                                  p.crea(suya);
                                  return anade(*p.abre(suya), "sola") == 1 ? 0 : 1;
                              }),
                  0);
        EXPECT_EQ(modo(suya).first, 0600u);
        EXPECT_EQ(modo(db::BloqueoFila::rutaBloqueos(suya)).first, 0600u);
    }
}
