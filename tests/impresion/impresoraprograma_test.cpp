// The program's printer (Archivo > Configurar impresora) is the printer of every print: the
// declaration's, the draft's and the errors list's; the set-up itself prints nothing.
#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>
#include <tests/common/dialogosreales.h>

#include <controls/cmappedbitmapbutton.h>
#include <output/cmypreviewview.h>
#include <output/cprevista.h>
#include <platform/ui/cimpresora.h>
#include <platform/ui/cmdichildwnd.h>
#include <shell/cdlgavisoserrores.h>
#include <shell/crentaapp.h>
#include <views/cmainframe.h>
#include <views/comandos.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

CPrevista* prevista(ProgramaPrueba& programa)
{
    CMDIChildWnd* hijo = programa.marco()->MDIGetActive();
    return hijo ? dynamic_cast<CPrevista*>(hijo->GetActiveView()) : nullptr;
}

int paginasPdf(const std::string& pdf)
{
    const std::regex pagina("/Type\\s*/Page[^s]");
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), pagina), std::sregex_iterator()));
}

/// Opens the draft of the open declaration; null when it does not open.
CPrevista* abreBorrador(ProgramaPrueba& programa)
{
    if (!programa.Ejecuta(ID_FILE_PRINT_PREVIEW))
        return nullptr;
    QApplication::processEvents();
    CPrevista* p = prevista(programa);
    return p && p->vistaPrevia() ? p : nullptr;
}

/// Presses Imprimir Errores in the errors dialog that Estado de la declaración opens, then closes it.
void imprimeErrores(ProgramaPrueba& programa)
{
    programa.CuandoModal<CDlgAvisosErrores>([](CDlgAvisosErrores& d) {
        QTimer::singleShot(0, &d, [&d] {
            // A declaration without findings leaves the button disabled; what it does is the same.
            d.GetDlgItem(335)->setEnabled(true);
            pulsa(d, 335);
            d.EndDialog(IDCANCEL);
        });
    });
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
    programa.servicios.impresoras = ImpresorasSustitutas(carpeta);
    programa.servicios.impresoraPredeterminada = "Laser A4";
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("DEMOSTRACION")));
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
    const struct {
        std::optional<std::pair<int, int>> rango;
        int impresas;
    } casos[] = {{std::pair(1, 1), 1}, {std::pair(3, 5), 3}, {std::nullopt, paginas}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.impresas);
        programa.servicios.rangoImpresion = c.rango;
        programa.servicios.peticionesImpresora.clear();

        borrador->vistaPrevia()->boton(CMyPreviewView::kImprimir)->click();

        ASSERT_EQ(programa.servicios.peticionesImpresora.size(), 1u);
        const PeticionImpresora& peticion = programa.servicios.peticionesImpresora.front();
        ASSERT_TRUE(peticion.impresora);
        EXPECT_EQ(peticion.impresora->nombre, "Doble cara");
        EXPECT_EQ(peticion.paginas, paginas) << "the range offered is the draft's pages";
        EXPECT_FALSE(peticion.configuracion);
        EXPECT_EQ(paginasPdf(LeeFichero(elegida)), c.impresas);
        EXPECT_FALSE(fs::exists(predeterminada)) << "nothing goes to the system's default printer";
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
    EXPECT_EQ(lista.rfind("%PDF", 0), 0u);
    // The job is titled with the program's title ("Nelvar"), as the PDF's title shows.
    std::string titulo = "\xFE\xFF";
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
    programa.servicios.respuestasCaja = {IDNO};
}

// With the program's own dialogs: the set-up is titled as the command, its button accepts and
// prints nothing, and it offers neither a file nor a range; the draft's print offers its pages as
// the range, the errors list's none.
TEST(ImpresoraPrograma, TheSetUpIsNoPrintAndEachPrintOffersTheRangeItPrints)
{
    RelojFijo reloj;
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("DEMOSTRACION")));
    DialogosReales dialogos(programa.ventanas, programa.servicios);

    struct Visto {
        std::string titulo, boton;
        bool fichero = false, rango = false;
        int maximo = 0;
    };
    std::vector<Visto> vistos;
    const auto mira = [&](bool acepta) {
        programa.CuandoModal<QPrintDialog>([&vistos, acepta](QPrintDialog& d) {
            auto* botones = d.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
            vistos.push_back({d.windowTitle().toStdString(),
                              botones ? botones->button(QDialogButtonBox::Ok)->text().toStdString() : std::string(),
                              d.testOption(QAbstractPrintDialog::PrintToFile),
                              d.testOption(QAbstractPrintDialog::PrintPageRange), d.maxPage()});
            QTimer::singleShot(0, &d, [&d, acepta] { acepta ? d.accept() : d.reject(); });
        });
    };

    mira(false);
    ASSERT_TRUE(programa.Ejecuta(ID_FILE_PRINT_SETUP));
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0].titulo, "Configurar impresora");
    EXPECT_EQ(vistos[0].boton, "Aceptar");
    EXPECT_FALSE(vistos[0].fichero);
    EXPECT_FALSE(vistos[0].rango);

    CPrevista* borrador = abreBorrador(programa);
    ASSERT_NE(borrador, nullptr);
    mira(false);
    borrador->vistaPrevia()->boton(CMyPreviewView::kImprimir)->click();
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_NE(vistos[1].titulo, "Configurar impresora");
    EXPECT_TRUE(vistos[1].fichero);
    EXPECT_TRUE(vistos[1].rango);
    EXPECT_EQ(vistos[1].maximo, borrador->NumeroPaginas());

    mira(false);
    imprimeErrores(programa);
    ASSERT_EQ(vistos.size(), 3u);
    EXPECT_TRUE(vistos[2].fichero);
    EXPECT_FALSE(vistos[2].rango);

    // The paper and orientation chosen in the set-up stay when it is accepted untouched (on a
    // printer of the system the dialog would otherwise give it the paper its driver proposes).
    for (const int papel : {DMPAPER_A4, DMPAPER_LETTER}) {
        DescripcionImpresora impresora = programa.app().ImpresoraAplicacion().value_or(DescripcionImpresora{});
        impresora.papel = papel;
        impresora.orientacion = DMORIENT_LANDSCAPE;
        mira(true);
        ASSERT_TRUE(dialogos.ConfiguraImpresora(nullptr, impresora));
        EXPECT_EQ(impresora.papel, papel);
        EXPECT_EQ(impresora.orientacion, DMORIENT_LANDSCAPE);
    }
    programa.servicios.respuestasCaja = {IDNO};
}
