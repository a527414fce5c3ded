#include "entornopradel.h"

#include <portfolio/ui/ccarteravw.h>
#include <portfolio/ui/cdlgresultados.h>
#include <portfolio/ui/cdocumentocartera.h>
#include <portfolio/ui/cleftview.h>
#include <portfolio/ui/cmainframe.h>
#include <portfolio/ui/comandospradel.h>
#include <portfolio/ui/cvsflexgrid.h>

#include <portfolio/cesquema.h>
#include <portfolio/crecordset.h>
#include <portfolio/ficherosresultado.h>

#include <platform/base/cp1252.h>
#include <platform/db/basedatos.h>
#include <platform/ui/constantes.h>
#include <platform/ui/ctreectrl.h>
#include <platform/ui/texto.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace pradel;

namespace {

// The operations grid of pradel started through its installation function, with holder ANA.
class Operaciones : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(p.inicia());
        p.marco()->activateWindow();
        QApplication::setActiveWindow(p.marco());
        p.ejecuta(ID_NUEVO_TITULAR);
        EscribeEtiqueta(p.arbol(), "ANA");
        ASSERT_EQ(p.documento()->doc().DameTitularActual(), "ANA");
    }

    CCarteraVw& vista() { return *p.marco()->vistaOperaciones(); }
    CVSFlexGrid& grid() { return *vista().grid(); }
    int filaDatos(int i) { return grid().GetFixedRows() + i; }
    int ultima() { return grid().GetRows() - 1; }

    // The widget with the focus; once a message closes, the main window is active again.
    QWidget* foco()
    {
        if (!QApplication::activeWindow())
            QApplication::setActiveWindow(p.marco());
        return QApplication::focusWidget();
    }
    // Keys as the user types them, each to the widget that has the focus.
    void teclea(const QString& texto)
    {
        for (QChar c : texto) {
            QWidget* w = foco();
            ASSERT_NE(w, nullptr);
            QTest::keyClicks(w, QString(c));
            QCoreApplication::processEvents();
        }
    }
    void pulsa(Qt::Key tecla)
    {
        QWidget* w = foco();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, tecla);
        QCoreApplication::processEvents();
    }
    // The user clicks a cell (the move may be refused).
    bool celda(int fila, int columna)
    {
        foco();
        grid().setFocus();
        QCoreApplication::processEvents();
        return grid().MueveA(fila, columna);
    }
    // Types a cell's text into the current cell and leaves it with Tab.
    void escribe(const char* t)
    {
        teclea(QString::fromLatin1(t));
        pulsa(Qt::Key_Tab);
    }
    // Types one operation into the blank last row; Tab from the amount goes on to the next row,
    // which stores it.
    void operacion(const char* descripcion, const char* codigo, const char* fecha, const char* titulos,
                   const char* importe)
    {
        ASSERT_TRUE(celda(ultima(), CCarteraVw::DESCRIPCION));
        for (const char* t : {descripcion, codigo, fecha, titulos, importe})
            escribe(t);
    }
    std::string texto(int fila, int columna) { return cp1252::aUtf8(grid().GetCellText(fila, columna)); }
    std::string mostrado(int fila, int columna) { return deQt(grid().TextoMostrado(fila, columna)); }
    int colorTexto(int fila, int columna)
    {
        return grid().GetCellSetting(CVSFlexGrid::COLOR_TEXTO, fila, columna).toInt();
    }
    // Whether an edit opens on the cell.
    bool editable(int fila, int columna)
    {
        if (!celda(fila, columna))
            return false;
        const bool abre = grid().EditaCeldaActual();
        grid().TerminaEdicion(false);
        return abre;
    }
    int operacionesGuardadas()
    {
        db::Sentencia s(*p.documento()->doc().BaseCarteras(), "SELECT COUNT(*) FROM \"Operaciones\"");
        return s.paso() ? static_cast<int>(s.entero(0)) : -1;
    }

    EntornoPradel entorno;
    Programa p;
};

