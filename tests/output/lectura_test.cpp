// The printed code and strip, read back by an independent decoder from the page image.
#include "entornocodigo.h"
#include "lectorcodigos.h"

#include <output/cmarcaspagina.h>
#include <output/cvistaimprimir.h>
#include <output/lectordiseno.h>
#include <views/cmetafile.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::string leeFlujo(const std::vector<SimboloLeido>& leidos)
{
    std::string f;
    for (const SimboloLeido& s : leidos)
        if (s.formato == "PDF417")
            f += s.bytes;
    return f;
}

struct CasoLectura {
    const char* nombre;
    int modelo;
    std::size_t longitud;
    int ancho, alto;  // printable area in device dots
    int simbolos;
};

class LecturaCodigo : public ::testing::TestWithParam<CasoLectura> {};

TEST_P(LecturaCodigo, EverySymbolDecodesBackToTheDataText)
{
    const CasoLectura& c = GetParam();
    EntornoCodigo e;
    e.trabajo.Modelo = c.modelo;
    e.codigo.TextoCodigo = textoPoco(c.longitud, unsigned(c.longitud));
    CDC& dc = e.pagina(c.ancho, c.alto);

    ASSERT_EQ(e.codigo.PintaCodigoDatos(dc), 0);
    const QImage pagina = e.termina();

    EXPECT_EQ(e.trabajo.SimbolosCodigo, c.simbolos);
    const auto leidos = leeCodigos(pagina);
    ASSERT_EQ(int(leidos.size()), c.simbolos);
    const std::string f = leeFlujo(leidos);
    EXPECT_EQ(f, std::string(e.codigo.Flujo.begin(), e.codigo.Flujo.end()));
    std::string error;
    EXPECT_EQ(textoDelFlujo(f, error), e.codigo.TextoCodigo);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(e.guion.claves().empty());
}

