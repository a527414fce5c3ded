// The road from New and Open to the one open declaration, with the main frame of the program.
#include "fixturaindice.h"

#include <core/c714doc.h>
#include <core/crentadoc.h>
#include <platform/base/campos.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/cview.h>
#include <shell/cdeclartemplate.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cdocumentodeclaracion.h>
#include <shell/cgestordeclaraciones.h>
#include <shell/crentaapp.h>
#include <shell/recursosnelvar.h>
#include <views/caccesotab.h>
#include <views/cbarraapartados.h>
#include <views/cmainframe.h>

#include <QAbstractButton>
#include <QTemporaryDir>

#include <calc/bloquedatos100.h>
#include <calc/bloquedatos714.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Sizes of the data block for rows that stand for saved declarations; each row gets the size of
// its kind.
constexpr size_t kBloque100 = BloqueDatos100::kTamanio;
constexpr size_t kBloque714 = BloqueDatos714::kTamanio;

/// The program's application object and main frame around a declarations manager.
/// An application object made with the settings and data folders of `dir`.
std::unique_ptr<CRentaApp> creaAplicacion(const QTemporaryDir& dir)
{
    // The variables and the profile must be in place before the application object is built, so
    // that what it reads at construction comes from the test's folders and not from the user's.
    setenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/cfg")).toLocal8Bit().constData(), 1);
    setenv("XDG_DATA_HOME", (dir.path() + QStringLiteral("/share")).toLocal8Bit().constData(), 1);
    EscribePerfilPrueba(dir.path().toStdString() + "/cfg");
    return std::make_unique<CRentaApp>();
}

// The order of the members matters: app is built from dir and gestor from app, and they are
// destroyed the other way round, so the folder outlives both.
struct Programa {
    QTemporaryDir dir;
    std::unique_ptr<CRentaApp> app = creaAplicacion(dir);
    CGestorDeclaraciones gestor{*app};
    CMainFrame* marco = nullptr;
    int indicesMostrados = 0;
    std::function<int(CDlgIndiceDeclaraciones&)> alMostrarIndice;

    explicit Programa(FixturaIndice& f)
    {
        EXPECT_EQ(app->contexto().baseDatosRed().Abre(f.base.red(), 1, 3, "", ""), 1);
        app->contexto().mensajes().setPresentador(&f.mensajes);
        // Held as a plain pointer and also given to the application as its main window; the
        // destructor has it destroyed through the application.
        marco = new CMainFrame(app->contexto(), &gestor);
        EXPECT_TRUE(marco->Crea());
        app->m_pMainWnd = marco;
        app->PonGestor(&gestor);
        gestor.m_muestraBarraApartados = [this](int base) { marco->MuestraBarraApartados(base); };
        gestor.m_ocultaBarraApartados = [this] { marco->OcultaBarraApartados(); };
        // Replaces the modal run of the index: the dialog is created, the test's function acts on
        // it and gives the end code, and the dialog is closed. Without a function the index counts
        // as cancelled.
        gestor.m_ejecutaIndice = [this](CDlgIndiceDeclaraciones& d) {
            ++indicesMostrados;
            d.Create();
            const int fin = alMostrarIndice ? alMostrarIndice(d) : IDCANCEL;
            d.close();
            return fin;
        };
    }
    ~Programa()
    {
        // The declaration is closed first because closing still uses the frame, for its menu and
        // sections bar. The manager is detached before the frame goes.
        gestor.CierraDeclaracionAbierta();
        app->PonGestor(nullptr);
        // The frame writes its settings while the test's folders are still the settings folders.
        app->DestruyeVentanaPrincipal();
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
    }
    // The key of the first menu entry, such as "menu:133/0", is enough to tell the menus apart; it
    // is empty when there is no menu.
    std::string menu() const { return marco->menuActual().empty() ? "" : marco->menuActual().front().clave; }
};

void pulsa(CDialog& d, int id) { dynamic_cast<QAbstractButton*>(d.GetDlgItem(id))->click(); }

/// A page view whose field `pendiente` (from 1) must be corrected.
class VistaPendiente : public CView, public IVistaPagina {
public:
    // 0 means that no field is pending.
    int pendiente = 0;
    // Records the fields the manager asks to go to, counted from 0.
    std::vector<int> irA;
    std::string NombreClase() const override { return "ORD001"; }
    int CampoPendiente() override { return pendiente; }
    void IrACampo(int campo) override { irA.push_back(campo); }
    void ActivaCampo(int) override {}
    int DameNumeroPagina() override { return 201; }
    void MuestraValores() override {}
    int ConfirmaEditor() override { return -1; }
};

}  // namespace

