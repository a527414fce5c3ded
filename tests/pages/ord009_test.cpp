// Page 209: the lists of section G2 (sheets, the amount and row-leave checks, the exclusive marks
// of list C), the element type of a long-term transfer row and what the acquisition date prunes.
#include "entornopaginas.h"

#include <pages/renta/ord009.h>
#include <pages/renta/ord009controllist.h>

#include <calc/bloquedatos100.h>
#include <core/cmensajedlg.h>
#include <views/controldescriptor.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

namespace G2 = DatosApartadoG2;
namespace F5 = DatosApartadoG2::Fila5;

// Offsets within the block, with r counted from 0: the start of the list's group plus r whole
// rows. Each list has its own row size, so the helpers are not interchangeable.
std::size_t filaA(int r) { return G2::Posicion.en(G2::Grupo2 + G2::TamanoFila2 * static_cast<std::size_t>(r)); }
std::size_t filaC(int r) { return G2::Posicion.en(G2::Grupo4 + G2::TamanoFila4 * static_cast<std::size_t>(r)); }
std::size_t filaD(int r) { return G2::Posicion.en(G2::Grupo5 + F5::Tamano * static_cast<std::size_t>(r)); }

// The type is a 32-bit integer inside a byte block; memcpy reads it whatever its alignment.
std::int32_t tipo(const unsigned char* b, std::size_t f)
{
    std::int32_t t = 0;
    std::memcpy(&t, b + f + F5::TipoBien, sizeof t);
    return t;
}

void ponTipo(unsigned char* b, std::size_t f, std::int32_t t) { std::memcpy(b + f + F5::TipoBien, &t, sizeof t); }

// Stands in for the program's element-type choice: respuesta is what the user would pick, acepta
// tells OK from Cancel, and pedidas keeps every request the pages make.
struct Pagina209 : ::testing::Test {
    EntornoPaginas e;
    std::vector<EleccionElemento> pedidas;
    EleccionElemento respuesta;
    bool acepta = true;

    void SetUp() override
    {
        e.CargaDeclaracion();
        // Section G2 is emptied after loading, so the rows a test does not fill are known to be
        // blank and cannot add sheets or notices.
        std::memset(e.bloque() + G2::Posicion.offset, 0, G2::Posicion.tamano);
    }
    std::unique_ptr<ORD009> abre()
    {
        ServiciosPagina servicios;
        // The lambda reads respuesta and acepta through the fixture when it is called, not when
        // the page opens, so a test may set them after abre.
        servicios.eligeElemento = [this](CKodalDoc&, QWidget*, EleccionElemento& el) {
            // The request is copied before the answer overwrites it, so pedidas shows the type the
            // row had when it asked. On Cancel the element is left as it came.
            pedidas.push_back(el);
            if (acepta)
                el = respuesta;
            return acepta;
        };
        return e.Abre<ORD009>(std::move(servicios));
    }
    unsigned char* b() { return e.bloque(); }
    // Puts the amount in the cell only; the test then calls OnCellChanged, as leaving the cell
    // would, and looks at what reached the block.
    void pon(int campo, ORD009& v, double valor) { std::memcpy(v.Campo(campo)->valor, &valor, sizeof valor); }
};

TEST_F(Pagina209, SieteFilasEnLaListaADanDosHojas)
{
    for (int r = 0; r < 7; ++r) {
        b()[filaA(r)] = 2;
        PonDoble(b(), filaA(r) + G2::Tope, 100.0 * (r + 1));
    }
    for (int r = 0; r < 3; ++r)
        b()[filaD(r)] = 2;
    auto v = abre();
    ORD009ControlList* l = v->ListaPagina();
    l->SetPrintMarks(1);
    // The mark counts the sheets after the first: seven rows at three to a sheet take three
    // sheets, hence '2', and PrepareSheet accepts 1 to 3 and refuses 4.
    EXPECT_EQ(l->marcaHoja(), '2');
    ASSERT_EQ(l->PrepareSheet(1, 0), 1);
    ASSERT_EQ(l->PrepareSheet(2, 0), 1);
    ASSERT_EQ(l->PrepareSheet(3, 0), 1);
    // Cell 4 is the first cell of list A, which now shows row index 6, whose amount was written as
    // 100 * (6 + 1) = 700.
    EXPECT_EQ(Doble(static_cast<unsigned char*>(v->Campo(4)->valor), G2::Tope), 700) << "rows 7 to 9 on the second";
    EXPECT_EQ(v->Campo(13)->valor, nullptr) << "the totals print on the first sheet only";
    EXPECT_EQ(l->PrepareSheet(4, 0), 0);

    // Three rows in every list: no extra sheet.
    auto w = abre();
    // Only the holder byte of rows 3 to 6 is cleared and their amounts are not touched: a row
    // without holder does not count towards the sheets.
    for (int r = 3; r < 7; ++r)
        b()[filaA(r)] = 0;
    w->ListaPagina()->SetPrintMarks(1);
    EXPECT_EQ(w->ListaPagina()->marcaHoja(), '0');
}

