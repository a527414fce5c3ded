// The interface languages as an installation ships them: the first start's profile, the switch
// that re-labels every window (the index included), every menu with its prompts, the print
// dialog's destinations and Qt's own buttons.
#include "declaracionesguardadas.h"
#include "programaprueba.h"
#include "textosiguales.h"

#include <core/ccontexto.h>
#include <dialogs/base/cdlgimprimir.h>
#include <platform/base/perfil.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cdlgintroduccion.h>
#include <shell/cdlgmensaje.h>
#include <shell/crentaapp.h>
#include <views/ckodalview.h>
#include <views/cmainframe.h>
#include <views/comandos.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The order is part of the first test: entry i is checked against habilitados[i], so the flags
// {true, false, true, false} stand for Castellano and Gallego. Reordering this array means
// reordering those flags too.
constexpr int kIdiomas[] = {ID_IDIOMA_CASTELLANO, ID_IDIOMA_CATALAN, ID_IDIOMA_GALLEGO, ID_IDIOMA_VALENCIANO};

// Builds a new box on each call, so the label is the one Qt gives a button created now, in the
// language set at that moment. The argument must be a single button, because the same value is
// used to look the button up again in the box.
std::string textoBoton(QDialogButtonBox::StandardButton boton)
{
    QDialogButtonBox caja(boton);
    return caja.button(boton)->text().toStdString();
}

}  // namespace

TEST(Idiomas, TheFirstStartWritesTheShippedLanguagesAndAProfileWithoutTheKeyKeepsCastellanoAlone)
{
    // A row ties a profile text to both results: the IdioDisp value the running program holds and
    // the language commands it enables. The flags follow the order of kIdiomas.
    struct Caso {
        const char* que;
        std::string perfil;
        std::string idioDisp;
        bool habilitados[4];
    };
    const Caso casos[] = {
        {"first start: no settings file", "", "1111", {true, true, true, true}},
        {"a profile without the key", "[Inicio]\nIntroduccion=FALSE\n", "1000", {true, false, false, false}},
        {"a profile that names two",
         "[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1010\n",
         "1010",
         {true, false, true, false}},
    };
    for (const Caso& c : casos) {
        ProgramaPrueba programa(c.perfil);
        // Registered before Arranca because a modal dialog that opens during the start has to be
        // answered from within it. The first row's profile carries no Introduccion=FALSE, unlike
        // the other two, but the handler is set for every row.
        programa.CuandoModal<CDlgIntroduccion>([](CDlgIntroduccion& d) { d.EndDialog(1); });

        ASSERT_TRUE(programa.Arranca()) << c.que;

        // Key and commands are checked apart: the right IdioDisp would not show that the menu
        // follows it. For 1010 the commands at positions 0 and 2 must be enabled and those at 1
        // and 3 disabled.
        EXPECT_EQ(programa.app().contexto().IdioDisp, c.idioDisp) << c.que;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(programa.Habilitado(kIdiomas[i]), c.habilitados[i]) << c.que << " " << kIdiomas[i];
    }
}

