// F1 and the Help button of every dialog of the program open its help topic, and the help file the
// program ships shows that topic.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <app/instalacion.h>

#include <controls/ceditex.h>
#include <controls/choverbutton.h>
#include <core/ckodaldoc.h>
#include <core/temasayuda.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <dialogs/base/registrodialogos.h>
#include <platform/ui/constantes.h>
#include <platform/ui/cventanaayuda.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cdlgintroduccion.h>
#include <shell/crentaapp.h>
#include <views/ckodalview.h>
#include <views/cmainframe.h>
#include <views/comandos.h>
#include <views/ctemplateproppg.h>
#include <wizards/casistente.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

// The topic the application's help opens for `tema`: contexts beyond 633 open the index.
unsigned Abierto(int tema) { return tema < 1 || tema > 633 ? 1u : static_cast<unsigned>(tema); }

/// What one modal window answered to F1 and its Help button.
struct Peticiones {
    // Help topics in the order they were asked for, limited to the requests this one window
    // caused.
    std::vector<unsigned> contextos;
    bool boton = false;
};

/// In a modal dialog or sheet: F1 in its first data-entry edit, F1 on the window itself and a click
/// of its Help button (372 in a dialog, Ayuda in a sheet); then the window is cancelled.
void PideAyuda(QWidget& modal, ProgramaPrueba& programa, Peticiones& p)
{
    // The list of help requests grows for as long as the program runs, so its size on entry marks
    // where this window's own requests begin: with 3 earlier ones, the loops below start at index
    // 3.
    const std::size_t antes = programa.servicios.ayudas.size();
    QWidget* pagina = &modal;
    // In a sheet the edit is looked for in the active page alone, so that the key does not go to
    // an edit of another page.
    if (auto* hoja = dynamic_cast<CAsistente*>(&modal))
        pagina = hoja->GetActivePage();
    const QList<CEditEx*> edits = pagina->findChildren<CEditEx*>();
    // A window without edits is accepted: the F1 sent to the window itself below still has to ask
    // for a topic.
    if (!edits.isEmpty())
        QTest::keyClick(edits.front(), Qt::Key_F1);
    QTest::keyClick(&modal, Qt::Key_F1);
    // Each branch copies the requests and then closes the window, which lets the caller's modal
    // call return. A window that is neither a CDialog nor a CAsistente would get its F1 but would
    // not be closed here.
    if (auto* d = dynamic_cast<CDialog*>(&modal)) {
        if (auto* b = dynamic_cast<QAbstractButton*>(d->GetDlgItem(CTemplateDlg::ID_AYUDA))) {
            p.boton = true;
            b->click();
        }
        for (std::size_t i = antes; i < programa.servicios.ayudas.size(); ++i)
            p.contextos.push_back(programa.servicios.ayudas[i].contexto);
        d->OnCancel();
    } else if (auto* hoja = dynamic_cast<CAsistente*>(&modal)) {
        if (QAbstractButton* b = hoja->BotonPropio(ID_ASISTENTE_AYUDA)) {
            p.boton = true;
            b->click();
        }
        for (std::size_t i = antes; i < programa.servicios.ayudas.size(); ++i)
            p.contextos.push_back(programa.servicios.ayudas[i].contexto);
        hoja->EndDialog(IDCANCEL);
    }
}

/// The help window shows topic `tema` of the file the program asked for.
void MuestraTema(const ProgramaPrueba& programa, unsigned tema)
{
    // Guards the back() below, which needs a non-empty list. A failed ASSERT leaves only this
    // helper: the calling test is marked as failed but goes on.
    ASSERT_FALSE(programa.servicios.ayudas.empty());
    // The file comes from the latest request, the topic from the caller, so several topics can be
    // looked up in one file after a single request.
    ASSERT_TRUE(CVentanaAyuda::Muestra(programa.servicios.ayudas.back().archivo, tema));
    EXPECT_EQ(CVentanaAyuda::ventana()->contexto(), tema) << "the file has no page for topic " << tema;
    CVentanaAyuda::ventana()->close();
}

}  // namespace

// The parameter is the interface language's letter; the test compares it with IdiomaV and expects
// it just before the help file's extension.
class AyudaIdioma : public ::testing::TestWithParam<char> {};

