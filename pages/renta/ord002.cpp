/*
 * Defines page 202 as a table of links plus the reaction to its detail dialogs. When a dialog has
 * stored its rows, OnDetalleCambiado picks the section from the field number, runs that section's
 * calculation on the records inside the block, validates the rows where the section has a check,
 * and then recalculates the whole declaration. The section step has to come first because the full
 * calculation works from the same block. Cells typed directly just refresh the view.
 */
#include <pages/renta/ord002.h>

#include <calc/bloquedatos100.h>
#include <core/crentadoc.h>
#include <core/cvalidador.h>

namespace {

namespace AOrd002 = DatosApartadoA;
namespace BOrd002 = DatosApartadoB;
namespace COrd002 = DatosApartadoC;
namespace DOrd002 = DatosApartadoD;
namespace DF = DatosFamiliares;
// Step between neighbouring fields of one table entry: in the entry for fields 3 to 13, field 5
// reads its value at the base offset plus 2 * V. A step of 0 goes with entries of a single field.
constexpr std::size_t V = TamanoVectorMiembros;

// Field: value (a member vector unless noted) and the rows its detail dialog edits.
constexpr EnlaceCampos kTablaOrd002[] = {
    {1, 1, OrigenValor::NifPersona},
    {2, 2, OrigenValor::NombrePersona},
    {3, 13, OrigenValor::Bloque, AOrd002::Posicion.en(AOrd002::RetribucionDineraria), V,
     AOrd002::Posicion.en(AOrd002::Pagadores)},
    {14, 17, OrigenValor::Bloque, AOrd002::Posicion.en(AOrd002::GastosDeducibles), V},
    {18, 18, OrigenValor::Bloque, BOrd002::Posicion.en(BOrd002::IngresosGrupo1), 0,
     BOrd002::Posicion.en(BOrd002::Grupo1)},
    {19, 19, OrigenValor::Bloque, BOrd002::Posicion.en(BOrd002::IngresosGrupo2), 0,
     BOrd002::Posicion.en(BOrd002::Grupo2)},
    {20, 20, OrigenValor::Bloque, BOrd002::Posicion.en(BOrd002::IngresosGrupo3), 0,
     BOrd002::Posicion.en(BOrd002::Grupo3)},
    {21, 21, OrigenValor::Bloque, BOrd002::Posicion.en(BOrd002::IngresosGrupo4), 0,
     BOrd002::Posicion.en(BOrd002::Grupo4)},
    {22, 22, OrigenValor::Bloque, BOrd002::Posicion.en(BOrd002::IngresosGrupo5), 0,
     BOrd002::Posicion.en(BOrd002::Grupo5)},
    {23, 23, OrigenValor::Bloque, BOrd002::Posicion.en(BOrd002::IngresosGrupo6), 0,
     BOrd002::Posicion.en(BOrd002::Grupo6)},
    {24, 31, OrigenValor::Bloque, BOrd002::Posicion.en(BOrd002::RendimientoIntegro), V},
    {32, 33, OrigenValor::Bloque, BOrd002::Posicion.en(BOrd002::PositivosGrupo7), V,
     BOrd002::Posicion.en(BOrd002::Grupo7)},
    {34, 34, OrigenValor::Bloque, COrd002::Posicion.en(COrd002::RentaImputada), 0,
     COrd002::Posicion.en(COrd002::Filas)},
    {35, 35, OrigenValor::Bloque, DOrd002::Posicion.en(DOrd002::Arrendamientos), 0,
     DOrd002::Posicion.en(DOrd002::Filas)},
    {36, 36, OrigenValor::Bloque, DOrd002::Posicion.en(DOrd002::Subarriendos), 0, DOrd002::Posicion.en(DOrd002::Filas)},
    {37, 37, OrigenValor::Bloque, DOrd002::Posicion.en(DOrd002::RendimientoIntegro)},
    {38, 41, OrigenValor::Bloque, DOrd002::Posicion.en(DOrd002::Intereses), V, DOrd002::Posicion.en(DOrd002::Filas)},
    {42, 44, OrigenValor::Bloque, DOrd002::Posicion.en(DOrd002::Gastos), V},
    {45, 45, OrigenValor::Bloque, DOrd002::Posicion.en(DOrd002::RendimientoNetoReducido)},
    {46, 46, OrigenValor::Ejemplar},
    {47, 47, OrigenValor::Bloque, DF::Posicion.en(DF::referencia(1))},
};

// Step of the movable-capital calculation after the dialog of a field of section B stored its
// rows (0: the field does not run one).
int pasoApartadoB(int campo)
{
    // The steps do not follow the field order (18 gives 2, 19 gives 1, 20 gives 7), so they can't
    // be computed from the field number. Fields 29 and 30 give -1, which still counts as a step to
    // run because the caller tests for nonzero.
    switch (campo) {
        case 18:
            return 2;
        case 19:
            return 1;
        case 20:
            return 7;
        case 21:
            return 3;
        case 22:
            return 4;
        case 23:
            return 5;
        case 29:
        case 30:
            return -1;
        case 32:
        case 33:
            return 6;
        default:
            return 0;
    }
}

}  // namespace

