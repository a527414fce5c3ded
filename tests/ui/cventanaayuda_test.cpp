// The help window: one topic at a time, its links, Escape, where it opens, and its life beside a
// modal dialog.
#include "entornoui.h"

#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/constantes.h>
#include <platform/ui/cventanaayuda.h>
#include <platform/ui/serviciosqt.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Two topics, each opened by an anchor named "c" plus its number, titled by its heading and closed
// by a rule. Topic 1 is the index that stands in for numbers the file lacks.
const char* const kArchivo =
    "<html><head><meta charset=\"utf-8\"><title>Ayuda de prueba</title></head><body>\n"
    "<a name=\"c1\"></a><h2>Índice</h2>\n<ul><li><a href=\"#c5\">Dividendos</a></li></ul>\n<hr/>\n"
    "<a name=\"c5\"></a><h2>Dividendos</h2>\n<p>Importe íntegro.</p>\n<p><a href=\"#c1\">Volver</a></p>\n<hr/>\n"
    "</body></html>\n";

// Writes the help file into its own temporary folder. The local QFile closes when the constructor
// ends, so the text is on disk before a test asks for a topic.
struct ArchivoAyuda {
    ArchivoAyuda()
    {
        ruta = dir.filePath(QStringLiteral("Nvr2000e.HLP")).toStdString();
        QFile f(QString::fromStdString(ruta));
        f.open(QIODevice::WriteOnly);
        f.write(kArchivo);
    }
    // Removes a window left by a test that stopped early; deleting null does nothing. The body
    // runs before the members are destroyed, so the window goes before its folder does.
    ~ArchivoAyuda() { delete CVentanaAyuda::ventana(); }
    QTemporaryDir dir;
    std::string ruta;
};

// Deletes the single window and then handles pending events, so that nothing of it reaches the
// next test.
void Cierra()
{
    delete CVentanaAyuda::ventana();
    QApplication::processEvents();
}

}  // namespace

TEST(CVentanaAyuda, ShowsTheAskedTopicAloneAndTheIndexForATopicWithoutPage)
{
    EntornoUi entorno;
    ArchivoAyuda archivo;
    ASSERT_TRUE(CVentanaAyuda::Muestra(archivo.ruta, 5));
    CVentanaAyuda* v = CVentanaAyuda::ventana();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->contexto(), 5u);
    EXPECT_EQ(v->titulo().toStdString(), "Dividendos");
    // The window title joins the title of the file and the heading of the topic.
    EXPECT_EQ(v->windowTitle().toStdString(), "Ayuda de prueba - Dividendos");
    EXPECT_TRUE(v->toPlainText().contains(QStringLiteral("Importe íntegro")));
    EXPECT_FALSE(v->toPlainText().contains(QStringLiteral("Índice"))) << "only the topic asked for";

    // The file has no topic 633, so the window falls back to topic 1. The same pointer afterwards
    // shows that the open window was reused.
    ASSERT_TRUE(CVentanaAyuda::Muestra(archivo.ruta, 633));
    EXPECT_EQ(CVentanaAyuda::ventana(), v) << "one help window";
    EXPECT_EQ(v->contexto(), 1u);
    EXPECT_EQ(v->titulo().toStdString(), "Índice");

    // The links of a topic lead to other topics of the same file.
    emit v->anchorClicked(QUrl(QStringLiteral("#c5")));
    // The fragment "#c5" of the clicked link was turned into context 5.
    EXPECT_EQ(v->contexto(), 5u);
    Cierra();
}

TEST(CVentanaAyuda, AFileThatCannotBeReadShowsNothingAndTheServiceNamesIt)
{
    EntornoUi entorno;
    QTemporaryDir dir;
    const std::string sinTemas = dir.filePath(QStringLiteral("Nvr2000c.HLP")).toStdString();
    {
        QFile f(QString::fromStdString(sinTemas));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body><p>Nada</p></body></html>\n");
    }
    // Three ways to fail: a path that does not exist, a readable page without topic anchors, and a
    // folder in place of a file.
    const std::string casos[] = {"/nada/Nvr2000e.HLP", sinTemas, dir.path().toStdString()};
    CContextoVentanas ventanas;
    // The scripted services of entorno only play a part, so the test builds the Qt services to get
    // a real message box.
    ServiciosQt servicios{ventanas};
    for (const std::string& ruta : casos) {
        SCOPED_TRACE(ruta);
        EXPECT_FALSE(CVentanaAyuda::Muestra(ruta, 5));
        EXPECT_EQ(CVentanaAyuda::ventana(), nullptr);

        bool nombrado = false;
        // Queued before the call because the message box blocks it; the timer fires inside the
        // box's own event loop. If no box appears, nombrado stays false and the check below fails.
        QTimer::singleShot(0, [&nombrado, &ruta] {
            if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // The path as it reads, without the marks that steer where its line breaks.
                QString texto = caja->text();
                texto.remove(QChar(0x2060)).remove(QChar(0x200B));
                nombrado = texto.contains(QString::fromStdString(ruta));
                caja->accept();
            }
        });
        servicios.Ayuda(ruta, 5, HELP_CONTEXT);
        EXPECT_TRUE(nombrado) << "the message names the file";
        EXPECT_EQ(CVentanaAyuda::ventana(), nullptr);
    }

    // An open window keeps what it shows.
    ArchivoAyuda archivo;
    ASSERT_TRUE(CVentanaAyuda::Muestra(archivo.ruta, 5));
    // A failed request returns false without touching the open window, which still shows topic 5
    // and can go on to another topic afterwards.
    EXPECT_FALSE(CVentanaAyuda::Muestra(sinTemas, 1));
    EXPECT_EQ(CVentanaAyuda::ventana()->contexto(), 5u);
    ASSERT_TRUE(CVentanaAyuda::Muestra(archivo.ruta, 1));
    EXPECT_EQ(CVentanaAyuda::ventana()->contexto(), 1u);
    Cierra();
}

