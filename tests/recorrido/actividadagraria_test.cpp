// A farming activity declared on page 206 as a new user declares it, with the keyboard alone from
// the index's Alta: its key, its holder (which brings the activity's information, dialog 235), a
// product class whose yield dialog Escape opens, then the page's figures, the results summary and
// the print.
#include "mecanografo.h"

#include <tests/app/programaprueba.h>
#include <tests/common/agrupado.h>

#include <calc/bloquedatos100.h>
#include <core/ckodaldoc.h>
#include <core/resumendeclaraciones.h>
#include <dialogs/actividades/cdlgselactividad.h>
#include <dialogs/base/bloquesdialogos.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <dialogs/modulos/cdlgproducto.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgresumendeclaraciones.h>
#include <shell/crentaapp.h>
#include <views/comandos.h>

#include <QApplication>
#include <QListWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using M = Mecanografo;
namespace E5 = DatosApartadoE5;

// Dialog 235's answers: the staff increase, the forestry question and the cost of the staff.
constexpr int kPlantilla = 1852, kForestal = 1600, kCoste = 1064;

double doble(const unsigned char* p)
{
    double v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Whole pesetas with the point between thousands, as the amount edits show them.
std::string formatoPesetas(double v) { return Agrupado(std::to_string(static_cast<long long>(v))); }

}  // namespace

TEST(ActividadAgrariaRecorrido, AFarmingActivityIsDeclaredFromTheKeyboardSummedUpAndPrinted)
{
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Ganadero"));
    CKodalDoc* doc = programa.app().DameDocumento();

    // Page 1: who the farmer is.
    usuario.rellena(201, {
                             {"ZDELEG", "m"},  // MADRID
                             {"ZADMON", "m"},  // MADRID-CENTRO
                             {"ZDNID", "50123456Q"},
                             {"ZAPED1", "GARCIA"},
                             {"ZAPED2", "LOPEZ"},
                             {"ZNOMD", "JUAN"},
                             {"ZVIAPD", "CAMINO REAL"},
                             {"ZNUMD", "4"},
                             {"ZMUNID", "MADRID"},
                             {"ZPROVD", "MADRID"},
                             {"ZCODPD", "28009"},
                             {"LUGARDECLA", "MADRID"},
                             {"DDDECLAR", "15"},
                             {"MMDECLAR", "j"},  // JUNIO
                             {"AADECLAR", "2001"},
                         });

    // The tax assignment: other social purposes.
    usuario.abreDialogo(201, "Z71", [](QWidget& d) { M::rellenaDialogo(d, {{1506, "x"}}); });

    // The key "1" and Tab: the selection of the farming activities comes up on that key.
    std::string elegida;
    programa.CuandoModal<CDlgSelActividad>([&elegida](CDlgSelActividad& d) {
        if (QListWidgetItem* i = d.listaActividades()->currentItem())
            elegida = i->text().toStdString();
        M::clic(d.GetDlgItem(IDOK));
    });
    ASSERT_NO_FATAL_FAILURE(usuario.escribe(206, "E5CLA1", "1"));
    EXPECT_EQ(elegida, "Ganadería independiente");
    EXPECT_EQ(usuario.valor("E5CLA1"), "1");

    // "d" in the holder: the declarant holds it, and the activity's information comes up, its
    // forestry question closed for livestock.
    int dialogo = 0;
    std::string titulo;
    bool forestalCerrada = false;
    programa.CuandoModal<CDialogoDeclarado>([&](CDialogoDeclarado& d) {
        dialogo = d.plantilla().id;
        titulo = d.windowTitle().toStdString();
        forestalCerrada = !d.GetDlgItem(kForestal)->isEnabled();
        M::rellenaDialogo(d, {{kPlantilla, "n"}, {kCoste, "450000"}});
    });
    ASSERT_NO_FATAL_FAILURE(usuario.escribe(206, "E5TIT1", "d"));
    EXPECT_EQ(dialogo, 235);
    EXPECT_EQ(titulo, "INFORMACION RELATIVA A LA ACTIVIDAD");
    EXPECT_TRUE(forestalCerrada);
    EXPECT_EQ(usuario.valor("E5TIT1"), "DECLARANTE");
    const unsigned char* fila = doc->Bloque() + E5::Posicion.en(E5::fila(0));
    EXPECT_EQ(fila[E5::Codigo], 2) << "the declarant holds the row";
    EXPECT_EQ(doble(fila + E5::Porcentaje + DatosActividadAgraria::CostePersonal), 450000)
        << "the staff cost the dialog stored";

    // Class 4, bovine meat: Escape opens its yield dialog, whose incomes the page adds up.
    ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("E5VOL104"));
    std::string producto;
    programa.CuandoModal<CDlgProducto>([&producto](CDlgProducto& d) {
        producto = d.windowTitle().toStdString();
        M::rellenaDialogo(d, {{1809, "10000000"}});
    });
    ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Escape));
    usuario.sinMensajes("the product dialog of class 4");
    EXPECT_EQ(producto, "PRODUCTO 4");
    EXPECT_EQ(usuario.valor("E5VOL104"), "10.000.000");
    EXPECT_EQ(usuario.valor("E5REN104"), "2.600.000");
    EXPECT_EQ(usuario.valor("E5RES142"), "10.000.000") << "the row's incomes";
    EXPECT_EQ(usuario.valor("E5RES145"), "2.600.000") << "the yield of the modules";
    EXPECT_EQ(usuario.valor("E5RES161"), "2.224.560") << "the net yield after the reductions";

    // The results summary (Declaración > Resumen de resultados): the declarant's general taxable base,
    // which only the activity makes, shows as the declaration holds it.
    const double base = doble(doc->Bloque() + ResumenDeclaraciones::kOrigen[0] + sizeof(double));
    EXPECT_GT(base, 0);
    std::string resumen;
    programa.CuandoModal<CDlgResumenDeclaraciones>([&resumen](CDlgResumenDeclaraciones& d) {
        resumen = d.GetDlgItemText(ResumenDeclaraciones::kEdit[0][1]);
        M::tecla(Qt::Key_Escape);
    });
    ASSERT_TRUE(programa.Ejecuta(ID_RESUMEN_RESULTADOS));
    QApplication::processEvents();
    usuario.sinMensajes("the results summary");
    EXPECT_EQ(resumen, formatoPesetas(base));

    // The quota is paid in one amount, charged to the farmer's account.
    usuario.rellena(215, {{"ENT1", "2100"}, {"SUC1", "0418"}, {"DC1", "45"}, {"CC1", "0200051332"}});

    // The check finds no error.
    const auto hallazgos = usuario.revisa();
    for (const auto& h : hallazgos)
        EXPECT_EQ(h.severidad, 0) << Mecanografo::describe(hallazgos);

    // Printed to a PDF file: the page's figures stand in their boxes.
    const std::string pdf = programa.carpetaDatos() + "impresa/ganadero.pdf";
    const std::string texto = usuario.imprime(pdf);
    ASSERT_NO_FATAL_FAILURE(M::impresoEnSusCajas(pdf, 206, {{"E5VOL104", "10.000.000"}, {"E5REN104", "2.600.000"}}));
    programa.servicios.respuestasCaja = {IDNO};
}
