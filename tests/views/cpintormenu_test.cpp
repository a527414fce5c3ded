// The menus the program draws: items, check marks, embossed disabled texts, the raised menu-bar
// item that follows the mouse, and the mnemonic shared by two items.
#include "entornovistas.h"

#include <platform/ui/crecursos.h>
#include <views/cpintormenu.h>
#include <views/cspawnmdichildwnd.h>
#include <views/cspawnmdiframewnd.h>
#include <views/recursosmarco.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kNueva = 57600, kImportar = 2039, kExportar = 9001, kCastellano = 2055, kCatalan = 2056, kSalir = 9002;
const QColor kRojo(255, 0, 0), kAzul(0, 0, 255);

/// Distinct colours for every role the painter reads, and a menu font drawn without smoothing, so
/// a grab shows each colour exactly where it was drawn; both put back afterwards.
struct AspectoPrueba {
    // The member initialisers have saved the old palette and font before this body runs, so the
    // destructor can put the real values back.
    AspectoPrueba()
    {
        AseguraAplicacion();
        QPalette p = paleta;
        p.setColor(QPalette::Window, QColor(212, 208, 200));
        p.setColor(QPalette::WindowText, QColor(0, 0, 0));
        p.setColor(QPalette::Button, QColor(212, 208, 200));
        p.setColor(QPalette::Light, QColor(255, 255, 255));
        p.setColor(QPalette::Dark, QColor(128, 128, 128));
        p.setColor(QPalette::Highlight, QColor(10, 36, 106));
        // One step away from Light's white, so that selected text and highlight edges can be told
        // apart by exact colour.
        p.setColor(QPalette::HighlightedText, QColor(255, 255, 254));
        p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(90, 90, 90));
        QApplication::setPalette(p);
        QFont f = fuente;
        // Smoothing would blend the text with its background and leave few pixels of the exact
        // colour that the tests count.
        f.setStyleStrategy(QFont::NoAntialias);
        QApplication::setFont(f, "QMenu");
    }
    ~AspectoPrueba()
    {
        QApplication::setPalette(paleta);
        QApplication::setFont(fuente, "QMenu");
    }
    // The comma operator makes sure the application exists before its palette is read; fuente is
    // initialised after it and relies on the same application.
    QPalette paleta = (AseguraAplicacion(), QApplication::palette());
    QFont fuente = QApplication::font("QMenu");
};

// A full 16 by 16 square is 256 pixels, above the 200 that an image box must show.
QIcon solido(QColor c)
{
    QPixmap px(16, 16);
    px.fill(c);
    return QIcon(px);
}

/// Pixels of one colour inside a rectangle of an image.
std::vector<QPoint> pixeles(const QImage& imagen, const QRect& r, QColor c)
{
    // Points outside the image are skipped, and an empty rectangle yields an empty list. rgb()
    // leaves alpha out of the comparison.
    std::vector<QPoint> r2;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (imagen.rect().contains(x, y) && imagen.pixelColor(x, y).rgb() == c.rgb())
                r2.emplace_back(x, y);
    return r2;
}

// aspecto is declared ahead of pintor, so the painter is created under the test colours and
// destroyed before the old ones return.
class PintorMenu : public ::testing::Test {
protected:
    PintorMenu()
    {
        Recursos().RegistraIcono(BASE_IMAGEN_COMANDO + kNueva, [] { return solido(kRojo); });
        Recursos().RegistraIcono(BASE_IMAGEN_COMANDO + kImportar, [] { return solido(kAzul); });
        pintor = std::make_unique<CPintorMenu>();
        // kNueva comes first and so takes image 0, which the records test expects. The 0 between
        // the two commands has no icon registered.
        pintor->CargaBarraHerramientas({kNueva, 0, kImportar});
    }
    QAction* anade(QMenu& menu, int id, const char* texto)
    {
        // The command id travels in the action's data, where the painter finds it: the records
        // test expects it back in comando.
        QAction* a = menu.addAction(QString::fromUtf8(texto));
        a->setData(id);
        return a;
    }
    QImage abre(QMenu& menu)
    {
        // popup returns at once, unlike exec, and processing the events lets the menu be laid out
        // and shown before the grab. The menu stays open, so the caller has to close it.
        menu.popup(QPoint(0, 0));
        QApplication::processEvents();
        return menu.grab().toImage();
    }
    /// The image box and the text area of an item.
    static QRect caja(const QRect& r) { return QRect(r.left(), r.top(), r.height(), r.height()); }
    static QRect area(const QRect& r) { return r.adjusted(r.height() + 1, 0, 0, 0); }

