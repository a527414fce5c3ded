// Every printed field of both forms prints its longest value whole: each text the print draws for a
// page's fields stands inside the rectangle it is cut to, on the first sheet and on a continuation
// sheet, for every copy's label.
#include "entornocodigo.h"

#include <tests/views/dispositivograbador.h>

#include <output/ccampoimpreso.h>
#include <output/ctrabajoimpresion.h>
#include <output/cvistaimprimir.h>
#include <views/cmetafile.h>

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Realistic texts as long as a box can hold: capitals, figures and blanks.
constexpr const char* kTexto = "CALLE MAYOR 25 ESCALERA B PISO 3 PUERTA D DE MADRID 28013 MADRID DE LA SIERRA NORTE";
constexpr const char* kApellidos = "FERNANDEZ DE LA CUADRA ORTEGA ";  // 30
constexpr const char* kNombre = "MARIA DEL PILAR";                    // 15

// The longest record text of a field, by its record format.
std::string ValorLargoSinAjustar(const CCampoImpreso& c, std::size_t n)
{
    if (c.Identifica == "REFERENCIA")
        return "99992345678Z00123457";
    switch (c.tipo()) {
        case 'N':
        case 'P':
        case '~':
        case 'I':
        case 'n':
        case '1':
        case '9':
        case 'M':
            return std::string(n, '9');
        case 'D':
            return "31122000";
        case 'E':
            return "9999";
        case 'T':
            return "2";  // DECLARANTE, the longest holder
        case 'B':
            return "X";
        case 'C':
            return std::string(kApellidos) + kNombre;
        default:
            return std::string(kTexto).substr(0, n);
    }
}

std::string ValorLargo(const CCampoImpreso& c)
{
    const std::size_t n = std::size_t(c.longitudRegistro());
    std::string t = ValorLargoSinAjustar(c, n);
    t.resize(n, ' ');
    return t;
}

// The page of a record number, its design's height and the rectangles its texts are cut to.
struct Pagina {
    int modelo, numero;
};

std::vector<Pagina> Paginas()
{
    std::vector<Pagina> r;
    for (int n = 0; n <= 16; ++n)
        r.push_back({100, n});
    for (int n = 1; n <= 12; ++n)
        r.push_back({714, n});
    return r;
}

class CamposEnteros : public ::testing::TestWithParam<Pagina> {};

