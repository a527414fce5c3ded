/*
 * Drives the results dialog through the running program: a fixture writes purchases and sales
 * straight into the database, selects the holder so that the gains are computed, and opens the
 * dialog by its command. What the dialog produces is then read back from outside, from the
 * clipboard, the spreadsheet's XML or the text of the PDF. Dialogs are modal, so whatever acts on
 * one has to be set up before the command or click that opens it. System dialogs are answered from
 * a script, except where the test needs the desktop's own.
 */
#include "entornopradel.h"

#include <tests/views/dispositivograbador.h>

#include <portfolio/ui/cdlgresultados.h>
#include <portfolio/ui/cdocumentocartera.h>
#include <portfolio/ui/cmainframe.h>
#include <portfolio/ui/comandospradel.h>
#include <portfolio/ui/cvsflexgrid.h>

#include <portfolio/cesquema.h>
#include <portfolio/ficherosresultado.h>

#include <platform/db/basedatos.h>
#include <platform/ui/constantes.h>
#include <platform/ui/cstatusbar.h>
#include <platform/ui/ctreectrl.h>
#include <platform/ui/texto.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <map>
#include <set>
#include <tuple>

using namespace pradel;

namespace {

// What pdftotext or unzip print for `argumentos`.
QString Salida(const QString& programa, const QStringList& argumentos)
{
    QProcess proceso;
    proceso.start(programa, argumentos);
    // The program has ten seconds to end. A failure is recorded without stopping the test, and the
    // empty string returned makes the caller's own checks fail after it.
    if (!proceso.waitForFinished(10000) || proceso.exitStatus() != QProcess::NormalExit || proceso.exitCode() != 0) {
        ADD_FAILURE() << deQt(programa) << " did not run (scripts/setup installs it)";
        return {};
    }
    return QString::fromUtf8(proceso.readAllStandardOutput());
}

QString DesdeXml(QString t)
{
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    t.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    t.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    // The ampersand goes last. Done first, "&amp;lt;" would become "&lt;" and then "<", although
    // the text written was "&lt;".
    t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return t;
}

// The first sheet of a spreadsheet file read back: its name and its cells ("A1" -> text; numbers
// as written).
struct Hoja {
    QString nombre;
    std::map<QString, QString> celdas;
    /// The cells that hold a text (the others hold numbers).
    std::set<QString> textos;
};

// Takes three parts out of the zip with unzip: the workbook for the sheet's name, the shared
// strings, and the sheet itself. The strings have to be read before the cells, because a text cell
// holds only a position in that list.
Hoja LeeHoja(const QString& ruta)
{
    Hoja h;
    const QString libro =
        Salida(QStringLiteral("unzip"), {QStringLiteral("-p"), ruta, QStringLiteral("xl/workbook.xml")});
    const auto nombre = QRegularExpression(QStringLiteral("<sheet name=\"([^\"]*)\"")).match(libro);
    h.nombre = DesdeXml(nombre.captured(1));
    QStringList compartidas;
    const QString textos =
        Salida(QStringLiteral("unzip"), {QStringLiteral("-p"), ruta, QStringLiteral("xl/sharedStrings.xml")});
    // Header texts contain line breaks, so the dot has to match them too; the lazy group stops at
    // the first closing tag instead of running on to the last one.
    QRegularExpression si(QStringLiteral("<si><t[^>]*>(.*?)</t></si>"), QRegularExpression::DotMatchesEverythingOption);
    for (auto m = si.globalMatch(textos); m.hasNext();)
        compartidas << DesdeXml(m.next().captured(1));
    const QString hoja =
        Salida(QStringLiteral("unzip"), {QStringLiteral("-p"), ruta, QStringLiteral("xl/worksheets/sheet1.xml")});
    // Captures the cell's reference, its other attributes and its value. A cell without a value
    // does not match, so it is absent from the map instead of being there with an empty text.
    QRegularExpression celda(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"([^>]*)><v>([^<]*)</v></c>"));
    for (auto m = celda.globalMatch(hoja); m.hasNext();) {
        const auto c = m.next();
        QString valor = c.captured(3);
        // With t="s" the value is an index: 0 stands for the first shared string. An index outside
        // the list gives an empty text.
        if (c.captured(2).contains(QStringLiteral("t=\"s\""))) {
            valor = compartidas.value(valor.toInt());
            h.textos.insert(c.captured(1));
        }
        h.celdas[c.captured(1)] = valor;
    }
    return h;
}