    AspectoPrueba aspecto;
    CContextoVentanas ventanas;
    std::unique_ptr<CPintorMenu> pintor;
};

TEST_F(PintorMenu, AnOpenMenuShowsImagesCheckMarksEmbossedDisabledTextsAndRightAlignedAccelerators)
{
    QMenu menu;
    QAction* nueva = anade(menu, kNueva, "&Nueva\tCtrl+N");
    QAction* importar = anade(menu, kImportar, "I&mportar");
    QAction* exportar = anade(menu, kExportar, "&Exportar");
    QAction* separador = menu.addSeparator();
    QAction* castellano = anade(menu, kCastellano, "&Castellano");
    QAction* catalan = anade(menu, kCatalan, "Cata&l\xC3\xA1n");
    QAction* salir = anade(menu, kSalir, "&Salir\tAlt+F4");
    importar->setEnabled(false);
    exportar->setEnabled(false);
    // Three different cases: nueva is checked and has an image, castellano is checked without one,
    // and catalan stays unchecked.
    for (QAction* a : {nueva, castellano, catalan})
        a->setCheckable(true);
    nueva->setChecked(true);
    castellano->setChecked(true);
    pintor->ConvierteMenu(&menu);
    const ColoresMenu& c = pintor->colores();

    const QImage imagen = abre(menu);

    // The tool bar's image in the box of its command, checked or not, in the disabled style for a
    // disabled item.
    EXPECT_GE(pixeles(imagen, caja(menu.actionGeometry(nueva)), kRojo).size(), 200u);
    EXPECT_TRUE(pixeles(imagen, caja(menu.actionGeometry(nueva)), c.textoMenu).empty()) << "no check mark";
    EXPECT_TRUE(pixeles(imagen, caja(menu.actionGeometry(importar)), kAzul).empty());
    EXPECT_FALSE(pixeles(imagen, area(menu.actionGeometry(nueva)), c.textoMenu).empty());

    // Disabled: the highlight one pixel down and right of the grey text, no plain text.
    for (QAction* a : {importar, exportar}) {
        const QRect r = area(menu.actionGeometry(a));
        const auto claros = pixeles(imagen, r, c.luzBoton);
        const auto grises = pixeles(imagen, r, c.textoGris);
        EXPECT_GT(claros.size(), 10u) << a->text().toStdString();
        EXPECT_GT(grises.size(), 10u) << a->text().toStdString();
        EXPECT_TRUE(pixeles(imagen, r, c.textoMenu).empty()) << a->text().toStdString();
        // The grey text is drawn over the highlight, so a highlight pixel still visible must have
        // grey one up and one left of it: one at (30, 12) needs grey at (29, 11). The reverse
        // order would cover some of that grey.
        for (const QPoint& p : claros)
            EXPECT_EQ(imagen.pixelColor(p - QPoint(1, 1)).rgb(), c.textoGris.rgb())
                << a->text().toStdString() << " " << p.x() << "," << p.y();
    }

    // The check mark for the checked item without an image, nothing for the unchecked one.
    EXPECT_GT(pixeles(imagen, caja(menu.actionGeometry(castellano)), c.textoMenu).size(), 10u);
    EXPECT_TRUE(pixeles(imagen, caja(menu.actionGeometry(catalan)), c.textoMenu).empty());

    // "&Salir" from the left of the text area, "Alt+F4" ending 15 pixels short of its right.
    const QRect rs = menu.actionGeometry(salir);
    const auto texto = pixeles(imagen, area(rs), c.textoMenu);
    ASSERT_FALSE(texto.empty());
    int izquierda = rs.right(), derecha = rs.left();
    // Indexed by the image's x, hence one entry for each column up to the item's right edge.
    std::vector<bool> columna(size_t(rs.right() + 1), false);
    for (const QPoint& p : texto) {
        izquierda = std::min(izquierda, p.x());
        derecha = std::max(derecha, p.x());
        columna[size_t(p.x())] = true;
    }
    EXPECT_GE(izquierda, area(rs).left() + 2);
    EXPECT_LE(izquierda, area(rs).left() + 4);
    EXPECT_LE(derecha, rs.right() - 15);
    EXPECT_GE(derecha, rs.right() - 18);
    int hueco = 0, mayor = 0;
    // hueco is the current run of columns without ink and mayor the longest one. Neither text
    // contains a space, so a run of 12 can only be the gap between them.
    for (int x = izquierda; x <= derecha; ++x) {
        hueco = columna[size_t(x)] ? 0 : hueco + 1;
        mayor = std::max(mayor, hueco);
    }
    EXPECT_GE(mayor, 12) << "the accelerator stands apart from the text";

    // The separator: a shadow line over a highlight line, 2 pixels in from each side.
    const QRect rsep = menu.actionGeometry(separador);
    EXPECT_EQ(rsep.height(), 6);
    for (int x : {rsep.left() + 2, rsep.center().x(), rsep.right() - 2}) {
        EXPECT_EQ(imagen.pixelColor(x, rsep.top() + 2).rgb(), c.sombraBoton.rgb()) << x;
        EXPECT_EQ(imagen.pixelColor(x, rsep.top() + 3).rgb(), c.luzBoton.rgb()) << x;
    }
    EXPECT_NE(imagen.pixelColor(rsep.left() + 1, rsep.top() + 2).rgb(), c.sombraBoton.rgb());
    menu.close();
}

