// Single records: image rights, university costs, elderly persons taken in, housing subsidy, the
// base of the dividend deduction, collaboration agreements, disabled over 65.
#include <dialogs/celdas/dialogosceldas.h>

#include <dialogs/celdas/tablatitular.h>

#include <core/datosfamiliares.h>
#include <dialogs/base/bloquesdialogos.h>
#include <dialogs/base/cdialogodeclarado.h>

namespace {

// An id without a widget is skipped, so hooks can name a control without first testing that the
// dialog has it.
void habilitaSimples(CDialogoDeclarado& dlg, int id, bool si)
{
    if (QWidget* w = dlg.GetDlgItem(id))
        w->setEnabled(si);
}

// True only with a declaration block whose spouse code is 1. No block counts as no spouse, which
// makes the hooks below disable the spouse's cells.
bool conConyugeSimples(const CDialogoDeclarado& dlg)
{
    return dlg.BloqueDeclaracion && DameCodigoConyuge(dlg.BloqueDeclaracion) == 1;
}

/// One amount of a block: its edit, its label and where it lies.
struct ImporteRegistro {
    // This id goes both into the grid and into the field bound to the block, and that is what ties
    // the cell on screen to its amount.
    int id;
    std::string etiqueta;
    int desplazamiento;
};

/// Labels at the left, one amount edit each.
DefinicionDialogo importes(int numero, std::string titulo, std::vector<ImporteRegistro> filas, int tamano,
                           bool ayuda = false, int digitos = 10, int decimales = 0)
{
    DisenoRejilla r;
    r.numero = numero;
    r.titulo = std::move(titulo);
    r.ayuda = ayuda;
    DefinicionDialogo d;
    d.tamano = tamano;
    // One pass fills the labels, the cell ids and the fields, so entry n of each list belongs to
    // the same amount. Building them separately would let a label drift away from its cell.
    for (auto& [id, etiqueta, desplazamiento] : filas) {
        r.etiquetas.push_back({etiqueta});
        r.ids.push_back({id});
        d.campos.push_back(CampoDeclarado::Importe(id, desplazamiento, digitos, decimales));
    }
    // The column width comes from the same digits and decimals as the fields, so all amounts of
    // one dialog share a single format.
    r.anchos = {AnchoImporte(digitos, decimales)};
    // The layout is computed from `r`, so this must follow the loop that fills it.
    d.plantilla = DisenaRejilla(r);
    return d;
}

// Here the focus has no default: each caller names the cell to correct, or passes 0 when it ties
// the error to none.
Comprobacion errorSimples(const char* clave, std::function<bool(const CDialogoDeclarado&)> f, int foco)
{
    Comprobacion c;
    c.clave = clave;
    c.icono = ICONO_ERROR;
    c.falla = std::move(f);
    c.foco = foco;
    return c;
}

}  // namespace

DefinicionDialogo DefinicionDerechosImagen(int)
{
    namespace B = BloqueDerechosImagen;
    DefinicionDialogo d = importes(238, "CESIÓN DE DERECHOS DE IMAGEN",
                                   {{1169, "Cantidad a imputar", B::CantidadImputar},
                                    {1182, "Deducción por doble imposición", B::DeduccionDobleImposicion},
                                    {1192, "Ingreso a cuenta", B::IngresoCuenta}},
                                   B::Tamano);
    // Neither the deduction nor the payment on account may exceed the amount to impute, though
    // they may equal it. With 100,000 to impute, a deduction of 120,000 raises WIN082 and points
    // to 1182. Each is compared separately, not their sum.
    d.comprobaciones = {
        errorSimples(
            "WIN082",
            [](const CDialogoDeclarado& dlg) {
                return dlg.Doble(B::DeduccionDobleImposicion) > dlg.Doble(B::CantidadImputar);
            },
            1182),
        errorSimples(
            "100R172",
            [](const CDialogoDeclarado& dlg) { return dlg.Doble(B::IngresoCuenta) > dlg.Doble(B::CantidadImputar); },
            1192),
    };
    return d;
}

DefinicionDialogo DefinicionEstudiosUniversitarios(int)
{
    namespace B = BloqueEstudiosUniversitarios;
    // The rest of the block goes back as it came.
    return importes(1812, "Gastos de estudios universitarios", {{1809, "Importe", B::Importe}}, B::Tamano);
}

