// Command 57609 "Presentación borrador" in the running program: the draft of the open declaration in
// the print preview, stamped as a draft, printed from the preview, and Close back to the page.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <tests/views/dispositivograbador.h>

#include <calc/bloquedatos100.h>
#include <calc/bloquedatos714.h>
#include <controls/cmappedbitmapbutton.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/esquemadatred.h>
#include <output/cmypreviewview.h>
#include <output/cprevista.h>
#include <platform/base/campos.h>
#include <platform/base/carpetas.h>
#include <platform/db/basedatos.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/cmdichildwnd.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cdocumentodeclaracion.h>
#include <shell/cgestordeclaraciones.h>
#include <shell/crentaapp.h>
#include <tools/liquida/descripcionbloque.h>
#include <views/cmainframe.h>
#include <views/comandos.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Gives null when no child window is active, so callers can cast the result straight away and let
// one null check catch both a missing child and a view of another class. The pointer isn't owned;
// once its frame has closed it is fit only for comparing.
CView* vistaActiva(ProgramaPrueba& programa)
{
    CMDIChildWnd* hijo = programa.marco()->MDIGetActive();
    return hijo ? hijo->GetActiveView() : nullptr;
}

// Counts the page objects by searching the raw bytes of the PDF. The pattern wants one more
// character after "/Page" that is not an "s", so "/Type /Page" at a line end counts as one page
// and the page tree's "/Type /Pages" counts as none.
int paginasPdf(const std::string& pdf)
{
    const std::regex pagina("/Type\\s*/Page[^s]");
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), pagina), std::sregex_iterator()));
}

}  // namespace

