// The program's printer (Archivo > Configurar impresora) is the printer of every print: the
// declaration's, the draft's and the errors list's, with the paper and orientation set up for it;
// the set-up itself prints nothing.
#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>
#include <tests/common/dialogosreales.h>

#include <controls/cmappedbitmapbutton.h>
#include <dialogs/base/cdlgavisoimpresion.h>
#include <dialogs/base/cdlgimprimir.h>
#include <output/cmypreviewview.h>
#include <output/cprevista.h>
#include <platform/ui/cimpresora.h>
#include <platform/ui/cmdichildwnd.h>
#include <platform/ui/dlgconfiguraimpresora.h>
#include <shell/cdlgavisoserrores.h>
#include <shell/crentaapp.h>
#include <views/cmainframe.h>
#include <views/comandos.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the program against demonstration declarations and checks which printer, paper, orientation
// and page range reach each print. Some tests replace the dialogs with answers set in
// programa.servicios and read back the recorded requests; others create DialogosReales and click
// the dialogs themselves. Either way the answer or modal handler is set before the command that
// needs it. The printed PDF is then read as raw text to count its pages or measure its first
// sheet. The small helpers here find the active draft, open it, and print the errors list.
CPrevista* prevista(ProgramaPrueba& programa)
{
    CMDIChildWnd* hijo = programa.marco()->MDIGetActive();
    // The cast gives null when the active window shows some other kind of view, so callers have
    // one null to check whether there is no window or the wrong one.
    return hijo ? dynamic_cast<CPrevista*>(hijo->GetActiveView()) : nullptr;
}

int paginasPdf(const std::string& pdf)
{
    // The class after Page leaves out the page tree's own node, "/Type /Pages". A file with one
    // such node and three "/Type /Page" objects counts as 3. It reads the raw bytes, so page
    // objects must not be inside compressed streams.
    const std::regex pagina("/Type\\s*/Page[^s]");
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), pagina), std::sregex_iterator()));
}

/// The size of the first sheet of `pdf` in whole points, width by height (0 by 0 when it has none).
std::pair<int, int> hojaPdf(const std::string& pdf)
{
    std::smatch m;
    // The first two numbers, the lower left corner, are matched but not captured, so the result is
    // the sheet's size as long as that corner is 0 0. The regex is static to be compiled once.
    static const std::regex caja(R"(/MediaBox\s*\[\s*[-0-9.]+\s+[-0-9.]+\s+([0-9.]+)\s+([0-9.]+)\s*\])");
    if (!std::regex_search(pdf, m, caja))
        return {0, 0};
    // Rounding absorbs the fractions of a paper size in points: A4 written as 595.28 by 841.89
    // gives 595 by 842.
    return {int(std::lround(std::stod(m[1]))), int(std::lround(std::stod(m[2])))};
}

/// Opens the draft of the open declaration; null when it does not open.
CPrevista* abreBorrador(ProgramaPrueba& programa)
{
    if (!programa.Ejecuta(ID_FILE_PRINT_PREVIEW))
        return nullptr;
    // The events left pending by the command are handled before the active view is looked up.
    QApplication::processEvents();
    CPrevista* p = prevista(programa);
    // A draft window without its preview view also counts as not opened, so callers may use
    // vistaPrevia() on a non-null result.
    return p && p->vistaPrevia() ? p : nullptr;
}

/// Presses Imprimir Errores in the errors dialog that Estado de la declaración opens, then closes it.
void imprimeErrores(ProgramaPrueba& programa)
{
    // The handler has to be in place before the command below, which does not return until the
    // dialog is closed.
    programa.CuandoModal<CDlgAvisosErrores>([](CDlgAvisosErrores& d) {
        // The press is deferred to the dialog's own event loop. With the dialog as context, the
        // timer is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, &d, [&d] {
            // A declaration without findings leaves the button disabled; what it does is the same.
            d.GetDlgItem(335)->setEnabled(true);
            pulsa(d, 335);
            d.EndDialog(IDCANCEL);
        });
    });
    // A failed ASSERT leaves this helper and not the test that called it, which goes on to its own
    // checks on the print requests.
    ASSERT_TRUE(programa.Ejecuta(ID_ESTADO_DECLARACION));
}

}  // namespace

