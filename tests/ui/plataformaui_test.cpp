#include "entornoui.h"

#include <tests/common/ventanaactiva.h>

#include <platform/ui/cdc.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/cdoctemplate.h>
#include <platform/ui/cframewnd.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/cstatusbar.h>
#include <platform/ui/ctemporizadores.h>
#include <platform/ui/cwinapp.h>
#include <platform/ui/estadoteclas.h>
#include <platform/ui/iescritorio.h>
#include <platform/ui/mensajes.h>
#include <platform/ui/serviciosqt.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

class Receptor : public QObject, public CReceptorMensajes {
public:
    intptr_t WindowProc(unsigned m, uintptr_t w, intptr_t l) override
    {
        recibidos.push_back({m, w, l});
        return 7;
    }
    struct M {
        unsigned m;
        uintptr_t w;
        intptr_t l;
    };
    std::vector<M> recibidos;
};

TEST(Mensajes, PostedCallsRunFromTheLoopAndNeverAfterTheTargetIsGone)
{
    Receptor r;
    EXPECT_EQ(SendMessage(&r, WM_USER + 11, 0, 5), 7);
    ASSERT_EQ(r.recibidos.size(), 1u);

    PostMessage(&r, WM_USER + 10, 2, 3);
    EXPECT_EQ(r.recibidos.size(), 1u);
    QCoreApplication::processEvents();
    ASSERT_EQ(r.recibidos.size(), 2u);
    EXPECT_EQ(r.recibidos[1].m, WM_USER + 10);
    EXPECT_EQ(r.recibidos[1].w, 2u);

    auto* muerto = new Receptor;
    PostMessage(muerto, WM_USER + 1);
    delete muerto;
    QCoreApplication::processEvents();  // must not touch the deleted receiver
}

