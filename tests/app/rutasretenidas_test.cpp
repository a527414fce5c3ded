// No path the user chooses reaches a file that a database connection of the program holds. Every
// road that takes a path from the user refuses each file of the program's databases with a message
// naming it and writes nothing there; every file dialog lists the data folder without reading its
// files and without the engine's side files. A read of the program is kept in progress meanwhile,
// and after each refusal and each dialog a child process reads this one's locks from /proc: the
// engine keeps its lock.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <controls/cmappedbitmapbutton.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/cdlgimprimir.h>
#include <dialogs/base/cdlginternet.h>
#include <output/cmypreviewview.h>
#include <output/cprevista.h>
#include <platform/ui/cmdichildwnd.h>
#include <platform/ui/constantes.h>
#include <platform/ui/dlgconfiguraimpresora.h>
#include <shell/cdlgavisoserrores.h>
#include <shell/cdlgexportacion.h>
#include <shell/cdlgimportacion.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/crentaapp.h>
#include <views/cmainframe.h>
#include <views/comandos.h>

#include <tests/common/cerrojosproceso.h>
#include <tests/common/dialogosreales.h>
#include <tests/common/lecturaencurso.h>
#include <tests/common/vigilacarpeta.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPrintDialog>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file as seen by name only (opening it here would drop the engine's locks on it). The files the
// engine itself writes as the program saves are compared by identity alone.
struct Huella {
    bool existe = false;
    ino_t nodo = 0;
    off_t tamanio = 0;
    std::int64_t cambio = 0;
};

Huella huella(const std::string& ruta)
{
    struct stat st {};
    if (::stat(ruta.c_str(), &st) != 0)
        return {};
    return {true, st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000 + st.st_mtim.tv_nsec};
}

bool sinCambios(const Huella& antes, const Huella& despues, bool delMotor)
{
    return antes.existe == despues.existe && antes.nodo == despues.nodo &&
           (delMotor || (antes.tamanio == despues.tamanio && antes.cambio == despues.cambio));
}

// The files of the two databases the program holds, each with its database.
std::vector<std::pair<std::string, std::string>> FicherosRetenidos(const std::string& datos)
{
    std::vector<std::pair<std::string, std::string>> r;
    for (const char* base : {"DatRed.mdb", "DatLocal.mdb"})
        for (const char* lado : {"", "-wal", "-shm", "-journal", ".lck"})
            r.push_back({datos + base + lado, datos + base});
    return r;
}

CPrevista* prevista(ProgramaPrueba& programa)
{
    CMDIChildWnd* hijo = programa.marco()->MDIGetActive();
    return hijo ? dynamic_cast<CPrevista*>(hijo->GetActiveView()) : nullptr;
}

}  // namespace

