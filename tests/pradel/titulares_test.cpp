/*
 * Drives the tree of holders in a started program and checks that the tree, the document's current
 * holder, the holders table and the messages shown agree afterwards. The base fixture starts the
 * program and offers helpers that create holders, choose menu commands and read the lock marks
 * from the database; a derived one adds a prepared holder and one in use by another computer.
 * Selecting a holder makes it current and locks its row, so many tests look at selection, name and
 * lock together. Answers to questions and handlers of modal dialogs must be set before the command
 * that needs them, and events are processed before results are read.
 */
#include "entornopradel.h"

#include <portfolio/ui/ccarteravw.h>
#include <portfolio/ui/cdlgbuscartit.h>
#include <portfolio/ui/cdocumentocartera.h>
#include <portfolio/ui/cleftview.h>
#include <portfolio/ui/cmainframe.h>
#include <portfolio/ui/comandospradel.h>

#include <portfolio/cdoc.h>
#include <portfolio/cservicioscartera.h>
#include <portfolio/ficherosresultado.h>

#include <platform/base/cp1252.h>
#include <platform/db/basedatos.h>
#include <platform/ui/constantes.h>
#include <platform/ui/cstatusbar.h>
#include <platform/ui/ctreectrl.h>
#include <platform/ui/texto.h>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <tests/common/procesoqueretiene.h>

#include <gtest/gtest.h>

using namespace pradel;

namespace {

// What a document in another process asks of its windows: nothing is shown there.
class ServiciosMudos : public CServiciosCartera {
public:
    // Answers at once with a fixed value, so a message in the child process cannot leave it
    // waiting for somebody to close a box.
    int Muestra(const std::string&, int, const std::string&) override { return 1; }
    void InformaErrorDao(const std::exception&) override {}
    void MensajeSimple(const std::string&, int) override {}
};

class Titulares : public ::testing::Test {
protected:
    // A failed start is fatal, and googletest then skips the test body, so the tests use the
    // document, the frame and the tree without checking them first.
    void SetUp() override { ASSERT_TRUE(p.inicia()); }

    // A holder created with the command and named in place; it ends up selected.
    void crea(const std::string& nombre)
    {
        // The command leaves the new holder's label open, and EscribeEtiqueta types into that open
        // label, so the two calls must stay together and in this order.
        p.ejecuta(ID_NUEVO_TITULAR);
        EscribeEtiqueta(p.arbol(), nombre);
    }
    std::string panelOperacion()
    {
        // The update handler is called here by hand, so the text read belongs to the present state
        // and does not depend on when the frame would refresh its panes. The pane is then found by
        // its command and not by a fixed position.
        p.marco()->OnUpdateIndicadorOperacion();
        CStatusBar* e = p.marco()->barraEstado();
        return e->GetPaneText(e->CommandToIndex(ID_INDICADOR_OPERACION));
    }
    QAction* accion(QMenu* menu, int id)
    {
        // An action carries its command id in its data; one without data reads as 0 and so matches
        // no real command. Submenus are not searched, and null means the menu does not offer the
        // command.
        for (QAction* a : menu->actions())
            if (a->data().toInt() == id)
                return a;
        return nullptr;
    }
    // Chooses command `id` of `menu`: it runs once the event that chose it is over.
    void elige(QMenu* menu, int id)
    {
        // A missing command is a fatal failure for this helper, but it only returns from here: the
        // calling test goes on with its next line.
        QAction* a = accion(menu, id);
        ASSERT_NE(a, nullptr);
        a->trigger();
        QCoreApplication::processEvents();
    }
    // The holders whose row says that some computer uses them.
    std::vector<std::string> bloqueados()
    {
        std::vector<std::string> r;
        // Reads the rows and not the document's map in memory, so a lock noted only in memory
        // would not appear. Locks of this computer and of others are listed alike, and the fixed
        // order lets the tests compare the result with a literal list.
        db::Sentencia s(*p.documento()->doc().BaseCarteras(),
                        "SELECT \"Nombre\" FROM \"Titulares\" WHERE \"Bloqueado\" <> 0 ORDER BY \"Nombre\"");
        while (s.paso())
            r.push_back(s.texto(0));
        return r;
    }
    void enfocaArbol()
    {
        // A widget receives the keyboard focus only in the active window, so the frame is
        // activated before the tree asks for it. Deleting the selected holder depends on this
        // focus; without these steps the command would stay disabled.
        p.marco()->activateWindow();
        QApplication::setActiveWindow(p.marco());
        p.arbol().setFocus();
        QCoreApplication::processEvents();
    }

