#pragma once

#include <calc/bloquedatos714.h>

#include <functional>

class CMensajeDlg;

/// The wealth-tax calculation run of the form-714 document over its data block.
///
/// completo != 0 runs the whole sequence: Calculos714DP, the 24 page steps (mode -1 then 0),
/// the liquidation twice, the payment step, the closing step and the after-checks.
/// completo == 0 runs only the liquidation, payment, closing and after-checks, with the marks
/// the library kept from its last full run. `actualizaVistas` (the document's update of all
/// views with hint 1) runs after the closing step. The after-checks show "100P102", "100P103"
/// and "100P001" through `mensajes`; "100P103" clears the joint-limit inputs and runs the whole
/// sequence again. Returns 1.
int Calcula714(BloqueDatos714& bloque, int completo, CMensajeDlg& mensajes,
               const std::function<void()>& actualizaVistas = {});

/// What is left to pay: the final quota, less the earlier payment when the third mark of page 1
/// is not 0 (a complementary declaration), never below 0. Nothing is left to pay at 0.
double PendienteIngreso714(const unsigned char* resultadosPatrimonio, const unsigned char* resultadoIngresoPatrimonio,
                           const unsigned char* paginaUno);
/// The same over a whole wealth-tax block.
double PendienteIngreso714(const unsigned char* bloque);

/// Closing step: yes/no bytes of the payment record that are neither 0 nor 1 become 0; with the
/// third mark of page 1 at 0 the quota and difference of the payment record are cleared, otherwise
/// filled from the final quota and the earlier amount; the closing byte becomes 1 when nothing is
/// left to pay (PendienteIngreso714).
void CierraCalculo714(unsigned char* byteCierre, const unsigned char* resultadosPatrimonio,
                      unsigned char* resultadoIngresoPatrimonio, const unsigned char* paginaUno);
