// The buttons of the form-cell detail dialogs on an X display, with the user's own keys and clicks:
// each dialog's box with an exit rule that refuses or corrects, left by Aceptar's Alt key, a click on
// Aceptar, Enter, Escape and a click on Cancelar. Each message the box's rule shows waits for the user
// and is answered by the test's own key; the press it stops goes no further, and no button stays drawn
// down. Where the dialog then ends with OK, what it stored is read back: nothing refused, and every
// figure shown.
#include "caminox11.h"
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/dialogocelda.h>
#include <tests/app/programaprueba.h>

#include <calc/bloquedatos100.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/bloquesdialogos.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>
#include <shell/crentaapp.h>
#include <views/comandos.h>
#include <wizards/casistente.h>
#include <wizards/cdatosfam.h>
#include <wizards/cdatosfam1.h>
#include <wizards/cpaginavivienda.h>
#include <wizards/cvivienda.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using M = Mecanografo;

/// Aceptar pressed again after the first way out: the messages `otraVez` come (the dialog stays open
/// while one came), and no button is left drawn down.
void compruebaOtraVez(const Tras& segunda, const std::vector<std::string>& otraVez)
{
    EXPECT_EQ(claves(segunda), otraVez) << "Aceptar pressed again";
    EXPECT_EQ(segunda.abierto, !otraVez.empty());
    EXPECT_FALSE(segunda.abajo);
}

}  // namespace

// The imputed income dialog (167, page 202): days above the row's limit are not refused but corrected
// to the period's days with "WIN077", which moves the focus on (Enter itself moves it to the next
// cell): the button that took it does not end the dialog on that press, whatever way it was pressed.
// Aceptar pressed again (by the same way; after Enter, a click) ends it, and the row is stored with
// the corrected days, also a row whose only figure is its days; Escape and Cancelar store nothing.
TEST(BotonesEnX11Celdas, TheImputedIncomeDialogStoresTheDaysItCorrected)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    constexpr int kTitular = 1167, kValor1 = 1168, kDias1 = 1174, kIngresos1 = 1183;
    struct Caso {
        const char* valor;  ///< the unrevised value typed before the days; none when empty
        const char* ingresos;
        std::vector<Esperado> vias;
    };
    const std::vector<Esperado> aceptar = {Esperado{Via::Mnemonico, {"WIN077"}, true, "366", Foco::Boton},
                                           Esperado{Via::Clic, {"WIN077"}, true, "366", Foco::Boton},
                                           Esperado{Via::Intro, {"WIN077"}, true, "366", Foco::Otro}};
    std::vector<Esperado> todas = aceptar;
    todas.push_back(Esperado{Via::Escape, {}, false});
    todas.push_back(Esperado{Via::Cancelar, {}, false});
    ProgramaPrueba programa;
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Botones 167"));
    const std::vector<unsigned char> vacia = copiaBloque(programa);
    MensajesVistos vistos(programa);
    for (const Caso& c : {Caso{"1000000", "20.000", todas}, Caso{"", "", aceptar}}) {
        SCOPED_TRACE(std::string("value ") + c.valor);
        for (const Esperado& e : c.vias) {
            Tras t, segunda;
            int fin = -1;
            ASSERT_TRUE(EnDialogoCelda(programa, 2, "IDD_IMPURENTAS", [&](CDialogoDeclarado& d) {
                M::escribeSobre(d, kTitular, "D");
                if (*c.valor)
                    M::escribeSobre(d, kValor1, c.valor);
                t = sale(d, kDias1, "400", e.via, IDOK, IDCANCEL, vistos);
                if (d.isVisible())
                    segunda = otraVez(d, e.via == Via::Intro ? Via::Clic : e.via, IDOK, IDCANCEL, vistos);
                fin = d.codigoFin();
                if (d.isVisible())
                    d.EndDialog(IDCANCEL);
            }));
            compruebaTras(t, e);
            nadaMas(vistos);
            std::string dias, ingresos, titular;
            ASSERT_TRUE(EnDialogoCelda(programa, 2, "IDD_IMPURENTAS", [&](CDialogoDeclarado& d) {
                titular = TextoEnDialogo(d, kTitular);
                dias = TextoEnDialogo(d, kDias1);
                ingresos = TextoEnDialogo(d, kIngresos1);
            }));
            const bool nada = copiaBloque(programa) == vacia;
            restauraBloque(programa, vacia);
            SCOPED_TRACE(nombreVia(e.via));
            if (e.abierto) {
                compruebaOtraVez(segunda, {});
                EXPECT_EQ(fin, IDOK);
                EXPECT_NE(titular, "") << "the row is kept";
                EXPECT_EQ(dias, "366");
                EXPECT_EQ(ingresos, c.ingresos);
            } else {
                EXPECT_NE(fin, IDOK);
                EXPECT_TRUE(nada) << "nothing stored";
            }
        }
    }
    programa.servicios.respuestasCaja = {IDNO};
}

