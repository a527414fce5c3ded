/*
 * Drives views over the fixture pages from creation through zoom, update hints, menus and painting
 * to closing, and checks the geometry, cells, messages and drawing that result. Pagina901 joins a
 * document, its data, a hint dispatcher and a view; Create() must run before the view has cells or
 * geometry. Drawing goes to a recording device where texts and rectangles can be looked up, and
 * the scripted messages of EntornoVistas collect the message keys.
 */
#include "dispositivograbador.h"
#include "entornovistas.h"
#include "paginasprueba.h"

#include <views/idocumentodeclaracion.h>

#include <core/crentadoc.h>
#include <platform/db/basedatos.h>
#include <platform/ui/cdocument.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

// Notes where a context menu would open instead of opening it, so the test does not have to wait
// for a user.
class VistaMenu : public Vista901 {
public:
    using Vista901::Vista901;
    std::vector<QPoint> menus;

protected:
    void AbreMenuContextual(QPoint global) override { menus.push_back(global); }
};

// Members are destroyed in reverse order, so the view goes before the data and the document it
// points to, and these before the environment. The document here is a second one beside
// entorno.documento, because it needs the hint dispatcher.
struct Pagina901 {
    EntornoVistas entorno;
    EntornoHints hints;
    CRentaDoc documento{entorno.contexto, &hints};
    Datos901 datos{};
    std::unique_ptr<VistaMenu> vista;

    explicit Pagina901(int numero = 901)
    {
        std::memcpy(datos.nif, "12345678Z", 9);
        // memcpy reads 40 bytes, so the literal is padded with blanks to the full width of the
        // field; a shorter one would be read past its end.
        std::memcpy(datos.nombre, "GARCIA LOPEZ, ANA                       ", 40);
        std::memcpy(datos.fecha, "01022000", 8);
        datos.titular = 2;
        datos.marca = 1;
        datos.hijos = 2;
        std::memcpy(datos.epigrafe, "123.4", 5);
        datos.ingresos = 1234.5;
        datos.gastos = 234.5;
        datos.neto = 1000;
        documento.PonMoneda('E');
        vista = std::make_unique<VistaMenu>(&datos, numero);
        // The view gets its document here, but Create() is left to the tests, so they can still
        // change the context first, for example the image folder or the database.
        vista->PonDocumento(&documento);
        vista->resize(800, 600);
        hints.vistas.push_back(vista.get());
    }
    // Runs before the members are destroyed, so a hint sent while they close cannot reach a view
    // that is already gone.
    ~Pagina901() { hints.vistas.clear(); }

    void dibuja(DispositivoGrabador& d)
    {
        QPainter p(&d);
        CDC dc(p);
        // The same order as in a window paint: the device context is prepared for the scroll
        // position before the page is drawn on it.
        vista->OnPrepareDC(&dc);
        vista->OnDraw(&dc);
    }
};

}  // namespace

TEST(CKodalView, GeometryFollowsTheScreenWidthAndTheImage)
{
    Pagina901 p;
    ASSERT_EQ(p.vista->Create(), 1);
    // The width is the screen's 800 less the 16-pixel scroll bar, 784 at zoom 1.00.
    EXPECT_DOUBLE_EQ(p.vista->escalaCoordenadas(), 784.0 / 1004);
    EXPECT_EQ(p.vista->tamanoVista().width(), 784);
    EXPECT_EQ(p.vista->tamanoLogico(), QSize(790, 1117));
    // The height keeps the proportions of the image: 1117 x 784 / 790 = 1108.5, cut to 1108. A
    // page step is a fifth of the view, 156 by 221, and a line step is a twentieth of the width,
    // 39.
    EXPECT_EQ(p.vista->tamanoVista().height(), static_cast<int>(std::floor(1117 * (784.0 / 790))));
    EXPECT_EQ(p.vista->pasoPagina(), QSize(784 / 5, p.vista->tamanoVista().height() / 5));
    EXPECT_EQ(p.vista->pasoLinea().width(), 784 / 20);
    EXPECT_EQ(p.vista->rectPagina(), (Rectangulo{0, 0, 790, 1117}));
    // Font: trunc(-14 * 800 / 1024) = -10, times r * 79 / 110.
    EXPECT_EQ(p.vista->fuenteCampos().lfHeight, static_cast<int>(-10 * (1117.0 / 790) * 79 / 110));
    EXPECT_EQ(p.vista->fuenteCampos().lfWeight, 700);
    EXPECT_EQ(p.vista->descriptorPagina().numeroPagina, 901);
    EXPECT_EQ(p.vista->DameControl(0)->rect, EscalaRectangulo(60, 175, 260, 200, 784.0 / 1004));
    EXPECT_TRUE(p.entorno.mensajes.claves().empty());
}

