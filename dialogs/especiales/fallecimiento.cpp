/*
 * Defines two dialogs as data plus hooks: the birth and death dates of a couple (239) and the
 * balances pending from 1994 (87). In the first, boxes are bound to offsets of one byte record,
 * and the hooks work on that record rather than on the boxes. Leaving a box validates its date,
 * clears what is refused and works out again which boxes are open; choosing one of the two
 * declaration marks settles the other. A final list of checks catches incomplete combinations. The
 * second dialog has just a hint hook and shares nothing with the first but the helpers of the
 * engine.
 */
#include <dialogs/especiales/fallecimiento.h>

#include <dialogs/base/cdialogodeclarado.h>

#include <calc/bloquedatos100.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/cvalidador.h>
#include <core/fechas.h>

#include <QWidget>

#include <cstring>
#include <map>
#include <string>

namespace {

using T = TipoControl;
namespace DP = DatosPersonales;
namespace FFallecimiento = DatosFallecimiento;

// These are control ids, while the constants further down are record offsets. Both are plain ints,
// so the compiler does not notice one passed for the other.
constexpr int kSinFallecido = 392, kConFallecido = 393;
constexpr int kNacimientoDeclarante = 1557, kMuerteDeclarante = 1569, kNacimientoConyuge = 2165, kMuerteConyuge = 2166;
// The record's civil status and children, read only, and its four dates.
constexpr int kEstadoCivil = DP::CodigoConyuge, kHijosFallecimiento = DP::Hijos;
constexpr int kNacD = DP::FechaNacimientoDeclarante, kMuerteD = DP::FechaFallecimientoDeclarante,
              kNacC = DP::FechaNacimientoConyuge, kMuerteC = DP::FechaFallecimientoConyuge;

// Judges by the first byte alone: zero is what borra leaves, and a space also counts as empty. A
// date starting with a space is therefore blank whatever follows it.
bool blanca(const CDialogoDeclarado& d, int desp)
{
    const unsigned char c = d.Byte(desp);
    return c == 0 || c == ' ';
}

// Takes a fixed width because the record field is not relied on to end in a null. On a blank field
// the result is not a date, so callers test blanca first.
std::string fecha(CDialogoDeclarado& d, int desp)
{
    return std::string(reinterpret_cast<char*>(d.Visible(desp)), AnchoFecha);
}

void borra(CDialogoDeclarado& d, int desp) { std::memset(d.Visible(desp), 0, AnchoFecha); }

// Returns the validator's result, where 1 means accepted. Without a document there is no context
// to build the validator from, and the date is accepted.
int validaFallecimiento(CDialogoDeclarado& d, unsigned tipo, int desp)
{
    if (!d.Documento())
        return 1;
    CValidador v(d.Documento()->contexto());
    return v.Valida(tipo, d.Visible(desp));
}

void avisa(CDialogoDeclarado& d, const char* clave, int icono)
{
    if (d.mensajes())
        d.mensajes()->Muestra(clave, icono);
}

// Runs after each box is left and once at the start. Rules are applied from general to particular:
// civil status first, then the dates already given, so that a later rule overrides an earlier one
// in the map. Boxes that no rule mentions keep the state they had.
void actualizaHabilitacion(CDialogoDeclarado& d)
{
    // Each step decides a box's state and only the last word reaches the box: a box shut on the way
    // and opened again would lose the focus a click is giving it.
    std::map<int, bool> habilitada;
    // Values 0 and 3 leave just the declarant's date of death open, and 2 opens both dates of
    // death. Another value puts nothing in the map here, so only the dates below can change a box.
    const unsigned char estado = d.Byte(kEstadoCivil);
    if (estado == 0 || estado == 3) {
        for (int id : {kNacimientoDeclarante, kNacimientoConyuge, kMuerteConyuge, kSinFallecido, kConFallecido})
            habilitada[id] = false;
        habilitada[kMuerteDeclarante] = true;
    } else if (estado == 2) {
        for (int id : {kNacimientoDeclarante, kNacimientoConyuge, kSinFallecido, kConFallecido})
            habilitada[id] = false;
        habilitada[kMuerteDeclarante] = true;
        habilitada[kMuerteConyuge] = true;
    }
    // With status 2, a valid death of the declarant and none of the spouse, box 2166 goes into the
    // map as true and is turned to false here. The widget then receives a single call, with false.
    if (!blanca(d, kMuerteD) && validaFallecimiento(d, 15, kMuerteD) == 1) {
        habilitada[kNacimientoDeclarante] = true;
        habilitada[kMuerteConyuge] = false;
    }
    // Mirrors the declarant's case and also opens the two marks, but just when the children byte
    // is 1. With status 2 and that byte at 1, boxes 392, 393 and 2165 end open and 1569 ends shut.
    if (!blanca(d, kMuerteC) && validaFallecimiento(d, 15, kMuerteC) == 1) {
        if (d.Byte(kHijosFallecimiento) == 1) {
            habilitada[kSinFallecido] = true;
            habilitada[kConFallecido] = true;
        }
        habilitada[kMuerteDeclarante] = false;
        habilitada[kNacimientoConyuge] = true;
    }
    // A dialog that cannot be edited keeps these boxes shut whatever the rules decided.
    for (const auto& [id, si] : habilitada)
        if (QWidget* w = d.GetDlgItem(id))
            w->setEnabled(si && d.Editable());
    // The callers may have cleared bytes of the record directly, so the refresh comes after
    // everything else.
    d.ActualizaDatosHijos(0);
}

/// A date of death of the year, later than the date of birth; false after clearing what is wrong.
bool muerteValida(CDialogoDeclarado& d, int muerte, int nacimiento)
{
    // An empty date is accepted here, which lets the user erase a death. Whether the birth date
    // may be missing is left to the final checks.
    if (blanca(d, muerte))
        return true;
    // The last day of 2000 is refused by its text, before the validator is asked.
    if (fecha(d, muerte) == "31122000") {
        avisa(d, "FECHAM", ICONO_AVISO);
        return false;
    }
    if (validaFallecimiento(d, 15, muerte) != 1)
        return false;
    // The order is tested once both dates exist. Only the result 1, the first date being the later
    // one, passes.
    if (!blanca(d, nacimiento) && ComparaFechasTexto(fecha(d, muerte), fecha(d, nacimiento)) != 1) {
        avisa(d, "FECHAM", ICONO_AVISO);
        return false;
    }
    return true;
}

// Counterpart of muerteValida for the birth box, with validator type 5 instead of 15. The same
// order test is made from this side, so a conflict is caught whichever of the two dates is changed
// last.
bool nacimientoValido(CDialogoDeclarado& d, int nacimiento, int muerte)
{
    if (blanca(d, nacimiento))
        return true;
    if (validaFallecimiento(d, 5, nacimiento) != 1)
        return false;
    if (!blanca(d, muerte) && ComparaFechasTexto(fecha(d, muerte), fecha(d, nacimiento)) != 1) {
        avisa(d, "FECHAM", ICONO_AVISO);
        return false;
    }
    return true;
}

// Validation functions only answer yes or no, and the clearing is done here. The hook returns 1
// even after a refusal, having already emptied the field.
int alSalirFallecimiento(CDialogoDeclarado& d, int id)
{
    switch (id) {
        case kMuerteDeclarante:
            // A refused death takes the birth date with it, since the birth box is opened by a
            // valid death. A refused birth date, in the next case, clears just itself.
            if (!muerteValida(d, kMuerteD, kNacD)) {
                borra(d, kMuerteD);
                borra(d, kNacD);
            }
            break;
        case kNacimientoDeclarante:
            if (!nacimientoValido(d, kNacD, kMuerteD))
                borra(d, kNacD);
            break;
        case kNacimientoConyuge:
            if (!nacimientoValido(d, kNacC, kMuerteC))
                borra(d, kNacC);
            break;
        case kMuerteConyuge:
            // The two marks also depend on the spouse's death, so they fall together with it. Left
            // set, they would state a choice whose reason is gone.
            if (!muerteValida(d, kMuerteC, kNacC)) {
                borra(d, kMuerteC);
                borra(d, kNacC);
                d.PonByte(DP::SinFallecido, 0);
                d.PonByte(DP::MarcaUnidad, 0);
            }
            break;
        default:
            break;
    }
    // Must follow the clearing: it reads the dates again to decide which boxes are open.
    actualizaHabilitacion(d);
    return 1;
}

// Keeps the two marks exclusive. The byte is tested as well as the id because unticking a mark
// also arrives here and must leave the other one alone.
int alSeleccionarFallecimiento(CDialogoDeclarado& d, int id)
{
    if (id == kConFallecido && d.Byte(DP::MarcaUnidad) == 1) {
        d.PonByte(DP::SinFallecido, 0);
    } else if (id == kSinFallecido && d.Byte(DP::SinFallecido) == 1) {
        // The family data that no longer apply are cleared by the opener, and only on OK.
        if (d.Byte(FFallecimiento::SinAviso) == 1) {
            // With SinAviso at 1 the switch is made silently, and LimpiaDatos is not raised.
            d.PonByte(DP::MarcaUnidad, 0);
        } else if (d.mensajes() && d.mensajes()->Muestra("100W002", ICONO_AVISO) == BOTON_CANCELAR) {
            // Cancelling takes back just the mark that was ticked, so the other keeps its earlier
            // value.
            d.PonByte(DP::SinFallecido, 0);
        } else {
            // Also reached when there is no message service, since nobody can then cancel.
            d.PonByte(FFallecimiento::LimpiaDatos, 1);
            d.PonByte(DP::MarcaUnidad, 0);
        }
    }
    d.ActualizaDatosHijos(0);
    return 1;
}

}  // namespace

