// The check-mark and yes/no edits: one key sets the value, stores it and tells the owner.
#include "entornoedits.h"

#include <controls/cmarcaedit.h>
#include <controls/csinoedit.h>
#include <platform/ui/constantes.h>

#include <QTest>

#include <gtest/gtest.h>

// Each case stores a byte, sends one key and checks text, byte, beep and notice. Space toggles, so
// 0 becomes 1 and 1 becomes 0, while s, S and x always set the mark and n and N always clear it. A
// letter that matches the current mark is still accepted and reported, as in {1, 'S'}. A letter
// outside that set, such as 'y', beeps and leaves the 1 in place.
TEST(CMarcaEdit, KeysSetStoreAndReportTheMark)
{
    struct Caso {
        unsigned char antes;
        char tecla;
        const char* texto;
        unsigned char despues;
        bool pita;
    };
    const Caso casos[] = {
        {0, ' ', "X", 1, false}, {1, ' ', " ", 0, false}, {0, 's', "X", 1, false}, {1, 'S', "X", 1, false},
        {0, 'x', "X", 1, false}, {1, 'n', " ", 0, false}, {0, 'N', " ", 0, false}, {1, 'y', "X", 1, true},
    };
    for (const Caso& c : casos) {
        EntornoEdits e;
        // The byte must be in the block before the edit is built, because nothing later in the
        // loop asks the edit to load it.
        e.documento.bloque[3] = c.antes;
        auto* edit = e.Pon(new CMarcaEdit(e.Descriptor("B3", 3)));
        QTest::keyClick(edit, c.tecla);
        EXPECT_EQ(edit->Texto(), c.texto) << c.tecla;
        EXPECT_EQ(e.documento.bloque[3], c.despues) << c.tecla;
        EXPECT_EQ(e.servicios.pitidos.size(), c.pita ? 1u : 0u) << c.tecla;
        // An accepted key gives exactly one selection notice from control 7, and a refused one
        // gives none.
        const std::vector<std::pair<int, int>> avisos =
            c.pita ? std::vector<std::pair<int, int>>{} : std::vector<std::pair<int, int>>{{7, EN_SELECCION}};
        std::vector<std::pair<int, int>> elecciones;
        // Text-change notices accompany any rewrite of the text, so they are dropped before
        // comparing. Any other extra notice would still fail the test.
        for (const auto& a : e.padre.avisos)
            if (a.second != EN_CHANGE && a.second != EN_UPDATE)
                elecciones.push_back(a);
        EXPECT_EQ(elecciones, avisos) << c.tecla;
    }
}

// The steps share one byte and build on each other: Delete takes it from 1 to 0, the click brings
// it back to 1, and the refused click must leave that 1.
TEST(CMarcaEdit, GroupDeleteClickAndPersonRule)
{
    EntornoEdits e;
    e.documento.bloque[0] = 1;
    ControlDescriptor* d = e.Descriptor("B3");
    auto* edit = e.Pon(new CMarcaEdit(d));
    EXPECT_EQ(edit->grupo(), 3);
    EXPECT_EQ(d->grupoMarca, 3);
    EXPECT_EQ(d->digitos, 1);
    // Building the first edit has already changed the descriptor to grupoMarca 3 and digitos 1. An
    // editor that took its group from digitos would now get 1 instead of 3.
    CMarcaEdit otra(d);
    EXPECT_EQ(otra.grupo(), 3) << "a second editor on the cell keeps its group";

    // Delete reports a changed value, not a selection as the letter keys and the click do.
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(e.documento.bloque[0], 0);
    EXPECT_EQ(e.padre.avisos.back(), (std::pair<int, int>{7, EN_VALORCAMBIADO}));

    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(e.documento.bloque[0], 1) << "a click toggles";
    EXPECT_EQ(e.padre.avisos.back().second, EN_SELECCION);

    // With the spouse set up this way the click is refused with a message and a beep. A toggle
    // would have made the byte 0, so the 1 proves nothing was stored.
    e.documento.ConConyuge(2);
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(e.documento.bloque[0], 1);
    EXPECT_EQ(e.Mensajes(), std::vector<std::string>{"WINR007"});
    EXPECT_EQ(e.servicios.pitidos.size(), 1u);
}

// The mark starts at 1 because each of the four inputs would otherwise turn it off. Read-only
// input is ignored silently, unlike a refused key, which beeps.
TEST(CMarcaEdit, AReadOnlyMarkTakesNoInput)
{
    EntornoEdits e;
    e.documento.bloque[0] = 1;
    auto* edit = e.Pon(new CMarcaEdit(e.Descriptor("B1")));
    edit->setReadOnly(true);
    // Drops whatever was recorded while the edit was being set up, so the list shows only what the
    // inputs cause.
    e.padre.avisos.clear();

    QTest::keyClick(edit, ' ');
    QTest::keyClick(edit, 'n');
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::mouseClick(edit, Qt::LeftButton);

    EXPECT_EQ(edit->Texto(), "X");
    EXPECT_EQ(e.documento.bloque[0], 1);
    EXPECT_TRUE(e.padre.avisos.empty());
    EXPECT_TRUE(e.servicios.pitidos.empty());
}

