#include "verificaprueba.h"

#include <core/bloquedatos714.h>
#include <core/ckodaldoc.h>
#include <core/cvalidador.h>
#include <core/verifica714.h>

#include <algorithm>
#include <functional>

namespace {

class Entorno714 : public IEntornoVerificacion {
public:
    explicit Entorno714(BloqueDatos714& bloque) : m_bloque(bloque) {}
    int VistaPersona() const override { return 2; }
    int SinDesbordamiento() const override { return desbordado ? 0 : 1; }
    void EscribeBloque(std::size_t desplazamiento, const void* origen, std::size_t n) override
    {
        unsigned char* destino = m_bloque.datos.data() + desplazamiento;
        if (std::memcmp(destino, origen, n) != 0)
            modificado = true;
        std::memcpy(destino, origen, n);
    }
    bool modificado = false;
    bool desbordado = false;

private:
    BloqueDatos714& m_bloque;
};

/// A wealth-tax declaration that passes every rule: final quota not positive, no payment mark.
BloqueDatos714 declaracionLimpia()
{
    BloqueDatos714 d;
    unsigned char* b = d.datos.data();
    ponTexto(b, 6212, "MADRID");
    ponTexto(b, 6235, "CENTRO");
    ponTexto(b, 6256, "12345678Z");
    ponTexto(b, 6266, "GARCIA LOPEZ");
    ponTexto(b, 6593, "28");
    ponDoble(b, 21568, 100000000);
    b[21928] = 1;
    return d;
}

void ponCuenta(unsigned char* b, const char* cuenta) { ponTexto(b, 6682, cuenta); }

struct Caso {
    const char* nombre;
    std::function<void(unsigned char*)> parche;
    std::vector<Hallazgo> esperado;
    bool marcaCuenta = false;  // the check set the account mark at 6681
    bool desbordado = false;   // an amount was cut since the editor last moved
};

std::vector<Caso> casos()
{
    return {
        {"clean", [](unsigned char*) {}, {}},
        {"1 amount cut", [](unsigned char*) {}, {{"WIN032", 9, 0, 1, 2}}, false, true},
        {"2 delegation", [](unsigned char* b) { b[6212] = ' '; }, {{"WIN001", 1, 0, 1, 2}}},
        {"3 administration", [](unsigned char* b) { b[6235] = 0; }, {{"WIN002", 1, 1, 1, 2}}},
        {"4 number", [](unsigned char* b) { b[6256] = 0; }, {{"WIN003", 1, 6, 1, 2}}},
        {"5 surnames", [](unsigned char* b) { b[6266] = ' '; }, {{"NOAPE1", 1, 7, 1, 2}}},
        {"6 field 33 without mark", [](unsigned char* b) { b[6593] = 0; }, {{"100R129", 1, 33, 1, 2}}},
        {"6 mark X", [](unsigned char* b) { b[6593] = 0; b[6254] = 'X'; }, {}},
        {"6 mark x", [](unsigned char* b) { b[6593] = ' '; b[6254] = 'x'; }, {}},
        {"6 mark byte 1", [](unsigned char* b) { b[6593] = ' '; b[6254] = 1; }, {}},
        {"7 positive quota without mark needs a valid account", [](unsigned char* b) { b[21928] = 0; },
         {{"100I002", 11, 25, 1, 2}}, true},
        {"7 positive quota with a valid account", [](unsigned char* b) { b[21928] = 0; ponCuenta(b, kCuentaValida); },
         {}, true},
        {"7 wrong control digits", [](unsigned char* b) { b[6681] = 1; ponCuenta(b, "21000418460200051332"); },
         {{"100I002", 11, 25, 1, 2}}},
        {"7 payment without account mark", [](unsigned char* b) { b[21928] = 0; b[6680] = 1; }, {}},
        {"8 second value above the second wealth", [](unsigned char* b) {
             b[21696] = 'C';
             ponDoble(b, 21736, 10);
             ponDoble(b, 21728, 5);
         },
         {{"100P003", 0, -1, 1, 2}}},
        {"8 only with the two-base form", [](unsigned char* b) {
             b[21696] = 'I';
             ponDoble(b, 21736, 10);
             ponDoble(b, 21744, 10);
         },
         {}},
        {"9 second quota above the second wealth", [](unsigned char* b) {
             b[21696] = 'C';
             ponDoble(b, 21744, 10);
             ponDoble(b, 21728, 5);
         },
         {{"100P015", 0, -1, 1, 2}}},
        {"10 assets without income above the net wealth", [](unsigned char* b) {
             ponDoble(b, 21720, 10);
             ponDoble(b, 21568, 5);
         },
         {{"100P103", 0, -1, 1, 2}}},
        {"10 gated on the value compared", [](unsigned char* b) {
             ponDoble(b, 21568, -5);
             ponDoble(b, 21736, 3);
         },
         {}},
        {"11 taxes paid abroad above the net wealth", [](unsigned char* b) {
             ponDoble(b, 21568, 5);
             ponDoble(b, 21824, 2);
             ponDoble(b, 21840, 2);
             ponDoble(b, 21856, 2);
         },
         {{"100P001", 10, 18, 1, 2}}},
    };
}

class Verifica714Test : public VerificacionConBase {
protected:
    void SetUp() override
    {
        VerificacionConBase::SetUp();
        m_validador.PonClave("PATRIMONIO");
        m_validador.PonTipoDeclaracion(3);
    }
    CValidador m_validador{m_contexto};
};

}  // namespace

TEST_F(Verifica714Test, EachRuleRecordsItsFinding)
{
    for (const Caso& c : casos()) {
        BloqueDatos714 d = declaracionLimpia();
        c.parche(d.datos.data());
        const unsigned char marcaAntes = d.datos[6681];
        Entorno714 e(d);
        e.desbordado = c.desbordado;

        const int r = Verifica714(d.datos.data(), m_validador, e);

        EXPECT_EQ(leeHallazgos("PATRIMONIO"), c.esperado) << c.nombre;
        EXPECT_EQ(r, c.esperado.empty() ? 1 : 0) << c.nombre;
        EXPECT_EQ(d.datos[6681] != marcaAntes, c.marcaCuenta) << c.nombre;
        EXPECT_EQ(e.modificado, c.marcaCuenta) << c.nombre;
    }
}

TEST_F(Verifica714Test, FindingsOfOneDeclarationOnly)
{
    CValidador otra(m_contexto);
    otra.PonClave("OTRA");
    otra.PonTipoDeclaracion(3);
    otra.AnotaError("WIN001", 1, 0, 1, 2);
    BloqueDatos714 d = declaracionLimpia();
    d.datos[6212] = 0;
    Entorno714 e(d);
    ASSERT_EQ(Verifica714(d.datos.data(), m_validador, e), 0);

    d.datos[6212] = 'M';
    EXPECT_EQ(Verifica714(d.datos.data(), m_validador, e), 1);

    EXPECT_TRUE(leeHallazgos("PATRIMONIO").empty());
    EXPECT_EQ(leeHallazgos("OTRA").size(), 1u);
}
