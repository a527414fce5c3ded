// Pages 208 and 209 after the dialog of a transfer row's value, typed as a user types it: the page
// command leaves for the next page at its first press, and that page comes up in front, maximized
// in the area, with the focus in its editor. The page left moves its editor back to the row's holder
// after the recalculation, behind the new one.
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>

#include <controls/ceditex.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/cdlgelementopatrimonial.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/cmdichildwnd.h>
#include <platform/ui/constantes.h>
#include <shell/crentaapp.h>
#include <views/ckodalview.h>
#include <views/cmainframe.h>
#include <views/comandos.h>
#include <views/controldescriptor.h>

#include <QApplication>
#include <QMdiArea>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

using M = Mecanografo;

// A transfer row of the page: its cells in the page design and the date of acquisition typed.
struct Caso {
    int pagina;
    const char *titular, *descripcion, *adquisicion, *transmision, *valor;
    const char* fechaAdquisicion;
};

const Caso kCasos[] = {
    // Held less than a year.
    {208, "G2T0", "G2DE0", "G2FA0", "G2FT0", "G2VT0", "15032000"},
    // Held more than a year: listed shares, chosen in the element-type dialog the holder opens.
    {209, "G2LT0", "G2CDE0", "G2LFA0", "G2LFT0", "G2LVT0", "15031994"},
};

std::string nombre(const testing::TestParamInfo<Caso>& info) { return "Page" + std::to_string(info.param.pagina); }

// The posted work of the pages (editors moved after a recalculation) done, as the loop does it.
void asienta()
{
    for (int i = 0; i < 5; ++i)
        QTest::qWait(10);
}

// The page view in front: the one of the area's active child frame.
CKodalView* alFrente(ProgramaPrueba& programa)
{
    CMDIChildWnd* hijo = programa.marco()->MDIGetActive();
    return hijo ? dynamic_cast<CKodalView*>(hijo->GetActiveView()) : nullptr;
}

int indice(CKodalView& vista, const ControlDescriptor* d)
{
    for (int i = 0; i < vista.DameNumControles(); ++i)
        if (vista.DameControl(i) == d)
            return i;
    return -1;
}

class PaginasFilas : public testing::TestWithParam<Caso> {
protected:
    void SetUp() override
    {
        GuardaDemostracion(programa.carpetaDatos(), "Renta ganancias");
        ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta ganancias")));
        ASSERT_NE(programa.app().DameDocumento(), nullptr);
    }

    void TearDown() override { programa.servicios.respuestasCaja = {IDNO}; }

    // The row typed (holder, description, both dates) and its transfer value given in the value
    // cell's dialog: the editor stays on the value cell, marked modified by the dialog.
    void filaConDialogo(const Caso& c)
    {
        programa.CuandoModal<CDlgElementoPatrimonial>([](CDlgElementoPatrimonial& d) {
            CGridCtrl* rejilla = d.rejilla();
            for (int f = 0; f < rejilla->GetRowCount(); ++f)
                if (rejilla->GetItemText(f, 1).rfind("Acciones admitidas", 0) == 0)
                    M::clic(rejilla->viewport(), rejilla->visualRect(rejilla->model()->index(f, 1)).center());
            M::clic(d.GetDlgItem(IDOK));
        });
        ASSERT_NO_FATAL_FAILURE(usuario.transmision(
            c.pagina, {c.titular, c.descripcion, c.adquisicion, c.transmision, c.valor}, c.fechaAdquisicion));
        ASSERT_EQ(usuario.valor(c.valor), "1.850.000");
        CKodalView* v = usuario.vista();
        ASSERT_EQ(v->campoActual(), indice(*v, usuario.celda(c.valor))) << "the editor stays on the value cell";
        ASSERT_TRUE(v->editor()->GetModify());
    }

    ProgramaPrueba programa;
    Mecanografo usuario{programa};
};

