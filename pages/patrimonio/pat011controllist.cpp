#include <pages/patrimonio/pat011controllist.h>

#include <calc/bloquedatos714.h>
#include <calc/camposregistro.h>
#include <core/calcula714.h>
#include <platform/base/reloj.h>

#include <cstdio>

namespace {

namespace P1 = DatosPaginaUnoPatrimonio;
namespace RP = ResultadosPatrimonio;
namespace RI = ResultadoIngresoPatrimonio;
namespace BC = BytesCierre714;
using tabla714::bloque;

constexpr std::size_t p1Pat011(std::size_t c) { return P1::Posicion.en(c); }
constexpr std::size_t riPat011(std::size_t c) { return RI::Posicion.en(c); }

namespace IPat011 = tabla714::identificacion714;

constexpr auto kTablaPat011 = tabla714::une(
    tabla714::seguidas(
        1, std::array{IPat011::kOficina[2], IPat011::kOficina[3], IPat011::kOficina[0], IPat011::kOficina[1]}),
    tabla714::declarante(5),
    std::array{bloque(18, RP::Posicion.en(RP::CuotaFinal)), bloque(19, riPat011(RI::Cuota)),
               bloque(20, riPat011(RI::ImporteAnterior)), bloque(21, riPat011(RI::Diferencia)),
               bloque(22, BC::Posicion.en(BC::ResultadoNoPositivo))},
    tabla714::seguidas(23, IPat011::kPago), tabla714::seguidas(30, IPat011::kFirma));
static_assert(tabla714::numerada(kTablaPat011) && kTablaPat011[25].offset == riPat011(26) &&
              kTablaPat011[28].offset == riPat011(36));

}  // namespace

std::span<const CeldaPatrimonio> PAT011ControlList::TablaEnlaces() const { return kTablaPat011; }

void PAT011ControlList::PonCuentaAbierta(bool abierta)
{
    for (int n = 26; n <= 29; ++n)
        PonSoloLectura(n, !abierta);
}

void PAT011ControlList::BorraCuenta()
{
    Rellena(riPat011(RI::Cuenta), ' ', RI::AnchoCuenta, CKodalDoc::CambioBloque::Dato);
}

void PAT011ControlList::ReglasPago()
{
    unsigned char* b = Bloque();
    if (!b)
        return;
    const double cuotaFinal = leeDouble(b, RP::Posicion.en(RP::CuotaFinal));
    // What is left to pay decides: an earlier payment that covers the quota leaves nothing to pay.
    const double pendiente = PendienteIngreso714(b);
    if (b[p1Pat011(P1::TerceraMarca)] != 0) {
        PonSoloLectura(20, false);
        Escribe(riPat011(RI::Cuota), &cuotaFinal, sizeof cuotaFinal);
        Escribe(riPat011(RI::Diferencia), &pendiente, sizeof pendiente);
    } else {
        PonSoloLectura(20, true);
        Rellena(riPat011(RI::Cuota), 0, sizeof(double));
        Rellena(riPat011(RI::Diferencia), 0, sizeof(double));
    }
    if (pendiente > 0) {
        Rellena(BC::Posicion.en(BC::ResultadoNoPositivo), 0, 1);
        PonSoloLectura(23, false);
        PonSoloLectura(24, false);
        if (b[riPat011(RI::MarcaPago1)] == 0 && b[riPat011(RI::MarcaPago2)] == 0)
            Rellena(riPat011(RI::MarcaPago1), 1, 1);
    } else {
        Rellena(BC::Posicion.en(BC::ResultadoNoPositivo), 1, 1);
        PonSoloLectura(23, true);
        PonSoloLectura(24, true);
        Rellena(riPat011(RI::MarcaPago1), 0, 2 + RI::AnchoCuenta);
        PonCuentaAbierta(false);
    }
}

void PAT011ControlList::EnlazaPagina(int)
{
    unsigned char* b = Bloque();
    if (!b)
        return;
    EnlaceDoble(32, b + p1Pat011(P1::MesFirma), nullptr);
    ReglasPago();
    const std::size_t fecha = BC::Posicion.en(BC::FechaFirma);
    if (b[fecha] == 0) {
        const FechaHora hoy = reloj::ahora();
        char texto[16];
        std::snprintf(texto, sizeof texto, "%02d%02d%04d", hoy.dia, hoy.mes, hoy.anio);
        Escribe(fecha, texto, 8);
    }
    PonCuentaAbierta(b[riPat011(RI::MarcaPago1)] == 0 && b[riPat011(RI::MarcaPago2)] != 0);
}
