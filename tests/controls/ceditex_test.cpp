// The base edit: keys and characters, the person rule, clipboard keys, overwrite, storing and the
// calculator's result.
#include "entornoedits.h"

#include <controls/ceditex.h>
#include <platform/ui/constantes.h>
#include <platform/ui/teclado.h>

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// An edit whose text check and calculator the test scripts.
class EditGuion : public CEditEx {
public:
    using CEditEx::CEditEx;
    // Records each text it is asked about and answers with respuesta: 0 accepts, 1 refuses. Null
    // is stored as "(null)", since building a std::string from a null pointer is undefined.
    int ValidaTexto(const char* texto) override
    {
        validados.push_back(texto ? texto : "(null)");
        return respuesta;
    }
    int EjecutaCalculadora(std::string* resultado) override
    {
        if (!calculadora)
            return 0;
        *resultado = *calculadora;
        return 1;
    }
    int respuesta = 0;
    std::vector<std::string> validados;
    std::optional<std::string> calculadora;
};

// Delivers the focus loss directly and synchronously, so a test can trigger what the edit does on
// leaving without a shown window or a second field.
void saleDelEditor(QWidget* w)
{
    QFocusEvent sale(QEvent::FocusOut);
    QApplication::sendEvent(w, &sale);
}

}  // namespace

TEST(CEditEx, TabAndEnterNotifyBeforeTheParentGetsTheKey)
{
    EntornoEdits e;
    auto* edit = e.Pon(new EditGuion(e.Descriptor("S10")));

    QTest::keyClick(edit, Qt::Key_Tab);
    QTest::keyClick(edit, Qt::Key_Return);

    // 1028 is EN_TABULADOR, sent for both keys; 16777217 and 16777220 are Qt::Key_Tab and
    // Qt::Key_Return. One combined list is compared because separate ones could not show which
    // came first.
    const std::vector<std::string> esperados{"aviso 1028", "tecla 16777217", "aviso 1028", "tecla 16777220"};
    EXPECT_EQ(e.padre.eventos, esperados);
    EXPECT_EQ(e.padre.avisos.front(), (std::pair<int, int>{7, EN_TABULADOR}));
}

TEST(CEditEx, ARejectedTextOnTabShowsTheBaseMessageAndKeepsTheKey)
{
    EntornoEdits e;
    auto* edit = e.Pon(new EditGuion(e.Descriptor("S10")));
    edit->respuesta = 1;
    Teclea(edit, "AB");

    // Tab hands the check the typed text itself, whereas the navigation keys hand it null. The
    // nonzero answer stops the key inside the edit, so the parent records none.
    QTest::keyClick(edit, Qt::Key_Tab);

    EXPECT_EQ(edit->validados, std::vector<std::string>{"AB"});
    EXPECT_EQ(e.Mensajes(), std::vector<std::string>{"WIN070"});
    EXPECT_TRUE(e.padre.teclas.empty());
    EXPECT_EQ(edit->validado(), 0) << "typing cleared it and the refusal kept it so";
}

TEST(CEditEx, ARefusedTextLeftByTheFocusKeepsNoCaret)
{
    EntornoEdits e;
    const int parpadeo = QApplication::cursorFlashTime();
    // A flash time of 0 stops the blinking, so the image comparisons do not depend on timing. The
    // setting is application-wide, hence the old value is put back at the end.
    QApplication::setCursorFlashTime(0);
    auto* edit = e.Pon(new EditGuion(e.Descriptor("S10")));
    // Never gets the focus, so with the same text its image is the edit's without a caret. Offsets
    // 0, 20 and 40 keep the three fields apart in the block.
    auto* referencia = e.Pon(new EditGuion(e.Descriptor("S10", 20)));
    auto* otro = e.Pon(new EditGuion(e.Descriptor("S10", 40)));
    otro->move(100, 0);
    edit->resize(80, 20);
    referencia->resize(80, 20);
    e.padre.resize(200, 60);
    e.padre.show();
    QApplication::setActiveWindow(&e.padre);
    edit->setFocus(Qt::TabFocusReason);
    Teclea(edit, "AB");
    referencia->setText(edit->text());
    ASSERT_NE(edit->grab().toImage(), referencia->grab().toImage()) << "the caret shows in the field entered";
    edit->respuesta = 1;

    otro->setFocus(Qt::MouseFocusReason);

    EXPECT_EQ(edit->validados, std::vector<std::string>{"AB"}) << "the text was refused on leaving";
    EXPECT_EQ(edit->grab().toImage(), referencia->grab().toImage()) << "no caret line stays in the box left";
    otro->clearFocus();
    e.padre.hide();
    QApplication::setCursorFlashTime(parpadeo);
}