TEST(Idiomas, ASwitchReLabelsTheIndexAndTheMenus)
{
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1111\n");
    ASSERT_TRUE(programa.Arranca());
    // These live outside the handler because the index is gone by the time the expectations run. A
    // string left empty means the handler did not run or found no text, and the comparison with
    // the Catalan wording then fails.
    std::string titulo, cabecera, seleccionar, ver;
    programa.CuandoModal<CDlgIndiceDeclaraciones>([&](CDlgIndiceDeclaraciones& indice) {
        titulo = indice.windowTitle().toStdString();
        cabecera = indice.grid()->GetItemText(0, 1);
        seleccionar = indice.GetDlgItemText(1);
        ver = dynamic_cast<QGroupBox*>(indice.GetDlgItem(1355))->title().toStdString();
        indice.EndDialog(2);
    });

    // The switch comes first and the index is opened by a command of its own, so the texts taken
    // are those of an index shown after the change.
    EXPECT_TRUE(programa.Ejecuta(ID_IDIOMA_CATALAN));
    EXPECT_TRUE(programa.Ejecuta(ID_FILE_OPEN));

    EXPECT_EQ(programa.app().contexto().IdiomaV, "c");
    EXPECT_TRUE(programa.Marcado(ID_IDIOMA_CATALAN));
    // The bytes C3 8D are the UTF-8 form of the accented capital I. The escape ends at the n
    // because n is not a hexadecimal digit; a following letter from a to f would be swallowed into
    // it. The space at the end belongs to the expected title.
    EXPECT_EQ(titulo, "\xC3\x8Dndex de declaracions ");
    EXPECT_EQ(cabecera, "Declaracions");
    EXPECT_EQ(seleccionar, "&Selecciona");
    EXPECT_EQ(ver, "Mostra ");
    EXPECT_EQ(programa.marco()->menuBar()->actions().front()->text().toStdString(), "&Fitxer");
}

// The first character of the language text is the interface language, whatever follows it; a text
// that starts with no language's letter is said once (string 136) and the program speaks Castellano,
// its menus and its keyed messages alike.
TEST(Idiomas, TheFirstLetterOfTheLanguageTextChoosesTheLanguage)
{
    const struct {
        const char* idioma;
        char letra;
        const char* menu;
        bool aviso;
    } casos[] = {
        {"c", 'c', "&Fitxer", false}, {"ca", 'c', "&Fitxer", false}, {"gl", 'g', "&Arquivo", false},
        {"x", 'e', "&Archivo", true}, {"", 'e', "&Archivo", true},
    };
    std::map<char, std::string> textos;  // WIN090 as each language says it
    for (const auto& c : casos) {
        // Adds the tried language text to every failure of this round, so the assertions below
        // need no label of their own.
        SCOPED_TRACE(std::string("IdiomaV=") + c.idioma);
        ProgramaPrueba programa(std::string("[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1111\nIdiomaV=") +
                                c.idioma + "\n");
        ASSERT_TRUE(programa.Arranca());
        // Copies the texts of the boxes recorded up to the end of the start, before the command
        // further down can add others.
        std::vector<std::string> avisos;
        for (const auto& caja : programa.servicios.cajas)
            avisos.push_back(caja.texto);
        // The count is exact, so saying the notice twice fails as well as not saying it. The inner
        // condition keeps avisos[0] from being read when there was no box.
        EXPECT_EQ(avisos.size(), c.aviso ? 1u : 0u) << (avisos.empty() ? "" : avisos[0]);
        EXPECT_EQ(programa.app().contexto().LetraIdioma(), c.letra);
        EXPECT_EQ(programa.marco()->menuBar()->actions().front()->text().toStdString(), c.menu);
        std::string texto;
        // The handler must be in place before ID_REORGANIZAR runs, since the message is modal and
        // is closed from here. It copies the text out first, because the dialog does not outlive
        // the command.
        programa.CuandoModal<CDlgMensaje>([&](CDlgMensaje& d) {
            texto = d.mensaje().texto;
            d.EndDialog(1);
        });
        ASSERT_TRUE(programa.Ejecuta(ID_REORGANIZAR));
        // An empty text means that no message was captured. Stopping here keeps an empty string
        // from becoming the reference for its letter.
        ASSERT_FALSE(texto.empty());
        // The first round with a letter sets the reference and later rounds are held to it: "c"
        // stores the Catalan text and "ca" must give the same one. The single row for g is only
        // compared with itself.
        if (!textos.count(c.letra))
            textos[c.letra] = texto;
        EXPECT_EQ(texto, textos[c.letra]) << "the messages speak the language of the menus";
    }
    // Without this, a program that said the message in one language throughout would pass the
    // loop. Both letters have been stored by now, so the subscripts find real texts and do not
    // insert empty ones.
    EXPECT_NE(textos['c'], textos['e']);
}

