/*
 * Checks how text is folded for case and diacritics, one character at a time, over Windows-1252
 * strings and inside comparisons. The options combine a case change, a set of marks to strip and a
 * flag that keeps ñ as a letter. The comparison has the same choice about ñ, through its last
 * argument.
 */
#include <platform/base/cp1252.h>
#include <platform/base/pliegue.h>

#include <gtest/gtest.h>

using pliegue::Caja;
using pliegue::Marcas;

TEST(Pliegue, FoldsOneCharacterAsAsked)
{
    // Acentos strips é and Ü but leaves Ã, Ñ, Ý and Ç alone, while Todas strips those of ñ, ç and
    // š too. With the third option set, ñ keeps its tilde and still changes case. One character
    // always gives one, so Æ becomes a and ß becomes S. Signs such as ×, ÷ and € pass unchanged.
    struct Caso {
        char32_t c;
        pliegue::Opciones o;
        char32_t r;
    } casos[] = {
        {U'é', {Caja::Igual, Marcas::Acentos}, U'e'},          {U'É', {Caja::Igual, Marcas::Acentos}, U'E'},
        {U'Ü', {Caja::Igual, Marcas::Acentos}, U'U'},          {U'Ã', {Caja::Igual, Marcas::Acentos}, U'Ã'},
        {U'Ñ', {Caja::Igual, Marcas::Acentos}, U'Ñ'},          {U'Ý', {Caja::Igual, Marcas::Acentos}, U'Ý'},
        {U'Ç', {Caja::Igual, Marcas::Acentos}, U'Ç'},          {U'Ñ', {Caja::Igual, Marcas::Todas}, U'N'},
        {U'ñ', {Caja::Mayusculas, Marcas::Todas, true}, U'Ñ'}, {U'ñ', {Caja::Igual, Marcas::Todas}, U'n'},
        {U'ç', {Caja::Mayusculas, Marcas::Todas}, U'C'},       {U'ß', {Caja::Mayusculas, Marcas::Todas}, U'S'},
        {U'Æ', {Caja::Minusculas, Marcas::Todas}, U'a'},       {U'š', {Caja::Mayusculas, Marcas::Todas}, U'S'},
        {U'ÿ', {Caja::Mayusculas, Marcas::Ninguna}, U'Ÿ'},     {U'œ', {Caja::Mayusculas, Marcas::Ninguna}, U'Œ'},
        {U'Á', {Caja::Minusculas, Marcas::Ninguna}, U'á'},     {U'×', {Caja::Minusculas, Marcas::Todas}, U'×'},
        {U'÷', {Caja::Mayusculas, Marcas::Todas}, U'÷'},       {U'z', {Caja::Mayusculas, Marcas::Ninguna}, U'Z'},
        {U'€', {Caja::Mayusculas, Marcas::Todas}, U'€'},
    };
    for (const auto& c : casos)
        EXPECT_EQ(pliegue::pliega(c.c, c.o), c.r) << static_cast<unsigned>(c.c);
}

TEST(Pliegue, FoldsWindows1252Bytes)
{
    // The folding works on Windows-1252 bytes, so both the input and the expected texts are
    // converted from UTF-8 first.
    const std::string texto = cp1252::desdeUtf8("peña àçé ÿ");

    EXPECT_EQ(pliegue::pliega1252(texto, {Caja::Mayusculas, Marcas::Ninguna}), cp1252::desdeUtf8("PEÑA ÀÇÉ Ÿ"));
    EXPECT_EQ(pliegue::pliega1252(texto, {Caja::Igual, Marcas::Acentos}), cp1252::desdeUtf8("peña açe ÿ"));
    EXPECT_EQ(pliegue::pliega1252(texto, {Caja::Minusculas, Marcas::Todas, true}), cp1252::desdeUtf8("peña ace y"));
    EXPECT_TRUE(pliegue::esMayuscula(U'Ñ'));
    // The sign × lies among the accented capitals in the code table, so a plain range test would
    // take it for one.
    EXPECT_FALSE(pliegue::esMayuscula(U'×'));
    EXPECT_FALSE(pliegue::esMayuscula(U'ñ'));
}

TEST(Pliegue, ComparesWithEnieAsNOrAsItsOwnLetter)
{
    // The column comoN is the sign when ñ sorts as n, aparte when it sorts after every n and
    // before o. So "ñu" comes before "NZ" in the first and after it in the second. Case, accents
    // and trailing blanks do not count, and a stray byte equals itself.
    struct Caso {
        const char* a;
        const char* b;
        int comoN;
        int aparte;
    } casos[] = {
        {"Ñandú", "NANDU", 0, 1}, {"ñu", "NZ", -1, 1},           {"ñz", "OA", -1, -1}, {"Nuñez ", "NUÑEZ", 0, 0},
        {"peña", "Pena", 0, 1},   {"Gómez", "Gonzalez", -1, -1}, {"abc", "ab", 1, 1},  {"", "  ", 0, 0},
        {"Zapata", "ñoño", 1, 1}, {"\xFF", "\xFF", 0, 0},
    };
    for (const auto& c : casos) {
        const int n = pliegue::compara(c.a, c.b, false);
        const int e = pliegue::compara(c.a, c.b, true);
        // Only the sign is compared, since the size of the result is not part of what is expected.
        EXPECT_EQ((n > 0) - (n < 0), c.comoN) << c.a << " vs " << c.b;
        EXPECT_EQ((e > 0) - (e < 0), c.aparte) << c.a << " vs " << c.b;
    }
}
