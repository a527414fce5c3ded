// Printing in the running program: command 57607 of both forms through the print dialog to a PDF file,
// read back with pdftotext, and the data code and the strip decoded from the rasterised pages.
#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>
#include <tests/common/almostrar.h>
#include <tests/declaraciones/impresodeclaracion.h>
#include <tests/output/lectorcodigos.h>

#include <calc/bloquedatos100.h>
#include <calc/bloquedatos714.h>
#include <controls/controldescriptor.h>
#include <core/ccontexto.h>
#include <core/crentadoc.h>
#include <core/esquemadatred.h>
#include <dialogs/base/cdlgasignacionsinmarcar.h>
#include <dialogs/base/cdlgavisoimpresion.h>
#include <dialogs/base/cdlgimprimiendo.h>
#include <dialogs/base/cdlgimprimir.h>
#include <dialogs/base/cdlginternet.h>
#include <dialogs/base/cdlgprogresointernet.h>
#include <output/ccodigodatos.h>
#include <output/cficherointernet100.h>
#include <output/cficherointernet714.h>
#include <output/ctrabajoimpresion.h>
#include <platform/base/campos.h>
#include <platform/base/temporaljunto.h>
#include <platform/db/basedatos.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/cimpresora.h>
#include <shell/cdlgavisoserrores.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/crentaapp.h>
#include <tools/liquida/descripcionbloque.h>
#include <views/comandos.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <tests/common/citashell.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int cuenta(const std::vector<std::string>& ps, const std::string& texto)
{
    int n = 0;
    for (const auto& p : ps)
        n += p.find(texto) != std::string::npos ? 1 : 0;
    return n;
}

// Page `n` of `pdf` rasterised at 300 dpi (its PNG file).
std::string rasteriza(const std::string& pdf, int n, const std::string& carpeta)
{
    const std::string raiz = carpeta + "hoja" + std::to_string(n);
    const std::string p = std::to_string(n);
    if (std::system(
            ("pdftoppm -r 300 -png -f " + p + " -l " + p + " " + citaShell(pdf) + " " + citaShell(raiz)).c_str()) != 0)
        return {};
    for (const auto& e : fs::directory_iterator(carpeta))
        if (e.path().filename().string().rfind("hoja" + p + "-", 0) == 0)
            return e.path().string();
    return {};
}

// Fills dialog 1538 for a print of pages `desde` to `hasta` to `pdf` (not yet accepted).
void pideRango(CDlgImprimir& d, const std::string& pdf, const char* desde, const char* hasta)
{
    d.item<QLineEdit>(CDlgImprimir::kFichero)->setText(QString::fromStdString(pdf));
    d.CheckDlgButton(CDlgImprimir::kTodo, false);
    d.CheckDlgButton(CDlgImprimir::kPaginas, true);
    d.SetDlgItemText(CDlgImprimir::kDesde, desde);
    d.SetDlgItemText(CDlgImprimir::kHasta, hasta);
}

// Prints the open declaration to `pdf` with command 57607 (save, check, print) through dialog 1538.
void imprime(ProgramaPrueba& programa, const std::string& pdf, bool copiaAdicional, int& aviso)
{
    programa.CuandoModal<CDlgImprimir>([&](CDlgImprimir& d) {
        d.item<QLineEdit>(CDlgImprimir::kFichero)->setText(QString::fromStdString(pdf));
        d.CheckDlgButton(CDlgImprimir::kCopia, copiaAdicional);
        d.OnOK();
    });
    programa.CuandoModal<CDlgAvisoImpresion>([&](CDlgAvisoImpresion& d) {
        aviso = d.plantilla().id;
        d.OnOK();
    });
    EXPECT_TRUE(programa.Ejecuta(ID_FILE_PRINT));
}

// Starts the program on the income-tax demonstration and prints it to `pdf`: the open declaration,
// or null when it did not open.
CRentaDoc* imprimeDemostracion(ProgramaPrueba& programa, const std::string& pdf)
{
    GuardaDemostraciones(programa.carpetaDatos());
    if (!programa.Arranca(AbreEnIndice("DEMOSTRACION")))
        return nullptr;
    auto* renta = dynamic_cast<CRentaDoc*>(programa.app().DameDocumento());
    int aviso = 0;
    if (renta)
        imprime(programa, pdf, false, aviso);
    return renta;
}

// The page records of the submission file of `documento` (written to a file in `carpeta`, then
// removed); empty when the file could not be written.
std::string registrosEscritos(CKodalDoc& documento, const std::string& carpeta)
{
    const std::string fichero = carpeta + "registros.txt";
    std::unique_ptr<CFicheroInternet> escritor;
    if (dynamic_cast<CRentaDoc*>(&documento))
        escritor = std::make_unique<CFicheroInternet100>(documento);
    else
        escritor = std::make_unique<CFicheroInternet714>(documento);
    if (escritor->GrabaFichero(fichero, 1) != 1)
        return {};
    std::string registros = LeeFichero(fichero);
    fs::remove(fichero);
    return registros;
}

// What the print's progress dialog showed while it lived: how often it showed, whether it held the
// program, and the document and page lines it showed last.
class ProgresoVisto : public QObject {
public:
    ProgresoVisto() { qApp->installEventFilter(this); }
    ~ProgresoVisto() override { qApp->removeEventFilter(this); }
    ProgresoVisto(const ProgresoVisto&) = delete;
    ProgresoVisto& operator=(const ProgresoVisto&) = delete;

    int mostrado = 0;
    bool modal = false;
    std::string documento;
    std::string ultimaPagina;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show || evento->type() == QEvent::Hide)
            if (auto* d = dynamic_cast<CDlgImprimiendo*>(objeto)) {
                if (evento->type() == QEvent::Show) {
                    ++mostrado;
                    modal = d->isModal() && d->windowModality() == Qt::ApplicationModal;
                } else {
                    documento = d->GetDlgItemText(CDlgImprimiendo::kDocumento);
                    ultimaPagina = d->GetDlgItemText(CDlgImprimiendo::kPagina);
                }
            }
        return false;
    }
};

}  // namespace

