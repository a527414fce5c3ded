// The interface languages on the form pages: each text of a page design (drawing, page title, field
// title and description) has its Catalan, Galician and Valencian text, and each page image the
// program installs, drawn in each language, shows no Castellano text that has a translation and no
// text that runs into a line, a box or another text where the Castellano one does not.
#include "declaracionesguardadas.h"
#include "programaprueba.h"
#include "textosiguales.h"

#include <controls/rectangulo.h>
#include <core/ckodaldoc.h>
#include <platform/ui/cdc.h>
#include <platform/ui/cmdichildwnd.h>
#include <shell/crentaapp.h>
#include <tests/views/dispositivograbador.h>
#include <tools/mkpaginas/disenopagina.h>
#include <views/ckodalview.h>
#include <views/cmainframe.h>
#include <views/cmetafile.h>
#include <views/comandos.h>

#include <QApplication>
#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const kPerfil = "[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1111\n";

std::vector<std::string> disenos()
{
    std::vector<std::string> r;
    const QDir d(QStringLiteral(NV_SOURCE_DIR "/data/pages"));
    for (const QString& f : d.entryList({QStringLiteral("*.pag")}, QDir::Files, QDir::Name))
        r.push_back(d.filePath(f).toStdString());
    return r;
}

/// The text of language `l` for a text of the page's drawing: its own line at the same place, else
/// the Castellano one (as the page generator draws it).
std::string textoDibujo(const diseno::Pagina& p, const diseno::Dibujo& e, char l)
{
    for (const diseno::Dibujo& d : p.dibujo)
        if (d.orden == "texto" && d.idioma == l && d.numeros == e.numeros)
            return d.texto;
    return e.texto;
}

/// A page as it shows: the texts its image draws, by where they stand, its boxes and its lines.
struct PaginaVista {
    std::map<std::pair<int, int>, DispositivoGrabador::Texto> textos;
    std::vector<QRectF> cajas;
    std::vector<QLineF> lineas;
    double ancho = 1004;
};

/// Every page image the program installed, in language `l`, drawn by its player on a page 1004
/// units wide: page -> what it shows.
std::map<int, PaginaVista> paginas(ProgramaPrueba& programa, char l)
{
    std::map<int, PaginaVista> r;
    for (const std::string& f : disenos()) {
        const diseno::Pagina d = diseno::lee(f);
        std::string nombre = d.imagen;
        nombre[7] = l;
        CMetaFile imagen;
        EXPECT_TRUE(imagen.LoadFile(programa.carpetaDatos() + nombre)) << nombre;
        DispositivoGrabador hoja(QSize(1004, d.alto));
        {
            QPainter pintor(&hoja);
            CDC dc(pintor);
            imagen.DrawPageImage(&dc, Rectangulo{0, 0, 1004, d.alto}, 0);
        }
        PaginaVista& p = r[d.numero];
        for (const auto& t : hoja.textos)
            p.textos[{static_cast<int>(t.punto.x()), static_cast<int>(t.punto.y())}] = t;
        for (const auto& c : hoja.rects)
            p.cajas.push_back(c.rect);
        p.lineas = hoja.lineas;
    }
    return r;
}

/// The captions of the pages the open declaration shows, by page.
std::map<int, std::string> titulos(ProgramaPrueba& programa)
{
    std::map<int, std::string> r;
    CKodalDoc* doc = programa.app().DameDocumento();
    for (int indice = 1; indice <= 15; ++indice) {
        programa.marco()->OnIrAPaginaCampo(static_cast<uintptr_t>(indice), 0);
        QApplication::processEvents();
        auto* vista = doc ? dynamic_cast<CKodalView*>(doc->vistaActual()) : nullptr;
        CMDIChildWnd* hijo = programa.marco()->MDIGetActive();
        if (vista && hijo)
            r[vista->DameNumeroPagina()] = hijo->windowTitle().toStdString();
    }
    return r;
}

/// What the text's letters run into: page edges, lines and box edges that cross them, and other
/// texts, each named so that the Castellano page can be asked the same.
std::set<std::string> choques(const PaginaVista& p, const DispositivoGrabador::Texto& t)
{
    std::set<std::string> r;
    const QRectF c = t.caja.adjusted(0.5, 0.5, -0.5, -0.5);
    if (c.left() < 0 || c.right() > p.ancho)
        r.insert("borde");
    for (std::size_t i = 0; i < p.lineas.size(); ++i) {
        const QLineF& l = p.lineas[i];
        const QRectF tramo = QRectF(l.p1(), l.p2()).normalized().adjusted(-0.1, -0.1, 0.1, 0.1);
        if (tramo.intersects(c))
            r.insert("linea " + std::to_string(i));
    }
    for (std::size_t i = 0; i < p.cajas.size(); ++i) {
        const QRectF& b = p.cajas[i];
        if (b.intersects(c) && !b.contains(c))
            r.insert("caja " + std::to_string(i));
    }
    for (const auto& [donde, otro] : p.textos)
        if (&otro != &t && otro.caja.adjusted(0.5, 0.5, -0.5, -0.5).intersects(c))
            r.insert("texto " + std::to_string(donde.first) + "," + std::to_string(donde.second));
    return r;
}

