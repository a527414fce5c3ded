/*
 * Tables of accepted and refused inputs for the validators. The tax identifier check answers with
 * a code, the account checks with 0 or the number of the wrong control digit, and the others with
 * true or false.
 */
#include <portfolio/validadores.h>

#include <gtest/gtest.h>

namespace pradel {
namespace {

// The letter follows from the number modulo 23: 12345678 leaves 14, which is Z, so the same number
// with an A is refused. A leading X counts as 0, and 1234567 leaves 19, which is L.
TEST(CheckTaxIdentifierTest, RecognisesEveryKind)
{
    const struct {
        const char* texto;
        int codigo;
    } casos[] = {
        {"12345678Z", 1},   {"12345678A", -11}, {"12345678z", -4},  {"ABC45678Z", -5},  {"1234567Z", -2},
        {"         ", -3},  {"012345678", 0},   {"011111111", -21}, {"123456789", -20}, {"X1234567L", 3},
        {"X1234567A", -11}, {"K0112345J", 2},   {"K5712345Z", -1},  {"A58818501", 20},  {"A58818502", -10},
        {"G58818501", 23},  {"P5881850A", 22},  {"A5881850A", 21},  {"P58818501", -1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CheckTaxIdentifier(c.texto), c.codigo) << c.texto;
}

TEST(CheckAccountTest, ChecksBothDigits)
{
    EXPECT_EQ(CheckBankAccount("20770024003102575766"), 0);
    // The control digits are the ninth and tenth: changing the first gives 1, the second 2.
    EXPECT_EQ(CheckBankAccount("20770024103102575766"), 1);
    EXPECT_EQ(CheckBankAccount("20770024013102575766"), 2);
    EXPECT_NE(CheckBankAccount("2077002400310257576"), 0);
    EXPECT_EQ(CheckAccountAlternative("20770024003102575766"), 2);
    // The alternative check expects 04 where the usual one expects 00.
    EXPECT_EQ(CheckAccountAlternative("20770024043102575766"), 0);
}

TEST(CheckMonthTest, AcceptsBeginningsAndNumbers)
{
    EXPECT_TRUE(CheckMonthName("mar"));
    EXPECT_TRUE(CheckMonthName(""));
    EXPECT_FALSE(CheckMonthName("MARZOS"));
    EXPECT_TRUE(CheckMonthNumber(12));
    EXPECT_FALSE(CheckMonthNumber(13));
    EXPECT_FALSE(CheckMonthNumber(0));
}

TEST(CheckSurnameAndNameTest, NeedsTwoWordsWithoutDigits)
{
    // Two words alone are not enough.
    EXPECT_FALSE(CheckSurnameAndName("AAA B"));
    EXPECT_FALSE(CheckSurnameAndName("AB"));
    EXPECT_FALSE(CheckSurnameAndName("ANA"));
    EXPECT_FALSE(CheckSurnameAndName("PEREZ2 ANA"));
    EXPECT_TRUE(CheckSurnameAndName("PEREZ ANA"));
    EXPECT_TRUE(CheckSurnameAndName("O'NEIL ANA"));
}

}  // namespace
}  // namespace pradel
