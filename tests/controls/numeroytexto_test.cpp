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

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>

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

// In a dialog "." clears a number or yes/no edit: the text empties, the empty value is stored and
// the owner hears 0x401; a read-only one keeps its value, and in a page view the key is refused.
TEST(EdicionesDeDialogo, APointClearsANumberOrAnAnswer)
{
    const double mil = 1234;
    const std::string bytesMil(reinterpret_cast<const char*>(&mil), sizeof mil);
    const std::string uno("\1\0\0\0\0\0\0\0", 8);
    struct Clase {
        const char* nombre;
        std::function<CEditEx*(EntornoEdits&)> crea;
        std::string bloque;  // the first 8 bytes of the block
        const char* texto;   // what the edit shows of them
        std::string vacio;   // the 8 bytes once cleared
    };
    const Clase clases[] = {
        {"CDoubleEdit", [](EntornoEdits& e) { return new CDoubleEdit(e.Descriptor("F10.0")); }, bytesMil, "1234",
         std::string(8, '\0')},
        {"CLongEdit", [](EntornoEdits& e) { return new CLongEdit(e.Descriptor("I4")); }, uno, "1",
         std::string(8, '\0')},
        {"CIntEdit", [](EntornoEdits& e) { return new CIntEdit(e.Descriptor("C4")); }, uno, "1", std::string(8, '\0')},
        {"CSiNoEdit",
         [](EntornoEdits& e) {
             auto* s = new CSiNoEdit;
             s->AsignaDato(e.documento.bloque.data());
             return s;
         },
         uno, "SI", std::string("\xFF\0\0\0\0\0\0\0", 8)},
    };
    struct Caso {
        bool enDialogo, soloLectura;
    };
    for (const Clase& k : clases) {
        for (const Caso& c : {Caso{true, false}, Caso{true, true}, Caso{false, false}}) {
            SCOPED_TRACE(testing::Message() << k.nombre << " dialogo " << c.enDialogo << " lectura " << c.soloLectura);
            EntornoEdits e;
            QDialog dialogo;
            if (c.enDialogo)
                e.padre.setParent(&dialogo);
            std::memcpy(e.documento.bloque.data(), k.bloque.data(), 8);
            CEditEx* edit = e.Pon(k.crea(e));
            edit->setReadOnly(c.soloLectura);
            EXPECT_EQ(edit->Texto(), k.texto);

            QTest::keyClick(edit, '.');

            const std::string despues(reinterpret_cast<const char*>(e.documento.bloque.data()), 8);
            bool avisado = false;
            for (const auto& aviso : e.padre.avisos)
                avisado = avisado || aviso.second == EN_VALORCAMBIADO;
            const bool vacia = c.enDialogo && !c.soloLectura;
            EXPECT_EQ(edit->Texto(), vacia ? "" : k.texto);
            EXPECT_EQ(despues, vacia ? k.vacio : k.bloque);
            EXPECT_EQ(avisado, vacia);
            EXPECT_EQ(e.servicios.pitidos.size(), c.enDialogo ? 0u : 1u) << "a page view refuses the key";
            e.padre.setParent(nullptr);
        }
    }
}
