// The editor reached from the keyboard comes into sight: Shift+Tab from a cell low on the page up to
// the cells at its top scrolls the page to the editor's top edge, the editor whole.
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>

#include <controls/ceditex.h>
#include <platform/ui/constantes.h>
#include <views/ckodalview.h>
#include <views/controldescriptor.h>

#include <QApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using M = Mecanografo;

struct SubidaCelda {
    int pagina;
    const char* desde;  // a cell low on the page
    const char* hasta;  // a cell at its top, reached with Shift+Tab
};

class CeldaVisible : public testing::TestWithParam<SubidaCelda> {};

TEST_P(CeldaVisible, ShiftTabUpToTheTopOfThePageScrollsToTheEditorsTopEdge)
{
    const SubidaCelda& c = GetParam();
    // The sections bar docked below the pages leaves them an area the lower cells need scrolling to.
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n[Aspecto]\nBarApartados=1\n");
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("PATRIMONIO DEMO")));
    M usuario(programa);
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(c.pagina));
    CKodalView* v = usuario.vista();
    ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda(c.desde));
    ASSERT_GT(v->posicionScroll().y(), 0) << "the page scrolled down to " << c.desde;

    for (int i = 0; i < 80 && std::strcmp(v->DameControl(v->campoActual())->Identifica, c.hasta) != 0; ++i)
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Backtab, int(Qt::ShiftModifier)));
    ASSERT_STREQ(v->DameControl(v->campoActual())->Identifica, c.hasta);
    QApplication::processEvents();

    QRect vista = v->rect();
    for (const QScrollBar* barra : v->findChildren<QScrollBar*>())
        if (barra->isVisible())
            (barra->orientation() == Qt::Vertical ? vista.setRight(barra->x() - 1) : vista.setBottom(barra->y() - 1));
    const QRect editor = v->editor()->geometry();
    EXPECT_TRUE(vista.contains(editor)) << "editor at (" << editor.left() << ", " << editor.top() << ")-("
                                        << editor.right() << ", " << editor.bottom() << "), view to (" << vista.right()
                                        << ", " << vista.bottom() << ")";
    EXPECT_EQ(editor.top(), 0) << "the page scrolls to the editor's top edge, no further";
    programa.servicios.respuestasCaja = {IDNO};
}

INSTANTIATE_TEST_SUITE_P(Paginas, CeldaVisible,
                         testing::Values(SubidaCelda{301, "ZRCP", "ZADMON"}, SubidaCelda{301, "ZRCP", "ZDELEG"},
                                         SubidaCelda{308, "DEUD131", "DERO011"}),
                         [](const auto& i) { return std::to_string(i.param.pagina) + i.param.hasta; });

}  // namespace
