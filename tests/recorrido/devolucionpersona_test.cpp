// A married couple whose joint return is a payment and whose spouse's own return is a refund, made from
// Alta with the keyboard and the mouse: in the spouse's view the submission check asks for the refund's
// account, its Revisar goes to page 215, the account is typed there in her view, and the submission
// file is then written with it.
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>

#include <calc/bloquedatos100.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/cdlgasignacionsinmarcar.h>
#include <dialogs/base/cdlginternet.h>
#include <platform/base/campos.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgavisoserrores.h>
#include <shell/crentaapp.h>
#include <views/ckodalview.h>
#include <views/cmainframe.h>
#include <views/comandos.h>
#include <views/controldescriptor.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using M = Mecanografo;
namespace DL = DatosLiquidacion;

// Page 1: the delegation and administration from their lists, both spouses' NIF and names.
const std::vector<Mecanografo::Celda> kIdentificacionPareja = {
    {"ZDELEG", "m"},  // MADRID
    {"ZADMON", "m"},  // MADRID-CENTRO
    {"ZDNID", "50123456Q"}, {"ZAPED1", "MARTINEZ"}, {"ZAPED2", "SANCHEZ"}, {"ZNOMD", "ANTONIO"},
    {"ZDNIC", "50987654N"}, {"ZAPEC1", "RUIZ"},     {"ZAPEC2", "GOMEZ"},   {"ZNOMC", "ELENA"},
};

// Ver > the command `orden`, clicked in the menu bar's menu.
void menuVer(ProgramaPrueba& programa, int orden)
{
    QMenu* ver = nullptr;
    for (QAction* a : programa.marco()->menuBar()->actions())
        if (a->menu() && a->text() == QStringLiteral("&Ver"))
            ver = a->menu();
    ASSERT_NE(ver, nullptr);
    QAction* opcion = programa.marco()->accion(orden);
    ASSERT_NE(opcion, nullptr);
    ver->popup(programa.marco()->mapToGlobal(QPoint(10, 10)));
    QApplication::processEvents();
    ASSERT_TRUE(opcion->isEnabled());
    M::clic(ver, ver->actionGeometry(opcion).center());
    QApplication::processEvents();
}

// Person p's result on page 215: to pay when positive, to refund when negative.
double resultado(const CKodalDoc& doc, int p)
{
    double v = 0;
    std::memcpy(&v, doc.Bloque() + DL::Posicion.en(slotVector(DL::CuotaDiferencial, p - 1)), sizeof v);
    return v;
}

// Person p's refund account as the declaration holds it (20 characters).
std::string cuentaDevolucion(const CKodalDoc& doc, int p)
{
    std::string r;
    const DL::CuentaBancaria& c = DL::CuentaNegativo;
    for (auto [inicio, ancho] : {std::pair{c.entidad, DL::AnchoEntidad},
                                 {c.sucursal, DL::AnchoSucursal},
                                 {c.control, DL::AnchoControl},
                                 {c.numero, DL::AnchoNumeroCuenta}})
        r.append(reinterpret_cast<const char*>(doc.Bloque() + DL::Posicion.en(dePersona(inicio, ancho, p))), ancho);
    return r;
}

}  // namespace