// In each interface language: the help file asked for is the language's, and it has the page.
TEST_P(AyudaIdioma, EveryRegisteredDialogOpensItsTopicWithF1AndItsHelpButton)
{
    const char idioma = GetParam();
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1111\n");
    GuardaDemostracion(programa.carpetaDatos(), "DEMOSTRACION");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("DEMOSTRACION")));
    // The order must follow the letters of "cgv" below, whose position is the index: 'g' is found
    // at 1 and gives ID_IDIOMA_GALLEGO. 'e' is not among them, so it must not reach that lookup;
    // the program is expected to start in it.
    const int comandos[] = {ID_IDIOMA_CATALAN, ID_IDIOMA_GALLEGO, ID_IDIOMA_VALENCIANO};
    if (idioma != 'e') {
        ASSERT_TRUE(programa.Ejecuta(comandos[std::string("cgv").find(idioma)]));
    }
    ASSERT_EQ(programa.app().contexto().IdiomaV, std::string(1, idioma));
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr);
    const AperturaDetalle apertura = AperturaDialogosNelvar();
    ASSERT_TRUE(apertura.fabrica);
    int abiertos = 0;
    for (const EntradaRegistro& e : RegistroDialogos()) {
        // Either flag is enough to leave the entry out.
        if (e.particulares & (PA_SIN_ABRIDOR | PA_SIN_PLANTILLA))
            continue;
        SCOPED_TRACE(e.nombre);
        std::unique_ptr<CDialogoDeclarado> d = apertura.fabrica(e, programa.marco(), 0);
        ASSERT_NE(d, nullptr);
        // Grows the dialog's data to the entry's bytes plus its extra ones, filling with zeros,
        // and never shrinks it: with 8 and 4 declared, 10 bytes become 12 while 20 stay 20.
        d->datos().resize(std::max<std::size_t>(d->datos().size(), std::size_t(e.bytes + e.bytesExtra)), 0);
        d->PonDocumento(doc);
        d->PonMensajes(&doc->contexto().mensajes());
        if (e.particulares & PA_BLOQUE_DECLARACION)
            d->BloqueDeclaracion = doc->Bloque();
        if (e.particulares & PA_FILA_SECCION)
            d->FilaSeccion = 0;
        Peticiones p;
        bool visto = false;
        // Registered before DoModal, which comes back only once PideAyuda has cancelled the
        // window; `visto` tells that the handler really ran.
        programa.CuandoModal<QWidget>([&](QWidget& w) {
            visto = true;
            PideAyuda(w, programa, p);
        });
        d->DoModal();
        ASSERT_TRUE(visto);
        ++abiertos;

        // The expected topic goes through the same limits as the program's: 633 stays 633, while 0
        // or 634 become 1, the index.
        const unsigned tema = Abierto(TemaAyudaDialogo(e.numero));
        // Without this an empty list would pass the loop below unchecked. The count is not fixed,
        // since a dialog may lack an edit or a Help button.
        ASSERT_GE(p.contextos.size(), 1u);
        for (unsigned c : p.contextos)
            EXPECT_EQ(c, tema);
        std::string archivo = programa.servicios.ayudas.back().archivo;
        // Lower-cased so that the comparison ignores the case of the file name; for 'c' the path
        // has to contain "c.hlp". The unsigned char keeps tolower away from negative values.
        std::transform(archivo.begin(), archivo.end(), archivo.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_NE(archivo.rfind(std::string(1, idioma) + ".hlp"), std::string::npos)
            << "not the language's help file: " << archivo;
        MuestraTema(programa, tema);
    }
    // Keeps the test from passing on a registry that is nearly empty or whose entries are nearly
    // all skipped.
    EXPECT_GT(abiertos, 70);
}

// The letter becomes the suffix of each instance's name, so a failure shows its language.
INSTANTIATE_TEST_SUITE_P(Idiomas, AyudaIdioma, ::testing::Values('e', 'c', 'g', 'v'),
                         [](const auto& i) { return std::string(1, i.param); });