TEST_F(PintorMenu, TheSelectedItemIsHighlightedAndItsImageBoxRaised)
{
    QMenu menu;
    QAction* nueva = anade(menu, kNueva, "&Nueva\tCtrl+N");
    QAction* salir = anade(menu, kSalir, "&Salir");
    QAction* exportar = anade(menu, kExportar, "&Exportar");
    exportar->setEnabled(false);
    pintor->ConvierteMenu(&menu);
    const ColoresMenu& c = pintor->colores();
    // Only the opening is wanted here; each case grabs its own image after the selection has
    // moved.
    abre(menu);

    struct Caso {
        QAction* accion;
        bool cajaElevada;  // an image: only the text area is highlighted
        QColor texto;
    };
    const Caso casos[] = {
        {nueva, true, c.textoResaltado},
        {salir, false, c.textoResaltado},
        {exportar, false, c.menu},  // disabled and selected: the text in the menu colour
    };
    for (const Caso& k : casos) {
        menu.setActiveAction(k.accion);
        const QImage imagen = menu.grab().toImage();
        const QRect r = menu.actionGeometry(k.accion);
        const QRect b = caja(r);
        const std::string que = k.accion->text().toStdString();

        // This point lies left of where the text begins, so it shows the background and not a
        // letter.
        EXPECT_EQ(imagen.pixelColor(area(r).left() + 1, r.top() + 1).rgb(), c.resaltado.rgb()) << que;
        EXPECT_EQ(imagen.pixelColor(b.left() + 1, b.top() + 1).rgb(), k.cajaElevada ? c.menu.rgb() : c.resaltado.rgb())
            << que;
        // A raised box has light on its top left corner and shadow on its bottom right one, while
        // its inside keeps the menu colour.
        if (k.cajaElevada) {
            EXPECT_EQ(imagen.pixelColor(b.topLeft()).rgb(), c.luzBoton.rgb()) << que;
            EXPECT_EQ(imagen.pixelColor(b.bottomRight()).rgb(), c.sombraBoton.rgb()) << que;
        }
        EXPECT_GT(pixeles(imagen, area(r), k.texto).size(), 10u) << que;
        EXPECT_TRUE(pixeles(imagen, area(r), c.textoGris).empty()) << que;
    }
    menu.close();
}

