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
#include <platform/ui/cstatusbar.h>
#include <platform/ui/ctoolbar.h>
#include <platform/ui/ctreectrl.h>
#include <platform/ui/texto.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <tuple>

using namespace pradel;

namespace {

// The operations grid of pradel started through its installation function, driven by keys.
class Rejilla : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(p.inicia());
        p.marco()->activateWindow();
        QApplication::setActiveWindow(p.marco());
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
    // Types one operation into the blank last row, its amount left in the amount cell's edit.
    void operacionSinConfirmar(const char* descripcion, const char* codigo, const char* fecha, const char* titulos,
                               const char* importe)
    {
        ASSERT_TRUE(celda(ultima(), CCarteraVw::DESCRIPCION));
        for (const char* t : {descripcion, codigo, fecha, titulos})
            escribe(t);
        teclea(QString::fromLatin1(importe));
    }
    // Types one operation into the blank last row; Tab from the amount goes on to the next row,
    // which stores it.
    void operacion(const char* descripcion, const char* codigo, const char* fecha, const char* titulos,
                   const char* importe)
    {
        ASSERT_NO_FATAL_FAILURE(operacionSinConfirmar(descripcion, codigo, fecha, titulos, importe));
        pulsa(Qt::Key_Tab);
    }
    // The user clicks at the middle of a tree item or of a grid cell.
    void clicEn(QTreeWidgetItem* item)
    {
        QTest::mouseClick(p.arbol().viewport(), Qt::LeftButton, {}, p.arbol().visualItemRect(item).center());
        QCoreApplication::processEvents();
    }
    void clicEnCelda(int fila, int columna)
    {
        const QModelIndex i = grid().model()->index(fila - grid().GetFixedRows(), columna - grid().GetFixedCols());
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, grid().visualRect(i).center());
        QCoreApplication::processEvents();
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
    // The holders database as the file has it (also once the program has closed).
    std::unique_ptr<db::Conexion> carteras() { return CEsquema::Abre(entorno.carpetaDatos() + "CARTERAS.MDB", false); }
    int operacionesGuardadas()
    {
        auto bd = carteras();
        db::Sentencia s(*bd, "SELECT COUNT(*) FROM \"Operaciones\"");
        return s.paso() ? static_cast<int>(s.entero(0)) : -1;
    }
    // The description stored for the operation of each row, in the order they were added.
    std::vector<std::string> descripcionesGuardadas()
    {
        std::vector<std::string> r;
        auto bd = carteras();
        db::Sentencia s(*bd, "SELECT \"Descripcion\" FROM \"Operaciones\" ORDER BY \"LOCALIZADOR\"");
        while (s.paso())
            r.push_back(s.texto(0));
        return r;
    }
    // The code stored for the operation of each row, in the order they were added.
    std::vector<std::string> codigosGuardados()
    {
        std::vector<std::string> r;
        auto bd = carteras();
        db::Sentencia s(*bd, "SELECT \"Operacion\" FROM \"Operaciones\" ORDER BY \"LOCALIZADOR\"");
        while (s.paso())
            r.push_back(s.texto(0));
        return r;
    }

    EntornoPradel entorno;
    Programa p;
};

// With holder ANA, created and named as the user does.
class Operaciones : public Rejilla {
protected:
    void SetUp() override
    {
        Rejilla::SetUp();
        p.ejecuta(ID_NUEVO_TITULAR);
        EscribeEtiqueta(p.arbol(), "ANA");
        ASSERT_EQ(p.documento()->doc().DameTitularActual(), "ANA");
    }
};

// With holder ANA holding the worked example of the golden cases as an older file stored it
// (codes in lower case), selected in the tree: two purchases and a sale in 2000.
class CasoDorado : public Rejilla {
protected:
    void SetUp() override
    {
        Rejilla::SetUp();
        p.titularDeCaso("ANA", "ejemplo_venta_2000");
        ASSERT_TRUE(p.arbol().SelectItem(p.titular("ANA")));
        ASSERT_EQ(grid().GetRows(), filaDatos(4));
    }
    // Results of the last gains run, one line per record.
    std::vector<std::string> resultados()
    {
        std::vector<std::string> r;
        for (int lista : {0, 1})
            for (const RegistroResultado& x : LoadResultFile(RutaResultados(entorno.carpetaDatos(), lista)))
                r.push_back(x.descripcion + " " + std::to_string(int(x.titulos)) + " " +
                            std::to_string(int(x.valorTransmision)) + " " + std::to_string(int(x.valorAdquisicion)) +
                            " " + x.fechaTransmision + " " + x.fechaAdquisicion);
        return r;
    }
    // The blank last row's code cell, with a security typed before it.
    void enCodigoDeFilaNueva()
    {
        ASSERT_TRUE(celda(ultima(), CCarteraVw::DESCRIPCION));
        escribe("repsol");
        ASSERT_EQ(grid().GetCol(), CCarteraVw::OPERACION);
        ASSERT_FALSE(grid().EstaEditando());
    }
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
    // Mended, the sale is black at once, though the user never entered or left its row.
    EXPECT_EQ(grid().GetRow(), ultima());
    EXPECT_EQ(colorTexto(filaDatos(1), CCarteraVw::DESCRIPCION), 0);
    EXPECT_EQ(colorTexto(filaDatos(1), CCarteraVw::IMPORTE), 0);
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

    // Continuar: the changes go and the user stays on the row, as stored.
    {
        CapturaMensajes continua(3);
        EXPECT_FALSE(celda(filaDatos(0), CCarteraVw::FECHA));
        EXPECT_EQ(continua.claves, std::vector<std::string>{"PL00009"});
    }
    EXPECT_EQ(grid().GetRow(), nueva);
    EXPECT_EQ(texto(nueva, CCarteraVw::DESCRIPCION), "");
    EXPECT_FALSE(p.documento()->doc().EstaEditando(2));
    EXPECT_EQ(operacionesGuardadas(), 1);

