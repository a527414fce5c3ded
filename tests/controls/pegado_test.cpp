// Pasting into the edits: a field takes the pasted text where its own rule takes it (an amount reads
// as a number, a whole number as digits, letters and codes of digits their characters, a plain text
// anything) or refuses it whole with a beep, keeping what it held; a paste is never cut, and the
// clipboard is left alone. A date takes nothing through the clipboard.
#include "entornoedits.h"

#include <controls/calfaedit.h>
#include <controls/canumedit.h>
#include <controls/ccodigodescripcion.h>
#include <controls/cdoubleedit.h>
#include <controls/cfechaedit.h>
#include <controls/cintedit.h>
#include <controls/clongedit.h>
#include <controls/cmarcaedit.h>
#include <controls/textopegado.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CEditEx* crea(EntornoEdits& e, const std::string& clase, const char* validacion, int negativos)
{
    ControlDescriptor* d = e.Descriptor(validacion, 8);
    d->AdmitNega = negativos;
    if (clase == "CDoubleEdit")
        return e.Pon(new CDoubleEdit(d));
    if (clase == "CLongEdit")
        return e.Pon(new CLongEdit(d));
    if (clase == "CIntEdit")
        return e.Pon(new CIntEdit(d));
    if (clase == "CANumEdit")
        return e.Pon(new CANumEdit(d));
    if (clase == "CAlfaEdit")
        return e.Pon(new CAlfaEdit(d));
    if (clase == "CCodigoDescripcion")
        return e.Pon(new CCodigoDescripcion(d, nullptr));
    if (clase == "CFechaEdit")
        return e.Pon(new CFechaEdit(d));
    if (clase == "CMarcaEdit")
        return e.Pon(new CMarcaEdit(d));
    return e.Pon(new CEditEx(d));
}

// How the paste is asked for: the two keys, and the paste command of the Edit menu (`Pega`).
enum class Via { CtrlV, MayusculasInsert, Menu };

void pega(CEditEx* edit, Via via)
{
    if (via == Via::CtrlV)
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    else if (via == Via::MayusculasInsert)
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    else
        edit->Pega();
}

}  // namespace

TEST(Pegado, AFieldKeepsWhatThePastedTextMeansOrRefusesItWhole)
{
    struct Caso {
        const char* clase;
        const char* validacion;
        int negativos;
        const char* tecleado;  // typed first; the paste goes over the whole of it
        bool sobreTodo;        // else at the caret, after what was typed
        const char* portapapeles;
        const char* texto;  // after the paste: what was typed, when refused
        bool rehusado;      // refused with a beep
    };
    const Caso casos[] = {
        // Amounts: a sign, digits and the decimal comma, as typed; nothing else.
        {"CDoubleEdit", "F12.0", 0, "630000", true, "420000\r\n", "420000", false},  // its first line
        {"CDoubleEdit", "F12.0", 0, "630000", true, " 420000", "630000", true},
        {"CDoubleEdit", "F12.2", 0, "7", false, "89", "789", false},
        {"CDoubleEdit", "F12.2", 0, "", true, "1234,5", "1234,5", false},
        {"CDoubleEdit", "F12.2", 1, "", true, "-1234,56", "-1234,56", false},
        {"CDoubleEdit", "F12.0", 0, "", true, "+35", "+35", false},
        {"CDoubleEdit", "F12.0", 0, "630000", true, "1.200.000", "630000", true},  // no grouping points
        {"CDoubleEdit", "F12.2", 0, "630000", true, "1.234,5", "630000", true},
        {"CDoubleEdit", "F12.0", 0, "630000", true, "112abc34", "630000", true},
        {"CDoubleEdit", "F12.0", 0, "630000", true, "1,5", "630000", true},  // no decimals here
        {"CDoubleEdit", "F12.2", 0, "630000", true, "1,2,3", "630000", true},
        {"CDoubleEdit", "F12.2", 0, "630000", true, "1,234", "630000", true},  // two decimals at most
        {"CDoubleEdit", "F12.2", 0, "7", true, "-5", "7", true},               // no negatives here
        {"CDoubleEdit", "F12.2", 1, "7", false, "-5", "7", true},              // a sign only first
        {"CDoubleEdit", "F5.0", 0, "7", true, "123456", "7", true},            // more digits than the field
        {"CDoubleEdit", "F12.0", 0, "7", false, "1234567890123", "7", true},   // never cut to fit
        // Whole numbers: digits, grouped as the cells show them or not.
        {"CLongEdit", "I9", 0, "12", true, "1.200.000", "1200000", false},
        {"CLongEdit", "I9", 0, "12", true, "112abc34", "12", true},
        {"CIntEdit", "C4", 0, "12", true, "2001", "2001", false},
        {"CIntEdit", "C4", 0, "12", true, "20011", "12", true},
        // Codes of digits.
        {"CANumEdit", "Z20", 0, "9", false, "12:3", "912:3", false},
        {"CANumEdit", "Z5", 0, "28013", true, "08001", "08001", false},
        {"CANumEdit", "Z5", 0, "28013", true, " 08001", "28013", true},
        {"CANumEdit", "Z20", 0, "9", false, "12A", "9", true},
        {"CANumEdit", "Z5", 0, "28013", true, "28.013", "28013", true},
        {"CANumEdit", "Z5", 0, "28013", true, "123456", "28013", true},
        // A typed code takes the text; the code list checks it when the cell is left.
        {"CCodigoDescripcion", "G2", 0, "28", true, "08", "08", false},
        {"CCodigoDescripcion", "G2", 0, "28", true, "8A", "8A", false},
        {"CCodigoDescripcion", "G2", 0, "28", true, "080", "28", true},
        // Letters: what the field's letters take, in its case.
        {"CAlfaEdit", "A20", 0, "X", false, "DE LA", "XDE LA", false},
        {"CAlfaEdit", "A20", 0, "X", false, "D'ORS", "X", true},
        // Plain texts take any text that fits.
        {"CEditEx", "S9", 0, "", true, "50123456Q", "50123456Q", false},
        {"CEditEx", "S10", 0, "", true, "50123456-Q", "50123456-Q", false},
        {"CEditEx", "S20", 0, "", true, "C/ MAYOR", "C/ MAYOR", false},
        {"CEditEx", "S9", 0, "", true, "C/ MAYOR 12", "", true},
    };
    for (const Caso& c : casos)
        for (Via via : {Via::CtrlV, Via::MayusculasInsert, Via::Menu}) {
            SCOPED_TRACE(testing::Message() << c.clase << " " << c.validacion << " \"" << c.tecleado << "\" <- \""
                                            << c.portapapeles << "\" by " << int(via));
            EntornoEdits e;
            CEditEx* edit = crea(e, c.clase, c.validacion, c.negativos);
            Teclea(edit, c.tecleado);
            if (c.sobreTodo)
                edit->selectAll();
            else
                edit->end(false);
            QApplication::clipboard()->setText(QString::fromLatin1(c.portapapeles));

            pega(edit, via);

            EXPECT_EQ(edit->Texto(), c.texto);
            EXPECT_TRUE(e.Mensajes().empty());
            EXPECT_EQ(e.servicios.pitidos.size(), c.rehusado ? 1u : 0u);
            EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1(c.portapapeles));
        }
}

