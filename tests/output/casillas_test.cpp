// Check marks whose record holds the digit of a box: the printed page puts the "X" in the box that
// digit names, on the built page designs.
#include "entornocodigo.h"

#include <tests/views/dispositivograbador.h>

#include <output/cvistaimprimir.h>

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QSize kHoja(2008, 2840);

// A blank record of page `numero` of form `modelo`, as long as its design.
std::string registroEnBlanco(const CListaCamposImpresos& diseno, int modelo, int numero)
{
    std::string registro(std::size_t(diseno.back().Fin), ' ');
    char prefijo[8];
    std::snprintf(prefijo, sizeof prefijo, "%03d%02d ", modelo, numero);
    registro.replace(0, 6, prefijo);
    return registro;
}

// Paints the page loaded in `vista` on `hoja`, a recorder of the sheet's size.
void pinta(CVistaImprimir& vista, DispositivoGrabador& hoja)
{
    QPainter p(&hoja);
    CDC dc(p);
    ASSERT_EQ(vista.PintaPagina(dc, kHoja, 0), 0);
}

struct Caso {
    int modelo;
    int numero;  ///< page number of the record
    const char* campo;
    const char* valor;
    const char* casilla;  ///< the field whose box takes the "X"; null: no "X"
};

class Casillas : public ::testing::TestWithParam<Caso> {};

TEST_P(Casillas, TheMarkGoesInTheBoxItsValueNames)
{
    const Caso& c = GetParam();
    EntornoCodigo e;
    e.trabajo.Modelo = c.modelo;
    CVistaImprimir vista(e.contexto, e.trabajo);
    const int pagina = vista.PonPagina(c.numero, 0);
    CListaCamposImpresos diseno;
    ASSERT_EQ(CVistaImprimir::LeeDiseno(e.contexto, pagina, diseno), 1);
    std::string registro = registroEnBlanco(diseno, c.modelo, c.numero);
    const auto campo =
        std::find_if(diseno.begin(), diseno.end(), [&](const CCampoImpreso& d) { return d.Identifica == c.campo; });
    ASSERT_NE(campo, diseno.end()) << c.campo;
    registro.replace(std::size_t(campo->Inicio), 1, c.valor);
    ASSERT_EQ(vista.CargaPagina(registro), 0);
    ASSERT_EQ(vista.TomaIdentificacion(), 1);

    DispositivoGrabador hoja(kHoja);
    ASSERT_NO_FATAL_FAILURE(pinta(vista, hoja));

    std::vector<double> equis;  // where each "X" starts, in layout units across the page
    for (const auto& t : hoja.textos)
        if (t.texto.trimmed() == QStringLiteral("X"))
            equis.push_back(t.punto.x() * 1004 / kHoja.width());
    if (!c.casilla) {
        EXPECT_TRUE(equis.empty()) << c.campo << " = '" << c.valor << "' prints nothing";
        return;
    }
    ASSERT_EQ(equis.size(), 1u) << c.campo << " = '" << c.valor << "'";
    const auto caja = std::find_if(vista.CamposImpresion.begin(), vista.CamposImpresion.end(),
                                   [&](const CCampoImpreso& d) { return d.Identifica == c.casilla; });
    const CCampoImpreso* box = caja != vista.CamposImpresion.end() ? &*caja : nullptr;
    for (const CCampoImpreso& d : vista.CamposDatos)
        if (d.Identifica == c.casilla)
            box = &d;
    ASSERT_NE(box, nullptr) << c.casilla;
    EXPECT_GE(equis[0], box->Coor_1) << c.campo << " = '" << c.valor << "' in " << c.casilla;
    EXPECT_LE(equis[0], box->Coor_3) << c.campo << " = '" << c.valor << "' in " << c.casilla;
}

INSTANTIATE_TEST_SUITE_P(Marcas, Casillas,
                         ::testing::Values(Caso{100, 1, "ZESTCIVIL1", "1", "ZESTCIVIL1"},
                                           Caso{100, 1, "ZESTCIVIL1", "3", "ZESTCIVIL3"},
                                           Caso{100, 1, "ZESTCIVIL1", " ", nullptr}, Caso{100, 1, "Y01", "2", "Y02"},
                                           Caso{100, 3, "TACT21", "1", "TACT21"}, Caso{100, 3, "TACT21", "2", "TACT22"},
                                           Caso{100, 4, "TACT51", "2", "TACT52"}, Caso{100, 7, "F1MA1", "2", "F1MB1"},
                                           Caso{100, 7, "F2MA3", "2", "F2MB3"}, Caso{714, 1, "Z1", "3", "Z1"},
                                           Caso{714, 1, "Z1", "5", "Z3"}, Caso{714, 1, "Z1", " ", nullptr}));

// The asterisk (a code of more than two symbols) or the bar (fewer, with both bar codes blank) goes
// on every income-tax sheet that carries the code: the identification sheet and pages 15 and 16; a
// sheet without the code, or the bar codes of "NO OPTA", get none.
TEST(MarcasCodigo, EveryIncomeTaxSheetWithTheCodeCarriesItsMark)
{
    const struct {
        int numero;
        bool codigo;
        int simbolos;
        const char* barrita;
        int asteriscos, barras;
    } casos[] = {
        {0, true, 3, "  ", 1, 0},  {0, true, 2, "  ", 0, 1},  {0, true, 1, "RR", 0, 0},   {15, true, 1, "  ", 0, 1},
        {16, true, 2, "  ", 0, 1}, {15, true, 1, "RR", 0, 0}, {15, false, 1, "  ", 0, 0}, {2, false, 1, "  ", 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "page " << c.numero << ", " << c.simbolos << " symbols, bar codes '"
                                        << c.barrita << "'" << (c.codigo ? "" : ", no code"));
        EntornoCodigo e;
        e.trabajo.Modelo = 100;
        e.trabajo.SimbolosCodigo = c.simbolos;
        e.trabajo.CodigosBarrita[0] = c.barrita[0];
        e.trabajo.CodigosBarrita[1] = c.barrita[1];
        CVistaImprimir vista(e.contexto, e.trabajo);
        const int pagina = vista.PonPagina(c.numero, 0);
        vista.LlevaCodigo = c.codigo ? 1 : 0;
        CListaCamposImpresos diseno;
        ASSERT_EQ(CVistaImprimir::LeeDiseno(e.contexto, pagina, diseno), 1);
        ASSERT_EQ(vista.CargaPagina(registroEnBlanco(diseno, 100, c.numero)), 0);
        ASSERT_EQ(vista.TomaIdentificacion(), 1);

        DispositivoGrabador hoja(kHoja);
        ASSERT_NO_FATAL_FAILURE(pinta(vista, hoja));
        int asteriscos = 0, barras = 0;
        for (const auto& t : hoja.textos) {
            asteriscos += t.texto.trimmed() == QStringLiteral("*") ? 1 : 0;
            barras += t.texto.trimmed() == QStringLiteral("|") ? 1 : 0;
        }
        EXPECT_EQ(asteriscos, c.asteriscos);
        EXPECT_EQ(barras, c.barras);
    }
}

}  // namespace
