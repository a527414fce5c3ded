/*
 * Builds a throwaway catalogue database for the activity tests and opens it in a context of its
 * own. The constructor takes the table definitions from the source tree, keeps those of the
 * catalogue, writes the file into a new temporary folder and adds a fixed set of rows. `Ejecuta`
 * closes the context's database around each change, and the destructor closes it before deleting
 * the folder.
 */
#include "catalogoprueba.h"

#include <platform/db/basedatos.h>
#include <tools/mkdatlocal/fuentesdatos.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <stdexcept>

void AseguraAplicacion()
{
    // Static because `QApplication` keeps references to `argc` and `argv` for as long as it lives.
    static int argc = 1;
    static char nombre[] = "actividades_test";
    static char* argv[] = {nombre, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

namespace {

// Rows of activities 7 and 8 alternate in IRPFMOD on purpose, so a reader that stopped at the
// first foreign row would lose modules. Module 99 has no row in MOD____E, which gives a module
// without texts.
const char* const kFilas = R"(
INSERT INTO IAEMOD_E VALUES(7, '647.1', 'Comercio de alimentación', 1, 0, 1, 1, 1, 0, 0);
INSERT INTO IAEMOD_E VALUES(8, '721.2', 'Nueces, venta', 0, 0, 0, 0, 1, 0, 0);
INSERT INTO IAEMOD_E VALUES(9, '659.4', 'Ñame, cultivo', 0, 0, 1, 0, 0, 0, 0);
INSERT INTO IAEMOD_E VALUES(10, '1', 'Ópticas', 0, 0, 1, 0, 0, 0, 1);
INSERT INTO EPIMOD_E VALUES(7, 'Venta de alimentos y bebidas con vendedor.');
INSERT INTO LISTAMOD VALUES(7, '647.1');
INSERT INTO LISTAMOD VALUES(7, '648.3');
INSERT INTO LISTAMOD VALUES(7, '647 3');
INSERT INTO LISTAMOD VALUES(8, '721.2');
INSERT INTO IRPFMOD VALUES(7, 1, 200000);
INSERT INTO IRPFMOD VALUES(8, 1, 150000);
INSERT INTO IRPFMOD VALUES(7, 2, 1500000.5);
INSERT INTO IRPFMOD VALUES(8, 2, 900000);
INSERT INTO IRPFMOD VALUES(7, 99, 12.25);
INSERT INTO IVAMOD VALUES(7, 1, 40000);
INSERT INTO IVAMOD VALUES(7, 2, 300000);
INSERT INTO MOD____E VALUES(1, 'Personal asalariado', 'Personal asalariado de la actividad', 'Pers. asalar.', 'Persona', 'Persona empleada');
INSERT INTO MOD____E VALUES(2, 'Personal no asalariado', 'Personal no asalariado', 'Pers. no asal.', 'Persona', 'Persona');
INSERT INTO MAXMOD VALUES(7, 10000000, 2);
INSERT INTO MAXMOD VALUES(9, 7500000, 1);
INSERT INTO PORMOD VALUES(7, 25);
INSERT INTO CUOTAMIN VALUES(7, 95000);
)";

// The nine catalogue tables plus ERRORESE, the messages table.
bool esDelCatalogo(const std::string& nombre)
{
    for (const char* t : {"IAEMOD_E", "EPIMOD_E", "MOD____E", "LISTAMOD", "IRPFMOD", "IVAMOD", "MAXMOD", "PORMOD",
                          "CUOTAMIN", "ERRORESE"})
        if (nombre == t)
            return true;
    return false;
}

}  // namespace

CatalogoPrueba::CatalogoPrueba()
{
    AseguraAplicacion();
    std::string plantilla = (std::filesystem::temp_directory_path() / "nv-act-XXXXXX").string();
    // `mkdtemp` replaces the six X characters in place, so it needs a writable buffer, and
    // `plantilla` holds the real folder name afterwards.
    if (!::mkdtemp(plantilla.data()))
        throw std::runtime_error("no se crea " + plantilla);
    carpeta = plantilla;
    // The environment variable takes precedence over the path compiled in.
    const char* fuente = std::getenv("NV_SOURCE_DIR");
    auto tablas = fuentes::leeTablas(std::string(fuente ? fuente : NV_SOURCE_DIR) + "/data/datlocal");
    std::erase_if(tablas, [](const fuentes::Tabla& t) { return !esDelCatalogo(t.definicion.nombre); });
    // Without row files a table is created empty; ERRORESE keeps its own, so the messages are the
    // real ones.
    for (auto& t : tablas)
        if (t.definicion.nombre != "ERRORESE")
            t.ficherosFilas.clear();
    fuentes::construye(tablas, (carpeta / "DatLocal.mdb").string());
    // Also opens the database in the context for the first time, since `Ejecuta` ends by opening
    // it.
    Ejecuta(kFilas);
}

CatalogoPrueba::~CatalogoPrueba()
{
    contexto.baseDatosLocal().Cierra();
    std::filesystem::remove_all(carpeta);
}

// `ASSERT_EQ` needs a function returning void, and on failure it leaves this function only, not
// the calling test.
void CatalogoPrueba::Ejecuta(const std::string& sql)
{
    const std::string ruta = (carpeta / "DatLocal.mdb").string();
    contexto.baseDatosLocal().Cierra();
    {
        // The inner block destroys this connection before the context opens the same file again.
        auto c = db::Conexion::abre(ruta, true);
        c->ejecuta(sql);
    }
    ASSERT_EQ(contexto.baseDatosLocal().Abre(ruta, 0, 1, "", ""), 1);
}

std::string DatLocalConstruido()
{
    const char* b = std::getenv("NV_BINARY_DIR");
    return std::string(b ? b : NV_BINARY_DIR) + "/data/DatLocal.mdb";
}
