// The row buttons of every page, at each zoom, on a small and on large screens: each pair stands on
// the page next to its anchor cell, clear of every text the page image draws, of its lines and box
// edges, of every cell and of the page's other buttons.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <pages/botonesfilas.h>
#include <pages/renta/paginaactividades.h>
#include <pages/renta/paginamodulos.h>
#include <pages/renta/paginatransmisiones.h>

#include <core/ckodaldoc.h>
#include <platform/ui/cbitmapbutton.h>
#include <platform/ui/cdc.h>
#include <shell/crentaapp.h>
#include <tests/views/dispositivograbador.h>
#include <views/ckodalview.h>
#include <views/cmainframe.h>
#include <views/cmetafile.h>
#include <views/comandos.h>
#include <views/controldescriptor.h>

#include <QApplication>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace {

CKodalView* vistaActual(ProgramaPrueba& programa)
{
    CKodalDoc* doc = programa.app().DameDocumento();
    return doc ? dynamic_cast<CKodalView*>(doc->vistaActual()) : nullptr;
}

BotonesFilas* botonesDe(CKodalView* vista)
{
    if (auto* p = dynamic_cast<PaginaActividades*>(vista))
        return &p->botones();
    if (auto* p = dynamic_cast<PaginaModulos*>(vista))
        return &p->botones();
    if (auto* p = dynamic_cast<PaginaTransmisiones*>(vista))
        return &p->botones();
    return nullptr;
}

std::string describe(const QRectF& r)
{
    std::ostringstream s;
    s << "(" << r.left() << "," << r.top() << " " << r.width() << "x" << r.height() << ")";
    return s.str();
}

QRectF enVista(const Rectangulo& r, QPoint scroll)
{
    return QRectF(QPointF(r.left, r.top) - scroll, QPointF(r.right, r.bottom) - scroll);
}