// 300 dpi: a printable area of 2400 by 3400 dots; 360 dpi: 2880 by 4000.
INSTANTIATE_TEST_SUITE_P(Codigos, LecturaCodigo,
                         ::testing::Values(CasoLectura{"corto300", 100, 300, 2400, 3400, 1},
                                           CasoLectura{"tresSimbolos300", 100, 3000, 2400, 3400, 3},
                                           CasoLectura{"cuatroSimbolos300", 714, 3900, 2400, 3400, 4},
                                           CasoLectura{"tresSimbolos360", 100, 3000, 2880, 4000, 3}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(PintaCodigoDatos, ACodeThatCannotBeDrawnWholeIsLeftOffWithoutAMessage)
{
    struct Fallo {
        const char* nombre;
        std::size_t longitud;
        int alto;
        int resultado;
        int simbolosEnLaPagina;
    };
    // Too much for four symbols: the first four stay on the page. A printer below the lowest class
    // gets no code at all.
    for (const Fallo& f : {Fallo{"cinco simbolos", 6000, 3400, 1, 4}, Fallo{"sin clase", 300, 3000, 0, 0}}) {
        SCOPED_TRACE(f.nombre);
        EntornoCodigo e;
        e.codigo.TextoCodigo = textoPoco(f.longitud);
        CDC& dc = e.pagina(2400, f.alto);

        EXPECT_EQ(e.codigo.PintaCodigoDatos(dc), f.resultado);
        const QImage pagina = e.termina();

        EXPECT_EQ(e.trabajo.SimbolosCodigo, -1);
        EXPECT_TRUE(e.guion.claves().empty());
        const auto leidos = leeCodigos(pagina);
        EXPECT_EQ(int(leidos.size()), f.simbolosEnLaPagina);
        if (f.simbolosEnLaPagina > 0) {
            const std::string flujo(e.codigo.Flujo.begin(), e.codigo.Flujo.end());
            EXPECT_EQ(flujo.substr(0, leeFlujo(leidos).size()), leeFlujo(leidos));
        }
    }
}

// The page drawing goes on past a code it cannot draw whole: the page prints with what was drawn.
TEST(PintaPagina, APageWhoseCodeCannotBeDrawnWholeStillPrints)
{
    EntornoCodigo e;
    e.trabajo.Modelo = 714;
    e.trabajo.DatosCodigo = textoPoco(6000);
    CVistaImprimir vista(e.contexto, e.trabajo);
    const int pagina = vista.PonPagina(1, 0);
    vista.LlevaCodigo = 1;
    CListaCamposImpresos diseno;
    ASSERT_EQ(CVistaImprimir::LeeDiseno(e.contexto, pagina, diseno), 1);
    std::string registro(std::size_t(diseno.back().Fin), ' ');
    registro.replace(0, 6, "71401 ");
    ASSERT_EQ(vista.CargaPagina(registro), 0);
    ASSERT_EQ(vista.TomaIdentificacion(), 1);
    CDC& dc = e.pagina(2400, 3400);

    EXPECT_EQ(vista.PintaPagina(dc, QSize(2400, 3400), 0), 0);
    const QImage hoja = e.termina();

    EXPECT_EQ(e.trabajo.SimbolosCodigo, -1);
    EXPECT_TRUE(e.guion.claves().empty());
    EXPECT_EQ(leeCodigos(hoja).size(), 4u);
}

TEST(PintaCodigoDatos, AnEmptyTextDrawsNothing)
{
    EntornoCodigo e;
    CDC& dc = e.pagina(2400, 3400);

    EXPECT_EQ(e.codigo.PintaCodigoDatos(dc), 0);

    EXPECT_EQ(e.trabajo.SimbolosCodigo, -1);
    EXPECT_TRUE(leeCodigos(e.termina()).empty());
}

TEST(PintaBarrita, TheStripDecodesToItsDigitsInsideItsBox)
{
    EntornoCodigo e;
    CMarcasPagina marcas(e.contexto);
    CDC& dc = e.pagina(2400, 3400);

    ASSERT_EQ(marcas.PintaBarrita(dc, "0000000012345"), 0);
    const QImage pagina = e.termina();

    const auto leidos = leeCodigos(pagina);
    ASSERT_EQ(leidos.size(), 1u);
    EXPECT_EQ(leidos[0].bytes, "210110000000012345");
    const QRect caja = CMarcasPagina::CajaBarrita(QSize(2400, 3400));
    EXPECT_LE(caja.right(), 2400);
    // Nothing dark outside the box.
    const QImage gris = pagina.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < gris.height(); y += 3) {
        for (int x = 0; x < gris.width(); x += 3) {
            if (qGray(gris.pixel(x, y)) < 128) {
                ASSERT_TRUE(caja.contains(x, y)) << x << "," << y;
            }
        }
    }
}

TEST(PintaBarrita, AnEmptyReceiptDrawsNothing)
{
    EntornoCodigo e;
    CMarcasPagina marcas(e.contexto);
    CDC& dc = e.pagina(2400, 3400);

    EXPECT_EQ(marcas.PintaBarrita(dc, ""), 1);

    EXPECT_TRUE(e.guion.claves().empty());
}

TEST(CajaBarrita, BoxOfTheStripStaysInsideThePrintableWidth)
{
    EXPECT_EQ(CMarcasPagina::CajaBarrita(QSize(4800, 6800)), QRect(3220, 989, 1579, 772));
    EXPECT_EQ(CMarcasPagina::TextoBarrita("0000000012345"), "210110000000012345");
    EXPECT_EQ(CMarcasPagina::TextoBarrita("00000000123456789"), "210110000000012345");
}

TEST(PintaMarcaBarrita, AsteriskAndBarLandWhereTheyBelong)
{
    struct CasoLectura {
        bool asterisco, barra;
    };
    for (const CasoLectura& c : {CasoLectura{true, false}, CasoLectura{false, true}}) {
        EntornoCodigo e;
        CMarcasPagina marcas(e.contexto);
        CDC& dc = e.pagina(2400, 3400);
        const double escalaX = 1008.0 / 1004, escalaY = 768.0 / 1914;

        EXPECT_EQ(marcas.PintaMarcaBarrita(dc, c.asterisco, c.barra, escalaX, escalaY), 1);
        const QImage pagina = e.termina();

        // In device dots: the asterisk ends at the logical point (85, 175), the bar fills its field.
        const double sx = 2400.0 / 1008, sy = 3400.0 / 768;
        const QRect barra = CMarcasPagina::RectanguloBarra(escalaX, escalaY);
        const QRect cerca = c.asterisco ? QRect(int(85 * sx), int(155 * sy), int(20 * sx), int(20 * sy))
                                        : QRect(int(barra.x() * sx), int(barra.y() * sy), int(barra.width() * sx),
                                                int(barra.height() * sy));
        int dentro = 0, fuera = 0;
        for (int y = 0; y < pagina.height(); y += 2)
            for (int x = 0; x < pagina.width(); x += 2)
                if (qGray(pagina.pixel(x, y)) < 128)
                    ++(cerca.contains(x, y) ? dentro : fuera);
        EXPECT_GT(dentro, 0) << c.asterisco;
        EXPECT_EQ(fuera, 0) << c.asterisco;
    }
}

}  // namespace

