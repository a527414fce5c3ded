/*
 * Supplies the links of page 202 to its companion list: one constant table gives a value source
 * for fields 1 to 47 and, for cells with a dialog, the rows it edits. The entries are the same as
 * those in ord002.cpp, so a change of field or offset has to be made in both for page and list to
 * agree.
 */
#include <pages/renta/ord002controllist.h>

#include <calc/bloquedatos100.h>

namespace {

namespace A = DatosApartadoA;
namespace B = DatosApartadoB;
namespace C = DatosApartadoC;
namespace D = DatosApartadoD;
namespace DF = DatosFamiliares;
// Distance between the values of neighbouring fields in an entry that covers several: field 16
// lies 2 * V after field 14. All fields of such an entry share one detail offset.
constexpr std::size_t V = TamanoVectorMiembros;

// Field: value (a member vector unless noted) and the rows its detail dialog edits.
constexpr EnlaceCampos kTabla[] = {
    {1, 1, OrigenValor::NifPersona},
    {2, 2, OrigenValor::NombrePersona},
    {3, 13, OrigenValor::Bloque, A::Posicion.en(A::RetribucionDineraria), V, A::Posicion.en(A::Pagadores)},
    {14, 17, OrigenValor::Bloque, A::Posicion.en(A::GastosDeducibles), V},
    {18, 18, OrigenValor::Bloque, B::Posicion.en(B::IngresosGrupo1), 0, B::Posicion.en(B::Grupo1)},
    {19, 19, OrigenValor::Bloque, B::Posicion.en(B::IngresosGrupo2), 0, B::Posicion.en(B::Grupo2)},
    {20, 20, OrigenValor::Bloque, B::Posicion.en(B::IngresosGrupo3), 0, B::Posicion.en(B::Grupo3)},
    {21, 21, OrigenValor::Bloque, B::Posicion.en(B::IngresosGrupo4), 0, B::Posicion.en(B::Grupo4)},
    {22, 22, OrigenValor::Bloque, B::Posicion.en(B::IngresosGrupo5), 0, B::Posicion.en(B::Grupo5)},
    {23, 23, OrigenValor::Bloque, B::Posicion.en(B::IngresosGrupo6), 0, B::Posicion.en(B::Grupo6)},
    {24, 31, OrigenValor::Bloque, B::Posicion.en(B::RendimientoIntegro), V},
    {32, 33, OrigenValor::Bloque, B::Posicion.en(B::PositivosGrupo7), V, B::Posicion.en(B::Grupo7)},
    {34, 34, OrigenValor::Bloque, C::Posicion.en(C::RentaImputada), 0, C::Posicion.en(C::Filas)},
    {35, 35, OrigenValor::Bloque, D::Posicion.en(D::Arrendamientos), 0, D::Posicion.en(D::Filas)},
    {36, 36, OrigenValor::Bloque, D::Posicion.en(D::Subarriendos), 0, D::Posicion.en(D::Filas)},
    {37, 37, OrigenValor::Bloque, D::Posicion.en(D::RendimientoIntegro)},
    {38, 41, OrigenValor::Bloque, D::Posicion.en(D::Intereses), V, D::Posicion.en(D::Filas)},
    {42, 44, OrigenValor::Bloque, D::Posicion.en(D::Gastos), V},
    {45, 45, OrigenValor::Bloque, D::Posicion.en(D::RendimientoNetoReducido)},
    {46, 46, OrigenValor::Ejemplar},
    {47, 47, OrigenValor::Bloque, DF::Posicion.en(DF::referencia(1))},
};

}  // namespace

// The returned span views the static table, so it stays valid for the whole run.
std::span<const EnlaceCampos> ORD002ControlList::TablaEnlaces() const { return kTabla; }
