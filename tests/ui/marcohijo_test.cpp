/*
 * Checks how page windows behave inside the main window, and what the about box shows. A document
 * that records its update hints and a page view with a settable pending field stand in for the
 * real ones, and abre joins them in a child frame. Switching between two such pages then shows the
 * recalculation, the return of the focus and the routing of commands.
 */
#include "entornoui.h"

#include <controls/clinklabel.h>
#include <core/interfacesdocumento.h>
#include <platform/ui/cdocument.h>
#include <platform/ui/cview.h>
#include <shell/cdlgacercade.h>
#include <shell/crentaapp.h>
#include <views/cchildframe.h>
#include <views/cmainframe.h>

#include <QApplication>
#include <QMdiArea>

#include <gtest/gtest.h>

namespace {

class DocumentoContador : public CDocument {
public:
    // Notes the hint and then passes the call on, so the views are still updated as usual.
    void UpdateAllViews(CView* emisor, long hint, void* datos) override
    {
        hints.push_back(hint);
        CDocument::UpdateAllViews(emisor, hint, datos);
    }
    std::vector<long> hints;
};

class VistaPaginaFalsa : public CView, public IVistaPagina {
public:
    std::string NombreClase() const override { return "ORD001"; }
    int CampoPendiente() override { return pendiente; }
    void IrACampo(int) override {}
    void ActivaCampo(int) override {}
    int DameNumeroPagina() override { return 201; }
    void MuestraValores() override {}
    int ConfirmaEditor() override { return -1; }
    // Nonzero makes the view report a field not yet finished, which is what pulls the focus back
    // on leaving the page.
    int pendiente = 0;
};

class MarcoHijo : public ::testing::Test {
protected:
    void SetUp() override
    {
        marco = new CMainFrame(app.contexto(), app.gestor());
        ASSERT_TRUE(marco->Crea());
        app.m_pMainWnd = marco;
        marco->show();
        // A widget reports hasFocus only inside the active window.
        QApplication::setActiveWindow(marco);
    }
    void TearDown() override
    {
        app.m_pMainWnd = nullptr;
        marco->DestroyWindow();
        delete marco;
    }
    // The new view comes back through the reference, already joined to the document and to its
    // frame.
    CChildFrame* abre(CDocument& doc, VistaPaginaFalsa*& vista)
    {
        auto* hijo = new CChildFrame;
        vista = new VistaPaginaFalsa;
        doc.AddView(vista);
        hijo->PonVista(vista);
        marco->AnadeHijo(hijo);
        return hijo;
    }
    EntornoUi entorno;
    CRentaApp app;
    CMainFrame* marco = nullptr;
};

TEST_F(MarcoHijo, LeavingAPageRecalculatesAndAPendingFieldKeepsTheFocus)
{
    DocumentoContador doc;
    VistaPaginaFalsa *a = nullptr, *b = nullptr;
    CChildFrame* hijoA = abre(doc, a);
    EXPECT_TRUE(hijoA->isMaximized());
    // Drops the hints from opening the first page, so that only those from leaving it are
    // compared.
    doc.hints.clear();
    CChildFrame* hijoB = abre(doc, b);
    EXPECT_EQ(marco->MDIGetActive(), hijoB);
    EXPECT_EQ(doc.hints, std::vector<long>{HINT_RECALCULA});

    b->pendiente = 3;
    doc.hints.clear();
    marco->areaMdi()->setActiveSubWindow(hijoA);
    EXPECT_EQ(doc.hints, std::vector<long>{HINT_RECALCULA});
    // The focus goes back to b only once the pending events have run, although the recalculation
    // was immediate.
    QCoreApplication::processEvents();
    EXPECT_TRUE(b->hasFocus());

    // Commands of the active page's frame come first.
    int ejecutado = 0;
    a->ManejaComando(2022, [&] { ++ejecutado; });
    marco->areaMdi()->setActiveSubWindow(hijoA);
    EXPECT_TRUE(marco->EjecutaComando(2022));
    EXPECT_EQ(ejecutado, 1);
    // doc is local and goes before TearDown destroys the main window, so it is closed here while
    // everything still exists.
    doc.OnCloseDocument();
}

TEST_F(MarcoHijo, TheAboutBoxShowsTheVersionAndTheAgencyLinks)
{
    CDlgAcercaDe d(marco);
    // Set before DoModal, which does not return until the dialog ends.
    AlAbrirModal([](QWidget* w) { static_cast<CDialog*>(w)->EndDialog(1); });
    d.DoModal();
    EXPECT_EQ(d.GetDlgItemText(525), VersionPrograma().productVersion);
    EXPECT_EQ(d.GetDlgItemText(584), "Nelvar");
    auto* correo = d.item<CLinkLabel>(634);
    auto* web = d.item<CLinkLabel>(670);
    ASSERT_NE(correo, nullptr);
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(correo->destino(), CDlgAcercaDe::CORREO);
    EXPECT_EQ(web->destino(), CDlgAcercaDe::WEB);
    EXPECT_EQ(correo->text(), QStringLiteral("Correo de la ORVA"));
    EXPECT_TRUE(correo->font().underline());
}

}  // namespace