TEST(ImpresoraPrograma, TheDraftAndTheErrorsListPrintOnThePrinterChosenAndTheDraftPrintsItsRange)
{
    RelojFijo reloj;
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    const std::string carpeta = programa.carpetaDatos() + "impresoras/";
    ASSERT_TRUE(fs::create_directory(carpeta));
    // Each substitute printer writes a PDF named after itself in this folder, so the file that
    // appears tells which printer was used. The folder holds nothing else, which the listing at
    // the end relies on.
    programa.servicios.impresoras = ImpresorasSustitutas(carpeta);
    programa.servicios.impresoraPredeterminada = "Laser A4";
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("DEMOSTRACION")));
    // This stands in for the set-up dialog: it overwrites the description it is given and returns
    // true, as if accepted. Entry 3 is "Doble cara", different from the default "Laser A4", so
    // that a print that ignores the set-up shows up.
    programa.servicios.configuracion = [&](DescripcionImpresora& d) {
        d = programa.servicios.impresoras.at(3);
        return true;
    };
    ASSERT_TRUE(programa.Ejecuta(ID_FILE_PRINT_SETUP));
    const std::string elegida = carpeta + "Doble cara.pdf";
    const std::string predeterminada = carpeta + "Laser A4.pdf";

    CPrevista* borrador = abreBorrador(programa);
    ASSERT_NE(borrador, nullptr);
    const int paginas = borrador->NumeroPaginas();
    // Ranges include both ends: 1 to 1 prints one page and 3 to 5 prints 5 - 3 + 1 = 3. No range
    // prints the whole draft. The second case needs a draft of at least five pages.
    const struct {
        std::optional<std::pair<int, int>> rango;
        int impresas;
    } casos[] = {{std::pair(1, 1), 1}, {std::pair(3, 5), 3}, {std::nullopt, paginas}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.impresas);
        programa.servicios.rangoImpresion = c.rango;
        // Emptied for each case, so the size of 1 checked below counts this click alone.
        programa.servicios.peticionesImpresora.clear();

        borrador->vistaPrevia()->boton(CMyPreviewView::kImprimir)->click();

        ASSERT_EQ(programa.servicios.peticionesImpresora.size(), 1u);
        const PeticionImpresora& peticion = programa.servicios.peticionesImpresora.front();
        ASSERT_TRUE(peticion.impresora);
        EXPECT_EQ(peticion.impresora->nombre, "Doble cara");
        // The request carries the whole draft's page count in every case, even when one page is
        // printed, because it is the limit offered and not the range chosen.
        EXPECT_EQ(peticion.paginas, paginas) << "the range offered is the draft's pages";
        EXPECT_FALSE(peticion.configuracion);
        EXPECT_EQ(paginasPdf(LeeFichero(elegida)), c.impresas);
        EXPECT_FALSE(fs::exists(predeterminada)) << "nothing goes to the system's default printer";
        // Removed so that the next case cannot count the pages of this one's file.
        fs::remove(elegida);
    }
    programa.servicios.rangoImpresion.reset();

    programa.servicios.peticionesImpresora.clear();
    imprimeErrores(programa);
    ASSERT_EQ(programa.servicios.peticionesImpresora.size(), 1u);
    const PeticionImpresora& peticion = programa.servicios.peticionesImpresora.front();
    ASSERT_TRUE(peticion.impresora);
    EXPECT_EQ(peticion.impresora->nombre, "Doble cara");
    EXPECT_EQ(peticion.paginas, 0) << "the list's print offers no range it would not print";
    const std::string lista = LeeFichero(elegida);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the file begins with the PDF signature.
    EXPECT_EQ(lista.rfind("%PDF", 0), 0u);
    // The job is titled with the program's title ("Nelvar"), as the PDF's title shows.
    std::string titulo = "\xFE\xFF";
    // The title is UTF-16, high byte first, after the FE FF mark: "N" becomes 00 4E. The zero is
    // added as a one-character string because a "\0" literal would be taken as an empty C string
    // and add nothing.
    for (char c : std::string("Nelvar"))
        titulo += std::string(1, '\0') + c;
    EXPECT_NE(lista.find("/Title (" + titulo + ")"), std::string::npos);
    EXPECT_FALSE(fs::exists(predeterminada));
    // Written under a private name and put in place whole, as the user's new file; nothing else left.
    EXPECT_EQ(fs::status(elegida).permissions() & fs::perms::all, fs::perms(ModoFicheroUsuario()));
    std::vector<std::string> ficheros;
    for (const auto& e : fs::directory_iterator(carpeta))
        ficheros.push_back(e.path().filename().string());
    EXPECT_EQ(ficheros, std::vector<std::string>{"Doble cara.pdf"});
    // No statement follows, so this answer is there for a question box that comes up while the
    // objects above are torn down.
    programa.servicios.respuestasCaja = {IDNO};
}

