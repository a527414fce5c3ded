// The program's menus as its painter draws them: the main frame's menus opened and grabbed, the
// mnemonic two items of the Help menu share, and every menu of the four languages measured whole.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <core/ckodaldoc.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgacercade.h>
#include <shell/crentaapp.h>
#include <shell/menusdeclaracion.h>
#include <views/ckodalview.h>
#include <views/cmainframe.h>
#include <views/comandos.h>
#include <views/cpintormenu.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

/// The menu font without smoothing while a test runs, so a grab shows each colour where it was drawn.
struct MenuSinSuavizado {
    // `fuente` is initialised before this body runs, although it is declared below, so it holds
    // the font from before the change. The body alters a copy, and the destructor puts the kept
    // one back. The tests declare this object ahead of the program, so it is destroyed after it.
    MenuSinSuavizado()
    {
        QFont f = fuente;
        f.setStyleStrategy(QFont::NoAntialias);
        QApplication::setFont(f, "QMenu");
    }
    ~MenuSinSuavizado() { QApplication::setFont(fuente, "QMenu"); }
    QFont fuente = QApplication::font("QMenu");
};

// `posicion` counts the bar's items from 0 and must exist and have a menu. popup() returns at
// once, unlike exec(), and the events are then processed so that the menu is on screen for
// grabbing, measuring or keys. The caller closes it.
QMenu* abre(CMainFrame* marco, int posicion)
{
    QMenuBar* barra = marco->menuBar();
    QAction* item = barra->actions().at(posicion);
    QMenu* menu = item->menu();
    menu->popup(barra->mapToGlobal(barra->actionGeometry(item).bottomLeft()));
    QApplication::processEvents();
    return menu;
}

// Searches this one level, without going down into submenus. Separators and items that open a menu
// are passed over, so their data is never taken for a command. Null when the command is not in the
// menu.
QAction* accion(QMenu* menu, int id)
{
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && !a->menu() && a->data().toInt() == id)
            return a;
    return nullptr;
}

// Runs `mira` on the main frame's menus in each of the four languages, with the menus of no
// declaration (0) and of both forms (126, 133); stops at the first fatal failure.
void enCadaIdiomaYMenu(ProgramaPrueba& programa, const std::function<void(int idioma, int declaracion)>& mira)
{
    // Calls `mira` up to 12 times, three sets of menus in four languages. Declaration 0 comes
    // first and puts no menu in place, so it sees what the language change left; RestauraMenu then
    // takes away the last form's menu before the next language.
    CMainFrame* marco = programa.marco();
    const int idiomas[] = {ID_IDIOMA_CATALAN, ID_IDIOMA_GALLEGO, ID_IDIOMA_VALENCIANO, ID_IDIOMA_CASTELLANO};
    for (int idioma : idiomas) {
        ASSERT_TRUE(programa.Ejecuta(idioma));
        for (int declaracion : {0, 126, 133}) {
            if (declaracion)
                marco->PonMenu(MenuDeclaracion(declaracion));
            mira(idioma, declaracion);
            // A fatal assertion inside `mira` returns from that function alone, so the loop has to
            // ask for the failure itself in order to stop.
            if (::testing::Test::HasFatalFailure())
                return;
        }
        marco->RestauraMenu();
    }
}

int cuenta(const QRect& r, const std::function<bool(QPoint)>& condicion)
{
    // QRect's right() and bottom() are the last pixels inside, hence the <= in both loops; an
    // empty rectangle gives 0.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += condicion(QPoint(x, y));
    return n;
}

}  // namespace