TEST(CEditEx, BaseCharactersAndUpperCaseStyle)
{
    struct Caso {
        int caracter;
        bool valido;
    };
    // 8 and 27 are the backspace and escape control codes. In Latin-1, 0xD1 is Ñ and 0xE7 is ç,
    // both accepted, while 0xC9, É, is refused.
    const Caso casos[] = {{'a', true},   {'Z', true},  {'7', true}, {0xD1, true}, {0xE7, true}, {':', true},
                          {';', true},   {' ', true},  {'&', true}, {'-', true},  {'_', true},  {',', true},
                          {'.', true},   {8, true},    {27, true},  {'/', false}, {'+', false}, {0xC9, false},
                          {'\'', false}, {'@', false}, {0, false}};
    for (const Caso& c : casos)
        EXPECT_EQ(CEditEx::EsCaracterValido(c.caracter) != 0, c.valido) << c.caracter;

    EntornoEdits e;
    auto* edit = e.Pon(new CEditEx(e.Descriptor("A10")));
    edit->CreaEnVista(&e.padre, 0, 0, QFont());
    Teclea(edit, "ab/c");
    EXPECT_EQ(edit->Texto(), "ABC");
    EXPECT_EQ(e.servicios.pitidos.size(), 1u) << "the slash";
    EXPECT_EQ(edit->GetModify(), 1);
}

TEST(CEditEx, OverwriteReplacesTheNextCharacterButNotWithASign)
{
    EntornoEdits e;
    auto* edit = e.Pon(new CEditEx(e.Descriptor("S10")));
    edit->PonTexto("123");
    edit->setCursorPosition(1);
    // The mode is shared and outlives the test, so it is forced off before Insert toggles it, and
    // the last Insert turns it off again.
    teclado::PonSobrescritura(false);
    QTest::keyClick(edit, Qt::Key_Insert);
    ASSERT_TRUE(teclado::Sobrescritura()) << "Insert toggles the keyboard's mode";

    // From 1|23 the digit replaces the 2, giving 11|3. The minus is inserted without replacing the
    // 3, giving 11-|3, and Backspace then removes that minus.
    QTest::keyClick(edit, '1');
    EXPECT_EQ(edit->Texto(), "113");
    QTest::keyClick(edit, '-');
    EXPECT_EQ(edit->Texto(), "11-3");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->Texto(), "113") << "Backspace still takes the character before the caret";

    QTest::keyClick(edit, Qt::Key_Insert);
    EXPECT_FALSE(teclado::Sobrescritura());
}

TEST(CEditEx, ClipboardKeysOfAReadOnlyEdit)
{
    EntornoEdits e;
    auto* edit = e.Pon(new CEditEx(e.Descriptor("S10")));
    edit->PonTexto("ABC");
    edit->setReadOnly(true);
    QApplication::clipboard()->setText(QStringLiteral("XYZ"));

    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Texto(), "ABC");
    EXPECT_EQ(e.servicios.pitidos.size(), 1u);
    EXPECT_EQ(edit->GetModify(), 0);

    // The cut also leaves the text alone, yet it sets the modified flag, so on a read-only edit
    // that flag does not prove a change.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(e.servicios.pitidos.size(), 1u) << "a cut gives no beep";
    EXPECT_EQ(edit->GetModify(), 1);
    EXPECT_EQ(edit->Texto(), "ABC");
}