// Runs the whole path of the draft for two kinds of declaration: open the preview, compare its
// page counts, draw page 1 on a recorder, print to a file and close. NumeroPaginas is the
// reference that both the preview widget and the printed PDF must match.
TEST(Borrador, TheDraftOpensInThePreviewPrintsAndClosesBackToThePage)
{
    ProgramaPrueba programa;
    // The declarations must be stored before Arranca, because AbreEnIndice picks one by name in
    // the index that the start shows.
    GuardaDemostraciones(programa.carpetaDatos());
    const struct {
        const char* clave;
        int paginas;  ///< at least
    } casos[] = {{"DEMOSTRACION", CPrevista::kPaginasRenta}, {"PATRIMONIO DEMO", CPrevista::kPaginasPatrimonio}};
    bool primero = true;
    for (const auto& c : casos) {
        // The first case uses the program as constructed; a later one restarts it, so that its
        // declaration is again chosen in the index of a start.
        if (!primero)
            programa.Reinicia();
        primero = false;
        ASSERT_TRUE(programa.Arranca(AbreEnIndice(c.clave))) << c.clave;
        ASSERT_NE(programa.app().DameDocumento(), nullptr) << c.clave;
        // The page change comes before `pagina` is noted, so the pointer compared after Close is
        // the view that was on show when the preview opened.
        ASSERT_TRUE(programa.Ejecuta(ID_PAGINA_SIGUIENTE));
        QApplication::processEvents();

        CView* pagina = vistaActiva(programa);
        ASSERT_NE(pagina, nullptr) << c.clave;
        // Without this premise, finding a CPrevista after the command would not prove that the
        // command opened it.
        ASSERT_EQ(dynamic_cast<CPrevista*>(pagina), nullptr);

        ASSERT_TRUE(programa.Habilitado(ID_FILE_PRINT_PREVIEW)) << c.clave;
        ASSERT_TRUE(programa.Ejecuta(ID_FILE_PRINT_PREVIEW)) << c.clave;
        QApplication::processEvents();
        auto* prevista = dynamic_cast<CPrevista*>(vistaActiva(programa));
        ASSERT_NE(prevista, nullptr) << c.clave << ": the draft's frame is the active one";
        CMyPreviewView* vista = prevista->vistaPrevia();
        ASSERT_NE(vista, nullptr);
        const int paginas = prevista->NumeroPaginas();
        EXPECT_GE(paginas, c.paginas) << c.clave;
        EXPECT_EQ(vista->vista()->pageCount(), paginas) << c.clave;
        EXPECT_TRUE(vista->boton(CMyPreviewView::kSiguiente)->isEnabled());
        EXPECT_FALSE(vista->boton(CMyPreviewView::kAnterior)->isEnabled()) << "on the first page";
        // The button's image tells what a click will switch to, not the present state: the
        // two-page image means that one page is on show.
        EXPECT_EQ(vista->boton(CMyPreviewView::kPaginas)->bitmap(), CMyPreviewView::kBitmapDosPaginas);

        // Two pages at a time: the button offers one page again.
        vista->boton(CMyPreviewView::kPaginas)->click();
        EXPECT_EQ(vista->boton(CMyPreviewView::kPaginas)->bitmap(), CMyPreviewView::kBitmapUnaPagina);
        vista->boton(CMyPreviewView::kPaginas)->click();
        EXPECT_EQ(vista->boton(CMyPreviewView::kPaginas)->bitmap(), CMyPreviewView::kBitmapDosPaginas);

        // Page 1 as drawn: the draft word inside the page, the two boxes saying it is a draft.
        DispositivoGrabador hoja(QSize(2480, 3508));
        {
            // The painter lives in a block of its own so that it has finished with the recorder
            // before the recorded texts are read.
            QPainter p(&hoja);
            prevista->OnPrint(p, 1);
        }
        const DispositivoGrabador::Texto* palabra = hoja.busca(QStringLiteral("BORRADOR"));
        ASSERT_NE(palabra, nullptr) << c.clave;
        EXPECT_GT(palabra->punto.x(), 0);
        // With the sheet 2480 wide and 3508 high, the word's point must have x between 0 and 620
        // and y between 0 and 1754.
        EXPECT_LT(palabra->punto.x(), 2480 / 4) << "down the left side of the page";
        EXPECT_GT(palabra->punto.y(), 0);
        EXPECT_LT(palabra->punto.y(), 3508 / 2);
        int avisos = 0;
        // Each comparison adds 1 or 0, so the sum is the number of texts that match exactly.
        for (const auto& t : hoja.textos)
            avisos += t.texto == QStringLiteral("NO PRESENTE ESTE BORRADOR");
        EXPECT_GE(avisos, 1) << c.clave << ": the reference box";

        // Printing from the preview prints the same pages (to a file of its own: one that exists
        // would be asked about first).
        const std::string pdf = programa.carpetaDatos() + c.clave + ".pdf";
        // The target has to be set before the click, since the file is read right after it. The
        // declaration's name in the path gives each case its own file.
        programa.servicios.archivoImpresion = pdf;
        vista->boton(CMyPreviewView::kImprimir)->click();
        const std::string impreso = LeeFichero(pdf);
        // A search from the end limited to position 0 can match only at the very start, so this is
        // a "begins with" test. Empty contents give npos and stop the test before any page is
        // counted.
        ASSERT_EQ(impreso.rfind("%PDF", 0), 0u) << c.clave << ": " << pdf;
        EXPECT_EQ(paginasPdf(impreso), paginas) << c.clave;

        // Close: back to the page shown before; the draft's frame is gone.
        vista->botonCerrar()->click();
        QApplication::processEvents();
        // Objects handed to deleteLater are not destroyed by processEvents here; sending the
        // deferred deletions explicitly makes the closed frame really go before the views are
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(vistaActiva(programa), pagina) << c.clave;
        // The active view alone would not reveal a preview that is still attached to the document
        // behind it, so each of the document's views is looked at.
        for (CView* v : programa.gestor().documentoAbierto()->vistas())
            EXPECT_EQ(dynamic_cast<CPrevista*>(v), nullptr) << c.clave;
        EXPECT_FALSE(programa.marco()->m_cierraVistaPrevia) << "the main frame closes normally again";
        // Leaves an answer ready for a box raised while the program is restarted or destroyed with
        // the declaration open.
        programa.servicios.respuestasCaja = {IDNO};
    }
}

