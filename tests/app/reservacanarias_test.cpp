// The Canary reserve allowances of 1998-1999 and of 1997, opened from their cells of page 214 in the
// running program: the key of a row is one of its columns, cleared, moved and enabled with the row.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <tests/common/ventanaactiva.h>

#include <controls/cdetalleedit.h>
#include <controls/controldescriptor.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <pages/paginarenta.h>
#include <platform/base/campos.h>
#include <platform/ui/constantes.h>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kTitular[2] = {1167, 1188};
constexpr int kDotacion[2] = {1370, 1379};
constexpr int kMaterializado[2] = {1376, 1380};
constexpr int kClave[2] = {1384, 1387};

/// Page 214 shown with the editor on the cell that opens dialog `nombre` (null when none does).
CDetalleEdit* celda(ProgramaPrueba& programa, const std::string& nombre)
{
    CPaginaRenta* vista = programa.editaCampo(14, 0);
    if (!vista)
        return nullptr;
    for (int i = 0; i < vista->DameNumControles(); ++i)
        if (ControlDescriptor* d = vista->DameControl(i); d && nombre == d->NombreVent) {
            vista = programa.editaCampo(14, i);
            return vista ? dynamic_cast<CDetalleEdit*>(vista->editor()) : nullptr;
        }
    return nullptr;
}

/// Opens the cell's dialog as its page does and runs `paso` in it; false when no dialog came up.
bool enDialogo(ProgramaPrueba& programa, const std::string& nombre,
               const std::function<void(CDialogoDeclarado&)>& paso)
{
    CDetalleEdit* detalle = celda(programa, nombre);
    if (!detalle)
        return false;
    bool abierto = false;
    programa.CuandoModal<CDialogoDeclarado>([&](CDialogoDeclarado& d) {
        abierto = true;
        ActivaVentana(d);
        paso(d);
        if (d.isVisible())
            d.OnCancel();
    });
    detalle->AbreDetalle();
    QApplication::processEvents();
    return abierto;
}

void teclea(CDialogoDeclarado& d, int id, const QString& texto)
{
    QWidget* w = d.GetDlgItem(id);
    ASSERT_NE(w, nullptr) << id;
    w->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(w, texto);
    QApplication::processEvents();
}

/// Fills row `fila`: holder D, allowance, invested and key, each typed into its cell.
void llenaFila(CDialogoDeclarado& d, int fila, const char* dotacion, const char* materializado, const char* clave)
{
    teclea(d, kTitular[fila], QStringLiteral("D"));
    teclea(d, kDotacion[fila], QString::fromLatin1(dotacion));
    teclea(d, kMaterializado[fila], QString::fromLatin1(materializado));
    teclea(d, kClave[fila], QString::fromLatin1(clave));
    d.GetDlgItem(kTitular[fila])->setFocus();
    QApplication::processEvents();
}

/// The cell's text without its padding (a key left blank shows a blank).
std::string texto(const CDialogoDeclarado& d, int id) { return campos::recorta(d.GetDlgItemText(id)); }

bool abierta(const CDialogoDeclarado& d, int id) { return d.GetDlgItem(id)->isEnabled(); }

}  // namespace

TEST(ReservaCanarias, TheKeyOfAnAllowanceIsClearedMovedAndEnabledWithItsRow)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Reserva canarias");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Reserva canarias")));
    const std::string dotacion9899 = "IDD_RESINVCAN3*1";

    // Two allowances, keys A and D (typed as their descriptions begin), stored.
    ASSERT_TRUE(enDialogo(programa, dotacion9899, [](CDialogoDeclarado& d) {
        EXPECT_FALSE(abierta(d, kClave[0])) << "a row without holder has no key to give";
        llenaFila(d, 0, "1000", "600", "A");
        llenaFila(d, 1, "2000", "500", "D");
        EXPECT_EQ(texto(d, kClave[1]), "D");
        d.OnOK();
        EXPECT_FALSE(d.isVisible());
    }));

    // The first holder erased: the second row moves up with its key and leaves an empty row.
    ASSERT_TRUE(enDialogo(programa, dotacion9899, [](CDialogoDeclarado& d) {
        ASSERT_EQ(texto(d, kClave[0]), "A");
        ASSERT_EQ(texto(d, kClave[1]), "D");
        d.GetDlgItem(kTitular[0])->setFocus();
        QTest::keyClick(d.GetDlgItem(kTitular[0]), Qt::Key_Delete);
        QApplication::processEvents();

        EXPECT_EQ(texto(d, kDotacion[0]), "2.000");
        EXPECT_EQ(texto(d, kClave[0]), "D");
        EXPECT_EQ(texto(d, kDotacion[1]), "");
        EXPECT_EQ(texto(d, kClave[1]), "") << "the key went with its row";
        EXPECT_FALSE(abierta(d, kDotacion[1]));
        EXPECT_FALSE(abierta(d, kClave[1])) << "closed with its row";
        d.OnOK();
        EXPECT_FALSE(d.isVisible());
    }));

    // Stored so: a holder given to the empty row opens it empty, its key too.
    ASSERT_TRUE(enDialogo(programa, dotacion9899, [](CDialogoDeclarado& d) {
        EXPECT_EQ(texto(d, kClave[0]), "D");
        EXPECT_EQ(texto(d, kClave[1]), "");
        teclea(d, kTitular[1], QStringLiteral("D"));

        EXPECT_TRUE(abierta(d, kClave[1])) << "open with its row";
        EXPECT_EQ(texto(d, kClave[1]), "") << "no key of a row that was deleted";
        EXPECT_EQ(texto(d, kDotacion[1]), "");
    }));
    programa.servicios.respuestasCaja = {IDNO};
}

TEST(ReservaCanarias, RowsEmptiedForAnAmountInvestedBeyondItsAllowanceCloseTheirKeys)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Reserva 1997");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Reserva 1997")));

    ASSERT_TRUE(enDialogo(programa, "IDD_RESINVCAN", [](CDialogoDeclarado& d) {
        llenaFila(d, 0, "1000", "1001", "A");
        ASSERT_TRUE(abierta(d, kClave[0]));

        const std::vector<std::string> claves = RespondeMensajes([&d] { d.OnOK(); });

        EXPECT_EQ(claves, std::vector<std::string>{"100R194"});
        EXPECT_TRUE(d.isVisible()) << "the dialog stays for the rows to be entered again";
        for (int r = 0; r < 2; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(texto(d, kTitular[r]), "");
            EXPECT_EQ(texto(d, kClave[r]), "");
            EXPECT_FALSE(abierta(d, kDotacion[r]));
            EXPECT_FALSE(abierta(d, kClave[r])) << "no key can be given to a row without holder";
        }
    }));
    programa.servicios.respuestasCaja = {IDNO};
}