TEST(RutasRetenidas, EveryRoadRefusesEveryFileOfTheOpenDatabasesAndTheEngineKeepsItsLocks)
{
    RelojFijo reloj;
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    const std::string red = programa.carpetaDatos() + "DatRed.mdb";
    const auto rutas = FicherosRetenidos(programa.carpetaDatos());  // the path and its database
    ASSERT_TRUE(programa.Arranca());
    const LecturaEnCurso lectura(*programa.app().contexto().baseDatosRed().conexion());
    ASSERT_TRUE(CerrojosProceso::Leidos().motorRetiene(red));

    int rechazadas = 0;
    // After `camino` was given `ruta`: one message naming it and its database, the file as it was,
    // the engine's locks in place.
    auto comprueba = [&](const char* camino, const std::pair<std::string, std::string>& ruta, const Huella& antes) {
        SCOPED_TRACE(std::string(camino) + " " + ruta.first);
        ASSERT_EQ(programa.servicios.cajas.size(), 1u);
        const std::string& texto = programa.servicios.cajas.front().texto;
        EXPECT_NE(texto.find(ruta.first), std::string::npos) << texto;
        EXPECT_NE(texto.find(ruta.second), std::string::npos) << texto;
        const bool delMotor = ruta.second == red && ruta.first.find(".lck") == std::string::npos &&
                              ruta.first.find("-journal") == std::string::npos;
        EXPECT_TRUE(sinCambios(antes, huella(ruta.first), delMotor));
        const CerrojosProceso cerrojos = CerrojosProceso::Leidos();
        EXPECT_TRUE(cerrojos.motorRetiene(red)) << cerrojos.lista();
        rechazadas += texto.find(ruta.first) != std::string::npos;
        programa.servicios.cajas.clear();
    };

    // Import and export, from the index's menu.
    for (const auto& ruta : rutas) {
        const Huella antes = huella(ruta.first);
        programa.servicios.archivos = {ruta.first};
        ASSERT_TRUE(programa.Ejecuta(ID_IMPORTAR));
        EXPECT_EQ(dynamic_cast<CDlgImportacion*>(QApplication::activeModalWidget()), nullptr);
        comprueba("import", ruta, antes);

        ASSERT_TRUE(ExportaTodas(programa, ruta.first));
        comprueba("export", ruta, antes);
    }

    // Print to a PDF file, the submission file and the draft printed to a file, of a declaration.
    programa.CuandoModal<CDlgIndiceDeclaraciones>(AbreEnIndice("DEMOSTRACION"));
    ASSERT_TRUE(programa.Ejecuta(ID_FILE_OPEN));
    ASSERT_NE(programa.app().DameDocumento(), nullptr);
    for (const auto& ruta : rutas) {
        const Huella antes = huella(ruta.first);
        bool abierto = false;
        programa.CuandoModal<CDlgImprimir>([&](CDlgImprimir& d) {
            d.item<QLineEdit>(CDlgImprimir::kFichero)->setText(QString::fromStdString(ruta.first));
            d.OnOK();
            abierto = d.isVisible();
            d.OnCancel();
        });
        programa.Ejecuta(ID_FILE_PRINT);
        EXPECT_TRUE(abierto) << "the dialog stays for another name";
        comprueba("print", ruta, antes);

        programa.CuandoModal<CDlgInternet>([&](CDlgInternet& d) {
            d.item<QLineEdit>(CDlgInternet::kNombre)->setText(QString::fromStdString(ruta.first));
            d.OnOK();
            abierto = d.isVisible();
            d.OnCancel();
        });
        programa.Ejecuta(ID_PRESENTACION_TELEMATICA);
        EXPECT_TRUE(abierto) << "the dialog stays for another name";
        comprueba("submission file", ruta, antes);
    }
    ASSERT_TRUE(programa.Ejecuta(ID_FILE_PRINT_PREVIEW));
    QApplication::processEvents();
    ASSERT_NE(prevista(programa), nullptr);
    for (const auto& ruta : rutas) {
        const Huella antes = huella(ruta.first);
        programa.servicios.archivoImpresion = ruta.first;
        prevista(programa)->vistaPrevia()->boton(CMyPreviewView::kImprimir)->click();
        comprueba("draft printed to a file", ruta, antes);
    }
    EXPECT_EQ(rechazadas, 50);
    programa.servicios.archivoImpresion.clear();
    programa.servicios.respuestasCaja = {IDNO};
}

