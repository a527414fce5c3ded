// The print reminder of form 100 (dialog 1733): its sentence about corrections breaks after "sobre el",
// as its text does, and nowhere else.
#include "entornodialogos.h"

#include <dialogs/base/cdlgavisoimpresion.h>

#include <QLabel>

#include <gtest/gtest.h>

namespace {

const char kCorreccion[] =
    "IMPORTANTE: Si necesita corregir la declaraci\xC3\xB3n una vez impresa, no lo haga sobre el\n"
    "papel. Haga las modificaciones en el programa y vuelva a imprimirla.";

}  // namespace

TEST(CDlgAvisoImpresion, TheCorrectionsSentenceOfForm100BreaksAfterSobreElAndNowhereElse)
{
    AseguraAplicacion();
    CDlgAvisoImpresion d(100);
    d.Create();

    const QLabel* correccion = nullptr;
    for (const QLabel* l : d.findChildren<QLabel*>())
        if (l->text() == QString::fromUtf8(kCorreccion))
            correccion = l;

    ASSERT_NE(correccion, nullptr);
    const QFontMetrics m = correccion->fontMetrics();
    const QStringList lineas = correccion->text().split(QLatin1Char('\n'));
    // The first line stands whole, so the sentence breaks after "sobre el" only.
    EXPECT_LE(m.horizontalAdvance(lineas[0]), correccion->contentsRect().width());
    EXPECT_LE(m.boundingRect(correccion->contentsRect(), Qt::TextWordWrap, correccion->text()).height(),
              correccion->contentsRect().height());
}
