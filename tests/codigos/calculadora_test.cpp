// The calculator: its arithmetic, the peseta/euro key, its memory kept in the settings and the
// dialog's keys.
#include "entornocodigos.h"

#include <controls/ccalculadora.h>
#include <views/cdlgcalculadora.h>

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::string calcula(const std::string& teclas)
{
    CCalculadora c;
    std::istringstream in(teclas);
    for (std::string t; in >> t;)
        EXPECT_TRUE(c.Pulsa(t)) << t;
    return c.display();
}

}  // namespace

TEST(Calculadora, KeysGiveTheDisplay)
{
    const struct {
        const char* teclas;
        const char* display;
    } casos[] = {
        {"7 + 5 =", "12"},
        {"7 + 5 = =", "12"},
        {"- 5 =", "-5"},
        {"2 0 0 + 1 0 %", "20"},
        {"1 , 5 X 4 =", "6"},
        {"9 - 3 - 2 =", "4"},
        {"1 / 0 =", "Error"},
        {"1 / 0 = 4 + 1 =", "5"},
        {"1 0 0 0 EUROS", "6,01"},
        {"1 0 0 0 EUROS PESETAS", "1000"},
        {"1 2 3 4 5 6 7 8 9 0 1 2 3 4 5", "12345678901234"},
        {"0 0 7", "007"},
        {"C 0 0 7", "7"},
        {"5 C", "0."},
        {"5 CE", "0."},
        {"5 C 0", "0."},
        {"5 C 0 , 5", "0,5"},
        {"5 CE 0 3 +", "3"},
        {"8 + 5 CE 2 =", "10"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(calcula(c.teclas), c.display) << c.teclas;
}

TEST(Calculadora, DivisionByZeroIsAnErrorNotAResult)
{
    CCalculadora c;
    for (const char* t : {"1", "/", "0", "="})
        c.Pulsa(t);
    EXPECT_TRUE(c.error());
    for (const char* t : {"+", "=", "%", "M+", "PESETAS"}) {
        c.Pulsa(t);
        EXPECT_EQ(c.display(), "Error") << t << " does not take the error as a number";
    }
    // A new number, the memory recalled, C or CE ends it.
    for (const char* t : {"7", ",", "MR", "C", "CE"}) {
        CCalculadora d;
        for (const char* k : {"1", "/", "0", "=", t})
            d.Pulsa(k);
        EXPECT_FALSE(d.error()) << t;
        EXPECT_NE(d.display(), "Error") << t;
    }
}

TEST(Calculadora, PesetasIsEnabledForEurosWithTwoDecimalsAtMost)
{
    CCalculadora c;
    EXPECT_FALSE(c.pesetasHabilitado());
    c.Pulsa("EUROS");
    EXPECT_TRUE(c.pesetasHabilitado());
    EXPECT_FALSE(c.eurosHabilitado());
    for (const char* t : {"1", "2", ",", "3", "4", "5"})
        c.Pulsa(t);
    EXPECT_FALSE(c.pesetasHabilitado());
}

TEST(Calculadora, TheMemoryOutlivesTheDialog)
{
    EntornoCodigos entorno;
    {
        CDlgCalculadora d(entorno.contexto);
        ASSERT_TRUE(d.Create());
        for (const char* t : {"MC", "5", "M+", "M+"})
            d.Pulsa(t);
        d.Pulsa("MR");
        EXPECT_EQ(d.calculadora().display(), "10");
    }
    CDlgCalculadora d(entorno.contexto);
    ASSERT_TRUE(d.Create());
    d.Pulsa("MR");
    EXPECT_EQ(d.calculadora().display(), "10");
    d.Pulsa("MC");
}

TEST(Calculadora, TheDialogTakesKeysAndCopiesOnlyForANumericCaller)
{
    EntornoCodigos entorno;
    CDlgCalculadora d(entorno.contexto);
    ASSERT_TRUE(d.Create());
    EXPECT_FALSE(d.GetDlgItem(1)->isEnabled()) << "a caller that is not numeric";
    QTest::keyClicks(&d, QStringLiteral("7*3"));
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_EQ(d.calculadora().display(), "21");
    QTest::keyClick(d.GetDlgItem(333), Qt::Key_Backspace);
    EXPECT_EQ(d.calculadora().display(), "0.");
    const std::size_t pitidos = entorno.servicios.pitidos.size();
    QTest::keyClicks(d.GetDlgItem(333), QStringLiteral("a "));
    EXPECT_EQ(entorno.servicios.pitidos.size(), pitidos + 2) << "a character the calculator has no key for beeps";
    EXPECT_EQ(d.calculadora().display(), "0.");
    dynamic_cast<QAbstractButton*>(d.GetDlgItem(869))->click();  // "1"
    EXPECT_EQ(d.calculadora().display(), "1");

    CDlgCalculadora numerico(entorno.contexto);
    numerico.PonNumerico(1);
    ASSERT_TRUE(numerico.Create());
    EXPECT_TRUE(numerico.GetDlgItem(1)->isEnabled());
}