// Builds the layout, the field bindings, the hooks and the checks of dialog 239. The holder set is
// ignored: both persons have their own column and their own offsets.
DefinicionDialogo DefinicionFallecimiento(int)
{
    DefinicionDialogo d;
    d.plantilla = {239, "INFORMACI\xC3\x93N ADICIONAL PARA CASOS DE FALLECIMIENTO", 330, 200, "MS Sans Serif", 8, {}};
    auto& c = d.plantilla.controles;
    c.push_back({T::Estatico, -1, "Declarante", 180, 8, 60, 10});
    c.push_back({T::Estatico, -1, "C\xC3\xB3nyuge", 254, 8, 60, 10});
    c.push_back({T::Estatico, -1, "Fecha de nacimiento .............................", 10, 24, 164, 10});
    c.push_back({T::Edicion, kNacimientoDeclarante, "", 180, 22, 64, 14});
    c.push_back({T::Edicion, kNacimientoConyuge, "", 254, 22, 64, 14});
    c.push_back({T::Estatico, -1, "Fecha de fallecimiento (*) ....................", 10, 42, 164, 10});
    c.push_back({T::Edicion, kMuerteDeclarante, "", 180, 40, 64, 14});
    c.push_back({T::Edicion, kMuerteConyuge, "", 254, 40, 64, 14});
    c.push_back({T::Estatico, -1, "DECLARACI\xC3\x93N A REALIZAR  (**):", 10, 64, 300, 10});
    c.push_back({T::Estatico, -1, "Individuales y conjunta sin incluir al fallecido ............", 20, 80, 250, 10});
    c.push_back({T::Edicion, kSinFallecido, "", 290, 78, 12, 12});
    c.push_back({T::Estatico, -1, "Individuales y conjunta incluyendo al fallecido .........", 20, 96, 250, 10});
    c.push_back({T::Edicion, kConFallecido, "", 290, 94, 12, 12});
    // The first literal is cut right after the escape because the next letter, a, is a hexadecimal
    // digit. Joined in one literal, the escape would swallow it.
    c.push_back(
        {T::Estatico, -1,
         "(*) Si modifica la fecha de fallecimiento debe revisar los d\xC3\xAD"
         "as computados en las casillas\n"
         "     13 (p\xC3\xA1g. 2), 90 (p\xC3\xA1g. 12) y en las actividades econ\xC3\xB3micas en estimaci\xC3\xB3n "
         "objetiva (p\xC3\xA1g. 5).",
         10, 116, 314, 28});
    c.push_back({T::Estatico, -1,
                 "(**) Para casos de fallecimiento durante el a\xC3\xB1o 2000 de uno de los c\xC3\xB3nyuges,  en\n"
                 "       matrimonios con hijos menores (o mayores sometidos a patria potestad prorrogada).",
                 10, 146, 314, 24});
    c.push_back({T::BotonDefecto, 1, "&Aceptar", 100, 174, 56, 20});
    c.push_back({T::Boton, 2, "&Cancelar", 170, 174, 56, 20});
    d.tamano = FFallecimiento::Tamano;
    d.campos = {
        CampoDeclarado::Marca(kSinFallecido, DP::SinFallecido).EnVistaPersona(),
        CampoDeclarado::Marca(kConFallecido, DP::MarcaUnidad).EnVistaPersona(),
        CampoDeclarado::Fecha(kNacimientoDeclarante, kNacD).EnVistaPersona(),
        CampoDeclarado::Fecha(kMuerteDeclarante, kMuerteD).EnVistaPersona(),
        CampoDeclarado::Fecha(kNacimientoConyuge, kNacC).EnVistaPersona(),
        CampoDeclarado::Fecha(kMuerteConyuge, kMuerteC).EnVistaPersona(),
    };
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        // Starts each opening with the request to clear family data lowered;
        // alSeleccionarFallecimiento raises it if the user confirms.
        dlg.PonByte(FFallecimiento::LimpiaDatos, 0);
        actualizaHabilitacion(dlg);
        dlg.ActualizaDatosHijos(1);
    };
    d.ganchos.alSalir = alSalirFallecimiento;
    d.salidaHaciaCancelar = true;
    d.ganchos.alSeleccionar = alSeleccionarFallecimiento;
    // Each predicate describes the faulty situation, so true means the message applies. The last
    // value is the id of the box concerned.
    d.comprobaciones = {
        {[](const CDialogoDeclarado& dlg) { return !blanca(dlg, kMuerteD) && blanca(dlg, kNacD); }, "WIN075",
         ICONO_ERROR, kNacimientoDeclarante},
        {[](const CDialogoDeclarado& dlg) { return !blanca(dlg, kMuerteC) && blanca(dlg, kNacC); }, "WIN075",
         ICONO_ERROR, kNacimientoConyuge},
        {[](const CDialogoDeclarado& dlg) {
             // Asks for both dates of the spouse, so a missing birth date gives WIN075 and not
             // this message as well. It applies when the children byte is 1 and neither mark is
             // set.
             return !blanca(dlg, kMuerteC) && !blanca(dlg, kNacC) && dlg.Byte(kHijosFallecimiento) == 1 &&
                    dlg.Byte(DP::SinFallecido) != 1 && dlg.Byte(DP::MarcaUnidad) != 1;
         },
         "WIN076", ICONO_ERROR, kSinFallecido},
    };
    return d;
}

