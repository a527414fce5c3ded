#include "entornopradel.h"

#include <portfolio/ui/ccarteravw.h>
#include <portfolio/ui/cdocumentocartera.h>
#include <portfolio/ui/cleftview.h>
#include <portfolio/ui/cmainframe.h>
#include <portfolio/ui/comandospradel.h>
#include <portfolio/ui/cvsflexgrid.h>

#include <portfolio/cdoc.h>

#include <platform/base/cp1252.h>
#include <platform/db/basedatos.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>
#include <platform/ui/cstatusbar.h>
#include <platform/ui/ctreectrl.h>
#include <platform/ui/texto.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolButton>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace pradel;

namespace {

// A text as the screen shows it: no mnemonic, no accelerator after a tab, line breaks as blanks.
QString Normal(QString t)
{
    t = t.section(QLatin1Char('\t'), 0, 0);
    t.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t.simplified();
}

// Key -> text of each language, from the sources of the language packs and the per-language
// tables: the interface texts, the grid's column titles, the code lists and the messages.
using Textos = std::map<std::string, QString>;

void AnadeTsv(std::map<char, Textos>& r, const QString& archivo, int letra, std::vector<int> clave, int texto)
{
    QFile f(QStringLiteral(NV_SOURCE_DIR "/data/pradel/") + archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << deQt(archivo);
    const QStringList lineas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const QStringList c = lineas[i].split(QLatin1Char('\t'));
        std::string k = deQt(archivo) + "#" + std::to_string(texto);
        for (int n : clave)
            k += "/" + deQt(c.value(n));
        r[c.value(letra).at(0).toLatin1()][k] = Normal(c.value(texto));
    }
}

std::map<char, Textos> TextosPorIdioma()
{
    std::map<char, Textos> r;
    for (char letra : std::string("ecgv")) {
        QFile f(QStringLiteral(NV_SOURCE_DIR "/data/pradel/idiomas/RPRADEL%1.lng").arg(QLatin1Char(letra)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QString& linea : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            if (linea.isEmpty() || linea.startsWith(QLatin1Char('#')))
                continue;
            const QString clave = linea.section(QLatin1Char('\t'), 0, 0);
            // A command's prompt is its status text and its tooltip.
            QStringList partes = linea.section(QLatin1Char('\t'), 1).split(QStringLiteral("\\n"));
            for (qsizetype i = 0; i < partes.size(); ++i)
                r[letra][deQt(clave) + "#" + std::to_string(i)] =
                    Normal(partes[i].replace(QStringLiteral("\\t"), QStringLiteral("\t")));
            r[letra][deQt(clave)] =
                Normal(linea.section(QLatin1Char('\t'), 1).replace(QStringLiteral("\\n"), QStringLiteral(" ")));
        }
    }
    AnadeTsv(r, QStringLiteral("campos_textos.tsv"), 0, {1, 2}, 3);
    AnadeTsv(r, QStringLiteral("campos_textos.tsv"), 0, {1, 2}, 4);
    AnadeTsv(r, QStringLiteral("errores.tsv"), 1, {0}, 3);
    AnadeTsv(r, QStringLiteral("OPERACI@.tsv"), 0, {1}, 2);
    return r;
}

// Walks what a window shows: the Castellano texts where the language has its own, and the texts
// that do not fit their control.
class Revision {
public:
    explicit Revision(char letra)
    {
        const auto textos = TextosPorIdioma();
        std::set<QString> propios;
        for (const auto& [k, v] : textos.at(letra))
            propios.insert(v);
        for (const auto& [k, v] : textos.at('e'))
            if (!v.isEmpty() && textos.at(letra).count(k) && textos.at(letra).at(k) != v && !propios.count(v))
                m_castellano.insert(v);
    }

    void revisa(QWidget* ventana)
    {
        texto(ventana, ventana->windowTitle());
        for (QWidget* w : ventana->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(ventana))
                continue;
            if (auto* l = qobject_cast<QLabel*>(w)) {
                texto(w, l->text());
                // The status bar's message pane shows a prompt as far as the window's width allows.
                if (auto* e = dynamic_cast<CStatusBar*>(l->parentWidget()); e && aQt(e->GetPaneText(0)) == l->text())
                    continue;
                const QFontMetrics m(l->font());
                const QStringList lineas = l->text().split(QLatin1Char('\n'));
                if (l->wordWrap())
                    corta(w, l->text(), l->heightForWidth(l->contentsRect().width()) > l->contentsRect().height());
                else
                    for (const QString& linea : lineas)
                        corta(w, linea,
                              m.horizontalAdvance(Normal(linea)) > l->contentsRect().width() ||
                                  m.lineSpacing() * lineas.size() > l->contentsRect().height() + 2);
            } else if (auto* h = qobject_cast<QToolButton*>(w); h && h->toolButtonStyle() == Qt::ToolButtonIconOnly) {
                // A tool bar button shows its picture; its tip is its text.
                texto(w, h->toolTip());
            } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                texto(w, b->text());
                corta(w, b->text(), QFontMetrics(b->font()).horizontalAdvance(Normal(b->text())) + 8 > b->width());
            } else if (auto* c = qobject_cast<QComboBox*>(w)) {
                // The items show in the open list, which may be wider than the box.
                const int ancho = std::max(c->width(), c->view()->minimumWidth());
                for (int i = 0; i < c->count(); ++i) {
                    texto(w, c->itemText(i));
                    corta(w, c->itemText(i), QFontMetrics(c->font()).horizontalAdvance(c->itemText(i)) + 20 > ancho);
                }
            } else if (auto* g = dynamic_cast<CVSFlexGrid*>(w)) {
                revisaRejilla(*g);
            } else if (auto* a = dynamic_cast<CTreeCtrl*>(w)) {
                for (QTreeWidgetItemIterator i(a); *i; ++i)
                    texto(w, (*i)->text(0));
            } else if (auto* e = dynamic_cast<CStatusBar*>(w)) {
                for (int i = 0; i < 5; ++i)
                    texto(w, aQt(e->GetPaneText(i)));
            }
        }
        if (auto* marco = qobject_cast<QMainWindow*>(ventana))
            menus(ventana, marco->menuBar()->actions());
    }