/// The Castellano text that stands where `t` does: on its baseline, starting, ending or centred
/// where it does (its alignment on the page).
std::map<std::pair<int, int>, DispositivoGrabador::Texto>::const_iterator mismoLugar(
    const PaginaVista& e, const DispositivoGrabador::Texto& t)
{
    const auto cerca = [](double a, double b) { return std::abs(a - b) < 1; };
    for (auto i = e.textos.begin(); i != e.textos.end(); ++i) {
        const QRectF& a = i->second.caja;
        const QRectF& b = t.caja;
        if (cerca(i->second.punto.y(), t.punto.y()) &&
            (cerca(a.left(), b.left()) || cerca(a.right(), b.right()) || cerca(a.center().x(), b.center().x())))
            return i;
    }
    return e.textos.end();
}

constexpr int kComando[] = {ID_IDIOMA_CATALAN, ID_IDIOMA_GALLEGO, ID_IDIOMA_VALENCIANO};

}  // namespace

TEST(IdiomasPaginas, EveryTextOfEveryPageDesignHasItsFourLanguages)
{
    const std::vector<std::string> ficheros = disenos();
    ASSERT_EQ(ficheros.size(), 29u);
    for (const std::string& f : ficheros) {
        const diseno::Pagina p = diseno::lee(f);
        const std::string pagina = std::to_string(p.numero);
        const auto compara = [&pagina](char l, const std::string& e, const std::string& t, const std::string& que) {
            EXPECT_TRUE(t != e || !TieneLetras(e) || IgualAProposito(l, e))
                << pagina << " " << que << " (" << l << ") is the Castellano text: " << e;
        };
        for (const char l : {'c', 'g', 'v'}) {
            compara(l, diseno::textoEn(p.titulo, 'e'), diseno::textoEn(p.titulo, l), "title");
            for (const diseno::Dibujo& d : p.dibujo) {
                const std::string donde = std::to_string(d.numeros.empty() ? 0 : d.numeros[0]) + "," +
                                          std::to_string(d.numeros.size() < 2 ? 0 : d.numeros[1]);
                if (d.orden == "texto" && d.idioma == 'e')
                    compara(l, d.texto, textoDibujo(p, d, l), "text at " + donde);
                // A text drawn alike in every language is a number, a code or a name.
                if (d.orden == "texto" && d.idioma == '*')
                    compara(l, d.texto, d.texto, "common text at " + donde);
            }
            for (const diseno::Campo& c : p.campos) {
                compara(l, diseno::textoEn(c.titulo, 'e'), diseno::textoEn(c.titulo, l), c.identifica + " title");
                compara(l, diseno::textoEn(c.descripcion, 'e'), diseno::textoEn(c.descripcion, l),
                        c.identifica + " description");
            }
        }
    }
}

class IdiomaPaginas : public ::testing::TestWithParam<int> {};

TEST_P(IdiomaPaginas, NoPageShowsCastellanoWhereATranslationExistsNorATextThatRunsIntoAnother)
{
    const int n = GetParam();
    const char idioma = "cgv"[n];
    ProgramaPrueba programa(kPerfil);
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("DEMOSTRACION")));
    std::map<int, std::string> castellano = titulos(programa);
    ASSERT_TRUE(programa.Ejecuta(kComando[n]));
    for (const auto& [numero, titulo] : titulos(programa))
        EXPECT_TRUE(titulo != castellano[numero] || IgualAProposito(idioma, titulo))
            << idioma << " " << numero << ": the caption is Castellano: " << titulo;

    const std::map<int, PaginaVista> propias = paginas(programa, 'e');
    const std::map<int, PaginaVista> traducidas = paginas(programa, idioma);
    ASSERT_EQ(traducidas.size(), 29u);
    for (const auto& [numero, p] : traducidas) {
        const PaginaVista& e = propias.at(numero);
        for (const auto& [donde, t] : p.textos) {
            const std::string texto = t.texto.toStdString();
            const auto te = mismoLugar(e, t);
            if (te == e.textos.end()) {
                ADD_FAILURE() << idioma << " " << numero << ": \"" << texto
                              << "\" stands where no Castellano text does";
                continue;
            }
            if (texto == te->second.texto.toStdString() && TieneLetras(texto)) {
                EXPECT_TRUE(IgualAProposito(idioma, texto)) << idioma << " " << numero << ": Castellano at "
                                                            << donde.first << "," << donde.second << ": " << texto;
            }
            const std::set<std::string> antes = choques(e, te->second);
            for (const std::string& c : choques(p, t))
                EXPECT_TRUE(antes.count(c)) << idioma << " " << numero << ": \"" << texto << "\" runs into " << c
                                            << " (Castellano \"" << te->second.texto.toStdString() << "\")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Idiomas, IdiomaPaginas, ::testing::Values(0, 1, 2),
                         [](const auto& i) { return std::string(1, "cgv"[i.param]); });
