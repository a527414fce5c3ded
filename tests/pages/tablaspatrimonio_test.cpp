// The wealth-tax pages' binding tables (every page of form 714, record J's two codes stored in each
// other's row), and the asset pages' re-totalling, with the cap of the residence's exempt part.
#include "entornopatrimonio.h"

#include <pages/clasespagina.h>
#include <pages/patrimonio/paginapatrimonio.h>
#include <pages/patrimonio/tablaspatrimonio.h>

#include <calc/bloquedatos714.h>
#include <core/cbasedatos.h>
#include <views/controldescriptor.h>
#include <views/pagecontrollist.h>

#include <gtest/gtest.h>

namespace {

namespace A = ApartadoPatrimonioA;
namespace B = ApartadoPatrimonioB;
namespace J = ApartadoPatrimonioJ;
namespace RP = ResultadosPatrimonio;

// The googletest framework builds this fixture anew for each test, so amounts one test writes into
// the block do not reach the next.
struct PaginasPatrimonio : ::testing::Test {
    EntornoPatrimonio e;

    // Loads a page's cells without opening the page itself. The document is assigned before
    // LoadControls because the bindings made there point into that document's data.
    std::unique_ptr<PageControlList> lista(int pagina)
    {
        auto l = CreaListaPagina(pagina);
        l->m_pDocumento = &e.documento;
        l->LoadControls(pagina, 1.0, &e.contexto.baseDatosLocal());
        return l;
    }
};

TEST_F(PaginasPatrimonio, CadaPaginaEnlazaSusCeldas)
{
    // `sinEnlace` holds one-based field numbers, as do the other tables and the OnCellChanged
    // calls here; GetAt counts from zero, hence the `n - 1`.
    struct Pagina {
        int numero, campos;
        std::vector<int> sinEnlace;
    };
    // The last field of each page is its print-only copy label, filled by the print.
    const Pagina paginas[] = {{301, 41, {40, 41}}, {302, 193, {3, 193}}, {303, 185, {3, 185}}, {304, 110, {3, 110}},
                              {305, 93, {3, 93}},  {306, 79, {3, 79}},   {307, 104, {3, 104}}, {308, 78, {3, 78}},
                              {309, 30, {30}},     {310, 26, {26}},      {311, 34, {34}},      {312, 32, {32}}};
    for (const Pagina& p : paginas) {
        auto l = lista(p.numero);
        // Stops the test on a wrong count, since the loop below would otherwise ask the list for
        // cells it does not have.
        ASSERT_EQ(l->GetSize(), p.campos) << p.numero;
        for (int n = 1; n <= p.campos; ++n) {
            const bool libre = std::find(p.sinEnlace.begin(), p.sinEnlace.end(), n) != p.sinEnlace.end();
            // Checks both directions: a listed field must have no binding and an unlisted one must
            // have one. On page 301 fields 40 and 41 must be null and 1 to 39 must not.
            EXPECT_EQ(l->GetAt(n - 1)->valor == nullptr, libre) << p.numero << " field " << n;
        }
    }

    const unsigned char* b = e.bloque();
    struct Celda {
        int pagina, campo;
        std::size_t offset;
    };
    // Samples mostly sit at the edges of each table, where a wrong row stride shows. On page 302
    // field 14 is the first row's value at byte 64 and field 109 the twentieth's at 19 * 72 + 64 =
    // 1432, so 95 fields span 19 rows, five to a row.
    const Celda celdas[] = {
        {302, 7, A::Posicion.en(A::Minuendo)},
        {302, 8, A::Posicion.en(A::Sustraendo)},
        {302, 14, A::Posicion.en(A::Filas + 64)},
        {302, 109, A::Posicion.en(A::Filas + 19 * 72 + 64)},
        {302, 111, A::Posicion.en(A::Total)},
        {302, 191, B::Posicion.en(19 * 72 + 64)},
        {303, 61, ApartadoPatrimonioC::Posicion.en(1016 + 64)},
        {303, 118, ApartadoPatrimonioC::Posicion.en(ApartadoPatrimonioC::Total)},
        {303, 184, ApartadoPatrimonioD::Posicion.en(1008)},
        {306, 62, J::Posicion.en(64)},
        {306, 63, J::Posicion.en(170)},  // the second row's code lies in the third row
        {306, 67, J::Posicion.en(106)},  // and the third row's in the second
        {306, 68, J::Posicion.en(176)},
        {306, 77, J::Posicion.en(312)},
        {306, 78, J::Posicion.en(384)},
        {307, 89, ApartadoPatrimonioM::Posicion.en(7 * 64 + 56)},
        {308, 77, ApartadoPatrimonioDEUDAS::Posicion.en(936)},
        {309, 26, RP::Posicion.en(RP::BaseLiquidable)},
        {310, 22, RP::Posicion.en(RP::PatrimonioBonificable)},
        {311, 20, ResultadoIngresoPatrimonio::Posicion.en(8)},
        {312, 19, ResultadoIngresoPatrimonio::Posicion.en(16)},
    };
    for (const Celda& c : celdas) {
        auto l = lista(c.pagina);
        // Compares addresses, not contents: the cell must point at exactly that byte of the block,
        // whatever amount lies there.
        EXPECT_EQ(l->GetAt(c.campo - 1)->valor, b + c.offset) << c.pagina << " field " << c.campo;
    }
    auto l = lista(301);
    // Field 8, the name, is bound to a member of the document and not to an offset in the block,
    // so the table above cannot cover it.
    EXPECT_EQ(l->GetAt(7)->valor, e.documento.m_nombreDeclarante);
    EXPECT_NE(l->GetAt(7)->DatosEnlace, nullptr) << "the name cell's dialog gets the name record";
}

TEST_F(PaginasPatrimonio, LaParteExentaDeLaViviendaNoPasaDe25Millones)
{
    auto pagina = e.Abre<CPaginaPatrimonio>(kPagina302);
    unsigned char* b = e.bloque();
    // The limit is tried on both sides: 25,000,000 is wholly exempt and leaves 0, while 25,000,001
    // leaves 1. For 30,000,000 the difference is 5,000,000.
    const struct {
        double valor, exento;
    } casos[] = {{30000000, 25000000}, {10000000, 10000000}, {25000000, 25000000}, {25000001, 25000000}};
    for (const auto& c : casos) {
        PonDoble(b, A::Posicion.en(A::Minuendo), c.valor);
        PonDoble(b, A::Posicion.en(A::Sustraendo), 1);  // whatever the user typed there
        // Field 8 is the subtrahend itself. Reporting it as changed must replace the 1 just
        // written with the smaller of the value and the cap.
        EXPECT_EQ(pagina->OnCellChanged(8), 1);
        EXPECT_EQ(Doble(b, A::Posicion.en(A::Sustraendo)), c.exento) << c.valor;
        EXPECT_EQ(Doble(b, A::Posicion.en(A::Diferencia)), c.valor - c.exento) << c.valor;
        // Nothing is written to the rows of section A, so its total is the difference alone.
        EXPECT_EQ(Doble(b, RP::Posicion.en(RP::TotalA)), c.valor - c.exento) << "the page total reaches the results";
    }
}

TEST_F(PaginasPatrimonio, SoloLasCeldasDeValorVuelvenASumar)
{
    auto pagina = e.Abre<CPaginaPatrimonio>(kPagina302);
    unsigned char* b = e.bloque();
    PonDoble(b, B::Posicion.en(19 * 72 + 64), 1500000);
    // The amount is already in the block, yet a change in the description leaves the total at 0.
    // The call returns 1 all the same, so the result does not tell whether anything was summed
    // again.
    EXPECT_EQ(pagina->OnCellChanged(190), 1);  // the last row's description
    EXPECT_EQ(Doble(b, B::Posicion.en(B::Total)), 0);
    EXPECT_EQ(pagina->OnCellChanged(191), 1);
    EXPECT_EQ(Doble(b, B::Posicion.en(B::Total)), 1500000);
    EXPECT_EQ(Doble(b, RP::Posicion.en(RP::TotalB)), 1500000);
    // Equal to section B's total only because no other section has an amount yet.
    EXPECT_EQ(Doble(b, RP::Posicion.en(RP::PatrimonioNeto)), 1500000) << "the document closed the calculation";

    auto j = e.Abre<CPaginaPatrimonio>(kPagina306);
    // 4 * 64 + 56 = 312, the offset that the binding table above gives for field 77. The block
    // still holds section B's 1,500,000 from before, so only J's own total is checked.
    PonDoble(b, J::Posicion.en(4 * 64 + 56), 700);
    EXPECT_EQ(j->OnCellChanged(77), 1);
    EXPECT_EQ(Doble(b, RP::Posicion.en(RP::TotalJ)), 700);
}

}  // namespace