TEST(Idiomas, QtsOwnButtonsSpeakTheInterfaceLanguage)
{
    struct Caso {
        int comando;
        const char* cancelar;
        const char* aceptar;
    };
    // The words of the program's own buttons, whatever Qt's translation says.
    const Caso casos[] = {
        {ID_IDIOMA_CATALAN, "Cancel\xC2\xB7lar", "Acceptar"},
        {ID_IDIOMA_GALLEGO, "Cancelar", "Aceptar"},
        {ID_IDIOMA_VALENCIANO, "Cancel\xC2\xB7lar", "Acceptar"},
        {ID_IDIOMA_CASTELLANO, "Cancelar", "Aceptar"},
    };
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1111\n");
    ASSERT_TRUE(programa.Arranca());
    EXPECT_EQ(textoBoton(QDialogButtonBox::Cancel), "Cancelar") << "the start in Castellano";
    // The order of the rows matters. Castellano comes last, after Valenciano, whose words differ,
    // so a label that failed to change back would show. Gallego and Castellano share both words,
    // so these rows cannot tell those two apart.
    for (const Caso& c : casos) {
        EXPECT_TRUE(programa.Ejecuta(c.comando)) << c.comando;
        EXPECT_EQ(textoBoton(QDialogButtonBox::Cancel), c.cancelar) << c.comando;
        EXPECT_EQ(textoBoton(QDialogButtonBox::Ok), c.aceptar) << c.comando;
    }
}

namespace {

/// Answers every text of Qt with its English source: installed last, it is asked first.
class TraduccionOriginal : public QTranslator {
public:
    // A QTranslator that has loaded no messages reports itself as empty. This one loads nothing
    // and answers from translate(), so it has to say that it has something to offer.
    bool isEmpty() const override { return false; }
    // Qt asks the installed translators in turn, newest first, and stops at the first that returns
    // a non-null string. Returning the source itself therefore hides the program's translations
    // for as long as this object is installed.
    QString translate(const char*, const char* fuente, const char*, int) const override
    {
        return QString::fromUtf8(fuente);
    }
};

/// Every text of Qt's print and file dialogs and of a message box, visible or not (the print
/// dialog's options), in widget order.
std::vector<std::string> textosDialogosQt()
{
    // The dialogs are created anew on each call, so their texts come from the translators
    // installed at that moment. The caller pairs two results by index, so both calls must build
    // the same dialogs in the same order with the same options.
    std::vector<std::string> r;
    // Puts the window title first, then goes through all descendants. Each widget is handled by
    // the first type that matches; a combo box or tab widget adds one text for every entry, so the
    // length of the result depends on their contents as well as on the number of widgets.
    const auto recoge = [&r](QWidget& d) {
        r.push_back(d.windowTitle().toStdString());
        for (QWidget* w : d.findChildren<QWidget*>()) {
            if (auto* l = qobject_cast<QLabel*>(w))
                r.push_back(l->text().toStdString());
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                r.push_back(b->text().toStdString());
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                r.push_back(g->title().toStdString());
            else if (auto* c = qobject_cast<QComboBox*>(w))
                for (int i = 0; i < c->count(); ++i)
                    r.push_back(c->itemText(i).toStdString());
            else if (auto* t = qobject_cast<QTabWidget*>(w))
                for (int i = 0; i < t->count(); ++i)
                    r.push_back(t->tabText(i).toStdString());
        }
    };
    QPrinter impresora;
    impresora.setOutputFormat(QPrinter::PdfFormat);
    QPrintDialog imprimir(&impresora);
    // Uses show() and not exec(), which would wait for the user and never reach the reading of the
    // texts.
    imprimir.show();
    recoge(imprimir);
    QFileDialog fichero;
    // A native file dialog has no Qt child widgets to search, so Qt's own has to be asked for
    // before the dialog is shown.
    fichero.setOption(QFileDialog::DontUseNativeDialog);
    fichero.setAcceptMode(QFileDialog::AcceptSave);
    fichero.show();
    QApplication::processEvents();
    recoge(fichero);
    QMessageBox caja;
    // Setting the standard buttons already creates them as children, so the message box can be
    // read without being shown.
    caja.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    recoge(caja);
    return r;
}

}  // namespace

