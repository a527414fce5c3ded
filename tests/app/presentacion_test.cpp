// Command 57612 "Presentación Telemática" in the running program: both forms write their
// submission file through dialog 274, under the name the user confirms or types.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <tests/common/almostrar.h>

#include <calc/bloquedatos100.h>
#include <calc/bloquedatos714.h>
#include <core/ckodaldoc.h>
#include <core/esquemadatred.h>
#include <dialogs/base/cdlginternet.h>
#include <dialogs/base/cdlgprogresointernet.h>
#include <platform/base/campos.h>
#include <platform/db/basedatos.h>
#include <platform/ui/cgridctrl.h>
#include <shell/cdlgavisoserrores.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/crentaapp.h>
#include <tools/liquida/descripcionbloque.h>
#include <views/comandos.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The file the program wrote against esperado/<nombre> (written there anew with NV_REGENERA set).
std::string esperado(const std::string& nombre, const std::string& obtenido)
{
    const std::string ruta = std::string(NV_SOURCE_DIR) + "/tests/presentacion/esperado/" + nombre;
    if (std::getenv("NV_REGENERA"))
        std::ofstream(ruta, std::ios::binary) << obtenido;
    return LeeFichero(ruta);
}

}  // namespace

TEST(PresentacionTelematica, BothFormsWriteTheFileUnderTheNameConfirmedInDialog274)
{
    RelojFijo reloj;
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    const struct {
        const char* clave;
        const char* propuesto;
        const char* esperado;
    } casos[] = {{"DEMOSTRACION", "345678ZI.100", "programa.100"}, {"PATRIMONIO DEMO", "345678ZI.714", "programa.714"}};
    bool primero = true;
    for (const auto& c : casos) {
        if (!primero)
            programa.Reinicia();
        primero = false;
        ASSERT_TRUE(programa.Arranca(AbreEnIndice(c.clave))) << c.clave;
        CKodalDoc* documento = programa.app().DameDocumento();
        ASSERT_NE(documento, nullptr) << c.clave;
        ASSERT_TRUE(programa.Habilitado(ID_PRESENTACION_TELEMATICA));

        // Cancel: nothing written, nothing marked.
        std::string propuesto;
        programa.CuandoModal<CDlgInternet>([&](CDlgInternet& d) {
            propuesto = d.GetDlgItemText(CDlgInternet::kNombre);
            d.OnCancel();
        });
        programa.CuandoModal<CDlgAvisosErrores>([](CDlgAvisosErrores& d) { d.EndDialog(6); });
        EXPECT_TRUE(programa.Ejecuta(ID_PRESENTACION_TELEMATICA));
        EXPECT_EQ(propuesto, programa.carpetaDatos() + c.propuesto) << "proposed in the declarations' folder";
        EXPECT_FALSE(fs::exists(propuesto));
        EXPECT_EQ(documento->EstaImpresa(), 0);

        // OK with another name typed: that file is written and the declaration marked printed.
        const std::string escrito = programa.carpetaDatos() + "envio/" + c.propuesto;
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(programa.carpetaDatos() + "envio")));
        programa.CuandoModal<CDlgInternet>([&](CDlgInternet& d) {
            d.item<QLineEdit>(CDlgInternet::kNombre)->setText(QString::fromStdString(escrito));
            d.OnOK();
        });
        programa.CuandoModal<CDlgAvisosErrores>([](CDlgAvisosErrores& d) { d.EndDialog(6); });
        EXPECT_TRUE(programa.Ejecuta(ID_PRESENTACION_TELEMATICA));
        ASSERT_TRUE(fs::exists(escrito)) << c.clave << "\n" << programa.registro();
        EXPECT_FALSE(fs::exists(propuesto));
        // As saved by the command: the reference and the document number of the person shown are in it.
        const std::string texto = LeeFichero(escrito);
        EXPECT_EQ(texto, esperado(c.esperado, texto)) << c.clave;
        EXPECT_EQ(documento->EstaImpresa(), 1) << c.clave;
    }
}

