/*
 * Shows the adaptation works of three holders side by side, although the working copy stores each
 * holder as a row. The id and position tables drive both the boxes drawn and the columns bound to
 * the copy, so the two stay in step. Opening the dialog, typing in a row and making a selection
 * all lead to the member HabilitaFinanciacion, which lets a shared function decide which amounts
 * of each holder are open.
 */
#include <dialogs/especiales/cdlgobrasminusvalidos.h>

#include <dialogs/base/bloquesdialogos.h>
#include <dialogs/base/financiacionvivienda.h>

#include <QWidget>

namespace {

using T = TipoControl;

namespace BObras = BloqueObrasMinusvalidos;

constexpr int kFilas = BObras::NumFilas;
// Holder column, then the two amounts with outside financing and the one without; one id per holder.
constexpr int kIds[4][kFilas] = {{1243, 1244, 1246}, {1249, 1251, 1252}, {1247, 1254, 1255}, {1257, 1258, 1260}};
// The first index of kIds is the kind of data and the second the holder: kIds[1][2], 1252, is the
// third holder's first financed amount. kFilaY follows the first index and kColumnaX the second,
// so that box stands at x 414, y 36.
constexpr int kColumnaX[kFilas] = {246, 330, 414};
constexpr int kFilaY[4] = {10, 36, 50, 78};

}  // namespace

DefinicionDialogo CDlgObrasMinusvalidos::Definicion()
{
    DefinicionDialogo d;
    d.plantilla = {
        1786,
        "OBRAS DE ADECUACI\xC3\x93N DE LA VIVIENDA HABITUAL DE MINUSV\xC3\x81LIDOS (*)",
        500,
        166,
        "MS Sans Serif",
        8,
        {
            {T::Estatico, -1, "Titular", 10, 12, 170, 10},
            {T::Estatico, -1, "Con financiaci\xC3\xB3n ajena", 10, 26, 170, 10},
            {T::Estatico, -1, "- En los dos a\xC3\xB1os siguientes al inicio de las obras ...................", 16, 38,
             226, 10},
            {T::Estatico, -1, "- Despu\xC3\xA9s de los dos a\xC3\xB1os siguientes al inicio de las obras ", 16, 52, 226,
             10},
            {T::Estatico, -1, "Sin financiaci\xC3\xB3n ajena", 10, 66, 170, 10},
            {T::Estatico, -1,
             "- Inversi\xC3\xB3n realizada en el ejercicio ...............................................", 16, 80,
             226, 10},
            {T::Estatico, 1294, "", 10, 96, 482, 16},
            {T::Estatico, -1, "(*) Importe satisfecho en 2000, incluidos los intereses", 10, 116, 482, 10},
        }};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < kFilas; ++r)
            d.plantilla.controles.push_back({T::Edicion, kIds[c][r], "", kColumnaX[r], kFilaY[c], 80, 12});
    // The three buttons span 184 units, hence the 92: with a width of 500 they start at 158 and
    // end at 342, leaving 158 on each side.
    const int x = d.plantilla.cx / 2 - 92;
    d.plantilla.controles.push_back({T::BotonDefecto, 1, "&Aceptar", x, d.plantilla.cy - 26, 56, 20});
    d.plantilla.controles.push_back({T::Boton, 2, "&Cancelar", x + 64, d.plantilla.cy - 26, 56, 20});
    d.plantilla.controles.push_back({T::Boton, 372, "Ay&uda", x + 128, d.plantilla.cy - 26, 56, 20});
    d.tamano = BObras::Tamano;  // the rows after the three go back as they came
    d.filas.desplazamiento = 0;
    d.filas.tamanoFila = BObras::TamanoFila;
    d.filas.filas = kFilas;
    d.filas.columnas = {
        ColumnaFilas::Titular(BObras::Titular, {kIds[0][0], kIds[0][1], kIds[0][2]}),
        ColumnaFilas::Importe(BObras::ConFinanciacionDosAnios, 10, 0, {kIds[1][0], kIds[1][1], kIds[1][2]}),
        ColumnaFilas::Importe(BObras::ConFinanciacionDespues, 10, 0, {kIds[2][0], kIds[2][1], kIds[2][2]}),
        ColumnaFilas::Importe(BObras::SinFinanciacion, 10, 0, {kIds[3][0], kIds[3][1], kIds[3][2]})};
    return d;
}

CDlgObrasMinusvalidos::CDlgObrasMinusvalidos(int conjuntoTitulares, QWidget* padre)
    : CDialogoDeclarado(Definicion(), padre)
{
    ConjuntoTitulares = conjuntoTitulares;
}

bool CDlgObrasMinusvalidos::OnInitDialog()
{
    // The base class must run first, since the enabling below needs the boxes and the holder of
    // each row.
    const bool r = CDialogoDeclarado::OnInitDialog();
    HabilitaFinanciacion();
    return r;
}

int CDlgObrasMinusvalidos::OnCambioTexto(int id)
{
    // A control outside the rows has a negative row, and a change in it does not affect the
    // enabling.
    if (DameFilaControl(id) >= 0)
        HabilitaFinanciacion();
    return 1;
}

int CDlgObrasMinusvalidos::OnSeleccionCampo(int id)
{
    // The base class handles the selection before the enabling is worked out, because that depends
    // on whether the row now has a holder.
    const int r = CDialogoDeclarado::OnSeleccionCampo(id);
    HabilitaFinanciacion();
    return r;
}

void CDlgObrasMinusvalidos::HabilitaFinanciacion()
{
    // A dialog that cannot be edited keeps the enabled states it already has.
    if (!Editable())
        return;
    // The leading :: is needed: without it the name would be looked up as this member, which takes
    // no arguments. A holder code of 0 means the row has no holder.
    for (int r = 0; r < kFilas; ++r)
        ::HabilitaFinanciacion(GetDlgItem(kIds[1][r]), GetDlgItem(kIds[2][r]), GetDlgItem(kIds[3][r]),
                               DameTitularFila(r) != 0);
}
