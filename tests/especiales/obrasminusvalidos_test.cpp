// The adaptation-works dialog: outside financing and own funds of a holder exclude each other on
// every text change, and the bytes after the three rows come back as they went in.
#include "dialogosespeciales_test.h"

#include <dialogs/especiales/cdlgobrasminusvalidos.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(CDlgObrasMinusvalidos, FinancingExcludesOwnFundsAndTheTailTravelsUnchanged)
{
    EntornoDialogos e;
    CDlgObrasMinusvalidos d(0);
    std::vector<unsigned char> bloque(192, 0);
    bloque[0] = 2;  // the declarant in the first holder
    for (std::size_t i = 96; i < bloque.size(); ++i)
        bloque[i] = static_cast<unsigned char>(i);
    d.PonDatos(bloque.data(), bloque.size());
    Muestra(e, d);
    QWidget* ajena = d.GetDlgItem(1249);
    QWidget* propia = d.GetDlgItem(1257);
    EXPECT_TRUE(ajena->isEnabled());
    EXPECT_TRUE(propia->isEnabled());
    ajena->setFocus();
    QTest::keyClicks(ajena, QStringLiteral("25000"));
    EXPECT_FALSE(propia->isEnabled()) << "at once, on the text change";
    qobject_cast<QLineEdit*>(ajena)->selectAll();
    QTest::keyClick(ajena, Qt::Key_Backspace);
    EXPECT_TRUE(propia->isEnabled());
    Teclea(d, 1257, "40000", 1249);
    EXPECT_FALSE(ajena->isEnabled());
    EXPECT_FALSE(d.GetDlgItem(1247)->isEnabled());
    for (int id : {1251, 1254, 1258})
        EXPECT_FALSE(d.GetDlgItem(id)->isEnabled()) << "a holder without code: " << id;
    d.OnOK();
    EXPECT_EQ(Doble(d.datos(), 24), 40000);
    EXPECT_TRUE(std::equal(bloque.begin() + 96, bloque.end(), d.datos().begin() + 96));
}

// The holder hint comes with a holder cell and stays while the amounts of the row are typed.
TEST(CDlgObrasMinusvalidos, TheHolderHintStaysOnTheAmounts)
{
    EntornoDialogos e;
    CDlgObrasMinusvalidos d(0);
    std::vector<unsigned char> bloque(192, 0);
    bloque[0] = 2;
    d.PonDatos(bloque.data(), bloque.size());
    Muestra(e, d);
    d.GetDlgItem(1243)->setFocus();
    QApplication::processEvents();
    const std::string pista = d.GetDlgItemText(1294);
    EXPECT_FALSE(pista.empty());
    for (int id : {1249, 1257}) {
        d.GetDlgItem(id)->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(d.GetDlgItemText(1294), pista) << id;
    }
}
