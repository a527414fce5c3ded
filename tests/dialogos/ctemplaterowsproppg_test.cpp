#include "entornodialogos.h"

#include <dialogs/base/ctemplaterowsproppg.h>

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Three rows of one text box each; the rows move by their texts.
class Pagina : public CTemplateRowsPropPg {
public:
    Pagina() : CTemplateRowsPropPg(950)
    {
        FilasDialogo = 3;
        ColumnasDialogo = 1;
        TablaIdsControles = {301, 302, 303};
        for (int r = 0; r < 3; ++r) {
            cajas[r] = new QLineEdit(this);
            cajas[r]->setProperty("idControl", 301 + r);
        }
        otro = new QLineEdit(this);
        m_vistaPersona = 1;
        m_hayMiembros = 0;
    }
    void BorraFila(int r) override { cajas[r]->clear(); }
    void CopiaFila(int d, int o) override { cajas[d]->setText(cajas[o]->text()); }
    /// Leaves row `r`'s box for the other box.
    void Sale(int r)
    {
        otro->setFocus();
        OnSalidaCampo(301 + r);
    }
    QLineEdit* cajas[3];
    QLineEdit* otro;
};

}  // namespace

TEST(CTemplateRowsPropPg, RowsOpenOneAfterTheOther)
{
    AseguraAplicacion();
    Pagina p;
    p.show();
    QApplication::setActiveWindow(&p);
    p.OnInitDialog();
    p.HabilitaFilas();
    EXPECT_TRUE(p.cajas[0]->isEnabled());
    EXPECT_FALSE(p.cajas[1]->isEnabled());

    p.cajas[0]->setText(QStringLiteral("A"));
    p.Sale(0);
    EXPECT_TRUE(p.cajas[1]->isEnabled());
    p.Sale(1);
    EXPECT_FALSE(p.cajas[2]->isEnabled()) << "an empty row keeps the next one closed";

    p.cajas[1]->setText(QStringLiteral("B"));
    p.cajas[0]->clear();
    p.Sale(0);
    EXPECT_EQ(p.cajas[0]->text(), QStringLiteral("B")) << "the gap closes";
    EXPECT_EQ(p.cajas[1]->text(), QString());
    EXPECT_TRUE(p.cajas[1]->isEnabled()) << "open for entry";
    EXPECT_FALSE(p.cajas[2]->isEnabled());
}

TEST(CTemplateRowsPropPg, AnEmptyDateIsNoData)
{
    AseguraAplicacion();
    Pagina p;
    p.cajas[0]->setText(QStringLiteral("  /  /    "));
    p.cajas[1]->setText(QStringLiteral(" "));
    p.cajas[2]->setText(QStringLiteral("0"));
    EXPECT_FALSE(p.FilaConDatos(0));
    EXPECT_FALSE(p.FilaConDatos(1));
    EXPECT_TRUE(p.FilaConDatos(2));
    p.cajas[1]->setText(QStringLiteral("         "));
    EXPECT_FALSE(p.FilaConDatos(1)) << "a cleared fixed-width field shows blanks";
}
