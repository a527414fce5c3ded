// Files written under a private temporary beside their target: 0600 while they are written,
// locked while their writer lives, and what a killed writer left removed at the next write, never
// a file that only looks like one. The reference copies reach the disk in one step; a new folder
// reaches its parent's entries.
#include <platform/base/carpetas.h>
#include <platform/base/copiareferencias.h>
#include <platform/base/perfil.h>
#include <platform/base/temporaljunto.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own, so a count of the temporaries in it sees no other test's
// files.
class CarpetaJunto : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so it needs a writable string.
        std::string plantilla = (fs::temp_directory_path() / "junto-XXXXXX").string();
        ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
        m_carpeta = plantilla;
    }
    void TearDown() override { fs::remove_all(m_carpeta); }

    std::string ruta(const std::string& nombre) const { return (m_carpeta / nombre).string(); }
    static void pon(const fs::path& ruta, const std::string& texto) { std::ofstream(ruta) << texto; }
    static std::string contenido(const fs::path& ruta)
    {
        std::ostringstream s;
        s << std::ifstream(ruta).rdbuf();
        return s.str();
    }
    // lstat looks at a link itself, not at its target. A path that cannot be read gives 0, which
    // matches no mode expected here.
    static unsigned modoDe(const fs::path& ruta)
    {
        struct stat st {};
        return ::lstat(ruta.c_str(), &st) == 0 ? unsigned(st.st_mode & 0777) : 0u;
    }
    // The names in the folder that TemporalJunto would make for any file.
    std::set<std::string> temporales() const
    {
        // The pattern test is the one from the code under test;
        // OnlyAbandonedFilesOfTheExactPatternAreRemoved checks its limits through the removal.
        std::set<std::string> r;
        for (const auto& e : fs::directory_iterator(m_carpeta))
            if (EsNombreTemporalJunto(e.path().filename().string()))
                r.insert(e.path().filename().string());
        return r;
    }

    fs::path m_carpeta;
};

// Leaves what a writer killed in the middle leaves: its temporary, written, never removed.
void escritorMatado(const std::string& destino)
{
    // A child process is needed because a writer that ends normally would run the destructor and
    // remove its temporary. SIGKILL skips that. The parent waits for the child, so on return the
    // process is gone and its locks with it.
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        TemporalJunto t(destino, false);
        if (t.valido())
            (void)::write(t.descriptor(), "datos del contribuyente", 23);
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
}

TEST_F(CarpetaJunto, IsPrivateHiddenBesideItsTargetAndTakesItsPlaceWithTheModeAsked)
{
    const std::string destino = ruta("Juan.100");
    // The target exists beforehand, so the test can see that it keeps its old content until
    // coloca.
    pon(destino, "anterior");
    TemporalJunto t(destino);
    ASSERT_TRUE(t.valido());

    EXPECT_EQ(fs::path(t.ruta()).parent_path(), m_carpeta);
    EXPECT_TRUE(EsNombreTemporalJunto(fs::path(t.ruta()).filename().string(), "Juan.100")) << t.ruta();
    // Searching back from position 0 makes this a test of the start of the name: a dot, the
    // target's name and the fixed part before the random characters.
    EXPECT_EQ(fs::path(t.ruta()).filename().string().rfind(".Juan.100.~nv", 0), 0u) << t.ruta();
    EXPECT_EQ(modoDe(t.ruta()), 0600u);
    ASSERT_EQ(::write(t.descriptor(), "nuevo", 5), 5);
    EXPECT_EQ(contenido(destino), "anterior") << "the target stays until the temporary is complete";

    // The callback runs when the mode has been set but the temporary still has its own name. If it
    // ran after the rename, modoDe would find no file and return 0.
    unsigned modoAlRenombrar = 0;
    const Resultado<void> r = t.coloca(0644, [&] { modoAlRenombrar = modoDe(t.ruta()); });

    ASSERT_TRUE(r.ok()) << r.fallo().texto;
    EXPECT_EQ(modoAlRenombrar, 0644u) << "a kill at the rename leaves the file with its final mode";
    EXPECT_EQ(contenido(destino), "nuevo");
    EXPECT_EQ(modoDe(destino), 0644u);
    EXPECT_TRUE(temporales().empty());
}

TEST(ModoFicheroUsuario, IsWhatANewFileGetsUnderTheUmask)
{
    // The expected mode is 0666 without the bits of the mask: 027 gives 0640 and 077 gives 0600.
    for (const mode_t mascara : {022, 027, 077, 002}) {
        // The mask belongs to the whole process, so it is put back before the check and a failure
        // cannot leave it changed for later tests.
        const mode_t antes = ::umask(mascara);
        const unsigned modo = ModoFicheroUsuario();
        ::umask(antes);

        EXPECT_EQ(modo, 0666u & ~unsigned(mascara)) << std::oct << mascara;
    }
}

