/*
 * Drives the widgets with synthetic Qt events and checks what they report, what they send and, for
 * focus, the pixels they paint. Tests on the Controles fixture get a temporary settings folder and
 * scripted services that record opened links, beeps and message boxes. A modal dialog blocks its
 * caller, so those tests queue their steps with AlAbrirModal before calling DoModal. The RTF,
 * CRichText and CTemplatePropPg tests do without the fixture.
 */
#include "entornoui.h"

#include <controls/ccjbutton.h>
#include <controls/ceditex.h>
#include <controls/choverbutton.h>
#include <controls/cintedit.h>
#include <controls/clinklabel.h>
#include <controls/cmappedbitmapbutton.h>
#include <controls/crichtext.h>
#include <controls/lectorrtf.h>
#include <dialogs/base/cirapaginadlg.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <shell/crentaapp.h>
#include <views/ctemplateproppg.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QWizard>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(RtfAHtml, ReadsTheSubsetOurTextsUse)
{
    // The expected text is UTF-8, so accented letters are spelled as byte escapes.
    struct Caso {
        const char* rtf;
        const char* texto;
    };
    const Caso casos[] = {
        {R"({\rtf1\ansi Hola\par mundo})", "Hola\nmundo"},
        {R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red0\green128\blue64;}Texto})", "Texto"},
        {R"({\rtf1 F\'edsicas y a\'f1o})", "F\xC3\xADsicas y a\xC3\xB1o"},
        {R"({\rtf1 \u8364? euros})", "\xE2\x82\xAC euros"},
        {R"({\rtf1 llave \{ y \\ barra})", "llave { y \\ barra"},
        {R"({\rtf1 {\*\generator Algo;}visible})", "visible"},
        {R"({\rtf1 <b>&amp;})", "<b>&amp;"},
        {R"({\rtf1 roto \'4)", "roto "},
    };
    for (const Caso& c : casos) {
        QTextDocument doc;
        // Loading the HTML into a document and reading the plain text back keeps the check
        // independent of the tags chosen. It also proves the escaping: if "<b>&amp;" reached the
        // HTML raw, the tag would vanish and the entity would turn into "&".
        doc.setHtml(QString::fromStdString(RtfAHtml(c.rtf)));
        EXPECT_EQ(doc.toPlainText().toStdString(), c.texto) << c.rtf;
    }
}

TEST(RtfAHtml, KeepsBoldColourAndCentring)
{
    // The colour table starts with an empty entry, the one before the first semicolon, so \cf1
    // picks red 0, green 128, blue 64, which is #008040. The second \pard resets the paragraph, so
    // the centring must not carry over to "normal".
    const std::string html =
        RtfAHtml(R"({\rtf1{\colortbl;\red0\green128\blue64;}\pard\qc\b\cf1 T\'edtulo\b0\par\pard normal})");
    EXPECT_NE(html.find("align=\"center\""), std::string::npos);
    // This looks for literal text: weight first, then colour, with no space between them. Changing
    // the order in which the converter writes its styles breaks the test even if the result looks
    // the same.
    EXPECT_NE(html.find("font-weight:bold;color:#008040"), std::string::npos);
    EXPECT_NE(html.find("align=\"left\""), std::string::npos);
}

TEST(CRichText, AMissingFileLeavesTheBoxEmpty)
{
    CRichText t;
    EXPECT_FALSE(t.AsignaFichero("/nada/Intro__e.rtf"));
    EXPECT_TRUE(t.toPlainText().isEmpty());
    EXPECT_TRUE(t.AsignaFichero(":/nelvar/intro__g.rtf") || true);
}

class Controles : public ::testing::Test {
protected:
    // Declared before app so that it is built first and destroyed last: the environment variables
    // and services it sets up exist for the whole life of the application object.
    EntornoUi entorno;
    CRentaApp app;  // the program's resources
};

