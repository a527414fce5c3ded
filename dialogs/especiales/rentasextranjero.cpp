/*
 * Defines two dialogs: one for income taxed abroad, one for a collective investment holding. The
 * first keeps three holder rows and a block of read-only results in one working copy; its hooks
 * run the liquidation step on a scratch declaration holding that copy, then take the results back.
 * Hooks on text, exit and holder selection also keep a row's general and special amounts from
 * being filled together. The second dialog needs no declaration: it derives its imputation from
 * two amounts and remembers the pair it last used.
 */
#include <dialogs/especiales/rentasextranjero.h>

#include <dialogs/base/bloquesdialogos.h>
#include <dialogs/base/cdialogodeclarado.h>

#include <calc/bloquedatos100.h>
#include <controls/ceditex.h>
#include <core/calcularenta.h>
#include <core/ckodaldoc.h>

#include <QWidget>

#include <cstring>
#include <vector>

namespace {

using T = TipoControl;

namespace BExtranjero = BloqueRentasExtranjero;

constexpr int kPistaExtranjero = 1296;
// These four id tables share the row index, so entry r of each belongs to holder row r; reordering
// one alone would tie a holder to another row's amounts.
constexpr int kTitularesExtranjero[3] = {1303, 1322, 1342};
constexpr int kGeneral[3] = {1301, 1302, 1304};
constexpr int kEspecial[3] = {1172, 1184, 1197};
constexpr int kImpuesto[3] = {1175, 1186, 1201};
// By result (rows) and column (joint, declarant, spouse).
constexpr int kResultadosExtranjero[8][3] = {
    {1326, 1327, 1328}, {1329, 1330, 1331}, {2145, 2146, 2147}, {2148, 2149, 2150},
    {2151, 2152, 2153}, {1323, 1324, 1325}, {1332, 1333, 1334}, {1335, 1336, 1337},
};

bool otros(const CDialogoDeclarado& d) { return d.situacion().otrosTitulares != 0; }

// Refreshes the results from the rows as they stand in the working copy. Without a document
// nothing is changed, not even the joint column.
void calculaResultados(CDialogoDeclarado& d)
{
    if (!d.Documento())
        return;
    // Every record the step writes is a scratch record: the declaration is not touched.
    const unsigned char* bloque = d.Documento()->Bloque();
    // The whole declaration is copied because the step takes pointers into many of its records,
    // not just the one this dialog edits.
    std::vector<unsigned char> copia(bloque, bloque + BloqueDatos100::kTamanio);
    unsigned char* b = copia.data();
    const std::size_t donde = DatosLiquidacion::Posicion.en(BExtranjero::Inicio);
    // The dialog's bytes go over their own place in the copy, so the step sees the amounts typed
    // but not yet accepted.
    std::memcpy(b + donde, d.Visible(0), BExtranjero::Tamano);
    const auto r = [b](const Registro& x) { return static_cast<void*>(b + x.offset); };
    // The lambda turns each record into an untyped pointer, so the compiler cannot catch two
    // arguments swapped; their order must follow the callee's parameter list.
    funcionesLiquidor().calculos100LI3(
        r(DatosLiquidacion::Posicion), r(DatosApartadoF1::Posicion), r(DatosApartadoM::Posicion),
        r(DatosApartadoI::Posicion), r(DatosApartadoL::Posicion), r(DatosApartadoJ::Posicion),
        r(DatosApartadoN::Posicion), r(DatosApartadoC::Posicion), r(DatosApartadoE1::Posicion),
        r(DatosApartadoE2::Posicion), r(DatosApartadoE4::Posicion), r(DatosApartadoE5::Posicion),
        r(DatosFamiliares::Posicion), r(DatosApartadoA::Posicion), r(DatosApartadoB::Posicion),
        r(DatosApartadoD::Posicion), r(DatosApartadoE3::Posicion), r(DatosApartadoF2::Posicion),
        r(DatosApartadoF3::Posicion), r(DatosApartadoF4::Posicion), r(DatosApartadoG3::Posicion), 4);
    // The full block comes back, rows included, so whatever the step leaves in the rows replaces
    // the working values too.
    std::memcpy(d.Visible(0), b + donde, BExtranjero::Tamano);
    // Results are stored column by column, so one fill from the first joint result clears all
    // eight of them. It has to follow the copy back, which would otherwise restore them.
    if (!otros(d))
        std::memset(d.Visible(BExtranjero::resultado(0, 0)), 0, BExtranjero::TamanoColumna);
}

/// A row's general and special parts exclude each other: each is open while the other is 0.
void exclusivas(CDialogoDeclarado& d)
{
    if (!d.Editable())
        return;
    for (int r = 0; r < 3; ++r) {
        if (d.DameTitularFila(r) == 0)
            continue;
        // With general 500 and special 0 the special control closes and the general one stays
        // open; with both 0 both are open. A negative amount closes the other part as a positive
        // one does. Rows without a holder were skipped above and keep their state.
        d.GetDlgItem(kEspecial[r])->setEnabled(d.Doble(r * BExtranjero::TamanoFila + BExtranjero::General) == 0);
        d.GetDlgItem(kGeneral[r])->setEnabled(d.Doble(r * BExtranjero::TamanoFila + BExtranjero::Especial) == 0);
    }
}

// Gives the row of a control from its id, which leads to the partner in the other table: 1302 is
// row 1 of kGeneral, so its special amount is kEspecial[1], 1184. An id outside the table gives
// -1.
int indice(const int (&ids)[3], int id)
{
    for (int k = 0; k < 3; ++k)
        if (ids[k] == id)
            return k;
    return -1;
}

PlantillaDialogo plantilla1793()
{
    PlantillaDialogo p{1793, "RENTAS OBTENIDAS Y GRAVADAS EN EL EXTRANJERO", 430, 330, "MS Sans Serif", 8, {}};
    auto& c = p.controles;
    c.push_back({T::Estatico, -1, "Titular", 10, 18, 90, 10});
    c.push_back({T::Estatico, -1, "Rentas incluidas en\nla parte general de\nla base imponible", 110, 4, 96, 28});
    c.push_back({T::Estatico, -1, "Rentas incluidas en\nla parte especial de\nla base imponible", 214, 4, 96, 28});
    c.push_back({T::Estatico, -1, "Impuesto satisfecho\nen el extranjero", 318, 10, 96, 20});
    for (int r = 0; r < 3; ++r) {
        c.push_back({T::Edicion, kTitularesExtranjero[r], "", 10, 36 + 16 * r, 92, 14});
        c.push_back({T::Edicion, kGeneral[r], "", 110, 36 + 16 * r, 96, 14});
        c.push_back({T::Edicion, kEspecial[r], "", 214, 36 + 16 * r, 96, 14});
        c.push_back({T::Edicion, kImpuesto[r], "", 318, 36 + 16 * r, 96, 14});
    }
    c.push_back({T::Estatico, -1,
                 "Si las rentas obtenidas en el extranjero proceden del trabajo personal, el importe a consignar "
                 "puede ser distinto para las declaraciones individuales que para la declaraci\xC3\xB3n conjunta. Vea "
                 "la ayuda.",
                 10, 88, 410, 28});
    c.push_back({T::Grupo, -1, "Resultados", 6, 118, 418, 176});
    c.push_back({T::Estatico, -1, "Conjunta", 200, 130, 70, 10});
    c.push_back({T::Estatico, -1, "Declarante", 276, 130, 70, 10});
    c.push_back({T::Estatico, -1, "C\xC3\xB3nyuge", 352, 130, 66, 10});
    const char* etiquetas[8] = {"Tipo de gravamen base liquidable\ngeneral .............................",
                                "Tipo de gravamen base liquidable\nespecial ...........................",
                                "Parte base liquidable general (rdto. 1)",
                                "Parte base liquidable general (rdto. 2)",
                                "Parte base liquidable general (rdto. 3)",
                                "Parte base liquidable especial (rdto. 1)",
                                "Parte base liquidable especial (rdto. 2)",
                                "Parte base liquidable especial (rdto. 3)"};
    // The first two results have two-line labels and take 26 units each, the rest 16, so the rows
    // start at 142, 168, 194, 210 and so on to 274, inside the group box that ends at 294.
    // Changing a height moves every row after it.
    int y = 142;
    for (int k = 0; k < 8; ++k) {
        const int alto = k < 2 ? 20 : 10;
        c.push_back({T::Estatico, -1, etiquetas[k], 12, y, 184, alto});
        for (int j = 0; j < 3; ++j)
            c.push_back({T::Edicion, kResultadosExtranjero[k][j], "", 200 + 76 * j, y + (alto - 14) / 2 + 1, 70, 13});
        y += alto + 6;
    }
    c.push_back({T::Estatico, kPistaExtranjero, "", 10, 300, 200, 24});
    c.push_back({T::BotonDefecto, 1, "&Aceptar", 220, 302, 60, 20});
    c.push_back({T::Boton, 2, "&Cancelar", 286, 302, 60, 20});
    c.push_back({T::Boton, 372, "Ay&uda", 352, 302, 60, 20});
    return p;
}

}  // namespace