TEST_F(PintorMenu, ConvertingAgainMakesNoNewRecordsAndKeepsThePopUpsReachable)
{
    QMenuBar barra;
    QMenu* archivo = barra.addMenu(QStringLiteral("&Archivo"));
    anade(*archivo, kNueva, "&Nueva\tCtrl+N");
    archivo->addSeparator();
    anade(*archivo, kSalir, "&Salir");
    QMenu* ver = barra.addMenu(QStringLiteral("&Ver"));
    anade(*ver, 59392, "Barra de &herramientas");
    ver->addSeparator();
    QMenu* idioma = ver->addMenu(QStringLiteral("&Idioma"));
    anade(*idioma, kCastellano, "&Castellano");

    pintor->ConvierteMenu(&barra);
    const int trasBarra = pintor->elementos();
    pintor->ConvierteMenu(&barra);
    const int otraVez = pintor->elementos();
    // Opening "Ver" converts the items above its pop-up, which the bar's conversion left.
    pintor->ConvierteMenu(ver);
    // Ver adds its command, its separator and its Idioma pop-up, so 6 records become 9.
    const int trasVer = pintor->elementos();
    pintor->ConvierteMenu(ver);
    // After Ver has been converted, the bar must still find its way through it without making any
    // record twice.
    pintor->ConvierteMenu(&barra);

    EXPECT_EQ(trasBarra, 2 + 3 + 1);  // the bar's pop-ups, Archivo's items, Idioma's item
    EXPECT_EQ(otraVez, trasBarra);
    EXPECT_EQ(trasVer, trasBarra + 3);
    EXPECT_EQ(pintor->elementos(), trasVer);
    struct Esperado {
        QWidget* menu;
        int posicion;
        int imagen, comando;
        const char* texto;
    };
    // Image -1 means that the item has none. Separators and pop-ups carry a marker in place of a
    // command id, and Idioma gets the bar's marker although it lies inside Ver.
    const Esperado esperados[] = {
        {&barra, 0, -1, ElementoPintado::POPUP_BARRA, "&Archivo"},
        {&barra, 1, -1, ElementoPintado::POPUP_BARRA, "&Ver"},
        {archivo, 0, 0, kNueva, "&Nueva\tCtrl+N"},
        {archivo, 1, -1, ElementoPintado::SEPARADOR, "--"},
        {archivo, 2, -1, kSalir, "&Salir"},
        {ver, 0, -1, 59392, "Barra de &herramientas"},
        {ver, 2, -1, ElementoPintado::POPUP_BARRA, "&Idioma"},
        {idioma, 0, -1, kCastellano, "&Castellano"},
    };
    for (const Esperado& e : esperados) {
        const ElementoPintado* r = pintor->Elemento(e.menu, e.menu->actions().at(e.posicion));
        ASSERT_NE(r, nullptr) << e.texto;
        EXPECT_EQ(r->imagen, e.imagen) << e.texto;
        EXPECT_EQ(r->comando, e.comando) << e.texto;
        EXPECT_EQ(r->texto.toStdString(), e.texto);
        EXPECT_TRUE(pintor->EsElementoPintado(e.menu, e.posicion, true)) << e.texto;
    }
    // The last argument chooses how the number is read: true takes it as a position, as in the
    // loop, false as a command id.
    EXPECT_TRUE(pintor->EsElementoPintado(archivo, kSalir, false));
    EXPECT_EQ(ver->actions().at(2)->menu(), idioma) << "the pop-up keeps its menu";

    // A text changed by the program shows at the next conversion, in the same record.
    archivo->actions().at(2)->setText(QStringLiteral("&Terminar"));
    pintor->ConvierteMenu(archivo);
    EXPECT_EQ(pintor->Elemento(archivo, archivo->actions().at(2))->texto.toStdString(), "&Terminar");
    EXPECT_EQ(pintor->elementos(), trasVer);

    // An item leaving its menu takes its record along.
    archivo->removeAction(archivo->actions().at(0));
    // 9 - 1 = 8 records. removeAction leaves the action itself alive, so the record has to go when
    // the item leaves the menu, not when the action is destroyed.
    EXPECT_EQ(pintor->elementos(), trasVer - 1);
}

