/*
 * Checks that window contexts stack: the newest one alive serves the global functions for texts,
 * message boxes and overwrite mode, and the previous one returns unchanged when it ends. Scripted
 * services stack in the same way inside one context, and an application joins the context it finds
 * or makes its own. The tests use C++ scopes for this, checking inside a block and again after it,
 * so contexts and services have to end in the reverse order of their creation. The last test
 * covers the store of drawn images, which drops the entry unused for longest.
 */
#include <platform/ui/ayudacontextual.h>
#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/cframewnd.h>
#include <platform/ui/cventanaayuda.h>
#include <platform/ui/cwinapp.h>
#include <platform/ui/servicios.h>
#include <platform/ui/serviciosguion.h>
#include <platform/ui/teclado.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A texts file of one line, "clave<TAB>texto".
std::string tabla(const QTemporaryDir& dir, const char* nombre, const char* linea)
{
    // The file lives in the caller's temporary folder and disappears with it, so the returned path
    // is good only while `dir` exists.
    const QString ruta = dir.filePath(QString::fromLatin1(nombre));
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    // Closing `f` writes out what is buffered, and that happens when the function returns, so the
    // caller finds the whole text on disk.
    f.write(linea);
    return ruta.toStdString();
}

}  // namespace

TEST(CContextoVentanas, TheNewestContextServesTheWindowsAndTheOneBeforeItComesBackWhenItEnds)
{
    QTemporaryDir dir;
    CContextoVentanas programa;
    // Text 2090 is loaded into this context alone; that is what makes the empty string read inside
    // the inner block a proof of separation.
    ASSERT_TRUE(programa.recursos().CargaPropios(tabla(dir, "propios.lng", "2090\tDel programa\n")));
    ServiciosGuion serviciosPrograma(programa);
    // The function takes no context and acts on the current one, which is `programa` at this
    // point.
    teclado::PonSobrescritura(true);

    {
        CContextoVentanas prueba;
        ServiciosGuion serviciosPrueba(prueba);

        // Nothing of the other context reaches the windows while this one lives.
        EXPECT_EQ(&CContextoVentanas::Actual(), &prueba);
        EXPECT_EQ(Recursos().LoadString(2090), "");
        EXPECT_FALSE(teclado::Sobrescritura());
        // The call names no context either, so the box goes to the services of the newest one and
        // the outer script must stay empty.
        servicios::MessageBox("a la prueba");
        ASSERT_EQ(serviciosPrueba.cajas.size(), 1u);
        EXPECT_TRUE(serviciosPrograma.cajas.empty());
        // The toggle turns the inner mode from false to true. Had it reached the outer context,
        // its true would have become false and the check after the block would fail.
        teclado::CambiaSobrescritura();
        EXPECT_TRUE(prueba.Sobrescritura());
    }

    // What the ended context held went with it.
    EXPECT_EQ(&CContextoVentanas::Actual(), &programa);
    EXPECT_EQ(Recursos().LoadString(2090), "Del programa");
    EXPECT_TRUE(teclado::Sobrescritura());
    // The earlier box went to the inner script, so this one must be the first and only entry here.
    servicios::MessageBox("al programa");
    ASSERT_EQ(serviciosPrograma.cajas.size(), 1u);
    EXPECT_EQ(serviciosPrograma.cajas[0].texto, "al programa");
}

TEST(CContextoVentanas, ScriptedServicesGoAndTheProductionOnesComeBack)
{
    CContextoVentanas ventanas;
    // Kept as an address, so the end of the test can tell that the very same object is back and
    // not merely an equal one.
    IDialogosSistema* produccion = &ventanas.dialogos();
    {
        ServiciosGuion guion(ventanas);
        // One scripted object serves as dialogs, desktop and metrics. The casts select the
        // matching base, whose address can differ from that of the object itself.
        EXPECT_EQ(&ventanas.dialogos(), static_cast<IDialogosSistema*>(&guion));
        EXPECT_EQ(&ventanas.escritorio(), static_cast<IEscritorio*>(&guion));
        EXPECT_EQ(&ventanas.metricas(), static_cast<IMetricas*>(&guion));
        {
            // A second script on top of the first must give way to the first when it ends, not to
            // the production services.
            ServiciosGuion otro(ventanas);
            EXPECT_EQ(&ventanas.dialogos(), static_cast<IDialogosSistema*>(&otro));
        }
        EXPECT_EQ(&ventanas.dialogos(), static_cast<IDialogosSistema*>(&guion)) << "the one before comes back";
    }
    EXPECT_EQ(&ventanas.dialogos(), produccion);
}

TEST(CContextoVentanas, AnApplicationWorksWithTheContextItFindsOrStartsItsOwn)
{
    {
        CContextoVentanas prueba;
        CWinApp app;
        // The link goes both ways: the application uses the context it found, and that context
        // knows its application.
        EXPECT_EQ(&app.ventanas(), &prueba);
        EXPECT_EQ(prueba.aplicacion(), &app);
    }

    // Without a context alive (one made for code without any lives as long as Qt's application
    // object, so a process that made it cannot check this).
    if (CContextoVentanas::HayActual())
        GTEST_SKIP() << "a context is alive";
    // Held by pointer so that it can be ended in the middle of the test and the absence of a
    // context checked afterwards.
    auto app = std::make_unique<CWinApp>();
    EXPECT_EQ(&CContextoVentanas::Actual(), &app->ventanas());
    EXPECT_EQ(app->ventanas().aplicacion(), app.get());
    app.reset();
    EXPECT_FALSE(CContextoVentanas::HayActual()) << "the application's own context ends with it";
}

