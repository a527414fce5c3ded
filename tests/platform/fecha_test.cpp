/*
 * Checks the calendar arithmetic in the fecha namespace, from leap years and month lengths up to
 * whole-year differences. Much of it takes a Regla, and the two rules disagree on some centuries,
 * so several tests run the same input under both. Most tests loop over a table of cases and stream
 * the input into the failure message. Day differences are also compared with a slow count built
 * from esBisiesto and diasDelMes, so that test depends on the leap and month tests holding first.
 */
#include <platform/base/fecha.h>

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using fecha::Fecha;
using fecha::Regla;

TEST(Fecha, LeapRulesDifferOnlyOnCenturiesDivisibleBy400)
{
    // The rules part at 1600, 2400 and year 0, which are leap under Gregoriana and common under
    // Hasta2000. The year 2000 is leap under both, and 1900 and 2100 under neither.
    struct Caso {
        int anio;
        bool gregoriana;
        bool hasta2000;
    } casos[] = {{1900, false, false}, {1996, true, true},  {1999, false, false}, {2000, true, true},
                 {1600, true, false},  {2400, true, false}, {2100, false, false}, {0, true, false}};
    for (const auto& c : casos) {
        EXPECT_EQ(fecha::esBisiesto(c.anio, Regla::Gregoriana), c.gregoriana) << c.anio;
        EXPECT_EQ(fecha::esBisiesto(c.anio, Regla::Hasta2000), c.hasta2000) << c.anio;
        EXPECT_EQ(fecha::diasDelMes(2, c.anio, Regla::Hasta2000), c.hasta2000 ? 29 : 28) << c.anio;
    }
    EXPECT_EQ(fecha::diasDelMes(4, 2000, Regla::Hasta2000), 30);
    EXPECT_EQ(fecha::diasDelMes(12, 2000, Regla::Hasta2000), 31);
    // A month out of range has 0 days; it is not an error.
    EXPECT_EQ(fecha::diasDelMes(13, 2000, Regla::Hasta2000), 0);
}

TEST(Fecha, ReadsFieldsAsSignedDecimals)
{
    // Reading skips a leading space or tab, takes one sign and stops at the first character that
    // is not a digit, so "1a" gives 1. With no digits the value is 0, and numbers too big for an
    // int stop at INT_MAX or INT_MIN.
    struct Caso {
        const char* campo;
        int valor;
    } casos[] = {{"12", 12},
                 {" 7", 7},
                 {"\t7", 7},
                 {"-5", -5},
                 {"+3", 3},
                 {"1a", 1},
                 {"ab", 0},
                 {"", 0},
                 {"99999999999", INT_MAX},
                 {"-99999999999", INT_MIN}};
    for (const auto& c : casos)
        EXPECT_EQ(fecha::leeNumero(c.campo), c.valor) << c.campo;

    // The nines show whether a refused text wrote to the output.
    Fecha f{9, 9, 9};
    EXPECT_FALSE(fecha::separa("1503199", f));
    EXPECT_FALSE(fecha::separa("150319990", f));
    EXPECT_EQ(f.anio, 9);
    // The text must have exactly eight characters: two of day, two of month, four of year. A blank
    // in front of a digit is accepted, so " 5" is day 5.
    ASSERT_TRUE(fecha::separa(" 5031999", f));
    EXPECT_EQ(f.dia, 5);
    EXPECT_EQ(f.mes, 3);
    EXPECT_EQ(f.anio, 1999);
}

TEST(Fecha, ValidityFollowsTheRule)
{
    EXPECT_TRUE(fecha::esValida({29, 2, 1600}, Regla::Gregoriana));
    EXPECT_FALSE(fecha::esValida({29, 2, 1600}, Regla::Hasta2000));
    EXPECT_TRUE(fecha::esValida({29, 2, 2000}, Regla::Hasta2000));
    EXPECT_FALSE(fecha::esValida({31, 4, 2000}, Regla::Gregoriana));
    EXPECT_FALSE(fecha::esValida({1, 1, -1}, Regla::Gregoriana));
    EXPECT_FALSE(fecha::esValida({0, 1, 2000}, Regla::Gregoriana));
    EXPECT_FALSE(fecha::esValida({1, 13, 2000}, Regla::Gregoriana));
}

namespace {

// Days from 1 January 1500 to the date, month by month: the count the forms describe.
long cuentaMesAMes(const Fecha& f, Regla regla)
{
    // The day is added as it stands, so 1 January 1500 counts as 1. That offset cancels when two
    // counts are subtracted. Years before 1500 would add nothing, so the dates used must not be
    // earlier.
    long n = 0;
    for (int a = 1500; a < f.anio; ++a)
        n += fecha::esBisiesto(a, regla) ? 366 : 365;
    for (int m = 1; m < f.mes; ++m)
        n += fecha::diasDelMes(m, f.anio, regla);
    return n + f.dia;
}

}  // namespace

