// Prints the two-dimensional data code of a declaration's page records, as the printed form carries it:
//   codigodatos --registros <page records> -o <salida.pdf|salida.png> [--modelo 100|714] [--nif <NIF>]
//               [--justificante <13 digits>] [--ppp 300|360|600|720] [--idioma e|c|g|v]
//               [--datlocal <DatLocal.mdb>]
// The first page holds the code and its mark, the second (PDF with --justificante) the bar-code strip.
#include <output/ccodigodatos.h>
#include <output/cmarcaspagina.h>
#include <output/ctrabajoimpresion.h>

#include <core/ccontexto.h>
#include <core/cmensajedlg.h>
#include <platform/ui/cdc.h>

#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Sends program messages to stderr and answers each with BOTON_ACEPTAR at once, so no dialog waits
// for a user.
class Avisos : public IPresentadorMensajes {
public:
    int presenta(const MensajeResuelto& m) override
    {
        std::fprintf(stderr, "codigodatos: %s %s\n", m.clave.c_str(), m.texto.c_str());
        return BOTON_ACEPTAR;
    }
};

const char* const AYUDA =
    "uso: codigodatos --registros <fichero de registros> -o <salida.pdf|salida.png> [--modelo 100|714]\n"
    "                 [--nif <NIF>] [--justificante <13 cifras>] [--ppp 300|360|600|720] [--idioma e|c|g|v]\n"
    "                 [--datlocal <DatLocal.mdb>]\n"
    "Imprime el código bidimensional de los registros de página de una declaración en una hoja A4\n"
    "(PDF a la resolución pedida, 300 ppp si no se dice, o PNG del área imprimible) y, en PDF con\n"
    "--justificante, una segunda hoja con la tira de código de barras del justificante.\n"
    "Por omisión --datlocal es data/DatLocal.mdb junto a la carpeta del programa.\n";

// Returns 2, for main to return in turn, so a bad command line differs from a failed run, which
// exits with 1.
int uso(const char* motivo)
{
    if (motivo)
        std::fprintf(stderr, "codigodatos: %s\n", motivo);
    std::fputs(AYUDA, stderr);
    return 2;
}

// Draws one copy of the code page; false when the code could not be drawn whole.
bool pintaCodigo(QPainter& pintor, QSize imprimible, CCodigoDatos& codigo, CMarcasPagina& marcas,
                 const CTrabajoImpresion& trabajo)
{
    CDC dc(pintor);
    // The page is 1008 x 768 units stretched over the printable area, with a scale for each axis:
    // at 300 ppp, 2362 x 3389 pixels give about 2.34 pixels a unit across and 4.41 down. In GDI
    // the extents only count once this mode is set.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1008, 768);
    dc.SetViewportExt(imprimible.width(), imprimible.height());
    dc.SaveDC();
    const bool bien = codigo.PintaCodigoDatos(dc) == 0;
    // Only form 100 carries the mark, and just one of the two flags is true: 3 symbols pass true,
    // false; 2 pass false, true. The numerators of the scales repeat the window extents above, so
    // they change together.
    if (bien && trabajo.Modelo == 100)
        marcas.PintaMarcaBarrita(dc, trabajo.SimbolosCodigo > 2, trabajo.SimbolosCodigo <= 2, 1008.0 / 1004,
                                 768.0 / 1914);
    dc.RestoreDC(-1);
    return bien;
}

void pintaTira(QPainter& pintor, QSize imprimible, CMarcasPagina& marcas, const std::string& justificante)
{
    CDC dc(pintor);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1008, 768);
    dc.SetViewportExt(imprimible.width(), imprimible.height());
    marcas.PintaBarrita(dc, justificante);
}

}  // namespace