// With the program's own dialogs: the set-up is titled as the command and chooses a printer (the PDF
// file first), a paper and an orientation, with no range, copies or page order, and prints nothing;
// the draft's print offers its pages as the range, the errors list's none, and neither offers a
// paper, which is the set-up's.
TEST(ImpresoraPrograma, TheSetUpIsNoPrintAndEachPrintOffersTheRangeItPrints)
{
    RelojFijo reloj;
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("DEMOSTRACION")));
    // Declared after programa, so it is destroyed first, while the windows and services it was
    // given still exist.
    DialogosReales dialogos(programa.ventanas, programa.servicios);

    struct Configuracion {
        std::string titulo, aceptar;
        std::vector<std::string> destinos, papeles;
        int radios = 0, numeros = 0;
        bool orientaciones = false, impresion = false, focoEnImpresora = false;
    };
    // Empty until the handler runs, which lets the ASSERT below tell a dialog that never opened
    // from one with missing controls.
    std::optional<Configuracion> configuracion;
    programa.CuandoModal<DlgConfiguraImpresora>([&configuracion](DlgConfiguraImpresora& d) {
        Configuracion c;
        c.titulo = d.windowTitle().toStdString();
        if (auto* botones = d.findChild<QDialogButtonBox*>())
            c.aceptar = botones->button(QDialogButtonBox::Ok)->text().toStdString();
        if (auto* destinos = d.findChild<QComboBox*>(QStringLiteral("impresoras"))) {
            for (int i = 0; i < destinos->count(); ++i)
                c.destinos.push_back(destinos->itemText(i).toStdString());
            c.focoEnImpresora = d.focusWidget() == destinos;
        }
        if (auto* papeles = d.findChild<QComboBox*>(QStringLiteral("papel")))
            for (int i = 0; i < papeles->count(); ++i)
                c.papeles.push_back(papeles->itemText(i).toStdString());
        c.radios = int(d.findChildren<QRadioButton*>().size());
        c.orientaciones = d.findChild<QRadioButton*>(QStringLiteral("vertical")) &&
                          d.findChild<QRadioButton*>(QStringLiteral("horizontal"));
        // The search goes down into nested widgets, so the line edit inside a spin box or an
        // editable combo box counts too. Zero therefore also means that the printer and paper
        // lists cannot be typed into.
        c.numeros = int(d.findChildren<QAbstractSpinBox*>().size()) + int(d.findChildren<QLineEdit*>().size());
        c.impresion = d.findChild<QPrintDialog*>() != nullptr;
        configuracion = c;
        // The controls are read at once but the dialog is rejected from its own event loop, after
        // this handler has returned.
        QTimer::singleShot(0, &d, [&d] { d.reject(); });
    });
    // The command is expected to return true although the dialog is rejected, so its result does
    // not tell whether a printer was chosen.
    ASSERT_TRUE(programa.Ejecuta(ID_FILE_PRINT_SETUP));
    ASSERT_TRUE(configuracion);
    EXPECT_EQ(configuracion->titulo, "Configurar impresora");
    EXPECT_EQ(configuracion->aceptar, "Aceptar");
    ASSERT_FALSE(configuracion->destinos.empty());
    EXPECT_EQ(configuracion->destinos.front(), "Fichero PDF");
    EXPECT_EQ(configuracion->papeles, (std::vector<std::string>{"A4", "Carta"}));
    EXPECT_TRUE(configuracion->orientaciones);
    EXPECT_EQ(configuracion->radios, 2) << "no range to choose";
    EXPECT_EQ(configuracion->numeros, 0) << "no pages, copies or file to type";
    EXPECT_FALSE(configuracion->impresion);
    EXPECT_TRUE(configuracion->focoEnImpresora) << "it opens on its first control";

    struct Visto {
        std::string titulo;
        bool fichero = false, rango = false, papel = false;
        int maximo = 0;
    };
    std::vector<Visto> vistos;
    // One call prepares for one print dialog and is repeated before each print. That is why vistos
    // must hold one entry after the draft and two after the errors list.
    const auto mira = [&] {
        programa.CuandoModal<QPrintDialog>([&vistos](QPrintDialog& d) {
            // This is the button of Qt's print dialog that leads to the paper settings.
            // isVisibleTo asks whether it would show once the dialog does, which stays correct if
            // the dialog is not on screen yet.
            auto* propiedades = d.findChild<QPushButton*>(QStringLiteral("properties"));
            vistos.push_back({d.windowTitle().toStdString(), d.testOption(QAbstractPrintDialog::PrintToFile),
                              d.testOption(QAbstractPrintDialog::PrintPageRange),
                              propiedades && propiedades->isVisibleTo(&d), d.maxPage()});
            // Rejected, so that looking at the options prints nothing.
            QTimer::singleShot(0, &d, [&d] { d.reject(); });
        });
    };

    CPrevista* borrador = abreBorrador(programa);
    ASSERT_NE(borrador, nullptr);
    mira();
    borrador->vistaPrevia()->boton(CMyPreviewView::kImprimir)->click();
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_NE(vistos[0].titulo, "Configurar impresora");
    EXPECT_TRUE(vistos[0].fichero);
    EXPECT_TRUE(vistos[0].rango);
    EXPECT_FALSE(vistos[0].papel);
    // The highest page that can be typed is the draft's last one.
    EXPECT_EQ(vistos[0].maximo, borrador->NumeroPaginas());

    mira();
    imprimeErrores(programa);
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_TRUE(vistos[1].fichero);
    EXPECT_FALSE(vistos[1].rango);
    EXPECT_FALSE(vistos[1].papel);

    // The set-up opens on the printer it is given, with its paper and orientation, which stay when it
    // is accepted untouched.
    for (const int papel : {DMPAPER_A4, DMPAPER_LETTER}) {
        // A fresh description is built for each paper, so nothing carries over from the previous
        // pass.
        DescripcionImpresora impresora = ImpresoraPdf({});
        impresora.papel = papel;
        impresora.orientacion = DMORIENT_LANDSCAPE;
        programa.CuandoModal<DlgConfiguraImpresora>(
            [](DlgConfiguraImpresora& d) { QTimer::singleShot(0, &d, [&d] { d.accept(); }); });
        // The dialog is called directly here, not through the command, and writes its result back
        // into impresora. The checks below compare it with the values given.
        ASSERT_TRUE(dialogos.ConfiguraImpresora(nullptr, impresora));
        EXPECT_TRUE(impresora.destinoPdf);
        EXPECT_EQ(impresora.papel, papel);
        EXPECT_EQ(impresora.orientacion, DMORIENT_LANDSCAPE);
    }
    programa.servicios.respuestasCaja = {IDNO};
}