    // The row has nothing left to drop: the next move is made without a word.
    {
        CapturaMensajes ninguno;
        EXPECT_TRUE(celda(filaDatos(0), CCarteraVw::FECHA));
        EXPECT_TRUE(ninguno.claves.empty());
    }
    EXPECT_EQ(grid().GetRow(), filaDatos(0));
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

TEST_F(CasoDorado, FromTheKeyboardAltAOffersBorrarOperacionOnAStoredRowAndItsLetterDeletesIt)
{
    ASSERT_TRUE(celda(filaDatos(1), CCarteraVw::DESCRIPCION));
    QMenu* archivo = p.marco()->menuBar()->actions().at(0)->menu();
    QAction* borrar = nullptr;
    for (QAction* a : archivo->actions())
        if (a->data().toInt() == ID_BORRAR_OPERACION)
            borrar = a;
    ASSERT_NE(borrar, nullptr);
    entorno.servicios->respuestasCaja = {IDYES};
    // What the gains run says of the operations left.
    CapturaMensajes mensajes;

    QTest::keyClick(foco(), Qt::Key_A, Qt::AltModifier);
    QCoreApplication::processEvents();
    ASSERT_TRUE(archivo->isVisible()) << "Alt+A opens Archivo";
    EXPECT_TRUE(borrar->isEnabled());
    QTest::keyClick(archivo, Qt::Key_O);
    QCoreApplication::processEvents();

    ASSERT_EQ(entorno.servicios->cajas.size(), 1u);
    EXPECT_EQ(entorno.servicios->cajas[0].texto,
              "Se dispone a borrar la operaci\xC3\xB3n 2.\n \xC2\xBF"
              "Desea continuar?");
    EXPECT_EQ(grid().GetRows(), filaDatos(3));
    EXPECT_EQ(foco(), &grid());
    // On the blank row the same keys find it greyed and delete nothing.
    ASSERT_TRUE(celda(ultima(), CCarteraVw::DESCRIPCION));
    QTest::keyClick(foco(), Qt::Key_A, Qt::AltModifier);
    QCoreApplication::processEvents();
    ASSERT_TRUE(archivo->isVisible());
    EXPECT_FALSE(borrar->isEnabled());
    archivo->close();
}

TEST_F(CasoDorado, ChoosingTheRootPutsTheIdlePromptBackInPlaceOfTheColumnsDescription)
{
    ASSERT_TRUE(celda(filaDatos(0), CCarteraVw::FECHA));
    const std::string columna = p.marco()->barraEstado()->GetPaneText(0);
    ASSERT_NE(columna, "Preparado");
    ASSERT_NE(columna, "");

    clicEn(p.arbol().GetRootItem());

    EXPECT_EQ(p.marco()->barraEstado()->GetPaneText(0), "Preparado");
}

TEST_F(Operaciones, GoToOperationFindsAStoredRowOrTheBlankOne)
{
    CapturaMensajes mensajes;
    operacion("telefonica", "AD", "10011999", "30", "3000");
    operacion("repsol", "AD", "01032000", "10", "500");
    ASSERT_TRUE(celda(ultima(), CCarteraVw::DESCRIPCION));

    p.documento()->doc().IrAOperacion({"REPSOL", "01/03/2000"});
    EXPECT_EQ(grid().GetRow(), filaDatos(1));
    EXPECT_TRUE(mensajes.claves.empty());

    p.documento()->doc().IrAOperacion({"IBERDROLA", "01/03/2000"});
    EXPECT_EQ(mensajes.claves, std::vector<std::string>{"PL00007"});
    EXPECT_EQ(grid().GetRow(), filaDatos(1));

    // An empty description and date are those of the blank last row.
    p.documento()->doc().IrAOperacion({"", ""});
    EXPECT_EQ(mensajes.claves, std::vector<std::string>{"PL00007"});
    EXPECT_EQ(grid().GetRow(), ultima());
}

TEST_F(Operaciones, ARowTheDatabaseRefusesAsDuplicateSaysRetenedorYaExistenteAndGoesBack)
{
    CapturaMensajes mensajes;
    operacion("telefonica", "AD", "10011999", "30", "3000");
    p.documento()->doc().BaseCarteras()->ejecuta(
        "CREATE UNIQUE INDEX unica ON \"Operaciones\" (\"IdTitular\", \"Descripcion\", \"Fecha\", \"Operacion\")");

    operacion("telefonica", "AD", "10011999", "10", "900");

    EXPECT_TRUE(mensajes.claves.empty());
    ASSERT_EQ(entorno.servicios->cajas.size(), 1u);
    EXPECT_EQ(entorno.servicios->cajas[0].texto, "Retenedor ya existente");
    EXPECT_EQ(entorno.servicios->cajas[0].tipo & 0xFu, unsigned(MB_OK));
    EXPECT_EQ(operacionesGuardadas(), 1);
    EXPECT_EQ(grid().GetRows(), filaDatos(2));
    EXPECT_FALSE(p.documento()->doc().EstaEditando(2));
}

// Another program holds a write lock on CARTERAS.MDB while a row is typed: leaving the row says, in
// each language, that the operation was not done, and the row stays in the grid as typed, so leaving
// it again stores it.
TEST_F(Operaciones, ARowTypedWhileTheDatabaseIsBusyStaysInTheGridAndTheNextTryStoresIt)
{
    db::Conexion& bd = *p.documento()->doc().BaseCarteras();
    bd.ponEspera(0);
    auto otro = db::Conexion::abreSql(bd.ruta(), false);
    const struct {
        char idioma;
        const char* descripcion;
    } casos[] = {{'e', "DELTA SA"}, {'c', "EPSILON SA"}, {'g', "GAMMA SA"}, {'v', "OMEGA SA"}};
    std::vector<std::string> guardadas;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        p.app.CambiaIdioma(c.idioma);
        entorno.servicios->cajas.clear();
        const int fila = ultima();
        otro->ejecuta("BEGIN IMMEDIATE");

        operacion(c.descripcion, "AD", "01012000", "10", "1000");

        ASSERT_EQ(entorno.servicios->cajas.size(), 1u);
        EXPECT_NE(entorno.servicios->cajas[0].texto.find(bd.ruta()), std::string::npos)
            << entorno.servicios->cajas[0].texto;
        EXPECT_EQ(descripcionesGuardadas(), guardadas);
        EXPECT_EQ(grid().GetRow(), fila) << "the user stays on the row";
        EXPECT_EQ(texto(fila, CCarteraVw::DESCRIPCION) + " " + texto(fila, CCarteraVw::OPERACION) + " " +
                      texto(fila, CCarteraVw::TITULOS) + " " + texto(fila, CCarteraVw::IMPORTE),
                  std::string(c.descripcion) + " AD 10 1000");
        EXPECT_TRUE(p.documento()->doc().EstaEditando(2));

        otro->ejecuta("ROLLBACK");
        pulsa(Qt::Key_Tab);

        guardadas.push_back(c.descripcion);
        EXPECT_EQ(entorno.servicios->cajas.size(), 1u);
        EXPECT_EQ(descripcionesGuardadas(), guardadas);
        EXPECT_EQ(grid().GetRows(), fila + 2);
        EXPECT_EQ(grid().GetRow(), fila + 1);
        EXPECT_FALSE(p.documento()->doc().EstaEditando(2));
    }
}

