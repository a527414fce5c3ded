// The date edit: digits into the mask, parts completed and checked, deleting, and the stored
// value after every change.
#include "entornoedits.h"

#include <controls/cfechaedit.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct Fecha {
    EntornoEdits e;
    CFechaEdit* edit;
    explicit Fecha(const char* guardada = nullptr)
    {
        if (guardada)
            std::memcpy(e.documento.bloque.data(), guardada, 8);
        edit = e.Pon(new CFechaEdit(e.Descriptor("D8")));
        edit->setCursorPosition(0);
    }
    std::string guardada() const { return e.Bytes(0, 8); }
};

}  // namespace

TEST(CFechaEdit, TypedDigitsFillTheMaskAndSkipTheSlashes)
{
    Fecha f;
    ASSERT_EQ(f.edit->Texto(), "  /  /    ");
    Teclea(f.edit, "31122000");
    EXPECT_EQ(f.edit->Texto(), "31/12/2000");
    EXPECT_EQ(f.guardada(), "31122000");
    EXPECT_TRUE(f.e.Mensajes().empty());
    EXPECT_EQ(f.edit->GetModify(), 1);
    EXPECT_EQ(f.edit->validado(), 1) << "a date never reports a plain accepted character";
}

// Digits typed over a selection replace it: its digits go blank and typing starts where it begins
// (past a slash). The whole date is selected when Tab, Enter or a dialog's opening brings the focus,
// the caret at its end (at its start with Shift+Tab); a caret with no selection keeps its rules.
TEST(CFechaEdit, DigitsTypedOverASelectionReplaceIt)
{
    struct Caso {
        const char* guardada;  // nullptr: an empty date
        int inicio, fin;       // the selection, the caret at `fin`
        const char* tecleado;
        const char* texto;
        std::size_t pitidos;
    };
    const Caso casos[] = {
        {nullptr, 0, 10, "31122000", "31/12/2000", 0},     // an empty date, as Tab selects it
        {"15032000", 0, 10, "01022001", "01/02/2001", 0},  // a stored date, as Tab selects it
        {"15032000", 10, 0, "01022001", "01/02/2001", 0},  // the same, the caret at the start (Shift+Tab)
        {"15032000", 0, 10, "5", "5 /  /    ", 0},         // one digit: the rest stays blank
        {"15032000", 3, 5, "07", "15/07/2000", 0},         // the month
        {"15032000", 6, 10, "1999", "15/03/1999", 0},      // the year
        {"15032000", 2, 5, "08", "15/08/2000", 0},         // from a slash: the digits go after it
        {"15032000", 0, 2, "32", "32/03/2000", 0},         // an impossible day still named (below)
        {"15032000", 2, 2, "1", "15/03/2000", 1},          // no selection, the caret on a slash
        {"15032000", 1, 1, "1", "11/03/2000", 0},          // no selection, the day's second digit
        {"15032000", 10, 10, "1", "15/03/2000", 1},        // no selection, the caret at the end
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << (c.guardada ? c.guardada : "empty") << " " << c.inicio << "-" << c.fin << " "
                                        << c.tecleado);
        Fecha f(c.guardada);
        f.edit->MuestraDato(0);
        f.edit->setSelection(c.inicio, c.fin - c.inicio);

        Teclea(f.edit, c.tecleado);

        EXPECT_EQ(f.edit->Texto(), c.texto);
        std::string guardada = c.texto;
        guardada.erase(5, 1).erase(2, 1);
        EXPECT_EQ(f.guardada(), guardada);
        EXPECT_EQ(f.e.servicios.pitidos.size(), c.pitidos);
        EXPECT_EQ(f.e.Mensajes(), std::string(c.texto).substr(0, 2) == "32" ? std::vector<std::string>{"CVDIA1"}
                                                                            : std::vector<std::string>{});
    }
}

// The focus brought by Tab selects the date, so the whole date is typed at once, over an empty date
// or a stored one.
TEST(CFechaEdit, ADateReachedWithTabTakesTheDateTypedAtOnce)
{
    for (const char* guardada : {static_cast<const char*>(nullptr), "02021955"}) {
        SCOPED_TRACE(guardada ? guardada : "empty");
        Fecha f(guardada);
        QLineEdit antes(&f.e.padre);
        antes.move(0, 30);
        f.e.padre.show();
        QApplication::setActiveWindow(&f.e.padre);
        antes.setFocus();
        QApplication::processEvents();
        f.edit->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(f.edit->hasSelectedText());

        Teclea(f.edit, "15062000");

        EXPECT_EQ(f.edit->Texto(), "15/06/2000");
        EXPECT_EQ(f.guardada(), "15062000");
        EXPECT_TRUE(f.e.servicios.pitidos.empty());
        f.edit->clearFocus();
        f.e.padre.hide();
    }
}

