/*
 * Lets the user enter the amounts behind the joint limit and checks them before they are accepted.
 * Definicion ties each edit box to an amount in the working copy, and ActualizaDatosHijos moves
 * values between the two: 1 reads the boxes, 0 shows the copy. Opening the dialog and clicking a
 * radio button both go through EligeTributacion, which holds the choice in m_conjunta. OnOK tests
 * the two unproductive amounts and writes the choice into the copy once both have passed.
 */
#include <dialogs/especiales/cdlglimitecuotaintegra.h>

#include <controls/ceditex.h>
#include <dialogs/base/bloquesdialogos.h>

#include <QWidget>

#include <cstring>

namespace {

using T = TipoControl;

constexpr int kIndividual = 1857, kConjunta = 1861;
constexpr int kBase = 1779, kCuota = 1783, kImproductivos = 1788, kBaseConyuge = 1794, kImproductivosConyuge = 1799,
              kCuotaConyuge = 1804;
namespace BLimiteCuota = BloqueLimiteCuota;

PlantillaDialogo plantillaPropiaLimiteCuota()
{
    PlantillaDialogo p{1764, "LIMITE DE CUOTA INTEGRA", 330, 236, "MS Sans Serif", 8, {}};
    auto& c = p.controles;
    c.push_back({T::Estatico, -1, "Tipo de tributaci\xC3\xB3n en el I.R.P.F.:", 10, 10, 140, 10});
    c.push_back({T::Radio, kIndividual, "Individual", 156, 8, 70, 12});
    c.push_back({T::Radio, kConjunta, "Conjunta", 236, 8, 70, 12});
    c.push_back({T::Grupo, -1, "DATOS DEL DECLARANTE", 6, 26, 318, 76});
    c.push_back({T::Estatico, -1, "Base imponible IRPF: ", 14, 42, 210, 10});
    c.push_back({T::Edicion, kBase, "", 230, 40, 86, 14});
    c.push_back({T::Estatico, -1, "Cuota \xC3\xADntegra IRPF:", 14, 60, 210, 10});
    c.push_back({T::Edicion, kCuota, "", 230, 58, 86, 14});
    c.push_back({T::Estatico, -1, "Valor neto de los elementos patrimoniales improductivos:", 14, 78, 210, 18});
    c.push_back({T::Edicion, kImproductivos, "", 230, 78, 86, 14});
    c.push_back({T::Grupo, -1, "DECLARACION DEL IMPUESTO SOBRE EL PATRIMONIO DEL CONYUGE", 6, 108, 318, 96});
    c.push_back({T::Estatico, -1, "(s\xC3\xB3lo en caso de tributaci\xC3\xB3n conjunta en IRPF)", 14, 122, 300, 10});
    c.push_back({T::Estatico, -1, "Base imponible (casilla 25)", 14, 140, 210, 10});
    c.push_back({T::Edicion, kBaseConyuge, "", 230, 138, 86, 14});
    c.push_back({T::Estatico, -1, "Valor neto de los elementos patrimoniales improductivos:", 14, 158, 210, 18});
    c.push_back({T::Edicion, kImproductivosConyuge, "", 230, 158, 86, 14});
    c.push_back({T::Estatico, -1, "Cuota \xC3\xADntegra (casilla 28)", 14, 182, 210, 10});
    c.push_back({T::Edicion, kCuotaConyuge, "", 230, 180, 86, 14});
    c.push_back({T::BotonDefecto, 1, "&Aceptar", 70, 210, 56, 20});
    c.push_back({T::Boton, 2, "&Cancelar", 136, 210, 56, 20});
    c.push_back({T::Boton, 372, "Ay&uda", 202, 210, 56, 20});
    return p;
}

}  // namespace