TEST_F(Pagina209, UnSegundoImporteMayorSeRechazaYSeAnula)
{
    b()[filaA(0)] = 2;
    PonDoble(b(), filaA(0) + G2::Tope, 300);
    auto v = abre();
    // The first amount, 300, is the limit of the second: 500 is refused and set to 0 in both block
    // and cell, while 200 further down is kept.
    pon(6, *v, 500);
    EXPECT_EQ(v->OnCellChanged(6), 0) << "the cell is refused";
    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"100R174"});
    EXPECT_EQ(Doble(b(), filaA(0) + G2::Importe), 0);
    EXPECT_EQ(Doble(static_cast<unsigned char*>(v->Campo(4)->valor), G2::Importe), 0) << "and the cell shows 0";
    EXPECT_TRUE(e.documento.IsModified());

    e.mensajes.limpia();
    pon(6, *v, 200);
    EXPECT_EQ(v->OnCellChanged(6), 1);
    EXPECT_EQ(Doble(b(), filaA(0) + G2::Importe), 200);
    EXPECT_TRUE(e.mensajes.claves().empty());
}

TEST_F(Pagina209, UnaFilaAMedioSeSenalaAlDejarlaNuncaAlEntrarPorPrimeraVez)
{
    b()[filaA(0)] = 2;
    PonDoble(b(), filaA(0) + G2::Tope, 300);  // the second amount is missing
    auto v = abre();
    // List A has three cells to a row: 4 to 6 are row 0, 7 to 9 row 1 and 10 to 12 row 2. List B
    // begins at 14 and list C at 24.
    v->OnEntradaCampo(5);
    EXPECT_TRUE(e.mensajes.claves().empty()) << "the first entry checks nothing";
    v->OnEntradaCampo(6);
    EXPECT_TRUE(e.mensajes.claves().empty()) << "the same row";
    v->OnEntradaCampo(24);
    EXPECT_TRUE(e.mensajes.claves().empty()) << "list C has its own tracker";
    // The visit to list C did not move the tracker of lists A and B, which still stands on row 0
    // of A; entering B is what leaves that row.
    v->OnEntradaCampo(14);
    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"100R177"}) << "leaving for list B";

    // Each view keeps its own trackers: another view entering rows changes nothing here.
    e.mensajes.limpia();
    auto w = abre();
    w->OnEntradaCampo(7);
    EXPECT_TRUE(e.mensajes.claves().empty());
    // From here the path is row 0 of B, row 1 of A, row 0 of A, row 2 of A. The first two rows
    // left are empty and say nothing.
    v->OnEntradaCampo(8);
    EXPECT_TRUE(e.mensajes.claves().empty()) << "row 0 of list B was left, it is empty";
    v->OnEntradaCampo(5);
    EXPECT_TRUE(e.mensajes.claves().empty());
    // Going from cell 5 to cell 10 leaves row 0 of list A again, and its second amount is still
    // missing, so the notice is repeated: it is not given just once per row.
    v->OnEntradaCampo(10);
    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"100R177"});
}

TEST_F(Pagina209, LasDosClavesDeLaListaCSeExcluyen)
{
    b()[filaC(0)] = 2;
    b()[filaC(0) + G2::MarcaFila4] = 1;
    auto v = abre();
    *static_cast<unsigned char*>(v->Campo(28)->valor) = 1;
    // Cell 28 shows the second mark. Choosing it must clear the first one, already stored in the
    // block, and the printed mark then becomes '2'.
    v->OnSeleccionCampo(28);
    EXPECT_EQ(b()[filaC(0) + G2::SegundaMarcaFila4], 1);
    EXPECT_EQ(b()[filaC(0) + G2::MarcaFila4], 0);
    v->ListaPagina()->SetPrintMarks(1);
    EXPECT_EQ(v->ListaPagina()->marcaC(0), '2');
}

