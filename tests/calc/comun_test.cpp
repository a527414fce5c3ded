/*
 * Pins down the helpers shared by the calculation steps: rounding, vectors of amounts per family
 * member, unaligned access to record fields, stable sorting and dates held as eight-character
 * day-month-year text. In the member vectors slot 0 holds the total and the other slots hold the
 * shares selected by a code. The row reader builds on the same code rules as SumaMiembro, so a
 * change to those rules shows in several tests.
 */
#include <calc/comun.h>
#include <calc/liquidor.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

struct CasoValor {
    double entrada;
    double esperado;
};

TEST(Redondea, HalfUpForPositivesTowardZeroForNegatives)
{
    const CasoValor casos[] = {
        {2.5, 3.0}, {2.4999, 2.0},    {-2.5, -2.0},   {-2.7, -2.0}, {0.5, 1.0},
        {0.0, 0.0}, {1001.0, 1001.0}, {500.5, 501.0}, {-0.4, 0.0},  {123456789.5, 123456790.0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Redondea(c.entrada), c.esperado) << c.entrada;
}

struct CasoTrunc {
    double valor;
    int decimales;
    double esperado;
};

TEST(Trunc, CarriesOnlyFractionsAboveTheThreshold)
{
    // A fraction that falls short of the next unit by a hair is carried, so 1.2999999999 gives
    // 1.30, while 1.2999 is cut to 1.29. Negatives are cut toward zero, and a negative number of
    // decimals acts like 0.
    const CasoTrunc casos[] = {
        {1.2999999999, 2, 1.30}, {1.2999, 2, 1.29},   {-1.239, 2, -1.23}, {7.9, 0, 7.0},
        {7.9, -3, 7.0},          {0.2236, 4, 0.2236}, {12.345, 1, 12.3},  {-7.9, 0, -7.0},
    };
    for (const auto& c : casos)
        EXPECT_NEAR(Trunc(c.valor, c.decimales), c.esperado, 1e-12) << c.valor << " to " << c.decimales;
}

// Code 1 shares an amount between slots 1 and 2. Half of 1,001 is 500.5 and each half rounds up to
// 501, so the halves add up to 1,002 and need not match the total in slot 0. For -1,001 both
// halves become -500.
TEST(SumaMiembro, CommonCodeRoundsEachHalfByItself)
{
    VectorMiembros v;

    SumaMiembro(v, 5, 1, 1001.0);

    EXPECT_EQ(v[0], 1001.0);
    EXPECT_EQ(v[1], 501.0);
    EXPECT_EQ(v[2], 501.0);

    VectorMiembros negativo;
    SumaMiembro(negativo, 5, 1, -1001.0);
    EXPECT_EQ(negativo[0], -1001.0);
    EXPECT_EQ(negativo[1], -500.0);
    EXPECT_EQ(negativo[2], -500.0);
}

TEST(SumaMiembro, SlotsByCodeAndVectorLength)
{
    struct Caso {
        int n;
        int codigo;
        std::array<double, 5> esperado;
    };
    // Codes 2 to 5 go to slot code - 1 and also to the total. A vector too short for the slot
    // still gets the total, as with n 3 and code 5, and n 4 does not open slot 3. With n 2, or a
    // code of 0 or less, nothing is added, not even to the total.
    const Caso casos[] = {
        {5, 2, {10, 10, 0, 0, 0}}, {5, 3, {10, 0, 10, 0, 0}}, {5, 4, {10, 0, 0, 10, 0}},
        {5, 5, {10, 0, 0, 0, 10}}, {3, 5, {10, 0, 0, 0, 0}},  {4, 4, {10, 0, 0, 0, 0}},
        {5, 0, {0, 0, 0, 0, 0}},   {2, 2, {0, 0, 0, 0, 0}},   {5, -1, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : casos) {
        VectorMiembros v;
        SumaMiembro(v, c.n, c.codigo, 10.0);
        for (int s = 0; s < 5; ++s)
            EXPECT_EQ(v[s], c.esperado[s]) << "n " << c.n << " code " << c.codigo << " slot " << s;
    }
}

TEST(LlenaVectorMiembros, ClearsThenAddsUntilNegativeCode)
{
    VectorMiembros v;
    v[3] = 99.0;

    // Code 0 is skipped without ending the list, but -1 ends it, so the 1,000 is not read. Slot 1
    // gets 100 plus the rounded half of 51: 100 + 26 = 126. The 99 put in slot 3 must be gone.
    LlenaVectorMiembros(v, 5, {{2, 100.0}, {0, 7.0}, {1, 51.0}, {-1, 0.0}, {3, 1000.0}});

    EXPECT_EQ(v[0], 151.0);
    EXPECT_EQ(v[1], 126.0);
    EXPECT_EQ(v[2], 26.0);
    EXPECT_EQ(v[3], 0.0);

    LlenaVectorMiembros(v, 5, {{-1, 0.0}, {2, 5.0}});
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(v[s], 0.0);
}

TEST(CombinaVectoresMiembros, DestinationMayBeASource)
{
    VectorMiembros a;
    VectorMiembros b;
    for (int s = 0; s < 5; ++s) {
        a[s] = 100.0 * (s + 1);
        b[s] = 10.0 * (s + 1);
    }
    const VectorMiembros ignorado = b;

    // A factor of 0 ends the list, so the last pair is not added: 100 - 0.5 * 10 = 95 per step,
    // not 105. Since the destination is also the first source, its old values must be read before
    // they are overwritten.
    CombinaVectoresMiembros(a, {{&a, 1.0}, {&b, -0.5}, {&ignorado, 0.0}, {&b, 1.0}});

    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(a[s], 95.0 * (s + 1)) << s;

    // A null source ends the list too. Here it comes first, so nothing is added and the
    // destination is left at 0.
    CombinaVectoresMiembros(a, {{nullptr, 1.0}, {&b, 1.0}});
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(a[s], 0.0);
}

TEST(LimitaVectorMiembros, CapsOrFloorsEachSlotIncludingTheTotal)
{
    VectorMiembros v;
    v[0] = 120000.0;
    v[1] = 60000.0;
    v[2] = 60000.0;

    // Second number 1 makes the first one a cap. The total is capped on its own and not summed
    // again: it becomes 50,000 although slots 1 and 2 together hold 100,000.
    LimitaVectorMiembros(v, 5, {{50000, 1}, {50000, 1}, {50000, 1}, {50000, 1}, {50000, 1}});

    const std::array<double, 5> esperado{50000, 50000, 50000, 0, 0};
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(v[s], esperado[s]);

    // With 0 or -1 the amount is a floor instead. Only the first 3 slots are handled, so slot 3
    // stays at 0 despite its floor of 10.
    LimitaVectorMiembros(v, 3, {{60000, 0}, {0, 0}, {70000, -1}, {10, 0}});
    EXPECT_EQ(v[0], 60000.0);
    EXPECT_EQ(v[1], 50000.0);
    EXPECT_EQ(v[2], 70000.0);
    EXPECT_EQ(v[3], 0.0);
}

TEST(VectorDeFilas, ReadsRowsUnalignedFromARecord)
{
    std::array<unsigned char, 1 + 3 * 16> bytes{};
    unsigned char* rec = bytes.data() + 1;  // odd address: accessors must not care
    escribeByte(rec, 0, 1);
    escribeDouble(rec, 8, 1001.0);
    escribeByte(rec, 16, 5);
    escribeDouble(rec, 24, 300.0);
    escribeByte(rec, 32, 0);
    escribeDouble(rec, 40, 999.0);

    // Each 16-byte row has its code at byte 0 and its amount at byte 8. The row with code 0 drops
    // out, so the total is 1,001 + 300 = 1,301.
    const VectorMiembros v = vectorDeFilas(rec, 0, 3, 16, 8);

    EXPECT_EQ(v[0], 1301.0);
    EXPECT_EQ(v[1], 501.0);
    EXPECT_EQ(v[2], 501.0);
    EXPECT_EQ(v[4], 300.0);

    escribeVector(rec, 0, v);
    EXPECT_EQ(leeVector(rec, 0)[4], 300.0);
    EXPECT_EQ(leeDouble(rec, 32), 300.0);
}

TEST(CamposRegistro, LittleEndianImages)
{
    std::array<unsigned char, 16> r{};

    escribeInt(r.data(), 1, 0x01020304);
    escribeInt16(r.data(), 6, -2);
    // Text is padded with spaces to its width and gets no terminator in the record, so byte 14
    // keeps its 0. Reading it back does add one, which is why t has 7 characters for a width of 6.
    escribeTexto(r.data(), 8, 6, "ABC");

    EXPECT_EQ(r[1], 0x04);
    EXPECT_EQ(r[4], 0x01);
    EXPECT_EQ(leeInt(r.data(), 1), 0x01020304);
    EXPECT_EQ(r[6], 0xFE);
    EXPECT_EQ(leeInt16(r.data(), 6), -2);
    EXPECT_EQ(std::memcmp(r.data() + 8, "ABC   ", 6), 0);
    EXPECT_EQ(r[14], 0);
    char t[7];
    leeTexto(r.data(), 8, 6, t);
    EXPECT_STREQ(t, "ABC   ");
    EXPECT_FALSE(textoEnBlanco(r.data(), 8));
    EXPECT_TRUE(textoEnBlanco(r.data(), 14));
}

TEST(DameCuantiaMaximaPlanPensiones, ByYearOfBirth)
{
    // 2,500,000 up to 1935, then 100,000 less for each later year of birth, down to 1,200,000 from
    // 1948: 1940 gives 2,400,000 - 4 * 100,000 = 2,000,000.
    const std::pair<int, double> casos[] = {
        {1920, 2500000}, {1935, 2500000}, {1936, 2400000}, {1940, 2000000},
        {1947, 1300000}, {1948, 1200000}, {1970, 1200000},
    };
    for (const auto& [anio, esperado] : casos)
        EXPECT_EQ(DameCuantiaMaximaPlanPensiones(anio), esperado) << anio;
}

// Rows by year, as the family steps sort their descendants: the order std::stable_sort gives,
// equal years in the order of their rows.
TEST(OrdenaEstable, OrdersByYearKeepingTiesInRowOrder)
{
    struct Fila {
        int anio;
        int fila;
    };
    const std::vector<std::vector<int>> casos = {
        {},
        {1990},
        {1999, 1990},
        {1990, 1990, 1990, 1990, 1990, 1990, 1990, 1990, 1990, 1990},
        {1999, 1995, 1995, 1990, 1999, 1990},
        {2000, 1999, 1998, 1997, 1996, 1995, 1994, 1993, 1992, 1991},
        {1980, 1985, 1990, 1990, 1995, 2000},
        {1990, 1985, 1990, 1985, 1990, 1985, 1975, 1990, 1975, 1985},
    };
    const auto menor = [](const Fila& a, const Fila& b) { return a.anio < b.anio; };
    for (const std::vector<int>& anios : casos) {
        std::vector<Fila> filas;
        // The original row number travels with the year, so two equal years that swap places make
        // the final strings differ.
        for (const int a : anios)
            filas.push_back({a, static_cast<int>(filas.size())});
        std::vector<Fila> esperadas = filas;
        std::stable_sort(esperadas.begin(), esperadas.end(), menor);

        OrdenaEstable(filas.data(), static_cast<int>(filas.size()), menor);

        std::string ordenadas;
        std::string deReferencia;
        for (std::size_t i = 0; i < filas.size(); ++i) {
            ordenadas += std::to_string(filas[i].anio) + "/" + std::to_string(filas[i].fila) + " ";
            deReferencia += std::to_string(esperadas[i].anio) + "/" + std::to_string(esperadas[i].fila) + " ";
        }
        EXPECT_EQ(ordenadas, deReferencia);
    }
}

TEST(Fechas, Validity)
{
    // The text must be exactly eight characters long. 1900 is not a leap year but 2000 is, and a
    // space in front of a single-digit day or month is accepted, while a letter is not.
    const std::pair<const char*, int> casos[] = {
        {"29022000", 1}, {"29021996", 1}, {"29021900", 0},  {"29022001", 0}, {"31042000", 0},
        {"        ", 0}, {"0101200", 0},  {"010120000", 0}, {"01012000", 1}, {"31122000", 1},
        {"00012000", 0}, {"01132000", 0}, {" 1 12000", 1},  {"0a012000", 0},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(EsFechaValida(texto), esperado) << texto;
}

TEST(Fechas, DescomponeFechaNeedsEightCharacters)
{
    int d = -7;
    int m = -7;
    int a = -7;

    EXPECT_EQ(DescomponeFecha("1503199", &d, &m, &a), 0);
    // On failure the outputs must keep what the caller had in them.
    EXPECT_EQ(d, -7);
    EXPECT_EQ(DescomponeFecha("15031999", &d, &m, &a), 1);
    EXPECT_EQ(d, 15);
    EXPECT_EQ(m, 3);
    EXPECT_EQ(a, 1999);
}

TEST(Fechas, Compare)
{
    // 1 means the first date is later, -1 that it is earlier, and -2 that either one is invalid.
    // The order is by year, month and day, not by the text.
    EXPECT_EQ(ComparaFechas("01012000", "31121999"), 1);
    EXPECT_EQ(ComparaFechas("31121999", "01012000"), -1);
    EXPECT_EQ(ComparaFechas("01022000", "01022000"), 0);
    EXPECT_EQ(ComparaFechas("01022000", "02012000"), 1);
    EXPECT_EQ(ComparaFechas("32012000", "01012000"), -2);
    EXPECT_EQ(ComparaFechas("01012000", "        "), -2);
}

TEST(Fechas, DaysBetween)
{
    struct Caso {
        const char* a;
        const char* b;
        int dias;
    };
    // The start day is not counted, so equal dates give 0. A result of -1 is ambiguous: it comes
    // back for a date one day earlier and for an unreadable date alike.
    const Caso casos[] = {
        {"01012000", "01012001", 366},  {"01012001", "01012002", 365}, {"01012000", "02012000", 1},
        {"31122000", "01012001", 1},    {"15032000", "15032000", 0},   {"02012000", "01012000", -1},
        {"31012000", "01032000", 30},   {"01011999", "01012001", 731}, {"28021900", "01031900", 1},
        {"01011996", "01012001", 1827}, {"xx012000", "01012001", -1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(DiasEntreFechas(c.a, c.b), c.dias) << c.a << " -> " << c.b;
}

TEST(Fechas, YearsBetween)
{
    struct Caso {
        const char* desde;
        const char* hasta;
        int resultado;
        int anios;
        int noExacto;
    };
    // Under a full year the result is 0 and only the years are written; with the dates reversed it
    // is -1 and both outputs keep their -5. A start on 29 February completes its year on 28
    // February 2001.
    const Caso casos[] = {
        {"15031990", "15032000", 1, 10, 0}, {"15031990", "14032000", 1, 9, 1},  {"15031990", "16032000", 1, 10, 1},
        {"29022000", "28022001", 1, 1, 0},  {"28022000", "28022001", 1, 1, 1},  {"28021999", "28022001", 1, 2, 1},
        {"28021999", "28022000", 1, 1, 0},  {"01012000", "31122000", 0, 0, -5}, {"01012001", "31122000", -1, -5, -5},
    };
    for (const auto& c : casos) {
        int anios = -5;
        int noExacto = -5;
        EXPECT_EQ(AniosEntreFechas(c.desde, c.hasta, &anios, &noExacto), c.resultado) << c.desde;
        EXPECT_EQ(anios, c.anios) << c.desde << " -> " << c.hasta;
        EXPECT_EQ(noExacto, c.noExacto) << c.desde << " -> " << c.hasta;
    }
}

}  // namespace