TEST(RutasRetenidas, EveryFileDialogListsTheDataFolderWithoutReadingItAndWithoutTheEnginesSideFiles)
{
    RelojFijo reloj;
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    const std::string red = programa.carpetaDatos() + "DatRed.mdb";
    const QString datos = QString::fromStdString(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca());
    const LecturaEnCurso lectura(*programa.app().contexto().baseDatosRed().conexion());
    // The journal of a write in progress, beside the lock file.
    std::ofstream(red + "-journal").flush();
    ASSERT_TRUE(fs::exists(red + ".lck"));
    DialogosReales dialogos(programa.ventanas, programa.servicios);

    std::vector<std::string> mostrados;
    // The next file dialog: shown on the data folder, then cancelled.
    auto enDialogo = [&](const char* camino) {
        programa.CuandoModal<QFileDialog>([&, camino](QFileDialog& d) {
            SCOPED_TRACE(camino);
            const QStringList nombres = MuestraCarpeta(d, datos);
            EXPECT_TRUE(nombres.contains(QStringLiteral("DatRed.mdb"))) << nombres.join(u' ').toStdString();
            EXPECT_TRUE(nombres.contains(QStringLiteral("DatLocal.mdb")));
            const auto* lugares = d.findChild<QListView*>(QStringLiteral("sidebar"));
            ASSERT_NE(lugares, nullptr);
            for (int i = 0; i < lugares->model()->rowCount(); ++i)
                EXPECT_LE(lugares->sizeHintForIndex(lugares->model()->index(i, 0)).width(),
                          lugares->viewport()->width())
                    << "the place " << lugares->model()->index(i, 0).data().toString().toStdString() << " shows whole";
            const auto* lista = d.findChild<QTreeView*>(QStringLiteral("treeView"));
            ASSERT_NE(lista, nullptr);
            for (int c = 1; c < lista->header()->count(); ++c)
                EXPECT_GE(lista->header()->sectionSize(c), lista->header()->sectionSizeHint(c)) << "heading " << c;
            for (const QString& n : nombres)
                for (const char* lado : {"-wal", "-shm", "-journal", ".lck"})
                    EXPECT_FALSE(n.endsWith(QLatin1String(lado))) << n.toStdString();
            const CerrojosProceso cerrojos = CerrojosProceso::Leidos();
            EXPECT_TRUE(cerrojos.motorRetiene(red)) << cerrojos.lista();
            mostrados.push_back(camino);
            d.reject();
        });
    };
    // The printer dialog's button for the output file opens the program's file dialog.
    auto enImpresora = [&](const char* camino) {
        programa.CuandoModal<QPrintDialog>([&, camino](QPrintDialog& d) {
            enDialogo(camino);
            auto* boton = d.findChild<QToolButton*>(QStringLiteral("fileBrowser"));
            ASSERT_NE(boton, nullptr);
            // From the dialog's own loop, where the file dialog it opens is answered.
            QTimer::singleShot(0, &d, [&d, boton] {
                boton->click();
                d.reject();
            });
        });
    };

    enDialogo("import");
    ASSERT_TRUE(programa.Ejecuta(ID_IMPORTAR));
    programa.CuandoModal<CDlgExportacion>([](CDlgExportacion& lista) {
        pulsa(lista, 605);
        pulsa(lista, 1);
    });
    enDialogo("export");
    ASSERT_TRUE(programa.Ejecuta(ID_EXPORTAR));
    // The printer set-up chooses no file: it opens no file dialog.
    programa.CuandoModal<DlgConfiguraImpresora>(
        [](DlgConfiguraImpresora& d) { QTimer::singleShot(0, &d, [&d] { d.reject(); }); });
    ASSERT_TRUE(programa.Ejecuta(ID_FILE_PRINT_SETUP));

    programa.CuandoModal<CDlgIndiceDeclaraciones>(AbreEnIndice("DEMOSTRACION"));
    ASSERT_TRUE(programa.Ejecuta(ID_FILE_OPEN));
    ASSERT_NE(programa.app().DameDocumento(), nullptr);
    programa.CuandoModal<CDlgAvisosErrores>([&](CDlgAvisosErrores& d) {
        enImpresora("errors printed");
        QTimer::singleShot(0, &d, [&d] {
            // A declaration without findings leaves the button disabled; the dialog it opens is the same.
            d.GetDlgItem(335)->setEnabled(true);
            pulsa(d, 335);
            d.EndDialog(IDCANCEL);
        });
    });
    ASSERT_TRUE(programa.Ejecuta(ID_ESTADO_DECLARACION));
    ASSERT_TRUE(programa.Ejecuta(ID_FILE_PRINT_PREVIEW));
    QApplication::processEvents();
    ASSERT_NE(prevista(programa), nullptr);
    enImpresora("draft printed");
    prevista(programa)->vistaPrevia()->boton(CMyPreviewView::kImprimir)->click();

    EXPECT_EQ(mostrados, (std::vector<std::string>{"import", "export", "errors printed", "draft printed"}));
    EXPECT_TRUE(programa.servicios.cajas.empty());
    programa.servicios.respuestasCaja = {IDNO};
}

