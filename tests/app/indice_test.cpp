// The declarations index in the running program: paging keeps the current row in view, names are
// typed in Windows-1252 only, and the find dialog's Aceptar, clicked or pressed with Enter, selects
// the declaration it found.
#include "programaprueba.h"

#include <tests/common/ventanaactiva.h>

#include <core/esquemadatred.h>
#include <platform/base/campos.h>
#include <platform/db/basedatos.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgbuscardeclaracion.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cdlgmensaje.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Declarations a former run left (key and kind only, as the index adds them).
void guardaDeclaraciones(const std::string& carpeta, const std::vector<std::pair<std::string, int>>& filas)
{
    // The fatal assertions need a function that returns void, which is why this helper hands
    // nothing back. The folder has to exist before the database file can be created in it.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(carpeta)));
    const std::string ruta = carpeta + "DatRed.mdb";
    ASSERT_TRUE(CreaBaseDatosRed(ruta));
    // The connection is a local of this helper, so the caller starts the program after this handle
    // has gone.
    auto red = db::Conexion::abre(ruta, true);
    for (const auto& [clave, tipo] : filas) {
        // A new statement for each row, so no binding is carried over from the row before.
        db::Sentencia alta(*red, "INSERT INTO DatosDec(clave, tipodec) VALUES(?, ?)");
        // The key is stored as `ajusta` shapes it for 50. Code that reads the table back passes it
        // through `recorta` before comparing it with a plain name.
        alta.liga(1, campos::ajusta(clave, 50));
        alta.liga(2, std::int64_t(tipo));
        alta.ejecuta();
    }
}

// Types `texto` key by key, as a keyboard of any layout would (the test library knows ASCII keys only).
void teclea(QWidget* destino, const QString& texto)
{
    for (const QChar c : texto) {
        // The key code says nothing about the character; the event's text carries it, and that is
        // what a line edit inserts.
        QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        // `sendEvent` returns only once the event has been handled, so the event can live on the
        // stack, and a message box opened by one character is answered before the next one is
        // typed.
        QApplication::sendEvent(destino, &pulsa);
        QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(destino, &suelta);
    }
}

// Whether the grid's cell lies wholly inside its viewport.
bool aLaVista(CGridCtrl& grid, int fila, int columna)
{
    // Grid coordinates count the fixed rows and columns and the model's do not. With one fixed
    // row, for instance, grid row 11 is model row 10.
    const QModelIndex i = grid.model()->index(fila - grid.GetFixedRowCount(), columna - grid.GetFixedColumnCount());
    const QRect celda = grid.visualRect(i);
    // `visualRect` is in viewport coordinates, so the two rectangles compare directly. A cell that
    // is partly scrolled out gives false, and so does an index that yields no valid rectangle.
    return celda.isValid() && grid.viewport()->rect().contains(celda);
}

}  // namespace

// Three declarations are stored, yet the paging runs over all 50 rows of the index, so empty rows
// have to be scrolled into view as well.
TEST(IndicePrograma, PagingToTheEndKeepsTheCurrentRowInView)
{
    ProgramaPrueba programa;
    guardaDeclaraciones(programa.carpetaDatos(), {{"Ana", 3}, {"Berta", 3}, {"Carlos", 2}});
    std::vector<int> filas;
    std::vector<bool> vistas;

    ASSERT_TRUE(programa.Arranca([&](CDlgIndiceDeclaraciones& indice) {
        for (int i = 0; i < 5; ++i) {
            pulsa(indice, 989);  // ten rows forward
            // Row and visibility are noted after each press, because the next press scrolls the
            // grid again.
            filas.push_back(indice.grid()->GetFocusCell().row);
            vistas.push_back(aLaVista(*indice.grid(), filas.back(), 1));
        }
        pulsa(indice, 984);  // ten rows back
        filas.push_back(indice.grid()->GetFocusCell().row);
        vistas.push_back(aLaVista(*indice.grid(), filas.back(), 1));
    }));

    // From row 1, four presses give 11, 21, 31 and 41. The fifth would give 51 and stops at 50,
    // the last row, and ten back from there is 40.
    EXPECT_EQ(filas, (std::vector<int>{11, 21, 31, 41, 50, 40}));
    EXPECT_EQ(vistas, std::vector<bool>(6, true));
}

