#include <core/calcula714.h>

#include <core/cmensajedlg.h>

#include <calc/comun.h>
#include <calc/liquidor.h>
#include <calc/patrimonio.h>

#include <array>
#include <cstring>

namespace {

using B = BloqueDatos714;
namespace rp = ResultadosPatrimonio;
namespace ri = ResultadoIngresoPatrimonio;

using PasoPagina = int (*)(void*, int, void*);

struct PasoDePagina {
    PasoPagina paso;
    std::size_t registro;
};

// Page steps in the order of the run; C1 and C2 both take page C.
constexpr PasoDePagina PasosPagina[] = {
    {Calculos714A, B::kApartadoPatrimonioA},   {Calculos714B, B::kApartadoPatrimonioB},
    {Calculos714C1, B::kApartadoPatrimonioC},  {Calculos714C2, B::kApartadoPatrimonioC},
    {Calculos714D, B::kApartadoPatrimonioD},   {Calculos714E, B::kApartadoPatrimonioE},
    {Calculos714F1, B::kApartadoPatrimonioF1}, {Calculos714F2, B::kApartadoPatrimonioF2},
    {Calculos714G1, B::kApartadoPatrimonioG1}, {Calculos714G2, B::kApartadoPatrimonioG2},
    {Calculos714G3, B::kApartadoPatrimonioG3}, {Calculos714G4, B::kApartadoPatrimonioG4},
    {Calculos714H1, B::kApartadoPatrimonioH1}, {Calculos714H2, B::kApartadoPatrimonioH2},
    {Calculos714I, B::kApartadoPatrimonioI},   {Calculos714J, B::kApartadoPatrimonioJ},
    {Calculos714K, B::kApartadoPatrimonioK},   {Calculos714L, B::kApartadoPatrimonioL},
    {Calculos714M, B::kApartadoPatrimonioM},   {Calculos714N, B::kApartadoPatrimonioN},
    {Calculos714O, B::kApartadoPatrimonioO},   {Calculos714P, B::kApartadoPatrimonioP},
    {Calculos714Q, B::kApartadoPatrimonioQ},   {Calculos714DEUDAS, B::kApartadoPatrimonioDEUDAS},
};

}  // namespace

void CierraCalculo714(unsigned char* byteCierre, const unsigned char* resultadosPatrimonio,
                      unsigned char* resultadoIngresoPatrimonio, const unsigned char* paginaUno)
{
    const double cuotaFinal = leeDouble(resultadosPatrimonio, rp::CuotaFinal);
    *byteCierre = cuotaFinal <= 0.0 ? 1 : 0;

    for (std::size_t off : {ri::SiNo1, ri::SiNo2}) {
        const unsigned char v = leeByte(resultadoIngresoPatrimonio, off);
        if (v != 0 && v != 1)
            escribeByte(resultadoIngresoPatrimonio, off, 0);
    }

    if (leeByte(paginaUno, DatosPaginaUnoPatrimonio::TerceraMarca) == 0) {
        escribeDouble(resultadoIngresoPatrimonio, ri::Cuota, 0.0);
        escribeDouble(resultadoIngresoPatrimonio, ri::Diferencia, 0.0);
    } else {
        escribeDouble(resultadoIngresoPatrimonio, ri::Cuota, cuotaFinal);
        const double diferencia =
            cuotaFinal - leeDouble(resultadoIngresoPatrimonio, ri::ImporteAnterior);
        escribeDouble(resultadoIngresoPatrimonio, ri::Diferencia,
                      diferencia < 0.0 ? 0.0 : diferencia);
    }
}

int Calcula714(BloqueDatos714& bloque, int completo, CMensajeDlg& mensajes, const std::function<void()>& actualizaVistas)
{
    unsigned char* resultados = bloque.registro(B::kResultadosPatrimonio);
    std::array<unsigned char, B::kTamResultadosPatrimonio> copia;
    std::memcpy(copia.data(), resultados, copia.size());

    if (completo != 0) {
        Calculos714DP(bloque.registro(B::kDatosPaginaUnoPatrimonio));
        for (const PasoDePagina& p : PasosPagina) {
            p.paso(bloque.registro(p.registro), -1, resultados);
            p.paso(bloque.registro(p.registro), 0, resultados);
        }
    }
    Calculos714LI(resultados, -1);
    Calculos714LI(resultados, 0);
    Calculos714DI(bloque.registro(B::kResultadoIngresoPatrimonio), resultados);
    CierraCalculo714(bloque.registro(B::kBytesCierre), resultados,
                     bloque.registro(B::kResultadoIngresoPatrimonio),
                     bloque.registro(B::kDatosPaginaUnoPatrimonio));
    if (actualizaVistas)
        actualizaVistas();

    // After-checks: only when the net wealth changed in this run and is positive.
    const double neto = leeDouble(resultados, rp::PatrimonioNeto);
    if (neto == leeDouble(copia.data(), rp::PatrimonioNeto) || !(neto > 0.0))
        return 1;

    const auto cambia = [&](std::size_t off) {
        return leeDouble(resultados, off) != leeDouble(copia.data(), off);
    };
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

    if (cambia(rp::ValorExtranjero1) || cambia(rp::ValorExtranjero2) ||
        cambia(rp::ValorExtranjero3))
        mensajes.Muestra("100P001", ICONO_ERROR);

    if (recalcula)
        Calcula714(bloque, 1, mensajes, actualizaVistas);
    return 1;
}