// pradel with holder ANA, whose operations leave gains only over one year.
class Resultados : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(p.inicia());
        p.ejecuta(ID_NUEVO_TITULAR);
        EscribeEtiqueta(p.arbol(), "ANA");
    }

    // `n` securities bought in 1998 and sold in 2000; the holder is selected again, which runs
    // the gains.
    // Each security is named `descripcion` and its number (from 101).
    void ventasDeMasDeUnAnio(int n, const std::string& descripcion = "VALOR")
    {
        {
            // The inner block ends the statement, the transaction and the connection, in that
            // order, before the tree selection below makes the program read the rows.
            auto bd = CEsquema::Abre(p.app.DameDirBDRed() + "CARTERAS.MDB", false);
            db::Transaccion t(*bd);
            // The holder's id comes from the SELECT, so the statement adds one operation for a
            // holder named ANA and none at all if there is no such holder.
            db::Sentencia s(*bd,
                            "INSERT INTO \"Operaciones\" (\"IdTitular\", \"Descripcion\", \"Operacion\", \"Fecha\", "
                            "\"ntitulos1\", \"importe\") SELECT \"IdTitular\", ?, ?, ?, ?, ? FROM \"Titulares\" "
                            "WHERE \"Nombre\" = 'ANA'");
            // For i = 2 this writes VALOR102 with 20 shares: an AD of 2000 in January 1998 and a
            // TR of 3000 in March 2000. The gain is thus 500 times i, and the two dates are over
            // two years apart.
            for (int i = 1; i <= n; ++i)
                for (const auto& [codigo, fecha, importe] :
                     {std::tuple{"AD", "1998-01-10", 1000 * i}, std::tuple{"TR", "2000-03-10", 1500 * i}}) {
                    s.reinicia();
                    s.liga(1, descripcion + std::to_string(100 + i));
                    s.liga(2, std::string(codigo));
                    s.liga(3, std::string(fecha));
                    s.liga(4, std::int64_t{10 * i});
                    s.liga(5, std::int64_t{importe});
                    s.ejecuta();
                }
            t.confirma();
        }
        // ANA may already be the selected item, so the root is chosen first to make the next call
        // a real change of selection.
        p.arbol().SelectItem(p.arbol().GetRootItem());
        ASSERT_TRUE(p.arbol().SelectItem(p.titular("ANA")));
    }

    // Runs `accion` on the results dialog that the command opens, then closes it.
    void enResultados(const std::function<void(CDlgResultados&)>& accion)
    {
        // The action is registered before the command runs, because the command does not return
        // until the dialog closes. An ASSERT that fails inside `accion` leaves only `accion`, so
        // EndDialog is still reached. The flag tells a dialog that never opened from one whose
        // checks passed.
        bool abierto = false;
        AlAbrirModal([&](QWidget* w) {
            auto* d = dynamic_cast<CDlgResultados*>(w);
            ASSERT_NE(d, nullptr);
            abierto = true;
            accion(*d);
            d->EndDialog(IDOK);
        });
        ASSERT_TRUE(p.activo(ID_RESULTADOS));
        p.ejecuta(ID_RESULTADOS);
        ASSERT_TRUE(abierto);
    }

    // The text must match whole, with the ampersand of its shortcut. When no button has it, a
    // failure is recorded and null returned.
    static QPushButton* boton(CDlgResultados& d, const QString& texto)
    {
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == texto)
                return b;
        ADD_FAILURE() << deQt(texto);
        return nullptr;
    }

    // The environment is declared before the program so that it is built first and destroyed last,
    // after the program that runs in it.
    EntornoPradel entorno;
    Programa p;
};

