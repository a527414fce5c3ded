// The database engine keeps its shared lock on pradel's write-ahead-logged databases through
// every operation of the running program.
#include "entornopradel.h"

#include <portfolio/ui/ccarteravw.h>
#include <portfolio/ui/cdlgresultados.h>
#include <portfolio/ui/cdocumentocartera.h>
#include <portfolio/ui/cmainframe.h>
#include <portfolio/ui/comandospradel.h>
#include <portfolio/ui/cvsflexgrid.h>

#include <platform/ui/constantes.h>
#include <platform/ui/ctreectrl.h>

#include <tests/common/bloqueomotor.h>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace pradel;

namespace {

void compruebaBloqueos(const std::vector<std::string>& abiertas, const char* operacion)
{
    const BloqueosMotor b = BloqueosMotor::DelProceso();
    std::string sin;
    for (const std::string& r : b.sinBloqueo)
        sin += r + " ";
    EXPECT_TRUE(b.sinBloqueo.empty()) << operacion << ": no engine lock on " << sin;
    for (const std::string& ruta : abiertas)
        EXPECT_TRUE(b.bloquea(ruta)) << operacion << ": " << ruta << " is not held";
}

}  // namespace

TEST(BloqueosMotorPradel, EveryDatabaseOperationLeavesTheEngineItsLockOnTheOpenDatabases)
{
    EntornoPradel entorno;
    Programa p;
    CapturaMensajes mensajes;
    ASSERT_TRUE(p.inicia());
    p.marco()->activateWindow();
    QApplication::setActiveWindow(p.marco());
    compruebaBloqueos({}, "start");

    for (const char* nombre : {"ANA", "BEA"}) {
        p.ejecuta(ID_NUEVO_TITULAR);
        EscribeEtiqueta(p.arbol(), nombre);
    }
    compruebaBloqueos({}, "new holders");
    ASSERT_TRUE(p.arbol().SelectItem(p.titular("ANA")));
    QCoreApplication::processEvents();
    ASSERT_EQ(p.documento()->doc().DameTitularActual(), "ANA");
    compruebaBloqueos({}, "holder switch");

    // Compaction leaves both databases in the engine's write-ahead mode: from here on each is held.
    p.ejecuta(ID_REORGANIZAR);
    const std::vector<std::string> abiertas{entorno.carpetaDatos() + "CARTERAS.MDB"};
    compruebaBloqueos(abiertas, "compaction");

    // An operation typed into the grid's blank row is stored when the row is left.
    CVSFlexGrid& grid = *p.marco()->vistaOperaciones()->grid();
    grid.setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(grid.MueveA(grid.GetRows() - 1, CCarteraVw::DESCRIPCION));
    for (const char* t : {"telefonica", "AD", "10011999", "60", "6000"}) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(t));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    compruebaBloqueos(abiertas, "save");

    ASSERT_TRUE(p.arbol().SelectItem(p.titular("BEA")));
    QCoreApplication::processEvents();
    compruebaBloqueos(abiertas, "holder switch after compaction");
    ASSERT_TRUE(p.arbol().SelectItem(p.titular("ANA")));
    QCoreApplication::processEvents();

    AlAbrirModal([](QWidget* w) {
        if (auto* d = dynamic_cast<CDlgResultados*>(w))
            d->EndDialog(IDOK);
    });
    p.ejecuta(ID_RESULTADOS);
    compruebaBloqueos(abiertas, "gains");
}
