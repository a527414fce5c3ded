// Every dialog of the table opens, shows its texts whole inside its window, and leaves an image
// of itself in imagenes-celdas/ of the build folder for the reviewer.
#include "pruebaceldas.h"

#include <dialogs/base/registrodialogos.h>
#include <dialogs/celdas/dialogosceldas.h>
#include <dialogs/celdas/tablatitular.h>

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

/// Texts that do not fit their control, or controls outside the window.
std::vector<std::string> recortes(const CDialogoDeclarado& d)
{
    std::vector<std::string> malos;
    // A child's geometry is relative to its parent, so the window is a rectangle at the origin
    // with the dialog's size, not the dialog's place on the screen.
    const QRect ventana(QPoint(0, 0), d.size());
    // Direct children only: the geometry of a deeper widget counts from its own parent and could
    // not be compared with the window.
    for (QWidget* w : d.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Asks whether the control would show if the dialog did, so controls hidden for this
        // variant are skipped.
        if (!w->isVisibleTo(&d))
            continue;
        if (!ventana.contains(w->geometry()))
            malos.push_back("fuera: " + w->property("idControl").toString().toStdString());
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // Wraps the text at the label's width with practically endless height, so the result
            // is the height the whole text needs. A single word too long to wrap shows up as
            // excess width instead.
            const QRect r = l->fontMetrics().boundingRect(QRect(0, 0, l->width(), 100000),
                                                          Qt::TextWordWrap | Qt::AlignLeft, l->text());
            if (r.width() > l->width() || r.height() > l->height())
                malos.push_back("recortado: " + l->text().toStdString());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // A button's text is measured on one line, and a "&" that marks its shortcut counts as
            // a character.
            if (b->fontMetrics().horizontalAdvance(b->text()) > b->width())
                malos.push_back("boton: " + b->text().toStdString());
        }
    }
    return malos;
}

class ImagenDialogo : public ::testing::TestWithParam<CreadorDialogo> {};

TEST_P(ImagenDialogo, ShowsItsTextsWholeAndLeavesItsImage)
{
    const int numero = GetParam().numero;
    const EntradaRegistro* entrada = EntradaDialogo(numero);
    // Stops here for an unregistered number, because the loop reads the entry's size.
    ASSERT_NE(entrada, nullptr) << "registered";
    // The variants that change a text, each with its own texts.
    for (const int variante : {-1, 2, 9, 10, 20}) {
        // A new fixture for each variant, so nothing set in one dialog carries over to the next.
        PruebaCeldas p;
        // The first row with the declarant as holder, so that it shows open.
        const FilasDeclaradas filas = GetParam().definicion(0).filas;
        // All zeros except the holder written below. Abre grows the dialog's block if this one is
        // longer.
        Datos datos(entrada->bytes + 8);
        if (filas.filas)
            datos.byte(filas.desplazamiento, 2);
        CDialogoDeclarado& d = p.Abre(numero, datos, variante);
        // Not every dialog has both controls. Those it has are filled before the check, so this
        // text must fit too.
        for (const int pista : {1294, 1296})
            if (d.GetDlgItem(pista))
                d.SetDlgItemText(pista, kTextoIrregular);
        d.show();

        // Comparing with an empty list, not just asking for emptiness, makes a failure print each
        // text or control that does not fit.
        EXPECT_EQ(recortes(d), std::vector<std::string>{}) << numero << " variante " << variante;

        // One image per dialog number: the other variants would write to the same file name.
        if (variante == -1) {
            const QString carpeta = QStringLiteral(NV_BINARY_DIR "/imagenes-celdas");
            QDir().mkpath(carpeta);
            d.SetDlgItemText(1294, "");
            d.SetDlgItemText(1296, "");
            EXPECT_TRUE(d.grab().save(carpeta + QStringLiteral("/%1.png").arg(numero)));
        }
    }
}

// The number becomes the test's name, and GoogleTest does not accept the same name twice in a
// suite.
INSTANTIATE_TEST_SUITE_P(Celdas, ImagenDialogo, ::testing::ValuesIn(DialogosCeldas().begin(), DialogosCeldas().end()),
                         [](const auto& i) { return std::to_string(i.param.numero); });

TEST(DialogosCeldas, EveryNumberOnceAndEveryBlockFitsItsDialog)
{
    AseguraAplicacion();  // the layouts measure their texts
    std::set<int> vistos;
    for (const CreadorDialogo& c : DialogosCeldas()) {
        EXPECT_TRUE(vistos.insert(c.numero).second) << c.numero;
        const EntradaRegistro* e = EntradaDialogo(c.numero);
        ASSERT_NE(e, nullptr) << c.numero;
        // The extra bytes count only for entries with the pointer flag; for the others the
        // definition must match the registered size exactly.
        const int extra = (e->particulares & PA_PUNTEROS) ? e->bytesExtra : 0;
        EXPECT_EQ(c.definicion(0).tamano, e->bytes + extra) << c.numero;
    }
}

TEST(DialogosCeldas, EveryFieldLiesInItsBlockAndAlone)
{
    AseguraAplicacion();
    for (const CreadorDialogo& c : DialogosCeldas())
        for (const std::string& mal : CamposMalColocados(c.definicion(0)))
            ADD_FAILURE() << c.numero << ": " << mal;
}

}  // namespace
