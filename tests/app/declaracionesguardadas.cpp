/*
 * Prepares stored declarations for the tests and drives the dialog that opens them. Demonstration
 * texts are read into data blocks, and these are inserted as rows of a newly created DatRed.mdb,
 * which the program finds when it starts; the storing calls therefore come first. The callback
 * from AbreEnIndice later picks a row by name in the index dialog.
 */
#include "declaracionesguardadas.h"

#include <calc/bloquedatos100.h>
#include <calc/bloquedatos714.h>
#include <core/esquemadatred.h>
#include <platform/base/campos.h>
#include <platform/base/reloj.h>
#include <platform/db/basedatos.h>
#include <platform/ui/cgridctrl.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <tools/liquida/descripcionbloque.h>

#include <QDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// A description that cannot be read fails the test but does not stop it, so the caller still
// receives a block.
template <class Bloque>
std::vector<unsigned char> lee(const char* fichero)
{
    Bloque b;
    std::ifstream demo(std::string(NV_SOURCE_DIR) + "/data/demo/" + fichero);
    std::string error;
    EXPECT_TRUE(DescripcionBloque::lee(demo, b, error)) << fichero << ": " << error;
    return {b.datos.begin(), b.datos.end()};
}

}  // namespace

std::vector<unsigned char> BloqueDemostracion(int tipo)
{
    // Any kind other than 3 gives the income-tax block.
    return tipo == 3 ? lee<BloqueDatos714>("declaracion-demo-714.txt") : lee<BloqueDatos100>("declaracion-demo.txt");
}

std::vector<unsigned char> BloqueConTaxi()
{
    namespace E4 = DatosApartadoE4;
    std::vector<unsigned char> bloque = BloqueDemostracion();
    unsigned char* fila = bloque.data() + E4::Posicion.en(E4::fila(0));
    fila[E4::Codigo] = 2;
    const std::int32_t taxi = 174;
    // Copied byte by byte because the field may not be aligned for a 32-bit integer.
    std::memcpy(fila + E4::Epigrafe, &taxi, sizeof taxi);
    std::memcpy(fila + E4::IdActividad, "721.2", 5);
    return bloque;
}

void GuardaDeclaraciones(const std::string& carpeta, const std::vector<DeclaracionGuardada>& filas)
{
    // ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(carpeta)));
    const std::string ruta = carpeta + "DatRed.mdb";
    ASSERT_TRUE(CreaBaseDatosRed(ruta));
    auto red = db::Conexion::abre(ruta, true);
    for (const DeclaracionGuardada& f : filas) {
        db::Sentencia alta(*red,
                           "INSERT INTO DatosDec(clave, tipodec, idioma, moneda, datos) VALUES(?, ?, 'e', 'P', ?)");
        // Keys are stored adjusted to 50 characters, so searches must adjust or trim them
        // likewise.
        alta.liga(1, campos::ajusta(f.clave, 50));
        alta.liga(2, std::int64_t(f.tipo));
        alta.liga(3, f.bloque);
        alta.ejecuta();
    }
}

void GuardaDemostraciones(const std::string& carpeta)
{
    GuardaDeclaraciones(carpeta,
                        {{"DEMOSTRACION", 2, BloqueDemostracion(2)}, {"PATRIMONIO DEMO", 3, BloqueDemostracion(3)}});
}

std::function<void(CDlgIndiceDeclaraciones&)> AbreEnIndice(const std::string& nombre)
{
    // The name is captured by value because the callback runs after this function has returned. If
    // no row matches, the dialog is left as it is.
    return [nombre](CDlgIndiceDeclaraciones& indice) {
        for (int r = 1; r < indice.grid()->GetRowCount(); ++r)
            if (campos::recorta(indice.grid()->GetItemText(r, 1)) == nombre) {
                indice.OnDobleClic(r);
                return;
            }
    };
}

void GuardaDemostracion(const std::string& carpeta, const std::string& clave)
{
    GuardaDeclaraciones(carpeta, {{clave, 2, BloqueDemostracion(2)}});
}

std::string LeeFichero(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream o;
    // A file that cannot be opened gives an empty string.
    o << f.rdbuf();
    return o.str();
}

// The clock stays fixed for as long as the object lives.
RelojFijo::RelojFijo() { reloj::fija({2001, 5, 10, 9, 14, 29}); }

RelojFijo::~RelojFijo() { reloj::libera(); }
