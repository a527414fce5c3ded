/*
 * Declares a dialog of four marks, two criteria for each of two people, and leaves the running of
 * it to the base class. The definition carries the layout, the byte behind each mark and two
 * hooks: one closes the spouse's marks at the start, the other keeps a person's two criteria from
 * being marked together.
 */
#include <dialogs/base/cdlgcriterioimputacion.h>

#include <dialogs/base/bloquesdialogos.h>

namespace {

namespace B = BloqueCriterioImputacion;

// Declarant first criterion, spouse first, declarant second, spouse second: the marks and their bytes.
constexpr int kMarcas[4] = {1527, 1295, 1356, 1262};
// Runs parallel to kMarcas: the same index gives a mark's control and its byte. Indexes 1 and 3
// must stay the spouse's, since the start hook closes them by number.
constexpr int kPosiciones[4] = {B::AprobacionDeclarante, B::AprobacionConyuge, B::CierreDeclarante, B::CierreConyuge};

}  // namespace

DefinicionDialogo CDlgCriterioImputacion::Definicion(bool conyugeMiembro)
{
    using T = TipoControl;
    DefinicionDialogo d;
    d.plantilla = {
        1853,
        "CRITERIO DE IMPUTACI\xC3\x93N TEMPORAL",
        330,
        128,
        "MS Sans Serif",
        8,
        {
            {T::Estatico, -1, "Marque con una \"X\" la casilla que corresponda al criterio elegido:", 10, 8, 310, 10},
            {T::Estatico, -1, "Declarante", 236, 22, 44, 10},
            {T::Estatico, -1, "C\xC3\xB3nyuge", 284, 22, 40, 10},
            {T::Estatico, -1,
             "Periodo impositivo en el que se aprueban las cuentas\nanuales de la/s entidad/es "
             ".......................................................",
             10, 36, 222, 20},
            {T::Edicion, kMarcas[0], "", 250, 40, 12, 12},
            {T::Edicion, kMarcas[1], "", 296, 40, 12, 12},
            {T::Estatico, -1,
             "Periodo impositivo correspondiente a la fecha de cierre\nde los ejercicios sociales "
             "...........................................................",
             10, 62, 222, 20},
            {T::Edicion, kMarcas[2], "", 250, 66, 12, 12},
            {T::Edicion, kMarcas[3], "", 296, 66, 12, 12},
            {T::BotonDefecto, 1, "&Aceptar", 100, 90, 60, 30},
            {T::Boton, 2, "&Cancelar", 170, 90, 60, 30},
        }};
    d.tamano = B::Tamano;
    for (int i = 0; i < 4; ++i)
        d.campos.push_back(CampoDeclarado::Marca(kMarcas[i], kPosiciones[i]));
    // The flag is captured by value because the hook runs after Definicion has returned. The hook
    // disables the two edits and leaves their bytes as they came.
    d.ganchos.alIniciar = [conyugeMiembro](CDialogoDeclarado& dlg) {
        if (!conyugeMiembro)
            for (int i : {1, 3})
                dlg.GetDlgItem(kMarcas[i])->setEnabled(false);
    };
    // The other criterion of the same person is cleared when this one is marked.
    d.ganchos.alSeleccionar = [](CDialogoDeclarado& dlg, int id) {
        // Acts when the selected mark now holds 1, so emptying a mark leaves the other alone and a
        // person may end with neither. Marking 1527 clears the byte behind 1356.
        for (int i = 0; i < 4; ++i)
            if (kMarcas[i] == id && dlg.Byte(kPosiciones[i]) == 1)
                dlg.PonByte(B::excluida(kPosiciones[i]), 0);
        return 1;
    };
    return d;
}

CDlgCriterioImputacion::CDlgCriterioImputacion(bool conyugeMiembro, QWidget* padre)
    : CDialogoDeclarado(Definicion(conyugeMiembro), padre)
{}
