/*
 * Checks the helpers that work on fields typed as text: dates of eight digits, codes, years,
 * accents and amounts, plus the rounding of numbers. Several of them rewrite the string they are
 * given and keep its width, because blanks and padding are part of the expected result. Dates go
 * in as day, month and year without separators.
 */
#include <portfolio/cajustar.h>
#include <portfolio/rutinasfecha.h>

#include <platform/base/cp1252.h>

#include <gtest/gtest.h>

namespace pradel {
namespace {

struct CasoAnos {
    const char* a;
    const char* b;
    int anos;
};

class AnosEntreFechas : public ::testing::TestWithParam<CasoAnos> {};

TEST_P(AnosEntreFechas, CountsStartedYears)
{
    EXPECT_EQ(CAjustar().AnosEntreFechas(GetParam().a, GetParam().b, true), GetParam().anos);
}

// A year counts as soon as it starts: 15/03/1999 to 15/03/2000 is 1, and one day more makes 2. The
// same date twice gives 0. Dates in reverse order and a date that does not exist both give -1.
INSTANTIATE_TEST_SUITE_P(Tabla, AnosEntreFechas,
                         ::testing::Values(CasoAnos{"15031999", "15032000", 1}, CasoAnos{"15031999", "16032000", 2},
                                           CasoAnos{"10021999", "09022000", 1}, CasoAnos{"15061998", "10022000", 2},
                                           CasoAnos{"29021996", "28022000", 4}, CasoAnos{"01032000", "01032000", 0},
                                           CasoAnos{"01032000", "15062000", 1}, CasoAnos{"10011999", "15062000", 2},
                                           CasoAnos{"15062000", "01032000", -1}, CasoAnos{"31022000", "01032000", -1}));

TEST(CAjustarTest, ValidatesDatesWithTheGregorianRule)
{
    CAjustar a;
    EXPECT_TRUE(a.FechaValida("29022000"));
    EXPECT_FALSE(a.FechaValida("29021900"));
    EXPECT_FALSE(a.FechaValida("31042000"));
    EXPECT_FALSE(a.FechaValida("0103200"));
}

TEST(CAjustarTest, CountsDaysAcrossYears)
{
    CAjustar a;
    EXPECT_EQ(a.DiasEntreFechas("01012000", "01012001"), 366);
    EXPECT_EQ(a.DiasEntreFechas("28021999", "01031999"), 1);
    // The -1 marks the reverse order and is not a distance: 29 February lies between these dates,
    // so they are two days apart.
    EXPECT_EQ(a.DiasEntreFechas("01032000", "28022000"), -1);
    // 31 days of January, 29 of February and 15 of March make 75.
    EXPECT_EQ(DiasEntreFechasTexto("31121999", "15032000"), 75);
    EXPECT_EQ(DiasEntreFechasTexto("31121999", "31122000"), 366);
}

TEST(CAjustarTest, MovesToTheNextDay)
{
    const char* casos[][2] = {{"30042000", "01052000"},
                              {"30032000", "31032000"},
                              {"31122000", "01012001"},
                              {"28022001", "01032001"},
                              {"28022000", "29022000"}};
    for (auto& c : casos) {
        // DiaSiguiente rewrites its argument, so it gets a copy of the text.
        std::string f = c[0];
        CAjustar().DiaSiguiente(f);
        EXPECT_EQ(f, c[1]) << c[0];
    }
}

TEST(CAjustarTest, NormalisesCodesAndYears)
{
    CAjustar a;
    // Blanks go, the letter moves to the front in upper case and zeros fill up to the original
    // length. Seven characters give "X000123" and four give "0123".
    std::string codigo = " x 12 3";
    a.NormalizaCodigo(codigo);
    EXPECT_EQ(codigo, "X000123");
    codigo = "12 3";
    a.NormalizaCodigo(codigo);
    EXPECT_EQ(codigo, "0123");
    // Only the missing leading digits are filled in, as for a year of the 1900s: "  00" becomes
    // 1900 and, with two digits, " 5" becomes 95.
    std::string ano = "  00";
    a.CompletaAno(ano, 4);
    EXPECT_EQ(ano, "1900");
    ano = " 5";
    a.CompletaAno(ano, 2);
    EXPECT_EQ(ano, "95");
}

TEST(CAjustarTest, RemovesAccentsAndUpperCases)
{
    CAjustar a;
    // After both calls à has lost its accent, ç and ñ have kept their marks and the < has turned
    // into a blank.
    std::string t = cp1252::desdeUtf8("peña àçé<");
    a.QuitaAcentos(t);
    a.Mayusculas(t);
    EXPECT_EQ(t, cp1252::desdeUtf8("PEÑA AÇE "));
}

TEST(CAjustarTest, FormatsThousands)
{
    // The result has the width of the input, so the points need leading blanks to take up. ",5"
    // fails because there is no room for the zero, while " ,5" gives "0,5". A last zero among the
    // decimals is dropped.
    const struct {
        const char* entrada;
        bool bien;
        const char* salida;
    } casos[] = {{"   1234567", true, " 1.234.567"},
                 {"  1234,50", true, "  1.234,5"},
                 {"-12", true, "-12"},
                 {",5", false, nullptr},
                 {" ,5", true, "0,5"},
                 {"  000", true, "    0"},
                 {"12a", false, nullptr}};
    for (const auto& c : casos) {
        std::string t = c.entrada;
        EXPECT_EQ(CAjustar().FormateaMiles(t, -1), c.bien) << c.entrada;
        // A refused text has a null salida, which must not be compared.
        if (c.bien) {
            EXPECT_EQ(t, c.salida) << c.entrada;
        }
    }
    EXPECT_EQ(CAjustar().NumeroSeparadores(7), 2);
    EXPECT_EQ(CAjustar().NumeroSeparadores(6), 1);
}

TEST(RedondeaTest, RoundsHalfUpAndDropsNegativeFractions)
{
    EXPECT_EQ(Redondea(2.5), 3);
    EXPECT_EQ(Redondea(2.49), 2);
    // The result matches adding a half and cutting towards zero: -2.7 becomes -2.2 and then -2,
    // not -3.
    EXPECT_EQ(Redondea(-2.7), -2);
}

}  // namespace
}  // namespace pradel