// A4 in landscape chosen in the program's set-up (its own dialog, clicked) goes out with the draft's
// PDF, through Qt's print dialog; A4 upright again, the draft goes out upright.
TEST(ImpresoraPrograma, ThePaperAndOrientationClickedInTheSetUpGoOutWithTheDraft)
{
    RelojFijo reloj;
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("PATRIMONIO DEMO")));
    DialogosReales dialogos(programa.ventanas, programa.servicios);
    // The draft is opened once and stays open during both passes, so each new set-up has to reach
    // a draft that was already on screen.
    CPrevista* borrador = abreBorrador(programa);
    ASSERT_NE(borrador, nullptr);
    const std::string pdf = programa.carpetaDatos() + "borrador.pdf";

    // A4 is 210 by 297 mm; at 72 points to 25.4 mm that is 595 by 842 once rounded. Landscape
    // swaps the two.
    const struct {
        const char* orientacion;  // the radio clicked
        std::pair<int, int> hoja;
    } casos[] = {{"horizontal", {842, 595}}, {"vertical", {595, 842}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.orientacion);
        // Capturing the case by reference is sound because the handler and its timer run inside
        // the Ejecuta call of the same pass.
        programa.CuandoModal<DlgConfiguraImpresora>([&c](DlgConfiguraImpresora& d) {
            QTimer::singleShot(0, &d, [&d, &c] {
                d.findChild<QComboBox*>(QStringLiteral("impresoras"))->setCurrentIndex(0);  // Fichero PDF
                d.findChild<QComboBox*>(QStringLiteral("papel"))->setCurrentIndex(0);       // A4
                d.findChild<QRadioButton*>(QString::fromLatin1(c.orientacion))->click();
                d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            });
        });
        ASSERT_TRUE(programa.Ejecuta(ID_FILE_PRINT_SETUP));
        // value_or gives a default description when the program has no printer set, where reading
        // an empty optional directly would be undefined.
        const DescripcionImpresora elegida = programa.app().ImpresoraAplicacion().value_or(DescripcionImpresora{});
        EXPECT_TRUE(elegida.destinoPdf);
        EXPECT_EQ(elegida.papel, DMPAPER_A4);

        programa.CuandoModal<QPrintDialog>([&pdf](QPrintDialog& d) {
            QTimer::singleShot(0, &d, [&d, &pdf] {
                CierraAlSalir cierra(d);
                auto* impresoras = d.findChild<QComboBox*>(QStringLiteral("printers"));
                // Qt's dialog lists printing to a PDF file after the real printers, so the last
                // entry is right however many printers the machine has.
                impresoras->setCurrentIndex(impresoras->count() - 1);
                d.findChild<QLineEdit*>(QStringLiteral("filename"))->setText(QString::fromStdString(pdf));
                // Direct children only: the default search is recursive and could return a button
                // box that belongs to a nested widget.
                d.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)
                    ->button(QDialogButtonBox::Ok)
                    ->click();
            });
        });
        borrador->vistaPrevia()->boton(CMyPreviewView::kImprimir)->click();

        ASSERT_TRUE(fs::exists(pdf)) << programa.registro();
        EXPECT_EQ(hojaPdf(LeeFichero(pdf)), c.hoja);
        // Without this, the second pass could find the first one's file and measure the wrong
        // sheet.
        fs::remove(pdf);
    }
    programa.servicios.respuestasCaja = {IDNO};
}