TEST(GestorDeclaraciones, NewWealthTaxDeclarationOpensWithMenu133AndItsSectionsBar)
{
    FixturaIndice f(TresDeclaraciones());
    Programa p(f);
    // Plays the user: types the name, chooses wealth tax with 772 and presses Alta, whose end code
    // the manager then receives.
    p.alMostrarIndice = [](CDlgIndiceDeclaraciones& d) {
        Teclea(d.cajaNombre(), "Patrimonio Nuevo");
        pulsa(d, 772);
        pulsa(d, 355);
        return d.codigoFin();
    };

    p.gestor.Nueva();

    auto* doc = dynamic_cast<C714Doc*>(p.gestor.DocumentoAbierto());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->claveSinBlancos(), "Patrimonio Nuevo");
    // 1 for a declaration just created; one opened from the list has 0.
    EXPECT_EQ(doc->modoCreacion(), 1);
    EXPECT_EQ(p.gestor.TipoAbierta(), 3);
    EXPECT_EQ(p.menu(), "menu:133/0");
    // Base 300 belongs to wealth tax and base 200 to income tax, just as menus 133 and 126 do.
    EXPECT_EQ(p.marco->barraApartados()->base(), 300);
    EXPECT_EQ(p.marco->barraApartados()->solapas()->base(), 300);
    EXPECT_GT(p.marco->barraApartados()->solapas()->numeroSolapas(), 0);
    // The fixture's frame makes no page windows: the document's failed page window message, and no
    // text about pages this version would lack.
    EXPECT_EQ(f.mensajes.claves(), std::vector<std::string>{"WIN020"});
    EXPECT_TRUE(f.servicios.cajas.empty());
    EXPECT_EQ(p.gestor.documentoAbierto()->GetTitle(), "Patrimonio Nuevo");
    // The first template is the income-tax one; the wealth-tax document must not end up in it.
    EXPECT_EQ(p.gestor.plantillas()[0]->documentos().size(), 0u);
    // The row is there from Alta on, before any save, which is why closing has to delete it.
    EXPECT_EQ(f.filas()[3].tipo, 3);

    // Never saved: closing deletes its row and brings menu 118 back.
    EXPECT_EQ(p.gestor.CierraDeclaracionAbierta(), 1);
    EXPECT_TRUE(p.gestor.BorradaAlCerrar());
    EXPECT_EQ(p.gestor.DocumentoAbierto(), nullptr);
    EXPECT_EQ(f.filas().size(), 3u);
    EXPECT_EQ(p.menu(), "menu:118/0");
}

TEST(GestorDeclaraciones, IncomeTaxDeclarationChosenInTheIndexOpensWithMenu126)
{
    FixturaIndice f({});
    f.anade("Renta Guardada", 2, kBloque100);
    Programa p(f);
    p.alMostrarIndice = [](CDlgIndiceDeclaraciones& d) {
        // The index starts on its first row, so Seleccionar alone takes the only declaration.
        pulsa(d, 1);
        return d.codigoFin();
    };

    p.gestor.Abrir();

    auto* doc = dynamic_cast<CRentaDoc*>(p.gestor.DocumentoAbierto());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->claveSinBlancos(), "Renta Guardada");
    EXPECT_EQ(doc->modoCreacion(), 0);
    // An open declaration keeps its row locked, so that another process cannot open or delete it
    // meanwhile.
    EXPECT_TRUE(doc->filaBloqueada());
    EXPECT_EQ(p.menu(), "menu:126/0");
    EXPECT_EQ(p.marco->barraApartados()->base(), 200);
    EXPECT_EQ(p.gestor.ClaveAbierta(), "Renta Guardada");
}