    std::vector<std::string> castellano;
    std::vector<std::string> cortados;

private:
    // The menus as the menu bar shows them, with their prompts.
    void menus(QWidget* ventana, const QList<QAction*>& acciones)
    {
        for (QAction* a : acciones) {
            texto(ventana, a->text());
            texto(ventana, a->statusTip());
            if (a->menu())
                menus(ventana, a->menu()->actions());
        }
    }
    void texto(QWidget* w, const QString& t)
    {
        if (m_castellano.count(Normal(t)))
            castellano.push_back(w->metaObject()->className() + (": " + deQt(t)));
    }
    void corta(QWidget* w, const QString& t, bool cortado)
    {
        if (cortado && !t.isEmpty())
            cortados.push_back(w->metaObject()->className() + (": " + deQt(t)));
    }
    void revisaRejilla(CVSFlexGrid& g)
    {
        for (int f = 0; f < g.GetFixedRows(); ++f)
            for (int c = g.GetFixedCols(); c < g.GetCols(); ++c) {
                const QString t = aQt(cp1252::aUtf8(g.GetCellText(f, c)));
                texto(&g, t);
                if (g.GetColHidden(c))
                    continue;
                // A merged row shows one text over the adjacent cells that hold it.
                int ancho = g.GetColWidth(c);
                while (g.GetMergeRow(f) && c + 1 < g.GetCols() && g.GetCellText(f, c + 1) == g.GetCellText(f, c))
                    ancho += g.GetColHidden(++c) ? 0 : g.GetColWidth(c);
                // Wrapped at its blanks, the text fits the cells' width and the row's height.
                QFont fuente = g.font();
                fuente.setBold(g.GetCellSetting(CVSFlexGrid::RESALTADO, f, c).toBool());
                const QRect ocupa = QFontMetrics(fuente).boundingRect(QRect(0, 0, ancho - 6, 100000), Qt::TextWordWrap,
                                                                      QString(t).remove(QLatin1Char('\r')));
                corta(&g, t, ocupa.width() > ancho - 6 || ocupa.height() > g.AltoFilaFija(f) - 2);
            }
    }

    std::set<QString> m_castellano;
};

// The program's profile set to the language of the parameter's letter before the test starts it.
class Idiomas : public ::testing::TestWithParam<char> {
protected:
    Idiomas() { entorno.escribePerfil(std::string("[Idioma]\nIdioDisp=1111\nIdiomaV=") + letra + "\n"); }

    const char letra = GetParam();
    EntornoPradel entorno;
};

