#include "entornovistas.h"

#include <views/controldescriptor.h>

#include <core/ckodaldoc.h>
#include <core/globales.h>
#include <platform/base/cp1252.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

ControlDescriptor descriptor(const char* validacion, void* valor = nullptr)
{
    ControlDescriptor d;
    std::strncpy(d.StrValidac, validacion, sizeof d.StrValidac - 1);
    d.ParseFormat();
    d.valor = valor;
    return d;
}

struct Persona {
    int vista = 0;
    int* anterior = g_pVistaPersona;
    explicit Persona(int v) : vista(v) { g_pVistaPersona = &vista; }
    ~Persona() { g_pVistaPersona = anterior; }
};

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
    const Caso casos[] = {
        {'P', "R9.2-12.0", "R12.0", 0}, {'E', "R9.2-12.0", "R9.2", 2}, {'P', "R9.2", "R12.0", 0},
        {'P', "R9.4", "R14.0", 0},      {'E', "R9*5.2", "R9*5.2", 2},  {'P', "R9*5.2-12*5.0", "R12*5.0", 0},
    };
    for (const Caso& c : casos) {
        g_monedaDeclaracion = c.moneda;
        ControlDescriptor d = descriptor(c.validacion);
        EXPECT_STREQ(d.StrValidac, c.resultado) << c.moneda << ' ' << c.validacion;
        EXPECT_EQ(d.decimalesMinimos, c.minimos) << c.validacion;
        // Never adapted twice, even when the currency letter changes afterwards.
        g_monedaDeclaracion = c.moneda == 'P' ? 'E' : 'P';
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
        ControlDescriptor d = descriptor(c.validacion, &v);
        d.PintaCero = c.pintaCero;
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
    const Caso casos[] = {
        {3, "F9*5.2", "30", 1}, {0, "F9*5.2", "10", 1}, {5, "F9*5.2", "50", 1},
        {4, "F9*3.2", "", 0},   {4, "F9.2", "10", 1},
    };
    for (const Caso& c : casos) {
        Persona p(c.vista);
        ControlDescriptor d = descriptor(c.validacion, v);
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
    const Caso casos[] = {
        {"A10", "S.A.      ", "S.A"}, {"A1", " ", " "},          {"A10", "          ", ""},
        {"A4", "ABCDEFG", "ABCD"},    {"A10", "Niño (", "Niño"}, {"Z5", "123\0\0", "123"},
    };
    for (const Caso& c : casos) {
        char buffer[32] = {};
        const std::string almacenado = cp1252::desdeUtf8(std::string(c.almacenado, std::strlen(c.almacenado)));
        std::memcpy(buffer, almacenado.data(), almacenado.size());
        ControlDescriptor d = descriptor(c.validacion, buffer);
        d.ReadValue();
        EXPECT_EQ(cp1252::aUtf8(d.texto), c.texto) << c.almacenado;
    }
}

TEST(ControlDescriptorLectura, DatesShowSlashesAndNeverRewriteTheBlock)
{
    EntornoVistas entorno;
    char fecha[8] = {'0', '1', '0', '2', '2', '0', '0', '0'};
    ControlDescriptor d = descriptor("D8", fecha);
    d.ReadValue();
    EXPECT_EQ(d.texto, "01/02/2000");

    char vacia[8] = {};
    ControlDescriptor e = descriptor("D8", vacia);
    e.ReadValue();
    EXPECT_EQ(e.texto, "  /  /    ");
    EXPECT_EQ(std::memcmp(vacia, "\0\0\0\0\0\0\0\0", 8), 0) << "a display never changes stored data";
    EXPECT_EQ(e.HasValue(), 0);
}

TEST(ControlDescriptorLectura, MarksIntegersAndHolders)
{
    EntornoVistas entorno;
    unsigned char marca = 1;
    ControlDescriptor b = descriptor("B3", &marca);
    b.ReadValue();
    EXPECT_EQ(b.texto, "X");
    marca = 0;
    b.ReadValue();
    EXPECT_EQ(b.texto, " ");

    std::int32_t entero = -1234567;
    ControlDescriptor c = descriptor("C9", &entero);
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
    const Caso casos[] = {
        {'e', 1, "COMÚN"},    {'e', 4, "HIJO 1º"}, {'c', 3, "CÒNJUGE"},   {'c', 5, "FILL 2"}, {'g', 3, "CÓNXUXE"},
        {'g', 4, "FILLO 1º"}, {'v', 4, "FILL 1r"}, {'v', 2, "DECLARANT"}, {'e', 0, ""},
    };
    for (const Caso& k : casos) {
        IdiomaI = std::string(1, k.idioma);
        unsigned char codigo = k.codigo;
        ControlDescriptor t = descriptor("T1", &codigo);
        t.ReadValue();
        EXPECT_EQ(cp1252::aUtf8(t.texto), k.texto) << k.idioma << int(k.codigo);
        EXPECT_EQ(t.texto2, std::to_string(k.codigo));
    }
}

TEST(ControlDescriptorLectura, OverflowShowsAMarkWarnsOnceAndKeepsTheValue)
{
    EntornoVistas entorno;
    double grande = 1000000000.0;  // 10 digits in a 9-digit cell
    ControlDescriptor d = descriptor("F9.2", &grande);
    d.ReadValue();
    EXPECT_EQ(d.texto, "#########");
    EXPECT_EQ(grande, 1000000000.0) << "the stored value stays for the checks";
    EXPECT_EQ(d.Desbordado(), 1);
    EXPECT_EQ(entorno.mensajes.claves(), std::vector<std::string>{"WIN032"});

    double negativo = -1e9;
    ControlDescriptor n = descriptor("F9.2", &negativo);
    n.ReadValue();
    EXPECT_EQ(n.texto, "#########");
    EXPECT_EQ(entorno.mensajes.claves().size(), 1u) << "the warning shows once until re-armed";

    double cabe = 999999999.0;
    ControlDescriptor c = descriptor("F9.2", &cabe);
    c.ReadValue();
    EXPECT_EQ(c.texto, "999.999.999");
    EXPECT_EQ(c.Desbordado(), 0);

    SinDesbordamiento = 1;
    std::int32_t entero = 1000;
    ControlDescriptor i = descriptor("C3", &entero);
    i.ReadValue();
    EXPECT_EQ(i.texto, "###");
    EXPECT_EQ(entero, 1000);
    EXPECT_EQ(entorno.mensajes.claves().size(), 2u);
}

TEST(ControlDescriptorLectura, HasValueByTypeLetter)
{
    EntornoVistas entorno;
    double cero = 0, uno = 1;
    std::int32_t n = 3;
    unsigned char marca = 0;
    char texto[6] = "  a  ";
    char blancos[6] = "     ";
    EXPECT_EQ(descriptor("F12.2", &cero).HasValue(), 0);
    EXPECT_EQ(descriptor("R12.2", &uno).HasValue(), 1);
    EXPECT_EQ(descriptor("C5", &n).HasValue(), 1);
    EXPECT_EQ(descriptor("B1", &marca).HasValue(), 0);
    EXPECT_EQ(descriptor("S5", texto).HasValue(), 1);
    EXPECT_EQ(descriptor("G5", blancos).HasValue(), 0);
    EXPECT_EQ(descriptor("A5", blancos).HasValue(), 1) << "'A' texts always count";
    EXPECT_EQ(descriptor("F12.2").HasValue(), 0) << "unbound";
}

TEST(ControlDescriptorAyudas, TrimsBlanks)
{
    char a[] = "  abc   ";
    EXPECT_STREQ(CopiaSinBlancosFinales(a, 8), "  abc");
    EXPECT_STREQ(CopiaSinBlancosIniciales(a, 8), "abc");
    char b[] = "abcdef";
    EXPECT_STREQ(CopiaSinBlancosFinales(b, 3), "abc");
    std::int32_t sujetos[5] = {1, 1, 0, 1, 0};
    std::int32_t* anterior = g_pSujetosDeclaracion;
    EXPECT_EQ(HayOtrosTitulares(), anterior ? HayOtrosTitulares() : 0);
    g_pSujetosDeclaracion = sujetos;
    EXPECT_EQ(HayOtrosTitulares(), 1);
    sujetos[3] = 0;
    EXPECT_EQ(HayOtrosTitulares(), 0);
    g_pSujetosDeclaracion = anterior;
}
