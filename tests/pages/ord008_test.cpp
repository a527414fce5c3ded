// Pages 208 and 209: the checks that follow a changed date of a transfer row (one table over both
// pages), and page 208's section G1 and short-term transfer rows: sheets, the reinvestment rule of
// a common row, the activity mark and the dialogs of the value cells.
#include "entornopaginas.h"

#include <pages/renta/ord008.h>
#include <pages/renta/ord008controllist.h>
#include <pages/renta/ord009.h>
#include <pages/renta/ord009controllist.h>

#include <calc/bloquedatos100.h>
#include <core/cmensajedlg.h>
#include <platform/ui/cbitmapbutton.h>
#include <views/controldescriptor.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>

namespace {

namespace G1 = DatosApartadoG1;
namespace G2 = DatosApartadoG2;
namespace FilaG2 = DatosApartadoG2::Fila1;
namespace F5 = DatosApartadoG2::Fila5;

const std::string kCeros(8, '\0');

std::size_t fila208(int r) { return G2::Posicion.en(G2::Grupo1 + FilaG2::Tamano * static_cast<std::size_t>(r)); }
std::size_t fila209(int r) { return G2::Posicion.en(G2::Grupo5 + F5::Tamano * static_cast<std::size_t>(r)); }

struct Transmisiones : ::testing::Test {
    EntornoPaginas e;