TEST(CKodalView, ZoomStepsRewriteTheSettingAndMoveTheCells)
{
    Pagina901 p;
    ASSERT_EQ(p.vista->Create(), 1);
    // Set by hand on GASTOS; loading the cells anew would lose it, so it shows later whether a
    // zoom kept them.
    p.vista->DameControl(8)->SoloLectur = 1;
    // The third step finds the zoom at its upper limit: the value and the setting stay, and no
    // further hint goes out.
    const double esperados[] = {1.25, 1.5, 1.5};
    const char* textos[] = {"1.25", "1.50", "1.50"};
    for (int i = 0; i < 3; ++i) {
        p.vista->OnZoomAcercar();
        EXPECT_EQ(p.vista->ZoomDocumento(), esperados[i]);
        EXPECT_EQ(p.entorno.contexto.Zoom, textos[i]);
    }
    EXPECT_EQ(p.hints.hints, (std::vector<long>{HINT_ZOOM, HINT_ZOOM})) << "no hint when the zoom stays";
    // At zoom 1.5 the view is 784 x 1.5 = 1176 wide, and the coordinates scale by the same factor.
    const double escala = 784 * 1.5 / 1004;
    EXPECT_DOUBLE_EQ(p.vista->escalaCoordenadas(), escala);
    EXPECT_EQ(p.vista->tamanoVista().width(), 1176);
    EXPECT_EQ(p.vista->DameControl(7)->rect, EscalaRectangulo(600, 325, 940, 350, escala));
    EXPECT_EQ(p.vista->DameControl(7)->valor, &p.datos.ingresos);
    EXPECT_EQ(p.vista->DameControl(8)->SoloLectur, 1);
    EXPECT_EQ(p.vista->lista()->enlaces, 1) << "a zoom reloads only the coordinates";

    // Three steps down from 1.50 must end at 1.00 and not below it, with the setting text
    // following.
    p.vista->OnZoomAlejar();
    p.vista->OnZoomAlejar();
    p.vista->OnZoomAlejar();
    EXPECT_EQ(p.vista->ZoomDocumento(), 1.0);
    EXPECT_EQ(p.entorno.contexto.Zoom, "1.00");
    EXPECT_EQ(p.vista->posicionScroll(), QPoint(0, 0));
}

TEST(CKodalView, UpdateHints)
{
    Pagina901 p;
    ASSERT_EQ(p.vista->Create(), 1);
    // Creating the view may already have asked for repaints, so the count is compared with its
    // value at this point.
    const int antes = p.vista->repintadosPedidos();
    p.vista->OnUpdate(nullptr, HINT_REFRESCA, nullptr);
    EXPECT_EQ(p.vista->repintadosPedidos(), antes) << "hint 5 changes nothing";
    p.vista->OnUpdate(nullptr, HINT_REPINTA, nullptr);
    EXPECT_EQ(p.vista->repintadosPedidos(), antes + 1);
    p.vista->OnUpdate(nullptr, HINT_VALORES, nullptr);
    EXPECT_EQ(p.vista->repintadosPedidos(), antes + 2);
    // A plain number instead of a named hint also repaints; of the four hints tried, HINT_REFRESCA
    // alone leaves the view as it is.
    p.vista->OnUpdate(nullptr, 7, nullptr);
    EXPECT_EQ(p.vista->repintadosPedidos(), antes + 3);
}

