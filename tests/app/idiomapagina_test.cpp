// The pages of an open declaration at a language switch: every page shows the texts of the new
// language at once, from its top, as a program started in that language draws them.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <core/ckodaldoc.h>
#include <platform/ui/cmdichildwnd.h>
#include <shell/crentaapp.h>
#include <tests/views/dispositivograbador.h>
#include <views/ckodalview.h>
#include <views/cmainframe.h>
#include <views/comandos.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

/// A page as the user sees it: its caption, where it is scrolled to, the texts it draws and its
/// title band as the screen shows it (no field stands there, so no caret either).
struct PaginaMostrada {
    std::string titulo;
    QPoint scroll;
    std::multiset<std::string> textos;
    QImage cabecera;
};

constexpr int kAltoCabecera = 80;

CKodalView* vistaPaginaActiva(ProgramaPrueba& programa)
{
    CKodalDoc* doc = programa.app().DameDocumento();
    return doc ? dynamic_cast<CKodalView*>(doc->vistaActual()) : nullptr;
}

PaginaMostrada comoSeMuestra(ProgramaPrueba& programa, CKodalView& vista)
{
    PaginaMostrada r;
    if (CMDIChildWnd* hijo = programa.marco()->MDIGetActive())
        r.titulo = hijo->windowTitle().toStdString();
    r.scroll = vista.posicionScroll();
    QWidget* ventana = vista.window();
    const QPoint origen = vista.mapTo(ventana, QPoint(0, 0));
    r.cabecera = QGuiApplication::primaryScreen()
                     ->grabWindow(ventana->winId(), origen.x(), origen.y(), vista.width(), kAltoCabecera)
                     .toImage()
                     .convertToFormat(QImage::Format_RGB32);
    DispositivoGrabador hoja(vista.size());
    {
        QPainter pintor(&hoja);
        vista.render(&pintor, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    for (const auto& t : hoja.textos)
        r.textos.insert(t.texto.toStdString());
    return r;
}

/// Every page of the open declaration as the page-down command reaches it, by page.
std::map<int, PaginaMostrada> recorrePaginasAbiertas(ProgramaPrueba& programa)
{
    std::map<int, PaginaMostrada> r;
    for (CKodalView* v = vistaPaginaActiva(programa); v && !r.count(v->DameNumeroPagina());
         v = vistaPaginaActiva(programa)) {
        r[v->DameNumeroPagina()] = comoSeMuestra(programa, *v);
        if (!programa.Ejecuta(ID_PAGINA_SIGUIENTE))
            break;
        QApplication::processEvents();
    }
    return r;
}

std::string perfilEnIdioma(char idioma)
{
    return std::string("[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1111\nIdiomaV=") + idioma +
           "\nIdiomaI=" + idioma + "\n";
}

}  // namespace

TEST(IdiomaPaginaAbierta, EveryPageShowsTheNewLanguageAtTheSwitchWithoutScrolling)
{
    const struct {
        const char* declaracion;
        char desde, hacia;
        int comando;
        int visitadas[2];  ///< pages drawn in the old language before the switch (by index)
    } casos[] = {
        {"DEMOSTRACION", 'e', 'c', ID_IDIOMA_CATALAN, {10, 12}},
        {"DEMOSTRACION", 'c', 'e', ID_IDIOMA_CASTELLANO, {10, 12}},
        {"PATRIMONIO DEMO", 'e', 'v', ID_IDIOMA_VALENCIANO, {3, 9}},
    };
    for (const auto& c : casos) {
        const std::string caso = std::string(c.declaracion) + " " + c.desde + "->" + c.hacia;
        std::map<int, PaginaMostrada> fresca;
        {
            ProgramaPrueba programa(perfilEnIdioma(c.hacia));
            GuardaDemostraciones(programa.carpetaDatos());
            ASSERT_TRUE(programa.Arranca(AbreEnIndice(c.declaracion))) << caso;
            programa.marco()->show();
            QApplication::processEvents();
            fresca = recorrePaginasAbiertas(programa);
        }
        ASSERT_GE(fresca.size(), 10u) << caso;

        ProgramaPrueba programa(perfilEnIdioma(c.desde));
        GuardaDemostraciones(programa.carpetaDatos());
        ASSERT_TRUE(programa.Arranca(AbreEnIndice(c.declaracion))) << caso;
        programa.marco()->show();
        for (const int indice : c.visitadas) {
            programa.marco()->OnIrAPaginaCampo(static_cast<uintptr_t>(indice), 0);
            QApplication::processEvents();
        }
        ASSERT_TRUE(programa.Ejecuta(c.comando)) << caso;
        QApplication::processEvents();
        ASSERT_EQ(programa.app().contexto().IdiomaV, std::string(1, c.hacia)) << caso;

        // The page the switch leaves on screen, then every page, none of them scrolled by hand.
        CKodalView* tras = vistaPaginaActiva(programa);
        ASSERT_NE(tras, nullptr) << caso << ": the declaration is open again";
        const PaginaMostrada alCambiar = comoSeMuestra(programa, *tras);
        const std::map<int, PaginaMostrada> cambiada = recorrePaginasAbiertas(programa);
        ASSERT_EQ(cambiada.size(), fresca.size()) << caso;
        const auto compara = [&](int numero, const PaginaMostrada& p, const char* cuando) {
            const PaginaMostrada& f = fresca.at(numero);
            EXPECT_EQ(p.titulo, f.titulo) << caso << " " << numero << " " << cuando;
            EXPECT_FALSE(p.cabecera.isNull()) << caso << " " << numero;
            EXPECT_TRUE(p.cabecera == f.cabecera)
                << caso << " " << numero << " " << cuando << ": the title band on screen is not the new language's";
            EXPECT_EQ(p.scroll, f.scroll) << caso << " " << numero << " " << cuando << ": the page is scrolled";
            for (const std::string& t : p.textos)
                EXPECT_TRUE(f.textos.count(t))
                    << caso << " " << numero << " " << cuando << " draws \"" << t << "\", not in the new language";
            for (const std::string& t : f.textos)
                EXPECT_TRUE(p.textos.count(t)) << caso << " " << numero << " " << cuando << " lacks \"" << t << "\"";
        };
        compara(tras->DameNumeroPagina(), alCambiar, "at the switch");
        for (const auto& [numero, p] : cambiada)
            compara(numero, p, "paged to");
        programa.servicios.respuestasCaja = {IDNO};
    }
}
