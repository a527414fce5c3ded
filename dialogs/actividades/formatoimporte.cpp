/*
 * Turns amounts into text for the columns of the module lists. One routine formats a number and
 * another pads the result so that the units line up, while a third regroups a number already
 * written as text within its own length. Both grouping routines share one helper for the
 * separators. The overflow warning is remembered in the caller's context, so lists with the same
 * context show it once between them.
 */
#include <dialogs/actividades/formatoimporte.h>

#include <core/ccontexto.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kMarcaDesborde = "############";

/// Digits with "." every three from the right, at most `maximo` separators (negative: any).
std::string agrupa(const std::string& digitos, int maximo)
{
    std::string r;
    for (std::size_t i = 0; i < digitos.size(); ++i) {
        const std::size_t quedan = digitos.size() - i;
        r += digitos[i];
        // In "1234567" the gaps follow the 1 (second from the right) and the 4 (first); with
        // `maximo` 1 the result is "1234.567".
        const bool hueco = quedan > 1 && (quedan - 1) % 3 == 0;
        if (hueco) {
            // Separators count from the right: only the last `maximo` gaps get one.
            const int desdeDerecha = static_cast<int>((quedan - 1) / 3);
            if (maximo < 0 || desdeDerecha <= maximo)
                r += '.';
        }
    }
    return r;
}

}  // namespace

std::string FormateaImporte(double valor, CContexto* contexto)
{
    // Tested before rounding, so 0.001 is not caught here and comes out as "0".
    if (valor == 0.0)
        return {};
    // NaN compares false with the limit and needs its own test.
    if (!std::isfinite(valor) || std::fabs(valor) > IMPORTE_MAXIMO_LISTA) {
        if (contexto && !contexto->AvisoImporteMostrado) {
            contexto->AvisoImporteMostrado = true;
            contexto->mensajes().Muestra("WIN032", ICONO_AVISO);
        }
        return kMarcaDesborde;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", valor);
    std::string texto(buffer);
    std::string r;
    if (texto[0] == '-') {
        r += '-';
        texto.erase(0, 1);
    }
    const auto punto = texto.find('.');
    r += agrupa(texto.substr(0, punto), -1);
    std::string decimales = punto == std::string::npos ? std::string() : texto.substr(punto + 1);
    while (!decimales.empty() && decimales.back() == '0')
        decimales.pop_back();
    if (!decimales.empty())
        r += "," + decimales;
    return r;
}

void AlineaImporte(std::string& texto)
{
    // "1.234" and "1.234,56" both get 7 blanks in front, which puts the 4 in the twelfth place.
    if (texto.find(',') == std::string::npos) {
        if (texto.size() < 12)
            texto.insert(0, 12 - texto.size(), ' ');
        texto += "   ";
    } else if (texto.size() < 15) {
        texto.insert(0, 15 - texto.size(), ' ');
    }
}

int AgrupaMiles(std::string& texto, int maxSeparadores)
{
    if (texto.size() > 80 || texto.find_first_not_of(' ') == std::string::npos)
        return 1;
    std::size_t i = texto.find_first_not_of(' ');
    const bool negativo = texto[i] == '-';
    if (negativo)
        ++i;
    std::string digitos;
    // Reading stops at the first character that is no digit, so the number must come without
    // separators.
    while (i < texto.size() && texto[i] >= '0' && texto[i] <= '9')
        digitos += texto[i++];
    std::string decimales;
    if (i < texto.size() && texto[i] == ',') {
        ++i;
        while (i < texto.size() && texto[i] >= '0' && texto[i] <= '9')
            decimales += texto[i++];
        while (!decimales.empty() && decimales.back() == '0')
            decimales.pop_back();
    }
    std::string numero = agrupa(digitos, maxSeparadores);
    if (!decimales.empty())
        numero += "," + decimales;
    // The sign must fit too: a number never loses its minus.
    if (negativo)
        numero.insert(0, 1, '-');
    // "-123456789" fills 10 characters but needs 12 once grouped, so it is refused unchanged.
    if (numero.size() > texto.size())
        return 0;
    texto = std::string(texto.size() - numero.size(), ' ') + numero;
    return 1;
}