TEST_F(CarpetaJunto, OneLeftUnplacedIsRemovedWithItsObject)
{
    const std::string destino = ruta("Juan.pdf");
    {
        // The inner block ends the object's life without a call to coloca. Its destructor must
        // then remove the temporary and leave no target behind.
        TemporalJunto t(destino);
        ASSERT_TRUE(t.valido());
        EXPECT_EQ(temporales().size(), 1u);
    }
    EXPECT_TRUE(temporales().empty());
    EXPECT_FALSE(fs::exists(destino));
}

TEST_F(CarpetaJunto, WhatAKilledWriterLeftGoesAtTheNextWriteButALiveWritersStays)
{
    const std::string destino = ruta("Juan.100");
    // Two killed writers for different targets, to tell that a write cleans up after its own
    // target and not after its neighbours.
    escritorMatado(destino);
    escritorMatado(ruta("Ana.100"));
    ASSERT_EQ(temporales().size(), 2u) << "a kill leaves the temporary";
    // This writer stays alive to the end of the test, so its temporary is still held when the next
    // one looks for leftovers.
    TemporalJunto vivo(destino, false);
    ASSERT_TRUE(vivo.valido());

    // Taking the constructor's default second argument, unlike the writers above, this is the
    // write expected to clear the leftover.
    TemporalJunto siguiente(destino);

    ASSERT_TRUE(siguiente.valido());
    EXPECT_TRUE(fs::exists(vivo.ruta())) << "a temporary whose writer runs is never taken";
    // The names end in random characters, so the two live ones are asked of their objects.
    std::set<std::string> esperados{fs::path(vivo.ruta()).filename().string(),
                                    fs::path(siguiente.ruta()).filename().string()};
    // Ana's leftover has a name nobody returned, so it is found by its start. The loop adds only
    // what is in the folder, which is why the size of 3 is checked afterwards: it proves that
    // Ana's file is still there.
    for (const std::string& n : temporales())
        if (n.rfind(".Ana.100.", 0) == 0)
            esperados.insert(n);
    EXPECT_EQ(temporales(), esperados) << "only the killed writer's of this name went";
    EXPECT_EQ(esperados.size(), 3u);
}

// A file is removed only when it is a regular file of this user, held by nobody, under a name
// made exactly as TemporalJunto makes it; everything else in the folder is the user's.
TEST_F(CarpetaJunto, OnlyAbandonedFilesOfTheExactPatternAreRemoved)
{
    // The target of the link made below; its content must survive the cleaning.
    pon(m_carpeta / "del-usuario.txt", "del usuario");
    // Near misses of the pattern, which is a dot, the target's name, ".~nv" and six letters or
    // digits. Among them are five and seven characters at the end, a missing first dot, a hyphen,
    // no tilde, no target name, capitals in the fixed part and an added extension.
    const std::vector<std::string> parecidos = {
        ".Juan.100.~nvAbC12",  ".Juan.100.~nvAbC1234",    "Juan.100.~nvAbC123",
        ".Juan.100.~nv-bC123", ".Juan.100.nvAbC123",      ".~nvAbC123",
        ".Juan.100.~NVAbC123", ".Juan.100.~nvAbC123.bak", "Juan.100",
    };
    for (const std::string& n : parecidos)
        pon(m_carpeta / n, "del usuario");
    // From here on the names fit the pattern, and what must keep them is the kind of file: a
    // folder, a symbolic link, a file with a second hard link.
    fs::create_directory(m_carpeta / ".Juan.100.~nvCaRp01");
    fs::create_symlink(m_carpeta / "del-usuario.txt", m_carpeta / ".Juan.100.~nvEnLa01");
    pon(m_carpeta / ".Juan.100.~nvDoBl01", "con dos nombres");
    fs::create_hard_link(m_carpeta / ".Juan.100.~nvDoBl01", m_carpeta / "otro-nombre.txt");
    // Only root may give a file to another user, so this case runs just when the tests run as
    // root.
    const bool otroUsuario = ::getuid() == 0;
    if (otroUsuario) {
        pon(m_carpeta / ".Juan.100.~nvAjEn01", "de otro usuario");
        ASSERT_EQ(::chown((m_carpeta / ".Juan.100.~nvAjEn01").c_str(), 65534, 65534), 0);
    }
    // The two that must go: regular files with one name, owned by this user and locked by nobody.
    pon(m_carpeta / ".Juan.100.~nvAbC123", "abandonado");
    pon(m_carpeta / ".Ana.714.~nvXyZ789", "abandonado");

    // The result is the number of files removed. With a target named, Ana's leftover is out of
    // reach although it is abandoned too.
    EXPECT_EQ(BorraTemporalesAbandonados(m_carpeta.string(), "Juan.100"), 1);
    EXPECT_FALSE(fs::exists(m_carpeta / ".Juan.100.~nvAbC123"));
    EXPECT_TRUE(fs::exists(m_carpeta / ".Ana.714.~nvXyZ789")) << "another file's, when one file is named";

    // Without a target the whole folder is cleaned. The count is 1 again because Juan's leftover
    // went in the call before.
    EXPECT_EQ(BorraTemporalesAbandonados(m_carpeta.string()), 1);
    EXPECT_FALSE(fs::exists(m_carpeta / ".Ana.714.~nvXyZ789"));

    for (const std::string& n : parecidos)
        EXPECT_EQ(contenido(m_carpeta / n), "del usuario") << n;
    EXPECT_TRUE(fs::is_directory(m_carpeta / ".Juan.100.~nvCaRp01"));
    EXPECT_TRUE(fs::is_symlink(m_carpeta / ".Juan.100.~nvEnLa01"));
    EXPECT_EQ(contenido(m_carpeta / "del-usuario.txt"), "del usuario");
    EXPECT_TRUE(fs::exists(m_carpeta / ".Juan.100.~nvDoBl01"));
    if (otroUsuario) {
        EXPECT_TRUE(fs::exists(m_carpeta / ".Juan.100.~nvAjEn01"));
    }
}