TEST(Fecha, DaysBetweenMatchTheMonthByMonthCountUnderBothRules)
{
    // Nine years, twelve months and two days give 216 dates, around the centuries where the rules
    // differ. Each is measured against the first, the one at index 108 (1/7/2000) and the last, so
    // negative, zero and positive differences all occur.
    std::vector<Fecha> fechas;
    for (int anio : {1599, 1600, 1601, 1999, 2000, 2001, 2399, 2400, 2401})
        for (int mes = 1; mes <= 12; ++mes)
            for (int dia : {1, 28})
                fechas.push_back({dia, mes, anio});
    for (Regla regla : {Regla::Gregoriana, Regla::Hasta2000})
        for (const Fecha& a : fechas)
            for (const Fecha& b : {fechas.front(), fechas[fechas.size() / 2], fechas.back()})
                ASSERT_EQ(fecha::diasEntre(a, b, regla), cuentaMesAMes(b, regla) - cuentaMesAMes(a, regla))
                    << a.dia << "/" << a.mes << "/" << a.anio << " -> " << b.dia << "/" << b.mes << "/" << b.anio;

    // January's 31 days plus the 29 of February 2000 make 60.
    EXPECT_EQ(fecha::diasEntre({1, 1, 2000}, {1, 3, 2000}, Regla::Hasta2000), 60);
    EXPECT_EQ(fecha::diasEntre({31, 12, 1999}, {1, 1, 2000}, Regla::Hasta2000), 1);
    EXPECT_EQ(fecha::diasEntre({1, 1, 1600}, {1, 1, 1601}, Regla::Gregoriana), 366);
    EXPECT_EQ(fecha::diasEntre({1, 1, 1600}, {1, 1, 1601}, Regla::Hasta2000), 365);
    EXPECT_EQ(fecha::diasEntre({1, 3, 2000}, {1, 1, 2000}, Regla::Hasta2000), -60);
}

TEST(Fecha, NextDay)
{
    // The day after the last of the month is the first of the next. 29/2/1600 does not exist under
    // Hasta2000, yet it still moves on to 1 March.
    struct Caso {
        Fecha desde;
        Regla regla;
        Fecha hasta;
    } casos[] = {
        {{28, 2, 2000}, Regla::Hasta2000, {29, 2, 2000}},  {{28, 2, 1600}, Regla::Hasta2000, {1, 3, 1600}},
        {{28, 2, 1600}, Regla::Gregoriana, {29, 2, 1600}}, {{29, 2, 1600}, Regla::Hasta2000, {1, 3, 1600}},
        {{31, 12, 2000}, Regla::Hasta2000, {1, 1, 2001}},  {{30, 4, 2000}, Regla::Hasta2000, {1, 5, 2000}},
        {{30, 3, 2000}, Regla::Hasta2000, {31, 3, 2000}},
    };
    for (const auto& c : casos) {
        const Fecha s = fecha::siguiente(c.desde, c.regla);
        EXPECT_EQ(s.dia, c.hasta.dia) << c.desde.dia << "/" << c.desde.mes << "/" << c.desde.anio;
        EXPECT_EQ(s.mes, c.hasta.mes) << c.desde.dia << "/" << c.desde.mes << "/" << c.desde.anio;
        EXPECT_EQ(s.anio, c.hasta.anio) << c.desde.dia << "/" << c.desde.mes << "/" << c.desde.anio;
    }
}

TEST(Fecha, WholeYearsAndTheEndOfFebruary)
{
    // The result is 1 with a whole year or more, 0 with less than one and -1 when the end comes
    // first. An end on 28 February 1999 completes the year of a 29 February start exactly, but
    // leaves a start on 28 February inexact. In 2000, a leap year, 28 February is exact for a
    // start on the 28th.
    struct Caso {
        Fecha desde;
        Fecha hasta;
        int resultado, anios, noExacto;
    } casos[] = {
        {{29, 2, 1996}, {28, 2, 1999}, 1, 3, 0},  {{28, 2, 1996}, {28, 2, 1999}, 1, 3, 1},
        {{28, 2, 1997}, {28, 2, 1999}, 1, 2, 1},  {{28, 2, 1999}, {28, 2, 2000}, 1, 1, 0},
        {{29, 2, 1996}, {29, 2, 2000}, 1, 4, 0},  {{15, 6, 1990}, {14, 6, 2000}, 1, 9, 1},
        {{15, 6, 1990}, {15, 6, 2000}, 1, 10, 0}, {{15, 6, 1990}, {16, 6, 2000}, 1, 10, 1},
        {{1, 1, 2000}, {31, 12, 2000}, 0, 0, -7}, {{1, 1, 2001}, {1, 1, 2000}, -1, -7, -7},
    };
    for (const auto& c : casos) {
        // The value -7 cannot come from a count, so finding it afterwards proves that results 0
        // and -1 leave both outputs untouched.
        int anios = -7, noExacto = -7;
        EXPECT_EQ(fecha::aniosEntre(c.desde, c.hasta, anios, noExacto), c.resultado) << c.desde.anio;
        EXPECT_EQ(anios, c.anios) << c.desde.dia << "/" << c.desde.mes << "/" << c.desde.anio;
        EXPECT_EQ(noExacto, c.noExacto) << c.desde.dia << "/" << c.desde.mes << "/" << c.desde.anio;
    }
}