namespace {

/// The text of the 8-character date at `desp` of a record.
std::string fechaEn(const unsigned char* p, int desp)
{
    return std::string(reinterpret_cast<const char*>(p + desp), 8);
}

bool fechaBlanca(const unsigned char* p, int desp)
{
    for (int k = 0; k < 8; ++k)
        if (p[desp + k] != 0 && p[desp + k] != ' ')
            return false;
    return true;
}

}  // namespace

// The death-case dialog (239), opened from the family wizard's personal-data page by marking the
// declarant deceased: a date of death of 31-12-2000 is refused by its box ("FECHAM", both declarant
// dates cleared) whatever button the focus goes to, Cancelar included, the box's rule making no
// exception for it; Escape closes storing nothing. Aceptar pressed again after the refusal ends the
// dialog with the refused date not stored, and the wizard, with no date of death, takes the mark off.
TEST(BotonesEnX11Celdas, TheDeathCaseDialogRefusesTheLastDayOfTheYear)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    namespace DP = DatosPersonales;
    constexpr int kMarcaFallecido = 524, kMuerteDeclarante = 1569;
    ProgramaPrueba programa;
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Botones 239"));
    MensajesVistos vistos(programa);
    for (const Esperado& e :
         {Esperado{Via::Mnemonico, {"FECHAM"}, true, "/  /", Foco::Boton},
          Esperado{Via::Clic, {"FECHAM"}, true, "/  /", Foco::Boton},
          Esperado{Via::Intro, {"FECHAM"}, true, "/  /", Foco::Otro},
          Esperado{Via::Cancelar, {"FECHAM"}, true, "/  /", Foco::Boton}, Esperado{Via::Escape, {}, false}}) {
        Tras t, segunda;
        bool visto = false;
        int fin = -1;
        std::string muerte;
        bool blanca = false;
        unsigned char marca = 9;
        programa.CuandoModal<CAsistente>([&](CAsistente& sheet) {
            auto& hoja = dynamic_cast<CDatosFam&>(sheet);
            CDatosFam1* p = hoja.paginaPersonales();
            // It comes up modal over the wizard: worked from the event loop it runs in.
            QTimer::singleShot(0, [&] {
                auto* d = dynamic_cast<CDialogoDeclarado*>(QApplication::activeModalWidget());
                if (!d || d->plantilla().id != 239)
                    return;
                visto = true;
                t = sale(*d, kMuerteDeclarante, "31122000", e.via, IDOK, IDCANCEL, vistos);
                if (d->isVisible())
                    segunda = otraVez(*d, Via::Clic, IDOK, IDCANCEL, vistos);
                fin = d->codigoFin();
                if (d->isVisible())
                    d->EndDialog(IDCANCEL);
            });
            M::clic(p->Control(kMarcaFallecido));
            muerte = fechaEn(hoja.personales(), DP::FechaFallecimientoDeclarante);
            blanca = fechaBlanca(hoja.personales(), DP::FechaFallecimientoDeclarante) &&
                     fechaBlanca(hoja.personales(), DP::FechaNacimientoDeclarante);
            marca = hoja.personales()[DP::MarcaFallecimiento];
            hoja.EndDialog(IDCANCEL);
        });
        programa.Ejecuta(ID_DATOS_FAMILIARES);
        ASSERT_TRUE(visto) << nombreVia(e.via);
        compruebaTras(t, e);
        nadaMas(vistos);
        SCOPED_TRACE(nombreVia(e.via));
        EXPECT_TRUE(blanca) << "the refused date is not stored: " << muerte;
        EXPECT_EQ(marca, 0) << "no date of death, no deceased";
        if (e.abierto) {
            compruebaOtraVez(segunda, {});
            EXPECT_EQ(fin, IDOK);
        } else {
            EXPECT_NE(fin, IDOK);
        }
    }
    programa.servicios.respuestasCaja = {IDNO};
}