// Lays out two columns, one per row of the record, with six balances each. The holder set is
// ignored.
DefinicionDialogo DefinicionSaldosPendientes94(int)
{
    DefinicionDialogo d;
    d.plantilla = {87, "Dialog", 330, 200, "MS Sans Serif", 8, {}};
    auto& c = d.plantilla.controles;
    const int titulares[2] = {1303, 1322};
    // The first index is the concept and the second the column. Concepts 0 to 2 belong to the
    // block up to 7-7-94 and 3 to 5 to the one after it.
    const int ids[6][2] = {{1169, 1182}, {1192, 1207}, {1215, 1224}, {1250, 1266}, {1290, 1315}, {1367, 1229}};
    const char* etiquetas[6] = {
        "- Formaci\xC3\xB3n profesional ...", "- Actividades exportadoras ...", "- Otras deducciones ...",
        "- Formaci\xC3\xB3n profesional ...", "- Actividades exportadoras ...", "- Otras deducciones ..."};
    c.push_back({T::Estatico, -1, "Saldos pendientes de 1994:", 10, 6, 200, 10});
    c.push_back({T::Estatico, -1, "Titular ", 10, 22, 140, 10});
    for (int r = 0; r < 2; ++r)
        c.push_back({T::Edicion, titulares[r], "", 160 + 84 * r, 20, 80, 14});
    c.push_back({T::Estatico, -1, "* Hasta el 7-7-94:", 10, 40, 140, 10});
    c.push_back({T::Estatico, -1, "* Desde el 8-7-94:", 10, 100, 140, 10});
    for (int k = 0; k < 6; ++k) {
        // For k = 4 the second block starts at 114 and the row within it is 1, so y is 128.
        const int y = (k < 3 ? 54 : 114) + 14 * (k % 3);
        c.push_back({T::Estatico, -1, etiquetas[k], 20, y + 2, 136, 10});
        for (int r = 0; r < 2; ++r)
            c.push_back({T::Edicion, ids[k][r], "", 160 + 84 * r, y, 80, 13});
    }
    c.push_back({T::Estatico, 1296, "", 10, 158, 310, 12});
    c.push_back({T::BotonDefecto, 1, "&Aceptar", 100, 174, 56, 20});
    c.push_back({T::Boton, 2, "&Cancelar", 170, 174, 56, 20});
    // A private copy: the cell's opener copies nothing in and nothing back. No row has a holder for
    // the dialog: a holder can be chosen, and the balances stay shut.
    d.tamano = 2 * FilaSaldos::Tamano94;
    for (int r = 0; r < 2; ++r) {
        CampoDeclarado titular =
            CampoDeclarado::Entero(titulares[r], r * FilaSaldos::Tamano94 + FilaSaldos::Titular, 1);
        // The field keeps the id and offset it was built with; just its kind changes.
        titular.tipo = TipoCampo::Titular;
        d.campos.push_back(titular);
        for (int k = 0; k < 6; ++k)
            d.campos.push_back(
                CampoDeclarado::Importe(ids[k][r], r * FilaSaldos::Tamano94 + FilaSaldos::saldo(k), 10).SoloLectura());
    }
    d.pista = 1296;
    d.pistaSoloTitular = true;
    // Captures the ids by value because the hook runs after this function has returned; a
    // reference to the local array would dangle.
    d.ganchos.alEntrar = [titulares](CDialogoDeclarado& dlg, int id) {
        if (id == titulares[0] || id == titulares[1])
            dlg.SetDlgItemText(1296, dlg.DameTextoTitulares());
    };
    return d;
}