DefinicionDialogo DefinicionAcogimientoMayores(int)
{
    DisenoRejilla r;
    r.numero = 1803;
    r.titulo = "ACOGIMIENTO NO REMUNERADO DE MAYORES DE 65 AÑOS";
    r.encabezados = {{"Nº de personas"}};
    // The ampersand marks the mnemonic letter of each label, here o, D and n; they have to stay
    // different from one another.
    r.etiquetas = {{"C&omunes"}, {"&Declarante"}, {"Có&nyuge"}};
    r.ids = {{1957}, {1954}, {1955}};
    // One digit and two decimals, the same pair given to the three fields below; cell width and
    // field format should change together.
    r.anchos = {AnchoImporte(1, 2)};
    DefinicionDialogo d;
    d.plantilla = DisenaRejilla(r);
    namespace B = BloqueTerna;
    d.tamano = B::Tamano;
    d.campos = {CampoDeclarado::Importe(1957, B::Comun, 1, 2), CampoDeclarado::Importe(1954, B::Declarante, 1, 2),
                CampoDeclarado::Importe(1955, B::Conyuge, 1, 2)};
    // In view 1, or when there are no other holders, the common and the spouse's cells are enabled
    // only if the declaration has a spouse. In any other case the amounts are left alone and
    // control 1 is disabled.
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        const SituacionDialogo& s = dlg.situacion();
        if (s.vistaPersona == 1 || !s.otrosTitulares) {
            const bool conyuge = conConyugeSimples(dlg);
            habilitaSimples(dlg, 1957, conyuge);
            habilitaSimples(dlg, 1955, conyuge);
        } else {
            habilitaSimples(dlg, 1, false);
        }
    };
    // A common number can still be stored from a time when there was a spouse, and disabling its
    // cell doesn't clear it, so the value is tested as well. The check passes 0 and not 1957 as
    // focus, because that cell may be disabled just then.
    d.comprobaciones = {errorSimples(
        "100R152", [](const CDialogoDeclarado& dlg) { return !conConyugeSimples(dlg) && dlg.Doble(B::Comun) != 0; },
        0)};
    return d;
}

DefinicionDialogo DefinicionAyudasVivienda(int)
{
    DisenoRejilla r;
    r.numero = 248;
    r.titulo = "APLICACIÓN DE AYUDAS PÚBLICAS A LA ADQUISICIÓN DE VIVIENDA";
    r.explicacion =
        "Marque con una X si en el año 2000 ha destinado cantidades procedentes de ayudas públicas "
        "concedidas por la Generalitat Valenciana a la adquisición o rehabilitación de su vivienda "
        "habitual.";
    r.etiquetas = {{"Declarante", 1491}, {"Cónyuge", 1516}};
    r.ids = {{1556}, {1568}};
    r.anchos = {kAnchoMarca};
    namespace B = BloqueMarcasConyuges;
    DefinicionDialogo d;
    d.plantilla = DisenaRejilla(r);
    d.tamano = B::Tamano;
    // The two marks use the same block layout as the dialog for disabled people over 65, so a
    // change to BloqueMarcasConyuges reaches both.
    d.campos = {CampoDeclarado::Marca(1556, B::Declarante), CampoDeclarado::Marca(1568, B::Conyuge)};
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        // The hook only disables and never enables, so it relies on the cell starting out enabled.
        // A mark already stored for the spouse stays in the block.
        if (!conConyugeSimples(dlg))
            habilitaSimples(dlg, 1568, false);
    };
    return d;
}

DefinicionDialogo DefinicionBaseDobleImposicion(int)
{
    namespace B = BloqueBaseDobleImposicion;
    // Ids 1556 and 1568 are marks in the housing dialog and amounts here. An id has meaning only
    // within its own dialog, so neither definition affects the other.
    return importes(1830, "DOBLE IMPOSICIÓN DE DIVIDENDOS",
                    {{1556, "Base cálculo deducción doble imposición de dividendos", B::Base},
                     {1568, "Importe deducción por doble imposición de dividendos", B::Deduccion}},
                    B::Tamano, true);
}