TEST_F(Operaciones, ThePurchasesAndTheSaleOfTheWorkedExampleGiveTheTwoGainsInTheResults)
{
    CapturaMensajes mensajes;

    operacion("telefonica", "AD", "10011999", "60", "6000");
    operacion("telefonica", "AD", "1/3/2000", "70", "7700");
    operacion("telefonica", "TR", "15062000", "100", "12000");

    EXPECT_TRUE(mensajes.claves.empty());
    ASSERT_EQ(grid().GetRows(), filaDatos(4));
    EXPECT_EQ(texto(filaDatos(0), CCarteraVw::DESCRIPCION), "TELEFONICA");
    EXPECT_EQ(texto(filaDatos(1), CCarteraVw::FECHA), "01/03/2000");
    // What is left of each purchase after the sale.
    EXPECT_EQ(texto(filaDatos(0), CCarteraVw::SITUACION_TITULOS), "");
    EXPECT_EQ(mostrado(filaDatos(1), CCarteraVw::SITUACION_TITULOS), "30");
    EXPECT_EQ(mostrado(filaDatos(1), CCarteraVw::SITUACION_VALOR), "3.300");
    EXPECT_EQ(mostrado(filaDatos(2), CCarteraVw::IMPORTE), "12.000");
    ASSERT_TRUE(p.activo(ID_RESULTADOS));

    std::vector<std::vector<std::string>> vistas;
    AlAbrirModal([&](QWidget* w) {
        auto* d = dynamic_cast<CDlgResultados*>(w);
        ASSERT_NE(d, nullptr);
        for (int periodo = 0; periodo < d->periodo()->count(); ++periodo) {
            d->periodo()->setCurrentIndex(periodo);
            CVSFlexGrid& g = *d->grid();
            for (int f = g.GetFixedRows(); f < g.GetRows(); ++f) {
                std::vector<std::string> fila{d->textoPeriodo()};
                for (int c = 0; c < g.GetCols(); ++c)
                    fila.push_back(deQt(g.TextoMostrado(f, c)));
                vistas.push_back(fila);
            }
        }
        d->EndDialog(IDOK);
    });
    p.ejecuta(ID_RESULTADOS);

    const std::vector<std::vector<std::string>> esperadas = {
        {"Hasta un a\xC3\xB1o", "TELEFONICA", "40", "01/03/2000", "15/06/2000", "4.800", "4.400"},
        {"Superior a un a\xC3\xB1o", "TELEFONICA", "60", "10/01/1999", "15/06/2000", "7.200", "6.000"},
    };
    EXPECT_EQ(vistas, esperadas);
}

TEST_F(Operaciones, AdTypedAsTheCodeEmptiesTheAmountAndTheCurrentSituationOnlyWhenTyped)
{
    CapturaMensajes mensajes;
    operacion("telefonica", "AD", "10011999", "100", "1000");
    ASSERT_EQ(mostrado(filaDatos(0), CCarteraVw::SITUACION_VALOR), "1.000");

    ASSERT_TRUE(celda(filaDatos(0), CCarteraVw::OPERACION));
    grid().EditaCeldaActual();
    grid().SetEditText("");
    escribe("AL");

    EXPECT_EQ(texto(filaDatos(0), CCarteraVw::IMPORTE), "");
    EXPECT_EQ(texto(filaDatos(0), CCarteraVw::SITUACION_TITULOS), "");
    EXPECT_EQ(texto(filaDatos(0), CCarteraVw::SITUACION_VALOR), "");
    EXPECT_EQ(texto(filaDatos(0), CCarteraVw::TITULOS), "100");
    // Leaving the row stores it; free titles with no purchase before them are inconsistent.
    ASSERT_TRUE(celda(ultima(), CCarteraVw::DESCRIPCION));
    EXPECT_EQ(mensajes.claves, std::vector<std::string>{"PL00003"});
    EXPECT_FALSE(editable(filaDatos(0), CCarteraVw::IMPORTE));
    EXPECT_TRUE(editable(filaDatos(0), CCarteraVw::TITULOS));
    EXPECT_EQ(texto(filaDatos(0), CCarteraVw::TITULOS), "100");
}

