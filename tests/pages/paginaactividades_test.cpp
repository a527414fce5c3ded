// Pages 203 and 204: two-row sections shown one row at a time, the checks of the sections'
// results, the return to an incomplete pair, the row buttons and the continuation sheet.
#include "entornopaginas.h"

#include <pages/renta/disenoactividades.h>
#include <pages/renta/paginaactividades.h>

#include <calc/bloquedatos100.h>
#include <platform/ui/cbitmapbutton.h>
#include <views/controldescriptor.h>

#include <QApplication>
#include <QCoreApplication>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

namespace E = DatosApartadoE12;

struct Twin {
    int pagina;
    std::size_t registro;
    int campoY;  // section A, byte 168
    int campoN;  // section D, byte 48 (the cell checked with it is byte 32)
};
const Twin k203{203, DatosApartadoE1::Posicion.offset, 26, 85};
const Twin k204{204, DatosApartadoE2::Posicion.offset, 27, 86};

std::unique_ptr<PaginaActividades> abre(EntornoPaginas& e, int pagina)
{
    return e.Abre<PaginaActividades>(pagina == 203 ? DisenoORD003() : DisenoORD004());
}

struct Actividades : ::testing::Test {
    EntornoPaginas e;
    void SetUp() override { e.CargaDeclaracion(); }  // the declarant alone: every row in its place
    unsigned char* fila(const Twin& t, int lista, int k, bool corta)
    {
        return e.bloque() + t.registro + (corta ? E::filaCorta(2 * lista + k) : E::actividadLista(lista, k));
    }
};

TEST_F(Actividades, LaReduccionDeUnaFilaLargaFueraDeSuRendimientoAvisa)
{
    // U = 1000 (the row's net result after the calculation), Y the reduction typed.
    struct Caso {
        double y;
        bool aviso;
    };
    const Caso casos[] = {{390, false}, {400, false}, {410, true}, {-5, true}, {0, false}};
    for (const Twin& t : {k203, k204}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE("page " + std::to_string(t.pagina) + " Y " + std::to_string(c.y));
            unsigned char* f = fila(t, 0, 0, false);
            f[0] = 2;
            // Page 204 keeps 5 % for provisions: 1053 gives a net result of 1000.
            PonDoble(f, E::Ingreso1, t.pagina == 203 ? 1000 : 1053);
            PonDoble(f, E::Minoracion, c.y);
            auto pagina = abre(e, t.pagina);

            EXPECT_EQ(pagina->OnCellChanged(t.campoY), 1);

            EXPECT_EQ(Doble(f, E::RendimientoNeto), 1000);
            EXPECT_EQ(e.mensajes.claves(), c.aviso ? std::vector<std::string>{"100V173"} : std::vector<std::string>{});
            e.mensajes.limpia();
        }
    }
}

TEST_F(Actividades, CorregirRechazaLaCelda)
{
    unsigned char* f = fila(k203, 0, 0, false);
    f[0] = 2;
    PonDoble(f, E::Ingreso1, 1000);
    PonDoble(f, E::Minoracion, 410);
    auto pagina = abre(e, 203);
    e.mensajes.responde(BOTON_CORREGIR);

    EXPECT_EQ(pagina->OnCellChanged(k203.campoY), 0);
    // The row was stored and calculated all the same.
    EXPECT_EQ(Doble(f, E::Resultado), 590);
}

TEST_F(Actividades, ElRendimientoDeUnaFilaCortaFueraDeSusIngresosAvisa)
{
    // U = 1000 income; N = U - expenses, worked out by the calculation.
    struct Caso {
        double gastos;
        bool aviso;
    };
    const Caso casos[] = {{350, false}, {-200, true}, {500, true}, {1000, false}, {400, false}};
    for (const Twin& t : {k203, k204}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE("page " + std::to_string(t.pagina) + " expenses " + std::to_string(c.gastos));
            unsigned char* f = fila(t, 0, 0, true);
            f[0] = 2;
            PonDoble(f, E::CortaIngresos, 1000);
            PonDoble(f, E::CortaGastos, c.gastos);
            auto pagina = abre(e, t.pagina);

            EXPECT_EQ(pagina->OnCellChanged(t.campoN - 2), 1);

            EXPECT_EQ(Doble(f, E::CortaResultado), 1000 - c.gastos);
            EXPECT_EQ(e.mensajes.claves(), c.aviso ? std::vector<std::string>{"100V172"} : std::vector<std::string>{});
            e.mensajes.limpia();
        }
    }
}

