// Import and export of declarations in the running program, through the Archivo commands.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <calc/bloquedatos714.h>
#include <platform/base/campos.h>
#include <shell/cdlgdeclaracionexistente.h>
#include <shell/cdlgimportacion.h>
#include <shell/crentaapp.h>
#include <views/comandos.h>

#include <tests/common/modosqueobligan.h>

#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A full index: as many declarations as the program keeps.
std::vector<DeclaracionGuardada> indiceLleno()
{
    std::vector<DeclaracionGuardada> filas;
    for (int i = 0; i < 50; ++i) {
        char clave[16];
        std::snprintf(clave, sizeof clave, "Patrimonio %02d", i);
        filas.push_back({clave, 3, std::vector<unsigned char>(BloqueDatos714::kTamanio, 0)});
    }
    return filas;
}

}  // namespace

// With the index full, importing declarations of the same names refuses them all before any name
// question: dialog 174 never shows, the limit message is the import's first and only one, and
// nothing stored changes.
TEST(Importacion, AFullIndexRefusesTheImportWithTheLimitMessageBeforeAnyNameQuestion)
{
    ProgramaPrueba programa;
    GuardaDeclaraciones(programa.carpetaDatos(), indiceLleno());
    ASSERT_TRUE(programa.Arranca());
    const QTemporaryDir carpeta;
    const std::string fichero = carpeta.filePath(QStringLiteral("todas.ren")).toStdString();

    ASSERT_TRUE(ExportaTodas(programa, fichero));
    ASSERT_EQ(programa.servicios.cajas.size(), 1u) << "the export's notice";
    programa.servicios.cajas.clear();

    bool listada = false;
    std::vector<std::string> preguntadas;
    programa.CuandoModal<CDlgImportacion>([&listada](CDlgImportacion& lista) {
        listada = true;
        pulsa(lista, 605);
        // From the list's own loop, where a name question would be answered.
        QTimer::singleShot(0, &lista, [&lista] { pulsa(lista, 1); });
    });
    programa.CuandoModal<CDlgDeclaracionExistente>([&preguntadas](CDlgDeclaracionExistente& pregunta) {
        preguntadas.push_back(pregunta.GetDlgItemText(1057));
        pregunta.EndDialog(2);
    });
    programa.servicios.archivos = {fichero};
    EXPECT_TRUE(programa.Ejecuta(ID_IMPORTAR));

    EXPECT_TRUE(listada);
    EXPECT_EQ(preguntadas, std::vector<std::string>{}) << "dialog 174 asked about a name past the limit";
    ASSERT_EQ(programa.servicios.cajas.size(), 1u);
    EXPECT_EQ(programa.servicios.cajas[0].texto,
              "Se ha excedido el m\xC3\xA1ximo de declaraciones que se pueden almacenar (50)");
    EXPECT_EQ(programa.FilasDatosDec(), 50);
}

// A transfer file the user may read but not write (a read-only copy, a CD) is imported as any other.
TEST(Importacion, AReadOnlyTransferFileIsImported)
{
    const QTemporaryDir carpeta;
    const std::string fichero = carpeta.filePath(QStringLiteral("solo-lectura.ren")).toStdString();
    {
        ProgramaPrueba origen;
        GuardaDemostraciones(origen.carpetaDatos());
        ASSERT_TRUE(origen.Arranca());
        ASSERT_TRUE(ExportaTodas(origen, fichero));
    }
    ASSERT_EQ(::chmod(fichero.c_str(), 0444), 0);

    ProgramaPrueba programa;
    ASSERT_TRUE(programa.Arranca());
    programa.CuandoModal<CDlgImportacion>([](CDlgImportacion& lista) {
        pulsa(lista, 605);
        QTimer::singleShot(0, &lista, [&lista] { pulsa(lista, 1); });
    });
    programa.servicios.archivos = {fichero};
    {
        const ModosQueObligan modos;
        EXPECT_TRUE(programa.Ejecuta(ID_IMPORTAR));
    }

    EXPECT_EQ(programa.FilasDatosDec(), 2);
    for (const auto& c : programa.servicios.cajas)
        EXPECT_EQ(c.texto.find("No existe el fichero de datos"), std::string::npos) << c.texto;
}

// A declaration saved while it was open (kind 255) travels as its name alone: the import lists it
// among the others, refuses it alone with a message naming it, and stores the others.
TEST(Importacion, ADeclarationSavedWhileOpenIsRefusedAloneAndTheOthersAreImported)
{
    const QTemporaryDir carpeta;
    const std::string fichero = carpeta.filePath(QStringLiteral("abierta.ren")).toStdString();
    {
        ProgramaPrueba origen;
        GuardaDeclaraciones(origen.carpetaDatos(), {{"DEMOSTRACION", 2, BloqueDemostracion(2)},
                                                    {"GRABADA ABIERTA", 255, {}},
                                                    {"PATRIMONIO DEMO", 3, BloqueDemostracion(3)}});
        ASSERT_TRUE(origen.Arranca());
        ASSERT_TRUE(ExportaTodas(origen, fichero));
    }

    ProgramaPrueba programa;
    ASSERT_TRUE(programa.Arranca());
    std::vector<std::string> lineas;
    programa.CuandoModal<CDlgImportacion>([&lineas](CDlgImportacion& lista) {
        for (const std::string& l : lista.logica().lineas())
            lineas.push_back(campos::recorta(l));
        pulsa(lista, 605);
        QTimer::singleShot(0, &lista, [&lista] { pulsa(lista, 1); });
    });
    programa.servicios.archivos = {fichero};
    EXPECT_TRUE(programa.Ejecuta(ID_IMPORTAR));

    EXPECT_EQ(lineas, (std::vector<std::string>{"DEMOSTRACION", "GRABADA ABIERTA", "PATRIMONIO DEMO"}));
    EXPECT_EQ(programa.mensajes(), std::vector<std::string>{"IMP0004"});
    EXPECT_TRUE(programa.servicios.cajas.empty()) << programa.servicios.cajas.front().texto;
    EXPECT_EQ(programa.FilasDatosDec(), 2);
}
