// Amount to pay of the wealth tax, from the final quota.

#include <calc/bloquedatos714.h>
#include <calc/comun.h>
#include <calc/liquidor.h>
#include <calc/marcaspatrimonio.h>

// Fills the payment block from CuotaFinal, so Calculos714LI must already have written it to the
// results. The third mark, held since the last Calculos714DP call, decides whether ImporteAnterior
// is subtracted or cleared along with the quota and the difference.
extern "C" LIQUIDOR_API int Calculos714DI(void* ingreso, void* resultados)
{
    namespace ri = ResultadoIngresoPatrimonio;
    const double cuotaFinal = leeDouble(resultados, ResultadosPatrimonio::CuotaFinal);

    if (terceraMarcaPatrimonio() == 1) {
        escribeDouble(ingreso, ri::Cuota, cuotaFinal);
        const double diferencia = cuotaFinal - leeDouble(ingreso, ri::ImporteAnterior);
        escribeDouble(ingreso, ri::Diferencia, diferencia);
        // With a quota of 1000 and 1500 before, Diferencia keeps -500 while ImporteIngresar
        // becomes 0.
        escribeDouble(ingreso, ri::ImporteIngresar, diferencia >= 0.0 ? diferencia : 0.0);
        if (diferencia <= 0.0) {
            escribeByte(ingreso, ri::MarcaPago1, 255);
            escribeByte(ingreso, ri::MarcaPago2, 255);
            rellenaTexto(ingreso, ri::Cuenta, ri::AnchoCuenta, ' ');
        }
    } else {
        escribeDouble(ingreso, ri::Cuota, 0.0);
        escribeDouble(ingreso, ri::ImporteAnterior, 0.0);
        escribeDouble(ingreso, ri::Diferencia, 0.0);
        escribeDouble(ingreso, ri::ImporteIngresar, cuotaFinal);
    }
    return 1;
}