TEST_F(Operaciones, TheStoredCodeOfTheRowEnteredDecidesWhichOfTitlesAndAmountTakeEdits)
{
    CapturaMensajes mensajes;
    operacion("telefonica", "AD", "10011999", "100", "1000");
    operacion("telefonica", "AL", "10021999", "10", "");
    operacion("telefonica", "DA", "10031999", "", "50");

    struct Caso {
        int fila;
        bool titulos, importe;
    };
    for (const Caso& c : {Caso{1, true, false}, Caso{2, false, true}, Caso{0, true, true}, Caso{1, true, false}}) {
        EXPECT_EQ(editable(filaDatos(c.fila), CCarteraVw::TITULOS), c.titulos) << c.fila;
        EXPECT_EQ(editable(filaDatos(c.fila), CCarteraVw::IMPORTE), c.importe) << c.fila;
    }
    EXPECT_TRUE(mensajes.claves.empty());
}

TEST_F(Operaciones, AHoldingAmountBefore1992IsRefusedWhicheverOfCodeAndDateIsTyped)
{
    CapturaMensajes mensajes;
    operacion("telefonica", "AD", "31121991", "100", "1000");
    operacion("telefonica", "DA", "01011992", "", "50");
    ASSERT_TRUE(mensajes.claves.empty());
    ASSERT_EQ(texto(filaDatos(1), CCarteraVw::FECHA), "01/01/1992");

    struct Caso {
        int fila;
        int columna;
        const char* texto;
        bool refusa;
    };
    const Caso casos[] = {
        {filaDatos(1), CCarteraVw::FECHA, "31121991", true},   // a DA dated earlier
        {filaDatos(1), CCarteraVw::FECHA, "01011992", false},  // the first day accepted
        {filaDatos(0), CCarteraVw::OPERACION, "DA", true},     // the code typed on a row dated 1991
        {filaDatos(0), CCarteraVw::OPERACION, "TR", false},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(celda(c.fila, c.columna));
        ASSERT_TRUE(grid().EditaCeldaActual());
        grid().SetEditText("");
        mensajes.claves.clear();
        escribe(c.texto);
        EXPECT_EQ(mensajes.claves, c.refusa ? std::vector<std::string>{"PL00006"} : std::vector<std::string>{})
            << c.texto;
        // Refused: the user stays in the cell with the edit open.
        EXPECT_EQ(grid().EstaEditando(), c.refusa) << c.texto;
        EXPECT_EQ(grid().GetCol(), c.refusa ? c.columna : c.columna + 1) << c.texto;
        grid().TerminaEdicion(false);
    }
}

TEST_F(Operaciones, ADateTypedIntoTheMaskGetsTwoDigitDayAndMonthAndAFourDigitYear)
{
    struct Caso {
        const char* tecleado;
        const char* guardado;
    };
    for (const Caso& c : {Caso{"5/3/98", "05/03/1998"}, Caso{"1/12/5", "01/12/1995"}, Caso{"28022000", "28/02/2000"}}) {
        operacion("bbva", "AD", c.tecleado, "1", "10");
        EXPECT_EQ(texto(ultima() - 1, CCarteraVw::FECHA), c.guardado) << c.tecleado;
    }
    // Arriving on the blank last row puts the user in its first column.
    ASSERT_TRUE(celda(filaDatos(0), CCarteraVw::FECHA));
    ASSERT_TRUE(celda(ultima(), CCarteraVw::FECHA));
    EXPECT_EQ(grid().GetCol(), CCarteraVw::DESCRIPCION);
}

TEST_F(Operaciones, OperationsTheGainsRunFindsInconsistentTurnRedAndLoseItWhenMended)
{
    CapturaMensajes mensajes;
    operacion("telefonica", "AD", "10011999", "30", "3000");
    operacion("telefonica", "TR", "15062000", "20", "2400");
    ASSERT_TRUE(mensajes.claves.empty());
    ASSERT_NE(colorTexto(filaDatos(1), 0), CCarteraVw::COLOR_INCORRECTA);

    // Fewer titles bought than sold: the sale, not the edited row, turns red.
    ASSERT_TRUE(celda(filaDatos(0), CCarteraVw::TITULOS));
    grid().EditaCeldaActual();
    grid().SetEditText("");
    escribe("10");
    ASSERT_TRUE(celda(ultima(), CCarteraVw::DESCRIPCION));

    EXPECT_EQ(mensajes.claves, std::vector<std::string>{"PL00003"});
    EXPECT_EQ(colorTexto(filaDatos(1), CCarteraVw::DESCRIPCION), CCarteraVw::COLOR_INCORRECTA);
    EXPECT_EQ(colorTexto(filaDatos(1), CCarteraVw::IMPORTE), CCarteraVw::COLOR_INCORRECTA);
    EXPECT_NE(colorTexto(filaDatos(0), CCarteraVw::DESCRIPCION), CCarteraVw::COLOR_INCORRECTA);

    ASSERT_TRUE(celda(filaDatos(0), CCarteraVw::TITULOS));
    grid().EditaCeldaActual();
    grid().SetEditText("");
    escribe("20");
    ASSERT_TRUE(celda(ultima(), CCarteraVw::DESCRIPCION));
    EXPECT_NE(colorTexto(filaDatos(1), CCarteraVw::DESCRIPCION), CCarteraVw::COLOR_INCORRECTA);
}