TEST(IndicePrograma, CharactersWindows1252CannotStoreAreRefusedWithAMessageThatNamesThem)
{
    ProgramaPrueba programa;
    std::string nombre, aviso;
    // Registered before the program starts, because the message opens in the middle of the typing.
    // Closing it here lets the remaining characters reach the box.
    programa.CuandoModal<CDlgMensaje>([&aviso](CDlgMensaje& m) {
        aviso = m.mensaje().texto;
        m.EndDialog(1);
    });

    ASSERT_TRUE(programa.Arranca([&](CDlgIndiceDeclaraciones& indice) {
        teclea(indice.cajaNombre(), QStringLiteral("Se\u00F1or \u03A9 Mu\u00F1oz \u20AC"));
        nombre = indice.cajaNombre()->text().toStdString();
    }));

    // Both spaces around the omega stay, hence the double space. The expected bytes are UTF-8, as
    // `toStdString` gives them, although the limit on what may be typed is Windows-1252.
    EXPECT_EQ(nombre, "Se\xC3\xB1or  Mu\xC3\xB1oz \xE2\x82\xAC")
        << "the omega is refused; the euro sign is Windows-1252";
    EXPECT_NE(aviso.find("(\u03A9 U+03A9)"), std::string::npos) << aviso;
    EXPECT_NE(aviso.find("alfabeto latino"), std::string::npos) << aviso;
}

TEST(IndicePrograma, FindingTheBeginningOfANameSelectsThatDeclarationOnAceptar)
{
    ProgramaPrueba programa;
    guardaDeclaraciones(programa.carpetaDatos(), {{"Alberto", 2}, {"Patrimonio Ana", 3}, {"Zoe", 3}});
    std::string resultado, nombre;
    bool aceptar = false;
    int fila = 0;
    programa.CuandoModal<CDlgBuscarDeclaracion>([&](CDlgBuscarDeclaracion& buscar) {
        QTest::keyClicks(buscar.findChild<QLineEdit*>(), QStringLiteral("Patri"));
        // The result text and the state of Aceptar are read between the search and the acceptance,
        // while the dialog is still open.
        pulsa(buscar, 4);  // Buscar
        resultado = buscar.GetDlgItemText(1296);
        aceptar = buscar.GetDlgItem(1)->isEnabled();
        pulsa(buscar, 1);  // Aceptar
    });

    ASSERT_TRUE(programa.Arranca([&](CDlgIndiceDeclaraciones& indice) {
        pulsa(indice, 6);  // Buscar...
        // The find dialog is modal, so the press on Buscar returns after the handler above has
        // closed it, and the row read here is the one it left.
        fila = indice.grid()->GetFocusCell().row;
        nombre = indice.cajaNombre()->text().toStdString();
    }));

    EXPECT_EQ(resultado, "Declaraci\xC3\xB3n no encontrada") << "only the beginning of the name was typed";
    // In key order "Patri" falls after "Alberto" and just before "Patrimonio Ana", so the search
    // stops at the latter, which is row 2 of the index.
    EXPECT_TRUE(aceptar) << "the next declaration in key order is of a kind the index shows";
    EXPECT_EQ(fila, 2);
    EXPECT_EQ(nombre, "Patrimonio Ana");
}

