/*
 * Gives each test environment an open reference database. On first use the function-local static
 * in carpeta() makes one temporary folder, builds the database there from the chosen source tables
 * and points XDG_CONFIG_HOME at a subfolder; later calls return the same path. The constructor
 * opens that database and the destructor closes it, while the folder itself stays until the static
 * is destroyed at exit.
 */
#include "entornocodigos.h"

#include <tools/mkdatlocal/fuentesdatos.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace {

bool esDeLasListas(const std::string& nombre)
{
    static const char* const kPrefijos[] = {"Tablas",  "EPIGRAF", "EJERCIC", "INGDEVU", "VINESAS", "COMAUTO",
                                            "OTRSITU", "VINCESP", "TRACMIN", "DELEGAC", "ADMINIS", "ERRORESE"};
    // rfind with position 0 only matches at the start, so "EPIGRAF" lets in both EPIGRAFe and
    // EPIGRAFc.
    return std::any_of(std::begin(kPrefijos), std::end(kPrefijos),
                       [&](const char* p) { return nombre.rfind(p, 0) == 0; });
}

// A folder removed with everything in it when the run ends.
struct CarpetaTemporal {
    std::filesystem::path ruta;
    ~CarpetaTemporal()
    {
        std::error_code e;
        // The error_code form does not throw, which matters inside a destructor.
        std::filesystem::remove_all(ruta, e);
    }
};

// One folder for the whole run: the database and the settings.
const std::filesystem::path& carpeta()
{
    static const CarpetaTemporal c{[] {
        std::string plantilla = (std::filesystem::temp_directory_path() / "nv-cod-XXXXXX").string();
        // mkdtemp replaces the X's in place, so from here on plantilla holds the real folder name.
        if (!::mkdtemp(plantilla.data()))
            throw std::runtime_error("no se crea " + plantilla);
        const char* fuente = std::getenv("NV_SOURCE_DIR");
        auto tablas = fuentes::leeTablas(std::string(fuente ? fuente : NV_SOURCE_DIR) + "/data/datlocal");
        // A test over a table with another prefix needs that prefix in kPrefijos, or the table
        // will not be in the database.
        std::erase_if(tablas, [](const fuentes::Tabla& t) { return !esDeLasListas(t.definicion.nombre); });
        fuentes::construye(tablas, plantilla + "/DatLocal.mdb");
        std::filesystem::create_directories(plantilla + "/ajustes");
        ::setenv("XDG_CONFIG_HOME", (plantilla + "/ajustes").c_str(), 1);
        return std::filesystem::path(plantilla);
    }()};
    return c.ruta;
}

}  // namespace

EntornoCodigos::EntornoCodigos()
{
    if (contexto.baseDatosLocal().Abre((carpeta() / "DatLocal.mdb").string(), 0, 1, "", "") != 1)
        throw std::runtime_error("no se abre la base de datos de referencia");
}

EntornoCodigos::~EntornoCodigos() { contexto.baseDatosLocal().Cierra(); }

std::string EntornoCodigos::CarpetaAjustes() { return (carpeta() / "ajustes").string() + "/"; }

ControlDescriptor* EntornoCodigos::Lista(const char* validacion, const char* tabla, int desplazamiento)
{
    ControlDescriptor* d = Descriptor(validacion, desplazamiento);
    std::strncpy(d->FicheroTab, tabla, sizeof d->FicheroTab - 1);
    return d;
}