TEST_F(CarpetaJunto, TheSettingsFileIsWrittenPrivatelyAndClearsWhatAKilledWriteLeft)
{
    const std::string ini = ruta("PRUEBA.INI");
    // The leftover must exist before guarda, which is the write expected to clear it.
    escritorMatado(ini);
    Perfil perfil(ini);
    perfil.escribe("Seccion", "Clave", "valor");

    ASSERT_TRUE(perfil.guarda());

    EXPECT_EQ(contenido(ini), "[Seccion]\r\nClave=valor\r\n");
    // The settings keep the private mode after taking their final name, where other files are
    // given the mode asked for in coloca.
    EXPECT_EQ(modoDe(ini), 0600u);
    EXPECT_TRUE(temporales().empty());
}

// Records the steps of the reference copies and lets the system do them.
class OperacionesContadas : public OperacionesFichero {
public:
    // The flag tells which list gets the path, so a test can check that folders were synced and
    // single files were not.
    bool sincroniza(const std::string& ruta, bool carpeta) override
    {
        (carpeta ? carpetas : ficheros).push_back(ruta);
        return OperacionesFichero::sincroniza(ruta, carpeta);
    }
    bool sincronizaSistema(const std::string& ruta) override
    {
        // The call is counted before it can fail. With fallaSistema set, the real sync is not run
        // and the caller is told that it failed.
        ++sistemas;
        return !fallaSistema && OperacionesFichero::sincronizaSistema(ruta);
    }
    bool renombra(const std::string& desde, const std::string& hasta) override
    {
        ++renombrados;
        // The mode is read before the rename, while the file still has its old name. The modes go
        // into a set, so a single entry in it means that all the files had the same one.
        struct stat st {};
        if (::stat(desde.c_str(), &st) == 0)
            modosAlRenombrar.insert(unsigned(st.st_mode & 0777));
        return OperacionesFichero::renombra(desde, hasta);
    }

    std::vector<std::string> carpetas, ficheros;
    std::set<unsigned> modosAlRenombrar;
    int sistemas = 0, renombrados = 0;
    bool fallaSistema = false;
};