// The header declares this object extern, and that earlier declaration gives the constexpr object
// external linkage; without it the name would be local to this unit.
constexpr DefinicionPaginaRenta kPagina202{.numero = 202, .nombre = "ORD002", .enlaces = kTablaOrd002};

ORD002::ORD002() : CPaginaRenta(kPagina202) {}

void ORD002::ActualizaDatos()
{
    // The call names CRentaVista, so it runs that class's version and not one that CPaginaRenta
    // may define. The values are repainted once the data is up to date.
    CRentaVista::ActualizaDatos();
    RepintaValores();
}

// Returns 1 after a full recalculation and 0 when there is no document or block, or when the field
// has no section to calculate.
int ORD002::OnDetalleCambiado(int campo)
{
    CRentaDoc* doc = Renta();
    unsigned char* b = Bloque();
    if (!doc || !b)
        return 0;
    // Gives the start of a record inside the block. The calculation functions take these untyped
    // pointers by position, so the compiler can't catch two records passed in the wrong order.
    auto r = [b](const Registro& registro) -> void* { return b + registro.offset; };
    const FuncionesRenta& f = doc->funciones();
    const int paso = pasoApartadoB(campo);
    if (campo >= 3 && campo <= 13) {
        f.calculos100A(r(DatosApartadoA::Posicion), r(DatosApartadoD::Posicion), r(DatosApartadoB::Posicion),
                       r(DatosApartadoE1::Posicion), r(DatosApartadoE2::Posicion), r(DatosApartadoE4::Posicion),
                       r(DatosApartadoE5::Posicion), r(DatosApartadoG3::Posicion), r(DatosLiquidacion::Posicion),
                       r(DatosPersonales::Posicion), r(DatosApartadoE3::Posicion), r(DatosApartadoC::Posicion),
                       r(DatosApartadoF1::Posicion), r(DatosApartadoF2::Posicion), r(DatosApartadoF3::Posicion),
                       r(DatosApartadoF4::Posicion), -1);
        void* pagadores = b + DatosApartadoA::Posicion.en(DatosApartadoA::Pagadores);
        // Both checks run on the payer rows after the section has been calculated, unlike section
        // D below, which is checked before its calculation.
        Validador().Valida(203, pagadores);
        Validador().Valida(204, pagadores);
    } else if (paso != 0) {
        f.calculos100B(r(DatosApartadoB::Posicion), r(DatosLiquidacion::Posicion), paso);
        // Step 6 belongs to fields 32 and 33; it also feeds the gains record, so that section is
        // calculated from the new B figures before the full calculation.
        if (paso == 6)
            f.calculos100G3(r(DatosApartadoG3::Posicion), r(DatosApartadoG1::Posicion), r(DatosApartadoG2::Posicion),
                            r(DatosApartadoL::Posicion), r(DatosApartadoK::Posicion), r(DatosApartadoB::Posicion),
                            r(DatosApartadoJ::Posicion), r(DatosApartadoI::Posicion), -1);
    } else if (campo == 35 || campo == 36 || (campo >= 38 && campo <= 41)) {
        Validador().Valida(205, b + DatosApartadoD::Posicion.en(DatosApartadoD::Filas));
        f.calculos100D(r(DatosApartadoD::Posicion), r(DatosLiquidacion::Posicion), -1);
    } else if (campo != 34) {
        MarcaModificado();
        return 0;
    }
    Recalcula();
    MarcaModificado();
    return 1;
}

int ORD002::OnCellChanged(int)
{
    // No section step runs here: the field number is ignored and the view is just redrawn.
    Refresca();
    return 1;
}
