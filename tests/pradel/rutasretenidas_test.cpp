// pradel never hands a file of its own open databases to the spreadsheet export or to the print
// to a file: each is refused with a message naming it, nothing is written there, and the engine
// keeps the lock of a read in progress (read by a child process from /proc after each refusal).
// Its file dialogs list the data folder without reading its files and without the engine's side
// files.
#include "entornopradel.h"

#include <portfolio/ui/cdlgresultados.h>
#include <portfolio/ui/cdocumentocartera.h>
#include <portfolio/ui/cmainframe.h>
#include <portfolio/ui/comandospradel.h>

#include <platform/ui/constantes.h>
#include <platform/ui/ctreectrl.h>
#include <platform/ui/texto.h>

#include <tests/common/cerrojosproceso.h>
#include <tests/common/dialogosreales.h>
#include <tests/common/lecturaencurso.h>
#include <tests/common/vigilacarpeta.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace pradel;
namespace fs = std::filesystem;

namespace {

// pradel with holder ANA and a gain to list, both databases just reorganised.
class RutasPradel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(p.inicia());
        p.ejecuta(ID_NUEVO_TITULAR);
        EscribeEtiqueta(p.arbol(), "ANA");
        p.operacionDe("ANA", "10/01/1998", "AD", 10, 1000);
        p.operacionDe("ANA", "10/03/2000", "TR", 10, 1500);
        p.ejecuta(ID_REORGANIZAR);
        mensajes.claves.clear();
        entorno.servicios->cajas.clear();
        p.arbol().SelectItem(p.arbol().GetRootItem());
        ASSERT_TRUE(p.arbol().SelectItem(p.titular("ANA")));
        QCoreApplication::processEvents();
        carteras = p.app.DameDirBDRed() + "CARTERAS.MDB";
        referencia = p.app.DameRutaReferencia();
    }

    // A read in progress on the holders database, while the engine's lock on it is looked at.
    LecturaEnCurso lectura() { return LecturaEnCurso(*p.documento()->doc().BaseCarteras()); }

    // Runs `accion` on the results dialog that the command opens, then closes it.
    void enResultados(const std::function<void(CDlgResultados&)>& accion)
    {
        bool abierto = false;
        AlAbrirModal([&](QWidget* w) {
            auto* d = dynamic_cast<CDlgResultados*>(w);
            ASSERT_NE(d, nullptr);
            abierto = true;
            accion(*d);
            d->EndDialog(IDOK);
        });
        p.ejecuta(ID_RESULTADOS);
        ASSERT_TRUE(abierto);
    }

    static void pulsa(CDlgResultados& d, const char* texto)
    {
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(texto)) {
                b->click();
                return;
            }
        ADD_FAILURE() << texto;
    }

    EntornoPradel entorno;
    Programa p;
    CapturaMensajes mensajes;
    std::string carteras;
    std::string referencia;
};

std::pair<std::uintmax_t, fs::file_time_type> huella(const std::string& ruta)
{
    std::error_code e;
    return {fs::exists(ruta, e) ? fs::file_size(ruta, e) : 0, fs::last_write_time(ruta, e)};
}

}  // namespace