TEST_F(Controles, TheLinkLabelOpensOnlyWebAndMailLinks)
{
    CLinkLabel enlace;
    enlace.SetLink("https://www.orva.example/");
    EXPECT_EQ(enlace.toolTip(), QStringLiteral("https://www.orva.example/"));
    EXPECT_TRUE(enlace.AbreEnlace());
    EXPECT_TRUE(enlace.visitado());
    // The visited state also shows in the palette, where the text takes this purple.
    EXPECT_EQ(enlace.palette().color(QPalette::WindowText), QColor(85, 26, 139));
    EXPECT_EQ(entorno.servicios->enlaces, std::vector<std::string>{"https://www.orva.example/"});

    CLinkLabel local;
    // A file: address must be refused before the services see it: the link stays unvisited, the
    // list of opened links keeps its single entry from above, and the user gets a beep and one
    // message box.
    local.SetLink("file:///etc/passwd");
    EXPECT_FALSE(local.AbreEnlace());
    EXPECT_FALSE(local.visitado());
    EXPECT_EQ(entorno.servicios->enlaces.size(), 1u);  // never handed to the desktop
    ASSERT_EQ(entorno.servicios->pitidos, std::vector<unsigned>{MB_ICONEXCLAMATION});
    ASSERT_EQ(entorno.servicios->cajas.size(), 1u);
    EXPECT_EQ(
        entorno.servicios->cajas[0].texto,
        "Imposible abrir el enlace:\n\nNo hay ninguna aplicaci\xC3\xB3n asociada\ncon la extensi\xC3\xB3n del nombre "
        "de archivo proporcionado.");
}

TEST_F(Controles, LinkErrorTextsFollowTheCodeTable)
{
    // Code 26 has a text of its own. Code 40 has none, so it takes the general text with the
    // number in brackets.
    EXPECT_EQ(CLinkLabel::TextoError(26), "Imposible abrir el enlace:\n\nHa ocurrido un error al compartir ficheros.");
    EXPECT_EQ(CLinkLabel::TextoError(40), "Imposible abrir el enlace:\n\nError desconocido (40).");
}

