// A finding of the declaration check that names a row takes the user to that row: the errors dialog
// of "Estado de la Declaración" is double-clicked on the finding, and the editor of the page that
// comes up stands on a cell of the row at fault.
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>

#include <calc/bloquedatos100.h>
#include <controls/ceditex.h>
#include <platform/base/campos.h>
#include <platform/ui/cgridctrl.h>
#include <shell/cdlgavisoserrores.h>
#include <views/ckodalview.h>
#include <views/comandos.h>
#include <views/controldescriptor.h>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

namespace G2 = DatosApartadoG2;

void ponDoble(unsigned char* p, double v) { std::memcpy(p, &v, sizeof v); }

// The declaration's G2 lists A to F emptied; list C with a whole row of the declarant and, below it,
// a row with its first amount alone.
std::vector<unsigned char> filaCIncompleta()
{
    std::vector<unsigned char> bloque = BloqueDemostracion(2);
    unsigned char* g2 = bloque.data() + G2::Posicion.offset;
    const std::size_t listas[][2] = {{G2::Grupo2, G2::TamanoFila2},
                                     {G2::Grupo3, G2::TamanoFila3},
                                     {G2::Grupo4, G2::TamanoFila4},
                                     {G2::Grupo6, G2::TamanoFila6},
                                     {G2::Grupo7, G2::TamanoFila7}};
    for (const auto& l : listas)
        std::memset(g2 + l[0], 0, l[1] * G2::FilasGrupo);
    unsigned char* c = g2 + G2::Grupo4;
    c[0] = 2;
    ponDoble(c + G2::Tope, 300000);
    ponDoble(c + G2::Importe, 120000);
    c[G2::TamanoFila4] = 2;
    ponDoble(c + G2::TamanoFila4 + G2::Tope, 200000);
    return bloque;
}

}  // namespace

TEST(SaltoHallazgo, TheJumpOfAFindingThatNamesARowLandsOnThatRow)
{
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    GuardaDeclaraciones(programa.carpetaDatos(), {{"FILA INCOMPLETA", 2, filaCIncompleta()}});
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("FILA INCOMPLETA")));

    bool listado = false;
    programa.CuandoModal<CDlgAvisosErrores>([&](CDlgAvisosErrores& d) {
        CGridCtrl* rejilla = d.rejilla();
        for (int f = 1; f < rejilla->GetRowCount(); ++f) {
            if (campos::recorta(rejilla->GetItemText(f, 0)) != "100R221")
                continue;
            listado = true;
            const QRect celda = rejilla->visualRect(
                rejilla->model()->index(f - rejilla->GetFixedRowCount(), 1 - rejilla->GetFixedColumnCount()));
            QTest::mouseDClick(rejilla->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
            break;
        }
        if (d.isVisible()) {
            ADD_FAILURE() << "the errors dialog is still open";
            d.EndDialog(2);
        }
    });
    EXPECT_TRUE(programa.Ejecuta(ID_ESTADO_DECLARACION));
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();

    ASSERT_TRUE(listado) << "the check lists the row with one amount";
    ASSERT_EQ(usuario.pagina(), 209);
    CKodalView* vista = usuario.vista();
    ASSERT_NE(vista, nullptr);
    ASSERT_NE(vista->editor(), nullptr);
    const ControlDescriptor* d = vista->DameControl(vista->campoActual());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(std::string(d->Identifica), "G2CJ1") << "the second amount of list C's second row";
    EXPECT_TRUE(vista->editor()->isVisible());
    programa.servicios.respuestasCaja = {IDNO};
}