TEST(CTemporizadores, TimersCallBackWithTheirIdUntilKilled)
{
    QObject propietario;
    std::vector<int> vencidos;
    CTemporizadores t(&propietario, [&](int id) { vencidos.push_back(id); });
    EXPECT_EQ(t.SetTimer(1, 5), 1);
    QElapsedTimer reloj;
    reloj.start();
    while (vencidos.size() < 2 && reloj.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    ASSERT_GE(vencidos.size(), 2u);
    EXPECT_EQ(vencidos[0], 1);
    EXPECT_TRUE(t.KillTimer(1));
    EXPECT_FALSE(t.activo(1));
    EXPECT_FALSE(t.KillTimer(1));
}

TEST(Comandos, RoutedToTheApplicationAndUnhandledOnesAreDisabled)
{
    CWinApp app;
    int ejecutado = 0;
    app.ManejaComando(500, [&] { ++ejecutado; });
    app.ManejaEstado(501, [](CCmdUI& ui) { ui.SetCheck(1); });
    CFrameWnd marco;
    marco.ManejaComando(502, [&] { ejecutado += 10; });

    EXPECT_TRUE(marco.EjecutaComando(500));
    EXPECT_TRUE(marco.EjecutaComando(502));
    EXPECT_FALSE(marco.EjecutaComando(999));
    EXPECT_EQ(ejecutado, 11);

    EXPECT_TRUE(marco.EstadoComando(500).activo());
    EXPECT_TRUE(marco.EstadoComando(501).marcado());
    EXPECT_FALSE(marco.EstadoComando(999).activo());
    marco.accion(999);
    marco.ActualizaComandos();
    EXPECT_FALSE(marco.accion(999)->isEnabled());
}

TEST(CDC, WindowAndViewportMapTheLogicalPage)
{
    QImage img(200, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    CDC dc(p);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(100, 100);
    dc.SetWindowExt(1000, 2000);
    dc.SetViewportOrg(10, 20);
    dc.SetViewportExt(100, 100);

    EXPECT_EQ(dc.LPtoDP(QPoint(100, 100)), QPoint(10, 20));
    EXPECT_EQ(dc.LPtoDP(QPoint(1100, 2100)), QPoint(110, 120));
    EXPECT_EQ(dc.DPtoLP(QPoint(60, 70)), QPoint(600, 1100));

    const int nivel = dc.SaveDC();
    dc.SetViewportOrg(0, 0);
    EXPECT_TRUE(dc.RestoreDC(nivel));
    EXPECT_EQ(dc.LPtoDP(QPoint(100, 100)), QPoint(10, 20));
}

TEST(CDC, NegativeFontHeightIsTheCharacterHeightAndTextOutAligns)
{
    QImage img(300, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        CDC dc(p);
        LOGFONT f;
        f.lfHeight = -20;
        dc.SelectFont(f);
        EXPECT_EQ(p.font().pixelSize(), 20);
        LOGFONT celda;
        celda.lfHeight = 20;
        dc.SelectFont(celda);
        EXPECT_NEAR(dc.GetTextMetrics().tmHeight, 20, 1);
        dc.SelectFont(f);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextAlign(TA_RIGHT | TA_TOP);
        dc.TextOut(150, 10, "MMMM");
    }
    // Right alignment: ink left of x = 150, none right of it.
    auto tinta = [&](int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < 100; ++y)
                if (qGray(img.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    EXPECT_TRUE(tinta(100, 150));
    EXPECT_FALSE(tinta(152, 300));
}

TEST(CDC, DrawTextCalcRectMeasuresWithoutDrawing)
{
    QImage img(300, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    CDC dc(p);
    QRect r(0, 0, 0, 0);
    const int alto = dc.DrawText("Texto de prueba", r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_GT(r.width(), 40);
    EXPECT_EQ(alto, r.height());
    EXPECT_EQ(img.pixel(5, 5), QColor(Qt::white).rgb());
}

TEST(CDC, TheTextEstimateIsNeverNarrowerThanTheTextAndFollowsTheSelectedFont)
{
    QImage img(300, 100, QImage::Format_RGB32);
    QPainter p(&img);
    CDC dc(p);
    LOGFONT f;
    f.lfHeight = -14;
    dc.SelectFont(f);
    for (const char* texto : {"1.234.567,89", "AVATAR To WAVE", "Ñandú, €"}) {
        QRect r(0, 0, 0, 0);
        dc.DrawText(texto, r, DT_CALCRECT | DT_SINGLELINE);
        const QSizeF e = dc.EstimaTexto(texto);
        EXPECT_GE(e.width() + 1, r.width()) << texto;
        EXPECT_LT(e.width(), r.width() * 1.2) << texto;
        EXPECT_EQ(e.height(), QFontMetricsF(p.font()).height());
    }
    const qreal pequena = dc.EstimaTexto("WWW").width();
    f.lfHeight = -28;
    dc.SelectFont(f);
    EXPECT_GT(dc.EstimaTexto("WWW").width(), 1.8 * pequena) << "a new font, new advances";
    EXPECT_EQ(dc.EstimaTexto("").width(), 0);
}

class DialogoPrueba : public CDialog {
public:
    DialogoPrueba()
        : CDialog({900,
                   "Prueba",
                   100,
                   50,
                   "MS Sans Serif",
                   8,
                   {{TipoControl::Estatico, 10, "Hola", 4, 8, 40, 8},
                    {TipoControl::Boton, 20, "Otro", 50, 30, 40, 14},
                    {TipoControl::BotonDefecto, 1, "Aceptar", 4, 30, 40, 14}}})
    {}
    bool OnCommand(int id) override
    {
        pulsados.push_back(id);
        if (id == 20) {
            EndDialog(20);
            return true;
        }
        return CDialog::OnCommand(id);
    }
    std::vector<int> pulsados;
};

TEST(CDialog, ControlsSitInDialogUnitsAndButtonsEndWithTheirCodes)
{
    DialogoPrueba d;
    AlAbrirModal([&](QWidget*) { static_cast<QPushButton*>(d.GetDlgItem(20))->click(); });
    EXPECT_EQ(d.DoModal(), 20);
    EXPECT_EQ(d.GetDlgItemText(10), "Hola");
    const QRect r = d.MapDialogRect(4, 8, 40, 8);
    EXPECT_EQ(d.GetDlgItem(10)->geometry(), r);
    EXPECT_EQ(r.x(), 4 * d.unidadX() / 4);
    EXPECT_EQ(r.height(), d.unidadY());

    DialogoPrueba escape;
    AlAbrirModal([](QWidget* w) {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w, &tecla);
    });
    EXPECT_EQ(escape.DoModal(), IDCANCEL);
}

TEST(CDialog, LanguageResourcesReplaceTheTableTexts)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("p.lng"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("dlg:900\tProva\ndlg:900/10\tHola\\nadeu\n136\tError: %d\n");
    f.close();
    ASSERT_TRUE(Recursos().CargaPaquete(ruta.toStdString()));
    DialogoPrueba d;
    AlAbrirModal([](QWidget* w) { static_cast<CDialog*>(w)->EndDialog(1); });
    d.DoModal();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Prova"));
    EXPECT_EQ(d.GetDlgItemText(10), "Hola\nadeu");
    EXPECT_EQ(d.GetDlgItemText(20), "Otro");
    Recursos().LiberaPaquete();
    EXPECT_FALSE(Recursos().CargaPaquete(dir.filePath(QStringLiteral("no.lng")).toStdString()));
    EXPECT_FALSE(Recursos().HayPaquete());
}

namespace {

// The id of the control that has the focus in `w` (0 for none).
int idFoco(const QWidget& w) { return w.focusWidget() ? w.focusWidget()->property("idControl").toInt() : 0; }

// Controls listed out of reading order; edit 12 replaced by the dialog's own, and a button 99 the
// dialog makes besides its template's, read first; and a table of two records laid out side by side
// (one column per record): 31 over 32 for the first, 41 over 42 for the second.
class DialogoDesordenado : public CDialog {
public:
    DialogoDesordenado()
        : CDialog({901,
                   "Orden",
                   200,
                   120,
                   "MS Sans Serif",
                   8,
                   {
                       {TipoControl::BotonDefecto, 1, "&Aceptar", 20, 90, 50, 14},
                       {TipoControl::Edicion, 12, "", 80, 10, 40, 12},
                       {TipoControl::Edicion, 42, "", 80, 60, 40, 12},
                       {TipoControl::Edicion, 11, "", 10, 12, 40, 10},
                       {TipoControl::Estatico, -1, "Texto", 130, 10, 40, 10},
                       {TipoControl::Edicion, 31, "", 10, 40, 40, 12},
                       {TipoControl::Edicion, 41, "", 80, 40, 40, 12},
                       {TipoControl::Edicion, 32, "", 10, 60, 40, 12},
                       {TipoControl::Boton, 2, "&Cancelar", 80, 90, 50, 14},
                   }})
    {}
    bool OnInitDialog() override
    {
        ReemplazaControl(12, new QLineEdit(this));
        auto* otro = new QPushButton(QStringLiteral("Otro"), this);
        otro->setProperty("idControl", 99);
        otro->setGeometry(MapDialogRect(0, 0, 10, 8));
        return true;
    }
    RegistrosTabla RegistrosTabulacion() const override
    {
        return {{GetDlgItem(31), GetDlgItem(32)}, {GetDlgItem(41), GetDlgItem(42)}};
    }
};

}  // namespace

// Tab goes in the template's order, the replaced edit in its place and the button made besides last;
// the table's cells take the places its cells have in the template, one record after the other.
TEST(CDialog, TabGoesInTheTemplatesOrderAndThroughATableRecordAfterRecord)
{
    DialogoDesordenado d;
    std::vector<int> visitados;
    AlAbrirModal([&](QWidget* w) {
        ASSERT_TRUE(ActivaVentana(*w));
        // The dialog opens on its template's first stop, as the window system gives it.
        EXPECT_EQ(w->focusWidget(), static_cast<CDialog*>(w)->GetDlgItem(1));
        visitados.push_back(idFoco(*w));
        for (int k = 0; k < 9; ++k) {
            QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
            visitados.push_back(idFoco(*w));
        }
        for (int k = 0; k < 9; ++k) {
            QTest::keyClick(w->focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            visitados.push_back(idFoco(*w));
        }
        static_cast<CDialog*>(w)->EndDialog(1);
    });
    d.DoModal();
    EXPECT_EQ(visitados, (std::vector<int>{1, 12, 31, 11, 32, 41, 42, 2, 99, 1, 99, 2, 42, 41, 32, 11, 31, 12, 1}));
}

namespace {

// Two lists made in place of statics 20 and 22 (so after the buttons), a disabled edit 21 between
// them; the set-up may put the focus on Cancelar and say it placed it (false) or not (true).
class DialogoListas : public CDialog {
public:
    DialogoListas(bool enfocaCancelar, bool devuelve)
        : CDialog({902,
                   "Listas",
                   200,
                   120,
                   "MS Sans Serif",
                   8,
                   {
                       {TipoControl::Estatico, -1, "&Lista", 10, 2, 40, 8},
                       {TipoControl::Estatico, 20, "", 10, 12, 80, 40},
                       {TipoControl::Edicion, 21, "", 100, 12, 40, 12, false, true},
                       {TipoControl::Estatico, 22, "", 100, 30, 80, 40},
                       {TipoControl::BotonDefecto, 1, "&Aceptar", 20, 90, 50, 14},
                       {TipoControl::Boton, 2, "&Cancelar", 80, 90, 50, 14},
                   }}),
          m_enfocaCancelar(enfocaCancelar),
          m_devuelve(devuelve)
    {}
    bool OnInitDialog() override
    {
        for (int id : {20, 22}) {
            auto* lista = static_cast<QListWidget*>(ReemplazaControl(id, new QListWidget(this)));
            lista->addItems({QStringLiteral("uno"), QStringLiteral("dos")});
        }
        if (m_enfocaCancelar)
            GetDlgItem(2)->setFocus();
        return m_devuelve;
    }

private:
    bool m_enfocaCancelar, m_devuelve;
};

}  // namespace

// A dialog opens on its template's first stop that takes the focus (a disabled one is passed over),
// wherever its set-up put the focus, unless the set-up says it placed it; a list that gets the focus,
// as the dialog opens or by Tab, picks no row.
TEST(CDialog, ItOpensOnItsFirstStopUnlessItsSetUpPlacedTheFocusAndAListPicksNoRow)
{
    const struct {
        bool enfocaCancelar, devuelve;
        int foco;
    } casos[] = {{false, true, 20}, {true, true, 20}, {true, false, 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "Cancelar focused " << c.enfocaCancelar << ", set-up returns "
                                        << c.devuelve);
        DialogoListas d(c.enfocaCancelar, c.devuelve);
        int foco = 0, filaAlAbrir = 0, trasTab = 0, filaTrasTab = 0;
        AlAbrirModal([&](QWidget* w) {
            ASSERT_TRUE(ActivaVentana(*w));
            auto& dialogo = *static_cast<CDialog*>(w);
            foco = idFoco(*w);
            filaAlAbrir = dialogo.item<QListWidget>(20)->currentRow();
            QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
            trasTab = idFoco(*w);
            filaTrasTab = dialogo.item<QListWidget>(22)->currentRow();
            dialogo.EndDialog(2);
        });
        d.DoModal();
        EXPECT_EQ(foco, c.foco);
        EXPECT_EQ(filaAlAbrir, -1);
        if (c.foco == 20) {
            EXPECT_EQ(trasTab, 22) << "the disabled edit is passed over";
            EXPECT_EQ(filaTrasTab, -1);
        }
    }
}

TEST(CStatusBar, PanesByIdKeepTheirTexts)
{
    CStatusBar barra;
    barra.SetIndicators({0, 77, 209, ID_INDICATOR_CAPS});
    EXPECT_EQ(barra.panes(), 4);
    EXPECT_EQ(barra.CommandToIndex(209), 2);
    barra.SetPaneText(1, "DECLARANTE");
    EXPECT_EQ(barra.GetPaneText(1), "DECLARANTE");
    barra.SetPaneText(9, "x");  // out of range: ignored
}

// The lock keys as the test sets them.
struct TeclasGuion : IEstadoTeclas {
    explicit TeclasGuion(EstadoBloqueos* estado) : m_estado(estado) {}
    EstadoBloqueos Lee() override { return *m_estado; }
    EstadoBloqueos* m_estado;
};

TEST(CStatusBar, KeyPanesShowWhileTheirLockIsOnAndStayBlankWhereTheWindowSystemTellsNothing)
{
    QWidget ventana;
    auto* campo = new QPushButton(&ventana);
    auto* barra = new CStatusBar(&ventana);
    EstadoBloqueos estado;
    barra->PonEstadoTeclas(std::make_unique<TeclasGuion>(&estado));
    barra->SetIndicators({0, 77, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL});
    ventana.show();
    const auto paneles = [&] {
        return std::vector<std::string>{barra->GetPaneText(2), barra->GetPaneText(3), barra->GetPaneText(4)};
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(paneles(), (V{"", "", ""})) << "nothing told: blank";

    struct Caso {
        EstadoBloqueos estado;
        V panes;
    };
    const Caso casos[] = {
        {{true, false, false}, {"MAY", "", ""}},      {{false, true, true}, {"", "NUM", "DESP"}},
        {{true, true, true}, {"MAY", "NUM", "DESP"}}, {{true, std::nullopt, std::nullopt}, {"MAY", "", ""}},
        {{false, false, false}, {"", "", ""}},
    };
    for (const Caso& c : casos) {
        estado = c.estado;
        // Any key the program gets, wherever it goes, refreshes the panes once it is handled.
        QTest::keyClick(campo, Qt::Key_CapsLock);
        QApplication::processEvents();
        EXPECT_EQ(paneles(), c.panes);
    }

    // A lock key pressed while another program has the keyboard shows within a second.
    estado = {false, true, false};
    EXPECT_TRUE(QTest::qWaitFor([&] { return paneles() == V{"", "NUM", ""}; }, 3000));

    // Without a source (the offscreen platform, Wayland) the panes go blank and stay so.
    barra->PonEstadoTeclas(nullptr);
    EXPECT_EQ(paneles(), (V{"", "", ""}));
    QTest::keyClick(campo, Qt::Key_NumLock);
    QApplication::processEvents();
    EXPECT_EQ(paneles(), (V{"", "", ""}));
}

TEST(CStatusBar, TheWindowSystemTellsTheLockKeysOnlyUnderX11)
{
    const std::unique_ptr<IEstadoTeclas> sistema = EstadoTeclasSistema();
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        EXPECT_EQ(sistema, nullptr) << QGuiApplication::platformName().toStdString();
        return;
    }
    ASSERT_NE(sistema, nullptr) << "X11 without its keyboard extension";
    const EstadoBloqueos e = sistema->Lee();
    EXPECT_TRUE(e.mayusculas.has_value());
    EXPECT_TRUE(e.numerico.has_value());
}

TEST(EsEnlacePermitido, OnlyWebAndMailLinks)
{
    const std::pair<const char*, bool> casos[] = {
        {"https://www.orva.example/", true},
        {"http://orva.example/a?b=1", true},
        {"mailto:ayuda@orva.example", true},
        {"HTTPS://orva.example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"http://", false},
        {"mailto:", false},
        {"", false},
        {"ftp://orva.example/", false},
        {"orva.example", false},
    };
    for (auto [enlace, esperado] : casos)
        EXPECT_EQ(EsEnlacePermitido(enlace), esperado) << enlace;
}

// A path in a message box, wherever the words before it leave it on the line, breaks only after
// one of its folders' names: never after its leading "/", never inside a name.
TEST(ServiciosQt, APathInAMessageBoxBreaksOnlyBetweenItsFoldersNames)
{
    EntornoUi entorno;
    ServiciosQt servicios{entorno.ventanas};
    const QString ruta =
        QStringLiteral("/home/usuario/.local/share/nelvar/declaraciones-compartidas/DatRed.mdb-journal");
    // The lines the box's label lays its text out in, as it draws it.
    const auto lineas = [](const QLabel& etiqueta) {
        QTextLayout disposicion(etiqueta.text(), etiqueta.font());
        QTextOption opcion;
        opcion.setWrapMode(QTextOption::WordWrap);
        disposicion.setTextOption(opcion);
        std::vector<QString> r;
        disposicion.beginLayout();
        for (QTextLine l = disposicion.createLine(); l.isValid(); l = disposicion.createLine()) {
            l.setLineWidth(etiqueta.contentsRect().width());
            r.push_back(etiqueta.text().mid(l.textStart(), l.textLength()).remove(QChar(0x2060)).remove(QChar(0x200B)));
        }
        disposicion.endLayout();
        return r;
    };
    int rotas = 0;
    for (int k = 0; k < 30; ++k) {
        std::string texto = "Compruebe";
        for (int i = 0; i < k; ++i)
            texto += " la";
        texto += " base de datos " + ruta.toStdString() + " y vuelva a intentarlo.";
        SCOPED_TRACE(texto);
        std::vector<QString> vistas;
        AlAbrirModal([&](QWidget* w) {
            if (auto* caja = qobject_cast<QMessageBox*>(w)) {
                if (const auto* etiqueta = caja->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                    vistas = lineas(*etiqueta);
                caja->accept();
            }
        });
        servicios.MessageBox(nullptr, texto, "Nelvar", MB_OK | MB_ICONEXCLAMATION);

        ASSERT_GT(vistas.size(), 1u);
        const qsizetype inicio = QString::fromStdString(texto).indexOf(ruta);
        QString junto;
        for (std::size_t i = 0; i < vistas.size(); ++i) {
            junto += vistas[i];
            const qsizetype dentro = junto.size() - inicio;
            // A line that ends inside the path ends after a folder's name and its "/".
            if (i + 1 < vistas.size() && dentro > 0 && dentro < ruta.size()) {
                ++rotas;
                EXPECT_TRUE(junto.endsWith(u'/') && dentro > 1) << junto.toStdString();
            }
        }
        EXPECT_TRUE(junto.contains(ruta)) << junto.toStdString();
    }
    EXPECT_GT(rotas, 0) << "the path is longer than a line";
}

TEST(CDocTemplate, DocumentStringsComeFromTheResources)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("p.lng")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("126\t\\nVadOravi\\nDeclaraci\xC3\xB3n I.R.P.F.\\n\\n\\nVadOravi\\nVadOravi Document\n");
    f.close();
    ASSERT_TRUE(Recursos().CargaPaquete(f.fileName().toStdString()));
    CDocTemplate t(126, nullptr, nullptr, nullptr);
    EXPECT_EQ(t.GetDocString(CDocTemplate::regFileTypeId), "VadOravi");
    EXPECT_EQ(t.GetDocString(CDocTemplate::fileNewName), "Declaraci\xC3\xB3n I.R.P.F.");
    EXPECT_EQ(t.GetDocString(9), "");
    Recursos().LiberaPaquete();
}

}  // namespace

// The values fill their numbered marks in one pass: a value that holds a mark (a path with "%2")
// stays as it is, a mark repeats, and a mark without its value or a lone '%' is left.
TEST(CRecursos, FillsTheNumberedMarksOfATextInOnePass)
{
    const struct {
        const char *texto, *primero, *segundo, *esperado;
    } casos[] = {
        {"El fichero %1 es de %2.", "/tmp/a%2b", "X", "El fichero /tmp/a%2b es de X."},
        {"%2 antes que %1, y %1 otra vez", "uno", "dos", "dos antes que uno, y uno otra vez"},
        {"%1 y %3 al 50%", "uno", "dos", "uno y %3 al 50%"},
        {"sin marcas", "uno", "dos", "sin marcas"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CRecursos::Rellena(c.texto, {c.primero, c.segundo}), c.esperado) << c.texto;
}

namespace {

// A letter a text and a button share, as a template may have it: the button 8 "&Revisar" after edit
// 10 (the default button with `porDefecto`), then edit 12, the text "pulse &Revisar" and the edit 11
// it hands the focus to. A button ends the dialog with its id.
class DialogoLetraCompartida : public CDialog {
public:
    explicit DialogoLetraCompartida(bool porDefecto)
        : CDialog({903,
                   "Compartida",
                   200,
                   120,
                   "MS Sans Serif",
                   8,
                   {
                       {TipoControl::Edicion, 10, "", 10, 2, 60, 12},
                       {porDefecto ? TipoControl::BotonDefecto : TipoControl::Boton, 8, "&Revisar", 80, 2, 50, 14},
                       {TipoControl::Edicion, 12, "", 10, 20, 60, 12},
                       {TipoControl::Estatico, -1, "pulse &Revisar", 10, 40, 60, 8},
                       {TipoControl::Edicion, 11, "", 80, 40, 60, 12},
                       {TipoControl::Boton, 2, "&Cancelar", 80, 90, 50, 14},
                   }})
    {}
    bool OnCommand(int id) override
    {
        EndDialog(id);
        return true;
    }
};

}  // namespace

// The dialog manager's way with a shared letter: from the control after the one with the focus, in
// the template's order, the first control with it takes it, so the letter goes round them: a button
// takes the focus (the default button is pressed too), a text hands the focus to its control.
TEST(CDialog, ALetterATextAndAButtonShareGoesToTheFirstAfterTheFocus)
{
    const struct {
        bool porDefecto;
        int desde;
        std::vector<int> focos;  ///< the focus after each Alt+R (0: the dialog ended with 8)
        int resultado;
    } casos[] = {
        {false, 10, {8, 11, 8}, 2}, {false, 12, {11, 8, 11}, 2}, {false, 11, {8, 11}, 2},
        {false, 8, {11, 8}, 2},     {true, 10, {0}, 8},          {true, 12, {11, 0}, 8},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << (c.porDefecto ? "the default button" : "a button") << ", from " << c.desde);
        DialogoLetraCompartida d(c.porDefecto);
        std::vector<int> focos;
        AlAbrirModal([&](QWidget* w) {
            ASSERT_TRUE(ActivaVentana(*w));
            auto& dialogo = *static_cast<CDialog*>(w);
            dialogo.GetDlgItem(c.desde)->setFocus();
            for (std::size_t i = 0; i < c.focos.size() && dialogo.isVisible(); ++i) {
                QTest::keyClick(w->focusWidget(), Qt::Key_R, Qt::AltModifier);
                focos.push_back(dialogo.isVisible() ? idFoco(*w) : 0);
            }
            if (dialogo.isVisible())
                dialogo.EndDialog(2);
        });
        EXPECT_EQ(d.DoModal(), c.resultado);
        EXPECT_EQ(focos, c.focos);
        EXPECT_EQ(d.GetDlgItemText(10) + d.GetDlgItemText(11) + d.GetDlgItemText(12), "") << "no letter typed";
    }
}

namespace {

// A text's letter with no control of its own after it: edit 10, "&Nombre", the empty numbered text
// 20 (a place no control took), OK (1) and edit 11. A button ends the dialog with its id.
class DialogoLetraTexto : public CDialog {
public:
    explicit DialogoLetraTexto(bool okGris)
        : CDialog({904,
                   "Texto",
                   200,
                   80,
                   "MS Sans Serif",
                   8,
                   {
                       {TipoControl::Edicion, 10, "", 10, 2, 60, 12},
                       {TipoControl::Estatico, -1, "&Nombre", 10, 20, 40, 8},
                       {TipoControl::Estatico, 20, "", 50, 20, 60, 8},
                       {TipoControl::BotonDefecto, 1, "OK", 80, 40, 50, 14, false, okGris},
                       {TipoControl::Edicion, 11, "", 10, 60, 60, 12},
                   }})
    {}
    bool OnCommand(int id) override
    {
        EndDialog(id);
        return true;
    }
};

}  // namespace

// A text's letter gives the focus to the stop after the text as the key finds the dialog, and
// presses nothing: a stop greyed or hidden by then passes it on, round to the first.
TEST(CDialog, ATextsLetterGivesTheFocusToTheNextStopAsTheKeyComesAndPressesNothing)
{
    const struct {
        const char* caso;
        bool okGris;  ///< OK greyed in the template
        std::function<void(CDialog&)> antes;
        int foco;
    } casos[] = {
        {"as built", false, [](CDialog&) {}, 1},
        {"OK greyed since", false, [](CDialog& d) { d.GetDlgItem(1)->setEnabled(false); }, 11},
        {"OK hidden since", false, [](CDialog& d) { d.GetDlgItem(1)->hide(); }, 11},
        {"OK greyed when built, enabled since", true, [](CDialog& d) { d.GetDlgItem(1)->setEnabled(true); }, 1},
        {"OK and edit 11 greyed: round to 10", false,
         [](CDialog& d) {
             d.GetDlgItem(1)->setEnabled(false);
             d.GetDlgItem(11)->setEnabled(false);
         },
         10},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        DialogoLetraTexto d(c.okGris);
        int foco = -1;
        bool abierto = false, pulsado = false;
        AlAbrirModal([&](QWidget* w) {
            ASSERT_TRUE(ActivaVentana(*w));
            auto& dialogo = *static_cast<CDialog*>(w);
            c.antes(dialogo);
            // A label would press its button buddy in a while: the press shows at once.
            QObject::connect(dialogo.item<QPushButton>(1), &QAbstractButton::pressed, [&] { pulsado = true; });
            dialogo.GetDlgItem(10)->setFocus();
            QTest::keyClick(w->focusWidget(), Qt::Key_N, Qt::AltModifier);
            abierto = dialogo.isVisible();
            foco = idFoco(*w);
            if (abierto)
                dialogo.EndDialog(2);
        });
        EXPECT_EQ(d.DoModal(), 2) << "a button was pressed";
        EXPECT_TRUE(abierto);
        EXPECT_FALSE(pulsado) << "OK was pressed";
        EXPECT_EQ(foco, c.foco);
        EXPECT_EQ(d.GetDlgItemText(10) + d.GetDlgItemText(11), "") << "no letter typed";
    }
}

namespace {

// A group's letter: edit 10, the group "&Datos" around edit 11 and the check box 12, then OK (1).
class DialogoLetraGrupo : public CDialog {
public:
    DialogoLetraGrupo()
        : CDialog({906,
                   "Grupo",
                   200,
                   100,
                   "MS Sans Serif",
                   8,
                   {
                       {TipoControl::Edicion, 10, "", 10, 2, 60, 12},
                       {TipoControl::Grupo, -1, "&Datos", 5, 20, 150, 40},
                       {TipoControl::Edicion, 11, "", 10, 30, 60, 12},
                       {TipoControl::Casilla, 12, "Marca", 80, 30, 60, 12},
                       {TipoControl::BotonDefecto, 1, "OK", 80, 70, 50, 14},
                   }})
    {}
    bool OnCommand(int id) override
    {
        EndDialog(id);
        return true;
    }
};

}  // namespace

// A group box's letter gives the focus to the first stop inside it, from wherever the focus is (that
// stop itself included), with its text selected, and presses nothing; with that stop greyed, to the
// next.
TEST(CDialog, AGroupsLetterGivesTheFocusToTheFirstStopInsideIt)
{
    for (const bool primeraGris : {false, true})
        for (const int desde : {10, 1, 12, 11}) {
            if (primeraGris && desde == 11)
                continue;
            SCOPED_TRACE(testing::Message() << "from " << desde << (primeraGris ? ", edit 11 greyed" : ""));
            DialogoLetraGrupo d;
            int foco = -1;
            QString seleccion;
            AlAbrirModal([&](QWidget* w) {
                ASSERT_TRUE(ActivaVentana(*w));
                auto& dialogo = *static_cast<CDialog*>(w);
                dialogo.SetDlgItemText(11, "Pedro");
                dialogo.GetDlgItem(11)->setEnabled(!primeraGris);
                dialogo.GetDlgItem(desde)->setFocus();
                QTest::keyClick(w->focusWidget(), Qt::Key_D, Qt::AltModifier);
                foco = dialogo.isVisible() ? idFoco(*w) : 0;
                seleccion = dialogo.item<QLineEdit>(11)->selectedText();
                if (dialogo.isVisible())
                    dialogo.EndDialog(2);
            });
            EXPECT_EQ(d.DoModal(), 2) << "a button was pressed";
            EXPECT_EQ(foco, primeraGris ? 12 : 11);
            if (!primeraGris) {
                EXPECT_EQ(seleccion, QStringLiteral("Pedro")) << "the text of the box the letter leads to";
            }
            EXPECT_EQ(d.GetDlgItemText(10), "") << "no letter typed";
            EXPECT_EQ(d.GetDlgItemText(11), "Pedro") << "no letter typed";
        }
}