// While a declaration prints nothing else of the program takes input, so the declaration cannot be
// closed under the print; a wealth-tax print of the whole form ("Todo", or a reprint whose range ends
// before it starts or at 0) counts the pages it prints, never the fourteen of the income-tax form.
TEST(Impresion, TheProgressHoldsTheProgramAndCountsThePagesPrinted)
{
    RelojFijo reloj;
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("PATRIMONIO DEMO")));
    const struct {
        const char *desde, *hasta;  // null: "Todo"
    } casos[] = {{nullptr, nullptr}, {"5", "3"}, {"1", "0"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.desde ? std::string(c.desde) + "-" + c.hasta : std::string("Todo"));
        ProgresoVisto visto;
        const std::string pdf = programa.carpetaDatos() + "impresa.pdf";
        int aviso = 0;
        if (c.desde) {
            programa.CuandoModal<CDlgImprimir>([&](CDlgImprimir& d) {
                ASSERT_TRUE(d.GetDlgItem(CDlgImprimir::kPaginas)->isEnabled());
                pideRango(d, pdf, c.desde, c.hasta);
                d.OnOK();
            });
            programa.CuandoModal<CDlgAvisoImpresion>([&](CDlgAvisoImpresion& d) {
                aviso = d.plantilla().id;
                d.OnOK();
            });
            EXPECT_TRUE(programa.Ejecuta(ID_FILE_PRINT));
        } else {
            imprime(programa, pdf, false, aviso);
        }

        ASSERT_EQ(aviso, 1735) << programa.registro();
        EXPECT_TRUE(visto.modal);
        int impresas = 0, total = 0;
        ASSERT_EQ(std::sscanf(visto.ultimaPagina.c_str(), "Imprimiendo p\xC3\xA1g: %d de %d", &impresas, &total), 2)
            << visto.ultimaPagina;
        EXPECT_EQ(impresas, total) << visto.ultimaPagina;
        EXPECT_LE(total, 12) << visto.ultimaPagina;
        fs::remove(pdf);
    }
}

TEST(Impresion, BothFormsPrintTheirCopiesToPdfWithTheValuesInTheirBoxes)
{
    RelojFijo reloj;
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    const struct {
        const char* clave;
        bool adicional;
        int aviso;
    } casos[] = {{"DEMOSTRACION", true, 1733}, {"PATRIMONIO DEMO", false, 1735}};
    bool primero = true;
    for (const auto& c : casos) {
        if (!primero)
            programa.Reinicia();
        primero = false;
        ASSERT_TRUE(programa.Arranca(AbreEnIndice(c.clave))) << c.clave;
        CKodalDoc* documento = programa.app().DameDocumento();
        ASSERT_NE(documento, nullptr);
        ASSERT_TRUE(programa.Habilitado(ID_FILE_PRINT)) << c.clave;
        const std::string pdf = programa.carpetaDatos() + "impresa.pdf";
        int aviso = 0;
        imprime(programa, pdf, c.adicional, aviso);
        std::string vistos;
        for (const auto& m : programa.mensajes())
            vistos += m + " ";
        ASSERT_TRUE(fs::exists(pdf)) << c.clave << "\n" << programa.registro() << "\n" << vistos;
        EXPECT_EQ(aviso, c.aviso);
        EXPECT_EQ(documento->EstaImpresa(), 1);

        const auto ps = impreso::TextoHojas(pdf);
        const int n = int(ps.size());
        if (c.aviso == 1733) {
            // Three copies of every sheet, the bank's page 16 once.
            EXPECT_EQ((n - 1) % 3, 0) << n;
            EXPECT_EQ(cuenta(ps, "Ejemplar para la Entidad colaboradora"), 1);
            EXPECT_EQ(cuenta(ps, "Ejemplar para el sobre anual"), 1);
            EXPECT_EQ(cuenta(ps, "Ejemplar para el interesado"),
                      2 * (cuenta(ps, "Ejemplar para la Administraci\xC3\xB3n") + 1));
        } else {
            // Copies 0, 1 and 2 of every sheet; page 11 without copy 1, page 12 once. Copies 0 and 1
            // go to the administration (page 11's copy 0 to the annual envelope), copy 2 to the taxpayer.
            EXPECT_EQ((n - 3) % 3, 0) << n;
            EXPECT_EQ(cuenta(ps, "Ejemplar para la Entidad colaboradora"), 1);
            EXPECT_EQ(cuenta(ps, "Ejemplar para el sobre anual"), 1);
            const int sujeto = cuenta(ps, "Ejemplar para el sujeto pasivo");
            EXPECT_EQ(cuenta(ps, "Ejemplar para la Administraci\xC3\xB3n"), 2 * (sujeto - 1));
            EXPECT_EQ(sujeto + cuenta(ps, "Ejemplar para la Administraci\xC3\xB3n") + 2, n);
        }
        ASSERT_FALSE(ps.empty());
        EXPECT_NE(ps[0].find("12345678Z"), std::string::npos) << ps[0];
        EXPECT_NE(ps[0].find("GARCIA"), std::string::npos) << ps[0];
        // Nothing of the print left behind in the data folder.
        for (const auto& e : fs::directory_iterator(programa.carpetaDatos()))
            EXPECT_EQ(e.path().filename().string().find("IMP"), std::string::npos) << e.path();
        fs::remove(pdf);
    }
}