TEST_F(PintorMenu, AnItemIsMeasuredWideEnoughForItsWholeText)
{
    const QFontMetrics fm(pintor->fuente());
    const char* textos[] = {"&Nueva Declaraci\xC3\xB3n\tCtrl+N", "Con&figura la impressora...",
                            "Presentaci\xC3\xB3n &Telem\xC3\xA1tica", "&Ir a p\xC3\xA1gina...\tCtrl+I",
                            "&Salir\tAlt+F4"};
    for (const char* t : textos) {
        const QString texto = QString::fromUtf8(t);
        ElementoPintado e{0, kNueva, texto};
        MedidaElemento m;
        m.elemento = &e;

        ASSERT_TRUE(pintor->MideElemento(m));

        // '&' only marks the mnemonic and takes no width, so it is left out of the measure.
        const QString izquierda = texto.section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        const QString derecha = texto.section(QLatin1Char('\t'), 1);
        // Image box, one column, 2 pixels of margin, the text, a gap of 4 before an accelerator,
        // and 15 at the right. With a height of 21 and texts of 60 and 40 pixels that is 21 + 1 +
        // 2 + 60 + 4 + 40 + 15 = 143.
        const int necesario = m.alto + 1 + 2 + fm.horizontalAdvance(izquierda) +
                              (derecha.isEmpty() ? 0 : 4 + fm.horizontalAdvance(derecha)) + 15;
        EXPECT_GE(m.ancho, necesario) << t;
        EXPECT_EQ(m.alto, std::max(16 + 5, fm.height())) << t;
    }
    ElementoPintado separador{-1, ElementoPintado::SEPARADOR, QStringLiteral("--")};
    MedidaElemento m{&separador};
    ASSERT_TRUE(pintor->MideElemento(m));
    // The height matches the 6 pixels that the open menu gives its separator.
    EXPECT_EQ(m.ancho, 10);
    EXPECT_EQ(m.alto, 6);
    MedidaElemento sinRegistro;
    EXPECT_FALSE(pintor->MideElemento(sinRegistro));
}

/// A frame with a menu bar of three pop-ups, shown; the cursor is where the test puts it.
class MarcoMenus : public ::testing::Test {
protected:
    MarcoMenus()
    {
        using E = ElementoMenu;
        // Each handler only notes its id, so the tests see which commands ran, how often and in
        // what order.
        marco.ManejaComando(kAbrir, [this] { ejecutados.push_back(kAbrir); });
        marco.ManejaComando(kArchivar, [this] { ejecutados.push_back(kArchivar); });
        marco.ManejaComando(kCerrar, [this] { ejecutados.push_back(kCerrar); });
        marco.OnCreate();
        marco.PonMenu({E::Submenu("x:0", "&Archivo",
                                  {E::Comando(kAbrir, "&Abrir...\tCtrl+A"), E::Comando(kArchivar, "&Archivar"),
                                   E::Separador(), E::Comando(kCerrar, "&Cerrar")}),
                       E::Submenu("x:1", "&Herramientas", {E::Comando(kCerrar, "&Cerrar")}),
                       E::Submenu("x:2", "&Ayuda", {E::Comando(kCerrar, "&Cerrar")})});
        marco.resize(640, 400);
        marco.show();
        QApplication::processEvents();
        // From here on the frame's tracking reads the test's cursor and not the real pointer. It
        // starts at (-1000, -1000), away from the bar's items.
        marco.m_posicionCursor = [this] { return cursor; };
    }
    ~MarcoMenus() override { marco.DestroyWindow(); }

