#include "entornovistas.h"

#include <core/cbasedatos.h>
#include <core/ckodaldoc.h>
#include <core/globales.h>
#include <platform/ui/cview.h>

#include <QApplication>

#include <cstdlib>

void AseguraAplicacion()
{
    static int argc = 1;
    static char nombre[] = "views_test";
    static char* argv[] = {nombre, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

std::string CarpetaFixturas()
{
    const char* b = std::getenv("NV_BINARY_DIR");
    return std::string(b ? b : NV_BINARY_DIR) + "/tests/views/fixturas/";
}

void AbreFixturas()
{
    CBaseDatos* bd = DameBaseDatosLocal();
    if (!bd->EstaAbierta())
        bd->Abre(CarpetaFixturas() + "DatLocal.mdb", 0, 1, "", "");
    DirBase = CarpetaFixturas();
}

EntornoVistas::EntornoVistas()
{
    AseguraAplicacion();
    AbreFixturas();
    IdiomaV = "e";
    IdiomaI = "e";
    Zoom = "1.00";
    SinDesbordamiento = 1;
    g_monedaDeclaracion = 'E';
}

EntornoVistas::~EntornoVistas()
{
    DirBase = CarpetaFixturas();
    IdiomaV = "e";
}

void EntornoHints::ActualizaVistas(long hint)
{
    hints.push_back(hint);
    for (CView* v : vistas)
        v->OnUpdate(nullptr, hint, nullptr);
}
