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

// The rows open one after the other in the family unit's view and in the declarant's view of a
// return with neither spouse nor children; in any other view they keep the state the page gave
// them, also when the only other member is a second child.
TEST(CTemplateRowsPropPg, RowsFollowEntryOnlyInTheUnitOrTheDeclarantAlone)
{
    struct Caso {
        const char* nombre;
        int vista;
        bool conyuge, hijo1, hijo2;
        bool editables;
    };
    const Caso casos[] = {
        {"unidad con todos", 1, true, true, true, true},
        {"declarante solo", 2, false, false, false, true},
        {"declarante con segundo hijo", 2, false, false, true, false},
        {"segundo hijo con su vista", 5, false, false, true, false},
        {"declarante con conyuge", 2, true, false, false, false},
    };
    AseguraAplicacion();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Pagina p;
        p.m_vistaPersona = c.vista;
        p.m_hayMiembros = c.conyuge || c.hijo1 ? 1 : 0;
        SituacionDialogo hogar;
        hogar.vistaPersona = c.vista;
        hogar.conyuge = c.conyuge;
        hogar.hijo1 = c.hijo1;
        hogar.hijo2 = c.hijo2;
        p.PonHogar(hogar);

        p.OnInitDialog();
        p.HabilitaFilas();

        EXPECT_EQ(p.FilasEditables, c.editables ? 1 : 0);
        EXPECT_EQ(p.cajas[1]->isEnabled(), !c.editables) << "an empty second row opens only after the first";
    }
}