    QMenuBar* barra() { return marco.menuBar(); }
    QRect item(int i) { return barra()->actionGeometry(barra()->actions().at(i)); }
    void ponCursor(QPoint enBarra)
    {
        cursor = barra()->mapToGlobal(enBarra);
        // Calling the timer handler directly makes the tracking react at once, without waiting for
        // the timer.
        marco.OnTimer(marco.temporizador());
    }
    bool elevado(const QImage& imagen, const QRect& r)
    {
        const ColoresMenu& c = marco.pintor().colores();
        return imagen.pixelColor(r.topLeft()).rgb() == c.luzBoton.rgb() &&
               imagen.pixelColor(r.bottomRight()).rgb() == c.sombraBoton.rgb();
    }
    QMenu* archivo() { return barra()->actions().at(0)->menu(); }

    static constexpr int kAbrir = 57601, kArchivar = 9100, kCerrar = 57602;
    AspectoPrueba aspecto;
    CContextoVentanas ventanas;
    CSpawnMDIFrameWnd marco;
    QPoint cursor{-1000, -1000};
    std::vector<int> ejecutados;
};

TEST_F(MarcoMenus, TheMenuBarItemUnderTheMouseIsRaisedAndTheOneItLeftIsErased)
{
    ASSERT_NE(marco.temporizador(), 0);
    const QRect archivo = item(0), herramientas = item(1);
    ASSERT_FALSE(archivo.isEmpty());

    ponCursor(archivo.center());
    const QImage sobreArchivo = barra()->grab().toImage();
    // Going straight from one item to the next, in one timer call, must both raise the new item
    // and erase the old one.
    ponCursor(herramientas.center() + QPoint(3, 0));
    const QImage sobreHerramientas = barra()->grab().toImage();
    const QRect caliente = marco.rectCaliente();
    // 20 pixels below the bar, in line with Archivo, so no bar item lies under the cursor.
    ponCursor(QPoint(archivo.center().x(), barra()->height() + 20));
    const QImage fuera = barra()->grab().toImage();

    EXPECT_TRUE(elevado(sobreArchivo, archivo));
    EXPECT_FALSE(elevado(sobreArchivo, herramientas));
    EXPECT_FALSE(elevado(sobreHerramientas, archivo));
    EXPECT_TRUE(elevado(sobreHerramientas, herramientas));
    EXPECT_EQ(caliente, herramientas);
    EXPECT_FALSE(elevado(fuera, archivo));
    EXPECT_FALSE(elevado(fuera, herramientas));
    EXPECT_TRUE(marco.rectCaliente().isEmpty());
    EXPECT_EQ(marco.OnNcHitTest(barra()->mapToGlobal(archivo.center())), HTMENU);
}

TEST_F(MarcoMenus, AnOpenMenuErasesTheRaisedItemAndStopsTheTracking)
{
    ponCursor(item(0).center());
    ASSERT_FALSE(marco.rectCaliente().isEmpty());

    archivo()->popup(barra()->mapToGlobal(item(0).bottomLeft()));
    QApplication::processEvents();
    const bool borrado = marco.rectCaliente().isEmpty();
    // With the menu open, a cursor over another item must raise nothing; the same move after
    // closing raises it, so the tracking resumes.
    ponCursor(item(1).center());
    const bool quieto = marco.rectCaliente().isEmpty();
    archivo()->close();
    QApplication::processEvents();
    ponCursor(item(1).center());

    EXPECT_TRUE(borrado);
    EXPECT_TRUE(quieto);
    EXPECT_FALSE(marco.enBucleMenu());
    EXPECT_EQ(marco.rectCaliente(), item(1));
}

