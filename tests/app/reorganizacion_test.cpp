// "Reorganizar datos" while another copy of the program uses the declarations database, what a
// killed one leaves for the next start, and a start while another copy reorganises.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <core/mensajesguion.h>
#include <platform/db/basedatos.h>
#include <platform/db/bloqueofila.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cdlgmensaje.h>
#include <shell/crentaapp.h>
#include <views/comandos.h>

#include <tests/common/procesoqueretiene.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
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

// The reorganisation ends with the cursor the user had before it: its result shows over that cursor,
// whether the database was replaced or refused.
TEST(Reorganizacion, ItsResultShowsWithThePreviousCursorBack)
{
    ProgramaPrueba programa;
    ASSERT_TRUE(programa.Arranca());
    for (const bool previo : {false, true}) {
        SCOPED_TRACE(previo ? "a cursor set before" : "no cursor set before");
        if (previo)
            QApplication::setOverrideCursor(Qt::CrossCursor);
        std::string clave;
        int cursor = -1;
        programa.CuandoModal<CDlgMensaje>([&](CDlgMensaje& d) {
            clave = d.mensaje().clave;
            cursor = QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1;
            d.EndDialog(1);
        });
        ASSERT_TRUE(programa.Ejecuta(ID_REORGANIZAR));
        EXPECT_EQ(clave, "WIN090");
        EXPECT_EQ(cursor, previo ? int(Qt::CrossCursor) : -1);
        if (previo) {
            ASSERT_NE(QApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
            QApplication::restoreOverrideCursor();
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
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

namespace {

// Message boxes answered by `responde`, which sees each box while it is up.
class CajasQueResponden : public ServiciosGuion {
public:
    CajasQueResponden(CContextoVentanas& contexto, std::function<int(const Caja&)> responde)
        : ServiciosGuion(contexto), m_responde(std::move(responde))
    {}
    int MessageBox(QWidget* padre, const std::string& texto, const std::string& titulo, unsigned tipo) override
    {
        ServiciosGuion::MessageBox(padre, texto, titulo, tipo);
        return m_responde(cajas.back());
    }

private:
    std::function<int(const Caja&)> m_responde;
};

}  // namespace

// A start while another copy reorganises the declarations database refuses at once with string 131,
// naming the file and the reorganisation in the interface language, and ends; the next start, once
// the reorganisation is over, opens it.
TEST(Reorganizacion, AStartWhileAnotherCopyReorganisesEndsWithString131NamingTheCause)
{
    struct Caso {
        char idioma;
        const char* motivo;
    };
    const Caso casos[] = {
        {'e', "se est\xC3\xA1 reorganizando desde otro programa; int\xC3\xA9ntelo de nuevo en unos momentos"},
        {'c', "s'est\xC3\xA0 reorganitzant des d'un altre programa"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(1, c.idioma));
        ProgramaPrueba programa(std::string("[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1111\nIdiomaV=") +
                                c.idioma + "\nIdiomaI=" + c.idioma + "\n");
        GuardaDemostraciones(programa.carpetaDatos());
        const std::string red = programa.carpetaDatos() + "DatRed.mdb";
        ProcesoQueRetiene reorganizacion([&] {
            sueltaBloqueosHeredados();
            return db::tomaBloqueoExclusivo(red, {}) >= 0;
        });
        ASSERT_TRUE(reorganizacion.activo());
        // The reorganisation ends while the message is up; the start waited for no end of it.
        bool reorganizandoAlAvisar = false;
        CajasQueResponden cajas(programa.ventanas, [&](const ServiciosGuion::Caja&) {
            reorganizandoAlAvisar = reorganizacion.activo();
            reorganizacion.termina();
            return IDOK;
        });
        bool indice = false;

        EXPECT_FALSE(programa.Arranca([&](CDlgIndiceDeclaraciones&) { indice = true; }));

        EXPECT_FALSE(indice);
        EXPECT_TRUE(reorganizandoAlAvisar);
        ASSERT_EQ(cajas.cajas.size(), 1u) << "no other message, before or after";
        const std::string& texto = cajas.cajas[0].texto;
        if (c.idioma == 'e') {
            EXPECT_EQ(texto.rfind("Imposible inicializar la Base de Datos RED\n", 0), 0u) << texto;
        }
        EXPECT_NE(texto.find(c.motivo), std::string::npos) << texto;
        EXPECT_NE(texto.find(red), std::string::npos) << texto;
        EXPECT_EQ(cajas.cajas[0].tipo, MB_OK | MB_ICONSTOP);

        programa.Reinicia();
        EXPECT_TRUE(programa.Arranca([&](CDlgIndiceDeclaraciones&) { indice = true; }));
        EXPECT_TRUE(indice) << "the next start opens the database";
    }
}