TEST_F(Resultados, WithOnlyLongPeriodGainsThatPeriodAloneIsOfferedAndTheClipboardGetsItsRows)
{
    ventasDeMasDeUnAnio(2);
    enResultados([&](CDlgResultados& d) {
        // Both sales come more than a year after their purchases, so the list has a single entry
        // and needs no choice from the test.
        ASSERT_EQ(d.periodo()->count(), 1);
        EXPECT_EQ(deQt(d.periodo()->currentText()), "Superior a un a\xC3\xB1o");
        EXPECT_EQ(
            d.GetDlgItemText(1015),
            "Ganancias y p\xC3\xA9rdidas patrimoniales producidas en 2000 con per\xC3\xADodo de generaci\xC3\xB3n "
            "superior a 1 a\xC3\xB1o. (p\xC3\xA1gina 9 de la declaraci\xC3\xB3n del IRPF)");
        // The amounts show with thousands separators; the clipboard gets them plain.
        EXPECT_EQ(deQt(d.grid()->TextoMostrado(2, 4)), "3.000");

        // Emptied first, so that text left by something else cannot pass for the dialog's copy.
        QApplication::clipboard()->clear();
        boton(d, QStringLiteral("Al &portapapeles"))->click();
        // Each data row ends with a tab before its line break and the heading row does not. The
        // heading is also written on one line here, while the spreadsheet keeps the line breaks of
        // its titles.
        EXPECT_EQ(deQt(QApplication::clipboard()->text()),
                  "Descripci\xC3\xB3n\tN\xC3\xBAmero de acciones\tFecha de adquisici\xC3\xB3n\tFecha de "
                  "transmisi\xC3\xB3n\tValor de transmisi\xC3\xB3n\tValor de adquisici\xC3\xB3n\n"
                  "VALOR101\t10\t10/01/1998\t10/03/2000\t1500\t1000\t\n"
                  "VALOR102\t20\t10/01/1998\t10/03/2000\t3000\t2000\t\n");
    });
    EXPECT_TRUE(entorno.servicios->cajas.empty());
}

TEST_F(Resultados, TheExportWritesTheHolderAndTheTitlesFromRowFourToTheFileChosenAndOpensIt)
{
    ventasDeMasDeUnAnio(1);
    // The name is chosen without an extension; the file is expected with ".xlsx" added, both on
    // disk and in the list of files opened.
    const QString ruta = entorno.dir.filePath(QStringLiteral("cartera de ANA"));
    entorno.servicios->archivos.push_back(deQt(ruta));
    enResultados([&](CDlgResultados& d) { boton(d, QStringLiteral("&Exportar a Excel"))->click(); });

    const QString libro = ruta + QStringLiteral(".xlsx");
    ASSERT_EQ(entorno.servicios->archivosAbiertos, std::vector<std::string>{deQt(libro)});
    const Hoja h = LeeHoja(libro);
    EXPECT_EQ(h.nombre, QStringLiteral("Hoja1 - ANA"));
    // Row 3 stays empty between the two title lines and the headings in row 4, so the first
    // security is in row 5. Only these cells are compared, and others may be present.
    const std::map<QString, QString> esperadas = {
        {QStringLiteral("A1"), QStringLiteral("Titular: ANA")},
        {QStringLiteral("A2"), QString::fromUtf8("Ganancias y p\xC3\xA9rdidas patrimoniales con per\xC3\xADodo de "
                                                 "generaci\xC3\xB3n superior a un a\xC3\xB1o (p\xC3\xA1gina 9 de la "
                                                 "declaraci\xC3\xB3n del IRPF).")},
        {QStringLiteral("A4"), QString::fromUtf8("Descripci\xC3\xB3n")},
        {QStringLiteral("B4"), QString::fromUtf8("N\xC3\xBAmero  de \nacciones")},
        {QStringLiteral("F4"), QString::fromUtf8("Valor de \nadquisici\xC3\xB3n")},
        {QStringLiteral("A5"), QStringLiteral("VALOR101")},
        {QStringLiteral("B5"), QStringLiteral("10")},
        {QStringLiteral("E5"), QStringLiteral("1500")},
        {QStringLiteral("F5"), QStringLiteral("1000")},
    };
    for (const auto& [celda, texto] : esperadas) {
        ASSERT_TRUE(h.celdas.count(celda)) << deQt(celda);
        EXPECT_EQ(h.celdas.at(celda), texto) << deQt(celda);
    }
    EXPECT_EQ(h.celdas.count(QStringLiteral("A3")), 0u);

    // A file that cannot be written is named with the way out; nothing is opened.
    entorno.servicios->archivos.push_back(deQt(entorno.dir.filePath(QStringLiteral("no/existe/libro.xlsx"))));
    CapturaMensajes mensajes;
    enResultados([&](CDlgResultados& d) { boton(d, QStringLiteral("&Exportar a Excel"))->click(); });
    // The list of opened files still holds the one from the first export; a size of 1 shows that
    // the failed one added nothing.
    EXPECT_EQ(mensajes.claves, std::vector<std::string>{"PL00010"});
    EXPECT_EQ(entorno.servicios->archivosAbiertos.size(), 1u);
}

