// Pension plans: the general regime, the regime of the disabled and the other spouse's plans.
#include <dialogs/celdas/dialogosceldas.h>

#include <dialogs/celdas/tablatitular.h>

#include <calc/bloquedatos100.h>
#include <calc/liquidor.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/cvalidador.h>
#include <dialogs/base/bloquesdialogos.h>
#include <dialogs/base/cdialogodeclarado.h>

#include <string>

namespace {

namespace DP = DatosPersonales;
namespace A = DatosApartadoA;
namespace I = DatosApartadoI;

// Reads one amount of the declaration block by its byte offset. With no block open it gives 0, so
// the checks below compare against zero instead of reading through a null pointer.
double dobleDeclaracion(const CDialogoDeclarado& dlg, std::size_t desplazamiento)
{
    return dlg.BloqueDeclaracion ? leeDouble(dlg.BloqueDeclaracion, desplazamiento) : 0;
}

/// Birth year of the declarant (2) or the spouse (any other code).
int anioNacimiento(const CDialogoDeclarado& dlg, int persona)
{
    if (!dlg.BloqueDeclaracion)
        return 0;
    // Both people's years lie in the personal data section, and only the offset changes with the
    // person. Code 2 must be tested here exactly as the callers pass it, since 3 and any
    // unexpected code alike read the spouse's year.
    const std::size_t d = DP::Posicion.en(persona == 2 ? DP::AnioNacimientoDeclarante : DP::AnioNacimientoConyuge);
    // The year is fixed-width text inside the block, so the string is built from a pointer and a
    // length; nothing here relies on a terminating zero.
    const std::string texto(reinterpret_cast<const char*>(dlg.BloqueDeclaracion) + d, AnchoAnio);
    // A blank field makes std::stoi throw, and that must not escape into the checks. Digits
    // followed by other characters don't throw: the number read so far is returned.
    try {
        return std::stoi(texto);
    } catch (const std::exception&) {
        return 0;  // no year: the cap of the oldest
    }
}

/// The promoter's general-regime contributions of the payer rows of `titular`.
double contribucionesPromotor(const CDialogoDeclarado& dlg, int titular)
{
    double suma = 0;
    if (!dlg.BloqueDeclaracion)
        return 0;
    // Walks the payer rows of section A and adds up the plans column of those whose code byte
    // equals `titular`, 2 for the declarant or 3 for the spouse. With rows of 100,000 (code 2),
    // 50,000 (code 3) and 30,000 (code 2), the sum for 2 is 130,000.
    for (int r = 0; r < A::NumPagadores; ++r) {
        // This offset already counts from the start of the declaration block, so the code byte and
        // the amount only need their column added.
        const std::size_t fila = A::Posicion.en(A::pagador(r));
        if (dlg.BloqueDeclaracion[fila + A::PagadorCodigo] == titular)
            suma += dobleDeclaracion(dlg, fila + A::columnaPagador(A::ColumnaPlanes));
    }
    return suma;
}

// Degree of disability of a person: index 1 is read for code 2 and index 2 for any other code.
// Without a declaration block it is 0, which counts as below any threshold.
double grado(const CDialogoDeclarado& dlg, int persona)
{
    return dobleDeclaracion(dlg, DP::Posicion.en(DP::minusvalia(persona == 2 ? 1 : 2)));
}

// Builds an error check. `f` returns true when the data is wrong, and `foco` is the id of the cell
// tied to the error; callers that tie it to no single cell leave it 0.
Comprobacion error(const char* clave, std::function<bool(const CDialogoDeclarado&)> f, int foco = 0)
{
    Comprobacion c;
    c.clave = clave;
    c.icono = ICONO_ERROR;
    c.falla = std::move(f);
    c.foco = foco;
    return c;
}

}  // namespace

