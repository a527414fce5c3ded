/*
 * Defines four dialogs that count births and disabled persons, with no class of their own: each
 * function returns a template, its fields and lambdas for the hooks. The personal data of the
 * declaration tell whether there is a spouse and whether there are children. The opening hooks
 * enable cells accordingly, and on accepting, counts that do not fit those data lead to a question
 * or an error. The two birth dialogs by child order share one builder.
 */
#include <dialogs/especiales/conteospersonas.h>

#include <dialogs/base/bloquesdialogos.h>
#include <dialogs/base/cdialogodeclarado.h>

#include <calc/bloquedatos100.h>
#include <core/ckodaldoc.h>
#include <core/datosfamiliares.h>

#include <QWidget>

namespace {

using T = TipoControl;

const unsigned char* personalesConteos(const CDialogoDeclarado& d)
{
    // A block set on the dialog takes precedence over its document. With neither, the result is
    // null and both conyuge and hijos answer no.
    if (d.BloqueDeclaracion)
        return d.BloqueDeclaracion + DatosPersonales::Posicion.offset;
    return d.Documento() ? d.Documento()->Bloque() + DatosPersonales::Posicion.offset : nullptr;
}

bool conyuge(const CDialogoDeclarado& d)
{
    const unsigned char* p = personalesConteos(d);
    return p && DameCodigoConyuge(p) == 1;
}

bool hijos(const CDialogoDeclarado& d)
{
    const unsigned char* p = personalesConteos(d);
    return p && p[DatosPersonales::CopiaHijos] == 1;
}

/// An information message whose "Corregir" keeps the dialog open.
bool sigue(CDialogoDeclarado& d, const char* clave)
{
    // Without a message service nobody can be asked, and the dialog goes on as if the user had
    // agreed.
    return !d.mensajes() || d.mensajes()->Muestra(clave, ICONO_INFORMACION) != BOTON_CORREGIR;
}

void habilita(CDialogoDeclarado& d, int id, bool si)
{
    // A read-only dialog keeps the cell disabled whatever is asked for, and an id without a
    // control is ignored.
    if (QWidget* w = d.GetDlgItem(id))
        w->setEnabled(si && d.Editable());
}

/// The sum of `n` amounts one after the other from `desde`.
double suma(const CDialogoDeclarado& d, int desde, int n)
{
    double s = 0;
    // Amounts must lie next to each other in the copy. The callers rely on this to cover several
    // persons at once, such as the declarant and the spouse in a single sum.
    for (int k = 0; k < n; ++k)
        s += d.Doble(bloques::elemento(desde, k, TamanoImporte));
    return s;
}

PlantillaDialogo botones(PlantillaDialogo p)
{
    // The pair of buttons is 120 units wide: in a dialog 290 wide it runs from 85 to 205. Their
    // height depends on p.cy, so the template needs its final size before it comes here.
    const int x = p.cx / 2 - 60;
    p.controles.push_back({T::BotonDefecto, 1, "&Aceptar", x, p.cy - 26, 56, 20});
    p.controles.push_back({T::Boton, 2, "&Cancelar", x + 64, p.cy - 26, 56, 20});
    return p;
}

/// The birth dialogs: the common and spouse cells only with a spouse; one person's view of a
/// household cannot confirm.
void iniciaNacimientos(CDialogoDeclarado& d, const std::vector<int>& comunes, const std::vector<int>& delConyuge)
{
    // The declarant's cells are not touched, since they do not depend on a spouse.
    if (d.Editable()) {
        for (int id : comunes)
            habilita(d, id, conyuge(d));
        for (int id : delConyuge)
            habilita(d, id, conyuge(d));
    } else {
        d.GetDlgItem(1)->setEnabled(false);
    }
}

constexpr int kComun282 = 1957, kDeclarante282 = 1954, kConyuge282 = 1955;

// Rows of 286 and 299 by child order, columns common, declarant, spouse.
constexpr int kHijosConteos[5][3] = {
    {1970, 1971, 1972}, {1969, 1958, 1959}, {1960, 1961, 1962}, {1963, 1964, 1965}, {1966, 1967, 1968},
};

DefinicionDialogo nacimientosPlus(bool galicia)
{
    DefinicionDialogo d;
    // The taller version leaves room for the group on multiple births, which ends at 156, above
    // the buttons at 170.
    d.plantilla = {
        galicia ? 299 : 286, "Nacimiento de hijos en 2000", 290, galicia ? 196 : 160, "MS Sans Serif", 8, {}};
    auto& c = d.plantilla.controles;
    const char* columnas[3] = {"Comunes", "Declarante", "C\xC3\xB3nyuge"};
    const char* filas[5] = {"P&rimero", "&Segundo", "T&ercero", "C&uarto", "Qu&into y sucesivos"};
    for (int k = 0; k < 3; ++k)
        c.push_back({T::Estatico, -1, columnas[k], 120 + 56 * k, 8, 52, 10});
    // Each row of the table is one line of the dialog: r = 1 and k = 2 give the spouse's second
    // child, id 1959, at x 232, y 40.
    for (int r = 0; r < 5; ++r) {
        c.push_back({T::Estatico, -1, filas[r], 10, 24 + 18 * r, 104, 10});
        for (int k = 0; k < 3; ++k)
            c.push_back({T::Edicion, kHijosConteos[r][k], "", 120 + 56 * k, 22 + 18 * r, 40, 14});
    }
    namespace B = BloqueNacimientosPorOrden;
    // Fields are added person by person although the boxes were drawn by child order; the id links
    // them, so the two orders may differ.
    for (int k = 0; k < 3; ++k)
        for (int r = 0; r < B::NumOrdenes; ++r)
            d.campos.push_back(CampoDeclarado::Importe(kHijosConteos[r][k], B::hijos(k, r), 1, 2));
    d.tamano = galicia ? B::TamanoGalicia : B::Tamano;
    if (galicia) {
        c.push_back({T::Grupo, -1, "Partos m\xC3\xBAltiples (Informaci\xC3\xB3n adicional)", 6, 116, 278, 40});
        c.push_back(
            {T::Estatico, -1, "Si se trata de un nacimiento  m\xC3\xBAltiple marque X ........", 14, 134, 220, 10});
        c.push_back({T::Edicion, 1973, "", 240, 132, 12, 12});
        d.campos.push_back(CampoDeclarado::Marca(1973, B::PartoMultiple));
    }
    d.plantilla = botones(d.plantilla);
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        std::vector<int> comunes, delConyuge;
        for (const auto& f : kHijosConteos) {
            comunes.push_back(f[0]);
            delConyuge.push_back(f[2]);
        }
        iniciaNacimientos(dlg, comunes, delConyuge);
    };
    // The first four orders name one child each, so the common count plus that of either parent
    // may not exceed 1. Common 1 and declarant 1 are refused; declarant 1 and spouse 1 pass, as
    // each is tested alone. The last line gathers the fifth and later children and has no such
    // limit. The lambda copies r because it outlives the loop.
    for (int r = 0; r < 4; ++r)
        d.comprobaciones.push_back({[r](const CDialogoDeclarado& dlg) {
                                        const double comun = dlg.Doble(B::hijos(0, r));
                                        return comun + dlg.Doble(B::hijos(1, r)) > 1 ||
                                               comun + dlg.Doble(B::hijos(2, r)) > 1;
                                    },
                                    "100R150", ICONO_ERROR, kHijosConteos[r][0]});
    // Each question can be passed by the user, and false keeps the dialog open. Several may follow
    // one another: a common count with neither spouse nor children in the personal data asks
    // 100V132 and then 100R159.
    d.ganchos.alAceptar = [](CDialogoDeclarado& dlg) {
        // The declarant's and the spouse's children; the common ones; all of them.
        if (conyuge(dlg) && suma(dlg, B::Declarante, 2 * B::NumOrdenes) != 0 && !sigue(dlg, "100V131"))
            return false;
        if (!conyuge(dlg) && suma(dlg, B::Comun, B::NumOrdenes) != 0 && !sigue(dlg, "100V132"))
            return false;
        if (!hijos(dlg) && suma(dlg, B::Comun, 3 * B::NumOrdenes) != 0 && !sigue(dlg, "100R159"))
            return false;
        return true;
    };
    return d;
}

