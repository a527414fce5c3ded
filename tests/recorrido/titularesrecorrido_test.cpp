// The holder selector of a cell dialog at the keyboard, as a new user meets it: a single declarant
// without children, made with Alta, types a first child as the perceptor of the payers' dialog of
// page 202.
#include "mecanografo.h"

#include <tests/app/programaprueba.h>
#include <tests/common/ventanaactiva.h>

#include <controls/choverbutton.h>
#include <controls/ctitularedit.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <platform/base/cp1252.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/crentaapp.h>
#include <views/comandos.h>
#include <wizards/cdatosfam.h>
#include <wizards/cdatosfam1.h>

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using M = Mecanografo;

constexpr int kPerceptor1 = 1135, kBruto1 = 463;

}  // namespace

TEST(TitularesRecorrido, AChildTheReturnDoesNotHaveIsRefusedAndThePayGoesToTheDeclarant)
{
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Soltero"));
    ASSERT_EQ(programa.app().DameDocumento()->modalidad(), 2) << "the declarant's own return";
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(202));
    ASSERT_EQ(usuario.valor("RTDIN"), "");

    // "1" and the pay, as the walk typed them: the perceptor is refused, so no pay can be typed.
    usuario.abreDialogo(202, "RTDIN", [](QWidget& ventana) {
        auto& d = dynamic_cast<CDialogoDeclarado&>(ventana);
        ASSERT_NO_FATAL_FAILURE(M::clic(d.GetDlgItem(kPerceptor1)));
        ASSERT_NO_FATAL_FAILURE(M::teclea("1"));
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab));
        ASSERT_NO_FATAL_FAILURE(M::teclea("500000"));
        EXPECT_EQ(d.DameTitularFila(0), 0);
        EXPECT_FALSE(d.GetDlgItem(kBruto1)->isEnabled());
        // The list offers what this return has.
        auto* perceptor = dynamic_cast<CTitularEdit*>(d.GetDlgItem(kPerceptor1));
        ASSERT_NE(perceptor, nullptr);
        ASSERT_TRUE(perceptor->boton() && perceptor->boton()->isEnabled()) << "the drop button";
        ASSERT_NO_FATAL_FAILURE(M::clic(perceptor->boton()));
        ASSERT_TRUE(perceptor->ListaAbierta());
        std::vector<std::string> lista;
        for (int i = 0; i < perceptor->lista()->count(); ++i)
            lista.push_back(perceptor->lista()->item(i)->text().toStdString());
        EXPECT_EQ(lista, (std::vector<std::string>{"<BORRAR>", "DECLARANTE"}));
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Escape));
        ASSERT_NO_FATAL_FAILURE(M::clic(d.GetDlgItem(IDOK)));
    });
    EXPECT_EQ(usuario.valor("RTDIN"), "");

    // The declarant as perceptor: the focus goes to the gross pay, so the pay typed next is the
    // declarant's.
    usuario.abreDialogo(202, "RTDIN", [](QWidget& ventana) {
        auto& d = dynamic_cast<CDialogoDeclarado&>(ventana);
        ASSERT_NO_FATAL_FAILURE(M::clic(d.GetDlgItem(kPerceptor1)));
        ASSERT_NO_FATAL_FAILURE(M::teclea("d"));
        EXPECT_EQ(cp1252::aUtf8(dynamic_cast<CEditEx*>(d.GetDlgItem(kPerceptor1))->Texto()), "DECLARANTE");
        EXPECT_EQ(M::foco(), d.GetDlgItem(kBruto1));
        ASSERT_NO_FATAL_FAILURE(M::teclea("500000"));
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab));
        ASSERT_NO_FATAL_FAILURE(M::clic(d.GetDlgItem(IDOK)));
    });
    EXPECT_EQ(usuario.valor("RTDIN"), "500.000");
    programa.servicios.respuestasCaja = {IDNO};
}
