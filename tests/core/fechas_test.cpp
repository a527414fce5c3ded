/*
 * Checks the date, rounding, text and temporary-file helpers on fixed inputs, mostly through
 * tables of cases run in a loop. Dates travel as DDMMYYYY text, so the tables concentrate on leap
 * days, blank or zero fields, range limits and malformed days. Several helpers answer with a code
 * as well as a value, and the expectations pin both. The tests share no state; the one that
 * creates files removes them itself.
 */
#include <core/cdiasmes.h>
#include <core/fechas.h>
#include <core/textos.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstring>
#include <filesystem>

TEST(CDiasMes, FebruaryFollowsTheLeapRule)
{
    // One object serves every year, so February must be set back to 28 after a leap year as well
    // as raised to 29. Months count from 0, which makes 1 February.
    CDiasMes dm;
    struct Caso {
        int anio;
        int febrero;
    } casos[] = {{1900, 28}, {1996, 29}, {1999, 28}, {2000, 29}, {2004, 29}, {2100, 28}, {2400, 28}};
    for (const auto& c : casos) {
        dm.FijaFebrero(c.anio);
        EXPECT_EQ(dm.DameDiasMes(1), c.febrero) << c.anio;
    }
}

TEST(EsFechaCorrecta, AcceptsRealAndEmptyDatesOnly)
{
    // Eight blanks or eight zeros count as an empty date and pass. The lowest year accepted lies
    // between the 1880 and 1881 cases.
    struct Caso {
        const char* fecha;
        int resultado;
    } casos[] = {
        {"        ", 1}, {"00000000", 1}, {"29021900", 0}, {"29022000", 1}, {"31041999", 0},
        {"01011880", 0}, {"01011881", 1}, {"32012000", 0}, {"01132000", 0}, {"00012000", 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(EsFechaCorrecta(c.fecha), c.resultado) << c.fecha;
}

TEST(ValidaFecha, JudgesNumericDatesUpToTheTaxYear)
{
    struct Caso {
        const char* fecha;
        int resultado;
    } casos[] = {{"01/01/ 99", 1}, {"01012001", 0}, {"010199", 1}, {"31122000", 1}, {"0101", 0}, {"29021999", 0}};
    for (const auto& c : casos)
        EXPECT_EQ(ValidaFecha(c.fecha), c.resultado) << c.fecha;
}

TEST(ValidaFechaEntre, BoundsStrictAndNotAndMalformedDates)
{
    // The last argument 1 makes the bounds strict: a date equal to the lower bound fails with 1
    // and passes with 0.
    EXPECT_EQ(ValidaFechaEntre("01011995", "01011995", "01012001", 1), 0);
    EXPECT_EQ(ValidaFechaEntre("01011995", "01011995", "01012001", 0), 1);
    EXPECT_EQ(ValidaFechaEntre("31122000", "01011995", "01012001", 1), 1);
    EXPECT_EQ(ValidaFechaMinima("0101", "01011995", 0), 0);  // too short to compare
    // Characters after the eighth are ignored, so the trailing xx does not spoil a date inside the
    // range.
    EXPECT_EQ(ValidaFechaRango("15062000xx", "01052000", "31122000", 1, 0), 1);
    EXPECT_EQ(ValidaFechaRango("15042000", "01052000", "31122000", 1, 0), 0);
}

TEST(DiasEntreFechasTexto, CountsDaysAcrossMonthsAndYears)
{
    // From 1 January to 1 March 2000 there are 31 + 29 = 60 days. The answer -1 stands both for a
    // first date later than the second and for an impossible date, so callers cannot tell these
    // apart.
    struct Caso {
        const char* a;
        const char* b;
        int dias;
    } casos[] = {
        {"01012000", "01032000", 60},  {"31121999", "01012000", 1},    {"01012000", "31121999", -1},
        {"01012000", "01012001", 366}, {"15061990", "15062000", 3653}, {"05052000", "05052000", 0},
        {"32012000", "01022000", -1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(DiasEntreFechasTexto(c.a, c.b), c.dias) << c.a << " " << c.b;
    // Here an impossible date has its own code, -2, distinct from the -1 of an earlier first date.
    EXPECT_EQ(ComparaFechasTexto("31122000", "01012001"), -1);
    EXPECT_EQ(ComparaFechasTexto("32122000", "01012001"), -2);
}

TEST(DameAnosEntreFechas, WholeYearsAndExactness)
{
    struct Caso {
        const char* a;
        const char* b;
        int resultado, anios, noExacto;
    } casos[] = {
        {"29021996", "28021999", 1, 3, 0},    {"15061990", "14062000", 1, 9, 1}, {"15061990", "15062000", 1, 10, 0},
        {"15061990", "16062000", 1, 10, 1},   {"28021997", "28021999", 1, 2, 1}, {"01012000", "31122000", 0, 0, -7},
        {"01012001", "01012000", -1, -7, -7},
    };
    for (const auto& c : casos) {
        // The value -7 marks outputs that were not written: with less than a whole year (0) or
        // reversed dates (-1) both variables must keep it.
        int anios = -7, noExacto = -7;
        EXPECT_EQ(DameAnosEntreFechas(c.a, c.b, &anios, &noExacto), c.resultado) << c.a << " " << c.b;
        EXPECT_EQ(anios, c.anios) << c.a << " " << c.b;
        EXPECT_EQ(noExacto, c.noExacto) << c.a << " " << c.b;
    }
}

TEST(MesesConNombre, ConvertByLanguage)
{
    // An unknown month name yields "13", a month that cannot occur, instead of an empty text.
    EXPECT_EQ(NumeroDeMes("Septiembre"), "09");
    EXPECT_EQ(NumeroDeMes("marzo"), "03");
    EXPECT_EQ(NumeroDeMes("Brumario"), "13");
    EXPECT_EQ(NumeroDeMesCatalan("Desembre"), "12");
    EXPECT_EQ(NumeroDeMesGallego("xu\xF1o"), "06");
    char destino[9] = {};
    // The month name fills ten characters between day and year; the shorter Catalan name below is
    // padded with two blanks to keep the year in place.
    ConvierteFechaConMes("05Septiembre2000", destino, 'e');
    EXPECT_STREQ(destino, "05092000");
    ConvierteFechaConMes("05Setembre  2000", destino, 'c');
    EXPECT_STREQ(destino, "05092000");
}

TEST(RedondeaDecimales, RoundsHalfAwayFromZeroOnTheDecimalText)
{
    // The double nearest to 2.675 lies slightly below it, hence 2.67 and not 2.68. True halves
    // such as 2.5 and -1.5 move away from zero.
    struct Caso {
        double valor;
        int decimales;
        double resultado;
    } casos[] = {{2.675, 2, 2.67}, {-1.5, 0, -2},      {0.004, 2, 0}, {2.5, 3, 2.5},
                 {2.5, 0, 3},      {1234.49, 0, 1234}, {0, 0, 0}};
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(RedondeaDecimales(c.valor, c.decimales), c.resultado) << c.valor;
}

TEST(Textos, BlanksDigitsAndFixedFields)
{
    // The text is changed in place, so it needs a writable array. Compacting moves the blanks to
    // the end and keeps the length of six; the next call cuts them off.
    char t[] = "A B  C";
    CompactaBlancos(t);
    EXPECT_STREQ(t, "ABC   ");
    QuitaBlancosFinales(t);
    EXPECT_STREQ(t, "ABC");
    // A length of -1 examines the whole text, while a count limits the check to that many leading
    // characters: "12a" passes when only 2 are read.
    EXPECT_EQ(EsNumerico("1.234,5", -1), 1);
    EXPECT_EQ(EsNumerico("12a", -1), 0);
    EXPECT_EQ(EsNumerico("12a", 2), 1);
    EXPECT_EQ(EstaEnBlanco("   x", 3), 1);
    EXPECT_EQ(EstaEnBlanco("   x", -1), 0);
    EXPECT_EQ(SoloDigitosYBlancos("12 3"), 1);
    EXPECT_EQ(EnteroDeTexto("12345", 3), 123);
    // The first six characters are skipped as a label, then the dots are dropped from the rest.
    EXPECT_EQ(ExtraeSinPuntos("ABCDEF1.234.5"), "12345");
    EXPECT_EQ(ExtraeSinPuntos("Ref.: 9999. 123.4 "), "9999 1234 ") << "blanks stay";
    std::string s;
    CopiaCampoFijo("abcdef", 4, &s);
    EXPECT_EQ(s, "abcd");
    EXPECT_EQ(DameVersionWindows(), 'T');
}

TEST(UneRuta, MakesPrivateUniqueFiles)
{
    // The folder does not exist, yet a file must still be created, with access for its owner
    // alone. Equal arguments must give different names.
    const std::string a = UneRuta("/nonexistent", "IMP");
    const std::string b = UneRuta("/nonexistent", "IMP");
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    struct stat st {};
    ASSERT_EQ(::stat(a.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::filesystem::remove(a);
    std::filesystem::remove(b);
}