TEST(CKodalView, RecalculationHintMovesOffAFieldThatBecameReadOnly)
{
    Pagina901 p;
    ASSERT_EQ(p.vista->Create(), 1);
    p.vista->ActivaCampo(8);  // GASTOS
    // Stands for a recalculation that closes the field while its editor is open.
    p.vista->DameControl(8)->SoloLectur = 1;
    p.vista->OnUpdate(nullptr, HINT_RECALCULA, nullptr);
    QCoreApplication::processEvents();  // the editor moves once the hint is done
    // The editor ends on the cell before GASTOS, which is INGRESOS, and the hint has reset the
    // rows of the list once.
    EXPECT_EQ(p.vista->campoActual(), 7);
    EXPECT_EQ(p.vista->lista()->reinicios, 1);
}

TEST(CKodalView, MissingImageWarnsAndStillOpens)
{
    Pagina901 p;
    // Must change before Create(), which looks for the image in this folder. The cells come from
    // the database that is already open, so they load all the same.
    p.entorno.contexto.DirBase = "/nonexistent/";
    ASSERT_EQ(p.vista->Create(), 1);
    EXPECT_EQ(p.entorno.mensajes.claves(), std::vector<std::string>{"WIN025"});
    // Without an image the logical size falls back to 790 by 1100, where the fixture image would
    // give 790 by 1117.
    EXPECT_EQ(p.vista->tamanoLogico(), QSize(790, 1100));
    EXPECT_EQ(p.vista->DameNumControles(), 12);
}

TEST(CKodalView, ThePageImageOpensWhateverTheLengthOfItsFolder)
{
    // The descriptor keeps the image's name; the folder is joined when the file is opened.
    QTemporaryDir raiz;
    // This adds more than 160 characters to the temporary folder, while the 120 of the last part
    // stay within the usual limit of 255 for a single name.
    const QString carpeta = raiz.path() + QStringLiteral("/una carpeta de datos con un nombre muy largo/") +
                            QString(120, QLatin1Char('x')) + QStringLiteral("/");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const QString imagen = QStringLiteral("Fx901__e.wmf");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(CarpetaFixturas()) + imagen, carpeta + imagen));
    Pagina901 p;
    p.entorno.contexto.DirBase = carpeta.toStdString();

    ASSERT_EQ(p.vista->Create(), 1);

    EXPECT_TRUE(p.entorno.mensajes.claves().empty());
    EXPECT_EQ(p.vista->descriptorPagina().metafichero, "Fx901__e.wmf");
    // The height tells the two cases apart, since a page without its image would be 1100 high.
    EXPECT_EQ(p.vista->tamanoLogico(), QSize(790, 1117)) << "the image was read";
}

// A page whose Paginasx row is missing opens after the document's message, its cells loaded but
// without image or geometry.
TEST(CKodalView, MissingPageRowOpensWithoutImageOrGeometry)
{
    QTemporaryDir dir;
    const std::string copia = dir.path().toStdString() + "/DatLocal.mdb";
    ASSERT_TRUE(QFile::copy(QString::fromStdString(CarpetaFixturas() + "DatLocal.mdb"), QString::fromStdString(copia)));
    // The table stores the page number as text with a leading blank, so the condition has to carry
    // that blank or no row would match. The row is deleted from a copy, not from the fixture the
    // other tests read.
    db::Conexion::abre(copia, true)->ejecuta("DELETE FROM Paginasx WHERE IndiceFich = ' 901'");
    Pagina901 p;
    // The environment has already opened the fixture, so it is closed and the copy is opened in
    // the same object, the one the document's context uses.
    p.entorno.contexto.baseDatosLocal().Cierra();
    ASSERT_EQ(p.entorno.contexto.baseDatosLocal().Abre(copia, 0, 1, "", ""), 1);

    EXPECT_EQ(p.vista->Create(), 1);

    // An image that was looked for and not found would have added WIN025 to the list.
    EXPECT_EQ(p.entorno.mensajes.claves(), std::vector<std::string>{"WIN013"}) << "no image was looked for";
    EXPECT_EQ(p.vista->tamanoVista(), QSize(0, 0));
    EXPECT_EQ(p.vista->escalaCoordenadas(), 0.0);
    EXPECT_EQ(p.vista->tamanoLogico(), QSize(790, 1100));
    EXPECT_EQ(p.vista->DameNumControles(), 12);
}

