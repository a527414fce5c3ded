// "Reorganizar datos" while another copy of the program uses the declarations database, and what
// a killed one leaves for the next start.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <core/mensajesguion.h>
#include <platform/db/basedatos.h>
#include <platform/db/bloqueofila.h>
#include <shell/crentaapp.h>
#include <views/comandos.h>

#include <tests/common/procesoqueretiene.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A child process starts with this program's descriptors, its database locks among them: the
// other copy lets them go, so that only what it opens itself is its own.
void sueltaBloqueosHeredados()
{
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string destino = std::filesystem::read_symlink(e.path(), error).string();
        if (!error && destino.size() > 4 && destino.compare(destino.size() - 4, 4, ".lck") == 0)
            ::close(std::stoi(e.path().filename().string()));
    }
}

ino_t nodo(const std::string& ruta)
{
    struct stat st {};
    ::stat(ruta.c_str(), &st);
    return st.st_ino;
}

}  // namespace

TEST(Reorganizacion, IsRefusedWithWIN024WhileAnotherCopyHasTheDatabaseOpenAndDoneOnceItEnds)
{
    ProgramaPrueba programa;
    ASSERT_TRUE(programa.Arranca());
    MensajesGuion mensajes(programa.app().contexto().mensajes());
    const std::string red = programa.carpetaDatos() + "DatRed.mdb";
    const ino_t antes = nodo(red);
    {
        std::unique_ptr<db::Conexion> suya;
        ProcesoQueRetiene otraCopia([&] {
            sueltaBloqueosHeredados();
            suya = db::Conexion::abre(red, true);
            return true;
        });
        ASSERT_TRUE(otraCopia.activo());

        programa.app().OnCmdMsg(ID_REORGANIZAR, nullptr);

        EXPECT_EQ(mensajes.claves(), std::vector<std::string>{"WIN024"});
        EXPECT_EQ(nodo(red), antes);
        const std::string registro = programa.registro();
        EXPECT_NE(registro.find("otro programa"), std::string::npos) << registro;
    }

    programa.app().OnCmdMsg(ID_REORGANIZAR, nullptr);

    EXPECT_EQ(mensajes.claves(), (std::vector<std::string>{"WIN024", "WIN090"}));
    EXPECT_NE(nodo(red), antes);
    // Both outcomes are reported with the warning icon.
    for (const MensajeResuelto& m : mensajes.mostrados())
        EXPECT_EQ(m.icono, ICONO_AVISO) << m.clave;
}

TEST(Reorganizacion, TheNextStartRemovesTheCopyOfEveryDeclarationAKilledReorganisationLeft)
{
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    const std::string red = programa.carpetaDatos() + "DatRed.mdb";
    const std::string copia = programa.carpetaDatos() + "DatRed.TMP";
    {
        // A reorganisation in another copy, killed while it writes its copy.
        ProcesoQueRetiene reorganizacion([&] {
            sueltaBloqueosHeredados();
            if (db::tomaBloqueoExclusivo(red, {}) < 0)
                return false;
            for (const char* f : {"", "-journal"})
                std::ofstream(copia + f) << "copia a medias";
            return true;
        });
        ASSERT_TRUE(reorganizacion.activo());
        reorganizacion.mata();
    }
    ASSERT_TRUE(std::filesystem::exists(copia));

    ASSERT_TRUE(programa.Arranca());

    EXPECT_FALSE(std::filesystem::exists(copia));
    EXPECT_FALSE(std::filesystem::exists(copia + "-journal"));
    EXPECT_EQ(programa.FilasDatosDec(), 2);
}