namespace {

namespace G2 = DatosApartadoG2;

/// The block of a declaration whose first two long capital-gains rows (page 209) belong to the
/// declarant, acquired on 10-10-1990 and transferred on 15-06-2000: the first not affected to an
/// activity, the second affected.
std::vector<unsigned char> conGanancias()
{
    std::vector<unsigned char> b = BloqueDemostracion();
    for (int k = 0; k < 2; ++k) {
        unsigned char* fila = b.data() + G2::Posicion.en(G2::Grupo5) + k * G2::TamanoFila5;
        std::memset(fila, 0, G2::TamanoFila5);
        fila[G2::Fila5::Codigo] = 2;
        fila[G2::Fila5::Clase] = static_cast<unsigned char>(k);
        const std::int32_t tipo = 1;
        std::memcpy(fila + G2::Fila5::TipoBien, &tipo, sizeof tipo);
        std::memcpy(fila + G2::Fila5::FechaAdquisicion, "10101990", 8);
        std::memcpy(fila + G2::Fila5::FechaTransmision, "15062000", 8);
    }
    return b;
}

}  // namespace

// The acquisition-value dialogs of the long capital-gains rows (306 not affected, 319 affected; page
// 209): an amortisation year of 1995 is refused by its box ("CVANO1", cleared), and an expense date
// after the transfer date too ("100V150", cleared with its amount), whatever button the focus goes
// to, Cancelar included, the boxes' rule making no exception for it; Escape closes storing nothing.
// Aceptar pressed again ends the dialog with nothing refused stored.
TEST(BotonesEnX11Celdas, TheAcquisitionValueDialogsRefuseAYearAndADateWhicheverButtonIsPressed)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    namespace F5 = G2::Fila5;
    struct Caja {
        int id;
        const char* tecleado;
        const char* clave;
        const char* queda;
        std::size_t campo;  ///< the row's field that must not keep the value
    };
    struct Dialogo {
        const char* nombre;
        int fila;
    };
    ProgramaPrueba programa;
    GuardaDeclaraciones(programa.carpetaDatos(), {{"Ganancias", 2, conGanancias()}});
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Ganancias")));
    MensajesVistos vistos(programa);
    for (const Dialogo& g : {Dialogo{"IDD_VALADQUINA2", 0}, Dialogo{"IDD_VALADQUIA2", 1}}) {
        SCOPED_TRACE(g.nombre);
        const std::size_t fila = G2::Posicion.en(G2::Grupo5) + static_cast<std::size_t>(g.fila) * G2::TamanoFila5;
        for (const Caja& c : {Caja{2001, "1995", "CVANO1", "", F5::amortizacionPorAnio(0)},
                              Caja{1866, "01072000", "100V150", "/  /", F5::FechaSegunda}}) {
            SCOPED_TRACE(c.id);
            for (const Esperado& e :
                 {Esperado{Via::Mnemonico, {c.clave}, true, c.queda, Foco::Boton},
                  Esperado{Via::Clic, {c.clave}, true, c.queda, Foco::Boton},
                  Esperado{Via::Cancelar, {c.clave}, true, c.queda, Foco::Boton}, Esperado{Via::Escape, {}, false}}) {
                // The page on the cell first: moving there works out the page.
                ASSERT_NE(CeldaDialogo(programa, 9, g.nombre), nullptr);
                const std::vector<unsigned char> antes = copiaBloque(programa);
                Tras t, segunda;
                int fin = -1;
                ASSERT_TRUE(EnDialogoCelda(programa, 9, g.nombre, [&](CDialogoDeclarado& d) {
                    t = sale(d, c.id, c.tecleado, e.via, IDOK, IDCANCEL, vistos);
                    if (d.isVisible())
                        segunda = otraVez(d, Via::Clic, IDOK, IDCANCEL, vistos);
                    fin = d.codigoFin();
                    if (d.isVisible())
                        d.EndDialog(IDCANCEL);
                }));
                compruebaTras(t, e);
                nadaMas(vistos);
                const std::vector<unsigned char> despues = copiaBloque(programa);
                restauraBloque(programa, antes);
                SCOPED_TRACE(nombreVia(e.via));
                const unsigned char primero = despues[fila + c.campo];
                EXPECT_TRUE(primero == 0 || primero == ' ') << "nothing refused stored";
                if (e.abierto) {
                    compruebaOtraVez(segunda, {});
                    EXPECT_EQ(fin, IDOK);
                } else {
                    EXPECT_NE(fin, IDOK);
                    EXPECT_TRUE(despues == antes) << "nothing stored";
                }
            }
        }
    }
    programa.servicios.respuestasCaja = {IDNO};
}

