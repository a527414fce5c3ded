// Whole-number edits and the letter and digit text edits.
#include "entornoedits.h"

#include <controls/calfaedit.h>
#include <controls/canumedit.h>
#include <controls/cdoubleedit.h>
#include <controls/cintedit.h>
#include <controls/clongedit.h>
#include <controls/csinoedit.h>
#include <platform/ui/constantes.h>

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QTest>
#include <QWizardPage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

namespace {

// Sends the focus-out event directly, so the edit stores its number without a real change of
// window focus. sendEvent returns only after the edit has handled it, so the block can be read on
// the next line.
void saleDelNumero(QWidget* w)
{
    QFocusEvent sale(QEvent::FocusOut);
    QApplication::sendEvent(w, &sale);
}

// Copies the four bytes out instead of casting the pointer, as an offset into a byte block need
// not be aligned for an int. The caller must leave four bytes after the offset.
std::int32_t entero(const EntornoEdits& e, int desplazamiento)
{
    std::int32_t v;
    std::memcpy(&v, e.documento.bloque.data() + desplazamiento, sizeof v);
    return v;
}

}  // namespace

// With the caret after the 2 of "2001", an ordinary Backspace would remove that 2. Here the final
// 1 goes, and the rest from the caret, "00", is left selected.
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
    // Backspace only marks the field as modified; the block receives 200 when the focus leaves.
    saleDelNumero(edit);
    EXPECT_EQ(entero(e, 0), 200);

    edit->PonTexto("");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_TRUE(e.servicios.pitidos.empty()) << "an empty field takes Backspace quietly";
}

// Each text is typed into both classes and then stored by leaving the field. In "1.5" the point
// beeps and is dropped, so 1 and 5 join as 15. In "12345" the fifth digit is dropped without a
// beep.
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
            // A starting value other than 0 shows that the empty case really writes its 0.
            const std::int32_t antes = 77;
            std::memcpy(e.documento.bloque.data(), &antes, sizeof antes);
            ControlDescriptor* d = e.Descriptor(largo ? "I4" : "C4");
            CLongEdit* edit = largo ? e.Pon(new CLongEdit(d)) : e.Pon(new CIntEdit(d));
            edit->PonTexto("");
            // The empty case types nothing, so this flag is what marks the field as changed before
            // it is left.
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
    // The number 1500 has two shown forms: MuestraDato(1) gives it with the grouping point and
    // MuestraDato(0) as plain digits. The store accepts the grouped form.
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

// The codes above 0x7F are Latin-1: 0xD1 is Ñ and 0xC7 is Ç, both taken as letters, while 0xC9, É,
// is not. The digit field also takes ':' and ';', which follow '9' in the character table.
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
        // A result of 0 means the character is accepted.
        EXPECT_EQ(alfa.FiltraCaracter(c.caracter, 1, 0, 1) == 0, c.alfa) << c.caracter;
        EXPECT_EQ(anum.FiltraCaracter(c.caracter, 1, 0, 1) == 0, c.anum) << c.caracter;
    }
}

// '.' is refused with a beep by every number and yes/no box, in a dialog, on a wizard page and in a
// page cell alike: thousands typed with points keep every digit ("1.200.000" is 1200000), an answer
// keeps its value, and no box tells its owner it was cleared.
TEST(EdicionesNumericas, APointIsRefusedSoThousandsTypedWithPointsKeepEveryDigit)
{
    // Says how the value lies in the block, which decides both what is put there first and how it
    // is read back.
    enum class Valor { Doble, Entero, Byte };
    struct Clase {
        const char* nombre;
        std::function<CEditEx*()> crea;  // as dialogs and wizard pages build them
        Valor valor;
        const char* tecleado;
        const char* texto;
        double guardado;
    };
    // A refused point uses up none of the field's length: "1.2" in the two-digit edit still leaves
    // room for the 2 and ends as 12. The last row sends its point after a complete answer, which
    // must stay SI.
    const Clase clases[] = {
        {"CDoubleEdit 10.0", [] { return new CDoubleEdit(10, 0); }, Valor::Doble, "1.200.000", "1200000", 1200000},
        {"CDoubleEdit 10.2", [] { return new CDoubleEdit(10, 2); }, Valor::Doble, "1.200.000,25", "1200000,25",
         1200000.25},
        {"CLongEdit 10", [] { return new CLongEdit(10); }, Valor::Entero, "1.200.000", "1200000", 1200000},
        {"CIntEdit 10", [] { return new CIntEdit(10); }, Valor::Entero, "1.200.000", "1200000", 1200000},
        {"CIntEdit 2", [] { return new CIntEdit(2); }, Valor::Entero, "1.2", "12", 12},
        {"CSiNoEdit", [] { return new CSiNoEdit; }, Valor::Byte, "s.", "SI", 1},
    };
    enum class Donde { Dialogo, PaginaAsistente, Pagina };
    for (const Clase& k : clases) {
        for (Donde donde : {Donde::Dialogo, Donde::PaginaAsistente, Donde::Pagina}) {
            SCOPED_TRACE(testing::Message() << k.nombre << " in " << static_cast<int>(donde));
            EntornoEdits e;
            QDialog dialogo;
            QWizardPage pagina;
            if (donde != Donde::Pagina)
                e.padre.setParent(donde == Donde::Dialogo ? static_cast<QWidget*>(&dialogo) : &pagina);
            // A value there before: an answer of NO, a number of 77.
            const double antes = 77;
            const std::int32_t antesEntero = 77;
            if (k.valor == Valor::Doble)
                std::memcpy(e.documento.bloque.data(), &antes, sizeof antes);
            else if (k.valor == Valor::Entero)
                std::memcpy(e.documento.bloque.data(), &antesEntero, sizeof antesEntero);
            CEditEx* edit = k.crea();
            // These edits are built from a size or from nothing, so they have no descriptor to
            // tell them where their value is. The address is given before the edit is placed.
            edit->AsignaDato(e.documento.bloque.data());
            e.Pon(edit);
            edit->setFocus();
            // The whole of the old value is selected, so the first key replaces the 77 instead of
            // adding to it.
            edit->selectAll();

            QTest::keyClicks(edit, QString::fromLatin1(k.tecleado));
            EXPECT_EQ(edit->Texto(), k.texto);
            EXPECT_EQ(e.servicios.pitidos.size(),
                      static_cast<std::size_t>(std::count(k.tecleado, k.tecleado + std::strlen(k.tecleado), '.')))
                << "each point beeps";
            saleDelNumero(edit);

            // Integer and byte results are widened to double for one comparison. It can be exact,
            // since the whole numbers and 1200000.25 have exact binary forms.
            const double guardado = k.valor == Valor::Doble    ? e.Doble(0)
                                    : k.valor == Valor::Entero ? entero(e, 0)
                                                               : e.documento.bloque[0];
            EXPECT_EQ(guardado, k.guardado);
            for (const auto& aviso : e.padre.avisos)
                EXPECT_NE(aviso.second, EN_VALORCAMBIADO) << "no box is cleared by a point";
            // The parent widget is a member of e, but a dialog or wizard page deletes its children
            // when destroyed. Both go out of scope before e, so the parent must be detached first
            // or it would be deleted as if it were on the heap.
            e.padre.setParent(nullptr);
        }
    }
}