int main(int argc, char** argv)
{
    std::map<std::string, std::string> op;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(AYUDA, stdout);
            return 0;
        }
        // An option in last place has no value left and falls through to the usage error. A value
        // is taken as it comes, and a repeated option keeps the last one.
        if (i + 1 < argc && (a == "--registros" || a == "-o" || a == "--modelo" || a == "--nif" ||
                             a == "--justificante" || a == "--ppp" || a == "--idioma" || a == "--datlocal"))
            op[a] = argv[++i];
        else
            return uso(("opción desconocida o sin valor: " + a).c_str());
    }
    if (!op.count("--registros") || !op.count("-o"))
        return uso("faltan --registros o -o");
    // atoi turns text that is no number into 0, which the checks below refuse.
    const int modelo = op.count("--modelo") ? std::atoi(op["--modelo"].c_str()) : 100;
    const int ppp = op.count("--ppp") ? std::atoi(op["--ppp"].c_str()) : 300;
    if (modelo != 100 && modelo != 714)
        return uso("--modelo es 100 o 714");
    if (ppp != 300 && ppp != 360 && ppp != 600 && ppp != 720)
        return uso("--ppp es 300, 360, 600 o 720");
    const std::string salida = op["-o"];
    // More than four characters asks for a name before the extension: ".pdf" alone is refused, and
    // so is "hoja.PDF", as case counts.
    const bool pdf = salida.size() > 4 && salida.substr(salida.size() - 4) == ".pdf";
    const bool png = salida.size() > 4 && salida.substr(salida.size() - 4) == ".png";
    if (!pdf && !png)
        return uso("la salida termina en .pdf o .png");

    // Has to precede QGuiApplication, which picks its platform when built. Offscreen lets the tool
    // run without a display; a value already in the environment stays.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    namespace fs = std::filesystem;
    std::ifstream fichero(op["--registros"], std::ios::binary);
    if (!fichero) {
        std::fprintf(stderr, "codigodatos: no se puede leer el fichero de registros %s\n", op["--registros"].c_str());
        return 1;
    }
    std::ostringstream contenido;
    contenido << fichero.rdbuf();
    const std::string registros = contenido.str();

    CContexto contexto;
    Avisos avisos;
    contexto.mensajes().setPresentador(&avisos);
    // The default sits beside the program's folder: for /opt/renta/bin/codigodatos it is
    // /opt/renta/data/DatLocal.mdb. applicationDirPath needs the application object created above.
    const std::string datlocal =
        op.count("--datlocal")
            ? op["--datlocal"]
            : (fs::path(QCoreApplication::applicationDirPath().toStdString()).parent_path() / "data" / "DatLocal.mdb")
                  .string();
    if (!contexto.baseDatosLocal().Abre(datlocal, 0, 1, "", "")) {
        std::fprintf(stderr,
                     "codigodatos: no se puede abrir la base de datos de referencia %s (indíquela con --datlocal)\n",
                     datlocal.c_str());
        return 1;
    }
    // Set before trabajo asks the context for its language letter.
    if (op.count("--idioma"))
        contexto.IdiomaV = op["--idioma"];

    CTrabajoImpresion trabajo;
    trabajo.Modelo = modelo;
    trabajo.NifDeclarante = op["--nif"];
    // A missing option reads as an empty string from the map; an empty number also means no second
    // page.
    trabajo.Justificante = trabajo.JustificanteCodigo = op["--justificante"];
    trabajo.LetraIdioma = contexto.LetraIdioma();
    CCodigoDatos codigo(contexto, trabajo);
    CMarcasPagina marcas(contexto);
    // Done before any output is opened, so records that cannot be encoded leave no file behind.
    if (codigo.ConstruyeDatosCodigo(registros) != 0)
        return 1;

    bool bien = true;
    if (pdf) {
        QPdfWriter escritor(QString::fromStdString(salida));
        // Resolution and layout come before the painter starts the first page and before width()
        // and height() are read, since these give device pixels without the margins.
        escritor.setResolution(ppp);
        // A printer's printable area: 5 mm short of the paper on every side.
        escritor.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                           QPageLayout::Millimeter));
        QPainter pintor(&escritor);
        const QSize imprimible(escritor.width(), escritor.height());
        bien = pintaCodigo(pintor, imprimible, codigo, marcas, trabajo);
        if (bien && !trabajo.Justificante.empty()) {
            escritor.newPage();
            pintaTira(pintor, imprimible, marcas, trabajo.Justificante);
        }
    } else {
        // A4 less 5 mm on each side is 200 x 287 mm, at 25.4 mm an inch: 2362 x 3389 pixels at 300
        // ppp, cut to whole ones.
        const QSize imprimible(int(200 / 25.4 * ppp), int(287 / 25.4 * ppp));
        QImage imagen(imprimible, QImage::Format_RGB32);
        // A new QImage holds undefined pixels.
        imagen.fill(Qt::white);
        {
            // The block ends the painter before the image is saved.
            QPainter pintor(&imagen);
            bien = pintaCodigo(pintor, imprimible, codigo, marcas, trabajo);
        }
        if (bien && !imagen.save(QString::fromStdString(salida), "PNG")) {
            std::fprintf(stderr, "codigodatos: no se puede escribir %s\n", salida.c_str());
            return 1;
        }
    }
    if (!bien) {
        // By now the PDF writer is gone and its file closed, so the partial output can be removed.
        // With error_code, a failed removal does not throw.
        std::error_code ec;
        fs::remove(salida, ec);
        return 1;
    }
    std::printf("codigodatos: %s: símbolos %d, datos %zu bytes, comprimidos %d bytes\n", salida.c_str(),
                trabajo.SimbolosCodigo, codigo.TextoCodigo.size(), codigo.LongitudFlujo);
    return 0;
}