DefinicionDialogo DefinicionRentasExtranjero(int)
{
    DefinicionDialogo d;
    d.plantilla = plantilla1793();
    d.tamano = BExtranjero::Tamano;
    d.filas.tamanoFila = BExtranjero::TamanoFila;
    d.filas.filas = BExtranjero::NumFilas;
    const unsigned todas = 0x80000000u;
    d.filas.columnas = {
        ColumnaFilas::Titular(BExtranjero::Titular,
                              {kTitularesExtranjero[0], kTitularesExtranjero[1], kTitularesExtranjero[2]}),
        ColumnaFilas::Importe(BExtranjero::General, 10, 0, {kGeneral[0], kGeneral[1], kGeneral[2]}).Negativos(todas),
        ColumnaFilas::Importe(BExtranjero::Especial, 10, 0, {kEspecial[0], kEspecial[1], kEspecial[2]})
            .Negativos(todas),
        ColumnaFilas::Importe(BExtranjero::Impuesto, 10, 0, {kImpuesto[0], kImpuesto[1], kImpuesto[2]})
            .Negativos(todas),
    };
    // The id table is indexed by result and then column, but resultado takes the column first.
    // Swapping j and k would show a figure under the wrong person. The first two results are
    // rates, hence their different format arguments.
    for (int k = 0; k < 8; ++k)
        for (int j = 0; j < BExtranjero::NumColumnas; ++j)
            d.campos.push_back(CampoDeclarado::Importe(kResultadosExtranjero[k][j], BExtranjero::resultado(j, k),
                                                       k < 2 ? 2 : 10, k < 2 ? 2 : 0)
                                   .Negativos(todas)
                                   .SoloLectura());
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        for (int k = 0; k < 2; ++k)
            for (int j = 0; j < 3; ++j)
                if (CEditEx* e = dlg.Edicion(kResultadosExtranjero[k][j]))
                    e->PonDecimalesFijos(2);
        // Outside view 1, with other holders, the results open empty; in the remaining cases they
        // show what the record already held, as no calculation runs here. The blanking precedes
        // the refresh so that the controls show it.
        if (dlg.situacion().vistaPersona != 1 && otros(dlg))
            std::memset(dlg.Visible(BExtranjero::Resultados), 0, BExtranjero::Tamano - BExtranjero::Resultados);
        dlg.ActualizaDatosHijos(0);
        exclusivas(dlg);
    };
    d.ganchos.alSalir = [](CDialogoDeclarado& dlg, int id) {
        const int g = indice(kGeneral, id), e = indice(kEspecial, id);
        // An emptied part reopens its partner here, since the text hook only closes. Editable() is
        // passed on so that a read-only dialog does not gain an open control.
        if (g != -1 && dlg.GetDlgItemText(id).empty())
            dlg.GetDlgItem(kEspecial[g])->setEnabled(dlg.Editable());
        if (e != -1 && dlg.GetDlgItemText(id).empty())
            dlg.GetDlgItem(kGeneral[e])->setEnabled(dlg.Editable());
        // Runs on leaving any control, not only the amounts, and the refresh after it brings the
        // new figures to the screen.
        calculaResultados(dlg);
        dlg.ActualizaDatosHijos(0);
        return 1;
    };
    // Typing an amount in one part of a row closes the row's other part.
    d.ganchos.alCambiarTexto = [](CDialogoDeclarado& dlg, int id) {
        // The text is tested, not the stored amount, so a typed 0 closes the partner as well.
        // Empty text changes nothing until the control is left.
        const int g = indice(kGeneral, id), e = indice(kEspecial, id);
        if ((g == -1 && e == -1) || dlg.GetDlgItemText(id).empty())
            return 1;
        // The guard above ensures that g or e is a valid row, so the table picked here is never
        // indexed with -1.
        dlg.GetDlgItem(g != -1 ? kEspecial[g] : kGeneral[e])->setEnabled(false);
        return 1;
    };
    // Blanking comes after the calculation, so the results end at zero; the next exit works them
    // out again.
    d.ganchos.alValorCambiado = [](CDialogoDeclarado& dlg, int) {
        calculaResultados(dlg);
        std::memset(dlg.Visible(BExtranjero::Resultados), 0, BExtranjero::Tamano - BExtranjero::Resultados);
        return 1;
    };
    d.ganchos.alSeleccionar = [](CDialogoDeclarado& dlg, int id) {
        if (indice(kTitularesExtranjero, id) == -1)
            return 1;
        exclusivas(dlg);
        // One row without a holder is enough to redo the results, and the break stops there
        // because a single calculation covers all the rows.
        for (int r = 0; r < 3; ++r)
            if (dlg.DameTitularFila(r) == 0) {
                std::memset(dlg.Visible(BExtranjero::Resultados), 0, BExtranjero::Tamano - BExtranjero::Resultados);
                calculaResultados(dlg);
                break;
            }
        return 1;
    };
    return d;
}