// With the keys only: the name typed, Enter searches and leaves the focus on Aceptar, and Enter there
// accepts; opened again, Enter on Cancelar cancels.
TEST(IndicePrograma, InTheFindDialogEnterSearchesAndThenEnterOnAceptarAccepts)
{
    ProgramaPrueba programa;
    guardaDeclaraciones(programa.carpetaDatos(), {{"Alberto", 2}, {"Patrimonio Ana", 3}, {"Zoe", 3}});
    std::string foco;
    int filaAceptar = 0, filaCancelar = 0, cancelado = -1;
    // The keys go to whichever control has the focus, not to a named one, so the test also follows
    // how the dialog moves it. Events are processed before returning so that the next key meets
    // the settled focus.
    const auto tecla = [](CDlgBuscarDeclaracion& buscar, Qt::Key k) {
        ASSERT_NE(buscar.focusWidget(), nullptr);
        QTest::keyClick(buscar.focusWidget(), k);
        QApplication::processEvents();
    };
    programa.CuandoModal<CDlgBuscarDeclaracion>([&](CDlgBuscarDeclaracion& buscar) {
        ASSERT_TRUE(ActivaVentana(buscar));
        ASSERT_NE(buscar.focusWidget(), nullptr);
        QTest::keyClicks(buscar.focusWidget(), QStringLiteral("Patri"));
        tecla(buscar, Qt::Key_Return);
        if (buscar.focusWidget())
            foco = buscar.focusWidget()->property("idControl").toString().toStdString();
        tecla(buscar, Qt::Key_Return);
        // If Enter did not accept, the dialog is closed here; otherwise its modal loop would go on
        // and the test would hang instead of failing.
        if (buscar.isVisible())
            buscar.EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(programa.Arranca([&](CDlgIndiceDeclaraciones& indice) {
        pulsa(indice, 6);  // Buscar...
        filaAceptar = indice.grid()->GetFocusCell().row;
        // Set while the index is open and after the first search has ended, so that the second
        // opening of the dialog gets this handler.
        programa.CuandoModal<CDlgBuscarDeclaracion>([&](CDlgBuscarDeclaracion& buscar) {
            ASSERT_TRUE(ActivaVentana(buscar));
            QTest::keyClicks(buscar.focusWidget(), QStringLiteral("Zoe"));
            // Enter searches and puts the focus on Aceptar, so one Tab is enough to reach
            // Cancelar.
            tecla(buscar, Qt::Key_Return);
            tecla(buscar, Qt::Key_Tab);
            ASSERT_EQ(buscar.focusWidget(), buscar.GetDlgItem(IDCANCEL));
            tecla(buscar, Qt::Key_Enter);
            // Three outcomes stay apart: -1 if the handler did not get this far, 0 if Enter left
            // the dialog open, and otherwise the dialog's own result.
            cancelado = buscar.isVisible() ? 0 : buscar.result();
            if (buscar.isVisible())
                buscar.EndDialog(IDCANCEL);
        });
        pulsa(indice, 6);
        filaCancelar = indice.grid()->GetFocusCell().row;
    }));
    EXPECT_EQ(foco, "1") << "the focus after the search";
    EXPECT_EQ(filaAceptar, 2) << "Enter on Aceptar took the declaration found";
    EXPECT_EQ(cancelado, IDCANCEL);
    // The second search was for "Zoe", which is row 3, so staying on row 2 shows that its result
    // was dropped.
    EXPECT_EQ(filaCancelar, 2) << "Cancelar left the row";
}

// The group around the name box bears the letter D: after a search left the focus on Aceptar, Alt+D
// takes it back to the name, which a new name typed at once replaces.
TEST(IndicePrograma, InTheFindDialogAltDTakesTheFocusBackToTheNameTypedOver)
{
    ProgramaPrueba programa;
    guardaDeclaraciones(programa.carpetaDatos(), {{"Alberto", 2}, {"Patrimonio Ana", 3}, {"Zoe", 3}});
    std::string foco, nombre;
    int fila = 0;
    programa.CuandoModal<CDlgBuscarDeclaracion>([&](CDlgBuscarDeclaracion& buscar) {
        ASSERT_TRUE(ActivaVentana(buscar));
        QTest::keyClicks(buscar.focusWidget(), QStringLiteral("Patri"));
        QTest::keyClick(buscar.focusWidget(), Qt::Key_Return);
        ASSERT_EQ(buscar.focusWidget(), buscar.GetDlgItem(IDOK)) << "the search leaves the focus on Aceptar";
        QTest::keyClick(buscar.focusWidget(), Qt::Key_D, Qt::AltModifier);
        if (buscar.focusWidget())
            foco = buscar.focusWidget()->property("idControl").toString().toStdString();
        // Nothing is selected or cleared here on purpose: if Alt+D only moved the focus without
        // selecting the old name, the box could not end up holding just "Zoe".
        QTest::keyClicks(buscar.focusWidget(), QStringLiteral("Zoe"));
        nombre = buscar.GetDlgItemText(1028);
        // The first Enter searches for the new name and the second, now on Aceptar, accepts it.
        QTest::keyClick(buscar.focusWidget(), Qt::Key_Return);
        QTest::keyClick(buscar.focusWidget(), Qt::Key_Return);
        if (buscar.isVisible())
            buscar.EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(programa.Arranca([&](CDlgIndiceDeclaraciones& indice) {
        pulsa(indice, 6);  // Buscar...
        fila = indice.grid()->GetFocusCell().row;
    }));
    EXPECT_EQ(foco, "1028");
    EXPECT_EQ(nombre, "Zoe");
    EXPECT_EQ(fila, 3) << "the declaration found by the new name";
}

TEST(IndicePrograma, TheNameBoxFollowsTheRowButtonsAndBajaDeletesTheDeclarationItShows)
{
    ProgramaPrueba programa;
    guardaDeclaraciones(programa.carpetaDatos(), {{"Ana", 3}, {"Berta", 3}, {"Carlos", 2}});
    std::vector<std::string> nombres, filas;
    bool baja = false;

    ASSERT_TRUE(programa.Arranca([&](CDlgIndiceDeclaraciones& indice) {
        // Notes the name box and control 410 together, so that each entry of `nombres` pairs with
        // the entry of `filas` at the same position.
        auto anota = [&] {
            nombres.push_back(indice.cajaNombre()->text().toStdString());
            filas.push_back(indice.GetDlgItemText(410));
        };
        anota();
        // From row 1 the presses lead to rows 2, 3, 2, 12 and 2. Row 12 lies beyond the three
        // declarations, so its name is empty, and the last press returns to Berta for the
        // deletion.
        for (int boton : {902, 902, 898, 989, 984}) {  // 1 forward, 1 forward, 1 back, 10 forward, 10 back
            pulsa(indice, boton);
            anota();
        }
        baja = indice.GetDlgItem(1226)->isEnabled();
        pulsa(indice, 1226);  // Baja, answered with its first button
    }));

    EXPECT_EQ(nombres, (std::vector<std::string>{"Ana", "Berta", "Carlos", "Berta", "", "Berta"}));
    EXPECT_EQ(filas, (std::vector<std::string>{"1", "2", "3", "2", "12", "2"}));
    EXPECT_TRUE(baja);
    ASSERT_EQ(programa.mensajes(), std::vector<std::string>{"WIN011"});
    // Read from the database itself, so the deletion is checked in what is stored and not just in
    // what the grid shows.
    auto red = db::Conexion::abre(programa.carpetaDatos() + "DatRed.mdb", false);
    db::Sentencia quedan(*red, "SELECT clave FROM DatosDec ORDER BY clave");
    std::vector<std::string> claves;
    while (quedan.paso())
        claves.push_back(campos::recorta(quedan.texto(0)));
    EXPECT_EQ(claves, (std::vector<std::string>{"Ana", "Carlos"})) << "the declaration the box showed is deleted";
}

TEST(IndicePrograma, AltaOnceAnotherCopyFilledTheLastPlaceSaysTheLimitIsReached)
{
    ProgramaPrueba programa;
    std::vector<std::pair<std::string, int>> filas;
    // One short of the limit of 50, so the program starts with a free place that the other
    // connection then takes.
    for (int i = 1; i <= 49; ++i)
        filas.push_back({"Declaracion " + std::to_string(i), 2});
    guardaDeclaraciones(programa.carpetaDatos(), filas);

    ASSERT_TRUE(programa.Arranca([&](CDlgIndiceDeclaraciones& indice) {
        // The list shows 49; another copy adds the fiftieth meanwhile.
        auto otra = db::Conexion::abre(programa.carpetaDatos() + "DatRed.mdb", true);
        db::Sentencia alta(*otra, "INSERT INTO DatosDec(clave, tipodec) VALUES(?, 2)");
        alta.liga(1, campos::ajusta("De la otra copia", 50));
        alta.ejecuta();
        // The second connection is let go before Alta is pressed, so the program's own attempt
        // does not run beside it.
        otra.reset();
        // The box already shows the current row's name; selecting it makes the typed name replace
        // it.
        indice.cajaNombre()->selectAll();
        QTest::keyClicks(indice.cajaNombre(), QStringLiteral("Una mas"));
        pulsa(indice, 355);  // Alta
    }));

    ASSERT_EQ(programa.servicios.cajas.size(), 1u);
    EXPECT_EQ(programa.servicios.cajas[0].texto,
              "Se ha excedido el m\xC3\xA1ximo de declaraciones que se pueden almacenar (50)");
    EXPECT_TRUE(programa.mensajes().empty()) << "not WIN035, which does not say why";
    // The 49 stored at the start plus the other copy's one: "Una mas" was not added.
    EXPECT_EQ(programa.FilasDatosDec(), 50);
}