// The dividends dialog (1752, page 202) checks its rows on Aceptar: a gross amount above the amount to
// include is refused ("100R145") whether Aceptar comes by its Alt key or a click, and pressed again it
// is refused again; Escape and Cancelar close storing nothing.
TEST(BotonesEnX11Celdas, TheDividendsDialogRefusesItsRowEachTimeAceptarIsPressed)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    constexpr int kTitular = 1303, kIntegro = 1525, kImporte = 1543;
    ProgramaPrueba programa;
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Botones 1752"));
    ASSERT_NE(CeldaDialogo(programa, 2, "IDD_DIVID6"), nullptr);
    const std::vector<unsigned char> vacia = copiaBloque(programa);
    MensajesVistos vistos(programa);
    for (const Esperado& e : {Esperado{Via::Mnemonico, {"100R145"}, true, "50.000", Foco::Otro},
                              Esperado{Via::Clic, {"100R145"}, true, "50.000", Foco::Otro},
                              Esperado{Via::Escape, {}, false}, Esperado{Via::Cancelar, {}, false}}) {
        Tras t, segunda;
        int fin = -1;
        ASSERT_TRUE(EnDialogoCelda(programa, 2, "IDD_DIVID6", [&](CDialogoDeclarado& d) {
            M::escribeYSigue(d, kTitular, "D");
            M::escribeYSigue(d, kIntegro, "100000");
            t = sale(d, kImporte, "50000", e.via, IDOK, IDCANCEL, vistos);
            if (d.isVisible())
                segunda = otraVez(d, e.via, IDOK, IDCANCEL, vistos);
            fin = d.codigoFin();
            if (d.isVisible())
                d.EndDialog(IDCANCEL);
        }));
        compruebaTras(t, e);
        nadaMas(vistos);
        SCOPED_TRACE(nombreVia(e.via));
        EXPECT_NE(fin, IDOK);
        EXPECT_TRUE(copiaBloque(programa) == vacia) << "nothing stored";
        restauraBloque(programa, vacia);
        if (e.abierto)
            compruebaOtraVez(segunda, {"100R145"});
    }
    programa.servicios.respuestasCaja = {IDNO};
}