TEST(CMarcaEdit, PerPersonMarks)
{
    EntornoEdits e;
    e.documento.ConConyuge(2);
    // The person view is set on the descriptor before the edit is built from it.
    ControlDescriptor* d = e.Descriptor("B1*2");
    d->vistaPersona = 1;
    auto* edit = e.Pon(new CMarcaEdit(d));
    QTest::keyClick(edit, 'x');
    // View 2 writes the second copy, at offset 1, and leaves the first at 0. The explicit length
    // is needed because the expected bytes begin with a NUL.
    EXPECT_EQ(e.Bytes(0, 2), std::string("\0\1", 2));
    e.documento.vista = 4;  // beyond the two copies
    edit->PonTexto("X");
    // With no copy for view 4 the store returns 0 and writes nothing, so the byte after the two
    // copies stays 0 too.
    EXPECT_EQ(edit->GuardaDato(), 0);
    EXPECT_EQ(e.Bytes(0, 3), std::string("\0\1\0", 3));
}

// The answer is kept in one byte: 0 is NO, 1 is SI and 255 is blank. Space therefore stores 255
// here, where the check mark stores 0.
TEST(CSiNoEdit, OneKeyAnswers)
{
    struct Caso {
        unsigned char antes;
        char tecla;
        const char* texto;
        unsigned char despues;
        bool pita;
    };
    const Caso casos[] = {
        {255, 'n', "NO", 0, false},
        {0, 'S', "SI", 1, false},
        {1, ' ', " ", 255, false},
        {0, 'y', "NO", 0, true},
    };
    for (const Caso& c : casos) {
        EntornoEdits e;
        unsigned char byte = c.antes;
        auto* edit = e.Pon(new CSiNoEdit);
        // This edit has no descriptor, so it is bound to the byte by hand, and MuestraDato then
        // brings the byte into the text.
        edit->AsignaDato(&byte);
        edit->MuestraDato(0);
        QTest::keyClick(edit, c.tecla);
        EXPECT_EQ(edit->Texto(), c.texto) << c.tecla;
        EXPECT_EQ(byte, c.despues) << c.tecla;
        // The empty check guards back(). The last notice must be a selection exactly when the key
        // was accepted.
        EXPECT_EQ(!e.padre.avisos.empty() && e.padre.avisos.back().second == EN_SELECCION, !c.pita) << c.tecla;
        EXPECT_EQ(e.servicios.pitidos.size(), c.pita ? 1u : 0u) << c.tecla;
    }
}

// A byte outside the three known values, here 7, shows as empty text. Leaving the field must not
// normalise it, so the 7 is still there after Tab.
TEST(CSiNoEdit, ShowsStoredBytesAndRefusesDelete)
{
    struct Caso {
        unsigned char byte;
        const char* texto;
    };
    for (const Caso& c : {Caso{0, "NO"}, Caso{1, "SI"}, Caso{255, " "}, Caso{7, ""}}) {
        EntornoEdits e;
        unsigned char byte = c.byte;
        auto* edit = e.Pon(new CSiNoEdit);
        edit->AsignaDato(&byte);
        edit->MuestraDato(0);
        EXPECT_EQ(edit->Texto(), c.texto) << int(c.byte);
        // Delete accounts for the single beep expected below, and Tab adds none.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_EQ(byte, c.byte) << "left without typing";
        EXPECT_EQ(e.servicios.pitidos.size(), 1u);
    }
}

// Each Tab reaches the parent twice, first as Tab and then as an arrow: Down going forward, Up
// with Shift held.
TEST(CSiNoEdit, TabAlsoReachesTheDialogAsAnArrow)
{
    EntornoEdits e;
    unsigned char byte = 255;
    auto* edit = e.Pon(new CSiNoEdit);
    edit->AsignaDato(&byte);
    QTest::keyClick(edit, Qt::Key_Tab);
    QTest::keyClick(edit, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(e.padre.teclas, (std::vector<int>{Qt::Key_Tab, Qt::Key_Down, Qt::Key_Tab, Qt::Key_Up}));
}

// The byte starts at 1 so that an accepted 'n' would show as NO and 0.
TEST(CSiNoEdit, AReadOnlyAnswerTakesNoKey)
{
    EntornoEdits e;
    unsigned char byte = 1;
    auto* edit = e.Pon(new CSiNoEdit);
    edit->AsignaDato(&byte);
    edit->MuestraDato(0);
    edit->setReadOnly(true);
    QTest::keyClick(edit, 'n');
    EXPECT_EQ(edit->Texto(), "SI");
    EXPECT_EQ(byte, 1);
}
