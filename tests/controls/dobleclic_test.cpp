// A double click in an edit selects the word under the pointer as the dialog manager's edit does: the
// run of characters between blanks (a whole date, an amount with its points), in the plain dialog's boxes
// and in every data-entry edit alike; in a date box the whole date, so a date typed then replaces it.
#include "entornoedits.h"

#include <controls/calfaedit.h>
#include <controls/cdoubleedit.h>
#include <controls/cfechaedit.h>
#include <platform/ui/cedit.h>

#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

/// A point over character `i` of `edit`'s text (its left half).
QPoint sobreCaracter(QLineEdit& edit, int i)
{
    int x = -1;
    for (int p = 0; p < edit.width(); ++p)
        if (edit.cursorPositionAt(QPoint(p, edit.height() / 2)) == i)
            x = p;
    return QPoint(x, edit.height() / 2);
}

std::string seleccionado(const QLineEdit& edit) { return edit.selectedText().toStdString(); }

}  // namespace

// The word between blanks under the pointer, wherever on it; blanks select their own run.
TEST(DobleClic, SelectsTheRunOfCharactersBetweenBlanks)
{
    const struct {
        const char* texto;
        int caracter;  // the character under the pointer
        const char* palabra;
    } casos[] = {
        {"1.200.000", 0, "1.200.000"},    {"1.200.000", 4, "1.200.000"},  {"1.200.000", 8, "1.200.000"},
        {"22/06/2000", 7, "22/06/2000"},  {"C/ Mayor 1/2, 3.o", 0, "C/"}, {"C/ Mayor 1/2, 3.o", 10, "1/2,"},
        {"C/ Mayor 1/2, 3.o", 16, "3.o"}, {"JUAN  PEREZ", 5, "  "},       {"JUAN  PEREZ", 10, "PEREZ"},
    };
    AseguraAplicacion();
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.texto << " at " << c.caracter);
        CEdit edit(QString::fromLatin1(c.texto));
        edit.resize(200, 24);
        const QPoint punto = sobreCaracter(edit, c.caracter);
        ASSERT_GE(punto.x(), 0);

        QTest::mouseDClick(&edit, Qt::LeftButton, Qt::NoModifier, punto);

        EXPECT_EQ(seleccionado(edit), c.palabra);
        EXPECT_EQ(edit.cursorPosition(), edit.selectionEnd()) << "the caret at the word's end";
    }
    // A third click selects the whole text, as the line edit's own does.
    CEdit edit(QStringLiteral("JUAN PEREZ"));
    edit.resize(200, 24);
    const QPoint punto = sobreCaracter(edit, 1);
    QTest::mouseDClick(&edit, Qt::LeftButton, Qt::NoModifier, punto);
    QTest::mousePress(&edit, Qt::LeftButton, Qt::NoModifier, punto);
    EXPECT_EQ(seleccionado(edit), "JUAN PEREZ");
}

// The data-entry edits are edits of the same kind: a name's word, an amount's whole number with its
// decimals.
TEST(DobleClic, TheDataEntryEditsSelectTheSameWord)
{
    EntornoEdits e;
    std::memcpy(e.documento.bloque.data(), "JUAN PEREZ GARCIA", 17);
    auto* nombre = e.Pon(new CAlfaEdit(e.Descriptor("S30")));
    const double importe = 1200000.5;
    std::memcpy(e.documento.bloque.data() + 40, &importe, sizeof importe);
    auto* cantidad = e.Pon(new CDoubleEdit(e.Descriptor("F10.2", 40)));
    nombre->resize(200, 24);
    cantidad->resize(200, 24);

    QTest::mouseDClick(nombre, Qt::LeftButton, Qt::NoModifier, sobreCaracter(*nombre, 7));
    QTest::mouseDClick(cantidad, Qt::LeftButton, Qt::NoModifier, sobreCaracter(*cantidad, 3));

    EXPECT_EQ(seleccionado(*nombre), "PEREZ");
    EXPECT_EQ(seleccionado(*cantidad), "1200000,5");
}

// A double click anywhere on a date box, full, half typed or empty, selects the whole date: the eight
// digits typed next are the date, with no beep and no message.
TEST(DobleClic, ADateBoxSelectsTheWholeDateAndTakesTheDateTypedOverIt)
{
    for (const char* guardada : {"22062000", "1503    ", "        "}) {
        for (int x = 0; x < 200; x += 3) {
            SCOPED_TRACE(testing::Message() << "'" << guardada << "' at " << x);
            EntornoEdits e;
            std::memcpy(e.documento.bloque.data(), guardada, 8);
            auto* fecha = e.Pon(new CFechaEdit(e.Descriptor("D8")));
            fecha->resize(200, 24);

            QTest::mouseDClick(fecha, Qt::LeftButton, Qt::NoModifier, QPoint(x, 12));
            EXPECT_EQ(fecha->selectionStart(), 0);
            EXPECT_EQ(fecha->selectedText().size(), 10);
            Teclea(fecha, "15062000");

            EXPECT_EQ(fecha->Texto(), "15/06/2000");
            EXPECT_EQ(e.Bytes(0, 8), "15062000");
            EXPECT_TRUE(e.servicios.pitidos.empty());
            EXPECT_TRUE(e.Mensajes().empty());
        }
    }
}