    // Declared before p, so the environment is built first and destroyed last: the program starts
    // and ends with it in place.
    EntornoPradel entorno;
    Programa p;
};

TEST_F(Titulares, WithNoHolderResultsAndFindOperationAreDisabledAndTheCounterEmpty)
{
    EXPECT_FALSE(p.activo(ID_RESULTADOS));
    EXPECT_FALSE(p.activo(ID_IR_A_OPERACION));
    EXPECT_FALSE(p.activo(ID_IR_A_TITULAR));
    EXPECT_FALSE(p.activo(ID_BORRAR_TITULAR));
    // Reorganising goes the opposite way to the holder commands: it is enabled while no holder is
    // current and disabled as soon as one is.
    EXPECT_TRUE(p.activo(ID_REORGANIZAR));
    EXPECT_TRUE(p.activo(ID_NUEVO_TITULAR));
    EXPECT_FALSE(p.activo(ID_BORRAR_OPERACION));  // decided by the operations grid
    EXPECT_FALSE(p.activo(ID_EDIT_PASTE));
    EXPECT_EQ(panelOperacion(), "");
}

TEST_F(Titulares, ANewHolderEntersLabelEditingAndKeepsTheNameTyped)
{
    p.ejecuta(ID_NUEVO_TITULAR);

    QTreeWidgetItem* nuevo = p.titular("Nuevo titular 1");
    ASSERT_NE(nuevo, nullptr);
    EXPECT_EQ(p.arbol().GetSelectedItem(), nuevo);
    EXPECT_TRUE(p.arbol().EstaEditando());
    EXPECT_EQ(p.documento()->doc().DameTitularActual(), "Nuevo titular 1");

    // The literal is cut in two because a hexadecimal escape takes in every hexadecimal digit
    // after it: without the cut, the final "a" would join \xAD in one escape too large for a char.
    EscribeEtiqueta(p.arbol(),
                    "Ana Garc\xC3\xAD"
                    "a");

    EXPECT_FALSE(p.arbol().EstaEditando());
    EXPECT_EQ(p.titulares(), std::vector<std::string>{"Ana Garc\xC3\xAD"
                                                      "a"});
    // The document keeps names in Windows-1252, where the accented i is the single byte ED, while
    // the tree helper gives UTF-8 with the two bytes C3 AD. Without the conversion the same name
    // would compare as different.
    EXPECT_EQ(p.documento()->doc().DameTitularActual(), cp1252::desdeUtf8("Ana Garc\xC3\xAD"
                                                                          "a"));
    EXPECT_EQ(p.marco()->windowTitle(), QStringLiteral("Ana Garc\u00eda - Pradel"));
    EXPECT_TRUE(p.activo(ID_IR_A_OPERACION));
    EXPECT_TRUE(p.activo(ID_IR_A_TITULAR));
    EXPECT_FALSE(p.activo(ID_REORGANIZAR));
    EXPECT_FALSE(p.activo(ID_RESULTADOS));  // no gains run has written results yet
    // No operation has been entered, yet the counter already shows one position for the new
    // holder, unlike the empty text shown when no holder is current.
    EXPECT_EQ(panelOperacion(), "Operaci\xC3\xB3n 1 de 1");
}

TEST_F(Titulares, TheNewHoldersNameShowsWholeFromItsFirstLetterInTheRenameBox)
{
    p.ejecuta(ID_NUEVO_TITULAR);

    auto* editor = p.arbol().viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->text(), QStringLiteral("Nuevo titular 1"));
    ASSERT_EQ(editor->selectedText(), editor->text());
    editor->grab();  // the box places its text as it paints
    // The caret stands after the last letter; the first one is where the box's text begins.
    const int caret = editor->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    // The caret stands at the end of the text, so the text's width taken from it gives the start:
    // a caret at 120 after 100 pixels of text means a start at 20. In a box narrower than its
    // text, which scrolls to keep the caret in view, the result falls left of the contents and the
    // check below fails.
    const int primera = caret - editor->fontMetrics().horizontalAdvance(editor->text());
    EXPECT_GE(primera, editor->contentsRect().left());
    EXPECT_LE(caret, editor->contentsRect().right());
    // The box itself lies in the pane, which scrolls sideways as far as it must.
    const QWidget* panel = p.arbol().viewport();
    EXPECT_GE(editor->mapTo(panel, QPoint(primera, 0)).x(), 0);
    EXPECT_LE(editor->mapTo(panel, QPoint(caret, 0)).x(), panel->width());
}

TEST_F(Titulares, TabEndsTheNewHoldersNameAndStartsNoOtherRename)
{
    crea("Ana");
    p.ejecuta(ID_NUEVO_TITULAR);
    QLineEdit* editor = nullptr;
    // An editor closed earlier may remain as a hidden child until its deferred deletion runs, and
    // crea has just closed one, so the visible box is the one being edited.
    for (QLineEdit* e : p.arbol().findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("TELEFONICA"));

    // In a Qt item view Tab normally closes the editor and opens one on the next item. Here it
    // must store the name and stop, or ANA's neighbour in the list would be opened for renaming
    // unasked.
    QTest::keyClick(editor, Qt::Key_Tab);
    QCoreApplication::processEvents();
    // Deferred deletions are not carried out by a bare processEvents(), so they are sent
    // explicitly. The closed editor is then gone, and what EstaEditando reports next can only be
    // an editor that Tab opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_FALSE(p.arbol().EstaEditando()) << "no other holder's name is opened for editing";
    EXPECT_EQ(p.titulares(), (std::vector<std::string>{"Ana", "TELEFONICA"}));
    EXPECT_EQ(p.documento()->doc().DameTitularActual(), "TELEFONICA");
}

TEST_F(Titulares, RenamingRefusesUsedOrInvalidNamesWithPL00005AndIgnoresEmptyOnes)
{
    crea("ANA");
    crea("BEA");
    struct Caso {
        const char* texto;
        const char* mensaje;
        const char* queda;
    };
    // The order matters, since each case starts from the name the one before left. The first six
    // must leave BEA in place, and only the last changes it; moved up, BEATRIZ would make the
    // later expectations wrong. An empty message means that none may appear.
    const Caso casos[] = {
        {"ANA", "PL00005", "BEA"},
        {"ana", "PL00005", "BEA"},  // the holders table compares names without case
        {"Sin titular", "PL00005", "BEA"},
        {"\xC5\x81ukasz", "PL00005", "BEA"},  // not storable in the table's character set
        {"BEA", "PL00005", "BEA"},            // unchanged: the holder's own name is in use
        {"", "", "BEA"},                      // empty: the old name stays
        {"BEATRIZ", "", "BEATRIZ"},
    };
    for (const Caso& c : casos) {
        QTreeWidgetItem* item = p.arbol().GetSelectedItem();
        ASSERT_NE(item, nullptr);
        CapturaMensajes mensajes;
        ASSERT_TRUE(p.arbol().EditLabel(item)) << c.texto;

        EscribeEtiqueta(p.arbol(), c.texto);

        // The whole list is compared, so a message given twice fails as well as a missing one. An
        // empty expected text becomes an empty list and not a list holding one empty key.
        EXPECT_EQ(mensajes.claves, *c.mensaje ? std::vector<std::string>{c.mensaje} : std::vector<std::string>{})
            << c.texto;
        EXPECT_EQ(p.arbol().GetItemText(item), c.queda) << c.texto;
        EXPECT_EQ(p.documento()->doc().DameTitularActual(), c.queda) << c.texto;
    }
    EXPECT_EQ(p.documento()->doc().Titulares().count("BEATRIZ"), 1u);
    EXPECT_EQ(p.documento()->doc().Titulares().count("BEA"), 0u);
}

