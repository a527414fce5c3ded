// Pages 211 to 214: the cells that follow the person view, the amounts of page 212 that only some
// persons type, the cells of page 213 opened by the communities of the household, the line rows of
// page 214, and the full calculation after a change.
#include "entornopaginas.h"

#include <pages/paginarenta.h>
#include <pages/renta/paginascuota.h>

#include <calc/bloquedatos100.h>
#include <views/controldescriptor.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>

namespace {

namespace DF = DatosFamiliares;
namespace DL = DatosLiquidacion;
namespace DP = DatosPersonales;
namespace M = DatosApartadoM;
namespace M4 = DatosApartadoM4;

// Each person has a copy of the chosen account at a place of its own. The test writes a copy for
// one person, opens the page in that person's view and expects the cells to point at or show that
// copy.
TEST(Pagina211, LasCuentasElegidasSiguenALaPersona)
{
    struct Caso {
        int vista;
        std::size_t campo38, campo44;
    };
    // The two cells move one byte per view from the first person's place: view 5 gives 1304 + 4 =
    // 1308 and 1449 + 4 = 1453.
    const Caso casos[] = {{1, 1304, 1449}, {2, 1305, 1450}, {3, 1306, 1451}, {5, 1308, 1453}};
    for (const Caso& c : casos) {
        SCOPED_TRACE("view " + std::to_string(c.vista));
        EntornoPaginas e;
        e.CargaDeclaracion();
        // The account chosen first for this person, as the housing accounts' consolidation leaves it.
        const M::EleccionVivienda& g = M::EleccionesVivienda[0];
        // dePersona finds the copy for the view from the first person's offset and the width of
        // the text, so each text must have the full width of its cell. No terminator is copied.
        auto pon = [&](std::size_t primero, const std::string& texto) {
            std::memcpy(e.bloque() + M::Posicion.en(dePersona(primero, texto.size(), c.vista)), texto.data(),
                        texto.size());
        };
        pon(g.a, "2100");
        pon(g.b, "0418");
        pon(g.corto, "45");
        pon(g.texto, "0200051332");
        pon(g.valor, "15031997");
        // The view is set before the page opens because nothing in this test refreshes the page
        // afterwards.
        e.PonSujetos(true, true, c.vista);
        auto pagina = e.Abre<CPaginaRenta>(kPagina211);
        EXPECT_EQ(pagina->Campo(38)->valor, e.bloque() + M::Posicion.en(c.campo38));
        EXPECT_EQ(pagina->Campo(44)->valor, e.bloque() + M::Posicion.en(c.campo44));
        // Field 39 shows the eight stored digits as a date: 15031997 is read as 15/03/1997.
        const std::pair<int, const char*> celdas[] = {
            {34, "2100"}, {35, "0418"}, {36, "45"}, {37, "0200051332"}, {39, "15/03/1997"}};
        for (const auto& [campo, texto] : celdas) {
            pagina->Campo(campo)->ReadValue();
            EXPECT_EQ(pagina->Campo(campo)->texto, texto) << "field " << campo;
        }
        pagina->Campo(40)->ReadValue();
        EXPECT_EQ(pagina->Campo(40)->texto, "") << "no second account";
    }
}

// A changed cell and a changed detail must each send exactly one hint. The detail's handler sends
// it itself and returns 0, so that the caller does not send a second one.
TEST(Pagina211, UnCambioRecalculaYUnDialogoNoActualizaDosVeces)
{
    EntornoPaginas e;
    e.CargaDeclaracion();
    auto pagina = e.Abre<CPaginaRenta>(kPagina211);
    const std::size_t cuota = DatosApartadoL::Posicion.en(slotVector(DatosApartadoL::CuotaIntegra, 1));
    const double antes = Doble(e.bloque(), cuota);
    ASSERT_GT(antes, 0);
    // The stored quota is wiped while the data it comes from stays, so getting the same amount
    // back proves that it was worked out again.
    PonDoble(e.bloque(), cuota, 0);

    EXPECT_EQ(pagina->OnCellChanged(3), 1);
    EXPECT_EQ(Doble(e.bloque(), cuota), antes) << "the full calculation ran";
    EXPECT_EQ(e.entorno.hints.size(), 1u);

    e.entorno.hints.clear();
    EXPECT_EQ(pagina->OnDetalleCambiado(22), 0) << "the view must not update the views once more";
    EXPECT_EQ(e.entorno.hints.size(), 1u);
    EXPECT_TRUE(e.documento.IsModified());
}

// The mark of person 2 decides two things on fields 44 and 45 together: whether they can be typed
// and whether they follow the person view. Fields 43 and 47 point at the same places with or
// without it.
TEST(Pagina212, LosImportesDeLaPaginaSoloParaLasPersonasConMarca)
{
    for (bool marcada : {false, true}) {
        EntornoPaginas e;
        e.CargaDeclaracion();
        e.bloque()[DF::Posicion.en(DF::marca147(2))] = marcada ? 1 : 0;
        auto pagina = e.Abre<CPaginaRenta>(kPagina212);
        for (int n : {44, 45}) {
            EXPECT_EQ(pagina->Campo(n)->SoloLectur, marcada ? 0 : 1) << n;
            EXPECT_EQ(pagina->Campo(n)->vistaPersona, marcada ? 1 : 0) << n;
        }
        EXPECT_EQ(pagina->Campo(43)->valor, e.bloque() + DL::Posicion.en(DL::CuotaDiferencial));
        EXPECT_EQ(pagina->Campo(47)->valor, e.bloque() + DF::Posicion.en(DF::referencia(1)));
    }
}

// The union of the fields of every community is checked for each code, so a field left open for
// the wrong community fails just as one wrongly closed does.
TEST(Pagina213, SoloLasCeldasDeLasComunidadesDelHogar)
{
    std::set<int> todas;
    for (const auto& c : ComunidadesPagina213())
        for (int k = 0; k < c.cuantos; ++k)
            todas.insert(c.campos[k]);
    for (const auto& c : ComunidadesPagina213()) {
        SCOPED_TRACE(c.codigo);
        EntornoPaginas e;
        e.CargaDeclaracion();
        // All four persons get the same code. Otherwise the code 12 that the loaded declaration
        // brings would open its own fields too.
        for (int s = 1; s <= 4; ++s)
            PonTexto(e.bloque(), DP::Posicion.en(DP::comunidad(s)), c.codigo);
        auto pagina = e.Abre<CPaginaRenta>(kPagina213);
        const std::set<int> propias(c.campos, c.campos + c.cuantos);
        for (int n : todas)
            EXPECT_EQ(pagina->Campo(n)->SoloLectur == 0, propias.count(n) == 1) << "field " << n;
    }
    // "17" opens 30 to 36 and 39.
    const auto& valenciana = ComunidadesPagina213().back();
    EXPECT_EQ(std::set<int>(valenciana.campos, valenciana.campos + valenciana.cuantos),
              (std::set<int>{30, 31, 32, 33, 34, 35, 36, 39}));
}

// The open fields are the union over the household: 19 does not belong to "17", so it is the
// declarant's code that opens it, while 30 comes from the second person. Field 4 belongs to
// neither and stays closed.
TEST(Pagina213, UnMiembroEnOtraComunidadAbreTambienLaSuya)
{
    EntornoPaginas e;
    e.CargaDeclaracion();  // Madrid (12) for the declarant
    PonTexto(e.bloque(), DP::Posicion.en(DP::comunidad(2)), "17");
    auto pagina = e.Abre<CPaginaRenta>(kPagina213);
    EXPECT_FALSE(pagina->Campo(19)->SoloLectur);
    EXPECT_FALSE(pagina->Campo(30)->SoloLectur);
    EXPECT_TRUE(pagina->Campo(4)->SoloLectur);
}

// Pins the place in the data block behind each line's cell, since a wrong offset would show and
// store another line's amount.
TEST(Pagina214, LasFilasDeLasLineas)
{
    EntornoPaginas e;
    e.CargaDeclaracion();
    auto pagina = e.Abre<CPaginaRenta>(kPagina214);
    unsigned char* b = e.bloque();
    auto en = [b](std::size_t c) { return b + M4::Posicion.en(c); };
    struct Caso {
        int campo;
        std::size_t valor;
        std::size_t detalle;  // 0 none
    };
    // Where a row has a detail, it starts 40 bytes after the amount: 0 and 40, 176 and 216, 1544
    // and 1584.
    const Caso casos[] = {
        {3, 0, 40},       {7, 5656, 0},   {8, 176, 216},    {9, 4112, 0},   {10, 5696, 0},
        {53, 1544, 1584}, {54, 4712, 0},  {55, 1648, 1688}, {109, 6936, 0}, {110, 3528, 3568},
        {114, 5552, 0},   {118, 7016, 0}, {122, 7056, 0},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(pagina->Campo(c.campo)->valor, en(c.valor)) << c.campo;
        // A detail of 0 skips the check, so these rows say nothing about the link of their field.
        if (c.detalle) {
            EXPECT_EQ(pagina->Campo(c.campo)->DatosEnlace, en(c.detalle)) << c.campo;
        }
    }
    // These fields take their data from outside the section of the rows above: two from the M
    // record and one from the document itself, while field 124 has no data at all.
    EXPECT_EQ(pagina->Campo(111)->valor, b + M::Posicion.en(M::TotalAplicadoM4));
    EXPECT_EQ(pagina->Campo(123)->DatosEnlace, b + M::Posicion.en(M::FilasReserva));
    EXPECT_EQ(pagina->Campo(124)->valor, nullptr);
    EXPECT_EQ(pagina->Campo(125)->valor, e.documento.m_ejemplar);
}

}  // namespace
