// The checks of the cell dialogs on OK, at the edges of their limits: each table row puts its
// values into the first row of the dialog (holder: declarant) and says which keys are shown and
// whether OK goes through.
#include "pruebaceldas.h"

#include <core/cmensajedlg.h>
#include <platform/ui/constantes.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Caso {
    const char* nombre;
    int dialogo;
    int variante;
    std::vector<std::pair<int, double>> importes;  ///< offset in the first row, amount
    std::vector<std::string> claves;
    bool acepta;
    std::vector<int> respuestas = {};  ///< answers to the messages in order (else "Continuar")
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

// Row sizes of the dialogs the tables use.
int tamano(int dialogo)
{
    switch (dialogo) {
        case 1752:
            return 288;
        case 1762:
            return 432;
        case 1754:
            return 192;
        case 1748:
            return 624;
        default:
            return 240;
    }
}

void Ejecuta(const Caso& c, PruebaCeldas& p, Datos d)
{
    d.byte(0, 2);
    for (const auto& [desplazamiento, importe] : c.importes)
        d.doble(desplazamiento, importe);
    for (int r : c.respuestas)
        p.e.mensajes.responde(r);
    p.Abre(c.dialogo, d, c.variante);

    const bool acepta = p.Acepta();

    EXPECT_EQ(p.e.mensajes.claves(), c.claves);
    EXPECT_EQ(acepta, c.acepta);
}

class Comprobacion : public ::testing::TestWithParam<Caso> {};

TEST_P(Comprobacion, ShowsItsKeysAndDecidesOk)
{
    PruebaCeldas p;
    Ejecuta(GetParam(), p, Datos(tamano(GetParam().dialogo)));
}

// I gross 8, C to include 16, R withholding 24, D deduction 40.
const Caso kDividendos[] = {
    {"hasta140010", 1752, -1, {{8, 100000}, {16, 140010}, {24, 18000}, {40, 40010}}, {}, true},
    {"desde140011", 1752, -1, {{8, 100000}, {16, 140011}, {24, 18000}, {40, 40000}}, {"100R146"}, false},
    {"deduccion40010", 1752, -1, {{8, 100000}, {16, 140000}, {24, 18000}, {40, 40010}}, {}, true},
    {"deduccion40011", 1752, -1, {{8, 100000}, {16, 140000}, {24, 18000}, {40, 40011}}, {"100V144"}, false},
    {"retencion18010", 1752, -1, {{8, 100000}, {16, 140000}, {24, 18010}, {40, 40000}}, {}, true},
    {"retencion18011", 1752, -1, {{8, 100000}, {16, 140000}, {24, 18011}, {40, 40000}}, {"100V130"}, true},
    {"sinDeduccionCorregir", 1752, -1, {{8, 100000}, {16, 140000}, {24, 18000}}, {"100V128"}, false, {BOTON_CORREGIR}},
    {"sinIntegro", 1752, -1, {{16, 5000}, {24, 1}}, {"100R144"}, false},
    // Check 2 refuses: the warning of check 6 that the row would also get never shows.
    {"primeraFilaPara", 1752, -1, {{8, 2000}, {16, 1000}}, {"100R145"}, false},
};
INSTANTIATE_TEST_SUITE_P(Dividendos, Comprobacion, ::testing::ValuesIn(kDividendos),
                         [](const auto& i) { return std::string(i.param.nombre); });

// I income 8, P sublease 16, interest 24, depreciation 32, compensation 40, other 48, reduction 56,
// withholding 64.
const Caso kInmobiliario[] = {
    {"retencion180010", 1762, -1, {{8, 1000000}, {64, 180010}}, {}, true},
    {"retencion180011", 1762, -1, {{8, 1000000}, {64, 180011}}, {"100V130"}, true},
    {"reduccion300010", 1762, -1, {{8, 1000000}, {56, 300010}}, {}, true},
    {"reduccion300011", 1762, -1, {{8, 1000000}, {56, 300011}}, {"100R143"}, false},
    {"interesesAntesQueTodo", 1762, -1, {{8, 1000000}, {24, 1000001}, {64, 999999}}, {"100R142"}, false},
    {"reduccionNegativaConNetoPositivo", 1762, -1, {{8, 1000}, {48, 999}, {56, -1}}, {"100R155"}, false},
    {"reduccionNegativaConNetoCero", 1762, -1, {{8, 1000}, {48, 1000}, {56, -1}}, {}, true},
    {"compensacionSinAmortizacion", 1762, -1, {{8, 1000000}, {40, 50000}}, {}, true},
    {"compensacionSobreAmortizacion",
     1762,
     -1,
     {{8, 1000000}, {32, 40000}, {40, 50000}},
     {"100V200"},
     false,
     {BOTON_CORREGIR}},
};
INSTANTIATE_TEST_SUITE_P(Inmobiliario, Comprobacion, ::testing::ValuesIn(kInmobiliario),
                         [](const auto& i) { return std::string(i.param.nombre); });

