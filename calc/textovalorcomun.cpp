#include <calc/comun100.h>

#include <charconv>
#include <cmath>

void TextoValorComun(char* texto, const double* valores, std::size_t cuantos)
{
    constexpr std::size_t ancho = 6;
    // Every value is compared in whole hundredths after its truncation, the first as the others:
    // truncations of one index may differ in their last bit (0.57 and 0.575).
    double comun = cuantos > 0 ? Trunc(valores[0], 2) : 0.0;
    bool varios = false;
    for (std::size_t i = 1; i < cuantos; ++i) {
        if (valores[i] < 0.0)
            break;
        const double t = Trunc(valores[i], 2);
        if (t <= 0.0)
            continue;
        if (comun == 0.0)
            comun = t;
        else if (std::llround(t * 100.0) != std::llround(comun * 100.0))
            varios = true;
    }

    std::memset(texto, 0, ancho);
    if (varios) {
        std::memcpy(texto, "VARIOS", ancho);
        return;
    }
    if (comun <= 0.0)
        return;
    // Locale-independent "%g", then a decimal comma.
    char buffer[32];
    const auto fin = std::to_chars(buffer, buffer + sizeof buffer, Trunc(comun, 2), std::chars_format::general, 6);
    std::size_t n = static_cast<std::size_t>(fin.ptr - buffer);
    if (n > ancho)
        n = ancho;
    for (std::size_t i = 0; i < n; ++i)
        texto[i] = buffer[i] == '.' ? ',' : buffer[i];
}