// A rename while another program holds the holders database, for every read (the name cannot be
// checked) or only for writes (it cannot be stored): one message says so, the label opens again
// holding the name typed, and once the database is free Enter stores it.
TEST_F(Titulares, ARenameWhileTheDatabaseIsBusyKeepsTheNameTypedForTheNextTry)
{
    crea("ANA");
    db::Conexion& bd = *p.documento()->doc().BaseCarteras();
    // The lock that gets in the way is held by another connection in this same thread, so waiting
    // for it could not succeed: it is released only by a later line of the test.
    bd.ponEspera(0);
    auto otro = db::Conexion::abreSql(bd.ruta(), false);
    // Reads the stored names straight from the table. It is called after the other connection has
    // rolled back, because during the first kind of lock this read would be refused too.
    auto guardados = [&] {
        std::vector<std::string> r;
        db::Sentencia s(bd, "SELECT \"Nombre\" FROM \"Titulares\" ORDER BY \"Nombre\"");
        while (s.paso())
            r.push_back(s.texto(0));
        return r;
    };
    // Carries the stored name from one round to the next: the first round turns "ANA" into "ANA
    // B", and the second turns that into "ANA B B".
    std::string viejo = "ANA";
    for (const char* bloqueo : {"BEGIN EXCLUSIVE", "BEGIN IMMEDIATE"}) {
        SCOPED_TRACE(bloqueo);
        const std::string nuevo = viejo + " B";
        entorno.servicios->cajas.clear();
        CapturaMensajes mensajes;
        otro->ejecuta(bloqueo);
        ASSERT_TRUE(p.arbol().EditLabel(p.titular(viejo)));

        EscribeEtiqueta(p.arbol(), nuevo);
        QCoreApplication::processEvents();

        EXPECT_EQ(entorno.servicios->cajas.size(), 1u) << "one message";
        // The busy database is reported through a box of the services. A keyed message such as
        // PL00005 would instead tell the user that the name itself was refused.
        EXPECT_TRUE(mensajes.claves.empty());
        ASSERT_TRUE(p.arbol().EstaEditando()) << "the label is open again";
        QLineEdit* caja = nullptr;
        for (QLineEdit* e : p.arbol().findChildren<QLineEdit*>())
            if (e->isVisible())
                caja = e;
        ASSERT_NE(caja, nullptr);
        EXPECT_EQ(deQt(caja->text()), nuevo);
        otro->ejecuta("ROLLBACK");
        EXPECT_EQ(guardados(), std::vector<std::string>{viejo});

        EscribeEtiqueta(p.arbol(), nuevo);

        // The list was not cleared after the first try, so a count still at 1 means that the
        // second try stored the name without a further box.
        EXPECT_EQ(entorno.servicios->cajas.size(), 1u);
        EXPECT_FALSE(p.arbol().EstaEditando());
        EXPECT_EQ(guardados(), std::vector<std::string>{nuevo});
        EXPECT_EQ(p.titulares(), std::vector<std::string>{nuevo});
        viejo = nuevo;
    }
}

TEST_F(Titulares, AHolderLeftNamelessByAnEmptyRenameIsFreedWhenTheSelectionMoves)
{
    crea("ANA");
    crea("BEA");
    ASSERT_TRUE(p.arbol().EditLabel(p.titular("BEA")));
    EscribeEtiqueta(p.arbol(), "");

    ASSERT_TRUE(p.arbol().SelectItem(p.titular("ANA")));

    // The empty text left BEA with its old name, so the move to ANA has to release the row under
    // that name. A lock left behind would list both holders.
    EXPECT_EQ(bloqueados(), std::vector<std::string>{"ANA"});
    EXPECT_EQ(p.titulares(), (std::vector<std::string>{"ANA", "BEA"}));
}

TEST_F(Titulares, AHolderNamedAsTheRootIsFoundAsAHolder)
{
    crea("ANA");
    crea("Titulares");
    ASSERT_TRUE(p.arbol().SelectItem(p.titular("ANA")));
    // The handler is set before the command because the command does not return while its dialog
    // is open; the handler types the name and accepts it, which closes the dialog.
    AlAbrirModal([](QWidget* w) {
        auto* d = dynamic_cast<CDlgBuscarTit*>(w);
        ASSERT_NE(d, nullptr);
        d->lista()->setEditText(QStringLiteral("Titulares"));
        d->OnCommand(IDOK);
    });

    p.ejecuta(ID_IR_A_TITULAR);

    QTreeWidgetItem* raiz = p.arbol().GetRootItem();
    ASSERT_NE(p.titular("Titulares"), nullptr);
    // The root row carries the same text as this holder. A search by text that stopped at the root
    // would leave the document without a current holder.
    EXPECT_EQ(p.arbol().GetSelectedItem(), p.titular("Titulares"));
    EXPECT_EQ(p.documento()->doc().DameTitularActual(), "Titulares");

    // The find dialog has had the focus in the meantime, so it is given back to the tree, which
    // the delete command requires.
    enfocaArbol();
    entorno.servicios->respuestasCaja = {IDYES};
    p.ejecuta(ID_BORRAR_TITULAR);

    // The deletion has the same ambiguity as the search: it must remove the child row and leave
    // the root of the same text, with the remaining holder still under it.
    EXPECT_EQ(p.arbol().GetRootItem(), raiz);
    EXPECT_EQ(p.arbol().GetItemText(raiz), "Titulares");
    EXPECT_EQ(p.titulares(), std::vector<std::string>{"ANA"});
    EXPECT_EQ(p.documento()->doc().Titulares().count("ANA"), 1u);
}

