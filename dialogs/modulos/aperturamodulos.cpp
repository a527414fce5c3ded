/*
 * Turns a dialog number or a DialogoProducto value into a newly created dialog object, so that
 * callers work with the base classes CDlgModulo and CDlgProducto and need not know the concrete
 * ones.
 */
#include <dialogs/modulos/aperturamodulos.h>

#include <dialogs/modulos/cdlgdistanciarecorrida.h>
#include <dialogs/modulos/cdlghorasasalariados.h>
#include <dialogs/modulos/cdlghorasasalariados2.h>
#include <dialogs/modulos/cdlgmesas.h>
#include <dialogs/modulos/cdlgpersonalnoasalariado.h>
#include <dialogs/modulos/cdlgporcinoavicultura.h>
#include <dialogs/modulos/cdlgrestoproductos.h>
#include <dialogs/modulos/cdlgrestoproductos2.h>
#include <dialogs/modulos/cdlgrestoproductostierras.h>
#include <dialogs/modulos/cdlgunidadesdias.h>
#include <dialogs/modulos/cdlgunidadesdias4.h>

// The caller owns the result and must test it, because a number outside the list gives null. A new
// module dialog needs a case here as well as its class.
std::unique_ptr<CDlgModulo> CreaDialogoModulo(int numero)
{
    switch (numero) {
        case 201:
            return std::make_unique<CDlgHorasAsalariados>();
        case 204:
            return std::make_unique<CDlgUnidadesDias>();
        case 207:
            return std::make_unique<CDlgUnidadesDias4>();
        case 210:
            return std::make_unique<CDlgMesas>();
        case 213:
            return std::make_unique<CDlgHorasAsalariados2>();
        case 216:
            return std::make_unique<CDlgPersonalNoAsalariado>();
        case 321:
            return std::make_unique<CDlgDistanciaRecorrida>();
        default:
            return nullptr;
    }
}

// Has no default case, so a compiler can warn when an enumerator is added without its dialog.
std::unique_ptr<CDlgProducto> CreaDialogoProducto(DialogoProducto dialogo)
{
    switch (dialogo) {
        case DialogoProducto::PorcinoAvicultura:
            return std::make_unique<CDlgPorcinoAvicultura>();
        case DialogoProducto::RestoProductos:
            return std::make_unique<CDlgRestoProductos>();
        case DialogoProducto::RestoProductosTierras:
            return std::make_unique<CDlgRestoProductosTierras>();
        case DialogoProducto::RestoProductos2:
            return std::make_unique<CDlgRestoProductos2>();
    }
    // Reached when the value matches none of the cases, such as an integer cast to the enum; the
    // caller then gets null.
    return nullptr;
}