TEST_F(Operaciones, LeavingAnIncompleteRowAsksWhetherToDropItsChanges)
{
    {
        CapturaMensajes mensajes;
        operacion("telefonica", "AD", "10011999", "30", "3000");
    }
    ASSERT_TRUE(celda(ultima(), CCarteraVw::DESCRIPCION));
    escribe("repsol");
    const int nueva = ultima();

    // Corregir: the user stays on the row with what was typed.
    {
        CapturaMensajes corrige(5);
        EXPECT_FALSE(celda(filaDatos(0), CCarteraVw::DESCRIPCION));
        EXPECT_EQ(corrige.claves, std::vector<std::string>{"PL00009"});
    }
    EXPECT_EQ(grid().GetRow(), nueva);
    EXPECT_EQ(texto(nueva, CCarteraVw::DESCRIPCION), "REPSOL");
    EXPECT_TRUE(p.documento()->doc().EstaEditando(2));

    // Continuar: the changes go and the move is made.
    {
        CapturaMensajes continua(3);
        EXPECT_TRUE(celda(filaDatos(0), CCarteraVw::FECHA));
        EXPECT_EQ(continua.claves, std::vector<std::string>{"PL00009"});
    }
    EXPECT_EQ(grid().GetRow(), filaDatos(0));
    EXPECT_EQ(texto(nueva, CCarteraVw::DESCRIPCION), "");
    EXPECT_FALSE(p.documento()->doc().EstaEditando(2));
    EXPECT_EQ(operacionesGuardadas(), 1);
}

TEST_F(Operaciones, DeletingAsksWithTheOperationNumberAndIsOffOnTheBlankRowAndWhileARowIsChanged)
{
    CapturaMensajes mensajes;
    operacion("telefonica", "AD", "10011999", "30", "3000");
    operacion("telefonica", "TR", "15062000", "30", "3600");
    ASSERT_EQ(grid().GetRow(), ultima());
    EXPECT_FALSE(p.activo(ID_BORRAR_OPERACION));

    ASSERT_TRUE(celda(filaDatos(1), CCarteraVw::DESCRIPCION));
    EXPECT_TRUE(p.activo(ID_BORRAR_OPERACION));
    ASSERT_TRUE(grid().EditaCeldaActual());
    grid().SetEditText("IBERDROLA");
    ASSERT_TRUE(grid().TerminaEdicion(true));
    EXPECT_FALSE(p.activo(ID_BORRAR_OPERACION));  // the row has unstored changes
    // Storing it leaves a sale with no purchase of its security before it.
    ASSERT_TRUE(celda(filaDatos(0), CCarteraVw::DESCRIPCION));
    EXPECT_EQ(mensajes.claves, std::vector<std::string>{"PL00001"});
    foco();

    entorno.servicios->respuestasCaja = {IDNO};
    ASSERT_TRUE(p.activo(ID_BORRAR_OPERACION));
    p.ejecuta(ID_BORRAR_OPERACION);
    ASSERT_EQ(entorno.servicios->cajas.size(), 1u);
    EXPECT_EQ(entorno.servicios->cajas[0].texto,
              "Se dispone a borrar la operaci\xC3\xB3n 1.\n \xC2\xBF"
              "Desea continuar?");
    EXPECT_EQ(operacionesGuardadas(), 2);

    entorno.servicios->respuestasCaja = {IDYES};
    p.ejecuta(ID_BORRAR_OPERACION);
    EXPECT_EQ(operacionesGuardadas(), 1);
    ASSERT_EQ(grid().GetRows(), filaDatos(2));
    EXPECT_EQ(texto(filaDatos(0), CCarteraVw::DESCRIPCION), "IBERDROLA");
    EXPECT_EQ(grid().GetRow(), filaDatos(0));
    // The deletion runs the gains again: the sale is still without a purchase.
    EXPECT_EQ(mensajes.claves, (std::vector<std::string>{"PL00001", "PL00001"}));
    EXPECT_EQ(colorTexto(filaDatos(0), CCarteraVw::DESCRIPCION), CCarteraVw::COLOR_INCORRECTA);
}

