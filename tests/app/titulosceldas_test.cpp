// The captions the income-tax page cells give their dialogs: in each language, every cell whose
// design gives its dialog a title opens the dialog under that title as written, accented capitals
// included.
#include "declaracionesguardadas.h"
#include "programaprueba.h"
#include "textosventana.h"

#include <controls/ceditex.h>
#include <core/ckodaldoc.h>
#include <pages/paginarenta.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgmensaje.h>
#include <shell/crentaapp.h>
#include <tools/mkpaginas/disenopagina.h>
#include <views/cmainframe.h>
#include <views/comandos.h>
#include <views/controldescriptor.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const char* const kPerfilTitulos = "[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1111\n";

// The income-tax page designs whose cells give their dialogs a title.
std::vector<diseno::Pagina> disenosConTitulos()
{
    std::vector<diseno::Pagina> r;
    // NV_SOURCE_DIR is joined to the path as adjacent string literals, so it has to be defined as
    // a quoted literal. The designs are read from the source tree when the test runs.
    const QDir d(QStringLiteral(NV_SOURCE_DIR "/data/pages"));
    for (const QString& f : d.entryList({QStringLiteral("2*.pag")}, QDir::Files, QDir::Name)) {
        diseno::Pagina p = diseno::lee(d.filePath(f).toStdString());
        // The file pattern only narrows by first character; the page number read from the design
        // decides, 201 to 215 inclusive. One titled cell is enough to keep the page.
        for (const diseno::Campo& c : p.campos)
            if (p.numero >= 201 && p.numero <= 215 && !c.titulo.empty()) {
                // The move empties the page whose cells the loop is walking, so the break must
                // follow at once.
                r.push_back(std::move(p));
                break;
            }
    }
    return r;
}

// Null when there is no document or when its current view is of another class.
CPaginaRenta* paginaTitulada(ProgramaPrueba& programa)
{
    CKodalDoc* doc = programa.app().DameDocumento();
    return doc ? dynamic_cast<CPaginaRenta*>(doc->vistaActual()) : nullptr;
}

// Every dialog that comes up is cancelled after its title is taken; keyed messages are answered.
void atiendeTitulos(ProgramaPrueba& programa, std::vector<std::string>& titulos)
{
    // The handler keeps references to both arguments, so they must outlive it.
    programa.CuandoModal<QDialog>([&programa, &titulos](QDialog& dlg) {
        // A message gets its first listed result, or 1 when it lists none, and its title is not
        // recorded, so it does not count towards the single title each cell must produce.
        if (auto* m = dynamic_cast<CDlgMensaje*>(&dlg)) {
            m->EndDialog(m->mensaje().resultados.empty() ? 1 : m->mensaje().resultados.front());
        } else {
            titulos.push_back(dlg.windowTitle().toStdString());
            if (auto* c = dynamic_cast<CDialog*>(&dlg))
                c->EndDialog(IDCANCEL);
            else
                dlg.reject();
        }
        // Registers the handler again, so that the next dialog is attended to as well.
        atiendeTitulos(programa, titulos);
    });
}

struct IdiomaTitulos {
    char letra;
    // With 0 no command is run and the language in force is not checked before the cells are.
    int comando;  ///< 0: the language the program starts in
};

class TitulosCeldas : public ::testing::TestWithParam<IdiomaTitulos> {};

}  // namespace

TEST_P(TitulosCeldas, EachCellOpensItsDialogUnderTheTitleItsPageGivesIt)
{
    const IdiomaTitulos idioma = GetParam();
    ProgramaPrueba programa(kPerfilTitulos);
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("DEMOSTRACION")));
    if (idioma.comando) {
        ASSERT_TRUE(programa.Ejecuta(idioma.comando));
        ASSERT_EQ(programa.app().contexto().IdiomaV, std::string(1, idioma.letra));
    }
    std::vector<std::string> titulos;
    atiendeTitulos(programa, titulos);

    for (const diseno::Pagina& p : disenosConTitulos()) {
        // Design numbers run 200 above the page number the frame takes: design 201 is page 1, 215
        // is page 15.
        programa.marco()->OnIrAPaginaCampo(p.numero - 200, 0);
        QApplication::processEvents();
        CPaginaRenta* vista = paginaTitulada(programa);
        ASSERT_NE(vista, nullptr) << p.numero;
        QApplication::setActiveWindow(programa.marco());
        for (std::size_t i = 0; i < p.campos.size(); ++i) {
            const diseno::Campo& campo = p.campos[i];
            if (campo.titulo.empty())
                continue;
            SCOPED_TRACE(std::to_string(p.numero) + " " + campo.identifica);
            // The position in the design serves as the control's index in the view, so both must
            // list the cells in the same order.
            ControlDescriptor* d = vista->DameControl(static_cast<int>(i));
            ASSERT_NE(d, nullptr);
            d->SoloLectur = 0;  // a row's cells open once the row has its holder: the road is the same
            vista->ActivaCampo(static_cast<int>(i));
            QApplication::processEvents();
            // Without this check the key could go to another cell's editor and its title be
            // compared with this one's.
            ASSERT_EQ(vista->campoActual(), static_cast<int>(i));
            ASSERT_NE(vista->editor(), nullptr);
            // Emptied just before the key, so titles left by the previous cell or by activating
            // this one are not counted.
            titulos.clear();
            vista->editor()->setFocus();
            QTest::keyClick(vista->editor(), Qt::Key_5);
            QApplication::processEvents();

            ASSERT_EQ(titulos.size(), 1u) << "no dialog opened";
            EXPECT_EQ(titulos[0], diseno::textoEn(campo.titulo, idioma.letra));
            // The equality above would still hold if the design's text were itself garbled, since
            // both sides would match; this check looks at the characters themselves.
            EXPECT_FALSE(TextoEstropeado(titulos[0])) << titulos[0];
        }
    }
    programa.servicios.respuestasCaja = {IDNO};
}

// The language letter is also the test's name suffix, so each entry needs a different one.
INSTANTIATE_TEST_SUITE_P(Idiomas, TitulosCeldas,
                         ::testing::Values(IdiomaTitulos{'e', 0}, IdiomaTitulos{'c', ID_IDIOMA_CATALAN},
                                           IdiomaTitulos{'g', ID_IDIOMA_GALLEGO},
                                           IdiomaTitulos{'v', ID_IDIOMA_VALENCIANO}),
                         [](const auto& i) { return std::string(1, i.param.letra); });