// The grid and the fields are described apart and joined only by cell id, so an id changed in
// `r.ids` has to change in `d.campos` and in the focus of the checks too.
DefinicionDialogo DefinicionPlanesPensiones(int)
{
    DisenoRejilla r;
    r.numero = 181;
    r.titulo = "PLANES DE PENSIONES Y MUTUALIDADES. RÉGIMEN GENERAL";
    r.encabezados = {{"Planes de pensiones"}, {"Mutualidades"}};
    r.etiquetas = {{"Exceso de aportaciones a planes de pensiones realizadas en 1998 y/o 1999 no deducidas "
                    "...................."},
                   {"Importe de las aportaciones efectuadas, incluyendo las contribuciones del promotor consignadas "
                    "como rendimientos del trabajo ........................................................."}};
    // The 0 leaves the second column of the first row without a cell: excess contributions have
    // one amount only, and no field is bound there.
    r.ids = {{1564, 0}, {1566, 1572}};
    r.anchos = {AnchoImporte(10), AnchoImporte(10)};
    r.ayuda = true;
    namespace B = BloquePlanesPensiones;
    DefinicionDialogo d;
    d.plantilla = DisenaRejilla(r);
    d.tamano = B::Persona + B::TamanoPersona;  // the amounts, then the person code (copied in only)
    d.campos = {CampoDeclarado::Importe(1564, B::ExcesoAportaciones, 10), CampoDeclarado::Importe(1566, B::Planes, 10),
                CampoDeclarado::Importe(1572, B::Mutualidades, 10)};
    // The cap depends on the birth year of the person whose code came in the block, so it is
    // worked out each time a check runs and not when the dialog is defined. A missing year is
    // passed on as 0.
    const auto tope = [](const CDialogoDeclarado& dlg) {
        return DameCuantiaMaximaPlanPensiones(anioNacimiento(dlg, dlg.Byte(B::Persona) == 2 ? 2 : 3));
    };
    Comprobacion promotor;
    promotor.clave = "WIN087";
    promotor.icono = ICONO_INFORMACION;
    promotor.aviso = true;
    promotor.falla = [](const CDialogoDeclarado& dlg) {
        const bool declarante = dlg.Byte(B::Persona) == 2;
        const double importe = dobleDeclaracion(dlg, I::Posicion.en(I::planesPersona(declarante ? 0 : 1)));
        return importe + dlg.Doble(B::Planes) + dlg.Doble(B::Mutualidades) <
               contribucionesPromotor(dlg, declarante ? 2 : 3);
    };
    // Each amount is held against the cap on its own, and an amount equal to the cap passes.
    // `tope` is captured by copy because the checks outlive this function; a reference would
    // dangle.
    d.comprobaciones = {
        error(
            "100R209", [tope](const CDialogoDeclarado& dlg) { return dlg.Doble(B::Planes) > tope(dlg); }, 1566),
        error(
            "100R210", [tope](const CDialogoDeclarado& dlg) { return dlg.Doble(B::Mutualidades) > tope(dlg); }, 1572),
        promotor,
    };
    return d;
}

