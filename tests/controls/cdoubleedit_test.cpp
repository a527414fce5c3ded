// Amount edits: digits and decimals as typed, the sign, the editing form, storing by person, and
// pasted text.
#include "entornoedits.h"

#include <controls/cdetallemonedaedit.h>
#include <controls/cdoubleedit.h>
#include <controls/cmoneda.h>
#include <controls/idetallecelda.h>
#include <platform/ui/constantes.h>

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Sends the event straight to the widget, so its handler has run when this returns and no window
// needs to be shown or active. The tests use it to make an edit store its text before they read
// the block.
void saleDelCampo(QWidget* w)
{
    QFocusEvent sale(QEvent::FocusOut);
    QApplication::sendEvent(w, &sale);
}

// Writes the raw bytes of `v` at a byte offset, not an element index, so consecutive amounts lie 8
// apart; the offset plus 8 must stay within the block. An edit already on show is not told: it
// keeps its text until MuestraDato.
void ponDoble(EntornoEdits& e, int desplazamiento, double v)
{
    std::memcpy(e.documento.bloque.data() + desplazamiento, &v, sizeof v);
}

}  // namespace

TEST(CDoubleEdit, TypingKeepsToTheDigitsAndDecimals)
{
    // `pitidos` counts the refused keystrokes, one beep each; `guardado` is the amount in the
    // block after the focus has left.
    struct Caso {
        const char* formato;
        int negativos;
        const char* tecleado;
        const char* texto;
        int pitidos;
        double guardado;
    };
    // In the first case the sixth integer digit (6) and the third decimal (9) are refused: two
    // beeps, and 12345,78 remains.
    const Caso casos[] = {
        {"F5.2", 0, "123456,789", "12345,78", 2, 12345.78},
        {"F5.2", 1, "-1234", "-1234", 0, -1234},
        {"F5.2", 1, "-12345", "-1234", 1, -1234},  // the sign counts as an integer digit
        {"F5.0", 0, "4500,", "4500", 1, 4500},     // no decimals: no comma
        {"F5.2", 0, "1.5", "15", 1, 15},           // '.' is no decimal separator
        {"F5.2", 0, "12,5,", "12,5", 1, 12.5},     // one comma
        {"F5.2", 0, "-7", "7", 1, 7},              // no negatives here
        {"F5.2", 0, "A%", "", 2, 0},
    };
    for (const Caso& c : casos) {
        // A fresh environment for each case, so that beeps and stored bytes do not carry over from
        // the one before.
        EntornoEdits e;
        // The amount lives at offset 8, the same one read back below.
        ControlDescriptor* d = e.Descriptor(c.formato, 8);
        d->AdmitNega = c.negativos;
        auto* edit = e.Pon(new CDoubleEdit(d));
        Teclea(edit, c.tecleado);
        EXPECT_EQ(edit->Texto(), c.texto) << c.tecleado;
        EXPECT_EQ(e.servicios.pitidos.size(), static_cast<std::size_t>(c.pitidos)) << c.tecleado;
        saleDelCampo(edit);
        EXPECT_DOUBLE_EQ(e.Doble(8), c.guardado) << c.tecleado;
    }
}

TEST(CDoubleEdit, MinusTogglesTheSignWhereverTheCaretIsAndPlusTakesItAway)
{
    EntornoEdits e;
    ControlDescriptor* d = e.Descriptor("F5.2");
    d->AdmitNega = 1;
    auto* edit = e.Pon(new CDoubleEdit(d));
    Teclea(edit, "123,5");
    // The caret stands between 2 and 3 of 123,5; the sign put in front moves that place from 2 to
    // 3.
    edit->setCursorPosition(2);

    QTest::keyClick(edit, '-');
    EXPECT_EQ(edit->Texto(), "-123,5");
    EXPECT_EQ(edit->cursorPosition(), 3) << "the caret stays between the same digits";
    QTest::keyClick(edit, '-');
    EXPECT_EQ(edit->Texto(), "123,5");
    QTest::keyClick(edit, '-');
    QTest::keyClick(edit, '+');
    EXPECT_EQ(edit->Texto(), "123,5");
    // On an amount without a sign, plus changes nothing and is still accepted without a beep.
    QTest::keyClick(edit, '+');
    EXPECT_EQ(edit->Texto(), "123,5");
    EXPECT_TRUE(e.servicios.pitidos.empty());
    EXPECT_EQ(edit->GetModify(), 1);
}