// Dialog 1538 opens on the application's printer: "Fichero PDF" while the system has no printer,
// the system's default printer before any choice, then the printer chosen in Configurar impresora
// with the settings chosen there, which are the ones the print checks read and the print uses.
TEST(Impresion, ThePrintDialogOpensOnTheApplicationsPrinterWithItsSettings)
{
    RelojFijo reloj;
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("PATRIMONIO DEMO")));
    const std::string carpeta = programa.carpetaDatos() + "impresoras/";
    ASSERT_TRUE(fs::create_directory(carpeta));

    std::vector<std::string> destinos;
    std::string abierta;
    const auto imprimeEnLaPropuesta = [&](bool impresa) {
        destinos.clear();
        programa.CuandoModal<CDlgImprimir>([&](CDlgImprimir& d) {
            const auto* lista = d.item<QComboBox>(CDlgImprimir::kImpresora);
            for (int i = 0; i < lista->count(); ++i)
                destinos.push_back(lista->itemText(i).toStdString());
            abierta = lista->currentText().toStdString();
            if (abierta == "Fichero PDF")
                d.OnCancel();
            else
                pulsa(d, IDOK);
        });
        if (impresa)
            programa.CuandoModal<CDlgAvisoImpresion>([](CDlgAvisoImpresion& d) { d.OnOK(); });
        const std::size_t antes = programa.mensajes().size();
        EXPECT_TRUE(programa.Ejecuta(ID_FILE_PRINT));
        return std::vector<std::string>(programa.mensajes().begin() + long(antes), programa.mensajes().end());
    };

    EXPECT_TRUE(imprimeEnLaPropuesta(false).empty());
    EXPECT_EQ(abierta, "Fichero PDF");

    programa.servicios.impresoras = ImpresorasSustitutas(carpeta);
    programa.servicios.impresoraPredeterminada = "Matricial 200";
    std::vector<std::string> desde;
    const struct {
        const char* elegida;  // in Configurar impresora; null: none chosen yet
        int papel, orientacion;
        const char* mensaje;  // of the print checks
    } casos[] = {
        {nullptr, 0, 0, "WIN027"},
        {"Laser A4", DMPAPER_A4, DMORIENT_PORTRAIT, ""},
        {"Laser A4", DMPAPER_LETTER, DMORIENT_PORTRAIT, "WIN026"},
        {"Apaisada", DMPAPER_A4, DMORIENT_PORTRAIT, ""},
        {"Carta", DMPAPER_LETTER, DMORIENT_LANDSCAPE, "WIN026"},
    };
    for (const auto& c : casos) {
        const std::string nombre = c.elegida ? c.elegida : "Matricial 200";
        SCOPED_TRACE(nombre + " " + std::to_string(c.papel) + " " + std::to_string(c.orientacion));
        if (c.elegida) {
            programa.servicios.configuracion = [&](DescripcionImpresora& d) {
                desde.push_back(d.nombre);
                for (const DescripcionImpresora& i : programa.servicios.impresoras)
                    if (i.nombre == c.elegida)
                        d = i;
                d.papel = c.papel;
                d.orientacion = c.orientacion;
                return true;
            };
            EXPECT_TRUE(programa.Ejecuta(ID_FILE_PRINT_SETUP));
        }
        const std::string pdf = carpeta + nombre + ".pdf";
        ProgresoVisto progreso;

        const std::vector<std::string> mensajes = imprimeEnLaPropuesta(!*c.mensaje);

        // A printer refused shows no progress behind its message; a print shows its document line.
        EXPECT_EQ(progreso.mostrado, *c.mensaje ? 0 : 1);
        if (!*c.mensaje) {
            EXPECT_EQ(progreso.documento.rfind("Imprimiendo PATRIMONIO DEMO sobre " + nombre, 0), 0u)
                << progreso.documento;
        }
        EXPECT_EQ(abierta, nombre);
        EXPECT_EQ(std::count(destinos.begin(), destinos.end(), "Fichero PDF"), 1);
        EXPECT_EQ(mensajes, *c.mensaje ? std::vector<std::string>{c.mensaje} : std::vector<std::string>{});
        EXPECT_EQ(fs::exists(pdf), !*c.mensaje) << programa.registro();
        fs::remove(pdf);
    }
    // Each set-up starts from the application's printer.
    EXPECT_EQ(desde, (std::vector<std::string>{"Matricial 200", "Laser A4", "Laser A4", "Apaisada"}));

    // A set-up cancelled keeps the printer chosen before.
    programa.servicios.configuracion = [](DescripcionImpresora& d) {
        d.nombre = "Apaisada";
        return false;
    };
    EXPECT_TRUE(programa.Ejecuta(ID_FILE_PRINT_SETUP));
    EXPECT_EQ(imprimeEnLaPropuesta(false), std::vector<std::string>{"WIN026"});
    EXPECT_EQ(abierta, "Carta");
}

// Every page of both forms prints its copy label, in the box of its design, on every copy.
TEST(Impresion, EveryPageOfBothFormsPrintsItsCopyLabel)
{
    RelojFijo reloj;
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    const std::string datlocal = std::string(NV_BINARY_DIR) + "/data/DatLocal.mdb";
    bool primero = true;
    for (const char* clave : {"DEMOSTRACION", "PATRIMONIO DEMO"}) {
        SCOPED_TRACE(clave);
        if (!primero)
            programa.Reinicia();
        primero = false;
        ASSERT_TRUE(programa.Arranca(AbreEnIndice(clave)));
        CKodalDoc* documento = programa.app().DameDocumento();
        ASSERT_NE(documento, nullptr);
        const std::string pdf = programa.carpetaDatos() + "impresa.pdf";
        int aviso = 0;
        imprime(programa, pdf, false, aviso);
        ASSERT_TRUE(fs::exists(pdf)) << programa.registro();

        const auto hojas =
            impreso::HojasImpresas(impreso::Registros(registrosEscritos(*documento, programa.carpetaDatos())));
        const auto textos = impreso::TextoHojas(pdf);
        ASSERT_EQ(hojas.size(), textos.size());
        for (std::size_t i = 0; i < hojas.size(); ++i) {
            // Page 16 prints on the design of page 15.
            const int diseno = hojas[i].pagina == 216 ? 215 : hojas[i].pagina;
            const bool casilla = !impreso::RectanguloCampo(datlocal, diseno, "EJEMPLAR").isEmpty();
            const bool etiqueta = textos[i].find("Ejemplar para") != std::string::npos;
            EXPECT_TRUE(casilla) << "page " << hojas[i].pagina;
            EXPECT_TRUE(etiqueta) << "page " << hojas[i].pagina << ", copy " << hojas[i].copia;
        }
        fs::remove(pdf);
    }
}