TEST(AyudaPrograma, F1OnAFamilyDataPageOpensTheHelpIndexAndAyudaTheSheetsTopic)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "DEMOSTRACION");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("DEMOSTRACION")));
    std::vector<std::pair<int, std::vector<unsigned>>> vistos;
    programa.CuandoModal<CAsistente>([&](CAsistente& hoja) {
        for (int i = 0; i < hoja.GetPageCount(); ++i) {
            hoja.SetActivePage(i);
            CTemplatePropPg* pagina = hoja.GetActivePage();
            // Taken again for each page, so that each entry of `vistos` holds just that page's two
            // requests.
            const std::size_t antes = programa.servicios.ayudas.size();
            QTest::keyClick(pagina, Qt::Key_F1);
            hoja.BotonPropio(ID_ASISTENTE_AYUDA)->click();
            std::vector<unsigned> contextos;
            for (std::size_t k = antes; k < programa.servicios.ayudas.size(); ++k)
                contextos.push_back(programa.servicios.ayudas[k].contexto);
            vistos.push_back({pagina->idPlantilla(), contextos});
        }
        hoja.EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(programa.Ejecuta(ID_DATOS_FAMILIARES));
    ASSERT_EQ(vistos.size(), 4u);
    for (const auto& [plantilla, contextos] : vistos) {
        SCOPED_TRACE(plantilla);
        // The order matters: F1 is pressed before the button is clicked, hence 1 and then 31.
        EXPECT_EQ(contextos, (std::vector<unsigned>{1u, 31u})) << "F1 the help index, Ayuda the sheet's topic";
    }
    MuestraTema(programa, 1);
    MuestraTema(programa, 31);
}

TEST(AyudaPrograma, TheDeclarationsDialogsOpenTheirTopics)
{
    const struct {
        int comando;
        int dialogo;
    } casos[] = {{ID_DIALOGO_IR_A_PAGINA, 194}, {ID_RESUMEN_RESULTADOS, 191}};
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "DEMOSTRACION");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("DEMOSTRACION")));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dialogo);
        Peticiones p;
        programa.CuandoModal<CDialog>([&](CDialog& d) {
            // Confirms that the command opened the dialog whose topic is about to be checked.
            EXPECT_EQ(d.plantilla().id, c.dialogo);
            PideAyuda(d, programa, p);
        });
        programa.Ejecuta(c.comando);
        // Also shows that the command opened its dialog, as the result of Ejecuta is not looked
        // at.
        ASSERT_FALSE(p.contextos.empty());
        for (unsigned contexto : p.contextos)
            EXPECT_EQ(contexto, Abierto(TemaAyudaDialogo(c.dialogo)));
        MuestraTema(programa, Abierto(TemaAyudaDialogo(c.dialogo)));
    }
}

TEST(AyudaPrograma, TheStartUpWindowsOpenTheirTopics)
{
    ProgramaPrueba programa("[Inicio]\nIntroduccion=TRUE\n");
    std::vector<unsigned> intro;
    std::string archivoIntro;
    // The introduction runs inside Arranca, so its handler has to be in place before that call. It
    // is the first window to ask for help, which is why the whole list is taken as its own.
    programa.CuandoModal<CDlgIntroduccion>([&](CDlgIntroduccion& d) {
        QTest::keyClick(&d, Qt::Key_F1);
        for (const auto& a : programa.servicios.ayudas) {
            intro.push_back(a.contexto);
            archivoIntro = a.archivo;
        }
        d.EndDialog(1);
    });
    std::vector<unsigned> indice;
    ASSERT_TRUE(programa.Arranca([&](CDlgIndiceDeclaraciones& d) {
        const std::size_t antes = programa.servicios.ayudas.size();
        QTest::keyClick(&d, Qt::Key_F1);
        // The test only avoids a null pointer: an index without an edit would leave one request
        // and fail the comparison with two below.
        if (QLineEdit* nombre = d.findChild<QLineEdit*>())
            QTest::keyClick(nombre, Qt::Key_F1);
        for (std::size_t i = antes; i < programa.servicios.ayudas.size(); ++i)
            indice.push_back(programa.servicios.ayudas[i].contexto);
    }));
    EXPECT_EQ(intro, std::vector<unsigned>{3u});
    EXPECT_EQ(indice, (std::vector<unsigned>{2u, 2u}));
    // The introduction comes before the main window: its help is the same file all the same.
    EXPECT_EQ(archivoIntro, programa.servicios.ayudas.back().archivo);
    MuestraTema(programa, 2);
}

TEST(AyudaPrograma, F1InACellOfAPageOpensThePagesTopic)
{
    const struct {
        const char* clave;
        int pagina;
        unsigned tema;
    } casos[] = {{"DEMOSTRACION", 2, 202}, {"DEMOSTRACION", 13, 511}, {"PATRIMONIO DEMO", 2, 322}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.clave) + " " + std::to_string(c.pagina));
        // A new program for each case, since each one opens its own declaration from the index.
        ProgramaPrueba programa;
        GuardaDemostraciones(programa.carpetaDatos());
        ASSERT_TRUE(programa.Arranca(AbreEnIndice(c.clave)));
        CKodalDoc* doc = programa.app().DameDocumento();
        ASSERT_NE(doc, nullptr);
        programa.marco()->OnIrAPaginaCampo(static_cast<uintptr_t>(c.pagina), 1);
        // Lets the pending events of the page change run before the view and its cell editor are
        // asked for.
        QApplication::processEvents();
        auto* vista = dynamic_cast<CKodalView*>(doc->vistaActual());
        ASSERT_NE(vista, nullptr);
        ASSERT_NE(vista->editor(), nullptr);
        const std::size_t antes = programa.servicios.ayudas.size();
        QTest::keyClick(vista->editor(), Qt::Key_F1);
        // Exactly one more: a key answered by both the cell's editor and the view around it would
        // count twice.
        ASSERT_EQ(programa.servicios.ayudas.size(), antes + 1);
        EXPECT_EQ(programa.servicios.ayudas.back().contexto, c.tema);
        MuestraTema(programa, c.tema);
    }
}
