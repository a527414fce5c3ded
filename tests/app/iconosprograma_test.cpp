// One picture for each image number: the program registers every drawn image when it starts, and
// whichever windows open first, each icon button of every dialog and of every form page shows the
// picture its number has from the start; no window registers or replaces an image.
#include "catalogoventanas.h"
#include "programaprueba.h"

#include <controls/choverbutton.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/cdlgimprimiendo.h>
#include <platform/ui/crecursos.h>
#include <shell/crentaapp.h>
#include <views/ckodalview.h>
#include <views/cmainframe.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const kPerfilIconos = "[Inicio]\nIntroduccion=FALSE\n";

QImage imagenIcono(const QIcon& icono)
{
    const QList<QSize> tam = icono.availableSizes();
    return icono.pixmap(tam.isEmpty() ? QSize(32, 32) : tam.first()).toImage();
}

/// Every registered image of the running program, drawn.
std::map<int, QImage> iconosRegistrados(ProgramaPrueba& programa)
{
    std::map<int, QImage> r;
    for (int id : programa.ventanas.recursos().IdsIconos())
        r[id] = imagenIcono(programa.ventanas.recursos().Icono(id));
    return r;
}

/// What the icon buttons showed: image number -> the pictures seen, and the windows whose buttons
/// asked for a number that has no picture.
struct IconosVistos {
    std::map<int, std::vector<QImage>> imagenes;
    std::vector<std::string> sinImagen;
};

void anotaIconos(const std::string& ventana, QWidget& w, IconosVistos& visto)
{
    for (QPushButton* boton : w.findChildren<QPushButton*>()) {
        auto* b = dynamic_cast<CHoverButton*>(boton);
        if (!b || !b->idIcono())
            continue;
        if (b->icono().isNull())
            visto.sinImagen.push_back(ventana + " " + std::to_string(b->idIcono()));
        else
            visto.imagenes[b->idIcono()].push_back(imagenIcono(b->icono()));
    }
}

/// The program on the demonstration declaration: the form's pages in `paginas` order, then every
/// dialog of the catalogue in its order or backwards.
IconosVistos recorreIconos(const std::vector<int>& paginas, bool dialogosAlReves, std::map<int, QImage>& alEmpezar,
                           std::map<int, QImage>& alTerminar)
{
    ProgramaPrueba programa(kPerfilIconos);
    IconosVistos visto;
    if (!ArrancaEnDemostracion(programa)) {
        ADD_FAILURE() << "the demonstration declaration does not open";
        return visto;
    }
    alEmpezar = iconosRegistrados(programa);
    for (int indice : paginas) {
        programa.marco()->OnIrAPaginaCampo(static_cast<uintptr_t>(indice), 0);
        QApplication::processEvents();
        if (auto* vista = dynamic_cast<CKodalView*>(programa.app().DameDocumento()->vistaActual()))
            anotaIconos("page " + std::to_string(indice), *vista, visto);
    }
    std::vector<VentanaCatalogo> ventanas = CatalogoVentanas();
    if (dialogosAlReves)
        std::reverse(ventanas.begin(), ventanas.end());
    for (const VentanaCatalogo& v : ventanas)
        v.abre(programa, [&](const std::string& nombre, QWidget& w) { anotaIconos(nombre, w, visto); });
    alTerminar = iconosRegistrados(programa);
    return visto;
}

// The print progress: the printer picture, the document and page lines with their first texts, and
// Cancel as an icon button with the cancel icon.
TEST(ProgresoImpresion, ShowsThePrinterPictureAndCancelWithItsIcon)
{
    ProgramaPrueba programa(kPerfilIconos);
    ASSERT_TRUE(programa.Arranca());
    CDlgImprimiendo progreso(programa.marco());
    ASSERT_TRUE(progreso.Create());

    const auto* impresora = dynamic_cast<QLabel*>(progreso.GetDlgItem(814));
    ASSERT_NE(impresora, nullptr);
    EXPECT_EQ(impresora->pixmap().toImage(), programa.ventanas.recursos().Icono(146).pixmap(32, 32).toImage());
    auto* cancelar = dynamic_cast<CHoverButton*>(progreso.GetDlgItem(IDCANCEL));
    ASSERT_NE(cancelar, nullptr);
    EXPECT_EQ(cancelar->idIcono(), 128);
    EXPECT_EQ(progreso.GetDlgItemText(CDlgImprimiendo::kDocumento), "titulo documento");
    EXPECT_EQ(progreso.GetDlgItemText(CDlgImprimiendo::kPagina), "estado: imp p\xC3\xA1g   de  ");

    cancelar->click();
    EXPECT_TRUE(progreso.Cancelado());
    progreso.EndDialog(IDCANCEL);
}

}  // namespace

TEST(IconosPrograma, EveryImageNumberShowsOnePictureWhateverOpenedFirst)
{
    // The form's pages front to back with the dialogs after them, then back to front with the
    // dialogs backwards.
    std::vector<int> paginas;
    for (int i = 1; i <= 24; ++i)
        paginas.push_back(i);
    std::map<int, QImage> empiezaA, terminaA, empiezaB, terminaB;
    const IconosVistos a = recorreIconos(paginas, false, empiezaA, terminaA);
    std::reverse(paginas.begin(), paginas.end());
    const IconosVistos b = recorreIconos(paginas, true, empiezaB, terminaB);

    // Every picture is there from the start, the same in both runs, and stays as it was.
    ASSERT_FALSE(empiezaA.empty());
    EXPECT_EQ(terminaA.size(), empiezaA.size()) << "a window registered an image";
    EXPECT_EQ(terminaB.size(), empiezaB.size()) << "a window registered an image";
    for (const auto& [id, img] : empiezaA) {
        EXPECT_TRUE(empiezaB.count(id) && empiezaB.at(id) == img) << id << " differs between two starts";
        EXPECT_TRUE(terminaA.count(id) && terminaA.at(id) == img) << id << " changed while windows opened";
        EXPECT_TRUE(terminaB.count(id) && terminaB.at(id) == img) << id << " changed while windows opened";
    }

    // Each button showed the picture its number has from the start, in either order.
    for (const IconosVistos* v : {&a, &b}) {
        for (const std::string& s : v->sinImagen)
            ADD_FAILURE() << s << " shows no picture";
        for (const auto& [id, imagenes] : v->imagenes) {
            ASSERT_TRUE(empiezaA.count(id)) << id << " is shown but not registered at start";
            for (const QImage& i : imagenes)
                EXPECT_EQ(i, empiezaA.at(id)) << id << " shows another picture";
        }
    }
    // Pictures several windows share: accept, cancel, help, and the further-data buttons of the pages.
    for (int id : {124, 141, 161, 227}) {
        EXPECT_TRUE(a.imagenes.count(id)) << id << " was not seen";
        EXPECT_TRUE(b.imagenes.count(id)) << id << " was not seen";
    }
}