// The disabled person's pension plan (1780, page 210): an identity number its box refuses ("NIFE001",
// emptied, the focus back in the box) stops Aceptar by its Alt key, a click or Enter; its rule makes an
// exception for Cancel, which closes like Escape, storing nothing.
TEST(BotonesEnX11Celdas, ThePensionPlanDialogRefusesAnIdentityNumberBeforeAceptar)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    constexpr int kNif = 346;
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Planes");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Planes")));
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(usuario.escribe(210, "TITLIM1", "D"));
    ASSERT_NE(CeldaDialogo(programa, 10, "IDD_PLPENMIN"), nullptr);
    const std::vector<unsigned char> antes = copiaBloque(programa);
    MensajesVistos vistos(programa);
    for (const Esperado& e : {Esperado{Via::Mnemonico, {"NIFE001"}, true}, Esperado{Via::Clic, {"NIFE001"}, true},
                              Esperado{Via::Intro, {"NIFE001"}, true}, Esperado{Via::Escape, {}, false},
                              Esperado{Via::Cancelar, {}, false}}) {
        Tras t;
        int fin = -1;
        ASSERT_TRUE(EnDialogoCelda(programa, 10, "IDD_PLPENMIN", [&](CDialogoDeclarado& d) {
            t = sale(d, kNif, "12345678A", e.via, IDOK, IDCANCEL, vistos);
            fin = d.codigoFin();
            if (d.isVisible())
                d.EndDialog(IDCANCEL);
        }));
        compruebaTras(t, e);
        nadaMas(vistos);
        EXPECT_NE(fin, IDOK) << nombreVia(e.via);
        EXPECT_TRUE(copiaBloque(programa) == antes) << nombreVia(e.via) << ": nothing stored";
    }
    programa.servicios.respuestasCaja = {IDNO};
}

// The late-interest calculator (198), opened from the late-interest rows of page 212: a refund line's
// start date before the earliest date of its tax year is refused by its box ("FECHAM", blanked, the
// focus back in the box) whatever button the focus goes to, Cancelar included, the box's rule making no
// exception for it; Escape closes.
TEST(BotonesEnX11Celdas, TheInterestCalculatorRefusesARefundDateBeforeItsTaxYear)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    constexpr int kTitular = 1303, kBotonCalculo = 1495;
    constexpr int kFecha = 1071, kEjercicio = 1704, kImporte = 1556, kClase = 1721, kInicio = 1778;
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Intereses");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Intereses")));
    MensajesVistos vistos(programa);
    for (const Esperado& e :
         {Esperado{Via::Mnemonico, {"FECHAM"}, true, "/  /"}, Esperado{Via::Clic, {"FECHAM"}, true, "/  /"},
          Esperado{Via::Intro, {"FECHAM"}, true, "/  /"}, Esperado{Via::Cancelar, {"FECHAM"}, true, "/  /"},
          Esperado{Via::Escape, {}, false}}) {
        Tras t;
        bool calculadora = false;
        int fin = -1;
        ASSERT_TRUE(EnDialogoCelda(programa, 12, "IDD_IDEMORAP*1", [&](CDialogoDeclarado& d) {
            M::escribeSobre(d, kTitular, "D");
            // It comes up modal over this one: worked from the event loop it runs in.
            QTimer::singleShot(0, [&] {
                auto* calculo = dynamic_cast<CDialogoDeclarado*>(QApplication::activeModalWidget());
                if (!calculo || calculo == &d)
                    return;
                calculadora = true;
                M::escribeYSigue(*calculo, kFecha, "30062001");
                M::escribeYSigue(*calculo, kEjercicio, "1996");
                M::escribeYSigue(*calculo, kImporte, "100000");
                M::escribeYSigue(*calculo, kClase, "D");
                t = sale(*calculo, kInicio, "01011990", e.via, IDOK, IDCANCEL, vistos);
                fin = calculo->codigoFin();
                if (calculo->isVisible())
                    calculo->EndDialog(IDCANCEL);
            });
            M::clic(d.GetDlgItem(kBotonCalculo));
        }));
        ASSERT_TRUE(calculadora) << nombreVia(e.via);
        compruebaTras(t, e);
        nadaMas(vistos);
        EXPECT_NE(fin, IDOK) << nombreVia(e.via);
    }
    programa.servicios.respuestasCaja = {IDNO};
}

namespace {

namespace FC = FilaCuentaVivienda;

/// The 20-character account code and the opening date of housing row `fila`, as the housing page
/// holds them.
std::string codigoCuenta(const unsigned char* fila)
{
    return std::string(reinterpret_cast<const char*>(fila + FC::CodigoCuenta), FC::AnchoCodigoCuenta);
}

double importeEn(const unsigned char* fila)
{
    double v = 0;
    std::memcpy(&v, fila + FC::Importe, sizeof v);
    return v;
}

}  // namespace

