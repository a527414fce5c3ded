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

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPrintDialog>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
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
    const std::string local = programa.carpetaDatos() + "DatLocal.mdb";
    std::vector<std::pair<std::string, std::string>> rutas;  // the path and its database
    for (const std::string& base : {red, local})
        for (const char* lado : {"", "-wal", "-shm", "-journal", ".lck"})
            rutas.push_back({base + lado, base});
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

        programa.CuandoModal<CDlgExportacion>([](CDlgExportacion& lista) {
            pulsa(lista, 605);
            pulsa(lista, 1);
        });
        programa.servicios.archivos = {ruta.first};
        ASSERT_TRUE(programa.Ejecuta(ID_EXPORTAR));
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
    enImpresora("print setup");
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

    EXPECT_EQ(mostrados,
              (std::vector<std::string>{"import", "export", "print setup", "errors printed", "draft printed"}));
    EXPECT_TRUE(programa.servicios.cajas.empty());
    programa.servicios.respuestasCaja = {IDNO};
}
