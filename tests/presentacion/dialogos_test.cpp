// Dialogs 274 and 272 as the user sees them: every text whole in its place, the name proposed in its
// folder, and a typed name checked before OK ends the dialog.
#include <dialogs/base/cdlginternet.h>
#include <dialogs/base/cdlgprogresointernet.h>

#include <tests/pages/entornopaginas.h>

#include <platform/ui/constantes.h>
#include <platform/ui/cwinapp.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Every static text fits its rectangle (no line cut at the bottom, no word beyond the right edge).
void textosEnteros(CDialog& d, const char* que)
{
    for (QLabel* l : d.findChildren<QLabel*>()) {
        if (l->text().isEmpty())
            continue;
        const int alto = l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().height();
        EXPECT_LE(alto, l->height()) << que << ": " << l->text().toStdString();
        if (!l->wordWrap()) {
            EXPECT_LE(l->sizeHint().width(), l->width()) << que << ": " << l->text().toStdString();
        }
    }
    // For reviewers: the dialog as drawn, beside the test's build output.
    if (const char* b = std::getenv("NV_BINARY_DIR"))
        d.grab().save(QString::fromStdString(std::string(b) + "/tests/" + que + ".png"));
}

// Records the help the program is asked for.
struct AplicacionAyuda : CWinApp {
    void WinHelp(unsigned datos, unsigned comando) override { pedidas.push_back({datos, comando}); }
    std::vector<std::pair<unsigned, unsigned>> pedidas;
};

// Dialog 274 proposing "345678ZI.100" in a folder of its own.
struct Dialogo274 {
    explicit Dialogo274(bool papel = true)
    {
        d.Carpeta = carpeta;
        d.NombreFichero = "345678ZI.100";
        d.PapelDisponible = papel;
        d.Create();
    }
    EntornoPaginas entorno;
    QTemporaryDir dir;
    const std::string carpeta = dir.path().toStdString() + "/";
    CDlgInternet d;
};

}  // namespace

TEST(DialogosPresentacion, Dialog274AsksForItsHelpTopic)
{
    EntornoPaginas entorno;
    AplicacionAyuda app;
    CDlgInternet d;
    d.NombreFichero = "345678ZI.100";
    d.Create();
    // F1 on the dialog (here with the paper-copy box focused) and the help command.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&d, &f1);
    EXPECT_TRUE(d.OnCommand(ID_HELP));
    const std::vector<std::pair<unsigned, unsigned>> esperadas = {{635u, HELP_CONTEXT}, {635u, HELP_CONTEXT}};
    EXPECT_EQ(app.pedidas, esperadas);
}

TEST(DialogosPresentacion, Dialog274ProposesTheNameInItsFolderAndChecksWhatIsTyped)
{
    Dialogo274 f(false);
    auto& [entorno, dir, carpeta, d] = f;
    EXPECT_EQ(d.GetDlgItemText(CDlgInternet::kNombre), carpeta + "345678ZI.100");
    EXPECT_FALSE(d.GetDlgItem(CDlgInternet::kPapel)->isEnabled()) << "no printing in this version";
    textosEnteros(d, "dialogo274");

    auto escribe = [&](const std::string& t) {
        d.item<QLineEdit>(CDlgInternet::kNombre)->setText(QString::fromStdString(t));
    };
    const struct {
        std::string escrito;
        const char* mensaje;
    } rechazados[] = {{"  ", "Escriba el nombre"},
                      {carpeta + "no/existe/x.100", "no existe"},
                      {carpeta, "no termina en un nombre de fichero"}};
    for (const auto& r : rechazados) {
        escribe(r.escrito);
        entorno.servicios.cajas.clear();
        d.OnOK();
        EXPECT_EQ(d.codigoFin(), -1) << r.escrito << ": the dialog stays open";
        ASSERT_EQ(entorno.servicios.cajas.size(), 1u) << r.escrito;
        EXPECT_NE(entorno.servicios.cajas[0].texto.find(r.mensaje), std::string::npos)
            << entorno.servicios.cajas[0].texto;
    }
    // A bare name goes in the proposed folder.
    escribe("otro.100");
    d.OnOK();
    EXPECT_EQ(d.codigoFin(), IDOK);
    EXPECT_EQ(d.DameFichero(), carpeta + "otro.100");
}

// The name box is the program's text edit holding a path: a folder and a name are typed with their
// '/' and in their case, Tab stays in the box, and Enter moves on to the paper copy without taking the
// name; Guardar takes it.
TEST(DialogosPresentacion, Dialog274TypesAPathInTheNameBoxAndEnterMovesOn)
{
    Dialogo274 f;
    auto& [entorno, dir, carpeta, d] = f;
    auto* nombre = d.item<QLineEdit>(CDlgInternet::kNombre);
    ASSERT_NE(nombre, nullptr);
    ASSERT_TRUE(QDir(QString::fromStdString(carpeta)).mkpath(QStringLiteral("Envio")));
    EXPECT_EQ(d.focusWidget(), nombre) << "the dialog opens in the name box";

    nombre->selectAll();
    QTest::keyClicks(nombre, QString::fromStdString(carpeta + "Envio/tecleado"));
    QTest::keyClick(nombre, Qt::Key_Tab);
    QTest::keyClicks(nombre, QStringLiteral(".100"));
    EXPECT_EQ(d.GetDlgItemText(CDlgInternet::kNombre), carpeta + "Envio/tecleado.100");
    EXPECT_EQ(d.focusWidget(), nombre) << "Tab stays in the box";

    QTest::keyClick(nombre, Qt::Key_Return);
    EXPECT_EQ(d.codigoFin(), -1) << "Enter takes no name";
    EXPECT_EQ(d.focusWidget(), d.GetDlgItem(CDlgInternet::kPapel));
    EXPECT_TRUE(entorno.servicios.cajas.empty());

    d.OnOK();
    EXPECT_EQ(d.codigoFin(), IDOK);
    EXPECT_EQ(d.DameFichero(), carpeta + "Envio/tecleado.100");
}

TEST(DialogosPresentacion, Dialog272ShowsThePageAndTellsTheWriterOfCancel)
{
    EntornoPaginas entorno;
    CDlgProgresoInternet d;
    d.Create();
    d.PonTextos("DEMOSTRACION (DECLARANTE )", "RENTA", "Escribiendo p\xC3\xA1gina 15 de 15", false);
    EXPECT_EQ(d.GetDlgItemText(748), "Escribiendo p\xC3\xA1gina 15 de 15");
    textosEnteros(d, "dialogo272");
    EXPECT_FALSE(d.Cancelado());
    d.OnCancel();
    EXPECT_TRUE(d.Cancelado());
    EXPECT_FALSE(d.isVisible());
}
