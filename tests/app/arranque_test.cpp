// The program started as main starts it: the declarations index, the commands it leaves
// available, what it does with a list it cannot read, and what a killed creation left.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <core/ckodaldoc.h>
#include <core/listadeclaraciones.h>
#include <platform/db/basedatos.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cgestordeclaraciones.h>
#include <shell/ckodalapp.h>
#include <shell/crentaapp.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(Programa, StartsOnTheIndexAndLeavesImportAndExportAvailable)
{
    ProgramaPrueba programa;
    bool indiceMostrado = false;
    std::string cuenta;

    ASSERT_TRUE(programa.Arranca([&](CDlgIndiceDeclaraciones& indice) {
        indiceMostrado = true;
        cuenta = indice.GetDlgItemText(391);
    }));

    EXPECT_TRUE(indiceMostrado);
    EXPECT_EQ(cuenta, "0") << "a first run has no declarations";
    EXPECT_EQ(programa.app().DameDocumento(), nullptr);
    EXPECT_TRUE(programa.Habilitado(ID_IMPORTAR));
    EXPECT_TRUE(programa.Habilitado(ID_EXPORTAR));
    EXPECT_TRUE(programa.mensajes().empty());
    EXPECT_TRUE(programa.servicios.cajas.empty());
}

TEST(Programa, ADeclarationOpenedFromTheIndexTakesImportAndExportAway)
{
    ProgramaPrueba programa;

    ASSERT_TRUE(programa.Arranca(altaEnIndice(QStringLiteral("Patrimonio de prueba"), 772)));

    ASSERT_NE(programa.app().DameDocumento(), nullptr);
    EXPECT_EQ(programa.app().DameDocumento()->claveSinBlancos(), "Patrimonio de prueba");
    EXPECT_FALSE(programa.Habilitado(ID_IMPORTAR));
    EXPECT_FALSE(programa.Habilitado(ID_EXPORTAR));
    programa.servicios.respuestasCaja = {IDNO};  // no save when the program closes
}

TEST(Programa, AListTheIndexCannotReadIsReportedAndLogged)
{
    ProgramaPrueba programa;
    std::string cuenta;

    ASSERT_TRUE(programa.Arranca([&](CDlgIndiceDeclaraciones& indice) {
        // Another program takes the declarations table away while the index is open.
        db::Conexion::abre(programa.carpetaDatos() + "DatRed.mdb", true)->ejecuta("DROP TABLE DatosDec");
        pulsa(indice, 981);  // "Ver Patrimonio": the list is read again
        cuenta = indice.GetDlgItemText(391);
    }));

    EXPECT_EQ(programa.mensajes(), std::vector<std::string>{MENSAJE_LISTA_INCOMPLETA});
    EXPECT_EQ(cuenta, "0");
    const std::string registro = programa.registro();
    EXPECT_NE(registro.find("DatosDec"), std::string::npos) << registro;
    EXPECT_NE(registro.find("índice"), std::string::npos) << registro;
}

TEST(Programa, TheNextStartRemovesWhatACreationKilledAfterPuttingTheDatabaseInPlaceLeft)
{
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    const std::string resto = programa.carpetaDatos() + "DatRed.mdb.nuevo.lck";
    std::ofstream{resto};

    ASSERT_TRUE(programa.Arranca());

    EXPECT_FALSE(std::filesystem::exists(resto));
    EXPECT_EQ(programa.FilasDatosDec(), 2);
    EXPECT_TRUE(programa.servicios.cajas.empty());
}

// The loop left with a new declaration still open (the session ended under it): the program ends as
// main ends it, and the declaration's row goes from the database it was still open in.
TEST(Programa, EndingWithANewDeclarationOpenRemovesItsRow)
{
    ProgramaPrueba programa;
    ASSERT_TRUE(programa.Arranca(altaEnIndice(QStringLiteral("Sin guardar"), 772)));
    ASSERT_NE(programa.app().DameDocumento(), nullptr);
    ASSERT_EQ(programa.FilasDatosDec(), 1);

    programa.app().DestruyeVentanaPrincipal();
    programa.app().ExitInstance();

    EXPECT_EQ(programa.FilasDatosDec(), 0);
}