// The working copy is longer than the three amounts on screen: the extra room holds the pair of
// values behind the last computed imputation, which no control shows.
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
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        dlg.PonDoble(I::UltimoLiquidativo, dlg.Doble(I::ValorLiquidativo));
        dlg.PonDoble(I::UltimaAdquisicion, dlg.Doble(I::ValorAdquisicion));
    };
    d.ganchos.alSalir = [](CDialogoDeclarado& dlg, int id) {
        // Testing for a changed pair, rather than for the exit alone, is what lets a hand-typed
        // imputation stay while the user moves between the fields.
        if ((id == kLiquidativo || id == kAdquisicion) &&
            (dlg.Doble(I::ValorLiquidativo) != dlg.Doble(I::UltimoLiquidativo) ||
             dlg.Doble(I::ValorAdquisicion) != dlg.Doble(I::UltimaAdquisicion))) {
            const double a = dlg.Doble(I::ValorLiquidativo), b = dlg.Doble(I::ValorAdquisicion);
            dlg.PonDoble(I::Imputacion, std::max(a - b, b * 0.15));
            dlg.PonDoble(I::UltimoLiquidativo, a);
            dlg.PonDoble(I::UltimaAdquisicion, b);
        }
        dlg.ActualizaDatosHijos(0);
        return 1;
    };
    // The condition describes the error, not the valid state: a = 1200, b = 1000 and an imputation
    // of 180 give 200 > 180 and raise WIN083. Equality passes.
    d.comprobaciones.push_back({[](const CDialogoDeclarado& dlg) {
                                    return dlg.Doble(I::ValorLiquidativo) - dlg.Doble(I::ValorAdquisicion) >
                                           dlg.Doble(I::Imputacion);
                                },
                                "WIN083", ICONO_ERROR, kImputacion});
    // With b = 1000 the floor is 150, so an imputation of 100 brings up WIN084 and 150 does not.
    // The null test on the messages comes before the call that needs them.
    d.ganchos.alAceptar = [](CDialogoDeclarado& dlg) {
        if (dlg.Doble(I::ValorAdquisicion) * 0.15 > dlg.Doble(I::Imputacion) && dlg.mensajes() &&
            dlg.mensajes()->Muestra("WIN084", ICONO_INFORMACION) == BOTON_CORREGIR)
            return false;
        return true;
    };
    return d;
}