// The paper and orientation set up for the PDF file through the program's command reach every
// print: the declaration's print dialog gives them to the print, whose checks refuse what is not
// A4 upright, and the draft's job goes out on them.
TEST(ImpresoraPrograma, ThePaperAndOrientationSetUpReachTheDeclarationsPrintAndTheDraftsJob)
{
    RelojFijo reloj;
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("PATRIMONIO DEMO")));
    const std::string impresa = programa.carpetaDatos() + "impresa.pdf";
    const std::string pdfBorrador = programa.carpetaDatos() + "borrador.pdf";
    // True while a reminder handler is waiting. A refused print shows no reminder, so its handler
    // stays for the next pass and must not be registered twice. The first pass uses its handler,
    // the second registers one that goes unused, and the third reuses it.
    bool recordatorioPendiente = false;
    int recordatorios = 0;

    // An empty mensaje means that the declaration's print goes through. The sheet is checked for
    // the draft in all three cases, since the draft is printed even where the declaration is
    // refused. Letter is 8.5 by 11 inches, which at 72 points to the inch is 612 by 792.
    const struct {
        int papel, orientacion;
        const char* mensaje;  // of the print checks
        std::pair<int, int> hoja;
    } casos[] = {
        {DMPAPER_A4, DMORIENT_PORTRAIT, "", {595, 842}},
        {DMPAPER_A4, DMORIENT_LANDSCAPE, "WIN038", {842, 595}},
        {DMPAPER_LETTER, DMORIENT_PORTRAIT, "WIN026", {612, 792}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.papel) + " " + std::to_string(c.orientacion));
        programa.servicios.configuracion = [&c](DescripcionImpresora& d) {
            d = ImpresoraPdf({});
            d.papel = c.papel;
            d.orientacion = c.orientacion;
            return true;
        };
        ASSERT_TRUE(programa.Ejecuta(ID_FILE_PRINT_SETUP));

        std::optional<DescripcionImpresora> ofrecida;
        programa.CuandoModal<CDlgImprimir>([&](CDlgImprimir& d) {
            // currentIndex is -1 when nothing is selected; ofrecida then stays empty and the
            // ASSERT after the command reports it.
            const int i = d.item<QComboBox>(CDlgImprimir::kImpresora)->currentIndex();
            if (i >= 0 && i < int(d.Impresoras.size()))
                ofrecida = d.Impresoras[std::size_t(i)];
            d.item<QLineEdit>(CDlgImprimir::kFichero)->setText(QString::fromStdString(impresa));
            d.OnOK();
        });
        // The reminder after a print, answered whenever it comes.
        if (!recordatorioPendiente) {
            recordatorioPendiente = true;
            programa.CuandoModal<CDlgAvisoImpresion>([&](CDlgAvisoImpresion& d) {
                recordatorioPendiente = false;
                ++recordatorios;
                d.OnOK();
            });
        }
        const int recordatoriosAntes = recordatorios;
        // The message list keeps growing across passes, so its size is noted first and only what
        // comes after it is compared.
        const std::size_t antes = programa.mensajes().size();
        EXPECT_TRUE(programa.Ejecuta(ID_FILE_PRINT));
        const std::vector<std::string> mensajes(programa.mensajes().begin() + long(antes), programa.mensajes().end());

        ASSERT_TRUE(ofrecida);
        EXPECT_TRUE(ofrecida->destinoPdf);
        EXPECT_EQ(ofrecida->papel, c.papel);
        EXPECT_EQ(ofrecida->orientacion, c.orientacion);
        // The first character of "" is the terminating zero, which counts as false, so the
        // expected list is empty for the print that goes through.
        EXPECT_EQ(mensajes, *c.mensaje ? std::vector<std::string>{c.mensaje} : std::vector<std::string>{});
        EXPECT_EQ(fs::exists(impresa), !*c.mensaje) << programa.registro();
        // The reminder follows a finished print: one more in the first pass, none in the two
        // refused ones.
        EXPECT_EQ(recordatorios - recordatoriosAntes, *c.mensaje ? 0 : 1);
        if (!*c.mensaje) {
            EXPECT_EQ(hojaPdf(LeeFichero(impresa)), c.hoja);
        }
        // After a refused print there is no file; remove then just returns false.
        fs::remove(impresa);

        CPrevista* borrador = abreBorrador(programa);
        ASSERT_NE(borrador, nullptr);
        programa.servicios.peticionesImpresora.clear();
        // Set just for this click and cleared after it, so that the name is not left for the
        // declaration's print of the next pass.
        programa.servicios.archivoImpresion = pdfBorrador;
        borrador->vistaPrevia()->boton(CMyPreviewView::kImprimir)->click();
        programa.servicios.archivoImpresion.clear();
        // The draft is closed and its pending events handled, so the next pass prints the
        // declaration without this draft open and opens a new one under its own set-up.
        borrador->vistaPrevia()->botonCerrar()->click();
        QApplication::processEvents();

        ASSERT_EQ(programa.servicios.peticionesImpresora.size(), 1u);
        const PeticionImpresora& peticion = programa.servicios.peticionesImpresora.front();
        ASSERT_TRUE(peticion.impresora);
        EXPECT_EQ(peticion.impresora->papel, c.papel);
        EXPECT_EQ(peticion.impresora->orientacion, c.orientacion);
        ASSERT_TRUE(fs::exists(pdfBorrador)) << programa.registro();
        EXPECT_EQ(hojaPdf(LeeFichero(pdfBorrador)), c.hoja);
        fs::remove(pdfBorrador);
    }
    programa.servicios.respuestasCaja = {IDNO};
}

