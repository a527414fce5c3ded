#include <dialogs/especiales/cdlginteresesdemora.h>

#include <dialogs/especiales/cdlgcalculointereses.h>
#include <dialogs/especiales/interesesdemora.h>

#include <cstring>

namespace {

namespace F = FilaInteresesDemora;

constexpr int kPista = 1296;
constexpr int kTitulares[3] = {1303, 1322, 1342};
constexpr int kIntereses[3] = {1169, 1182, 1192};
constexpr int kBotones[3] = {1495, 1498, 1500};

PlantillaDialogo plantillaPropia()
{
    using T = TipoControl;
    PlantillaDialogo p{266, "INTERESES DE DEMORA", 262, 142, "MS Sans Serif", 8, {}};
    auto& c = p.controles;
    c.push_back({T::Estatico, -1, "Titular", 14, 10, 90, 10});
    c.push_back({T::Estatico, -1, "Intereses", 110, 10, 70, 10});
    c.push_back({T::Estatico, -1, "Desglose", 190, 10, 50, 10});
    for (int r = 0; r < 3; ++r) {
        c.push_back({T::Edicion, kTitulares[r], "", 14, 26 + 22 * r, 90, 14});
        c.push_back({T::Edicion, kIntereses[r], "", 110, 26 + 22 * r, 70, 14});
        c.push_back({T::Boton, kBotones[r], "Prop.", 190, 24 + 22 * r, 40, 18});
    }
    c.push_back({T::Estatico, kPista, "", 10, 96, 240, 18});
    c.push_back({T::BotonDefecto, 1, "&Aceptar", 40, 116, 56, 20});
    c.push_back({T::Boton, 2, "&Cancelar", 102, 116, 56, 20});
    c.push_back({T::Boton, 372, "Ay&uda", 164, 116, 56, 20});
    return p;
}

}  // namespace

DefinicionDialogo CDlgInteresesDemora::Definicion(int)
{
    DefinicionDialogo d;
    d.plantilla = plantillaPropia();
    d.tamano = F::NumFilas * F::Tamano;
    d.filas.desplazamiento = 0;
    d.filas.tamanoFila = F::Tamano;
    d.filas.filas = F::NumFilas;
    d.filas.columnas = {
        ColumnaFilas::Titular(F::Titular, {kTitulares[0], kTitulares[1], kTitulares[2]}),
        ColumnaFilas::Importe(F::Intereses, 10, 0, {kIntereses[0], kIntereses[1], kIntereses[2]}),
    };
    return d;
}

CDlgInteresesDemora::CDlgInteresesDemora(int conjuntoTitulares, QWidget* padre)
    : CDialogoDeclarado(Definicion(conjuntoTitulares), padre)
{
    ConjuntoTitulares = conjuntoTitulares;
}

void CDlgInteresesDemora::AbreDesglose(int fila)
{
    const int titular = DameTitularFila(fila);
    if (titular == 0)
        return;
    ActualizaDatosHijos(1);
    unsigned char* registro = Visible(fila * F::Tamano + F::Calculo);
    CDlgCalculoIntereses calculo(titular, this);
    calculo.PonDocumento(Documento());
    calculo.PonSituacion(situacion());
    calculo.PonMensajes(mensajes());
    calculo.Variante = Variante;
    calculo.PonDatos(registro, DatosCalculoIntereses::Tamano);
    const int r = EjecutaCalculadora ? EjecutaCalculadora(calculo) : calculo.DoModal();
    if (r == 1) {
        std::memcpy(registro, calculo.datos().data(), DatosCalculoIntereses::Tamano);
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

int CDlgInteresesDemora::OnEntradaCampo(int id)
{
    SetDlgItemText(kPista, DameColumnaControl(id) == 0 ? DameTextoTitulares() : std::string());
    return 1;
}

void CDlgInteresesDemora::BorraValoresFila(int fila)
{
    CDialogoDeclarado::BorraValoresFila(fila);
    if (unsigned char* r = Visible(fila * F::Tamano + F::Calculo))
        std::memset(r, 0, DatosCalculoIntereses::Tamano);
}
