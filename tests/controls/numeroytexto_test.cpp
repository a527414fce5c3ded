// Whole-number edits and the letter and digit text edits.
#include "entornoedits.h"

#include <controls/calfaedit.h>
#include <controls/canumedit.h>
#include <controls/cintedit.h>
#include <controls/clongedit.h>

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

void saleDelNumero(QWidget* w)
{
    QFocusEvent sale(QEvent::FocusOut);
    QApplication::sendEvent(w, &sale);
}

std::int32_t entero(const EntornoEdits& e, int desplazamiento)
{
    std::int32_t v;
    std::memcpy(&v, e.documento.bloque.data() + desplazamiento, sizeof v);
    return v;
}

}  // namespace

TEST(CIntEdit, BackspaceTakesTheLastDigitWhereverTheCaretIs)
{
    EntornoEdits e;
    const std::int32_t v = 2001;
    std::memcpy(e.documento.bloque.data(), &v, sizeof v);
    auto* edit = e.Pon(new CIntEdit(e.Descriptor("C4")));
    ASSERT_EQ(edit->Texto(), "2001");
    edit->setCursorPosition(1);

    QTest::keyClick(edit, Qt::Key_Backspace);

    EXPECT_EQ(edit->Texto(), "200");
    EXPECT_EQ(edit->selectionStart(), 1);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("00"));
    EXPECT_EQ(edit->GetModify(), 1) << "the shorter number is stored when the field is left";
    saleDelNumero(edit);
    EXPECT_EQ(entero(e, 0), 200);

    edit->PonTexto("");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_TRUE(e.servicios.pitidos.empty()) << "an empty field takes Backspace quietly";
}

TEST(CLongEdit, WholeNumbersAsTypedStoredAndShown)
{
    struct Caso {
        const char* tecleado;
        const char* texto;
        int pitidos;
        std::int32_t guardado;
    };
    const Caso casos[] = {
        {"12345", "1234", 0, 1234},  // the text limit of 4 digits
        {"1.5", "15", 1, 15},
        {"-3", "3", 1, 3},
        {"", "", 0, 0},
    };
    for (const Caso& c : casos) {
        for (bool largo : {false, true}) {
            EntornoEdits e;
            const std::int32_t antes = 77;
            std::memcpy(e.documento.bloque.data(), &antes, sizeof antes);
            ControlDescriptor* d = e.Descriptor(largo ? "I4" : "C4");
            CLongEdit* edit = largo ? e.Pon(new CLongEdit(d)) : e.Pon(new CIntEdit(d));
            edit->PonTexto("");
            edit->SetModify(1);
            Teclea(edit, c.tecleado);
            EXPECT_EQ(edit->Texto(), c.texto) << c.tecleado;
            EXPECT_EQ(e.servicios.pitidos.size(), static_cast<std::size_t>(c.pitidos)) << c.tecleado;
            saleDelNumero(edit);
            EXPECT_EQ(entero(e, 0), c.guardado) << c.tecleado;
        }
    }

    // The formatted text with its grouping stores the number; 0 shows empty.
    EntornoEdits e;
    auto* edit = e.Pon(new CLongEdit(e.Descriptor("I8")));
    EXPECT_EQ(edit->Texto(), "");
    edit->PonTexto("1.500");
    edit->GuardaDato();
    EXPECT_EQ(entero(e, 0), 1500);
    edit->MuestraDato(1);
    EXPECT_EQ(edit->Texto(), "1.500");
    edit->MuestraDato(0);
    EXPECT_EQ(edit->Texto(), "1500");
}

TEST(CAlfaEditCANumEdit, EachTakesItsOwnCharacters)
{
    struct Caso {
        int caracter;
        bool alfa, anum;
    };
    const Caso casos[] = {
        {'A', true, false}, {'z', true, false},  {0xD1, true, false},  {0xC7, true, false},
        {'-', true, false}, {' ', true, false},  {'5', false, true},   {':', false, true},
        {';', false, true}, {'.', false, false}, {'\'', false, false}, {0xC9, false, false},
    };
    for (const Caso& c : casos) {
        EntornoEdits e;
        CAlfaEdit alfa(e.Descriptor("A10"));
        CANumEdit anum(e.Descriptor("Z10"));
        EXPECT_EQ(alfa.FiltraCaracter(c.caracter, 1, 0, 1) == 0, c.alfa) << c.caracter;
        EXPECT_EQ(anum.FiltraCaracter(c.caracter, 1, 0, 1) == 0, c.anum) << c.caracter;
    }
}