// What the row button `b` of anchor `ancla` (a field index) covers or where it strays, one line
// each; `hoja` holds the page image as the view draws it.
std::string faltas(CKodalView* vista, const DispositivoGrabador& hoja, const CBitmapButton* b, int ancla)
{
    const QPoint scroll = vista->posicionScroll();
    const QRectF g(b->geometry());
    std::ostringstream r;
    const std::string nombre = b->text().toStdString() + " " + describe(g);
    if (!QRectF(-scroll, vista->tamanoVista()).contains(g))
        r << nombre << " is not on the page\n";
    // Beside its anchor: within 20 page units and a button's width of it.
    const double cerca = 20 * vista->escalaCoordenadas() + 22;
    const ControlDescriptor* a = vista->DameControl(ancla - 1);
    if (!a || !enVista(a->rect, scroll).adjusted(-cerca, -cerca, cerca, cerca).intersects(g))
        r << nombre << " is not beside its anchor, field " << ancla << "\n";
    for (const DispositivoGrabador::Texto& t : hoja.textos)
        if (t.caja.adjusted(0.5, 0.5, -0.5, -0.5).intersects(g))
            r << nombre << " covers the text \"" << t.texto.toStdString() << "\" " << describe(t.caja) << "\n";
    for (const QLineF& l : hoja.lineas)
        if (QRectF(l.p1(), l.p2()).normalized().adjusted(-0.5, -0.5, 0.5, 0.5).intersects(g))
            r << nombre << " crosses the line " << describe(QRectF(l.p1(), l.p2())) << "\n";
    for (const DispositivoGrabador::Rect& c : hoja.rects)
        if (c.rect.intersects(g) && !c.rect.contains(g))
            r << nombre << " crosses the edge of the box " << describe(c.rect) << "\n";
    for (int i = 0; i < vista->DameNumControles(); ++i) {
        const ControlDescriptor* d = vista->DameControl(i);
        if (d && d->PintarEn != 2 && enVista(d->rect, scroll).intersects(g))
            r << nombre << " covers field " << i + 1 << " (" << d->Identifica << ")\n";
    }
    for (const QPushButton* o : vista->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        if (o != b && o->isVisible() && QRectF(o->geometry()).intersects(g))
            r << nombre << " covers the button " << o->text().toStdString() << " " << describe(QRectF(o->geometry()))
              << "\n";
    return r.str();
}

// The image buttons among the children of `vista` (the class has no meta-object of its own).
std::set<const CBitmapButton*> botonesImagen(CKodalView* vista)
{
    std::set<const CBitmapButton*> r;
    for (const QPushButton* b : vista->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        if (const auto* i = dynamic_cast<const CBitmapButton*>(b))
            r.insert(i);
    return r;
}

// Every fault of the row buttons of the page `vista` shows; empty when they are all in place.
std::string faltasBotones(CKodalView* vista)
{
    // The page image as the view draws it: its mapping, its scroll position.
    DispositivoGrabador hoja(vista->size());
    {
        QPainter pintor(&hoja);
        CDC dc(pintor);
        vista->OnPrepareDC(&dc);
        vista->imagen().DrawPageImage(&dc, vista->rectPagina(), 0);
    }
    std::string r;
    std::set<const CBitmapButton*> vistos;
    if (const BotonesFilas* botones = botonesDe(vista))
        for (const BotonesFilas::Par& par : botones->pares())
            for (const int id : {par.idSiguiente, par.idAnterior})
                if (const CBitmapButton* b = botones->boton(id)) {
                    vistos.insert(b);
                    r += faltas(vista, hoja, b, par.campoAncla);
                }
    for (const CBitmapButton* b : botonesImagen(vista))
        if (!vistos.count(b))
            r += b->text().toStdString() + " is a button of no row list\n";
    return r;
}

}  // namespace

TEST(BotonesFilas, EveryPairStandsBesideItsAnchorClearOfTheDrawingTheCellsAndTheOtherButtons)
{
    struct Declaracion {
        const char* nombre;
        int paginas;
    };
    for (const int pantalla : {800, 1024, 1920}) {
        ProgramaPrueba programa;
        programa.servicios.m_anchoPantalla = pantalla;
        GuardaDemostraciones(programa.carpetaDatos());
        std::set<int> conBotones;
        for (const Declaracion& d : {Declaracion{"DEMOSTRACION", 22}, Declaracion{"PATRIMONIO DEMO", 12}}) {
            ASSERT_TRUE(programa.Arranca(AbreEnIndice(d.nombre))) << d.nombre;
            for (const int zoom : {0, ID_ZOOM_ACERCAR, ID_ZOOM_ACERCAR}) {
                if (zoom)
                    programa.Ejecuta(zoom);
                for (int pagina = 1; pagina <= d.paginas; ++pagina) {
                    programa.marco()->OnIrAPaginaCampo(static_cast<uintptr_t>(pagina), 1);
                    QApplication::processEvents();
                    CKodalView* vista = vistaActual(programa);
                    ASSERT_NE(vista, nullptr) << d.nombre << " page " << pagina;
                    if (!botonesImagen(vista).empty())
                        conBotones.insert(vista->DameNumeroPagina());
                    EXPECT_EQ(faltasBotones(vista), "") << "page " << vista->DameNumeroPagina() << ", screen "
                                                        << pantalla << ", zoom " << vista->ZoomDocumento();
                }
            }
            programa.servicios.respuestasCaja = {IDNO};
            programa.Reinicia();
        }
        EXPECT_EQ(conBotones, (std::set<int>{203, 204, 205, 206, 208, 209})) << "the pages with row lists";
    }
}

// Only page 204 gives its row buttons a tip of their own ("Siguiente", "Anterior"); the row buttons
// of the other pages and the element-type buttons of page 209 have none.
TEST(BotonesFilas, OnlyPage204GivesItsRowButtonsATip)
{
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("DEMOSTRACION")));
    for (int pagina = 3; pagina <= 9; ++pagina) {
        if (pagina == 7)
            continue;
        programa.marco()->OnIrAPaginaCampo(static_cast<uintptr_t>(pagina), 1);
        QApplication::processEvents();
        CKodalView* vista = vistaActual(programa);
        ASSERT_NE(vista, nullptr) << pagina;
        const BotonesFilas* botones = botonesDe(vista);
        ASSERT_NE(botones, nullptr) << pagina;
        const bool ayuda = vista->DameNumeroPagina() == 204;
        std::set<const QPushButton*> deFilas;
        for (const BotonesFilas::Par& par : botones->pares())
            for (const int id : {par.idSiguiente, par.idAnterior}) {
                const CBitmapButton* b = botones->boton(id);
                ASSERT_NE(b, nullptr);
                deFilas.insert(b);
                const std::string esperado = !ayuda ? "" : id == par.idSiguiente ? "Siguiente" : "Anterior";
                EXPECT_EQ(b->toolTip().toStdString(), esperado) << "page " << vista->DameNumeroPagina() << ", " << id;
            }
        if (vista->DameNumeroPagina() != 209)
            continue;
        for (const QPushButton* b : vista->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
            if (!deFilas.count(b)) {
                EXPECT_EQ(b->toolTip().toStdString(), "") << "element-type button";
            }
        }
    }
}