TEST(CKodalView, KeyboardContextMenuOpensInsideTheCorner)
{
    Pagina901 p;
    ASSERT_EQ(p.vista->Create(), 1);
    // Both events carry a position, but the keyboard one is ignored and its menu opens at (5, 5)
    // of the view, while the mouse menu opens at the pointer. The expected points are mapped from
    // the view to the screen.
    QContextMenuEvent teclado(QContextMenuEvent::Keyboard, QPoint(300, 300), QPoint(300, 300));
    p.vista->contextMenuEvent(&teclado);
    QContextMenuEvent raton(QContextMenuEvent::Mouse, QPoint(120, 40), QPoint(120, 40));
    p.vista->contextMenuEvent(&raton);
    ASSERT_EQ(p.vista->menus.size(), 2u);
    EXPECT_EQ(p.vista->menus[0], p.vista->mapToGlobal(QPoint(5, 5)));
    EXPECT_EQ(p.vista->menus[1], p.vista->mapToGlobal(QPoint(120, 40)));

    // Menu 144: its items in order, a separator as 0, with the key names after the tab.
    std::unique_ptr<QMenu> menu(p.vista->CreaMenuContextual());
    std::vector<int> ids;
    std::map<int, std::string> teclas;
    for (QAction* a : menu->actions()) {
        // The command number travels in the action's data, so the order can be checked without
        // comparing the labels.
        ids.push_back(a->isSeparator() ? 0 : a->data().toInt());
        const std::string texto = a->text().toStdString();
        if (const auto tab = texto.find('\t'); tab != std::string::npos)
            teclas[a->data().toInt()] = texto.substr(tab + 1);
    }
    EXPECT_EQ(ids, (std::vector<int>{57643, 57635, 57634, 57637, 0,   2044, 0,    2027, 2028,  2029, 2030,
                                     0,     2022,  2024,  0,     134, 0,    2020, 0,    57669, 0}));
    EXPECT_EQ(teclas,
              (std::map<int, std::string>{
                  {57643, "Ctrl+Z"}, {57635, "Ctrl+X"}, {57634, "Ctrl+C"}, {57637, "Ctrl+V"}, {2044, "Ctrl+I"}}));
}

TEST(CKodalView, TooltipIsTheFieldDescription)
{
    Pagina901 p;
    ASSERT_EQ(p.vista->Create(), 1);
    // The middle of the INGRESOS box is sure to hit that cell, while (2, 2) lies outside the cells
    // and gives an empty text.
    const Rectangulo r = p.vista->DameControl(7)->rect;
    EXPECT_EQ(p.vista->TextoAyuda(QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2)),
              "Ingresos íntegros computables");
    EXPECT_EQ(p.vista->TextoAyuda(QPoint(2, 2)), "");
}

