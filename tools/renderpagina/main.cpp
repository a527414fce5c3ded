// Renders one form page with its values to a PNG, for reviewers:
//   renderpagina --datlocal <DatLocal.mdb> --pagina <n> -o <page.png>
//                [--imagenes <folder of the page images>] [--zoom 1.0|1.25|1.5] [--idioma e|c|g|v]
//                [--ancho <screen width in pixels, 1024>] [--valores <file>] [--muestra]
//                [--declaracion <income-tax declaration described as text> [--vista 1-5]]
// A page that the program has (201, 202 ...) is drawn by its own page class over the declaration
// given with --declaracion (calculated, in person view --vista or the one its family data give);
// any other page over the --valores or --muestra values. Without them the block is empty.
// With --ventana instead of -o the page opens in a window with its live editor, to be typed into; nothing is written.
#include "listavalores.h"

#include <pages/clasespagina.h>
#include <tools/liquida/descripcionbloque.h>

#include <views/c714vista.h>
#include <views/crentavista.h>

#include <core/c714doc.h>
#include <core/cbasedatos.h>
#include <core/ccontexto.h>
#include <core/cmensajedlg.h>
#include <core/crentadoc.h>
#include <core/ctabla.h>
#include <platform/ui/serviciosguion.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

class Avisos : public IPresentadorMensajes {
public:
    int presenta(const MensajeResuelto& m) override
    {
        std::fprintf(stderr, "renderpagina: %s %s\n", m.clave.c_str(), m.texto.c_str());
        return BOTON_ACEPTAR;
    }
};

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

int tipoDeclaracion(CContexto& contexto, int pagina)
{
    CTabla paginas(&contexto.baseDatosLocal());
    char clave[8];
    std::snprintf(clave, sizeof clave, "%4d", pagina);
    if (!paginas.Abre(1, "CLAVE", "Paginasx") || !paginas.Busca(clave, 0, "CLAVE"))
        return -1;
    std::int32_t tipo = 0;
    paginas.LeeCampo("TipoDec", &tipo, FORMATO_ENTERO, sizeof tipo);
    return tipo;
}

int uso()
{
    std::fprintf(stderr,
                 "uso: renderpagina --datlocal <DatLocal.mdb> --pagina <n> -o <salida.png> [--imagenes <carpeta>]\n"
                 "                  [--zoom 1.0|1.25|1.5] [--idioma e|c|g|v] [--ancho <px>] [--valores <fichero>]"
                 " [--muestra]\n"
                 "                  [--declaracion <fichero> [--vista 1-5]]\n"
                 "       renderpagina --datlocal <DatLocal.mdb> --pagina <n> --ventana [...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::map<std::string, std::string> opciones;
    bool muestra = false, ventana = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--muestra") {
            muestra = true;
        } else if (a == "--ventana") {
            ventana = true;
        } else if (i + 1 < argc &&
                   (a == "--datlocal" || a == "--pagina" || a == "-o" || a == "--imagenes" || a == "--zoom" ||
                    a == "--idioma" || a == "--ancho" || a == "--valores" || a == "--declaracion" || a == "--vista")) {
            opciones[a] = argv[++i];
        } else {
            return uso();
        }
    }
    if (!opciones.count("--datlocal") || !opciones.count("--pagina") || ventana == (opciones.count("-o") > 0))
        return uso();
    if (!ventana && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CContexto contexto;
    Avisos avisos;
    contexto.mensajes().setPresentador(&avisos);
    ServiciosGuion servicios;
    servicios.m_anchoPantalla = opciones.count("--ancho") ? std::atoi(opciones["--ancho"].c_str()) : 1024;
    servicios.m_anchoBarra = 16;

    namespace fs = std::filesystem;
    const std::string datlocal = opciones["--datlocal"];
    if (!contexto.baseDatosLocal().Abre(datlocal, 0, 1, "", "")) {
        std::fprintf(stderr, "renderpagina: no se puede abrir %s\n", datlocal.c_str());
        return 1;
    }
    std::string& imagenes = contexto.DirBase;
    imagenes = opciones.count("--imagenes") ? opciones["--imagenes"] : fs::path(datlocal).parent_path().string();
    if (!imagenes.empty() && imagenes.back() != '/')
        imagenes += '/';
    contexto.IdiomaV = contexto.IdiomaI = opciones.count("--idioma") ? opciones["--idioma"] : "e";
    contexto.Zoom = opciones.count("--zoom") ? opciones["--zoom"] : "1.0";
    const int pagina = std::atoi(opciones["--pagina"].c_str());
    const int tipo = tipoDeclaracion(contexto, pagina);
    if (tipo < 0) {
        std::fprintf(stderr, "renderpagina: la página %d no está en Paginasx\n", pagina);
        return 1;
    }

    try {
        auto lista =
            std::make_unique<ListaValores>(opciones.count("--valores") ? ListaValores::LeeValores(opciones["--valores"])
                                                                       : std::map<std::string, std::string>{},
                                           muestra);
        std::unique_ptr<CKodalDoc> documento;
        std::unique_ptr<CKodalView> vista;
        const ClasePagina* clase = tipo == 3 ? nullptr : BuscaClasePagina(pagina);
        if (clase) {
            auto renta = std::make_unique<CRentaDoc>(contexto);
            if (opciones.count("--declaracion")) {
                std::ifstream entrada(opciones["--declaracion"]);
                std::string error;
                if (!entrada || !DescripcionBloque::lee(entrada, renta->bloque(), error)) {
                    std::fprintf(stderr, "renderpagina: %s: %s\n", opciones["--declaracion"].c_str(),
                                 entrada ? error.c_str() : "no se puede leer");
                    return 1;
                }
            }
            renta->DeterminaSujetos();
            if (opciones.count("--vista"))
                renta->PonVistaPersona(std::atoi(opciones["--vista"].c_str()));
            renta->Calcula(1);
            renta->PreparaIdentificacion();
            documento = std::move(renta);
            vista.reset(clase->creaVista());
        } else if (tipo == 3) {
            documento = std::make_unique<C714Doc>(contexto);
            vista = std::make_unique<VistaRender<C714Vista>>(pagina, std::move(lista));
        } else {
            documento = std::make_unique<CRentaDoc>(contexto);
            vista = std::make_unique<VistaRender<CRentaVista>>(pagina, std::move(lista));
        }
        documento->PonMoneda('E');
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
            vista->resize(vista->tamanoVista().width() + 24, 700);
            vista->show();
            vista->setFocus();
            return app.exec();
        }
        QImage imagen(vista->tamanoVista(), QImage::Format_RGB32);
        imagen.fill(Qt::white);
        {
            QPainter p(&imagen);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            CDC dc(p);
            vista->OnPrepareDC(&dc);
            vista->OnDraw(&dc);
        }
        {
            // The page's own buttons (row buttons) over the page, where the view puts them (pixels).
            QPainter p(&imagen);
            for (QAbstractButton* b : vista->findChildren<QAbstractButton*>())
                if (b->isVisibleTo(vista.get()))
                    b->render(&p, b->pos(), QRegion(), QWidget::DrawChildren);
        }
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