namespace {

// While it lives: a read transaction of this process on DatRed.mdb (the engine holds its shared lock
// on the file, whatever the journal's mode), and a watch on the data folder.
struct Vigilancia {
    explicit Vigilancia(const std::string& datos) : lectura(datos + "DatRed.mdb"), carpeta(datos) {}
    LecturaAbierta lectura;
    VigilaCarpeta carpeta;
};

}  // namespace

// The printer dialogs of the program that print to a file (Imprimir Errores of the errors dialog,
// Imprimir of the draft) read no file: neither of the home folder their list of files would
// start on (the data folder here) nor of a folder typed in their file box, which completes nothing.
// On Imprimir each file of the open databases is refused with the program's message naming it, before
// any question and before anything opens it, and the dialog stays for another name; the chooser of
// the file ("...") refuses them too and stays open. Through it all this process's read transaction
// keeps its lock (read from /proc by a child) and no held file is opened, made or written. A file
// that is not held is asked about, when it exists, before it is replaced.
TEST(RutasRetenidas, ThePrinterDialogsReadNoFileAndRefuseTheHeldFilesBeforeAnythingOpensThem)
{
    RelojFijo reloj;
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    const std::string datos = programa.carpetaDatos();
    const std::string red = datos + "DatRed.mdb";
    const auto rutas = FicherosRetenidos(datos);
    std::set<std::string> retenidos;
    for (const auto& ruta : rutas)
        retenidos.insert(fs::path(ruta.first).filename().string());
    ASSERT_TRUE(programa.Arranca());
    DialogosReales dialogos(programa.ventanas, programa.servicios);
    const std::string casa = std::getenv("HOME");
    ::setenv("HOME", datos.c_str(), 1);
    std::optional<Vigilancia> vigilancia;

    // Nothing held was touched since the last look, and the read transaction keeps its lock.
    auto intactos = [&](const std::string& cuando) {
        SCOPED_TRACE(cuando);
        std::vector<std::string> tocados;
        for (const std::string& n : vigilancia->carpeta.tocados())
            if (retenidos.count(n))
                tocados.push_back(n);
        EXPECT_TRUE(tocados.empty()) << tocados.front();
        const CerrojosProceso cerrojos = CerrojosProceso::Leidos();
        EXPECT_TRUE(cerrojos.motorRetiene(red)) << cerrojos.lista();
    };
    int rechazadas = 0;
    std::vector<std::string> probados;
    // The next printer dialog, tried with every held file, then `termina` run on it, then cancelled.
    auto enImpresora = [&](const char* camino, const std::function<void(QPrintDialog&)>& termina) {
        programa.CuandoModal<QPrintDialog>([&, camino, termina](QPrintDialog& d) {
            SCOPED_TRACE(camino);
            CierraAlSalir cierra(d);
            ASSERT_TRUE(vigilancia) << "watched from before the dialog was made";
            probados.push_back(camino);
            auto* nombre = d.findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* impresoras = d.findChild<QComboBox*>(QStringLiteral("printers"));
            auto* botones = d.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
            ASSERT_TRUE(nombre && impresoras && botones);
            impresoras->setCurrentIndex(impresoras->count() - 1);
            ASSERT_TRUE(nombre->isEnabled()) << "the destination is a file";
            CargaListas(d, QString::fromStdString(datos));
            intactos("dialog made");

            nombre->clear();
            QTest::keyClicks(nombre, QString::fromStdString(datos + "Dat"));
            CargaListas(d, QString::fromStdString(datos));
            EXPECT_EQ(nombre->completer(), nullptr);
            intactos("folder typed");

            PreguntasQt preguntas;
            for (const auto& [ruta, base] : rutas) {
                SCOPED_TRACE(ruta);
                const Huella antes = huella(ruta);
                nombre->setText(QString::fromStdString(ruta));
                botones->button(QDialogButtonBox::Ok)->click();
                ASSERT_TRUE(d.isVisible()) << "the dialog stays for another name";
                ASSERT_EQ(programa.servicios.cajas.size(), 1u);
                const std::string& texto = programa.servicios.cajas.front().texto;
                EXPECT_NE(texto.find(ruta), std::string::npos) << texto;
                EXPECT_NE(texto.find(base), std::string::npos) << texto;
                rechazadas += texto.find(ruta) != std::string::npos;
                programa.servicios.cajas.clear();
                EXPECT_TRUE(sinCambios(antes, huella(ruta), false));
                intactos("printed to it");
            }
            EXPECT_TRUE(preguntas.textos.empty()) << preguntas.textos.front();

            // The chooser of the file refuses DatRed.mdb and stays open.
            bool abierto = false;
            AlAbrir<QFileDialog> enSelector([&](QFileDialog& f) {
                f.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QString::fromStdString(red));
                QMetaObject::invokeMethod(&f, "accept");
                abierto = f.isVisible();
                f.reject();
            });
            d.findChild<QToolButton*>(QStringLiteral("fileBrowser"))->click();
            EXPECT_TRUE(enSelector.hecho());
            EXPECT_TRUE(abierto) << "the chooser stays for another name";
            ASSERT_EQ(programa.servicios.cajas.size(), 1u);
            EXPECT_NE(programa.servicios.cajas.front().texto.find(red), std::string::npos);
            rechazadas += 1;
            programa.servicios.cajas.clear();
            EXPECT_EQ(nombre->text().toStdString(), rutas.back().first) << "the box keeps its name";
            intactos("chosen");
            termina(d);
        });
    };

    const std::string existente = datos + "impresa.pdf";
    {
        std::ofstream(existente) << "%PDF";
    }
    programa.CuandoModal<CDlgIndiceDeclaraciones>(AbreEnIndice("DEMOSTRACION"));
    ASSERT_TRUE(programa.Ejecuta(ID_FILE_OPEN));
    ASSERT_NE(programa.app().DameDocumento(), nullptr);
    programa.CuandoModal<CDlgAvisosErrores>([&](CDlgAvisosErrores& d) {
        // After the held files, a file that exists is asked about before it is replaced.
        enImpresora("errors printed", [&](QPrintDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("filename"))->setText(QString::fromStdString(existente));
            auto* imprimir =
                d.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)->button(QDialogButtonBox::Ok);
            for (const int respuesta : {IDNO, IDYES}) {
                programa.servicios.respuestasCaja = {respuesta};
                imprimir->click();
                ASSERT_EQ(programa.servicios.cajas.size(), 1u);
                EXPECT_NE(programa.servicios.cajas.front().texto.find(existente), std::string::npos);
                EXPECT_EQ(programa.servicios.cajas.front().tipo & 0xF, unsigned(MB_YESNO));
                programa.servicios.cajas.clear();
                EXPECT_EQ(d.isVisible(), respuesta == IDNO);
            }
        });
        QTimer::singleShot(0, &d, [&] {
            // A declaration without findings leaves the button disabled; the dialog it opens is the same.
            d.GetDlgItem(335)->setEnabled(true);
            vigilancia.emplace(datos);
            pulsa(d, 335);
            vigilancia.reset();
            d.EndDialog(IDCANCEL);
        });
    });
    ASSERT_TRUE(programa.Ejecuta(ID_ESTADO_DECLARACION));
    ASSERT_TRUE(programa.Ejecuta(ID_FILE_PRINT_PREVIEW));
    QApplication::processEvents();
    ASSERT_NE(prevista(programa), nullptr);
    enImpresora("draft printed", [](QPrintDialog&) {});
    vigilancia.emplace(datos);
    prevista(programa)->vistaPrevia()->boton(CMyPreviewView::kImprimir)->click();
    vigilancia.reset();

    ::setenv("HOME", casa.c_str(), 1);
    EXPECT_EQ(probados, (std::vector<std::string>{"errors printed", "draft printed"}));
    EXPECT_EQ(rechazadas, 22);
    EXPECT_TRUE(programa.servicios.cajas.empty());
    programa.servicios.respuestasCaja = {IDNO};
}