TEST(CRentaVista, MarksIdentificationFieldsAndRegistersCheckMarks)
{
    {
        Pagina901 p;
        // Shares ownership of the groups, so their entries can still be read after the view has
        // been destroyed.
        const std::shared_ptr<GruposMarcas> grupos = p.documento.gruposMarcas();
        ASSERT_EQ(p.vista->Create(), 1);
        EXPECT_EQ(p.vista->DameControl(0)->vistaPersona, 1) << "ZDNID";
        EXPECT_EQ(p.vista->DameControl(7)->vistaPersona, 0);
        EXPECT_EQ(p.vista->DameControl(4)->grupoMarca, 3);
        ASSERT_EQ(grupos->Entradas().size(), 1u);
        EXPECT_EQ(grupos->Entradas().back().grupo, 3);
        // Fields are counted from one here, so the cell at index 4 is registered as field 5.
        EXPECT_EQ(grupos->Entradas().back().campo, 5);
        p.vista.reset();
        EXPECT_TRUE(grupos->Entradas().empty()) << "unregistered when the view closes";
    }
    // Every bank account of page 215 is open to one person's view, the refund's too; the ways of
    // paying and of refunding are not.
    const struct {
        const char* nombre;
        int identificacion;
    } nombres[] = {{"ZDNID", 1}, {"X038", 1}, {"X039", 0},    {"ENT1", 1},   {"CC2", 1},    {"ENT3", 1}, {"SUC3", 1},
                   {"DC3", 1},   {"CC3", 1},  {"DEVSINC", 0}, {"DEVCTA", 0}, {"P1SINC", 0}, {"CC4", 0},  {"IMPDEV", 0}};
    // The name alone decides, so a bare view without document or list is enough. Neighbouring
    // names can differ: X038 counts and X039 does not, CC3 counts and CC4 does not.
    for (const auto& n : nombres)
        EXPECT_EQ(CRentaVista().IsIdentificationField(n.nombre), n.identificacion) << n.nombre;
}