DefinicionDialogo DefinicionPlanesPensionesMinusvalidos(int)
{
    DisenoRejilla r;
    r.numero = 1780;
    r.titulo = "PLANES DE PENSIONES Y MUTUALIDADES (MINUSVÁLIDOS EN GRADO >= 65%)";
    r.encabezados = {{"Importe"}};
    r.etiquetas = {{"N.I.F. del minusválido partícipe o mutualista ................................"},
                   {"Contribuciones del promotor ............................................................"},
                   {"Aportaciones del propio minusválido ..........................................."},
                   {"Aportaciones de parientes en favor del minusválido con\nderecho a reducir la base imponible "
                    "............................................."}};
    r.ids = {{346}, {1573}, {1575}, {1581}};
    r.anchos = {AnchoImporte(10)};
    r.ayuda = true;
    namespace B = BloquePlanesMinusvalidos;
    DefinicionDialogo d;
    d.plantilla = DisenaRejilla(r);
    d.tamano = B::Persona + B::TamanoPersona;  // the record, then the person code (copied in only)
    // The promoter's amount is only shown, yet it still counts in the checks 100R211 and WIN089
    // below.
    d.campos = {CampoDeclarado::Texto(346, B::Nif, AnchoNif),
                CampoDeclarado::Importe(1573, B::Promotor, 10).SoloLectura(),
                CampoDeclarado::Importe(1575, B::Propias, 10), CampoDeclarado::Importe(1581, B::Parientes, 10)};
    // Runs when a cell loses the focus and acts only on the tax number, 346. Every path returns 1,
    // also for a wrong number; what brings the user back is the setFocus call.
    d.ganchos.alSalir = [](CDialogoDeclarado& dlg, int id) {
        if (id != 346 || !dlg.Documento())
            return 1;
        // The checker writes the number back normalised, or blanks a wrong one: the cell shows either.
        CValidador validador(dlg.Documento()->contexto());
        // The result is kept until the values have been redrawn, so the cell is up to date before
        // the focus returns to it.
        const bool valido = validador.Valida(1, dlg.Visible(B::Nif));
        dlg.MuestraValores();
        if (!valido)
            if (QWidget* w = dlg.GetDlgItem(346))
                w->setFocus();
        return 1;
    };
    Comprobacion sinNif;
    sinNif.clave = "100R199";
    sinNif.icono = ICONO_INFORMACION;
    sinNif.aviso = true;
    sinNif.foco = 346;
    sinNif.falla = [](const CDialogoDeclarado& dlg) {
        // The first character decides whether the number is missing: a space covers a blank-filled
        // field and 0 a zero-filled one.
        const unsigned char c = dlg.Byte(B::Nif);
        return dlg.Doble(B::Parientes) > 0 && (c == ' ' || c == 0);
    };
    // Amounts equal to a limit pass. Own and promoter's contributions share one limit: 2,000,000
    // and 600,000 make 2,600,000, above 2,500,000, and raise 100R211. Relatives' contributions
    // have their own limit of 1,200,000.
    d.comprobaciones = {
        sinNif,
        error("100R157",
              [](const CDialogoDeclarado& dlg) {
                  // Only the declarant and the spouse have a degree to look up here, so other
                  // person codes skip the check. With own contributions above 0, a degree of 64
                  // fails and 65 passes.
                  const int persona = dlg.Byte(B::Persona);
                  return (persona == 2 || persona == 3) && dlg.Doble(B::Propias) > 0 && grado(dlg, persona) < 65;
              }),
        error("100R211",
              [](const CDialogoDeclarado& dlg) { return dlg.Doble(B::Propias) + dlg.Doble(B::Promotor) > 2500000; }),
        error("100R212", [](const CDialogoDeclarado& dlg) { return dlg.Doble(B::Parientes) > 1200000; }),
        error("WIN089",
              [](const CDialogoDeclarado& dlg) {
                  // The two kinds of contribution exclude each other: any positive amount from
                  // relatives beside a positive own or promoter's amount is an error.
                  return dlg.Doble(B::Propias) + dlg.Doble(B::Promotor) > 0 && dlg.Doble(B::Parientes) > 0;
              }),
    };
    return d;
}

DefinicionDialogo DefinicionAportacionesConyuge(int)
{
    DisenoRejilla r;
    r.numero = 237;
    r.titulo = "REDUCCIÓN POR LAS APORTACIONES DEL OTRO CÓNYUGE (1)";
    r.etiquetas = {
        {"Titular ................................................................................................"},
        {"Reducción por las aportaciones efectuadas por el otro cónyuge a planes de pensiones y a "
         "mutualidades de previsión social (Máximo 300.000 pts. Ver ayuda) ............."}};
    r.ids = {{2157}, {2158}};
    r.anchos = {AnchoImporte(10)};
    r.notas = {{"Las cantidades reflejadas en esta ventana no tienen que consignarse en la ventana\ncorrespondiente "
                "a la casilla 36."},
               {"El cónyuge titular del plan no puede tener rendimientos del trabajo ni de actividades\neconómicas o "
                "su cuantía ha de ser inferior a 1.200.000 pesetas."}};
    r.pista = 1294;
    r.ayuda = true;
    namespace F = FilaTitularImporte;
    DefinicionDialogo d;
    d.plantilla = DisenaRejilla(r);
    d.tamano = F::Tamano;
    d.filas.tamanoFila = F::Tamano;
    // With a single row, the row layout is also the block layout: `tamano` equals one row, and the
    // check can read F::Importe straight from the block. More rows would need a larger block and a
    // check for each row.
    d.filas.filas = 1;
    d.filas.columnas = {ColumnaFilas::Titular(F::Titular, {2157}), ColumnaFilas::Importe(F::Importe, 10, 0, {2158})};
    // Exactly 300,000 is accepted; 300,001 is an error tied to cell 2158.
    d.comprobaciones = {error(
        "WIN086", [](const CDialogoDeclarado& dlg) { return dlg.Doble(F::Importe) > 300000; }, 2158)};
    return d;
}
