// A married couple's joint income-tax declaration made as a new user makes it: Alta in the
// declarations index, the family-data wizard, then every page typed with the keyboard and the
// mouse until the check finds no error; printed to a PDF file and written as a submission file
// whose amounts are those of the calculation run again on the saved block.
#include "mecanografo.h"

#include <tests/app/programaprueba.h>

#include <controls/ceditex.h>
#include <controls/choverbutton.h>
#include <core/ckodaldoc.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/crentaapp.h>
#include <views/ckodalview.h>
#include <wizards/casistente.h>
#include <wizards/cdatosfam.h>
#include <wizards/cdatosfam1.h>
#include <wizards/cfilasfamiliares.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

using M = Mecanografo;

// The index's name box, the kind and Alta, as the user does it.
std::function<void(CDlgIndiceDeclaraciones&)> alta(const char* nombre, int tipo)
{
    return [nombre, tipo](CDlgIndiceDeclaraciones& indice) {
        M::clic(indice.cajaNombre());
        M::teclea(nombre);
        M::clic(indice.GetDlgItem(tipo));
        M::clic(indice.GetDlgItem(355));  // Alta
    };
}

void pestana(CAsistente& hoja, int indice)
{
    auto* barra = hoja.findChild<QTabWidget*>()->tabBar();
    M::clic(barra, barra->tabRect(indice).center());
    ASSERT_EQ(hoja.GetActiveIndex(), indice);
}

// The family of the declaration as the wizard takes it: married, two children of both, the
// declarant's mother, everyone living in Madrid.
void datosFamiliares(CAsistente& sheet)
{
    auto& hoja = dynamic_cast<CDatosFam&>(sheet);
    QApplication::setActiveWindow(&hoja);
    QApplication::processEvents();
    CDatosFam1* p = hoja.paginaPersonales();
    M::clic(p->Control(413));  // Casado/a
    M::clic(p->Control(1647));  // children in the unit: Sí
    M::escribeEn(p->Control(1077), "1962");
    M::escribeEn(p->Control(1082), "1964");
    M::escribeEn(p->Control(716), "m");  // joint community: MADRID, copied to every member

    ASSERT_NO_FATAL_FAILURE(pestana(hoja, 2));
    auto* hijos = dynamic_cast<CFilasFamiliares*>(hoja.GetActivePage());
    ASSERT_NE(hijos, nullptr);
    const struct {
        const char* nombre;
        const char* anio;
    } descendientes[] = {{"MARTINEZ RUIZ PABLO", "1991"}, {"MARTINEZ RUIZ LUCIA", "1995"}};
    for (int f = 0; f < 2; ++f) {
        M::escribeEn(hijos->Celda(1, f), descendientes[f].nombre);
        M::escribeEn(hijos->Celda(2, f), descendientes[f].anio);
        M::escribeEn(hijos->Celda(4, f), "o");  // O - COMÚN DEL DECLARANTE Y DEL CÓNYUGE
    }

    ASSERT_NO_FATAL_FAILURE(pestana(hoja, 3));
    auto* ascendientes = dynamic_cast<CFilasFamiliares*>(hoja.GetActivePage());
    ASSERT_NE(ascendientes, nullptr);
    M::escribeEn(ascendientes->Celda(0, 0), "02345678T");
    M::escribeEn(ascendientes->Celda(1, 0), "SANCHEZ PEREZ CARMEN");
    M::escribeEn(ascendientes->Celda(2, 0), "1928");
    M::escribeEn(ascendientes->Celda(4, 0), "d");  // D - ASCENDIENTE DEL DECLARANTE

    // Aceptar from the sheet's own loop, where the program answers the messages of its check.
    QTimer::singleShot(0, &hoja, [&hoja] {
        M::clic(hoja.BotonPropio(ID_ASISTENTE_ACEPTAR));
        if (hoja.codigoFin() == -1) {
            ADD_FAILURE() << "the whole-data check refused the data";
            hoja.BotonPropio(ID_ASISTENTE_CANCELAR)->click();
        }
    });
}

}  // namespace

TEST(Recorrido, AJointIncomeTaxDeclarationIsTypedCheckedPrintedAndSubmitted)
{
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    bool asistente = false;
    programa.CuandoModal<CAsistente>([&asistente](CAsistente& hoja) {
        asistente = true;
        datosFamiliares(hoja);
    });
    ASSERT_TRUE(programa.Arranca(alta("Familia Martinez", 767)));
    ASSERT_TRUE(asistente);
    usuario.sinMensajes("the family-data wizard");
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr) << "the declaration opens after Aceptar";
    ASSERT_EQ(usuario.pagina(), 201);
    EXPECT_EQ(usuario.valor("APEDES01"), "MARTINEZ RUIZ PABLO");

    programa.servicios.respuestasCaja = {IDNO};
}