TEST(CContextoVentanas, DialogsArePlacedOverTheMainWindowElseOverTheWindowThatOpenedThem)
{
    CContextoVentanas ventanas;
    QWidget raiz;
    // Each dialog is declared after its owner and so is destroyed before it; an owner still
    // holding a child would try to delete an object that lives on the stack.
    QDialog abierto(&raiz);
    QDialog hijo(&abierto);
    QDialog solo;

    // Without an application: the first window of the chain of owners.
    EXPECT_EQ(VentanaPrincipalDe(&hijo), &raiz);
    EXPECT_EQ(VentanaPrincipalDe(&abierto), &raiz);
    EXPECT_EQ(VentanaPrincipalDe(&solo), nullptr);

    // With one: its main window, whoever opened the dialog.
    CWinApp app;
    // The frame is no owner of these dialogs. The same calls that gave `raiz` and null now give
    // the frame, so the application's main window takes precedence over the chain.
    app.m_pMainWnd = new CFrameWnd;
    EXPECT_EQ(VentanaPrincipalDe(&hijo), app.m_pMainWnd);
    EXPECT_EQ(VentanaPrincipalDe(&solo), app.m_pMainWnd);
}

TEST(CContextoVentanas, TheHelpWindowAndTheContextHelpModeEndWithTheirContext)
{
    QTemporaryDir dir;
    const std::string ayuda = tabla(
        dir, "Nvr2000e.HLP",
        "<html><head><title>Ayuda</title></head><body>\n<a name=\"c1\"></a><h2>Indice</h2>\n<hr/>\n</body></html>\n");
    // QPointer becomes null when its window is destroyed, which lets the test look at it after the
    // context has gone.
    QPointer<CVentanaAyuda> ventana;
    // Override cursors belong to the whole process and one may already be set, so the end of the
    // test compares with this state instead of expecting none.
    const bool habiaCursor = QApplication::overrideCursor() != nullptr;
    {
        CContextoVentanas ventanas;
        ASSERT_TRUE(CVentanaAyuda::Muestra(ventanas, ayuda, 1));
        ventana = ventanas.ventanaAyuda();
        ASSERT_NE(ventana, nullptr);
        ayudacontextual::Inicia({}, {});
        EXPECT_TRUE(ayudacontextual::Activa());
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(ventana, nullptr) << "the help window closes with its context";
    EXPECT_EQ(QApplication::overrideCursor() != nullptr, habiaCursor) << "the help cursor goes";
    // A new context is needed to ask the global functions again; it must not inherit the help mode
    // or the window of the one that ended.
    CContextoVentanas otro;
    EXPECT_FALSE(ayudacontextual::Activa());
    EXPECT_EQ(CVentanaAyuda::ventana(), nullptr);
}

TEST(CImagenesDibujadas, KeepsTheMostRecentlyUsedImagesAndForgetsTheOldest)
{
    CImagenesDibujadas imagenes;
    // Only the first member varies with n, so two keys made here are equal exactly when their
    // numbers are.
    const auto clave = [](int n) { return CImagenesDibujadas::Clave{static_cast<std::uint64_t>(n), 0, 0, 10, 10}; };
    for (int n = 1; n <= static_cast<int>(CImagenesDibujadas::kGuardadas); ++n)
        imagenes.Guarda(clave(n), QPoint(n, 0), QImage(1, 1, QImage::Format_ARGB32_Premultiplied));

    // Used again, the first one is now the most recent: the second is the one forgotten.
    ASSERT_NE(imagenes.Busca(clave(1)), nullptr);
    EXPECT_EQ(imagenes.Busca(clave(1))->origen, QPoint(1, 0));
    // An empty image is stored like any other and takes up a place, so this is what pushes out the
    // oldest.
    imagenes.Guarda(clave(99), QPoint(), QImage());

    EXPECT_EQ(imagenes.cantidad(), CImagenesDibujadas::kGuardadas);
    EXPECT_EQ(imagenes.Busca(clave(2)), nullptr);
    for (int n : {1, 3, 4, 99})
        EXPECT_NE(imagenes.Busca(clave(n)), nullptr) << n;
    // Anything of the key that differs makes another image: the scale, the offset's fraction.
    CImagenesDibujadas::Clave otraEscala = clave(1);
    // Image 1 is still stored, so a failed search with this copy of its key can only come from the
    // member changed here.
    otraEscala.m11 = 2;
    CImagenesDibujadas::Clave otraFraccion = clave(1);
    otraFraccion.fx = 0.5;
    EXPECT_EQ(imagenes.Busca(otraEscala), nullptr);
    EXPECT_EQ(imagenes.Busca(otraFraccion), nullptr);
}