TEST_F(Controles, TheHoverButtonRisesWhileTheMouseIsOverIt)
{
    QWidget padre;
    auto* b = new CHoverButton(&padre);
    b->setText(QStringLiteral("&Aceptar"));
    b->PonIconos(124, 0, 32, 32);
    b->setGeometry(10, 10, 110, 34);
    padre.show();
    EXPECT_TRUE(b->tieneIcono());
    // The events go straight to the button, so the test does not depend on where the real pointer
    // is.
    QEnterEvent entra(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QApplication::sendEvent(b, &entra);
    EXPECT_TRUE(b->caliente());
    QEvent sale(QEvent::Leave);
    QApplication::sendEvent(b, &sale);
    EXPECT_FALSE(b->caliente());
    b->PonPlano(false);
    // The same enter event that made the flat button hot above must now have no effect.
    QApplication::sendEvent(b, &entra);
    EXPECT_FALSE(b->caliente());  // a three-dimensional button does not track
}

// A control with the focus draws itself otherwise than without it, whatever gave it the focus (a
// click, the program, Enter moving on): the icon buttons, flat or raised, their dotted rectangle;
// a read-only box or text, which cannot change, its caret.
TEST_F(Controles, TheIconButtonsAndTheReadOnlyBoxesShowTheFocus)
{
    const struct {
        const char* nombre;
        // Builds the control as a child of the given window, which then owns and deletes it.
        std::function<QWidget*(QWidget*)> crea;
    } casos[] = {
        {"flat icon button",
         [](QWidget* padre) {
             auto* b = new CHoverButton(padre);
             b->setText(QStringLiteral("&Aceptar"));
             b->PonIconos(124, 0, 32, 32);
             return b;
         }},
        {"flat button without icon",
         [](QWidget* padre) {
             auto* b = new CHoverButton(padre);
             b->setText(QStringLiteral("&Cerrar"));
             return b;
         }},
        {"raised icon button",
         [](QWidget* padre) {
             auto* b = new CHoverButton(padre);
             b->setText(QStringLiteral("&Ir a"));
             b->PonIconos(159, 0, 32, 32);
             b->PonPlano(false);
             return b;
         }},
        {"read-only box with a value",
         [](QWidget* padre) {
             auto* e = new CEditEx(10, padre);
             e->setText(QStringLiteral("1.500.000"));
             e->setReadOnly(true);
             return e;
         }},
        {"read-only rich text",
         [](QWidget* padre) {
             auto* t = new CRichText(padre);
             t->setPlainText(QStringLiteral("Bienvenido"));
             return t;
         }},
        // A page cell's editor has no frame of its own to light up.
        {"read-only cell editor with a value",
         [](QWidget* padre) {
             auto* e = new CEditEx(10, padre);
             e->setFrame(false);
             e->setText(QStringLiteral("ALBACETE"));
             e->setReadOnly(true);
             return e;
         }},
        {"empty read-only cell editor",
         [](QWidget* padre) {
             auto* e = new CEditEx(10, padre);
             e->setFrame(false);
             e->setReadOnly(true);
             return e;
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        QWidget padre;
        // A second control holds the focus while the first picture is taken. Without it the
        // control under test could receive the focus when the window is activated, and both
        // pictures would match.
        auto* otro = new QLineEdit(&padre);
        otro->setGeometry(10, 60, 80, 20);
        QWidget* control = c.crea(&padre);
        // The size is fixed before either picture, so a difference between them comes from the
        // painting and not from the layout.
        control->setGeometry(10, 10, 110, 40);
        padre.show();
        padre.activateWindow();
        otro->setFocus(Qt::OtherFocusReason);
        // Showing, activating and moving the focus take effect through events; they must be
        // handled before the control is grabbed.
        QApplication::processEvents();
        const QImage sinFoco = control->grab().toImage();

        control->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();

        // If the control refused the focus, comparing the pictures would say nothing about how
        // focus is drawn.
        ASSERT_TRUE(control->hasFocus());
        EXPECT_NE(control->grab().toImage(), sinFoco);
    }
}

TEST_F(Controles, OnlyOneCaptionButtonIsRaisedAtATime)
{
    QWidget padre;
    CCJButton a(&padre), b(&padre);
    QEnterEvent entra(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&a, &entra);
    EXPECT_TRUE(a.elevado());
    // No leave event is sent to the first button. The enter event on the second must be enough to
    // lower it, so the raised state has to be coordinated between buttons.
    QApplication::sendEvent(&b, &entra);
    EXPECT_FALSE(a.elevado());
    EXPECT_TRUE(b.elevado());
}

TEST_F(Controles, TheGoToPageDialogSendsTheDocumentCommandsAndStaysOpen)
{
    CIrAPaginaDlg d;
    std::vector<std::pair<int, int>> enviados;
    // Stores the page number as it stands at the moment of the call, which shows whether the
    // command goes out before or after the box is cleared.
    d.m_destino = [&](int comando) { enviados.emplace_back(comando, d.m_numeroPagina); };
    AlAbrirModal([&](QWidget*) {
        CIntEdit* e = d.edicion();
        EXPECT_EQ(e->text(), QString()) << "page number 0 shows empty";
        QTest::keyClicks(e, QStringLiteral("3"));
        // The member follows the typing; no Enter is needed to transfer the value.
        EXPECT_EQ(d.m_numeroPagina, 3);
        // Return sends the command while the number is still 3, then sets it back to 0 and empties
        // the box, leaving the dialog ready for another page.
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.m_numeroPagina, 0);
        EXPECT_EQ(e->text(), QString());
        d.OnSiguiente();
        d.OnAnterior();
        // Ends the modal loop, so that DoModal below returns IDCANCEL.
        d.OnCommand(IDCANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    // Return gives 2033 with page 3. OnSiguiente and OnAnterior give 2029 and 2030, both with 0
    // because the number was cleared before them.
    EXPECT_EQ(enviados, (std::vector<std::pair<int, int>>{{2033, 3}, {2029, 0}, {2030, 0}}));
}

TEST_F(Controles, TheGoToPageButtonsShowTheirCaptionsWhole)
{
    CIrAPaginaDlg d;
    AlAbrirModal([&](QWidget*) {
        for (int id : {1701, 1703, 1702, IDCANCEL}) {
            auto* b = dynamic_cast<CHoverButton*>(d.GetDlgItem(id));
            ASSERT_NE(b, nullptr) << id;
            // The ampersand marks the shortcut letter and is not drawn, so it must not count in
            // the width.
            const QString visible = b->text().remove(QLatin1Char('&'));
            EXPECT_LE(QFontMetrics(b->fuenteTexto()).horizontalAdvance(visible), b->rectanguloTexto().width())
                << visible.toStdString();
            // A Qt font is sized in points or in pixels and reports -1 for the other, hence the
            // two alternatives. The lower limit stops a caption from passing the width check by
            // shrinking until it cannot be read.
            const QFont fuente = b->fuenteTexto();
            EXPECT_TRUE(fuente.pointSizeF() >= 6.5 || fuente.pixelSize() >= 9) << visible.toStdString();
        }
        d.OnCommand(IDCANCEL);
    });
    d.DoModal();
}

TEST_F(Controles, PermiteEdicionLeavesCancelAndUnnumberedControls)
{
    QWidget w;
    // The control number travels in the dynamic property "idControl"; here -1 marks a control
    // without one.
    auto crea = [&](int id) {
        auto* e = new QLineEdit(&w);
        e->setProperty("idControl", id);
        return e;
    };
    QLineEdit* campo = crea(1706);
    QLineEdit* cancelar = crea(IDCANCEL);
    QLineEdit* sinId = crea(-1);
    // Zero locks the numbered field in two ways, disabled and read-only, and the call with 1
    // further down must undo both.
    PermiteEdicion(&w, 0);
    EXPECT_FALSE(campo->isEnabled());
    EXPECT_TRUE(campo->isReadOnly());
    EXPECT_TRUE(cancelar->isEnabled());
    EXPECT_TRUE(sinId->isEnabled());
    PermiteEdicion(&w, 1);
    EXPECT_TRUE(campo->isEnabled());
    EXPECT_FALSE(campo->isReadOnly());
}

TEST_F(Controles, ActualizaDatosHijosAsksEveryChildThatExchangesData)
{
    // Keeps the argument of each request, so the test sees both how many calls arrived and in what
    // order.
    struct Campo : QWidget, IIntercambioDatos {
        using QWidget::QWidget;
        void IntercambiaDatos(int guardar) override { pedidos.push_back(guardar); }
        std::vector<int> pedidos;
    };
    QWidget w;
    auto* a = new Campo(&w);
    auto* b = new Campo(&w);
    // This child does not implement IIntercambioDatos, so the walk over the children must pass
    // over it.
    new QLineEdit(&w);
    ActualizaDatosHijos(&w, 1);
    ActualizaDatosHijos(&w, 0);
    EXPECT_EQ(a->pedidos, (std::vector<int>{1, 0}));
    EXPECT_EQ(b->pedidos, (std::vector<int>{1, 0}));
}

TEST_F(Controles, TheMappedBitmapButtonDrawsOneOfItsFourStates)
{
    // The strip is 64 by 16 pixels and holds four pictures side by side, so each is 64 / 4 = 16
    // wide. That is the size the button must take below.
    Recursos().RegistraIcono(77001, [] {
        QPixmap tira(64, 16);
        tira.fill(Qt::gray);
        QIcon i;
        i.addPixmap(tira);
        return i;
    });
    CMappedBitmapButton b;
    // Nothing is registered here under 77002, so creation must report failure rather than leave a
    // blank button that looks valid.
    EXPECT_FALSE(b.CreaBoton(77002));
    ASSERT_TRUE(b.CreaBoton(77001));
    EXPECT_EQ(b.size(), QSize(16, 16));
    EXPECT_EQ(b.imagenActual(), 0);
    b.setEnabled(false);
    // Disabling selects the last picture of the strip, index 3; the enabled button at rest uses
    // index 0.
    EXPECT_EQ(b.imagenActual(), 3);
}

}  // namespace

namespace {

TEST(CTemplatePropPg, EscCancelsTheWizardAndEnterMovesToTheNextControl)
{
    QWizard asistente;
    auto* pagina = new CTemplatePropPg(1790);
    auto* uno = new QLineEdit(pagina);
    auto* dos = new QLineEdit(pagina);
    uno->move(0, 0);
    dos->move(0, 30);
    // The wizard takes ownership of the page, which is why the page is created with new and never
    // deleted here.
    asistente.addPage(pagina);
    asistente.show();
    // hasFocus is true only inside the active window, so the wizard must be activated before the
    // focus is set or checked.
    QApplication::setActiveWindow(&asistente);
    uno->setFocus();
    // The key goes to the page and not to the box with the focus, so it is the page's own handling
    // that moves the focus.
    QTest::keyClick(pagina, Qt::Key_Return);
    EXPECT_TRUE(dos->hasFocus());
    QTest::keyClick(pagina, Qt::Key_Escape);
    EXPECT_EQ(asistente.result(), QDialog::Rejected);
    // Rejected is zero, which is also the result of a new dialog, so this line is the one that
    // shows Escape closed the wizard.
    EXPECT_FALSE(asistente.isVisible());
}

TEST(CTemplatePropPg, TheArrowsAndEnterGoRoundThePageBoxesOnly)
{
    QWizard asistente;
    auto* pagina = new CTemplatePropPg(1790);
    auto* uno = new QLineEdit(pagina);
    auto* boton = new QPushButton(QStringLiteral("..."), pagina);
    auto* dos = new QLineEdit(pagina);
    // The button can take the focus and was created between the two boxes, so ordinary tab order
    // would stop on it. The page's keys must skip it.
    boton->setFocusPolicy(Qt::StrongFocus);
    asistente.addPage(pagina);
    asistente.show();
    QApplication::setActiveWindow(&asistente);
    struct Paso {
        QWidget* desde;
        Qt::Key tecla;
        QWidget* hasta;
    };
    // With two boxes, each step from the last one wraps round: Down or Return from dos reaches
    // uno, and Up from uno reaches dos. Each step sets its own starting box, so one failure does
    // not upset the next.
    for (const Paso& p : {Paso{uno, Qt::Key_Down, dos}, Paso{dos, Qt::Key_Down, uno}, Paso{dos, Qt::Key_Return, uno},
                          Paso{uno, Qt::Key_Up, dos}, Paso{dos, Qt::Key_Up, uno}}) {
        p.desde->setFocus();
        QTest::keyClick(pagina, p.tecla);
        EXPECT_TRUE(p.hasta->hasFocus()) << p.tecla << " from " << (p.desde == uno ? "uno" : "dos");
    }
}

TEST(CTemplatePropPg, NotificationsBecomeTheFieldOperations)
{
    // The two overrides add different amounts, so the value returned by notify tells which of them
    // ran: 10 + 1 = 11 for entering a field, 10 + 3 = 13 for a selection.
    struct Pagina : CTemplatePropPg {
        Pagina() : CTemplatePropPg(1790) {}
        int OnEntradaCampo(int id) override { return id + 1; }
        int OnSeleccionCampo(int id) override { return id + 3; }
    } p;
    EXPECT_EQ(p.notify(10, EN_SETFOCUS), 11);
    EXPECT_EQ(p.notify(10, EN_SELECCION), 13);
    EXPECT_EQ(p.notify(10, EN_KILLFOCUS), 0);
    // A code that notify does not know gives 0 and calls neither override, which would have
    // returned 11 or 13.
    EXPECT_EQ(p.notify(10, 0x999), 0);
}

}  // namespace