TEST_F(Operaciones, GoToOperationFindsAStoredRowAndNeverTheBlankOne)
{
    CapturaMensajes mensajes;
    operacion("telefonica", "AD", "10011999", "30", "3000");
    operacion("repsol", "AD", "01032000", "10", "500");
    ASSERT_TRUE(celda(ultima(), CCarteraVw::DESCRIPCION));

    p.documento()->doc().IrAOperacion({"REPSOL", "01/03/2000"});
    EXPECT_EQ(grid().GetRow(), filaDatos(1));
    EXPECT_TRUE(mensajes.claves.empty());

    p.documento()->doc().IrAOperacion({"", ""});
    EXPECT_EQ(mensajes.claves, std::vector<std::string>{"PL00007"});
    EXPECT_EQ(grid().GetRow(), filaDatos(1));
}

TEST_F(Operaciones, ARowTheDatabaseRefusesAsDuplicateShowsThePortfolioMessageAndGoesBack)
{
    CapturaMensajes mensajes;
    operacion("telefonica", "AD", "10011999", "30", "3000");
    p.documento()->doc().BaseCarteras()->ejecuta(
        "CREATE UNIQUE INDEX unica ON \"Operaciones\" (\"IdTitular\", \"Descripcion\", \"Fecha\", \"Operacion\")");

    operacion("telefonica", "AD", "10011999", "10", "900");

    EXPECT_EQ(mensajes.claves, std::vector<std::string>{"PL00008"});
    EXPECT_TRUE(entorno.servicios->cajas.empty());
    EXPECT_EQ(operacionesGuardadas(), 1);
    EXPECT_EQ(grid().GetRows(), filaDatos(2));
    EXPECT_FALSE(p.documento()->doc().EstaEditando(2));
}

TEST_F(Operaciones, WithEurosAmountsShowTwoDecimalsYetTakeDigitsOnly)
{
    p.termina();
    entorno.escribePerfil("[Settings]\nMoneda=E\n");
    Programa euros;
    ASSERT_TRUE(euros.inicia());
    euros.marco()->activateWindow();
    QApplication::setActiveWindow(euros.marco());
    euros.ejecuta(ID_NUEVO_TITULAR);
    EscribeEtiqueta(euros.arbol(), "BEA");
    CVSFlexGrid& g = *euros.marco()->vistaOperaciones()->grid();
    g.setFocus();
    ASSERT_TRUE(g.MueveA(g.GetRows() - 1, CCarteraVw::DESCRIPCION));

    for (const char* t : {"telefonica", "AD", "10011999", "10", "12,5"}) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(t));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    EXPECT_EQ(deQt(g.TextoMostrado(g.GetFixedRows(), CCarteraVw::IMPORTE)), "125,00");
    EXPECT_EQ(deQt(g.TextoMostrado(g.GetFixedRows(), CCarteraVw::SITUACION_VALOR)), "125,00");
}

TEST_F(Operaciones, TabGoesOnFromACellTheCodeSwitchesOff)
{
    ASSERT_TRUE(celda(ultima(), CCarteraVw::DESCRIPCION));
    for (const char* t : {"repsol", "DA", "01011992"})
        escribe(t);
    ASSERT_EQ(grid().GetCol(), CCarteraVw::TITULOS);

    teclea(QStringLiteral("5"));
    pulsa(Qt::Key_Tab);

    EXPECT_EQ(grid().GetCol(), CCarteraVw::IMPORTE);
    EXPECT_EQ(texto(grid().GetRow(), CCarteraVw::TITULOS), "");
}

}  // namespace