DefinicionDialogo DefinicionConveniosColaboracion(int)
{
    DisenoRejilla r;
    r.numero = 313;
    r.titulo = "CONVENIOS DE COLABORACION";
    r.encabezadoEtiquetas = {"Titular"};
    r.encabezados = {{"Importe"}};
    r.etiquetas = {{"Declarante"}, {"Cónyuge"}};
    r.ids = {{1888}, {1889}};
    r.anchos = {AnchoImporte(10)};
    r.notas = {{"(*) El programa no calcula los límites aplicables (Ver Ayuda)"}};
    namespace B = BloqueConvenios;
    DefinicionDialogo d;
    d.plantilla = DisenaRejilla(r);
    d.tamano = B::Tamano;
    d.campos = {CampoDeclarado::Importe(1888, B::Declarante, 10), CampoDeclarado::Importe(1889, B::Conyuge, 10)};
    // Has two modes. A read-only dialog is reduced to the amount of the person in view, shown in
    // the declarant's cell or zeroed; an editable one keeps both amounts and only sets which
    // controls are enabled.
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        const SituacionDialogo& s = dlg.situacion();
        if (!dlg.Editable()) {
            // One person's amount, shown only.
            switch (s.vistaPersona) {
                // The declarant's view keeps the first amount where it is and clears the spouse's.
                case 2:
                    dlg.PonDoble(B::Conyuge, 0);
                    break;
                case 3:
                    // The spouse's amount must be copied before it is cleared, or it would be
                    // lost. With 10,000 and 50,000 stored, the cells end up as 50,000 and 0.
                    dlg.PonDoble(B::Declarante, dlg.Doble(B::Conyuge));
                    dlg.PonDoble(B::Conyuge, 0);
                    break;
                // Views 4 and 5 belong to neither of the two people with a cell here, so both
                // amounts become 0.
                case 4:
                case 5:
                    dlg.PonDoble(B::Declarante, 0);
                    dlg.PonDoble(B::Conyuge, 0);
                    break;
                default:
                    // Any other view leaves the amounts and the controls exactly as they were,
                    // which is why it returns and doesn't break.
                    return;
            }
            for (int id : {1888, 1889, 1})
                habilitaSimples(dlg, id, false);
            // The amounts were changed through PonDoble after the dialog was set up, so the cells
            // have to be redrawn last to show them.
            dlg.MuestraValores();
            return;
        }
        habilitaSimples(dlg, 1, true);
        habilitaSimples(dlg, 1888, true);
        // The spouse's cell needs both a spouse in the situation and a view other than the
        // declarant's own. Unlike the other hooks here, this one sets the state both ways, and it
        // asks the situation instead of the declaration block.
        habilitaSimples(dlg, 1889, s.vistaPersona != 2 && s.conyuge);
    };
    return d;
}

DefinicionDialogo DefinicionMinusvalidosMayores(int)
{
    DisenoRejilla r;
    r.numero = 1805;
    r.titulo = "CONTRIBUYENTES MINUSVÁLIDOS MAYORES DE 65 AÑOS";
    // Sized for the longest of its three texts.
    r.explicacion =
        "Sólo para titulares de actividades de carácter no mercantil o profesionales:\n\nSi como criterio "
        "de imputación temporal ha optado por el criterio\nde cobros y pagos, marque una 'X'.";
    // The explanation gets an id so that the opening hook can replace its text.
    r.idExplicacion = 1425;
    r.encabezadoEtiquetas = {"Titular"};
    r.etiquetas = {{"Declarante", 1491}, {"Cónyuge", 1516}};
    r.ids = {{1349}, {1352}};
    r.anchos = {kAnchoMarca};
    namespace B = BloqueMarcasConyuges;
    DefinicionDialogo d;
    d.plantilla = DisenaRejilla(r);
    d.tamano = B::Tamano;
    d.campos = {CampoDeclarado::Marca(1349, B::Declarante), CampoDeclarado::Marca(1352, B::Conyuge)};
    // These have to be set after DisenaRejilla, whose result replaces the whole template. The hook
    // looks them up by key, so a key renamed here must be renamed there too.
    d.plantilla.textos = {
        {"criterio",
         "Si como criterio de imputación temporal ha optado por el criterio\nde cobros y pagos, marque una 'X'."},
        {"criterio-profesionales",
         "Sólo para titulares de actividades de carácter no mercantil o profesionales:\n\nSi como criterio de "
         "imputación temporal ha optado por el criterio\nde cobros y pagos, marque una 'X'."},
        {"minusvalidos",
         "Si el declarante y/o el cónyuge son mayores de 65 años y minusválidos en grado igual o superior al 33 %, "
         "marque una X si no han recibido prestaciones exentas del impuesto por la situación de discapacidad."}};
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        if (!conConyugeSimples(dlg))
            habilitaSimples(dlg, 1352, false);
        // Variant 9 takes the short text on the cash criterion, 10 the one for professionals, and
        // every other variant the text on disability. The block and the two marks are the same for
        // all of them, so only this text tells the user what the mark means.
        dlg.SetDlgItemText(1425, dlg.TextoPropio(dlg.Variante == 9    ? "criterio"
                                                 : dlg.Variante == 10 ? "criterio-profesionales"
                                                                      : "minusvalidos"));
    };
    return d;
}
