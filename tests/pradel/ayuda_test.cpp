/*
 * Checks the program's help from two sides. The first test splits each language's shipped help
 * file into topics and compares their numbers with those the program and its grid columns need.
 * The second starts the program in each language, presses F1 on its windows, cells and dialogs,
 * and reads the recorded help calls to see which file and topic were asked for. The topic number
 * joins both sides: a number requested by F1 has to exist as an anchor in the file.
 */
#include "entornopradel.h"

#include <portfolio/ui/ccarteravw.h>
#include <portfolio/ui/cdocumentocartera.h>
#include <portfolio/ui/cleftview.h>
#include <portfolio/ui/cmainframe.h>
#include <portfolio/ui/comandospradel.h>
#include <portfolio/ui/cvsflexgrid.h>

#include <portfolio/cdoc.h>
#include <portfolio/cesquema.h>

#include <platform/db/basedatos.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>
#include <platform/ui/ctoolbar.h>
#include <platform/ui/ctreectrl.h>
#include <platform/ui/texto.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace pradel;

namespace {

// Walked as a C string, one letter per language. The parameter list at the end of the file repeats
// these letters, so a new language has to be added in both places.
const char* const kIdiomas = "ecgv";

// The topics every help file gives: the windows and dialogs, the results, the operation codes
// and the computation.
const int kTemas[] = {AYUDA_CONTENIDO,  AYUDA_TITULARES,      AYUDA_OPERACIONES,      AYUDA_CODIGOS,   AYUDA_CALCULO,
                      AYUDA_RESULTADOS, AYUDA_BUSCAR_TITULAR, AYUDA_BUSCAR_OPERACION, AYUDA_ACERCA_DE, AYUDA_MENSAJES};

// Topic number -> its plain text, as the build ships the help file of `letra`.
std::map<int, QString> Temas(char letra)
{
    QFile f(QStringLiteral(NV_BINARY_DIR "/data/pradel/PL00W_%1.HLP").arg(QLatin1Char(letra)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << letra;
    const QString html = QString::fromUtf8(f.readAll());
    std::map<int, QString> temas;
    const QRegularExpression ancla(QStringLiteral("<a name=\"c(\\d+)\"></a>"));
    auto it = ancla.globalMatch(html);
    // Topic number and the offset just past its anchor. Text before the first anchor belongs to no
    // topic.
    std::vector<std::pair<int, qsizetype>> inicios;
    while (it.hasNext()) {
        const auto m = it.next();
        inicios.emplace_back(m.captured(1).toInt(), m.capturedEnd());
    }
    for (size_t i = 0; i < inicios.size(); ++i) {
        // A topic runs to the end of the next anchor, or of the file for the last one. With
        // anchors ending at 100 and 400, the first slice starts at 100 and is 300 long; the next
        // topic's anchor falls inside it but is empty, so it adds no text.
        const qsizetype fin = i + 1 < inicios.size() ? inicios[i + 1].second : html.size();
        QTextDocument documento;
        documento.setHtml(html.mid(inicios[i].second, fin - inicios[i].second));
        // Checked before the assignment, which would silently replace the earlier topic of the
        // same number.
        EXPECT_FALSE(temas.count(inicios[i].first)) << letra << " c" << inicios[i].first;
        temas[inicios[i].first] = documento.toPlainText();
    }
    // Every link within the file leads to a topic of it.
    auto enlaces = QRegularExpression(QStringLiteral("href=\"#c(\\d+)\"")).globalMatch(html);
    // Needs the finished map, since a link may point forward to a later topic.
    while (enlaces.hasNext())
        EXPECT_TRUE(temas.count(enlaces.next().captured(1).toInt())) << letra;
    return temas;
}

// The help topics of the grid's shown columns, as the field definitions of `letra` name them.
std::set<int> TemasDeColumnas(char letra)
{
    std::set<int> r;
    auto bd = CEsquema::Abre(NV_BINARY_DIR "/data/pradel/VPRADEL.MDB", false);
    // The field definitions sit in one table per language. Columns that share a topic collapse
    // into one entry of the set.
    db::Sentencia s(*bd, "SELECT \"INDICEAYUD\" FROM \"" + CEsquema::NombreCampos(letra) +
                             "\" WHERE \"GRID\" <> 0 AND \"TIPODATO\" <> 'H'");
    while (s.paso())
        r.insert(static_cast<int>(s.entero(0)));
    return r;
}

TEST(AyudaPradel, EveryLanguageHasATopicForEachWindowDialogColumnTheResultsAndTheCodes)
{
    const auto castellano = Temas('e');
    for (const char* l = kIdiomas; *l; ++l) {
        const auto temas = Temas(*l);
        std::set<int> pedidos(std::begin(kTemas), std::end(kTemas));
        for (int c : TemasDeColumnas(*l)) {
            EXPECT_GT(c, 0) << *l;
            pedidos.insert(c);
        }
        for (int t : pedidos) {
            // Fatal on a missing topic, because the at() calls below would throw.
            ASSERT_TRUE(temas.count(t)) << *l << " c" << t;
            EXPECT_GT(temas.at(t).size(), 120) << *l << " c" << t;
            // A text equal to that of 'e' means the topic was copied without being translated.
            if (*l != 'e') {
                EXPECT_NE(temas.at(t), castellano.at(t)) << *l << " c" << t;
            }
        }
        std::set<int> numeros;
        for (const auto& [t, texto] : temas)
            numeros.insert(t);
        // Equality also rejects the opposite case, a topic in the file that nothing asks for.
        EXPECT_EQ(numeros, pedidos) << *l;
        for (const char* codigo : {"AD", "TR", "VD", "AL", "DA"})
            EXPECT_TRUE(temas.at(AYUDA_CODIGOS).contains(QLatin1String(codigo))) << *l << " " << codigo;
    }
}

// F1 opens the help file of the interface language at the topic of what has the focus.
class TeclaAyuda : public ::testing::TestWithParam<char> {
protected:
    void SetUp() override
    {
        // The profile has to be written before inicia(), so that the program starts in the
        // language under test.
        entorno.escribePerfil(std::string("[Idioma]\nIdioDisp=1111\nIdiomaV=") + GetParam() + "\n");
        ASSERT_TRUE(p.inicia());
        p.titularDeCaso("ANA", "ejemplo_venta_2000");
        ASSERT_TRUE(p.arbol().SelectItem(p.titular("ANA")));
    }
    // The topic that F1 on `w` opened.
    int f1(QWidget* w)
    {
        // Counting first keeps an earlier call from passing for this one; no new call, or more
        // than one, gives -1.
        const size_t antes = entorno.servicios->ayudas.size();
        QTest::keyClick(w, Qt::Key_F1);
        if (entorno.servicios->ayudas.size() != antes + 1)
            return -1;
        const auto& a = entorno.servicios->ayudas.back();
        EXPECT_EQ(a.archivo, entorno.carpetaDatos() + "PL00W_" + GetParam() + ".HLP");
        EXPECT_EQ(a.comando, HELP_CONTEXT);
        return static_cast<int>(a.contexto);
    }
    // The topic of F1 in the dialog that command `id` opens.
    int f1EnDialogo(int id)
    {
        int contexto = -1;
        // Registered before the command runs, because a modal dialog holds the caller until
        // EndDialog closes it. If no dialog opens, contexto stays -1.
        AlAbrirModal([&](QWidget* w) {
            // The key goes to a button when there is one, so the topic must be found from a child
            // control too.
            QWidget* control = w->findChild<QPushButton*>();
            contexto = f1(control ? control : w);
            static_cast<CDialog*>(w)->EndDialog(2);
        });
        if (id)
            p.ejecuta(id);
        else
            p.documento()->doc().IrAOperacion({"NINGUNA", "01/01/2000"});  // a message of its own
        return contexto;
    }

    // Declared before the program so that it is destroyed after it.
    EntornoPradel entorno;
    Programa p;
};

TEST_P(TeclaAyuda, OpensTheTopicOfTheWindowTheGridColumnOrTheDialog)
{
    CVSFlexGrid& rejilla = *p.marco()->vistaOperaciones()->grid();
    rejilla.setFocus();
    ASSERT_TRUE(rejilla.MueveA(rejilla.GetFixedRows(), CCarteraVw::OPERACION));
    EXPECT_EQ(f1(&rejilla), AYUDA_CODIGOS);
    // The column's number comes from the field definitions, and the same 23 is expected in all
    // four languages.
    ASSERT_TRUE(rejilla.MueveA(rejilla.GetFixedRows(), CCarteraVw::FECHA));
    EXPECT_EQ(f1(&rejilla), 23);
    // Also while a cell is being edited.
    ASSERT_TRUE(rejilla.EditaCeldaActual());
    EXPECT_EQ(f1(rejilla.editor()), 23);
    rejilla.TerminaEdicion(false);
    EXPECT_EQ(f1(&p.arbol()), AYUDA_TITULARES);
    EXPECT_EQ(f1(p.marco()->barraHerramientas()), AYUDA_CONTENIDO);

    struct Caso {
        int comando, tema;
    };
    // Command 0 makes f1EnDialogo look for an operation of a holder that was not created, which
    // brings up a message instead of a dialog.
    for (const Caso& c :
         {Caso{ID_IR_A_TITULAR, AYUDA_BUSCAR_TITULAR}, Caso{ID_IR_A_OPERACION, AYUDA_BUSCAR_OPERACION},
          Caso{ID_APP_ABOUT, AYUDA_ACERCA_DE}, Caso{ID_RESULTADOS, AYUDA_RESULTADOS}, Caso{0, AYUDA_MENSAJES}})
        EXPECT_EQ(f1EnDialogo(c.comando), c.tema) << c.comando;
}

INSTANTIATE_TEST_SUITE_P(Letras, TeclaAyuda, ::testing::Values('e', 'c', 'g', 'v'),
                         [](const auto& info) { return std::string(1, info.param); });

}  // namespace
