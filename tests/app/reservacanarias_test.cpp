// The Canary reserve allowances of 1998-1999 and of 1997, opened from their cells of page 214 in the
// running program: the key of a row is one of its columns, cleared, moved and enabled with the row.
#include "declaracionesguardadas.h"
#include "dialogocelda.h"
#include "programaprueba.h"

#include <dialogs/base/cdialogodeclarado.h>
#include <platform/ui/constantes.h>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kTitularReserva[2] = {1167, 1188};
constexpr int kDotacionReserva[2] = {1370, 1379};
constexpr int kMaterializadoReserva[2] = {1376, 1380};
constexpr int kClaveReserva[2] = {1384, 1387};

/// Fills row `fila`: holder D, allowance, invested and key, each typed into its cell.
void llenaFilaReserva(CDialogoDeclarado& d, int fila, const char* dotacion, const char* materializado,
                      const char* clave)
{
    TecleaEnDialogo(d, kTitularReserva[fila], "D");
    TecleaEnDialogo(d, kDotacionReserva[fila], dotacion);
    TecleaEnDialogo(d, kMaterializadoReserva[fila], materializado);
    TecleaEnDialogo(d, kClaveReserva[fila], clave);
    d.GetDlgItem(kTitularReserva[fila])->setFocus();
    QApplication::processEvents();
}

bool celdaAbierta(const CDialogoDeclarado& d, int id) { return d.GetDlgItem(id)->isEnabled(); }

}  // namespace

TEST(ReservaCanarias, TheKeyOfAnAllowanceIsClearedMovedAndEnabledWithItsRow)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Reserva canarias");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Reserva canarias")));
    const std::string dotacion9899 = "IDD_RESINVCAN3*1";

    // Two allowances, keys A and D (typed as their descriptions begin), stored.
    ASSERT_TRUE(EnDialogoCelda(programa, 14, dotacion9899, [](CDialogoDeclarado& d) {
        EXPECT_FALSE(celdaAbierta(d, kClaveReserva[0])) << "a row without holder has no key to give";
        llenaFilaReserva(d, 0, "1000", "600", "A");
        llenaFilaReserva(d, 1, "2000", "500", "D");
        EXPECT_EQ(TextoEnDialogo(d, kClaveReserva[1]), "D");
        d.OnOK();
        EXPECT_FALSE(d.isVisible());
    }));

    // The first holder erased: the second row moves up with its key and leaves an empty row.
    ASSERT_TRUE(EnDialogoCelda(programa, 14, dotacion9899, [](CDialogoDeclarado& d) {
        ASSERT_EQ(TextoEnDialogo(d, kClaveReserva[0]), "A");
        ASSERT_EQ(TextoEnDialogo(d, kClaveReserva[1]), "D");
        d.GetDlgItem(kTitularReserva[0])->setFocus();
        QTest::keyClick(d.GetDlgItem(kTitularReserva[0]), Qt::Key_Delete);
        QApplication::processEvents();

        EXPECT_EQ(TextoEnDialogo(d, kDotacionReserva[0]), "2.000");
        EXPECT_EQ(TextoEnDialogo(d, kClaveReserva[0]), "D");
        EXPECT_EQ(TextoEnDialogo(d, kDotacionReserva[1]), "");
        EXPECT_EQ(TextoEnDialogo(d, kClaveReserva[1]), "") << "the key went with its row";
        EXPECT_FALSE(celdaAbierta(d, kDotacionReserva[1]));
        EXPECT_FALSE(celdaAbierta(d, kClaveReserva[1])) << "closed with its row";
        d.OnOK();
        EXPECT_FALSE(d.isVisible());
    }));

    // Stored so: a holder given to the empty row opens it empty, its key too.
    ASSERT_TRUE(EnDialogoCelda(programa, 14, dotacion9899, [](CDialogoDeclarado& d) {
        EXPECT_EQ(TextoEnDialogo(d, kClaveReserva[0]), "D");
        EXPECT_EQ(TextoEnDialogo(d, kClaveReserva[1]), "");
        TecleaEnDialogo(d, kTitularReserva[1], "D");

        EXPECT_TRUE(celdaAbierta(d, kClaveReserva[1])) << "open with its row";
        EXPECT_EQ(TextoEnDialogo(d, kClaveReserva[1]), "") << "no key of a row that was deleted";
        EXPECT_EQ(TextoEnDialogo(d, kDotacionReserva[1]), "");
    }));
    programa.servicios.respuestasCaja = {IDNO};
}

TEST(ReservaCanarias, RowsEmptiedForAnAmountInvestedBeyondItsAllowanceCloseTheirKeys)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Reserva 1997");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Reserva 1997")));

    ASSERT_TRUE(EnDialogoCelda(programa, 14, "IDD_RESINVCAN", [](CDialogoDeclarado& d) {
        llenaFilaReserva(d, 0, "1000", "1001", "A");
        ASSERT_TRUE(celdaAbierta(d, kClaveReserva[0]));

        const std::vector<std::string> claves = RespondeMensajes([&d] { d.OnOK(); });

        EXPECT_EQ(claves, std::vector<std::string>{"100R194"});
        EXPECT_TRUE(d.isVisible()) << "the dialog stays for the rows to be entered again";
        for (int r = 0; r < 2; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(TextoEnDialogo(d, kTitularReserva[r]), "");
            EXPECT_EQ(TextoEnDialogo(d, kClaveReserva[r]), "");
            EXPECT_FALSE(celdaAbierta(d, kDotacionReserva[r]));
            EXPECT_FALSE(celdaAbierta(d, kClaveReserva[r])) << "no key can be given to a row without holder";
        }
    }));
    programa.servicios.respuestasCaja = {IDNO};
}