// A print reads a page's image when it draws that page: one missing from the data folder then
// abandons the whole print, says so and leaves what the PDF's name held. One removed before a start
// is put back by the start, and the image of a page without data is never read.
TEST(Impresion, APageImageMissingWhenItsPageIsDrawnAbandonsTheWholePrint)
{
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1111\n");
    GuardaDemostraciones(programa.carpetaDatos());
    const struct {
        const char* imagen;
        bool antesDeArrancar;
        bool impresa;
        int idioma;
    } casos[] = {
        {"Dv71401e.wmf", true, true, ID_IDIOMA_CASTELLANO},
        {"Dv71401e.wmf", false, false, ID_IDIOMA_CASTELLANO},
        {"Dv71405e.wmf", false, true, ID_IDIOMA_CASTELLANO},  // the demonstration's page 5 holds no data
        {"Dv71401v.wmf", false, false, ID_IDIOMA_VALENCIANO},
    };
    for (const auto& c : casos) {
        const std::string que = std::string(c.imagen) + (c.antesDeArrancar ? " before the start" : " while running");
        programa.Reinicia();
        const std::string imagen = programa.carpetaDatos() + c.imagen;
        if (c.antesDeArrancar)
            fs::remove(imagen);
        ASSERT_TRUE(programa.Arranca(AbreEnIndice("PATRIMONIO DEMO"))) << que;
        ASSERT_TRUE(programa.Ejecuta(c.idioma)) << que;
        if (!c.antesDeArrancar)
            fs::remove(imagen);
        const std::string pdf = programa.carpetaDatos() + "impresa.pdf";
        std::ofstream(pdf) << "anterior";
        programa.servicios.cajas.clear();
        int aviso = 0;

        imprime(programa, pdf, false, aviso);

        std::ifstream leido(pdf, std::ios::binary);
        const std::string contenido{std::istreambuf_iterator<char>(leido), std::istreambuf_iterator<char>()};
        if (c.impresa) {
            EXPECT_EQ(aviso, 1735) << que;
            EXPECT_EQ(contenido.rfind("%PDF", 0), 0u) << que;
            EXPECT_TRUE(programa.servicios.cajas.empty()) << que;
        } else {
            EXPECT_EQ(aviso, 0) << que;
            EXPECT_EQ(contenido, "anterior") << que;
            ASSERT_EQ(programa.servicios.cajas.size(), 1u) << que;
            // In the interface language: the print's code, the reason and the way out.
            const char* esperado =
                c.idioma == ID_IDIOMA_VALENCIANO
                    ? "No s'ha impr\xC3\xA9s la declaraci\xC3\xB3 (codi 20). Falta la imatge d'una p\xC3\xA0gina de "
                      "l'impr\xC3\xA9s. Comproveu la instal\xC2\xB7laci\xC3\xB3 del programa i torneu a imprimir."
                    : "No se ha impreso la declaraci\xC3\xB3n (c\xC3\xB3\x64igo 20). Falta la imagen de una "
                      "p\xC3\xA1gina del impreso. Compruebe la instalaci\xC3\xB3n del programa y vuelva a imprimir.";
            EXPECT_EQ(programa.servicios.cajas[0].texto, esperado) << que;
        }
        for (const auto& e : fs::directory_iterator(programa.carpetaDatos()))
            EXPECT_FALSE(EsNombreTemporalJunto(e.path().filename().string())) << e.path();
    }
}

TEST(Impresion, DataCodeAndStripOfThePrintedIncomeTaxDecodeToTheirTexts)
{
    RelojFijo reloj;
    ProgramaPrueba programa;
    const std::string pdf = programa.carpetaDatos() + "impresa.pdf";
    CRentaDoc* renta = imprimeDemostracion(programa, pdf);
    ASSERT_NE(renta, nullptr);
    ASSERT_TRUE(fs::exists(pdf)) << programa.registro();

    // The data text the code must carry, from the same page records through the same layout.
    const std::string registros = registrosEscritos(*renta, programa.carpetaDatos());
    ASSERT_FALSE(registros.empty());
    CTrabajoImpresion trabajo;
    trabajo.PonDatos(renta->DatosParaImprimir());
    trabajo.LetraIdioma = renta->contexto().LetraIdioma();
    CCodigoDatos codigo(renta->contexto(), trabajo);
    ASSERT_EQ(codigo.ConstruyeDatosCodigo(registros), 0);

    const std::string primera = rasteriza(pdf, 1, programa.carpetaDatos());
    ASSERT_FALSE(primera.empty());
    const auto simbolos = leeCodigos(QImage(QString::fromStdString(primera)));
    ASSERT_FALSE(simbolos.empty());
    std::string flujo;
    for (const auto& s : simbolos) {
        EXPECT_EQ(s.formato, "PDF417");
        flujo += s.bytes;
    }
    std::string error;
    EXPECT_EQ(textoDelFlujo(flujo, error), codigo.TextoCodigo);
    EXPECT_EQ(error, "");

    // The strip of page 15's first copy: "21011" and the 13 digits of the document number.
    const auto ps = impreso::TextoHojas(pdf);
    int hoja = 0;
    for (int i = 0; i < int(ps.size()); ++i)
        if (ps[i].find("Ejemplar para el sobre anual") != std::string::npos)
            hoja = i + 1;
    ASSERT_GT(hoja, 0);
    const std::string png = rasteriza(pdf, hoja, programa.carpetaDatos());
    ASSERT_FALSE(png.empty());
    std::string tira;
    for (const auto& s : leeCodigos(QImage(QString::fromStdString(png))))
        if (s.formato != "PDF417")
            tira = s.bytes;
    const unsigned char* df = renta->Bloque() + DatosFamiliares::Posicion.en(DatosFamiliares::justificante(2));
    std::string justificante;
    for (int i = 0; i < 20 && df[i] != 0; ++i)
        if (df[i] != ' ')
            justificante += char(df[i]);
    EXPECT_EQ(tira, "21011" + justificante.substr(0, 13));
}

namespace {

long filasContadores(const std::string& carpeta)
{
    auto red = db::Conexion::abre(carpeta + "DatRed.mdb", false);
    db::Sentencia s(*red, "SELECT COUNT(*) FROM contadores");
    return s.paso() ? long(s.entero(0)) : -1;
}

// The submission dialog answered with "envio.100" in the data folder and "Imprimir copia en papel".
void conCopiaEnPapel(ProgramaPrueba& programa)
{
    programa.CuandoModal<CDlgInternet>([&programa](CDlgInternet& d) {
        d.item<QLineEdit>(CDlgInternet::kNombre)
            ->setText(QString::fromStdString(programa.carpetaDatos() + "envio.100"));
        d.CheckDlgButton(CDlgInternet::kPapel, 1);
        d.OnOK();
    });
}

// Cancels the records' progress dialog 272 as soon as it shows: the writer sees it after its first
// page, and writes no file.
struct CancelaProgresoRegistros : AlMostrar<CDlgProgresoInternet> {
    CancelaProgresoRegistros()
        : AlMostrar([](CDlgProgresoInternet& d) {
              QMetaObject::invokeMethod(
                  &d, [&d] { d.OnCancel(); }, Qt::QueuedConnection);
          })
    {}
};

}  // namespace