// A description made of digits is the grid cell's text in the spreadsheet, never turned into a
// number; the numbers of the other columns stay numbers.
TEST_F(Resultados, TheExportKeepsADescriptionOfDigitsAsItsText)
{
    // The helper appends 101 to the description, which gives "1234101": digits from end to end,
    // the case in which a text could be taken for a number.
    ventasDeMasDeUnAnio(1, "1234");
    const QString ruta = entorno.dir.filePath(QStringLiteral("cifras.xlsx"));
    entorno.servicios->archivos.push_back(deQt(ruta));

    enResultados([&](CDlgResultados& d) { boton(d, QStringLiteral("&Exportar a Excel"))->click(); });

    const Hoja h = LeeHoja(ruta);
    ASSERT_TRUE(h.celdas.count(QStringLiteral("A5")));
    EXPECT_EQ(h.celdas.at(QStringLiteral("A5")), QStringLiteral("1234101"));
    EXPECT_TRUE(h.textos.count(QStringLiteral("A5")));
    EXPECT_FALSE(h.textos.count(QStringLiteral("B5"))) << "the number of shares is a number";
    EXPECT_FALSE(h.textos.count(QStringLiteral("E5")));
}

// Tab goes through the dialog in its template's order: Salir (where it opens), the grid, the period
// list, then the buttons.
TEST_F(Resultados, TabGoesFromSalirToTheGridThenToThePeriodList)
{
    ventasDeMasDeUnAnio(1);
    std::vector<int> recorrido;
    enResultados([&](CDlgResultados& d) {
        // Qt has a focus widget only while one of its windows is active, so the dialog is
        // activated and the pending events handled before the focus is read.
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        QCoreApplication::processEvents();
        for (int i = 0; i < 4; ++i) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            // The control a focused child belongs to (the grid's viewport or editor, the list's edit).
            while (w && w->parentWidget() != &d)
                w = w->parentWidget();
            // The focus is noted before each Tab, so the first of the four entries is the control
            // the dialog opens on. If the climb runs out of parents, 0 is noted, which matches
            // none of the ids expected.
            recorrido.push_back(w ? w->property("idControl").toInt() : 0);
            // The key goes to the widget that really has the focus, not to the control it was
            // traced to, as a user's key press would.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
    });
    // Salir, the grid (1008), the period list (1014), Imprimir (1016).
    EXPECT_EQ(recorrido, (std::vector<int>{IDOK, 1008, 1014, 1016}));
}

// Runs `accion` on the first modal window of class T that comes up within ten seconds.
template <class T>
void AlAbrirVentana(std::function<void(T&)> accion, int intentos = 1000)
{
    // Each try is a new timer of 10 ms, so the waiting happens inside the event loop of whatever
    // modal window is open. While another kind of window is on top, such as the results dialog
    // during the wait for a file chooser, the cast gives null and the next try is queued. If the
    // window never comes up, `accion` is not run and nothing is reported, so callers need a flag
    // of their own.
    QTimer::singleShot(10, qApp, [accion, intentos] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()))
            accion(*w);
        else if (intentos > 0)
            AlAbrirVentana<T>(accion, intentos - 1);
    });
}