TEST(GestorDeclaraciones, OpeningAnotherWhileModifiedAsksToSaveFirstAndCancelKeepsIt)
{
    FixturaIndice f({});
    f.anade("Primera", 2, kBloque100);
    f.anade("Segunda", 3, kBloque714);
    Programa p(f);
    ASSERT_TRUE(p.gestor.AbreDeclaracion("Primera", 2, "", 0));
    CKodalDoc* primera = p.gestor.DocumentoAbierto();
    // Without a change there would be no question to save, and the index would appear at once.
    primera->SetModifiedFlag(true);
    f.servicios.cajas.clear();  // the page this version lacks
    // Cancel must stop everything: the index is not shown, and the same document stays open, still
    // modified and still locked.
    f.servicios.respuestasCaja = {IDCANCEL};

    p.gestor.Abrir();

    ASSERT_EQ(f.servicios.cajas.size(), 1u);
    EXPECT_NE(f.servicios.cajas[0].texto.find("Primera"), std::string::npos);
    EXPECT_EQ(f.servicios.cajas[0].tipo, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(p.indicesMostrados, 0);
    EXPECT_EQ(p.gestor.DocumentoAbierto(), primera);
    EXPECT_TRUE(primera->IsModified());
    EXPECT_TRUE(primera->filaBloqueada());

    // Answering No closes it unsaved; the index then opens the second one.
    f.servicios.respuestasCaja = {IDNO};
    p.alMostrarIndice = [](CDlgIndiceDeclaraciones& d) {
        // A double click on row 2, Segunda; row 1 is Primera, which was just closed.
        SendMessage(&d, 0x40C, 2, 1);
        return d.codigoFin();
    };
    p.gestor.Abrir();

    EXPECT_EQ(p.indicesMostrados, 1);
    auto* segunda = dynamic_cast<C714Doc*>(p.gestor.DocumentoAbierto());
    ASSERT_NE(segunda, nullptr);
    EXPECT_EQ(segunda->claveSinBlancos(), "Segunda");
    EXPECT_EQ(p.menu(), "menu:133/0");
    EXPECT_EQ(p.marco->barraApartados()->base(), 300);
}

TEST(GestorDeclaraciones, APendingFieldIsShownInsteadOfTheIndex)
{
    FixturaIndice f({});
    f.anade("Primera", 2, kBloque100);
    Programa p(f);
    ASSERT_TRUE(p.gestor.AbreDeclaracion("Primera", 2, "", 0));
    VistaPendiente vista;
    // The field is the third counted from 1; IrACampo counts from 0 and so gets 2.
    vista.pendiente = 3;
    p.gestor.documentoAbierto()->AddView(&vista);

    p.gestor.Abrir();

    EXPECT_EQ(vista.irA, std::vector<int>{2});
    EXPECT_EQ(p.indicesMostrados, 0);
    EXPECT_NE(p.gestor.DocumentoAbierto(), nullptr);
    // A pending field also blocks a direct close, and the result is then 0 instead of 1.
    EXPECT_EQ(p.gestor.CierraDeclaracionAbierta(), 0);

    // Corrected: the index shows, and cancelling it leaves nothing open.
    vista.pendiente = 0;
    // Abrir closes the open declaration before it shows the index, so a cancelled index leaves
    // none open.
    p.gestor.Abrir();
    EXPECT_EQ(p.indicesMostrados, 1);
    EXPECT_EQ(p.gestor.DocumentoAbierto(), nullptr);
    // The row stays because this declaration was not new; only a new one that was never saved
    // loses its row on closing.
    EXPECT_EQ(f.filas().size(), 1u);
}

TEST(GestorDeclaraciones, ADeclarationOpenElsewhereIsNotOpenedNorDeleted)
{
    // Cancel answers any message about the locked row, so the attempt is given up instead of
    // repeated.
    FixturaIndice f({}, BOTON_CANCELAR);
    f.anade("Compartida", 3, kBloque714);
    ProcesoQueBloquea otro(f.base.red(), "Compartida");
    ASSERT_TRUE(otro.bloqueando());
    Programa p(f);

    EXPECT_FALSE(p.gestor.AbreDeclaracion("Compartida", 3, "", 0));

    EXPECT_EQ(p.gestor.DocumentoAbierto(), nullptr);
    // The failed opening may not leave a half-opened document in the wealth-tax template.
    EXPECT_EQ(p.gestor.plantillas()[1]->documentos().size(), 0u);
    EXPECT_EQ(f.filas().size(), 1u);
}

TEST(GestorDeclaraciones, ANewIncomeTaxDeclarationWithoutItsWizardIsClosedAndItsRowDeleted)
{
    FixturaIndice f({});
    Programa p(f);
    // No kind button is pressed, so the index's initial choice, income tax, applies.
    p.alMostrarIndice = [](CDlgIndiceDeclaraciones& d) {
        Teclea(d.cajaNombre(), "Sin Asistente");
        pulsa(d, 355);
        return d.codigoFin();
    };

    p.gestor.Nueva();

    EXPECT_EQ(p.gestor.DocumentoAbierto(), nullptr);
    // Alta had already stored the row, so an empty table shows that closing removed it again.
    EXPECT_TRUE(f.filas().empty());
}

TEST(DeclarTemplate, NoDocumentShowsMues009)
{
    FixturaIndice f({});
    InstalaRecursosNelvar(Recursos());
    CDeclarTemplate plantilla(f.contexto.mensajes(), 126, nullptr, nullptr, nullptr);
    // With no way to make a document the template reports MUES009 and gives back null, which
    // callers must expect.
    EXPECT_EQ(plantilla.OpenDocumentFile(), nullptr);
    EXPECT_EQ(f.mensajes.claves(), std::vector<std::string>{"MUES009"});
    // The type name depends on the number given to the template: 126 and 133 give different ones.
    EXPECT_EQ(plantilla.NombreTipo(), "VadOravi");
    EXPECT_EQ(CDeclarTemplate(f.contexto.mensajes(), 133, nullptr, nullptr, nullptr).NombreTipo(), "VuzIdadar");
}