TEST(Idiomas, QtsOwnDialogsLeaveNoEnglishTextWhereTheLanguageHasOne)
{
    // Words alike in English and in the language: names, units, codes.
    std::set<std::string> iguales = {"PDF", "A4", "mm", "Normal", "Duplex", "Letter", "Legal", "Color", "&No"};
    // What the system says of its printers (their names, descriptions, places, models) is theirs,
    // not a text of Qt or of the program.
    for (const QPrinterInfo& p : QPrinterInfo::availablePrinters())
        for (const QString& t : {p.printerName(), p.description(), p.location(), p.makeAndModel()})
            iguales.insert(t.toStdString());
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1111\n");
    ASSERT_TRUE(programa.Arranca());
    for (const int comando : {ID_IDIOMA_CASTELLANO, ID_IDIOMA_CATALAN, ID_IDIOMA_GALLEGO, ID_IDIOMA_VALENCIANO}) {
        ASSERT_TRUE(programa.Ejecuta(comando));
        // Two passes for each language: first with the English sources forced, then with the
        // program's own translations. The translator must be removed before the second pass, or
        // that one would be English too and every word would be reported.
        std::vector<std::string> ingles;
        {
            TraduccionOriginal original;
            QCoreApplication::installTranslator(&original);
            ingles = textosDialogosQt();
            QCoreApplication::removeTranslator(&original);
        }
        const std::vector<std::string> traducidos = textosDialogosQt();
        // The loop reads both lists with one index, so a difference in length has to stop the test
        // first.
        ASSERT_EQ(traducidos.size(), ingles.size()) << comando;
        // A text counts as left in English if both passes agree on it, it is not listed in
        // iguales, it does not begin with a slash, as a path does, and it has at least one
        // lowercase ASCII letter. A label such as "100%" is passed over for want of letters; rfind
        // with position 0 looks at the first character only.
        for (std::size_t i = 0; i < ingles.size(); ++i)
            if (traducidos[i] == ingles[i] && !iguales.count(ingles[i]) && ingles[i].rfind('/', 0) != 0 &&
                ingles[i].find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
                ADD_FAILURE() << comando << ": \"" << ingles[i] << "\" stays in English";
    }
}

TEST(Idiomas, QtsPrintAndFileDialogWordsAreCastellanoInCastellano)
{
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1111\n");
    ASSERT_TRUE(programa.Arranca());
    ASSERT_TRUE(programa.Ejecuta(ID_IDIOMA_CASTELLANO));
    // Context, source and disambiguation together pick the entry, so they have to match what Qt
    // passes. When no translator has an entry, translate() returns the source, and the failure
    // then shows the English word.
    const struct {
        const char* contexto;
        const char* fuente;
        const char* desambiguacion;
        const char* castellano;
    } casos[] = {
        {"QPrintSettingsOutput", "Pages", nullptr, "P\xC3\xA1ginas"},
        {"QPrintSettingsOutput", "Double Sided Printing", nullptr, "Impresi\xC3\xB3n a doble cara"},
        {"QPrintSettingsOutput", "Off", nullptr, "Desactivada"},
        {"QPrintSettingsOutput", "Long side binding", nullptr, "Encuadernaci\xC3\xB3n por el borde largo"},
        {"QPrintPropertiesWidget", "Advanced", nullptr, "Avanzado"},
        {"QAbstractFileIconProvider", "Folder", "All other platforms", "Carpeta"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(QCoreApplication::translate(c.contexto, c.fuente, c.desambiguacion).toStdString(), c.castellano)
            << c.fuente;
}

namespace {

// Castellano is left out because it is the text the others are compared with. Each pass over this
// list ends in Valenciano.
constexpr int kTraducciones[] = {ID_IDIOMA_CATALAN, ID_IDIOMA_GALLEGO, ID_IDIOMA_VALENCIANO};

/// Whether a menu text the same in Castellano and in `idioma` is so on purpose, with or without its
/// mnemonic and its keys ("&Abrir...\tCtrl+A").
bool MenuIgualAProposito(char idioma, const std::string& texto)
{
    // Cuts at the first tab and drops the mnemonic mark: "&Abrir...\tCtrl+A" becomes "&Abrir..."
    // and then "Abrir...". Both the full text and this bare form are tried, so an intended
    // equality may be listed in either way.
    QString palabras = QString::fromStdString(texto).section(QLatin1Char('\t'), 0, 0);
    palabras.remove(QLatin1Char('&'));
    return IgualAProposito(idioma, texto) || IgualAProposito(idioma, palabras.toStdString());
}

/// The items of `acciones` and of their submenus as the program shows them, by place ("barra/2/4"):
/// each item's words, and the prompt the status bar and the tooltip show.
void TextosMenu(const QList<QAction*>& acciones, const std::string& lugar, std::map<std::string, std::string>& r)
{
    int n = 0;
    for (QAction* a : acciones) {
        // The counter starts at 0 and advances on separators too, so "barra/2/4" is the fifth
        // entry, separators included, of the third menu. The place does not depend on the words,
        // which lets the same item be found again in another language.
        const std::string aqui = lugar + "/" + std::to_string(n++);
        if (a->isSeparator())
            continue;
        // Each item adds three entries. QAction gives its own text as the tooltip when none was
        // set, so one untranslated item can be reported more than once.
        r[aqui] = a->text().toStdString();
        r[aqui + " barra de estado"] = a->statusTip().toStdString();
        r[aqui + " ayuda"] = a->toolTip().toStdString();
        if (a->menu())
            TextosMenu(a->menu()->actions(), aqui, r);
    }
}

/// The main frame's menus and, with a page shown, the page's floating menu.
std::map<std::string, std::string> TextosMenus(ProgramaPrueba& programa)
{
    std::map<std::string, std::string> r;
    TextosMenu(programa.marco()->menuBar()->actions(), "barra", r);
    // With no active view, or one of another kind, the cast gives null and the result has no
    // "flotante" key. The test relies on that to tell whether a page was shown.
    if (auto* pagina = dynamic_cast<CKodalView*>(programa.marco()->GetActiveView())) {
        // The caller owns the floating menu. It is created for this reading and destroyed at the
        // end of the block, while the map keeps copies of its texts.
        std::unique_ptr<QMenu> flotante(pagina->CreaMenuContextual());
        r["flotante"] = flotante->title().toStdString();
        TextosMenu(flotante->actions(), "flotante", r);
    }
    return r;
}

}  // namespace

TEST(Idiomas, EveryMenuItemAndItsPromptSpeakTheLanguage)
{
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1111\n");
    GuardaDemostraciones(programa.carpetaDatos());
    // Menu 118 with no declaration open; 126 and 133 with a declaration of each form, and the
    // floating menu of its page.
    const struct {
        const char* que;
        const char* declaracion;
    } casos[] = {{"118", nullptr}, {"126", "DEMOSTRACION"}, {"133", "PATRIMONIO DEMO"}};
    bool primero = true;
    for (const auto& c : casos) {
        // Every round but the first needs a restarted program, because Arranca is called again on
        // the same object.
        if (!primero)
            programa.Reinicia();
        primero = false;
        ASSERT_TRUE(c.declaracion ? programa.Arranca(AbreEnIndice(c.declaracion)) : programa.Arranca()) << c.que;
        // Set explicitly because the round before ended in Valenciano; the reference texts must
        // not depend on what it left behind.
        ASSERT_TRUE(programa.Ejecuta(ID_IDIOMA_CASTELLANO));
        ASSERT_EQ(programa.app().DameDocumento() != nullptr, c.declaracion != nullptr) << c.que;
        const auto castellano = TextosMenus(programa);
        // Confirms that the reference really is Castellano. If the switch had not worked, the
        // comparisons below would set one foreign language against another and could pass.
        ASSERT_EQ(castellano.at("barra/0"), "&Archivo") << c.que;
        ASSERT_EQ(castellano.count("flotante"), c.declaracion ? 1u : 0u) << c.que;

        for (const int comando : kTraducciones) {
            ASSERT_TRUE(programa.Ejecuta(comando));
            const char idioma = programa.app().contexto().IdiomaV.at(0);
            const auto traducidos = TextosMenus(programa);
            EXPECT_EQ(traducidos.size(), castellano.size()) << c.que << " " << idioma;
            for (const auto& [lugar, texto] : traducidos) {
                // Uses find and not at, so a place that Castellano lacks is passed over and does
                // not throw. The size check above reports a differing number of entries.
                const auto e = castellano.find(lugar);
                if (e != castellano.end() && e->second == texto && TieneLetras(texto)) {
                    EXPECT_TRUE(MenuIgualAProposito(idioma, texto))
                        << "menu " << c.que << " " << lugar << " stays Castellano in " << idioma << ": " << texto;
                }
            }
        }
    }
}

TEST(Idiomas, ThePrintDialogsDestinationsSpeakTheLanguage)
{
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1111\n");
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("DEMOSTRACION")));
    // The entries of dialog 1538's destination list: the PDF file and the system's printers, whose
    // names are their own in every language.
    const auto destinos = [&programa](std::set<std::string>& impresoras) {
        // Each call opens the print dialog once through its command and returns the list in its
        // order. The printer names are added to the caller's set, which grows over the calls, so a
        // name seen in any of them is accepted later.
        std::vector<std::string> r;
        programa.CuandoModal<CDlgImprimir>([&](CDlgImprimir& d) {
            const auto* lista = d.item<QComboBox>(CDlgImprimir::kImpresora);
            // Without the list the result stays empty, and the search for "Fichero PDF" in the
            // Castellano result then fails.
            for (int i = 0; lista && i < lista->count(); ++i)
                r.push_back(lista->itemText(i).toStdString());
            // The PDF entry is kept out of the set on purpose: its label is the program's own
            // text, so it must be reported if it stays the same in another language.
            for (const DescripcionImpresora& i : d.Impresoras)
                if (!i.esPdf())
                    impresoras.insert(i.nombre);
            // Leaving with IDCANCEL lets the print command finish without the dialog being
            // accepted.
            d.EndDialog(IDCANCEL);
        });
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and does not
        // compile in a lambda that returns a vector.
        EXPECT_TRUE(programa.Ejecuta(ID_FILE_PRINT));
        return r;
    };
    std::set<std::string> impresoras;
    ASSERT_TRUE(programa.Ejecuta(ID_IDIOMA_CASTELLANO));
    const std::vector<std::string> castellano = destinos(impresoras);
    // Shows that the dialog was read and that the reference is Castellano before the other
    // languages are compared with it.
    ASSERT_NE(std::find(castellano.begin(), castellano.end(), "Fichero PDF"), castellano.end());

    for (const int comando : kTraducciones) {
        ASSERT_TRUE(programa.Ejecuta(comando));
        const char idioma = programa.app().contexto().IdiomaV.at(0);
        const std::vector<std::string> traducidos = destinos(impresoras);
        ASSERT_EQ(traducidos.size(), castellano.size()) << idioma;
        for (std::size_t i = 0; i < traducidos.size(); ++i)
            if (traducidos[i] == castellano[i]) {
                // Entries are paired by position, so the list must keep its order across
                // languages. An unchanged entry passes only as a printer's name: "Fichero PDF"
                // repeated in Catalan fails, unless a printer is called just that.
                EXPECT_TRUE(impresoras.count(traducidos[i]))
                    << idioma << ": the destination \"" << traducidos[i] << "\" stays Castellano";
            }
    }
}