TEST_F(Titulares, ResultsFollowTheHolderStateInEveryLanguage)
{
    entorno.escribePerfil("[Idioma]\nIdioDisp=1111\n");
    // Selecting the holder runs its gains, which leave a result file.
    crea("ANA");
    // The two operations together give a gain to list. Without one, the results command would stay
    // disabled even with ANA selected, as it does for a newly created holder.
    p.operacionDe("ANA", "10/01/1998", "AD", 10, 1000);
    p.operacionDe("ANA", "10/03/2000", "TR", 10, 1500);
    for (int idioma : {ID_IDIOMA_CASTELLANO, ID_IDIOMA_GALLEGO}) {
        p.ejecuta(idioma);
        // Every round passes through the root and then the holder, so a state decided by comparing
        // translated text, and right in one language only, would show up here.
        p.arbol().SelectItem(p.arbol().GetRootItem());
        EXPECT_FALSE(p.activo(ID_RESULTADOS)) << idioma;
        EXPECT_FALSE(p.activo(ID_IR_A_OPERACION)) << idioma;
        EXPECT_TRUE(p.activo(ID_REORGANIZAR)) << idioma;
        ASSERT_TRUE(p.arbol().SelectItem(p.titular("ANA")));
        EXPECT_TRUE(p.activo(ID_RESULTADOS)) << idioma;
        EXPECT_TRUE(p.activo(ID_IR_A_OPERACION)) << idioma;
        EXPECT_FALSE(p.activo(ID_REORGANIZAR)) << idioma;
    }
}

TEST_F(Titulares, ClickingTheRootLeavesNoHolderAndTheTitleSaysSoInEveryLanguage)
{
    crea("ANA");
    const auto clic = [&](QTreeWidgetItem* item) {
        QTest::mouseClick(p.arbol().viewport(), Qt::LeftButton, {}, p.arbol().visualItemRect(item).center());
        QCoreApplication::processEvents();
    };
    const struct {
        int idioma;
        const char* titulo;
    } casos[] = {{ID_IDIOMA_CASTELLANO, "Sin titular - Pradel"},
                 {ID_IDIOMA_CATALAN, "Sense titular - Pradel"},
                 {ID_IDIOMA_GALLEGO, "Sen titular - Pradel"},
                 {ID_IDIOMA_VALENCIANO, "Sense titular - Pradel"}};
    for (const auto& caso : casos) {
        p.ejecuta(caso.idioma);
        // The round before ended on the root, where another click would change nothing. Going back
        // to ANA first makes the click on the root a real change of selection, and of title, in
        // each language.
        clic(p.titular("ANA"));
        ASSERT_EQ(p.marco()->windowTitle(), QStringLiteral("ANA - Pradel")) << caso.titulo;

        clic(p.arbol().GetRootItem());

        EXPECT_EQ(p.arbol().GetSelectedItem(), p.arbol().GetRootItem()) << caso.titulo;
        EXPECT_EQ(p.documento()->doc().DameTitularActual(), "") << caso.titulo;
        EXPECT_EQ(p.marco()->windowTitle(), QString::fromUtf8(caso.titulo));
    }
}

TEST_F(Titulares, LongNamesAreFoundWhole)
{
    const std::string largo = "Comunidad de herederos de don Eusebio Pascual Ferrer";
    // The first 45 characters end with "Pascual", so both names are equal up to there and differ
    // only afterwards. A lookup that cut names short could delete the wrong holder.
    const std::string otro = largo.substr(0, 45) + " y hermanos";
    crea(largo);
    crea(otro);
    ASSERT_EQ(p.titulares(), (std::vector<std::string>{largo, otro}));
    std::unique_ptr<QMenu> menu(p.vista()->MenuContextual(p.titular(largo)));

    elige(menu.get(), ID_BORRAR_TITULAR_MENU);

    EXPECT_EQ(p.titulares(), std::vector<std::string>{otro});
    // The second name was created last and is the current one, so deleting the other from its menu
    // must not disturb the selection.
    EXPECT_EQ(p.documento()->doc().DameTitularActual(), otro);
}

TEST_F(Titulares, ALongNameIsShownWholeAndTheTreeScrollsSideways)
{
    const std::string largo = "Comunidad de herederos de don Eusebio Pascual Ferrer";
    crea(largo);
    QCoreApplication::processEvents();
    CTreeCtrl& arbol = p.arbol();
    const QRect celda = arbol.visualItemRect(p.titular(largo));
    // The column has to grow with its text. Kept at the width of the pane, it would cut the name,
    // and the horizontal bar would have nothing to scroll.
    EXPECT_GE(celda.width(), arbol.fontMetrics().horizontalAdvance(QString::fromStdString(largo)));
    EXPECT_GT(arbol.horizontalScrollBar()->maximum(), 0) << "wider than the pane: the tree scrolls";
}