    void SetUp() override { e.CargaDeclaracion(); }
    void limpia() { std::memset(e.bloque() + G2::Posicion.offset, 0, G2::Posicion.tamano); }
    // Page 208 with row 0 alone: holder `titular`, common (class 1) and with a reinvestment; its
    // offset in the block.
    std::size_t filaComunConReinversion(unsigned char titular)
    {
        limpia();
        const std::size_t f = fila208(0);
        unsigned char* b = e.bloque();
        b[f] = titular;
        b[f + FilaG2::Clase] = 1;
        PonDoble(b, f + FilaG2::Reinvertido, 500);
        return f;
    }
    // Types `fecha` into `campo` of the open page, as the date edit stores it, and leaves the cell.
    int teclea(CKodalView& v, int campo, const std::string& fecha)
    {
        ControlDescriptor* d = v.DameControl(campo - 1);
        std::memcpy(d->valor, fecha.data(), 8);
        return v.OnCellChanged(campo);
    }
};

// One row per situation: the stored dates and values of row 0, the date typed, the answer to an
// error message, and what follows.
struct CasoFecha {
    const char* nombre;
    int pagina;
    bool adquisicion;  // the date typed
    std::string a, d;  // stored before the change (the typed one replaces its own)
    double valores;
    std::string retenida;  // the held date of the dialogs ("" none)
    int respuesta;
    const char* clave;  // "" none
    int icono;
    std::string fechaFinal;  // the typed date as stored afterwards
    bool importes;           // the values are still there
    bool foco;               // the editor is sent back to the date typed
    // The typed date as stored before (null: the same). The calculation copies a long-term row's
    // dates into the dialogs' held dates, so a date typed over another one is held.
    const char* previa = nullptr;
};

class FechasTransmision : public Transmisiones, public ::testing::WithParamInterface<CasoFecha> {};

TEST_P(FechasTransmision, LaComprobacionDeLaFecha)
{
    const CasoFecha& c = GetParam();
    limpia();
    const bool p208 = c.pagina == 208;
    const std::size_t f = p208 ? fila208(0) : fila209(0);
    const std::size_t fa = p208 ? FilaG2::FechaAdquisicion : F5::FechaAdquisicion;
    const std::size_t fd = p208 ? FilaG2::FechaTransmision : F5::FechaTransmision;
    const std::size_t tv = p208 ? FilaG2::TransmisionNeta : F5::TransmisionNeta;
    // The calculation makes the transfer value from the dialog's amount: both are given.
    const std::size_t detalle = p208 ? FilaG2::ValorTransmision : F5::ValorTransmision;
    unsigned char* b = e.bloque();
    b[f] = 2;
    PonTexto(b, f + fa, c.a.empty() ? kCeros : c.a);
    PonTexto(b, f + fd, c.d.empty() ? kCeros : c.d);
    if (c.previa)
        PonTexto(b, f + (c.adquisicion ? fa : fd), *c.previa ? std::string(c.previa) : kCeros);
    PonDoble(b, f + tv, c.valores);
    PonDoble(b, f + detalle, c.valores);
    if (!c.retenida.empty()) {
        const std::size_t r = c.adquisicion && !p208 ? F5::FechaAdquisicionRetenida
                              : p208                 ? FilaG2::FechaTransmisionRetenida
                                                     : F5::FechaTransmisionRetenida;
        PonTexto(b, f + r, c.retenida);
    }
    std::unique_ptr<CKodalView> v;
    if (p208)
        v = e.Abre<ORD008>();
    else
        v = e.Abre<ORD009>();
    const int primero = p208 ? 54 : 40;
    const int campo = primero + (c.adquisicion ? 3 : 4);
    if (c.respuesta)
        e.mensajes.responde(c.respuesta);
    const std::string tecleada = c.adquisicion ? c.a : c.d;
    EXPECT_EQ(teclea(*v, campo, tecleada.empty() ? kCeros : tecleada), 1) << "a date check never refuses the cell";

    const auto& m = e.mensajes.mostrados();
    if (*c.clave) {
        ASSERT_FALSE(m.empty());
        EXPECT_EQ(m.front().clave, c.clave);
        EXPECT_EQ(m.front().icono, c.icono);
    } else {
        EXPECT_TRUE(m.empty()) << (m.empty() ? "" : m.front().clave);
    }
    EXPECT_EQ(Texto(b, f + (c.adquisicion ? fa : fd), 8), c.fechaFinal.empty() ? kCeros : c.fechaFinal);
    EXPECT_EQ(Doble(b, f + detalle) != 0, c.importes);
    EXPECT_EQ(v->campoDestino() == campo - 1, c.foco);
}

const CasoFecha kFechas[] = {
    {"CortoSinValoresUnAnioYUnDia", 208, true, "01012000", "02012001", 0, "", 0, "100R173", ICONO_AVISO, "", false,
     true},
    // A date that is no date, told as such and then as out of the section, is refused as the others.
    {"CortoFechaImposibleSinValores", 208, true, "31022000", "20092000", 0, "", 0, "FECHAM", ICONO_AVISO, "", false,
     true},
    {"CortoUnAnioExactoSeAdmite", 208, true, "15031999", "15032000", 0, "", 0, "", 0, "15031999", false, false},
    {"CortoUnDiaMasSinValores", 208, true, "15031999", "16032000", 0, "", 0, "100R173", ICONO_AVISO, "", false, true},
    {"CortoUnDiaMasCorregir", 208, true, "15031999", "16032000", 1000, "", BOTON_CORREGIR, "100V155", ICONO_ERROR,
     "15031999", true, true},
    {"CortoUnDiaMasContinuar", 208, true, "15031999", "16032000", 1000, "", BOTON_CONTINUAR, "100V155", ICONO_ERROR,
     "15031999", false, true},
    {"CortoAdquisicion1998SinTransmision", 208, true, "10101998", "", 0, "", 0, "100V150", ICONO_INFORMACION, "", false,
     true},
    {"CortoAdquisicion1999SinTransmision", 208, true, "10101999", "", 0, "", 0, "", 0, "10101999", false, false},
    {"CortoTransmisionFueraDePlazoConFechaRetenida", 208, false, "15031999", "16032000", 1000, "16032000",
     BOTON_CORREGIR, "100V155", ICONO_ERROR, "16032000", true, false},
    {"CortoTransmisionDe2001", 208, false, "15031999", "10012001", 0, "", 0, "100R166", ICONO_AVISO, "", false, false},
    {"LargoUnAnioExactoSeRechaza", 209, true, "15031999", "15032000", 0, "", 0, "100R176", ICONO_AVISO, "", false,
     false, ""},
    {"LargoUnAnioExactoSobreOtraFechaCorregir", 209, true, "15031999", "15032000", 0, "", BOTON_CORREGIR, "100R176",
     ICONO_ERROR, "15031999", false, false},
    {"LargoUnDiaMasSeAdmite", 209, true, "15031999", "16032000", 0, "", 0, "", 0, "15031999", false, false},
    {"LargoAdquisicion2000SinTransmision", 209, true, "10102000", "", 0, "", 0, "100V150", ICONO_INFORMACION, "", false,
     false},
    {"LargoAdquisicion1999SinTransmision", 209, true, "10101999", "", 0, "", 0, "", 0, "10101999", false, false},
    {"LargoTransmisionAnteriorConFechaRetenida", 209, false, "15032000", "14032000", 1000, "14032000", BOTON_CONTINUAR,
     "100V154", ICONO_ERROR, "14032000", false, false},
    {"LargoTransmisionUnAnioExacto", 209, false, "15031999", "15032000", 0, "", 0, "100R176", ICONO_AVISO, "", false,
     false, ""},
    {"LargoTransmisionUnAnioExactoSobreOtraFecha", 209, false, "15031999", "15032000", 0, "", BOTON_CONTINUAR,
     "100V176", ICONO_ERROR, "15032000", false, false},
};

INSTANTIATE_TEST_SUITE_P(Paginas208y209, FechasTransmision, ::testing::ValuesIn(kFechas),
                         [](const auto& i) { return std::string(i.param.nombre); });

// A transfer date that page 208 refuses with a notice, or leaves out while the acquisition date is
// there, takes the row's amounts with it, without a question: nothing stays counted for a transfer
// without its date.
TEST_F(Transmisiones, LaFechaDeTransmisionRechazadaSeLlevaLosImportesDeLaFila)
{
    struct Caso {
        const char* nombre;
        const char* adquisicion;
        const char* tecleada;  // the transfer date typed ("" cleared)
        const char* clave;     // the notice, "" none
    };
    const Caso casos[] = {
        {"De2001", "15031999", "10012001", "100R166"},
        {"AnteriorALaAdquisicion", "15012000", "10012000", "100R168"},
        {"MasDeUnAnio", "15031999", "16032000", "100R173"},
        {"Borrada", "15031999", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        limpia();
        const std::size_t f = fila208(0);
        unsigned char* b = e.bloque();
        b[f] = 2;
        PonTexto(b, f + FilaG2::FechaAdquisicion, c.adquisicion);
        PonTexto(b, f + FilaG2::FechaTransmision, "10022000");
        PonDoble(b, f + FilaG2::TransmisionNeta, 920000);
        PonDoble(b, f + FilaG2::ValorTransmision, 920000);  // the dialog's detail
        auto v = e.Abre<ORD008>();
        e.documento.Calcula(1);
        v->RepintaValores();
        ControlDescriptor* suma = v->Campo(106);  // "Suma de la parte general"
        ASSERT_STREQ(suma->Identifica, "T807");
        suma->ReadValue();
        ASSERT_EQ(suma->texto, "920.000");
        e.mensajes.limpia();

        EXPECT_EQ(teclea(*v, 58, *c.tecleada ? std::string(c.tecleada) : kCeros), 1);

        EXPECT_EQ(e.mensajes.claves(), *c.clave ? std::vector<std::string>{c.clave} : std::vector<std::string>{})
            << "no question before the amounts go";
        EXPECT_EQ(Texto(b, f + FilaG2::FechaTransmision, 8), kCeros);
        EXPECT_EQ(Doble(b, f + FilaG2::TransmisionNeta), 0);
        EXPECT_EQ(Doble(b, f + FilaG2::ValorTransmision), 0);
        suma->ReadValue();
        EXPECT_EQ(suma->texto, "") << "the row no longer counts";
    }
}

TEST_F(Transmisiones, NueveFilasDeG1DanUnaHojaYLaHojaComplementariaMuestraLasFilas9a16)
{
    unsigned char* b = e.bloque();
    for (int r = 0; r < 9; ++r) {
        const std::size_t f = G1::Posicion.en(G1::fila(r));
        b[f] = 2;
        PonTexto(b, f + G1::Texto, "A1234567" + std::to_string(r));
        PonDoble(b, f + G1::General, 100.0 * (r + 1));
    }
    auto v = e.Abre<ORD008>();
    ORD008ControlList* l = v->ListaPagina();
    l->SetPrintMarks(1);
    EXPECT_EQ(l->marcaG1(), '1');
    EXPECT_EQ(l->marcaG2(), '0');
    EXPECT_EQ(l->PrepareSheet(1, 0), 1);
    ASSERT_EQ(l->PrepareSheet(2, 0), 1);
    EXPECT_EQ(Texto(static_cast<unsigned char*>(v->Campo(5)->valor), 0, 9), "A12345678") << "row 9 first";
    EXPECT_EQ(*static_cast<unsigned char*>(v->Campo(9)->valor), 0) << "rows past the ninth are empty";
    EXPECT_EQ(v->Campo(44)->valor, nullptr) << "the totals print on the first sheet";
    EXPECT_EQ(l->PrepareSheet(3, 0), 0);

    // On screen, the ">" button of G1 scrolls to the ninth row; the row after the last one is closed.
    auto v2 = e.Abre<ORD008>();
    EXPECT_EQ(v2->ListaPagina()->RowCommand(ORD008ControlList::kSeccionG1, 0, -2), 1);
    EXPECT_EQ(v2->ListaPagina()->RowCommand(ORD008ControlList::kSeccionG1, 1, -2), 0);
}

TEST_F(Transmisiones, LasFilasDeG1SeAbrenUnaTrasOtra)
{
    unsigned char* b = e.bloque();
    b[G1::Posicion.en(G1::fila(0))] = 2;
    auto v = e.Abre<ORD008>();
    auto lectura = [&](int campo) { return v->Campo(campo)->SoloLectur != 0; };
    EXPECT_FALSE(lectura(6)) << "a row with holder takes its amounts";
    EXPECT_FALSE(lectura(9) || lectura(10)) << "the first empty row can be begun";
    EXPECT_TRUE(lectura(11)) << "but not its amounts";
    EXPECT_TRUE(lectura(14) && lectura(15)) << "and the row after it stays closed";
}

TEST_F(Transmisiones, UnaFilaComunConReinversionSeRechazaYVuelveElTitular)
{
    const std::size_t f = filaComunConReinversion(2);
    const unsigned char* b = e.bloque();
    auto v = e.Abre<ORD008>();
    *static_cast<unsigned char*>(v->Campo(54)->valor) = 1;
    v->OnSeleccionCampo(54);
    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"100V151"}) << "said once";
    EXPECT_EQ(b[f], 2) << "the previous holder comes back";
    EXPECT_EQ(*static_cast<unsigned char*>(v->Campo(54)->valor), 2);