TEST_P(Idiomas, EveryWindowAndDialogShowsTheLanguagesTextsWhole)
{
    Programa p;
    ASSERT_TRUE(p.inicia());
    // A holder's name as long as the grid's title has to show.
    const std::string titular = "COMUNIDAD HEREDITARIA DE DON EUSEBIO PASCUAL FERRER Y DOÑA MARIA DE LA LUZ";
    p.titularDeCaso(titular, "ejemplo_venta_2000");
    ASSERT_TRUE(p.arbol().SelectItem(p.titular(titular)));
    CVSFlexGrid& rejilla = *p.marco()->vistaOperaciones()->grid();
    rejilla.setFocus();
    ASSERT_TRUE(rejilla.MueveA(rejilla.GetFixedRows(), CCarteraVw::OPERACION));
    Revision revision(letra);

    revision.revisa(p.marco());
    // The code list of the grid, as its drop button opens it.
    ASSERT_TRUE(rejilla.AbreLista());
    revision.revisa(rejilla.editor());
    rejilla.TerminaEdicion(false);
    // Each dialog, as its command opens it.
    for (int comando : {ID_IR_A_TITULAR, ID_IR_A_OPERACION, ID_APP_ABOUT, ID_RESULTADOS}) {
        bool visto = false;
        AlAbrirModal([&](QWidget* w) {
            visto = true;
            revision.revisa(w);
            if (auto* periodo = w->findChild<QComboBox*>(); periodo && comando == ID_RESULTADOS) {
                periodo->setCurrentIndex(1);
                revision.revisa(w);
            }
            static_cast<CDialog*>(w)->EndDialog(2);
        });
        p.ejecuta(comando);
        EXPECT_TRUE(visto) << comando;
    }
    // A message of the program's own.
    AlAbrirModal([&](QWidget* w) {
        revision.revisa(w);
        static_cast<CDialog*>(w)->EndDialog(1);
    });
    p.documento()->doc().IrAOperacion({"NINGUNA", "01/01/2000"});

    EXPECT_EQ(revision.castellano, std::vector<std::string>{});
    EXPECT_EQ(revision.cortados, std::vector<std::string>{});
    // Qt's own texts and dates follow (Valencian reads Catalan; Galician has its own locale).
    const QLocale::Language idioma[] = {QLocale::Spanish, QLocale::Catalan, QLocale::Galician, QLocale::Catalan};
    EXPECT_EQ(QLocale().language(), idioma[std::string("ecgv").find(letra)]);
}

// A write that finds the holders database held by another program for the whole wait is told in
// the interface language, naming the file; the engine's own words go to the log only.
TEST_P(Idiomas, AHeldDatabaseIsToldInTheLanguageWithoutTheEnginesWords)
{
    Programa p;
    ASSERT_TRUE(p.inicia());
    db::Conexion& carteras = *p.documento()->doc().BaseCarteras();
    carteras.ponEspera(0);
    auto otro = db::Conexion::abreSql(carteras.ruta(), false);
    otro->ejecuta("BEGIN EXCLUSIVE");

    p.ejecuta(ID_NUEVO_TITULAR);
    otro->ejecuta("ROLLBACK");

    ASSERT_EQ(entorno.servicios->cajas.size(), 1u);
    const QString texto = Normal(aQt(entorno.servicios->cajas[0].texto));
    const QString esperado =
        TextosPorIdioma().at(letra).at("texto:bd-en-uso").replace(QStringLiteral("%1"), aQt(carteras.ruta()));
    EXPECT_EQ(deQt(texto), deQt(esperado));
    EXPECT_FALSE(texto.contains(QStringLiteral("locked"))) << deQt(texto);
    QFile registro(aQt(entorno.carpetaDatos() + "pradel.log"));
    ASSERT_TRUE(registro.open(QIODevice::ReadOnly));
    EXPECT_TRUE(registro.readAll().contains("database is locked"));
    EXPECT_EQ(p.titulares(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Letras, Idiomas, ::testing::Values('e', 'c', 'g', 'v'),
                         [](const auto& info) { return std::string(1, info.param); });

TEST(Idiomas, TheResultsTitlesFollowTheLanguageAsTheClipboardDoes)
{
    EntornoPradel entorno;
    entorno.escribePerfil("[Idioma]\nIdioDisp=1111\nIdiomaV=c\n");
    Programa p;
    ASSERT_TRUE(p.inicia());
    p.titularDeCaso("ANA", "ejemplo_venta_2000");
    ASSERT_TRUE(p.arbol().SelectItem(p.titular("ANA")));
    std::vector<std::string> titulos;
    AlAbrirModal([&](QWidget* w) {
        auto* g = w->findChild<CVSFlexGrid*>();
        for (int c = 0; g && c < g->GetCols(); ++c)
            titulos.push_back(cp1252::aUtf8(g->GetCellText(0, c)));
        static_cast<CDialog*>(w)->EndDialog(1);
    });

    p.ejecuta(ID_RESULTADOS);

    EXPECT_EQ(titulos, (std::vector<std::string>{"Descripci\xC3\xB3", "Nombre \r\nd'accions",
                                                 "Data\r\nd'adquisici\xC3\xB3", "Data de \r\ntransmissi\xC3\xB3",
                                                 "Valor de \r\ntransmissi\xC3\xB3", "Valor \r\nd'adquisici\xC3\xB3"}));
}

}  // namespace
