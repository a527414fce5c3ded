/*
 * Checks the wealth-tax rules of Verifica714 by breaking a clean declaration in one way at a time.
 * The table in casos pairs a patch on the raw block with the rows expected in Corregix, and the
 * main test runs each entry on a new block. The environment class stands between the check and the
 * block, which lets the test see whether the check itself wrote something. A second test makes
 * sure that findings are kept apart by declaration key.
 */
#include "verificaprueba.h"

#include <calc/bloquedatos714.h>
#include <core/ckodaldoc.h>
#include <core/cvalidador.h>
#include <core/verifica714.h>

#include <algorithm>
#include <functional>

namespace {

// Block offsets of the fields the check reads.
namespace P1 = DatosPaginaUnoPatrimonio;
namespace ri = ResultadoIngresoPatrimonio;
namespace rp = ResultadosPatrimonio;
// Offsets are worked out at compile time from the record layouts, so the patches follow a field if
// its record moves within the block.
constexpr std::size_t kDelegacion = P1::Posicion.en(P1::Delegacion);
constexpr std::size_t kAdministracion = P1::Posicion.en(P1::Administracion);
constexpr std::size_t kMarcaOpcion = P1::Posicion.en(P1::PrimeraMarca);
constexpr std::size_t kNif = P1::Posicion.en(P1::Nif);
constexpr std::size_t kApellidos = P1::Posicion.en(P1::Apellidos);
constexpr std::size_t kCampo33 = P1::Posicion.en(P1::Campo33);
constexpr std::size_t kMarcaPago1 = ri::Posicion.en(ri::MarcaPago1);
constexpr std::size_t kMarcaPago2 = ri::Posicion.en(ri::MarcaPago2);
constexpr std::size_t kCuenta = ri::Posicion.en(ri::Cuenta);
constexpr std::size_t kComplementaria = P1::Posicion.en(P1::TerceraMarca);
constexpr std::size_t kImporteAnterior = ri::Posicion.en(ri::ImporteAnterior);
constexpr std::size_t kPatrimonioNeto = rp::Posicion.en(rp::PatrimonioNeto);
constexpr std::size_t kCuotaFinal = rp::Posicion.en(rp::CuotaFinal);
constexpr std::size_t kClaseLimite = rp::Posicion.en(rp::ClaseLimite);
constexpr std::size_t kSinRendimiento = rp::Posicion.en(rp::BienesSinRendimiento);
constexpr std::size_t kPatrimonioNeto2 = rp::Posicion.en(rp::PatrimonioNeto2);
constexpr std::size_t kSinRendimiento2 = rp::Posicion.en(rp::BienesSinRendimiento2);
constexpr std::size_t kCuota2 = rp::Posicion.en(rp::CuotaPatrimonio2);
constexpr std::size_t kExtranjero1 = rp::Posicion.en(rp::ImpuestoExtranjero1);
constexpr std::size_t kExtranjero2 = rp::Posicion.en(rp::ImpuestoExtranjero2);
constexpr std::size_t kExtranjero3 = rp::Posicion.en(rp::ImpuestoExtranjero3);
constexpr std::size_t kByteCierre = BytesCierre714::Posicion.en(BytesCierre714::ResultadoNoPositivo);

// Plays the document for the check: it fixes the person view at 2, reports a cut amount on request
// and receives the writes. It keeps a reference to the block, which must outlive it.
class Entorno714 : public IEntornoVerificacion {
public:
    explicit Entorno714(BloqueDatos714& bloque) : m_bloque(bloque) {}
    int VistaPersona() const override { return 2; }
    int SinDesbordamiento() const override { return desbordado ? 0 : 1; }
    void EscribeBloque(std::size_t desplazamiento, const void* origen, std::size_t n) override
    {
        unsigned char* destino = m_bloque.datos.data() + desplazamiento;
        // Compare before copying: writing bytes that are already there must not count as a change,
        // since the main test expects modificado only when the second payment mark was really set.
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
    // Start of the block the cases patch. Each text below satisfies one of rules 2 to 6, so a case
    // that clears one of them yields that rule's finding alone.
    BloqueDatos714 d;
    unsigned char* b = d.datos.data();
    ponTexto(b, kDelegacion, "MADRID");
    ponTexto(b, kAdministracion, "CENTRO");
    ponTexto(b, kNif, "12345678Z");
    ponTexto(b, kApellidos, "GARCIA LOPEZ");
    ponTexto(b, kCampo33, "28");
    // The net wealth is large so that rules 10 and 11, which compare other amounts with it, stay
    // quiet until a case lowers it.
    ponDoble(b, kPatrimonioNeto, 100000000);
    // With this byte at 1 the result counts as not positive and rule 7 asks for no account. Cases
    // about paying set it back to 0 first.
    b[kByteCierre] = 1;
    return d;
}

void ponCuenta(unsigned char* b, const char* cuenta) { ponTexto(b, kCuenta, cuenta); }

// esperado lists key, page, field, severity and person. An empty list also means that the check
// must return 1.
struct Caso {
    const char* nombre;
    std::function<void(unsigned char*)> parche;
    std::vector<Hallazgo> esperado;
    bool marcaCuenta = false;  // the check set the second payment mark
    bool desbordado = false;   // an amount was cut since the editor last moved
};

// The number that opens a name is the rule under test. Person is 2 in the findings because that is
// the view Entorno714 reports.
std::vector<Caso> casos()
{
    return {
        {"clean", [](unsigned char*) {}, {}},
        {"1 amount cut", [](unsigned char*) {}, {{"WIN032", 9, 0, 1, 2}}, false, true},
        {"2 delegation", [](unsigned char* b) { b[kDelegacion] = ' '; }, {{"WIN001", 1, 0, 1, 2}}},
        {"3 administration", [](unsigned char* b) { b[kAdministracion] = 0; }, {{"WIN002", 1, 1, 1, 2}}},
        {"4 number", [](unsigned char* b) { b[kNif] = 0; }, {{"WIN003", 1, 6, 1, 2}}},
        {"5 surnames", [](unsigned char* b) { b[kApellidos] = ' '; }, {{"NOAPE1", 1, 7, 1, 2}}},
        {"6 field 33 without mark", [](unsigned char* b) { b[kCampo33] = 0; }, {{"100R129", 1, 33, 1, 2}}},
        {"6 mark X",
         [](unsigned char* b) {
             // An empty field 33 is accepted when the option mark is set; this case and the next
             // two show that 'X', 'x' and the byte 1 all count as a mark.
             b[kCampo33] = 0;
             b[kMarcaOpcion] = 'X';
         },
         {}},
        {"6 mark x",
         [](unsigned char* b) {
             b[kCampo33] = ' ';
             b[kMarcaOpcion] = 'x';
         },
         {}},
        {"6 mark byte 1",
         [](unsigned char* b) {
             b[kCampo33] = ' ';
             b[kMarcaOpcion] = 1;
         },
         {}},
        {"7 positive quota without mark needs a valid account",
         [](unsigned char* b) {
             // No payment mark is set, so the check sets the second one itself and then asks for
             // an account. That is why this case expects both a finding and marcaCuenta.
             b[kByteCierre] = 0;
             ponDoble(b, kCuotaFinal, 125000);
         },
         {{"100I002", 11, 25, 1, 2}},
         true},
        {"7 positive quota with a valid account",
         [](unsigned char* b) {
             // With a valid account the finding goes away, but the mark is still written by the
             // check.
             b[kByteCierre] = 0;
             ponDoble(b, kCuotaFinal, 125000);
             ponCuenta(b, kCuentaValida);
         },
         {},
         true},
        {"7 a block never calculated has no quota to pay", [](unsigned char* b) { b[kByteCierre] = 0; }, {}},
        // A complementary declaration: what the earlier payment leaves to pay decides.
        {"7 an earlier payment covering the quota leaves nothing to pay",
         [](unsigned char* b) {
             // 125000 minus the 125000 paid earlier leaves 0, so the check neither sets the mark
             // nor asks for an account.
             b[kByteCierre] = 0;
             ponDoble(b, kCuotaFinal, 125000);
             b[kComplementaria] = 1;
             ponDoble(b, kImporteAnterior, 125000);
         },
         {}},
        {"7 an earlier payment below the quota needs a valid account",
         [](unsigned char* b) {
             // Here 125000 - 100000 = 25000 is still to pay, and the case ends like a plain
             // positive quota without account.
             b[kByteCierre] = 0;
             ponDoble(b, kCuotaFinal, 125000);
             b[kComplementaria] = 1;
             ponDoble(b, kImporteAnterior, 100000);
         },
         {{"100I002", 11, 25, 1, 2}},
         true},
        {"7 wrong control digits",
         [](unsigned char* b) {
             // The mark is already 1 before the check, so nothing is written. The account differs
             // from kCuentaValida only in its second control digit, 6 instead of 5.
             b[kMarcaPago2] = 1;
             ponCuenta(b, "21000418460200051332");
         },
         {{"100I002", 11, 25, 1, 2}}},
        {"7 payment without account mark",
         [](unsigned char* b) {
             // The first payment mark is a choice of its own: the check respects it, needs no
             // account and leaves the second mark alone.
             b[kByteCierre] = 0;
             b[kMarcaPago1] = 1;
         },
         {}},
        {"8 second value above the second wealth",
         [](unsigned char* b) {
             // 10 is above 5. The second value being present also opens rule 10, which stays quiet
             // because the first value, 0, is not above the large net wealth.
             b[kClaseLimite] = 'C';
             ponDoble(b, kSinRendimiento2, 10);
             ponDoble(b, kPatrimonioNeto2, 5);
         },
         {{"100P003", 0, -1, 1, 2}}},
        {"8 only with the two-base form",
         [](unsigned char* b) {
             // Both 10s are above a second wealth of 0 and would break rules 8 and 9, but those
             // apply only when the limit class is 'C'.
             b[kClaseLimite] = 'I';
             ponDoble(b, kSinRendimiento2, 10);
             ponDoble(b, kCuota2, 10);
         },
         {}},
        {"9 second quota above the second wealth",
         [](unsigned char* b) {
             b[kClaseLimite] = 'C';
             ponDoble(b, kCuota2, 10);
             ponDoble(b, kPatrimonioNeto2, 5);
         },
         {{"100P015", 0, -1, 1, 2}}},
        {"10 assets without income above the net wealth, second value present",
         [](unsigned char* b) {
             ponDoble(b, kSinRendimiento, 10);
             ponDoble(b, kPatrimonioNeto, 5);
             ponDoble(b, kSinRendimiento2, 1);
         },
         {{"100P103", 0, -1, 1, 2}}},
        {"10 gated on the second value: 100 without income, second value 0, net wealth 0",
         [](unsigned char* b) {
             // 100 is above 0, yet nothing is recorded: rule 10 looks at the first value only when
             // the second one is present.
             ponDoble(b, kSinRendimiento, 100);
             ponDoble(b, kPatrimonioNeto, 0);
         },
         {}},
        {"10 second value present alone compares the first with the net wealth",
         [](unsigned char* b) {
             // The second value, 3, only opens the rule. What is compared is the first value, 0,
             // against -5, and 0 is above it.
             ponDoble(b, kPatrimonioNeto, -5);
             ponDoble(b, kSinRendimiento2, 3);
         },
         {{"100P103", 0, -1, 1, 2}}},
        {"10 first value not above the net wealth",
         [](unsigned char* b) {
             // Equal amounts pass; the first value has to be strictly above the net wealth to be a
             // finding.
             ponDoble(b, kSinRendimiento, 5);
             ponDoble(b, kPatrimonioNeto, 5);
             ponDoble(b, kSinRendimiento2, 3);
         },
         {}},
        {"11 taxes paid abroad above the net wealth",
         [](unsigned char* b) {
             // The three taxes are added: 2 + 2 + 2 = 6 is above 5, although none of them is on
             // its own.
             ponDoble(b, kPatrimonioNeto, 5);
             ponDoble(b, kExtranjero1, 2);
             ponDoble(b, kExtranjero2, 2);
             ponDoble(b, kExtranjero3, 2);
         },
         {{"100P001", 10, 18, 1, 2}}},
    };
}

class Verifica714Test : public VerificacionConBase {
protected:
    void SetUp() override
    {
        // The base class opens the network database here, and findings are stored there, so this
        // must come before a test runs the check.
        VerificacionConBase::SetUp();
        m_validador.PonClave("PATRIMONIO");
        m_validador.PonTipoDeclaracion(3);
    }
    // Built from m_contexto, which is a base class member and therefore already exists at this
    // point.
    CValidador m_validador{m_contexto};
};

}  // namespace

TEST_F(Verifica714Test, EachRuleRecordsItsFinding)
{
    for (const Caso& c : casos()) {
        BloqueDatos714 d = declaracionLimpia();
        c.parche(d.datos.data());
        // Taken after the patch, because one case sets the mark itself; only a change made by the
        // check may count.
        const unsigned char marcaAntes = d.datos[kMarcaPago2];
        Entorno714 e(d);
        e.desbordado = c.desbordado;

        const int r = Verifica714(d.datos.data(), m_validador, e);

        // Findings are not cleared between cases. The comparison holds because each run replaces
        // the earlier findings of its own key.
        EXPECT_EQ(leeHallazgos("PATRIMONIO"), c.esperado) << c.nombre;
        EXPECT_EQ(r, c.esperado.empty() ? 1 : 0) << c.nombre;
        EXPECT_EQ(d.datos[kMarcaPago2] != marcaAntes, c.marcaCuenta) << c.nombre;
        // The mark is the only write the cases allow, so modificado must agree with marcaCuenta;
        // any other changed byte would fail here.
        EXPECT_EQ(e.modificado, c.marcaCuenta) << c.nombre;
    }
}

TEST_F(Verifica714Test, FindingsOfOneDeclarationOnly)
{
    CValidador otra(m_contexto);
    otra.PonClave("OTRA");
    otra.PonTipoDeclaracion(3);
    // A finding of another declaration, recorded by hand. It must survive both runs below, the one
    // that fails and the one that clears its own findings.
    otra.AnotaError("WIN001", 1, 0, 1, 2);
    BloqueDatos714 d = declaracionLimpia();
    d.datos[kDelegacion] = 0;
    Entorno714 e(d);
    ASSERT_EQ(Verifica714(d.datos.data(), m_validador, e), 0);

    // One non-blank character is enough to satisfy the delegation rule again.
    d.datos[kDelegacion] = 'M';
    EXPECT_EQ(Verifica714(d.datos.data(), m_validador, e), 1);

    EXPECT_TRUE(leeHallazgos("PATRIMONIO").empty());
    EXPECT_EQ(leeHallazgos("OTRA").size(), 1u);
}