TEST_F(Pagina209, UnaFilaEmpezadaEligeSuTipoYElTipo3QuitaLaMarca)
{
    auto v = abre();
    b()[filaD(0) + F5::Clase] = 0;
    *static_cast<unsigned char*>(v->Campo(40)->valor) = 2;
    // The answer carries the type and a figure that goes with it; the row must receive both, 3 in
    // its type and 0.25 in DatosElemento.
    respuesta = {3, 0.25};
    v->OnSeleccionCampo(40);
    ASSERT_EQ(pedidas.size(), 1u) << "a row just begun asks its element type at once";
    EXPECT_EQ(pedidas[0].tipo, 0);
    EXPECT_EQ(tipo(b(), filaD(0)), 3);
    EXPECT_EQ(Doble(b(), filaD(0) + F5::DatosElemento), 0.25);
    EXPECT_NE(v->Campo(42)->SoloLectur, 0) << "type 3 is never used in an activity";

    // The holder chosen again asks nothing.
    *static_cast<unsigned char*>(v->Campo(40)->valor) = 2;
    v->OnSeleccionCampo(40);
    EXPECT_EQ(pedidas.size(), 1u);
}

TEST_F(Pagina209, CadaPaginaPreguntaASuPropiaEleccion)
{
    // A page made without the program's choice asks nobody, even while another page has one.
    auto conEleccion = abre();
    auto sinEleccion = e.Abre<ORD009>();
    b()[filaD(0) + F5::Clase] = 0;
    *static_cast<unsigned char*>(sinEleccion->Campo(40)->valor) = 2;
    // The same gesture made the page of the previous test ask for a type. Here the row keeps type
    // 0 and the other page's choice is not consulted.
    sinEleccion->OnSeleccionCampo(40);
    EXPECT_TRUE(pedidas.empty());
    EXPECT_EQ(tipo(b(), filaD(0)), 0);

    respuesta = {3, 0};
    // The first page still has its choice after the second one was opened and used.
    conEleccion->ChooseElementType(0);
    EXPECT_EQ(pedidas.size(), 1u);
    EXPECT_EQ(tipo(b(), filaD(0)), 3);
}

TEST_F(Pagina209, UnCambioDeTipoCanceladoDevuelveLoQueQuito)
{
    const std::size_t f = filaD(0);
    b()[f] = 2;
    ponTipo(b(), f, 1);
    b()[f + F5::ReduccionCoeficiente] = 1;
    b()[f + F5::ReduccionAnual] = 1;
    PonDoble(b(), f + F5::TransmisionNeta, 900);
    // The net value and the dialog's amount are given together, so that they agree if the row is
    // recalculated.
    PonDoble(b(), f + F5::ValorTransmision, 900);
    PonDoble(b(), f + F5::Adquisicion, 400);
    auto v = abre();

    respuesta = {3, 0};
    e.mensajes.responde(BOTON_CANCELAR);
    // Moving from type 1 to type 3 takes away the reduction marks and the detail, so it asks
    // first. Cancelar must undo the whole change, not just the type.
    v->OnElementTypeButton(0);
    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"100V174"});
    EXPECT_EQ(tipo(b(), f), 1);
    EXPECT_EQ(b()[f + F5::ReduccionCoeficiente], 1) << "the marks come back with the type";
    EXPECT_EQ(b()[f + F5::ReduccionAnual], 1);
    EXPECT_EQ(Doble(b(), f + F5::Adquisicion), 400);

    e.mensajes.limpia();
    e.mensajes.responde(BOTON_ACEPTAR);
    // The second attempt starts from the row that Cancelar restored, so it also shows that the row
    // was left fit to be changed again.
    v->OnElementTypeButton(0);
    EXPECT_EQ(tipo(b(), f), 3);
    EXPECT_EQ(b()[f + F5::ReduccionCoeficiente], 0);
    EXPECT_EQ(Doble(b(), f + F5::Adquisicion), 0) << "the detail goes once the user says so";
    EXPECT_EQ(Doble(b(), f + F5::ValorTransmision), 0);
}

TEST_F(Pagina209, ElBotonDelTipoEnLaVistaDeUnaPersonaConOtrosTitulares)
{
    b()[filaD(0)] = 2;
    e.PonSujetos(true, false, 2);
    auto v = abre();
    v->OnElementTypeButton(0);
    // The page answers with a message and the choice is never reached: the refusal comes before
    // any request.
    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"WINR007"});
    EXPECT_TRUE(pedidas.empty());
}