namespace {

// The page image of page code `pagina` as the print draws it on a printable area of `tamano` dots.
QImage ImagenPagina(EntornoCodigo& e, int pagina, QSize tamano, int& alto)
{
    CMetaFile imagen;
    const int diseno = CVistaImprimir::PaginaDiseno(pagina, e.contexto);
    EXPECT_TRUE(imagen.LoadFile(e.contexto.DirBase + CVistaImprimir::NombreImagen(diseno, 'e'))) << pagina;
    alto = int(1004.0 * imagen.extension().height() / std::max(1, imagen.extension().width()) + 0.5);
    CDC& dc = e.pagina(tamano.width(), tamano.height());
    dc.SetWindowExt(1004, alto);
    imagen.DrawPageImage(&dc, Rectangulo{0, 0, 1004, alto}, 0);
    return e.termina();
}

// The code of a text of `n` characters alone on a page of `tamano` dots; its symbol count in `simbolos`.
QImage CodigoSolo(std::size_t n, QSize tamano, int& simbolos)
{
    EntornoCodigo e;
    e.codigo.TextoCodigo = textoPoco(n, unsigned(n));
    CDC& dc = e.pagina(tamano.width(), tamano.height());
    simbolos = e.codigo.PintaCodigoDatos(dc) == 0 ? e.trabajo.SimbolosCodigo : 0;
    return e.termina();
}

// The longest text whose code takes `simbolos` symbols at most on a printable area `alto` dots high
// (the symbols are counted on a page a few dots wide).
std::size_t LargoMaximo(int simbolos, int alto)
{
    static std::map<std::pair<int, int>, std::size_t> hallados;
    if (const auto h = hallados.find({simbolos, alto}); h != hallados.end())
        return h->second;
    EntornoCodigo e;
    std::size_t cabe = 10, noCabe = 8000;
    while (noCabe - cabe > 8) {
        const std::size_t medio = (cabe + noCabe) / 2;
        e.trabajo.SimbolosCodigo = -1;
        e.codigo.TextoCodigo = textoPoco(medio, unsigned(medio));
        const int n = e.codigo.PintaCodigoDatos(e.pagina(16, alto)) == 0 ? e.trabajo.SimbolosCodigo : 0;
        (n >= 1 && n <= simbolos ? cabe : noCabe) = medio;
    }
    return hallados[{simbolos, alto}] = cabe;
}

// The box of the dark dots of each symbol (the placement's quarters of the page), in dots.
std::vector<QRect> CajasSimbolos(const QImage& codigo)
{
    const int w = codigo.width(), h = codigo.height();
    const int medioX = 460 * w / CCodigoDatos::ANCHO_PAGINA, medioY = (235 + 670) / 2 * h / CCodigoDatos::ALTO_PAGINA;
    std::vector<QRect> cajas(4);
    for (int y = 0; y < h; ++y) {
        const QRgb* linea = reinterpret_cast<const QRgb*>(codigo.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (qGray(linea[x]) < 128) {
                QRect& c = cajas[std::size_t((y >= medioY ? 2 : 0) + (x >= medioX ? 1 : 0))];
                c = c.isNull() ? QRect(x, y, 1, 1) : c.united(QRect(x, y, 1, 1));
            }
    }
    std::erase_if(cajas, [](const QRect& c) { return c.isNull(); });
    return cajas;
}

struct CasoArea {
    const char* nombre;
    int pagina;
    int simbolos;  // the most that page carries
    QSize tamano;  // printable area in dots
};

class AreaCodigo : public ::testing::TestWithParam<CasoArea> {};

// Whatever its length, the code lies on the blank the page leaves for it: each symbol's box, its quiet
// zone included, holds nothing of the page's image (no band, box, rule or text) nor any of its fields.
// Checked with the tallest one-symbol code and the longest code the page carries.
TEST_P(AreaCodigo, EverySymbolLiesOnTheBlankOfItsPage)
{
    const CasoArea& c = GetParam();
    EntornoCodigo e;
    int alto = 0;
    const QImage pagina = ImagenPagina(e, c.pagina, c.tamano, alto);
    CListaCamposImpresos campos, impresion;
    ASSERT_EQ(CVistaImprimir::LeeDiseno(e.contexto, c.pagina, campos), 1);
    ASSERT_TRUE(
        LectorDiseno(e.contexto).LeeCamposImpresion(CVistaImprimir::PaginaDiseno(c.pagina, e.contexto), impresion));
    campos.insert(campos.end(), impresion.begin(), impresion.end());
    const double kx = double(c.tamano.width()) / 1004, ky = double(c.tamano.height()) / alto;
    // A module is about three dots at 300 dpi: the quiet zone is two.
    const int zona = 2 * c.tamano.width() / CCodigoDatos::ANCHO_PAGINA;

    for (const std::size_t n : {LargoMaximo(1, c.tamano.height()), LargoMaximo(c.simbolos, c.tamano.height())}) {
        int simbolos = 0;
        const QImage codigo = CodigoSolo(n, c.tamano, simbolos);
        const std::vector<QRect> cajas = CajasSimbolos(codigo);
        ASSERT_EQ(int(cajas.size()), simbolos) << n;
        for (const QRect& simbolo : cajas) {
            const QRect caja = simbolo.adjusted(-zona, -zona, zona, zona);
            SCOPED_TRACE(std::to_string(simbolos) + " symbols, the one at " + std::to_string(caja.x()) + "," +
                         std::to_string(caja.y()) + " size " + std::to_string(caja.width()) + "x" +
                         std::to_string(caja.height()));
            EXPECT_TRUE(QRect(QPoint(0, 0), c.tamano).contains(caja));
            int marcados = 0;
            for (int y = std::max(0, caja.top()); y <= std::min(caja.bottom(), c.tamano.height() - 1); ++y)
                for (int x = std::max(0, caja.left()); x <= std::min(caja.right(), c.tamano.width() - 1); ++x)
                    if (pagina.pixel(x, y) != qRgb(255, 255, 255))
                        ++marcados;
            EXPECT_EQ(marcados, 0) << "dots of the page image under the code";
            for (const CCampoImpreso& f : campos) {
                const QRect r(QPoint(int(f.Coor_1 * kx), int(f.Coor_2 * ky)),
                              QPoint(int(f.Coor_3 * kx), int(f.Coor_4 * ky)));
                EXPECT_FALSE(r.intersects(caja)) << "field " << f.Identifica;
            }
        }
    }
}

// Identification sheet and page 1 carry up to four symbols, pages 15 and 16 up to two; 300 dpi and
// 360 dpi.
INSTANTIATE_TEST_SUITE_P(
    Paginas, AreaCodigo,
    ::testing::Values(CasoArea{"hoja222_300", 222, 4, {2400, 3400}}, CasoArea{"hoja222_360", 222, 4, {2880, 4000}},
                      CasoArea{"pagina301_300", 301, 4, {2400, 3400}}, CasoArea{"pagina301_360", 301, 4, {2880, 4000}},
                      CasoArea{"pagina215_300", 215, 2, {2400, 3400}}, CasoArea{"pagina216_360", 216, 2, {2880, 4000}}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
