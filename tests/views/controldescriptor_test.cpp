/*
 * Checks how a ControlDescriptor turns a format such as "F9*5.2" and a raw pointer to stored data
 * into the text of a cell. The descriptor() helper sets the document, parses the format and
 * attaches the value; the reading cases then call ReadValue and compare texto, or ask HasValue.
 * EntornoVistas supplies shared state that changes the outcome, such as currency, person view,
 * language and the messages shown, and each case sets what it needs before the step that uses it.
 * The last tests cover drawing through a recording device, two blank-trimming functions and the
 * question whether a declaration has other holders.
 */
#include "dispositivograbador.h"
#include "entornovistas.h"

#include <controls/controldescriptor.h>

#include <core/c714doc.h>
#include <core/ckodaldoc.h>
#include <core/crentadoc.h>
#include <platform/base/cp1252.h>
#include <platform/ui/cdc.h>

#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// valor stays a plain pointer to the caller's variable, so that variable must outlive the
// descriptor; null means an unbound cell.
ControlDescriptor descriptor(const char* validacion, void* valor = nullptr, CKodalDoc* documento = nullptr)
{
    ControlDescriptor d;
    d.documento = documento;
    std::strncpy(d.StrValidac, validacion, sizeof d.StrValidac - 1);
    // The document must be set by now: parsing already adapts 'R' formats to its currency.
    d.ParseFormat();
    d.valor = valor;
    return d;
}

}  // namespace

