/*
 * Shows three rows of holder and interest, each with a button that opens a calculator for that
 * row. A row's data also holds the calculator's whole block, which has no cell here but travels
 * with the working copy. The calculator runs on a copy of that block; if accepted, the block is
 * written back and its total becomes the row's interest.
 */
#include <dialogs/especiales/cdlginteresesdemora.h>

#include <dialogs/especiales/cdlgcalculointereses.h>
#include <dialogs/especiales/interesesdemora.h>

#include <controls/choverbutton.h>

#include <cstring>

namespace {

namespace F = FilaInteresesDemora;

constexpr int kPistaDlgDemora = 1296;
// The index in these three arrays is the row number, which also gives the row's offset in the
// data.
constexpr int kTitularesDlgDemora[3] = {1303, 1322, 1342};
constexpr int kInteresesDlgDemora[3] = {1169, 1182, 1192};
constexpr int kBotones[3] = {1495, 1498, 1500};
constexpr int kIconoDesglose = 227;

PlantillaDialogo plantillaPropiaDlgDemora()
{
    using T = TipoControl;
    PlantillaDialogo p{266, "INTERESES DE DEMORA", 262, 154, "MS Sans Serif", 8, {}};
    auto& c = p.controles;
    c.push_back({T::Estatico, -1, "Titular", 14, 10, 90, 10});
    c.push_back({T::Estatico, -1, "Intereses", 110, 10, 70, 10});
    c.push_back({T::Estatico, -1, "Desglose", 190, 10, 50, 10});
    // Each row's button is as high as its 32-pixel picture and frame.
    for (int r = 0; r < 3; ++r) {
        c.push_back({T::Edicion, kTitularesDlgDemora[r], "", 14, 30 + 26 * r, 90, 14});
        c.push_back({T::Edicion, kInteresesDlgDemora[r], "", 110, 30 + 26 * r, 70, 14});
        // The button starts 5 units above the cells and is 24 high against their 14, so both are
        // centred on the same line.
        c.push_back({T::Boton, kBotones[r], "Prop.", 190, 25 + 26 * r, 40, 24});
    }
    c.push_back({T::Estatico, kPistaDlgDemora, "", 10, 106, 240, 18});
    c.push_back({T::BotonDefecto, 1, "&Aceptar", 40, 128, 56, 20});
    c.push_back({T::Boton, 2, "&Cancelar", 102, 128, 56, 20});
    c.push_back({T::Boton, 372, "Ay&uda", 164, 128, 56, 20});
    return p;
}

}  // namespace

DefinicionDialogo CDlgInteresesDemora::Definicion(int)
{
    DefinicionDialogo d;
    d.plantilla = plantillaPropiaDlgDemora();
    d.pista = kPistaDlgDemora;
    // Covers the complete rows, calculation blocks included, although the columns below declare
    // just the holder and the interest.
    d.tamano = F::NumFilas * F::Tamano;
    d.filas.desplazamiento = 0;
    d.filas.tamanoFila = F::Tamano;
    d.filas.filas = F::NumFilas;
    d.filas.columnas = {
        ColumnaFilas::Titular(F::Titular, {kTitularesDlgDemora[0], kTitularesDlgDemora[1], kTitularesDlgDemora[2]}),
        ColumnaFilas::Importe(F::Intereses, 10, 0,
                              {kInteresesDlgDemora[0], kInteresesDlgDemora[1], kInteresesDlgDemora[2]}),
    };
    return d;
}

CDlgInteresesDemora::CDlgInteresesDemora(int conjuntoTitulares, QWidget* padre)
    : CDialogoDeclarado(Definicion(conjuntoTitulares), padre)
{
    ConjuntoTitulares = conjuntoTitulares;
}

bool CDlgInteresesDemora::OnInitDialog()
{
    // The "Prop." buttons show the breakdown's picture alone.
    for (int id : kBotones) {
        auto* b = Subclasifica<CHoverButton>(id);
        b->setText(QString());
        b->PonIconos(kIconoDesglose, 0, 32, 32);
        b->PonPlano(false);
    }
    return CDialogoDeclarado::OnInitDialog();
}

// Needs a holder in the row, since the calculator is opened for that holder; without one it does
// nothing.
void CDlgInteresesDemora::AbreDesglose(int fila)
{
    const int titular = DameTitularFila(fila);
    if (titular == 0)
        return;
    ActualizaDatosHijos(1);
    // This pointer into the working copy is used again after the calculator closes, so the copy
    // must not be reallocated meanwhile.
    unsigned char* registro = Visible(fila * F::Tamano + F::Calculo);
    CDlgCalculoIntereses calculo(titular, this);
    calculo.PonDocumento(Documento());
    calculo.PonSituacion(situacion());
    calculo.PonMensajes(mensajes());
    // The variant decides which tax years the calculator admits.
    calculo.Variante = Variante;
    calculo.PonDatos(registro, DatosCalculoIntereses::Tamano);
    // A function set in `EjecutaCalculadora` runs in place of the modal loop and must return 1,
    // the id of the accept button, for the result to be kept.
    const int r = EjecutaCalculadora ? EjecutaCalculadora(calculo) : calculo.DoModal();
    if (r == 1) {
        std::memcpy(registro, calculo.datos().data(), DatosCalculoIntereses::Tamano);
        // The total is read from the block just copied, so row and breakdown agree.
        PonDoble(fila * F::Tamano + F::Intereses, leeDouble(registro, DatosCalculoIntereses::Total));
        MuestraValores();
    }
    setEnabled(true);
}

bool CDlgInteresesDemora::OnCommand(int id)
{
    for (int r = 0; r < 3; ++r)
        if (id == kBotones[r]) {
            AbreDesglose(r);
            return true;
        }
    return CDialogoDeclarado::OnCommand(id);
}

// Column 0 is the holder, the first one declared; entering any other cell empties the hint.
int CDlgInteresesDemora::OnEntradaCampo(int id)
{
    SetDlgItemText(kPistaDlgDemora, DameColumnaControl(id) == 0 ? DameTextoTitulares() : std::string());
    return 1;
}

// The calculation block belongs to no declared column, so it is cleared here; otherwise an emptied
// row would reopen the calculator with its old lines.
void CDlgInteresesDemora::BorraValoresFila(int fila)
{
    CDialogoDeclarado::BorraValoresFila(fila);
    if (unsigned char* r = Visible(fila * F::Tamano + F::Calculo))
        std::memset(r, 0, DatosCalculoIntereses::Tamano);
}