// Both menus are grabbed while open and their pixels are judged afterwards by exact colour, which
// is why smoothing is switched off first. The item rectangles are in the menu's coordinates, the
// same as the grabbed image's.
TEST(MenusPrograma, TheMenusOpenDrawnWithImagesCheckMarksAndEmbossedLanguagesNotInstalled)
{
    MenuSinSuavizado fuente;
    ProgramaPrueba programa;
    ASSERT_TRUE(programa.Arranca());
    CMainFrame* marco = programa.marco();
    const CPintorMenu& pintor = marco->pintor();
    const ColoresMenu& c = pintor.colores();

    QMenu* archivo = abre(marco, 0);
    const QImage imagenArchivo = archivo->grab().toImage();
    const QRect nueva = archivo->actionGeometry(accion(archivo, ID_FILE_NEW));
    const QRect configurar = archivo->actionGeometry(accion(archivo, ID_FILE_PRINT_SETUP));
    // Counts the actions the painter has no element for; the test wants none.
    int sinRegistro = 0;
    for (QAction* a : archivo->actions())
        sinRegistro += pintor.Elemento(archivo, a) == nullptr;
    archivo->close();

    // Ver > Idioma, reached with its mnemonic: Castellano checked, the languages not installed disabled.
    QMenu* ver = abre(marco, 2);
    QTest::keyClick(ver, Qt::Key_I);
    QApplication::processEvents();
    // Takes the last item of the menu that has a submenu.
    QMenu* idioma = nullptr;
    for (QAction* a : ver->actions())
        if (a->menu())
            idioma = a->menu();
    ASSERT_NE(idioma, nullptr);
    ASSERT_TRUE(idioma->isVisible()) << "the pop-up opens with its mnemonic";
    const QImage imagenIdioma = idioma->grab().toImage();

    EXPECT_EQ(sinRegistro, 0);
    // Makes a condition that holds where a pixel is not the menu's background colour. It keeps a
    // reference to the image, so the image must outlive it.
    auto fondo = [&](const QImage& i) { return [&i, &c](QPoint p) { return i.pixelColor(p).rgb() != c.menu.rgb(); }; };
    // The picture's place is a square at the item's left, as wide as the item is high. Trimming 2
    // pixels from each side keeps the edge of the square out of the count.
    EXPECT_GT(cuenta(QRect(nueva.topLeft(), QSize(nueva.height(), nueva.height())).adjusted(2, 2, -2, -2),
                     fondo(imagenArchivo)),
              40)
        << "the tool bar's image of New";
    EXPECT_EQ(
        cuenta(QRect(configurar.topLeft(), QSize(configurar.height(), configurar.height())).adjusted(1, 1, -1, -1),
               fondo(imagenArchivo)),
        0)
        << "no image for the print setup";
    const QRect castellano = idioma->actionGeometry(accion(idioma, ID_IDIOMA_CASTELLANO));
    EXPECT_GT(cuenta(QRect(castellano.topLeft(), QSize(castellano.height(), castellano.height())),
                     [&](QPoint p) { return imagenIdioma.pixelColor(p).rgb() == c.textoMenu.rgb(); }),
              10)
        << "the check mark";
    for (int id : {ID_IDIOMA_CATALAN, ID_IDIOMA_GALLEGO, ID_IDIOMA_VALENCIANO}) {
        const QRect r = idioma->actionGeometry(accion(idioma, id)).adjusted(0, 0, -1, -1);
        // Skips the picture's square and one pixel more: in an item 20 high the text is searched
        // from 21 pixels in.
        const QRect texto = r.adjusted(r.height() + 1, 0, 0, 0);
        int claros = 0, sueltos = 0;
        // Starting one pixel in from the top and left keeps the neighbour at (x - 1, y - 1) inside
        // the same rectangle.
        for (int y = texto.top() + 1; y <= texto.bottom(); ++y)
            for (int x = texto.left() + 1; x <= texto.right(); ++x)
                if (imagenIdioma.pixelColor(x, y).rgb() == c.luzBoton.rgb()) {
                    // A highlight pixel at (11, 6) must have grey text at (10, 5). The reverse is
                    // not asked, because a grey pixel may have more grey over the place of its
                    // highlight.
                    ++claros;
                    sueltos += imagenIdioma.pixelColor(x - 1, y - 1).rgb() != c.textoGris.rgb();
                }
        // Without this minimum, an item drawn with no highlight would pass the next check with
        // nothing to compare.
        EXPECT_GT(claros, 10) << id;
        EXPECT_EQ(sueltos, 0) << id << ": the highlight lies one pixel down and right of the grey text";
    }
    idioma->close();
    ver->close();
}

TEST(MenusPrograma, ALetterTheHelpMenusTwoItemsShareOpensTheLowerOne)
{
    ProgramaPrueba programa;
    ASSERT_TRUE(programa.Arranca());
    bool acercaDe = false;
    // Set up before the key is sent: the dialog is modal, so it has to be ended from this handler
    // for the test to go on.
    programa.CuandoModal<CDlgAcercaDe>([&acercaDe](CDlgAcercaDe& d) {
        acercaDe = true;
        d.EndDialog(1);
    });
    QMenu* ayuda = abre(programa.marco(), 3);
    // These two checks hold up the test: were the letters to differ, the key would say nothing
    // about which of two items wins.
    ASSERT_EQ(CPintorMenu::Mnemonico(accion(ayuda, ID_HELP_FINDER)->text()), QLatin1Char('a'));
    ASSERT_EQ(CPintorMenu::Mnemonico(accion(ayuda, ID_APP_ABOUT)->text()), QLatin1Char('a'));

    QTest::keyClick(ayuda, Qt::Key_A, Qt::AltModifier);
    QApplication::processEvents();

    EXPECT_TRUE(acercaDe);
    EXPECT_EQ(programa.ventanas.ventanaAyuda(), nullptr) << "the help topics stay closed";
    EXPECT_FALSE(ayuda->isVisible());
}

