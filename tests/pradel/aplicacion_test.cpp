/*
 * Starts the whole desktop program in the test process, each time on a data folder and profile of
 * its own, and drives it as a user would: menu commands, labels typed in the holder tree, timers
 * and message boxes. Settings are written before the program object starts, because they are read
 * at start-up. The message boxes, help calls and result files it leaves are then compared with
 * what is expected, and the holders database is read through a separate connection. The later
 * tests cover starts that must fail without changing anything, the log, and how menus and icons
 * are drawn.
 */
#include "entornopradel.h"

#include <app/pradel/instalapradel.h>
#include <portfolio/ui/ccarteravw.h>
#include <portfolio/ui/cdlgmensaje.h>
#include <portfolio/ui/cdocumentocartera.h>
#include <portfolio/ui/cleftview.h>
#include <portfolio/ui/cmainframe.h>
#include <portfolio/ui/comandospradel.h>

#include <portfolio/cesquema.h>
#include <portfolio/cmensajepradel.h>
#include <portfolio/crecordset.h>
#include <portfolio/cservicioscartera.h>
#include <portfolio/ficherosresultado.h>

#include <platform/base/perfil.h>
#include <platform/db/basedatos.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/cstatusbar.h>
#include <platform/ui/ctemporizadores.h>
#include <platform/ui/ctreectrl.h>
#include <platform/ui/texto.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include <tests/common/modosqueobligan.h>

#include <gtest/gtest.h>

#include <map>

using namespace pradel;

