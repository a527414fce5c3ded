// After every operation of the running program, idle again, the engine holds no lock on any of its
// databases, so that another copy's save never waits for this one; and the declarations database
// keeps its rollback journal throughout: one an earlier version left in write-ahead mode is turned
// back at the start with every declaration, and no operation makes a write-ahead log or shared
// memory beside it.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <core/ckodaldoc.h>
#include <dialogs/base/cdlgavisoimpresion.h>
#include <dialogs/base/cdlgimprimir.h>
#include <dialogs/base/cdlginternet.h>
#include <platform/base/campos.h>
#include <platform/db/basedatos.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgavisoserrores.h>
#include <shell/cdlgdeclaracionexistente.h>
#include <shell/cdlgimportacion.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/crentaapp.h>
#include <views/comandos.h>

#include <tests/common/bloqueomotor.h>

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// After `operacion`: the declarations database is open, in its rollback journal, and no database
// of the process is held by the engine or kept in write-ahead mode.
void compruebaBloqueos(const std::string& red, const char* operacion)
{
    const BloqueosMotor b = BloqueosMotor::DelProceso();
    std::string con;
    for (const std::string& r : b.conBloqueo)
        con += r + " ";
    EXPECT_TRUE(b.conBloqueo.empty()) << operacion << ": held while idle: " << con;
    EXPECT_TRUE(b.abiertaSinBloqueo(red)) << operacion << ": the declarations database is not open";
    EXPECT_TRUE(b.enWal.empty()) << operacion;
    for (const char* lado : {"-wal", "-shm"})
        EXPECT_FALSE(std::filesystem::exists(red + lado)) << operacion << ": " << lado;
}

// Selects the index row named `nombre`.
void seleccionaEnIndice(CDlgIndiceDeclaraciones& indice, const std::string& nombre)
{
    for (int r = 1; r < indice.grid()->GetRowCount(); ++r)
        if (campos::recorta(indice.grid()->GetItemText(r, 1)) == nombre)
            indice.grid()->SetFocusCell(r, 1);
}

}  // namespace

TEST(BloqueosMotor, NoDatabaseOperationOfTheProgramLeavesALockWhileIdleNorTheWriteAheadMode)
{
    RelojFijo reloj;
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    const std::string red = programa.carpetaDatos() + "DatRed.mdb";
    // As an earlier version left it: in write-ahead mode.
    db::Conexion::abre(red, true)->ejecuta("PRAGMA journal_mode=WAL");
    ASSERT_EQ(LeeFichero(red).substr(18, 2), std::string("\x02\x02", 2));

    // Start, then Alta in the index that start shows.
    ASSERT_TRUE(programa.Arranca([&](CDlgIndiceDeclaraciones& indice) {
        compruebaBloqueos(red, "start");
        EXPECT_EQ(programa.FilasDatosDec(), 2) << "every declaration kept";
        QTest::keyClicks(indice.cajaNombre(), QStringLiteral("Nueva"));
        pulsa(indice, 772);
        pulsa(indice, 355);
    }));
    compruebaBloqueos(red, "Alta");
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr);
    doc->EscribeBloque(0, "X", 1);  // any change
    ASSERT_TRUE(programa.Ejecuta(ID_FILE_SAVE));
    compruebaBloqueos(red, "save");
    ASSERT_TRUE(programa.Ejecuta(ID_FILE_CLOSE));

    // Print and submission file of a stored declaration.
    programa.CuandoModal<CDlgIndiceDeclaraciones>(AbreEnIndice("DEMOSTRACION"));
    ASSERT_TRUE(programa.Ejecuta(ID_FILE_OPEN));
    ASSERT_NE(programa.app().DameDocumento(), nullptr);
    const std::string pdf = programa.carpetaDatos() + "impresa.pdf";
    programa.CuandoModal<CDlgImprimir>([&](CDlgImprimir& d) {
        d.item<QLineEdit>(CDlgImprimir::kFichero)->setText(QString::fromStdString(pdf));
        d.OnOK();
    });
    programa.CuandoModal<CDlgAvisoImpresion>([](CDlgAvisoImpresion& d) { d.OnOK(); });
    EXPECT_TRUE(programa.Ejecuta(ID_FILE_PRINT));
    EXPECT_TRUE(std::filesystem::exists(pdf)) << programa.registro();
    compruebaBloqueos(red, "print");
    const std::string envio = programa.carpetaDatos() + "envio.100";
    programa.CuandoModal<CDlgInternet>([&](CDlgInternet& d) {
        d.item<QLineEdit>(CDlgInternet::kNombre)->setText(QString::fromStdString(envio));
        d.OnOK();
    });
    programa.CuandoModal<CDlgAvisosErrores>([](CDlgAvisosErrores& d) { d.EndDialog(6); });
    EXPECT_TRUE(programa.Ejecuta(ID_PRESENTACION_TELEMATICA));
    EXPECT_TRUE(std::filesystem::exists(envio)) << programa.registro();
    compruebaBloqueos(red, "submission file");
    programa.servicios.respuestasCaja = {IDNO};
    ASSERT_TRUE(programa.Ejecuta(ID_FILE_CLOSE));
    ASSERT_EQ(programa.app().DameDocumento(), nullptr);

    // Export everything, Baja of the new declaration, and its import back.
    const QTemporaryDir carpeta;
    const std::string fichero = carpeta.filePath(QStringLiteral("todas.ren")).toStdString();
    ASSERT_TRUE(ExportaTodas(programa, fichero));
    compruebaBloqueos(red, "export");
    // Baja in the index of the next start.
    programa.Reinicia();
    ASSERT_TRUE(programa.Arranca([&](CDlgIndiceDeclaraciones& indice) {
        seleccionaEnIndice(indice, "Nueva");
        pulsa(indice, 1226);
        compruebaBloqueos(red, "Baja");
    }));
    ASSERT_EQ(programa.FilasDatosDec(), 2);
    programa.CuandoModal<CDlgImportacion>([](CDlgImportacion& lista) {
        pulsa(lista, 605);
        QTimer::singleShot(0, &lista, [&lista] { pulsa(lista, 1); });
    });
    // The two declarations still stored are overwritten.
    programa.CuandoModal<CDlgDeclaracionExistente>([](CDlgDeclaracionExistente& d) {
        d.OnCommand(654);
        d.OnOK();
    });
    programa.servicios.archivos = {fichero};
    EXPECT_TRUE(programa.Ejecuta(ID_IMPORTAR));
    EXPECT_EQ(programa.FilasDatosDec(), 3) << programa.registro();
    compruebaBloqueos(red, "import");

    programa.app().OnCmdMsg(ID_REORGANIZAR, nullptr);
    EXPECT_EQ(programa.mensajes().back(), "WIN090");
    compruebaBloqueos(red, "compaction");
}
