// A bank account typed wrong on the payment pages of both forms, as the user types it: the part just
// typed is cleared and the editor goes on, so no cell shows digits the declaration does not hold.
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>

#include <controls/ceditex.h>
#include <core/ckodaldoc.h>
#include <platform/ui/constantes.h>
#include <shell/crentaapp.h>
#include <views/ckodalview.h>
#include <views/controldescriptor.h>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using M = Mecanografo;

// The part of the account in `campo` typed over whole with `texto`.
void reescribe(Mecanografo& usuario, const char* campo, const std::string& texto)
{
    ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda(campo));
    M::seleccionaTexto();
    M::teclea(texto);
}

void asienta()
{
    for (int i = 0; i < 5; ++i)
        QTest::qWait(10);
}

struct Caso {
    const char* declaracion;
    int pagina;
    const char* parte;    // the part typed wrong
    const char* texto;    // what is typed over it
    const char* clic;     // where the user clicks then ("" Tab)
    const char* destino;  // where the editor goes
};

const Caso kCasos[] = {
    // Page 311: from the office, a click on the account number; the editor goes to the check digits,
    // the field after the office, and the quota is calculated again.
    {"PATRIMONIO DEMO", 311, "SUC", "0419", "CC", "DC"},
    // Page 215: the refund account's check digits, then Tab: the editor moves on to the number.
    {"DEMOSTRACION", 215, "DC3", "99", "", "CC3"},
};

class CuentaErronea : public testing::TestWithParam<Caso> {};

TEST_P(CuentaErronea, PierdeLaParteTecleadaYElEditorSigue)
{
    const Caso& c = GetParam();
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice(c.declaracion)));
    // As the declaration stands after any change: calculated, with its quota to pay.
    ASSERT_NE(programa.app().DameDocumento(), nullptr);
    programa.app().DameDocumento()->Calcula(1);
    Mecanografo usuario{programa};
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(c.pagina));
    const std::string antes = usuario.valor(c.parte);
    ASSERT_FALSE(antes.empty()) << "the demonstration's account";
    usuario.sinMensajes("the page shown");

    ASSERT_NO_FATAL_FAILURE(reescribe(usuario, c.parte, c.texto));
    if (*c.clic) {
        const ControlDescriptor* d = usuario.celda(c.clic);
        CKodalView* v = usuario.vista();
        const QPoint centro((d->rect.left + d->rect.right) / 2, (d->rect.top + d->rect.bottom) / 2);
        M::clic(v, centro - v->posicionScroll());
    } else {
        M::tecla(Qt::Key_Tab);
    }
    asienta();

    EXPECT_EQ(usuario.mensajesNuevos(), std::vector<std::string>{"CUEN007"});
    EXPECT_EQ(usuario.valor(c.parte), "") << "the cell shows what the declaration holds";
    CKodalView* v = usuario.vista();
    EXPECT_EQ(v->campoActual(), usuario.indiceCelda(c.destino)) << "the editor goes on to " << c.destino;
    EXPECT_EQ(v->CampoPendiente(), 0) << "nothing is left to correct";
    ASSERT_NE(v->editor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), v->editor());
    programa.servicios.respuestasCaja = {IDNO};
}

INSTANTIATE_TEST_SUITE_P(Pagos, CuentaErronea, testing::ValuesIn(kCasos),
                         [](const testing::TestParamInfo<Caso>& i) { return "Page" + std::to_string(i.param.pagina); });

}  // namespace