TEST(MenusPrograma, EveryMenuOfTheFourLanguagesIsWideEnoughForItsTexts)
{
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1111\n");
    ASSERT_TRUE(programa.Arranca());
    CMainFrame* marco = programa.marco();
    const CPintorMenu& pintor = marco->pintor();
    const QFontMetrics fm(pintor.fuente());
    // The ampersand marks the mnemonic and is not drawn, so "&Ver" is measured as "Ver". The text
    // is copied first because remove() changes the string it is called on.
    auto ancho = [&fm](const QString& t) { return fm.horizontalAdvance(QString(t).remove(QLatin1Char('&'))); };
    // A std::function and not an auto lambda, because it calls itself for the submenus. An
    // assertion that fails here leaves the current level only.
    std::function<void(QMenu*, const std::string&)> mide = [&](QMenu* menu, const std::string& donde) {
        for (QAction* a : menu->actions()) {
            const ElementoPintado* e = pintor.Elemento(menu, a);
            ASSERT_NE(e, nullptr) << donde << " " << a->text().toStdString();
            if (e->comando == ElementoPintado::SEPARADOR)
                continue;
            EXPECT_EQ(e->texto, CPintorMenu::TextoDe(a)) << donde;
            const QRect r = menu->actionGeometry(a);
            // A tab parts the label from the shortcut; with no tab the second section is empty and
            // adds no width.
            const QString izquierda = e->texto.section(QLatin1Char('\t'), 0, 0);
            const QString derecha = e->texto.section(QLatin1Char('\t'), 1);
            // For an item 20 high with a label of 100 and a shortcut of 40, the width needed is 20
            // + 1 + 2 + 100 + 4 + 40 + 15 = 182; without the shortcut it is 138. A menu bar item
            // needs its label alone.
            const int necesario =
                e->comando == ElementoPintado::POPUP_BARRA
                    ? ancho(izquierda)
                    : r.height() + 1 + 2 + ancho(izquierda) + (derecha.isEmpty() ? 0 : 4 + ancho(derecha)) + 15;
            EXPECT_GE(r.width(), necesario) << donde << " " << e->texto.toStdString();
            // The submenu is opened with the Right key from its active item, as a user would, and
            // is measured while its parent is still open.
            if (QMenu* submenu = a->menu()) {
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Right);
                QApplication::processEvents();
                EXPECT_TRUE(submenu->isVisible()) << donde << " " << e->texto.toStdString();
                mide(submenu, donde + " > " + a->text().toStdString());
            }
        }
    };
    enCadaIdiomaYMenu(programa, [&](int idioma, int declaracion) {
        QMenuBar* barra = marco->menuBar();
        for (int i = 0; i < barra->actions().size(); ++i) {
            QAction* a = barra->actions().at(i);
            const std::string donde =
                std::to_string(idioma) + "/" + std::to_string(declaracion) + " " + a->text().toStdString();
            const ElementoPintado* e = pintor.Elemento(barra, a);
            ASSERT_NE(e, nullptr) << donde;
            EXPECT_EQ(e->texto, a->text()) << donde;
            EXPECT_GE(barra->actionGeometry(a).width(), ancho(a->text())) << donde;
            QMenu* menu = abre(marco, i);
            mide(menu, donde);
            // Closed before the next turn, so that one menu of the bar is open at a time.
            menu->close();
            QApplication::processEvents();
        }
    });
}