TEST_F(RutasPradel, TheExportAndThePrintToAFileRefuseEveryFileOfTheOpenDatabases)
{
    int rechazadas = 0;
    for (const std::string& base : {carteras, referencia})
        for (const char* lado : {"", "-wal", "-shm", "-journal", ".lck"}) {
            const std::string ruta = base + lado;
            SCOPED_TRACE(ruta);
            const auto antes = huella(ruta);
            // The export adds ".xlsx" to a name without it: the name given already ends so.
            const std::string libro = base + ".xlsx";
            fs::create_symlink(ruta, libro);
            entorno.servicios->archivos = {libro};
            entorno.servicios->archivoImpresion = ruta;
            enResultados([&](CDlgResultados& d) {
                const LecturaEnCurso leyendo = lectura();
                ASSERT_TRUE(leyendo.enCurso());
                pulsa(d, "&Exportar a Excel");
                pulsa(d, "&Imprimir");
                const CerrojosProceso cerrojos = CerrojosProceso::Leidos();
                EXPECT_TRUE(cerrojos.motorRetiene(carteras)) << cerrojos.lista();
            });
            fs::remove(libro);
            ASSERT_EQ(entorno.servicios->cajas.size(), 2u);
            for (const auto& caja : entorno.servicios->cajas) {
                EXPECT_NE(caja.texto.find(base), std::string::npos) << caja.texto;
                rechazadas += caja.texto.find(base) != std::string::npos;
            }
            EXPECT_NE(entorno.servicios->cajas.back().texto.find(ruta), std::string::npos);
            EXPECT_TRUE(entorno.servicios->archivosAbiertos.empty()) << "no spreadsheet was written to open";
            EXPECT_TRUE(mensajes.claves.empty());
            EXPECT_EQ(huella(ruta), antes);
            entorno.servicios->cajas.clear();
        }
    EXPECT_EQ(rechazadas, 20);
}

TEST_F(RutasPradel, EveryFileDialogListsTheDataFolderWithoutReadingItAndWithoutTheEnginesSideFiles)
{
    DialogosReales dialogos(entorno.ventanas, *entorno.servicios);
    const QString datos = aQt(p.app.DameDirBDRed());
    int mostrados = 0;
    std::function<void(QWidget*)> enDialogo = [&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        const LecturaEnCurso leyendo = lectura();
        const QStringList nombres = MuestraCarpeta(*d, datos);
        EXPECT_TRUE(nombres.contains(QStringLiteral("CARTERAS.MDB"))) << deQt(nombres.join(u' '));
        for (const QString& n : nombres)
            for (const char* lado : {"-wal", "-shm", "-journal", ".lck"})
                EXPECT_FALSE(n.endsWith(QLatin1String(lado))) << deQt(n);
        const CerrojosProceso cerrojos = CerrojosProceso::Leidos();
        EXPECT_TRUE(cerrojos.motorRetiene(carteras)) << cerrojos.lista();
        ++mostrados;
        d->reject();
    };
    enResultados([&](CDlgResultados& d) {
        AlAbrirModal(enDialogo);
        pulsa(d, "&Exportar a Excel");
        AlAbrirModal([&](QWidget* w) {
            auto* impresora = qobject_cast<QPrintDialog*>(w);
            ASSERT_NE(impresora, nullptr);
            auto* boton = impresora->findChild<QToolButton*>(QStringLiteral("fileBrowser"));
            ASSERT_NE(boton, nullptr);
            AlAbrirModal(enDialogo);
            boton->click();
            impresora->reject();
        });
        pulsa(d, "&Imprimir");
    });
    EXPECT_EQ(mostrados, 2);
    EXPECT_TRUE(entorno.servicios->cajas.empty());
}