// Neither assignment box marked and "No deseo marcar ninguna" answered: "NO OPTA" on the first copy of
// the identification sheet. The paper copy of a submission leaves table contadores alone; a print of
// its own commits its first row.
TEST(Impresion, NoAssignmentPrintsNoOptaAndOnlyADirectPrintTouchesTheCounters)
{
    namespace DF = DatosFamiliares;
    RelojFijo reloj;
    ProgramaPrueba programa;
    std::vector<unsigned char> bloque = BloqueDemostracion(2);
    bloque[DF::Posicion.en(DF::marcaAsignacion1(2))] = 0;
    GuardaDeclaraciones(programa.carpetaDatos(), {{"SIN ASIGNACION", 2, bloque}});
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("SIN ASIGNACION")));
    const std::string pdf = programa.carpetaDatos() + "copia.pdf";

    // Submission with "Imprimir copia en papel": the print dialog offers no range, the extra copy unticked.
    int rango = -1, adicional = -1, aviso = 0, preguntas = 0;
    const auto ningunaAsignacion = [&] {
        programa.CuandoModal<CDlgAsignacionSinMarcar>([&](CDlgAsignacionSinMarcar& d) {
            ++preguntas;
            QTest::mouseClick(d.GetDlgItem(2180), Qt::LeftButton);  // no deseo marcar ninguna
            d.OnOK();
        });
    };
    ningunaAsignacion();
    programa.CuandoModal<CDlgAvisosErrores>([](CDlgAvisosErrores& d) { d.EndDialog(6); });
    conCopiaEnPapel(programa);
    programa.CuandoModal<CDlgImprimir>([&](CDlgImprimir& d) {
        rango = d.GetDlgItem(CDlgImprimir::kPaginas)->isEnabled();
        adicional = d.IsDlgButtonChecked(CDlgImprimir::kCopia);
        d.item<QLineEdit>(CDlgImprimir::kFichero)->setText(QString::fromStdString(pdf));
        d.OnOK();
    });
    programa.CuandoModal<CDlgAvisoImpresion>([&](CDlgAvisoImpresion& d) {
        aviso = d.plantilla().id;
        d.OnOK();
    });
    EXPECT_TRUE(programa.Ejecuta(ID_PRESENTACION_TELEMATICA));
    ASSERT_TRUE(fs::exists(pdf)) << programa.registro();
    EXPECT_EQ(rango, 0);
    EXPECT_EQ(adicional, 0);
    EXPECT_EQ(aviso, 1733);
    EXPECT_GE(preguntas, 1);
    EXPECT_EQ(filasContadores(programa.carpetaDatos()), 0);
    fs::remove(pdf);

    // A print of its own, twice: one row, committed as it was.
    for (int vez = 0; vez < 2; ++vez) {
        ningunaAsignacion();
        imprime(programa, pdf, false, aviso);
        ASSERT_TRUE(fs::exists(pdf)) << programa.registro();
        EXPECT_EQ(filasContadores(programa.carpetaDatos()), 1);
    }
    const auto ps = impreso::TextoHojas(pdf);
    ASSERT_FALSE(ps.empty());
    EXPECT_NE(ps[0].find("NO OPTA"), std::string::npos) << ps[0];
    EXPECT_EQ(cuenta(ps, "NO OPTA"), 1) << "the first copy only";
}

// A submission's paper copy that does not print (its print dialog cancelled, or the submission file
// not written, its progress dialog cancelled) is not carried over: the next print of the declaration
// is an ordinary one, with the page range of a reprint, the additional copy on offer, and every copy
// and receipt sheet of a whole print.
TEST(Impresion, APaperCopyThatDoesNotPrintLeavesTheNextPrintAWholeOne)
{
    enum class Abandono { DialogoImpresion, FicheroNoEscrito };
    for (const Abandono abandono : {Abandono::DialogoImpresion, Abandono::FicheroNoEscrito}) {
        const bool fichero = abandono == Abandono::FicheroNoEscrito;
        SCOPED_TRACE(fichero ? "submission file not written" : "print dialog cancelled");
        RelojFijo reloj;
        ProgramaPrueba programa;
        GuardaDemostraciones(programa.carpetaDatos());
        ASSERT_TRUE(programa.Arranca(AbreEnIndice("DEMOSTRACION")));
        auto* renta = dynamic_cast<CRentaDoc*>(programa.app().DameDocumento());
        ASSERT_NE(renta, nullptr);

        int permiteCopia = -1;
        programa.CuandoModal<CDlgAvisosErrores>([](CDlgAvisosErrores& d) { d.EndDialog(6); });
        conCopiaEnPapel(programa);
        if (fichero) {
            CancelaProgresoRegistros cancela;
            EXPECT_TRUE(programa.Ejecuta(ID_PRESENTACION_TELEMATICA));
            ASSERT_EQ(cancela.vistos, 1) << programa.registro();
            ASSERT_FALSE(fs::exists(programa.carpetaDatos() + "envio.100"));
            ASSERT_FALSE(programa.servicios.cajas.empty());
            EXPECT_NE(programa.servicios.cajas.back().texto.find("Error al crear el fichero"), std::string::npos);
        } else {
            programa.CuandoModal<CDlgImprimir>([&](CDlgImprimir& d) {
                permiteCopia = d.PermiteCopia;
                d.OnCancel();
            });
            EXPECT_TRUE(programa.Ejecuta(ID_PRESENTACION_TELEMATICA));
            ASSERT_EQ(permiteCopia, 0) << "the paper copy's dialog\n" << programa.registro();
        }
        ASSERT_EQ(renta->EstaImpresa(), fichero ? 0 : 1);

        const std::string pdf = programa.carpetaDatos() + "impresa.pdf";
        bool rango = false;
        programa.CuandoModal<CDlgImprimir>([&](CDlgImprimir& d) {
            permiteCopia = d.PermiteCopia;
            rango = d.GetDlgItem(CDlgImprimir::kPaginas)->isEnabled();
            d.item<QLineEdit>(CDlgImprimir::kFichero)->setText(QString::fromStdString(pdf));
            d.CheckDlgButton(CDlgImprimir::kCopia, 0);
            d.OnOK();
        });
        programa.CuandoModal<CDlgAvisoImpresion>([](CDlgAvisoImpresion& d) { d.OnOK(); });
        EXPECT_TRUE(programa.Ejecuta(ID_FILE_PRINT));
        ASSERT_TRUE(fs::exists(pdf)) << programa.registro();
        EXPECT_EQ(permiteCopia, 1);
        // The range of a reprint; a declaration never printed prints whole.
        EXPECT_EQ(rango, !fichero);
        // The receipt sheets of a whole print.
        const auto ps = impreso::TextoHojas(pdf);
        EXPECT_EQ(cuenta(ps, "Ejemplar para la Entidad colaboradora"), 1);
        EXPECT_EQ(cuenta(ps, "Ejemplar para el sobre anual"), 1);
    }
}