// The right edge of the ink of the tree row at `fila` (viewport coordinates) as the screen shows it.
int FinDeTinta(CTreeCtrl& arbol, const QRect& fila)
{
    // Looks for the largest x with a grey level under 128 and gives -1 if the row has none. This
    // takes dark letters on a light ground, so the row must not be highlighted. Rows are limited
    // to the image, whose pixels match viewport coordinates while the device pixel ratio is 1.
    const QImage imagen = arbol.viewport()->grab().toImage();
    int fin = -1;
    for (int y = std::max(0, fila.top()); y <= std::min(imagen.height() - 1, fila.bottom()); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            if (qGray(imagen.pixel(x, y)) < 128)
                fin = std::max(fin, x);
    return fin;
}

TEST_F(Titulares, AHoldersMenuOpensAtTheTopRightOfItsLabelAsTheScreenShowsIt)
{
    const std::string largo = "COMUNIDAD HEREDITARIA DE DON EUSEBIO PASCUAL FERRER Y DOÑA MARIA DE LA LUZ";
    crea("ANA");
    crea(largo);
    // With the root selected, neither holder's row is painted as the selection, whose colours
    // would confuse the search for dark letters.
    ASSERT_TRUE(p.arbol().SelectItem(p.arbol().GetRootItem()));
    enfocaArbol();
    CTreeCtrl& arbol = p.arbol();
    const QRect pantalla = arbol.screen()->availableGeometry();

    for (const std::string& nombre : {std::string("ANA"), largo}) {
        const QRect fila = arbol.visualItemRect(p.titular(nombre));
        // Where the label's letters end on screen: the long one runs past the pane's edge.
        const int fin = std::min(FinDeTinta(arbol, fila), arbol.viewport()->width() - 1);
        // A row with no dark pixel gives -1, so the test stops here and does not judge the menu's
        // place against a label that was never painted.
        ASSERT_GT(fin, 0) << nombre;
        // For the long name, this point lies far from the end of the label, so a menu that simply
        // opened at the pointer would fail the position check.
        const QPoint punto(fila.left() + 30, fila.center().y());

        QContextMenuEvent clic(QContextMenuEvent::Mouse, punto, arbol.viewport()->mapToGlobal(punto));
        QApplication::sendEvent(arbol.viewport(), &clic);
        QCoreApplication::processEvents();

        QMenu* menu = p.vista()->findChild<QMenu*>();
        ASSERT_NE(menu, nullptr) << nombre;
        const QPoint esquina = arbol.viewport()->mapToGlobal(QPoint(fin, fila.top()));
        EXPECT_NEAR(menu->x(), esquina.x(), 6) << nombre;
        EXPECT_NEAR(menu->y(), esquina.y(), 3) << nombre;
        EXPECT_TRUE(pantalla.contains(menu->geometry())) << nombre;
        menu->close();
        // The menu is a child of the view and findChild returns the first one it meets, so this
        // one must be gone before the next holder's menu is looked for.
        delete menu;
    }
}

TEST_F(Titulares, AMenuNearTheScreensEdgeStaysOnTheScreen)
{
    crea("ANA");
    ASSERT_TRUE(p.arbol().SelectItem(p.arbol().GetRootItem()));
    const QRect pantalla = p.arbol().screen()->availableGeometry();
    // The frame pushed so far right that the label's corner lies near the screen's edge.
    p.marco()->showNormal();
    // The frame's left edge is chosen so that x = 60 of the tree falls on the screen's right edge.
    // If that edge is 1919 and the point lies 68 pixels into the frame, the frame starts at 1851.
    // A menu opened near there must be moved to fit.
    p.marco()->setGeometry(pantalla.right() - p.arbol().viewport()->mapTo(p.marco(), QPoint(60, 0)).x(), pantalla.top(),
                           600, 400);
    QCoreApplication::processEvents();

    p.vista()->OnClicDerecho(p.arbol().visualItemRect(p.titular("ANA")).center());
    QCoreApplication::processEvents();

    QMenu* menu = p.vista()->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(pantalla.contains(menu->geometry()));
    delete menu;
}

TEST_F(Titulares, SelectingAnotherHolderMovesThisComputersLock)
{
    crea("ANA");
    crea("BEA");
    // Creating BEA selected it, so ANA's lock must already have been released: one holder at a
    // time is locked by this program.
    EXPECT_EQ(bloqueados(), std::vector<std::string>{"BEA"});

    ASSERT_TRUE(p.arbol().SelectItem(p.titular("ANA")));
    EXPECT_EQ(bloqueados(), std::vector<std::string>{"ANA"});

    ASSERT_TRUE(p.arbol().SelectItem(p.arbol().GetRootItem()));
    EXPECT_TRUE(bloqueados().empty());
    EXPECT_EQ(p.documento()->doc().DameTitularActual(), "");
}

// The root is a row of the same tree control, so the same call could open an editor on it; the
// false result is the refusal.
TEST_F(Titulares, TheRootKeepsItsText) { EXPECT_FALSE(p.arbol().EditLabel(p.arbol().GetRootItem())); }

TEST_F(Titulares, AHolderLockedElsewhereGivesPL00004AndTheInUseMarkAndTheSelectionStays)
{
    crea("ANA");
    p.titularDeOtroEquipo("OCUPADO", "OTRO-EQUIPO");
    // The row was added without going through the tree, so it has to be refreshed before the
    // holder can be looked up there.
    p.documento()->doc().ActualizaTitulares();
    QTreeWidgetItem* ocupado = p.titular("OCUPADO");
    ASSERT_NE(ocupado, nullptr);
    QTreeWidgetItem* ana = p.titular("ANA");
    CapturaMensajes mensajes;

    // A click, as the user selects.
    const QRect r = p.arbol().visualItemRect(ocupado);
    QTest::mouseClick(p.arbol().viewport(), Qt::LeftButton, {}, r.center());
    QCoreApplication::processEvents();

    EXPECT_EQ(mensajes.claves, std::vector<std::string>{"PL00004"});
    EXPECT_EQ(mensajes.textos.at(0), "El titular est\xC3\xA1 siendo utilizado en otro equipo.");
    EXPECT_EQ(p.arbol().GetItemOverlay(ocupado), CLeftView::OVERLAY_EN_USO);
    EXPECT_EQ(p.arbol().GetSelectedItem(), ana);
    EXPECT_EQ(p.documento()->doc().DameTitularActual(), "ANA");
    // The row's own selection flags are checked besides the selected item: a refused click could
    // give ANA back as selected and still leave the highlight on the other row.
    EXPECT_TRUE(ana->isSelected());
    EXPECT_FALSE(ocupado->isSelected());
}

TEST_F(Titulares, AHolderWhoseCopyWasKilledOnAnotherComputerIsFreeAtOnce)
{
    crea("ANA");
    p.titularDeOtroEquipo("OCUPADO");
    p.documento()->doc().ActualizaTitulares();
    // The copy on the other computer: the same program's document, under another computer name.
    CConfiguracion otra = p.documento()->doc().Configuracion();
    // Only the computer name differs from this program's configuration, so both documents use the
    // same databases but the child's lock counts as another computer's.
    otra.nombreEquipo = "OTRO-EQUIPO";
    // The function runs in the child process and reports success only if BloqueaTitular gives 1.
    // The document is never deleted there, so its lock lasts as long as the process does.
    ProcesoQueRetiene copia([otra] {
        auto* doc = new CDoc(otra, *new ServiciosMudos);  // kept until the process ends
        doc->OnNewDocument();
        doc->CargaTitulares(true);
        return doc->BloqueaTitular("OCUPADO") == 1;
    });
    ASSERT_TRUE(copia.activo());
    QTreeWidgetItem* ocupado = p.titular("OCUPADO");
    CapturaMensajes mensajes;
    EXPECT_FALSE(p.arbol().SelectItem(ocupado));
    QCoreApplication::processEvents();
    EXPECT_EQ(mensajes.claves, std::vector<std::string>{"PL00004"});

    // A killed process has no chance to release what it held. The selection that follows must
    // therefore find out by itself that the lock has no living owner, without a message or a wait.
    copia.mata();
    mensajes.claves.clear();

    EXPECT_TRUE(p.arbol().SelectItem(ocupado));
    QCoreApplication::processEvents();
    EXPECT_TRUE(mensajes.claves.empty());
    EXPECT_EQ(p.documento()->doc().DameTitularActual(), "OCUPADO");
    EXPECT_EQ(p.arbol().GetItemOverlay(ocupado), CLeftView::OVERLAY_LIBRE);
}

TEST_F(Titulares, AHolderGoneFromTheDatabaseGivesPL00002AndLeavesTheList)
{
    crea("ANA");
    crea("BEA");
    // Another computer deletes ANA.
    p.documento()->doc().BaseCarteras()->ejecuta("DELETE FROM \"Titulares\" WHERE \"Nombre\" = 'ANA'");
    p.documento()->doc().CargaTitulares(true);  // the map no longer has it; the tree still shows it
    CapturaMensajes mensajes;

    // The lookup goes through the tree, which still has the row, so the selection starts normally
    // and fails only when the document no longer finds the holder.
    EXPECT_FALSE(p.arbol().SelectItem(p.titular("ANA")));
    QCoreApplication::processEvents();

    EXPECT_EQ(mensajes.claves, std::vector<std::string>{"PL00002"});
    EXPECT_EQ(p.titulares(), std::vector<std::string>{"BEA"});
    EXPECT_EQ(p.documento()->doc().DameTitularActual(), "BEA");
}

TEST_F(Titulares, DeletingAHolderLockedElsewhereGivesPL00004WithoutAsking)
{
    p.titularDeOtroEquipo("OCUPADO", "OTRO-EQUIPO");
    p.documento()->doc().ActualizaTitulares();
    QTreeWidgetItem* ocupado = p.titular("OCUPADO");
    std::unique_ptr<QMenu> menu(p.vista()->MenuContextual(ocupado));
    ASSERT_NE(menu, nullptr);
    CapturaMensajes mensajes;

    elige(menu.get(), ID_BORRAR_TITULAR_MENU);

    EXPECT_EQ(mensajes.claves, std::vector<std::string>{"PL00004"});
    // No box means that the lock is checked before the question, so nobody is asked to confirm a
    // deletion that would then be refused.
    EXPECT_TRUE(entorno.servicios->cajas.empty());
    EXPECT_EQ(p.titulares(), std::vector<std::string>{"OCUPADO"});
    EXPECT_EQ(p.arbol().GetItemOverlay(ocupado), CLeftView::OVERLAY_EN_USO);
}

TEST_F(Titulares, DeletingTheSelectedHolderAsksFirstAndLeavesNoHolderCurrent)
{
    crea("ANA");
    enfocaArbol();
    ASSERT_TRUE(p.activo(ID_BORRAR_TITULAR));

    entorno.servicios->respuestasCaja = {IDNO};
    p.ejecuta(ID_BORRAR_TITULAR);
    ASSERT_EQ(entorno.servicios->cajas.size(), 1u);
    EXPECT_EQ(entorno.servicios->cajas[0].texto,
              "Se dispone a borrar el titular ANA.\n \xC2\xBF"
              "Desea continuar?");
    // The low four bits of a Windows message box type hold the set of buttons; the mask leaves out
    // the icon and the default button, which this check does not cover.
    EXPECT_EQ(entorno.servicios->cajas[0].tipo & 0xF, MB_YESNO);
    EXPECT_EQ(p.titulares(), std::vector<std::string>{"ANA"});

    entorno.servicios->respuestasCaja = {IDYES};
    p.ejecuta(ID_BORRAR_TITULAR);

    EXPECT_TRUE(p.titulares().empty());
    EXPECT_TRUE(p.documento()->doc().Titulares().empty());
    EXPECT_EQ(p.documento()->doc().DameTitularActual(), "");
    EXPECT_EQ(p.marco()->windowTitle(), QStringLiteral("Sin titular - Pradel"));
    QTreeWidgetItem* raiz = p.arbol().GetRootItem();
    EXPECT_EQ(p.arbol().GetItemImage(raiz), CLeftView::RAIZ);
    // Once the last holder is gone the selection rests on the root, which is why the title, the
    // root's image and the delete command all return to their state without a holder.
    EXPECT_EQ(p.arbol().GetSelectedItem(), raiz);
    EXPECT_FALSE(p.activo(ID_BORRAR_TITULAR));
}

TEST_F(Titulares, DeleteHolderNeedsTheTreeFocusAndAHolderSelected)
{
    crea("ANA");
    p.arbol().clearFocus();
    // The two conditions are tested apart: first a holder is selected but the focus is in the
    // operations view, and at the end the tree has the focus but the root is selected.
    p.marco()->vistaOperaciones()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(p.vista()->PuedeBorrarTitular());
    enfocaArbol();
    EXPECT_TRUE(p.vista()->PuedeBorrarTitular());
    p.arbol().SelectItem(p.arbol().GetRootItem());
    EXPECT_FALSE(p.vista()->PuedeBorrarTitular());
}

TEST_F(Titulares, TheRootMenuFollowsTheRootStateAndTheHolderLimit)
{
    // Written after the program has started, so the limit counts only if it is read when the menu
    // and the command are evaluated. With a limit of 1, a single holder is enough to disable
    // creating another.
    entorno.escribePerfil("[Parametros]\nMaxDeclar=1\n");
    QTreeWidgetItem* raiz = p.arbol().GetRootItem();
    struct Estado {
        bool nuevo, expandir, contraer, ordenar;
    };
    // A new menu is built for every look, because the enabled states belong to the moment it is
    // made. The flags are copied out before the menu is destroyed.
    auto estado = [&] {
        std::unique_ptr<QMenu> menu(p.vista()->MenuContextual(raiz));
        return Estado{accion(menu.get(), ID_NUEVO_TITULAR)->isEnabled(), accion(menu.get(), ID_EXPANDIR)->isEnabled(),
                      accion(menu.get(), ID_CONTRAER)->isEnabled(),
                      accion(menu.get(), ID_ORDENAR_TITULARES)->isEnabled()};
    };
    Estado e = estado();
    EXPECT_TRUE(e.nuevo && e.expandir && !e.contraer && !e.ordenar);

    crea("ANA");  // expands the root and reaches the limit
    e = estado();
    EXPECT_TRUE(!e.nuevo && !e.expandir && e.contraer && e.ordenar);
    EXPECT_FALSE(p.activo(ID_NUEVO_TITULAR));

    std::unique_ptr<QMenu> menu(p.vista()->MenuContextual(raiz));
    // ANA was selected, and folding the root hides its row. The selection moves to the root, so
    // the document is left without a current holder.
    elige(menu.get(), ID_CONTRAER);
    EXPECT_FALSE(raiz->isExpanded());
    EXPECT_EQ(p.arbol().GetItemImage(raiz), CLeftView::RAIZ);
    EXPECT_EQ(p.arbol().GetSelectedItem(), raiz);
    EXPECT_EQ(p.documento()->doc().DameTitularActual(), "");
}

TEST_F(Titulares, RightClickingEmptySpaceShowsNoMenu)
{
    // The tree holds just the root, at the top, so a point 5 pixels above the bottom of the pane
    // lies on no row.
    p.vista()->OnClicDerecho(QPoint(5, p.arbol().viewport()->height() - 5));
    EXPECT_EQ(p.vista()->itemDerecho(), nullptr);
    EXPECT_EQ(p.vista()->findChild<QMenu*>(), nullptr);
}

TEST_F(Titulares, SortingPutsTheHoldersInSpanishOrderAndKeepsTheSelection)
{
    for (const char* n : {"Oso", "\xC3\xB1u", "Nube", "\xC3\xA1ngel", "Zoe"})
        crea(n);
    QTreeWidgetItem* seleccionado = p.arbol().GetSelectedItem();

    p.vista()->OrdenaTitulares();

    // By byte value the two accented names would come after "Zoe". Spanish order puts the accented
    // a with a, and the ñ between n and o, without regard to capitals.
    EXPECT_EQ(p.titulares(), (std::vector<std::string>{"\xC3\xA1ngel", "Nube", "\xC3\xB1u", "Oso", "Zoe"}));
    // The same item is expected and not merely the same name, so sorting has to move the rows and
    // not build new ones.
    EXPECT_EQ(p.arbol().GetSelectedItem(), seleccionado);
    EXPECT_EQ(p.documento()->doc().DameTitularActual(), "Zoe");
}

TEST_F(Titulares, AReloadTakesInHoldersAddedAndDropsHoldersDeletedElsewhere)
{
    crea("ANA");
    crea("BEA");
    p.titularDeOtroEquipo("CARLOS");
    p.documento()->doc().BaseCarteras()->ejecuta("DELETE FROM \"Titulares\" WHERE \"Nombre\" = 'ANA'");

    // The insertion and the deletion went straight to the table, so this call must find both
    // differences while BEA, untouched by either, stays selected.
    p.documento()->OnActualizarTitulares();

    EXPECT_EQ(p.titulares(), (std::vector<std::string>{"BEA", "CARLOS"}));
    EXPECT_EQ(p.documento()->doc().DameTitularActual(), "BEA");
}

TEST_F(Titulares, OpeningTheRootMarksTheHoldersInUseElsewhere)
{
    crea("ANA");
    p.titularDeOtroEquipo("OCUPADO", "OTRO-EQUIPO");
    p.documento()->doc().ActualizaTitulares();
    QTreeWidgetItem* raiz = p.arbol().GetRootItem();
    // Creating ANA left the root open, and the marks under test are set as it opens, so it is
    // closed first to make the next call a real opening.
    p.arbol().collapseItem(raiz);
    EXPECT_EQ(p.arbol().GetItemImage(raiz), CLeftView::RAIZ);

    p.arbol().expandItem(raiz);

    EXPECT_EQ(p.arbol().GetItemImage(raiz), CLeftView::RAIZ_ABIERTA);
    EXPECT_EQ(p.arbol().GetItemOverlay(p.titular("OCUPADO")), CLeftView::OVERLAY_EN_USO);
    EXPECT_EQ(p.arbol().GetItemOverlay(p.titular("ANA")), CLeftView::OVERLAY_LIBRE);
}

TEST_F(Titulares, RenameFromTheMenuSelectsTheHolderFirst)
{
    crea("ANA");
    crea("BEA");
    std::unique_ptr<QMenu> menu(p.vista()->MenuContextual(p.titular("ANA")));

    // BEA is current when ANA's menu is used. The rename must apply to the holder of the menu, so
    // the selection moves before the label opens.
    elige(menu.get(), ID_CAMBIAR_NOMBRE);

    EXPECT_EQ(p.arbol().GetSelectedItem(), p.titular("ANA"));
    EXPECT_TRUE(p.arbol().EstaEditando());
    EXPECT_EQ(p.documento()->doc().DameTitularActual(), "ANA");
}

TEST_F(Titulares, RenameFromTheMenuOfAHolderInUseElsewhereSaysSoAndEditsNothing)
{
    crea("ANA");
    auto bloqueo = p.titularDeOtroEquipo("OCUPADO", "OTRO-EQUIPO");
    p.documento()->doc().ActualizaTitulares();
    std::unique_ptr<QMenu> menu(p.vista()->MenuContextual(p.titular("OCUPADO")));
    ASSERT_NE(menu, nullptr);
    CapturaMensajes mensajes;

    elige(menu.get(), ID_CAMBIAR_NOMBRE);

    EXPECT_EQ(mensajes.claves, std::vector<std::string>{"PL00004"});
    EXPECT_FALSE(p.arbol().EstaEditando());
    EXPECT_EQ(p.arbol().GetSelectedItem(), p.titular("ANA"));
    EXPECT_EQ(p.documento()->doc().DameTitularActual(), "ANA");
    EXPECT_EQ(p.titulares(), (std::vector<std::string>{"ANA", "OCUPADO"}));
}

// The golden holder of the worked example, as an older file left it, beside one that another
// computer uses; the root open.
class TitularesDeCaso : public Titulares {
protected:
    void SetUp() override
    {
        Titulares::SetUp();
        p.titularDeCaso("ANA", "ejemplo_venta_2000");
        p.titularDeOtroEquipo("OCUPADO", "OTRO-EQUIPO");
        // Brings the prepared rows into the tree without selecting either. Unlike after crea, the
        // tests of this fixture start with the root selected and no lock of this computer.
        p.documento()->doc().ActualizaTitulares();
        p.arbol().expandItem(p.arbol().GetRootItem());
        enfocaArbol();
    }
};

TEST_F(TitularesDeCaso, ARightClickOnAHolderOnlyShowsItsMenu)
{
    for (const char* nombre : {"ANA", "OCUPADO"}) {
        CapturaMensajes mensajes;
        const QPoint punto = p.arbol().visualItemRect(p.titular(nombre)).center();

        // The button goes down and up, and the system asks for the menu, as a right click does.
        QTest::mouseClick(p.arbol().viewport(), Qt::RightButton, {}, punto);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, punto, p.arbol().viewport()->mapToGlobal(punto));
        QApplication::sendEvent(p.arbol().viewport(), &menu);
        QCoreApplication::processEvents();

        QMenu* abierto = p.vista()->findChild<QMenu*>();
        ASSERT_NE(abierto, nullptr) << nombre;
        EXPECT_TRUE(abierto->isVisible()) << nombre;
        ASSERT_NE(accion(abierto, ID_SELECCIONAR), nullptr) << nombre;
        EXPECT_EQ(p.vista()->itemDerecho(), p.titular(nombre)) << nombre;
        EXPECT_TRUE(mensajes.claves.empty()) << nombre;
        // Qt views normally select the row that a mouse button is pressed on. Here that would lock
        // ANA, or give the in-use message for the other holder, merely for opening a menu.
        EXPECT_EQ(p.arbol().GetSelectedItem(), p.arbol().GetRootItem()) << nombre;
        EXPECT_EQ(p.documento()->doc().DameTitularActual(), "") << nombre;
        EXPECT_EQ(bloqueados(), std::vector<std::string>{"OCUPADO"}) << nombre;
        if (std::string(nombre) == "ANA") {
            // Seleccionar selects and locks it.
            elige(abierto, ID_SELECCIONAR);
            EXPECT_EQ(p.documento()->doc().DameTitularActual(), "ANA");
            EXPECT_EQ(bloqueados(), (std::vector<std::string>{"ANA", "OCUPADO"}));
            // Returning to the root releases ANA, so the second round starts as the first did and
            // finds only OCUPADO marked as locked.
            ASSERT_TRUE(p.arbol().SelectItem(p.arbol().GetRootItem()));
        }
        abierto->close();
        delete abierto;
    }
}

TEST_F(TitularesDeCaso, EnterOnTheUnchangedNameSaysTheNameIsInUse)
{
    ASSERT_TRUE(p.arbol().SelectItem(p.titular("ANA")));
    enfocaArbol();
    CapturaMensajes mensajes;

    QTest::keyClick(&p.arbol(), Qt::Key_F2);
    ASSERT_TRUE(p.arbol().EstaEditando());
    // This is the first editor opened in the test, so no hidden remains of an earlier one can be
    // found and visibility need not be checked.
    QLineEdit* editor = p.arbol().findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();

    // Enter on an untouched label still counts as asking for that name, which is already used by
    // the holder itself, so the refusal for used names appears and nothing changes.
    EXPECT_EQ(mensajes.claves, std::vector<std::string>{"PL00005"});
    EXPECT_EQ(p.titulares(), (std::vector<std::string>{"ANA", "OCUPADO"}));
    EXPECT_EQ(p.documento()->doc().DameTitularActual(), "ANA");
}

}  // namespace