TEST_F(MarcoMenus, ALetterTwoItemsShareExecutesTheLowerOne)
{
    struct Caso {
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        int ejecutado;
    };
    // Abrir and Archivar share the A, and Archivar is the lower. Qt's own menu would only move the
    // selection between the two. Alt and Shift must not change the answer.
    const Caso casos[] = {
        {Qt::Key_A, Qt::NoModifier, kArchivar},
        {Qt::Key_A, Qt::AltModifier, kArchivar},
        {Qt::Key_A, Qt::ShiftModifier, kArchivar},
        {Qt::Key_C, Qt::NoModifier, kCerrar},  // one item only: the menu's own answer
    };
    for (const Caso& c : casos) {
        ejecutados.clear();
        QMenu* menu = archivo();
        menu->popup(barra()->mapToGlobal(item(0).bottomLeft()));
        QApplication::processEvents();
        ASSERT_TRUE(menu->isVisible());

        QTest::keyClick(menu, c.tecla, c.modificadores);
        QApplication::processEvents();

        // Comparing the whole list also excludes a second command run by the same key.
        EXPECT_EQ(ejecutados, std::vector<int>{c.ejecutado}) << int(c.tecla) << " " << int(c.modificadores);
        EXPECT_FALSE(menu->isVisible());
        menu->close();
    }
}

TEST_F(MarcoMenus, AnAltLetterTwoMenuBarItemsShareOpensTheLowerOne)
{
    // Shortcuts reach only the active window, so the frame is made active before the keys are
    // sent.
    QApplication::setActiveWindow(&marco);
    QMenu* ayuda = barra()->actions().at(2)->menu();

    // Archivo and Ayuda share Alt+A. Qt passes an ambiguous shortcut from one candidate to the
    // next, so the second round shows that the answer does not alternate.
    for (int vez = 0; vez < 2; ++vez) {
        QTest::keyClick(&marco, Qt::Key_A, Qt::AltModifier);
        QApplication::processEvents();

        EXPECT_TRUE(ayuda->isVisible()) << vez;
        EXPECT_FALSE(archivo()->isVisible()) << vez;
        ayuda->close();
        QApplication::processEvents();
    }
}

TEST_F(MarcoMenus, TheMenuIsDrawnByThePainterFromTheMomentItIsSet)
{
    // The test converts nothing itself, so the records found here were made while the fixture set
    // up the frame.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(marco.pintor().EsElementoPintado(barra(), i, true)) << i;
    // One style object serves the bar and its pop-up, and it is not the application's.
    EXPECT_EQ(barra()->style(), archivo()->style());
    EXPECT_NE(barra()->style(), QApplication::style());
}

TEST(MarcoHijoMenus, TheChildFramesSystemMenuIsDrawnByItsPainter)
{
    AspectoPrueba aspecto;
    CContextoVentanas ventanas;
    QMdiArea area;
    // addSubWindow makes the window a child of area, which deletes it; area is declared after the
    // context and the colours, so it goes before them.
    auto* hijo = new CSpawnMDIChildWnd;
    area.addSubWindow(hijo);
    area.show();
    hijo->OnCreate();
    QMenu* sistema = hijo->systemMenu();
    ASSERT_NE(sistema, nullptr);

    sistema->popup(QPoint(0, 0));
    QApplication::processEvents();

    int pintados = 0;
    // Each action with a record adds 1, so equality with the number of actions means that none was
    // left unconverted.
    for (QAction* a : sistema->actions())
        pintados += hijo->pintor().Elemento(sistema, a) != nullptr;
    EXPECT_EQ(pintados, sistema->actions().size());
    EXPECT_TRUE(hijo->isMaximized());
    sistema->close();
}

}  // namespace