// A print whose page records are not written (their progress dialog cancelled) changes nothing, so
// the declaration saved before it stays unmodified and table contadores untouched; a print that is
// done marks it printed and modified, and commits the counters' row.
TEST(Impresion, APrintWhoseRecordsAreNotWrittenLeavesTheDeclarationUnmodified)
{
    RelojFijo reloj;
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("DEMOSTRACION")));
    CKodalDoc* documento = programa.app().DameDocumento();
    ASSERT_NE(documento, nullptr);
    const std::string pdf = programa.carpetaDatos() + "impresa.pdf";
    int aviso = 0;
    {
        CancelaProgresoRegistros cancela;
        imprime(programa, pdf, false, aviso);
        ASSERT_EQ(cancela.vistos, 1) << programa.registro();
    }
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_EQ(aviso, 0);
    EXPECT_FALSE(documento->IsModified());
    EXPECT_EQ(documento->EstaImpresa(), 0);
    EXPECT_EQ(filasContadores(programa.carpetaDatos()), 0);

    imprime(programa, pdf, false, aviso);
    ASSERT_TRUE(fs::exists(pdf)) << programa.registro();
    EXPECT_TRUE(documento->IsModified());
    EXPECT_EQ(documento->EstaImpresa(), 1);
    EXPECT_EQ(filasContadores(programa.carpetaDatos()), 1);
}

// List C of page 209: the key chosen of each row (1 or 2) goes in record 10009 at the first key's
// place and prints an "X" in the box of that key; a row without a key, or an empty row, carries a
// blank and prints nothing.
TEST(Impresion, EachListCRowPrintsTheBoxOfItsKeyAndAnEmptyRowNone)
{
    namespace G2 = DatosApartadoG2;
    RelojFijo reloj;
    ProgramaPrueba programa;
    std::vector<unsigned char> bloque = BloqueDemostracion(2);
    const auto fila = [&](int r) {
        return bloque.data() + G2::Posicion.en(G2::Grupo4 + G2::TamanoFila4 * std::size_t(r));
    };
    std::memset(fila(0), 0, 3 * G2::TamanoFila4);
    for (int r = 0; r < 2; ++r) {
        const double importes[] = {300000, 120000};
        fila(r)[0] = 2;
        std::memcpy(fila(r) + 8, &importes[0], sizeof(double));
        std::memcpy(fila(r) + 16, &importes[1], sizeof(double));
    }
    fila(0)[G2::MarcaFila4] = 1;
    fila(1)[G2::SegundaMarcaFila4] = 1;
    GuardaDeclaraciones(programa.carpetaDatos(), {{"CLAVES", 2, bloque}});
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("CLAVES")));
    auto* renta = dynamic_cast<CRentaDoc*>(programa.app().DameDocumento());
    ASSERT_NE(renta, nullptr);

    const std::string escritos = registrosEscritos(*renta, programa.carpetaDatos());
    ASSERT_FALSE(escritos.empty());
    const std::vector<std::string> registros = impreso::Registros(escritos);
    const std::string datlocal = std::string(NV_BINARY_DIR) + "/data/DatLocal.mdb";
    const auto diseno = impreso::DisenoRegistro(datlocal, 209);
    const auto registro = std::find_if(registros.begin(), registros.end(),
                                       [](const std::string& r) { return r.rfind("10009 ", 0) == 0; });
    ASSERT_NE(registro, registros.end());
    const auto valor = [&](const std::string& nombre) {
        for (const impreso::CampoRegistro& c : diseno)
            if (c.nombre == nombre)
                return registro->substr(std::size_t(c.inicio), std::size_t(c.fin - c.inicio));
        return std::string("(none)");
    };
    EXPECT_EQ(valor("G2CM0"), "1");
    EXPECT_EQ(valor("G2CM1"), "2");
    EXPECT_EQ(valor("G2CM2"), " ") << "an empty row";

    const std::string pdf = programa.carpetaDatos() + "impresa.pdf";
    programa.CuandoModal<CDlgAvisosErrores>([](CDlgAvisosErrores& d) {
        if (auto* imprimir = qobject_cast<QAbstractButton*>(d.GetDlgItem(332)); imprimir && imprimir->isEnabled())
            QTimer::singleShot(0, imprimir, &QAbstractButton::click);
        else
            d.EndDialog(6);
    });
    int aviso = 0;
    imprime(programa, pdf, false, aviso);
    ASSERT_TRUE(fs::exists(pdf)) << programa.registro();
    const auto hojas = impreso::HojasImpresas(registros);
    const auto palabras = impreso::Palabras(pdf);
    const auto hoja = std::find_if(hojas.begin(), hojas.end(),
                                   [](const impreso::Hoja& h) { return h.pagina == 209 && h.copia == 0; });
    ASSERT_NE(hoja, hojas.end());
    const int n = int(hoja - hojas.begin());
    const auto hayX = [&](const std::string& campo) {
        const QRectF caja = impreso::EnHoja(impreso::RectanguloCampo(datlocal, 209, campo), impreso::AltoPagina(209))
                                .adjusted(-2, -4, 2, 4);
        return std::count_if(palabras.begin(), palabras.end(), [&](const impreso::Palabra& p) {
            return p.hoja == n && p.texto == "X" && caja.contains(p.caja.center());
        });
    };
    const struct {
        const char* campo;
        long x;
    } cajas[] = {{"G2CM0", 1}, {"G2CN0", 0}, {"G2CM1", 0}, {"G2CN1", 1}, {"G2CM2", 0}, {"G2CN2", 0}};
    for (const auto& c : cajas)
        EXPECT_EQ(hayX(c.campo), c.x) << c.campo;
}