TEST(DevolucionPersona, TheSpousesRefundAccountIsTypedInHerViewAndHerReturnIsFiled)
{
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(M::altaCasados(programa, "Devolucion conyuge"));
    ASSERT_NO_FATAL_FAILURE(usuario.rellena(201, kIdentificacionPareja));
    // The declarant's pay with little withheld, the spouse's with more withheld than her own tax.
    ASSERT_NO_FATAL_FAILURE(usuario.abreDialogo(202, "RTDIN", [](QWidget& d) {
        M::rellenaDialogo(d, {{1135, "d"},
                              {463, "4200000"},
                              {1918, "100000"},
                              {909, "265000"},
                              {1138, "c"},
                              {1932, "1500000"},
                              {1269, "400000"},
                              {912, "95000"}});
    }));
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr);

    // The family unit's page 215: a payment, its refund account closed.
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(215));
    ASSERT_GT(resultado(*doc, 1), 0) << "the joint return is a payment";
    ASSERT_LT(resultado(*doc, 3), 0) << "the spouse's own return is a refund";
    for (const char* campo : {"DEVSINC", "ENT3", "SUC3", "DC3", "CC3"})
        EXPECT_EQ(usuario.celda(campo)->SoloLectur, 1) << campo << " in the family unit's view";
    usuario.sinMensajes("the family unit's pages");

    ASSERT_NO_FATAL_FAILURE(menuVer(programa, ID_CONYUGE));
    ASSERT_EQ(usuario.pagina(), 215);
    EXPECT_NE(usuario.valor("IMPDEV"), "") << "the spouse's refund";

    // Presentación Telemática: the check lists the missing account, Escribir greyed; Revisar on it.
    bool listado = false, escribir = true;
    {
        M::Atiende atiende([&](QWidget& w) {
            auto* d = dynamic_cast<CDlgAvisosErrores*>(&w);
            if (!d)
                return false;
            escribir = d->GetDlgItem(332)->isEnabled();
            CGridCtrl* rejilla = d->rejilla();
            for (int f = 1; f < rejilla->GetRowCount() && !listado; ++f) {
                if (campos::recorta(rejilla->GetItemText(f, 0)) != "100I001")
                    continue;
                listado = true;
                const QRect celda = rejilla->visualRect(
                    rejilla->model()->index(f - rejilla->GetFixedRowCount(), 1 - rejilla->GetFixedColumnCount()));
                M::clic(rejilla->viewport(), celda.center());
                M::clic(d->GetDlgItem(8));  // Revisar
            }
            if (d->isVisible())
                d->EndDialog(IDCANCEL);
            return true;
        });
        EXPECT_TRUE(programa.Ejecuta(ID_PRESENTACION_TELEMATICA));
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    ASSERT_TRUE(listado) << "the refund's missing account";
    EXPECT_FALSE(escribir);
    usuario.sinMensajes("the submission check");

    // Page 215 in her view, the editor on the refund's entity: the account typed from there.
    ASSERT_EQ(usuario.pagina(), 215);
    ASSERT_NO_FATAL_FAILURE(usuario.sigue("ENT3", "2100"));
    ASSERT_NO_FATAL_FAILURE(usuario.sigue("SUC3", "0418"));
    ASSERT_NO_FATAL_FAILURE(usuario.sigue("DC3", "45"));
    ASSERT_NO_FATAL_FAILURE(usuario.sigue("CC3", "0200051332"));
    EXPECT_EQ(cuentaDevolucion(*doc, 3), "21000418450200051332");
    for (int p : {1, 2})
        EXPECT_EQ(cuentaDevolucion(*doc, p), std::string(20, '\0')) << "person " << p;

    // Presentación Telemática again: her return is written with her account.
    const std::string envio = programa.carpetaDatos() + "envio/conyuge.100";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(programa.carpetaDatos() + "envio")));
    EXPECT_EQ(usuario.presenta(envio,
                               [](QWidget& w) {
                                   // Her tax assignment: none wanted.
                                   if (!dynamic_cast<CDlgAsignacionSinMarcar*>(&w))
                                       return false;
                                   M::rellenaDialogo(w, {{2180, "x"}});
                                   return true;
                               }),
              1)
        << "dialog 274";
    ASSERT_TRUE(std::filesystem::exists(envio)) << programa.registro();
    // Page 215's record: her NIF and name, her refund marked to an account, its amount and her account.
    const std::string fichero = LeeFichero(envio);
    const std::size_t inicio = fichero.find("\n10015 ");
    ASSERT_NE(inicio, std::string::npos) << fichero;
    const std::string pagina215 = fichero.substr(inicio + 1, fichero.find('\n', inicio + 1) - inicio - 1);
    char devolucion[16];
    std::snprintf(devolucion, sizeof devolucion, "X%012.0f", -resultado(*doc, 3));
    EXPECT_NE(pagina215.find("50987654NRUIZ GOMEZ, ELENA"), std::string::npos) << pagina215;
    EXPECT_NE(pagina215.find(devolucion + std::string("21000418450200051332")), std::string::npos) << pagina215;
    programa.servicios.respuestasCaja = {IDNO};
}