// With a preview open, the first close request ends only the preview: the same page view is active
// again afterwards and the declaration stays open.
TEST(Borrador, ClosingTheMainWindowClosesTheOpenPreviewFirst)
{
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("DEMOSTRACION")));
    CView* pagina = vistaActiva(programa);
    ASSERT_TRUE(programa.Ejecuta(ID_FILE_PRINT_PREVIEW));
    ASSERT_NE(dynamic_cast<CPrevista*>(vistaActiva(programa)), nullptr);
    // False means that the main window refuses to close this time.
    EXPECT_FALSE(programa.marco()->OnClose()) << "only the preview closes";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(vistaActiva(programa), pagina);
    EXPECT_NE(programa.app().DameDocumento(), nullptr);
    programa.servicios.respuestasCaja = {IDNO};
}

// The second turn is the one that matters: it opens the preview in a program built after another
// has been destroyed in the same process.
TEST(Borrador, EachProgramOfTheProcessOpensTheDraftWithItsButtons)
{
    // Every program has resources of its own: the preview's button images are drawn into each.
    for (int vez = 1; vez <= 2; ++vez) {
        ProgramaPrueba programa;
        GuardaDemostraciones(programa.carpetaDatos());
        ASSERT_TRUE(programa.Arranca(AbreEnIndice("DEMOSTRACION"))) << vez;
        ASSERT_TRUE(programa.Ejecuta(ID_FILE_PRINT_PREVIEW)) << vez;
        QApplication::processEvents();
        auto* prevista = dynamic_cast<CPrevista*>(vistaActiva(programa));
        ASSERT_NE(prevista, nullptr) << vez;
        ASSERT_NE(prevista->vistaPrevia(), nullptr) << vez;
        EXPECT_TRUE(programa.mensajes().empty()) << vez;
        prevista->vistaPrevia()->botonCerrar()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        programa.servicios.respuestasCaja = {IDNO};
    }
}

// Takes away the image of page 301 once the preview is open, then draws page 1. The drawing must
// raise one message and still put the draft marks and the values on the sheet.
TEST(Borrador, AMissingPageImageIsNamedAndThePageStillShowsTheDraftMarks)
{
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("PATRIMONIO DEMO")));
    ASSERT_TRUE(programa.Ejecuta(ID_FILE_PRINT_PREVIEW));
    auto* prevista = dynamic_cast<CPrevista*>(vistaActiva(programa));
    ASSERT_NE(prevista, nullptr);
    PageDescriptor descripcion;
    // The descriptor supplies the image's file name, which is joined to the base folder below.
    ASSERT_EQ(prevista->declaracion().LeeDescripcionPagina(301, &descripcion), 1);
    const std::string imagen = carpetas::conBarra(prevista->declaracion().contexto().DirBase) + descripcion.metafichero;
    // Removal reports false when there was no such file, so a wrongly built path stops the test
    // here instead of letting it go on with the image in place.
    ASSERT_TRUE(std::filesystem::remove(imagen)) << imagen;

    // Counted just before drawing, so that messages raised earlier do not matter and exactly one
    // new one is required.
    const std::size_t antes = programa.mensajes().size();
    DispositivoGrabador hoja(QSize(2480, 3508));
    {
        QPainter p(&hoja);
        prevista->OnPrint(p, 1);
    }
    ASSERT_EQ(programa.mensajes().size(), antes + 1);
    EXPECT_EQ(programa.mensajes().back(), "WIN025");
    EXPECT_NE(hoja.busca(QStringLiteral("BORRADOR")), nullptr);
    EXPECT_NE(hoja.busca(QStringLiteral("NO PRESENTE ESTE BORRADOR")), nullptr);
    EXPECT_NE(hoja.busca(QStringLiteral("12345678Z")), nullptr) << "the page's values are drawn";
    programa.servicios.respuestasCaja = {IDNO};
}

