// Renders one form page with its values to a PNG, for reviewers:
//   renderpagina --datlocal <DatLocal.mdb> --pagina <n> -o <page.png>
//                [--imagenes <folder of the page images>] [--zoom 1.0|1.25|1.5] [--idioma e|c|g|v]
//                [--ancho <screen width in pixels, 1024>] [--valores <file>] [--muestra]
//                [--declaracion <income-tax declaration described as text> [--vista 1-5]]
// A page that the program has (201, 202 ...) is drawn by its own page class over the declaration
// given with --declaracion (calculated, in person view --vista or the one its family data give;
// a wealth-tax page over a wealth-tax declaration); any other page over the --valores or --muestra
// values. Without them the block is empty.
// With --ventana instead of -o the page opens in a window with its live editor, to be typed into; nothing is written.
#include "listavalores.h"

#include <pages/clasespagina.h>
#include <pages/serviciospagina.h>
#include <tools/liquida/descripcionbloque.h>

#include <views/c714vista.h>
#include <views/crentavista.h>

#include <core/c714doc.h>
#include <core/cbasedatos.h>
#include <core/ccontexto.h>
#include <core/cmensajedlg.h>
#include <core/crentadoc.h>
#include <core/ctabla.h>
#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/serviciosguion.h>
#include <shell/iconosnelvar.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Sends the program's messages to stderr and answers each one with the accept button, so a run
// without a window never waits for somebody to close a dialog.
class Avisos : public IPresentadorMensajes {
public:
    int presenta(const MensajeResuelto& m) override
    {
        std::fprintf(stderr, "renderpagina: %s %s\n", m.clave.c_str(), m.texto.c_str());
        return BOTON_ACEPTAR;
    }
};

// Wraps a form's base view for pages drawn from a values list. The list is handed over in the
// constructor, so it is in place before main calls Create, and the view reports the page number it
// was given instead of one fixed by its class.
template <class Base>
class VistaRender : public Base {
public:
    VistaRender(int pagina, std::unique_ptr<ListaValores> lista) : m_pagina(pagina)
    {
        this->PonListaControles(std::move(lista));
    }
    int DameNumeroPagina() override { return m_pagina; }

private:
    int m_pagina;
};

// Looks the page up in Paginasx and returns its TipoDec, or -1 when the table cannot be opened or
// has no such page. main treats a negative result as "page not found".
int tipoDeclaracion(CContexto& contexto, int pagina)
{
    CTabla paginas(&contexto.baseDatosLocal());
    char clave[8];
    // The key is right-aligned in four characters, so page 201 is searched as " 201". main limits
    // the number to 9999, which keeps the key at that width and inside the buffer.
    std::snprintf(clave, sizeof clave, "%4d", pagina);
    if (!paginas.Abre(1, "CLAVE", "Paginasx") || !paginas.Busca(clave, 0, "CLAVE"))
        return -1;
    std::int32_t tipo = 0;
    paginas.LeeCampo("TipoDec", &tipo, FORMATO_ENTERO, sizeof tipo);
    return tipo;
}

const char* const kUso =
    "uso: renderpagina --datlocal <DatLocal.mdb> --pagina <n> -o <salida.png> [--imagenes <carpeta>]\n"
    "                  [--zoom 1.0|1.25|1.5] [--idioma e|c|g|v] [--ancho <px>] [--valores <fichero>] [--muestra]\n"
    "                  [--declaracion <fichero> [--vista 1-5]]\n"
    "       renderpagina --datlocal <DatLocal.mdb> --pagina <n> --ventana [...]\n";

const char* const kAyuda =
    "Dibuja una página del formulario con sus valores en un fichero PNG, o la abre en una ventana.\n"
    "\n"
    "  --datlocal <fichero>  base de datos de referencia con la página (build/data/DatLocal.mdb)\n"
    "  --pagina <n>          número de la página (201, 301...)\n"
    "  -o <fichero>          imagen PNG que se escribe\n"
    "  --ventana             en lugar de -o: la página en una ventana, con su editor, para escribir en ella\n"
    "  --imagenes <carpeta>  carpeta de las imágenes de las páginas (por omisión, la de --datlocal)\n"
    "  --zoom <z>            1.0, 1.25 o 1.5 (por omisión 1.0)\n"
    "  --idioma <letra>      e, c, g o v (por omisión e)\n"
    "  --ancho <px>          ancho de la pantalla en píxeles (por omisión 1024)\n"
    "  --valores <fichero>   valores de los campos: líneas Identifica<TAB>valor\n"
    "  --muestra             rellena cada campo con un valor de muestra\n"
    "  --declaracion <fich>  valores de una declaración descrita en texto, de la Renta para las páginas 2xx\n"
    "                        (data/demo/declaracion-demo.txt), del Patrimonio para las 3xx\n"
    "                        (data/demo/declaracion-demo-714.txt)\n"
    "  --vista <1-5>         vista de persona de --declaracion (por omisión 1)\n"
    "  --help                muestra esta ayuda\n";