// The housing-accounts dialog (231), opened with the "..." button of the housing wizard's account cell
// (page 211, cell DEDVIV): an opening date before 02-01-1995 ("FECHAM", blanked) and a wrong pair of
// control digits ("CUEN007", only that part blanked) are refused by their box whether Aceptar comes by
// its Alt key, a click or Enter, the focus back in the box; the rule makes an exception for Cancel,
// which closes like Escape, storing nothing. Aceptar pressed again ends the dialog storing the row
// without the refused date; with its control digits blanked the row is refused again ("CUEN007").
TEST(BotonesEnX11Celdas, TheHousingAccountsDialogRefusesAnOpeningDateAndAnAccountCode)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    constexpr int kCeldaCuentas = 1265, kTitularVivienda = 1303;
    constexpr int kImporte = 1556, kFecha = 1792, kEntidad = 1813, kOficina = 1817, kControl = 1822, kNumero = 1847;
    struct Caja {
        int id;
        const char* tecleado;
        const char* clave;
        const char* queda;
        std::vector<std::pair<int, std::string>> antes;  ///< the other boxes of the row, typed first
        std::vector<std::string> otraVez;                ///< Aceptar pressed again: its messages
        const char* codigo;                              ///< what the second Aceptar stores
    };
    const std::vector<Caja> cajas = {
        Caja{kFecha,
             "01011995",
             "FECHAM",
             "/  /",
             {{kImporte, "500000"}, {kEntidad, "2100"}, {kOficina, "0418"}, {kControl, "45"}, {kNumero, "0200051332"}},
             {},
             "21000418450200051332"},
        Caja{kControl,
             "99",
             "CUEN007",
             "",
             {{kImporte, "500000"},
              {kFecha, "15061998"},
              {kEntidad, "2100"},
              {kOficina, "0418"},
              {kNumero, "0200051332"}},
             {"CUEN007"},
             nullptr}};
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    M::casados(programa);
    ASSERT_TRUE(programa.Arranca(M::alta("Botones 231", 767)));
    MensajesVistos vistos(programa);
    for (const Caja& c : cajas) {
        SCOPED_TRACE(c.id);
        for (const Esperado& e :
             {Esperado{Via::Mnemonico, {c.clave}, true, c.queda}, Esperado{Via::Clic, {c.clave}, true, c.queda},
              Esperado{Via::Intro, {c.clave}, true, c.queda}, Esperado{Via::Escape, {}, false},
              Esperado{Via::Cancelar, {}, false}}) {
            Tras t, segunda;
            bool visto = false;
            int fin = -1;
            std::vector<unsigned char> antes, despues;
            usuario.abreDialogo(211, "DEDVIV", [&](QWidget& ventana) {
                auto& hoja = dynamic_cast<CVivienda&>(ventana);
                auto* p = dynamic_cast<CPaginaVivienda*>(hoja.GetPage(0));
                ASSERT_NE(p, nullptr);
                M::escribeEn(p->Celda(kTitularVivienda), "o");
                antes.assign(p->trabajo(), p->trabajo() + FC::Tamano);
                QAbstractButton* puntos = M::botonPuntos(*p, p->Celda(kCeldaCuentas));
                ASSERT_NE(puntos, nullptr);
                // It comes up modal over the wizard: worked from the event loop it runs in.
                QTimer::singleShot(0, [&] {
                    auto* d = dynamic_cast<CDialogoDeclarado*>(QApplication::activeModalWidget());
                    if (!d || d->plantilla().id != 231)
                        return;
                    visto = true;
                    for (const auto& [id, texto] : c.antes)
                        M::escribeEn(d->GetDlgItem(id), texto);
                    t = sale(*d, c.id, c.tecleado, e.via, IDOK, IDCANCEL, vistos);
                    if (d->isVisible())
                        segunda = otraVez(*d, Via::Clic, IDOK, IDCANCEL, vistos);
                    fin = d->codigoFin();
                    if (d->isVisible())
                        d->EndDialog(IDCANCEL);
                });
                M::clic(puntos);
                despues.assign(p->trabajo(), p->trabajo() + FC::Tamano);
                hoja.EndDialog(IDCANCEL);
            });
            ASSERT_TRUE(visto) << nombreVia(e.via);
            compruebaTras(t, e);
            nadaMas(vistos);
            SCOPED_TRACE(nombreVia(e.via));
            ASSERT_EQ(despues.size(), static_cast<std::size_t>(FC::Tamano));
            if (e.abierto)
                compruebaOtraVez(segunda, c.otraVez);
            if (e.abierto && c.codigo) {
                EXPECT_EQ(fin, IDOK);
                EXPECT_TRUE(fechaBlanca(despues.data(), FC::FechaApertura))
                    << "the refused date is not stored: " << fechaEn(despues.data(), FC::FechaApertura);
                EXPECT_EQ(codigoCuenta(despues.data()), c.codigo);
                EXPECT_EQ(importeEn(despues.data()), 500000.0);
            } else {
                EXPECT_NE(fin, IDOK);
                EXPECT_TRUE(despues == antes) << "nothing stored";
            }
        }
    }
    programa.servicios.respuestasCaja = {IDNO};
}

