// Every text of the sheet's pages fits its place whole (Castellano); with NV_CAPTURAS set to a folder the
// pages are also saved there as images for a reviewer.
#include "entornoasistente.h"

#include <views/ctemplateproppg.h>
#include <wizards/cdatosfam.h>
#include <wizards/cdatosfamascendientes.h>
#include <wizards/cdatosfamhijos.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

TEST(TextosAsistente, NoTextOfThePagesIsClipped)
{
    EntornoAsistente e;
    CDatosFam hoja("DATOS PERSONALES Y FAMILIARES AL 31/12/2000", nullptr, 0, &e.documento);
    hoja.m_nuevaDeclaracion = 1;
    hoja.Arranca();
    Activa(&hoja);
    // Null when the variable is not set, in which case the pages are measured but no image is
    // saved.
    const char* carpeta = std::getenv("NV_CAPTURAS");
    QTabBar* pestanas = hoja.findChild<QTabBar*>();
    ASSERT_NE(pestanas, nullptr);
    // The right edge of each tab has to lie within the bar, or part of its caption would be out of
    // sight.
    for (int i = 0; i < pestanas->count(); ++i)
        EXPECT_LE(pestanas->tabRect(i).right(), pestanas->width()) << "tab " << i << " shown whole";
    for (int i = 0; i < hoja.GetPageCount(); ++i) {
        // Each page is made active before it is measured, because labels and buttons that are not
        // visible are skipped below.
        hoja.SetActivePage(i);
        QWidget* pagina = hoja.GetActivePage();
        for (QLabel* l : pagina->findChildren<QLabel*>()) {
            if (l->text().isEmpty() || !l->isVisible())
                continue;
            // A wrapping label is measured at its own width, so its text can only grow in height.
            // Any other label gets 10000 pixels, more than its text needs, so that the full length
            // of its lines comes out and can be compared with the real width.
            const QRect necesario = l->fontMetrics().boundingRect(
                QRect(0, 0, l->wordWrap() ? l->width() : 10000, 10000),
                Qt::AlignLeft | Qt::AlignTop | (l->wordWrap() ? Qt::TextWordWrap : 0), l->text());
            EXPECT_LE(necesario.width(), l->width()) << i << " " << l->text().toStdString();
            EXPECT_LE(necesario.height(), l->height()) << i << " " << l->text().toStdString();
        }
        for (QAbstractButton* b : pagina->findChildren<QAbstractButton*>()) {
            // The lists' drop buttons show their arrow only.
            if (!b->text().isEmpty() && b->isVisible() && !qobject_cast<QToolButton*>(b)) {
                EXPECT_LE(b->sizeHint().width(), b->width()) << i << " " << b->text().toStdString();
            }
        }
        EXPECT_EQ(pagina->pos(), QPoint(0, 0)) << i << " the page stays where the sheet puts it";
        // childrenRect joins the places of the visible children, so one control beyond the right
        // or lower edge is enough to fail.
        const QRect hijos = pagina->childrenRect();
        EXPECT_LE(hijos.right(), pagina->width()) << i << " every control inside the page";
        EXPECT_LE(hijos.bottom(), pagina->height()) << i << " every control inside the page";
        if (carpeta)
            hoja.grab().save(QString::fromStdString(std::string(carpeta) + "/pagina" + std::to_string(i) + ".png"));
    }
}

// The headings above the descendants' and the ascendants' columns, blank lines included: they set
// how high each heading stands over its column.
TEST(TextosAsistente, ColumnHeadingsOfTheRowPages)
{
    const struct {
        DisenoFilasFamiliares diseno;
        // The accented letters are written as UTF-8 bytes. One heading is split into two literals
        // after \xAD because the following "a" is a hexadecimal digit and would otherwise be read
        // as part of the escape.
        std::vector<std::string> cabeceras;
    } casos[] = {
        {CDatosFamHijos::Diseno(),
         {"\n\nN.I.F.", "\nApellidos y nombre", "\nA\xC3\xB1o de naci-\nmiento",
          "\nMinus-\nval\xC3\xAD"
          "a (grado)",
          "\n\nVincu-\nlaci\xC3\xB3n", "\nOtras\nsitua-\nciones"}},
        {CDatosFamAscendientes::Diseno(), {"\n\nN.I.F.", "\n\nApellidos y nombre", "\nA\xC3\xB1o de nacimiento"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.diseno.plantilla.id);
        std::vector<std::string> textos;
        // The headings are the static texts at height 2, taken in template order. Collection stops
        // at the number expected, so for the ascendants only the first three are compared; a
        // missing heading still fails, as the lists then differ.
        for (const ControlDialogo& control : c.diseno.plantilla.controles)
            if (control.tipo == TipoControl::Estatico && control.y == 2 && textos.size() < c.cabeceras.size())
                textos.push_back(control.texto);
        EXPECT_EQ(textos, c.cabeceras);
    }
}
