#include <pages/patrimonio/pat011controllist.h>

#include <calc/bloquedatos714.h>
#include <calc/camposregistro.h>
#include <platform/base/reloj.h>

#include <cstdio>

namespace {

namespace P1 = DatosPaginaUnoPatrimonio;
namespace RP = ResultadosPatrimonio;
namespace RI = ResultadoIngresoPatrimonio;
namespace BC = BytesCierre714;
using tabla714::bloque;

constexpr std::size_t p1(std::size_t c) { return P1::Posicion.en(c); }
constexpr std::size_t ri(std::size_t c) { return RI::Posicion.en(c); }

namespace I = tabla714::identificacion714;

constexpr auto kTabla =
    tabla714::une(tabla714::seguidas(1, std::array{I::kOficina[2], I::kOficina[3], I::kOficina[0], I::kOficina[1]}),
                  tabla714::declarante(5),
                  std::array{bloque(18, RP::Posicion.en(RP::CuotaFinal)), bloque(19, ri(RI::Cuota)),
                             bloque(20, ri(RI::ImporteAnterior)), bloque(21, ri(RI::Diferencia)),
                             bloque(22, BC::Posicion.en(BC::ResultadoNoPositivo))},
                  tabla714::seguidas(23, I::kPago), tabla714::seguidas(30, I::kFirma));
static_assert(tabla714::numerada(kTabla) && kTabla[25].offset == ri(26) && kTabla[28].offset == ri(36));

}  // namespace

std::span<const CeldaPatrimonio> PAT011ControlList::TablaEnlaces() const { return kTabla; }

void PAT011ControlList::PonCuentaAbierta(bool abierta)
{
    for (int n = 26; n <= 29; ++n)
        PonSoloLectura(n, !abierta);
}

void PAT011ControlList::BorraCuenta() { Rellena(ri(RI::Cuenta), ' ', RI::AnchoCuenta, CKodalDoc::CambioBloque::Dato); }

void PAT011ControlList::ReglasPago()
{
    unsigned char* b = Bloque();
    if (!b)
        return;
    const double cuotaFinal = leeDouble(b, RP::Posicion.en(RP::CuotaFinal));
    if (b[p1(P1::TerceraMarca)] != 0) {
        PonSoloLectura(20, false);
        const double diferencia = cuotaFinal - leeDouble(b, ri(RI::ImporteAnterior));
        const double positiva = diferencia < 0 ? 0 : diferencia;
        Escribe(ri(RI::Cuota), &cuotaFinal, sizeof cuotaFinal);
        Escribe(ri(RI::Diferencia), &positiva, sizeof positiva);
    } else {
        PonSoloLectura(20, true);
        Rellena(ri(RI::Cuota), 0, sizeof(double));
        Rellena(ri(RI::Diferencia), 0, sizeof(double));
    }
    // An earlier payment larger than the quota leaves nothing to choose either.
    const bool pagoAnteriorMayor =
        b[p1(P1::TerceraMarca)] != 0 && leeDouble(b, ri(RI::Cuota)) - leeDouble(b, ri(RI::ImporteAnterior)) < 0;
    if (cuotaFinal > 0 && pagoAnteriorMayor) {
        Rellena(BC::Posicion.en(BC::ResultadoNoPositivo), 0, 1);
        PonSoloLectura(23, true);
        PonSoloLectura(24, true);
        Rellena(ri(RI::MarcaPago1), 0, 2);
        PonCuentaAbierta(false);
    } else if (cuotaFinal > 0) {
        Rellena(BC::Posicion.en(BC::ResultadoNoPositivo), 0, 1);
        PonSoloLectura(23, false);
        PonSoloLectura(24, false);
        if (b[ri(RI::MarcaPago1)] == 0 && b[ri(RI::MarcaPago2)] == 0)
            Rellena(ri(RI::MarcaPago1), 1, 1);
    } else {
        Rellena(BC::Posicion.en(BC::ResultadoNoPositivo), 1, 1);
        PonSoloLectura(23, true);
        PonSoloLectura(24, true);
        Rellena(ri(RI::MarcaPago1), 0, 2 + RI::AnchoCuenta);
        PonCuentaAbierta(false);
    }
}

void PAT011ControlList::EnlazaPagina(int)
{
    unsigned char* b = Bloque();
    if (!b)
        return;
    EnlaceDoble(32, b + p1(P1::MesFirma), nullptr);
    ReglasPago();
    const std::size_t fecha = BC::Posicion.en(BC::FechaFirma);
    if (b[fecha] == 0) {
        const FechaHora hoy = reloj::ahora();
        char texto[16];
        std::snprintf(texto, sizeof texto, "%02d%02d%04d", hoy.dia, hoy.mes, hoy.anio);
        Escribe(fecha, texto, 8);
    }
    PonCuentaAbierta(b[ri(RI::MarcaPago1)] == 0 && b[ri(RI::MarcaPago2)] != 0);
}