// Leaving the row by another holder, by renaming the holder or by Archivo > Salir: while the file is
// busy, the row stays as typed and so does the user; once free, the same step stores it.
TEST_F(Operaciones, LeavingTheHolderOrTheProgramWhileTheDatabaseIsBusyKeepsTheRowTyped)
{
    p.ejecuta(ID_NUEVO_TITULAR);
    EscribeEtiqueta(p.arbol(), "BEA");
    db::Conexion& bd = *p.documento()->doc().BaseCarteras();
    bd.ponEspera(0);
    auto otro = db::Conexion::abreSql(bd.ruta(), false);
    enum Camino { OTRO_TITULAR, RENOMBRA, SALIR };
    const struct {
        Camino camino;
        const char* descripcion;
        const char* titularDespues;
    } casos[] = {{OTRO_TITULAR, "DELTA SA", "BEA"}, {RENOMBRA, "EPSILON SA", "ANABEL"}, {SALIR, "GAMMA SA", ""}};
    std::vector<std::string> guardadas;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descripcion);
        const char* titular = c.camino == SALIR ? "ANABEL" : "ANA";
        clicEn(p.titular(titular));
        ASSERT_EQ(p.documento()->doc().DameTitularActual(), titular);
        const int fila = ultima();
        operacionSinConfirmar(c.descripcion, "AD", "01012000", "10", "1000");
        auto paso = [&] {
            switch (c.camino) {
                case OTRO_TITULAR:
                    clicEn(p.titular("BEA"));
                    break;
                case RENOMBRA:
                    ASSERT_TRUE(p.arbol().EditLabel(p.titular(titular)));
                    EscribeEtiqueta(p.arbol(), c.titularDespues);
                    break;
                case SALIR:
                    p.ejecuta(ID_APP_EXIT);
                    break;
            }
        };
        entorno.servicios->cajas.clear();
        otro->ejecuta("BEGIN IMMEDIATE");

        paso();

        ASSERT_EQ(entorno.servicios->cajas.size(), 1u) << "the user is told";
        EXPECT_NE(entorno.servicios->cajas[0].texto.find(bd.ruta()), std::string::npos);
        EXPECT_TRUE(p.marco()->isVisible());
        EXPECT_EQ(p.documento()->doc().DameTitularActual(), titular);
        EXPECT_NE(p.titular(titular), nullptr);
        EXPECT_EQ(grid().GetRow(), fila);
        EXPECT_EQ(texto(fila, CCarteraVw::DESCRIPCION) + " " + texto(fila, CCarteraVw::OPERACION) + " " +
                      texto(fila, CCarteraVw::TITULOS) + " " + texto(fila, CCarteraVw::IMPORTE),
                  std::string(c.descripcion) + " AD 10 1000");
        EXPECT_TRUE(p.documento()->doc().EstaEditando(2));
        EXPECT_EQ(descripcionesGuardadas(), guardadas);

        otro->ejecuta("ROLLBACK");
        paso();

        guardadas.push_back(c.descripcion);
        EXPECT_EQ(entorno.servicios->cajas.size(), 1u);
        EXPECT_EQ(descripcionesGuardadas(), guardadas);
        if (c.camino == SALIR)
            EXPECT_FALSE(p.marco()->isVisible());
        else
            EXPECT_EQ(p.documento()->doc().DameTitularActual(), c.titularDespues);
    }
}

// Who keeps holder BEA from this copy: a second copy of the program that has it open, or another
// program holding the whole holders file.
enum class Otro { COPIA, PROGRAMA };

struct CasoMenu {
    const char* nombre;
    Otro otro;
    int comando;
    bool fila;                        // a row of ANA's is being typed
    std::vector<std::string> claves;  // the keyed messages shown
    bool enUso;                       // the database's busy message is shown, once
    bool filaGuardada;                // the row is stored on the way (else it is still being typed)
};

void PrintTo(const CasoMenu& c, std::ostream* os) { *os << c.nombre; }

const CasoMenu kCasosMenu[] = {
    {"CopiaBorra", Otro::COPIA, ID_BORRAR_TITULAR_MENU, true, {"PL00004"}, false, false},
    {"CopiaSelecciona", Otro::COPIA, ID_SELECCIONAR, true, {"PL00004"}, false, true},
    {"CopiaRenombra", Otro::COPIA, ID_CAMBIAR_NOMBRE, true, {"PL00004"}, false, true},
    {"ProgramaBorra", Otro::PROGRAMA, ID_BORRAR_TITULAR_MENU, true, {}, true, false},
    {"ProgramaSelecciona", Otro::PROGRAMA, ID_SELECCIONAR, true, {}, true, false},
    {"ProgramaRenombra", Otro::PROGRAMA, ID_CAMBIAR_NOMBRE, true, {}, true, false},
    {"ProgramaSeleccionaSinFila", Otro::PROGRAMA, ID_SELECCIONAR, false, {}, true, false},
    {"ProgramaRenombraSinFila", Otro::PROGRAMA, ID_CAMBIAR_NOMBRE, false, {}, true, false},
};

// ANA is this copy's holder and BEA another; a command of BEA's menu, opened with a right click on
// its label and chosen with Enter (false) or a click (true), while BEA is kept from this copy.
class MenuDeTitular : public Operaciones, public ::testing::WithParamInterface<std::tuple<CasoMenu, bool>> {
protected:
    void SetUp() override
    {
        Operaciones::SetUp();
        p.titularDeOtroEquipo("BEA");
        p.documento()->doc().ActualizaTitulares();
        p.arbol().expandItem(p.arbol().GetRootItem());
        p.documento()->doc().BaseCarteras()->ponEspera(0);
    }
    // The right click on `nombre`'s label, as the user makes it: the menu that opens.
    QMenu* abreMenu(const std::string& nombre)
    {
        const QPoint punto = p.arbol().visualItemRect(p.titular(nombre)).center();
        QContextMenuEvent clic(QContextMenuEvent::Mouse, punto, p.arbol().viewport()->mapToGlobal(punto));
        QApplication::sendEvent(p.arbol().viewport(), &clic);
        QCoreApplication::processEvents();
        for (QMenu* m : p.vista()->findChildren<QMenu*>())
            if (m->isVisible())
                return m;
        return nullptr;
    }
    static void elige(QMenu* menu, int id, bool conClic)
    {
        QAction* accion = nullptr;
        for (QAction* a : menu->actions())
            if (a->data().toInt() == id)
                accion = a;
        ASSERT_NE(accion, nullptr);
        if (conClic) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(accion).center());
        } else {
            menu->setActiveAction(accion);
            QTest::keyClick(menu, Qt::Key_Return);
        }
    }
};

