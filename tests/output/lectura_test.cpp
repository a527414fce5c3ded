// The printed code and strip, read back by an independent decoder from the page image.
#include "entornocodigo.h"
#include "lectorcodigos.h"

#include <output/cmarcaspagina.h>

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

TEST(PintaCodigoDatos, ACodeThatCannotBeDrawnWholeStopsWithAMessage)
{
    struct Fallo {
        std::size_t longitud;
        int alto;
        const char* clave;
    };
    // Too much for four symbols; a printer below the lowest class.
    for (const Fallo& f : {Fallo{6000, 3400, "PDF002"}, Fallo{300, 3000, "PDF003"}}) {
        SCOPED_TRACE(f.clave);
        EntornoCodigo e;
        e.codigo.TextoCodigo = textoPoco(f.longitud);
        CDC& dc = e.pagina(2400, f.alto);

        EXPECT_EQ(e.codigo.PintaCodigoDatos(dc), 1);

        EXPECT_EQ(e.trabajo.SimbolosCodigo, -1);
        EXPECT_EQ(e.guion.claves(), std::vector<std::string>{f.clave});
    }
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
