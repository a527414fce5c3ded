/*
 * Sets up the Qt application, the fixture folder and the opened local database that the view tests
 * start from, and passes update hints on to the registered views.
 */
#include "entornovistas.h"

#include <core/cbasedatos.h>
#include <platform/ui/cview.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

void AseguraAplicacion()
{
    // QApplication keeps references to argc and argv, so they must outlive this call.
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

EntornoVistas::EntornoVistas()
{
    EXPECT_EQ(contexto.baseDatosLocal().Abre(CarpetaFixturas() + "DatLocal.mdb", 0, 1, "", ""), 1);
    contexto.DirBase = CarpetaFixturas();
    contexto.Zoom = "1.00";
    documento.PonMoneda('E');
}

void EntornoHints::ActualizaVistas(long hint)
{
    hints.push_back(hint);
    for (CView* v : vistas)
        v->OnUpdate(nullptr, hint, nullptr);
}