    // A child holds no asset used in an activity.
    e.mensajes.limpia();
    *static_cast<unsigned char*>(v->Campo(54)->valor) = 4;
    v->OnSeleccionCampo(54);
    EXPECT_TRUE(e.mensajes.claves().empty());
    EXPECT_EQ(b[f], 4);
    EXPECT_EQ(b[f + FilaG2::Clase], 0);
}

// A row stored common with its reinvestment keeps that holder when it is chosen again: the refusal,
// then the row's own notice, as it still stands refused.
TEST_F(Transmisiones, UnaFilaComunYaGuardadaConReinversionAvisaDeNuevoTrasElRechazo)
{
    const std::size_t f = filaComunConReinversion(1);
    const unsigned char* b = e.bloque();
    auto v = e.Abre<ORD008>();
    v->OnSeleccionCampo(54);
    EXPECT_EQ(e.mensajes.claves(), (std::vector<std::string>{"100V151", "100V151"}));
    EXPECT_EQ(b[f], 1);
}

TEST_F(Transmisiones, LaMarcaDeActividadEligeLosDialogosYPreguntaAntesDeBorrarElDetalle)
{
    limpia();
    unsigned char* b = e.bloque();
    for (int r = 0; r < 4; ++r)
        b[fila208(r)] = 2;
    const std::size_t f = fila208(1);
    b[f + FilaG2::Clase] = 1;
    PonDoble(b, f + FilaG2::AdquisicionNeta, 800);
    PonDoble(b, f + FilaG2::Adquisicion1, 700);
    auto v = e.Abre<ORD008>();
    EXPECT_STREQ(v->Campo(59)->NombreVent, "IDD_VALTRANSENA");
    EXPECT_STREQ(v->Campo(77)->NombreVent, "IDD_VALADQUIA") << "row 1 is used in an activity";
    const auto* enlace = static_cast<const EnlaceFilaSeccion*>(v->Campo(77)->DatosEnlace);
    ASSERT_NE(enlace, nullptr);
    EXPECT_EQ(enlace->indice, 1);
    EXPECT_EQ(enlace->fila, v->Campo(71)->valor) << "the whole row of the working copy";

    // Scrolling moves the link on: visible row 0 is section row 1.
    v->ListaPagina()->RowCommand(ORD008ControlList::kSeccionG2, 0, -1);
    enlace = static_cast<const EnlaceFilaSeccion*>(v->Campo(60)->DatosEnlace);
    EXPECT_EQ(enlace->indice, 1);
    EXPECT_STREQ(v->Campo(60)->NombreVent, "IDD_VALADQUIA");

    // Clearing the mark asks first; Cancelar brings it back, Aceptar clears the detail.
    for (const int respuesta : {BOTON_CANCELAR, BOTON_ACEPTAR}) {
        SCOPED_TRACE(respuesta);
        e.mensajes.limpia();
        e.mensajes.responde(respuesta);
        *static_cast<unsigned char*>(v->Campo(56)->valor) = 0;
        v->OnSeleccionCampo(56);
        EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"100V174"});
        const bool cancela = respuesta == BOTON_CANCELAR;
        EXPECT_EQ(b[f + FilaG2::Clase], cancela ? 1 : 0);
        EXPECT_EQ(Doble(b, f + FilaG2::Adquisicion1), cancela ? 700 : 0);
    }
    EXPECT_TRUE(e.documento.IsModified());
}

}  // namespace