TEST_P(PaginasFilas, TheFirstPageCommandAfterARowDialogShowsTheNextPage)
{
    const Caso& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(filaConDialogo(c));
    CKodalView* dejada = usuario.vista();
    const int titular = indice(*dejada, usuario.celda(c.titular));

    ASSERT_TRUE(programa.Ejecuta(ID_PAGINA_SIGUIENTE));
    asienta();

    CKodalView* frente = alFrente(programa);
    ASSERT_NE(frente, nullptr);
    EXPECT_EQ(frente->DameNumeroPagina(), c.pagina + 1) << "the page in front";
    EXPECT_NE(frente->editor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), frente->editor()) << "the keys go to the page in front";
    EXPECT_EQ(dejada->campoActual(), titular) << "the page left has its editor back on the row's holder";
    EXPECT_NE(QApplication::focusWidget(), dejada->editor());
    usuario.sinMensajes("the page command");
}

TEST_P(PaginasFilas, TheNextPageOpensMaximizedAndActiveInFrontOfThePageLeft)
{
    const Caso& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(filaConDialogo(c));
    CMDIChildWnd* dejado = usuario.vista()->GetParentFrame();

    ASSERT_TRUE(programa.Ejecuta(ID_PAGINA_SIGUIENTE));
    asienta();

    CKodalView* nueva = usuario.vista();
    ASSERT_EQ(nueva->DameNumeroPagina(), c.pagina + 1);
    CMDIChildWnd* marco = nueva->GetParentFrame();
    QMdiArea* area = programa.marco()->areaMdi();
    EXPECT_EQ(area->activeSubWindow(), marco);
    EXPECT_TRUE(marco->isMaximized());
    EXPECT_EQ(marco->geometry(), area->viewport()->rect()) << "the frame fills the area";
    EXPECT_GE(nueva->height(), area->viewport()->height() - 40) << "the page fills its frame";
    EXPECT_FALSE(dejado->isMaximized()) << "the page left stays behind";
    // Its editor is open on its first editable field.
    ASSERT_NE(nueva->editor(), nullptr);
    EXPECT_EQ(nueva->campoActual(), nueva->PrimerCampoEditable());
    EXPECT_EQ(QApplication::focusWidget(), nueva->editor());
}

// Page 208: a transfer date of 2001 typed over the row's date, as the user does it. The notice
// takes the date and the row's amounts; nothing of the row stays in the sum of the general part.
TEST(PaginaFilas208, UnaTransmisionDe2001SeLlevaLaFechaYLosImportesDeLaFila)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Renta ganancias");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta ganancias")));
    Mecanografo usuario{programa};
    ASSERT_NO_FATAL_FAILURE(
        usuario.rellena(208, {{"G2T0", "d"}, {"G2DE0", "ACCIONES TELEFONICA"}, {"G2FA0", "15032000"}}));
    ASSERT_NO_FATAL_FAILURE(usuario.escribe(208, "G2FT0", "20092000"));
    ASSERT_NO_FATAL_FAILURE(usuario.abreDialogo(208, "G2VT0", [](QWidget& ventana) {
        auto& d = dynamic_cast<CDialog&>(ventana);
        M::escribeEn(d.GetDlgItem(1117), "920000");
        M::clic(d.GetDlgItem(IDOK));
    }));
    ASSERT_EQ(usuario.valor("G2VT0"), "920.000");
    usuario.sinMensajes("the row typed");
    const std::string suma = usuario.valor("T807");

    // The date selected whole, emptied with Delete (a digit goes only where the caret stands) and
    // typed again.
    ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("G2FT0"));
    M::seleccionaTexto();
    M::tecla(Qt::Key_Delete);
    M::teclea("10012001");
    M::tecla(Qt::Key_Tab);
    asienta();

    EXPECT_EQ(usuario.mensajesNuevos(), std::vector<std::string>{"100R166"});
    EXPECT_EQ(usuario.valor("G2FT0"), "  /  /    ");
    EXPECT_EQ(usuario.valor("G2VT0"), "") << "the amounts go with the date";
    EXPECT_NE(usuario.valor("T807"), suma) << "the row no longer counts in the sum of the general part";
    programa.servicios.respuestasCaja = {IDNO};
}

INSTANTIATE_TEST_SUITE_P(Transmisiones, PaginasFilas, testing::ValuesIn(kCasos), nombre);

}  // namespace
