/*
 * Calculates the wealth tax in place over one data block. The page steps all receive one shared
 * results record, the liquidation works on that record, and the payment and closing steps carry
 * its outcome into the payment record and the closing byte. After-checks then compare the results
 * with a copy taken at the start and may start a second, full run. PendienteIngreso714 gives the
 * amount left to pay both to the closing step and to callers that hold only a raw block, so both
 * follow one rule.
 */
#include <core/calcula714.h>

#include <core/cmensajedlg.h>

#include <calc/comun.h>
#include <calc/liquidor.h>

#include <array>
#include <cstring>

namespace {

namespace rp = ResultadosPatrimonio;
namespace ri = ResultadoIngresoPatrimonio;

using PasoPagina = int (*)(void*, int, void*);

// Pairs a library step with the block record that it receives as its first argument.
struct PasoDePagina {
    PasoPagina paso;
    Registro registro;
};

// Page steps in the order of the run; C1 and C2 both take page C.
constexpr PasoDePagina PasosPagina[] = {
    {Calculos714A, ApartadoPatrimonioA::Posicion},   {Calculos714B, ApartadoPatrimonioB::Posicion},
    {Calculos714C1, ApartadoPatrimonioC::Posicion},  {Calculos714C2, ApartadoPatrimonioC::Posicion},
    {Calculos714D, ApartadoPatrimonioD::Posicion},   {Calculos714E, ApartadoPatrimonioE::Posicion},
    {Calculos714F1, ApartadoPatrimonioF1::Posicion}, {Calculos714F2, ApartadoPatrimonioF2::Posicion},
    {Calculos714G1, ApartadoPatrimonioG1::Posicion}, {Calculos714G2, ApartadoPatrimonioG2::Posicion},
    {Calculos714G3, ApartadoPatrimonioG3::Posicion}, {Calculos714G4, ApartadoPatrimonioG4::Posicion},
    {Calculos714H1, ApartadoPatrimonioH1::Posicion}, {Calculos714H2, ApartadoPatrimonioH2::Posicion},
    {Calculos714I, ApartadoPatrimonioI::Posicion},   {Calculos714J, ApartadoPatrimonioJ::Posicion},
    {Calculos714K, ApartadoPatrimonioK::Posicion},   {Calculos714L, ApartadoPatrimonioL::Posicion},
    {Calculos714M, ApartadoPatrimonioM::Posicion},   {Calculos714N, ApartadoPatrimonioN::Posicion},
    {Calculos714O, ApartadoPatrimonioO::Posicion},   {Calculos714P, ApartadoPatrimonioP::Posicion},
    {Calculos714Q, ApartadoPatrimonioQ::Posicion},   {Calculos714DEUDAS, ApartadoPatrimonioDEUDAS::Posicion},
};

}  // namespace

double PendienteIngreso714(const unsigned char* resultadosPatrimonio, const unsigned char* resultadoIngresoPatrimonio,
                           const unsigned char* paginaUno)
{
    const double cuotaFinal = leeDouble(resultadosPatrimonio, rp::CuotaFinal);
    if (leeByte(paginaUno, DatosPaginaUnoPatrimonio::TerceraMarca) == 0)
        return cuotaFinal > 0.0 ? cuotaFinal : 0.0;
    // With a final quota of 1000 and an earlier payment of 300 this gives 700; with 1200 already
    // paid it gives 0, not -200.
    const double pendiente = cuotaFinal - leeDouble(resultadoIngresoPatrimonio, ri::ImporteAnterior);
    return pendiente > 0.0 ? pendiente : 0.0;
}

double PendienteIngreso714(const unsigned char* bloque)
{
    return PendienteIngreso714(bloque + rp::Posicion.offset, bloque + ri::Posicion.offset,
                               bloque + DatosPaginaUnoPatrimonio::Posicion.offset);
}