// A date takes nothing through the clipboard: the paste keys beep and the Edit menu's paste changes
// nothing, whatever the clipboard holds.
TEST(Pegado, ADateTakesNothingFromTheClipboard)
{
    for (const char* validacion : {"D8", "D6"})
        for (const char* portapapeles : {"01/02/2001", "01022001", "MAÑANA"})
            for (Via via : {Via::CtrlV, Via::MayusculasInsert, Via::Menu}) {
                SCOPED_TRACE(testing::Message() << validacion << " <- \"" << portapapeles << "\" by " << int(via));
                EntornoEdits e;
                std::memcpy(e.documento.bloque.data(), "15032000", 8);
                auto* edit = e.Pon(new CFechaEdit(e.Descriptor(validacion)));
                const std::string antes = edit->Texto();
                QApplication::clipboard()->setText(QString::fromUtf8(portapapeles));

                pega(edit, via);

                EXPECT_EQ(edit->Texto(), antes);
                EXPECT_EQ(e.Bytes(0, 8), "15032000");
                EXPECT_EQ(e.servicios.pitidos.size(), via == Via::Menu ? 0u : 1u);
                EXPECT_TRUE(e.Mensajes().empty());
                EXPECT_EQ(edit->GetModify(), 0);
                EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(portapapeles));
            }
}

TEST(Pegado, AFieldThatTakesNoTextBeepsAtEveryPaste)
{
    for (Via via : {Via::CtrlV, Via::MayusculasInsert, Via::Menu}) {
        EntornoEdits e;
        CEditEx* marca = crea(e, "CMarcaEdit", "B1", 0);
        const std::string antes = marca->Texto();
        QApplication::clipboard()->setText(QStringLiteral("X"));

        pega(marca, via);

        EXPECT_EQ(marca->Texto(), antes) << int(via);
        EXPECT_EQ(e.servicios.pitidos.size(), 1u) << int(via);
        EXPECT_TRUE(e.Mensajes().empty());
    }
}

TEST(NumeroPegado, ReadsTheCellsOwnFormAndNothingLooser)
{
    struct Caso {
        const char* texto;
        const char* tecleado;  // nullptr: not a number
    };
    const Caso casos[] = {
        {"1.200.000", "1200000"}, {"1200000", "1200000"}, {"-1.234,56", "-1234,56"}, {"+7", "7"},
        {"0,5", "0,5"},           {"999.999", "999999"},  {"1.2", nullptr},          {"1.2345", nullptr},
        {"1234.567", nullptr},    {".500", nullptr},      {"1..000", nullptr},       {",5", nullptr},
        {"12abc34", nullptr},     {"1 200", nullptr},     {"--1", nullptr},          {"", nullptr},
    };
    for (const Caso& c : casos) {
        std::string tecleado;
        const bool leido = NumeroPegado(c.texto, tecleado);
        EXPECT_EQ(leido, c.tecleado != nullptr) << c.texto;
        if (leido && c.tecleado) {
            EXPECT_EQ(tecleado, c.tecleado) << c.texto;
        }
    }
}