// The printer dialog of the results reads no file: neither of the home folder its list of files
// would start on (the data folder here) nor of a folder typed in its file box, which completes
// nothing. On Imprimir each file of both open databases is refused with the program's message
// naming it, before any question and before anything opens it, and the dialog stays for another
// name; the chooser of the file ("...") refuses them too and stays open. Through it all this
// process's read transaction on CARTERAS.MDB keeps its lock and no held file is opened, made or
// written.
TEST_F(RutasPradel, ThePrintDialogReadsNoFileAndRefusesTheHeldFilesBeforeAnythingOpensThem)
{
    DialogosReales dialogos(entorno.ventanas, *entorno.servicios);
    const std::string datos = p.app.DameDirBDRed();
    std::vector<std::pair<std::string, std::string>> rutas;
    std::set<std::string> retenidos;
    for (const std::string& base : {carteras, referencia})
        for (const char* lado : {"", "-wal", "-shm", "-journal", ".lck"}) {
            rutas.push_back({base + lado, base});
            retenidos.insert(fs::path(base + lado).filename().string());
        }
    const std::string casa = std::getenv("HOME");
    ::setenv("HOME", datos.c_str(), 1);
    // From the moment the print is asked for, the results shown (their run wrote what it writes).
    struct Vigilancia {
        Vigilancia(const std::string& base, const std::string& carpeta, const std::string& otra)
            : lectura(base), datos(carpeta), referencia(otra)
        {}
        LecturaAbierta lectura;
        VigilaCarpeta datos, referencia;
    };
    std::optional<Vigilancia> vigilancia;
    auto intactos = [&](const std::string& cuando) {
        SCOPED_TRACE(cuando);
        std::set<std::string> tocados = vigilancia->datos.tocados();
        tocados.merge(vigilancia->referencia.tocados());
        for (const std::string& n : tocados)
            EXPECT_EQ(retenidos.count(n), 0u) << n;
        const CerrojosProceso cerrojos = CerrojosProceso::Leidos();
        EXPECT_TRUE(cerrojos.motorRetiene(carteras)) << cerrojos.lista();
    };

    int rechazadas = 0;
    bool visto = false;
    enResultados([&](CDlgResultados& d) {
        AlAbrirModal([&](QWidget* w) {
            auto* impresora = qobject_cast<QPrintDialog*>(w);
            ASSERT_NE(impresora, nullptr);
            CierraAlSalir cierra(*impresora);
            ASSERT_TRUE(vigilancia) << "watched from before the dialog was made";
            visto = true;
            auto* nombre = impresora->findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* impresoras = impresora->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* botones = impresora->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
            ASSERT_TRUE(nombre && impresoras && botones);
            impresoras->setCurrentIndex(impresoras->count() - 1);
            ASSERT_TRUE(nombre->isEnabled()) << "the destination is a file";
            CargaListas(*impresora, aQt(datos));
            intactos("dialog made");

            nombre->clear();
            QTest::keyClicks(nombre, aQt(datos + "CAR"));
            CargaListas(*impresora, aQt(datos));
            EXPECT_EQ(nombre->completer(), nullptr);
            intactos("folder typed");

            PreguntasQt preguntas;
            for (const auto& [ruta, base] : rutas) {
                SCOPED_TRACE(ruta);
                const auto antes = huella(ruta);
                nombre->setText(aQt(ruta));
                botones->button(QDialogButtonBox::Ok)->click();
                ASSERT_TRUE(impresora->isVisible()) << "the dialog stays for another name";
                ASSERT_EQ(entorno.servicios->cajas.size(), 1u);
                const std::string& texto = entorno.servicios->cajas.front().texto;
                EXPECT_NE(texto.find(ruta), std::string::npos) << texto;
                EXPECT_NE(texto.find(base), std::string::npos) << texto;
                rechazadas += texto.find(ruta) != std::string::npos;
                entorno.servicios->cajas.clear();
                EXPECT_EQ(huella(ruta), antes);
                intactos("printed to it");
            }
            EXPECT_TRUE(preguntas.textos.empty()) << preguntas.textos.front();

            bool abierto = false;
            AlAbrirModal([&](QWidget* f) {
                auto* archivo = qobject_cast<QFileDialog*>(f);
                ASSERT_NE(archivo, nullptr);
                archivo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(aQt(carteras));
                QMetaObject::invokeMethod(archivo, "accept");
                abierto = archivo->isVisible();
                archivo->reject();
            });
            impresora->findChild<QToolButton*>(QStringLiteral("fileBrowser"))->click();
            EXPECT_TRUE(abierto) << "the chooser stays for another name";
            ASSERT_EQ(entorno.servicios->cajas.size(), 1u);
            EXPECT_NE(entorno.servicios->cajas.front().texto.find(carteras), std::string::npos);
            rechazadas += 1;
            entorno.servicios->cajas.clear();
            intactos("chosen");
        });
        vigilancia.emplace(carteras, datos, fs::path(referencia).parent_path().string());
        ASSERT_TRUE(vigilancia->datos.activa() && vigilancia->referencia.activa());
        pulsa(d, "&Imprimir");
        vigilancia.reset();
    });
    ::setenv("HOME", casa.c_str(), 1);
    EXPECT_TRUE(visto);
    EXPECT_EQ(rechazadas, 11);
    EXPECT_TRUE(mensajes.claves.empty());
}