TEST(CDoubleEdit, EditingFormAndStoredValues)
{
    struct Caso {
        const char* formato;
        double valor;
        const char* texto;
    };
    // Zero shows as an empty text, decimals that are zero are dropped (3.0 gives 3), and 4500 has
    // no thousands separator while it can be edited.
    const Caso casos[] = {
        {"F12.2", 12.5, "12,5"}, {"F12.2", 3.0, "3"},       {"F12.2", 0, ""},
        {"F12.0", 4500, "4500"}, {"F12.2", -0.25, "-0,25"},
    };
    for (const Caso& c : casos) {
        EntornoEdits e;
        // The value goes in before the edit is made, because the text is checked right after Pon,
        // with no call to MuestraDato.
        ponDoble(e, 0, c.valor);
        auto* edit = e.Pon(new CDoubleEdit(e.Descriptor(c.formato)));
        EXPECT_EQ(edit->Texto(), c.texto) << c.valor;
    }

    // A text of one blank stores 0; a read-only edit stores nothing and shows the formatted value.
    EntornoEdits e;
    // Starts from 4500 so that the 0 read later proves that the blank was written.
    ponDoble(e, 0, 4500);
    auto* edit = e.Pon(new CDoubleEdit(e.Descriptor("F12.0")));
    edit->PonTexto(" ");
    EXPECT_EQ(edit->GuardaDato(), 1);
    EXPECT_EQ(e.Doble(0), 0.0);
    ponDoble(e, 0, 4500);
    edit->setReadOnly(true);
    edit->PonTexto("1");
    // The answer is 1 here too, although nothing is written: 1 does not mean that the block
    // changed.
    EXPECT_EQ(edit->GuardaDato(), 1);
    EXPECT_EQ(e.Doble(0), 4500.0);
    edit->MuestraDato(0);
    EXPECT_EQ(edit->Texto(), "4.500");
}

TEST(CDoubleEdit, PerPersonCopies)
{
    EntornoEdits e;
    e.documento.ConConyuge(2);
    // Copy 0 holds 10 at offset 0 and copy 1 holds 20 at offset 8; the different values show which
    // copy the edit reads and writes.
    for (int i = 0; i < 2; ++i)
        ponDoble(e, 8 * i, 10.0 * (i + 1));
    ControlDescriptor* d = e.Descriptor("F9*2.2");
    d->vistaPersona = 1;
    auto* edit = e.Pon(new CDoubleEdit(d));
    EXPECT_EQ(edit->Texto(), "20") << "the declarant's copy";
    edit->PonTexto("25");
    EXPECT_EQ(edit->GuardaDato(), 1);
    EXPECT_EQ(e.Doble(8), 25.0);
    EXPECT_EQ(e.Doble(0), 10.0);

    e.documento.vista = 3;  // the spouse: beyond the two copies
    // The change of view reaches the edit through this call, which empties its text.
    edit->MuestraDato(0);
    EXPECT_EQ(edit->Texto(), "");
    edit->PonTexto("99");
    EXPECT_EQ(edit->GuardaDato(), 0);
    EXPECT_EQ(e.Doble(0), 10.0);
    EXPECT_EQ(e.Doble(8), 25.0);
    // Offset 16 is where a third copy would lie, so a store past the two copies would show here.
    EXPECT_EQ(e.Doble(16), 0.0);
}

