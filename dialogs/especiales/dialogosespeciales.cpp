/*
 * Maps dialog numbers to the code that creates them. CreaDialogoEspecial first looks in kPropios,
 * whose entries build a class of their own, and hands any other number to CreaDialogoDeTabla
 * together with the declarative table kDialogos. Both tables are constant and the lookup keeps no
 * state, so a call depends on its arguments alone. Adding a dialog means adding one row to the
 * right table.
 */
#include <dialogs/especiales/dialogosespeciales.h>

#include <dialogs/especiales/actividadesespeciales.h>
#include <dialogs/especiales/amortizacionesagrarias.h>
#include <dialogs/especiales/asignacion.h>
#include <dialogs/especiales/cdlgfamilianumerosa.h>
#include <dialogs/especiales/cdlginteresesdemora.h>
#include <dialogs/especiales/cdlglimitecuotaintegra.h>
#include <dialogs/especiales/cdlgobrasminusvalidos.h>
#include <dialogs/especiales/cdlgrentasimputadas.h>
#include <dialogs/especiales/cdlgvaloradquisicionafectos2.h>
#include <dialogs/especiales/conteospersonas.h>
#include <dialogs/especiales/fallecimiento.h>
#include <dialogs/especiales/imputacionotros.h>
#include <dialogs/especiales/inversioncolectiva.h>
#include <dialogs/especiales/rentasliquidacion.h>
#include <dialogs/especiales/reservacanarias.h>
#include <dialogs/especiales/valoradquisicion.h>
#include <dialogs/especiales/valortransmision.h>

#include <dialogs/base/cdlgsociedadprofesional.h>
#include <dialogs/base/registrodialogos.h>

namespace {

// clang-format off
constexpr CreadorDialogo kDialogos[] = {
    {1831, DefinicionImputacionOtros},
    {304, DefinicionValorAdquisicionNoAfectos},
    {1773, DefinicionValorAdquisicionAfectos},
    {306, DefinicionValorAdquisicionNoAfectos2},
    {1837, DefinicionAmortizacionesAfectos2},
    {1839, DefinicionAmortizacionesAfectos},
    {250, DefinicionValorTransmisionAfectos},
    {303, DefinicionValorTransmisionNoAfectos},
    {254, DefinicionValorTransmisionAfectos2},
    {305, DefinicionValorTransmisionNoAfectos2},
    {233, DefinicionBienesCorporalesCanarias},
    {1790, DefinicionCeutaMelilla},
    {1793, DefinicionRentasExtranjero},
    {1849, DefinicionInversionColectiva},
    {260, DefinicionReservaCanarias},
    {236, DefinicionReservaCanariasLimite},
    {1846, DefinicionDotacionReserva9899},
    {257, DefinicionDotacionReserva97},
    {282, DefinicionNacimientoHijos},
    {286, DefinicionNacimientoHijosPlus},
    {299, DefinicionNacimientoHijosGalicia},
    {1797, DefinicionMinusvalidosAutonomica},
    {301, DefinicionInnovacionTecnologica},
    {87, DefinicionSaldosPendientes94},
    {289, DefinicionAmortizacionesAgrarias},
    {168, DefinicionAsignacionIglesia},
    {240, DefinicionFinesSociales},
    {235, DefinicionActividadAgraria},
};
// clang-format on

template <class D>
std::unique_ptr<CDialogoDeclarado> crea(QWidget* padre, int conjuntoTitulares)
{
    // The class constructors take the holder set before the parent, the reverse of this function's
    // own parameters.
    return std::make_unique<D>(conjuntoTitulares, padre);
}

// A plain function pointer suffices because no creator captures anything, and that lets the table
// be constexpr.
struct CreadorPropio {
    int numero;
    std::unique_ptr<CDialogoDeclarado> (*crea)(QWidget*, int);
};

// The lambdas serve the classes whose constructor does not fit crea. They spell out the base
// return type because a deduced unique_ptr to the derived class would not convert to the pointer
// type in CreadorPropio.
constexpr CreadorPropio kPropios[] = {
    {167, crea<CDlgRentasImputadas>},
    {266, crea<CDlgInteresesDemora>},
    {319, crea<CDlgValorAdquisicionAfectos2>},
    {1764, crea<CDlgLimiteCuotaIntegra>},
    {1786, crea<CDlgObrasMinusvalidos>},
    {277,
     [](QWidget* padre, int conjunto) -> std::unique_ptr<CDialogoDeclarado> {
         // Numbers 277 and 297 share one class and differ just in this flag.
         return std::make_unique<CDlgFamiliaNumerosa>(false, conjunto, padre);
     }},
    {297,
     [](QWidget* padre, int conjunto) -> std::unique_ptr<CDialogoDeclarado> {
         return std::make_unique<CDlgFamiliaNumerosa>(true, conjunto, padre);
     }},
    {1844,
     [](QWidget* padre, int) -> std::unique_ptr<CDialogoDeclarado> {
         // This class takes no holder set, so the argument is dropped.
         return std::make_unique<CDlgSociedadProfesional>(padre);
     }},
};

}  // namespace

// The span refers to a constant with static storage, so callers may keep it.
std::span<const CreadorDialogo> DialogosEspeciales() { return kDialogos; }

std::unique_ptr<CDialogoDeclarado> CreaDialogoEspecial(const EntradaRegistro& entrada, QWidget* padre,
                                                       int conjuntoTitulares)
{
    // The first match wins. Number 297 passes six entries and builds CDlgFamiliaNumerosa with
    // true; number 282 matches none and goes on to the table.
    for (const CreadorPropio& c : kPropios)
        if (c.numero == entrada.numero)
            return c.crea(padre, conjuntoTitulares);
    return CreaDialogoDeTabla(DialogosEspeciales(), entrada, padre, conjuntoTitulares);
}