// Ver > "Apartados de la Declaración" is checked while the sections bar shows, in the menu bar and in
// the page's context menu; the item has a picture, which it shows checked or not.
TEST(MenusPrograma, TheSectionsBarsItemIsCheckedWhileTheBarShowsAndKeepsItsPicture)
{
    MenuSinSuavizado fuente;
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n[Aspecto]\nBarApartados=1\n");
    // The declaration must be on disk before the program starts, since the start opens it by name
    // from the index.
    GuardaDemostracion(programa.carpetaDatos(), "Renta menu");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta menu")));
    CMainFrame* marco = programa.marco();
    const ColoresMenu& c = marco->pintor().colores();
    // Brings the bar to the state asked for, checks the mark in both menus and returns the picture
    // of the item. The checks are EXPECT and guard against null by hand, because ASSERT cannot be
    // used in a function that returns a value.
    auto caja = [&](bool visible) {
        // The command switches the bar over, so it runs only when the bar is not yet as wanted.
        if (marco->BarraApartadosVisible() != visible)
            programa.Ejecuta(ID_APARTADOS);
        EXPECT_EQ(programa.Marcado(ID_APARTADOS), visible);
        // With a declaration open this menu is at position 4; in the test without one it was at 2.
        QMenu* ver = abre(marco, 4);
        QAction* apartados = accion(ver, ID_APARTADOS);
        EXPECT_NE(apartados, nullptr);
        const QRect r = apartados ? ver->actionGeometry(apartados) : QRect();
        // Grabs the square at the item's left and leaves the text out, so that the comparison is
        // of pictures alone.
        const QImage imagen = ver->grab(QRect(r.topLeft(), QSize(r.height(), r.height()))).toImage();
        ver->close();
        QApplication::processEvents();
        // The page's context menu carries the same mark.
        auto* pagina = dynamic_cast<CKodalView*>(programa.app().DameDocumento()->vistaActual());
        EXPECT_NE(pagina, nullptr);
        if (pagina) {
            // The view hands over a new menu, which is deleted here at the end of the block.
            std::unique_ptr<QMenu> flotante(pagina->CreaMenuContextual());
            QAction* enFlotante = accion(flotante.get(), ID_APARTADOS);
            EXPECT_TRUE(enFlotante && enFlotante->isEnabled() && enFlotante->isChecked() == visible);
        }
        return imagen;
    };
    const QImage marcada = caja(true);
    const QImage sinMarcar = caja(false);

    auto color = [](const QImage& i, QColor k) {
        return cuenta(i.rect(), [&](QPoint p) { return i.pixelColor(p).rgb() == k.rgb(); });
    };
    EXPECT_EQ(marcada, sinMarcar) << "the picture, checked or not";
    // Some pixels must be background and some not: in a square of 20 by 20 the count has to lie
    // between 1 and 399.
    EXPECT_GT(color(marcada, c.menu), 0);
    EXPECT_LT(color(marcada, c.menu), marcada.width() * marcada.height()) << "a picture, not an empty box";
    // Showing the bar again must give the first picture back, after a full turn of the command.
    EXPECT_EQ(caja(true), marcada);
    programa.servicios.respuestasCaja = {IDNO};
}

// Every letter the menu bars underline shows its underline: drawn by the painter with its mnemonic,
// an item differs from the same text drawn without one by a visible stroke under the letter, in
// every language and in the menus of no declaration and of both forms.
TEST(MenusPrograma, TheUnderlinedLetterOfEveryMenuBarItemShowsInEveryLanguage)
{
    MenuSinSuavizado fuente;
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1111\n");
    ASSERT_TRUE(programa.Arranca());
    CMainFrame* marco = programa.marco();
    QMenuBar* barra = marco->menuBar();
    const CPintorMenu& pintor = marco->pintor();
    enCadaIdiomaYMenu(programa, [&](int idioma, int declaracion) {
        for (QAction* a : barra->actions()) {
            const QString texto = a->text();
            if (CPintorMenu::Mnemonico(texto).isNull())
                continue;
            // The bar's item drawn by the painter, with its mnemonic and without.
            const QRect r(QPoint(0, 0), barra->actionGeometry(a).size());
            // Draws off screen, at the size the item has in the bar but with its corner at (0, 0).
            // The element is built here with the bar's kind and the text given, so the two
            // drawings differ in nothing but the mnemonic.
            auto dibuja = [&](const QString& t) {
                QImage i(r.size(), QImage::Format_RGB32);
                QPainter p(&i);
                p.setFont(pintor.fuente());
                ElementoPintado e;
                e.comando = ElementoPintado::POPUP_BARRA;
                e.texto = t;
                DibujoElemento d;
                d.dc = &p;
                d.rect = r;
                d.elemento = &e;
                pintor.DibujaElemento(d);
                return i;
            };
            const QImage con = dibuja(texto);
            // Taking out the ampersand leaves the same letters in the same places, so the pixels
            // that differ are the underline's.
            const QImage sin = dibuja(QString(texto).remove(QLatin1Char('&')));
            int distintos = 0;
            for (int y = 0; y < r.height(); ++y)
                for (int x = 0; x < r.width(); ++x)
                    distintos += con.pixel(x, y) != sin.pixel(x, y);
            // An 'i' adds three pixels; under a 'j' the stroke is lost in the letter's tail.
            EXPECT_GE(distintos, 3) << idioma << "/" << declaracion << " " << texto.toStdString();
        }
    });
}