TEST_F(Actividades, VuelveAlParIncompleto)
{
    // Section D has income and no result: going from D to a field of E sends the user back to the
    // result of D, with message 100R192, through the main window's message (page 3, position 84).
    unsigned char* d = fila(k203, 0, 0, true);
    d[0] = 2;
    PonDoble(d, E::CortaIngresos, 1000);
    PonDoble(d, E::CortaGastos, 1000);
    auto pagina = abre(e, 203);

    pagina->OnEntradaCampo(81);
    pagina->OnEntradaCampo(83);
    QCoreApplication::processEvents();
    EXPECT_TRUE(e.entorno.irA.empty()) << "moving inside one group tests nothing";

    pagina->OnEntradaCampo(87);
    QCoreApplication::processEvents();
    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"100R192"});
    EXPECT_EQ(e.entorno.irA, (std::vector<std::pair<int, int>>{{3, 84}}));

    // Arriving at the target posts nothing.
    pagina->OnEntradaCampo(85);
    QCoreApplication::processEvents();
    EXPECT_EQ(e.entorno.irA.size(), 1u);
}

TEST_F(Actividades, UnIngresoSinRendimientoLlevaAlIngreso)
{
    // Page 204, section F: a result without income sends the user to the income cell (99).
    unsigned char* f = fila(k204, 2, 0, true);
    f[0] = 2;
    PonDoble(f, E::CortaGastos, -300);
    auto pagina = abre(e, 204);

    pagina->OnEntradaCampo(102);
    QCoreApplication::processEvents();

    EXPECT_EQ(e.entorno.irA, (std::vector<std::pair<int, int>>{{4, 98}}));
}