// 1754: I 8, W 16, R 24. 1755: I 8, W 16, G 24, R 32. 232: I 8, W 16, R 24, T 32.
const Caso kMobiliario[] = {
    {"seguros1retencion18010", 1754, 1, {{8, 100000}, {16, 18010}}, {}, true},
    {"seguros1retencion18011", 1754, 1, {{8, 100000}, {16, 18011}}, {"100V130"}, true},
    {"seguros1corregir", 1754, 1, {{8, 100000}, {16, 18011}}, {"100V130"}, false, {BOTON_CORREGIR}},
    {"seguros2negativo", 1754, 2, {{8, -50000}, {16, 1}}, {"100V130", "100R156"}, false},
    {"seguros4sinPruebas", 1754, 4, {{8, 100}, {16, 99999}, {24, 99999}}, {}, true},
    {"cesion1sinSumando", 1755, 1, {{8, 100000}, {16, 30001}}, {"100V130"}, true},
    {"cesion1aviso156", 1755, 1, {{8, -100}, {16, 5}}, {"100R156"}, true},
    {"cesion3hasta18010", 1755, 3, {{8, 100000}, {16, 18010}}, {}, true},
    {"cesion3desde18011", 1755, 3, {{8, 100000}, {16, 18011}}, {"100V130"}, true},
    {"cesion2gastosSinIngresos", 1755, 2, {{24, 1}}, {"100R208"}, false},
    {"cesion2error156", 1755, 2, {{8, -100}, {16, 5}}, {"100R156"}, false},
    {"reducciones75010", 232, -1, {{8, 100000}, {16, 18000}, {24, 75010}}, {}, true},
    {"reducciones75011", 232, -1, {{8, 100000}, {16, 18000}, {24, 75011}}, {"100R205"}, false},
    {"transitoriaSobreIngresos", 232, -1, {{8, 100000}, {16, 18000}, {32, 100001}}, {"100R207"}, false},
    {"transitoriaConNegativo", 232, -1, {{8, -100}, {32, 1}}, {"100R206"}, false},
};
INSTANTIATE_TEST_SUITE_P(Mobiliario, Comprobacion, ::testing::ValuesIn(kMobiliario),
                         [](const auto& i) { return std::string(i.param.nombre); });

// In one person's view of a return with a spouse the dialog stores nothing, but OK runs its checks
// all the same: a warning accepted when the row was stored is asked again, an error or "Corregir"
// keeps the dialog open, and only a passed check ends it, storing nothing.
TEST(ComprobacionSoloLectura, OkRunsTheChecksThenEndsStoringNothing)
{
    const struct {
        const char* caso;
        std::vector<std::pair<int, double>> importes;  ///< offset in the first row, amount
        std::vector<int> respuestas;
        std::vector<std::string> claves;
        int fin;  ///< -1: still open
    } casos[] = {
        {"nothing to say", {{8, 100000}, {16, 140000}, {24, 18000}, {40, 40000}}, {}, {}, IDCANCEL},
        {"a warning passed over", {{8, 100000}, {16, 140000}, {24, 18011}, {40, 40000}}, {}, {"100V130"}, IDCANCEL},
        {"a warning to correct",
         {{8, 100000}, {16, 140000}, {24, 18011}, {40, 40000}},
         {BOTON_CORREGIR},
         {"100V130"},
         -1},
        {"an error", {{8, 100000}, {16, 140011}, {24, 18000}, {40, 40000}}, {}, {"100R146"}, -1},
    };
    for (const auto& c : casos) {
        PruebaCeldas p;
        p.e.Hogar(true, false, 2);
        Datos d(288);
        d.byte(0, 2);
        for (const auto& [desplazamiento, importe] : c.importes)
            d.doble(desplazamiento, importe);
        CDialogoDeclarado& dlg = p.Abre(1752, d);
        ASSERT_FALSE(dlg.Editable()) << c.caso;
        p.e.mensajes.limpia();
        for (int r : c.respuestas)
            p.e.mensajes.responde(r);

        dlg.OnOK();

        EXPECT_EQ(p.e.mensajes.claves(), c.claves) << c.caso;
        EXPECT_EQ(dlg.codigoFin(), c.fin) << c.caso;
        EXPECT_EQ(dlg.datos(), d.bytes) << c.caso << ": nothing is stored";
    }
}

}  // namespace
