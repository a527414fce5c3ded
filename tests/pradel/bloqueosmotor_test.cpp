// After every database operation of pradel, idle again, the engine holds no lock on its
// databases, so that another computer's save never waits for this one; and both databases keep
// their rollback journal throughout: left in write-ahead mode by an earlier version, they are turned
// back at the start with every holder, and no operation (a compaction among them) makes a
// write-ahead log or shared memory beside them.
#include "entornopradel.h"

#include <portfolio/ui/ccarteravw.h>
#include <portfolio/ui/cdlgresultados.h>
#include <portfolio/ui/cdocumentocartera.h>
#include <portfolio/ui/cmainframe.h>
#include <portfolio/ui/comandospradel.h>
#include <portfolio/ui/cvsflexgrid.h>

#include <platform/db/basedatos.h>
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
    std::string con;
    for (const std::string& r : b.conBloqueo)
        con += r + " ";
    EXPECT_TRUE(b.conBloqueo.empty()) << operacion << ": held while idle: " << con;
    EXPECT_TRUE(b.enWal.empty()) << operacion;
    for (const std::string& ruta : abiertas) {
        EXPECT_TRUE(b.abiertaSinBloqueo(ruta)) << operacion << ": " << ruta << " is not open";
        for (const char* lado : {"-wal", "-shm"})
            EXPECT_FALSE(std::filesystem::exists(ruta + lado)) << operacion << ": " << ruta << lado;
    }
}

}  // namespace

TEST(BloqueosMotorPradel, NoDatabaseOperationLeavesALockWhileIdleNorTheWriteAheadMode)
{
    EntornoPradel entorno;
    CapturaMensajes mensajes;
    std::vector<std::string> abiertas;
    {
        // An earlier version's run: a holder stored, both databases left in write-ahead mode.
        Programa antes;
        ASSERT_TRUE(antes.inicia());
        antes.ejecuta(ID_NUEVO_TITULAR);
        EscribeEtiqueta(antes.arbol(), "ANA");
        abiertas = {antes.app.DameDirBDRed() + "CARTERAS.MDB", antes.app.DameDirBDLocal() + "VPRADEL.MDB"};
        antes.termina();
    }
    for (const std::string& ruta : abiertas)
        db::Conexion::abreSql(ruta, false)->ejecuta("PRAGMA journal_mode=WAL");

    Programa p;
    ASSERT_TRUE(p.inicia());
    p.marco()->activateWindow();
    QApplication::setActiveWindow(p.marco());
    compruebaBloqueos(abiertas, "start");
    EXPECT_EQ(p.titulares(), std::vector<std::string>{"ANA"}) << "every holder kept";

    p.ejecuta(ID_NUEVO_TITULAR);
    EscribeEtiqueta(p.arbol(), "BEA");
    compruebaBloqueos(abiertas, "new holder");
    ASSERT_TRUE(p.arbol().SelectItem(p.titular("ANA")));
    QCoreApplication::processEvents();
    ASSERT_EQ(p.documento()->doc().DameTitularActual(), "ANA");
    compruebaBloqueos(abiertas, "holder switch");

    p.ejecuta(ID_REORGANIZAR);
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
    compruebaBloqueos(abiertas, "another holder");
    ASSERT_TRUE(p.arbol().SelectItem(p.titular("ANA")));
    QCoreApplication::processEvents();

    AlAbrirModal([](QWidget* w) {
        if (auto* d = dynamic_cast<CDlgResultados*>(w))
            d->EndDialog(IDOK);
    });
    p.ejecuta(ID_RESULTADOS);
    compruebaBloqueos(abiertas, "gains");
}
