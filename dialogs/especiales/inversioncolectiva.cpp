/*
 * Builds the dialog that works out the amount to impute for a collective investment holding from
 * its value at period end (a) and its purchase value (b). The definition joins a hand-laid
 * template, three amount fields and a set of hooks that all read and write one working copy.
 * Leaving (a) or (b) after either has changed rewrites the imputation, which the user may then
 * overtype. A declared check and the accept hook compare that typed figure with the two amounts.
 */
#include <dialogs/especiales/inversioncolectiva.h>

#include <dialogs/base/bloquesdialogos.h>
#include <dialogs/base/cdialogodeclarado.h>

#include <core/cmensajedlg.h>

#include <algorithm>

namespace {

using T = TipoControl;

}  // namespace

DefinicionDialogo DefinicionInversionColectiva(int)
{
    constexpr int kLiquidativo = 1556, kAdquisicion = 1568, kImputacion = 1577;
    DefinicionDialogo d;
    d.plantilla = {
        1849, "IMPUTACI\xC3\x93N RENTAS DETERMINADAS INST.INVERSI\xC3\x93N COLECTIVA", 330, 110, "MS Sans Serif", 8,
        {}};
    auto& c = d.plantilla.controles;
    c.push_back({T::Estatico, -1,
                 "(a) Valor liquidativo de la participaci\xC3\xB3n al\n       t\xC3\xA9rmino del periodo "
                 "..............................................",
                 10, 8, 220, 20});
    c.push_back({T::Edicion, kLiquidativo, "", 240, 12, 80, 14});
    c.push_back(
        {T::Estatico, -1, "(b) Valor de adquisici\xC3\xB3n de la participaci\xC3\xB3n ......", 10, 36, 220, 10});
    c.push_back({T::Edicion, kAdquisicion, "", 240, 34, 80, 14});
    c.push_back(
        {T::Estatico, -1, "      Importe de la imputaci\xC3\xB3n (a-b) ..........................", 10, 58, 220, 10});
    c.push_back({T::Edicion, kImputacion, "", 240, 56, 80, 14});
    c.push_back({T::BotonDefecto, 1, "&Aceptar", 100, 82, 56, 20});
    c.push_back({T::Boton, 2, "&Cancelar", 170, 82, 56, 20});
    // The last values the imputation was computed for, past the three amounts.
    namespace I = BloqueInversionColectiva;
    d.tamano = I::TamanoTrabajo;
    d.campos = {CampoDeclarado::Importe(kLiquidativo, I::ValorLiquidativo, 10),
                CampoDeclarado::Importe(kAdquisicion, I::ValorAdquisicion, 10),
                CampoDeclarado::Importe(kImputacion, I::Imputacion, 10)};
    // Copying the loaded amounts into the remembered pair makes the first exit compare equal, so
    // an imputation typed by hand on an earlier visit survives tabbing through the fields.
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        dlg.PonDoble(I::UltimoLiquidativo, dlg.Doble(I::ValorLiquidativo));
        dlg.PonDoble(I::UltimaAdquisicion, dlg.Doble(I::ValorAdquisicion));
    };
    d.ganchos.alSalir = [](CDialogoDeclarado& dlg, int id) {
        if ((id == kLiquidativo || id == kAdquisicion) &&
            (dlg.Doble(I::ValorLiquidativo) != dlg.Doble(I::UltimoLiquidativo) ||
             dlg.Doble(I::ValorAdquisicion) != dlg.Doble(I::UltimaAdquisicion))) {
            const double a = dlg.Doble(I::ValorLiquidativo), b = dlg.Doble(I::ValorAdquisicion);
            // The gain, but at least 15 % of the acquisition value: a = 1200 and b = 1000 give
            // max(200, 150) = 200, while a = 1050 gives max(50, 150) = 150.
            dlg.PonDoble(I::Imputacion, std::max(a - b, b * 0.15));
            dlg.PonDoble(I::UltimoLiquidativo, a);
            dlg.PonDoble(I::UltimaAdquisicion, b);
        }
        dlg.ActualizaDatosHijos(0);
        return 1;
    };
    d.comprobaciones.push_back({[](const CDialogoDeclarado& dlg) {
                                    return dlg.Doble(I::ValorLiquidativo) - dlg.Doble(I::ValorAdquisicion) >
                                           dlg.Doble(I::Imputacion);
                                },
                                "WIN083", ICONO_ERROR, kImputacion});
    // An imputation under the 15 % floor is only questioned: false is returned just when the user
    // picks the correct button, and without a message service the amount passes.
    d.ganchos.alAceptar = [](CDialogoDeclarado& dlg) {
        if (dlg.Doble(I::ValorAdquisicion) * 0.15 > dlg.Doble(I::Imputacion) && dlg.mensajes() &&
            dlg.mensajes()->Muestra("WIN084", ICONO_INFORMACION) == BOTON_CORREGIR)
            return false;
        return true;
    };
    return d;
}
