// The settings file across runs of the program: a start saves what it changed once, when it is
// done, and a close once; a run that changes nothing leaves the file alone.
#include "programaprueba.h"

#include <core/ccontexto.h>
#include <platform/base/carpetas.h>
#include <platform/base/perfil.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cdlgintroduccion.h>
#include <views/comandos.h>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Counts the times the settings file is saved: each save gives a complete file its name.
class EscriturasPerfil {
public:
    EscriturasPerfil() : m_ruta(rutaPerfil(ARCHIVO_PERFIL)), m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // Both halves of a rename: identical events in a row would be merged into one.
        ::inotify_add_watch(m_fd, carpetas::deFichero(m_ruta).c_str(), IN_MOVED_FROM | IN_MOVED_TO);
    }
    ~EscriturasPerfil() { ::close(m_fd); }
    EscriturasPerfil(const EscriturasPerfil&) = delete;
    EscriturasPerfil& operator=(const EscriturasPerfil&) = delete;

    int cuenta()
    {
        alignas(inotify_event) char buffer[8192];
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;)
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if ((e->mask & IN_MOVED_TO) && e->len > 0 && std::string(e->name) == ARCHIVO_PERFIL)
                    ++m_cuenta;
                p += sizeof(inotify_event) + e->len;
            }
        return m_cuenta;
    }
    std::string contenido() const
    {
        std::ostringstream s;
        s << std::ifstream(m_ruta, std::ios::binary).rdbuf();
        return s.str();
    }

private:
    std::string m_ruta;
    int m_fd;
    int m_cuenta = 0;
};

void introduccionQueNoVuelve(ProgramaPrueba& programa)
{
    programa.CuandoModal<CDlgIntroduccion>([](CDlgIntroduccion& d) {
        d.CheckDlgButton(1916, true);
        pulsa(d, IDOK);
    });
}

}  // namespace

TEST(PerfilPrograma, AFirstStartSavesItsSettingsOnceBeforeTheIndexAndTheCloseOnce)
{
    ProgramaPrueba programa("");
    EscriturasPerfil escrituras;
    introduccionQueNoVuelve(programa);
    int alAbrirIndice = -1;
    std::string enDisco;

    ASSERT_TRUE(programa.Arranca([&](CDlgIndiceDeclaraciones&) {
        alAbrirIndice = escrituras.cuenta();
        enDisco = escrituras.contenido();
    }));

    EXPECT_EQ(alAbrirIndice, 1);
    // All the start set is on the disk before the user does anything: a kill now loses none of it.
    for (const char* linea : {"IdioDisp=1111\r\n", "Introduccion=FALSE\r\n", "Memoria=0.0\r\n"})
        EXPECT_NE(enDisco.find(linea), std::string::npos) << linea << " in\n" << enDisco;

    programa.Termina();

    EXPECT_EQ(escrituras.cuenta(), 2);
    const std::string alFinal = escrituras.contenido();
    for (const char* linea : {"IdioDisp=1111\r\n", "IdiomaV=e\r\n", "Estado=1\r\n", "BarTool=1\r\n", "BarStat=1\r\n"})
        EXPECT_NE(alFinal.find(linea), std::string::npos) << linea << " in\n" << alFinal;
}

TEST(PerfilPrograma, ARunThatChangesNothingLeavesTheFileAloneAndAChangeIsSavedOnceAtClose)
{
    ProgramaPrueba programa("");
    introduccionQueNoVuelve(programa);
    ASSERT_TRUE(programa.Arranca());
    programa.Termina();
    programa.Reinicia();

    {
        EscriturasPerfil escrituras;
        ASSERT_TRUE(programa.Arranca());
        programa.Termina();
        EXPECT_EQ(escrituras.cuenta(), 0);
    }

    programa.Reinicia();
    EscriturasPerfil escrituras;
    ASSERT_TRUE(programa.Arranca());
    EXPECT_EQ(escrituras.cuenta(), 0);
    ASSERT_TRUE(programa.Ejecuta(ID_IDIOMA_CATALAN));
    EXPECT_EQ(escrituras.cuenta(), 0) << "the switch is kept until the close";

    programa.Termina();

    EXPECT_EQ(escrituras.cuenta(), 1);
    EXPECT_EQ(GetProfileString(ARCHIVO_PERFIL, "Idioma", "IdiomaV", ""), "c");
}