// The collective-investment imputation dialog (1849), opened from the value cells of a row of page
// 207's section F4 once the row has its holder: an imputation typed below the liquidation value less
// the acquisition value is refused by Aceptar ("WIN083", the dialog open, the focus back in the box),
// by its Alt key or a click, and pressed again it is refused again; Enter moves on to Aceptar, which
// Enter then presses and is refused. Escape and Cancelar close storing nothing.
TEST(BotonesEnX11Celdas, TheFundImputationDialogRefusesAnImputationBelowTheGain)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    constexpr int kLiquidativo = 1556, kAdquisicion = 1568, kImputacion = 1577;
    ProgramaPrueba programa;
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Botones 1849"));
    Mecanografo usuario(programa);
    // A row's value cells open their dialog once the row has its holder.
    ASSERT_NO_FATAL_FAILURE(usuario.escribe(207, "F4TIT1", "D"));
    ASSERT_NE(CeldaDialogo(programa, 7, "IDD_RENDETIIV"), nullptr);
    const std::vector<unsigned char> antes = copiaBloque(programa);
    MensajesVistos vistos(programa);
    struct Caso {
        Esperado primera;
        Via otra;  ///< how Aceptar is pressed again
    };
    for (const Caso& c : {Caso{Esperado{Via::Mnemonico, {"WIN083"}, true, "100000"}, Via::Mnemonico},
                          Caso{Esperado{Via::Clic, {"WIN083"}, true, "100000"}, Via::Clic},
                          Caso{Esperado{Via::Intro, {}, true, "100.000", Foco::Boton}, Via::Intro},
                          Caso{Esperado{Via::Escape, {}, false}, Via::Escape},
                          Caso{Esperado{Via::Cancelar, {}, false}, Via::Cancelar}}) {
        const Esperado& e = c.primera;
        Tras t, segunda;
        int fin = -1;
        std::string calculada;
        ASSERT_TRUE(EnDialogoCelda(programa, 7, "IDD_RENDETIIV", [&](CDialogoDeclarado& d) {
            M::escribeYSigue(d, kLiquidativo, "1000000");
            M::escribeYSigue(d, kAdquisicion, "500000");
            calculada = TextoEnDialogo(d, kImputacion);
            t = sale(d, kImputacion, "100000", e.via, IDOK, IDCANCEL, vistos);
            if (d.isVisible())
                segunda = otraVez(d, c.otra, IDOK, IDCANCEL, vistos);
            fin = d.codigoFin();
            if (d.isVisible())
                d.EndDialog(IDCANCEL);
        }));
        compruebaTras(t, e);
        nadaMas(vistos);
        SCOPED_TRACE(nombreVia(e.via));
        EXPECT_EQ(calculada, "500000") << "the imputation worked out on leaving the values";
        EXPECT_NE(fin, IDOK);
        EXPECT_TRUE(copiaBloque(programa) == antes) << "nothing stored";
        restauraBloque(programa, antes);
        if (e.abierto)
            compruebaOtraVez(segunda, {"WIN083"});
    }
    programa.servicios.respuestasCaja = {IDNO};
}