DefinicionDialogo CDlgLimiteCuotaIntegra::Definicion(int)
{
    DefinicionDialogo d;
    d.plantilla = plantillaPropiaLimiteCuota();
    // The copy ends with the net wealth, which has no box here; OnOK reads it as the ceiling for
    // the declarant's unproductive assets.
    d.tamano = BLimiteCuota::Patrimonio + TamanoImporte;
    const unsigned todas = 0x80000000u;
    d.campos = {
        CampoDeclarado::Importe(kBase, BLimiteCuota::BaseImponible, 12).Negativos(todas),
        CampoDeclarado::Importe(kCuota, BLimiteCuota::CuotaIntegra, 12),
        CampoDeclarado::Importe(kImproductivos, BLimiteCuota::Improductivos, 12),
        CampoDeclarado::Importe(kBaseConyuge, BLimiteCuota::BaseConyuge, 12).Negativos(todas),
        CampoDeclarado::Importe(kImproductivosConyuge, BLimiteCuota::ImproductivosConyuge, 12),
        CampoDeclarado::Importe(kCuotaConyuge, BLimiteCuota::CuotaConyuge, 12),
    };
    return d;
}

CDlgLimiteCuotaIntegra::CDlgLimiteCuotaIntegra(int conjuntoTitulares, QWidget* padre)
    : CDialogoDeclarado(Definicion(conjuntoTitulares), padre)
{
    ConjuntoTitulares = conjuntoTitulares;
}

bool CDlgLimiteCuotaIntegra::OnInitDialog()
{
    // The base class goes first, because the lines below need the controls and EligeTributacion
    // reads the boxes back into the copy.
    const bool r = CDialogoDeclarado::OnInitDialog();
    for (int id : {kBase, kBaseConyuge})
        if (CEditEx* e = Edicion(id))
            e->PonDecimalesFijos(1);
    const unsigned char t = Byte(BLimiteCuota::Tributacion);
    // Both 'I' and a zero byte open as individual, so a blank copy starts there; another value,
    // such as the 'C' that OnOK writes, opens as joint.
    EligeTributacion(t != 'I' && t != 0 ? kConjunta : kIndividual);
    return r;
}

void CDlgLimiteCuotaIntegra::EligeTributacion(int id)
{
    // Typed amounts must reach the copy before it changes, or the refresh at the end would
    // overwrite them with the old ones.
    ActualizaDatosHijos(1);
    m_conjunta = id == kConjunta;
    CheckDlgButton(kIndividual, !m_conjunta);
    CheckDlgButton(kConjunta, m_conjunta);
    for (int e : {kBaseConyuge, kImproductivosConyuge, kCuotaConyuge})
        GetDlgItem(e)->setEnabled(m_conjunta && Editable());
    // Choosing individual clears the spouse's three amounts in the copy, so going back to joint
    // shows zeros and not the earlier figures.
    if (!m_conjunta)
        for (int d : {BLimiteCuota::BaseConyuge, BLimiteCuota::ImproductivosConyuge, BLimiteCuota::CuotaConyuge})
            PonDoble(d, 0);
    ActualizaDatosHijos(0);
}

bool CDlgLimiteCuotaIntegra::OnCommand(int id)
{
    if (id == kIndividual || id == kConjunta) {
        EligeTributacion(id);
        return true;
    }
    return CDialogoDeclarado::OnCommand(id);
}

void CDlgLimiteCuotaIntegra::OnOK()
{
    ActualizaDatosHijos(1);
    bool refusado = false;
    // The test for zero matters because a base may be negative: with a base of -100, an amount of
    // 0 would otherwise count as too large. An amount equal to its base passes. In individual
    // taxation the amount is zero and the check has no effect.
    if (Doble(BLimiteCuota::ImproductivosConyuge) != 0 &&
        Doble(BLimiteCuota::ImproductivosConyuge) > Doble(BLimiteCuota::BaseConyuge)) {
        if (mensajes())
            mensajes()->Muestra("100P003", ICONO_ERROR);
        GetDlgItem(kImproductivosConyuge)->setFocus();
        refusado = true;
    }
    // This check runs even when the first one failed, so both messages can appear in turn and the
    // focus ends on this box.
    if (Doble(BLimiteCuota::Improductivos) != 0 &&
        Doble(BLimiteCuota::Improductivos) > Doble(BLimiteCuota::Patrimonio)) {
        if (mensajes())
            mensajes()->Muestra("100P103", ICONO_ERROR);
        GetDlgItem(kImproductivos)->setFocus();
        refusado = true;
    }
    if (refusado)
        return;
    // The choice reaches the copy just before the base class accepts; a refused or cancelled
    // dialog leaves the byte as it was.
    PonByte(BLimiteCuota::Tributacion, m_conjunta ? 'C' : 'I');
    CDialogoDeclarado::OnOK();
}