void CierraCalculo714(unsigned char* byteCierre, const unsigned char* resultadosPatrimonio,
                      unsigned char* resultadoIngresoPatrimonio, const unsigned char* paginaUno)
{
    const double cuotaFinal = leeDouble(resultadosPatrimonio, rp::CuotaFinal);
    // An earlier payment that covers the quota leaves nothing to pay, as a quota of 0 does.
    const double pendiente = PendienteIngreso714(resultadosPatrimonio, resultadoIngresoPatrimonio, paginaUno);

    for (std::size_t off : {ri::MarcaPago1, ri::MarcaPago2}) {
        const unsigned char v = leeByte(resultadoIngresoPatrimonio, off);
        if (v != 0 && v != 1)
            escribeByte(resultadoIngresoPatrimonio, off, 0);
    }

    // The closing byte follows pendiente, not these fields: a quota of 1000 with the mark at 0
    // stores 0.0 in both and still leaves the byte at 0.
    if (leeByte(paginaUno, DatosPaginaUnoPatrimonio::TerceraMarca) == 0) {
        escribeDouble(resultadoIngresoPatrimonio, ri::Cuota, 0.0);
        escribeDouble(resultadoIngresoPatrimonio, ri::Diferencia, 0.0);
    } else {
        escribeDouble(resultadoIngresoPatrimonio, ri::Cuota, cuotaFinal);
        escribeDouble(resultadoIngresoPatrimonio, ri::Diferencia, pendiente);
    }
    *byteCierre = pendiente > 0.0 ? 0 : 1;
}

int Calcula714(BloqueDatos714& bloque, int completo, CMensajeDlg& mensajes,
               const std::function<void()>& actualizaVistas)
{
    unsigned char* resultados = bloque.registro(rp::Posicion);
    // The copy must be taken before the first step, since the run overwrites this record and the
    // after-checks need the old figures.
    std::array<unsigned char, rp::Posicion.tamano> copia;
    std::memcpy(copia.data(), resultados, copia.size());

    if (completo != 0) {
        Calculos714DP(bloque.registro(DatosPaginaUnoPatrimonio::Posicion));
        for (const PasoDePagina& p : PasosPagina) {
            // Each page step runs in both modes before the next one starts, so C1 is finished with
            // its record when C2 takes it.
            p.paso(bloque.registro(p.registro), -1, resultados);
            p.paso(bloque.registro(p.registro), 0, resultados);
        }
    }
    Calculos714LI(resultados, -1);
    Calculos714LI(resultados, 0);
    Calculos714DI(bloque.registro(ri::Posicion), resultados);
    // Runs after the payment step because it sets the quota and difference in the same record.
    CierraCalculo714(bloque.registro(BytesCierre714::Posicion) + BytesCierre714::ResultadoNoPositivo, resultados,
                     bloque.registro(ri::Posicion), bloque.registro(DatosPaginaUnoPatrimonio::Posicion));
    // Views are told before any after-check message appears; an empty function is skipped because
    // calling it would throw.
    if (actualizaVistas)
        actualizaVistas();

    // After-checks: only when the net wealth changed in this run and is positive.
    const double neto = leeDouble(resultados, rp::PatrimonioNeto);
    // The negated test also stops a value that is not a number. With the net wealth unchanged no
    // message appears, whatever else differs.
    if (neto == leeDouble(copia.data(), rp::PatrimonioNeto) || !(neto > 0.0))
        return 1;

    const auto cambia = [&](std::size_t off) { return leeDouble(resultados, off) != leeDouble(copia.data(), off); };
    if (cambia(rp::PatrimonioBonificable))
        mensajes.Muestra("100P102", ICONO_ERROR);

    bool recalcula = false;
    if (leeDouble(resultados, rp::BienesSinRendimiento) > neto) {
        mensajes.Muestra("100P103", ICONO_ERROR);
        escribeDouble(resultados, rp::BaseRenta, 0.0);
        escribeDouble(resultados, rp::CuotaRenta, 0.0);
        escribeDouble(resultados, rp::BienesSinRendimiento, 0.0);
        recalcula = true;
    }

    if (cambia(rp::ValorExtranjero1) || cambia(rp::ValorExtranjero2) || cambia(rp::ValorExtranjero3))
        mensajes.Muestra("100P001", ICONO_ERROR);

    // Waits until the foreign values have been compared, as the new run works on the same record.
    // That run copies the present results, so with an equal net wealth its own after-checks end at
    // once.
    if (recalcula)
        Calcula714(bloque, 1, mensajes, actualizaVistas);
    return 1;
}