namespace {

// gtest builds a new fixture object for each test, so settings and data do not pass from one test
// to the next. The environment is built before the programs in the test body and destroyed after
// them.
class Aplicacion : public ::testing::Test {
protected:
    EntornoPradel entorno;
};

// Reads the row through a connection of its own, so it works while a program runs and after it has
// ended. "?" means that there is no such holder, "-" that the holder is not flagged; otherwise the
// answer is the computer named in the flag.
std::string porDe(const std::string& carteras, const std::string& nombre)
{
    auto bd = CEsquema::Abre(carteras, false);
    db::Sentencia s(*bd, "SELECT \"Bloqueado\", \"Por\" FROM \"Titulares\" WHERE \"Nombre\" = ?");
    CRecordset::LigaTexto(s, 1, nombre);
    if (!s.paso())
        return "?";
    return s.entero(0) ? s.texto(1) : std::string("-");
}

TEST_F(Aplicacion, AFreshStartShowsTheMaximisedFrameWithTheEmptyTreeAndTheGridTitles)
{
    Programa p;

    ASSERT_TRUE(p.inicia());

    ASSERT_NE(p.marco(), nullptr);
    EXPECT_TRUE(p.marco()->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(p.marco()->windowTitle(), QStringLiteral("Sin titular - Pradel"));
    EXPECT_EQ(p.arbol().GetItemText(p.arbol().GetRootItem()), "Titulares");
    EXPECT_TRUE(p.titulares().empty());
    // The titles come back in UTF-8: C2 BA is the raised o of the abbreviation for number.
    EXPECT_EQ(p.marco()->vistaOperaciones()->titulos(),
              (std::vector<std::string>{"DESCRIPCION", "OPE", "FECHA", "N\xC2\xBA TITULOS", "IMPORTE",
                                        "N\xC2\xBA TITULOS (*)", "VALOR", "LOCALIZADOR"}));
    // The data the program ships is in place and the holders database was created.
    for (const char* f : {"CARTERAS.MDB", "VPRADEL.MDB", "OPERACIE.TAB", "OPERACIV.TAB", "RPRADELg.lng", "PL00W_v.HLP"})
        EXPECT_TRUE(QFile::exists(aQt(entorno.carpetaDatos() + f))) << f;
    EXPECT_TRUE(entorno.servicios->cajas.empty());
    // The default given here is "?", so an "e" can only come from the profile: the first start
    // writes the language it chose.
    EXPECT_EQ(GetProfileString(ARCHIVO_PERFIL_PRADEL, "Idioma", "IdiomaV", "?"), "e");
}

// The second copy has to find the first, hand over and end with code 0. The first is minimised
// beforehand, so that being brought forward can be seen from its window state.
TEST_F(Aplicacion, ASecondStartBringsTheFirstCopyForwardAndEndsWithoutAMessage)
{
    const std::string nombre = NombreInstanciaUnico();
    auto primera = std::make_unique<Programa>();
    // Both copies get the same unique name, so they find each other and no other copy that may be
    // running on the machine.
    primera->app.PonNombreInstancia(nombre);
    ASSERT_TRUE(primera->inicia());
    // A holder whose gains leave result files.
    primera->titularDeOtroEquipo("ANA");
    primera->operacionDe("ANA", "10/01/2000", "AD", 10, 1000);
    primera->operacionDe("ANA", "10/03/2000", "TR", 10, 1500);
    primera->documento()->doc().ActualizaTitulares();
    ASSERT_TRUE(primera->arbol().SelectItem(primera->titular("ANA")));
    ASSERT_TRUE(HayResultados(entorno.carpetaDatos()));
    primera->marco()->showMinimized();
    ASSERT_TRUE(primera->marco()->windowState() & Qt::WindowMinimized);

    // The second application lives in an inner block, so it is fully gone before the checks; what
    // it reports is copied out first.
    int codigo = -1;
    bool previa = false, salida = false;
    {
        CCarteraApp segunda;
        InstalaPradel(segunda);
        segunda.PonNombreInstancia(nombre);
        codigo = segunda.Run();
        previa = segunda.copiaPrevia();
        salida = segunda.exitInstanceEjecutado();
    }

    EXPECT_EQ(codigo, 0);
    EXPECT_TRUE(previa);
    EXPECT_TRUE(salida);
    QElapsedTimer reloj;
    reloj.start();
    // The request reaches the first copy through its event loop, which runs only when the test
    // turns it. The loop ends at the first activation and gives up after 30 seconds.
    while (primera->marco()->activaciones() == 0 && reloj.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(primera->marco()->activaciones(), 1);
    EXPECT_FALSE(primera->marco()->windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(entorno.servicios->cajas.empty());
    // The second start leaves the first copy's result files alone.
    EXPECT_TRUE(HayResultados(entorno.carpetaDatos()));
    // Ending the copy that made the result files does remove them.
    primera.reset();
    EXPECT_FALSE(HayResultados(entorno.carpetaDatos()));
}

TEST_F(Aplicacion, EmbeddingStartsNoWindowNoDocumentAndNoTimerButClearsTheFlagsLeftBehind)
{
    // Declared outside the block because it holds the lock of AJENO, which must outlast the
    // program that created the holder.
    std::shared_ptr<db::BloqueoFila> ajeno;
    {
        Programa antes;
        ASSERT_TRUE(antes.inicia());
        // The last argument, false, leaves the flag with no lock behind it. One such flag bears
        // this computer's name and the next another's, and both must be cleared.
        antes.titularDeOtroEquipo("DEJADO", CCarteraApp::LeeNombreEquipo(), false);
        antes.titularDeOtroEquipo("CAIDO", "OTRO-EQUIPO", false);
        ajeno = antes.titularDeOtroEquipo("AJENO", "OTRO-EQUIPO");  // still running
    }
    const std::string carteras = entorno.carpetaDatos() + "CARTERAS.MDB";
    ASSERT_EQ(porDe(carteras, "DEJADO"), CCarteraApp::LeeNombreEquipo());

    for (const char* modo : {"-Embedding", "/automation"}) {
        Programa p({"fichero", modo});
        // The folder is declared to be on the network, the case in which a normal start sets a
        // timer.
        p.app.m_esCarpetaDeRed = [](const std::string&) { return true; };

        EXPECT_EQ(p.app.Run(), 0) << modo;  // nothing to serve: the program ends at once

        EXPECT_TRUE(p.app.embebido()) << modo;
        EXPECT_EQ(p.marco(), nullptr) << modo;
        EXPECT_EQ(p.documento(), nullptr) << modo;
    }
    EXPECT_EQ(porDe(carteras, "DEJADO"), "-");
    EXPECT_EQ(porDe(carteras, "CAIDO"), "-");
    EXPECT_EQ(porDe(carteras, "AJENO"), "OTRO-EQUIPO");
}

// Fifty is both the default and the ceiling: 80 and -1 give 50, while 10 is taken as it is. A
// limit of 0 is valid and disables the command for a new holder.
TEST_F(Aplicacion, SettingsGiveTheHolderLimitAndTheLanguagesOffered)
{
    struct Caso {
        const char* perfil;
        int maximo;
        std::vector<bool> idiomas;  // Castellano, Catalán, Gallego, Valenciano
    };
    // IdioDisp holds one digit for each language and counts only with exactly four. "1010" offers
    // the first and the third; "11" and "11111" fall back to Castellano alone.
    const Caso casos[] = {
        {"", 50, {true, false, false, false}},
        {"[Parametros]\nMaxDeclar=80\n[Idioma]\nIdioDisp=1010\n", 50, {true, false, true, false}},
        {"[Parametros]\nMaxDeclar=10\n[Idioma]\nIdioDisp=0111\n", 10, {false, true, true, true}},
        {"[Parametros]\nMaxDeclar=0\n[Idioma]\nIdioDisp=11\n", 0, {true, false, false, false}},
        {"[Parametros]\nMaxDeclar=-1\n[Idioma]\nIdioDisp=11111\n", 50, {true, false, false, false}},
    };
    for (const Caso& c : casos) {
        entorno.escribePerfil(c.perfil);
        Programa p;
        ASSERT_TRUE(p.inicia()) << c.perfil;

        EXPECT_EQ(p.app.DameMaxTitulares(), c.maximo) << c.perfil;
        EXPECT_EQ(p.activo(ID_NUEVO_TITULAR), c.maximo > 0) << c.perfil;
        // Adding i to the first command needs the four language commands to have consecutive
        // numbers, in the order of the list above.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(p.activo(ID_IDIOMA_CASTELLANO + i), c.idiomas[size_t(i)]) << c.perfil << " " << i;
        // Castellano stays marked even with "0111": the digits say what can be chosen, not what is
        // in use.
        EXPECT_TRUE(p.marcado(ID_IDIOMA_CASTELLANO)) << c.perfil;
    }
}

TEST_F(Aplicacion, TheLanguageLetterIsOneCharacterElseCastellano)
{
    struct Caso {
        const char* valor;
        char letra;
    };
    // An empty value and the two letters of "es" fall back to 'e', and a capital "V" is taken as
    // 'v'. The application object answers from the profile without being started.
    for (const Caso& c : {Caso{"", 'e'}, Caso{"es", 'e'}, Caso{"g", 'g'}, Caso{"V", 'v'}}) {
        entorno.escribePerfil(std::string("[Idioma]\nIdiomaV=") + c.valor + "\n");
        CCarteraApp app;
        EXPECT_EQ(app.DameIdioma(), c.letra) << c.valor;
    }
}

TEST_F(Aplicacion, ALanguageSwitchLoadsThatPackIntoMenusTreeGridAndMessages)
{
    // All four languages have to be offered, or the command for Gallego would be disabled.
    entorno.escribePerfil("[Idioma]\nIdioDisp=1111\n");
    Programa p;
    ASSERT_TRUE(p.inicia());

    p.ejecuta(ID_IDIOMA_GALLEGO);

    EXPECT_EQ(GetProfileString(ARCHIVO_PERFIL_PRADEL, "Idioma", "IdiomaV", "?"), "g");
    EXPECT_EQ(p.app.LetraIdioma(), 'g');
    EXPECT_TRUE(p.marcado(ID_IDIOMA_GALLEGO));
    EXPECT_FALSE(p.marcado(ID_IDIOMA_CASTELLANO));
    EXPECT_EQ(p.marco()->menuBar()->actions().at(0)->text(), QStringLiteral("&Arquivo"));
    EXPECT_EQ(p.arbol().GetItemText(p.arbol().GetRootItem()), "Titulares");
    EXPECT_EQ(p.marco()->windowTitle(), QStringLiteral("Sen titular - Pradel"));
    EXPECT_EQ(p.marco()->vistaOperaciones()->titulos().at(0), "DESCRICI\xC3\x93N");
    EXPECT_EQ(p.app.DameRutaAyuda(), entorno.carpetaDatos() + "PL00W_g.HLP");

    // An unknown letter changes nothing. A capital one is accepted and stored in lower case.
    p.app.CambiaIdioma('x');
    EXPECT_EQ(p.app.LetraIdioma(), 'g');
    p.app.CambiaIdioma('C');
    EXPECT_EQ(p.app.LetraIdioma(), 'c');
    EXPECT_EQ(GetProfileString(ARCHIVO_PERFIL_PRADEL, "Idioma", "IdiomaV", "?"), "c");
    // The root has the same text in Castellano and Gallego, so it is the Catalan one that shows
    // that the tree is labelled again.
    EXPECT_EQ(p.arbol().GetItemText(p.arbol().GetRootItem()), "Titulars");
    EXPECT_TRUE(entorno.servicios->cajas.empty());
}

TEST_F(Aplicacion, AMissingLanguagePackIsReportedAndTheProgramGoesOnInCastellano)
{
    entorno.escribePerfil("[Idioma]\nIdiomaV=v\n");
    Programa p;
    // The data is put in place by hand and the step switched off for the start, which could
    // otherwise bring back the language pack removed just below.
    p.app.m_preparaDatos = false;
    p.app.PreparaDatos();
    ASSERT_TRUE(QFile::remove(aQt(entorno.carpetaDatos() + "RPRADELv.lng")));

    ASSERT_TRUE(p.inicia());

    ASSERT_EQ(entorno.servicios->cajas.size(), 1u);
    // 2 is the system's error number for a file that does not exist.
    EXPECT_EQ(entorno.servicios->cajas[0].texto, "No se ha podido cargar DLL de idioma. \nError: 2");
    EXPECT_FALSE(p.app.libreriaCargada());
    EXPECT_EQ(p.marco()->menuBar()->actions().at(0)->text(), QStringLiteral("&Archivo"));
    EXPECT_TRUE(p.marco()->isVisible());
    // With no pack loaded, the help path is the bare file name, still with the letter of the
    // language that was asked for.
    EXPECT_EQ(p.app.DameRutaAyuda(), "PL00W_v.HLP");

    // A message of the language's table ("ACCEPTAR") still shows its button, in the words at hand.
    std::vector<int> botones;
    std::vector<std::string> etiquetas;
    // Muestra does not return until its dialog ends, so the function that inspects the dialog and
    // presses its button has to be in place beforehand.
    AlAbrirModal([&](QWidget* w) {
        auto* d = dynamic_cast<CDlgMensaje*>(w);
        ASSERT_NE(d, nullptr);
        botones = d->botonesVisibles();
        for (int id : botones)
            etiquetas.push_back(deQt(static_cast<QPushButton*>(d->GetDlgItem(id))->text()));
        d->EndDialog(IDOK);
    });
    EXPECT_EQ(p.app.servicios().Muestra("PL00005", kIconoInformacion, ""), IDOK);
    EXPECT_EQ(botones, std::vector<int>{IDOK});
    EXPECT_EQ(etiquetas, std::vector<std::string>{"Aceptar"});
}

// Goes through a local and a network folder. The timer and the command that reloads the holders
// are on only for the network, where other computers can add holders to the same database.
TEST_F(Aplicacion, OnANetworkDriveTimerOneReloadsTheHolderListEveryTenMinutes)
{
    for (bool red : {false, true}) {
        Programa p;
        p.app.m_esCarpetaDeRed = [red](const std::string&) { return red; };
        ASSERT_TRUE(p.inicia());
        EXPECT_EQ(p.marco()->temporizadores().activo(TEMPORIZADOR_TITULARES), red);
        EXPECT_EQ(p.activo(ID_ACTUALIZAR_TITULARES), red);
        if (!red)
            continue;
        // Goes straight into the database, as from another computer; the tree does not know of it
        // until the timer is handled.
        p.titularDeOtroEquipo(red ? "OTRO" : "X");
        EXPECT_TRUE(p.titulares().empty());
        // Called directly, so that the test need not wait for the interval.
        p.marco()->OnTimer(TEMPORIZADOR_TITULARES);
        EXPECT_EQ(p.titulares(), std::vector<std::string>{"OTRO"});
        p.marco()->DestroyWindow();
        EXPECT_FALSE(p.marco()->temporizadores().activo(TEMPORIZADOR_TITULARES));
    }
    // The test's own folder is local, and a path written with backslashes is not taken for a
    // network folder either.
    EXPECT_FALSE(EsCarpetaDeRed(entorno.carpetaDatos()));
    EXPECT_FALSE(EsCarpetaDeRed("\\\\servidor\\datos\\"));
}

TEST(SistemasDeArchivos, NetworkTypesAreThoseOfOtherComputers)
{
    struct Caso {
        // Unsigned, because values such as 0xFF534D42 are above the largest signed 32-bit number
        // and would turn negative in an int.
        unsigned long tipo;
        bool red;
    };
    for (const Caso& c :
         {Caso{0x6969, true}, Caso{0xFF534D42, true}, Caso{0xFE534D42, true}, Caso{0x517B, true}, Caso{0xEF53, false},
          Caso{0x01021994, false}, Caso{0x58465342, false}, Caso{0x65735546, false}})
        EXPECT_EQ(EsTipoSistemaRed(c.tipo), c.red) << std::hex << c.tipo;
}

TEST_F(Aplicacion, ExitDeletesTheResultFilesAndFreesTheCurrentHolder)
{
    Programa p;
    ASSERT_TRUE(p.inicia());
    p.ejecuta(ID_NUEVO_TITULAR);
    // Typing the name is what creates the holder, and the new holder becomes the current one,
    // locked under this computer's name.
    EscribeEtiqueta(p.arbol(), "ANA");
    ASSERT_EQ(p.documento()->doc().DameTitularActual(), "ANA");
    const std::string carteras = entorno.carpetaDatos() + "CARTERAS.MDB";
    EXPECT_EQ(porDe(carteras, "ANA"), CCarteraApp::LeeNombreEquipo());
    // One empty file for each list is enough, since HayResultados goes by the files. Both must be
    // gone after the exit.
    for (int lista : {0, 1}) {
        QFile f(aQt(RutaResultados(entorno.carpetaDatos(), lista)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    EXPECT_EQ(p.termina(), 0);

    EXPECT_FALSE(HayResultados(entorno.carpetaDatos()));
    EXPECT_EQ(porDe(carteras, "ANA"), "-");
}

TEST_F(Aplicacion, HelpOpensTheContentsOfTheLanguagesHelpFileOrNamesTheFileMissing)
{
    Programa p;
    ASSERT_TRUE(p.inicia());
    EXPECT_EQ(p.marco()->barraEstado()->GetPaneText(0), "Preparado");

    p.ejecuta(ID_AYUDA_PRADEL);

    ASSERT_EQ(entorno.servicios->ayudas.size(), 1u);
    EXPECT_EQ(entorno.servicios->ayudas[0].archivo, entorno.carpetaDatos() + "PL00W_e.HLP");
    EXPECT_EQ(entorno.servicios->ayudas[0].comando, HELP_FINDER);

    ASSERT_TRUE(QFile::remove(aQt(entorno.carpetaDatos() + "PL00W_e.HLP")));
    p.ejecuta(ID_AYUDA_PRADEL);
    // Still one: with the file gone no help is opened, and a message box names its full path
    // instead.
    EXPECT_EQ(entorno.servicios->ayudas.size(), 1u);
    ASSERT_EQ(entorno.servicios->cajas.size(), 1u);
    EXPECT_NE(entorno.servicios->cajas[0].texto.find(entorno.carpetaDatos() + "PL00W_e.HLP"), std::string::npos);
}

TEST_F(Aplicacion, SalirClosesTheDocumentAndFreesTheHolder)
{
    Programa p;
    ASSERT_TRUE(p.inicia());
    p.ejecuta(ID_NUEVO_TITULAR);
    EscribeEtiqueta(p.arbol(), "ANA");
    const std::string carteras = entorno.carpetaDatos() + "CARTERAS.MDB";
    ASSERT_EQ(porDe(carteras, "ANA"), CCarteraApp::LeeNombreEquipo());

    p.ejecuta(ID_APP_EXIT);

    EXPECT_TRUE(p.marco()->destruida());
    EXPECT_EQ(p.documento(), nullptr);
    EXPECT_EQ(porDe(carteras, "ANA"), "-");
    // The frame object is still there after its window and document are gone. Late updates can
    // reach it in that state, so they have to cope with having no document; the title then holds
    // only the program's name.
    p.marco()->OnUpdateIndicadorOperacion();
    p.marco()->ActualizaTitulo();
    EXPECT_EQ(p.marco()->windowTitle(), QStringLiteral("Pradel"));
}

TEST_F(Aplicacion, AHolderAddedIsThereAfterARestart)
{
    {
        // The first program ends with this block, so the second one reads the holder from the
        // database file and not from memory.
        Programa p;
        ASSERT_TRUE(p.inicia());
        p.ejecuta(ID_NUEVO_TITULAR);
        // The literal is split because a hexadecimal escape runs on over any hex digit: the "a"
        // that follows would be read as part of \xAD.
        EscribeEtiqueta(p.arbol(),
                        "Ana Garc\xC3\xAD"
                        "a");
    }
    Programa p;
    ASSERT_TRUE(p.inicia());
    EXPECT_EQ(p.titulares(), std::vector<std::string>{"Ana Garc\xC3\xAD"
                                                      "a"});
    // A restart selects no holder, so none is locked until the user picks one.
    EXPECT_EQ(p.arbol().GetSelectedItem(), nullptr);
}

TEST_F(Aplicacion, AMissingHolderDatabaseFolderEndsTheStartWithItsMessage)
{
    // Nothing can be created under /proc, not even by root, so the start cannot get round the
    // folder that is not there by making it.
    entorno.escribePerfil("[Directorios]\nDirBDRed=/proc/nada/\n");
    Programa p;
    EXPECT_FALSE(p.inicia());
    ASSERT_EQ(entorno.servicios->cajas.size(), 1u);
    EXPECT_NE(entorno.servicios->cajas[0].texto.find("/proc/nada/CARTERAS.MDB"), std::string::npos)
        << entorno.servicios->cajas[0].texto;
    EXPECT_EQ(p.marco(), nullptr);
}

// The names under a folder and their sizes (the log aside), to tell that nothing was made or
// changed there.
std::map<std::string, qint64> Contenido(const std::string& carpeta)
{
    std::map<std::string, qint64> r;
    // Hidden entries and subfolders are included, so that a temporary or journal file left by a
    // failed start would show up too.
    QDirIterator i(aQt(carpeta), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (i.hasNext()) {
        const QFileInfo f(i.next());
        // Folders are entered with -1, which tells them apart from empty files with size 0.
        if (f.fileName() != QStringLiteral("pradel.log"))
            r[deQt(f.filePath())] = f.isDir() ? -1 : f.size();
    }
    return r;
}

// The start leaves a mark in the profile once the database is in place. From then on a database
// that is not there counts as lost and is not created again, which the CarterasQueFaltan cases
// rely on.
TEST_F(Aplicacion, TheFirstStartOfAProfilePutsTheEmptyHoldersDatabaseInPlaceAndRecordsIt)
{
    const std::string carteras = entorno.carpetaDatos() + "CARTERAS.MDB";
    {
        Programa p;
        ASSERT_TRUE(p.inicia());
        EXPECT_TRUE(p.titulares().empty());
    }
    const QFileInfo creada(aQt(carteras));
    ASSERT_TRUE(creada.isFile());
    // The mask picks out the rights of the group and of others, and none of them may be set on the
    // new database.
    EXPECT_EQ(creada.permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_EQ(GetProfileString(ARCHIVO_PERFIL_PRADEL, "Directorios", "CarterasPreparada", "?"), "1");
    EXPECT_TRUE(entorno.servicios->cajas.empty());

    // Later starts open it as it is.
    {
        Programa p;
        ASSERT_TRUE(p.inicia());
        p.ejecuta(ID_NUEVO_TITULAR);
        EscribeEtiqueta(p.arbol(), "ANA");
    }
    Programa p;
    ASSERT_TRUE(p.inicia());
    EXPECT_EQ(p.titulares(), std::vector<std::string>{"ANA"});
}

// A holders database that is not there once the profile has had one, or in a folder the settings
// name: the start ends with a message naming it and the way out, and nothing is made.
enum class Falta { BORRADO, VACIO, CARPETA_VACIA, SIN_CARPETA, CARPETA_NOMBRADA_EN_PERFIL_NUEVO };
// One way for the database to be gone, the language set in the profile, and the opening of the
// message. The text must contain %1; %2 is optional.
struct CasoFalta {
    Falta falta;
    char idioma;
    const char* texto;  // how the message starts; %1 the file, %2 its folder
};

// The scripted boxes, each with the word its OK button shows, as the interface language gives it.
class CajasConPalabra : public ServiciosGuion {
public:
    using ServiciosGuion::ServiciosGuion;
    int MessageBox(QWidget* padre, const std::string& texto, const std::string& titulo, unsigned tipo) override
    {
        // The word is looked up at the moment the box is shown, because the texts change once a
        // language pack is loaded. It is stored next to the box that the base class records, so
        // both lists have the same order.
        aceptar.push_back(Recursos().Texto("caja:aceptar", "Aceptar"));
        return ServiciosGuion::MessageBox(padre, texto, titulo, tipo);
    }
    std::vector<std::string> aceptar;
};

// Has an environment of its own, because parameterised tests need TestWithParam as their base.
class CarterasQueFaltan : public ::testing::TestWithParam<CasoFalta> {
protected:
    EntornoPradel entorno;
};

TEST_P(CarterasQueFaltan, TheStartEndsWithAMessageNamingItAndTheWayOutAndNothingIsMade)
{
    const CasoFalta& caso = GetParam();
    // A full start first, so that the profile already records a database. The excepted case begins
    // with a profile that has never had one.
    if (caso.falta != Falta::CARPETA_NOMBRADA_EN_PERFIL_NUEVO) {
        Programa primera;
        ASSERT_TRUE(primera.inicia());
    }
    // Written after the first start, which stores a language letter itself.
    WriteProfileString(ARCHIVO_PERFIL_PRADEL, "Idioma", "IdiomaV", std::string(1, caso.idioma));
    std::string carpeta = entorno.carpetaDatos();
    switch (caso.falta) {
        case Falta::BORRADO:
            ASSERT_TRUE(QFile::remove(aQt(carpeta + "CARTERAS.MDB")));
            break;
        case Falta::VACIO:
            ASSERT_TRUE(QFile(aQt(carpeta + "CARTERAS.MDB")).resize(0));
            break;
        case Falta::CARPETA_VACIA:
        // Sets up the same empty folder as the case above; the two differ only in whether a first
        // start has taken place.
        case Falta::CARPETA_NOMBRADA_EN_PERFIL_NUEVO:
            carpeta = deQt(entorno.dir.filePath(QStringLiteral("red"))) + "/";
            ASSERT_TRUE(QDir().mkpath(aQt(carpeta)));
            WriteProfileString(ARCHIVO_PERFIL_PRADEL, "Directorios", "DirBDRed", carpeta);
            break;
        case Falta::SIN_CARPETA:
            // Neither "red" nor "datos" exists, so the whole path is absent.
            carpeta = deQt(entorno.dir.filePath(QStringLiteral("red/datos"))) + "/";
            WriteProfileString(ARCHIVO_PERFIL_PRADEL, "Directorios", "DirBDRed", carpeta);
            break;
    }
    const std::string carteras = carpeta + "CARTERAS.MDB";
    // A folder that does not exist cannot be listed, so in that case the folder above it is
    // watched, where a newly made one would appear.
    const std::string vigilada = caso.falta == Falta::SIN_CARPETA ? deQt(entorno.dir.path()) : carpeta;
    const auto antes = Contenido(vigilada);
    // The old services are destroyed before the new ones are built on the same entorno.ventanas.
    // entorno.servicios owns the new object, and the plain pointer is kept to reach aceptar.
    entorno.servicios.reset();
    auto* cajas = new CajasConPalabra(entorno.ventanas);
    entorno.servicios.reset(cajas);

    Programa p;
    EXPECT_FALSE(p.inicia());

    EXPECT_EQ(p.marco(), nullptr);
    ASSERT_EQ(entorno.servicios->cajas.size(), 1u);
    // The language's pack is read once the holder tree is built: before that the button is the program's own.
    EXPECT_EQ(cajas->aceptar, std::vector<std::string>{"Aceptar"});
    const std::string& texto = entorno.servicios->cajas[0].texto;
    std::string esperado = caso.texto;
    // %1 must be present: find would otherwise give npos and replace would throw.
    esperado.replace(esperado.find("%1"), 2, carteras);
    if (const auto marca = esperado.find("%2"); marca != std::string::npos)
        esperado.replace(marca, 2, carpeta);
    // Only the beginning is compared; the advice that follows is checked piece by piece below.
    EXPECT_EQ(texto.substr(0, esperado.size()), esperado) << texto;
    // The way out: the setting to correct, the settings file and the empty database that ships.
    for (const std::string& parte :
         {std::string("DirBDRed"), rutaPerfil(ARCHIVO_PERFIL_PRADEL), CCarteraApp::RutaCarterasVacia()})
        EXPECT_NE(texto.find(parte), std::string::npos) << parte << "\n" << texto;
    EXPECT_TRUE(QFile::exists(aQt(CCarteraApp::RutaCarterasVacia())));
    EXPECT_EQ(Contenido(vigilada), antes);
    if (caso.falta == Falta::SIN_CARPETA) {
        EXPECT_FALSE(QFileInfo::exists(aQt(carpeta)));
    }
}

// The rows with the letters c, g and v expect the same Spanish wording as those with e.
INSTANTIATE_TEST_SUITE_P(
    Casos, CarterasQueFaltan,
    ::testing::Values(
        CasoFalta{Falta::BORRADO, 'e', "No se encuentra la base de datos de titulares %1.\n\nEl programa no se abre"},
        // Before the holder tree is built the start speaks the program's own language, whatever the setting.
        CasoFalta{Falta::BORRADO, 'c', "No se encuentra la base de datos de titulares %1.\n\nEl programa no se abre"},
        CasoFalta{Falta::VACIO, 'e',
                  "La base de datos de titulares %1 est\xC3\xA1 vac\xC3\xAD"
                  "a (0 bytes): no contiene ning\xC3\xBAn titular."},
        CasoFalta{Falta::VACIO, 'g', "La base de datos de titulares %1 est\xC3\xA1 vac\xC3\xAD"},
        CasoFalta{Falta::CARPETA_VACIA, 'e', "No se encuentra la base de datos de titulares %1."},
        CasoFalta{Falta::SIN_CARPETA, 'e',
                  "No se encuentra la carpeta %2, donde debe estar la base de datos de "
                  "titulares %1."},
        CasoFalta{Falta::SIN_CARPETA, 'v',
                  "No se encuentra la carpeta %2, donde debe estar la base de datos de titulares %1."},
        CasoFalta{Falta::CARPETA_NOMBRADA_EN_PERFIL_NUEVO, 'e', "No se encuentra la base de datos de titulares %1."}));

// A holders database the account may not read, or in a shared folder the account may not enter (set-group-id,
// 2770, of a group the account is not in), is there: the start names it as not readable, never as missing,
// with the way out, and ends with nothing created or changed.
TEST_F(Aplicacion, AHoldersDatabaseTheAccountMayNotReachIsNamedAsNotReadableAndTheStartEnds)
{
    // Stands for a group the test account does not belong to.
    constexpr gid_t kOficina = 65530;
    // Only root may give a folder to another user and group, so an ordinary account takes away its
    // own rights with mode 0 instead.
    const bool root = ::geteuid() == 0;
    struct Caso {
        const char* que;
        bool carpeta;  // the folder is out of reach, else the file
        char idioma;
    };
    const Caso casos[] = {
        {"the shared folder of another group", true, 'e'},
        {"the file without read permission", false, 'e'},
        // Before the holder tree is built the start speaks the program's own language, whatever the setting.
        {"the shared folder, in Catalan", true, 'c'},
    };
    {
        Programa primera;
        ASSERT_TRUE(primera.inicia());
    }
    const std::string carpeta = deQt(entorno.dir.filePath(QStringLiteral("oficina"))) + "/";
    const std::string carteras = carpeta + "CARTERAS.MDB";
    ASSERT_TRUE(QDir().mkpath(aQt(carpeta)));
    // Copied after the first program has ended and while the folder is still open to the account;
    // the copy is therefore a complete database that could be used but for its rights.
    ASSERT_TRUE(QFile::copy(aQt(entorno.carpetaDatos() + "CARTERAS.MDB"), aQt(carteras)));
    WriteProfileString(ARCHIVO_PERFIL_PRADEL, "Directorios", "DirBDRed", carpeta);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        WriteProfileString(ARCHIVO_PERFIL_PRADEL, "Idioma", "IdiomaV", std::string(1, c.idioma));
        // Listed before the rights are withdrawn, as the folder cannot be read afterwards.
        const auto antes = Contenido(carpeta);
        if (c.carpeta && root) {
            // With mode 2770 the owner and the group have full rights and everybody else has none,
            // which leaves out an account that is neither.
            ASSERT_EQ(::chown(carpeta.c_str(), 65534, kOficina), 0);
            ASSERT_EQ(::chmod(carpeta.c_str(), 02770), 0);
        } else {
            ASSERT_EQ(::chmod((c.carpeta ? carpeta : carteras).c_str(), 0), 0);
        }
        entorno.servicios.reset();
        entorno.servicios = std::make_unique<ServiciosGuion>(entorno.ventanas);

        bool inicia = true;
        {
            // Lives only in this block, together with the program. The calls that restore the
            // rights and the later listing of the folder come after it has ended.
            const ModosQueObligan modos;
            Programa p;
            p.app.m_preparaDatos = false;
            inicia = p.inicia();
            EXPECT_EQ(p.marco(), nullptr);
        }
        // The rights come back before the checks, so that a failed check cannot leave a folder
        // behind that the clean-up may not enter, and the next case starts from a readable one.
        // Contenido compares names and sizes, so the changed modes do not count.
        ASSERT_EQ(::chmod(carpeta.c_str(), 0755), 0);
        ASSERT_EQ(::chmod(carteras.c_str(), 0600), 0);

        EXPECT_FALSE(inicia);
        ASSERT_EQ(entorno.servicios->cajas.size(), 1u);
        const std::string& texto = entorno.servicios->cajas[0].texto;
        const std::string esperado = "No se puede leer la base de datos de titulares " + carteras +
                                     ": el usuario que ejecuta el programa no tiene permiso para leer el fichero o "
                                     "para entrar en su carpeta " +
                                     carpeta + ".\n\nEl programa no se abre y no ha creado ni modificado nada.";
        EXPECT_EQ(texto.substr(0, esperado.size()), esperado) << texto;
        for (const std::string& parte :
             {std::string("grupo de la carpeta"), std::string("DirBDRed"), rutaPerfil(ARCHIVO_PERFIL_PRADEL)})
            EXPECT_NE(texto.find(parte), std::string::npos) << parte << "\n" << texto;
        // The wording for an absent database would send the user looking for a file that is there.
        EXPECT_EQ(texto.find("No se encuentra"), std::string::npos) << texto;
        EXPECT_EQ(Contenido(carpeta), antes);
    }
}

// An account with no entry in the system's user list (as a container may run one, with no name and no home)
// starts as any other: its number stands for its name, as nelvar starts for it.
TEST_F(Aplicacion, AnAccountWithNoEntryInTheUserListStartsNamedByItsNumber)
{
    // Answers as the system does for an unknown user number: with a null pointer.
    const auto sinEntrada = [](uid_t) -> const passwd* { return nullptr; };
    const QByteArray usuario = qgetenv("USER");
    // Without USER the name can come neither from the environment nor from the user list, which
    // leaves the number.
    qunsetenv("USER");
    EXPECT_EQ(CCarteraApp::LeeNombreUsuario(sinEntrada), std::to_string(::getuid()));
    {
        Programa p;
        p.app.m_cuentaDelSistema = sinEntrada;
        EXPECT_TRUE(p.inicia());
        EXPECT_NE(p.marco(), nullptr);
        EXPECT_TRUE(entorno.servicios->cajas.empty());
    }
    // A null value means that the variable was not set at all, and then it stays unset; an empty
    // one is put back as it was.
    if (!usuario.isNull())
        qputenv("USER", usuario);
    // With no log, the start did not note a failure silently either.
    EXPECT_FALSE(QFile::exists(aQt(entorno.carpetaDatos() + "pradel.log")));
}

TEST_F(Aplicacion, FailuresTheUserIsNotShownGoToPradelLogInTheDataFolder)
{
    const QString log = aQt(entorno.carpetaDatos() + "pradel.log");
    {
        Programa p;
        ASSERT_TRUE(p.inicia());
        p.titularDeCaso("ANA", "ejemplo_venta_2000");
        ASSERT_TRUE(p.arbol().SelectItem(p.titular("ANA")));
    }
    // The log is made by the first failure and not by the start, so its absence means that nothing
    // went wrong.
    EXPECT_FALSE(QFile::exists(log));  // nothing failed

    // The code list of the grid is gone: the column goes without it, silently, and the log says why.
    ASSERT_TRUE(QFile::remove(aQt(entorno.carpetaDatos() + "OPERACIE.TAB")));
    Programa p;
    // Keeps the start from putting back the list just removed.
    p.app.m_preparaDatos = false;
    ASSERT_TRUE(p.inicia());

    EXPECT_TRUE(entorno.servicios->cajas.empty());
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texto.contains(aQt(entorno.carpetaDatos() + "OPERACIE.TAB"))) << deQt(texto);
    // The text must begin with date and time, in the form 2000-01-31 09:05:00, followed by a
    // blank.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d ")).match(texto).hasMatch());
    // The log may be read by its owner only, not by the group or others.
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

}  // namespace

namespace {

// Pixels of `r` in `imagen` that differ from the colour of its first pixel.
int distintosDelFondo(const QImage& imagen, const QRect& r)
{
    // The corner pixel is taken as the background, so the rectangle must be chosen so that the
    // mark does not reach its top left corner.
    const QRgb fondo = imagen.pixel(r.topLeft());
    int n = 0;
    // QRect counts its right and bottom edges as part of the rectangle, hence <= in both loops.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += imagen.pixel(x, y) != fondo;
    return n;
}

}  // namespace

// After each language has been chosen once, the Idioma menu shows a check mark beside the language
// in use and nothing beside the others: no empty check box.
TEST_F(Aplicacion, TheLanguageMenuMarksOnlyTheLanguageInUse)
{
    entorno.escribePerfil("[Idioma]\nIdioDisp=1111\n");
    Programa p;
    ASSERT_TRUE(p.inicia());
    const int idiomas[] = {ID_IDIOMA_CASTELLANO, ID_IDIOMA_CATALAN, ID_IDIOMA_GALLEGO, ID_IDIOMA_VALENCIANO};
    // Castellano comes last, so it ends as the language in use, and the other three have each been
    // marked and unmarked once.
    for (int idioma : {ID_IDIOMA_CATALAN, ID_IDIOMA_GALLEGO, ID_IDIOMA_VALENCIANO, ID_IDIOMA_CASTELLANO})
        p.ejecuta(idioma);
    p.marco()->ActualizaComandos();

    QMenuBar* barra = p.marco()->menuBar();
    // The Idioma menu is the third of the bar.
    QMenu* menu = barra->actions().at(2)->menu();
    ASSERT_NE(menu, nullptr);
    // popup returns at once, unlike exec. The events are then processed so that the menu is laid
    // out before it is grabbed.
    menu->popup(barra->mapToGlobal(barra->actionGeometry(barra->actions().at(2)).bottomLeft()));
    QApplication::processEvents();
    const QImage imagen = menu->grab().toImage();
    std::map<int, int> marcas;
    for (QAction* a : menu->actions()) {
        const QRect r = menu->actionGeometry(a);
        // The column before the text, where a check mark or box is drawn.
        const QRect columna(r.left() + 2, r.top() + 1, r.height() - 2, r.height() - 2);
        // Keyed by the command number stored in each entry. The square is slightly smaller than
        // the row: with a height of 22 it measures 20 by 20 and starts 2 pixels in and 1 down,
        // which keeps it off the edges.
        marcas[a->data().toInt()] = distintosDelFondo(imagen, columna);
    }
    menu->close();

    for (int idioma : idiomas) {
        ASSERT_TRUE(marcas.count(idioma)) << idioma;
        // More than five pixels are asked for, so a stray dot does not pass as a check mark; the
        // others must have none at all.
        if (idioma == ID_IDIOMA_CASTELLANO)
            EXPECT_GT(marcas[idioma], 5) << "the check mark of the language in use";
        else
            EXPECT_EQ(marcas[idioma], 0) << idioma << " shows a check box";
    }
}

// Every letter the menu bar underlines shows its underline, in every language: no underlined
// letter has a tail that runs down through the stroke drawn under it (a 'j' hides it).
TEST_F(Aplicacion, TheUnderlinedLetterOfEveryMenuBarItemShowsInEveryLanguage)
{
    entorno.escribePerfil("[Idioma]\nIdioDisp=1111\n");
    Programa p;
    ASSERT_TRUE(p.inicia());
    QMenuBar* barra = p.marco()->menuBar();
    const QFontMetrics fm(barra->font());
    for (int idioma : {ID_IDIOMA_CATALAN, ID_IDIOMA_GALLEGO, ID_IDIOMA_VALENCIANO, ID_IDIOMA_CASTELLANO}) {
        p.ejecuta(idioma);
        for (QAction* a : barra->actions()) {
            const QString texto = a->text();
            // The letter after the ampersand is the one underlined: "&Archivo" gives 'A'. Items
            // without one are passed over.
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("&([^&])")).match(texto);
            if (!m.hasMatch())
                continue;
            const QChar letra = m.captured(1).at(0);
            // Both values are measured downwards from the baseline. A letter without a tail ends
            // at about 0, above the underline, while the tail of a 'j' goes below it.
            EXPECT_LT(fm.boundingRect(letra).bottom(), fm.underlinePos()) << idioma << " " << deQt(texto);
        }
    }
}

// Every window of the program carries its icon in the title bar, also a message shown with no
// window of the program behind it (at start-up, or while another program is in front): the keyed
// messages and the plain message boxes.
TEST_F(Aplicacion, AMessageWithNoWindowBehindItCarriesTheProgramsIcon)
{
    Programa p;
    ASSERT_TRUE(p.inicia());
    const QImage programa = p.marco()->windowIcon().pixmap(32, 32).toImage();
    // Two null images are equal, so without this check the comparisons below would pass with no
    // icon at all.
    ASSERT_FALSE(programa.isNull());

    // Has to exist before the message is shown, as it is what records the key and the icon of the
    // dialog.
    CapturaMensajes mensajes;
    // The null parent leaves no window to take the icon from.
    CDlgMensaje(entorno.carpetaDatos() + "VPRADEL.MDB", 'e', nullptr).Muestra("PL00002", IDI_ASTERISK, {});
    QMessageBox caja;

    ASSERT_EQ(mensajes.claves, std::vector<std::string>{"PL00002"});
    EXPECT_EQ(mensajes.iconos.at(0), programa);
    // The box is never shown. A Qt window without an icon of its own reports the application's, so
    // that is the one compared here.
    EXPECT_EQ(caja.windowIcon().pixmap(32, 32).toImage(), programa);
}