// A file of a known day (one whose day cannot pass for a month) in a folder of its own.
struct LibroFechado {
    explicit LibroFechado(const QTemporaryDir& dir) : carpeta(dir.filePath(QStringLiteral("libros")))
    {
        EXPECT_TRUE(QDir().mkpath(carpeta));
        QFile f(carpeta + QStringLiteral("/viejo.xlsx"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        // The date is set after closing and reopening, because flushing the written byte at the
        // close would put the present time in its place. setFileTime also needs the file open.
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        EXPECT_TRUE(f.setFileTime(modificado, QFileDevice::FileModificationTime));
    }
    // The date a file chooser lists for it, once its list has it; the chooser is then closed.
    QString fechaListada(QFileDialog& f) const
    {
        f.setDirectory(carpeta);
        QString fecha;
        auto* lista = f.findChild<QTreeView*>(QStringLiteral("treeView"));
        QElapsedTimer reloj;
        reloj.start();
        // The chooser fills its list in the background, so events are handled until the file's row
        // appears, for ten seconds at most. After that, or when there is no such list, the date
        // returned is empty and the caller's comparison fails.
        while (lista && fecha.isEmpty() && reloj.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            const QModelIndex raiz = lista->rootIndex();
            // In the file system model column 0 is the name and column 3 the date of modification.
            for (int fila = 0; fila < lista->model()->rowCount(raiz); ++fila)
                if (lista->model()->index(fila, 0, raiz).data().toString() == QStringLiteral("viejo.xlsx"))
                    fecha = lista->model()->index(fila, 3, raiz).data().toString();
        }
        // The chooser is modal; until it is rejected, the click that opened it does not return.
        f.reject();
        return fecha;
    }

    QString carpeta;
    QDateTime modificado{QDate(2000, 3, 25), QTime(14, 5)};
};

// The language commands and the language whose dates each one shows (Valencian reads Catalan).
const struct {
    int idioma;
    QLocale::Language lengua;
} kFechasIdioma[] = {{ID_IDIOMA_CASTELLANO, QLocale::Spanish},
                     {ID_IDIOMA_CATALAN, QLocale::Catalan},
                     {ID_IDIOMA_GALLEGO, QLocale::Galician},
                     {ID_IDIOMA_VALENCIANO, QLocale::Catalan}};

// The date must equal the short format of the language in Spain. The other two checks guard the
// comparison itself: the United States format puts the month first, so 25 March cannot start with
// "25/" there, and a chooser left in English is noticed.
void CompruebaFecha(const QString& fecha, const QDateTime& modificado, QLocale::Language lengua)
{
    EXPECT_EQ(fecha, QLocale(lengua, QLocale::Spain).toString(modificado, QLocale::ShortFormat)) << lengua;
    EXPECT_NE(fecha, QLocale(QLocale::English, QLocale::UnitedStates).toString(modificado, QLocale::ShortFormat));
    EXPECT_TRUE(fecha.startsWith(QStringLiteral("25/"))) << deQt(fecha);
}

TEST_F(Resultados, TheExportDialogShowsItsDatesInTheInterfaceLanguage)
{
    ventasDeMasDeUnAnio(1);
    const LibroFechado libro(entorno.dir);
    // The desktop's own dialogs, not the scripted ones.
    IDialogosSistema* guion = entorno.ventanas.instala(static_cast<IDialogosSistema*>(nullptr));

    for (const auto& caso : kFechasIdioma) {
        p.ejecuta(caso.idioma);
        QString fecha;
        bool dialogo = false;
        // Two waits are in play: this one for the chooser, and the one in enResultados for the
        // results dialog. The click on the export button opens the chooser on top, and this action
        // closes it so that the click can return.
        AlAbrirVentana<QFileDialog>([&](QFileDialog& f) {
            dialogo = true;
            fecha = libro.fechaListada(f);
        });
        // The button is found by its control id because its label changes with the language chosen
        // just above.
        enResultados([&](CDlgResultados& d) { d.item<QPushButton>(1026)->click(); });

        ASSERT_TRUE(dialogo) << caso.idioma;
        CompruebaFecha(fecha, libro.modificado, caso.lengua);
    }
    entorno.ventanas.instala(guion);
}

TEST_F(Resultados, ThePrintDialogsFileChooserShowsItsDatesInTheInterfaceLanguage)
{
    ventasDeMasDeUnAnio(1);
    const LibroFechado libro(entorno.dir);
    IDialogosSistema* guion = entorno.ventanas.instala(static_cast<IDialogosSistema*>(nullptr));

    for (const auto& caso : kFechasIdioma) {
        p.ejecuta(caso.idioma);
        QString fecha;
        bool impresion = false, elegidor = false;
        // The wait for the file chooser starts inside the action on the print dialog, before the
        // click that opens it. That click returns once the chooser is rejected, and only then is
        // the print dialog rejected in turn. If the browse button is missing, `elegidor` stays
        // false and the check below says so.
        AlAbrirVentana<QPrintDialog>([&](QPrintDialog& d) {
            impresion = true;
            AlAbrirVentana<QFileDialog>([&](QFileDialog& f) {
                elegidor = true;
                fecha = libro.fechaListada(f);
            });
            // The button beside the file name of printing to a file.
            if (auto* examinar = d.findChild<QAbstractButton*>(QStringLiteral("fileBrowser")))
                examinar->click();
            d.reject();
        });
        enResultados([&](CDlgResultados& d) { d.item<QPushButton>(1016)->click(); });

        ASSERT_TRUE(impresion) << caso.idioma;
        ASSERT_TRUE(elegidor) << caso.idioma;
        CompruebaFecha(fecha, libro.modificado, caso.lengua);
    }
    entorno.ventanas.instala(guion);
}

TEST(NombreHoja, NamesTheSpreadsheetRefusesAreMadeValid)
{
    const struct {
        const char* nombre;
        const char* valido;
    } casos[] = {
        {"Hoja1 - ANA", "Hoja1 - ANA"},
        {"Hoja1 - A/B: [C]*?\\", "Hoja1 - A_B_ _C____"},
        {"'Hoja1 - ANA'", "Hoja1 - ANA"},
        {"Hoja1 - Comunidad de herederos de don Eusebio", "Hoja1 - Comunidad de herederos"},
        {"Hoja1 - Mu\xC3\xB1oz Ib\xC3\xA1\xC3\xB1\x65z, Mar\xC3\xAD\x61 de los \xC3\x81ngeles",
         "Hoja1 - Mu\xC3\xB1oz Ib\xC3\xA1\xC3\xB1\x65z, Mar\xC3\xAD\x61 de"},
        {"''", "Hoja1"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CDlgResultados::NombreHojaValido(c.nombre), c.valido) << c.nombre;
}

TEST_F(Resultados, PrintingRepeatsThePageHeaderWithEachPageNumber)
{
    // Enough rows to run past one page; the grid has 151 because the headings take one.
    ventasDeMasDeUnAnio(150);
    const QString pdf = entorno.dir.filePath(QStringLiteral("resultados.pdf"));
    entorno.servicios->archivoImpresion = deQt(pdf);
    enResultados([&](CDlgResultados& d) {
        ASSERT_EQ(d.grid()->GetRows(), 151);
        boton(d, QStringLiteral("&Imprimir"))->click();
    });
    EXPECT_TRUE(entorno.servicios->cajas.empty());

    const QString todo = Salida(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // pdftotext ends each page with a form feed, so the empty piece after the last one is dropped
    // to leave one entry for each page.
    const QStringList paginas = todo.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(paginas.size(), 2) << deQt(todo.right(3000));
    for (int i = 0; i < paginas.size(); ++i) {
        const QString& pagina = paginas[i];
        // The line has to end right after the number, so a page numbered 12 does not pass for page
        // 1.
        EXPECT_TRUE(pagina.contains(
            QRegularExpression(QStringLiteral("Orvantia\\s+\\d\\d/\\d\\d/\\d{4} P\u00e1g:\\s*%1\\n").arg(i + 1))))
            << deQt(pagina);
        EXPECT_TRUE(pagina.contains(QStringLiteral("Titular:ANA"))) << i;
        EXPECT_TRUE(pagina.contains(QStringLiteral("superior a un a\u00f1o (p\u00e1gina 9"))) << i;
        EXPECT_TRUE(pagina.contains(QStringLiteral("Descripci\u00f3n"))) << i;
    }
    // The rows run from VALOR101 to VALOR250, which is 100 + 150. Finding the first only at the
    // front and the last at the back shows that the rows go on from page to page and do not start
    // again.
    EXPECT_TRUE(paginas.front().contains(QStringLiteral("VALOR101")));
    EXPECT_FALSE(paginas.back().contains(QStringLiteral("VALOR101")));
    EXPECT_TRUE(paginas.back().contains(QStringLiteral("VALOR250")));
}

// The spreadsheet and the print to a file replace a file of their name whole: the old file is never
// written into (a second name of it keeps its bytes), the new one stands complete under the name,
// and nothing else is left in the folder.
TEST_F(Resultados, TheExportAndThePrintToAFileReplaceTheOldFileWithoutWritingIntoIt)
{
    ventasDeMasDeUnAnio(1);
    const struct {
        const char* nombre;
        const char* boton;
        const char* firma;
        bool impresion;
    } casos[] = {
        {"libro.xlsx", "&Exportar a Excel", "PK", false},
        {"resultados.pdf", "&Imprimir", "%PDF", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case has a new folder, so the list of files at the end can be compared exactly.
        const QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QString::fromUtf8(c.nombre));
        const QString otroNombre = carpeta.filePath(QStringLiteral("copia"));
        {
            QFile viejo(ruta);
            ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
            viejo.write("viejo");
        }
        // A hard link gives the same file a second name. Writing into the old file would change
        // what "copia" reads, while putting a new file under the name leaves "copia" with the old
        // bytes.
        ASSERT_EQ(::link(ruta.toLocal8Bit().constData(), otroNombre.toLocal8Bit().constData()), 0);
        // The path for printing is a single setting, while the file choosers take theirs from a
        // list, so each case scripts the one its button uses.
        if (c.impresion)
            entorno.servicios->archivoImpresion = deQt(ruta);
        else
            entorno.servicios->archivos.push_back(deQt(ruta));
        entorno.servicios->cajas.clear();
        entorno.servicios->respuestasCaja = {IDYES};

        enResultados([&](CDlgResultados& d) { boton(d, QString::fromUtf8(c.boton))->click(); });

        // The only box is the question about replacing the file, answered Yes.
        ASSERT_EQ(entorno.servicios->cajas.size(), 1u);
        EXPECT_NE(entorno.servicios->cajas[0].texto.find("ya existe"), std::string::npos)
            << entorno.servicios->cajas[0].texto;
        QFile otro(otroNombre), nuevo(ruta);
        ASSERT_TRUE(otro.open(QIODevice::ReadOnly));
        EXPECT_EQ(otro.readAll(), QByteArray("viejo"));
        ASSERT_TRUE(nuevo.open(QIODevice::ReadOnly));
        // The first bytes tell the new file from the old: a spreadsheet is a zip archive, which
        // starts with "PK", and a PDF starts with "%PDF".
        EXPECT_TRUE(nuevo.readAll().startsWith(c.firma));
        QStringList esperados{QStringLiteral("copia"), QString::fromUtf8(c.nombre)};
        esperados.sort();
        // Hidden files are listed as well, so a temporary file left behind under a dotted name
        // would show. Both lists are in name order, as the comparison needs.
        EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), esperados);
    }
}

TEST_F(Resultados, AHoldersNameLongerThanThePageIsPrintedWholeAndTheRowsStartBelowIt)
{
    ventasDeMasDeUnAnio(2);
    // About 200 characters, in short words.
    std::string largo = "HEREDEROS";
    // Starts at 9 characters; the pieces up to PARTE9 add 7 each and bring it to 72, and the
    // following ones add 8. It reaches exactly 200 with PARTE25, which is the last word looked for
    // in the PDF.
    for (int i = 1; largo.size() < 200; ++i)
        largo += " PARTE" + std::to_string(i);
    ASSERT_TRUE(p.arbol().EditLabel(p.titular("ANA")));
    EscribeEtiqueta(p.arbol(), largo);
    // Confirms that the rename kept the whole name; a name cut short here would make the printing
    // checks below meaningless.
    ASSERT_EQ(p.documento()->doc().DameTitularActual(), largo);
    const QString pdf = entorno.dir.filePath(QStringLiteral("largo.pdf"));
    entorno.servicios->archivoImpresion = deQt(pdf);

    enResultados([&](CDlgResultados& d) {
        // The page header as drawn: every text within the page's width, the name whole.
        DispositivoGrabador hoja(QSize(1000, 1500));
        QPainter pintor(&hoja);
        pintor.setFont(d.grid()->font());
        const QRect area(50, 20, 600, 200);
        // The value returned is taken as the bottom of the header: no text may reach below it,
        // since the rows start from there. At the sides one pixel of tolerance is allowed.
        const int fin = d.DrawPageHeader(pintor, area, 1);
        pintor.end();
        QStringList textos;
        for (const DispositivoGrabador::Texto& t : hoja.textos) {
            EXPECT_GE(t.caja.left(), area.left() - 1) << deQt(t.texto);
            EXPECT_LE(t.caja.right(), area.right() + 1) << deQt(t.texto);
            EXPECT_LE(t.caja.bottom(), fin) << deQt(t.texto);
            textos << t.texto;
        }
        // The name is drawn in several lines broken between words, so joining the pieces with
        // spaces has to give it back entire.
        EXPECT_TRUE(textos.join(QLatin1Char(' ')).contains(aQt("Titular:" + largo)))
            << deQt(textos.join(QLatin1Char('|')));

        boton(d, QStringLiteral("&Imprimir"))->click();
    });

    // On paper the rows come after the header's last line.
    const QStringList lineas =
        Salida(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
            .split(QLatin1Char('\n'));
    // Gives the first line that contains the text, or -1. The first text is asserted to be
    // present, and each later one must come after the one before, so a missing text fails as well:
    // its -1 is not greater than any line found.
    const auto donde = [&](const QString& t) {
        for (qsizetype i = 0; i < lineas.size(); ++i)
            if (lineas[i].contains(t))
                return static_cast<int>(i);
        return -1;
    };
    const QString ultima = aQt(largo.substr(largo.rfind(' ') + 1));
    ASSERT_GE(donde(ultima), 0) << deQt(lineas.join(QLatin1Char('\n')));
    EXPECT_LT(donde(ultima), donde(QStringLiteral("superior a un a\u00f1o (p\u00e1gina 9")));
    EXPECT_LT(donde(QStringLiteral("superior a un a\u00f1o (p\u00e1gina 9")),
              donde(QStringLiteral("Descripci\u00f3n")));
    EXPECT_LT(donde(QStringLiteral("Descripci\u00f3n")), donde(QStringLiteral("VALOR101")));
}

// Resultados, Ir a operación, Reorganizar datos and the operation counter follow the holder shown: a
// holder may carry a language's text of no holder as its name, and in another language result files
// left with no holder shown open nothing.
TEST(ResultadosTitular, TheCommandFollowsTheHolderShownWhateverItsNameOrTheLanguage)
{
    EntornoPradel entorno;
    // The profile is written before the program is created and started, so that it comes up in the
    // language set here.
    entorno.escribePerfil("[Idioma]\nIdioDisp=1111\nIdiomaV=c\n");
    Programa p;
    ASSERT_TRUE(p.inicia());
    p.titularDeCaso("Sin titular", "ejemplo_venta_2000");
    ASSERT_TRUE(p.arbol().SelectItem(p.titular("Sin titular")));
    ASSERT_TRUE(HayResultados(entorno.carpetaDatos()));
    EXPECT_TRUE(p.activo(ID_RESULTADOS));

    ASSERT_TRUE(p.arbol().SelectItem(p.arbol().GetRootItem()));
    // Opening for writing creates both result files, or empties them, while the root is selected.
    // HayResultados then says yes and the command must still be off, which shows that the files
    // alone do not enable it.
    for (int lista : {0, 1}) {
        QFile f(aQt(RutaResultados(entorno.carpetaDatos(), lista)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(HayResultados(entorno.carpetaDatos()));
    EXPECT_FALSE(p.activo(ID_RESULTADOS));

    // A holder named as the interface language's text of no holder is a holder all the same.
    p.titularDeCaso("Sense titular", "ejemplo_venta_2000");
    ASSERT_TRUE(p.arbol().SelectItem(p.titular("Sense titular")));
    ASSERT_EQ(p.marco()->windowTitle(), QStringLiteral("Sense titular - Pradel"));
    EXPECT_TRUE(p.activo(ID_RESULTADOS));
    EXPECT_TRUE(p.activo(ID_IR_A_OPERACION));
    EXPECT_FALSE(p.activo(ID_REORGANIZAR));
    // The indicator is updated by a direct call, so the test need not wait for the program to
    // refresh its status bar.
    p.marco()->OnUpdateIndicadorOperacion();
    CStatusBar& estado = *p.marco()->barraEstado();
    // The pane is found by its command id and not by a fixed position. The comparison stops before
    // the accented letter, so it holds for "Operación" and "Operació" alike.
    EXPECT_EQ(estado.GetPaneText(estado.CommandToIndex(ID_INDICADOR_OPERACION)).rfind("Operaci", 0), 0u);
}

}  // namespace