TEST(CVentanaAyuda, EscapeClosesIt)
{
    EntornoUi entorno;
    ArchivoAyuda archivo;
    ASSERT_TRUE(CVentanaAyuda::Muestra(archivo.ruta, 5));
    QTest::keyClick(CVentanaAyuda::ventana(), Qt::Key_Escape);
    QApplication::processEvents();
    // Destruction after closing may be waiting as a deferred delete, which processEvents does not
    // carry out when no event loop is running. Sending those events by hand makes the null check
    // dependable.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CVentanaAyuda::ventana(), nullptr);
}

TEST(CVentanaAyuda, OpensBesideTheDialogThatAskedInsideTheWorkArea)
{
    // The area covers x from 0 to 999 and y from 60 to 759.
    const QRect zona(0, 60, 1000, 700);  // below the main window's menu and bars
    const QSize tamano(400, 500);
    const struct {
        const char* que;
        QRect junto;
        QRect esperado;
    } casos[] = {
        {"no dialog: at the right of the work area, at its top", QRect(), QRect(600, 60, 400, 500)},
        {"room on the right of the dialog", QRect(100, 200, 300, 200), QRect(408, 200, 400, 500)},
        {"room only on the left", QRect(500, 100, 450, 200), QRect(92, 100, 400, 500)},
        {"little room on both sides: the wider, narrowed", QRect(330, 100, 380, 200), QRect(0, 100, 322, 500)},
        {"little room, more on the right", QRect(280, 100, 380, 200), QRect(668, 100, 332, 500)},
        {"no room beside it: at the right edge", QRect(200, 100, 600, 200), QRect(600, 100, 400, 500)},
        {"a dialog low on the screen: kept inside the area", QRect(100, 600, 300, 100), QRect(408, 260, 400, 500)},
        {"a dialog above the area: not over the menu bar", QRect(100, 0, 300, 100), QRect(408, 60, 400, 500)},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CVentanaAyuda::Geometria(zona, c.junto, tamano), c.esperado) << c.que;
    // Both measures are cut to the area, 400 to 300 and 500 to 200.
    EXPECT_EQ(CVentanaAyuda::Geometria(QRect(0, 0, 300, 200), QRect(), tamano), QRect(0, 0, 300, 200))
        << "never larger than the area";
}

TEST(CVentanaAyuda, AskedFromAModalDialogItCanBeUsedAndOutlivesTheDialog)
{
    EntornoUi entorno;
    ArchivoAyuda archivo;
    QDialog dialogo;
    dialogo.setModal(true);
    bool bloqueada = false, usable = false;
    // These steps run inside dialogo.exec(), while the dialog is modal, and report through the two
    // flags read after it returns.
    AlAbrirModal([&](QWidget* modal) {
        // A window of its own is blocked by the modal dialog: keys from the window system do not
        // reach it.
        struct Teclas : QObject {
            int vistas = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                vistas += e->type() == QEvent::KeyPress;
                return false;
            }
        } teclas;
        QWidget otra;
        otra.installEventFilter(&teclas);
        otra.show();
        // The click goes to the window handle, the route of real keys, where modal blocking
        // applies. Sending it to the widget would deliver it directly and prove nothing.
        QTest::keyClick(otra.windowHandle(), Qt::Key_A);
        bloqueada = teclas.vistas == 0;

        ASSERT_TRUE(CVentanaAyuda::Muestra(archivo.ruta, 5));
        CVentanaAyuda* v = CVentanaAyuda::ventana();
        // Being a child of the modal dialog is what exempts the help from the blocking shown
        // above.
        EXPECT_EQ(v->parentWidget(), modal) << "the help belongs to the dialog";
        EXPECT_TRUE(v->isWindow());
        QTest::keyClick(v->windowHandle(), Qt::Key_Escape);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        usable = CVentanaAyuda::ventana() == nullptr;
        // Opened again so that there is a window to outlive the dialog, which ends on the next
        // line.
        ASSERT_TRUE(CVentanaAyuda::Muestra(archivo.ruta, 5));
        static_cast<QDialog*>(modal)->accept();
    });
    dialogo.exec();
    EXPECT_TRUE(bloqueada) << "the check itself is meaningful";
    EXPECT_TRUE(usable) << "Escape from the window system closes the help over a modal dialog";
    QApplication::processEvents();
    CVentanaAyuda* v = CVentanaAyuda::ventana();
    ASSERT_NE(v, nullptr) << "the help stays open when its dialog ends";
    EXPECT_TRUE(v->isVisible());
    // A window still owned by the dialog would be deleted with it, so the help must have changed
    // parent by now.
    EXPECT_NE(v->parentWidget(), &dialogo);
    Cierra();
}
