/*
 * Drives small dialogs of marks and names with mouse clicks, key presses and OnOK, and compares
 * the record bytes they hand back with the expected ones. EntornoDialogos comes first in every
 * test, because it starts the Qt application that widgets need. A record, where the test has one,
 * goes in with PonDatos before Create, and controls are looked up after it. Byte, Marcado and the
 * enabled states are checked while the dialog is being worked, and datos is compared after OnOK.
 */
#include "entornodialogos.h"

#include <dialogs/base/cdlgasignacionsinmarcar.h>
#include <dialogs/base/cdlgcriterioimputacion.h>
#include <dialogs/base/cdlgnombreapellidos.h>
#include <dialogs/base/cdlgsociedadprofesional.h>

#include <controls/ceditex.h>
#include <controls/cmarcaedit.h>
#include <platform/ui/constantes.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <cstring>

namespace {

/// Chooses mark `id` as a click does.
void Marca(CDialogoDeclarado& d, int id) { QTest::mouseClick(d.GetDlgItem(id), Qt::LeftButton); }
/// Clears mark `id` as Delete does.
void Borra(CDialogoDeclarado& d, int id)
{
    d.GetDlgItem(id)->setFocus();
    QTest::keyClick(d.GetDlgItem(id), Qt::Key_Delete);
}

}  // namespace

TEST(CDlgCriterioImputacion, TheTwoCriteriaOfOnePersonExcludeEachOther)
{
    EntornoDialogos e;
    CDlgCriterioImputacion d(true);
    d.Create();

    Marca(d, 1527);
    // The marks of one person are bytes 0 and 2, not neighbours: this click has to take back 1527
    // (byte 0) and set byte 2.
    Marca(d, 1356);
    EXPECT_EQ(d.Byte(0), 0);
    EXPECT_EQ(d.Byte(2), 1);
    EXPECT_FALSE(d.Marcado(1527));
    // Two clicks mark 1295 and unmark it again, while byte 2, set by 1356, has to stay 1.
    Marca(d, 1295);
    Marca(d, 1295);
    EXPECT_EQ(d.Byte(1), 0);
    EXPECT_EQ(d.Byte(2), 1) << "unmarking does not touch the other person";
    d.OnOK();
    const std::vector<unsigned char> esperado{0, 0, 1, 0};
    EXPECT_EQ(d.datos(), esperado);
}

TEST(CDlgCriterioImputacion, WithoutSpouseOnlyTheDeclarantsMarks)
{
    EntornoDialogos e;
    CDlgCriterioImputacion d(false);
    d.Create();

    EXPECT_TRUE(d.GetDlgItem(1527)->isEnabled());
    EXPECT_TRUE(d.GetDlgItem(1356)->isEnabled());
    EXPECT_FALSE(d.GetDlgItem(1295)->isEnabled());
    EXPECT_FALSE(d.GetDlgItem(1262)->isEnabled());
}

TEST(CDlgSociedadProfesional, ClearingTheActivityMarkClearsAndClosesTheOther)
{
    EntornoDialogos e;
    CDlgSociedadProfesional d;
    // Both marks start set. The values 7 and 9 around them are no mark values, so a dialog that
    // rewrote those bytes as 0 or 1 would be noticed.
    const unsigned char grupo[4] = {7, 1, 9, 1};
    d.PonDatos(grupo, 4);
    d.Create();
    EXPECT_TRUE(d.GetDlgItem(1262)->isEnabled());

    Borra(d, 1352);

    EXPECT_EQ(d.Byte(3), 0);
    EXPECT_FALSE(d.Marcado(1262));
    EXPECT_FALSE(d.GetDlgItem(1262)->isEnabled());
    d.OnOK();
    const std::vector<unsigned char> esperado{7, 0, 9, 0};
    EXPECT_EQ(d.datos(), esperado) << "bytes 0 and 2 travel unchanged";
}

TEST(CDlgAsignacionSinMarcar, OneOptionAndNoneRefused)
{
    EntornoDialogos e;
    CDlgAsignacionSinMarcar d;
    d.m_telematico = 1;
    d.Create();
    EXPECT_FALSE(d.GetDlgItem(2181)->isEnabled()) << "not for the telematic submission";
    EXPECT_FALSE(d.GetDlgItem(IDOK)->isEnabled());

    // Called directly, since the OK button is disabled at this point: OnOK has to refuse by
    // itself. The box count is asserted before the first box is read.
    d.OnOK();
    EXPECT_EQ(d.codigoFin(), -1);
    ASSERT_EQ(e.servicios.cajas.size(), 1u);
    EXPECT_EQ(e.servicios.cajas[0].texto, "Debe seleccionar una opci\xC3\xB3n");

    Marca(d, 2180);
    Marca(d, 2179);
    EXPECT_FALSE(d.Marcado(2180));
    EXPECT_TRUE(d.GetDlgItem(IDOK)->isEnabled());
    d.OnOK();
    EXPECT_EQ(d.codigoFin(), IDOK);
    EXPECT_EQ(d.m_opcion, 1);
}

TEST(CDlgNombreApellidos, NamesStoredAndTheOtherBytesKept)
{
    EntornoDialogos e;
    CDlgNombreApellidos d;
    // 47 bytes: surnames in 0-29, one byte at 30, the name in 31-45 and one byte at 46. The 'z'
    // and the 0 differ from the blank padding, so a name written one byte too long would show.
    std::vector<unsigned char> registro(47, ' ');
    registro[30] = 'z';
    registro[46] = 0;
    d.PonDatos(registro.data(), registro.size());
    d.Create();

    d.Edicion(996)->PonTexto("GARCIA PEREZ");
    d.Edicion(987)->PonTexto("ANA");
    d.OnOK();

    const std::string texto(d.datos().begin(), d.datos().end());
    EXPECT_EQ(texto.substr(0, 30), "GARCIA PEREZ                  ");
    EXPECT_EQ(texto.substr(31, 15), "ANA            ");
    EXPECT_EQ(d.datos()[30], 'z');
    EXPECT_EQ(d.datos()[46], 0);
}

TEST(CDlgNombreApellidos, TypedNamesAreKeptInCapitalsAsThePrintedFormAndTheFileWantThem)
{
    EntornoDialogos e;
    CDlgNombreApellidos d;
    std::vector<unsigned char> registro(47, ' ');
    d.PonDatos(registro.data(), registro.size());
    d.Create();

    // The keyboard's characters, as a Spanish keyboard sends them (no key code for ñ and á).
    auto teclea = [](QWidget* w, const QString& texto) {
        for (const QChar c : texto) {
            QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            // sendEvent delivers before it returns and takes no ownership, so the event may live
            // on the stack.
            QApplication::sendEvent(w, &tecla);
        }
    };
    teclea(d.Edicion(996), QString::fromUtf8("pe\xC3\xB1"
                                             "a iba\xC3\xB1"
                                             "ez"));
    teclea(d.Edicion(987), QStringLiteral("ana"));
    d.OnOK();

    const std::string texto(d.datos().begin(), d.datos().end());
    // The surnames are 11 characters, so 19 blanks complete the 30. Each ñ is typed as two UTF-8
    // bytes but stored as one.
    EXPECT_EQ(texto.substr(0, 30),
              "PE\xD1"
              "A IBA\xD1"
              "EZ" +
                  std::string(19, ' '))
        << "Windows-1252 capitals";
    EXPECT_EQ(texto.substr(31, 15), "ANA            ");
}
