// A complete file takes its name only once it is on the disk, and nothing half-written ever
// stands under that name.
#include <platform/base/colocafichero.h>

#include <gtest/gtest.h>

#include <unistd.h>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Records each step and lets the system do it, except the one step told to fail.
class OperacionesGrabadas : public OperacionesFichero {
public:
    std::vector<std::string> pasos;
    std::string falla;  // the step that fails, as recorded

    // The `&&` skips the real call when the step is told to fail, so a failed step is recorded but
    // has no effect on the disk.
    bool sincroniza(const std::string& ruta, bool carpeta) override
    {
        return paso((carpeta ? "sync carpeta " : "sync fichero ") + nombre(ruta)) &&
               OperacionesFichero::sincroniza(ruta, carpeta);
    }
    bool renombra(const std::string& desde, const std::string& hasta) override
    {
        return paso("rename " + nombre(desde) + " " + nombre(hasta)) && OperacionesFichero::renombra(desde, hasta);
    }
    // Must equal the folder path that the code under test passes, character for character, or the
    // steps would show its random name in place of ".".
    std::string carpeta;

private:
    // Records before it decides, so a failing step is the last one in the list. An empty `falla`
    // matches no step, as every recorded text has a verb in it.
    bool paso(const std::string& p)
    {
        pasos.push_back(p);
        return p != falla;
    }
    std::string nombre(const std::string& ruta) const { return ruta == carpeta ? "." : fs::path(ruta).filename(); }
};

class ColocaFichero : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's inside the string itself, hence the writable buffer.
        std::string plantilla = (fs::temp_directory_path() / "coloca-XXXXXX").string();
        ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
        m_carpeta = plantilla;
        m_operaciones.carpeta = m_carpeta;
        // An older file already stands under the final name, so the tests can tell by content
        // whether it was replaced.
        escribe(ruta("DESTINO"), "antiguo");
        escribe(ruta("nuevo.tmp"), "contenido nuevo");
    }
    void TearDown() override { fs::remove_all(m_carpeta); }

    std::string ruta(const std::string& nombre) const { return m_carpeta + "/" + nombre; }
    static void escribe(const std::string& ruta, const std::string& texto) { std::ofstream(ruta) << texto; }
    static std::string lee(const std::string& ruta)
    {
        std::ostringstream s;
        s << std::ifstream(ruta).rdbuf();
        return s.str();
    }

    std::string m_carpeta;
    OperacionesGrabadas m_operaciones;
};

TEST_F(ColocaFichero, SyncsFileAndFolderBeforeTheRenameAndTheFolderAfterIt)
{
    bool antes = false;

    const Resultado<void> r = colocaFichero(
        ruta("nuevo.tmp"), ruta("DESTINO"),
        [&] {
            antes = true;
            // The callback writes into the same list as the file steps, which lets one comparison
            // check its place among them.
            m_operaciones.pasos.push_back("antes");
        },
        m_operaciones);

    ASSERT_TRUE(r.ok()) << r.fallo().texto;
    EXPECT_TRUE(antes);
    // The order matters in a crash: the contents must be on disk before the name points at them,
    // or the name could lead to an incomplete file. The second folder sync makes the rename itself
    // last.
    EXPECT_EQ(m_operaciones.pasos, (std::vector<std::string>{"sync fichero nuevo.tmp", "sync carpeta .", "antes",
                                                             "rename nuevo.tmp DESTINO", "sync carpeta ."}));
    EXPECT_EQ(lee(ruta("DESTINO")), "contenido nuevo");
    EXPECT_FALSE(fs::exists(ruta("nuevo.tmp")));
}