// The order is that of B::persona and of the headings: common, declarant, spouse, two children and
// joint. The hooks below rely on the first three being the ones that add up.
constexpr int kMinusvalidos[6] = {1936, 1938, 1940, 1942, 1945, 1947};

}  // namespace

DefinicionDialogo DefinicionNacimientoHijos(int)
{
    DefinicionDialogo d;
    d.plantilla = {282, "NACIMIENTO DEL 3\xC2\xBA O ULTERIOR HIJO EN 2000", 320, 84, "MS Sans Serif", 8, {}};
    auto& c = d.plantilla.controles;
    // Each heading just before its box: its mnemonic leads there.
    c.push_back({T::Estatico, -1, "C&omunes", 170, 8, 44, 10});
    c.push_back({T::Edicion, kComun282, "", 170, 26, 40, 14});
    c.push_back({T::Estatico, -1, "&Declarante", 218, 8, 44, 10});
    c.push_back({T::Edicion, kDeclarante282, "", 218, 26, 40, 14});
    c.push_back({T::Estatico, -1, "C\xC3\xB3&nyuge", 266, 8, 44, 10});
    c.push_back({T::Edicion, kConyuge282, "", 266, 26, 40, 14});
    c.push_back({T::Estatico, -1, "Hijos nacidos o adoptados\n en 2000 con derecho a la deducci\xC3\xB3n ....", 10, 22,
                 156, 20});
    d.plantilla = botones(d.plantilla);
    namespace B = BloqueTerna;
    d.tamano = B::Tamano;
    // Two decimals, none for the cells of variants 3 and 8.
    constexpr unsigned kEnteros = 1u << 3 | 1u << 8;
    d.campos = {CampoDeclarado::Importe(kComun282, B::Comun, 1, 2).SinDecimales(kEnteros),
                CampoDeclarado::Importe(kDeclarante282, B::Declarante, 1, 2).SinDecimales(kEnteros),
                CampoDeclarado::Importe(kConyuge282, B::Conyuge, 1, 2).SinDecimales(kEnteros)};
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) { iniciaNacimientos(dlg, {kComun282}, {kConyuge282}); };
    d.ganchos.alAceptar = [](CDialogoDeclarado& dlg) {
        // Variants 3 and 5 also ask about separate counts with a spouse and about counts without
        // children; the question on common counts without a spouse applies to every variant.
        const bool v35 = dlg.Variante == 3 || dlg.Variante == 5;
        if (v35 && conyuge(dlg) && dlg.Doble(B::Declarante) + dlg.Doble(B::Conyuge) != 0 && !sigue(dlg, "100V131"))
            return false;
        if (!conyuge(dlg) && dlg.Doble(B::Comun) != 0 && !sigue(dlg, "100V132"))
            return false;
        if (v35 && !hijos(dlg) && suma(dlg, B::Comun, 3) != 0 && !sigue(dlg, "100R159"))
            return false;
        return true;
    };
    return d;
}

