/*
 * Lists the cell dialogs that are built from a declarative definition, pairing each dialog number
 * with the function that creates its definition. The opener gets the list through DialogosCeldas
 * and picks the creator by number; the definition is made only when that function is called with a
 * holder set. The numbers are those of the registry, which also has dialogs that are not listed
 * here.
 */
#include <dialogs/celdas/dialogosceldas.h>

#include <array>

namespace {

// The number must equal the one the definition gives its own form, as 1744 does in
// DefinicionModalidadID. The array takes its length from the entries, so a new dialog needs just
// one more line, with its number also present in the registry.
const std::array kDialogos = {
    CreadorDialogo{1752, DefinicionDividendos},
    CreadorDialogo{1762, DefinicionCapitalInmobiliario},
    CreadorDialogo{1754, DefinicionSegurosVida},
    CreadorDialogo{1755, DefinicionCesionCapitales},
    CreadorDialogo{232, DefinicionSegurosVidaReducciones},
    CreadorDialogo{1748, DefinicionRendimientosTrabajo},
    CreadorDialogo{1777, DefinicionPremiosEspecie},
    CreadorDialogo{1774, DefinicionPremiosMetalico},
    CreadorDialogo{275, DefinicionGastosEstudios},
    CreadorDialogo{1818, DefinicionCustodiaHijos},
    CreadorDialogo{316, DefinicionFormacionProfesional},
    CreadorDialogo{179, DefinicionFundaciones},
    CreadorDialogo{1800, DefinicionSueloRustico},
    CreadorDialogo{1842, DefinicionInversionCinematografica},
    CreadorDialogo{89, DefinicionInversionProtMed},
    CreadorDialogo{1810, DefinicionInvestigacionDesarrollo},
    CreadorDialogo{302, DefinicionInvestigacionDesarrolloPlus},
    CreadorDialogo{1744, DefinicionModalidadID},
    CreadorDialogo{1832, DefinicionPagosCuentaArrendamientos},
    CreadorDialogo{1840, DefinicionImpuestosExtranjero},
    CreadorDialogo{181, DefinicionPlanesPensiones},
    CreadorDialogo{1780, DefinicionPlanesPensionesMinusvalidos},
    CreadorDialogo{237, DefinicionAportacionesConyuge},
    CreadorDialogo{309, DefinicionSaldosCartuja},
    CreadorDialogo{314, DefinicionSaldosEmpleo},
    CreadorDialogo{85, DefinicionSaldosPendientes95},
    CreadorDialogo{129, DefinicionTitularImporte},
    CreadorDialogo{172, DefinicionTransparenciaFiscal},
    CreadorDialogo{170, DefinicionPatrimonioCultural},
    CreadorDialogo{1814, DefinicionTitularCantidad},
    CreadorDialogo{255, DefinicionReduccionesTransitorias},
    CreadorDialogo{1833, DefinicionDeduccionTransparencia},
    CreadorDialogo{1785, DefinicionDobleImposicionDividendos},
    CreadorDialogo{1834, DefinicionDevolucionesAcordadas},
    CreadorDialogo{231, DefinicionCuentasVivienda},
    CreadorDialogo{238, DefinicionDerechosImagen},
    CreadorDialogo{1812, DefinicionEstudiosUniversitarios},
    CreadorDialogo{1803, DefinicionAcogimientoMayores},
    CreadorDialogo{248, DefinicionAyudasVivienda},
    CreadorDialogo{1830, DefinicionBaseDobleImposicion},
    CreadorDialogo{313, DefinicionConveniosColaboracion},
    CreadorDialogo{1805, DefinicionMinusvalidosMayores},
};

}  // namespace

// The span only views the constant array, which lives as long as the program, so callers may keep
// it.
std::span<const CreadorDialogo> DialogosCeldas() { return kDialogos; }
