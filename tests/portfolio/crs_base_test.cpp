/*
 * Pins down how CRS_BASE turns a field value into record text and display text, reads display text
 * back, and checks record text. A CDefinicionCampo drives each conversion, and the Conversion
 * table runs both formats on the same value. The CheckFieldTextTest cases go through Comprueba,
 * which returns a three-character code: three spaces mean accepted, anything else tells the kind
 * of refusal. Expected texts with accents are written in UTF-8 and converted to cp1252 before they
 * are compared.
 */
#include <portfolio/crs_base.h>

#include "fixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace pradel {
namespace {

CDefinicionCampo Def(const char* tipo, int tamano)
{
    CDefinicionCampo d;
    d.TIPODATO = tipo;
    d.TAMANO = tamano;
    return d;
}

struct CasoConversion {
    const char* nombre;
    CDefinicionCampo def;
    CVariante valor;
    const char* registro;
    const char* pantalla;
};

// The record text has no decimal point, so tamano is the sum of both digit counts: with 3 and 2,
// 12.5 is written 01250.
CDefinicionCampo DefP(int tamano, int entera, int decimales)
{
    CDefinicionCampo d = Def("P", tamano);
    d.PENTERA = entera;
    d.PDECIMAL = decimales;
    return d;
}

CDefinicionCampo DefB()
{
    CDefinicionCampo d = Def("B", 1);
    d.C_TRUE = "S";
    d.C_FALSE = "N";
    return d;
}

class Conversion : public ::testing::TestWithParam<CasoConversion> {};

TEST_P(Conversion, GivesRecordAndDisplayText)
{
    const CasoConversion& c = GetParam();
    std::string registro, pantalla;

    // Both calls are asserted so that a failed conversion stops here and its text is not compared.
    ASSERT_TRUE(CRS_BASE::FormatRecordText(c.def, c.valor, registro));
    ASSERT_TRUE(CRS_BASE::FormatDisplayText(c.def, c.valor, pantalla));

    EXPECT_EQ(registro, cp1252::desdeUtf8(c.registro));
    EXPECT_EQ(pantalla, cp1252::desdeUtf8(c.pantalla));
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, Conversion,
    ::testing::Values(CasoConversion{"NNegativo", Def("N", 6), CVariante::R8(-25), "N00025", "-25"},
                      CasoConversion{"NPositivo", Def("N", 6), CVariante::I4(25), " 00025", "25"},
                      CasoConversion{"NVacio", Def("N", 6), CVariante::Nulo(), " 00000", ""},
                      CasoConversion{"P", DefP(5, 3, 2), CVariante::R8(12.5), "01250", "12,50"},
                      CasoConversion{"PLargo", DefP(5, 3, 2), CVariante::R8(1234.5), "12350", "1234,50"},
                      CasoConversion{"F", Def("F", 8), CVariante::Fecha({2001, 3, 7}), "20010307", "07/03/2001"},
                      CasoConversion{"FVacio", Def("F", 8), CVariante::Nulo(), "00000000", ""},
                      CasoConversion{"NueveCero", Def("9", 6), CVariante::R8(0), "000000", ""},
                      CasoConversion{"NueveTexto", Def("9", 6), CVariante::Cadena("000120"), "000120", "120"},
                      CasoConversion{"DTexto", Def("D", 6), CVariante::Cadena("000120"), "000120", "000120"},
                      CasoConversion{"NueveMiles", Def("9", 9), CVariante::R8(1234567), "001234567", "1234567"},
                      CasoConversion{"BVerdadero", DefB(), CVariante::Booleano(true), "S", "1"},
                      CasoConversion{"BFalso", DefB(), CVariante::Booleano(false), "N", "0"},
                      CasoConversion{"A", Def("A", 6), CVariante::Cadena(cp1252::desdeUtf8("peña")), "PEÑA  ", "PEÑA"},
                      CasoConversion{"I", Def("I", 7), CVariante::Cadena(" x 12 3"), "X000123", "X000123"},
                      CasoConversion{"E", Def("E", 3), CVariante::Cadena("abc"), "   ", ""}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(ConversionTest, UnknownTypeFails)
{
    std::string t;
    EXPECT_FALSE(CRS_BASE::FormatRecordText(Def("Z", 3), CVariante::I4(1), t));
    EXPECT_FALSE(CRS_BASE::FormatDisplayText(Def("Z", 3), CVariante::I4(1), t));
}

TEST(ConversionTest, ParsesDisplayTextsByColumnType)
{
    CVariante v;
    ASSERT_TRUE(CRS_BASE::ParseDisplayText(Def("F", 8), "07/03/2001", TipoColumna::Fecha, v));
    EXPECT_EQ(v, CVariante::Fecha({2001, 3, 7}));
    // An impossible date, or one in another format, still returns true but leaves an empty value,
    // so the result alone does not tell that a date was read.
    ASSERT_TRUE(CRS_BASE::ParseDisplayText(Def("F", 8), "31/02/2001", TipoColumna::Fecha, v));
    EXPECT_TRUE(v.EsVacio());
    ASSERT_TRUE(CRS_BASE::ParseDisplayText(Def("F", 8), "2001-03-07", TipoColumna::Fecha, v));
    EXPECT_TRUE(v.EsVacio());
    // The column type decides the kind of value: the same field type 9 gives a real, a long or a
    // text.
    ASSERT_TRUE(CRS_BASE::ParseDisplayText(Def("9", 12), "1234", TipoColumna::Real, v));
    EXPECT_EQ(v, CVariante::R8(1234));
    ASSERT_TRUE(CRS_BASE::ParseDisplayText(Def("9", 9), "77", TipoColumna::Largo, v));
    EXPECT_EQ(v, CVariante::I4(77));
    // Empty text in a text column is filled with zeros up to the field size, here four.
    ASSERT_TRUE(CRS_BASE::ParseDisplayText(Def("9", 4), "", TipoColumna::Texto, v));
    EXPECT_EQ(v, CVariante::Cadena("0000"));
    // Letters are kept as their record text reads them: a code typed "ad" is stored AD.
    ASSERT_TRUE(CRS_BASE::ParseDisplayText(Def("A", 2), "ad", TipoColumna::Texto, v));
    EXPECT_EQ(v, CVariante::Cadena("AD"));
    ASSERT_TRUE(CRS_BASE::ParseDisplayText(Def("X", 15), cp1252::desdeUtf8("peña 2"), TipoColumna::Texto, v));
    EXPECT_EQ(v, CVariante::Cadena(cp1252::desdeUtf8("PEÑA 2")));
    ASSERT_TRUE(CRS_BASE::ParseDisplayText(DefB(), "0", TipoColumna::Booleano, v));
    EXPECT_FALSE(v.ComoBooleano());
}

TEST(ConversionTest, DateDisplayTextGivesTheSameRecordText)
{
    std::string t = "07/03/2001";

    // The text is converted in place: t is both input and result.
    ASSERT_TRUE(CRS_BASE::DisplayToRecordText(Def("F", 8), t, TipoColumna::Fecha));

    EXPECT_EQ(t, "20010307");
}

TEST(VariantToTextTest, FollowsTheValueKind)
{
    EXPECT_EQ(VariantToText(CVariante::I2(-3)), "-3");
    EXPECT_EQ(VariantToText(CVariante::R8(1.5)), "1.500000e+00");
    EXPECT_EQ(VariantToText(CVariante::Booleano(true)), "TRUE");
    // Month, day and two-digit year, unlike the day-first display text of an F field.
    EXPECT_EQ(VariantToText(CVariante::Fecha({2001, 3, 7})), "03-07-01");
    EXPECT_EQ(VariantToText(CVariante::Nulo()), "");
}

// The check chain on record texts.
class CheckFieldTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::ofstream f(m_carpeta.Ruta() + "CODIGOS.TAB");
        // Each line is a two-character code followed by its description. The stream closes when
        // SetUp ends, so the file is complete before a test reads it.
        f << "01Primero\r\n02Segundo\r\n";
    }
    std::string Comprueba(const CDefinicionCampo& d, const std::string& texto)
    {
        return CRS_BASE::CheckFieldTextDe(d, texto, m_carpeta.Ruta());
    }
    prueba::CCarpetaTemporal m_carpeta;
};

TEST_F(CheckFieldTextTest, MandatoryAndEmptyFields)
{
    CDefinicionCampo b = DefB();
    b.OBLIGATORI = 1;
    // A false value is still a value: N satisfies a mandatory B field.
    EXPECT_EQ(Comprueba(b, "N"), "   ");
    CDefinicionCampo n = Def("N", 6);
    // All zeros count as empty in an N field, which is accepted until OBLIGATORI is set and then
    // gives 03.
    EXPECT_EQ(Comprueba(n, " 00000"), "   ");
    n.OBLIGATORI = 1;
    EXPECT_EQ(Comprueba(n, " 00000"), "03 ");
    CDefinicionCampo f = Def("F", 8);
    EXPECT_EQ(Comprueba(f, "00000000"), "   ");
    CDefinicionCampo c = Def("C", 2);
    c.CONSTANTE = "XY";
    EXPECT_EQ(Comprueba(c, "XY"), "   ");
    EXPECT_EQ(Comprueba(c, "XZ"), "CTE");
}

TEST_F(CheckFieldTextTest, CharactersOfEachType)
{
    EXPECT_EQ(Comprueba(Def("F", 8), "20010231"), "01 ");
    // 2000 is a leap year because it divides by 400, so 29 February passes.
    EXPECT_EQ(Comprueba(Def("F", 8), "20000229"), "   ");
    EXPECT_EQ(Comprueba(Def("9", 4), "12a4"), "01 ");
    // Three digits in a field of size four are refused: the record text must already be filled.
    EXPECT_EQ(Comprueba(Def("9", 4), "123"), "01 ");
    EXPECT_EQ(Comprueba(Def("N", 4), "N123"), "   ");
    // The minus sign is not valid in record text; a negative number starts with N.
    EXPECT_EQ(Comprueba(Def("N", 4), "-123"), "01 ");
    EXPECT_EQ(Comprueba(Def("A", 6), cp1252::desdeUtf8("L'OREA")), "   ");
    EXPECT_EQ(Comprueba(Def("A", 4), "AB1 "), "01 ");
    EXPECT_EQ(Comprueba(Def("X", 4), "AB1 "), "   ");
    for (const char* tipo : {"I", "E", "L", "T", "0"})
        EXPECT_EQ(Comprueba(Def(tipo, 3), "ABC"), "01 ") << tipo;
}

TEST_F(CheckFieldTextTest, CodeListAndRange)
{
    CDefinicionCampo lista = Def("9", 2);
    lista.FICHEROTAB = "CODIGOS";
    // Matches the length of the codes written in SetUp.
    lista.CLAVETAB = 2;
    EXPECT_EQ(Comprueba(lista, "01"), "   ");
    EXPECT_EQ(Comprueba(lista, "03"), "01C");
    // With LIGADOA at -1 the code list is not applied, so the unknown 03 passes.
    lista.LIGADOA = -1;
    EXPECT_EQ(Comprueba(lista, "03"), "   ");
    lista.LIGADOA = 0;
    // A list whose file does not exist refuses even 01, a code that was good before.
    lista.FICHEROTAB = "FALTA";
    EXPECT_EQ(Comprueba(lista, "01"), "01C");

    CDefinicionCampo rango = Def("9", 4);
    rango.R_MIN = "0001";
    rango.R_MAX = "0500";
    EXPECT_EQ(Comprueba(rango, "0250"), "   ");
    EXPECT_EQ(Comprueba(rango, "0501"), "01C");
}

TEST_F(CheckFieldTextTest, ValidationTypes)
{
    CDefinicionCampo nif = Def("X", 9);
    // The all-digit form and the one with a final letter pass; the one starting with X does not.
    nif.TIPO_VAL = "3";
    EXPECT_EQ(Comprueba(nif, "012345678"), "   ");
    EXPECT_EQ(Comprueba(nif, "12345678Z"), "   ");
    EXPECT_EQ(Comprueba(nif, "X1234567L"), "01V");
    nif.TIPO_VAL = "PDT";
    EXPECT_EQ(Comprueba(nif, "999999999"), "   ");
    EXPECT_EQ(Comprueba(nif, "012345678"), "01V");
    // Q99 refuses the same number that type 3 accepted above.
    nif.TIPO_VAL = "Q99";
    EXPECT_EQ(Comprueba(nif, "12345678Z"), "01V");
    CDefinicionCampo mes = Def("9", 2);
    mes.TIPO_VAL = "F01";
    EXPECT_EQ(Comprueba(mes, "12"), "   ");
    EXPECT_EQ(Comprueba(mes, "13"), "01V");
}

}  // namespace
}  // namespace pradel
