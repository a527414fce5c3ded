/*
 * Builds the table of page 214 once, in the constructor, by walking the deduction lines and
 * handing out field numbers in sequence. The numbers must agree with the page's fields, so the
 * order of the calls is significant.
 */
#include <pages/renta/ord014controllist.h>

#include <calc/bloquedatos100.h>

namespace {

namespace M = DatosApartadoM;
namespace M4 = DatosApartadoM4;

constexpr std::size_t m4(std::size_t c) { return M4::Posicion.en(c); }

// Lines 3 to 37 are the rows of the page.
constexpr int kPrimeraLinea = 3;
constexpr int kUltimaLinea = 37;

}  // namespace

ORD014ControlList::ORD014ControlList()
{
    auto& t = m_tabla;
    auto bloque = [&t](int campo, std::size_t offset, std::size_t detalle = 0) {
        t.push_back({campo, campo, OrigenValor::Bloque, offset, 0, detalle});
    };
    t.push_back({1, 1, OrigenValor::NifPersona});
    t.push_back({2, 2, OrigenValor::NombrePersona});
    bloque(3, m4(M4::linea(1).importe), m4(M4::linea(1).bloque));
    bloque(4, m4(M4::aplicado(1)));
    bloque(5, m4(M4::linea(2).importe), m4(M4::linea(2).bloque));
    bloque(6, m4(M4::aplicado(2)));
    bloque(7, m4(M4::linea(2).pendiente));
    int campo = kPrimeraFila;
    for (int n = kPrimeraLinea; n <= kUltimaLinea; ++n) {
        const M4::Linea& l = M4::linea(n);
        bloque(campo++, m4(l.importe), m4(l.bloque));
        bloque(campo++, m4(M4::aplicado(n)));
        if (l.pendiente != 0)
            bloque(campo++, m4(l.pendiente));
    }
    bloque(110, m4(M4::linea(38).importe), m4(M4::linea(38).bloque));
    bloque(111, M::Posicion.en(M::TotalAplicadoM4));
    // This run must stay below the fixed field 123.
    int siguiente = 112;
    for (const M4::LineaReserva& r : M4::LineasReserva) {
        bloque(siguiente++, m4(r.importe), m4(r.bloque));
        bloque(siguiente++, m4(r.materializado));
        bloque(siguiente++, m4(r.claves));
        if (r.pendiente != 0)
            bloque(siguiente++, m4(r.pendiente));
    }
    bloque(123, m4(M4::ReservaActual), M::Posicion.en(M::FilasReserva));
    t.push_back({125, 125, OrigenValor::Ejemplar});
}

std::span<const EnlaceCampos> ORD014ControlList::TablaEnlaces() const { return m_tabla; }
