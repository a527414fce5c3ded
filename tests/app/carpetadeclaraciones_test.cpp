// Where the declarations database is made: in the program's own data folder at the first start (the
// other tests start so); in a folder the settings name, only once the user says so; in a folder that
// is not there (a shared folder not mounted), never.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <platform/ui/constantes.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>

namespace {

struct CasoCarpeta {
    const char* que;
    const char* fin;  // of the folder's text in the settings
    bool carpetaExiste;
    std::deque<int> respuestas;  // to the start's boxes
    bool arranca;
    const char* dice;  // in the start's first box, before the file's name
};

// Without its final "/" the folder's text takes the file name as it stands: the question names the
// file that Aceptar makes, in the folder above.
const CasoCarpeta kCasosCarpeta[] = {
    {"a folder that is not there", "/", false, {}, false, "Fichero: "},
    {"a folder without the database, Cancelar", "/", true, {IDCANCEL}, false, "Pulse Aceptar para crear "},
    {"a folder without the database, Aceptar", "/", true, {IDOK}, true, "Pulse Aceptar para crear "},
    {"a folder written without its final slash, Aceptar", "", true, {IDOK}, true, "Pulse Aceptar para crear "},
};

}  // namespace

TEST(CarpetaDeclaraciones, AFolderOfTheSettingsGetsADatabaseOnlyWhenItIsThereAndTheUserSaysSo)
{
    for (const CasoCarpeta& c : kCasosCarpeta) {
        SCOPED_TRACE(c.que);
        const QTemporaryDir otra;
        const std::string carpeta = otra.path().toStdString() + "/oficina";
        if (c.carpetaExiste)
            std::filesystem::create_directory(carpeta);
        const std::string red = carpeta + c.fin + "DatRed.mdb";
        ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n[Directorios]\nDirBDRed=" + carpeta + c.fin + "\n");
        programa.servicios.respuestasCaja = c.respuestas;

        EXPECT_EQ(programa.Arranca(), c.arranca);

        ASSERT_FALSE(programa.servicios.cajas.empty());
        const std::string& texto = programa.servicios.cajas[0].texto;
        EXPECT_NE(texto.find(std::string(c.dice) + red), std::string::npos) << "names the file: " << texto;
        EXPECT_EQ(std::filesystem::exists(carpeta), c.carpetaExiste) << "a missing folder is not made";
        EXPECT_EQ(std::filesystem::exists(red), c.arranca);
        if (!c.carpetaExiste) {
            EXPECT_NE(texto.find("no existe o no est\xC3\xA1 disponible"), std::string::npos) << texto;
            EXPECT_EQ(texto.rfind("Imposible inicializar la Base de Datos RED\n", 0), 0u) << texto;
            EXPECT_EQ(programa.servicios.cajas[0].tipo & 0xF0, MB_ICONSTOP);
        }
        if (c.arranca) {
            EXPECT_EQ(programa.servicios.cajas.size(), 1u) << "the index opens on the new database";
        }
    }
}
