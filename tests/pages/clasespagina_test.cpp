// The page catalogue: every page of both forms once, in page order, each made as its row names it,
// whether a class of its own or a table entry.
#include "entornopaginas.h"

#include <pages/clasespagina.h>
#include <pages/serviciospagina.h>
#include <views/ckodalview.h>
#include <views/pagecontrollist.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ClasesPagina, EveryPageOfBothFormsOnceInPageOrderMadeAsItsRowNamesIt)
{
    AseguraAplicacionPaginas();
    std::vector<int> paginas;
    for (const ClasePagina& c : ClasesPagina()) {
        SCOPED_TRACE(c.nombre);
        const std::unique_ptr<CKodalView> vista = CreaVistaPagina(c.nombre, ServiciosPagina{});
        ASSERT_NE(vista, nullptr);
        EXPECT_EQ(vista->DameNumeroPagina(), c.pagina);
        EXPECT_EQ(vista->DameNombrePagina(), c.nombre);
        EXPECT_NE(vista->ListaControles(), nullptr);
        EXPECT_NE(CreaListaPagina(c.pagina), nullptr);
        EXPECT_EQ(BuscaClasePagina(c.nombre), &c);
        EXPECT_EQ(BuscaClasePagina(c.pagina), &c);
        paginas.push_back(c.pagina);
    }
    std::vector<int> esperadas;
    for (int p = 201; p <= 215; ++p)
        esperadas.push_back(p);
    esperadas.insert(esperadas.end(), {220, 222});
    for (int p = 301; p <= 312; ++p)
        esperadas.push_back(p);
    EXPECT_EQ(paginas, esperadas);
    EXPECT_EQ(BuscaClasePagina("ORD016"), nullptr);
    EXPECT_EQ(CreaVistaPagina("ORD016", ServiciosPagina{}), nullptr);
    EXPECT_EQ(CreaListaPagina(216), nullptr);
}

}  // namespace
