#pragma once

/// Local date and time.
struct FechaHora {
    int anio = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0;
};

/// The clock; tests fix it.
namespace reloj {
FechaHora ahora();
/// Fixes the clock at `momento` until `libera()`.
void fija(const FechaHora& momento);
void libera();
}  // namespace reloj
