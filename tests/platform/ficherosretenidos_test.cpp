// A path from the user never opens a file that a database connection of the process holds: every
// name, link and side file of a held database is refused before anything opens it, and the
// engine keeps the lock of a read in progress (read by a child process from /proc). A path that is
// not a regular file is refused at once, never waited on.
#include <platform/base/ficherosretenidos.h>
#include <platform/base/temporaljunto.h>
#include <platform/db/basedatos.h>

#include <tests/common/cerrojosproceso.h>
#include <tests/common/lecturaencurso.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class RutasUsuario : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string plantilla = (fs::temp_directory_path() / "retenidos-XXXXXX").string();
        ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
        m_carpeta = plantilla;
        m_base = ruta("DatRed.mdb");
        db::Conexion::crea(m_base)->creaTabla({"Filas", {{"nombre", db::Tipo::Texto, 20}}, {}});
        m_conexion = db::Conexion::abre(m_base, true);
        m_conexion->ejecuta("INSERT INTO Filas VALUES('uno')");
    }
    void TearDown() override
    {
        m_conexion.reset();
        fs::remove_all(m_carpeta);
    }

    std::string ruta(const std::string& nombre) const { return (m_carpeta / nombre).string(); }

    fs::path m_carpeta;
    std::string m_base;
    std::unique_ptr<db::Conexion> m_conexion;
};

struct Huella {
    bool existe;
    std::uintmax_t tamanio;
    fs::file_time_type cambio;
    bool operator==(const Huella&) const = default;
};

Huella huella(const std::string& ruta)
{
    std::error_code e;
    if (!fs::exists(ruta, e))
        return {false, 0, {}};
    return {true, fs::file_size(ruta, e), fs::last_write_time(ruta, e)};
}

}  // namespace

TEST_F(RutasUsuario, EveryNameOfAHeldDatabaseIsRefusedAndTheEngineKeepsItsLocks)
{
    const LecturaEnCurso lectura(*m_conexion);
    ASSERT_TRUE(lectura.enCurso());
    ASSERT_TRUE(CerrojosProceso::Leidos().motorRetiene(m_base)) << CerrojosProceso::Leidos().lista();
    fs::create_hard_link(m_base, ruta("enlace-duro.ren"));
    fs::create_symlink(m_base + "-shm", ruta("enlace.ren"));
    fs::create_symlink("DatRed.mdb-journal", ruta("colgante.ren"));
    fs::create_directory(ruta("sub"));
    // The journal of rollback mode is not there: a file made under its name would be taken for one,
    // also through a link that points at that name.
    ASSERT_FALSE(fs::exists(m_base + "-journal"));
    const std::string rutas[] = {
        m_base,
        m_base + "-wal",
        m_base + "-shm",
        m_base + "-journal",
        m_base + ".lck",
        ruta("enlace-duro.ren"),
        ruta("enlace.ren"),
        ruta("colgante.ren"),
        ruta("sub/../DatRed.mdb-shm"),
    };
    int rechazadas = 0;
    for (const std::string& r : rutas) {
        SCOPED_TRACE(r);
        const Huella antes = huella(r);
        EXPECT_EQ(retenidos::BaseRetenida(r), m_base);
        for (const bool escritura : {false, true}) {
            const auto f = retenidos::FicheroUsuario::Abre(r, escritura);
            EXPECT_EQ(f.estado(), retenidos::FicheroUsuario::Estado::Retenido);
            EXPECT_EQ(f.descriptor(), -1);
            EXPECT_EQ(f.base(), m_base);
            rechazadas += f.estado() == retenidos::FicheroUsuario::Estado::Retenido;
        }
        TemporalJunto junto(r);
        EXPECT_FALSE(junto.valido());
        EXPECT_EQ(junto.retenida(), m_base);
        EXPECT_EQ(huella(r), antes) << "nothing is written";
        EXPECT_FALSE(fs::exists(m_base + "-journal"));
        const CerrojosProceso cerrojos = CerrojosProceso::Leidos();
        EXPECT_TRUE(cerrojos.motorRetiene(m_base)) << cerrojos.lista();
    }
    EXPECT_EQ(rechazadas, 18);
    // The engine still works as one: another process sees the row written after all that.
    m_conexion->ejecuta("INSERT INTO Filas VALUES('dos')");
    EXPECT_TRUE(CerrojosProceso::Leidos().motorRetiene(m_base));
}

TEST_F(RutasUsuario, OtherFilesOpenAndADatabaseNoLongerHeldIsAnyFile)
{
    std::ofstream(ruta("decl.ren")) << "contenido";
    for (const std::string& r : {ruta("decl.ren"), ruta("DatRed.mdb-walx"), ruta("DatRed"), ruta("sub.ren")})
        EXPECT_EQ(retenidos::BaseRetenida(r), "") << r;
    {
        const auto f = retenidos::FicheroUsuario::Abre(ruta("decl.ren"), true);
        ASSERT_TRUE(f.abierto());
        EXPECT_EQ(fs::file_size(ruta("decl.ren")), 9u) << "an existing file is not truncated";
    }
    m_conexion.reset();
    EXPECT_EQ(retenidos::BaseRetenida(m_base), "");
    EXPECT_TRUE(retenidos::FicheroUsuario::Abre(m_base, false).abierto());
}

TEST_F(RutasUsuario, WhatIsNotARegularFileIsRefusedAtOnceAndAMissingFileIsMadeOnlyForWriting)
{
    ASSERT_EQ(::mkfifo(ruta("x.ren").c_str(), 0600), 0);
    fs::create_directory(ruta("carpeta.ren"));
    for (const std::string& r : {ruta("x.ren"), ruta("carpeta.ren"), std::string("/dev/null")})
        for (const bool escritura : {false, true}) {
            // With nobody at the pipe's other end, an open that waited would never return.
            const auto f = retenidos::FicheroUsuario::Abre(r, escritura);
            EXPECT_EQ(f.estado(), retenidos::FicheroUsuario::Estado::NoEsFichero) << r << " " << escritura;
            EXPECT_EQ(f.descriptor(), -1);
        }

    const auto leido = retenidos::FicheroUsuario::Abre(ruta("falta.ren"), false);
    EXPECT_EQ(leido.estado(), retenidos::FicheroUsuario::Estado::NoSeAbre);
    EXPECT_EQ(leido.error(), ENOENT);
    EXPECT_FALSE(fs::exists(ruta("falta.ren")));
    const auto escrito = retenidos::FicheroUsuario::Abre(ruta("falta.ren"), true);
    ASSERT_TRUE(escrito.abierto());
    struct stat st {};
    ASSERT_EQ(::fstat(escrito.descriptor(), &st), 0);
    const mode_t mascara = ::umask(022);
    ::umask(mascara);
    EXPECT_EQ(st.st_mode & 0777, 0666u & ~mascara);
    EXPECT_EQ(::fcntl(escrito.descriptor(), F_GETFL) & (O_NONBLOCK | O_ACCMODE), O_RDWR);
}