// A reprint of form 100 offers pages 1 to 14. A range chosen prints the sheets of those pages alone:
// no identification sheet (page 0) with page 1; the whole range 1-14, and a "to" below the "from"
// (0 or less among them, whatever the "from"), print everything, the identification sheet and pages
// 15 and 16 included.
// A reprint's range that reaches past the form's pages is refused in dialog 1538 with its message,
// the dialog staying open on the number to change: it never prints the whole declaration. Nothing
// is printed until a range the form holds is given.
TEST(Impresion, ARangeOutsideTheFormsPagesIsRefusedInThePrintDialog)
{
    RelojFijo reloj;
    ProgramaPrueba programa;
    CRentaDoc* renta = imprimeDemostracion(programa, programa.carpetaDatos() + "todo.pdf");
    ASSERT_NE(renta, nullptr);
    ASSERT_EQ(renta->EstaImpresa(), 1) << programa.registro();
    const std::string pdf = programa.carpetaDatos() + "rango.pdf";

    const struct {
        const char *desde, *hasta;
        int enfocado;
    } casos[] = {{"14", "15", CDlgImprimir::kHasta},
                 {"15", "16", CDlgImprimir::kDesde},
                 {"1", "16", CDlgImprimir::kHasta},
                 {"0", "15", CDlgImprimir::kHasta}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.desde) + "-" + c.hasta);
        programa.servicios.cajas.clear();
        bool abierto = false, enfocado = false;
        programa.CuandoModal<CDlgImprimir>([&](CDlgImprimir& d) {
            pideRango(d, pdf, c.desde, c.hasta);
            pulsa(d, IDOK);
            abierto = d.isVisible();
            enfocado = d.focusWidget() == d.GetDlgItem(c.enfocado);
            d.OnCancel();
        });
        ASSERT_TRUE(programa.Ejecuta(ID_FILE_PRINT));

        EXPECT_TRUE(abierto);
        EXPECT_TRUE(enfocado);
        ASSERT_EQ(programa.servicios.cajas.size(), 1u);
        EXPECT_EQ(programa.servicios.cajas[0].texto,
                  "Este valor no est\xC3\xA1 dentro del intervalo de p\xC3\xA1ginas.\nEscriba un n\xC3\xBAmero "
                  "entre 1 y 14.");
        EXPECT_EQ(programa.servicios.cajas[0].tipo, unsigned(MB_OK | MB_ICONEXCLAMATION));
        EXPECT_FALSE(fs::exists(pdf));
    }
}

TEST(Impresion, AReprintOfARangeOfForm100PrintsTheSheetsOfThosePagesAlone)
{
    RelojFijo reloj;
    ProgramaPrueba programa;
    const std::string todo = programa.carpetaDatos() + "todo.pdf";
    CRentaDoc* renta = imprimeDemostracion(programa, todo);
    ASSERT_NE(renta, nullptr);
    ASSERT_EQ(renta->EstaImpresa(), 1) << programa.registro();
    // The sheets of the whole declaration, each with its page.
    const std::string registros = registrosEscritos(*renta, programa.carpetaDatos());
    ASSERT_FALSE(registros.empty());
    const std::vector<impreso::Hoja> hojas = impreso::HojasImpresas(impreso::Registros(registros));
    const std::vector<std::string> textos = impreso::TextoHojas(todo);
    ASSERT_EQ(hojas.size(), textos.size());
    const auto numero = [](int codigo) { return codigo == 222 ? 0 : codigo == 220 ? 1 : codigo - 200; };

    const struct {
        const char *desde, *hasta;
        int primera, ultima;  // the pages whose sheets print
    } casos[] = {{"1", "2", 1, 2},  {"3", "14", 3, 14}, {"1", "14", 0, 16}, {"5", "3", 0, 16},
                 {"5", "0", 0, 16}, {"20", "3", 0, 16}, {"2", "-1", 0, 16}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.desde) + "-" + c.hasta);
        const std::string pdf = programa.carpetaDatos() + "rango.pdf";
        programa.CuandoModal<CDlgImprimir>([&](CDlgImprimir& d) {
            EXPECT_EQ(d.Minimo, 1);
            EXPECT_EQ(d.Maximo, 14);
            EXPECT_EQ(d.GetDlgItemText(CDlgImprimir::kHasta), "14");
            ASSERT_TRUE(d.GetDlgItem(CDlgImprimir::kPaginas)->isEnabled());
            pideRango(d, pdf, c.desde, c.hasta);
            d.OnOK();
        });
        programa.CuandoModal<CDlgAvisoImpresion>([](CDlgAvisoImpresion& d) { d.OnOK(); });
        ASSERT_TRUE(programa.Ejecuta(ID_FILE_PRINT));
        ASSERT_TRUE(fs::exists(pdf)) << programa.registro();
        std::vector<std::string> esperados;
        for (std::size_t i = 0; i < hojas.size(); ++i)
            if (numero(hojas[i].pagina) >= c.primera && numero(hojas[i].pagina) <= c.ultima)
                esperados.push_back(textos[i]);
        ASSERT_FALSE(esperados.empty());
        const std::vector<std::string> impresos = impreso::TextoHojas(pdf);
        EXPECT_EQ(impresos.size(), esperados.size());
        EXPECT_TRUE(impresos == esperados);
        fs::remove(pdf);
    }
}

