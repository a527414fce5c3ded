#include <pages/patrimonio/pat012controllist.h>

#include <calc/bloquedatos714.h>

#include <cstring>

namespace {

namespace P1 = DatosPaginaUnoPatrimonio;
namespace RP = ResultadosPatrimonio;
namespace RI = ResultadoIngresoPatrimonio;
namespace BC = BytesCierre714;
using tabla714::bloque;

constexpr std::size_t p1(std::size_t c) { return P1::Posicion.en(c); }
constexpr std::size_t ri(std::size_t c) { return RI::Posicion.en(c); }

constexpr std::array<CeldaPatrimonio, 31> kTabla{{
    bloque(1, p1(P1::Delegacion)),
    bloque(2, p1(P1::Administracion)),
    bloque(3, p1(P1::CodigoDelegacion)),
    bloque(4, p1(P1::CodigoAdministracion)),
    bloque(5, p1(P1::Nif)),
    CeldaPatrimonio{6, OrigenPatrimonio::NombreDeclarante, 0},
    bloque(7, p1(P1::DomicilioDeclarante.tipoVia)),
    bloque(8, p1(P1::DomicilioDeclarante.via)),
    bloque(9, p1(P1::DomicilioDeclarante.numero)),
    bloque(10, p1(P1::DomicilioDeclarante.escalera)),
    bloque(11, p1(P1::DomicilioDeclarante.piso)),
    bloque(12, p1(P1::DomicilioDeclarante.puerta)),
    bloque(13, p1(P1::DomicilioDeclarante.telefono)),
    bloque(14, p1(P1::DomicilioDeclarante.municipio)),
    bloque(15, p1(P1::DomicilioDeclarante.provincia)),
    bloque(16, p1(P1::DomicilioDeclarante.codigoPostal)),
    bloque(17, p1(P1::PrimeraMarca)),
    bloque(18, RP::Posicion.en(RP::CuotaFinal)),
    bloque(19, ri(RI::Diferencia)),
    bloque(20, BC::Posicion.en(BC::ResultadoNoPositivo)),
    bloque(21, ri(RI::MarcaPago1)),
    bloque(22, ri(RI::MarcaPago2)),
    bloque(23, ri(RI::ImporteIngresar)),
    bloque(24, ri(RI::Entidad)),
    bloque(25, ri(RI::Sucursal)),
    bloque(26, ri(RI::Control)),
    bloque(27, ri(RI::Numero)),
    bloque(28, p1(P1::LugarFirma)),
    bloque(29, p1(P1::DiaFirma)),
    bloque(30, p1(P1::MesFirma)),
    bloque(31, p1(P1::AnioFirma)),
}};
static_assert(tabla714::numerada(kTabla));

}  // namespace

std::span<const CeldaPatrimonio> PAT012ControlList::TablaEnlaces() const { return kTabla; }

void PAT012ControlList::EnlazaPagina(int)
{
    unsigned char* b = Bloque();
    if (!b)
        return;
    EnlaceDoble(30, b + p1(P1::MesFirma), nullptr);
    double cuota = 0;
    std::memcpy(&cuota, b + RP::Posicion.en(RP::CuotaFinal), sizeof cuota);
    Rellena(BC::Posicion.en(BC::ResultadoNoPositivo), cuota > 0 ? 0 : 1, 1);
}