TEST(CMoneda, TheFormatFollowsTheDeclarationsCurrency)
{
    struct Caso {
        char moneda;
        const char* formato;
        int digitos, decimales, limite;
    };
    const Caso casos[] = {
        {'E', "R9.2-12.0", 9, 2, 12},
        {'P', "R9.2-12.0", 12, 0, 12},
        {'P', "R9.2", 12, 0, 12},
    };
    for (const Caso& c : casos) {
        EntornoEdits e;
        e.documento.PonMoneda(0);
        ControlDescriptor* d = e.Descriptor(c.formato);
        // The currency has to be set before the first CMoneda is made on the descriptor, since
        // that is what fits its digits and decimals: 'E' gives 9 and 2, 'P' gives 12 and 0, even
        // when the format has no second half.
        e.documento.PonMoneda(c.moneda);
        CMoneda moneda(d);
        EXPECT_EQ(d->digitos, c.digitos) << c.formato << c.moneda;
        EXPECT_EQ(d->decimales, c.decimales) << c.formato << c.moneda;
        EXPECT_EQ(moneda.limiteTexto(), c.limite) << c.formato << c.moneda;
        // Switches to the other currency and makes a second CMoneda on the same descriptor, which
        // must keep the digits of the first.
        e.documento.PonMoneda(c.moneda == 'E' ? 'P' : 'E');
        CMoneda otra(d);
        EXPECT_EQ(d->digitos, c.digitos) << "adapted once";
    }
}

// The 'R' cell with a dialog is a detail edit over an adapted amount: a character or a double click
// opens its dialog and types nothing, Delete and the paste command are refused, and what it shows
// is stored as an amount (a plain detail edit stores nothing).
TEST(CDetalleMonedaEdit, IsADetailEditThatStoresItsAmount)
{
    // Stands in for the dialog: it counts the calls, and Abre answers 1 at once without showing
    // anything.
    class Lado : public IDetalleCelda {
    public:
        void AlCrear(CEditEx&) override { ++creado; }
        bool AbreConCaracter(int c) override { return c != '?'; }
        int Abre(CEditEx&) override
        {
            ++abierto;
            return 1;
        }
        int creado = 0, abierto = 0;
    };
    EntornoEdits e;
    ponDoble(e, 0, 12);
    ControlDescriptor* d = e.Descriptor("R9.2-12.0");
    auto lado = std::make_unique<Lado>();
    // The edit takes ownership below, so the counters are read through this plain pointer, valid
    // only while the edit keeps the object.
    Lado* l = lado.get();
    auto* edit = new CDetalleMonedaEdit(d);
    edit->PonLadoDialogo(std::move(lado));
    e.Pon(edit);
    edit->CreaEnVista(&e.padre, 0, 0, QFont());
    EXPECT_EQ(l->creado, 1);
    EXPECT_EQ(edit->Texto(), "12");

    Teclea(edit, "3");
    EXPECT_EQ(l->abierto, 1);
    EXPECT_EQ(edit->Texto(), "12") << "the character opens the dialog and is not typed";
    EXPECT_EQ(e.padre.avisos.back().second, EN_DETALLECAMBIADO);
    QTest::mouseDClick(edit, Qt::LeftButton);
    EXPECT_EQ(l->abierto, 2);

    const std::size_t pitidos = e.servicios.pitidos.size();
    // With the caret before the 1, Delete would have a character to remove if it were accepted.
    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_Delete);
    edit->Pega();
    EXPECT_EQ(edit->Texto(), "12") << "Delete and the paste command are refused";
    EXPECT_EQ(e.servicios.pitidos.size(), pitidos + 2);

    // Clears the block behind the edit's back, so the 12 found after leaving the field can only
    // come from its text.
    ponDoble(e, 0, 0);
    saleDelCampo(edit);
    EXPECT_DOUBLE_EQ(e.Doble(0), 12.0) << "stored as an amount";
}