// Section G2's ">" from a value cell: a cell the move leaves open sends the editor to the holder of
// its row; a cell the move shuts is left upwards from where it stands, within its own row.
TEST_F(Transmisiones, LaFilaSiguienteDeG2DejaElEditorEnSuFila)
{
    struct Caso {
        int filas;  // rows filled
        int campo;  // the value cell with the focus
        int desde, hasta;
    };
    const Caso casos[] = {{4, 94, 88, 88}, {3, 94, 89, 93}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.filas);
        limpia();
        unsigned char* b = e.bloque();
        for (int r = 0; r < c.filas; ++r) {
            b[fila208(r)] = 2;
            PonTexto(b, fila208(r) + FilaG2::FechaAdquisicion, "15031999");
            PonTexto(b, fila208(r) + FilaG2::FechaTransmision, "10022000");
            PonDoble(b, fila208(r) + FilaG2::TransmisionNeta, 1000);
        }
        auto v = e.Abre<ORD008>();
        v->show();
        v->ActivaCampo(c.campo - 1);
        ASSERT_EQ(v->campoActual(), c.campo - 1);
        CBitmapButton* siguiente = v->botones().boton(1004);
        ASSERT_NE(siguiente, nullptr);
        ASSERT_TRUE(siguiente->isEnabled());
        siguiente->click();
        QApplication::processEvents();
        EXPECT_GE(v->campoActual() + 1, c.desde);
        EXPECT_LE(v->campoActual() + 1, c.hasta);
    }
}