// The draft of a joint declaration of a married couple shows the marks the declaration has: married,
// not single; joint, not individual.
TEST(Borrador, PageOneShowsTheCivilStatusAndTheKindOfDeclaration)
{
    std::ifstream texto(std::string(NV_SOURCE_DIR) + "/tests/declaraciones/cases/casados_con_hijos/declaracion.txt");
    BloqueDatos100 bloque;
    std::string error;
    ASSERT_TRUE(DescripcionBloque::lee(texto, bloque, error)) << error;
    ProgramaPrueba programa;
    // Stores the block read from the text under the name that the index is searched for, in this
    // program's own data folder.
    GuardaDeclaraciones(programa.carpetaDatos(), {{"CASADOS", 2, {bloque.datos.begin(), bloque.datos.end()}}});
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("CASADOS")));
    ASSERT_TRUE(programa.Ejecuta(ID_FILE_PRINT_PREVIEW));
    auto* prevista = dynamic_cast<CPrevista*>(vistaActiva(programa));
    ASSERT_NE(prevista, nullptr);

    DispositivoGrabador hoja(QSize(2480, 3508));
    {
        QPainter p(&hoja);
        prevista->OnPrint(p, 1);
    }
    // A mark drawn within a field's box of page 201 (1004 units wide and as high as its design
    // says, over the whole sheet).
    const double alto = [] {
        // Looks for the line starting with "alto" and a tab; those are five characters, so the
        // number is read from the sixth: "alto", tab, "1420" gives 1420.
        std::ifstream diseno(std::string(NV_SOURCE_DIR) + "/data/pages/201.pag");
        std::string l;
        while (std::getline(diseno, l))
            if (l.rfind("alto\t", 0) == 0)
                return std::atof(l.c_str() + 5);
        // Used when the design cannot be read or has no such line.
        return 1420.0;
    }();
    db::Conexion* local = prevista->declaracion().contexto().baseDatosLocal().conexion();
    ASSERT_NE(local, nullptr);
    // Tells whether an "X" was drawn in the box that the local database gives for the field
    // `campo` of page 201.
    const auto marcada = [&](const char* campo) {
        db::Sentencia s(*local,
                        "SELECT Coor_1, Coor_2, Coor_3, Coor_4 FROM ControlX WHERE IndiceFich = ' 201' AND "
                        "Identifica = ?");
        s.liga(1, std::string(campo));
        // A field without a row has no box, so it counts as not marked.
        if (!s.paso())
            return false;
        const QRectF caja(QPointF(s.real(0), s.real(1)), QPointF(s.real(2), s.real(3)));
        return std::any_of(hoja.textos.begin(), hoja.textos.end(), [&](const DispositivoGrabador::Texto& t) {
            // Turns sheet coordinates into page units: a point at 1240, 1754 is the middle of the
            // sheet and becomes 502 across and half of `alto` down.
            const QPointF p(t.punto.x() / 2480 * 1004, t.punto.y() / 3508 * alto);
            // The box is widened by 2 units at each side and 4 above and below, so a mark whose
            // text point lies just outside the edge still counts.
            return t.texto.trimmed() == QStringLiteral("X") && caja.adjusted(-2, -4, 2, 4).contains(p);
        });
    };
    // Both options of each pair are checked, so that a page with all its boxes marked would fail.
    EXPECT_TRUE(marcada("ZESTCIVIL2")) << "married";
    EXPECT_FALSE(marcada("ZESTCIVIL1"));
    EXPECT_TRUE(marcada("Y02")) << "joint";
    EXPECT_FALSE(marcada("Y01"));
    EXPECT_TRUE(marcada("Z61")) << "the tax assignment";
    programa.servicios.respuestasCaja = {IDNO};
}
