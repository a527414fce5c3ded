// Check marks whose record holds the digit of a box: the printed page puts the "X" in the box that
// digit names, on the built page designs.
#include "entornocodigo.h"

#include <tests/views/dispositivograbador.h>

#include <output/cvistaimprimir.h>

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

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
    std::string registro(std::size_t(diseno.back().Fin), ' ');
    char prefijo[8];
    std::snprintf(prefijo, sizeof prefijo, "%03d%02d ", c.modelo, c.numero);
    registro.replace(0, 6, prefijo);
    const auto campo =
        std::find_if(diseno.begin(), diseno.end(), [&](const CCampoImpreso& d) { return d.Identifica == c.campo; });
    ASSERT_NE(campo, diseno.end()) << c.campo;
    registro.replace(std::size_t(campo->Inicio), 1, c.valor);
    ASSERT_EQ(vista.CargaPagina(registro), 0);
    ASSERT_EQ(vista.TomaIdentificacion(), 1);

    const QSize area(2008, 2840);
    DispositivoGrabador hoja(area);
    {
        QPainter p(&hoja);
        CDC dc(p);
        ASSERT_EQ(vista.PintaPagina(dc, area, 0), 0);
    }

    std::vector<double> equis;  // where each "X" starts, in layout units across the page
    for (const auto& t : hoja.textos)
        if (t.texto.trimmed() == QStringLiteral("X"))
            equis.push_back(t.punto.x() * 1004 / area.width());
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

}  // namespace
