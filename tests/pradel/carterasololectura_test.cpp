#include "entornopradel.h"

#include <portfolio/ui/ccarteravw.h>
#include <portfolio/ui/cdocumentocartera.h>
#include <portfolio/ui/cleftview.h>
#include <portfolio/ui/cmainframe.h>
#include <portfolio/ui/comandospradel.h>
#include <portfolio/ui/cvsflexgrid.h>

#include <portfolio/cdoc.h>
#include <portfolio/cesquema.h>

#include <platform/base/perfil.h>
#include <platform/db/basedatos.h>
#include <platform/ui/constantes.h>
#include <platform/ui/ctreectrl.h>
#include <platform/ui/texto.h>

#include <tests/common/modosqueobligan.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <map>
#include <string>
#include <vector>

using namespace pradel;

namespace {

// The text of `clave` in the language pack of `letra`, as the program shows it, with %1 and %2 given.
std::string TextoDelPaquete(char letra, const std::string& clave, const std::string& uno, const std::string& dos = {})
{
    QFile f(QStringLiteral(NV_SOURCE_DIR "/data/pradel/idiomas/RPRADEL%1.lng").arg(QLatin1Char(letra)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    for (const QString& linea : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (linea.section(QLatin1Char('\t'), 0, 0) != aQt(clave))
            continue;
        QString t = linea.section(QLatin1Char('\t'), 1).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        return deQt(t.replace(QStringLiteral("%1"), aQt(uno)).replace(QStringLiteral("%2"), aQt(dos)));
    }
    ADD_FAILURE() << clave << " is not in the pack " << letra;
    return {};
}

// What a folder holds: each name under it with its size and, for a file, a digest of its bytes.
std::map<std::string, QByteArray> Contenido(const std::string& carpeta)
{
    std::map<std::string, QByteArray> r;
    QDirIterator i(aQt(carpeta), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (i.hasNext()) {
        const QString ruta = i.next();
        QFile f(ruta);
        r[deQt(ruta)] = f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                                                    : QByteArray("?");
    }
    return r;
}

// How the account sees a portfolio it may read but not write, as a group account finds it.
enum class Modo {
    FICHERO,   // CARTERAS.MDB 0444
    CARPETA,   // its folder without write for the account (a group's folder without group write)
    AUXILIAR,  // the lock file beside it, another account's, not writable
};

struct Caso {
    Modo modo;
    char idioma;
};

std::string NombreCaso(const ::testing::TestParamInfo<Caso>& info)
{
    const char* modos[] = {"Fichero", "Carpeta", "Auxiliar"};
    return std::string(modos[static_cast<int>(info.param.modo)]) + "_" + info.param.idioma;
}

// With holder ANA and her two operations in the shared folder "oficina", which the settings name; the
// gains run stored its results there while the folder could be written.
class CarterasSoloLectura : public ::testing::TestWithParam<Caso> {
protected:
    void SetUp() override
    {
        {
            Programa primera;
            ASSERT_TRUE(primera.inicia());
        }
        carpeta = deQt(entorno.dir.filePath(QStringLiteral("oficina"))) + "/";
        carteras = carpeta + "CARTERAS.MDB";
        ASSERT_TRUE(QDir().mkpath(aQt(carpeta)));
        ASSERT_TRUE(QFile::copy(aQt(entorno.carpetaDatos() + "CARTERAS.MDB"), aQt(carteras)));
        ASSERT_EQ(::chmod(carteras.c_str(), 0660), 0);
        WriteProfileString(ARCHIVO_PERFIL_PRADEL, "Directorios", "DirBDRed", carpeta);
        CapturaMensajes ninguno;
        Programa escritor;
        ASSERT_TRUE(escritor.inicia());
        escritor.titularDeOtroEquipo("ANA");
        escritor.operacionDe("ANA", "10/01/2000", "AD", 10, 1000);
        escritor.operacionDe("ANA", "10/03/2000", "TR", 10, 1500);
        escritor.documento()->doc().ActualizaTitulares();
        ASSERT_TRUE(escritor.arbol().SelectItem(escritor.titular("ANA")));
        ASSERT_TRUE(ninguno.claves.empty());
    }

    void TearDown() override
    {
        ::chmod(carpeta.c_str(), 0755);
        ::chmod(carteras.c_str(), 0660);
        ::unlink((carteras + ".lck").c_str());
    }

    // The account's view of the folder, as the case gives it. As root the folder and the files belong
    // to another account, of the root's group; a user makes the folder its own without write.
    void ponModo(Modo modo)
    {
        const bool root = ::geteuid() == 0;
        switch (modo) {
            case Modo::FICHERO:
                ASSERT_EQ(::chmod(carteras.c_str(), 0444), 0);
                break;
            case Modo::CARPETA:
                if (root) {
                    ASSERT_EQ(::chown(carteras.c_str(), 65534, ::getegid()), 0);
                    ASSERT_EQ(::chown(carpeta.c_str(), 65534, ::getegid()), 0);
                    ASSERT_EQ(::chmod(carpeta.c_str(), 02750), 0);
                } else {
                    ASSERT_EQ(::chmod(carpeta.c_str(), 0555), 0);
                }
                break;
            case Modo::AUXILIAR: {
                QFile lck(aQt(carteras + ".lck"));
                ASSERT_TRUE(lck.open(QIODevice::WriteOnly));
                lck.close();
                if (root) {
                    ASSERT_EQ(::chown((carteras + ".lck").c_str(), 65534, 65534), 0);
                }
                ASSERT_EQ(::chmod((carteras + ".lck").c_str(), 0444), 0);
                break;
            }
        }
    }

    // Every box the program showed from the `desde`th on.
    std::vector<std::string> cajasDesde(size_t desde) const
    {
        std::vector<std::string> r;
        for (size_t i = desde; i < entorno.servicios->cajas.size(); ++i)
            r.push_back(entorno.servicios->cajas[i].texto);
        return r;
    }

    EntornoPradel entorno;
    std::string carpeta;
    std::string carteras;
};

// The account is told once, at the start, in the interface language, what may not be written and the way out;
// it then sees every holder and each one's operations, and each thing that would write is refused with one
// message naming the file, in that language: nothing is written, nothing made beside the file.
TEST_P(CarterasSoloLectura, TheStartSaysItOnceThenHoldersAndOperationsShowAndEveryWriteIsRefusedByName)
{
    const Caso caso = GetParam();
    WriteProfileString(ARCHIVO_PERFIL_PRADEL, "Idioma", "IdiomaV", std::string(1, caso.idioma));
    ASSERT_NO_FATAL_FAILURE(ponModo(caso.modo));
    const auto antes = Contenido(carpeta);
    const std::string sinEscritura = caso.modo == Modo::FICHERO   ? carteras
                                     : caso.modo == Modo::CARPETA ? carpeta
                                                                  : carteras + ".lck";
    const char* aviso = caso.modo == Modo::FICHERO   ? "texto:carteras-sololectura-fichero"
                        : caso.modo == Modo::CARPETA ? "texto:carteras-sololectura-carpeta"
                                                     : "texto:carteras-sololectura-auxiliar";
    const std::string rechazo = TextoDelPaquete(caso.idioma, "texto:carteras-sin-escritura", carteras, sinEscritura);
    {
        const ModosQueObligan modos;
        CapturaMensajes claves;
        Programa p;
        ASSERT_TRUE(p.inicia());
        ASSERT_NE(p.marco(), nullptr);
        p.marco()->activateWindow();
        QApplication::setActiveWindow(p.marco());
        EXPECT_EQ(cajasDesde(0), std::vector<std::string>{TextoDelPaquete(caso.idioma, aviso, carteras, sinEscritura)});

        // Reorganizar datos, offered with no holder shown.
        size_t vistas = entorno.servicios->cajas.size();
        ASSERT_TRUE(p.activo(ID_REORGANIZAR));
        p.ejecuta(ID_REORGANIZAR);
        EXPECT_EQ(cajasDesde(vistas), std::vector<std::string>{rechazo}) << "Reorganizar datos";

        // A click on the holder selects it and shows her operations, without a word.
        p.arbol().Expand(p.arbol().GetRootItem(), true);
        QCoreApplication::processEvents();
        QTreeWidgetItem* ana = p.titular("ANA");
        ASSERT_NE(ana, nullptr);
        vistas = entorno.servicios->cajas.size();
        QTest::mouseClick(p.arbol().viewport(), Qt::LeftButton, {}, p.arbol().visualItemRect(ana).center());
        QCoreApplication::processEvents();
        EXPECT_EQ(cajasDesde(vistas), std::vector<std::string>{});
        EXPECT_EQ(p.documento()->doc().DameTitularActual(), "ANA");
        CVSFlexGrid& grid = *p.marco()->vistaOperaciones()->grid();
        ASSERT_TRUE(grid.isVisible());
        const int primera = grid.GetFixedRows();
        ASSERT_EQ(grid.GetRows(), primera + 3);
        EXPECT_EQ(grid.GetCellText(primera, CCarteraVw::DESCRIPCION), "TELEFONICA");
        EXPECT_EQ(grid.GetCellText(primera, CCarteraVw::OPERACION), "AD");
        EXPECT_EQ(grid.GetCellText(primera + 1, CCarteraVw::OPERACION), "TR");
        EXPECT_EQ(grid.GetCellText(primera + 1, CCarteraVw::FECHA), "10/03/2000");

        // What would write, each as the user asks for it.
        struct Escritura {
            const char* que;
            std::function<void()> pide;
        };
        QWidget* arbol = &p.arbol();
        const std::vector<Escritura> escrituras = {
            {"Nuevo titular", [&] { p.ejecuta(ID_NUEVO_TITULAR); }},
            {"a key typed into a stored operation",
             [&] {
                 grid.setFocus();
                 ASSERT_TRUE(grid.MueveA(primera, CCarteraVw::DESCRIPCION));
                 QTest::keyClicks(&grid, QStringLiteral("r"));
             }},
            {"a key typed into the blank last row",
             [&] {
                 ASSERT_TRUE(grid.MueveA(grid.GetRows() - 1, CCarteraVw::DESCRIPCION));
                 QTest::keyClicks(&grid, QStringLiteral("r"));
             }},
            {"Borrar operacion",
             [&] {
                 ASSERT_TRUE(grid.MueveA(primera + 1, CCarteraVw::DESCRIPCION));
                 ASSERT_TRUE(p.activo(ID_BORRAR_OPERACION));
                 p.ejecuta(ID_BORRAR_OPERACION);
             }},
            {"F2 on the holder",
             [&] {
                 arbol->setFocus();
                 QTest::keyClick(arbol, Qt::Key_F2);
             }},
            {"Borrar titular",
             [&] {
                 arbol->setFocus();
                 ASSERT_TRUE(p.activo(ID_BORRAR_TITULAR));
                 p.ejecuta(ID_BORRAR_TITULAR);
             }},
        };
        for (const Escritura& e : escrituras) {
            vistas = entorno.servicios->cajas.size();
            e.pide();
            QCoreApplication::processEvents();
            EXPECT_EQ(cajasDesde(vistas), std::vector<std::string>{rechazo}) << e.que;
            EXPECT_FALSE(grid.EstaEditando()) << e.que;
            EXPECT_FALSE(p.arbol().EstaEditando()) << e.que;
        }
        EXPECT_EQ(p.titulares(), std::vector<std::string>{"ANA"});
        EXPECT_EQ(grid.GetRows(), primera + 3);
        EXPECT_EQ(p.documento()->doc().DameTitularActual(), "ANA");
        EXPECT_TRUE(claves.claves.empty());
        for (const std::string& texto : cajasDesde(0))
            for (const char* ingles : {"readonly", "attempt", "database"})
                EXPECT_EQ(texto.find(ingles), std::string::npos) << texto;
        EXPECT_EQ(p.termina(), 0);
    }
    EXPECT_EQ(Contenido(carpeta), antes);
}

INSTANTIATE_TEST_SUITE_P(Casos, CarterasSoloLectura,
                         ::testing::Values(Caso{Modo::FICHERO, 'e'}, Caso{Modo::CARPETA, 'e'},
                                           Caso{Modo::AUXILIAR, 'e'}, Caso{Modo::FICHERO, 'c'},
                                           Caso{Modo::CARPETA, 'g'}, Caso{Modo::CARPETA, 'v'},
                                           Caso{Modo::AUXILIAR, 'c'}),
                         NombreCaso);

// An empty folder the account may not write is named as such: the file cannot be put there by that account,
// so the start does not advise copying it there as the first thing to do; nothing is made.
TEST_F(CarterasSoloLectura, AnEmptyFolderTheAccountMayNotWriteIsNamedAsNotWritableAndTheStartEnds)
{
    const std::string vacia = deQt(entorno.dir.filePath(QStringLiteral("vacia"))) + "/";
    ASSERT_TRUE(QDir().mkpath(aQt(vacia)));
    ASSERT_EQ(::chmod(vacia.c_str(), 0555), 0);
    WriteProfileString(ARCHIVO_PERFIL_PRADEL, "Directorios", "DirBDRed", vacia);
    const size_t vistas = entorno.servicios->cajas.size();

    bool inicia = true;
    {
        const ModosQueObligan modos;
        Programa p;
        inicia = p.inicia();
        EXPECT_EQ(p.marco(), nullptr);
    }
    ::chmod(vacia.c_str(), 0755);

    EXPECT_FALSE(inicia);
    const auto cajas = cajasDesde(vistas);
    ASSERT_EQ(cajas.size(), 1u);
    // Before the holder tree is built the start speaks the program's own language.
    const std::string esperado = "No se encuentra la base de datos de titulares " + vacia +
                                 "CARTERAS.MDB, y su carpeta " + vacia +
                                 " no admite escritura: el usuario que ejecuta el programa no puede crear ni copiar "
                                 "en ella ning\xC3\xBAn fichero.\n\nEl programa no se abre y no ha creado nada.";
    EXPECT_EQ(cajas[0].substr(0, esperado.size()), esperado) << cajas[0];
    for (const std::string& parte : {std::string("DirBDRed"), rutaPerfil(ARCHIVO_PERFIL_PRADEL),
                                     std::string("permiso de escritura sobre ella"), CCarteraApp::RutaCarterasVacia()})
        EXPECT_NE(cajas[0].find(parte), std::string::npos) << parte << "\n" << cajas[0];
    EXPECT_TRUE(Contenido(vacia).empty());
}

// A database failure after a start that could write is told in the interface language, naming the file: a
// folder that lost its write permission, and any other failure of the engine, whose own words go to the log.
class FallosLuego : public CarterasSoloLectura {};

TEST_P(FallosLuego, ALaterDatabaseFailureIsToldInTheLanguageNamingTheFile)
{
    const char idioma = GetParam().idioma;
    WriteProfileString(ARCHIVO_PERFIL_PRADEL, "Idioma", "IdiomaV", std::string(1, idioma));
    const std::string registro = entorno.carpetaDatos() + "pradel.log";
    const ModosQueObligan modos;
    Programa p;
    ASSERT_TRUE(p.inicia());
    ASSERT_TRUE(p.arbol().SelectItem(p.titular("ANA")));
    ASSERT_EQ(cajasDesde(0), std::vector<std::string>{});

    // The folder loses its write permission while the program runs.
    ASSERT_EQ(::chmod(carpeta.c_str(), 0555), 0);
    p.ejecuta(ID_NUEVO_TITULAR);
    ::chmod(carpeta.c_str(), 0755);
    EXPECT_EQ(cajasDesde(0), std::vector<std::string>{TextoDelPaquete(idioma, "texto:bd-sin-escritura", carteras)});

    // Another program takes the holders table away.
    {
        auto otro = CEsquema::Abre(carteras, false);
        otro->ejecuta("ALTER TABLE \"Titulares\" RENAME TO \"Otros\"");
    }
    p.ejecuta(ID_NUEVO_TITULAR);
    EXPECT_EQ(cajasDesde(1), std::vector<std::string>{TextoDelPaquete(idioma, "texto:bd-error", carteras, registro)});

    EXPECT_EQ(p.titulares(), std::vector<std::string>{"ANA"});
    QFile log(aQt(registro));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray anotado = log.readAll();
    EXPECT_TRUE(anotado.contains("readonly database")) << anotado.constData();
    EXPECT_TRUE(anotado.contains("no such table")) << anotado.constData();
}

INSTANTIATE_TEST_SUITE_P(Idiomas, FallosLuego,
                         ::testing::Values(Caso{Modo::FICHERO, 'e'}, Caso{Modo::FICHERO, 'c'}, Caso{Modo::FICHERO, 'g'},
                                           Caso{Modo::FICHERO, 'v'}),
                         [](const auto& info) { return std::string(1, info.param.idioma); });

}  // namespace