TEST_F(Actividades, LosBotonesSeDesplazanConLaPagina)
{
    auto pagina = abre(e, 203);
    pagina->resize(500, 300);
    CBitmapButton* boton = pagina->botones().boton(980);
    ASSERT_NE(boton, nullptr);
    const QPoint antes = boton->pos();
    QWheelEvent rueda(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(pagina.get(), &rueda);
    const QPoint desplazado = pagina->posicionScroll();
    ASSERT_GT(desplazado.y(), 0);
    EXPECT_EQ(boton->pos(), antes - desplazado);
}

TEST_F(Actividades, LosBotonesRecorrenLasDosFilas)
{
    unsigned char* b0 = fila(k203, 1, 0, false);
    unsigned char* b1 = fila(k203, 1, 1, false);
    b0[0] = 2;
    b1[0] = 2;
    PonDoble(b0, E::Ingreso1, 111);
    PonDoble(b1, E::Ingreso1, 222);
    b1[E::MarcaActividad] = 2;
    auto pagina = abre(e, 203);
    CBitmapButton* siguiente = pagina->botones().boton(982);
    CBitmapButton* anterior = pagina->botones().boton(983);
    ASSERT_NE(siguiente, nullptr);
    EXPECT_TRUE(siguiente->isEnabled());
    EXPECT_FALSE(anterior->isEnabled());
    // Section A's first row is empty: it cannot move on.
    EXPECT_FALSE(pagina->botones().boton(980)->isEnabled());

    siguiente->click();

    ControlDescriptor* ingreso = pagina->Campo(32);
    ingreso->ReadValue();
    EXPECT_EQ(ingreso->texto, "222");
    EXPECT_EQ(pagina->contadorB(), 1);
    EXPECT_FALSE(siguiente->isEnabled());
    EXPECT_TRUE(anterior->isEnabled());
    // The choice flags follow the row shown.
    EXPECT_EQ(*static_cast<const std::int32_t*>(pagina->Campo(30)->valor), 1);

    // A choice is written into the row the counter names: the second one.
    pagina->Campo(29)->ReadValue();
    EXPECT_EQ(pagina->OnSeleccionCampo(29), 0);
    EXPECT_EQ(b1[E::MarcaActividad], 1);
    EXPECT_EQ(b0[E::MarcaActividad], 0);

    anterior->click();
    EXPECT_EQ(pagina->contadorB(), 0);
    ingreso->ReadValue();
    EXPECT_EQ(ingreso->texto, "111");

    // A refresh brings every section back to its first row.
    siguiente->click();
    pagina->ActualizaDatos();
    EXPECT_EQ(pagina->contadorB(), 0);
}

TEST_F(Actividades, SoloLaPagina204DaAyudaEnSusBotones)
{
    for (const Twin& t : {k203, k204}) {
        auto pagina = abre(e, t.pagina);
        EXPECT_EQ(pagina->botones().numeroBotones(), 12);
        const QString ayuda = pagina->botones().boton(981)->toolTip();
        EXPECT_EQ(ayuda.toStdString(), t.pagina == 204 ? "Anterior" : "") << t.pagina;
        if (t.pagina == 204) {
            EXPECT_EQ(pagina->botones().boton(980)->toolTip().toStdString(), "Siguiente");
        }
    }
}

TEST_F(Actividades, UnaFilaVaciaSoloSeRellenaDesdeSuTitular)
{
    auto pagina = abre(e, 203);
    // Section A, row empty: its amounts are read-only but the result (176) and the anchor.
    EXPECT_EQ(pagina->Campo(4)->SoloLectur, 0);
    EXPECT_NE(pagina->Campo(6)->SoloLectur, 0);
    EXPECT_EQ(pagina->Campo(27)->SoloLectur, 0);
    // Once the holder is chosen the row opens, but for the totals.
    *static_cast<unsigned char*>(pagina->Campo(4)->valor) = 2;
    pagina->OnSeleccionCampo(4);
    EXPECT_EQ(pagina->Campo(6)->SoloLectur, 0);
    EXPECT_NE(pagina->Campo(9)->SoloLectur, 0);  // byte 32, total income
    EXPECT_EQ(fila(k203, 0, 0, false)[0], 2);
}

TEST_F(Actividades, BorrarElTitularBorraLaFilaYSubeLaSiguiente)
{
    unsigned char* d0 = fila(k203, 0, 0, true);
    unsigned char* d1 = fila(k203, 0, 1, true);
    d0[0] = 2;
    d1[0] = 2;
    PonDoble(d0, E::CortaIngresos, 100);
    PonDoble(d1, E::CortaIngresos, 200);
    auto pagina = abre(e, 203);

    *static_cast<unsigned char*>(pagina->Campo(79)->valor) = 0;
    pagina->OnSeleccionCampo(79);

    EXPECT_EQ(d0[0], 2);
    EXPECT_EQ(Doble(d0, E::CortaIngresos), 200);
    EXPECT_EQ(d1[0], 0);
    EXPECT_EQ(Doble(d1, E::CortaIngresos), 0);
}

TEST_F(Actividades, LaSegundaFilaVaEnUnaHojaComplementaria)
{
    for (bool segunda : {false, true}) {
        SCOPED_TRACE(segunda ? "two rows" : "one row");
        e.CargaDeclaracion();
        fila(k204, 0, 0, false)[0] = 2;
        fila(k204, 0, 1, false)[0] = segunda ? 2 : 0;
        PonDoble(fila(k204, 0, 1, false), E::Ingreso1, 777);
        auto pagina = abre(e, 204);
        ListaActividades& lista = *pagina->ListaPagina();

        ASSERT_EQ(lista.PrepareSheet(1, 0), 1);
        lista.SetPrintMarks(1);
        pagina->Campo(3)->ReadValue();
        EXPECT_EQ(pagina->Campo(3)->texto, segunda ? "1" : "0");

        ASSERT_EQ(lista.PrepareSheet(2, 0), segunda ? 1 : 0);
        if (segunda) {
            ControlDescriptor* ingreso = pagina->Campo(7);
            ingreso->ReadValue();
            EXPECT_EQ(ingreso->texto, "777");
            for (int campo = 102; campo <= 106; ++campo)
                EXPECT_EQ(pagina->Campo(campo)->valor, nullptr) << campo;
            pagina->Campo(108)->ReadValue();
            EXPECT_EQ(pagina->Campo(108)->texto, "HOJA COMPLEMENTARIA");
        }
        EXPECT_EQ(lista.PrepareSheet(3, 0), 0);
    }
}

TEST_F(Actividades, LasEleccionesSeImprimenComoUnDigito)
{
    fila(k203, 1, 0, false)[0] = 2;
    fila(k203, 1, 0, false)[E::MarcaActividad] = 2;
    fila(k203, 1, 0, true)[0] = 2;
    auto pagina = abre(e, 203);

    pagina->ListaPagina()->SetPrintMarks(1);

    for (auto [campo, texto] : {std::pair{29, "2"}, {89, " "}}) {
        ControlDescriptor* d = pagina->Campo(campo);
        d->ReadValue();
        EXPECT_EQ(d->texto, texto) << campo;
        EXPECT_STREQ(d->FmInternet, "010X");
    }
}

}  // namespace