// Returns the exit code for a wrong command line, 2, so that callers can write "return uso(...)".
// Files that cannot be read, opened or written end with 1 instead.
int uso(const std::string& motivo)
{
    std::fprintf(stderr, "renderpagina: %s\n%s", motivo.c_str(), kUso);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::map<std::string, std::string> opciones;
    bool muestra = false, ventana = false;
    // Help is looked for in a pass of its own, so it is shown even when other arguments are wrong
    // or missing.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::printf("%s\n%s", kUso, kAyuda);
            return 0;
        }
    }
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // These options consume the following argument, whatever it looks like, and a repeated
        // option keeps its last value. One of them at the very end of the line is reported as
        // lacking its value, not as unknown.
        const bool conValor = a == "--datlocal" || a == "--pagina" || a == "-o" || a == "--imagenes" || a == "--zoom" ||
                              a == "--idioma" || a == "--ancho" || a == "--valores" || a == "--declaracion" ||
                              a == "--vista";
        if (a == "--muestra")
            muestra = true;
        else if (a == "--ventana")
            ventana = true;
        else if (conValor && i + 1 < argc)
            opciones[a] = argv[++i];
        else if (conValor)
            return uso("falta el valor de " + a);
        else
            return uso("opción desconocida: " + a);
    }
    for (const char* obligatoria : {"--datlocal", "--pagina"})
        if (!opciones.count(obligatoria))
            return uso(std::string("falta ") + obligatoria);
    // Exactly one destination must be chosen: both together are refused here and neither is
    // refused just below. From here on, the absence of --ventana guarantees that -o has a value.
    if (ventana && opciones.count("-o"))
        return uso("--ventana y -o no van juntas: la página va a una ventana o a un fichero");
    if (!ventana && !opciones.count("-o"))
        return uso("falta -o (o --ventana)");
    char* fin = nullptr;
    const long numeroPagina = std::strtol(opciones["--pagina"].c_str(), &fin, 10);
    // The whole text has to be a number: "201x" stops at the x and is refused, and an empty text
    // leaves fin at the start. A number too large for long is clamped by strtol, so the upper
    // limit catches it too.
    if (fin == opciones["--pagina"].c_str() || *fin != '\0' || numeroPagina <= 0 || numeroPagina > 9999)
        return uso("--pagina no es un número de página: " + opciones["--pagina"]);
    // The other values, before anything is drawn: each must be one the program knows.
    const auto entero = [&opciones](const char* opcion, long minimo, long maximo, long* valor) {
        const std::string& texto = opciones[opcion];
        char* resto = nullptr;
        // strtol sets errno on overflow but does not reset it on success, so an old error would
        // make a good number look out of range.
        errno = 0;
        *valor = std::strtol(texto.c_str(), &resto, 10);
        // Accepts only a fully consumed number inside both limits, ends included. *valor has been
        // written even when this is false, so callers must leave on failure, as the two below do.
        return resto != texto.c_str() && *resto == '\0' && errno == 0 && *valor >= minimo && *valor <= maximo;
    };
    if (opciones.count("--zoom")) {
        const std::string& z = opciones["--zoom"];
        if (z != "1" && z != "1.0" && z != "1.25" && z != "1.5")
            return uso("--zoom admite 1.0, 1.25 o 1.5, no " + z);
    }
    if (opciones.count("--idioma")) {
        const std::string& l = opciones["--idioma"];
        if (l != "e" && l != "c" && l != "g" && l != "v")
            return uso("--idioma admite e, c, g o v, no " + l);
    }
    // These defaults survive when the option is absent. The 0 in vistaPersona is never passed on,
    // because PonVistaPersona is called only when --vista was given.
    long ancho = 1024, vistaPersona = 0;
    if (opciones.count("--ancho") && !entero("--ancho", 320, 8192, &ancho))
        return uso("--ancho admite un ancho de pantalla de 320 a 8192 píxeles, no " + opciones["--ancho"]);
    if (opciones.count("--vista") && !entero("--vista", 1, 5, &vistaPersona))
        return uso("--vista admite de 1 a 5 (unidad familiar, declarante, cónyuge, hijo 1, hijo 2), no " +
                   opciones["--vista"]);
    if (opciones.count("--vista") && !opciones.count("--declaracion"))
        return uso("--vista va con --declaracion");
    // A folder can be opened as a stream on some systems and fail only on reading, which would
    // give a confusing message or look like an empty file.
    for (const char* fichero : {"--declaracion", "--valores"})
        if (opciones.count(fichero) && std::filesystem::is_directory(opciones[fichero]))
            return uso(std::string(fichero) + " pide un fichero y " + opciones[fichero] + " es una carpeta");
    // The declaration's form decides which pages it can fill.
    std::string descripcion;
    // 0 stands for "no declaration given" and switches off the form comparison made once the
    // page's type is known.
    int formularioDeclaracion = 0;
    if (opciones.count("--declaracion")) {
        std::string error;
        // The file is read once and its text kept in descripcion. It is scanned here for the form
        // number and parsed again later, when the document that receives the values exists.
        if (!DescripcionBloque::leeFichero(opciones["--declaracion"], descripcion, error)) {
            std::fprintf(stderr, "renderpagina: %s\n", error.c_str());
            return 1;
        }
        std::istringstream campos(descripcion);
        formularioDeclaracion = DescripcionBloque::formulario(campos);
        if (formularioDeclaracion == 714 && opciones.count("--vista"))
            return uso("--vista va con una declaración de la Renta; " + opciones["--declaracion"] +
                       " es del Patrimonio (modelo 714)");
    }
    // Qt chooses its platform plugin while QApplication is constructed, so the variable must be
    // set before that. With offscreen, an image can be made on a machine without a display; a
    // value already set by the user is respected.
    if (!ventana && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CContexto contexto;
    Avisos avisos;
    // Installed before the database is opened, so messages raised from that point on through this
    // context reach stderr.
    contexto.mensajes().setPresentador(&avisos);
    CContextoVentanas ventanas;
    RegistraIconosNelvar(ventanas.recursos());
    ServiciosGuion servicios{ventanas};
    servicios.m_anchoPantalla = static_cast<int>(ancho);
    servicios.m_anchoBarra = 16;

    namespace fs = std::filesystem;
    const std::string datlocal = opciones["--datlocal"];
    // Tested separately from opening, so that a missing file and a file that is not a usable
    // database get different messages.
    if (!fs::is_regular_file(datlocal)) {
        std::fprintf(stderr, "renderpagina: no existe el fichero %s (se hace al compilar: build/data/DatLocal.mdb)\n",
                     datlocal.c_str());
        return 1;
    }
    if (!contexto.baseDatosLocal().Abre(datlocal, 0, 1, "", "")) {
        std::fprintf(stderr, "renderpagina: %s no es una base de datos de referencia que se pueda abrir\n",
                     datlocal.c_str());
        return 1;
    }
    // A reference, so the lines below change contexto.DirBase itself.
    std::string& imagenes = contexto.DirBase;
    imagenes = opciones.count("--imagenes") ? opciones["--imagenes"] : fs::path(datlocal).parent_path().string();
    // The folder must end in a slash unless it is empty. "build/data/DatLocal.mdb" gives
    // "build/data/", while a bare "DatLocal.mdb" has no parent and stays empty; adding a slash
    // there would turn the current folder into the root.
    if (!imagenes.empty() && imagenes.back() != '/')
        imagenes += '/';
    contexto.IdiomaV = contexto.IdiomaI = opciones.count("--idioma") ? opciones["--idioma"] : "e";
    contexto.Zoom = opciones.count("--zoom") ? opciones["--zoom"] : "1.0";
    const int pagina = static_cast<int>(numeroPagina);
    const int tipo = tipoDeclaracion(contexto, pagina);
    if (tipo < 0) {
        std::fprintf(stderr,
                     "renderpagina: la página %d no está en la tabla Paginasx de %s: esa base no trae su diseño "
                     "(data/pages/%d.pag)\n",
                     pagina, datlocal.c_str(), pagina);
        return 1;
    }
    // Type 3 is form 714 and every other type counts as form 100, which makes the page comparable
    // with the number read from the declaration.
    const int formularioPagina = tipo == 3 ? 714 : 100;
    if (formularioDeclaracion != 0 && formularioDeclaracion != formularioPagina) {
        std::fprintf(stderr,
                     "renderpagina: %s describe una declaración del modelo %d y la página %d es del modelo %d: "
                     "no tiene sus valores\n",
                     opciones["--declaracion"].c_str(), formularioDeclaracion, pagina, formularioPagina);
        return 2;
    }

    // Exceptions thrown while reading values, binding controls or drawing end in the handler below
    // as one line on stderr and exit code 1.
    try {
        // The values file is read before the kind of page is decided, so a malformed one stops the
        // run whichever branch follows.
        auto lista =
            std::make_unique<ListaValores>(opciones.count("--valores") ? ListaValores::LeeValores(opciones["--valores"])
                                                                       : std::map<std::string, std::string>{},
                                           muestra);
        // The order of these two matters: the view is given a plain pointer to the document, and
        // locals are destroyed in reverse order, so the view goes first.
        std::unique_ptr<CKodalDoc> documento;
        std::unique_ptr<CKodalView> vista;
        // A wealth-tax page draws a declaration through its own class, else the values list.
        const ClasePagina* clase = tipo != 3 || formularioDeclaracion == 714 ? BuscaClasePagina(pagina) : nullptr;
        // Generic because the two documents have different block types. Each call parses from the
        // start of the text with a new stream, and on failure prints the reason so that the caller
        // only has to return.
        const auto leeDeclaracion = [&](auto& bloque) {
            std::istringstream lineas(descripcion);
            std::string error;
            if (DescripcionBloque::lee(lineas, bloque, error))
                return true;
            std::fprintf(stderr, "renderpagina: %s, %s\n", opciones["--declaracion"].c_str(), error.c_str());
            return false;
        };
        // Four cases follow: a page class over either document, or a generic view with the values
        // list over either document. For type 3, clase is set only when a 714 declaration was
        // given.
        if (clase && tipo == 3) {
            auto patrimonio = std::make_unique<C714Doc>(contexto);
            if (!leeDeclaracion(patrimonio->bloque()))
                return 1;
            // Calculation needs the declared values, so it comes after reading and before a view
            // can show its results.
            patrimonio->Calcula(1);
            documento = std::move(patrimonio);
            vista.reset(clase->creaVista(ServiciosPagina{}));
        } else if (clase) {
            auto renta = std::make_unique<CRentaDoc>(contexto);
            // Without a declaration this is skipped and the page class works over the document's
            // initial block.
            if (formularioDeclaracion == 100 && !leeDeclaracion(renta->bloque()))
                return 1;
            // The subjects are determined from the values just read. An explicit --vista is
            // applied afterwards so that it prevails, and the calculation comes after both so that
            // it runs with the final person view.
            renta->DeterminaSujetos();
            if (opciones.count("--vista"))
                renta->PonVistaPersona(static_cast<int>(vistaPersona));
            renta->Calcula(1);
            renta->PreparaIdentificacion();
            documento = std::move(renta);
            vista.reset(clase->creaVista(ServiciosPagina{}));
        } else if (tipo == 3) {
            documento = std::make_unique<C714Doc>(contexto);
            // The list passes to the view here, so lista is empty afterwards and must not be used
            // again.
            vista = std::make_unique<VistaRender<C714Vista>>(pagina, std::move(lista));
        } else {
            documento = std::make_unique<CRentaDoc>(contexto);
            vista = std::make_unique<VistaRender<CRentaVista>>(pagina, std::move(lista));
        }
        documento->PonMoneda('E');
        // The view gets its document before Create; the pointer is only lent, and documento keeps
        // ownership.
        vista->PonDocumento(documento.get());
        if (!vista->Create()) {
            std::fprintf(stderr, "renderpagina: la página %d no se puede abrir\n", pagina);
            return 1;
        }
        // As the program shows a page: the person view applied and the values read.
        if (clase)
            vista->ActualizaDatos();
        if (ventana) {
            vista->setWindowTitle(QString::asprintf("renderpagina: p\u00e1gina %d", pagina));
            // 24 pixels wider than the page and 700 high, whatever the page's own height.
            vista->resize(vista->tamanoVista().width() + 24, 700);
            vista->show();
            vista->setFocus();
            // The event loop runs inside this block, so the view and its document stay alive until
            // the window is closed. Its result becomes the exit code and the image steps are not
            // reached.
            return app.exec();
        }
        // The image takes the size of the whole page, not of a window. A new QImage holds
        // undefined pixels, hence the white fill before painting.
        QImage imagen(vista->tamanoVista(), QImage::Format_RGB32);
        imagen.fill(Qt::white);
        {
            // The inner scope ends this painter before the next one starts, since an image accepts
            // only one active painter at a time.
            QPainter p(&imagen);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            CDC dc(p);
            // Prepares the device context the way the view expects before it draws; OnDraw relies
            // on that state.
            vista->OnPrepareDC(&dc);
            vista->OnDraw(&dc);
        }
        {
            // The page's own buttons (row buttons) over the page, where the view puts them (pixels).
            QPainter p(&imagen);
            // The view is never shown in this mode, so isVisible would be false for every button.
            // isVisibleTo asks whether the button would appear if the view did, which leaves out
            // those hidden on purpose.
            for (QAbstractButton* b : vista->findChildren<QAbstractButton*>())
                if (b->isVisibleTo(vista.get()))
                    b->render(&p, b->pos(), QRegion(), QWidget::DrawChildren);
        }
        // The format is fixed as PNG whatever the extension of the name, and a path that cannot be
        // written is noticed only here, after drawing.
        if (!imagen.save(QString::fromStdString(opciones["-o"]), "PNG")) {
            std::fprintf(stderr, "renderpagina: no se puede escribir %s\n", opciones["-o"].c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "renderpagina: %s\n", e.what());
        return 1;
    }
    return 0;
}