// A submission file whose writing fails (a page's telematic orders unsound) or is cancelled in
// dialog 272 leaves nothing under its name, not even the file of an earlier submission that it was
// to replace, and says so with string 73; the declaration is not marked printed.
TEST(PresentacionTelematica, AWritingThatFailsOrIsCancelledLeavesNoFileUnderTheName)
{
    RelojFijo reloj;
    // Pages 10 of form 100 and 9 of form 714, always written, with two fields of order 1.
    QTemporaryDir referencia;
    const QDir datos(QStringLiteral(NV_BINARY_DIR "/data"));
    for (const QString& f : datos.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(datos.filePath(f), referencia.filePath(f))) << f.toStdString();
    db::Conexion::abre(referencia.filePath(QStringLiteral("DatLocal.mdb")).toStdString(), true)
        ->ejecuta("UPDATE ControlX SET IdInternet = 1 WHERE IdInternet = 2 AND IndiceFich IN (' 210', ' 309')");
    ProgramaPrueba programa;
    programa.PonCarpetaReferencia(referencia.path().toStdString() + "/");
    GuardaDemostraciones(programa.carpetaDatos());

    const struct {
        const char* clave;
        const char* nombre;
        bool cancela;
        const char* porque;
    } casos[] = {
        {"DEMOSTRACION", "345678ZI.100", true, "Escritura cancelada por el usuario."},
        {"DEMOSTRACION", "345678ZI.100", false, "La p\xC3\xA1gina 210 tiene el campo"},
        {"PATRIMONIO DEMO", "345678ZI.714", true, "Escritura cancelada por el usuario."},
        {"PATRIMONIO DEMO", "345678ZI.714", false, "La p\xC3\xA1gina 309 tiene el campo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.clave) + (c.cancela ? " cancelled" : " failed"));
        programa.Reinicia();
        ASSERT_TRUE(programa.Arranca(AbreEnIndice(c.clave)));
        CKodalDoc* documento = programa.app().DameDocumento();
        ASSERT_NE(documento, nullptr);
        const std::string fichero = programa.carpetaDatos() + c.nombre;
        std::ofstream(fichero) << "el fichero de una presentaci\xC3\xB3n anterior";
        // Cancel as soon as dialog 272 shows: the writer sees it after its first page.
        AlMostrar<CDlgProgresoInternet> cancela([&](CDlgProgresoInternet& d) {
            if (c.cancela)
                QMetaObject::invokeMethod(
                    &d, [&d] { d.OnCancel(); }, Qt::QueuedConnection);
        });
        programa.CuandoModal<CDlgAvisosErrores>([](CDlgAvisosErrores& d) { d.EndDialog(6); });
        programa.CuandoModal<CDlgInternet>([](CDlgInternet& d) { d.OnOK(); });
        programa.servicios.cajas.clear();

        EXPECT_TRUE(programa.Ejecuta(ID_PRESENTACION_TELEMATICA));

        EXPECT_EQ(cancela.vistos, 1);
        EXPECT_FALSE(fs::exists(fichero));
        for (const auto& e : fs::directory_iterator(programa.carpetaDatos()))
            EXPECT_EQ(e.path().filename().string().find(c.nombre), std::string::npos) << e.path();
        ASSERT_EQ(programa.servicios.cajas.size(), 1u);
        const std::string& texto = programa.servicios.cajas[0].texto;
        EXPECT_EQ(texto.rfind("Error al crear el fichero de  Internet\n\n", 0), 0u) << texto;
        EXPECT_NE(texto.find(c.porque), std::string::npos) << texto;
        EXPECT_EQ(programa.servicios.cajas[0].tipo, unsigned(MB_OK | MB_ICONEXCLAMATION));
        EXPECT_EQ(documento->EstaImpresa(), 0);
    }
}

// A blank NIF (the person shown's, or the wealth-tax declarant's) is one of the check's errors: the
// errors dialog opens in its submission form listing it, with "Escribir" disabled, and nothing else is
// said or written.
TEST(PresentacionTelematica, ABlankNifIsAnErrorOfTheCheckThatLetsNoFileBeWritten)
{
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    bool primero = true;
    for (const char* clave : {"DEMOSTRACION", "PATRIMONIO DEMO"}) {
        SCOPED_TRACE(clave);
        if (!primero)
            programa.Reinicia();
        primero = false;
        ASSERT_TRUE(programa.Arranca(AbreEnIndice(clave)));
        CKodalDoc* documento = programa.app().DameDocumento();
        ASSERT_NE(documento, nullptr);
        const char blancos[AnchoNif + 1] = "         ";
        if (std::string(clave) == "DEMOSTRACION") {
            for (int p = 1; p <= 5; ++p)
                documento->EscribeBloque(DatosFamiliares::Posicion.en(DatosFamiliares::nif(p)), blancos, AnchoNif);
        } else {
            documento->EscribeBloque(DatosPaginaUnoPatrimonio::Posicion.en(DatosPaginaUnoPatrimonio::Nif), blancos,
                                     AnchoNif);
        }
        programa.servicios.cajas.clear();
        bool listado = false, escribir = true, pedido = false;
        programa.CuandoModal<CDlgAvisosErrores>([&](CDlgAvisosErrores& d) {
            EXPECT_EQ(d.m_presentacion, 1);
            for (int r = 1; r < d.rejilla()->GetRowCount(); ++r)
                listado = listado || d.rejilla()->GetItemText(r, 0) == "WIN003";
            escribir = d.GetDlgItem(332)->isEnabled();
            d.EndDialog(IDCANCEL);
        });
        programa.CuandoModal<CDlgInternet>([&](CDlgInternet& d) {
            pedido = true;
            d.OnCancel();
        });

        EXPECT_TRUE(programa.Ejecuta(ID_PRESENTACION_TELEMATICA));

        EXPECT_TRUE(listado);
        EXPECT_FALSE(escribir);
        EXPECT_FALSE(pedido);
        EXPECT_TRUE(programa.servicios.cajas.empty()) << programa.servicios.cajas.front().texto;
        EXPECT_EQ(documento->EstaImpresa(), 0);
    }
}

// The proposed name takes the NIF's letters and digits only, so a NIF read from an imported file
// never points the name into another folder; one with none of them proposes no name at all.
TEST(PresentacionTelematica, TheProposedNameTakesOnlyTheLettersAndDigitsOfTheNif)
{
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    const struct {
        const char* clave;
        const char* nif;
        const char* nombre;
    } casos[] = {{"DEMOSTRACION", "../45678Z", "45678ZI.100"},
                 {"DEMOSTRACION", "-- / -- .", ""},
                 {"PATRIMONIO DEMO", "1/2345678", "2345678I.714"},
                 {"PATRIMONIO DEMO", "../../...", ""}};
    std::string abierta;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.clave) + " " + c.nif);
        if (abierta != c.clave) {
            if (!abierta.empty())
                programa.Reinicia();
            ASSERT_TRUE(programa.Arranca(AbreEnIndice(c.clave)));
            abierta = c.clave;
        }
        CKodalDoc* documento = programa.app().DameDocumento();
        ASSERT_NE(documento, nullptr);
        if (abierta == "DEMOSTRACION") {
            for (int p = 1; p <= 5; ++p)
                documento->EscribeBloque(DatosFamiliares::Posicion.en(DatosFamiliares::nif(p)), c.nif, AnchoNif);
        } else {
            documento->EscribeBloque(DatosPaginaUnoPatrimonio::Posicion.en(DatosPaginaUnoPatrimonio::Nif), c.nif,
                                     AnchoNif);
        }
        EXPECT_EQ(documento->NombreFicheroInternet(), c.nombre);
    }
}