// The spreadsheet export checks the name as the user gave it: CARTERAS.MDB is refused (the dialog
// stays for another name, asking nothing first), and no "CARTERAS.MDB.xlsx" is written. A name the
// export completes ("otro.MDB" to "otro.MDB.xlsx") is asked about as the book it would replace, and
// replaced only on Sí.
TEST_F(RutasPradel, TheExportChecksTheNameGivenAndAsksBeforeReplacingTheBookItWrites)
{
    const std::string datos = p.app.DameDirBDRed();
    const auto antes = huella(carteras);

    entorno.servicios->archivos = {carteras};
    enResultados([&](CDlgResultados& d) { pulsa(d, "&Exportar a Excel"); });
    ASSERT_EQ(entorno.servicios->cajas.size(), 1u);
    EXPECT_NE(entorno.servicios->cajas.front().texto.find(carteras), std::string::npos);
    EXPECT_FALSE(fs::exists(carteras + ".xlsx"));
    EXPECT_EQ(huella(carteras), antes);
    EXPECT_TRUE(entorno.servicios->archivosAbiertos.empty());
    entorno.servicios->cajas.clear();

    const std::string libro = datos + "otro.MDB.xlsx";
    {
        std::ofstream(libro) << "antes";
    }
    for (const int respuesta : {IDNO, IDYES}) {
        SCOPED_TRACE(respuesta);
        entorno.servicios->archivos = {datos + "otro.MDB"};
        entorno.servicios->respuestasCaja = {respuesta};
        enResultados([&](CDlgResultados& d) { pulsa(d, "&Exportar a Excel"); });
        ASSERT_EQ(entorno.servicios->cajas.size(), 1u);
        EXPECT_NE(entorno.servicios->cajas.front().texto.find("otro.MDB.xlsx"), std::string::npos)
            << entorno.servicios->cajas.front().texto;
        EXPECT_EQ(entorno.servicios->cajas.front().tipo & 0xF, unsigned(MB_YESNO));
        entorno.servicios->cajas.clear();
        std::ifstream leido(libro, std::ios::binary);
        const std::string contenido((std::istreambuf_iterator<char>(leido)), std::istreambuf_iterator<char>());
        EXPECT_EQ(contenido == "antes", respuesta == IDNO);
        EXPECT_EQ(entorno.servicios->archivosAbiertos,
                  (respuesta == IDNO ? std::vector<std::string>{} : std::vector<std::string>{libro}));
    }

    // Typed in the real dialog, the name is refused before Qt could ask whether to replace it.
    DialogosReales dialogos(entorno.ventanas, *entorno.servicios);
    bool abierto = false;
    PreguntasQt preguntas;
    enResultados([&](CDlgResultados& d) {
        AlAbrirModal([&](QWidget* w) {
            auto* archivo = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(archivo, nullptr);
            CierraAlSalir cierra(*archivo);
            archivo->findChild<QListView*>(QStringLiteral("listView"))->clearSelection();
            archivo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(aQt(carteras));
            QMetaObject::invokeMethod(archivo, "accept");
            abierto = archivo->isVisible();
        });
        pulsa(d, "&Exportar a Excel");
    });
    EXPECT_TRUE(abierto) << "the dialog stays for another name";
    EXPECT_TRUE(preguntas.textos.empty()) << preguntas.textos.front();
    ASSERT_EQ(entorno.servicios->cajas.size(), 1u);
    EXPECT_NE(entorno.servicios->cajas.front().texto.find(carteras), std::string::npos);
    EXPECT_FALSE(fs::exists(carteras + ".xlsx"));
    EXPECT_TRUE(mensajes.claves.empty());
}