// A declaration with a spouse and a child printed from each person's view: the sheet-mark box of
// the first printed sheet of pages 205 and 206 holds that person's mark ('1' where the person's own
// rows make the one sheet the count gives, '0' where they make none or more), never the mark of
// another view; a continuation sheet holds '0'. A person with no row there has no such page printed.
TEST(Impresion, EachPersonsViewPrintsTheSheetMarksOfItsOwnRowsOnPages205And206)
{
    namespace DP = DatosPersonales;
    namespace E4 = DatosApartadoE4;
    namespace E5 = DatosApartadoE5;
    RelojFijo reloj;
    ProgramaPrueba programa;
    std::vector<unsigned char> bloque = BloqueDemostracion(2);
    bloque[DP::Posicion.en(DP::CodigoConyuge)] = 1;
    bloque[DP::Posicion.en(DP::Hijos)] = 1;
    // Page 1 of each view identifies its person as the declarant's does, with the other spouse
    // beside the unit's and each spouse's, and the accounts of each result.
    namespace DF = DatosFamiliares;
    namespace DL = DatosLiquidacion;
    const auto pon = [&](const Registro& r, std::size_t campo, const char* texto) {
        std::memcpy(bloque.data() + r.en(campo), texto, std::strlen(texto));
    };
    const struct {
        const char *nif, *nombre, *apellido, *conyuge, *nombreConyuge, *apellidoConyuge;
    } personas[] = {
        {"12345678Z", "JUAN", "GARCIA", "87654321X", "MARIA", "PEREZ"},
        {"12345678Z", "JUAN", "GARCIA", "87654321X", "MARIA", "PEREZ"},
        {"87654321X", "MARIA", "PEREZ", "12345678Z", "JUAN", "GARCIA"},
        {"23456789D", "PEDRO", "GARCIA", nullptr, nullptr, nullptr},
    };
    for (int q = 1; q <= 4; ++q) {
        const auto& per = personas[q - 1];
        pon(DF::Posicion, DF::nif(q), per.nif);
        pon(DF::Posicion, DF::nombre(q), per.nombre);
        pon(DF::Posicion, DF::apellido1(q), per.apellido);
        if (per.conyuge) {
            pon(DF::Posicion, DF::nifOtroConyuge(q), per.conyuge);
            pon(DF::Posicion, DF::nombreOtroConyuge(q), per.nombreConyuge);
            pon(DF::Posicion, DF::apellido1OtroConyuge(q), per.apellidoConyuge);
        }
        pon(DF::Posicion, DF::campo8(q), "CALLE MAYOR 1");
        pon(DF::Posicion, DF::campo13(q), "MADRID");
        pon(DF::Posicion, DF::campo14(q), "MADRID");
        pon(DF::Posicion, DF::campo15(q), "28013");
        pon(DF::Posicion, DF::campo22(q), "915550000");
        pon(DF::Posicion, DF::anioNacimiento(q), q == 4 ? "1990" : q == 3 ? "1962" : "1960");
        bloque[DF::Posicion.en(DF::marcaAsignacion1(q))] = 1;
        for (const DL::CuentaBancaria& c : {DL::CuentaPositivo1, DL::CuentaNegativo}) {
            pon(DL::Posicion, dePersona(c.entidad, DL::AnchoEntidad, q), "2100");
            pon(DL::Posicion, dePersona(c.sucursal, DL::AnchoSucursal, q), "0418");
            pon(DL::Posicion, dePersona(c.control, DL::AnchoControl, q), "45");
            pon(DL::Posicion, dePersona(c.numero, DL::AnchoNumeroCuenta, q), "0200051332");
        }
    }
    bloque[DF::Posicion.en(DF::marcaEstadoCivil(1, 2))] = 0;  // married
    bloque[DF::Posicion.en(DF::marcaEstadoCivil(2, 2))] = 1;
    bloque[DF::Posicion.en(DF::marcaEstadoCivil(2, 3))] = 1;
    bloque[DF::Posicion.en(DF::marcaEstadoCivil(1, 4))] = 1;  // single
    pon(DP::Posicion, DP::AnioNacimientoConyuge, "1962");
    std::memset(bloque.data() + E4::Posicion.offset, 0, E4::Posicion.tamano);
    std::memset(bloque.data() + E5::Posicion.offset, 0, E5::Posicion.tamano);
    // Page 205: three taxis of the declarant, one of the child.
    for (int k = 0; k < 4; ++k) {
        unsigned char* f = bloque.data() + E4::Posicion.en(E4::fila(k));
        f[E4::Codigo] = k < 3 ? 2 : 4;
        const std::int32_t taxi = 174;
        std::memcpy(f + E4::Epigrafe, &taxi, sizeof taxi);
        std::memcpy(f + E4::IdActividad, "721.2", 5);
    }
    // Page 206: three farms of the spouse, one of the declarant.
    for (int k = 0; k < 4; ++k) {
        unsigned char* f = bloque.data() + E5::Posicion.en(E5::fila(k));
        f[E5::Codigo] = k < 3 ? 3 : 2;
        f[E5::Tipo] = '1';
        const std::int32_t clave = 1;
        std::memcpy(f + E5::Subtipo, &clave, sizeof clave);
    }
    GuardaDeclaraciones(programa.carpetaDatos(), {{"FAMILIA", 2, bloque}});
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("FAMILIA")));
    auto* renta = dynamic_cast<CRentaDoc*>(programa.app().DameDocumento());
    ASSERT_NE(renta, nullptr);

    const std::string datlocal = std::string(NV_BINARY_DIR) + "/data/DatLocal.mdb";
    const struct {
        int pagina;
        const char* campo;
        const char* marcas;  // family unit, declarant, spouse, child; '-': no row, the page is not printed
    } paginas[] = {{205, "NUMHOJASE4", "11-0"}, {206, "NUMHOJASE5", "101-"}};
    const int vistas[] = {ID_UNIDAD_FAMILIAR, ID_DECLARANTE, ID_CONYUGE, ID_HIJO1};
    for (int v = 0; v < 4; ++v) {
        SCOPED_TRACE("view " + std::to_string(v + 1));
        ASSERT_TRUE(programa.Ejecuta(vistas[v]));
        QApplication::processEvents();
        ASSERT_EQ(DameModalidadDeclaracion(renta), v + 1);
        const std::string escritos = registrosEscritos(*renta, programa.carpetaDatos());
        ASSERT_FALSE(escritos.empty());
        const std::vector<std::string> registros = impreso::Registros(escritos);

        const std::string pdf = programa.carpetaDatos() + "vista" + std::to_string(v + 1) + ".pdf";
        std::vector<std::string> hallazgos;
        programa.CuandoModal<CDlgAvisosErrores>([&](CDlgAvisosErrores& d) {
            if (auto* imprimir = qobject_cast<QAbstractButton*>(d.GetDlgItem(332)); imprimir && imprimir->isEnabled()) {
                QTimer::singleShot(0, imprimir, &QAbstractButton::click);
                return;
            }
            for (int f = 1; f < d.rejilla()->GetRowCount(); ++f)
                hallazgos.push_back(d.rejilla()->GetItemText(f, d.rejilla()->GetColumnCount() - 1));
            d.EndDialog(6);
        });
        int aviso = 0;
        imprime(programa, pdf, false, aviso);
        ASSERT_TRUE(fs::exists(pdf)) << "the check kept the print: " << testing::PrintToString(hallazgos);
        const auto hojas = impreso::HojasImpresas(registros);
        const auto palabras = impreso::Palabras(pdf);

        for (const auto& p : paginas) {
            SCOPED_TRACE("page " + std::to_string(p.pagina));
            const char esperada = p.marcas[v];
            const QRectF caja =
                impreso::EnHoja(impreso::RectanguloCampo(datlocal, p.pagina, p.campo), impreso::AltoPagina(p.pagina))
                    .adjusted(-2, -4, 2, 4);
            ASSERT_FALSE(caja.isEmpty()) << p.campo;
            int impresas = 0;
            for (std::size_t h = 0; h < hojas.size(); ++h) {
                if (hojas[h].pagina != p.pagina || hojas[h].copia != 0)
                    continue;
                const bool primera = registros[std::size_t(hojas[h].registro)][5] != 'C';
                std::string enCaja;
                for (const impreso::Palabra& w : palabras)
                    if (w.hoja == int(h) && caja.contains(w.caja.center()))
                        enCaja += w.texto;
                EXPECT_EQ(enCaja, std::string(1, primera ? esperada : '0'))
                    << (primera ? "the first sheet" : "a continuation sheet") << ", PDF sheet " << h;
                impresas += primera ? 1 : 0;
            }
            EXPECT_EQ(impresas, esperada == '-' ? 0 : 1) << "first sheets of the page";
        }
        fs::remove(pdf);
    }
}
