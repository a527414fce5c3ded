// The interface languages as an installation ships them: the first start's profile, the switch
// that re-labels every window (the index included) and Qt's own buttons.
#include "programaprueba.h"

#include <core/ccontexto.h>
#include <platform/base/perfil.h>
#include <platform/ui/cgridctrl.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cdlgintroduccion.h>
#include <shell/crentaapp.h>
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
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTranslator>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kIdiomas[] = {ID_IDIOMA_CASTELLANO, ID_IDIOMA_CATALAN, ID_IDIOMA_GALLEGO, ID_IDIOMA_VALENCIANO};

std::string textoBoton(QDialogButtonBox::StandardButton boton)
{
    QDialogButtonBox caja(boton);
    return caja.button(boton)->text().toStdString();
}

}  // namespace

TEST(Idiomas, TheFirstStartWritesTheShippedLanguagesAndAProfileWithoutTheKeyKeepsCastellanoAlone)
{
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
        programa.CuandoModal<CDlgIntroduccion>([](CDlgIntroduccion& d) { d.EndDialog(1); });

        ASSERT_TRUE(programa.Arranca()) << c.que;

        EXPECT_EQ(programa.app().contexto().IdioDisp, c.idioDisp) << c.que;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(programa.Habilitado(kIdiomas[i]), c.habilitados[i]) << c.que << " " << kIdiomas[i];
    }
}

TEST(Idiomas, ASwitchReLabelsTheIndexAndTheMenus)
{
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1111\n");
    ASSERT_TRUE(programa.Arranca());
    std::string titulo, cabecera, seleccionar, ver;
    programa.CuandoModal<CDlgIndiceDeclaraciones>([&](CDlgIndiceDeclaraciones& indice) {
        titulo = indice.windowTitle().toStdString();
        cabecera = indice.grid()->GetItemText(0, 1);
        seleccionar = indice.GetDlgItemText(1);
        ver = dynamic_cast<QGroupBox*>(indice.GetDlgItem(1355))->title().toStdString();
        indice.EndDialog(2);
    });

    EXPECT_TRUE(programa.Ejecuta(ID_IDIOMA_CATALAN));
    EXPECT_TRUE(programa.Ejecuta(ID_FILE_OPEN));

    EXPECT_EQ(programa.app().contexto().IdiomaV, "c");
    EXPECT_TRUE(programa.Marcado(ID_IDIOMA_CATALAN));
    EXPECT_EQ(titulo, "\xC3\x8Dndex de declaracions ");
    EXPECT_EQ(cabecera, "Declaracions");
    EXPECT_EQ(seleccionar, "&Selecciona");
    EXPECT_EQ(ver, "Mostra ");
    EXPECT_EQ(programa.marco()->menuBar()->actions().front()->text().toStdString(), "&Fitxer");
}

TEST(Idiomas, QtsOwnButtonsSpeakTheInterfaceLanguage)
{
    struct Caso {
        int comando;
        const char* cancelar;
        const char* aceptar;
    };
    // Valencian reads Qt's Catalan.
    const Caso casos[] = {
        {ID_IDIOMA_CATALAN, "Cancel\xC2\xB7la", "D'acord"},
        {ID_IDIOMA_GALLEGO, "Cancelar", "Aceptar"},
        {ID_IDIOMA_VALENCIANO, "Cancel\xC2\xB7la", "D'acord"},
        {ID_IDIOMA_CASTELLANO, "Cancelar", "Aceptar"},
    };
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1111\n");
    ASSERT_TRUE(programa.Arranca());
    EXPECT_EQ(textoBoton(QDialogButtonBox::Cancel), "Cancelar") << "the start in Castellano";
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
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* fuente, const char*, int) const override
    {
        return QString::fromUtf8(fuente);
    }
};

/// Every text of Qt's print and file dialogs and of a message box, visible or not (the print
/// dialog's options), in widget order.
std::vector<std::string> textosDialogosQt()
{
    std::vector<std::string> r;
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
    imprimir.show();
    recoge(imprimir);
    QFileDialog fichero;
    fichero.setOption(QFileDialog::DontUseNativeDialog);
    fichero.setAcceptMode(QFileDialog::AcceptSave);
    fichero.show();
    QApplication::processEvents();
    recoge(fichero);
    QMessageBox caja;
    caja.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    recoge(caja);
    return r;
}

}  // namespace

TEST(Idiomas, QtsOwnDialogsLeaveNoEnglishTextWhereTheLanguageHasOne)
{
    // Words alike in English and in the language: names, units, codes.
    const std::set<std::string> iguales = {"PDF", "A4", "mm", "Normal", "Duplex", "Letter", "Legal", "Color", "&No"};
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1111\n");
    ASSERT_TRUE(programa.Arranca());
    for (const int comando : {ID_IDIOMA_CASTELLANO, ID_IDIOMA_CATALAN, ID_IDIOMA_GALLEGO, ID_IDIOMA_VALENCIANO}) {
        ASSERT_TRUE(programa.Ejecuta(comando));
        std::vector<std::string> ingles;
        {
            TraduccionOriginal original;
            QCoreApplication::installTranslator(&original);
            ingles = textosDialogosQt();
            QCoreApplication::removeTranslator(&original);
        }
        const std::vector<std::string> traducidos = textosDialogosQt();
        ASSERT_EQ(traducidos.size(), ingles.size()) << comando;
        for (std::size_t i = 0; i < ingles.size(); ++i)
            if (traducidos[i] == ingles[i] && !iguales.count(ingles[i]) && ingles[i].rfind('/', 0) != 0 &&
                ingles[i].find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
                ADD_FAILURE() << comando << ": \"" << ingles[i] << "\" stays in English";
    }
}

TEST(Idiomas, TheWordsTheIssueNamedAreCastellanoInCastellano)
{
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1111\n");
    ASSERT_TRUE(programa.Arranca());
    ASSERT_TRUE(programa.Ejecuta(ID_IDIOMA_CASTELLANO));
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
