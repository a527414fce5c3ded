/*
 * Binds the cells of page 212 through a constant table and decides whether its two typed amounts
 * are open. Each reset first lets the base class do its work and then applies the rule, which
 * looks up the person shown and reads that person's marks in the family data. The rule writes both
 * states each time, so a cell opened for one person is closed again when the view moves to another
 * without marks.
 */
#include <pages/renta/ord012controllist.h>

#include <calc/bloquedatos100.h>
#include <views/controldescriptor.h>

namespace {

namespace DF = DatosFamiliares;
namespace DL = DatosLiquidacion;
namespace M = DatosApartadoM;
namespace N = DatosApartadoN;
// Used in the rows that bind a range of fields, such as 7 to 9; single-field rows have 0 or
// nothing in its place.
constexpr std::size_t V = TamanoVectorMiembros;

// Converts an offset within the settlement data into one from the start of the block, the form the
// table rows need.
constexpr std::size_t dl(std::size_t c) { return DL::Posicion.en(c); }

// Field: value (a member vector) and the rows that its detail dialog edits.
constexpr EnlaceCampos kTabla[] = {
    {1, 1, OrigenValor::NifPersona},
    {2, 2, OrigenValor::NombrePersona},
    {3, 3, OrigenValor::Bloque, M::Posicion.en(M::DeduccionCeutaMelilla), 0, M::Posicion.en(M::FilasCeutaMelilla)},
    {4, 4, OrigenValor::Bloque, M::Posicion.en(M::TotalDeduccionesCuota)},
    {5, 6, OrigenValor::Bloque, N::Posicion.en(N::TotalA), V},
    {7, 9, OrigenValor::Bloque, dl(DL::CuotaLiquidaEstatal), V},
    {10, 10, OrigenValor::Bloque, dl(DL::IncrementoEstatal1), 0, dl(DL::FilasIncrementoEstatal1)},
    {11, 11, OrigenValor::Bloque, dl(DL::IncrementoEstatal2), 0, dl(DL::FilasIncrementoEstatal2)},
    {12, 12, OrigenValor::Bloque, dl(DL::IncrementoCompartido1), 0, dl(DL::FilasIncrementoCompartido1)},
    {13, 13, OrigenValor::Bloque, dl(DL::IncrementoCompartido2), 0, dl(DL::FilasIncrementoCompartido2)},
    {14, 14, OrigenValor::Bloque, dl(DL::IncrementoAutonomico1), 0, dl(DL::FilasIncrementoAutonomico1)},
    {15, 15, OrigenValor::Bloque, dl(DL::IncrementoAutonomico2), 0, dl(DL::FilasIncrementoAutonomico2)},
    {16, 18, OrigenValor::Bloque, dl(DL::CuotaEstatalIncrementada), V},
    {19, 19, OrigenValor::Bloque, dl(DL::Deducciones), 0, dl(DL::FilasDeducciones)},
    {20, 25, OrigenValor::Bloque, dl(DL::DeduccionesAplicadas), V},
    {26, 26, OrigenValor::Bloque, dl(DL::DeduccionExtranjero), 0, dl(DL::FilasExtranjero)},
    {27, 27, OrigenValor::Bloque, dl(DL::DeduccionDobleImposicion), 0, dl(DL::FilasDobleImposicion)},
    {28, 28, OrigenValor::Bloque, dl(DL::ImputacionF5)},
    {29, 29, OrigenValor::Bloque, dl(DL::DeduccionAlquiler), 0, dl(DL::FilasAlquiler)},
    {30, 30, OrigenValor::Bloque, dl(DL::CompensacionVivienda), 0, dl(DL::FilasVivienda)},
    {31, 33, OrigenValor::Bloque, dl(DL::CuotaResultante), V},
    {34, 34, OrigenValor::Bloque, dl(DL::RetencionesCapitalInmobiliario), 0, dl(DL::FilasRetencionesInmobiliario)},
    {35, 35, OrigenValor::Bloque, dl(DL::PagosCuenta1), 0, dl(DL::FilasPagosCuenta1)},
    {36, 36, OrigenValor::Bloque, dl(DL::PagosCuenta2), 0, dl(DL::FilasPagosCuenta2)},
    {37, 40, OrigenValor::Bloque, dl(DL::RetencionesGanancias), V},
    {41, 41, OrigenValor::Bloque, dl(DL::PagosCuenta3), 0, dl(DL::FilasPagosCuenta3)},
    {42, 44, OrigenValor::Bloque, dl(DL::TotalRetencionesPagos), V},
    {45, 45, OrigenValor::Bloque, dl(DL::ImportePagina2)},
    {46, 46, OrigenValor::Bloque, dl(DL::ResultadoFinal)},
    {47, 47, OrigenValor::Bloque, DF::Posicion.en(DF::referencia(1))},
    {48, 48, OrigenValor::Ejemplar},
};

}  // namespace

std::span<const EnlaceCampos> ORD012ControlList::TablaEnlaces() const { return kTabla; }

void ORD012ControlList::ResetRows()
{
    ListaRenta::ResetRows();
    // The argument is ignored by the rule, so 0 serves as well as any field number.
    AplicaReglas(0);
}

void ORD012ControlList::AplicaReglas(int)
{
    const unsigned char* b = Bloque();
    const int p = DameModalidadDeclaracion(m_pDocumento);
    // The order of the tests matters: the block and the range 1 to 5 are checked before an offset
    // is formed from p. A mark counts only when its byte is exactly 1. With p = 2 and marca147(2)
    // at 1 the result is true; with p = 0 no mark is read and it is false.
    const bool marcada =
        b && p >= 1 && p <= 5 && (b[DF::Posicion.en(DF::marca146(p))] == 1 || b[DF::Posicion.en(DF::marca147(p))] == 1);
    // Field 44 is bound as the end of the range 42 to 44 and field 45 by its own row, but both
    // follow the same rule.
    for (int n : {44, 45})
        if (ControlDescriptor* d = Campo(n)) {
            // Both properties are set in either case, since the descriptors keep their values
            // between resets.
            d->SoloLectur = marcada ? 0 : 1;
            d->vistaPersona = marcada ? 1 : 0;
        }
}