TEST_P(MenuDeTitular, TheCommandRunsOnceTheMenuHasClosedAndSaysOnlyWhatIsTrue)
{
    const auto& [c, conClic] = GetParam();
    const std::string ruta = p.documento()->doc().BaseCarteras()->ruta();
    const int fila = ultima();
    if (c.fila) {
        ASSERT_NO_FATAL_FAILURE(operacionSinConfirmar("DELTA SA", "AD", "01012000", "10", "1000"));
    }
    std::optional<OtraCopia> copia;
    std::optional<BaseRetenida> retenida;
    if (c.otro == Otro::COPIA) {
        copia.emplace(p.documento()->doc().Configuracion(), "BEA");
        ASSERT_TRUE(copia->activa());
    } else {
        retenida.emplace(ruta);
        ASSERT_TRUE(retenida->activa());
    }
    QPointer<QMenu> menu = abreMenu("BEA");
    ASSERT_NE(menu, nullptr);
    entorno.servicios->cajas.clear();
    AtiendeMensajes mensajes;

    ASSERT_NO_FATAL_FAILURE(elige(menu, c.comando, conClic));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();

    EXPECT_TRUE(p.marco()->isVisible());
    EXPECT_TRUE(!menu || !menu->isVisible());
    EXPECT_EQ(mensajes.claves(), c.claves);
    for (const auto& v : mensajes.vistos) {
        EXPECT_TRUE(v.esperaba) << v.clave << " waited for its answer";
        EXPECT_FALSE(v.conMenu) << v.clave << " came once the menu had closed";
    }
    // Deleting asks first; the busy database is told once, after it.
    const bool pregunta = c.comando == ID_BORRAR_TITULAR_MENU && c.otro == Otro::PROGRAMA;
    const auto& cajas = entorno.servicios->cajas;
    ASSERT_EQ(cajas.size(), (pregunta ? 1u : 0u) + (c.enUso ? 1u : 0u));
    if (c.enUso) {
        EXPECT_NE(cajas.back().texto.find(ruta), std::string::npos);
    }
    EXPECT_EQ(p.titulares(), (std::vector<std::string>{"ANA", "BEA"}));
    EXPECT_EQ(p.documento()->doc().DameTitularActual(), "ANA");
    EXPECT_EQ(p.arbol().GetSelectedItem(), p.titular("ANA"));
    EXPECT_FALSE(p.arbol().EstaEditando());
    if (c.fila) {
        // The amount may still be in its cell's edit, as the user left it.
        const bool enEdicion =
            grid().EstaEditando() && grid().GetRow() == fila && grid().GetCol() == CCarteraVw::IMPORTE;
        EXPECT_EQ(texto(fila, CCarteraVw::DESCRIPCION) + " " + texto(fila, CCarteraVw::OPERACION) + " " +
                      texto(fila, CCarteraVw::TITULOS) + " " +
                      (enEdicion ? cp1252::aUtf8(grid().GetEditText()) : texto(fila, CCarteraVw::IMPORTE)),
                  "DELTA SA AD 10 1000");
        EXPECT_EQ(p.documento()->doc().EstaEditando(2), !c.filaGuardada);
    }
    retenida.reset();
    EXPECT_EQ(descripcionesGuardadas(),
              c.filaGuardada ? std::vector<std::string>{"DELTA SA"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Casos, MenuDeTitular, ::testing::Combine(::testing::ValuesIn(kCasosMenu), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).nombre) +
                                    (std::get<1>(info.param) ? "ConClic" : "ConIntro");
                         });

