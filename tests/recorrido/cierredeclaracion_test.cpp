// Leaving a declaration while a value is still being typed: the value counts as a change, so every
// way out asks whether to save it, and the answer decides what the declaration keeps.
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>

#include <calc/camposregistro.h>
#include <core/ckodaldoc.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/crentaapp.h>
#include <views/ckodalview.h>
#include <views/controldescriptor.h>

#include <gtest/gtest.h>

#include <QApplication>

#include <cctype>
#include <string>

namespace {

using M = Mecanografo;

struct CasoSalida {
    const char* que;
    int orden;          // the command that leaves the declaration
    int respuesta;      // to "ha cambiado ... ¿Desea guardar los datos?"
    bool sigueAbierta;  // the declaration is still open, the number in its cell
    bool guardado;      // reopened, it shows the number typed
};

const CasoSalida kSalidas[] = {
    {"Cerrar, saved", ID_FILE_CLOSE, IDYES, false, true},
    {"Cerrar, not saved", ID_FILE_CLOSE, IDNO, false, false},
    {"Cerrar, cancelled", ID_FILE_CLOSE, IDCANCEL, true, false},
    {"Abrir, saved", ID_FILE_OPEN, IDYES, false, true},
};

class CierreConValorTecleado : public testing::TestWithParam<CasoSalida> {};

TEST_P(CierreConValorTecleado, TheNumberBeingTypedIsAskedAboutAndKeptOnYes)
{
    const CasoSalida& c = GetParam();
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("DEMOSTRACION")));
    Mecanografo usuario{programa};
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(201));
    const std::string antes = usuario.valor("ZTELED");
    ASSERT_NE(antes, "961234567");
    ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("ZTELED"));
    M::seleccionaTexto();
    M::teclea("961234567");
    // Abrir shows the index again: the user leaves it without choosing.
    if (c.orden == ID_FILE_OPEN)
        programa.CuandoModal<CDlgIndiceDeclaraciones>([](CDlgIndiceDeclaraciones& d) { d.EndDialog(IDCANCEL); });
    const std::size_t cajas = programa.servicios.cajas.size();
    programa.servicios.respuestasCaja = {c.respuesta};

    programa.Ejecuta(c.orden);

    EXPECT_EQ(programa.servicios.cajas.size(), cajas + 1) << "the save question";
    EXPECT_EQ(programa.app().DameDocumento() != nullptr, c.sigueAbierta);
    if (c.sigueAbierta) {
        EXPECT_TRUE(programa.app().DameDocumento()->IsModified());
        EXPECT_EQ(usuario.valor("ZTELED"), "961234567");
        programa.servicios.respuestasCaja = {IDNO};
        return;
    }
    programa.Reinicia();
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("DEMOSTRACION")));
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(201));
    EXPECT_EQ(usuario.valor("ZTELED"), c.guardado ? "961234567" : antes);
    programa.servicios.respuestasCaja = {IDNO};
}

INSTANTIATE_TEST_SUITE_P(Salidas, CierreConValorTecleado, testing::ValuesIn(kSalidas),
                         [](const testing::TestParamInfo<CasoSalida>& i) {
                             std::string n;
                             for (const char* p = i.param.que; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     n += *p;
                             return n;
                         });

// A wealth-tax page closed with Ctrl+F4 while 1000000 is being typed in one of its amounts, another
// page staying open: the amount is stored as any value left is, the declaration is marked changed and
// closing it asks to save.
TEST(CierrePagina, ClosingAPageWindowStoresTheValueBeingTyped)
{
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("PATRIMONIO DEMO")));
    Mecanografo usuario{programa};
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(304));
    ASSERT_GE(programa.marco()->hijos().size(), 2u);
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_FALSE(doc->IsModified());
    ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("DEPE05V"));
    ControlDescriptor* d = usuario.celda("DEPE05V");
    ASSERT_TRUE(d && d->valor);
    const void* valor = d->valor;  // in the declaration's block, which outlives the page
    M::seleccionaTexto();
    M::teclea("1000000");

    M::tecla(Qt::Key_F4, Qt::ControlModifier);
    QApplication::processEvents();

    ASSERT_NE(usuario.pagina(), 304) << "the page's window is closed";
    EXPECT_DOUBLE_EQ(leeDouble(valor, 0), 1000000);
    EXPECT_TRUE(doc->IsModified());
    const std::size_t cajas = programa.servicios.cajas.size();
    programa.servicios.respuestasCaja = {IDNO};
    programa.Ejecuta(ID_FILE_CLOSE);
    EXPECT_EQ(programa.servicios.cajas.size(), cajas + 1) << "the save question";
}

}  // namespace