TEST(C714Vista, WealthPagesMarkNoIdentification)
{
    EntornoVistas entorno;
    // The list of this view has no values bound to it, which does not matter here because the
    // marks are set when the view is created.
    Vista902 vista;
    vista.PonDocumento(&entorno.documento);
    ASSERT_EQ(vista.Create(), 1);
    ASSERT_EQ(vista.DameNumControles(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(vista.DameControl(i)->vistaPersona, 0);
}

TEST(CRentaVista, DrawsTheImageAndTheValuesInTheirBoxes)
{
    Pagina901 p;
    ASSERT_EQ(p.vista->Create(), 1);
    // Makes ZAPEND the current field, whose value is left to the editor and so must be missing
    // from the drawing below.
    p.vista->ActivaCampo(1);
    DispositivoGrabador d;
    p.dibuja(d);

    EXPECT_NE(d.busca(QStringLiteral("DECLARACIÓN DE PRUEBA")), nullptr) << "the page image";
    struct Caso {
        const char* campo;
        QString texto;
    };
    // The texts are the values as the cells show them: 01022000 gains its slashes, code 2 becomes
    // a word, the mark 1 an X, and 1234.5 is written with a dot for thousands and a decimal comma.
    // PANTALLA has no text to search for and is skipped.
    const Caso casos[] = {
        {"ZDNID", QStringLiteral("12345678Z")},
        {"FECHA", QStringLiteral("01/02/2000")},
        {"TITULAR", QStringLiteral("DECLARANTE")},
        {"MARCA", QStringLiteral("X")},
        {"INGRESOS", QStringLiteral("1.234,5")},
        {"NETO", QStringLiteral("1.000")},
        {"PANTALLA", QString()},
    };
    for (const Caso& c : casos) {
        const ControlDescriptor* desc = p.vista->lista()->Busca(c.campo);
        if (c.texto.isEmpty())
            continue;
        const auto* t = d.busca(c.texto);
        ASSERT_NE(t, nullptr) << c.campo;
        // A text found anywhere on the page is not enough; it has to start inside the box of its
        // own cell, with two pixels of tolerance at the bottom.
        EXPECT_GE(t->punto.x(), desc->rect.left) << c.campo;
        EXPECT_LE(t->punto.x(), desc->rect.right) << c.campo;
        EXPECT_GT(t->punto.y(), desc->rect.top) << c.campo;
        EXPECT_LE(t->punto.y(), desc->rect.bottom + 2) << c.campo;
    }
    EXPECT_EQ(d.busca(QStringLiteral("GARCIA LOPEZ, ANA")), nullptr) << "the current field shows its editor";

    // Read-only cells are light yellow, others white.
    const Rectangulo neto = p.vista->lista()->Busca("NETO")->rect;
    // It is enough that one yellow rectangle covers a point three pixels inside the corner of
    // NETO, so its exact edges do not matter.
    const bool amarillo = std::any_of(d.rects.begin(), d.rects.end(), [&](const DispositivoGrabador::Rect& r) {
        return r.relleno == QColor(255, 255, 192) && r.rect.contains(QPointF(neto.left + 3, neto.top + 3));
    });
    EXPECT_TRUE(amarillo);
}

TEST(CRentaVista, ScrolledValuesMoveWithThePage)
{
    Pagina901 p;
    ASSERT_EQ(p.vista->Create(), 1);
    // The view is 600 high and the page 1108, so 100 is within the scroll range; the next check
    // makes sure that it was not limited to less.
    p.vista->PonPosicionScroll(QPoint(0, 100));
    ASSERT_EQ(p.vista->posicionScroll(), QPoint(0, 100));
    DispositivoGrabador d;
    p.dibuja(d);
    const Rectangulo r = p.vista->lista()->Busca("INGRESOS")->rect;
    const auto* t = d.busca(QStringLiteral("1.234,5"));
    ASSERT_NE(t, nullptr);
    // The cell boxes stay in page coordinates while the drawing is shifted, so 100 is taken off
    // the box and not off the recorded point.
    EXPECT_GT(t->punto.y(), r.top - 100);
    EXPECT_LE(t->punto.y(), r.bottom - 100 + 2);
    const auto* titulo = d.busca(QStringLiteral("DECLARACIÓN DE PRUEBA"));
    ASSERT_NE(titulo, nullptr);
    EXPECT_LT(titulo->punto.y(), 0) << "the heading scrolled out of sight";
}

TEST(CKodalView, InsideTheProgramTheDeclarationComesFromTheViewsDocument)
{
    // The window-side document as the program makes it: it carries the declaration.
    class DocumentoDeclaracion : public CDocument, public IDocumentoDeclaracion, public IEntornoDocumento {
    public:
        // The declaration gets this document as its environment, so its hints come back through
        // ActualizaVistas and go to the attached views. The base classes are already constructed
        // when m_renta is, so the pointer can be handed over here.
        explicit DocumentoDeclaracion(CContexto& contexto) : m_renta(contexto, this) {}
        CKodalDoc* declaracion() const override { return const_cast<CRentaDoc*>(&m_renta); }
        void ActualizaVistas(long hint) override { UpdateAllViews(nullptr, hint); }

    private:
        CRentaDoc m_renta;
    };
    EntornoVistas entorno;
    Datos901 datos{};
    datos.ingresos = 1234.5;
    auto documento = std::make_unique<DocumentoDeclaracion>(entorno.contexto);
    auto vista = std::make_unique<Vista901>(&datos);
    // Takes the place of PonDocumento: the view finds the declaration through the window document
    // it is attached to, so this comes before Create().
    documento->AddView(vista.get());
    ASSERT_EQ(vista->Create(), 1);
    EXPECT_EQ(vista->Documento(), documento->declaracion());
    // The zoom command reaches every view through the document's update.
    vista->OnZoomAcercar();
    EXPECT_EQ(vista->ZoomDocumento(), 1.25);
    EXPECT_DOUBLE_EQ(vista->escalaCoordenadas(), 784 * 1.25 / 1004);
    // Detaches the view while both objects still exist, so the document is left with no pointer to
    // it.
    documento->RemoveView(vista.get());
}

TEST(CRentaVista, OverflowWarningWaitsForThePaintToEnd)
{
    Pagina901 p;
    ASSERT_EQ(p.vista->Create(), 1);
    p.datos.gastos = 1e13;  // 14 digits in a 12-digit cell
    // Unlike dibuja(), which calls OnDraw directly, grab() goes through the widget's own paint
    // event, and that is where a dialog must not open.
    p.vista->grab();
    EXPECT_TRUE(p.entorno.mensajes.claves().empty()) << "no dialog from inside the paint";
    // The warning raised by the paint waits in the event queue, so it takes a run of the event
    // loop to show it, and it must come exactly once.
    QCoreApplication::processEvents();
    EXPECT_EQ(p.entorno.mensajes.claves(), std::vector<std::string>{"WIN032"});
    EXPECT_EQ(p.datos.gastos, 1e13);
}

TEST(CKodalView, TwoDeclarationsKeepTheirOwnPersonViewZoomAndCurrency)
{
    EntornoVistas entorno;
    struct Abierta {
        // The document takes the address of hints, so hints is declared first; the view comes last
        // and is therefore destroyed before the document and the data it uses.
        EntornoHints hints;
        CRentaDoc documento;
        Datos901 datos{};
        std::unique_ptr<Vista901> vista;
        Abierta(CContexto& contexto, char moneda, int persona) : documento(contexto, &hints)
        {
            documento.PonMoneda(moneda);
            documento.PonVistaPersona(persona);
            // The amounts run from 10 to 50, so the text shown tells which person was read: person
            // 2 gives 20 and person 3 gives 30.
            for (int i = 0; i < 5; ++i)
                datos.persona[i] = 10.0 * (i + 1);
            vista = std::make_unique<Vista901>(&datos);
            vista->PonDocumento(&documento);
            vista->resize(800, 600);
            hints.vistas.push_back(vista.get());
        }
    };
    Abierta pesetas(entorno.contexto, 'P', 2);
    Abierta euros(entorno.contexto, 'E', 3);
    ASSERT_EQ(pesetas.vista->Create(), 1);
    ASSERT_EQ(euros.vista->Create(), 1);

    // Both declarations share one context and so one zoom setting, but the hint reaches only the
    // views of the euro document. The other view must keep its 1.0 although the shared text has
    // changed.
    euros.vista->OnZoomAcercar();

    EXPECT_EQ(euros.vista->ZoomDocumento(), 1.25);
    EXPECT_EQ(pesetas.vista->ZoomDocumento(), 1.0);
    EXPECT_DOUBLE_EQ(pesetas.vista->escalaCoordenadas(), 784.0 / 1004);
    ControlDescriptor* personaP = pesetas.vista->lista()->Busca("PERSONA");
    ControlDescriptor* personaE = euros.vista->lista()->Busca("PERSONA");
    // Reads the value into the text of the cell, choosing the person from the document that the
    // cell belongs to.
    personaP->ReadValue();
    personaE->ReadValue();
    EXPECT_EQ(personaP->texto, "20") << "the declarant of the first declaration";
    EXPECT_EQ(personaE->texto, "30") << "the spouse of the second";
    // An amount cell follows each declaration's currency.
    const auto formatoR = [](CKodalDoc& documento) {
        ControlDescriptor d;
        d.documento = &documento;
        std::strcpy(d.StrValidac, "R9.2-12.0");
        // ParseFormat rewrites the validation string: of the two formats joined by the dash it
        // keeps the first for euros and the second for pesetas, so "R9.2-12.0" becomes "R9.2" or
        // "R12.0". The document has to be set before it.
        d.ParseFormat();
        return std::string(d.StrValidac);
    };
    EXPECT_EQ(formatoR(pesetas.documento), "R12.0");
    EXPECT_EQ(formatoR(euros.documento), "R9.2");
}