TEST_F(ColocaFichero, AFailedStepNeverLeavesAnIncompleteFileUnderTheName)
{
    struct Caso {
        const char* falla;
        const char* destino;  // what stands under the name afterwards
        bool antesCorre;
    } casos[] = {
        {"sync fichero nuevo.tmp", "antiguo", false},
        {"sync carpeta .", "antiguo", false},  // the first folder sync
        {"rename nuevo.tmp DESTINO", "antiguo", true},
    };
    for (const Caso& c : casos) {
        // Both files are written again each round, because a failed step removes the new one.
        escribe(ruta("DESTINO"), "antiguo");
        escribe(ruta("nuevo.tmp"), "contenido nuevo");
        m_operaciones.pasos.clear();
        // Steps are matched by text, and both folder syncs read the same. The first one fails here
        // and ends the run, so the second is not reached.
        m_operaciones.falla = c.falla;
        bool antes = false;
        // An error an earlier call left: the step failing here sets none.
        errno = ENOENT;

        const Resultado<void> r = colocaFichero(
            ruta("nuevo.tmp"), ruta("DESTINO"), [&] { antes = true; }, m_operaciones);

        ASSERT_FALSE(r.ok()) << c.falla;
        // The simulated failure sets no errno, so the ENOENT left over from before must not be
        // reported as its cause.
        EXPECT_EQ(r.fallo().clave, "") << c.falla << ": no system error to name";
        EXPECT_NE(r.fallo().texto.find(ruta("DESTINO")), std::string::npos) << r.fallo().texto;
        EXPECT_EQ(lee(ruta("DESTINO")), c.destino) << c.falla;
        EXPECT_FALSE(fs::exists(ruta("nuevo.tmp"))) << c.falla;
        // The callback runs only after both syncs have succeeded, so of these cases only the
        // failed rename comes after it.
        EXPECT_EQ(antes, c.antesCorre) << c.falla;
        EXPECT_EQ(m_operaciones.pasos.back(), c.falla) << "nothing runs after the failed step";
    }
}

TEST_F(ColocaFichero, AnUnconfirmedFolderIsAFailureWithTheCompleteFileInPlace)
{
    // Only the second folder sync fails: count the folder syncs and fail the last one.
    struct FallaUltima : OperacionesFichero {
        // A count is needed because the recording class cannot tell the two folder syncs apart.
        // File syncs do not advance it, since `carpeta` is tested first.
        int carpetas = 0;
        bool sincroniza(const std::string& ruta, bool carpeta) override
        {
            if (carpeta && ++carpetas == 2)
                return false;
            return OperacionesFichero::sincroniza(ruta, carpeta);
        }
    } operaciones;

    // An empty callback is accepted and simply not run.
    const Resultado<void> r = colocaFichero(ruta("nuevo.tmp"), ruta("DESTINO"), {}, operaciones);

    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.fallo().texto.find(ruta("DESTINO")), std::string::npos);
    // The rename has already happened, so failure here means that its survival of a crash is
    // unconfirmed, not that the old file is still there.
    EXPECT_EQ(lee(ruta("DESTINO")), "contenido nuevo");
}

TEST_F(ColocaFichero, TheSystemStepsWorkOnRealFilesAndFolders)
{
    EXPECT_TRUE(OperacionesFichero::sistema().sincroniza(ruta("DESTINO"), false));
    EXPECT_TRUE(OperacionesFichero::sistema().sincroniza(m_carpeta, true));
    EXPECT_FALSE(OperacionesFichero::sistema().sincroniza(ruta("NO_EXISTE"), false));
    EXPECT_FALSE(OperacionesFichero::sistema().sincroniza(ruta("DESTINO"), true));  // not a folder

    // The destination folder does not exist, so the real system call fails. Unlike the simulated
    // failures, this one carries an errno in its key, and the new file is removed all the same.
    const Resultado<void> r = colocaFichero(ruta("nuevo.tmp"), "nuevo-en-otra-carpeta/DESTINO");

    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.fallo().clave, "errno:" + std::to_string(ENOENT)) << "the system error, for the user's language";
    EXPECT_FALSE(fs::exists(ruta("nuevo.tmp")));
    EXPECT_EQ(lee(ruta("DESTINO")), "antiguo");
}

}  // namespace