// The file dialogs of import and export check the name accepted before anything else: each file of
// the open databases is refused with the program's message, never asked about first ("¿Desea
// reemplazarlo?"), and the dialog stays for another name. A name the export completes ("informe"
// to "informe.ren") is asked about as the file it will replace.
TEST(RutasRetenidas, TheFileDialogsRefuseTheHeldFilesBeforeAnyQuestionAndStayOpen)
{
    RelojFijo reloj;
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    const std::string datos = programa.carpetaDatos();
    const auto rutas = FicherosRetenidos(datos);
    ASSERT_TRUE(programa.Arranca());
    DialogosReales dialogos(programa.ventanas, programa.servicios);
    const std::string informe = datos + "informe.ren";
    {
        std::ofstream(informe) << "antes";
    }

    int rechazadas = 0;
    // The next file dialog: each name of `nombres` accepted in turn, each answered with one box
    // naming `enCaja`; the dialog still open after each, then cancelled.
    auto enDialogo = [&](const char* camino, const std::vector<std::pair<std::string, std::string>>& nombres) {
        programa.CuandoModal<QFileDialog>([&, camino, nombres](QFileDialog& f) {
            SCOPED_TRACE(camino);
            CierraAlSalir cierra(f);
            PreguntasQt preguntas;
            for (const auto& [nombre, enCaja] : nombres) {
                SCOPED_TRACE(nombre);
                // Typed with nothing chosen in the list.
                f.findChild<QListView*>(QStringLiteral("listView"))->clearSelection();
                f.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QString::fromStdString(nombre));
                QMetaObject::invokeMethod(&f, "accept");
                ASSERT_TRUE(f.isVisible());
                ASSERT_EQ(programa.servicios.cajas.size(), 1u);
                EXPECT_NE(programa.servicios.cajas.front().texto.find(enCaja), std::string::npos)
                    << programa.servicios.cajas.front().texto;
                rechazadas += programa.servicios.cajas.front().tipo == (MB_OK | MB_ICONEXCLAMATION);
                programa.servicios.cajas.clear();
            }
            EXPECT_TRUE(preguntas.textos.empty()) << preguntas.textos.front();
        });
    };
    // A file to read that is not there is Qt's to refuse ("File not found"), opening nothing.
    std::vector<std::pair<std::string, std::string>> existentes;
    for (const auto& ruta : rutas)
        if (fs::exists(ruta.first))
            existentes.push_back(ruta);
    enDialogo("import", existentes);
    ASSERT_TRUE(programa.Ejecuta(ID_IMPORTAR));

    programa.CuandoModal<CDlgExportacion>([](CDlgExportacion& lista) {
        pulsa(lista, 605);
        pulsa(lista, 1);
    });
    std::vector<std::pair<std::string, std::string>> nombres = rutas;
    nombres.push_back({datos + "informe", "informe.ren"});
    enDialogo("export", nombres);
    ASSERT_TRUE(programa.Ejecuta(ID_EXPORTAR));

    EXPECT_EQ(rechazadas, int(existentes.size() + rutas.size()));
    EXPECT_EQ(LeeFichero(informe), "antes");
    programa.servicios.respuestasCaja = {IDNO};
}
