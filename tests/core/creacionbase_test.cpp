// The declarations database made by copies of the program that start together on an empty
// folder: one creates it, the others wait for it and open it; what a killed creation left goes at
// the next start, never while a creation runs.
#include <core/cbasedatos.h>
#include <core/esquemadatred.h>
#include <platform/db/basedatos.h>
#include <platform/db/bloqueofila.h>

#include <tests/common/procesoqueretiene.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class CarpetaVacia {
public:
    CarpetaVacia()
    {
        std::string plantilla = (fs::temp_directory_path() / "nv-creacion-XXXXXX").string();
        if (!::mkdtemp(plantilla.data()))
            throw std::runtime_error("mkdtemp");
        m_dir = plantilla;
    }
    ~CarpetaVacia()
    {
        std::error_code error;
        fs::remove_all(m_dir, error);
    }
    std::string red() const { return (m_dir / "DatRed.mdb").string(); }
    std::vector<std::string> ficheros() const
    {
        std::vector<std::string> r;
        for (const auto& e : fs::directory_iterator(m_dir))
            r.push_back(e.path().filename().string());
        std::sort(r.begin(), r.end());
        return r;
    }

private:
    fs::path m_dir;
};

mode_t modo(const std::string& ruta)
{
    struct stat st {};
    return ::stat(ruta.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

}  // namespace

TEST(CreacionBaseRed, CopiesStartedTogetherOnAnEmptyFolderAllOpenTheOneDatabaseOneOfThemCreated)
{
    // Rounds of 2, 3 and 4 processes, let go at the same instant; each answers 0 when it created
    // or found the database and opened it for writing. Whatever the umask, the new files are the
    // owner's alone.
    for (int ronda = 0; ronda < 20; ++ronda) {
        SCOPED_TRACE("round " + std::to_string(ronda));
        CarpetaVacia carpeta;
        const int copias = 2 + ronda % 3;
        int salida[2];
        ASSERT_EQ(::pipe(salida), 0);
        std::vector<pid_t> hijos;
        for (int i = 0; i < copias; ++i) {
            const pid_t hijo = ::fork();
            ASSERT_GE(hijo, 0);
            if (hijo == 0) {
                ::close(salida[1]);
                char c;
                if (::read(salida[0], &c, 1) != 0)
                    ::_exit(10);
                ::umask(0);
                if (!CreaBaseDatosRed(carpeta.red()))
                    ::_exit(1);
                int r = 0;
                {
                    CBaseDatos red;
                    if (red.Abre(carpeta.red(), 1, 3, "", "") != 1 || !red.conexion()->escritura())
                        r = 2;
                    else if (!red.conexion()->existeTabla("DatosDec"))
                        r = 3;
                }
                ::_exit(r);
            }
            hijos.push_back(hijo);
        }
        ::close(salida[0]);
        ::close(salida[1]);  // all go

        std::vector<int> respuestas;
        for (pid_t hijo : hijos) {
            int estado = 0;
            ::waitpid(hijo, &estado, 0);
            respuestas.push_back(WIFEXITED(estado) ? WEXITSTATUS(estado) : -1);
        }

        EXPECT_EQ(respuestas, std::vector<int>(std::size_t(copias), 0));
        for (const std::string& f : carpeta.ficheros())
            EXPECT_EQ(f.find(".nuevo"), std::string::npos) << "a temporary file is left: " << f;
        EXPECT_EQ(modo(carpeta.red()), 0600u);
        EXPECT_EQ(modo(carpeta.red() + ".lck"), 0600u);
    }
}

TEST(CreacionBaseRed, WhatAKilledCreationLeftGoesButNeverWhileACreationRuns)
{
    CarpetaVacia carpeta;
    ASSERT_TRUE(CreaBaseDatosRed(carpeta.red()));
    // A creation killed after its rename: the temporary name's side file of locks, 0 bytes; and
    // one killed before it, its whole temporary file.
    const std::vector<std::string> restos = {carpeta.red() + ".nuevo", carpeta.red() + ".nuevo.lck"};
    for (const std::string& resto : restos)
        std::ofstream{resto};

    {
        ProcesoQueRetiene creando([&] {
            try {
                return db::tomaBloqueoCreacion(carpeta.red(), 0) >= 0;
            } catch (const db::Error&) {
                return false;
            }
        });
        ASSERT_TRUE(creando.activo());

        EXPECT_FALSE(BorraCreacionAbandonada(carpeta.red()));
        for (const std::string& resto : restos)
            EXPECT_TRUE(fs::exists(resto)) << resto;
    }

    EXPECT_TRUE(BorraCreacionAbandonada(carpeta.red()));
    EXPECT_EQ(carpeta.ficheros(), (std::vector<std::string>{"DatRed.mdb", "DatRed.mdb.lck"}));
    EXPECT_FALSE(BorraCreacionAbandonada(carpeta.red())) << "nothing left to remove";
}

TEST(CreacionBaseRed, AStartWhileAnotherCopyCreatesOrReorganisesIsToldSoAtOnce)
{
    CarpetaVacia carpeta;
    {
        // Another copy holds the creation: the database is missing, and that is why.
        ProcesoQueRetiene creando([&] {
            try {
                return db::tomaBloqueoCreacion(carpeta.red(), 0) >= 0;
            } catch (const db::Error&) {
                return false;
            }
        });
        ASSERT_TRUE(creando.activo());
        const Resultado<void> creada = CreaBaseDatosRed(carpeta.red(), 50);

        EXPECT_FALSE(creada);
        EXPECT_EQ(db::diagnosticaFichero(carpeta.red(), true), db::EstadoFichero::EnCreacion);
    }
    ASSERT_TRUE(CreaBaseDatosRed(carpeta.red(), 50));
    {
        // Another copy reorganises it: the file is sound and opens once that ends.
        ProcesoQueRetiene reorganizando([&] {
            try {
                return db::tomaBloqueoExclusivo(carpeta.red(), {}) >= 0;
            } catch (const db::Error&) {
                return false;
            }
        });
        ASSERT_TRUE(reorganizando.activo());
        CBaseDatos red;

        EXPECT_EQ(red.Abre(carpeta.red(), 1, 3, "", "", 50), 0);
        EXPECT_TRUE(red.Reorganizandose());
        EXPECT_EQ(db::diagnosticaFichero(carpeta.red(), true), db::EstadoFichero::EnReorganizacion);
    }
    CBaseDatos red;
    EXPECT_EQ(red.Abre(carpeta.red(), 1, 3, "", "", 50), 1);
    EXPECT_FALSE(red.Reorganizandose());
    EXPECT_EQ(db::diagnosticaFichero(carpeta.red(), true), db::EstadoFichero::Correcto);
}