// Instalar... of the declaration's print dialog: the set-up of the printer chosen may turn the print
// to the PDF file, which then keeps the file name proposed and takes the paper set up for it.
TEST(ImpresoraPrograma, ThePdfFileChosenInInstalarKeepsItsNameAndTakesThePaperSetUp)
{
    RelojFijo reloj;
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    programa.servicios.impresoras = ImpresorasSustitutas(programa.carpetaDatos());
    programa.servicios.impresoraPredeterminada = "Laser A4";
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("PATRIMONIO DEMO")));
    // The set-up reached through Instalar turns the printer into the PDF file on Letter paper. The
    // program starts on "Laser A4", so both the printer and the paper change.
    programa.servicios.configuracion = [](DescripcionImpresora& d) {
        d = ImpresoraPdf({});
        d.papel = DMPAPER_LETTER;
        return true;
    };

    std::string propuesto, fichero, destino;
    std::optional<DescripcionImpresora> ofrecida;
    programa.CuandoModal<CDlgImprimir>([&](CDlgImprimir& d) {
        auto* lista = d.item<QComboBox>(CDlgImprimir::kImpresora);
        // The proposed name is read before the press and again after it. The set-up has finished
        // by the time pulsa returns, so the second reading shows its effect.
        propuesto = d.GetDlgItemText(CDlgImprimir::kFichero);
        pulsa(d, CDlgImprimir::kInstalar);
        destino = lista->currentText().toStdString();
        fichero = d.GetDlgItemText(CDlgImprimir::kFichero);
        const int i = lista->currentIndex();
        if (i >= 0 && i < int(d.Impresoras.size()))
            ofrecida = d.Impresoras[std::size_t(i)];
        d.OnOK();
    });
    const std::size_t antes = programa.mensajes().size();
    EXPECT_TRUE(programa.Ejecuta(ID_FILE_PRINT));
    const std::vector<std::string> mensajes(programa.mensajes().begin() + long(antes), programa.mensajes().end());

    EXPECT_EQ(destino, "Fichero PDF");
    EXPECT_FALSE(propuesto.empty());
    EXPECT_EQ(fichero, propuesto);
    ASSERT_TRUE(ofrecida);
    EXPECT_TRUE(ofrecida->destinoPdf);
    EXPECT_EQ(ofrecida->papel, DMPAPER_LETTER);
    // Letter is refused by the same check as in the test above, so the command still returns true
    // but no file is written under the proposed name.
    EXPECT_EQ(mensajes, std::vector<std::string>{"WIN026"});
    EXPECT_FALSE(fs::exists(propuesto));
    // The program's own printer has to remain the one it started with, although this print was
    // turned to the PDF file.
    EXPECT_EQ(programa.app().ImpresoraAplicacion()->nombre, "Laser A4") << "for this print only";
}