TEST_P(CamposEnteros, EveryFieldPrintsItsLongestValueWhole)
{
    const Pagina& p = GetParam();
    EntornoCodigo e;
    e.trabajo.Modelo = p.modelo;
    e.trabajo.NifDeclarante = e.trabajo.NifConyuge = "12345678Z";
    e.trabajo.NombreDeclarante = e.trabajo.NombreConyuge = std::string(kApellidos).substr(0, 29) + ", " + kNombre;
    e.trabajo.Referencia = "99992345678Z00123457";
    e.trabajo.Justificante = "1000000012345";
    e.trabajo.Delegacion = e.trabajo.Administracion = std::string(kTexto).substr(0, 18);
    e.trabajo.CodigoDelegacion = "28";
    e.trabajo.CodigoAdministracion = "999";
    e.trabajo.LugarDeclaracion = std::string(kTexto).substr(0, 20);
    e.trabajo.DiaDeclaracion = "31";
    e.trabajo.MesDeclaracion = "SEPTIEMBRE";
    e.trabajo.AnoDeclaracion = "2001";
    e.trabajo.NoOpta = "NO OPTA";
    e.trabajo.LetraIdioma = 'e';

    CVistaImprimir vista(e.contexto, e.trabajo);
    const int pagina = vista.PonPagina(p.numero, 0);
    SCOPED_TRACE("page " + std::to_string(pagina));
    CListaCamposImpresos diseno;
    ASSERT_EQ(CVistaImprimir::LeeDiseno(e.contexto, pagina, diseno), 1);
    char prefijo[8];
    std::snprintf(prefijo, sizeof prefijo, "%d%02d ", p.modelo, p.numero);
    std::string registro = prefijo;
    for (const CCampoImpreso& c : diseno)
        registro += ValorLargo(c);
    ASSERT_EQ(vista.CargaPagina(registro), 0);
    ASSERT_EQ(vista.TomaIdentificacion(), 1);

    CMetaFile imagen;
    ASSERT_TRUE(imagen.LoadFile(e.contexto.DirBase +
                                CVistaImprimir::NombreImagen(CVistaImprimir::PaginaDiseno(pagina, e.contexto), 'e')));
    const int alto = int(1004.0 * imagen.extension().height() / imagen.extension().width() + 0.5);
    const QSize area(2400, 3400);
    const double sx = double(area.width()) / 1004, sy = double(area.height()) / alto;
    const auto enDispositivo = [&](const CCampoImpreso& c) {
        const QRect r = CVistaImprimir::RectanguloTexto(c);
        return QRectF(QPointF(r.left() * sx, r.top() * sy), QPointF((r.right() + 1) * sx, (r.bottom() + 1) * sy));
    };
    const auto dibuja = [&](DispositivoGrabador& grabador, int copia) {
        QPainter pintor(&grabador);
        CDC dc(pintor);
        vista.PintaPagina(dc, area, copia);
    };

    // The page image's own texts come first: drawn without the fields, they are counted out.
    const CListaCamposImpresos datos = vista.CamposDatos, impresion = vista.CamposImpresion;
    vista.CamposDatos.clear();
    vista.CamposImpresion.clear();
    DispositivoGrabador soloImagen(area);
    dibuja(soloImagen, 0);
    const std::size_t deImagen = soloImagen.textos.size();
    vista.CamposDatos = datos;
    vista.CamposImpresion = impresion;

    for (const int complementaria : {0, 1}) {
        vista.Complementaria = complementaria;
        for (int tipoCopia = 0; tipoCopia <= 4; ++tipoCopia) {
            vista.PintaEjemplar(tipoCopia);
            std::vector<const CCampoImpreso*> campos;
            for (const CListaCamposImpresos* l : {&vista.CamposDatos, &vista.CamposImpresion})
                for (const CCampoImpreso& c : *l)
                    campos.push_back(&c);
            DispositivoGrabador grabador(area);
            dibuja(grabador, tipoCopia == 0 ? 0 : 1);
            ASSERT_GE(grabador.textos.size(), deImagen);
            for (std::size_t i = deImagen; i < grabador.textos.size(); ++i) {
                const DispositivoGrabador::Texto& t = grabador.textos[i];
                if (t.texto.trimmed().isEmpty())
                    continue;
                // The letters' ink stands inside the rectangle of a field, give or take the rounding of
                // a glyph's place (two dots at 300 dpi, a sixth of a millimetre).
                const QRectF letras = t.tinta.adjusted(2, 2, -2, -2);
                const bool dentro = std::any_of(campos.begin(), campos.end(), [&](const CCampoImpreso* c) {
                    return enDispositivo(*c).contains(letras);
                });
                if (dentro)
                    continue;
                std::string donde = "none";
                double mayor = 0;
                for (const CCampoImpreso* c : campos) {
                    const QRectF comun = enDispositivo(*c).intersected(t.tinta);
                    if (comun.width() * comun.height() > mayor) {
                        mayor = comun.width() * comun.height();
                        donde = c->Identifica;
                    }
                }
                ADD_FAILURE() << "\"" << t.texto.toStdString() << "\" cut in field " << donde << " (copy " << tipoCopia
                              << (complementaria ? ", continuation sheet" : "") << ")";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paginas, CamposEnteros, ::testing::ValuesIn(Paginas()), [](const auto& info) {
    return std::to_string(info.param.modelo) + "_" + std::to_string(info.param.numero);
});

}  // namespace
