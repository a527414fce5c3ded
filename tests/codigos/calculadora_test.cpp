// The calculator: its arithmetic, the peseta/euro key, its memory kept in the settings and the
// dialog's keys.
#include "entornocodigos.h"

#include <tests/common/ventanaactiva.h>

#include <controls/ccalculadora.h>
#include <views/cdlgcalculadora.h>

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Presses the keys on a new calculator and returns its display. Blanks separate the keys, so "CE"
// or "EUROS" is one key while a number is spelled digit by digit; a key the calculator does not
// know fails the test.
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
    // Entry has its own rules: the fifteenth digit is dropped, and leading zeros stay on a new
    // calculator but go after C. CE clears only the number being typed, so 8 + 5 CE 2 still adds 2
    // to 8.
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
    // All of these go to the same calculator in turn, so the error has to outlast the whole
    // series.
    for (const char* t : {"+", "=", "%", "M+", "PESETAS"}) {
        c.Pulsa(t);
        EXPECT_EQ(c.display(), "Error") << t << " does not take the error as a number";
    }
    // A new number, the memory recalled, C or CE ends it.
    for (const char* t : {"7", ",", "MR", "C", "CE"}) {
        // Each key gets its own calculator in error, since the one before it has already ended the
        // error.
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
    // Types 12,345: the third decimal is the one that disables the key.
    for (const char* t : {"1", "2", ",", "3", "4", "5"})
        c.Pulsa(t);
    EXPECT_FALSE(c.pesetasHabilitado());
}

TEST(Calculadora, TheMemoryOutlivesTheDialog)
{
    // Both dialogs share this environment; the inner block destroys the first before the second is
    // created, so the value can only come from what was kept.
    EntornoCodigos entorno;
    {
        CDlgCalculadora d(entorno.contexto);
        ASSERT_TRUE(d.Create());
        // MC first, so that an older value does not count; then 5 is added twice, which makes 10.
        for (const char* t : {"MC", "5", "M+", "M+"})
            d.Pulsa(t);
        d.Pulsa("MR");
        EXPECT_EQ(d.calculadora().display(), "10");
    }
    CDlgCalculadora d(entorno.contexto);
    ASSERT_TRUE(d.Create());
    d.Pulsa("MR");
    EXPECT_EQ(d.calculadora().display(), "10");
    // Leaves no 10 behind in the kept memory.
    d.Pulsa("MC");
}

TEST(Calculadora, TheDialogTakesKeysAndCopiesOnlyForANumericCaller)
{
    EntornoCodigos entorno;
    CDlgCalculadora d(entorno.contexto);
    ASSERT_TRUE(d.Create());
    EXPECT_FALSE(d.GetDlgItem(1)->isEnabled()) << "a caller that is not numeric";
    // The keyboard's "*" stands for the "X" key, so Return gives 7 times 3.
    QTest::keyClicks(&d, QStringLiteral("7*3"));
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_EQ(d.calculadora().display(), "21");
    // Backspace clears the whole 21, not just its last digit.
    QTest::keyClick(d.GetDlgItem(333), Qt::Key_Backspace);
    EXPECT_EQ(d.calculadora().display(), "0.");
    // Counts from here, so that earlier beeps do not matter; the letter and the blank must add one
    // each.
    const std::size_t pitidos = entorno.servicios.pitidos.size();
    QTest::keyClicks(d.GetDlgItem(333), QStringLiteral("a "));
    EXPECT_EQ(entorno.servicios.pitidos.size(), pitidos + 2) << "a character the calculator has no key for beeps";
    EXPECT_EQ(d.calculadora().display(), "0.");
    dynamic_cast<QAbstractButton*>(d.GetDlgItem(869))->click();  // "1"
    EXPECT_EQ(d.calculadora().display(), "1");

    CDlgCalculadora numerico(entorno.contexto);
    // Set before Create; with it the copy button is enabled, unlike in the dialog above.
    numerico.PonNumerico(1);
    ASSERT_TRUE(numerico.Create());
    EXPECT_TRUE(numerico.GetDlgItem(1)->isEnabled());
}

// The calculator's keys hand their keys to the dialog: Enter on a key the focus reached with Tab is
// "=", whatever the key, with or without Shift or Ctrl. "&Copiar resultado" and "&Salir" are no
// calculator keys: Enter on them presses them.
TEST(Calculadora, EnterOnAFocusedKeyIsTheEqualsKeyAndOnCopiarOrSalirPressesThem)
{
    EntornoCodigos entorno;
    // The display tells the two outcomes apart: 12 means Enter worked as "=" on 7+5, and 5 means
    // the sum was left pending and the button itself was pressed.
    const struct {
        int boton;
        Qt::KeyboardModifiers modificadores;
        const char* display;
        int resultado;  ///< -1: the dialog stays open
    } casos[] = {
        {722, Qt::NoModifier, "12", -1},                        // the key "5"
        {1141, Qt::NoModifier, "12", -1},                       // "M+"
        {1002, Qt::ShiftModifier, "12", -1},                    // "+"
        {435, Qt::ControlModifier, "12", -1},                   // "C"
        {1, Qt::NoModifier, "5", 1},                            // "&Copiar resultado"
        {2, Qt::ShiftModifier, "5", 2},                         // "&Salir"
        {1, Qt::ControlModifier | Qt::KeypadModifier, "5", 1},  // the keypad's Enter
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "button " << c.boton << ", modifiers " << c.modificadores.toInt());
        CDlgCalculadora d(entorno.contexto);
        // With a numeric caller "&Copiar resultado" is enabled; Tab skips disabled buttons and
        // would never reach it.
        d.PonNumerico(1);
        ASSERT_TRUE(d.Create());
        ASSERT_TRUE(ActivaVentana(d));
        // Stays at -1 unless the finished signal arrives, which is how an open dialog is
        // recognised.
        int resultado = -1;
        QObject::connect(&d, &QDialog::finished, [&](int r) { resultado = r; });
        QTest::keyClicks(d.focusWidget(), QStringLiteral("7+5"));
        QWidget* boton = d.GetDlgItem(c.boton);
        // The limit of 40 makes a button outside the tab order fail the check below instead of
        // looping forever.
        for (int i = 0; i < 40 && d.focusWidget() != boton; ++i)
            QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(d.focusWidget(), boton) << "Tab does not reach it";

        // Qt has two key codes for Enter: Key_Return for the main keyboard and Key_Enter for the
        // keypad.
        QTest::keyClick(boton, (c.modificadores & Qt::KeypadModifier) ? Qt::Key_Enter : Qt::Key_Return,
                        c.modificadores);

        EXPECT_EQ(d.calculadora().display(), c.display);
        EXPECT_EQ(d.calculadora().memoria(), 0.0) << "M+ pressed";
        EXPECT_EQ(resultado, c.resultado);
        if (c.resultado == 1) {
            EXPECT_EQ(d.resultado(), "5");
        }
    }
}