TEST_F(Pagina209, LaAdquisicionDe1990AnulaLasAmortizacionesAnteriores)
{
    const std::size_t f = filaD(0);
    b()[f] = 2;
    b()[f + F5::Clase] = 1;
    PonTexto(b(), f + F5::FechaTransmision, "10052000");
    // Every yearly amount starts different from zero, so a wiped year can be told from one that
    // was kept.
    for (int k = 0; k < F5::NumAmortizacionesAnuales; ++k)
        PonDoble(b(), f + F5::amortizacionAnual(k), 10.0 + k);
    PonTexto(b(), f + F5::amortizacionPorAnio(0), "1989");
    PonDoble(b(), f + F5::amortizacionPorAnio(0) + F5::ImporteAmortizacion, 55);
    PonTexto(b(), f + F5::amortizacionPorAnio(1), "1991");
    PonDoble(b(), f + F5::amortizacionPorAnio(1) + F5::ImporteAmortizacion, 66);
    auto v = abre();
    // The date is stored as eight digits, day, month and year, without a terminator. The transfer
    // is ten years later, so no date notice gets in the way.
    std::memcpy(v->Campo(43)->valor, "01021990", 8);
    v->OnCellChanged(43);
    EXPECT_TRUE(e.mensajes.claves().empty());
    for (int k = 0; k < F5::NumAmortizacionesAnuales; ++k) {
        SCOPED_TRACE(1983 + k);
        // Entry k belongs to the year 1983 + k, and the year of acquisition itself is kept: k = 6
        // is 1989 and must be 0, while k = 7 is 1990 and would keep 17.
        EXPECT_EQ(Doble(b(), f + F5::amortizacionAnual(k)), 1983 + k < 1990 ? 0 : 10.0 + k);
    }
    EXPECT_EQ(Texto(b(), f + F5::amortizacionPorAnio(0), 4), std::string(4, '\0'));
    EXPECT_EQ(Doble(b(), f + F5::amortizacionPorAnio(0) + F5::ImporteAmortizacion), 0);
    // The entries that carry their own year follow the same limit: 1989 loses year and amount,
    // 1991 stays.
    EXPECT_EQ(Texto(b(), f + F5::amortizacionPorAnio(1), 4), "1991");
}

// Every OK of the element-type choice marks the declaration modified, the same choice made again
// too; Cancel leaves it as it was.
TEST_F(Pagina209, ElegirElTipoMarcaLaDeclaracionModificada)
{
    const struct {
        std::int32_t tipo;
        bool acepta, modificada;
    } casos[] = {{2, true, true}, {1, true, true}, {2, false, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + (c.acepta ? " OK" : " Cancel"));
        const std::size_t f = filaD(0);
        b()[f] = 2;
        // The row goes back to type 1 in every case, as the first one leaves it with type 2; that
        // makes the second case the same choice made again.
        ponTipo(b(), f, 1);
        auto v = abre();
        // The flag is lowered after opening the page and just before the choice, because the
        // earlier cases leave it raised.
        e.documento.SetModifiedFlag(false);
        respuesta = {c.tipo, 0};
        acepta = c.acepta;
        v->ChooseElementType(0);
        EXPECT_EQ(e.documento.IsModified(), c.modificada);
    }
}

// The figures of one kind of asset stay while the activity mark is only passed through: the dated
// expense entries and the amortisations the user kept are not wiped.
TEST_F(Pagina209, LasCifrasDeUnTipoDeBienSeQuedanSiLaMarcaNoCambia)
{
    const std::size_t f = filaD(0);
    b()[f] = 2;
    ponTipo(b(), f, 1);
    b()[f + F5::Clase] = 1;
    PonTexto(b(), f + F5::FechaAdquisicion, "15031990");
    PonTexto(b(), f + F5::FechaTransmision, "10022000");
    PonDoble(b(), f + F5::TransmisionNeta, 900);
    PonDoble(b(), f + F5::ValorTransmision, 900);
    // An expense entry is an eight-character date followed by its amount, a double at byte 8.
    PonTexto(b(), f + F5::Gastos[0], "15061995");
    PonDoble(b(), f + F5::Gastos[0] + 8, 100);
    PonDoble(b(), f + F5::amortizacionAnual(0), 55);
    auto v = abre();
    *static_cast<unsigned char*>(v->Campo(42)->valor) = 1;
    // The cell is left with the value the row already had, 1. Handling that as a change of use
    // would clear the expense entry and the amortisation checked below.
    v->OnCellChanged(42);
    EXPECT_TRUE(e.mensajes.claves().empty());
    EXPECT_EQ(b()[f + F5::Clase], 1);
    EXPECT_EQ(Texto(b(), f + F5::Gastos[0], 8), "15061995");
    EXPECT_EQ(Doble(b(), f + F5::Gastos[0] + 8), 100);
    EXPECT_EQ(Doble(b(), f + F5::amortizacionAnual(0)), 55);
}

}  // namespace
