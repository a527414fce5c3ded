// Where a printed value stands in its box: a description that may wrap, centred in its box's height.
#include "entornocodigo.h"

#include <tests/views/dispositivograbador.h>

#include <output/cvistaimprimir.h>

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Colocado {
    QRectF caja;   ///< the field's box on the page, in device pixels
    QRectF tinta;  ///< where its text was drawn
};

struct Valor {
    const char* campo;
    std::string valor;
    QString impreso;  ///< the text it prints
};

// Page `numero` of form 100 with each value in its field, printed; where each field's text went.
std::vector<Colocado> imprime(int numero, const std::vector<Valor>& valores)
{
    EntornoCodigo e;
    e.trabajo.Modelo = 100;
    CVistaImprimir vista(e.contexto, e.trabajo);
    const int pagina = vista.PonPagina(numero, 0);
    CListaCamposImpresos diseno;
    EXPECT_EQ(CVistaImprimir::LeeDiseno(e.contexto, pagina, diseno), 1);
    std::string registro(std::size_t(diseno.back().Fin), ' ');
    char prefijo[8];
    std::snprintf(prefijo, sizeof prefijo, "%03d%02d ", 100, numero);
    registro.replace(0, 6, prefijo);
    std::vector<const CCampoImpreso*> campos;
    for (const Valor& v : valores) {
        const auto d =
            std::find_if(diseno.begin(), diseno.end(), [&](const CCampoImpreso& c) { return c.Identifica == v.campo; });
        if (d == diseno.end()) {
            ADD_FAILURE() << "page " << numero << " has no field " << v.campo;
            return {};
        }
        registro.replace(std::size_t(d->Inicio), v.valor.size(), v.valor);
        campos.push_back(&*d);
    }
    EXPECT_EQ(vista.CargaPagina(registro), 0);
    EXPECT_EQ(vista.TomaIdentificacion(), 1);

    const QSize area(2008, 2840);
    DispositivoGrabador hoja(area);
    {
        QPainter p(&hoja);
        CDC dc(p);
        EXPECT_EQ(vista.PintaPagina(dc, area, 0), 0);
    }
    // The layout's width and height fill the sheet's.
    const double kx = area.width() / 1004.0, ky = double(area.height()) / vista.AltoPagina();
    std::vector<Colocado> r;
    for (std::size_t i = 0; i < valores.size(); ++i) {
        const CCampoImpreso& d = *campos[i];
        Colocado c;
        c.caja = QRectF(d.Coor_1 * kx, d.Coor_2 * ky, (d.Coor_3 - d.Coor_1) * kx, (d.Coor_4 - d.Coor_2) * ky);
        for (const auto& t : hoja.textos)
            if (t.texto.trimmed() == valores[i].impreso)
                c.tinta = t.tinta;
        EXPECT_FALSE(c.tinta.isNull()) << "\"" << valores[i].impreso.toStdString() << "\" printed on page " << numero;
        r.push_back(c);
    }
    return r;
}

Colocado imprime(int numero, const char* campo, const std::string& valor, const QString& impreso)
{
    const std::vector<Colocado> r = imprime(numero, {{campo, valor, impreso}});
    return r.empty() ? Colocado{} : r.front();
}

}  // namespace

// Page 8's description "ACCIONES TELEFONICA" (a value that may wrap) prints from the top of its box
// and within it, where the one-line values of its row (the acquisition value beside it) stand at the
// foot of theirs.
TEST(ColocacionImpresa, AWrappingDescriptionPrintsFromTheTopOfItsBox)
{
    const std::vector<Colocado> r = imprime(8, {{"G2DE0", "ACCIONES TELEFONICA", QStringLiteral("ACCIONES TELEFONICA")},
                                                {"G2VA0", "000001500000", QStringLiteral("1.500.000")}});
    ASSERT_EQ(r.size(), 2u);
    const std::string donde = "description " + std::to_string(r[0].tinta.top()) + ".." +
                              std::to_string(r[0].tinta.bottom()) + " in box " + std::to_string(r[0].caja.top()) +
                              ".." + std::to_string(r[0].caja.bottom()) + ", value " +
                              std::to_string(r[1].tinta.top()) + ".." + std::to_string(r[1].tinta.bottom());
    EXPECT_GE(r[0].tinta.top(), r[0].caja.top() - 1) << donde;
    EXPECT_LE(r[0].tinta.bottom(), r[0].caja.bottom() + 1) << donde;
    EXPECT_LT(r[0].tinta.center().y(), r[0].caja.center().y()) << "in the upper half of its box: " << donde;
}

// A holder code (type "T") keeps the bottom-right placement of a transmitted field: page 11's holder
// of a housing account and page 8's holder of a share both end at the right of their boxes (a name
// as wide as page 8's box, such as DECLARANTE, fills it).
TEST(ColocacionImpresa, HolderNamesStandAtTheRightOfTheirBoxes)
{
    const struct {
        int pagina;
        const char* campo;
        const char* codigo;
        const char* nombre;
    } casos[] = {
        {11, "VIVTIT1", "2", "DECLARANTE"},
        {11, "VIVTIT2", "3", "CONYUGE"},
        {8, "G1T0", "4", "HIJO 1"},
    };
    for (const auto& c : casos) {
        const Colocado r = imprime(c.pagina, c.campo, c.codigo, QString::fromLatin1(c.nombre));
        EXPECT_LT(r.caja.right() - r.tinta.right(), r.tinta.left() - r.caja.left())
            << "page " << c.pagina << " " << c.campo << ": box " << r.caja.left() << ".." << r.caja.right() << ", text "
            << r.tinta.left() << ".." << r.tinta.right();
        EXPECT_LE(r.tinta.bottom(), r.caja.bottom() + 1) << "page " << c.pagina << " " << c.campo;
        EXPECT_GT(r.tinta.top(), r.caja.center().y() - r.tinta.height()) << "page " << c.pagina << " " << c.campo;
    }
}