TEST_F(CarpetaJunto, TheReferenceCopiesReachTheDiskInOneStep)
{
    // Only the originals' folder is made here; datos and otra are left for copiaReferencias to
    // create.
    fs::create_directory(m_carpeta / "origen");
    std::vector<CopiaReferencia> copias;
    for (int i = 0; i < 20; ++i) {
        const std::string nombre = "P" + std::to_string(i) + ".wmf";
        pon(m_carpeta / "origen" / nombre, "imagen " + std::to_string(i));
        copias.push_back({ruta("origen/" + nombre), ruta("datos/" + nombre)});
    }
    // The same original goes to a second folder, which makes 21 copies out of 20 files.
    copias.push_back({ruta("origen/P0.wmf"), ruta("otra/P0.wmf")});
    // An original that is missing is passed over: it is not reported as a failure and no copy
    // appears.
    copias.push_back({ruta("origen/NO-ESTA.mdb"), ruta("datos/NO-ESTA.mdb")});
    OperacionesContadas operaciones;

    const std::vector<std::string> fallos = copiaReferencias(copias, 0644, operaciones);

    // The message is built only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(fallos.empty()) << fallos.front();
    // One sync of the file system covers the 21 copies, and the renames come to 21 as well.
    EXPECT_EQ(operaciones.sistemas, 1);
    EXPECT_TRUE(operaciones.ficheros.empty()) << "no file is synced alone";
    EXPECT_EQ(operaciones.renombrados, 21);
    EXPECT_EQ(operaciones.modosAlRenombrar, std::set<unsigned>{0644u}) << "each copy has its mode before its name";
    // The two new folders in their parent, then each folder's new names once.
    EXPECT_EQ(operaciones.carpetas,
              (std::vector<std::string>{m_carpeta.string(), m_carpeta.string(), ruta("datos"), ruta("otra")}));
    for (int i = 0; i < 20; ++i) {
        const fs::path copia = m_carpeta / "datos" / ("P" + std::to_string(i) + ".wmf");
        EXPECT_EQ(contenido(copia), "imagen " + std::to_string(i));
        EXPECT_EQ(modoDe(copia), 0644u);
    }
    EXPECT_EQ(contenido(m_carpeta / "otra" / "P0.wmf"), "imagen 0");
    EXPECT_FALSE(fs::exists(m_carpeta / "datos" / "NO-ESTA.mdb"));

    // Up to date: nothing is copied or synced; an original newer than its copy is copied again.
    OperacionesContadas otra;
    EXPECT_TRUE(copiaReferencias(copias, 0644, otra).empty());
    // None of the three counts can be negative, so a sum of 0 means that each is 0.
    EXPECT_EQ(otra.sistemas + otra.renombrados + int(otra.carpetas.size()), 0);
    pon(m_carpeta / "origen" / "P3.wmf", "imagen nueva");
    // The time is set from the copy's own, ten seconds later, so the test does not depend on how
    // finely the file system keeps times.
    fs::last_write_time(m_carpeta / "origen" / "P3.wmf",
                        fs::last_write_time(m_carpeta / "datos" / "P3.wmf") + std::chrono::seconds(10));
    EXPECT_TRUE(copiaReferencias(copias, 0644, otra).empty());
    // The same recorder is used again. It stood at 0 after the run before, so the one rename is
    // P3's.
    EXPECT_EQ(otra.renombrados, 1);
    EXPECT_EQ(contenido(m_carpeta / "datos" / "P3.wmf"), "imagen nueva");
    EXPECT_EQ(temporales().size(), 0u);
}

TEST_F(CarpetaJunto, ACopyTheDiskDidNotConfirmIsNotPutInPlace)
{
    pon(m_carpeta / "DatLocal.mdb", "nuevo");
    pon(m_carpeta / "copia.mdb", "anterior");
    // The copy is made older than its original; otherwise it would count as up to date and nothing
    // would be tried.
    fs::last_write_time(m_carpeta / "copia.mdb",
                        fs::last_write_time(m_carpeta / "DatLocal.mdb") - std::chrono::seconds(10));
    OperacionesContadas operaciones;
    // The sync fails after the copy is written and before it gets its name. The old copy must
    // therefore stay, the temporary must go and the failure must name the target.
    operaciones.fallaSistema = true;

    const std::vector<std::string> fallos =
        copiaReferencias({{ruta("DatLocal.mdb"), ruta("copia.mdb")}}, 0644, operaciones);

    ASSERT_EQ(fallos.size(), 1u);
    EXPECT_NE(fallos[0].find(ruta("copia.mdb")), std::string::npos) << fallos[0];
    EXPECT_EQ(operaciones.renombrados, 0);
    EXPECT_EQ(contenido(m_carpeta / "copia.mdb"), "anterior");
    EXPECT_TRUE(temporales().empty());
}

TEST_F(CarpetaJunto, EachNewFolderReachesItsParentsEntries)
{
    OperacionesContadas operaciones;
    // The folder a is there already, so only b and c are new. Their entries live in a and in a/b,
    // which are the two folders to sync, in the order of creation.
    fs::create_directory(m_carpeta / "a");

    // The final slash must not count as one more folder.
    ASSERT_TRUE(carpetas::crea(ruta("a/b/c/"), operaciones));

    EXPECT_TRUE(fs::is_directory(m_carpeta / "a" / "b" / "c"));
    EXPECT_EQ(operaciones.carpetas, (std::vector<std::string>{ruta("a"), ruta("a/b")}));
    operaciones.carpetas.clear();
    ASSERT_TRUE(carpetas::crea(ruta("a/b/c"), operaciones));
    EXPECT_TRUE(operaciones.carpetas.empty()) << "a folder that was there is not synced again";
    // A regular file where a parent folder is needed makes crea fail.
    pon(m_carpeta / "fichero", "x");
    EXPECT_FALSE(carpetas::crea(ruta("fichero/d"), operaciones));
}

}  // namespace