TEST(CFechaEdit, ImpossiblePartsAreNamedAsTheyAreFinished)
{
    struct Caso {
        const char* tecleado;
        const char* mensaje;
        int cursor;
    };
    const Caso casos[] = {
        {"32", "CVDIA1", 2}, {"0113", "CVMES1", 5}, {"3102", nullptr, 6},  // the day is not checked against the month
    };
    for (const Caso& c : casos) {
        Fecha f;
        Teclea(f.edit, c.tecleado);
        EXPECT_EQ(f.e.Mensajes(), c.mensaje ? std::vector<std::string>{c.mensaje} : std::vector<std::string>{})
            << c.tecleado;
        EXPECT_EQ(f.edit->cursorPosition(), c.cursor) << c.tecleado;
    }
}

TEST(CFechaEdit, TabCompletesEachPartAndWalksThroughThem)
{
    struct Caso {
        const char* guardada;
        int cursor;
        const char* tecleado;
        const char* texto;
        int cursorFinal;
        bool sale;
    };
    const Caso casos[] = {
        {"        ", 0, "5", "05/  /    ", 3, false},
        {"121085  ", 8, "", "12/10/1985", 8, true},
        {"1210    ", 6, "05", "12/10/2005", 8, true},
        {"12102000", 4, "", "12/10/2000", 6, false},
    };
    for (const Caso& c : casos) {
        Fecha f(c.guardada);
        f.edit->setCursorPosition(c.cursor);
        Teclea(f.edit, c.tecleado);
        QTest::keyClick(f.edit, Qt::Key_Tab);
        EXPECT_EQ(f.edit->Texto(), c.texto) << c.guardada << c.tecleado;
        EXPECT_EQ(f.e.padre.teclas.size(), c.sale ? 1u : 0u) << c.guardada << c.tecleado;
        if (!c.sale) {
            EXPECT_EQ(f.edit->cursorPosition(), c.cursorFinal) << c.guardada << c.tecleado;
        }
    }

    // Shift+Tab walks back: the month goes to the day, the day leaves the field.
    Fecha f("12102000");
    f.edit->setCursorPosition(4);
    QTest::keyClick(f.edit, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(f.edit->cursorPosition(), 0);
    EXPECT_TRUE(f.e.padre.teclas.empty());
    QTest::keyClick(f.edit, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(f.e.padre.teclas.size(), 1u);
}

TEST(CFechaEdit, DeletingBlanksAndClosesUp)
{
    struct Caso {
        const char* guardada;
        int cursor;
        Qt::Key tecla;
        const char* texto;
        int cursorFinal;
        bool pita;
    };
    const Caso casos[] = {
        {"12102000", 5, Qt::Key_Backspace, "12/1 /2000", 4, false},  // the month's second digit
        {"12102000", 0, Qt::Key_Backspace, "2 /10/2000", 0, false},  // the day's first digit
        {"12102000", 2, Qt::Key_Delete, "12/10/2000", 2, true},      // a slash
        {"12102000", 7, Qt::Key_Delete, "12/10/200 ", 7, false},     // the year closes up
        {"12102000", 10, Qt::Key_Delete, "12/10/2000", 10, true},    // the end of the mask
    };
    for (const Caso& c : casos) {
        Fecha f(c.guardada);
        f.edit->setCursorPosition(c.cursor);
        QTest::keyClick(f.edit, c.tecla);
        EXPECT_EQ(f.edit->Texto(), c.texto) << c.cursor;
        EXPECT_EQ(f.edit->cursorPosition(), c.cursorFinal) << c.cursor;
        EXPECT_EQ(f.e.servicios.pitidos.size(), c.pita ? 1u : 0u) << c.cursor;
        std::string sinBarras;
        for (char ch : std::string(c.texto))
            if (ch != '/')
                sinBarras += ch;
        EXPECT_EQ(f.guardada(), sinBarras) << c.cursor;
    }
}

TEST(CFechaEdit, ADigitInsertedBeforeTheYearMovesItRight)
{
    Fecha f("010119  ");
    f.edit->setCursorPosition(6);
    QTest::keyClick(f.edit, '2');
    EXPECT_EQ(f.edit->Texto(), "01/01/219 ");
    QTest::keyClick(f.edit, '5');
    EXPECT_EQ(f.edit->Texto(), "01/01/2519");
    f.edit->setCursorPosition(6);
    QTest::keyClick(f.edit, '7');
    EXPECT_EQ(f.edit->Texto(), "01/01/2519") << "a full year takes no more digits";
    EXPECT_EQ(f.e.servicios.pitidos.size(), 1u);
}

TEST(CFechaEdit, AReadOnlyDateTakesNoDigit)
{
    Fecha f("12102000");
    f.edit->setReadOnly(true);
    Teclea(f.edit, "3");
    QTest::keyClick(f.edit, Qt::Key_Backspace);
    EXPECT_EQ(f.edit->Texto(), "12/10/2000");
    EXPECT_EQ(f.e.servicios.pitidos.size(), 2u);
}

// A click on an empty date puts the caret on its day, wherever it lands, so the date typed next is
// kept whole; a click past the text of a date puts it on its first blank digit (a full date keeps
// it at the end, where a digit is refused with a beep); a click on the text keeps its place. x < 0
// clicks between the year's second and third digits.
TEST(CFechaEdit, AClickPutsTheCaretWhereTheNextDigitGoes)
{
    const struct {
        const char* guardada;
        int x;
        int cursor;
        const char* texto;  // after typing 7 there; nullptr: refused with a beep, the date stays
    } casos[] = {
        {nullptr, 190, 0, "7 /  /    "},           {nullptr, 60, 0, "7 /  /    "}, {nullptr, -1, 0, "7 /  /    "},
        {"1503    ", 190, 6, "15/03/7   "},        {"15031994", 190, 10, nullptr}, {"150319  ", -1, 8, "15/03/197 "},
        {"15031994", 1, 0, nullptr /* day full */}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << (c.guardada ? c.guardada : "empty") << " at " << c.x);
        Fecha f(c.guardada);
        f.edit->MuestraDato(0);
        f.edit->resize(200, 24);
        int x = c.x;
        for (int p = 0; x < 0 && p < 200; ++p)
            if (f.edit->cursorPositionAt(QPoint(p, 12)) == 8)
                x = p;
        f.edit->setCursorPosition(3);
        const std::string texto = f.edit->Texto();
        const std::string guardada = f.guardada();
        QTest::mouseClick(f.edit, Qt::LeftButton, Qt::NoModifier, QPoint(x, 12));
        EXPECT_EQ(f.edit->cursorPosition(), c.cursor);

        QTest::keyClick(f.edit, '7');
        EXPECT_EQ(f.edit->Texto(), c.texto ? c.texto : texto);
        EXPECT_EQ(f.e.servicios.pitidos.size(), c.texto ? 0u : 1u);
        std::string mostrada = c.texto ? c.texto : "";
        if (c.texto)
            mostrada.erase(5, 1).erase(2, 1);
        EXPECT_EQ(f.guardada(), c.texto ? mostrada : guardada);
    }
    // An empty date clicked anywhere takes the whole date typed after the click.
    for (int x : {190, 60, 20}) {
        Fecha vacia;
        vacia.edit->resize(200, 24);
        QTest::mouseClick(vacia.edit, Qt::LeftButton, Qt::NoModifier, QPoint(x, 12));
        Teclea(vacia.edit, "31122000");
        EXPECT_EQ(vacia.guardada(), "31122000") << "clicked at " << x;
    }
}

// Every click point of a 200-pixel box: a click on or before the last digit leaves the caret where the
// pointer puts it; one past it (on the blanks and slashes after it, or past the text; anywhere on an
// empty date) puts it on the first blank digit, so what is typed next completes the date. A full date
// clicked past its text refuses the digit with a beep.
TEST(CFechaEdit, EveryClickPastTheLastDigitGoesToTheFirstBlankDigit)
{
    const struct {
        const char* validacion;
        const char* guardada;
        const char* tecleado;
        const char* resultado;  // nullptr: refused with a beep, the date stays
    } casos[] = {
        {"D8", "1503    ", "1999", "15031999"},      // the year blank
        {"D8", "15      ", "031999", "15031999"},    // the month and the year blank
        {"D8", "150319  ", "99", "15031999"},        // half a year
        {"D8", "        ", "15062000", "15062000"},  // an empty date
        {"D8", "1 03    ", "5", "1503    "},         // the first blank digit is the day's second
        {"D8", "15031999", "1", nullptr},            // a full date
        {"D6", "1503  ", "99", "150399"},            // the short date
    };
    for (const auto& c : casos) {
        const std::size_t n = std::strlen(c.guardada);
        // The last digit's place on the screen, past the slashes.
        const std::string mascara = std::string(c.guardada).insert(4, "/").insert(2, "/");
        const std::size_t ultimo = mascara.find_last_not_of(" /");
        const int ultimoEnMascara = ultimo == std::string::npos ? -1 : static_cast<int>(ultimo);
        int pasados = 0;
        for (int x = 0; x < 200; ++x) {
            SCOPED_TRACE(testing::Message() << c.guardada << " clicked at " << x);
            EntornoEdits e;
            std::memcpy(e.documento.bloque.data(), c.guardada, n);
            auto* edit = e.Pon(new CFechaEdit(e.Descriptor(c.validacion)));
            edit->resize(200, 24);
            const int donde = edit->cursorPositionAt(QPoint(x, 12));
            edit->setCursorPosition(3);

            QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(x, 12));
            const int cursor = edit->cursorPosition();
            Teclea(edit, c.tecleado);

            if (donde <= ultimoEnMascara) {
                EXPECT_EQ(cursor, donde) << "a click on the digits stays where it lands";
                continue;
            }
            ++pasados;
            EXPECT_EQ(e.Bytes(0, static_cast<int>(n)), c.resultado ? c.resultado : c.guardada);
            EXPECT_EQ(e.servicios.pitidos.size(), c.resultado ? 0u : 1u);
            EXPECT_TRUE(e.Mensajes().empty());
        }
        EXPECT_GT(pasados, 100) << c.guardada << ": most of the box lies past the last digit";
    }
}