TEST(CEditEx, PersonRuleRefusesTypingDeleteAndTheCalculator)
{
    EntornoEdits e;
    e.documento.ConConyuge(3);
    auto* edit = e.Pon(new EditGuion(e.Descriptor("S10")));
    edit->PonTexto("AB");
    edit->calculadora = "12";
    // With the caret between the letters, Backspace and Delete both have something to remove, so
    // an unchanged text proves the refusal.
    edit->setCursorPosition(1);

    QTest::keyClick(edit, 'C');
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_F5);

    EXPECT_EQ(edit->Texto(), "AB");
    // C, Backspace and F5 give one beep each and Delete two, which makes five; the three messages
    // come from C, Backspace and Delete.
    EXPECT_EQ(e.servicios.pitidos.size(), 5u) << "Delete: the key filter's beep and the handler's";
    EXPECT_EQ(e.Mensajes(), (std::vector<std::string>{"WINR007", "WINR007", "WINR007"})) << "F5 only beeps";
    EXPECT_EQ(edit->GetModify(), 0);

    // A field marked for one-person editing, or the family unit's view, takes them.
    edit->PermiteEnVistaPersona(1);
    // The refused keys left the caret after the A, so C lands there and D follows it: AB, ACB,
    // ACDB.
    QTest::keyClick(edit, 'C');
    EXPECT_EQ(edit->Texto(), "ACB");
    edit->PermiteEnVistaPersona(0);
    e.documento.vista = 1;
    QTest::keyClick(edit, 'D');
    EXPECT_EQ(edit->Texto(), "ACDB");
}

TEST(CEditEx, LeavingTheFieldStoresTheTextBlankPadded)
{
    EntornoEdits e;
    auto* edit = e.Pon(new CEditEx(e.Descriptor("S12", 10)));
    Teclea(edit, "ABC");
    saleDelEditor(edit);
    EXPECT_EQ(e.Bytes(10, 12), "ABC         ");
    EXPECT_EQ(edit->GetModify(), 1) << "the view reads the flag after the edit has gone";
    EXPECT_TRUE(e.documento.IsModified()) << "written through the declaration";

    // This edit has no descriptor: its width comes from the constructor and its destination from
    // AsignaDato. The buffer has no room for a terminator, hence the explicit length when it is
    // read back.
    CEditEx dialogo(12);
    char valor[12];
    dialogo.AsignaDato(valor);
    dialogo.PonTexto("XYZ");
    EXPECT_EQ(dialogo.GuardaDato(), 1);
    EXPECT_EQ(std::string(valor, 12), "XYZ         ");
}

TEST(CEditEx, CalculatorResultOfTwelveCharactersIsTakenThirteenRefused)
{
    struct Caso {
        const char* resultado;
        const char* texto;
        std::vector<std::string> mensajes;
    };
    // The limit counts the text once completed to two decimals: 123456789,5 grows from eleven
    // characters to twelve and is taken, while 1234567890.5 would reach thirteen and is refused,
    // leaving the edit empty and unmodified.
    const Caso casos[] = {
        {"123456789,5", "123456789,50", {}},
        {"1234567890.5", "", {"WIN059"}},
        {"7,5", "7,50", {}},
    };
    for (const Caso& c : casos) {
        EntornoEdits e;
        auto* edit = e.Pon(new EditGuion(e.Descriptor("S20")));
        edit->calculadora = c.resultado;
        QTest::keyClick(edit, Qt::Key_F5);
        EXPECT_EQ(edit->Texto(), c.texto) << c.resultado;
        EXPECT_EQ(e.Mensajes(), c.mensajes) << c.resultado;
        EXPECT_EQ(edit->GetModify(), c.mensajes.empty() ? 1 : 0) << c.resultado;
    }
}

TEST(CEditEx, NavigationKeysGoToTheParentAfterTheTextIsChecked)
{
    EntornoEdits e;
    auto* edit = e.Pon(new EditGuion(e.Descriptor("S10")));
    QTest::keyClick(edit, Qt::Key_PageDown);
    EXPECT_TRUE(edit->validados.empty()) << "nothing typed: no check";
    Teclea(edit, "A");
    edit->respuesta = 1;
    // The refusal keeps Down from the parent. Once the answer is 0, Up passes and leaves validado
    // at 1; Left is missing from the parent's keys because the edit uses it to move its caret.
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->validados, std::vector<std::string>{"(null)"});
    EXPECT_EQ(e.Mensajes(), std::vector<std::string>{"WIN070"});
    edit->respuesta = 0;
    QTest::keyClick(edit, Qt::Key_Up);
    QTest::keyClick(edit, Qt::Key_Left);
    EXPECT_EQ(e.padre.teclas, (std::vector<int>{Qt::Key_PageDown, Qt::Key_Up}));
    EXPECT_EQ(edit->validado(), 1);
}