// The tool bar's commands while another program holds the holders file: the busy database is told
// once (after the question, where there is one) and nothing else changes.
TEST_F(Operaciones, ToolBarCommandsWhileAnotherProgramHoldsTheHoldersFileSayOnlyThat)
{
    operacion("telefonica", "AD", "10011999", "30", "3000");
    const std::string ruta = p.documento()->doc().BaseCarteras()->ruta();
    p.documento()->doc().BaseCarteras()->ponEspera(0);
    const struct {
        int id;
        bool pregunta;
        bool enRejilla;  // the command is the grid's, on its stored row; else the tree's
    } casos[] = {{ID_NUEVO_TITULAR, false, false}, {ID_BORRAR_TITULAR, true, false}, {ID_BORRAR_OPERACION, true, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        if (c.enRejilla) {
            ASSERT_TRUE(celda(filaDatos(0), CCarteraVw::DESCRIPCION));
        } else {
            p.arbol().setFocus();
            QCoreApplication::processEvents();
        }
        p.marco()->ActualizaComandos();
        std::optional<BaseRetenida> retenida(std::in_place, ruta);
        ASSERT_TRUE(retenida->activa());
        entorno.servicios->cajas.clear();
        AtiendeMensajes mensajes;
        QWidget* boton = p.marco()->barraHerramientas()->widgetForAction(p.marco()->accion(c.id));
        ASSERT_NE(boton, nullptr);
        ASSERT_TRUE(boton->isEnabled());

        QTest::mouseClick(boton, Qt::LeftButton);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();

        EXPECT_TRUE(p.marco()->isVisible());
        EXPECT_TRUE(mensajes.claves().empty());
        const auto& cajas = entorno.servicios->cajas;
        ASSERT_EQ(cajas.size(), c.pregunta ? 2u : 1u);
        EXPECT_NE(cajas.back().texto.find(ruta), std::string::npos);
        EXPECT_EQ(p.titulares(), std::vector<std::string>{"ANA"});
        EXPECT_EQ(p.documento()->doc().DameTitularActual(), "ANA");
        retenida.reset();
        EXPECT_EQ(operacionesGuardadas(), 1);
    }
}

// Only a busy file keeps the row: one the database refuses for good is told and put back as stored,
// so the user is not held on it, nor kept from closing the program.
TEST_F(Operaciones, ARowTheDatabaseRefusesForGoodIsToldAndPutBackAndTheProgramStillCloses)
{
    db::Conexion& bd = *p.documento()->doc().BaseCarteras();
    auto otro = db::Conexion::abreSql(bd.ruta(), false);
    otro->ejecuta(
        "CREATE TRIGGER \"rechaza\" BEFORE INSERT ON \"Operaciones\" BEGIN SELECT RAISE(ABORT, "
        "'fila rechazada'); END");
    const std::vector<std::string> antes = descripcionesGuardadas();
    entorno.servicios->cajas.clear();
    const int fila = ultima();

    operacion("DELTA SA", "AD", "01012000", "10", "1000");

    // Told in the program's words, naming the file; the database's own go to the log.
    const std::string registro = entorno.carpetaDatos() + "pradel.log";
    ASSERT_EQ(entorno.servicios->cajas.size(), 1u);
    EXPECT_EQ(entorno.servicios->cajas[0].texto, "La base de datos " + bd.ruta() +
                                                     " ha fallado: la operaci\xC3\xB3n no se ha hecho. El motivo "
                                                     "est\xC3\xA1 anotado en el fichero " +
                                                     registro + ".");
    QFile log(aQt(registro));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("fila rechazada"));
    EXPECT_EQ(descripcionesGuardadas(), antes);
    EXPECT_FALSE(p.documento()->doc().EstaEditando(2));
    EXPECT_EQ(texto(fila, CCarteraVw::DESCRIPCION), "");
    EXPECT_EQ(ultima(), fila);

    operacionSinConfirmar("GAMMA SA", "AD", "01012000", "10", "1000");
    p.ejecuta(ID_APP_EXIT);

    EXPECT_EQ(entorno.servicios->cajas.size(), 2u);
    EXPECT_FALSE(p.documento()->doc().EstaEditando(2));
    EXPECT_EQ(texto(fila, CCarteraVw::DESCRIPCION), "");
    // What the user was told has happened; the next Salir closes.
    p.ejecuta(ID_APP_EXIT);

    EXPECT_EQ(entorno.servicios->cajas.size(), 2u);
    EXPECT_FALSE(p.marco()->isVisible());
    EXPECT_EQ(descripcionesGuardadas(), antes);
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

TEST_F(Operaciones, AfterAClickOnAHolderTheTreeKeepsTheFocusAndALetterSelectsTheHolderItStarts)
{
    for (const char* nombre : {"BEATRIZ", "TOMAS"}) {
        p.ejecuta(ID_NUEVO_TITULAR);
        EscribeEtiqueta(p.arbol(), nombre);
    }
    CapturaMensajes mensajes;
    clicEn(p.titular("ANA"));
    ASSERT_EQ(p.documento()->doc().DameTitularActual(), "ANA");
    // The tree has the focus, so the holder can be deleted from the menu.
    EXPECT_EQ(foco(), &p.arbol());
    EXPECT_TRUE(p.activo(ID_BORRAR_TITULAR));

    teclea(QStringLiteral("b"));

    EXPECT_EQ(p.arbol().GetSelectedItem(), p.titular("BEATRIZ"));
    EXPECT_EQ(p.documento()->doc().DameTitularActual(), "BEATRIZ");
    EXPECT_EQ(foco(), &p.arbol());
    EXPECT_FALSE(p.documento()->doc().EstaEditando(2)) << "no operation is started";
    EXPECT_NE(grid().GetRowState(ultima()), CCarteraVw::FILA_CAMBIADA);

    // After a click on the grid's cell, what is typed goes to the grid.
    clicEnCelda(ultima(), CCarteraVw::DESCRIPCION);
    for (const char* t : {"telefonica", "AD", "10011999", "60", "6000"})
        escribe(t);

    EXPECT_EQ(p.documento()->doc().DameTitularActual(), "BEATRIZ");
    EXPECT_EQ(texto(filaDatos(0), CCarteraVw::DESCRIPCION), "TELEFONICA");
    EXPECT_EQ(mostrado(filaDatos(0), CCarteraVw::IMPORTE), "6.000");
    EXPECT_EQ(operacionesGuardadas(), 1);
    EXPECT_TRUE(mensajes.claves.empty());
}

// Every way of pasting into a cell: what the text means goes in as typing would give it, or the
// whole text is refused with the column's message and the cell keeps what it had.
class Pegado : public Operaciones {
protected:
    // A stored row whose code lets every column take edits, current.
    void SetUp() override
    {
        Operaciones::SetUp();
        operacion("repsol", "AD", "01012000", "5", "500");
        ASSERT_EQ(operacionesGuardadas(), 1);
    }
    QLineEdit* linea() { return grid().editor() ? grid().editor()->findChild<QLineEdit*>() : nullptr; }
    QLineEdit* lineaEditor()
    {
        if (auto* l = qobject_cast<QLineEdit*>(grid().editor()))
            return l;
        return linea();
    }
    // Shift+Insert in the cell's editor (opened with F2, its text selected), or the editor's context menu.
    enum Via { EDITOR, MENU };
    void pega(Via via, const char* texto)
    {
        QApplication::clipboard()->setText(QString::fromUtf8(texto));
        pulsa(Qt::Key_F2);
        QLineEdit* l = lineaEditor();
        ASSERT_NE(l, nullptr);
        l->selectAll();
        if (via == EDITOR) {
            QTest::keyClick(l, Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            QTimer::singleShot(0, [] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                ASSERT_NE(menu, nullptr);
                QAction* pegar = nullptr;
                for (QAction* a : menu->actions())
                    if (a->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste"))
                        pegar = a;
                menu->close();
                ASSERT_NE(pegar, nullptr);
                pegar->trigger();
            });
            QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), l->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(l, &menu);
        }
        QCoreApplication::processEvents();
    }
};

TEST_F(Pegado, WhatTheTextMeansGoesInWholeOrTheWholeTextIsRefusedWithTheColumnsMessage)
{
    using C = CCarteraVw;
    struct Caso {
        int columna;
        const char* pegado;
        const char* celda;  // null: refused with `clave`, the cell as it was
        const char* clave;
    };
    const Caso casos[] = {
        {C::IMPORTE, "1.200.000", "1200000", ""},  // the grid's own display
        {C::IMPORTE, "112abc34", nullptr, "20601 "},
        {C::IMPORTE, " 7000\r\n", "7000", ""},  // a cell copied from a sheet
        {C::IMPORTE, "1,5", nullptr, "20601 "},
        {C::IMPORTE, "1200.000", nullptr, "20601 "},
        {C::IMPORTE, "1.200.000.000.000", nullptr, "20601 "},  // 13 digits in a column of 12
        {C::IMPORTE, "-300", nullptr, "20601 "},
        {C::TITULOS, "1.000", "1000", ""},
        {C::TITULOS, "10 20", nullptr, "20501 "},
        {C::FECHA, "20/11/2000", "20/11/2000", ""},
        {C::FECHA, "1/3/2000", "01/03/2000", ""},
        {C::FECHA, "20112000", "20/11/2000", ""},
        {C::FECHA, "2000-11-20", nullptr, "20401 "},
        {C::FECHA, "20/11/20001", nullptr, "20401 "},
        {C::OPERACION, "ad", "AD", ""},
        {C::OPERACION, "ADX", nullptr, "20301 "},
        {C::DESCRIPCION, "telefonica", "TELEFONICA", ""},
        {C::DESCRIPCION, "ABCDEFGHIJKLMNOP", nullptr, "20201 "},  // 16 characters in a column of 15
        {C::DESCRIPCION, "A\tB", nullptr, "20201 "},
    };
    const int fila = filaDatos(0);
    for (Via via : {EDITOR, MENU}) {
        for (const Caso& c : casos) {
            ASSERT_TRUE(celda(fila, c.columna));
            const std::string antes = texto(fila, c.columna);
            CapturaMensajes mensajes;

            pega(via, c.pegado);
            if (grid().EstaEditando())
                pulsa(c.celda ? Qt::Key_Return : Qt::Key_Escape);

            const std::string caso = std::to_string(via) + " " + c.pegado;
            EXPECT_EQ(texto(fila, c.columna), c.celda ? c.celda : antes) << caso;
            EXPECT_EQ(mensajes.claves, c.celda ? std::vector<std::string>{} : std::vector<std::string>{c.clave})
                << caso;
        }
    }
    // The row is stored with what the texts meant.
    ASSERT_TRUE(celda(ultima(), CCarteraVw::DESCRIPCION));
    auto bd = carteras();
    db::Sentencia s(*bd, "SELECT \"Descripcion\", \"ntitulos1\", \"importe\", \"Fecha\" FROM \"Operaciones\"");
    ASSERT_TRUE(s.paso());
    EXPECT_EQ(s.texto(0), "TELEFONICA");
    EXPECT_EQ(s.entero(1), 1000);
    EXPECT_EQ(s.real(2), 7000);
    EXPECT_EQ(s.texto(3), "2000-11-20");
}

TEST_F(Pegado, CtrlVDoesNothingOnACellNorInItsEditor)
{
    const int fila = filaDatos(0);
    CapturaMensajes mensajes;
    for (const char* pegado : {"900", "abc"}) {
        QApplication::clipboard()->setText(QString::fromLatin1(pegado));
        for (int columna : {CCarteraVw::IMPORTE, CCarteraVw::DESCRIPCION}) {
            SCOPED_TRACE(std::string(pegado) + " " + std::to_string(columna));
            ASSERT_TRUE(celda(fila, columna));
            const std::string antes = texto(fila, columna);

            QTest::keyClick(foco(), Qt::Key_V, Qt::ControlModifier);
            QCoreApplication::processEvents();
            EXPECT_FALSE(grid().EstaEditando());

            pulsa(Qt::Key_F2);
            QLineEdit* l = lineaEditor();
            ASSERT_NE(l, nullptr);
            const QString editado = l->text();
            QTest::keyClick(l, Qt::Key_V, Qt::ControlModifier);
            QCoreApplication::processEvents();
            EXPECT_EQ(l->text(), editado);
            pulsa(Qt::Key_Return);

            EXPECT_EQ(texto(fila, columna), antes);
        }
    }
    EXPECT_TRUE(mensajes.claves.empty());
    EXPECT_FALSE(p.documento()->doc().EstaEditando(2));
}

// A reference database whose acquisition value (a signed amount) takes edits, six places wide.
class ImporteConSigno : public Rejilla {
protected:
    void SetUp() override
    {
        p.app.m_preparaDatos = false;
        p.app.PreparaDatos();
        {
            auto bd = db::Conexion::abreSql(entorno.carpetaDatos() + "VPRADEL.MDB", false);
            bd->ejecuta("UPDATE \"CAMPOS_E\" SET \"SOLOSALIDA\" = 0, \"TAMANO\" = 6 WHERE \"NUMCAMPO\" = 8");
        }
        Rejilla::SetUp();
        p.ejecuta(ID_NUEVO_TITULAR);
        EscribeEtiqueta(p.arbol(), "ANA");
    }
};

TEST_F(ImporteConSigno, AtFiveCharactersWithoutASignOnlyTheSignGoesInAndTabOrDeleteStillWork)
{
    ASSERT_TRUE(celda(ultima(), CCarteraVw::SITUACION_VALOR));
    teclea(QStringLiteral("12345"));
    ASSERT_TRUE(grid().EstaEditando());

    // Enter and Backspace are refused with the sign's place left; a digit too.
    for (Qt::Key tecla : {Qt::Key_Backspace, Qt::Key_Return, Qt::Key_6}) {
        pulsa(tecla);
        EXPECT_TRUE(grid().EstaEditando()) << tecla;
        EXPECT_EQ(grid().GetEditText(), "12345") << tecla;
    }
    // Delete still corrects it, and below the width Backspace works again.
    pulsa(Qt::Key_Home);
    pulsa(Qt::Key_Delete);
    EXPECT_EQ(grid().GetEditText(), "2345");
    pulsa(Qt::Key_End);
    pulsa(Qt::Key_Backspace);
    EXPECT_EQ(grid().GetEditText(), "234");
    teclea(QStringLiteral("56"));
    // The sign goes in at the start, and then the amount takes Backspace.
    pulsa(Qt::Key_Home);
    teclea(QStringLiteral("-"));
    pulsa(Qt::Key_End);
    pulsa(Qt::Key_Backspace);
    EXPECT_EQ(grid().GetEditText(), "-2345");

    // Tab confirms it.
    pulsa(Qt::Key_Tab);
    EXPECT_FALSE(grid().EstaEditando());
    EXPECT_EQ(texto(ultima(), CCarteraVw::SITUACION_VALOR), "-2345");
}

// The grid's header as the screen shows it.
QImage Cabecera(CVSFlexGrid& g)
{
    g.horizontalHeader()->updateGeometry();
    QCoreApplication::processEvents();
    return g.horizontalHeader()->grab().toImage();
}

// Dark pixels of `r` in `imagen`: the ink of the text drawn there.
int Tinta(const QImage& imagen, const QRect& r)
{
    int n = 0;
    const QRect dentro = r & imagen.rect();
    for (int y = dentro.top(); y <= dentro.bottom(); ++y)
        for (int x = dentro.left(); x <= dentro.right(); ++x)
            n += qGray(imagen.pixel(x, y)) < 128;
    return n;
}

// The ink of `texto` drawn whole, black on white, one line per line of it.
int TintaDe(const QString& texto, QFont fuente, bool negrita)
{
    fuente.setBold(negrita);
    const QFontMetrics m(fuente);
    const QStringList lineas = QString(texto).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    int ancho = 0;
    for (const QString& l : lineas)
        ancho = std::max(ancho, m.horizontalAdvance(l));
    QImage imagen(ancho + 20, m.height() * static_cast<int>(lineas.size()) + 10, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    p.setFont(fuente);
    p.setPen(Qt::black);
    for (qsizetype i = 0; i < lineas.size(); ++i)
        p.drawText(10, 5 + m.ascent() + m.height() * static_cast<int>(i), lineas[i]);
    p.end();
    return Tinta(imagen, imagen.rect());
}

// Where fixed row `fila` of the grid's header lies in the grab, over grid columns `desde`..`hasta`.
QRect EnCabecera(CVSFlexGrid& g, int fila, int desde, int hasta)
{
    int y = 0;
    for (int r = 0; r < fila; ++r)
        y += g.AltoFilaFija(r);
    const int izquierda = g.horizontalHeader()->sectionViewportPosition(desde - g.GetFixedCols());
    const int derecha = g.horizontalHeader()->sectionViewportPosition(hasta - g.GetFixedCols()) +
                        g.horizontalHeader()->sectionSize(hasta - g.GetFixedCols());
    return QRect(izquierda, y, derecha - izquierda, g.AltoFilaFija(fila));
}

TEST_F(CasoDorado, OneColumnTitleStandsOutAtATimeAlsoAfterAHolderSwitch)
{
    p.titularDeCaso("BEA", "ejemplo_venta_2000");
    ASSERT_TRUE(celda(filaDatos(1), CCarteraVw::IMPORTE));

    // The other holder starts at the first column; the title of the column left goes back to normal.
    clicEn(p.titular("BEA"));
    ASSERT_EQ(p.documento()->doc().DameTitularActual(), "BEA");
    ASSERT_EQ(grid().GetCol(), CCarteraVw::DESCRIPCION);

    const QImage cabecera = Cabecera(grid());
    const int titulos = grid().GetFixedRows() - 1;
    for (int c = 0; c < grid().GetCols(); ++c) {
        if (grid().GetColHidden(c))
            continue;
        const bool actual = c == grid().GetCol();
        EXPECT_EQ(grid().GetCellSetting(CVSFlexGrid::RESALTADO, titulos, c).toBool(), actual) << c;
        // As drawn: the title's ink is that of its bold letters or of its normal ones.
        const QString titulo = aQt(texto(titulos, c));
        const int tinta = Tinta(cabecera, EnCabecera(grid(), titulos, c, c).adjusted(2, 2, -2, -2));
        const int negrita = TintaDe(titulo, grid().font(), true), normal = TintaDe(titulo, grid().font(), false);
        EXPECT_LT(std::abs(tinta - (actual ? negrita : normal)), std::abs(tinta - (actual ? normal : negrita)))
            << deQt(titulo) << ": " << tinta << " bold " << negrita << " normal " << normal;
    }
}

TEST_F(Rejilla, AHoldersTitleWiderThanItsCellsGoesOnOverMoreLinesWhole)
{
    // 74 characters.
    const std::string nombre = "COMUNIDAD HEREDITARIA DE DON EUSEBIO PASCUAL FERRER Y DOÑA MARIA DE LA LUZ";
    ASSERT_EQ(cp1252::desdeUtf8(nombre).size(), 74u);
    p.ejecuta(ID_NUEVO_TITULAR);
    EscribeEtiqueta(p.arbol(), nombre);
    ASSERT_EQ(p.documento()->doc().DameTitularActual(), cp1252::desdeUtf8(nombre));
    const QString titulo = aQt(texto(0, CCarteraVw::DESCRIPCION));
    ASSERT_TRUE(titulo.endsWith(aQt(nombre)));

    const QImage cabecera = Cabecera(grid());
    const QRect tramo = EnCabecera(grid(), 0, CCarteraVw::DESCRIPCION, CCarteraVw::IMPORTE);
    QFont negrita = grid().font();
    negrita.setBold(true);
    ASSERT_GT(QFontMetrics(negrita).horizontalAdvance(titulo), tramo.width()) << "the title does not fit one line";

    // All of its ink is there, over more lines than one; the group title beside it keeps its own.
    const int tinta = Tinta(cabecera, tramo.adjusted(1, 1, -1, -1)), entera = TintaDe(titulo, grid().font(), true);
    EXPECT_NEAR(tinta, entera, entera / 12) << "drawn " << tinta << " of " << entera;
    EXPECT_GE(grid().AltoFilaFija(0), 2 * QFontMetrics(negrita).height());
    grid().horizontalScrollBar()->setValue(grid().horizontalScrollBar()->maximum());
    const QRect situacion = EnCabecera(grid(), 0, CCarteraVw::SITUACION_TITULOS, CCarteraVw::SITUACION_VALOR);
    const int grupo = TintaDe(aQt(texto(0, CCarteraVw::SITUACION_TITULOS)), grid().font(), true);
    EXPECT_NEAR(Tinta(Cabecera(grid()), situacion.adjusted(1, 1, -1, -1)), grupo, grupo / 12);
}

// Every golden case stored as an older file left it (codes in lower case) gives, once its holder
// is selected in the program, the results, parcel states and messages the case expects.
class CasosEnMinusculas : public ::testing::TestWithParam<std::string> {};

std::string Numero(double v)
{
    char b[64];
    std::snprintf(b, sizeof b, "%.15g", v);
    return b;
}

TEST_P(CasosEnMinusculas, SelectingTheHolderGivesTheCaseResults)
{
    EntornoPradel entorno;
    Programa p;
    ASSERT_TRUE(p.inicia());
    p.titularDeCaso("ANA", GetParam());
    CapturaMensajes mensajes;

    ASSERT_TRUE(p.arbol().SelectItem(p.titular("ANA")));

    std::vector<std::string> obtenido;
    for (int lista : {0, 1})
        for (const RegistroResultado& x : LoadResultFile(RutaResultados(entorno.carpetaDatos(), lista)))
            obtenido.push_back(std::string(lista ? "GANPERF3" : "GANPERF2") + "\t" + x.descripcion + "\t" +
                               Numero(x.titulos) + "\t" + Numero(x.valorTransmision) + "\t" +
                               Numero(x.valorAdquisicion) + "\t" + std::string(1, x.signo) + "\t" +
                               std::to_string(x.periodo) + "\t" + x.fechaTransmision + "\t" + x.fechaAdquisicion);
    db::Sentencia s(*p.documento()->doc().BaseCarteras(),
                    "SELECT \"ntitulos2\", \"valor\", \"correcta\" FROM \"Operaciones\" ORDER BY \"LOCALIZADOR\"");
    for (int i = 1; s.paso(); ++i)
        obtenido.push_back("OPERACION\t" + std::to_string(i) + "\t" + Numero(s.real(0)) + "\t" + Numero(s.real(1)) +
                           "\t" + std::to_string(s.entero(2)));
    for (const std::string& c : mensajes.claves)
        obtenido.push_back("MENSAJE\t" + c);
    obtenido.push_back(std::string("RESULTADO\t") + (p.documento()->doc().Inconsistente() ? "0" : "1"));
    std::vector<std::string> esperado;
    for (const auto& campos : LeeCaso(GetParam(), "esperado.tsv")) {
        std::string linea;
        for (const std::string& c : campos)
            linea += (linea.empty() ? "" : "\t") + c;
        esperado.push_back(linea);
    }
    EXPECT_EQ(obtenido, esperado);
}

std::vector<std::string> CasosDorados()
{
    std::vector<std::string> r;
    for (const QString& c :
         QDir(QStringLiteral(NV_SOURCE_DIR "/tests/portfolio/cases")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        r.push_back(deQt(c));
    return r;
}

INSTANTIATE_TEST_SUITE_P(Carpetas, CasosEnMinusculas, ::testing::ValuesIn(CasosDorados()),
                         [](const auto& info) { return info.param; });

TEST_F(CasoDorado, CodesTypedInLowerCaseAreStoredInCapitalsAndTakePartInTheGains)
{
    CapturaMensajes mensajes;
    EXPECT_EQ(texto(filaDatos(2), CCarteraVw::OPERACION), "TR");
    EXPECT_EQ(mostrado(filaDatos(1), CCarteraVw::SITUACION_TITULOS), "30");

    // The 30 titles left of the second purchase are sold with the code typed in lower case.
    operacion("telefonica", "tr", "01072000", "30", "3000");
    ASSERT_TRUE(celda(ultima(), CCarteraVw::DESCRIPCION));

    EXPECT_TRUE(mensajes.claves.empty());
    EXPECT_EQ(codigosGuardados(), (std::vector<std::string>{"ad", "ad", "tr", "TR"}));
    EXPECT_EQ(texto(filaDatos(3), CCarteraVw::OPERACION), "TR");
    EXPECT_EQ(texto(filaDatos(1), CCarteraVw::SITUACION_TITULOS), "");
    EXPECT_EQ(resultados(), (std::vector<std::string>{"TELEFONICA 40 4800 4400 15062000 01032000",
                                                      "TELEFONICA 30 3000 3300 01072000 01032000",
                                                      "TELEFONICA 60 7200 6000 15062000 10011999"}));

    // A holding amount typed in lower case meets the date rule of "DA".
    ASSERT_TRUE(celda(ultima(), CCarteraVw::DESCRIPCION));
    for (const char* t : {"telefonica", "da"})
        escribe(t);
    teclea(QStringLiteral("31121991"));
    pulsa(Qt::Key_Tab);
    EXPECT_EQ(mensajes.claves, std::vector<std::string>{"PL00006"});
    EXPECT_EQ(grid().GetCol(), CCarteraVw::FECHA);
    grid().TerminaEdicion(false);
}

// Closed by the window (0) or by Archivo > Salir.
class CierreConFila : public CasoDorado, public ::testing::WithParamInterface<int> {};

TEST_P(CierreConFila, ClosingStoresTheCompleteRowBeingTyped)
{
    CapturaMensajes mensajes;
    operacionSinConfirmar("bbva", "ad", "01022000", "10", "900");

    if (GetParam())
        p.ejecuta(GetParam());
    else
        p.marco()->close();

    EXPECT_FALSE(p.marco()->isVisible());
    EXPECT_TRUE(mensajes.claves.empty());
    p.termina();
    // Started again, the program shows it.
    Programa otra;
    ASSERT_TRUE(otra.inicia());
    ASSERT_TRUE(otra.arbol().SelectItem(otra.titular("ANA")));
    CVSFlexGrid& g = *otra.marco()->vistaOperaciones()->grid();
    const int fila = g.GetFixedRows();
    EXPECT_EQ(g.GetCellText(fila, CCarteraVw::DESCRIPCION) + " " + g.GetCellText(fila, CCarteraVw::OPERACION) + " " +
                  g.GetCellText(fila, CCarteraVw::TITULOS) + " " + g.GetCellText(fila, CCarteraVw::IMPORTE),
              "BBVA AD 10 900");
}

INSTANTIATE_TEST_SUITE_P(Formas, CierreConFila, ::testing::Values(0, ID_APP_EXIT));

TEST_F(CasoDorado, ClosingWithAnIncompleteRowAsksAsLeavingItDoes)
{
    ASSERT_TRUE(celda(ultima(), CCarteraVw::DESCRIPCION));
    escribe("repsol");
    const int nueva = ultima();

    // Corregir: the program stays open on the row, with what was typed.
    {
        CapturaMensajes corrige(5);
        p.ejecuta(ID_APP_EXIT);
        EXPECT_EQ(corrige.claves, std::vector<std::string>{"PL00009"});
    }
    EXPECT_TRUE(p.marco()->isVisible());
    EXPECT_EQ(grid().GetRow(), nueva);
    EXPECT_EQ(texto(nueva, CCarteraVw::DESCRIPCION), "REPSOL");
    EXPECT_TRUE(p.documento()->doc().EstaEditando(2));

    // Continuar: the row's changes go and the program closes.
    {
        CapturaMensajes continua(3);
        EXPECT_TRUE(p.marco()->close());
        EXPECT_EQ(continua.claves, std::vector<std::string>{"PL00009"});
    }
    EXPECT_FALSE(p.marco()->isVisible());
    EXPECT_EQ(operacionesGuardadas(), 3);
}

TEST_F(CasoDorado, LeavingTheHolderStoresTheRowBeingTyped)
{
    CapturaMensajes mensajes;
    operacionSinConfirmar("bbva", "ad", "01022000", "10", "900");

    ASSERT_TRUE(p.arbol().SelectItem(p.arbol().GetRootItem()));

    EXPECT_TRUE(mensajes.claves.empty());
    EXPECT_EQ(operacionesGuardadas(), 4);
}

TEST_F(CasoDorado, TheCodeCellsDropButtonOpensTheListOnTheFirstClick)
{
    CapturaMensajes mensajes;
    enCodigoDeFilaNueva();
    const QPoint boton = grid().BotonLista(grid().GetRow(), CCarteraVw::OPERACION).center();
    ASSERT_FALSE(boton.isNull());

    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, boton);
    QCoreApplication::processEvents();

    EXPECT_TRUE(grid().EstaEditando());
    EXPECT_TRUE(grid().ListaAbierta());
    EXPECT_TRUE(mensajes.claves.empty());
    grid().TerminaEdicion(false);
}

TEST_F(CasoDorado, F4AndAltDownOpenTheCodeListAndTheFocusStaysInTheGrid)
{
    CapturaMensajes mensajes;
    enCodigoDeFilaNueva();
    const std::pair<Qt::Key, Qt::KeyboardModifiers> teclas[] = {{Qt::Key_F4, Qt::NoModifier},
                                                                {Qt::Key_Down, Qt::AltModifier}};
    for (const auto& [tecla, modificador] : teclas) {
        QTest::keyClick(foco(), tecla, modificador);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();

        EXPECT_TRUE(grid().EstaEditando()) << tecla;
        EXPECT_TRUE(grid().ListaAbierta()) << tecla;
        EXPECT_EQ(grid().GetRow(), ultima()) << tecla;
        EXPECT_FALSE(p.arbol().hasFocus()) << tecla;
        grid().TerminaEdicion(false);
        grid().setFocus();
    }
    EXPECT_TRUE(mensajes.claves.empty());
}

TEST_F(CasoDorado, OpeningTheEditorsOwnListKeepsTheEditOfAnEmptyCode)
{
    CapturaMensajes mensajes;
    enCodigoDeFilaNueva();
    ASSERT_TRUE(grid().EditaCeldaActual());
    auto* combo = qobject_cast<QComboBox*>(grid().editor());
    ASSERT_NE(combo, nullptr);

    // The list takes the focus, as a click on the editor's arrow gives it.
    combo->showPopup();
    combo->view()->setFocus();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    EXPECT_TRUE(mensajes.claves.empty());
    EXPECT_TRUE(grid().EstaEditando());
    combo->view()->setCurrentIndex(combo->model()->index(1, 0));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid().GetEditText(), "TR");
    grid().TerminaEdicion(false);
}

}  // namespace
