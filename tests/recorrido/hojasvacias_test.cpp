// A married couple made from Alta with the keyboard and the mouse, printed to a PDF file and filed in
// each person's view: page 214 (the deductions with limits per member and the investment reserve) is
// printed and written only for the views whose returns hold something on it.
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>

#include <dialogs/base/cdlgasignacionsinmarcar.h>
#include <platform/ui/constantes.h>
#include <views/comandos.h>

#include <QDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using M = Mecanografo;

// Page 1: the delegation and administration from their lists, both spouses' NIF and names.
const std::vector<Mecanografo::Celda> kIdentificacion = {
    {"ZDELEG", "m"},  // MADRID
    {"ZADMON", "m"},  // MADRID-CENTRO
    {"ZDNID", "50123456Q"}, {"ZAPED1", "MARTINEZ"}, {"ZAPED2", "SANCHEZ"}, {"ZNOMD", "ANTONIO"},
    {"ZDNIC", "50987654N"}, {"ZAPEC1", "RUIZ"},     {"ZAPEC2", "GOMEZ"},   {"ZNOMC", "ELENA"},
};

struct Vista {
    const char* nombre;
    int orden;  ///< its command in the Ver menu
};

const Vista kVistas[] = {{"familia", ID_UNIDAD_FAMILIAR}, {"declarante", ID_DECLARANTE}, {"conyuge", ID_CONYUGE}};

/// What the print and the submission file of one view hold of page 214.
struct Pagina214 {
    bool impresa = false;
    bool escrita = false;
};

/// The closing question of the check on the tax assignment, marked by nobody: none wanted.
bool sinAsignacion(QWidget& w)
{
    if (!dynamic_cast<CDlgAsignacionSinMarcar*>(&w))
        return false;
    M::rellenaDialogo(w, {{2180, "x"}});
    return true;
}

/// The view `v` printed to a PDF file and filed, under names ending in `sufijo`.
Pagina214 imprimeYPresenta(ProgramaPrueba& programa, Mecanografo& usuario, const Vista& v, const std::string& sufijo)
{
    Pagina214 r;
    EXPECT_TRUE(programa.Ejecuta(v.orden));
    const std::string base = programa.carpetaDatos() + "salida/" + v.nombre + sufijo;
    EXPECT_TRUE(QDir().mkpath(QString::fromStdString(programa.carpetaDatos() + "salida")));
    // The heading only page 214 prints.
    r.impresa =
        usuario.imprime(base + ".pdf", sinAsignacion).find("miembro y reserva para inversiones") != std::string::npos;
    EXPECT_EQ(usuario.presenta(base + ".100", sinAsignacion), 1) << "dialog 274";
    const std::string fichero = LeeFichero(base + ".100");
    EXPECT_NE(fichero.find("10001 "), std::string::npos) << "the file is written";
    r.escrita = fichero.rfind("10014 ", 0) == 0 || fichero.find("\n10014 ") != std::string::npos;
    return r;
}

}  // namespace

// Without anything on page 214, no view prints it or writes its record: its read-only keys of the
// reserve allocations, blank, are no data. The declarant's deduction typed in the dialog of its line
// puts the page in the family's and the declarant's returns, not in the spouse's.
TEST(HojasVacias, Page214IsPrintedAndFiledOnlyInTheReturnsThatHoldSomethingOnIt)
{
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(M::altaCasados(programa, "Pagina 14"));
    ASSERT_NO_FATAL_FAILURE(usuario.rellena(201, kIdentificacion));
    for (const Vista& v : kVistas) {
        SCOPED_TRACE(std::string(v.nombre) + ", nothing on page 214");
        const Pagina214 p = imprimeYPresenta(programa, usuario, v, "-vacia");
        EXPECT_FALSE(p.impresa);
        EXPECT_FALSE(p.escrita);
    }

    ASSERT_NO_FATAL_FAILURE(programa.Ejecuta(ID_UNIDAD_FAMILIAR));
    ASSERT_NO_FATAL_FAILURE(usuario.abreDialogo(214, "M4IMP2", [](QWidget& d) {
        M::rellenaDialogo(d, {{1394, "d"}, {1318, "100000"}});
    }));
    usuario.sinMensajes("the deduction's dialog");
    EXPECT_EQ(usuario.valor("M4IMP2"), "100.000");
    for (const Vista& v : kVistas) {
        SCOPED_TRACE(std::string(v.nombre) + ", the declarant's deduction on page 214");
        const bool suya = v.orden != ID_CONYUGE;
        const Pagina214 p = imprimeYPresenta(programa, usuario, v, "-deduccion");
        EXPECT_EQ(p.impresa, suya);
        EXPECT_EQ(p.escrita, suya);
        if (suya) {
            ASSERT_NO_FATAL_FAILURE(M::impresoEnSusCajas(
                programa.carpetaDatos() + "salida/" + v.nombre + "-deduccion.pdf", 214, {{"M4IMP2", "100.000"}}));
        }
    }
    programa.servicios.respuestasCaja = {IDNO};
}