DefinicionDialogo DefinicionNacimientoHijosPlus(int) { return nacimientosPlus(false); }

DefinicionDialogo DefinicionNacimientoHijosGalicia(int) { return nacimientosPlus(true); }

DefinicionDialogo DefinicionMinusvalidosAutonomica(int)
{
    namespace B = BloqueMinusvalidos;
    DefinicionDialogo d;
    d.plantilla = {1797,
                   "N\xC3\xBAmero de minusv\xC3\xA1lidos que dan derecho a la deducci\xC3\xB3n auton\xC3\xB3mica",
                   330,
                   84,
                   "MS Sans Serif",
                   8,
                   {}};
    auto& c = d.plantilla.controles;
    const char* cab[6] = {"Comunes", "Declarante", "C\xC3\xB3nyuge", "Hijo 1", "Hijo 2", "Conjunta"};
    for (int k = 0; k < B::NumPersonas; ++k) {
        c.push_back({T::Estatico, -1, cab[k], 10 + 52 * k, 12, 48, 10});
        c.push_back({T::Edicion, kMinusvalidos[k], "", 10 + 52 * k, 26, 40, 14});
        // The two child cells take no decimals, as the checks below accept just 0 or 1 there; the
        // others take two.
        d.campos.push_back(CampoDeclarado::Importe(kMinusvalidos[k], B::persona(k), 1, k == 3 || k == 4 ? 0 : 2));
    }
    d.plantilla = botones(d.plantilla);
    // The last values seen of common, declarant, spouse and the derived-joint flag, past the block.
    d.tamano = B::TamanoTrabajo;
    const auto visto = [](int k) { return bloques::elemento(B::Vistos, k, TamanoImporte); };
    // Remembers the opening amounts so that alSalir can tell a real change from a mere visit to
    // the box.
    d.ganchos.alIniciar = [visto](CDialogoDeclarado& dlg) {
        for (int k = 0; k < 3; ++k)
            dlg.PonDoble(visto(k), dlg.Doble(B::persona(k)));
        const bool c = conyuge(dlg), h = hijos(dlg);
        // The joint figure is derived when there is a spouse or there are children. The flag is
        // kept in the copy for alSalir, which does not look at the personal data again.
        dlg.PonByte(B::ConjuntaDerivada, c || h ? 1 : 0);
        habilita(dlg, 1947, c || h);
        habilita(dlg, 1936, c);
        habilita(dlg, 1940, c);
        habilita(dlg, 1942, h);
        habilita(dlg, 1945, h);
    };
    d.ganchos.alSalir = [visto](CDialogoDeclarado& dlg, int id) {
        // The joint total is rebuilt only after one of the three amounts has changed. With common
        // 1 and declarant 1 it becomes 2; if the user then types 3 over it, leaving the
        // declarant's box unchanged keeps the 3.
        for (int k = 0; k < 3; ++k)
            if (id == kMinusvalidos[k] && dlg.Doble(B::persona(k)) != dlg.Doble(visto(k)) &&
                dlg.Byte(B::ConjuntaDerivada) == 1) {
                // All three amounts are stored again, so the next visit compares with the figures
                // that went into this total.
                for (int j = 0; j < 3; ++j)
                    dlg.PonDoble(visto(j), dlg.Doble(B::persona(j)));
                dlg.PonDoble(B::Conjunta, dlg.Doble(B::Comun) + dlg.Doble(B::Declarante) + dlg.Doble(B::Conyuge));
                dlg.ActualizaDatosHijos(0);
            }
        return 1;
    };
    // Unlike the questions of the birth dialogs, these are errors: a common count needs a spouse,
    // and each child cell must hold 0 or 1, so a 2 is refused.
    d.comprobaciones = {
        {[](const CDialogoDeclarado& dlg) { return !conyuge(dlg) && dlg.Doble(B::Comun) != 0; }, "100R148", ICONO_ERROR,
         1936},
        {[](const CDialogoDeclarado& dlg) { return dlg.Doble(B::Hijo1) != 0 && dlg.Doble(B::Hijo1) != 1; }, "WIN085",
         ICONO_ERROR, 1942},
        {[](const CDialogoDeclarado& dlg) { return dlg.Doble(B::Hijo2) != 0 && dlg.Doble(B::Hijo2) != 1; }, "WIN085",
         ICONO_ERROR, 1945},
    };
    return d;
}