TEST(ControlDescriptorFormato, SplitsDigitsCountAndDecimals)
{
    struct Caso {
        const char* validacion;
        int digitos, cuenta, decimales, resultado;
    };
    const Caso casos[] = {
        {"F12.0", 12, 0, 0, 1}, {"F9*5.2", 9, 5, 2, 1}, {"A40", 40, 0, 0, 1}, {"D8", 8, 0, 0, 1}, {"B", 0, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        const ControlDescriptor d = descriptor(c.validacion);
        // Starting at -1 proves that all three outputs are written, even for "B", where
        // SplitFormat returns 0.
        int dg = -1, n = -1, k = -1;
        EXPECT_EQ(d.SplitFormat(&dg, &n, &k), c.resultado) << c.validacion;
        EXPECT_EQ(dg, c.digitos) << c.validacion;
        EXPECT_EQ(n, c.cuenta) << c.validacion;
        EXPECT_EQ(k, c.decimales) << c.validacion;
    }
}

TEST(ControlDescriptorFormato, CurrencyFormatAdaptsOnceToTheDeclarationCurrency)
{
    EntornoVistas entorno;
    struct Caso {
        char moneda;
        const char* validacion;
        const char* resultado;
        int minimos;
    };
    // 'E' keeps what stands before the '-', 'P' what follows it. With no second half, 'P' drops
    // the decimals and widens the digits: "R9.2" becomes 9 + 2 + 1 = 12 and "R9.4" becomes 9 + 4 +
    // 1 = 14. A count such as "*5" survives in both currencies.
    const Caso casos[] = {
        {'P', "R9.2-12.0", "R12.0", 0}, {'E', "R9.2-12.0", "R9.2", 2}, {'P', "R9.2", "R12.0", 0},
        {'P', "R9.4", "R14.0", 0},      {'E', "R9*5.2", "R9*5.2", 2},  {'P', "R9*5.2-12*5.0", "R12*5.0", 0},
    };
    for (const Caso& c : casos) {
        entorno.documento.PonMoneda(c.moneda);
        ControlDescriptor d = descriptor(c.validacion, nullptr, &entorno.documento);
        EXPECT_STREQ(d.StrValidac, c.resultado) << c.moneda << ' ' << c.validacion;
        EXPECT_EQ(d.decimalesMinimos, c.minimos) << c.validacion;
        // Never adapted twice, even when the currency letter changes afterwards.
        entorno.documento.PonMoneda(c.moneda == 'P' ? 'E' : 'P');
        // One call goes through the parser again, the other straight to the adjustment. A "R9.2"
        // kept for 'E' must not become "R12.0" after the switch to 'P'.
        d.ParseFormat();
        d.AdjustCurrencyFormat();
        EXPECT_STREQ(d.StrValidac, c.resultado) << "second parse of " << c.validacion;
    }
}

TEST(ControlDescriptorLectura, AmountsUseCommaDecimalsAndPointThousands)
{
    EntornoVistas entorno;
    struct Caso {
        const char* validacion;
        double valor;
        int pintaCero, minimos;
        const char* texto;
    };
    // Amounts are rounded to the format's decimals, then trailing zeros go, down to minimos.
    // Rounding comes before grouping, so 999.6 without decimals becomes "1.000". Zero is blank
    // unless PintaCero is set, and -0.001 rounds to a zero without a minus sign.
    const Caso casos[] = {
        {"F12.2", 1234.5, 0, 0, "1.234,5"},
        {"F12.2", 1234567, 0, 0, "1.234.567"},
        {"F12.2", -12.05, 0, 0, "-12,05"},
        {"F12.2", 0, 0, 0, ""},
        {"F12.2", 0, 1, 0, "0"},
        {"F12.2", 1234.5, 0, 2, "1.234,50"},
        {"F12.2", 1234.567, 0, 2, "1.234,57"},
        {"F12.0", 999.6, 0, 0, "1.000"},
        {"F12.2", -0.001, 1, 0, "0"},
        {"F12.2", 100, 0, 0, "100"},
        {"M12.2", 12.5, 0, 0, "12,5"},
    };
    for (const Caso& c : casos) {
        double v = c.valor;
        ControlDescriptor d = descriptor(c.validacion, &v, &entorno.documento);
        d.PintaCero = c.pintaCero;
        // Set after the helper returns, since parsing can set this field itself, and before
        // ReadValue uses it.
        d.decimalesMinimos = c.minimos;
        d.ReadValue();
        EXPECT_EQ(d.texto, c.texto) << c.validacion << " " << c.valor;
    }
}

TEST(ControlDescriptorLectura, PerPersonValuesFollowThePersonView)
{
    EntornoVistas entorno;
    double v[5] = {10, 20, 30, 40, 50};
    struct Caso {
        int vista;
        const char* validacion;
        const char* texto;
        int valor;
    };
    // Views count from 1, so view 3 shows v[2] = 30, and view 0 falls back to the first element.
    // View 4 with a count of 3 has no element: blank text and no value. A format without '*'
    // ignores the view, so view 4 still shows v[0] = 10.
    const Caso casos[] = {
        {3, "F9*5.2", "30", 1}, {0, "F9*5.2", "10", 1}, {5, "F9*5.2", "50", 1},
        {4, "F9*3.2", "", 0},   {4, "F9.2", "10", 1},
    };
    for (const Caso& c : casos) {
        entorno.documento.PonVistaPersona(c.vista);
        ControlDescriptor d = descriptor(c.validacion, v, &entorno.documento);
        d.ReadValue();
        EXPECT_EQ(d.texto, c.texto) << "view " << c.vista << " " << c.validacion;
        EXPECT_EQ(d.HasValue(), c.valor) << "view " << c.vista << " " << c.validacion;
    }
}

TEST(ControlDescriptorLectura, TextsDropTrailingSignsButKeepOneCharacter)
{
    EntornoVistas entorno;
    struct Caso {
        const char* validacion;
        const char* almacenado;
        const char* texto;
    };
    // Blanks and signs are dropped from the end until a letter or digit stands last, so "S.A."
    // keeps its inner point. A one-character field keeps its blank, while ten blanks give an empty
    // text. The width limits the reading: A4 shows four of seven letters.
    const Caso casos[] = {
        {"A10", "S.A.      ", "S.A"}, {"A1", " ", " "},          {"A10", "          ", ""},
        {"A4", "ABCDEFG", "ABCD"},    {"A10", "Niño (", "Niño"}, {"Z5", "123\0\0", "123"},
    };
    for (const Caso& c : casos) {
        char buffer[32] = {};
        // strlen stops at the first zero byte, so "123\0\0" passes three characters and the
        // cleared buffer supplies the zeros after them. The conversion makes 'ñ' a single byte.
        const std::string almacenado = cp1252::desdeUtf8(std::string(c.almacenado, std::strlen(c.almacenado)));
        std::memcpy(buffer, almacenado.data(), almacenado.size());
        ControlDescriptor d = descriptor(c.validacion, buffer, &entorno.documento);
        d.ReadValue();
        EXPECT_EQ(cp1252::aUtf8(d.texto), c.texto) << c.almacenado;
    }
}

TEST(ControlDescriptorLectura, DatesShowSlashesAndTheirZeroBytesBecomeBlanks)
{
    EntornoVistas entorno;
    char fecha[8] = {'0', '1', '0', '2', '2', '0', '0', '0'};
    ControlDescriptor d = descriptor("D8", fecha, &entorno.documento);
    d.ReadValue();
    EXPECT_EQ(d.texto, "01/02/2000");

    char vacia[10] = {};
    ControlDescriptor e = descriptor("D8", vacia, &entorno.documento);
    e.ReadValue();
    EXPECT_EQ(e.texto, "  /  /    ");
    EXPECT_EQ(std::string(vacia, 10), std::string(8, ' ') + std::string(2, '\0'))
        << "the date's zero bytes are stored back as blanks, and nothing past it";
    EXPECT_EQ(e.HasValue(), 0);

    // Per person: only the element shown.
    char porPersona[40] = {};
    // Five dates of 8 bytes lie one after another, so person 3 starts at (3 - 1) * 8 = 16.
    std::memcpy(porPersona + 16, "01032000", 8);
    entorno.documento.PonVistaPersona(3);
    ControlDescriptor p = descriptor("D8*5", porPersona, &entorno.documento);
    p.ReadValue();
    EXPECT_EQ(p.texto, "01/03/2000");
    entorno.documento.PonVistaPersona(2);
    p.ReadValue();
    // Reading view 2 blanks bytes 8 to 15 only; person 1 keeps its zero bytes and person 3 its
    // date.
    EXPECT_EQ(std::string(porPersona, 24), std::string(8, '\0') + std::string(8, ' ') + "01032000");
}

TEST(ControlDescriptorLectura, MarksIntegersAndHolders)
{
    EntornoVistas entorno;
    // One descriptor serves both readings: ReadValue follows the pointer again, so changing marca
    // is enough to change the text.
    unsigned char marca = 1;
    ControlDescriptor b = descriptor("B3", &marca, &entorno.documento);
    b.ReadValue();
    EXPECT_EQ(b.texto, "X");
    marca = 0;
    b.ReadValue();
    EXPECT_EQ(b.texto, " ");

    std::int32_t entero = -1234567;
    ControlDescriptor c = descriptor("C9", &entero, &entorno.documento);
    c.ReadValue();
    EXPECT_EQ(c.texto, "-1.234.567");
    entero = 0;
    c.ReadValue();
    EXPECT_EQ(c.texto, "");

    struct Caso {
        char idioma;
        unsigned char codigo;
        const char* texto;
    };
    // Code 3 is the spouse, 4 and 5 the first and second child, worded in the language of the
    // letter. Code 0 gives an empty text, though texto2 still holds "0".
    const Caso casos[] = {
        {'e', 1, "COMÚN"},    {'e', 4, "HIJO 1º"}, {'c', 3, "CÒNJUGE"},   {'c', 5, "FILL 2"}, {'g', 3, "CÓNXUXE"},
        {'g', 4, "FILLO 1º"}, {'v', 4, "FILL 1r"}, {'v', 2, "DECLARANT"}, {'e', 0, ""},
    };
    for (const Caso& k : casos) {
        entorno.contexto.IdiomaI = std::string(1, k.idioma);
        unsigned char codigo = k.codigo;
        ControlDescriptor t = descriptor("T1", &codigo, &entorno.documento);
        t.ReadValue();
        EXPECT_EQ(cp1252::aUtf8(t.texto), k.texto) << k.idioma << int(k.codigo);
        EXPECT_EQ(t.texto2, std::to_string(k.codigo));
    }
}

TEST(ControlDescriptorLectura, OverflowShowsAMarkWarnsOnceAndKeepsTheValue)
{
    EntornoVistas entorno;
    // With 9 digits 1.000.000.001 is too large (v / 10^9 > 1), 1.000.000.000 is not.
    double grande = 1000000001.0;
    ControlDescriptor d = descriptor("F9.2", &grande, &entorno.documento);
    d.ReadValue();
    EXPECT_EQ(d.texto, "#########");
    EXPECT_EQ(grande, 1000000001.0) << "the stored value stays for the checks";
    EXPECT_EQ(d.Desbordado(), 1);
    EXPECT_EQ(entorno.mensajes.claves(), std::vector<std::string>{"WIN032"});

    // Infinity counts as too large too. This is a new descriptor and still no second message
    // appears, so the once-only state is not kept in the descriptor.
    double infinito = INFINITY;
    ControlDescriptor f = descriptor("F9.2", &infinito, &entorno.documento);
    f.ReadValue();
    EXPECT_EQ(f.texto, "#########");
    EXPECT_EQ(entorno.mensajes.claves().size(), 1u) << "the warning shows once until re-armed";

    const struct {
        double valor;
        const char* texto;
    } caben[] = {
        {1000000000.0, "1.000.000.000"},
        {999999999.0, "999.999.999"},
        {-1e9, "-1.000.000.000"},
        {-123456789012.0, "-123.456.789.012"},  // a negative value is never too large
    };
    for (const auto& c : caben) {
        double v = c.valor;
        ControlDescriptor n = descriptor("F9.2", &v, &entorno.documento);
        n.ReadValue();
        EXPECT_EQ(n.texto, c.texto) << c.valor;
        EXPECT_EQ(n.Desbordado(), 0) << c.valor;
    }
    EXPECT_EQ(entorno.mensajes.claves().size(), 1u);

    // Arms the warning again, so the next overflow adds a second message.
    entorno.documento.PonSinDesbordamiento(1);
    // With 3 digits the limit is 10^3: 1001 overflows, 1000 fits, and -5000 fits because negatives
    // are not limited. The same descriptor reads all three, so the mark must not stick to later
    // readings.
    std::int32_t entero = 1001;
    ControlDescriptor i = descriptor("C3", &entero, &entorno.documento);
    i.ReadValue();
    EXPECT_EQ(i.texto, "###");
    EXPECT_EQ(entero, 1001);
    EXPECT_EQ(entorno.mensajes.claves().size(), 2u);
    for (const std::int32_t cabe : {1000, -5000}) {
        entero = cabe;
        i.ReadValue();
        EXPECT_EQ(i.texto, cabe > 0 ? "1.000" : "-5.000");
    }
}

// HasValue looks at the stored data itself: none of these descriptors has been through ReadValue.
TEST(ControlDescriptorLectura, HasValueByTypeLetter)
{
    EntornoVistas entorno;
    double cero = 0, uno = 1;
    std::int32_t n = 3;
    unsigned char marca = 0;
    char texto[6] = "  a  ";
    char blancos[6] = "     ";
    EXPECT_EQ(descriptor("F12.2", &cero, &entorno.documento).HasValue(), 0);
    EXPECT_EQ(descriptor("R12.2", &uno, &entorno.documento).HasValue(), 1);
    EXPECT_EQ(descriptor("C5", &n, &entorno.documento).HasValue(), 1);
    EXPECT_EQ(descriptor("B1", &marca, &entorno.documento).HasValue(), 0);
    EXPECT_EQ(descriptor("S5", texto, &entorno.documento).HasValue(), 1);
    EXPECT_EQ(descriptor("G5", blancos, &entorno.documento).HasValue(), 0);
    // A code of digits counts as data once it holds something; blanks are none.
    EXPECT_EQ(descriptor("Z5", blancos, &entorno.documento).HasValue(), 0);
    EXPECT_EQ(descriptor("Z5", texto, &entorno.documento).HasValue(), 1);
    // Letters ('A') and other texts ('E') count whatever they hold, blanks too.
    for (const char* validacion : {"A5", "E5"}) {
        EXPECT_EQ(descriptor(validacion, blancos, &entorno.documento).HasValue(), 1) << validacion;
        EXPECT_EQ(descriptor(validacion, texto, &entorno.documento).HasValue(), 1) << validacion;
    }
    // A person view beyond the count holds nothing.
    char porPersona[15] = {};
    // The buffer holds three fields of five zero bytes. View 4 lies past the count, while view 3
    // has a value because letter 'A' counts whatever it holds.
    entorno.documento.PonVistaPersona(4);
    EXPECT_EQ(descriptor("A5*3", porPersona, &entorno.documento).HasValue(), 0);
    entorno.documento.PonVistaPersona(3);
    EXPECT_EQ(descriptor("A5*3", porPersona, &entorno.documento).HasValue(), 1);
    EXPECT_EQ(descriptor("F12.2", nullptr, &entorno.documento).HasValue(), 0) << "unbound";
}

// A value is drawn in the cell's font while it fits, however close to the edge, and in a smaller
// size of it that fits once it is wider: nothing shown is cut.
TEST(ControlDescriptorDibujo, AValueFitsInItsFontOrIsDrawnSmaller)
{
    EntornoVistas entorno;
    LOGFONT fuente;
    fuente.lfHeight = -16;
    const QString texto = QStringLiteral("123.456.789");
    const int ancho = QFontMetrics(CDC::FuenteQt(fuente)).horizontalAdvance(texto);
    struct Caso {
        const char* nombre;
        int celda;  // the cell's width: its text box is 8 less, and a pixel is kept at its edge
        bool menor;
    };
    // The text box is the cell less 8, and one more pixel stays free: ancho + 9 leaves exactly
    // ancho, ancho + 8 leaves one too few and forces the smaller size.
    const Caso casos[] = {
        {"holgado", ancho + 40, false},
        {"justo", ancho + 9, false},
        {"un pixel de mas", ancho + 8, true},
        {"estrecho", ancho / 2, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        double v = 123456789;
        ControlDescriptor d = descriptor("F12.0", &v, &entorno.documento);
        d.rect = Rectangulo{10, 10, 10 + c.celda, 34};
        d.ReadValue();
        DispositivoGrabador grabador(QSize(800, 200));
        {
            // The inner block destroys the CDC, then the painter it draws through, before the
            // recording is searched.
            QPainter pintor(&grabador);
            CDC dc(pintor);
            dc.SelectFont(fuente);
            d.Draw(&dc, 0, 0, 0);
            EXPECT_EQ(dc.GetCurrentFont().lfHeight, -16) << "the cell's font stays selected";
        }
        const DispositivoGrabador::Texto* t = grabador.busca(texto);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->altoLetra < 16, c.menor) << t->altoLetra;
        EXPECT_LE(t->caja.width(), c.celda - 8);
    }
}

TEST(ControlDescriptorAyudas, TrimsBlanks)
{
    char a[] = "  abc   ";
    EXPECT_STREQ(CopiaSinBlancosFinales(a, 8), "  abc");
    EXPECT_STREQ(CopiaSinBlancosIniciales(a, 8), "abc");
    char b[] = "abcdef";
    // The length bounds the copy, not the terminator: 3 of "abcdef" gives "abc".
    EXPECT_STREQ(CopiaSinBlancosFinales(b, 3), "abc");
}

TEST(ControlDescriptorAyudas, OtherHoldersAreTheSpouseOrTheFirstChildOfTheDeclaration)
{
    // Hands out its own array as the participation flags, so each case only overwrites flags
    // before the call.
    struct DocSujetos : CRentaDoc {
        using CRentaDoc::CRentaDoc;
        const std::int32_t* sujetosDeclaracion() const override { return flags; }
        std::int32_t flags[5] = {};
    };
    CContexto contexto;
    DocSujetos renta(contexto);
    // The first two flags are 1 in all four cases and do not change the answer. Position 2 or 3
    // makes it 1; position 4 alone leaves it at 0.
    const struct {
        std::int32_t flags[5];
        int otros;
    } casos[] = {{{1, 1, 0, 1, 0}, 1}, {{1, 1, 1, 0, 0}, 1}, {{1, 1, 0, 0, 1}, 0}, {{1, 1, 0, 0, 0}, 0}};
    for (const auto& c : casos) {
        std::copy(c.flags, c.flags + 5, renta.flags);
        EXPECT_EQ(HayOtrosTitulares(&renta), c.otros) << c.flags[2] << c.flags[3] << c.flags[4];
    }
    EXPECT_EQ(HayOtrosTitulares(nullptr), 0);
    CContexto otro;
    C714Doc patrimonio(otro);
    EXPECT_EQ(HayOtrosTitulares(&patrimonio), 0) << "a form without participation flags";
}
